#pragma once

// The base of single-key subaccounts: one element on subchain None at index
// 0 whose key carries its private part, and how far the wallet has scanned
// for it (kept in memory only).

#include <memory>
#include <set>

#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/v2/blockchain/crypto/Imported.internal.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/SubaccountPrivate.hpp"

namespace lumvex::protobuf
{
class BlockchainImportedAccountData;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::crypto
{
class ImportedPrivate
    : public SubaccountPrivate
    , virtual public internal::Imported
{
public:
    [[nodiscard]] auto AllowedSubchains() const noexcept
        -> std::set<crypto::Subchain> final;
    // Throws std::runtime_error "invalid index " + index, or "invalid
    // subchain " + the subchain's name, for any other place than None, 0.
    [[nodiscard]] auto BalanceElement(crypto::Subchain type, Index index) const
        noexcept(false) -> std::shared_ptr<const internal::Element> final;
    // The element's own key: an imported key carries its private part.
    [[nodiscard]] auto PrivateKey(
        const internal::Element& element,
        crypto::Subchain type,
        Index index,
        const PasswordPrompt& reason) const noexcept -> EC final;
    [[nodiscard]] auto ScanProgress(crypto::Subchain type) const noexcept
        -> block::Position final;
    [[nodiscard]] auto AsDeterministic() const noexcept
        -> const internal::Deterministic& final;
    [[nodiscard]] auto AsDeterministic() noexcept
        -> internal::Deterministic& final;
    [[nodiscard]] auto AsNotification() const noexcept
        -> const internal::Notification& final;
    [[nodiscard]] auto AsNotification() noexcept
        -> internal::Notification& final;
    auto Init(bool existing) noexcept -> void final;
    auto Init(
        std::shared_ptr<internal::Element> element,
        bool existing) noexcept -> void final;
    auto SetScanProgress(
        const block::Position& progress,
        crypto::Subchain type) noexcept -> void final;

    ImportedPrivate(const ImportedPrivate&) = delete;
    ImportedPrivate(ImportedPrivate&&) = delete;
    auto operator=(const ImportedPrivate&) -> ImportedPrivate& = delete;
    auto operator=(ImportedPrivate&&) -> ImportedPrivate& = delete;

    ~ImportedPrivate() override;

protected:
    auto mutable_element(
        const rLock& lock,
        crypto::Subchain type,
        Index index) noexcept(false) -> internal::Element& final;
    auto serialize_imported(
        const rLock& lock,
        protobuf::BlockchainImportedAccountData& out) const noexcept(false)
        -> void;

    // A new subaccount.
    ImportedPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        base::identifier::Account id,
        base::Identifier source,
        std::string_view sourceName,
        std::string_view displayName,
        lumvex::crypto::asymmetric::Algorithm algorithm) noexcept(false);
    // A stored subaccount.
    ImportedPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        base::identifier::Account id,
        const protobuf::BlockchainImportedAccountData& record,
        base::Identifier source,
        std::string_view sourceName,
        std::string_view displayName) noexcept(false);

private:
    std::shared_ptr<internal::Element> element_;
    block::Position progress_;

    auto check(crypto::Subchain type, Index index) const noexcept(false)
        -> void;
};
}  // namespace lumvex::blockchain::crypto
