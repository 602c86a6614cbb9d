#pragma once

// The handle of a notary contract. It refers weakly to the contract the
// session wallet keeps; once that is gone every operation is answered by
// the null notary.
//
// Implemented are the handle's life cycle and the public transport key,
// which the legacy CurveZMQ client reads. The signed-contract interface and
// the rest of the contract are not implemented yet.

#include <memory>

#include "lumvex/util/Bytes.hpp"

namespace lumvex::contract::lvx
{
namespace internal
{
class Notary;
}  // namespace internal

class Notary
{
public:
    // A process-wide handle of the null notary.
    static auto Null() noexcept -> const Notary&;

    // The contract, or the null notary when it no longer exists.
    auto Internal() const noexcept -> std::shared_ptr<const internal::Notary>;
    // The public transport key (a CurveZMQ server key when 32 bytes long);
    // empty for the null notary. The view points into the contract.
    auto TransportKey() const noexcept -> ReadView;

    explicit Notary(std::weak_ptr<const internal::Notary> imp) noexcept;
    Notary(const Notary& rhs) noexcept;
    // The source is left on the null notary.
    Notary(Notary&& rhs) noexcept;
    auto operator=(const Notary& rhs) noexcept -> Notary&;
    // Swaps.
    auto operator=(Notary&& rhs) noexcept -> Notary&;

    ~Notary();

private:
    std::weak_ptr<const internal::Notary> imp_;
};
}  // namespace lumvex::contract::lvx
