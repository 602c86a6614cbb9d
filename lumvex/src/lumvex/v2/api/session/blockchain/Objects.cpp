// The blocks, block headers, transactions and output scripts a session's
// object factory makes, installed in
// api::session::internal::blockchain_objects_ while the program starts.

#include <limits>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <lumvex/protobuf/BlockchainBlockHeader.pb.h>

#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/BlockchainObjects.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/Block.factory.hpp"
#include "lumvex/v2/blockchain/style/txo/templates/Templates.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockHeader.hpp"

namespace lumvex::api::session::blockchain
{
namespace
{
namespace chain = lumvex::blockchain;

using Objects = api::session::internal::BlockchainObjects;
using Alloc = Objects::Alloc;

// What the makers get: the caller's allocator for what they answer, new
// and delete for their scratch work.
auto strategy(Alloc alloc) noexcept -> util::alloc::Strategy
{
    return {alloc, util::alloc::System()};
}

// Bitcoin style, as blockchain::get_style answers it.
constexpr auto txo_style_ = std::uint32_t{1};

auto block(
    const Objects::Session& session,
    Objects::Type type,
    ReadView bytes,
    Alloc alloc) noexcept -> Objects::Block
{
    return factory::BitcoinBlock(session.Self(), type, bytes, strategy(alloc));
}

auto bitcoin_block(
    const Objects::Session& session,
    const Objects::Header& previous,
    const Objects::Transaction& generation,
    std::uint32_t nBits,
    std::span<const Objects::Transaction> transactions,
    std::int32_t version,
    const std::function<bool()>& abort,
    Alloc alloc) noexcept -> Objects::Block
{
    try {
        auto others = std::pmr::vector<chain::style::txo::Transaction>{alloc};
        others.reserve(transactions.size());
        auto first = chain::style::txo::Transaction{generation.AsTXO(), alloc};

        for (const auto& tx : transactions) { others.emplace_back(tx.AsTXO()); }

        return factory::BitcoinBlock(
            session.Crypto(), previous, std::move(first), nBits, others,
            version, abort, strategy(alloc));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Objects::Block{alloc};
    }
}

auto header(
    const Objects::Session& session,
    const protobuf::BlockchainBlockHeader& record,
    Alloc alloc) noexcept -> Objects::Header
{
    try {
        if (false == protobuf::syntax::check(util::LogError(), record)) {
            throw std::runtime_error{"invalid protobuf"};
        }

        const auto type = static_cast<Objects::Type>(record.type());

        if (txo_style_ != chain::get_style(type)) {
            throw std::runtime_error{
                "unsupported header type: " + std::string{chain::print(type)}};
        }

        return Objects::Header{
            factory::BitcoinBlockHeader(
                session.Crypto(), record, strategy(alloc)),
            alloc};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Objects::Header{alloc};
    }
}

auto header_from_protobuf(
    const Objects::Session& session,
    ReadView bytes,
    Alloc alloc) noexcept -> Objects::Header
{
    // Bytes beyond what the record parser takes are refused with an error
    // line: they come from outside and must not end the process.
    const auto record =
        protobuf::DynamicFactory<protobuf::BlockchainBlockHeader>(
            bytes.data(), bytes.size());

    if (false == static_cast<bool>(record)) { return Objects::Header{alloc}; }

    return header(session, *record, alloc);
}

auto header_from_native(
    const Objects::Session& session,
    Objects::Type type,
    ReadView bytes,
    Alloc alloc) noexcept -> Objects::Header
{
    auto out = Objects::Header{alloc};

    if (false ==
        chain::style::txo::block::Parser::DecodeHeader(
            session.Crypto(), type, false, bytes, out, strategy(alloc))) {
        util::LogError()(LVX_LOC)("failed to decode block header").Flush();

        return Objects::Header{alloc};
    }

    return out;
}

auto header_for_unit_tests(
    const Objects::Session& session,
    const chain::merkle::Hash& merkle,
    const chain::block::Hash& parent,
    chain::block::Height height,
    Alloc alloc) noexcept -> Objects::Header
{
    return Objects::Header{
        factory::BitcoinBlockHeader(
            session.Crypto(), Objects::Type::UnitTest, merkle, parent, height,
            strategy(alloc)),
        alloc};
}

auto transaction(
    const Objects::Session& session,
    Objects::Type type,
    ReadView bytes,
    bool isGeneration,
    chain::Time time,
    Alloc alloc) noexcept -> Objects::Transaction
{
    // The generation transaction comes first in its block; any other is in
    // no known position.
    const auto position =
        isGeneration ? std::size_t{0} : std::numeric_limits<std::size_t>::max();

    return Objects::Transaction{
        factory::BitcoinTransaction(
            session.Crypto(), type, position, time, bytes, strategy(alloc)),
        alloc};
}

auto generation(
    const Objects::Session& session,
    Objects::Type type,
    chain::block::Height height,
    std::span<const Objects::GenerationOutput> outputs,
    std::string_view text,
    std::int32_t version,
    Alloc alloc) noexcept -> Objects::Transaction
{
    return Objects::Transaction{
        factory::BitcoinTransaction(
            session.Crypto(), type, height, outputs, text, version,
            strategy(alloc)),
        alloc};
}

auto transaction_from_record(
    const Objects::Session& session,
    const protobuf::BlockchainTransaction& record,
    Alloc alloc) noexcept -> Objects::Transaction
{
    return Objects::Transaction{
        factory::BitcoinTransaction(
            session.Crypto().Blockchain(), session.Factory(), record,
            strategy(alloc)),
        alloc};
}

auto null_data(
    Objects::Type type,
    std::span<const std::string_view> data,
    Alloc alloc) noexcept -> Objects::Script
{
    return factory::BitcoinScriptNullData(type, data, strategy(alloc));
}

auto p2ms(
    Objects::Type type,
    std::uint8_t M,
    std::uint8_t N,
    std::span<const Objects::ECKey* const> keys,
    Alloc alloc) noexcept -> Objects::Script
{
    return factory::BitcoinScriptP2MS(type, M, N, keys, strategy(alloc));
}

auto p2pk(Objects::Type type, const Objects::ECKey& key, Alloc alloc) noexcept
    -> Objects::Script
{
    return factory::BitcoinScriptP2PK(type, key, strategy(alloc));
}

auto p2pkh(
    const Objects::Session& session,
    Objects::Type type,
    const Objects::ECKey& key,
    Alloc alloc) noexcept -> Objects::Script
{
    return factory::BitcoinScriptP2PKH(
        type, session.Crypto(), key, strategy(alloc));
}

auto p2sh(
    const Objects::Session& session,
    Objects::Type type,
    const Objects::Script& script,
    Alloc alloc) noexcept -> Objects::Script
{
    return factory::BitcoinScriptP2SH(
        type, session.Crypto(), script, strategy(alloc));
}

auto p2wpkh(
    const Objects::Session& session,
    Objects::Type type,
    const Objects::ECKey& key,
    Alloc alloc) noexcept -> Objects::Script
{
    return factory::BitcoinScriptP2WPKH(
        type, session.Crypto(), key, strategy(alloc));
}

auto p2wsh(
    const Objects::Session& session,
    Objects::Type type,
    const Objects::Script& script,
    Alloc alloc) noexcept -> Objects::Script
{
    return factory::BitcoinScriptP2WSH(
        type, session.Crypto(), script, strategy(alloc));
}

constexpr auto objects_ = Objects{
    &block,
    &bitcoin_block,
    &header,
    &header_from_protobuf,
    &header_from_native,
    &header_for_unit_tests,
    &transaction,
    &generation,
    &transaction_from_record,
    &null_data,
    &p2ms,
    &p2pk,
    &p2pkh,
    &p2sh,
    &p2wpkh,
    &p2wsh,
};

const auto installed_ = [] {
    api::session::internal::blockchain_objects_.store(&objects_);

    return true;
}();
}  // namespace
}  // namespace lumvex::api::session::blockchain

// What a program linking this library is made to need (CMakeLists.txt), so
// that the linker keeps this file and its initialiser even when nothing
// else here is called by name.
extern "C"
{
    extern const bool lumvex_session_blockchain_objects;
    const bool lumvex_session_blockchain_objects = true;
}
