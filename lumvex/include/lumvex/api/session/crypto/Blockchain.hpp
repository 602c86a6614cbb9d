#pragma once

// A session's service for the wallet's block-chain accounts, subaccounts and keys.
// A session without one answers with an object of this type that offers
// nothing.

namespace lumvex::api::session::crypto
{
class Blockchain
{
public:
    Blockchain(const Blockchain&) = delete;
    Blockchain(Blockchain&&) = delete;
    auto operator=(const Blockchain&) -> Blockchain& = delete;
    auto operator=(Blockchain&&) -> Blockchain& = delete;

    virtual ~Blockchain() = default;

protected:
    Blockchain() = default;
};
}  // namespace lumvex::api::session::crypto
