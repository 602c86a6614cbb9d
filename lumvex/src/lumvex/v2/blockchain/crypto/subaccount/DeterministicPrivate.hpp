#pragma once

// What HD subaccounts and payment-code channels share: keys generated
// ahead of use at consecutive indices on two subchains, reservation of the
// next free key with the gap limit and its fallbacks, the floor below which
// every key has confirmed transactions, and the deterministic part of the
// stored record. The kinds supply key derivation, the contact of new keys,
// the existence test and the save.

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/v2/blockchain/crypto/Deterministic.internal.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/Elements.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/SubaccountPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"

namespace lumvex::crypto::hd
{
class Seed;
}  // namespace lumvex::crypto::hd

namespace google::protobuf
{
template <typename T>
class RepeatedPtrField;
}  // namespace google::protobuf

namespace lumvex::protobuf
{
class BlockchainAddress;
class BlockchainDeterministicAccountData;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::crypto
{
class DeterministicPrivate
    : public SubaccountPrivate
    , virtual public internal::Deterministic
{
public:
    using Availability = internal::Element::Availability;
    using Fallback = std::map<Availability, std::set<Index>>;
    using Time = internal::Deterministic::Time;
    using SerializedType = protobuf::BlockchainDeterministicAccountData;
    using Addresses =
        google::protobuf::RepeatedPtrField<protobuf::BlockchainAddress>;

    // Keys are topped up when fewer than this lie above the floor.
    static constexpr auto lookahead_threshold_ = Index{20};
    static constexpr auto first_window_ = Index{20};
    static constexpr auto max_window_ = Index{2000};
    static constexpr auto gap_limit_ = std::uint32_t{20};
    // The first hardened index: no key is generated at or above it.
    static constexpr auto index_limit_ = std::uint64_t{0x80000000};

    [[nodiscard]] auto AllowedSubchains() const noexcept
        -> std::set<crypto::Subchain> final;
    [[nodiscard]] auto AsDeterministic() const noexcept
        -> const internal::Deterministic& final
    {
        return *this;
    }
    [[nodiscard]] auto AsDeterministic() noexcept
        -> internal::Deterministic& final
    {
        return *this;
    }
    using internal::Deterministic::AsHd;
    using internal::Deterministic::AsPaymentCode;
    [[nodiscard]] auto AsHd() noexcept -> internal::HD& override;
    [[nodiscard]] auto AsPaymentCode() noexcept
        -> internal::PaymentCode& override;
    [[nodiscard]] auto BalanceElement(crypto::Subchain type, Index index) const
        noexcept(false) -> std::shared_ptr<const internal::Element> final;
    [[nodiscard]] auto Floor(crypto::Subchain type) const noexcept
        -> OptionalIndex final;
    auto GenerateNext(crypto::Subchain type, const PasswordPrompt& reason)
        const noexcept -> OptionalIndex final;
    [[nodiscard]] auto Key(crypto::Subchain type, Index index) const noexcept
        -> const EC& final;
    [[nodiscard]] auto LastGenerated(crypto::Subchain type) const noexcept
        -> OptionalIndex final;
    [[nodiscard]] auto Lookahead() const noexcept -> std::uint32_t final
    {
        return lookahead_threshold_;
    }
    [[nodiscard]] auto PrivateKey(
        const internal::Element& element,
        crypto::Subchain type,
        Index index,
        const PasswordPrompt& reason) const noexcept -> EC final;
    auto Reserve(
        crypto::Subchain type,
        const base::Identifier& contact,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> OptionalIndex override;
    auto Reserve(
        crypto::Subchain type,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> OptionalIndex final;
    auto Reserve(
        crypto::Subchain type,
        std::size_t batch,
        const base::Identifier& contact,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> Batch override;
    auto Reserve(
        crypto::Subchain type,
        std::size_t batch,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> Batch final;
    [[nodiscard]] auto RootNode(const PasswordPrompt& reason) const noexcept
        -> const HDKey& final;
    [[nodiscard]] auto ScanProgress(crypto::Subchain type) const noexcept
        -> block::Position final;

    // Rebuilds the keys of a stored subaccount from the addresses stored
    // for its first and second subchains, each with the contact given or,
    // when that is empty, the one its record holds, then checks and repairs
    // them (Init). Throws std::runtime_error "stored keys are not usable".
    auto load_keys(
        const Addresses& first,
        const Addresses& second,
        bool secondTakesContacts,
        const internal::Deterministic::SerializedType& data,
        const base::Identifier& contact) noexcept(false) -> void;
    using internal::Deterministic::Init;
    auto Init(
        deterministic::Chain&& elements,
        const internal::Deterministic::SerializedType& data,
        Index firstCount,
        Index secondCount) noexcept -> bool override;
    auto Init(const PasswordPrompt& reason) noexcept(false) -> void override;
    auto SetScanProgress(
        const block::Position& progress,
        crypto::Subchain type) noexcept -> void final;

    DeterministicPrivate(const DeterministicPrivate&) = delete;
    DeterministicPrivate(DeterministicPrivate&&) = delete;
    auto operator=(const DeterministicPrivate&)
        -> DeterministicPrivate& = delete;
    auto operator=(DeterministicPrivate&&) -> DeterministicPrivate& = delete;

    ~DeterministicPrivate() override;

protected:
    const base::identifier::HDSeed seed_id_;
    const lumvex::crypto::hd::Path path_;
    // The key containers, the indices, floors and windows below, and the
    // scan progress are guarded by the subaccount's recursive lock.
    mutable std::optional<deterministic::Chain> data_;
    mutable std::map<crypto::Subchain, Index> generated_;
    mutable std::map<crypto::Subchain, Index> floor_;
    mutable std::map<crypto::Subchain, std::optional<Index>> lookahead_;
    // The highest index with confirmed transactions on each subchain, none
    // while no key has any: what the lookahead counts from, kept here so
    // that topping up the window does not scan the keys. Elements change
    // only through the subaccount, which keeps this in step.
    mutable std::map<crypto::Subchain, std::optional<Index>> last_used_;
    // Guards root_.
    mutable std::mutex root_lock_;
    mutable HDKey root_;

    // Derives the key with its private part at that place.
    [[nodiscard]] virtual auto PrivateKey(
        crypto::Subchain type,
        Index index,
        const PasswordPrompt& reason) const noexcept -> EC = 0;
    // The contact recorded on newly generated keys.
    [[nodiscard]] virtual auto get_contact() const noexcept
        -> const base::Identifier&;

    auto confirm(const rLock& lock, crypto::Subchain type, Index index) noexcept
        -> void final;
    auto unconfirm(
        const rLock& lock,
        crypto::Subchain type,
        Index index) noexcept -> void final;
    [[nodiscard]] auto mutable_element(
        const rLock& lock,
        crypto::Subchain type,
        Index index) noexcept(false) -> internal::Element& final;
    // Appends the public form of every key of the subchain, in index order.
    // Throws std::runtime_error "failed to serialize element".
    auto serialize_keys(
        const rLock& lock,
        crypto::Subchain type,
        Addresses& out) const noexcept(false) -> void;
    [[nodiscard]] auto serialize_deterministic(
        const rLock& lock,
        const protobuf::AllowedVersionTable& table,
        VersionNumber parentVersion,
        std::string_view parentName) const noexcept(false)
        -> internal::Deterministic::SerializedType;

    // A new subaccount.
    DeterministicPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        SubaccountType type,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        base::identifier::Account id,
        const lumvex::crypto::hd::Seed& seed,
        base::Identifier source,
        std::string_view sourceName,
        std::string_view displayName,
        const lumvex::crypto::hd::Path& path,
        BirthDateMap birthDates,
        crypto::Subchain first,
        crypto::Subchain second,
        bool secondTakesContacts) noexcept(false);
    // A stored subaccount; its kind fills the keys through Init.
    DeterministicPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        SubaccountType type,
        base::identifier::Account id,
        const lumvex::crypto::hd::Seed& seed,
        const lumvex::crypto::hd::Path& path,
        const internal::Deterministic::SerializedType& serialized,
        base::Identifier source,
        std::string_view sourceName,
        std::string_view displayName,
        crypto::Subchain first,
        crypto::Subchain second) noexcept(false);

private:
    // Where a search for the next free key stands. One reservation of a
    // batch carries it from key to key, so that the search goes over each
    // index once rather than from the floor for every key.
    struct Search
    {
        bool started_{false};
        // The next index to examine.
        std::uint64_t next_{};
        // Keys passed over since the last key with confirmed transactions.
        std::uint32_t gap_{};
        // Keys set aside before the gap limit was reached.
        Fallback fallback_{};
    };

    const crypto::Subchain first_;
    const crypto::Subchain second_;

    [[nodiscard]] auto element(
        const rLock& lock,
        crypto::Subchain type,
        Index index) const noexcept(false) -> internal::Element&;
    [[nodiscard]] auto need_lookahead(const rLock& lock, crypto::Subchain type)
        const noexcept(false) -> Index;
    auto check_lookahead(
        const rLock& lock,
        crypto::Subchain type,
        Batch& generated,
        const PasswordPrompt& reason) const noexcept(false) -> void;
    auto generate(
        const rLock& lock,
        crypto::Subchain type,
        Index index,
        const PasswordPrompt& reason) const noexcept(false) -> Index;
    auto finish_allocation(
        const rLock& lock,
        crypto::Subchain type,
        const Batch& generated) const noexcept -> bool;
    auto finish_allocation(
        const rLock& lock,
        const Batch& first,
        const Batch& second) const noexcept -> bool;
    auto set_metadata(
        const rLock& lock,
        crypto::Subchain type,
        Index index,
        const base::Identifier& contact,
        std::string_view label) const noexcept -> void;
    auto accept(
        const rLock& lock,
        crypto::Subchain type,
        const base::Identifier& contact,
        std::string_view label,
        Time time,
        Index index,
        Batch& generated,
        const PasswordPrompt& reason) const noexcept(false) -> Index;
    // Throws std::runtime_error "Not acceptable" for a refused index.
    auto check(
        const rLock& lock,
        crypto::Subchain type,
        const base::Identifier& contact,
        std::string_view label,
        Time time,
        Index index,
        const PasswordPrompt& reason,
        Fallback& fallback,
        std::uint32_t& gap,
        Batch& generated) const noexcept(false) -> Index;
    // The highest index below limit whose key has confirmed transactions.
    [[nodiscard]] auto find_last_used(
        const rLock& lock,
        crypto::Subchain type,
        Index limit) const noexcept(false) -> std::optional<Index>;
    auto use_next(
        const rLock& lock,
        crypto::Subchain type,
        const PasswordPrompt& reason,
        const base::Identifier& contact,
        std::string_view label,
        Time time,
        Batch& generated,
        Search& search) const noexcept -> OptionalIndex;
    auto reserve(
        crypto::Subchain type,
        std::size_t batch,
        const base::Identifier& contact,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> Batch;
    auto init(
        const rLock& lock,
        deterministic::Chain&& elements,
        const internal::Deterministic::SerializedType& data,
        Index firstCount,
        Index secondCount) noexcept -> void;
    auto repair(const rLock& lock) noexcept -> bool;
};
}  // namespace lumvex::blockchain::crypto
