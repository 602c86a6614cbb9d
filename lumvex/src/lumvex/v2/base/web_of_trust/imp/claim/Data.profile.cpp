// The profile operations of claim data: where each kind of claim lives, and
// the typed values (identifiers, payment codes, unit types) turned into
// claim values and back.

#include <array>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Category.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Section.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/v2/protobuf/contact/Tables.hpp"

namespace lumvex::base::web_of_trust::claim
{
namespace
{
constexpr auto email_ = static_cast<claim::Type>(protobuf::CITEMTYPE_EMAIL);
constexpr auto phone_ = static_cast<claim::Type>(protobuf::CITEMTYPE_PHONE);
constexpr auto notary_ = static_cast<claim::Type>(protobuf::CITEMTYPE_LUMVEX);
constexpr auto unknown_ = static_cast<claim::Type>(protobuf::CITEMTYPE_UNKNOWN);

// Runs f; an exception is logged with the caller's position and gives
// false.
template <typename F>
auto guarded(const std::source_location& location, F f) noexcept -> bool
{
    try {
        f();

        return true;
    } catch (const std::exception& e) {
        util::LogError()(location)(e.what()).Flush();

        return false;
    }
}

template <typename F>
auto read(F f) noexcept -> decltype(f())
{
    try {
        return f();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace

auto Data::AddContract(
    const api::Session& session,
    const identifier::UnitDefinition& id,
    contract::unittype::UnitType unit,
    bool primary,
    bool active) noexcept -> bool
{
    return guarded(LVX_LOC, [&] {
        imp_->AddItem(
            session, SectionType::Contract, contract::UnitToClaim(unit),
            id.AsBase58(session.Crypto()), primary, active, {}, {}, {});
    });
}

auto Data::AddEmail(
    const api::Session& session,
    std::string_view value,
    bool primary,
    bool active) noexcept -> bool
{
    return guarded(LVX_LOC, [&] {
        imp_->AddItem(
            session, SectionType::Communication, email_, value, primary, active,
            {}, {}, {});
    });
}

auto Data::AddItem(const Item& item) noexcept -> bool
{
    return guarded(LVX_LOC, [&] { imp_->AddItem(item); });
}

auto Data::AddItem(const web_of_trust::Claim& claim) noexcept -> bool
{
    return guarded(LVX_LOC, [&] {
        imp_->AddItem(factory::claim_item(
            claim, {get_allocator(), util::alloc::System()}));
    });
}

auto Data::AddPaymentCode(
    const api::Session& session,
    const base::PaymentCode& code,
    contract::unittype::UnitType unit,
    bool primary,
    bool active) noexcept -> bool
{
    return guarded(LVX_LOC, [&] {
        auto ids = internal::Data::IDs{};
        imp_->AddPaymentCode(session, code, unit, primary, active, ids);
    });
}

auto Data::AddPhoneNumber(
    const api::Session& session,
    std::string_view value,
    bool primary,
    bool active) noexcept -> bool
{
    return guarded(LVX_LOC, [&] {
        imp_->AddItem(
            session, SectionType::Communication, phone_, value, primary, active,
            {}, {}, {});
    });
}

auto Data::AddPreferredNotary(
    const api::Session& session,
    const identifier::Notary& id,
    bool primary,
    bool active) noexcept -> bool
{
    return guarded(LVX_LOC, [&] {
        imp_->AddItem(
            session, SectionType::Communication, notary_,
            id.AsBase58(session.Crypto()), primary, active, {}, {}, {});
    });
}

auto Data::AddSocialMediaProfile(
    const api::Session& session,
    std::string_view value,
    claim::Type type,
    bool primary,
    bool active) noexcept -> bool
{
    return guarded(LVX_LOC, [&] {
        imp_->AddItem(
            session, SectionType::Profile, type, value, primary, active, {}, {},
            {});
    });
}

auto Data::AllowedSocialMediaProfileTypes() noexcept(false)
    -> std::set<claim::Type>
{
    const auto& table = protobuf::contact::AllowedItemTypes();
    auto out = std::set<claim::Type>{};
    const auto i = table.find(
        protobuf::contact::ItemTypeKey{6U, protobuf::CONTACTSECTION_PROFILE});

    if (table.end() != i) {
        for (const auto type : i->second) {
            out.emplace(static_cast<claim::Type>(type));
        }
    }

    return out;
}

auto Data::BestEmail() const noexcept -> std::string
{
    return read([&] {
        return get(SectionType::Communication, email_).Internal().ReadBest();
    });
}

auto Data::BestPaymentCode(
    const api::Session& session,
    contract::unittype::UnitType unit,
    util::alloc::Strategy alloc) const noexcept -> base::PaymentCode
{
    const auto value = read([&] {
        return get(SectionType::Procedure, contract::UnitToClaim(unit))
            .Internal()
            .ReadBest();
    });

    return session.Factory().PaymentCodeFromBase58(value, alloc);
}

auto Data::BestPhoneNumber() const noexcept -> std::string
{
    return read([&] {
        return get(SectionType::Communication, phone_).Internal().ReadBest();
    });
}

auto Data::BestSocialMediaProfile(claim::Type type) const noexcept
    -> std::string
{
    return read(
        [&] { return get(SectionType::Profile, type).Internal().ReadBest(); });
}

auto Data::contains(
    SectionType section,
    claim::Type type,
    std::string_view value) const noexcept -> bool
{
    return get(section, type).contains(value);
}

auto Data::Contracts(
    const api::Session& session,
    contract::unittype::UnitType unit,
    bool onlyActive) const noexcept -> std::set<identifier::UnitDefinition>
{
    return read([&] {
        auto out = std::set<identifier::UnitDefinition>{};
        const auto values =
            get(SectionType::Contract, contract::UnitToClaim(unit))
                .Internal()
                .ReadAll(onlyActive);

        for (const auto& value : values) {
            out.emplace(session.Factory().UnitIDFromBase58(value));
        }

        return out;
    });
}

auto Data::EmailAddresses(bool onlyActive) const noexcept
    -> std::set<std::string>
{
    return read([&] {
        return get(SectionType::Communication, email_)
            .Internal()
            .ReadAll(onlyActive);
    });
}

auto Data::Erase(const ClaimID& id) noexcept -> bool
{
    return guarded(LVX_LOC, [&] { imp_->Erase(id); });
}

auto Data::Merge(const Data& rhs) noexcept -> bool
{
    return guarded(LVX_LOC, [&] { imp_->Merge(rhs); });
}

auto Data::Name() const noexcept -> std::string
{
    return read([&] { return imp_->Scope().Internal().ReadBest(); });
}

auto Data::PhoneNumbers(bool onlyActive) const noexcept -> std::set<std::string>
{
    return read([&] {
        return get(SectionType::Communication, phone_)
            .Internal()
            .ReadAll(onlyActive);
    });
}

auto Data::PreferredNotary(const api::Session& session) const noexcept
    -> identifier::Notary
{
    return session.Factory().NotaryIDFromBase58(
        get(SectionType::Communication, notary_).Best().Value());
}

auto Data::Print() const noexcept -> std::string
{
    return imp_->Print();
}

auto Data::Scope() const noexcept -> claim::Type
{
    const auto& scope = imp_->Scope();

    return scope.IsNull() ? unknown_ : scope.Type();
}

auto Data::SetName(
    const api::Session& session,
    std::string_view name,
    bool primary) noexcept -> bool
{
    return guarded(LVX_LOC, [&] {
        if (get(SectionType::Scope).IsNull()) {
            throw std::invalid_argument{"scope not set"};
        }

        imp_->AddItem(
            session, SectionType::Scope, Scope(), name, primary, true, {}, {},
            {});
    });
}

auto Data::SetScope(
    const api::Session& session,
    claim::Type type,
    std::string_view name) noexcept -> bool
{
    static constexpr auto attributes =
        std::array{Attribute::Primary, Attribute::Active};

    return guarded(LVX_LOC, [&] {
        auto& section = imp_->GetOrCreate(SectionType::Scope);

        if (const auto existing = section.All();
            (false == existing.empty()) && (existing.front().Type() != type)) {
            throw std::invalid_argument{
                std::string{"requested scope "}
                    .append(print(type))
                    .append(" conflicts with existing scope ")
                    .append(print(existing.front().Type()))};
        }

        auto& category = section.Internal().GetOrCreate(*imp_, type);
        category.Internal().AddItem(
            session, *imp_, section.Internal(), section.Version(), name,
            attributes, {}, {}, {});
    });
}

auto Data::SocialMediaProfiles(claim::Type type, bool onlyActive) const noexcept
    -> std::set<std::string>
{
    return read([&] {
        return get(SectionType::Profile, type).Internal().ReadAll(onlyActive);
    });
}
}  // namespace lumvex::base::web_of_trust::claim
