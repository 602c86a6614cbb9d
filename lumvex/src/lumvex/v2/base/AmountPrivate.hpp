#pragma once

#include <cstdint>
#include <limits>
#include <type_traits>

#include "Amount.internal.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base
{
class AmountPrivate final
    : public internal::Amount
    , public util::pmr::Allocated
{
public:
    // Selects the constructor that scales whole units by 2^64.
    struct Unscaled
    {
    };
    // Selects the constructor that scales a signed 64-bit count of units.
    struct Signed
    {
    };

    // The scaled integer: the amount × 2^64.
    amount::Integer value_{};

    static auto Max() noexcept(false) -> const AmountPrivate&;

    // Shifts of the magnitude, keeping the sign: a right shift truncates
    // toward zero.
    template <typename Integer>
    static auto shift_left_inplace(Integer& value, unsigned bits) noexcept(
        false) -> void
    {
        const auto negative = (0 > value.sign());

        if (negative) { value = -value; }

        value <<= bits;

        if (negative) { value = -value; }
    }
    template <typename Integer>
    static auto shift_right_inplace(Integer& value, unsigned bits) noexcept(
        false) -> void
    {
        const auto negative = (0 > value.sign());

        if (negative) { value = -value; }

        value >>= bits;

        if (negative) { value = -value; }
    }

    // The integer part, truncated toward zero.
    [[nodiscard]] auto integer_part() const noexcept(false) -> amount::Integer;
    [[nodiscard]] auto as_hex(std::size_t minimum) const noexcept(false)
        -> std::string;
    [[nodiscard]] auto ExtractInt64() const noexcept -> std::int64_t final;
    [[nodiscard]] auto ExtractUInt64() const noexcept -> std::uint64_t final;
    [[nodiscard]] auto SerializeBitcoin(Writer&& out) const noexcept
        -> bool final;
    [[nodiscard]] auto SerializeEthereum(Writer&& out) const noexcept
        -> bool final;
    [[nodiscard]] auto ToFloat() const noexcept(false) -> amount::Float final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit AmountPrivate(allocator_type alloc) noexcept
        : util::pmr::Allocated(std::move(alloc))
    {
    }
    AmountPrivate(allocator_type alloc, const amount::Integer& scaled) noexcept
        : util::pmr::Allocated(std::move(alloc))
        , value_(scaled)
    {
    }
    // value × 2^64; throws std::overflow_error beyond the range.
    AmountPrivate(
        allocator_type alloc,
        Unscaled,
        const amount::Integer& value) noexcept(false)
        : util::pmr::Allocated(std::move(alloc))
        , value_(value)
    {
        shift_left_inplace(value_, 64u);
    }
    AmountPrivate(allocator_type alloc, Unscaled, std::uint64_t value) noexcept
        : util::pmr::Allocated(std::move(alloc))
        , value_(value)
    {
        value_ <<= 64u;
    }
    AmountPrivate(allocator_type alloc, Signed, std::int64_t value) noexcept
        : util::pmr::Allocated(std::move(alloc))
    {
        // The magnitude of the most negative value does not fit its type.
        const auto magnitude =
            (0 > value) ? (std::uint64_t{0} - static_cast<std::uint64_t>(value))
                        : static_cast<std::uint64_t>(value);
        value_ = magnitude;
        value_ <<= 64u;

        if (0 > value) { value_ = -value_; }
    }
    AmountPrivate(const AmountPrivate&) = delete;
    AmountPrivate(AmountPrivate&&) = delete;

    ~AmountPrivate() final = default;
};

// An implementation on the default resource; the extra arguments select its
// constructor.
template <typename... Args>
auto make_amount(Args&&... args) noexcept(false)
    -> util::pmr::unique_ptr<AmountPrivate>
{
    const auto alloc = util::alloc::Default{};

    return util::pmr::unique_ptr<AmountPrivate>{
        util::pmr::construct<AmountPrivate>(
            alloc, alloc, std::forward<Args>(args)...)};
}
}  // namespace lumvex::base
