#pragma once

#include "lumvex/api/Factory.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::api
{
// The context's factory. Its only state is the crypto service and the handle
// that points back at it.
class FactoryPrivate final : public internal::Factory
{
public:
    [[nodiscard]] auto Armored() const -> util::Pimpl<lumvex::Armored> final;
    [[nodiscard]] auto Armored(const base::Data& input) const -> util::Pimpl<lumvex::Armored> final;
    [[nodiscard]] auto Secret(std::size_t size) const noexcept(false) -> base::Secret final;
    [[nodiscard]] auto SecretFromBytes(ReadView bytes) const noexcept(false) -> base::Secret final;
    [[nodiscard]] auto Self() const noexcept -> const api::Factory& final { return self_; }
    [[nodiscard]] auto Self() noexcept -> api::Factory& final { return self_; }

    explicit FactoryPrivate(const api::Crypto& crypto) noexcept;
    FactoryPrivate(const FactoryPrivate&) = delete;
    FactoryPrivate(FactoryPrivate&&) = delete;
    auto operator=(const FactoryPrivate&) -> FactoryPrivate& = delete;
    auto operator=(FactoryPrivate&&) -> FactoryPrivate& = delete;

    ~FactoryPrivate() final;

private:
    const api::Crypto& crypto_;
    api::Factory self_;
};
}  // namespace lumvex::api
