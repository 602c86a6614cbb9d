#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/database/common/Block.hpp"
#include "lumvex/v2/blockchain/database/common/Bulk.hpp"
#include "lumvex/v2/blockchain/database/common/Configuration.hpp"
#include "lumvex/v2/blockchain/database/common/Filter.hpp"
#include "lumvex/v2/blockchain/database/common/Header.hpp"
#include "lumvex/v2/blockchain/database/common/Peer.internal.hpp"
#include "lumvex/v2/blockchain/database/common/Wallet.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"

namespace lumvex::api
{
class Options;
class Session;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Paths;
}  // namespace lumvex::api::internal

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::blockchain::database
{
// Everything the common database holds, in construction order; destroyed
// in reverse, the environment after every store.
class CommonPrivate
{
public:
    // The marker of the current layout of the storage folder.
    static constexpr auto marker_ = std::string_view{"version.3"};

    const api::Session& api_;
    const api::internal::Paths& paths_;
    const std::filesystem::path storage_path_;
    const std::filesystem::path common_path_;
    const std::filesystem::path blocks_path_;
    // Keeps network-format headers and filters for serving to peers.
    const bool server_;
    util::storage::lmdb::Database lmdb_;
    common::Bulk blk_;
    common::Bulk net_;
    const base::ByteArray siphash_key_;
    common::Header header_;
    common::Peer peer_;
    common::Filter filter_;
    common::Block block_;
    common::Wallet wallet_;
    common::Configuration config_;

    auto AllocateStorageFolder(const std::string& name) const noexcept
        -> std::filesystem::path;
    auto Disable(blockchain::Type chain) const noexcept -> bool;
    auto Enable(blockchain::Type chain) const noexcept -> bool;
    auto HashKey() const noexcept -> ReadView;
    auto LoadEnabledChains() const noexcept -> std::vector<blockchain::Type>;

    CommonPrivate(
        const api::Session& api,
        const api::session::crypto::Blockchain& blockchain,
        const api::internal::Paths& paths,
        const std::filesystem::path& dataFolder,
        const api::Options& options,
        const network::zeromq::Context& zmq) noexcept(false);
    CommonPrivate(const CommonPrivate&) = delete;
    CommonPrivate(CommonPrivate&&) = delete;
    auto operator=(const CommonPrivate&) -> CommonPrivate& = delete;
    auto operator=(CommonPrivate&&) -> CommonPrivate& = delete;
    ~CommonPrivate();

private:
    static auto init_folder(
        const api::internal::Paths& paths,
        const std::filesystem::path& parent,
        std::string_view name) noexcept(false) -> std::filesystem::path;
    static auto init_storage_path(
        const api::internal::Paths& paths,
        const std::filesystem::path& dataFolder) noexcept(false)
        -> std::filesystem::path;
    static auto siphash_key(const util::storage::lmdb::Database& db) noexcept
        -> base::ByteArray;
};
}  // namespace lumvex::blockchain::database
