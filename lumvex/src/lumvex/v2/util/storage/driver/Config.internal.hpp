#pragma once

// The storage configuration of one session, read once at session start from
// section "storage" of the session's settings file and the library's
// options; afterwards a plain record that the storage plugin, the drivers
// and the garbage collector read (through const references) and copy
// freely.
//
// The memory plugin ("mem") is used for the run that asks for it and is
// never recorded as the primary plugin: one run with it must not make a
// persistent wallet volatile, nor move a persistent store into memory.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace lumvex::api
{
class Options;
class Settings;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Paths;
}  // namespace lumvex::api::internal

namespace lumvex::util::storage
{
class Driver;
}  // namespace lumvex::util::storage

namespace lumvex::util::storage::driver
{
class Config
{
public:
    static constexpr std::string_view default_plugin_{"lmdb"};
    static constexpr std::string_view memory_plugin_{"mem"};
    static constexpr std::int64_t minimum_gc_interval_{3600};

    // "primary_plugin" as found in the settings file; empty when absent.
    std::string previous_primary_plugin_;
    // The driver of this run: the option, else the saved name, else "lmdb".
    std::string primary_plugin_;
    // True when a persistent driver other than the saved one was chosen;
    // the plugin then copies the store from the saved driver.
    bool migrate_plugin_{false};
    // Seconds, never below minimum_gc_interval_.
    std::int64_t gc_interval_{minimum_gc_interval_};
    // storage/ of the data folder, or storage/storage_lmdb for "lmdb"; empty
    // when it could not be made.
    std::filesystem::path path_;
    std::string fs_primary_bucket_;
    std::string fs_secondary_bucket_;
    std::string fs_root_file_;
    std::string fs_backup_directory_;
    std::string fs_encrypted_backup_directory_;
    std::string sqlite3_primary_bucket_;
    std::string sqlite3_secondary_bucket_;
    std::string sqlite3_control_table_;
    std::string sqlite3_root_key_;
    std::string sqlite3_db_file_;
    // LMDB table names of the left and right buckets and of the root record.
    std::string lmdb_primary_bucket_;
    std::string lmdb_secondary_bucket_;
    std::string lmdb_control_table_;
    // Key of the root record in the control table.
    std::string lmdb_root_key_;
    // The embedding program's driver for the "custom" plugin; may be null.
    std::shared_ptr<const Driver> custom_driver_;

    // Reads every setting, writes the defaults of missing or blank keys,
    // creates the storage folders (owner-only) and saves the settings file;
    // a failed save is logged and the configuration is still complete. An
    // empty dataFolder is a programming error and ends the process.
    Config(
        const api::internal::Paths& paths,
        const api::Settings& settings,
        const api::Options& options,
        const std::filesystem::path& dataFolder) noexcept;
    Config(const Config&) noexcept;
    Config(Config&&) noexcept;
    auto operator=(const Config&) -> Config& = delete;
    auto operator=(Config&&) -> Config& = delete;

    ~Config();
};
}  // namespace lumvex::util::storage::driver
