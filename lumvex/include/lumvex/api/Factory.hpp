#pragma once

// The library context's object factory: builds the value objects that the
// rest of the library hands around. One exists per context; sessions offer
// the same builders by forwarding to it.

#include <cstddef>

#include "lumvex/util/Bytes.hpp"

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::api
{
class Factory
{
public:
    // A secret of size bytes in secure memory (empty for 0).
    [[nodiscard]] auto Secret(std::size_t size) const noexcept(false) -> base::Secret;
    // A secret in secure memory holding a copy of bytes.
    [[nodiscard]] auto SecretFromBytes(ReadView bytes) const noexcept(false) -> base::Secret;

    [[nodiscard]] auto Internal() const noexcept -> const internal::Factory&;
    [[nodiscard]] auto Internal() noexcept -> internal::Factory&;

    // Takes imp; a null imp ends the process. The handle destroys the
    // implementation it still points to when it goes.
    explicit Factory(internal::Factory* imp) noexcept;
    Factory() = delete;
    Factory(const Factory&) = delete;
    Factory(Factory&&) = delete;
    auto operator=(const Factory&) -> Factory& = delete;
    auto operator=(Factory&&) -> Factory& = delete;

    virtual ~Factory();

private:
    friend internal::Factory;

    internal::Factory* imp_;
};
}  // namespace lumvex::api
