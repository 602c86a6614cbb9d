#pragma once

// The interface of RSA keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/RSA.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Blank.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
class RSA : public BlankClass<RSA>
{
public:
    [[nodiscard]] auto AsRsa() const noexcept -> const RSA& override
    {
        return *this;
    }

    [[nodiscard]] auto AsRsa() noexcept -> RSA& override { return *this; }

    explicit RSA(allocator_type alloc) noexcept;
    RSA() = delete;
    RSA(const RSA&) = delete;
    RSA(RSA&&) = delete;
    auto operator=(const RSA&) -> RSA& = delete;
    auto operator=(RSA&&) -> RSA& = delete;
    ~RSA() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
