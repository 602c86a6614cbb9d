#include "lumvex/base/activity/BlockchainEvent.hpp"

#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/activity/BlockchainEvent.internal.hpp"

namespace lumvex::base::activity::internal
{
BlockchainEvent::BlockchainEvent(allocator_type alloc) noexcept
    : Allocated(alloc)
{
}

auto BlockchainEvent::Blank(allocator_type alloc) noexcept(false)
    -> std::unique_ptr<BlockchainEvent, util::pmr::Deleter>
{
    return std::unique_ptr<BlockchainEvent, util::pmr::Deleter>{
        util::pmr::construct<BlockchainEvent>(alloc, alloc)};
}

auto BlockchainEvent::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<BlockchainEvent, util::pmr::Deleter>
{
    return Blank(alloc);
}

auto BlockchainEvent::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto BlockchainEvent::Event() const noexcept -> BlockchainEventType
{
    return BlockchainEventType::Error;
}

auto BlockchainEvent::Unit() const noexcept -> std::string_view
{
    return {};
}

auto BlockchainEvent::Version() const noexcept -> VersionNumber
{
    return 0;
}

auto BlockchainEvent::Serialize(protobuf::BlockchainEvent&) const noexcept
    -> bool
{
    return false;
}

BlockchainEvent::~BlockchainEvent() = default;
}  // namespace lumvex::base::activity::internal

namespace lumvex::base::activity
{
BlockchainEventPrivate::BlockchainEventPrivate(
    VersionNumber version,
    std::string_view unit,
    BlockchainEventType event,
    allocator_type alloc) noexcept(false)
    : internal::BlockchainEvent(alloc)
    , version_(version)
    , unit_(unit, alloc)
    , event_(event)
{
}

BlockchainEventPrivate::BlockchainEventPrivate(
    const BlockchainEventPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::BlockchainEvent(alloc)
    , version_(rhs.version_)
    , unit_(rhs.unit_, alloc)
    , event_(rhs.event_)
{
}

auto BlockchainEventPrivate::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<internal::BlockchainEvent, util::pmr::Deleter>
{
    return std::unique_ptr<internal::BlockchainEvent, util::pmr::Deleter>{
        util::pmr::construct<BlockchainEventPrivate>(alloc, *this, alloc)};
}

auto BlockchainEventPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto BlockchainEventPrivate::Event() const noexcept -> BlockchainEventType
{
    return event_;
}

auto BlockchainEventPrivate::Unit() const noexcept -> std::string_view
{
    return unit_;
}

auto BlockchainEventPrivate::Version() const noexcept -> VersionNumber
{
    return version_;
}

BlockchainEventPrivate::~BlockchainEventPrivate() = default;

namespace
{
auto adopt(
    std::unique_ptr<internal::BlockchainEvent, util::pmr::Deleter> imp,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<internal::BlockchainEvent, util::pmr::Deleter>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return imp->clone(alloc);
}
}  // namespace

BlockchainEvent::BlockchainEvent(allocator_type alloc) noexcept(false)
    : BlockchainEvent(internal::BlockchainEvent::Blank(alloc), alloc)
{
}

BlockchainEvent::BlockchainEvent(
    std::unique_ptr<internal::BlockchainEvent, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

BlockchainEvent::BlockchainEvent(
    const BlockchainEvent& rhs,
    allocator_type alloc) noexcept(false)
    : BlockchainEvent(rhs.imp_->clone(alloc), alloc)
{
}

BlockchainEvent::BlockchainEvent(BlockchainEvent&& rhs) noexcept(false)
    : BlockchainEvent(std::move(rhs), rhs.get_allocator())
{
}

BlockchainEvent::BlockchainEvent(
    BlockchainEvent&& rhs,
    allocator_type alloc) noexcept(false)
    : BlockchainEvent(
          std::exchange(
              rhs.imp_,
              internal::BlockchainEvent::Blank(rhs.get_allocator())),
          alloc)
{
}

auto BlockchainEvent::operator=(const BlockchainEvent& rhs) noexcept(false)
    -> BlockchainEvent&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto BlockchainEvent::operator=(BlockchainEvent&& rhs) noexcept(false)
    -> BlockchainEvent&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        imp_.swap(rhs.imp_);

        return *this;
    }

    return operator=(static_cast<const BlockchainEvent&>(rhs));
}

auto BlockchainEvent::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto BlockchainEvent::Internal() const noexcept
    -> const internal::BlockchainEvent&
{
    return *imp_;
}

auto BlockchainEvent::Version() const noexcept -> std::uint32_t
{
    return imp_->Version();
}

auto BlockchainEvent::Null() noexcept -> const BlockchainEvent&
{
    static const auto blank = BlockchainEvent{util::alloc::Default{}};

    return blank;
}

auto BlockchainEvent::Null(allocator_type alloc) noexcept(false)
    -> BlockchainEvent
{
    return BlockchainEvent{alloc};
}

BlockchainEvent::~BlockchainEvent() = default;
}  // namespace lumvex::base::activity
