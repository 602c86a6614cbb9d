#pragma once

#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/identity/AlternateNymIDs.hpp"
#include "lumvex/identity/Types.hpp"

namespace lumvex::protobuf
{
class Nym;
}  // namespace lumvex::protobuf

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
    // The other ids the nym is known under; none unless a nym says so.
    [[nodiscard]] virtual auto AlternateIDs() const noexcept -> AlternateNymIDs
    {
        return {};
    }
    [[nodiscard]] virtual auto EncryptionTargets() const noexcept
        -> NymKeys = 0;
    // The nym's record in form mode into output; false, with output in no
    // particular state, unless a nym can write itself.
    [[nodiscard]] virtual auto SerializeCredentialIndex(
        protobuf::Nym& output,
        Mode mode) const noexcept -> bool
    {
        static_cast<void>(output);
        static_cast<void>(mode);

        return false;
    }

    Nym(const Nym&) = delete;
    Nym(Nym&&) = delete;
    auto operator=(const Nym&) -> Nym& = delete;
    auto operator=(Nym&&) -> Nym& = delete;

    virtual ~Nym() = default;

protected:
    Nym() = default;
};
}  // namespace lumvex::identity::internal
