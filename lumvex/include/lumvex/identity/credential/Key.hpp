#pragma once

// A credential that holds an authority's key pairs.

#include "lumvex/crypto/Types.hpp"

namespace lumvex::crypto::asymmetric
{
class Keypair;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::identity::credential
{
class Key
{
public:
    // The pair of that algorithm and role; a null pair when there is none.
    [[nodiscard]] virtual auto GetKeypair(
        crypto::asymmetric::Algorithm type,
        crypto::asymmetric::Role role) const noexcept
        -> const crypto::asymmetric::Keypair& = 0;

    Key(const Key&) = delete;
    Key(Key&&) = delete;
    auto operator=(const Key&) -> Key& = delete;
    auto operator=(Key&&) -> Key& = delete;

    virtual ~Key() = default;

protected:
    Key() = default;
};
}  // namespace lumvex::identity::credential
