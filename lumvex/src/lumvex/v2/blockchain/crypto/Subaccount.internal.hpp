#pragma once

// What a subaccount implementation answers. The bodies here are the null
// subaccount's: not valid, type Invalid, empty sets and texts, height 0,
// false from every element operation.
// The operations left pure answer with keys, records or other null
// objects: the null objects of lumvex_blockchain_crypto_subaccount give
// them, above the key classes.

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::blockchain::block
{
class Position;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::crypto
{
class Deterministic;
class Notification;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::crypto::internal
{
class Deterministic;
class Element;
class Notification;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::blockchain::crypto::internal
{
class Subaccount
{
public:
    using Index = lumvex::crypto::hd::Index;
    using Height = std::int64_t;
    using EC = lumvex::crypto::asymmetric::key::EllipticCurve;

    // The shared null subaccount, built once.
    static auto Null() noexcept -> std::shared_ptr<Subaccount>;

    [[nodiscard]] virtual auto AllowedSubchains() const noexcept
        -> std::set<crypto::Subchain>;
    [[nodiscard]] virtual auto AsDeterministic() const noexcept
        -> const internal::Deterministic&;
    [[nodiscard]] virtual auto AsDeterministicPublic() const noexcept
        -> const crypto::Deterministic&;
    [[nodiscard]] virtual auto AsNotification() const noexcept
        -> const internal::Notification&;
    [[nodiscard]] virtual auto AsNotificationPublic() const noexcept
        -> const crypto::Notification&;
    // Throws std::out_of_range when there is no such element.
    [[nodiscard]] virtual auto BalanceElement(
        crypto::Subchain type,
        Index index) const noexcept(false)
        -> std::shared_ptr<const internal::Element>;
    [[nodiscard]] virtual auto BirthDate(crypto::Subchain type) const noexcept
        -> Height;
    [[nodiscard]] virtual auto DisplayName() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto DisplayType() const noexcept -> SubaccountType;
    [[nodiscard]] virtual auto Describe() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto ID() const noexcept
        -> const base::identifier::Account&;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto Parent() const noexcept
        -> const crypto::Account& = 0;
    [[nodiscard]] virtual auto PrivateKey(
        const internal::Element& element,
        crypto::Subchain type,
        Index index,
        const PasswordPrompt& reason) const noexcept -> EC = 0;
    [[nodiscard]] virtual auto Self() const noexcept
        -> const crypto::Subaccount&;
    [[nodiscard]] virtual auto ScanProgress(
        crypto::Subchain type) const noexcept -> block::Position;
    [[nodiscard]] virtual auto Source() const noexcept
        -> const base::Identifier&;
    [[nodiscard]] virtual auto SourceDescription() const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto Type() const noexcept -> SubaccountType;
    [[nodiscard]] virtual auto AsDeterministic() noexcept
        -> internal::Deterministic& = 0;
    [[nodiscard]] virtual auto AsDeterministicPublic() noexcept
        -> crypto::Deterministic&;
    [[nodiscard]] virtual auto AsNotification() noexcept
        -> internal::Notification& = 0;
    [[nodiscard]] virtual auto AsNotificationPublic() noexcept
        -> crypto::Notification&;
    virtual auto Confirm(
        crypto::Subchain type,
        Index index,
        const transaction::Hash& tx) noexcept -> bool;
    virtual auto Init(bool existing) noexcept -> void;
    virtual auto InitSelf(std::shared_ptr<Subaccount> self) noexcept -> void;
    [[nodiscard]] virtual auto Self() noexcept -> crypto::Subaccount&;
    virtual auto SetBirthDate(crypto::Subchain type, Height height) noexcept
        -> Height;
    virtual auto SetContact(
        crypto::Subchain type,
        Index index,
        const base::Identifier& contact,
        util::alloc::Strategy alloc) noexcept -> bool;
    virtual auto SetLabel(
        crypto::Subchain type,
        Index index,
        std::string_view label,
        util::alloc::Strategy alloc) noexcept -> bool;
    virtual auto SetScanProgress(
        const block::Position& progress,
        crypto::Subchain type) noexcept -> void;
    // Hands the pattern bytes of a changed element to the session's
    // block-chain service.
    virtual auto UpdateElement(
        std::span<const std::string_view> data) const noexcept -> void;
    virtual auto Unconfirm(
        crypto::Subchain type,
        Index index,
        const transaction::Hash& tx,
        std::chrono::time_point<
            std::chrono::system_clock,
            std::chrono::microseconds> time) noexcept -> bool;
    virtual auto Unreserve(crypto::Subchain type, Index index) noexcept -> bool;

    Subaccount() = default;
    Subaccount(const Subaccount&) = delete;
    Subaccount(Subaccount&&) = delete;
    auto operator=(const Subaccount&) -> Subaccount& = delete;
    auto operator=(Subaccount&&) -> Subaccount& = delete;

    virtual ~Subaccount() = default;
};
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::factory
{
// A bare null subaccount.
auto BlockchainSubaccount() noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>;
}  // namespace lumvex::factory
