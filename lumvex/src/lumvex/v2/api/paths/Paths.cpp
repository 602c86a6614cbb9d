#include "lumvex/v2/api/paths/Paths.internal.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/paths/PathsPrivate.hpp"

namespace lumvex::api::internal
{
namespace
{
auto internal_concatenate(const char* name, std::string_view extension)
    -> std::string
{
    const auto text = std::string_view{(nullptr == name) ? "" : name};

    if (text.empty()) {
        util::LogError()(LVX_LOC)("received nullptr").Flush();

        return {};
    }

    if ('-' == text.front()) {
        util::LogError()(LVX_LOC)("received negative number ")(text).Flush();

        return {};
    }

    auto out = std::string{text};
    out.append(extension);

    return out;
}

// Creates every missing folder of path owner-only (0700): the data folder
// holds keys and seeds. Folders that exist keep their permissions.
auto build_folder(const std::filesystem::path& path) noexcept -> bool
{
    try {
        if (path.empty()) { return false; }

        auto ec = std::error_code{};
        auto partial = std::filesystem::path{};

        for (const auto& part : path.lexically_normal()) {
            partial /= part;

            if (part.empty() || std::filesystem::is_directory(partial, ec)) {
                continue;
            }

            if ((0 != ::mkdir(partial.c_str(), S_IRWXU)) && (EEXIST != errno)) {
                return false;
            }
        }

        return std::filesystem::is_directory(path, ec) && (false == bool(ec));
    } catch (...) {
        return false;
    }
}
}  // namespace

Paths::Paths(std::unique_ptr<PathsPrivate> imp) noexcept
    : imp_(std::move(imp))
{
    util::Expects(nullptr != imp_);
}

Paths::Paths(Paths&& rhs) noexcept = default;

auto Paths::Account() const noexcept -> const char*
{
    return "account";
}

auto Paths::AppendFile(
    std::filesystem::path& out,
    const std::filesystem::path& base,
    const std::filesystem::path& file) const noexcept -> bool
{
    return PathsPrivate::append(out, base, file, false);
}

auto Paths::AppendFolder(
    std::filesystem::path& out,
    const std::filesystem::path& base,
    const std::filesystem::path& folder) const noexcept -> bool
{
    return PathsPrivate::append(out, base, folder, true);
}

auto Paths::BlockchainCheckpoints() const noexcept -> std::filesystem::path
{
    return std::filesystem::path{"blockchain"} / "checkpoints";
}

auto Paths::BuildFilePath(const std::filesystem::path& path) const noexcept
    -> bool
{
    try {
        if (false == path.has_parent_path()) { return false; }

        return build_folder(path.parent_path());
    } catch (...) {
        return false;
    }
}

auto Paths::BuildFolderPath(const std::filesystem::path& path) const noexcept
    -> bool
{
    return build_folder(path);
}

auto Paths::ClientConfigFilePath(const int instance) const noexcept
    -> std::filesystem::path
{
    return imp_->get_file(imp_->client_config_file_, instance);
}

auto Paths::ClientDataFolder(const int instance, const bool legacy)
    const noexcept -> std::filesystem::path
{
    return imp_->get_path(imp_->client_data_folder_, instance, legacy);
}

auto Paths::Common() const noexcept -> const char*
{
    return "storage";
}

auto Paths::ConfirmCreateFolder(
    const std::filesystem::path& path) const noexcept -> bool
{
    return build_folder(path);
}

auto Paths::Contract() const noexcept -> const char*
{
    return "contract";
}

auto Paths::Cron() const noexcept -> const char*
{
    return "cron";
}

auto Paths::ExpiredBox() const noexcept -> const char*
{
    return "expiredbox";
}

auto Paths::FileExists(const std::filesystem::path& path, std::size_t& size)
    const noexcept -> bool
{
    size = 0;
    auto ec = std::error_code{};
    const auto status = std::filesystem::status(path, ec);

    if (ec || (false == std::filesystem::exists(status))) { return false; }

    const auto bytes = std::filesystem::file_size(path, ec);

    if (ec) { return false; }

    size = static_cast<std::size_t>(bytes);

    return true;
}

auto Paths::GetFilenameA(const char* filename) noexcept -> std::string
{
    return internal_concatenate(filename, ".a");
}

auto Paths::GetFilenameBin(const char* filename) noexcept -> std::string
{
    return internal_concatenate(filename, ".bin");
}

auto Paths::GetFilenameCrn(std::int64_t transactionNumber) noexcept
    -> std::string
{
    return internal_concatenate(
        std::to_string(transactionNumber).c_str(), ".crn");
}

auto Paths::GetFilenameError(const char* filename) noexcept -> std::string
{
    return internal_concatenate(filename, ".error");
}

auto Paths::GetFilenameFail(const char* filename) noexcept -> std::string
{
    return internal_concatenate(filename, ".fail");
}

auto Paths::GetFilenameLst(const std::string& filename) noexcept -> std::string
{
    return internal_concatenate(filename.c_str(), ".lst");
}

auto Paths::GetFilenameR(const char* filename) noexcept -> std::string
{
    return internal_concatenate(filename, ".r");
}

auto Paths::GetFilenameRct(std::int64_t transactionNumber) noexcept
    -> std::string
{
    return internal_concatenate(
        std::to_string(transactionNumber).c_str(), ".rct");
}

auto Paths::GetFilenameSuccess(const char* filename) noexcept -> std::string
{
    return internal_concatenate(filename, ".success");
}

auto Paths::Inbox() const noexcept -> const char*
{
    return "inbox";
}

auto Paths::Init(const std::shared_ptr<const api::Crypto>& crypto) noexcept
    -> void
{
    imp_->set_crypto(crypto);
}

auto Paths::LedgerFileName(
    const base::identifier::Notary& server,
    const base::identifier::Account& account) const noexcept
    -> std::filesystem::path
{
    const auto crypto = imp_->crypto();

    if (!crypto) { return {}; }

    try {
        return std::filesystem::path{server.AsBase58(*crypto)} /
               account.AsBase58(*crypto);
    } catch (...) {
        return {};
    }
}

auto Paths::LumvexConfigFilePath() const noexcept -> std::filesystem::path
{
    return imp_->get_file(imp_->lumvex_config_file_, 0);
}

auto Paths::Market() const noexcept -> const char*
{
    return "market";
}

auto Paths::Mint() const noexcept -> const char*
{
    return "mint";
}

auto Paths::Nym() const noexcept -> const char*
{
    return "nyms";
}

auto Paths::Nymbox() const noexcept -> const char*
{
    return "nymbox";
}

auto Paths::Outbox() const noexcept -> const char*
{
    return "outbox";
}

auto Paths::PaymentInbox() const noexcept -> const char*
{
    return "paymentinbox";
}

auto Paths::PIDFilePath() const noexcept -> std::filesystem::path
{
    return imp_->get_file(imp_->pid_file_, 0);
}

auto Paths::Receipt() const noexcept -> const char*
{
    return "receipt";
}

auto Paths::RecordBox() const noexcept -> const char*
{
    return "recordbox";
}

auto Paths::ServerConfigFilePath(const int instance) const noexcept
    -> std::filesystem::path
{
    return imp_->get_file(imp_->server_config_file_, instance);
}

auto Paths::ServerDataFolder(const int instance, const bool legacy)
    const noexcept -> std::filesystem::path
{
    return imp_->get_path(imp_->server_data_folder_, instance, legacy);
}

Paths::~Paths() = default;
}  // namespace lumvex::api::internal

namespace lumvex::factory
{
auto Paths(const std::filesystem::path& home) noexcept -> api::internal::Paths
{
    return api::internal::Paths{
        std::make_unique<api::internal::PathsPrivate>(home)};
}
}  // namespace lumvex::factory
