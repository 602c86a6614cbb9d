#include "lumvex/contract/lvx/Notary.hpp"

#include <utility>

#include "lumvex/v2/contract/lvx/Notary.internal.hpp"

namespace lumvex::contract::lvx::internal
{
auto Notary::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Notary::Null() noexcept -> std::shared_ptr<const Notary>
{
    static const auto null =
        std::make_shared<const Notary>(util::alloc::System());

    return null;
}
}  // namespace lumvex::contract::lvx::internal

namespace lumvex::contract::lvx
{
Notary::Notary(std::weak_ptr<const internal::Notary> imp) noexcept
    : imp_(std::move(imp))
{
}

Notary::Notary(const Notary& rhs) noexcept = default;

Notary::Notary(Notary&& rhs) noexcept
    : imp_(std::exchange(rhs.imp_, internal::Notary::Null()))
{
}

auto Notary::Internal() const noexcept
    -> std::shared_ptr<const internal::Notary>
{
    if (auto out = imp_.lock(); out) { return out; }

    return internal::Notary::Null();
}

auto Notary::Null() noexcept -> const Notary&
{
    static const auto null = Notary{internal::Notary::Null()};

    return null;
}

auto Notary::operator=(const Notary& rhs) noexcept -> Notary& = default;

auto Notary::operator=(Notary&& rhs) noexcept -> Notary&
{
    std::swap(imp_, rhs.imp_);

    return *this;
}

auto Notary::TransportKey() const noexcept -> ReadView
{
    // Locked for the call; the view stays valid while the wallet keeps the
    // contract.
    return Internal()->TransportKey();
}

Notary::~Notary() = default;
}  // namespace lumvex::contract::lvx
