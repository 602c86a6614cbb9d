#include "lumvex/v2/util/storage/driver/Config.internal.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::util::storage::driver
{
namespace
{
namespace fs = std::filesystem;

constexpr auto section_{"storage"};

// The store holds seeds and keys: its folders are owner-only, also when an
// earlier version made them with wider permissions.
auto restrict_folder(const fs::path& folder) noexcept -> void
{
    auto ec = std::error_code{};
    fs::permissions(
        folder, fs::perms::owner_all, fs::perm_options::replace, ec);

    if (ec) {
        LogError()(LVX_LOC)("Failed to make ")(folder.string())(
            " owner-only: ")(ec.message())
            .Flush();
    }
}

// Joins name to parent and creates it; empty on failure, with the two log
// lines of the caller's folder.
auto make_folder(
    const api::internal::Paths& paths,
    const fs::path& parent,
    const char* name,
    std::string_view what) noexcept -> fs::path
{
    auto out = fs::path{};

    if (false == paths.AppendFolder(out, parent, name)) {
        LogError()(LVX_LOC)("Failed to calculate ")(what)(" path").Flush();

        return {};
    }

    if (false == paths.BuildFolderPath(out)) {
        LogError()(LVX_LOC)("Failed to construct ")(what)(" path").Flush();

        return {};
    }

    restrict_folder(out);

    return out;
}

class Reader
{
public:
    auto Text(const char* key, const char* fallback) const noexcept
        -> std::string
    {
        auto value = std::string{};
        auto changed = false;
        settings_.CheckSetStr(
            section_name_, lvx::String::Factory(key),
            lvx::String::Factory(fallback), value, changed);

        return value;
    }
    auto Number(const char* key, std::int64_t fallback) const noexcept
        -> std::int64_t
    {
        auto value = std::int64_t{};
        auto changed = false;
        settings_.CheckSetLong(
            section_name_, lvx::String::Factory(key), fallback, value, changed);

        return value;
    }
    auto Saved(const char* key) const noexcept -> std::string
    {
        auto value = lvx::String::Factory();
        auto exists = false;
        settings_.CheckStr(
            section_name_, lvx::String::Factory(key), value, exists);

        return exists ? std::string{value->Get()} : std::string{};
    }
    auto Write(const char* key, const std::string& value) const noexcept -> void
    {
        auto changed = false;
        settings_.SetStr(
            section_name_, lvx::String::Factory(key),
            lvx::String::Factory(value), changed);
    }

    explicit Reader(const api::Settings& settings) noexcept
        : settings_(settings.Internal())
        , section_name_(lvx::String::Factory(section_))
    {
    }

private:
    const api::internal::Settings& settings_;
    const util::Pimpl<lvx::String> section_name_;
};

auto is_memory(std::string_view plugin) noexcept -> bool
{
    return plugin == Config::memory_plugin_;
}
}  // namespace

Config::Config(
    const api::internal::Paths& paths,
    const api::Settings& settings,
    const api::Options& options,
    const std::filesystem::path& dataFolder) noexcept
{
    // Checked first: an empty folder would put the store under the working
    // directory.
    util::Expects(false == dataFolder.empty());

    const auto read = Reader{settings};
    previous_primary_plugin_ = read.Saved("primary_plugin");

    if (const auto option = options.StoragePrimaryPlugin();
        false == option.empty()) {
        primary_plugin_ = option;
        LogDetail()(LVX_LOC)("Using ")(
            primary_plugin_)(" as primary storage plugin based on "
                             "initialization arguments")
            .Flush();
    } else if (
        (false == previous_primary_plugin_.empty()) &&
        (false == is_memory(previous_primary_plugin_))) {
        primary_plugin_ = previous_primary_plugin_;
        LogDetail()(LVX_LOC)("Using ")(
            primary_plugin_)(" as primary storage plugin based on saved "
                             "configuration")
            .Flush();
    } else {
        // A saved "mem" (recorded by an older version) names no store to
        // come back to: the wallet returns to its persistent default.
        primary_plugin_ = default_plugin_;
        LogDetail()(LVX_LOC)("Using ")(
            primary_plugin_)(" as primary storage plugin")
            .Flush();
    }

    // The memory driver is never recorded, so the next run returns to the
    // saved driver and its data, and nothing moves into memory.
    if ((false == is_memory(primary_plugin_)) &&
        (primary_plugin_ != previous_primary_plugin_)) {
        read.Write("primary_plugin", primary_plugin_);

        if ((false == previous_primary_plugin_.empty()) &&
            (false == is_memory(previous_primary_plugin_))) {
            LogError()(LVX_LOC)("Migrating primary storage plugin from ")(
                previous_primary_plugin_)(" to ")(primary_plugin_)
                .Flush();
            migrate_plugin_ = true;
        }
    }

    gc_interval_ = std::max(
        read.Number("gc_interval", minimum_gc_interval_), minimum_gc_interval_);

    path_ = make_folder(paths, dataFolder, paths.Common(), "storage");

    if ((false == path_.empty()) && (primary_plugin_ == default_plugin_)) {
        const auto name = std::string{paths.Common()} + "_lmdb";
        path_ = make_folder(paths, path_, name.c_str(), "lmdb storage");
    }

    // Written for the reader of the file; the folder used is always the one
    // computed above.
    static_cast<void>(read.Text("path", path_.string().c_str()));
    fs_primary_bucket_ = read.Text("fs_primary", "a");
    fs_secondary_bucket_ = read.Text("fs_secondary", "b");
    fs_root_file_ = read.Text("fs_root_file", "root");
    fs_backup_directory_ = read.Text("fs_backup_directory", "");
    fs_encrypted_backup_directory_ = read.Text("fs_encrypted_backup", "");
    sqlite3_primary_bucket_ = read.Text("sqlite3_primary", "a");
    sqlite3_secondary_bucket_ = read.Text("sqlite3_secondary", "b");
    sqlite3_control_table_ = read.Text("sqlite3_control", "control");
    sqlite3_root_key_ = read.Text("sqlite3_root_key", "root");
    sqlite3_db_file_ = read.Text("sqlite3_db_file", "lumvex.sqlite3");
    lmdb_primary_bucket_ = read.Text("lmdb_primary", "a");
    lmdb_secondary_bucket_ = read.Text("lmdb_secondary", "b");
    lmdb_control_table_ = read.Text("lmdb_control", "control");
    lmdb_root_key_ = read.Text("lmdb_root_key", "root");

    custom_driver_ = options.StorageDriver();

    if (custom_driver_) {
        LogDetail()(LVX_LOC)("Using custom storage driver").Flush();
    }

    if (false == settings.Save()) {
        LogError()(LVX_LOC)("Failed to save the storage settings").Flush();
    }
}

Config::Config(const Config&) noexcept = default;

Config::Config(Config&&) noexcept = default;

Config::~Config() = default;
}  // namespace lumvex::util::storage::driver
