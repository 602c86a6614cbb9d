#include <lumvex/protobuf/BlockchainTransactionInput.pb.h>

#include <exception>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "lumvex/api/Factory.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/style/txo/TXO.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/style/txo/Script.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/input/InputPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"
// Last: its namespace style::txo::block would hide blockchain::block
// in the declarations above.
#include "lumvex/v2/blockchain/style/txo/block/Functions.hpp"

namespace lumvex::factory
{
namespace
{
using blockchain::style::txo::Outpoint;
using blockchain::style::txo::transaction::Input;
using blockchain::style::txo::transaction::InputPrivate;
using blockchain::style::txo::transaction::Output;
namespace script = blockchain::style::txo::script;

auto make(util::alloc::Default alloc, auto&&... args) noexcept(false) -> Input
{
    auto* imp = util::pmr::construct<InputPrivate>(
        alloc, std::forward<decltype(args)>(args)..., alloc);

    return Input{
        util::pmr::unique_ptr<
            blockchain::style::txo::transaction::internal::Input>{imp},
        alloc};
}

auto read_sequence(std::string_view bytes) noexcept(false) -> std::uint32_t
{
    if (4u != bytes.size()) { throw std::runtime_error{"Invalid sequence"}; }

    auto out = std::uint32_t{0};

    for (auto i = 0u; i < 4u; ++i) {
        out |= std::uint32_t{static_cast<std::uint8_t>(bytes[i])} << (8u * i);
    }

    return out;
}
}  // namespace

auto BitcoinTransactionInput(
    blockchain::Type chain,
    std::string_view outpoint,
    const network::blockchain::txo::CompactSize& length,
    std::string_view script,
    std::string_view sequence,
    bool coinbase,
    std::vector<base::ByteArray> witness,
    util::alloc::Strategy alloc) noexcept -> Input
{
    try {
        const auto value = read_sequence(sequence);
        const auto previous = Outpoint{outpoint};
        const auto size = outpoint.size() + length.Size() +
                          static_cast<std::size_t>(length.Value()) + 4u;

        if (coinbase) {
            return make(
                alloc.result, chain, value, previous, std::move(witness),
                base::ByteArray{script}, InputPrivate::default_version_,
                Output::Blank(), std::optional<std::size_t>{size});
        }

        const auto parsed = factory::BitcoinScript(
            chain, script, script::Position::Input, true, false, alloc);

        return make(
            alloc.result, chain, value, previous, std::move(witness), parsed,
            base::ByteArray{}, InputPrivate::default_version_,
            std::optional<std::size_t>{size},
            std::set<blockchain::crypto::Key>{}, Output::Blank());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Input{alloc.result};
    }
}

auto BitcoinTransactionInput(
    const api::session::crypto::Blockchain& crypto,
    const api::Factory& factory,
    blockchain::Type chain,
    const protobuf::BlockchainTransactionInput& in,
    bool coinbase,
    util::alloc::Strategy alloc) noexcept -> Input
{
    using blockchain::crypto::Key;
    using blockchain::crypto::Subchain;

    try {
        auto witness = std::vector<base::ByteArray>{};

        if (in.has_witness()) {
            for (const auto& item : in.witness().item()) {
                witness.emplace_back(std::string_view{item});
            }
        }

        auto spends = Output{alloc.result};

        if (in.has_spends()) {
            spends = factory::BitcoinTransactionOutput(
                crypto, factory, chain, in.spends(), alloc.result);
        }

        const auto& record = in.previous();
        const auto txid =
            blockchain::transaction::Hash{std::string_view{record.txid()}};
        const auto previous =
            Outpoint{txid, static_cast<std::uint32_t>(record.index())};

        if (coinbase) {
            return make(
                alloc.result, chain, in.sequence(), previous,
                std::move(witness),
                base::ByteArray{std::string_view{in.script()}}, in.version(),
                spends, std::optional<std::size_t>{});
        }

        auto keys = std::set<Key>{};

        for (const auto& key : in.key()) {
            keys.emplace(
                factory.AccountIDFromBase58(key.subaccount()),
                static_cast<Subchain>(key.subchain() & 0xffu), key.index());
        }

        const auto parsed = factory::BitcoinScript(
            chain, in.script(), script::Position::Input, true, false, alloc);

        return make(
            alloc.result, chain, in.sequence(), previous, std::move(witness),
            parsed, base::ByteArray{}, in.version(),
            std::optional<std::size_t>{}, std::move(keys), spends);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Input{alloc.result};
    }
}

auto BitcoinTransactionInput(
    blockchain::Type chain,
    const blockchain::style::txo::TXO& spend,
    std::optional<std::uint32_t> sequence,
    util::alloc::Strategy alloc) noexcept -> Input
{
    using blockchain::style::txo::block::PushData;
    using blockchain::style::txo::internal::Script;
    using P = script::Pattern;

    try {
        const auto& output = spend.Value();

        if (false == output.IsValid()) {
            throw std::runtime_error{"invalid previous output"};
        }

        const auto keys = output.Keys(alloc.result);

        if (keys.empty()) {
            throw std::runtime_error{"no keys associated with previous output"};
        }

        const auto signature = Script::BlankSignature(chain).Bytes();
        const auto pubkey = Script::BlankPubkey(chain, true).Bytes();
        auto elements = std::vector<script::Element>{};
        auto witness = std::vector<base::ByteArray>{};

        switch (output.Script().Type()) {
        case P::PayToMultisig: {
            for (auto i = std::size_t{0}; i < keys.size(); ++i) {
                elements.emplace_back(PushData(signature));
            }
        } break;
        case P::PayToPubkey: {
            elements.emplace_back(PushData(signature));
        } break;
        case P::PayToPubkeyHash: {
            elements.emplace_back(PushData(signature));
            elements.emplace_back(PushData(pubkey));
        } break;
        case P::PayToWitnessPubkeyHash: {
            witness.emplace_back(signature);
            witness.emplace_back(pubkey);
        } break;
        case P::Custom:
        case P::Coinbase:
        case P::NullData:
        case P::PayToScriptHash:
        case P::PayToWitnessScriptHash:
        case P::PayToTaproot:
        case P::Input:
        case P::Empty:
        case P::Malformed: {
            throw std::runtime_error{"unhandled script type"};
        }
        }

        const auto script = factory::BitcoinScript(
            chain, elements, script::Position::Input, alloc);

        return make(
            alloc.result, chain, sequence.value_or(0xffffffffu), spend.ID(),
            std::move(witness), script, base::ByteArray{},
            InputPrivate::default_version_, std::optional<std::size_t>{},
            std::set<blockchain::crypto::Key>{keys.begin(), keys.end()},
            output);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Input{alloc.result};
    }
}
}  // namespace lumvex::factory
