#pragma once

#include <boost/multiprecision/cpp_int.hpp>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::base
{
// The scaled integer of an amount: 320 bits and a sign, checked.
using AmountInteger =
    boost::multiprecision::number<boost::multiprecision::cpp_int_backend<
        320,
        320,
        boost::multiprecision::signed_magnitude,
        boost::multiprecision::checked,
        void>>;

class AmountPrivate final : public util::pmr::Allocated
{
public:
    AmountInteger value_{};

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit AmountPrivate(allocator_type alloc) noexcept
        : util::pmr::Allocated(std::move(alloc))
    {
    }
    AmountPrivate(const AmountPrivate&) = delete;
    AmountPrivate(AmountPrivate&&) = delete;

    ~AmountPrivate() final = default;
};
}  // namespace lumvex::base
