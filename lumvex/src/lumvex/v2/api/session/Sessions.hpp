#pragma once

// Every client and notary session of the library context, by index. Client
// index n has instance number 2n, notary index n 2n + 1. Each new session is
// announced on the process-wide session-started endpoint
// (inproc://lumvex/-1/session_started/1): an empty delimiter, the work type
// (LV_ZMQ_CLIENT_SESSION_STARTED or LV_ZMQ_NOTARY_SESSION_STARTED, 2 bytes),
// the index (4-byte signed, native byte order) and, for a client, the text
// of its task-complete endpoint.
//
// Starts are serialised with each other, with look-ups and with Clear;
// look-ups and counts run in parallel. A session's construction, Init and
// Start run under that lock, so they must not look sessions up.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <memory_resource>
#include <shared_mutex>
#include <string>
#include <vector>

#include "lumvex/network/zeromq/socket/Socket.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::internal
{
class Paths;
}  // namespace lumvex::api::internal

namespace lumvex::api::session
{
class Client;
class Notary;
}  // namespace lumvex::api::session

namespace lumvex::api::session::internal
{
class Client;
class Notary;
}  // namespace lumvex::api::session::internal

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::api::context
{
using SessionIndex = std::int32_t;

class Sessions
{
public:
    // What a new session is built from. folder is its data folder (moved
    // there from its older name first when only that one exists); firstTime
    // is true when the folder did not exist.
    struct NewSession
    {
        SessionIndex index_;
        int instance_;
        const std::filesystem::path& folder_;
        bool first_time_;
        util::alloc::Strategy alloc_;
    };
    using ClientBuilder =
        std::function<std::shared_ptr<api::session::internal::Client>(
            const NewSession&)>;
    using NotaryBuilder =
        std::function<std::shared_ptr<api::session::internal::Notary>(
            const NewSession&)>;

    // The public endpoint the announcements go to.
    static auto SessionStarted() noexcept -> const std::string&;

    [[nodiscard]] auto ClientCount() const noexcept -> std::size_t;
    [[nodiscard]] auto NotaryCount() const noexcept -> std::size_t;
    // Throws std::out_of_range unless 0 <= index < the count.
    [[nodiscard]] auto Client(SessionIndex index) const
        -> const api::session::Client&;
    [[nodiscard]] auto Notary(SessionIndex index) const
        -> const api::session::Notary&;

    // index is clamped to 0 .. the count: below the count, that session is
    // returned and build is not called; at the count, build makes the next
    // session (client data folder of paths), which is then initialised,
    // started and announced. An empty result, a start after Clear or a
    // folder that cannot be moved ends the process.
    auto StartClient(
        SessionIndex index,
        const api::internal::Paths& paths,
        const ClientBuilder& build) noexcept -> const api::session::Client&;
    auto StartNotary(
        SessionIndex index,
        const api::internal::Paths& paths,
        const NotaryBuilder& build) noexcept -> const api::session::Notary&;
    // Stops every notary, then every client, releases them all and waits
    // for each to be destroyed. When one takes longer than the allowance
    // (counted from the start of its own wait), logs "shutdown delayed,
    // possibly due to active zmq batches." and the active ZeroMQ batches
    // once, then keeps waiting. No session can be started afterwards.
    auto Clear(util::alloc::Strategy alloc = {}) noexcept -> void;

    // zmq must outlive the registry.
    Sessions(
        const lumvex::network::zeromq::Context& zmq,
        std::chrono::milliseconds allowance = std::chrono::seconds{60},
        util::alloc::Default alloc = {}) noexcept;
    Sessions(const Sessions&) = delete;
    Sessions(Sessions&&) = delete;
    auto operator=(const Sessions&) -> Sessions& = delete;
    auto operator=(Sessions&&) -> Sessions& = delete;

    ~Sessions();

private:
    const lumvex::network::zeromq::Context& zmq_;
    const std::chrono::milliseconds allowance_;
    mutable std::shared_mutex lock_;
    bool shutting_down_;
    std::pmr::vector<std::shared_ptr<api::session::internal::Notary>> notary_;
    std::pmr::vector<std::shared_ptr<api::session::internal::Client>> client_;
    lumvex::network::zeromq::Socket started_;
};
}  // namespace lumvex::api::context
