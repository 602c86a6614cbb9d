#include "lumvex/rpc/message/QueuedResponse.hpp"

#include <utility>

#include "lumvex/util/Logger.hpp"

namespace lumvex::rpc::message
{
namespace
{
constexpr auto no_index_ = ResponseIndex{0xffffffff};
}  // namespace

QueuedResponse::QueuedResponse(
    ResponseIndex index,
    std::string_view taskID,
    allocator_type alloc) noexcept(false)
    : index_(index)
    , task_id_(taskID, alloc)
{
}

QueuedResponse::QueuedResponse(
    const QueuedResponse& rhs,
    allocator_type alloc) noexcept(false)
    : index_(rhs.index_)
    , task_id_(rhs.task_id_, alloc)
{
}

QueuedResponse::QueuedResponse(QueuedResponse&& rhs) noexcept(false)
    : QueuedResponse(std::move(rhs), rhs.get_allocator())
{
}

QueuedResponse::QueuedResponse(
    QueuedResponse&& rhs,
    allocator_type alloc) noexcept(false)
    : index_(no_index_)
    , task_id_(alloc)
{
    operator=(std::move(rhs));
}

auto QueuedResponse::operator=(const QueuedResponse& rhs) noexcept(false)
    -> QueuedResponse&
{
    if (this != &rhs) {
        index_ = rhs.index_;
        task_id_.assign(rhs.task_id_);
    }

    return *this;
}

auto QueuedResponse::operator=(QueuedResponse&& rhs) noexcept(false)
    -> QueuedResponse&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);

        return *this;
    }

    return operator=(static_cast<const QueuedResponse&>(rhs));
}

auto QueuedResponse::get_allocator() const noexcept -> allocator_type
{
    return task_id_.get_allocator();
}

auto QueuedResponse::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto QueuedResponse::swap(QueuedResponse& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    std::swap(index_, rhs.index_);
    task_id_.swap(rhs.task_id_);
}

QueuedResponse::~QueuedResponse() = default;
}  // namespace lumvex::rpc::message
