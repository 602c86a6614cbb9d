// The block-chain objects of a session's object factory: blocks, headers,
// transactions and output scripts come from the makers installed in
// blockchain_objects_; block-sync messages from their own maker.

#include <utility>

#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/network/lvdht/Base.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/BlockchainObjects.hpp"
#include "lumvex/v2/api/session/FactoryPrivate.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/network/lvdht/Factory.hpp"

namespace lumvex::api::session::internal
{
std::atomic<const BlockchainObjects*> blockchain_objects_{nullptr};

auto InstalledBlockchainObjects() noexcept -> const BlockchainObjects&
{
    const auto* out = blockchain_objects_.load();

    if (nullptr == out) {
        util::LogAbort()(LVX_LOC)(
            "no maker of blocks, block headers, transactions or scripts is "
            "installed")
            .Abort();
    }

    return *out;
}
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
using internal::InstalledBlockchainObjects;
using Objects = internal::BlockchainObjects;

auto FactoryPrivate::BitcoinBlock(
    const lumvex::blockchain::block::Header& previous,
    const lumvex::blockchain::Transaction& generation,
    std::uint32_t nBits,
    std::span<const lumvex::blockchain::Transaction> transactions,
    std::int32_t version,
    const std::function<bool()>& abort,
    Alloc alloc) const noexcept -> lumvex::blockchain::Block
{
    return InstalledBlockchainObjects().bitcoin_block_(
        session_, previous, generation, nBits, transactions, version, abort,
        alloc);
}

auto FactoryPrivate::BitcoinScriptNullData(
    lumvex::blockchain::Type chain,
    std::span<const std::string_view> data,
    Alloc alloc) const noexcept -> Objects::Script
{
    return InstalledBlockchainObjects().null_data_(chain, data, alloc);
}

auto FactoryPrivate::BitcoinScriptP2MS(
    lumvex::blockchain::Type chain,
    std::uint8_t M,
    std::uint8_t N,
    std::span<const Objects::ECKey* const> keys,
    Alloc alloc) const noexcept -> Objects::Script
{
    return InstalledBlockchainObjects().p2ms_(chain, M, N, keys, alloc);
}

auto FactoryPrivate::BitcoinScriptP2PK(
    lumvex::blockchain::Type chain,
    const Objects::ECKey& key,
    Alloc alloc) const noexcept -> Objects::Script
{
    return InstalledBlockchainObjects().p2pk_(chain, key, alloc);
}

auto FactoryPrivate::BitcoinScriptP2PKH(
    lumvex::blockchain::Type chain,
    const Objects::ECKey& key,
    Alloc alloc) const noexcept -> Objects::Script
{
    return InstalledBlockchainObjects().p2pkh_(session_, chain, key, alloc);
}

auto FactoryPrivate::BitcoinScriptP2SH(
    lumvex::blockchain::Type chain,
    const Objects::Script& script,
    Alloc alloc) const noexcept -> Objects::Script
{
    return InstalledBlockchainObjects().p2sh_(session_, chain, script, alloc);
}

auto FactoryPrivate::BitcoinScriptP2WPKH(
    lumvex::blockchain::Type chain,
    const Objects::ECKey& key,
    Alloc alloc) const noexcept -> Objects::Script
{
    return InstalledBlockchainObjects().p2wpkh_(session_, chain, key, alloc);
}

auto FactoryPrivate::BitcoinScriptP2WSH(
    lumvex::blockchain::Type chain,
    const Objects::Script& script,
    Alloc alloc) const noexcept -> Objects::Script
{
    return InstalledBlockchainObjects().p2wsh_(session_, chain, script, alloc);
}

auto FactoryPrivate::BlockHeader(
    const protobuf::BlockchainBlockHeader& record,
    Alloc alloc) const noexcept -> lumvex::blockchain::block::Header
{
    return InstalledBlockchainObjects().header_(session_, record, alloc);
}

auto FactoryPrivate::BlockHeaderForUnitTests(
    const lumvex::blockchain::merkle::Hash& merkle,
    const lumvex::blockchain::block::Hash& parent,
    lumvex::blockchain::block::Height height,
    Alloc alloc) const noexcept -> lumvex::blockchain::block::Header
{
    return InstalledBlockchainObjects().header_for_unit_tests_(
        session_, merkle, parent, height, alloc);
}

auto FactoryPrivate::BlockHeaderFromNative(
    lumvex::blockchain::Type chain,
    ReadView bytes,
    Alloc alloc) const noexcept -> lumvex::blockchain::block::Header
{
    return InstalledBlockchainObjects().header_from_native_(
        session_, chain, bytes, alloc);
}

auto FactoryPrivate::BlockHeaderFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> lumvex::blockchain::block::Header
{
    return InstalledBlockchainObjects().header_from_protobuf_(
        session_, bytes, alloc);
}

auto FactoryPrivate::BlockchainBlock(
    lumvex::blockchain::Type chain,
    ReadView bytes,
    Alloc alloc) const noexcept -> lumvex::blockchain::Block
{
    return InstalledBlockchainObjects().block_(session_, chain, bytes, alloc);
}

auto FactoryPrivate::BlockchainSyncMessage(
    const lumvex::network::zeromq::Message& message) const noexcept
    -> std::unique_ptr<lumvex::network::lvdht::Base>
{
    return lumvex::factory::BlockchainSyncMessage(session_.Self(), message);
}

auto FactoryPrivate::BlockchainTransaction(
    lumvex::blockchain::Type chain,
    ReadView bytes,
    bool isGeneration,
    lumvex::blockchain::Time time,
    Alloc alloc) const noexcept -> lumvex::blockchain::Transaction
{
    return InstalledBlockchainObjects().transaction_(
        session_, chain, bytes, isGeneration, time, alloc);
}

auto FactoryPrivate::BlockchainTransaction(
    lumvex::blockchain::Type chain,
    lumvex::blockchain::block::Height height,
    std::span<const Objects::GenerationOutput> outputs,
    std::string_view text,
    std::int32_t version,
    Alloc alloc) const noexcept -> lumvex::blockchain::Transaction
{
    return InstalledBlockchainObjects().generation_(
        session_, chain, height, outputs, text, version, alloc);
}

auto FactoryPrivate::BlockchainTransaction(
    const protobuf::BlockchainTransaction& record,
    Alloc alloc) const noexcept -> lumvex::blockchain::Transaction
{
    return InstalledBlockchainObjects().transaction_from_record_(
        session_, record, alloc);
}
}  // namespace lumvex::api::session
