#include "lumvex/v2/blockchain/style/txo/transaction/SigHash.hpp"

#include <cstring>
#include <stdexcept>

#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/Amount.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Input.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
constexpr auto all_ = std::byte{0x01};
constexpr auto none_ = std::byte{0x02};
constexpr auto single_ = std::byte{0x03};
constexpr auto base_mask_ = std::byte{0x03};
constexpr auto fork_id_ = std::byte{0x40};
constexpr auto anyone_can_pay_ = std::byte{0x80};

constexpr auto base_type(SigOption option) noexcept -> std::byte
{
    switch (option) {
        case SigOption::None: {

            return none_;
        }
        case SigOption::Single: {

            return single_;
        }
        case SigOption::All: {

            return all_;
        }
    }

    return all_;
}
}  // namespace

SigHash::SigHash(
    blockchain::Type chain,
    SigOption option,
    bool anyoneCanPay) noexcept
    : flags_{base_type(option), std::byte{0}, std::byte{0}, std::byte{0}}
{
    if (anyoneCanPay) { flags_[0] |= anyone_can_pay_; }

    if (is_descended_from(associated_mainnet(chain), blockchain::Type::BitcoinCash)) {
        flags_[0] |= fork_id_;
    }
}

auto SigHash::AnyoneCanPay() const noexcept -> bool
{
    return std::byte{0} != (flags_[0] & anyone_can_pay_);
}

auto SigHash::ForkID() const noexcept -> bool
{
    return std::byte{0} != (flags_[0] & fork_id_);
}

auto SigHash::Type() const noexcept -> SigOption
{
    const auto base = flags_[0] & base_mask_;

    if (single_ == base) { return SigOption::Single; }
    if (none_ == base) { return SigOption::None; }

    return SigOption::All;
}

auto Bip143Hashes::blank() noexcept -> const Hash&
{
    static constexpr auto zero = Hash{};

    return zero;
}

auto Bip143Hashes::Preimage(
    std::size_t index,
    std::size_t outputCount,
    const std::array<std::byte, 4>& version,
    const std::array<std::byte, 4>& locktime,
    const SigHash& sigHash,
    const transaction::Input& input) const noexcept(false) -> base::ByteArray
{
    const auto as_view = [](const auto& bytes) {
        return ReadView{
            reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    };
    const auto& imp = input.Internal();
    const auto spends = imp.Spends({});
    const auto subscript = spends.Internal().SigningSubscript({});

    if (false == subscript.IsValid()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto type = sigHash.Type();
    const auto acp = sigHash.AnyoneCanPay();
    const auto length = subscript.CalculateSize();
    const auto cs = network::blockchain::txo::CompactSize{length};
    auto out = base::ByteArray{};
    auto buf = util::reserve(out.WriteInto(), 156u + cs.Size() + length, "preimage");
    util::copy(as_view(version), buf, "version");
    util::copy(as_view(acp ? blank() : outpoints_), buf, "outpoints");
    util::copy(
        as_view(((false == acp) && (SigOption::All == type)) ? sequences_
                                                             : blank()),
        buf,
        "sequences");
    util::copy(imp.PreviousOutput().Bytes(), buf, "outpoint");
    util::serialize_compact_size(cs, buf, "script bytes");

    if ((0u < length) && (false == subscript.Serialize(buf.Write(length)))) {
        throw std::runtime_error{"failed to serialize script"};
    }

    auto value = std::array<std::byte, 8>{};

    if (false == spends.Value().Internal().SerializeBitcoin(
                     util::preallocated(value.size(), value.data()))) {
        throw std::runtime_error{"failed to serialize value"};
    }

    util::copy(as_view(value), buf, "value");
    const auto sequence = input.Sequence();
    const auto seq = std::array<std::byte, 4>{
        std::byte(sequence & 0xffu),
        std::byte((sequence >> 8u) & 0xffu),
        std::byte((sequence >> 16u) & 0xffu),
        std::byte((sequence >> 24u) & 0xffu)};
    util::copy(as_view(seq), buf, "sequence");
    const auto& outputs = [&]() -> const Hash& {
        switch (type) {
            case SigOption::All: {

                return outputs_;
            }
            case SigOption::Single: {

                return (index < outputCount) ? single_output_ : blank();
            }
            case SigOption::None: {

                return blank();
            }
        }

        return blank();
    }();
    util::copy(as_view(outputs), buf, "outputs");
    util::copy(as_view(locktime), buf, "locktime");
    util::copy(as_view(sigHash.flags_), buf, "sigHash");
    util::check_finished(buf);

    return out;
}
}  // namespace lumvex::blockchain::style::txo
