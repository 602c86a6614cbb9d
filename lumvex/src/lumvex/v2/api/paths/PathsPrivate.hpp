#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class PathsPrivate
{
public:
    const std::filesystem::path app_data_folder_;
    const std::string client_data_folder_;
    const std::string server_data_folder_;
    const std::string client_config_file_;
    const std::string lumvex_config_file_;
    const std::string server_config_file_;
    const std::string pid_file_;

    static auto GetAppDataFolder(const std::filesystem::path& home) noexcept
        -> std::filesystem::path;
    static auto GetHomeDirectory() noexcept -> std::string;
    // Joins base and other after removing their trailing separators, with a
    // separator appended when folder is true; false leaves out untouched.
    static auto append(
        std::filesystem::path& out,
        const std::filesystem::path& base,
        const std::filesystem::path& other,
        const bool folder) noexcept -> bool;
    // The path's text without its trailing "/" characters.
    static auto remove_trailing_separator(const std::filesystem::path& path)
        -> std::string;

    // The folder name, "-n" unless legacy and n is 0, under the data folder,
    // ending in a separator.
    auto get_path(
        const std::string& name,
        const int instance,
        const bool legacy) const noexcept -> std::filesystem::path;
    // As get_path without legacy and without the trailing separator.
    auto get_file(const std::string& name, const int instance) const noexcept
        -> std::filesystem::path;
    auto crypto() const noexcept -> std::shared_ptr<const api::Crypto>;
    auto set_crypto(const std::shared_ptr<const api::Crypto>& crypto) noexcept
        -> void;

    explicit PathsPrivate(const std::filesystem::path& home) noexcept;
    PathsPrivate() = delete;
    PathsPrivate(const PathsPrivate&) = delete;
    PathsPrivate(PathsPrivate&&) = delete;
    auto operator=(const PathsPrivate&) -> PathsPrivate& = delete;
    auto operator=(PathsPrivate&&) -> PathsPrivate& = delete;

    ~PathsPrivate() = default;

private:
    // Guards crypto_.
    mutable std::mutex crypto_lock_;
    std::weak_ptr<const api::Crypto> crypto_;
};
}  // namespace lumvex::api::internal
