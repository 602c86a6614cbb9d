#include "lumvex/v2/api/factory/FactoryPrivate.hpp"

#include <memory>

#include "core/armored/Armored.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Expects.hpp"

namespace lumvex::factory
{
auto FactoryAPI(const api::Crypto& crypto) noexcept -> std::shared_ptr<api::internal::Factory>
{
    return std::make_shared<api::FactoryPrivate>(crypto);
}
}  // namespace lumvex::factory

namespace lumvex::api
{
namespace
{
auto adopt(lumvex::Armored* armored) noexcept -> util::Pimpl<lumvex::Armored>
{
    util::Expects(nullptr != armored);

    return util::Pimpl<lumvex::Armored>{armored};
}
}  // namespace

FactoryPrivate::FactoryPrivate(const api::Crypto& crypto) noexcept
    : crypto_(crypto)
    , self_(this)
{
}

auto FactoryPrivate::Armored() const -> util::Pimpl<lumvex::Armored>
{
    return adopt(lumvex::Factory::Armored(crypto_));
}

auto FactoryPrivate::Armored(const base::Data& input) const -> util::Pimpl<lumvex::Armored>
{
    return adopt(lumvex::Factory::Armored(crypto_, input));
}

auto FactoryPrivate::Secret(std::size_t size) const noexcept(false) -> base::Secret
{
    return lumvex::factory::Secret(size);
}

auto FactoryPrivate::SecretFromBytes(ReadView bytes) const noexcept(false) -> base::Secret
{
    return lumvex::factory::Secret(bytes, true);
}

// self_ points at this object; it must not destroy it a second time.
FactoryPrivate::~FactoryPrivate() { internal::Factory::Detach(self_); }
}  // namespace lumvex::api
