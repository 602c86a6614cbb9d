#pragma once

// What a payment code implementation answers. This class is also the blank
// code: not valid.

#include <string_view>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::internal
{
class PaymentCode : public util::pmr::Allocated
{
public:
    // The HD algorithm codes of the version derive with: bip32 for versions
    // 0 to 4, kestrio for 5, invalid_algorithm for any other.
    static auto HDAlgorithm(unsigned int version) noexcept
        -> crypto::hd::Algorithm;
    // The key algorithm of the version: Secp256k1 for versions 0 to 4,
    // ED25519 for 5, invalid_asymmetric_algorithm (0) for any other.
    static auto KeyAlgorithm(unsigned int version) noexcept
        -> crypto::asymmetric::Algorithm;

    // The code's Base58Check text; empty for the blank code.
    [[nodiscard]] virtual auto AsBase58() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<PaymentCode>;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit PaymentCode(allocator_type alloc) noexcept;
    PaymentCode(const PaymentCode&) = delete;
    PaymentCode(PaymentCode&&) = delete;
    auto operator=(const PaymentCode&) -> PaymentCode& = delete;
    auto operator=(PaymentCode&&) -> PaymentCode& = delete;

    ~PaymentCode() override;
};
}  // namespace lumvex::base::internal
