#include <lumvex/protobuf/BlockchainTransaction.pb.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/style/txo/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/Amount.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Input.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/InputPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"

namespace lumvex::factory
{
namespace
{
using blockchain::style::txo::EncodedTransaction;
using blockchain::style::txo::TransactionPrivate;
using TransactionInterface = blockchain::style::txo::internal::Transaction;

constexpr auto not_in_block_ = std::numeric_limits<std::size_t>::max();
constexpr auto max_coinbase_ = std::size_t{100};

auto read32(const std::array<std::byte, 4>& in) noexcept -> std::uint32_t
{
    auto out = std::uint32_t{};

    for (auto i = 4u; i > 0u; --i) {
        out = (out << 8u) | std::to_integer<std::uint32_t>(in[i - 1u]);
    }

    return out;
}

auto read64(const std::array<std::byte, 8>& in) noexcept -> std::uint64_t
{
    auto out = std::uint64_t{};

    for (auto i = 8u; i > 0u; --i) {
        out = (out << 8u) | std::to_integer<std::uint64_t>(in[i - 1u]);
    }

    return out;
}

auto bytes(const std::array<std::byte, 36>& in) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}

auto blank(util::alloc::Default alloc) noexcept -> TransactionInterface*
{
    return TransactionInterface::Blank(alloc);
}

auto make_transaction(
    blockchain::Type chain,
    std::size_t position,
    blockchain::Time time,
    EncodedTransaction&& record,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Transaction*
{
    return factory::BitcoinTransaction(
        chain, position, time, std::move(record), alloc);
}

// The block parser builds its transactions through this library.
const auto installed_ = [] {
    blockchain::style::txo::block::internal::transaction_maker_().store(
        &make_transaction);

    return true;
}();
}  // namespace

auto BitcoinTransaction(
    const api::Crypto& crypto,
    blockchain::Type chain,
    blockchain::Time time,
    const std::array<std::byte, 4>& version,
    const std::array<std::byte, 4>& lockTime,
    bool segwit,
    TransactionPrivate::InputList&& inputs,
    TransactionPrivate::OutputList&& outputs,
    util::alloc::Strategy alloc) noexcept -> TransactionInterface*
{
    try {
        auto encoded = EncodedTransaction{};
        std::memcpy(encoded.version_.data(), version.data(), version.size());
        encoded.segwit_flag_ = segwit ? std::byte{1} : std::byte{0};
        blockchain::style::txo::encode(inputs, outputs, segwit, encoded);
        const auto generation = std::any_of(
            inputs.begin(), inputs.end(), [](const auto& input) {
                return false == input.Coinbase().empty();
            });
        std::memcpy(encoded.lock_time_.data(), lockTime.data(), lockTime.size());

        if (false == encoded.CalculateIDs(crypto, chain, generation)) {
            throw std::runtime_error{"failed to calculate ids"};
        }

        return util::pmr::construct<TransactionPrivate>(
            alloc.result,
            TransactionPrivate::default_version_,
            generation,
            static_cast<std::int32_t>(read32(version)),
            segwit ? std::byte{1} : std::byte{0},
            read32(lockTime),
            encoded.txid_,
            encoded.wtxid_,
            time,
            std::string_view{},
            std::move(inputs),
            std::move(outputs),
            std::nullopt,
            std::set<blockchain::Type>{chain},
            blockchain::block::Position{},
            std::nullopt,
            alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blank(alloc.result);
    }
}

auto BitcoinTransaction(
    const api::Crypto& crypto,
    blockchain::Type chain,
    std::size_t position,
    blockchain::Time time,
    ReadView in,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Transaction
{
    using blockchain::style::txo::block::Parser;

    try {
        auto view = in;
        auto encoded =
            Parser::parse_transaction(crypto, view, chain, 0u == position, alloc);

        if (false == view.empty()) {
            throw std::runtime_error{"bytes left after the transaction"};
        }

        auto* imp = BitcoinTransaction(
            chain, position, time, std::move(encoded), alloc);

        if ((nullptr == imp) || (false == imp->IsValid())) {
            if (nullptr != imp) {
                auto deleter = imp->get_deleter();
                deleter();
            }

            throw std::runtime_error{"invalid transaction"};
        }

        return blockchain::style::txo::Transaction{
            static_cast<blockchain::internal::Transaction*>(imp), alloc.result};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("failed to parse ")(blockchain::ticker_symbol(chain))(
            " transaction")
            .Flush();

        return blockchain::style::txo::Transaction{};
    }
}

auto BitcoinTransaction(
    blockchain::Type chain,
    std::size_t position,
    blockchain::Time time,
    EncodedTransaction&& parsed,
    util::alloc::Strategy alloc) noexcept -> TransactionInterface*
{
    try {
        const auto generation = (0u == position);
        auto inputs = TransactionPrivate::InputList{alloc.result};
        inputs.reserve(parsed.inputs_.size());
        const auto haveWitness = (false == parsed.witnesses_.empty());

        for (auto i = std::size_t{0}; i < parsed.inputs_.size(); ++i) {
            auto& input = parsed.inputs_[i];
            auto witness = std::pmr::vector<base::ByteArray>{alloc.result};

            if (haveWitness) {
                auto& items = parsed.witnesses_.at(i).items_;
                witness.reserve(items.size());

                for (auto& item : items) {
                    witness.emplace_back(std::move(item.item_));
                }
            }

            const auto coinbase = generation && (0u == i);
            auto next = factory::BitcoinTransactionInput(
                chain,
                bytes(input.outpoint_),
                input.script_.Bytes(),
                read32(input.sequence_),
                coinbase,
                std::move(witness),
                alloc.result);

            if (false == next.IsValid()) {
                throw std::runtime_error{"invalid input"};
            }

            inputs.emplace_back(std::move(next));
        }

        auto outputs = TransactionPrivate::OutputList{alloc.result};
        outputs.reserve(parsed.outputs_.size());

        for (auto j = std::size_t{0}; j < parsed.outputs_.size(); ++j) {
            auto& output = parsed.outputs_[j];
            const auto value = read64(output.value_);

            // The amount of an output cannot be negative, nor written back
            // when it is above the largest signed 64-bit value.
            if (value > std::uint64_t{std::numeric_limits<std::int64_t>::max()}) {
                throw std::runtime_error{"output value out of range"};
            }

            auto next = factory::BitcoinTransactionOutput(
                chain,
                static_cast<std::uint32_t>(j),
                base::Amount{static_cast<unsigned long long>(value)},
                output.cs_.Value(),
                output.script_.Bytes(),
                output.token_,
                alloc.result);

            if (false == next.IsValid()) {
                throw std::runtime_error{"invalid output"};
            }

            outputs.emplace_back(std::move(next));
        }

        return util::pmr::construct<TransactionPrivate>(
            alloc.result,
            TransactionPrivate::default_version_,
            generation,
            static_cast<std::int32_t>(read32(parsed.version_)),
            parsed.segwit_flag_.value_or(std::byte{0}),
            read32(parsed.lock_time_),
            parsed.txid_,
            parsed.wtxid_,
            time,
            std::string_view{},
            std::move(inputs),
            std::move(outputs),
            std::move(parsed.dip_2_),
            std::set<blockchain::Type>{chain},
            blockchain::block::Position{},
            (not_in_block_ == position) ? std::nullopt
                                        : std::optional<std::size_t>{position},
            alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blank(alloc.result);
    }
}

auto BitcoinTransaction(
    const api::session::crypto::Blockchain& crypto,
    const api::Factory& factory,
    const protobuf::BlockchainTransaction& in,
    util::alloc::Strategy alloc) noexcept -> TransactionInterface*
{
    try {
        auto chains = std::set<blockchain::Type>{};

        for (const auto& claim : in.chain()) {
            const auto chain = contract::unit_to_blockchain(
                base::web_of_trust::claim::ClaimToUnit(
                    static_cast<base::web_of_trust::claim::Type>(claim)));

            if (blockchain::Type::UnknownBlockchain != chain) {
                chains.emplace(chain);
            }
        }

        if (chains.empty()) { throw std::runtime_error{"invalid chains"}; }

        const auto chain = *chains.begin();
        auto inputs = std::map<std::uint32_t, blockchain::style::txo::transaction::Input>{};

        for (const auto& record : in.input()) {
            if (inputs.contains(record.index())) { continue; }

            const auto coinbase = in.is_generation() && (0u == record.index());
            auto input = factory::BitcoinTransactionInput(
                crypto, factory, chain, record, coinbase, alloc.result);

            if (false == input.IsValid()) {
                throw std::runtime_error{"invalid input"};
            }

            inputs.emplace(record.index(), std::move(input));
        }

        auto outputs = std::map<std::uint32_t, blockchain::style::txo::transaction::Output>{};

        for (const auto& record : in.output()) {
            if (outputs.contains(record.index())) { continue; }

            auto output = factory::BitcoinTransactionOutput(
                crypto, factory, chain, record, alloc.result);

            if (false == output.IsValid()) {
                throw std::runtime_error{"invalid output"};
            }

            outputs.emplace(record.index(), std::move(output));
        }

        auto inputList = TransactionPrivate::InputList{alloc.result};
        auto outputList = TransactionPrivate::OutputList{alloc.result};

        for (auto& [_, input] : inputs) { inputList.emplace_back(std::move(input)); }

        for (auto& [_, output] : outputs) {
            outputList.emplace_back(std::move(output));
        }

        const auto position = [&] {
            if (false == in.has_mined_block()) {
                return blockchain::block::Position{};
            }

            if (32u != in.mined_block().size()) {
                throw std::runtime_error{"invalid mined_block"};
            }

            return blockchain::block::Position{
                in.mined_height(), ReadView{in.mined_block()}};
        }();

        if ((32u != in.txid().size()) || (32u != in.wtxid().size())) {
            throw std::runtime_error{"invalid ids"};
        }

        const auto txid = blockchain::transaction::Hash{ReadView{in.txid()}};
        const auto wtxid = blockchain::transaction::Hash{ReadView{in.wtxid()}};

        if (0 > in.time()) { throw std::runtime_error{"invalid time"}; }

        auto extra = std::optional<base::ByteArray>{};

        if (in.is_dip_2()) { extra.emplace(ReadView{in.dip_2_extra_bytes()}); }

        return util::pmr::construct<TransactionPrivate>(
            alloc.result,
            in.version(),
            in.is_generation(),
            static_cast<std::int32_t>(in.txversion()),
            static_cast<std::byte>(in.segwit_flag() & 0xffu),
            in.locktime(),
            txid,
            wtxid,
            blockchain::Time{std::chrono::seconds{in.time()}},
            in.memo(),
            std::move(inputList),
            std::move(outputList),
            std::move(extra),
            std::move(chains),
            position,
            std::nullopt,
            alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blank(alloc.result);
    }
}

auto BitcoinTransaction(
    const api::Crypto& crypto,
    blockchain::Type chain,
    blockchain::block::Height height,
    std::span<const std::tuple<
        base::Amount,
        blockchain::style::txo::Script,
        std::set<blockchain::crypto::Key>>> outputs,
    ReadView coinbase,
    std::int32_t version,
    util::alloc::Strategy alloc) noexcept -> TransactionInterface*
{
    using blockchain::style::txo::script::Position;

    try {
        auto data = blockchain::style::txo::block::EncodeBip34(height, alloc);
        data.Concatenate(coinbase);
        const auto script = data.Bytes().substr(0u, max_coinbase_);

        // The null outpoint: a zero txid and index 0xffffffff.
        auto outpoint = std::array<std::byte, 36>{};
        std::memset(outpoint.data() + 32, 0xff, 4);
        auto inputs = TransactionPrivate::InputList{alloc.result};
        inputs.emplace_back(factory::BitcoinTransactionInput(
            chain,
            bytes(outpoint),
            script,
            0xffffffffu,
            true,
            std::pmr::vector<base::ByteArray>{alloc.result},
            alloc.result));

        if (false == inputs.back().IsValid()) {
            throw std::runtime_error{"invalid generation input"};
        }

        auto outs = TransactionPrivate::OutputList{alloc.result};
        outs.reserve(outputs.size());
        auto index = std::uint32_t{0};

        for (const auto& [amount, script, keys] : outputs) {
            if (false == script.IsValid()) { return blank(alloc.result); }

            auto serialized = base::ByteArray{};

            if (false == script.Serialize(serialized.WriteInto())) {
                return blank(alloc.result);
            }

            const auto parsed = factory::BitcoinScript(
                chain, serialized.Bytes(), Position::Output, true, false, alloc);
            outs.emplace_back(factory::BitcoinTransactionOutput(
                chain, index++, amount, parsed, std::nullopt, keys, alloc.result));
        }

        const auto now = std::chrono::time_point_cast<std::chrono::seconds>(
            std::chrono::system_clock::now());

        return BitcoinTransaction(
            crypto,
            chain,
            blockchain::Time{now},
            blockchain::style::txo::write_le(static_cast<std::uint32_t>(version)),
            blockchain::style::txo::write_le(std::uint32_t{0}),
            false,
            std::move(inputs),
            std::move(outs),
            alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blank(alloc.result);
    }
}
}  // namespace lumvex::factory
