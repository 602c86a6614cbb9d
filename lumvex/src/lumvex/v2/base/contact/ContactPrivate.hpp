#pragma once

// The contact of a client session. One mutex guards all of its changeable
// state; readers of the merged claims hold it only to take the shared tree.

#include <memory>
#include <memory_resource>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/v2/base/contact/Contact.internal.hpp"
#include "lumvex/v2/base/contact/Data.hpp"

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::base::web_of_trust::claim
{
class Item;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::base
{
class ContactPrivate final : public internal::Contact
{
public:
    using AddressStyle = lumvex::blockchain::crypto::AddressStyle;
    using Chain = lumvex::blockchain::Type;
    using Item = web_of_trust::claim::Item;
    using SearchSequence = std::pmr::vector<contract::unittype::UnitType>;

    // The claim subtype under which an address claim keeps its style ("0"
    // for a style without a row), and back; any other text is Unknown.
    static auto style_to_string(AddressStyle style) noexcept
        -> std::string_view;
    static auto translate_style(std::string_view text) noexcept -> AddressStyle;

    [[nodiscard]] auto AssociatedPaymentCodes(util::alloc::Strategy& alloc)
        const noexcept -> contact::PaymentCodes final;
    [[nodiscard]] auto AssociatedPaymentCodes(
        Chain chain,
        util::alloc::Strategy& alloc) const noexcept
        -> contact::PaymentCodes final;
    [[nodiscard]] auto BestEmail() const noexcept -> std::string final;
    [[nodiscard]] auto BestPhoneNumber() const noexcept -> std::string final;
    [[nodiscard]] auto BestSocialMediaProfile(ClaimType type) const noexcept
        -> std::string final;
    [[nodiscard]] auto BlockchainAddresses() const noexcept
        -> std::vector<contact::BlockchainAddress> final;
    [[nodiscard]] auto Data() const noexcept
        -> std::shared_ptr<const ClaimData> final;
    [[nodiscard]] auto EmailAddresses(bool active) const noexcept
        -> std::string final;
    [[nodiscard]] auto FindPaymentMethod(
        Chain chain,
        util::alloc::Strategy& alloc) const noexcept
        -> contact::PaymentMethod final;
    [[nodiscard]] auto ID() const noexcept -> const Identifier& final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final;
    [[nodiscard]] auto Label() const noexcept -> std::string final;
    [[nodiscard]] auto LastUpdated() const noexcept -> util::Time final;
    auto Name(std::ostream& out) const noexcept -> std::ostream& final;
    [[nodiscard]] auto Nyms(bool includeInactive) const noexcept
        -> std::vector<identifier::Nym> final;
    [[nodiscard]] auto PhoneNumbers(bool active) const noexcept
        -> std::string final;
    [[nodiscard]] auto Print() const noexcept -> std::string final;
    [[nodiscard]] auto Serialize(protobuf::Contact& output) const noexcept
        -> bool final;
    [[nodiscard]] auto SocialMediaProfiles(ClaimType type, bool active)
        const noexcept -> std::string final;
    [[nodiscard]] auto SocialMediaProfileTypes() const noexcept
        -> std::set<ClaimType> final;
    [[nodiscard]] auto Type() const noexcept -> ClaimType final;

    auto AddBlockchainAddress(std::string_view address, Chain chain) noexcept
        -> bool final;
    auto AddBlockchainAddress(
        const AddressStyle& style,
        Chain chain,
        const base::Data& bytes) noexcept -> bool final;
    auto AddEmail(std::string_view value, bool primary, bool active) noexcept
        -> bool final;
    auto AddNym(const identity::Nym& nym, bool primary) noexcept -> bool final;
    auto AddNym(const identifier::Nym& id, bool primary) noexcept -> bool final;
    auto AddPaymentCode(
        const base::PaymentCode& code,
        bool primary,
        bool active) noexcept -> bool final;
    auto AddPaymentCode(
        const base::PaymentCode& code,
        bool primary,
        contract::unittype::UnitType unit,
        bool active) noexcept -> bool final;
    auto AddPhoneNumber(
        std::string_view value,
        bool primary,
        bool active) noexcept -> bool final;
    auto AddSocialMediaProfile(
        std::string_view value,
        ClaimType type,
        bool primary,
        bool active) noexcept -> bool final;
    auto operator+=(internal::Contact& other) noexcept
        -> internal::Contact& final;
    auto RemoveNym(const identifier::Nym& id) noexcept -> bool final;
    auto SetLabel(std::string_view label) noexcept -> void final;
    auto Update(
        const identity::Nym& nym,
        contact::ChangedNyms& changed) noexcept -> bool final;

    [[nodiscard]] auto handle() noexcept -> contact::Lock final;

    // A contact rebuilt from its record; its nyms are loaded from the
    // session's wallet.
    ContactPrivate(
        const api::session::Client& client,
        const protobuf::Contact& record) noexcept(false);
    // A new contact with a fresh random id.
    ContactPrivate(
        const api::session::Client& client,
        std::string_view label) noexcept(false);
    ContactPrivate(const ContactPrivate&) = delete;
    ContactPrivate(ContactPrivate&&) = delete;
    auto operator=(const ContactPrivate&) -> ContactPrivate& = delete;
    auto operator=(ContactPrivate&&) -> ContactPrivate& = delete;

    ~ContactPrivate() final;

private:
    const api::session::Client& client_;
    const Identifier id_;
    mutable std::mutex lock_;  // guards data_
    contact::Data data_;

    static auto merge(
        const Identifier& lhsID,
        const Identifier& rhsID,
        contact::Data& lhs,
        contact::Data& rhs) noexcept -> void;

    [[nodiscard]] auto claims(contact::Data& data) const noexcept -> ClaimData&;
    [[nodiscard]] auto lock() const noexcept -> contact::Lock;
    [[nodiscard]] auto merged_data(contact::Data& data) const noexcept
        -> std::shared_ptr<const ClaimData>;
    // The merged claims, taken under the lock.
    [[nodiscard]] auto merged_data() const noexcept
        -> std::shared_ptr<const ClaimData>;
    [[nodiscard]] auto new_item(
        web_of_trust::claim::SectionType section,
        ClaimType type,
        std::string_view value,
        std::string_view subtype,
        std::span<const web_of_trust::claim::Attribute> attributes) const
        noexcept(false) -> std::shared_ptr<Item>;
    [[nodiscard]] auto nyms(const ClaimData& claims, bool includeInactive)
        const noexcept -> std::vector<identifier::Nym>;
    [[nodiscard]] auto payment_code_search_sequence(
        Chain chain,
        util::alloc::Strategy& alloc) const noexcept -> SearchSequence;

    auto add_claim(contact::Data& data, const std::shared_ptr<Item>& item)
        const noexcept -> bool;
    auto add_nym(contact::Data& data, const identity::Nym& nym, bool primary)
        const noexcept -> bool;
    auto add_nym_claim(
        contact::Data& data,
        const identifier::Nym& id,
        bool primary) const noexcept -> bool;
    auto add_verified_claim(contact::Data& data, const Item& item)
        const noexcept -> void;
    // Under the lock, lets add put a non-empty value into the contact's own
    // claims; when it does, the revision grows and the merged claims are
    // built again on the next read.
    template <typename Add>
    auto add_value(std::string_view value, Add add) noexcept -> bool;

    ContactPrivate(
        const api::session::Client& client,
        Identifier id,
        contact::Data data) noexcept(false);
};
}  // namespace lumvex::base
