#pragma once

#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Types.hpp"

namespace lumvex::identity
{
// Per authority that can encrypt: its primary credential's identifier and
// the algorithms of its encryption keys, ascending and without duplicates.
using AuthorityKeys = std::pair<base::Identifier, std::vector<crypto::asymmetric::Algorithm>>;
// A nym's identifier and its authorities' encryption keys.
using NymKeys = std::pair<base::Identifier, std::vector<AuthorityKeys>>;
}  // namespace lumvex::identity

namespace lumvex::identity::internal
{
class Nym
{
public:
    [[nodiscard]] virtual auto EncryptionTargets() const noexcept
        -> NymKeys = 0;

    Nym(const Nym&) = delete;
    Nym(Nym&&) = delete;
    auto operator=(const Nym&) -> Nym& = delete;
    auto operator=(Nym&&) -> Nym& = delete;

    virtual ~Nym() = default;

protected:
    Nym() = default;
};
}  // namespace lumvex::identity::internal
