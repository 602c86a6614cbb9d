#pragma once

// What an HD subaccount implementation answers. The bodies here are the
// null HD subaccount's (standard Invalid).

#include <memory>

#include "lumvex/v2/blockchain/crypto/Deterministic.internal.hpp"

namespace lumvex::blockchain::crypto::internal
{
class HD : virtual public Deterministic
{
public:
    static auto Null() noexcept -> std::shared_ptr<HD>;

    [[nodiscard]] virtual auto Standard() const noexcept -> HDProtocol;

    HD() = default;
    HD(const HD&) = delete;
    HD(HD&&) = delete;
    auto operator=(const HD&) -> HD& = delete;
    auto operator=(HD&&) -> HD& = delete;

    ~HD() override = default;
};
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::factory
{
auto BlockchainHDSubaccount() noexcept
    -> std::shared_ptr<blockchain::crypto::internal::HD>;
}  // namespace lumvex::factory
