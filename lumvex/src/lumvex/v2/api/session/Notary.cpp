#include "lumvex/api/session/Notary.hpp"

#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/api/session/Notary.internal.hpp"

namespace lumvex::api::session
{
Notary::Notary(const internal::Notary* imp) noexcept
    : api::Session(imp)
    , notary_(imp)
{
    util::Expects(nullptr != notary_);
}

auto Notary::InternalNotary() const noexcept -> const internal::Notary&
{
    return *notary_;
}

Notary::~Notary() = default;
}  // namespace lumvex::api::session
