#pragma once

// Block headers of every chain: one record per block hash in the
// block_headers table, shared by all chains (a chain keeps its own facts
// about a header, such as its height and work, in its own environment),
// and on a node of the server profile each header's network form in the
// "net" bulk files, for serving to peers.

#include <memory_resource>
#include <span>
#include <string_view>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::blockchain::block
{
class Hash;
}  // namespace lumvex::blockchain::block

namespace lumvex::protobuf
{
class BlockchainBlockHeader;
}  // namespace lumvex::protobuf

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::util::storage::lmdb
{
class Database;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database::common
{
class Bulk;

class Header
{
public:
    // Headers are written in batches of at most this many, one write
    // transaction each, so that other chains' writers get their turn.
    static constexpr auto batch_ = std::size_t{25'000};

    // The hashes of the list without a network form, in list order.
    auto CheckNetwork(
        std::span<const block::Hash> hashes,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<block::Hash>;
    auto Exists(const block::Hash& hash) const noexcept -> bool;
    // Throws std::out_of_range ("failed to load serialized block header "
    // and the hash) when there is no record.
    auto Load(const block::Hash& hash) const noexcept(false)
        -> protobuf::BlockchainBlockHeader;
    // One view per hash: the network form, empty where there is none.
    auto LoadNetwork(
        std::span<const block::Hash> hashes,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<ReadView>;
    // records and network are each empty or hold one entry per hash (else
    // the process ends); a stored record is replaced. The network form is
    // kept only on a server node. Throws std::runtime_error on a failure:
    // batches before it stay committed, its own batch does not.
    auto Store(
        const util::Logger& log,
        std::span<const block::Hash> hashes,
        std::span<const std::string_view> records,
        std::span<const std::string_view> network,
        util::alloc::Strategy alloc) const noexcept(false) -> void;

    Header(
        const util::storage::lmdb::Database& db,
        const Bulk& net,
        bool server) noexcept;
    Header(const Header&) = delete;
    Header(Header&&) = delete;
    auto operator=(const Header&) -> Header& = delete;
    auto operator=(Header&&) -> Header& = delete;
    ~Header() = default;

private:
    const bool server_;
    const util::storage::lmdb::Database& db_;
    const Bulk& net_;
};
}  // namespace lumvex::blockchain::database::common
