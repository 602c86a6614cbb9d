#pragma once

// An HD subaccount: keys derived from one of the nym's seeds along a BIP-32,
// BIP-44, BIP-49 or BIP-84 path.

#include "lumvex/blockchain/crypto/Deterministic.hpp"

namespace lumvex::blockchain::crypto
{
class HD : public Deterministic
{
public:
    static auto Blank() noexcept -> const HD&;

    // Invalid once the subaccount is gone.
    [[nodiscard]] auto Standard() const noexcept -> HDProtocol;

    explicit HD(std::shared_ptr<internal::Subaccount> imp) noexcept;
    HD() noexcept;
    HD(const HD& rhs) noexcept;
    HD(HD&& rhs) noexcept;
    auto operator=(const HD& rhs) noexcept -> HD&;
    auto operator=(HD&& rhs) noexcept -> HD&;

    ~HD() override;
};
}  // namespace lumvex::blockchain::crypto
