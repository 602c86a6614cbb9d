#include "lumvex/base/Contact.hpp"

#include <ostream>
#include <sstream>
#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/contact/Contact.internal.hpp"
#include "lumvex/v2/base/contact/Data.hpp"
#include "lumvex/v2/base/contact/Session.hpp"

namespace lumvex::base::internal
{
auto Contact::Null() noexcept -> std::shared_ptr<Contact>
{
    // Never destroyed: a handle may still reach it at exit.
    static const auto* null =
        new std::shared_ptr<Contact>{std::make_shared<Contact>()};

    return *null;
}

auto Contact::ExtractLabel(const identity::Nym& nym) noexcept -> std::string
{
    return std::string{contact::nym_claims(nym).Name()};
}

auto Contact::ExtractType(const identity::Nym& nym) noexcept -> ClaimType
{
    return contact::nym_claims(nym).Scope();
}

auto Contact::AssociatedPaymentCodes(
    util::alloc::Strategy& alloc) const noexcept -> contact::PaymentCodes
{
    return contact::PaymentCodes{alloc.result};
}

auto Contact::AssociatedPaymentCodes(
    lumvex::blockchain::Type,
    util::alloc::Strategy& alloc) const noexcept -> contact::PaymentCodes
{
    return contact::PaymentCodes{alloc.result};
}

auto Contact::BestEmail() const noexcept -> std::string
{
    return {};
}

auto Contact::BestPhoneNumber() const noexcept -> std::string
{
    return {};
}

auto Contact::BestSocialMediaProfile(ClaimType) const noexcept -> std::string
{
    return {};
}

auto Contact::BlockchainAddresses() const noexcept
    -> std::vector<contact::BlockchainAddress>
{
    return {};
}

auto Contact::Data() const noexcept -> std::shared_ptr<const ClaimData>
{
    return {};
}

auto Contact::EmailAddresses(bool) const noexcept -> std::string
{
    return {};
}

auto Contact::FindPaymentMethod(
    lumvex::blockchain::Type,
    util::alloc::Strategy&) const noexcept -> contact::PaymentMethod
{
    return {};
}

auto Contact::ID() const noexcept -> const base::Identifier&
{
    return base::Identifier::Null();
}

auto Contact::IsValid() const noexcept -> bool
{
    return false;
}

auto Contact::Label() const noexcept -> std::string
{
    return {};
}

auto Contact::LastUpdated() const noexcept -> util::Time
{
    return {};
}

auto Contact::Name(std::ostream& out) const noexcept -> std::ostream&
{
    return out << "invalid";
}

auto Contact::Nyms(bool) const noexcept -> std::vector<identifier::Nym>
{
    return {};
}

auto Contact::PhoneNumbers(bool) const noexcept -> std::string
{
    return {};
}

auto Contact::Print() const noexcept -> std::string
{
    return {};
}

auto Contact::Serialize(protobuf::Contact&) const noexcept -> bool
{
    return false;
}

auto Contact::SocialMediaProfiles(ClaimType, bool) const noexcept -> std::string
{
    return {};
}

auto Contact::SocialMediaProfileTypes() const noexcept -> std::set<ClaimType>
{
    return {};
}

auto Contact::Type() const noexcept -> ClaimType
{
    return {};
}

auto Contact::AddBlockchainAddress(
    std::string_view,
    lumvex::blockchain::Type) noexcept -> bool
{
    return false;
}

auto Contact::AddBlockchainAddress(
    const lumvex::blockchain::crypto::AddressStyle&,
    lumvex::blockchain::Type,
    const base::Data&) noexcept -> bool
{
    return false;
}

auto Contact::AddEmail(std::string_view, bool, bool) noexcept -> bool
{
    return false;
}

auto Contact::AddNym(const identity::Nym&, bool) noexcept -> bool
{
    return false;
}

auto Contact::AddNym(const identifier::Nym&, bool) noexcept -> bool
{
    return false;
}

auto Contact::AddPaymentCode(const base::PaymentCode&, bool, bool) noexcept
    -> bool
{
    return false;
}

auto Contact::AddPaymentCode(
    const base::PaymentCode&,
    bool,
    contract::unittype::UnitType,
    bool) noexcept -> bool
{
    return false;
}

auto Contact::AddPhoneNumber(std::string_view, bool, bool) noexcept -> bool
{
    return false;
}

auto Contact::AddSocialMediaProfile(
    std::string_view,
    ClaimType,
    bool,
    bool) noexcept -> bool
{
    return false;
}

auto Contact::operator+=(Contact&) noexcept -> Contact&
{
    return *this;
}

auto Contact::RemoveNym(const identifier::Nym&) noexcept -> bool
{
    return false;
}

auto Contact::SetLabel(std::string_view) noexcept -> void {}

auto Contact::Update(const identity::Nym&, contact::ChangedNyms&) noexcept
    -> bool
{
    return false;
}

auto Contact::handle() noexcept -> contact::Lock
{
    // Never destroyed, like the null contact itself.
    static auto* mutex = new std::mutex{};
    static auto* blank = new contact::Data{};

    return {*mutex, *blank};
}
}  // namespace lumvex::base::internal

namespace lumvex::base
{
Contact::Contact(std::shared_ptr<internal::Contact> imp) noexcept
    : imp_(imp)
{
    if (false == static_cast<bool>(imp)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

Contact::Contact(const Contact& rhs) noexcept
    : imp_(rhs.imp_)
{
}

auto Contact::AssociatedPaymentCodes(
    util::alloc::Strategy& alloc) const noexcept -> contact::PaymentCodes
{
    return Internal()->AssociatedPaymentCodes(alloc);
}

auto Contact::AssociatedPaymentCodes(
    blockchain::Type chain,
    util::alloc::Strategy& alloc) const noexcept -> contact::PaymentCodes
{
    return Internal()->AssociatedPaymentCodes(chain, alloc);
}

auto Contact::Data() const noexcept
    -> std::shared_ptr<const web_of_trust::claim::Data>
{
    return Internal()->Data();
}

auto Contact::FindPaymentMethod(
    blockchain::Type chain,
    util::alloc::Strategy& alloc) const noexcept -> contact::PaymentMethod
{
    return Internal()->FindPaymentMethod(chain, alloc);
}

auto Contact::FindPaymentMethod(blockchain::Type chain) const noexcept
    -> contact::PaymentMethod
{
    auto alloc =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};

    return FindPaymentMethod(chain, alloc);
}

auto Contact::ID() const noexcept -> const base::Identifier&
{
    return Internal()->ID();
}

auto Contact::Internal() const noexcept -> std::shared_ptr<internal::Contact>
{
    if (auto out = imp_.lock(); out) { return out; }

    return internal::Contact::Null();
}

auto Contact::IsValid() const noexcept -> bool
{
    return Internal()->IsValid();
}

auto Contact::Label() const noexcept -> std::string
{
    return Internal()->Label();
}

auto Contact::LastUpdated() const noexcept -> util::Time
{
    return Internal()->LastUpdated();
}

auto Contact::Name() const noexcept -> std::string
{
    auto imp = imp_.lock();

    if (false == static_cast<bool>(imp)) { return {}; }

    auto out = std::stringstream{};
    imp->Name(out);

    return out.str();
}

auto Contact::Null() noexcept -> const Contact&
{
    static const auto* null = new Contact{internal::Contact::Null()};

    return *null;
}

auto Contact::Nyms(bool includeInactive) const noexcept
    -> std::vector<identifier::Nym>
{
    return Internal()->Nyms(includeInactive);
}

Contact::~Contact() = default;
}  // namespace lumvex::base
