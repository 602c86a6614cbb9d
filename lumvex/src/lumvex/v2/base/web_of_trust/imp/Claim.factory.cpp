// The claim makers, and their installation as the object factory's claim
// forms (v2/api/factory/ClaimMakers.hpp).

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/protobuf/Claim.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/factory/ClaimMakers.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/ClaimPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

namespace lumvex::factory
{
namespace
{
// Record times are whole seconds since the epoch; a negative one is
// refused.
auto read_time(std::int64_t seconds) noexcept(false) -> wot::Time
{
    if (0 > seconds) {
        throw std::invalid_argument{
            "negative time " + std::to_string(seconds) + " in claim record"};
    }

    const auto out =
        util::seconds_since_epoch_unsigned(static_cast<std::uint64_t>(seconds));

    if (false == out.has_value()) {
        throw std::out_of_range{
            "time " + std::to_string(seconds) + " in claim record too large"};
    }

    return *out;
}

template <typename F>
auto build(util::alloc::Strategy alloc, F make) noexcept
    -> wot::internal::Claim*
{
    try {
        return make();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    try {
        return wot::internal::Claim::Blank(alloc.result);
    } catch (...) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}
}  // namespace

auto Claim(
    const api::Factory& factory,
    const wot::Claimant& claimant,
    wot::claim::SectionType section,
    wot::claim::Type type,
    ReadView value,
    ReadView subtype,
    std::span<const wot::claim::Attribute> attributes,
    wot::Time start,
    wot::Time end,
    wot::VersionNumber version,
    util::alloc::Strategy alloc) noexcept -> wot::internal::Claim*
{
    return build(alloc, [&]() -> wot::internal::Claim* {
        return util::pmr::construct<wot::ClaimPrivate>(
            alloc.result, factory, claimant, version, section, type, value,
            subtype, start, end, attributes, nullptr, alloc.result);
    });
}

auto Claim(
    const api::Factory& factory,
    const protobuf::Claim& record,
    util::alloc::Strategy alloc) noexcept -> wot::internal::Claim*
{
    return build(alloc, [&]() -> wot::internal::Claim* {
        const auto& api = factory.Internal();
        const auto id = api.Identifier(record.nym(), alloc.work);
        const auto claimant = [&]() -> wot::Claimant {
            const auto kind = id.Type();

            if (base::identifier::Type::nym == kind) {
                return wot::Claimant{
                    std::in_place_index<0>,
                    api.NymID(record.nym(), alloc.work)};
            } else if (base::identifier::Type::generic == kind) {
                return wot::Claimant{std::in_place_index<1>, id};
            }

            throw std::invalid_argument{
                std::string{"invalid identifier type: "}.append(
                    base::identifier::print(kind))};
        }();
        const auto& item = record.item();
        const auto value = (protobuf::ContactItem::kValue == item.data_case())
                               ? ReadView{item.value()}
                               : ReadView{};

        return util::pmr::construct<wot::ClaimPrivate>(
            alloc.result, factory, claimant, record.version(),
            protobuf::translate(record.section()),
            static_cast<wot::claim::Type>(item.type()), value,
            ReadView{item.subtype()}, read_time(item.start()),
            read_time(item.end()), std::span<const wot::claim::Attribute>{},
            &record, alloc.result);
    });
}

auto Claim(
    const api::Factory& factory,
    const wot::Claimant& claimant,
    wot::claim::SectionType section,
    const protobuf::ContactItem& item,
    util::alloc::Strategy alloc) noexcept -> wot::internal::Claim*
{
    return build(alloc, [&]() -> wot::internal::Claim* {
        const auto value = (protobuf::ContactItem::kValue == item.data_case())
                               ? ReadView{item.value()}
                               : ReadView{};
        auto attributes = std::vector<wot::claim::Attribute>{};
        attributes.reserve(static_cast<std::size_t>(item.attribute_size()));

        for (const auto& attribute : item.attribute()) {
            attributes.emplace_back(protobuf::translate(
                static_cast<protobuf::ContactItemAttribute>(attribute)));
        }

        return util::pmr::construct<wot::ClaimPrivate>(
            alloc.result, factory, claimant, item.version(), section,
            static_cast<wot::claim::Type>(item.type()), value,
            ReadView{item.subtype()}, read_time(item.start()),
            read_time(item.end()),
            std::span<const wot::claim::Attribute>{attributes}, nullptr,
            alloc.result);
    });
}
}  // namespace lumvex::factory

namespace lumvex::base::web_of_trust
{
namespace
{
using Makers = api::internal::ClaimMakers;

auto from_nym(
    const api::Factory& factory,
    const identity::Nym& nym,
    claim::SectionType section,
    claim::Type type,
    ReadView value,
    ReadView subtype,
    std::span<const claim::Attribute> attributes,
    Time start,
    Time end,
    VersionNumber version,
    util::alloc::Strategy alloc) noexcept -> internal::Claim*
{
    try {
        // The nym's id as a nym identifier, whatever kind its handle answers.
        const auto claimant = Claimant{
            std::in_place_index<0>,
            factory.Internal().NymIDConvertSafe(nym.ID(), alloc.work)};

        return factory::Claim(
            factory, claimant, section, type, value, subtype, attributes, start,
            end, version, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return internal::Claim::Blank(alloc.result);
    }
}

auto from_parts(
    const api::Factory& factory,
    const Claimant& claimant,
    claim::SectionType section,
    claim::Type type,
    ReadView value,
    ReadView subtype,
    std::span<const claim::Attribute> attributes,
    Time start,
    Time end,
    VersionNumber version,
    util::alloc::Strategy alloc) noexcept -> internal::Claim*
{
    return factory::Claim(
        factory, claimant, section, type, value, subtype, attributes, start,
        end, version, alloc);
}

auto from_record(
    const api::Factory& factory,
    const protobuf::Claim& record,
    util::alloc::Strategy alloc) noexcept -> internal::Claim*
{
    return factory::Claim(factory, record, alloc);
}

auto from_item(
    const api::Factory& factory,
    const Claimant& claimant,
    claim::SectionType section,
    const protobuf::ContactItem& item,
    util::alloc::Strategy alloc) noexcept -> internal::Claim*
{
    return factory::Claim(factory, claimant, section, item, alloc);
}

constexpr auto makers_ = Makers{
    &from_parts,
    &from_nym,
    &from_record,
    &from_item,
};

const auto installed_ = [] {
    api::internal::claim_makers_.store(&makers_);

    return true;
}();
}  // namespace
}  // namespace lumvex::base::web_of_trust

// What a program linking this library is made to need (CMakeLists.txt), so
// that the linker keeps this file and its initialiser even when the object
// factory is the only caller of the claim makers.
extern "C"
{
    extern const bool lumvex_web_of_trust_claim_makers;
    const bool lumvex_web_of_trust_claim_makers = true;
}
