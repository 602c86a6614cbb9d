#include "lumvex/v2/base/web_of_trust/imp/claim/SectionPrivate.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/v2/base/web_of_trust/claim/Category.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/imp/claim/CategoryPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::base::web_of_trust::claim
{
namespace
{
// The lowest ContactData version that admits a section of version.
auto data_version(VersionNumber version) noexcept(false) -> VersionNumber
{
    return protobuf::minimum_parent_version(
        protobuf::ContactDataAllowedContactSection(), version, "ContactData",
        "ContactSection");
}
}  // namespace

SectionPrivate::SectionPrivate(
    const web_of_trust::Claimant& claimant,
    SectionType section,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : internal::Section(alloc)
    , claimant_(copy(claimant, alloc))
    , section_type_(section)
    , max_categories_(
          (SectionType::Scope == section)
              ? std::size_t{1}
              : std::numeric_limits<std::size_t>::max())
    , version_(version)
    , claim_index_(IDIndex<claim::Type>::allocator_type{alloc})
    , categories_(alloc)
{
}

SectionPrivate::SectionPrivate(
    const SectionPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Section(alloc)
    , claimant_(copy(rhs.claimant_, alloc))
    , section_type_(rhs.section_type_)
    , max_categories_(rhs.max_categories_)
    , version_(rhs.version_)
    , claim_index_(
          rhs.claim_index_,
          IDIndex<claim::Type>::allocator_type{alloc})
    , categories_(rhs.categories_, alloc)
{
}

auto SectionPrivate::AddItem(internal::Data& data, const Item& item) noexcept(
    false) -> void
{
    auto& category = GetOrCreate(data, item.Type());
    category.Internal().AddItem(data, *this, Item{item});
}

auto SectionPrivate::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::Section>
{
    return util::pmr::unique_ptr<internal::Section>{
        util::pmr::construct<SectionPrivate>(alloc, *this, alloc)};
}

auto SectionPrivate::Erase(internal::Data& data, const ClaimID& id) noexcept(
    false) -> void
{
    // A copy: id may name an item this call destroys.
    const auto key = ClaimID{id};
    const auto i = claim_index_.find(key);

    if (claim_index_.end() == i) { return; }

    const auto type = i->second;
    const auto index = categories_.find(type);

    if (false == index.has_value()) {
        Unregister(data, key);

        return;
    }

    auto& category = categories_.values()[*index];
    category.Internal().Erase(data, *this, key);

    if (category.All().empty()) { categories_.erase(*index); }
}

auto SectionPrivate::get(const ClaimID& id) const noexcept -> const Item&
{
    const auto i = claim_index_.find(id);

    if (claim_index_.end() == i) { return Item::Null(); }

    return get(i->second).get(id);
}

auto SectionPrivate::get(claim::Type type) const noexcept
    -> const claim::Category&
{
    if (const auto index = categories_.find(type); index.has_value()) {
        return categories_.values()[*index];
    }

    return claim::Category::Null();
}

auto SectionPrivate::get(claim::Type type) noexcept -> claim::Category&
{
    if (const auto index = categories_.find(type); index.has_value()) {
        return categories_.values()[*index];
    }

    // The blank category ignores every change.
    return const_cast<claim::Category&>(claim::Category::Null());
}

auto SectionPrivate::GetOrCreate(
    internal::Data& data,
    claim::Type type) noexcept(false) -> claim::Category&
{
    if (const auto index = categories_.find(type); index.has_value()) {
        return categories_.values()[*index];
    }

    if (categories_.size() >= max_categories_) {
        throw std::out_of_range{
            "maximum number of categories (" + std::to_string(max_categories_) +
            ") already reached for section " +
            std::string{print(section_type_)}};
    }

    const auto required = protobuf::contact::RequiredVersion(
        version_, translate(section_type_),
        static_cast<protobuf::ContactItemType>(type));
    raise_version(data, required);
    const auto [index, added] = categories_.insert(
        type, factory::claim_category(
                  claimant_, section_type_, type,
                  {get_allocator(), util::alloc::System()}));

    return categories_.values()[index];
}

template <typename Other>
auto SectionPrivate::merge(internal::Data& data, Other& rhs) noexcept(false)
    -> void
{
    version_ = std::max(version_, rhs.Version());

    for (auto& category : rhs.All()) {
        const auto type = category.Type();

        if (const auto index = categories_.find(type); index.has_value()) {
            categories_.values()[*index].Internal().Merge(
                data, *this, category);
        } else {
            const auto [at, added] = [&] {
                if constexpr (std::is_const_v<Other>) {
                    return categories_.insert(type, category);
                } else {
                    return categories_.insert(type, std::move(category));
                }
            }();

            for (const auto& item : categories_.values()[at].All()) {
                claim_index_.try_emplace(item.ID(), type);
            }
        }
    }

    if (data.IsNull()) { Reindex(data); }
}

auto SectionPrivate::Merge(
    internal::Data& data,
    const claim::Section& rhs) noexcept(false) -> void
{
    merge(data, rhs);
}

auto SectionPrivate::Merge(internal::Data& data, claim::Section& rhs) noexcept(
    false) -> void
{
    merge(data, rhs);
}

auto SectionPrivate::operator==(const internal::Section& rhs) const noexcept
    -> bool
{
    if (rhs.IsNull()) { return false; }
    if (claimant_ != rhs.Claimant()) { return false; }
    if (section_type_ != rhs.Type()) { return false; }
    if (version_ != rhs.Version()) { return false; }

    return std::ranges::equal(All(), rhs.All());
}

auto SectionPrivate::raise_version(
    internal::Data& data,
    VersionNumber version) noexcept(false) -> void
{
    if (version <= version_) { return; }

    version_ = version;
    data.UpdateVersion(data_version(version_));
}

auto SectionPrivate::Register(
    internal::Data& data,
    const ClaimID& id,
    claim::Type type) noexcept(false) -> void
{
    claim_index_.insert_or_assign(id, type);
    data.Register(id, section_type_);
}

auto SectionPrivate::Reindex(internal::Data& data) noexcept(false) -> void
{
    for (auto& category : categories_.values()) {
        category.Internal().Reindex(data, *this);
    }
}

auto SectionPrivate::Serialize(bool withIDs, protobuf::ContactSection& out)
    const noexcept(false) -> void
{
    out.set_version(version_);
    out.set_name(translate(section_type_));

    for (const auto& category : categories_.values()) {
        category.Internal().Serialize(withIDs, out);
    }
}

auto SectionPrivate::Unregister(
    internal::Data& data,
    const ClaimID& id) noexcept(false) -> void
{
    claim_index_.erase(id);
    data.Unregister(id);
}

auto SectionPrivate::UpdateVersion(
    internal::Data& data,
    VersionNumber version) noexcept(false) -> void
{
    raise_version(data, version);
}

SectionPrivate::~SectionPrivate() = default;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::base::web_of_trust::claim::internal
{
auto Section::Serialize(bool withIDs, protobuf::ContactData& out) const
    noexcept(false) -> void
{
    Serialize(withIDs, *out.add_section());
}
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::factory
{
auto claim_category(
    const wot::Claimant& claimant,
    wot::claim::SectionType section,
    wot::claim::Type type,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Category
{
    return wot::claim::Category{
        util::pmr::unique_ptr<wot::claim::internal::Category>{
            util::pmr::construct<wot::claim::CategoryPrivate>(
                alloc.result, claimant, section, type, alloc.result)},
        alloc.result};
}

auto claim_section(
    const wot::Claimant& claimant,
    wot::claim::SectionType section,
    wot::VersionNumber version,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Section
{
    return wot::claim::Section{
        util::pmr::unique_ptr<wot::claim::internal::Section>{
            util::pmr::construct<wot::claim::SectionPrivate>(
                alloc.result, claimant, section, version, alloc.result)},
        alloc.result};
}

auto claim_section(
    const api::Session& session,
    wot::claim::internal::Data& data,
    const wot::Claimant& claimant,
    const protobuf::ContactSection& record,
    util::alloc::Strategy alloc) noexcept(false) -> wot::claim::Section
{
    const auto type = protobuf::translate(record.name());
    auto out = claim_section(claimant, type, record.version(), alloc);

    for (const auto& item : record.item()) {
        out.Internal().AddItem(
            data, claim_item(session.Factory(), item, claimant, type, alloc));
    }

    return out;
}
}  // namespace lumvex::factory
