#include "lumvex/v2/blockchain/style/txo/transaction/SigHash.hpp"

#include "lumvex/blockchain/Types.hpp"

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
}  // namespace lumvex::blockchain::style::txo
