#include "lumvex/v2/api/session/Sessions.hpp"

#include <cstdint>
#include <future>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Notary.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/api/session/Endpoints.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Notary.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::api::context
{
namespace
{
[[noreturn]] auto impossible(const std::source_location& loc) noexcept -> void
{
    util::LogAbort()(loc)("assertion failure").Abort();
}

[[noreturn]] auto folder_error(
    const std::filesystem::path& path,
    const std::error_code& ec,
    const std::source_location& loc) noexcept -> void
{
    util::LogAbort()(loc)(path.string())(": ")(ec.message()).Abort();
}

// Moves legacy to folder when only legacy exists.
auto check_paths(
    const std::filesystem::path& folder,
    const std::filesystem::path& legacy) noexcept -> void
{
    namespace fs = std::filesystem;

    if (folder == legacy) { return; }

    auto ec = std::error_code{};

    if (fs::exists(folder, ec)) { return; }

    if (ec) { folder_error(folder, ec, LVX_LOC); }

    if (false == fs::exists(legacy, ec)) {
        if (ec) { folder_error(legacy, ec, LVX_LOC); }

        return;
    }

    fs::rename(legacy, folder, ec);

    if (ec) { folder_error(legacy, ec, LVX_LOC); }
}

// True when the folder does not exist or cannot be looked at.
auto is_new(const std::filesystem::path& folder) noexcept -> bool
{
    auto ec = std::error_code{};
    const auto exists = std::filesystem::exists(folder, ec);

    return ec || (false == exists);
}

// The requested index clamped to 0 .. count.
auto clamp(SessionIndex index, std::size_t count) noexcept -> std::size_t
{
    if (0 > index) { return 0u; }

    return std::min(static_cast<std::size_t>(index), count);
}

}  // namespace

auto Sessions::SessionStarted() noexcept -> const std::string&
{
    return api::session::internal::Endpoints::SessionStarted();
}

Sessions::Sessions(
    const lumvex::network::zeromq::Context& zmq,
    std::chrono::milliseconds allowance,
    util::alloc::Default alloc) noexcept
    : zmq_(zmq)
    , allowance_(allowance)
    , lock_()
    , shutting_down_(false)
    , notary_(alloc)
    , client_(alloc)
    , started_(zmq_.Internal().MakeSocket(
          lumvex::network::zeromq::socket::Type::Publish,
          {util::alloc::System(), util::alloc::System()}))
{
    if (false == started_.Bind(SessionStarted())) { impossible(LVX_LOC); }
}

auto Sessions::Client(SessionIndex index) const -> const api::session::Client&
{
    const auto session = [&] {
        auto lock = std::shared_lock{lock_};

        if ((0 > index) ||
            (static_cast<std::size_t>(index) >= client_.size())) {
            throw std::out_of_range{"no client session at that index"};
        }

        return client_[static_cast<std::size_t>(index)].get();
    }();

    if (nullptr == session) { impossible(LVX_LOC); }

    return session->AsClientPublic();
}

auto Sessions::ClientCount() const noexcept -> std::size_t
{
    auto lock = std::shared_lock{lock_};

    return client_.size();
}

auto Sessions::Clear(util::alloc::Strategy alloc) noexcept -> void
{
    auto lock = std::unique_lock{lock_};
    shutting_down_ = true;
    auto done = std::vector<std::shared_future<void>>{};
    done.reserve(notary_.size() + client_.size());

    for (const auto& session : notary_) {
        done.emplace_back(session->Stop(alloc));
    }

    for (const auto& session : client_) {
        done.emplace_back(session->Stop(alloc));
    }

    notary_.clear();
    client_.clear();
    auto late = false;

    for (const auto& future : done) {
        if (std::future_status::timeout == future.wait_for(allowance_)) {
            late = true;
        }
    }

    if (late) {
        util::LogError()(LVX_LOC)(
            "shutdown delayed, possibly due to active zmq batches.")
            .Flush();
        util::LogError()(LVX_LOC)(
            zmq_.Internal().ActiveBatches({util::alloc::System()}))
            .Flush();
    }

    for (const auto& future : done) { future.wait(); }
}

auto Sessions::Notary(SessionIndex index) const -> const api::session::Notary&
{
    const auto session = [&] {
        auto lock = std::shared_lock{lock_};

        if ((0 > index) ||
            (static_cast<std::size_t>(index) >= notary_.size())) {
            throw std::out_of_range{"no notary session at that index"};
        }

        return notary_[static_cast<std::size_t>(index)].get();
    }();

    if (nullptr == session) { impossible(LVX_LOC); }

    return session->AsNotaryPublic();
}

auto Sessions::NotaryCount() const noexcept -> std::size_t
{
    auto lock = std::shared_lock{lock_};

    return notary_.size();
}

auto Sessions::StartClient(
    SessionIndex index,
    const api::internal::Paths& paths,
    const ClientBuilder& build) noexcept -> const api::session::Client&
{
    auto lock = std::unique_lock{lock_};

    if (shutting_down_) { impossible(LVX_LOC); }

    const auto count = client_.size();
    const auto n = clamp(index, count);

    if (n < count) {
        const auto& existing = client_[n];

        if (!existing) { impossible(LVX_LOC); }

        return existing->AsClientPublic();
    }

    if (n >= static_cast<std::size_t>(
                 std::numeric_limits<SessionIndex>::max() / 2)) {
        impossible(LVX_LOC);
    }

    const auto position = static_cast<SessionIndex>(n);
    const auto folder = paths.ClientDataFolder(position, false);
    check_paths(folder, paths.ClientDataFolder(position, true));
    auto alloc = util::alloc::Strategy{
        client_.get_allocator().resource(), util::alloc::System()};
    const auto instance = 2 * position;
    auto session =
        build ? build({position, instance, folder, is_new(folder), alloc})
              : nullptr;

    if (!session) { impossible(LVX_LOC); }

    client_.emplace_back(session);
    session->Init();
    session->Start(session, alloc);
    auto message = lumvex::network::zeromq::tagged_message(
        LV_ZMQ_CLIENT_SESSION_STARTED, true);
    message.AddFrame(position);
    const auto endpoint = session->Endpoints().TaskComplete();
    message.AddFrame(endpoint.data(), endpoint.size());
    started_.Internal().SendDeferred(
        std::move(message), true, std::source_location::current());

    return session->AsClientPublic();
}

auto Sessions::StartNotary(
    SessionIndex index,
    const api::internal::Paths& paths,
    const NotaryBuilder& build) noexcept -> const api::session::Notary&
{
    auto lock = std::unique_lock{lock_};

    if (shutting_down_) { impossible(LVX_LOC); }

    const auto count = notary_.size();
    const auto n = clamp(index, count);

    if (n < count) {
        const auto& existing = notary_[n];

        if (!existing) { impossible(LVX_LOC); }

        return existing->AsNotaryPublic();
    }

    if (n >= static_cast<std::size_t>(
                 std::numeric_limits<SessionIndex>::max() / 2)) {
        impossible(LVX_LOC);
    }

    const auto position = static_cast<SessionIndex>(n);
    const auto folder = paths.ServerDataFolder(position, false);
    check_paths(folder, paths.ServerDataFolder(position, true));
    auto alloc = util::alloc::Strategy{
        notary_.get_allocator().resource(), util::alloc::System()};
    auto session =
        build
            ? build({position, 2 * position + 1, folder, is_new(folder), alloc})
            : nullptr;

    if (!session) { impossible(LVX_LOC); }

    notary_.emplace_back(session);
    session->Start(session);
    auto message = lumvex::network::zeromq::tagged_message(
        LV_ZMQ_NOTARY_SESSION_STARTED, true);
    message.AddFrame(position);
    started_.Internal().SendDeferred(
        std::move(message), true, std::source_location::current());

    return session->AsNotaryPublic();
}

Sessions::~Sessions()
{
    started_.Internal().Close(std::source_location::current());
    client_.clear();
    notary_.clear();
}
}  // namespace lumvex::api::context
