#include "lumvex/v2/base/web_of_trust/imp/claim/DataPrivate.hpp"

#include <algorithm>
#include <array>
#include <exception>
#include <type_traits>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Category.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Item.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Section.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/ClaimPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/v2/protobuf/contact/Tables.hpp"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"

namespace lumvex::base::web_of_trust::claim
{
namespace
{
// The item a related section keeps: the same claim filed under section.
auto refile(const Item& item, SectionType section) noexcept(false) -> Item
{
    const auto* claim =
        dynamic_cast<const ClaimPrivate*>(&item.AsClaim().Internal());

    if (nullptr == claim) { return Item{}; }

    auto attributes = std::vector<Attribute>{};
    claim->ForEachAttribute([&](auto a) { attributes.emplace_back(a); });
    const auto alloc = util::alloc::Strategy{};

    return factory::claim_item(
        web_of_trust::Claim{factory::Claim(
            claim->Factory(), claim->Claimant(), section, claim->Type(),
            claim->Value(), claim->Subtype(), attributes, claim->Start(),
            claim->Stop(), claim->Version(), alloc)},
        alloc);
}
}  // namespace

auto related_sections(VersionNumber v, SectionType s, claim::Type c) noexcept(
    false) -> RelatedSections
{
    static const auto& table = protobuf::contact::AllowedItemTypes();
    auto out = RelatedSections{};

    if (SectionType::Profile != s) { return out; }

    for (const auto candidate :
         {SectionType::Communication, SectionType::Identifier}) {
        const auto i =
            table.find(protobuf::contact::ItemTypeKey{v, translate(candidate)});

        if (table.end() == i) { continue; }

        if (i->second.contains(static_cast<protobuf::ContactItemType>(c))) {
            out.emplace_back(candidate);
        }
    }

    return out;
}

DataPrivate::DataPrivate(
    const web_of_trust::Claimant& claimant,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : internal::Data(alloc)
    , claimant_(copy(claimant, alloc))
    , version_(version)
    , claim_index_(IDIndex<SectionType>::allocator_type{alloc})
    , sections_(alloc)
{
}

DataPrivate::DataPrivate(const DataPrivate& rhs, allocator_type alloc) noexcept(
    false)
    : internal::Data(alloc)
    , claimant_(copy(rhs.claimant_, alloc))
    , version_(rhs.version_)
    , claim_index_(
          rhs.claim_index_,
          IDIndex<SectionType>::allocator_type{alloc})
    , sections_(rhs.sections_, alloc)
{
}

auto DataPrivate::add_to(SectionType type, const Item& item) noexcept(false)
    -> VersionNumber
{
    auto& section = GetOrCreate(type);
    auto& category = section.Internal().GetOrCreate(*this, item.Type());
    auto copy = (item.Section() == type) ? Item{item} : refile(item, type);

    if (category.All().empty()) {
        category.Internal().AddPrimary(
            *this, section.Internal(), std::move(copy));
    } else {
        category.Internal().AddItem(*this, section.Internal(), std::move(copy));
    }

    return section.Version();
}

auto DataPrivate::AddItem(const Item& item) noexcept(false) -> void
{
    const auto section = item.Section();
    const auto version = add_to(section, item);

    for (const auto related : related_sections(version, section, item.Type())) {
        add_to(related, item);
    }
}

template <typename Sections>
auto DataPrivate::add_sections(Sections sections) noexcept(false) -> void
{
    for (auto& section : sections) { merge(section); }

    reindex();
}

auto DataPrivate::AddSections(
    std::span<const claim::Section> sections) noexcept(false) -> void
{
    add_sections(sections);
}

auto DataPrivate::AddSections(std::span<claim::Section> sections) noexcept(
    false) -> void
{
    add_sections(sections);
}

auto DataPrivate::clear() noexcept -> void
{
    claim_index_.clear();
    sections_.clear();
}

auto DataPrivate::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::Data>
{
    return util::pmr::unique_ptr<internal::Data>{
        util::pmr::construct<DataPrivate>(alloc, *this, alloc)};
}

auto DataPrivate::Erase(const ClaimID& id) noexcept(false) -> void
{
    // A copy: id may name an item this call destroys.
    const auto key = ClaimID{id};
    const auto i = claim_index_.find(key);

    if (claim_index_.end() == i) { return; }

    const auto index = sections_.find(i->second);

    if (false == index.has_value()) { return; }

    auto& section = sections_.values()[*index];
    section.Internal().Erase(*this, key);

    if (section.All().empty()) { sections_.erase(*index); }
}

auto DataPrivate::get(const ClaimID& id) const noexcept -> const Item&
{
    const auto i = claim_index_.find(id);

    if (claim_index_.end() == i) { return Item::Null(); }

    return get(i->second).get(id);
}

auto DataPrivate::get(SectionType type) const noexcept -> const claim::Section&
{
    if (const auto index = sections_.find(type); index.has_value()) {
        return sections_.values()[*index];
    }

    return claim::Section::Null();
}

auto DataPrivate::get(SectionType type) noexcept -> claim::Section&
{
    if (const auto index = sections_.find(type); index.has_value()) {
        return sections_.values()[*index];
    }

    // The blank section ignores every change.
    return const_cast<claim::Section&>(claim::Section::Null());
}

auto DataPrivate::GetOrCreate(SectionType type) noexcept(false)
    -> claim::Section&
{
    if (const auto index = sections_.find(type); index.has_value()) {
        return sections_.values()[*index];
    }

    const auto [data, section] =
        protobuf::contact::RequiredVersion(version_, translate(type));
    version_ = std::max(version_, data);
    const auto [index, added] = sections_.insert(
        type, factory::claim_section(
                  claimant_, type, section,
                  {get_allocator(), util::alloc::System()}));

    return sections_.values()[index];
}

template <typename Other>
auto DataPrivate::merge(Other& rhs) noexcept(false) -> void
{
    const auto type = rhs.Type();

    if (const auto index = sections_.find(type); index.has_value()) {
        sections_.values()[*index].Internal().Merge(*this, rhs);

        return;
    }

    const auto [at, added] = [&] {
        if constexpr (std::is_const_v<Other>) {
            return sections_.insert(type, rhs);
        } else {
            return sections_.insert(type, std::move(rhs));
        }
    }();
    auto& inserted = sections_.values()[at];
    inserted.Internal().UpdateVersion(
        *this,
        protobuf::contact::RequiredVersion(version_, translate(type)).second);

    for (const auto& category : inserted.All()) {
        for (const auto& item : category.All()) {
            claim_index_.try_emplace(item.ID(), type);
        }
    }
}

auto DataPrivate::Merge(const claim::Data& rhs) noexcept(false) -> void
{
    version_ = std::max(version_, rhs.Version());

    for (const auto& section : rhs.All()) { merge(section); }

    reindex();
}

auto DataPrivate::Merge(claim::Data& rhs) noexcept(false) -> void
{
    version_ = std::max(version_, rhs.Version());

    for (auto& section : rhs.All()) { merge(section); }

    reindex();
}

auto DataPrivate::operator==(const internal::Data& rhs) const noexcept -> bool
{
    if (rhs.IsNull()) { return false; }
    if (claimant_ != rhs.Claimant()) { return false; }
    if (version_ != rhs.Version()) { return false; }

    const auto mine = All();
    const auto theirs = rhs.All();

    if (mine.size() != theirs.size()) { return false; }

    for (auto i = std::size_t{0}; i < mine.size(); ++i) {
        if (false == (mine[i] == theirs[i])) { return false; }
    }

    return true;
}

auto DataPrivate::Register(const ClaimID& id, SectionType type) noexcept(false)
    -> void
{
    claim_index_.insert_or_assign(id, type);
}

auto DataPrivate::reindex() noexcept(false) -> void
{
    for (auto& section : sections_.values()) {
        section.Internal().Reindex(*this);
    }
}

auto DataPrivate::Serialize(bool withIDs, protobuf::ContactData& out) const
    noexcept(false) -> void
{
    out.set_version(version_);

    for (const auto& section : sections_.values()) {
        section.Internal().Serialize(withIDs, out);
    }
}

auto DataPrivate::Unregister(const ClaimID& id) noexcept -> void
{
    claim_index_.erase(id);
}

auto DataPrivate::UpdateVersion(VersionNumber version) noexcept -> void
{
    version_ = std::max(version_, version);
}

DataPrivate::~DataPrivate() = default;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::base::web_of_trust::claim::internal
{
auto Data::add_item(
    const api::Session& session,
    SectionType s,
    claim::Type type,
    std::string_view value,
    bool& primary,
    bool active,
    std::string_view subtype,
    Time start,
    Time end,
    IDs& ids) noexcept(false) -> VersionNumber
{
    static constexpr auto primary_active =
        std::array{Attribute::Primary, Attribute::Active};
    static constexpr auto active_only = std::array{Attribute::Active};
    auto& section = GetOrCreate(s);
    auto& category = section.Internal().GetOrCreate(*this, type);

    if (category.Internal().NeedPrimary()) { primary = true; }

    const auto attributes = [&]() -> std::span<const Attribute> {
        if (primary) { return primary_active; }
        if (active) { return active_only; }

        return {};
    }();
    const auto& id = category.Internal().AddItem(
        session, *this, section.Internal(), section.Version(), value,
        attributes, subtype, start, end);
    ids.emplace_back(id);

    return section.Version();
}

auto Data::AddItem(
    const api::Session& session,
    SectionType s,
    claim::Type type,
    std::string_view value,
    bool primary,
    bool active,
    std::string_view subtype,
    Time start,
    Time end) noexcept(false) -> void
{
    auto ids = IDs{};
    AddItem(session, s, type, value, primary, active, subtype, start, end, ids);
}

auto Data::AddItem(
    const api::Session& session,
    SectionType s,
    claim::Type type,
    std::string_view value,
    bool primary,
    bool active,
    std::string_view subtype,
    Time start,
    Time end,
    IDs& ids) noexcept(false) -> void
{
    const auto version = add_item(
        session, s, type, value, primary, active, subtype, start, end, ids);

    for (const auto related : related_sections(version, s, type)) {
        add_item(
            session, related, type, value, primary, active, subtype, start, end,
            ids);
    }
}

auto Data::AddPaymentCode(
    const api::Session& session,
    const base::PaymentCode& code,
    contract::unittype::UnitType unit,
    bool primary,
    bool active,
    IDs& ids) noexcept(false) -> void
{
    add_item(
        session, SectionType::Procedure, contract::UnitToClaim(unit),
        code.AsBase58(), primary, active, {}, {}, {}, ids);
}

auto Data::Print() const noexcept -> std::string
{
    try {
        auto record = protobuf::ContactData{};
        Serialize(false, record);

        return protobuf::to_json(record);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto Data::Scope() const noexcept -> const claim::Category&
{
    const auto categories = get(SectionType::Scope).All();

    if (categories.empty()) { return claim::Category::Null(); }

    return categories.front();
}
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::factory
{
auto claim_data(
    const wot::Claimant& claimant,
    wot::VersionNumber version,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Data
{
    return wot::claim::Data{
        util::pmr::unique_ptr<wot::claim::internal::Data>{
            util::pmr::construct<wot::claim::DataPrivate>(
                alloc.result, claimant, version, alloc.result)},
        alloc.result};
}

auto claim_data(
    const api::Session& session,
    const wot::Claimant& claimant,
    const protobuf::ContactData& record,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Data
{
    auto out = claim_data(claimant, record.version(), alloc);
    auto& data = out.Internal();
    auto sections = std::pmr::vector<wot::claim::Section>{alloc.result};
    sections.reserve(static_cast<std::size_t>(record.section_size()));

    for (const auto& section : record.section()) {
        sections.emplace_back(
            claim_section(session, data, claimant, section, alloc));
    }

    data.AddSections(std::span<wot::claim::Section>{sections});

    return out;
}
}  // namespace lumvex::factory
