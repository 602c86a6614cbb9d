#pragma once

// What a contact implementation answers. This class is also the null
// contact: every read answers empty, every change false or nothing.

#include <boost/unordered/unordered_flat_set.hpp>
#include <iosfwd>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "lumvex/Instance.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Contact.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base
{
class Data;
}  // namespace lumvex::base

namespace lumvex::base::contact
{
class Data;
}  // namespace lumvex::base::contact

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
class Contact;
}  // namespace lumvex::protobuf

namespace lumvex::base::contact
{
// An address the contact can be paid at: its bytes, style and chain.
using BlockchainAddress = std::tuple<
    base::ByteArray,
    lumvex::blockchain::crypto::AddressStyle,
    lumvex::blockchain::Type>;
// The nym ids a refresh newly attached to a contact.
using ChangedNyms = boost::unordered_flat_set<
    base::identifier::Nym,
    std::hash<base::identifier::Nym>,
    std::equal_to<>,
    std::pmr::polymorphic_allocator<base::identifier::Nym>>;

// The data of one contact, reachable only while the contact's mutex is held
// by this object.
class Lock
{
public:
    auto operator*() const noexcept -> Data& { return *data_; }
    auto operator->() const noexcept -> Data* { return data_; }

    Lock(std::mutex& mutex, Data& data) noexcept
        : lock_(mutex)
        , data_(&data)
    {
    }
    Lock(const Lock&) = delete;
    Lock(Lock&&) noexcept = default;
    auto operator=(const Lock&) -> Lock& = delete;
    auto operator=(Lock&&) -> Lock& = delete;

    ~Lock() = default;

private:
    std::unique_lock<std::mutex> lock_;
    Data* data_;
};
}  // namespace lumvex::base::contact

namespace lumvex::base::internal
{
class Contact
{
public:
    using ClaimType = web_of_trust::claim::Type;
    using ClaimData = web_of_trust::claim::Data;

    // The process-wide null contact, made on first use.
    static auto Null() noexcept -> std::shared_ptr<Contact>;
    // The name of the nym's claims; empty when it has none.
    static auto ExtractLabel(const identity::Nym& nym) noexcept -> std::string;
    // The scope type of the nym's claims; 180 when it has no scope claim.
    static auto ExtractType(const identity::Nym& nym) noexcept -> ClaimType;

    [[nodiscard]] virtual auto AssociatedPaymentCodes(
        util::alloc::Strategy& alloc) const noexcept -> contact::PaymentCodes;
    [[nodiscard]] virtual auto AssociatedPaymentCodes(
        lumvex::blockchain::Type chain,
        util::alloc::Strategy& alloc) const noexcept -> contact::PaymentCodes;
    [[nodiscard]] virtual auto BestEmail() const noexcept -> std::string;
    [[nodiscard]] virtual auto BestPhoneNumber() const noexcept -> std::string;
    [[nodiscard]] virtual auto BestSocialMediaProfile(
        ClaimType type) const noexcept -> std::string;
    [[nodiscard]] virtual auto BlockchainAddresses() const noexcept
        -> std::vector<contact::BlockchainAddress>;
    // The merged claims; an empty pointer for the null contact.
    [[nodiscard]] virtual auto Data() const noexcept
        -> std::shared_ptr<const ClaimData>;
    // The distinct e-mail values, ascending, joined by ",".
    [[nodiscard]] virtual auto EmailAddresses(bool active) const noexcept
        -> std::string;
    // A payment code, else the stored hex text of the chain's best address
    // claim (not an encoded address), else nothing.
    [[nodiscard]] virtual auto FindPaymentMethod(
        lumvex::blockchain::Type chain,
        util::alloc::Strategy& alloc) const noexcept -> contact::PaymentMethod;
    [[nodiscard]] virtual auto ID() const noexcept -> const base::Identifier&;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto Label() const noexcept -> std::string;
    [[nodiscard]] virtual auto LastUpdated() const noexcept -> util::Time;
    // The null contact writes "invalid".
    virtual auto Name(std::ostream& out) const noexcept -> std::ostream&;
    [[nodiscard]] virtual auto Nyms(bool includeInactive) const noexcept
        -> std::vector<identifier::Nym>;
    [[nodiscard]] virtual auto PhoneNumbers(bool active) const noexcept
        -> std::string;
    [[nodiscard]] virtual auto Print() const noexcept -> std::string;
    // False, with output untouched, for the null contact.
    [[nodiscard]] virtual auto Serialize(
        protobuf::Contact& output) const noexcept -> bool;
    [[nodiscard]] virtual auto SocialMediaProfiles(ClaimType type, bool active)
        const noexcept -> std::string;
    [[nodiscard]] virtual auto SocialMediaProfileTypes() const noexcept
        -> std::set<ClaimType>;
    [[nodiscard]] virtual auto Type() const noexcept -> ClaimType;

    // The address text is decoded by the session's block-chain service and
    // must be valid on chain.
    virtual auto AddBlockchainAddress(
        std::string_view address,
        lumvex::blockchain::Type chain) noexcept -> bool;
    // bytes are not checked against style or chain.
    virtual auto AddBlockchainAddress(
        const lumvex::blockchain::crypto::AddressStyle& style,
        lumvex::blockchain::Type chain,
        const base::Data& bytes) noexcept -> bool;
    virtual auto AddEmail(
        std::string_view value,
        bool primary,
        bool active) noexcept -> bool;
    // False for an invalid nym, or one whose scope type differs from the
    // contact's.
    virtual auto AddNym(const identity::Nym& nym, bool primary) noexcept
        -> bool;
    // Only the relationship claim: the nym is loaded when the contact is
    // next built from its record.
    virtual auto AddNym(const identifier::Nym& id, bool primary) noexcept
        -> bool;
    // Filed under the unit of the code's reference chain.
    virtual auto AddPaymentCode(
        const base::PaymentCode& code,
        bool primary,
        bool active) noexcept -> bool;
    virtual auto AddPaymentCode(
        const base::PaymentCode& code,
        bool primary,
        contract::unittype::UnitType unit,
        bool active) noexcept -> bool;
    virtual auto AddPhoneNumber(
        std::string_view value,
        bool primary,
        bool active) noexcept -> bool;
    virtual auto AddSocialMediaProfile(
        std::string_view value,
        ClaimType type,
        bool primary,
        bool active) noexcept -> bool;
    // Absorbs other: its nyms, merged contacts and claims move here and
    // other points to this contact. The two locks are taken in ascending
    // contact id order, so merges of one pair in both directions at once
    // cannot deadlock.
    virtual auto operator+=(Contact& other) noexcept -> Contact&;
    // Forgets a loaded nym; its relationship claim stays.
    virtual auto RemoveNym(const identifier::Nym& id) noexcept -> bool;
    // Also sets the wallet's alias of each nym of the contact, after the
    // contact's lock is released: the wallet may call back into the contact.
    virtual auto SetLabel(std::string_view label) noexcept -> void;
    // Refreshes the contact from nym; the ids it newly attached are added
    // to changed.
    virtual auto Update(
        const identity::Nym& nym,
        contact::ChangedNyms& changed) noexcept -> bool;

    // The contact's data under its lock; the null contact locks a blank
    // data of its own.
    [[nodiscard]] virtual auto handle() noexcept -> contact::Lock;

    Contact() noexcept = default;
    Contact(const Contact&) = delete;
    Contact(Contact&&) = delete;
    auto operator=(const Contact&) -> Contact& = delete;
    auto operator=(Contact&&) -> Contact& = delete;

    virtual ~Contact() = default;
};
}  // namespace lumvex::base::internal
