#include "lumvex/v2/base/web_of_trust/imp/claim/CategoryPrivate.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Item.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Section.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::base::web_of_trust::claim
{
CategoryPrivate::CategoryPrivate(
    const web_of_trust::Claimant& claimant,
    SectionType section,
    claim::Type type,
    allocator_type alloc) noexcept(false)
    : internal::Category(alloc)
    , claimant_(copy(claimant, alloc))
    , section_type_(section)
    , claim_type_(type)
    , primary_(alloc)
    , items_(alloc)
{
}

CategoryPrivate::CategoryPrivate(
    const CategoryPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Category(alloc)
    , claimant_(copy(rhs.claimant_, alloc))
    , section_type_(rhs.section_type_)
    , claim_type_(rhs.claim_type_)
    , primary_(rhs.primary_, alloc)
    , items_(rhs.items_, alloc)
{
}

auto CategoryPrivate::add_item(
    internal::Data& data,
    internal::Section& section,
    Item&& item) noexcept(false) -> const ClaimID&
{
    const auto key = ClaimID{item.ID()};
    const auto [index, added] = items_.insert(key, std::move(item));
    const auto& id = items_.keys()[index];
    const auto& stored = items_.values()[index];
    section.Register(data, id, claim_type_);
    section.UpdateVersion(
        data, protobuf::minimum_parent_version(
                  protobuf::ContactSectionAllowedItem(), stored.Version(),
                  "ContactSection", "ContactItem"));

    return items_.keys()[index];
}

auto CategoryPrivate::AddItem(
    internal::Data& data,
    internal::Section& section,
    Item item) noexcept(false) -> const ClaimID&
{
    if (item.IsNull()) { return Identifier::Null(); }

    validate_and_normalize(false, item);

    if (item.HasAttribute(Attribute::Primary)) {
        return AddPrimary(data, section, std::move(item));
    }

    return add_item(data, section, std::move(item));
}

auto CategoryPrivate::AddPrimary(
    internal::Data& data,
    internal::Section& section,
    Item item) noexcept(false) -> const ClaimID&
{
    if (item.IsNull()) { return Identifier::Null(); }

    validate_and_normalize(true, item);
    auto previous = ClaimID{primary_};
    primary_ = item.ID();

    try {
        const auto& out = add_item(data, section, std::move(item));
        strip_primary();

        return out;
    } catch (...) {
        primary_ = std::move(previous);

        throw;
    }
}

auto CategoryPrivate::Best() const noexcept -> const Item&
{
    const auto items = items_.values();

    if (items.empty()) { return Item::Null(); }

    if (primary_.empty()) {
        for (const auto& item : items) {
            if (is_active(item)) { return item; }
        }

        return items.front();
    }

    return get(primary_);
}

auto CategoryPrivate::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::Category>
{
    return util::pmr::unique_ptr<internal::Category>{
        util::pmr::construct<CategoryPrivate>(alloc, *this, alloc)};
}

auto CategoryPrivate::contains(std::string_view value) const noexcept -> bool
{
    for (const auto& item : items_.values()) {
        if (item.Value() == value) { return true; }
    }

    return false;
}

auto CategoryPrivate::Erase(
    internal::Data& data,
    internal::Section& section,
    const ClaimID& id) noexcept(false) -> void
{
    const auto key = ClaimID{id};
    section.Unregister(data, key);

    if (const auto index = items_.find(key); index.has_value()) {
        items_.erase(*index);
    }
}

auto CategoryPrivate::get(const ClaimID& id) const noexcept -> const Item&
{
    if (const auto index = items_.find(id); index.has_value()) {
        return items_.values()[*index];
    }

    return Item::Null();
}

template <typename Items>
auto CategoryPrivate::merge(
    internal::Data& data,
    internal::Section& section,
    const ClaimID& primary,
    Items& rhs) noexcept(false) -> void
{
    if (primary_.empty()) { primary_ = primary; }

    for (const auto& item : rhs) { items_.insert(ClaimID{item.ID()}, item); }

    strip_primary();

    if (data.IsNull()) { Reindex(data, section); }
}

auto CategoryPrivate::Merge(
    internal::Data& data,
    internal::Section& section,
    const claim::Category& rhs) noexcept(false) -> void
{
    const auto items = rhs.All();
    merge(data, section, rhs.Internal().PrimaryID(), items);
}

// The items are copied: a category merged this way stays whole, since
// nothing here can empty it of the items it would give up.
auto CategoryPrivate::Merge(
    internal::Data& data,
    internal::Section& section,
    claim::Category& rhs) noexcept(false) -> void
{
    Merge(data, section, std::as_const(rhs));
}

auto CategoryPrivate::operator==(const internal::Category& rhs) const noexcept
    -> bool
{
    if (rhs.IsNull()) { return false; }
    if (claimant_ != rhs.Claimant()) { return false; }
    if (section_type_ != rhs.Section()) { return false; }
    if (claim_type_ != rhs.Type()) { return false; }
    if (primary_ != rhs.PrimaryID()) { return false; }

    return std::ranges::equal(
        All(), rhs.All(), [](const auto& mine, const auto& theirs) {
            return mine.CompareExact(theirs);
        });
}

auto CategoryPrivate::Primary() const noexcept -> const Item&
{
    if (primary_.empty()) { return Item::Null(); }

    return get(primary_);
}

auto CategoryPrivate::Reindex(
    internal::Data& data,
    internal::Section& section) noexcept(false) -> void
{
    for (const auto& id : items_.keys()) {
        section.Register(data, id, claim_type_);
    }
}

auto CategoryPrivate::Serialize(bool withIDs, protobuf::ContactSection& out)
    const noexcept(false) -> void
{
    if (const auto name = protobuf::translate(out.name());
        name != section_type_) {
        throw std::invalid_argument{
            std::string{"wrong section type in output object: "}
                .append(print(name))
                .append(", expected: ")
                .append(print(section_type_))};
    }

    for (const auto& item : items_.values()) {
        if (false == item.Internal().Serialize(*out.add_item(), withIDs)) {
            throw std::runtime_error{"serialization error"};
        }
    }
}

auto CategoryPrivate::strip_primary() noexcept -> void
{
    for (auto& item : items_.values()) {
        if (item.HasAttribute(Attribute::Primary) && (item.ID() != primary_)) {
            item.Remove(Attribute::Primary);
        }
    }
}

auto CategoryPrivate::validate_and_normalize(bool primary, Item& item) const
    noexcept(false) -> void
{
    if (item.Section() != section_type_) {
        throw std::invalid_argument{
            std::string{"attempting to add claim in section "}
                .append(print(item.Section()))
                .append(" to section ")
                .append(print(section_type_))};
    }

    if (item.Type() != claim_type_) {
        throw std::invalid_argument{
            std::string{"attempting to add claim of category "}
                .append(print(item.Type()))
                .append(" to category ")
                .append(print(claim_type_))};
    }

    if (SectionType::Scope == section_type_) {
        if (items_.empty() || primary) { item.Add(Attribute::Primary); }
    } else if (primary) {
        item.Add(Attribute::Primary);
    }
}

CategoryPrivate::~CategoryPrivate() = default;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::base::web_of_trust::claim::internal
{
auto Category::AddItem(
    const api::Session& session,
    Data& data,
    internal::Section& section,
    VersionNumber sectionVersion,
    std::string_view value,
    std::span<const Attribute> attributes,
    std::string_view subtype,
    Time start,
    Time end) noexcept(false) -> const ClaimID&
{
    const auto version = protobuf::lowest_allowed_version(
        protobuf::ContactSectionAllowedItem(), sectionVersion, "ContactSection",
        "ContactItem");
    const auto alloc =
        util::alloc::Strategy{get_allocator(), util::alloc::System()};
    auto item = factory::claim_item(
        web_of_trust::Claim{factory::Claim(
            session.Factory(), Claimant(), Section(), Type(), value, subtype,
            attributes, start, end, version, alloc)},
        alloc);

    return AddItem(data, section, std::move(item));
}

auto Category::ReadAll(bool onlyActive) const noexcept(false)
    -> std::set<std::string>
{
    auto out = std::set<std::string>{};

    for (const auto& item : All()) {
        if (onlyActive && (false == is_active(item))) { continue; }

        out.emplace(item.Value());
    }

    return out;
}

auto Category::ReadBest() const noexcept(false) -> std::string
{
    return std::string{Best().Value()};
}
}  // namespace lumvex::base::web_of_trust::claim::internal
