#include "lumvex/api/Factory.hpp"

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::api
{
Factory::Factory(internal::Factory* imp) noexcept
    : imp_(imp)
{
    util::Expects(nullptr != imp_);
}

auto Factory::Internal() const noexcept -> const internal::Factory& { return *imp_; }

auto Factory::Internal() noexcept -> internal::Factory& { return *imp_; }

auto Factory::Secret(std::size_t size) const noexcept(false) -> base::Secret
{
    return imp_->Secret(size);
}

auto Factory::SecretFromBytes(ReadView bytes) const noexcept(false) -> base::Secret
{
    return imp_->SecretFromBytes(bytes);
}

Factory::~Factory()
{
    if (nullptr != imp_) {
        delete imp_;
        imp_ = nullptr;
    }
}
}  // namespace lumvex::api

namespace lumvex::api::internal
{
auto Factory::Detach(api::Factory& self) noexcept -> void { self.imp_ = nullptr; }
}  // namespace lumvex::api::internal
