#include <exception>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/context/Types.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::network::zeromq
{
Batch::Batch(
    BatchID id,
    const internal::Context& context,
    std::vector<socket::Type>&& types,
    std::string_view name,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , id_(id)
    , name_(name, alloc)
    , listen_callbacks_(alloc)
    , sockets_(alloc)
{
    sockets_.reserve(types.size());

    for (const auto type : types) {
        sockets_.emplace_back(
            context.MakeSocket(type, {alloc, util::alloc::System()}));
    }
}

auto Batch::ClearCallbacks() noexcept -> void
{
    for (auto& callback : listen_callbacks_) { callback->Deactivate(); }
}

Batch::~Batch()
{
    sockets_.clear();
    listen_callbacks_.clear();
}

namespace
{
// Checked before the reference to the batch is bound.
auto checked(
    const std::shared_ptr<const internal::Context>& context,
    const std::shared_ptr<Batch>& batch) noexcept -> Batch&
{
    util::Expects(static_cast<bool>(batch) && static_cast<bool>(context));

    return *batch;
}
}  // namespace

Handle::Handle(
    std::shared_ptr<const internal::Context> context,
    std::shared_ptr<Batch> batch) noexcept
    : batch_(checked(context, batch))
    , batch_pointer_(std::move(batch))
    , context_(std::move(context))
{
}

Handle::Handle(Handle&& rhs) noexcept
    : batch_(rhs.batch_)
    , batch_pointer_(rhs.batch_pointer_)
    , context_(std::exchange(rhs.context_, nullptr))
{
}

auto Handle::Release() noexcept -> void
{
    batch_.ClearCallbacks();
}

Handle::~Handle()
{
    if (context_) {
        batch_.ClearCallbacks();
        context_->stop(batch_.id_);
    }
}

auto modify(Socket& socket, socket::ID id, ModifyMap& map) noexcept -> void
{
    auto i = map.find(id);

    if (map.end() == i) {
        util::LogTrace()(LVX_LOC)("socket id ")(
            id)(" does not have any modify callbacks to execute")
            .Flush();

        return;
    }

    modify(socket, i->second);
    map.erase(i);
}

auto modify(Socket& socket, std::span<ModifyCallback> callbacks) noexcept
    -> void
{
    for (auto& callback : callbacks) {
        util::Expects(static_cast<bool>(callback));

        try {
            callback(socket);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(
                "exception while processing modify callback: ")(e.what())
                .Flush();
        } catch (...) {
            util::LogError()(LVX_LOC)(
                "unknown exception while processing modify callback")
                .Flush();
        }
    }
}
}  // namespace lumvex::network::zeromq
