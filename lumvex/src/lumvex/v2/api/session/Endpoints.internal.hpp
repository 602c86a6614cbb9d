#pragma once

#include <string>

namespace lumvex::api::session::internal
{
// The process-wide endpoint names; the session layer adds its own later.
struct Endpoints
{
    // Where the global shutdown broadcast is published:
    // "inproc://lumvex/-1/shutdown/1".
    static auto ContextShutdown() noexcept -> const std::string&;
};
}  // namespace lumvex::api::session::internal
