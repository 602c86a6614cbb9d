#include "lumvex/v2/api/paths/PathsPrivate.hpp"

#include <string>
#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/api/options/AppDataFolder.hpp"

namespace lumvex::api::internal
{
PathsPrivate::PathsPrivate(const std::filesystem::path& home) noexcept
    : app_data_folder_(GetAppDataFolder(home))
    , client_data_folder_(std::string{"client"} + "_data")
    , server_data_folder_(std::string{"server"} + "_data")
    , client_config_file_(std::string{"client"} + ".cfg")
    , lumvex_config_file_(std::string{"lumvex"} + ".cfg")
    , server_config_file_(std::string{"server"} + ".cfg")
    , pid_file_("lumvex.lock")
    , crypto_lock_()
    , crypto_()
{
}

auto PathsPrivate::append(
    std::filesystem::path& out,
    const std::filesystem::path& base,
    const std::filesystem::path& other,
    const bool folder) noexcept -> bool
{
    try {
        auto joined = std::filesystem::path{remove_trailing_separator(base)} /
                      std::filesystem::path{remove_trailing_separator(other)};

        if (folder) { joined += "/"; }

        out = std::move(joined);

        return true;
    } catch (...) {
        return false;
    }
}

auto PathsPrivate::crypto() const noexcept -> std::shared_ptr<const api::Crypto>
{
    auto lock = std::lock_guard{crypto_lock_};

    return crypto_.lock();
}

auto PathsPrivate::GetAppDataFolder(const std::filesystem::path& home) noexcept
    -> std::filesystem::path
{
    return paths::GetAppDataFolder(home);
}

auto PathsPrivate::GetHomeDirectory() noexcept -> std::string
{
    return paths::GetHomeDirectory();
}

auto PathsPrivate::get_file(const std::string& name, const int instance)
    const noexcept -> std::filesystem::path
{
    auto out = get_path(name, instance, false).native();
    out.pop_back();

    return out;
}

auto PathsPrivate::get_path(
    const std::string& name,
    const int instance,
    const bool legacy) const noexcept -> std::filesystem::path
{
    auto folder = name;

    if ((0 != instance) || (false == legacy)) {
        folder.append("-");
        folder.append(std::to_string(instance));
    }

    auto out = std::filesystem::path{};

    util::Expects(append(out, app_data_folder_, folder, true));

    return out;
}

auto PathsPrivate::remove_trailing_separator(const std::filesystem::path& path)
    -> std::string
{
    auto out = path.native();

    while ((false == out.empty()) && ('/' == out.back())) { out.pop_back(); }

    return out;
}

auto PathsPrivate::set_crypto(
    const std::shared_ptr<const api::Crypto>& crypto) noexcept -> void
{
    auto lock = std::lock_guard{crypto_lock_};
    crypto_ = crypto;
}
}  // namespace lumvex::api::internal
