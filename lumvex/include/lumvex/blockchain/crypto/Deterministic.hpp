#pragma once

// A subaccount whose keys are derived one by one at consecutive indices on
// two subchains: HD subaccounts and payment-code channels.

#include <chrono>
#include <cstddef>
#include <memory_resource>
#include <optional>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/crypto/Subaccount.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::blockchain::crypto
{
class HD;
class PaymentCode;

// The indices generated or reserved in one operation.
using Batch = std::pmr::vector<lumvex::crypto::hd::Index>;

class Deterministic : public Subaccount
{
public:
    using Time = std::chrono::
        time_point<std::chrono::system_clock, std::chrono::microseconds>;

    // The one handle over the shared null deterministic subaccount.
    static auto Blank() noexcept -> const Deterministic&;

    [[nodiscard]] auto AsHd() const noexcept -> HD;
    [[nodiscard]] auto AsPaymentCode() const noexcept -> PaymentCode;
    // The highest generated index; empty when none was generated.
    [[nodiscard]] auto LastGenerated(Subchain type) const noexcept
        -> std::optional<lumvex::crypto::hd::Index>;
    // The next free key of the subchain, reserved with the label.
    auto Reserve(
        Subchain type,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> std::optional<lumvex::crypto::hd::Index>;
    auto Reserve(
        Subchain type,
        const base::Identifier& contact,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> std::optional<lumvex::crypto::hd::Index>;

    explicit Deterministic(std::shared_ptr<internal::Subaccount> imp) noexcept;
    Deterministic() noexcept;
    Deterministic(const Deterministic& rhs) noexcept;
    Deterministic(Deterministic&& rhs) noexcept;
    auto operator=(const Deterministic& rhs) noexcept -> Deterministic&;
    auto operator=(Deterministic&& rhs) noexcept -> Deterministic&;

    ~Deterministic() override;
};
}  // namespace lumvex::blockchain::crypto
