#include "lumvex/base/activity/ContactEvent.hpp"

#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/activity/ContactEvent.internal.hpp"

namespace lumvex::base::activity::internal
{
ContactEvent::ContactEvent(allocator_type alloc) noexcept
    : Allocated(alloc)
{
}

auto ContactEvent::Blank(allocator_type alloc) noexcept(false)
    -> std::unique_ptr<ContactEvent, util::pmr::Deleter>
{
    return std::unique_ptr<ContactEvent, util::pmr::Deleter>{
        util::pmr::construct<ContactEvent>(alloc, alloc)};
}

auto ContactEvent::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<ContactEvent, util::pmr::Deleter>
{
    return Blank(alloc);
}

auto ContactEvent::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ContactEvent::AccountEvent() const noexcept
    -> const activity::AccountEvent&
{
    return activity::AccountEvent::Null();
}

auto ContactEvent::AccountID() const noexcept -> std::string_view
{
    return {};
}

auto ContactEvent::ContactID() const noexcept -> std::string_view
{
    return {};
}

auto ContactEvent::Message() const noexcept -> std::string_view
{
    return {};
}

auto ContactEvent::Timestamp() const noexcept -> Time
{
    return Time{};
}

auto ContactEvent::Type() const noexcept -> ContactEventType
{
    return ContactEventType::Error;
}

auto ContactEvent::Version() const noexcept -> VersionNumber
{
    return 0;
}

auto ContactEvent::Serialize(protobuf::ContactEvent&) const noexcept -> bool
{
    return false;
}

ContactEvent::~ContactEvent() = default;
}  // namespace lumvex::base::activity::internal

namespace lumvex::base::activity
{
ContactEventPrivate::ContactEventPrivate(
    VersionNumber version,
    std::string_view contact,
    ContactEventType type,
    std::string_view account,
    Time time,
    std::string_view message,
    activity::AccountEvent event,
    allocator_type alloc) noexcept(false)
    : internal::ContactEvent(alloc)
    , version_(version)
    , contact_(contact, alloc)
    , type_(type)
    , account_(account, alloc)
    , time_(time)
    , message_(message, alloc)
    , event_(std::move(event), alloc)
{
}

ContactEventPrivate::ContactEventPrivate(
    const ContactEventPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::ContactEvent(alloc)
    , version_(rhs.version_)
    , contact_(rhs.contact_, alloc)
    , type_(rhs.type_)
    , account_(rhs.account_, alloc)
    , time_(rhs.time_)
    , message_(rhs.message_, alloc)
    , event_(rhs.event_, alloc)
{
}

auto ContactEventPrivate::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<internal::ContactEvent, util::pmr::Deleter>
{
    return std::unique_ptr<internal::ContactEvent, util::pmr::Deleter>{
        util::pmr::construct<ContactEventPrivate>(alloc, *this, alloc)};
}

auto ContactEventPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ContactEventPrivate::AccountEvent() const noexcept
    -> const activity::AccountEvent&
{
    return event_;
}

auto ContactEventPrivate::AccountID() const noexcept -> std::string_view
{
    return account_;
}

auto ContactEventPrivate::ContactID() const noexcept -> std::string_view
{
    return contact_;
}

auto ContactEventPrivate::Message() const noexcept -> std::string_view
{
    return message_;
}

auto ContactEventPrivate::Timestamp() const noexcept -> Time
{
    return time_;
}

auto ContactEventPrivate::Type() const noexcept -> ContactEventType
{
    return type_;
}

auto ContactEventPrivate::Version() const noexcept -> VersionNumber
{
    return version_;
}

ContactEventPrivate::~ContactEventPrivate() = default;

namespace
{
auto adopt(
    std::unique_ptr<internal::ContactEvent, util::pmr::Deleter> imp,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<internal::ContactEvent, util::pmr::Deleter>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return imp->clone(alloc);
}
}  // namespace

ContactEvent::ContactEvent(allocator_type alloc) noexcept(false)
    : ContactEvent(internal::ContactEvent::Blank(alloc), alloc)
{
}

ContactEvent::ContactEvent(
    std::unique_ptr<internal::ContactEvent, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

ContactEvent::ContactEvent(
    const ContactEvent& rhs,
    allocator_type alloc) noexcept(false)
    : ContactEvent(rhs.imp_->clone(alloc), alloc)
{
}

ContactEvent::ContactEvent(ContactEvent&& rhs) noexcept(false)
    : ContactEvent(std::move(rhs), rhs.get_allocator())
{
}

ContactEvent::ContactEvent(ContactEvent&& rhs, allocator_type alloc) noexcept(
    false)
    : ContactEvent(
          std::exchange(
              rhs.imp_,
              internal::ContactEvent::Blank(rhs.get_allocator())),
          alloc)
{
}

auto ContactEvent::operator=(const ContactEvent& rhs) noexcept(false)
    -> ContactEvent&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto ContactEvent::operator=(ContactEvent&& rhs) noexcept(false)
    -> ContactEvent&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        imp_.swap(rhs.imp_);

        return *this;
    }

    return operator=(static_cast<const ContactEvent&>(rhs));
}

auto ContactEvent::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ContactEvent::Internal() const noexcept -> const internal::ContactEvent&
{
    return *imp_;
}

auto ContactEvent::Type() const noexcept -> ContactEventType
{
    return imp_->Type();
}

auto ContactEvent::Version() const noexcept -> std::uint32_t
{
    return imp_->Version();
}

auto ContactEvent::Null() noexcept -> const ContactEvent&
{
    static const auto blank = ContactEvent{util::alloc::Default{}};

    return blank;
}

auto ContactEvent::Null(allocator_type alloc) noexcept(false) -> ContactEvent
{
    return ContactEvent{alloc};
}

ContactEvent::~ContactEvent() = default;
}  // namespace lumvex::base::activity
