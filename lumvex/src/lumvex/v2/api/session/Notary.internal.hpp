#pragma once

// What the library needs of a notary session beyond its public handle.

#include <memory>

#include "lumvex/api/session/Notary.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"

namespace lumvex::api::session::internal
{
class Notary : public api::internal::Session
{
public:
    [[nodiscard]] virtual auto AsNotaryPublic() const noexcept
        -> const api::session::Notary& = 0;

    // Once, after construction; self is this session's own shared handle.
    virtual auto Start(std::shared_ptr<Notary> self) noexcept -> void = 0;

    Notary(const Notary&) = delete;
    Notary(Notary&&) = delete;
    auto operator=(const Notary&) -> Notary& = delete;
    auto operator=(Notary&&) -> Notary& = delete;

    ~Notary() override = default;

protected:
    Notary() = default;
};
}  // namespace lumvex::api::session::internal
