#include "lumvex/v2/blockchain/database/common/CommonPrivate.hpp"

#include <cstdint>
#include <cstring>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "lumvex/api/Options.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"

namespace lumvex::blockchain::database
{
namespace
{
constexpr auto siphash_size_ = std::size_t{16};
constexpr auto enabled_ = char{0x01};
constexpr auto disabled_ = char{0x00};

auto key_of(blockchain::Type chain) noexcept -> std::size_t
{
    return static_cast<std::size_t>(chain);
}
}  // namespace

CommonPrivate::CommonPrivate(
    const api::Session& api,
    const api::session::crypto::Blockchain& blockchain,
    const api::internal::Paths& paths,
    const std::filesystem::path& dataFolder,
    const api::Options& options,
    const network::zeromq::Context& zmq) noexcept(false)
    : api_(api)
    , paths_(paths)
    , storage_path_(init_storage_path(paths, dataFolder))
    , common_path_(init_folder(paths, storage_path_, "common"))
    , blocks_path_(init_folder(paths, common_path_, "blocks"))
    , server_(blockchain::Profile::server == options.BlockchainProfile())
    , lmdb_(
          common::TableNames(),
          common_path_,
          common::OpenedTables(),
          0,
          common::TableLimit() - common::OpenedTables().size())
    , blk_(lmdb_, blocks_path_, "blk", common::BlockStoragePosition)
    , net_(lmdb_, blocks_path_, "net", common::NetworkStoragePosition)
    , siphash_key_(siphash_key(lmdb_))
    , header_(lmdb_, net_, server_)
    , peer_(api, lmdb_)
    , filter_(api, lmdb_, blk_, net_, server_)
    , block_(lmdb_, blk_)
    , wallet_()
    , config_(api, zmq, lmdb_)
{
    (void)blockchain;

    if (siphash_size_ != siphash_key_.size()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto CommonPrivate::AllocateStorageFolder(
    const std::string& name) const noexcept -> std::filesystem::path
{
    try {
        return init_folder(paths_, storage_path_, name);
    } catch (const std::exception& e) {
        util::LogAbort()(LVX_LOC)(e.what()).Abort();
    }
}

auto CommonPrivate::Disable(blockchain::Type chain) const noexcept -> bool
{
    try {
        return lmdb_
            .Store(
                common::EnabledChains, key_of(chain),
                ReadView{&disabled_, sizeof(disabled_)})
            .first;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto CommonPrivate::Enable(blockchain::Type chain) const noexcept -> bool
{
    try {
        return lmdb_
            .Store(
                common::EnabledChains, key_of(chain),
                ReadView{&enabled_, sizeof(enabled_)})
            .first;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto CommonPrivate::HashKey() const noexcept -> ReadView
{
    return siphash_key_.Bytes();
}

auto CommonPrivate::init_folder(
    const api::internal::Paths& paths,
    const std::filesystem::path& parent,
    std::string_view name) noexcept(false) -> std::filesystem::path
{
    auto out = std::filesystem::path{};

    if (false == paths.AppendFolder(out, parent, name)) {
        throw std::runtime_error{"Failed to calculate path"};
    }

    if (false == paths.BuildFolderPath(out)) {
        throw std::runtime_error{"Failed to construct path"};
    }

    return out;
}

auto CommonPrivate::init_storage_path(
    const api::internal::Paths& paths,
    const std::filesystem::path& dataFolder) noexcept(false)
    -> std::filesystem::path
{
    namespace fs = std::filesystem;
    auto out = fs::path{};

    if (false == paths.AppendFolder(out, dataFolder, "blockchain")) {
        throw std::runtime_error{"Failed to calculate path"};
    }

    // out ends with a separator; the folder itself without.
    const auto folder = out.parent_path();
    const auto marker = fs::path{out} / marker_;
    auto ec = std::error_code{};
    const auto haveFolder = fs::exists(out, ec) && (false == bool{ec});
    const auto haveMarker = fs::exists(marker, ec) && (false == bool{ec});

    if (false == haveFolder) {
        util::LogVerbose()(LVX_LOC)(
            "Initializing new blockchain data directory")
            .Flush();
    } else if (haveMarker) {
        util::LogVerbose()(LVX_LOC)(
            "Existing blockchain data directory already updated to ")(marker_)
            .Flush();
    } else {
        // An older layout: set aside whole, never deleted, so that nothing
        // the user may still want is lost; the chains are synced again.
        util::LogError()(LVX_LOC)(
            "Existing blockchain data directory is obsolete and must be "
            "purged")
            .Flush();
        auto aside = fs::path{};
        auto n = 0;

        do {
            aside = fs::path{folder}.concat(".obsolete." + std::to_string(n++));
        } while (fs::exists(aside, ec));

        fs::rename(folder, aside, ec);

        if (ec) {
            throw std::runtime_error{
                "Failed to set aside the obsolete blockchain data directory: " +
                ec.message()};
        }

        util::LogError()(LVX_LOC)("the obsolete directory is kept as ")(aside)
            .Flush();
    }

    if (false == paths.BuildFolderPath(out)) {
        throw std::runtime_error{"Failed to construct path"};
    }

    fs::permissions(out, fs::perms::owner_all, fs::perm_options::replace, ec);

    {
        auto file = std::ofstream{marker, std::ios::binary | std::ios::trunc};
        file.close();

        if (false == file.good()) {
            throw std::runtime_error{"Failed to write the version marker"};
        }
    }

    fs::permissions(
        marker, fs::perms::owner_read | fs::perms::owner_write,
        fs::perm_options::replace, ec);

    if (false == fs::exists(marker, ec)) {
        throw std::runtime_error{"Failed to write the version marker"};
    }

    return out;
}

auto CommonPrivate::LoadEnabledChains() const noexcept
    -> std::vector<blockchain::Type>
{
    auto out = std::vector<blockchain::Type>{};

    try {
        lmdb_.Read(
            common::EnabledChains,
            [&](const auto key, const auto value) {
                if ((false == value.empty()) && (enabled_ == value[0]) &&
                    (sizeof(std::uint32_t) <= key.size())) {
                    auto chain = std::uint32_t{};
                    std::memcpy(&chain, key.data(), sizeof(chain));
                    out.emplace_back(static_cast<blockchain::Type>(chain));
                }

                return true;
            },
            util::storage::lmdb::Dir::Forward);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto CommonPrivate::siphash_key(
    const util::storage::lmdb::Database& db) noexcept -> base::ByteArray
{
    auto out = base::ByteArray{};
    const auto loaded = db.Load(
        common::BlockHeaders, common::SiphashKey, [&](const auto value) {
            if (siphash_size_ == value.size()) {
                out = base::ByteArray{value};
            } else {
                // A damaged record: a fixed key rather than none.
                out = base::ByteArray{std::string(siphash_size_, '\x33')};
            }
        });

    if (loaded) { return out; }

    const auto key = crypto::provider::random_siphash_key();
    out = base::ByteArray{key.size(), key.data()};

    if (false ==
        db.Store(common::BlockHeaders, common::SiphashKey, out.Bytes()).first) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    return out;
}

CommonPrivate::~CommonPrivate() = default;
}  // namespace lumvex::blockchain::database
