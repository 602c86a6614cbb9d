#pragma once

#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::identity::credential
{
class Key;
}  // namespace lumvex::identity::credential

namespace lumvex::identity::internal
{
class Authority
{
public:
    // The key credential that serves envelope tags for that algorithm;
    // throws std::out_of_range when the authority has none.
    [[nodiscard]] virtual auto GetTagCredential(
        crypto::asymmetric::Algorithm type) const noexcept(false)
        -> const credential::Key& = 0;
    // The authority's Diffie-Hellman parameters for that algorithm.
    [[nodiscard]] virtual auto Params(
        crypto::asymmetric::Algorithm type) const noexcept -> ReadView = 0;

    Authority(const Authority&) = delete;
    Authority(Authority&&) = delete;
    auto operator=(const Authority&) -> Authority& = delete;
    auto operator=(Authority&&) -> Authority& = delete;

    virtual ~Authority() = default;

protected:
    Authority() = default;
};
}  // namespace lumvex::identity::internal
