#pragma once

// The layout of the core library's data folder: the main settings file, the
// data-folder lock file, every session's settings file and data folder, and
// the names the legacy notary storage uses, plus helpers that join paths and
// create folders. Paths computes names only; folders are created by callers
// through BuildFolderPath, ConfirmCreateFolder and BuildFilePath.
//
// Layout of a data folder D (n is a session's index among the sessions of
// its kind):
//   D/lumvex.cfg-0       main settings file
//   D/lumvex.lock-0      data-folder lock file
//   D/client.cfg-n       settings file of client session n
//   D/client_data-n/     data folder of client session n
//   D/client_data/       legacy data folder of client session 0
//   D/server.cfg-n, D/server_data-n/, D/server_data/: the same for notaries

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "lumvex/api/Options.hpp"
#include "lumvex/v2/api/options/AppDataFolder.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::base::identifier
{
class Account;
class Notary;
}  // namespace lumvex::base::identifier

namespace lumvex::api::internal
{
class PathsPrivate;

class Paths
{
public:
    // The data folder options lead to: their home, or the platform default.
    static auto Home(const api::Options& options) noexcept
        -> std::filesystem::path
    {
        return paths::GetAppDataFolder(options.Home());
    }

    // Names with an extension appended. An empty name logs "received
    // nullptr", a name starting with "-" logs "received negative number";
    // both give an empty text. A null name counts as empty.
    static auto GetFilenameA(const char* filename) noexcept -> std::string;
    static auto GetFilenameBin(const char* filename) noexcept -> std::string;
    static auto GetFilenameCrn(std::int64_t transactionNumber) noexcept
        -> std::string;
    static auto GetFilenameError(const char* filename) noexcept -> std::string;
    static auto GetFilenameFail(const char* filename) noexcept -> std::string;
    static auto GetFilenameLst(const std::string& filename) noexcept
        -> std::string;
    static auto GetFilenameR(const char* filename) noexcept -> std::string;
    static auto GetFilenameRct(std::int64_t transactionNumber) noexcept
        -> std::string;
    static auto GetFilenameSuccess(const char* filename) noexcept
        -> std::string;

    // Folder names of the legacy notary storage.
    auto Account() const noexcept -> const char*;
    auto Common() const noexcept -> const char*;
    auto Contract() const noexcept -> const char*;
    auto Cron() const noexcept -> const char*;
    auto ExpiredBox() const noexcept -> const char*;
    auto Inbox() const noexcept -> const char*;
    auto Market() const noexcept -> const char*;
    auto Mint() const noexcept -> const char*;
    auto Nym() const noexcept -> const char*;
    auto Nymbox() const noexcept -> const char*;
    auto Outbox() const noexcept -> const char*;
    auto PaymentInbox() const noexcept -> const char*;
    auto Receipt() const noexcept -> const char*;
    auto RecordBox() const noexcept -> const char*;

    // Joins base and file after removing their trailing separators (an
    // absolute file replaces base); false leaves out untouched.
    auto AppendFile(
        std::filesystem::path& out,
        const std::filesystem::path& base,
        const std::filesystem::path& file) const noexcept -> bool;
    // As AppendFile, with one separator appended.
    auto AppendFolder(
        std::filesystem::path& out,
        const std::filesystem::path& base,
        const std::filesystem::path& folder) const noexcept -> bool;
    // The relative checkpoint folder; callers join it to a folder of their
    // own.
    auto BlockchainCheckpoints() const noexcept -> std::filesystem::path;
    // Creates path and its missing ancestors; true when something exists at
    // path afterwards. A file in the way (at path or at an ancestor) makes
    // creation fail, so it gives false.
    auto BuildFolderPath(const std::filesystem::path& path) const noexcept
        -> bool;
    // Creates the folder file will live in; false when file names no
    // folder.
    auto BuildFilePath(const std::filesystem::path& path) const noexcept
        -> bool;
    auto ClientConfigFilePath(const int instance) const noexcept
        -> std::filesystem::path;
    // With legacy and index 0 the name carries no index suffix.
    auto ClientDataFolder(const int instance, const bool legacy) const noexcept
        -> std::filesystem::path;
    auto ConfirmCreateFolder(const std::filesystem::path& path) const noexcept
        -> bool;
    // Whether a file exists at path; size is its size (0 on false).
    auto FileExists(const std::filesystem::path& path, std::size_t& size)
        const noexcept -> bool;
    // notary/account in text form; empty before Init or once the crypto
    // registry is gone.
    auto LedgerFileName(
        const base::identifier::Notary& server,
        const base::identifier::Account& account) const noexcept
        -> std::filesystem::path;
    auto LumvexConfigFilePath() const noexcept -> std::filesystem::path;
    auto PIDFilePath() const noexcept -> std::filesystem::path;
    auto ServerConfigFilePath(const int instance) const noexcept
        -> std::filesystem::path;
    auto ServerDataFolder(const int instance, const bool legacy) const noexcept
        -> std::filesystem::path;

    // Keeps a weak reference to the crypto registry.
    auto Init(const std::shared_ptr<const api::Crypto>& crypto) noexcept
        -> void;

    // Adopts imp; null ends the process.
    explicit Paths(std::unique_ptr<PathsPrivate> imp) noexcept;
    Paths() = delete;
    Paths(const Paths&) = delete;
    Paths(Paths&& rhs) noexcept;
    auto operator=(const Paths&) -> Paths& = delete;
    auto operator=(Paths&&) -> Paths& = delete;

    ~Paths();

private:
    std::unique_ptr<PathsPrivate> imp_;
};
}  // namespace lumvex::api::internal

namespace lumvex::factory
{
// The layout of the data folder home (see Paths::Home for the folder the
// options lead to).
auto Paths(const std::filesystem::path& home) noexcept -> api::internal::Paths;
}  // namespace lumvex::factory
