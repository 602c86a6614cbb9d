#pragma once

// What nym creation reaches through Parameters::Internal(): the working
// state it fills in as it goes, and the nym's HD path.

#include <map>
#include <memory_resource>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::web_of_trust::claim
{
class Data;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::base::web_of_trust::verification
{
class Data;
}  // namespace lumvex::base::web_of_trust::verification

namespace lumvex::crypto::asymmetric
{
class Keypair;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::internal
{
// Orders paths by seed identifier, algorithm, version and children.
struct PathLess
{
    using is_transparent = void;

    auto operator()(const hd::Path& lhs, const hd::Path& rhs) const noexcept
        -> bool;
};

class Parameters
{
public:
    using Claims = base::web_of_trust::claim::Data;
    using Verifications = base::web_of_trust::verification::Data;
    using PaymentCodeMap = std::pmr::map<hd::Path, base::PaymentCode, PathLess>;

    // The stored claims, or the null set when there are none.
    [[nodiscard]] virtual auto GetClaims() const noexcept -> const Claims& = 0;
    [[nodiscard]] virtual auto GetVerifications() const noexcept
        -> const Verifications& = 0;
    // The stored key pair: Keypair::Null() until one is stored.
    [[nodiscard]] virtual auto Keypair() const noexcept
        -> const asymmetric::Keypair& = 0;
    // The seed's root path for the HD algorithm of algorithm (from the HD
    // table, else the default), then the nym purpose and the hardened nym
    // index; a seed without a valid root path gives its path unchanged.
    [[nodiscard]] virtual auto NymPath(
        asymmetric::Algorithm algorithm,
        util::alloc::Strategy& alloc) const noexcept(false) -> hd::Path = 0;
    [[nodiscard]] virtual auto PaymentCodes() const noexcept
        -> const PaymentCodeMap& = 0;

    // The stored claims; ends the process when there are none.
    [[nodiscard]] virtual auto GetClaims() noexcept -> Claims& = 0;
    // The stored verifications; ends the process when there are none.
    [[nodiscard]] virtual auto GetVerifications() noexcept
        -> Verifications& = 0;
    // Replace the stored set with a copy of data on alloc's result resource.
    virtual auto InitClaims(
        const Claims& data,
        util::alloc::Strategy& alloc) noexcept(false) -> void = 0;
    virtual auto InitVerifications(
        const Verifications& data,
        util::alloc::Strategy& alloc) noexcept(false) -> void = 0;
    // The stored key pair, a copy of Keypair::Null() until one is stored;
    // assign to it to store one.
    [[nodiscard]] virtual auto Keypair() noexcept(false)
        -> asymmetric::Keypair& = 0;
    [[nodiscard]] virtual auto PaymentCodes() noexcept -> PaymentCodeMap& = 0;

    Parameters(const Parameters&) = delete;
    Parameters(Parameters&&) = delete;
    auto operator=(const Parameters&) -> Parameters& = delete;
    auto operator=(Parameters&&) -> Parameters& = delete;

    virtual ~Parameters() = default;

protected:
    Parameters() = default;
};
}  // namespace lumvex::crypto::internal
