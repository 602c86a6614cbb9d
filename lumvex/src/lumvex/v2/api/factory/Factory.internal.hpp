#pragma once

#include <cstddef>
#include <memory>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Pimpl.hpp"

namespace lumvex
{
class Armored;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
class Factory;
}  // namespace lumvex::api

namespace lumvex::base
{
class Data;
class Secret;
}  // namespace lumvex::base

namespace lumvex::api::internal
{
// What the context's factory and the session factories implement. Every
// builder is const and leaves the factory unchanged.
class Factory
{
public:
    // Leaves the handle without an implementation, destroying nothing: an
    // implementation that owns its own handle calls it before it goes.
    static auto Detach(api::Factory& self) noexcept -> void;

    // An empty armored-text object.
    [[nodiscard]] virtual auto Armored() const -> util::Pimpl<lumvex::Armored> = 0;
    // An armored-text object whose body is the Base64 text of input.
    [[nodiscard]] virtual auto Armored(const base::Data& input) const
        -> util::Pimpl<lumvex::Armored> = 0;
    [[nodiscard]] virtual auto Secret(std::size_t size) const noexcept(false) -> base::Secret = 0;
    [[nodiscard]] virtual auto SecretFromBytes(ReadView bytes) const noexcept(false)
        -> base::Secret = 0;
    [[nodiscard]] virtual auto Self() const noexcept -> const api::Factory& = 0;
    [[nodiscard]] virtual auto Self() noexcept -> api::Factory& = 0;

    Factory(const Factory&) = delete;
    Factory(Factory&&) = delete;
    auto operator=(const Factory&) -> Factory& = delete;
    auto operator=(Factory&&) -> Factory& = delete;

    virtual ~Factory() = default;

protected:
    Factory() = default;
};
}  // namespace lumvex::api::internal

namespace lumvex::factory
{
// The context's factory over its crypto service, which must outlive it.
auto FactoryAPI(const api::Crypto& crypto) noexcept -> std::shared_ptr<api::internal::Factory>;
}  // namespace lumvex::factory
