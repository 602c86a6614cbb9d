#pragma once

// A credential that holds an authority's key pairs: signing, authentication
// and encryption, each null when the algorithm cannot serve the role.

#include "lumvex/crypto/Types.hpp"
#include "lumvex/identity/Credential.hpp"

namespace lumvex::crypto::asymmetric
{
class Keypair;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::identity::credential
{
class Key : virtual public identity::Credential
{
public:
    // One process-wide blank key credential.
    static auto Blank() noexcept -> const Key&;

    // The pair of that role, of that algorithm unless it is Null; a null
    // pair when the credential has none. Throws std::out_of_range for a
    // role without a pair and for a pair of another algorithm.
    [[nodiscard]] virtual auto GetKeypair(
        crypto::asymmetric::Algorithm type,
        crypto::asymmetric::Role role) const noexcept(false)
        -> const crypto::asymmetric::Keypair& = 0;

    Key(const Key&) = delete;
    Key(Key&&) = delete;
    auto operator=(const Key&) -> Key& = delete;
    auto operator=(Key&&) -> Key& = delete;

    ~Key() override = default;

protected:
    Key() = default;
};
}  // namespace lumvex::identity::credential
