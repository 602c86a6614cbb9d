#include "lumvex/v2/base/web_of_trust/imp/ClaimPrivate.hpp"

#include <cstddef>
#include <exception>
#include <memory_resource>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"

namespace lumvex::base::web_of_trust
{
namespace
{
auto seconds(Time time) noexcept -> std::int64_t
{
    return util::seconds_since_epoch(time).value_or(0);
}

// The record form's bytes, hashed by the object factory into a generic
// identifier of the default algorithm. The bytes are written on the stack:
// a claim record rarely needs more, and a larger one spills to the heap.
auto calculate_id(
    const api::Factory& factory,
    const protobuf::Claim& record,
    util::alloc::Default alloc) noexcept(false) -> ClaimID
{
    constexpr auto local = std::size_t{512};
    alignas(std::max_align_t) std::byte buffer[local];  // NOLINT
    auto scratch = std::pmr::monotonic_buffer_resource{
        buffer, local, util::alloc::System()};
    auto bytes = std::pmr::string{&scratch};

    if (false == protobuf::write(record, util::writer(bytes))) {
        throw std::runtime_error{"failed to serialize claim record"};
    }

    return factory.IdentifierFromPreimage(bytes, alloc);
}
}  // namespace

ClaimPrivate::ClaimPrivate(
    const api::Factory& factory,
    const web_of_trust::Claimant& claimant,
    VersionNumber version,
    claim::SectionType section,
    claim::Type type,
    ReadView value,
    ReadView subtype,
    Time start,
    Time stop,
    std::span<const claim::Attribute> attributes,
    const protobuf::Claim* record,
    allocator_type alloc) noexcept(false)
    : internal::Claim(alloc)
    , factory_(factory)
    , claimant_(copy(claimant, alloc))
    , section_(section)
    , type_(type)
    , start_(start)
    , stop_(stop)
    , record_([&] {
        if (nullptr != record) { return *record; }

        return make_record(
            claimant, version, section, type, value, subtype, start, stop);
    }())
    , id_(calculate_id(factory, record_, alloc))
    , lock_()
    , attributes_(attributes.begin(), attributes.end(), alloc)
    , version_(version)
{
}

ClaimPrivate::ClaimPrivate(
    const ClaimPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Claim(alloc)
    , factory_(rhs.factory_)
    , claimant_(copy(rhs.claimant_, alloc))
    , section_(rhs.section_)
    , type_(rhs.type_)
    , start_(rhs.start_)
    , stop_(rhs.stop_)
    , record_(rhs.record_)
    , id_(rhs.id_, alloc)
    , lock_()
    , attributes_(alloc)
    , version_()
{
    auto lock = std::shared_lock{rhs.lock_};
    attributes_.insert(rhs.attributes_.begin(), rhs.attributes_.end());
    version_ = rhs.version_;
}

auto ClaimPrivate::Add(claim::Attribute attribute) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    attributes_.emplace(attribute);

    if (claim::Attribute::Primary == attribute) {
        attributes_.emplace(claim::Attribute::Active);
    }
}

auto ClaimPrivate::clone(allocator_type alloc) const noexcept(false)
    -> internal::Claim*
{
    return util::pmr::construct<ClaimPrivate>(alloc, *this, alloc);
}

auto ClaimPrivate::CreateModified(
    std::optional<ReadView> value,
    std::optional<ReadView> subtype,
    std::optional<Time> start,
    std::optional<Time> end,
    allocator_type alloc) const noexcept(false) -> internal::Claim*
{
    auto lock = std::shared_lock{lock_};
    const auto attributes = std::pmr::vector<claim::Attribute>{
        attributes_.begin(), attributes_.end()};

    return util::pmr::construct<ClaimPrivate>(
        alloc, factory_, claimant_, version_, section_, type_,
        value.value_or(Value()), subtype.value_or(Subtype()),
        start.value_or(start_), end.value_or(stop_),
        std::span<const claim::Attribute>{attributes}, nullptr, alloc);
}

auto ClaimPrivate::ForEachAttribute(const AttributeCallback& f) const noexcept
    -> void
{
    auto lock = std::shared_lock{lock_};

    try {
        for (const auto& attribute : attributes_) { f(attribute); }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    } catch (...) {
        util::LogError()(LVX_LOC)("unknown exception").Flush();
    }
}

auto ClaimPrivate::HasAttribute(claim::Attribute attribute) const noexcept
    -> bool
{
    auto lock = std::shared_lock{lock_};

    return attributes_.contains(attribute);
}

auto ClaimPrivate::make_record(
    const web_of_trust::Claimant& claimant,
    VersionNumber version,
    claim::SectionType section,
    claim::Type type,
    ReadView value,
    ReadView subtype,
    Time start,
    Time stop) noexcept(false) -> protobuf::Claim
{
    auto out = protobuf::Claim{};
    out.set_version(version);
    get_identifier(claimant).Internal().Serialize(*out.mutable_nym());
    out.set_section(claim::translate(section));
    auto& item = *out.mutable_item();
    item.set_version(version);
    item.set_type(static_cast<protobuf::ContactItemType>(type));
    // Written in place: the setters taking a pointer and size go through a
    // temporary string.
    item.mutable_value()->assign(value.data(), value.size());
    item.set_start(seconds(start));
    item.set_end(seconds(stop));
    item.mutable_subtype()->assign(subtype.data(), subtype.size());

    return out;
}

auto ClaimPrivate::Remove(claim::Attribute attribute) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    attributes_.erase(attribute);

    if (claim::Attribute::Active == attribute) {
        attributes_.erase(claim::Attribute::Primary);
    }
}

auto ClaimPrivate::Serialize(protobuf::Claim& out) const noexcept(false) -> bool
{
    out = record_;

    return true;
}

auto ClaimPrivate::Serialize(Writer&& out) const noexcept -> bool
{
    try {
        auto record = record_;
        auto& item = *record.mutable_item();

        {
            auto lock = std::shared_lock{lock_};

            for (const auto& attribute : attributes_) {
                item.add_attribute(claim::translate(attribute));
            }
        }

        return protobuf::write(record, std::move(out));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto ClaimPrivate::SetVersion(VersionNumber version) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    version_ = version;
}

auto ClaimPrivate::Subtype() const noexcept -> ReadView
{
    return record_.item().subtype();
}

auto ClaimPrivate::Value() const noexcept -> ReadView
{
    const auto& item = record_.item();

    if (protobuf::ContactItem::kValue != item.data_case()) { return {}; }

    return item.value();
}

auto ClaimPrivate::ValidForTime(Time time) const noexcept -> bool
{
    constexpr auto zero = Time{};

    if (zero == time) { return true; }

    const auto open_start = (zero == start_);
    const auto open_stop = (zero == stop_);

    if (open_start && open_stop) { return true; }
    if (open_start) { return time <= stop_; }
    if (open_stop) { return time >= start_; }

    return (start_ <= time) && (time <= stop_);
}

auto ClaimPrivate::Version() const noexcept -> VersionNumber
{
    auto lock = std::shared_lock{lock_};

    return version_;
}

ClaimPrivate::~ClaimPrivate() = default;
}  // namespace lumvex::base::web_of_trust
