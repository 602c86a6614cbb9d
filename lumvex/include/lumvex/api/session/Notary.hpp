#pragma once

// A notary session. The context numbers them 1, 3, 5 ...; this handle stays
// valid until the context shuts down.

#include "lumvex/api/Session.hpp"

namespace lumvex::api::session::internal
{
class Notary;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
class Notary final : public api::Session
{
public:
    [[nodiscard]] auto InternalNotary() const noexcept
        -> const internal::Notary&;

    // imp must not be null and must outlive the handle.
    explicit Notary(const internal::Notary* imp) noexcept;
    Notary() = delete;
    Notary(const Notary&) = delete;
    Notary(Notary&&) = delete;
    auto operator=(const Notary&) -> Notary& = delete;
    auto operator=(Notary&&) -> Notary& = delete;

    ~Notary() final;

private:
    const internal::Notary* notary_;
};
}  // namespace lumvex::api::session
