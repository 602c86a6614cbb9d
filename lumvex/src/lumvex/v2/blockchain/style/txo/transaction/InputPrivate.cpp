#include "lumvex/v2/blockchain/style/txo/transaction/InputPrivate.hpp"

#include <lumvex/protobuf/BlockchainTransactionInput.pb.h>

#include <array>
#include <exception>
#include <stdexcept>
#include <utility>

#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"

namespace lumvex::blockchain::style::txo::transaction
{
namespace
{
constexpr auto outpoint_size_ = Outpoint::size_;
constexpr auto sequence_size_ = std::size_t{4};
}  // namespace

InputPrivate::InputPrivate(
    blockchain::Type chain,
    const Outpoint& outpoint,
    WitnessItems witness,
    txo::Script script,
    ReadView coinbase,
    std::uint32_t sequence,
    allocator_type alloc) noexcept(false)
    : internal::Input(alloc)
    , chain_(chain)
    , outpoint_(outpoint)
    , witness_(std::move(witness), alloc)
    , script_(std::move(script), alloc)
    , coinbase_(coinbase, alloc)
    , sequence_(sequence)
    , lock_()
    , previous_(alloc)
    , size_()
{
    if (false == script_.IsValid()) {
        throw std::runtime_error{"invalid input script"};
    }

    if ((false == coinbase_.empty()) && (false == script_.get().empty())) {
        throw std::runtime_error{"input has both coinbase data and a script"};
    }
}

InputPrivate::InputPrivate(const InputPrivate& rhs, allocator_type alloc) noexcept(
    false)
    : internal::Input(rhs, alloc)
    , chain_(rhs.chain_)
    , outpoint_(rhs.outpoint_)
    , witness_(rhs.witness_, alloc)
    , script_(rhs.script_, alloc)
    , coinbase_(rhs.coinbase_.Bytes(), alloc)
    , sequence_(rhs.sequence_)
    , lock_()
    , previous_([&] {
        const auto lock = std::lock_guard{rhs.lock_};

        return transaction::Output{rhs.previous_, alloc};
    }())
    , size_()
{
}

auto InputPrivate::AssociatePreviousOutput(
    const transaction::Output& output) noexcept -> bool
{
    if (false == output.IsValid()) { return false; }

    const auto lock = std::lock_guard{lock_};
    previous_ = transaction::Output{output, get_allocator()};

    return true;
}

auto InputPrivate::CalculateSize(bool normalized) const noexcept -> std::size_t
{
    if (normalized) { return outpoint_size_ + 1u + sequence_size_; }

    const auto lock = std::lock_guard{lock_};

    if (false == size_.has_value()) {
        const auto length = payload_size();
        const auto cs = network::blockchain::txo::CompactSize{length};
        size_ = outpoint_size_ + cs.Size() + length + sequence_size_;
    }

    return *size_;
}

auto InputPrivate::clone(allocator_type alloc) const noexcept(false)
    -> internal::Input*
{
    return util::pmr::construct<InputPrivate>(alloc, *this, alloc);
}

auto InputPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto InputPrivate::payload_size() const noexcept -> std::size_t
{
    if (false == coinbase_.empty()) { return coinbase_.size(); }

    return script_.CalculateSize();
}

auto InputPrivate::ReplaceScript() noexcept -> bool
{
    const auto lock = std::lock_guard{lock_};

    if (false == previous_.IsValid()) {
        util::LogError()(LVX_LOC)("the spent output is not known").Flush();

        return false;
    }

    auto subscript = previous_.Internal().SigningSubscript(get_allocator());

    if (false == subscript.IsValid()) {
        util::LogError()(LVX_LOC)("the spent output has no signing script")
            .Flush();

        return false;
    }

    script_ = std::move(subscript);
    size_.reset();

    return true;
}

auto InputPrivate::Serialize(Writer&& out) const noexcept
    -> std::optional<std::size_t>
{
    return serialize(std::move(out), false);
}

auto InputPrivate::serialize(Writer&& out, bool normalized) const noexcept
    -> std::optional<std::size_t>
{
    try {
        const auto size = CalculateSize(normalized);
        auto buf = util::reserve(std::move(out), size, "input");
        util::copy(outpoint_.Bytes(), buf, "outpoint");

        if (normalized) {
            util::serialize_compact_size(0u, buf, "script size");
        } else if (false == coinbase_.empty()) {
            util::serialize_compact_size(coinbase_.size(), buf, "script size");
            util::copy(coinbase_.Bytes(), buf, "coinbase");
        } else {
            const auto length = script_.CalculateSize();
            util::serialize_compact_size(length, buf, "script size");

            if ((0u < length) && (false == script_.Serialize(buf.Write(length)))) {
                throw std::runtime_error{"failed to serialize script"};
            }
        }

        const auto sequence = std::array<std::byte, 4>{
            std::byte(sequence_ & 0xffu),
            std::byte((sequence_ >> 8u) & 0xffu),
            std::byte((sequence_ >> 16u) & 0xffu),
            std::byte((sequence_ >> 24u) & 0xffu)};
        util::copy(
            ReadView{reinterpret_cast<const char*>(sequence.data()), 4u},
            buf,
            "sequence");
        util::check_finished(buf);

        return size;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::nullopt;
    }
}

auto InputPrivate::Serialize(
    const api::Session& api,
    std::uint32_t index,
    protobuf::BlockchainTransactionInput& out) const noexcept -> bool
{
    try {
        out.set_version(1u);
        out.set_index(index);

        if (false == coinbase_.empty()) {
            out.set_script(std::string{coinbase_.Bytes()});
        } else {
            auto bytes = std::string{};
            const auto length = script_.CalculateSize();
            bytes.resize(length);

            if ((0u < length) &&
                (false == script_.Serialize(
                              Writer{WriteBuffer{bytes.data(), bytes.size()}}))) {
                return false;
            }

            out.set_script(bytes);
        }

        out.set_sequence(sequence_);
        auto& previous = *out.mutable_previous();
        previous.set_version(1u);
        previous.set_txid(std::string{outpoint_.Txid()});
        previous.set_index(outpoint_.Index());

        if (false == witness_.empty()) {
            auto& witness = *out.mutable_witness();
            witness.set_version(1u);

            for (const auto& item : witness_) {
                witness.add_item(std::string{item.Bytes()});
            }
        }

        out.set_indexed(true);
        const auto lock = std::lock_guard{lock_};

        if (previous_.IsValid() &&
            (false ==
             previous_.Internal().Serialize(api, *out.mutable_spends()))) {
            return false;
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto InputPrivate::SerializeNormalized(Writer&& out) const noexcept
    -> std::optional<std::size_t>
{
    return serialize(std::move(out), true);
}

auto InputPrivate::Spends(allocator_type alloc) const noexcept
    -> transaction::Output
{
    const auto lock = std::lock_guard{lock_};

    return transaction::Output{previous_, alloc};
}

InputPrivate::~InputPrivate() = default;
}  // namespace lumvex::blockchain::style::txo::transaction

namespace lumvex::factory
{
auto BitcoinTransactionInput(
    blockchain::Type chain,
    ReadView outpoint,
    ReadView script,
    std::uint32_t sequence,
    bool coinbase,
    std::pmr::vector<base::ByteArray>&& witness,
    util::alloc::Default alloc) noexcept
    -> blockchain::style::txo::transaction::Input
{
    using blockchain::style::txo::transaction::Input;
    using blockchain::style::txo::transaction::InputPrivate;
    using blockchain::style::txo::script::Position;

    try {
        const auto point = blockchain::style::txo::Outpoint{outpoint};
        auto parsed = factory::BitcoinScript(
            chain,
            coinbase ? ReadView{} : script,
            coinbase ? Position::Coinbase : Position::Input,
            true,
            true,
            {alloc, alloc});
        auto* imp = util::pmr::construct<InputPrivate>(
            alloc,
            chain,
            point,
            std::move(witness),
            std::move(parsed),
            coinbase ? script : ReadView{},
            sequence,
            alloc);

        return Input{
            util::pmr::unique_ptr<
                blockchain::style::txo::transaction::internal::Input>{imp},
            alloc};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Input{alloc};
    }
}
}  // namespace lumvex::factory

namespace lumvex::factory
{
auto BitcoinTransactionInput(
    const api::session::crypto::Blockchain& crypto,
    const api::Factory& factory,
    blockchain::Type chain,
    const protobuf::BlockchainTransactionInput& in,
    bool coinbase,
    util::alloc::Default alloc) noexcept
    -> blockchain::style::txo::transaction::Input
{
    using blockchain::style::txo::transaction::Input;

    try {
        const auto& previous = in.previous();

        if (32u != previous.txid().size()) {
            throw std::runtime_error{"invalid previous output"};
        }

        auto outpoint = previous.txid();
        const auto index = static_cast<std::uint32_t>(previous.index());

        for (auto i = 0u; i < 4u; ++i) {
            outpoint.push_back(static_cast<char>((index >> (8u * i)) & 0xffu));
        }

        auto witness = std::pmr::vector<base::ByteArray>{alloc};

        for (const auto& item : in.witness().item()) {
            witness.emplace_back(ReadView{item});
        }

        auto out = BitcoinTransactionInput(
            chain,
            outpoint,
            in.script(),
            in.sequence(),
            coinbase,
            std::move(witness),
            alloc);

        if (out.IsValid() && in.has_spends()) {
            const auto spends = BitcoinTransactionOutput(
                crypto, factory, chain, in.spends(), alloc);

            if (false == out.Internal().AssociatePreviousOutput(spends)) {
                throw std::runtime_error{"invalid spent output"};
            }
        }

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Input{alloc};
    }
}
}  // namespace lumvex::factory
