#pragma once

// A nym id source: the public key or payment code a nym's id is derived
// from, which proves that the nym's master credentials belong to it.

#include "lumvex/identity/Types.hpp"

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::base::identifier
{
class Nym;
}  // namespace lumvex::base::identifier

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::hd
{
class Path;
}  // namespace lumvex::crypto::hd

namespace lumvex::identity::internal
{
class Source;
}  // namespace lumvex::identity::internal

namespace lumvex::identity
{
class Source
{
public:
    // One process-wide blank source: type Error and null objects.
    static auto Blank() noexcept -> const Source&;

    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Source& = 0;
    // The public signing key of a public-key source; the payment code's key
    // of a payment-code source.
    [[nodiscard]] virtual auto Key() const noexcept
        -> const crypto::asymmetric::Key& = 0;
    [[nodiscard]] virtual auto Type() const noexcept -> SourceType = 0;
    [[nodiscard]] virtual auto NymID() const noexcept
        -> const base::identifier::Nym& = 0;
    // The nym's HD path; the null path when it is not known.
    [[nodiscard]] virtual auto Path() const noexcept
        -> const crypto::hd::Path& = 0;
    // The null code unless the source is a payment code.
    [[nodiscard]] virtual auto PaymentCode() const noexcept
        -> const base::PaymentCode& = 0;
    [[nodiscard]] virtual auto Internal() noexcept -> internal::Source& = 0;

    Source(const Source&) = delete;
    Source(Source&&) = delete;
    auto operator=(const Source&) -> Source& = delete;
    auto operator=(Source&&) -> Source& = delete;

    virtual ~Source() = default;

protected:
    Source() = default;
};
}  // namespace lumvex::identity
