#pragma once

// An address-book contact as everybody but the contacts service sees it: a
// weak handle on the contact the service keeps. Each call pins the contact
// for its duration; once the service has dropped it, the handle answers as
// the null contact (empty answers, false, nothing).

#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::internal
{
class Contact;
}  // namespace lumvex::base::internal

namespace lumvex::base::web_of_trust::claim
{
class Data;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::base::contact
{
// How to pay a contact on one chain: nothing, an address claim's value as it
// is stored (the hex text of the address bytes, not an address text: payers
// encode an address from BlockchainAddresses), or a payment code.
using PaymentMethod =
    std::variant<std::monostate, std::pmr::string, base::PaymentCode>;
// Ascending in the codes' own order; equal codes are held once.
using PaymentCodes = std::pmr::set<base::PaymentCode>;
}  // namespace lumvex::base::contact

namespace lumvex::base
{
class Contact
{
public:
    // A handle on the null contact, made once.
    static auto Null() noexcept -> const Contact&;

    // The payment codes of the contact's active nyms and of its payment-code
    // claims, on alloc's result allocator.
    [[nodiscard]] auto AssociatedPaymentCodes(
        util::alloc::Strategy& alloc) const noexcept -> contact::PaymentCodes;
    // Those usable on chain: nyms' codes of a version the chain allows, and
    // claimed codes of the chain's unit and of its codes' reference chains.
    [[nodiscard]] auto AssociatedPaymentCodes(
        blockchain::Type chain,
        util::alloc::Strategy& alloc) const noexcept -> contact::PaymentCodes;
    // The contact's claims merged with those of its nyms; empty once the
    // contact is gone. The tree is never changed after it is handed out.
    [[nodiscard]] auto Data() const noexcept
        -> std::shared_ptr<const web_of_trust::claim::Data>;
    // A payment code for chain when there is one (the chain's own unit
    // first, then its reference chains), else the value of the chain's best
    // address claim as it is stored: the hex text of the address bytes, not
    // an address a payer can use as it is (payers encode one from
    // BlockchainAddresses), else nothing.
    [[nodiscard]] auto FindPaymentMethod(
        blockchain::Type chain,
        util::alloc::Strategy& alloc) const noexcept -> contact::PaymentMethod;
    // The same on the system allocator.
    [[nodiscard]] auto FindPaymentMethod(blockchain::Type chain) const noexcept
        -> contact::PaymentMethod;
    // Valid while the contacts service keeps the contact; the blank
    // identifier once it is gone.
    [[nodiscard]] auto ID() const noexcept -> const Identifier&;
    // The contact, or the null contact once it is gone.
    [[nodiscard]] auto Internal() const noexcept
        -> std::shared_ptr<internal::Contact>;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto Label() const noexcept -> std::string;
    // The time of the last refresh from a nym; the epoch when unknown.
    [[nodiscard]] auto LastUpdated() const noexcept -> util::Time;
    // Label, known name, payment code or nym id, whichever comes first;
    // empty text once the contact is gone.
    [[nodiscard]] auto Name() const noexcept -> std::string;
    // The contact's nyms, primary first.
    [[nodiscard]] auto Nyms(bool includeInactive = false) const noexcept
        -> std::vector<identifier::Nym>;

    // An empty imp ends the process.
    explicit Contact(std::shared_ptr<internal::Contact> imp) noexcept;
    Contact(const Contact& rhs) noexcept;
    Contact(Contact&&) = delete;
    auto operator=(const Contact&) -> Contact& = delete;
    auto operator=(Contact&&) -> Contact& = delete;

    ~Contact();

private:
    std::weak_ptr<internal::Contact> imp_;
};
}  // namespace lumvex::base

namespace lumvex
{
using base::Contact;
}  // namespace lumvex
