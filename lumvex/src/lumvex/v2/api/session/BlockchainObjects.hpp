#pragma once

// How a session's object factory makes blocks, block headers, transactions
// and output scripts, whose classes lie above this library: the library
// that builds them (lumvex_api_session_blockchain) installs these makers
// while the program starts. A factory asked for one of these objects before
// any are installed ends the process: it has nothing it could answer with.

#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string_view>
#include <tuple>

#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

// Declared only: the session library's headers are read together with the
// internal headers of the Bitcoin-family libraries, and some handle headers
// bring names those read differently.
namespace lumvex::blockchain
{
class Block;
class Transaction;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::block
{
class Hash;
class Header;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::crypto
{
class Key;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::merkle
{
class Hash;
}  // namespace lumvex::blockchain::merkle

namespace lumvex::blockchain::style::txo
{
class Script;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::protobuf
{
class BlockchainBlockHeader;
class BlockchainTransaction;
}  // namespace lumvex::protobuf

namespace lumvex::api::session::internal
{
// Each maker behaves as the factory operation of the same name tells
// (Factory.internal.hpp), failures included; alloc is the allocator of the
// result.
struct BlockchainObjects
{
    using Alloc = util::alloc::Default;
    using Block = lumvex::blockchain::Block;
    using ECKey = lumvex::crypto::asymmetric::key::EllipticCurve;
    using GenerationOutput = std::tuple<
        base::Amount,
        lumvex::blockchain::style::txo::Script,
        std::set<lumvex::blockchain::crypto::Key>>;
    using Header = lumvex::blockchain::block::Header;
    using Script = lumvex::blockchain::style::txo::Script;
    using Session = api::internal::Session;
    using Transaction = lumvex::blockchain::Transaction;
    using Type = lumvex::blockchain::Type;

    Block (*block_)(
        const Session& session,
        Type chain,
        ReadView bytes,
        Alloc alloc) noexcept;
    Block (*bitcoin_block_)(
        const Session& session,
        const Header& previous,
        const Transaction& generation,
        std::uint32_t nBits,
        std::span<const Transaction> transactions,
        std::int32_t version,
        const std::function<bool()>& abort,
        Alloc alloc) noexcept;
    Header (*header_)(
        const Session& session,
        const protobuf::BlockchainBlockHeader& record,
        Alloc alloc) noexcept;
    Header (*header_from_protobuf_)(
        const Session& session,
        ReadView bytes,
        Alloc alloc) noexcept;
    Header (*header_from_native_)(
        const Session& session,
        Type chain,
        ReadView bytes,
        Alloc alloc) noexcept;
    Header (*header_for_unit_tests_)(
        const Session& session,
        const lumvex::blockchain::merkle::Hash& merkle,
        const lumvex::blockchain::block::Hash& parent,
        lumvex::blockchain::block::Height height,
        Alloc alloc) noexcept;
    Transaction (*transaction_)(
        const Session& session,
        Type chain,
        ReadView bytes,
        bool isGeneration,
        lumvex::blockchain::Time time,
        Alloc alloc) noexcept;
    Transaction (*generation_)(
        const Session& session,
        Type chain,
        lumvex::blockchain::block::Height height,
        std::span<const GenerationOutput> outputs,
        std::string_view text,
        std::int32_t version,
        Alloc alloc) noexcept;
    Transaction (*transaction_from_record_)(
        const Session& session,
        const protobuf::BlockchainTransaction& record,
        Alloc alloc) noexcept;
    Script (*null_data_)(
        Type chain,
        std::span<const std::string_view> data,
        Alloc alloc) noexcept;
    Script (*p2ms_)(
        Type chain,
        std::uint8_t M,
        std::uint8_t N,
        std::span<const ECKey* const> keys,
        Alloc alloc) noexcept;
    Script (*p2pk_)(Type chain, const ECKey& key, Alloc alloc) noexcept;
    Script (*p2pkh_)(
        const Session& session,
        Type chain,
        const ECKey& key,
        Alloc alloc) noexcept;
    Script (*p2sh_)(
        const Session& session,
        Type chain,
        const Script& script,
        Alloc alloc) noexcept;
    Script (*p2wpkh_)(
        const Session& session,
        Type chain,
        const ECKey& key,
        Alloc alloc) noexcept;
    Script (*p2wsh_)(
        const Session& session,
        Type chain,
        const Script& script,
        Alloc alloc) noexcept;
};

extern std::atomic<const BlockchainObjects*> blockchain_objects_;

// The installed makers; ends the process when none are installed.
auto InstalledBlockchainObjects() noexcept -> const BlockchainObjects&;
}  // namespace lumvex::api::session::internal
