#pragma once

// Runs a client session's event loop on the library's event-loop engine,
// telling every phase the client session's public handle.

#include "lumvex/api/session/Client.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/api/session/client/EventLoop.hpp"
#include "lumvex/v2/api/session/eventloop/Processor.hpp"

namespace lumvex::api::session::client::eventloop
{
using Processor = session::eventloop::Binding<
    api::session::internal::Client,
    client::EventLoop,
    api::session::Client,
    &api::session::internal::Client::AsClientPublic>;
}  // namespace lumvex::api::session::client::eventloop

namespace lumvex::api::session::eventloop
{
extern template class Binding<
    api::session::internal::Client,
    client::EventLoop,
    api::session::Client,
    &api::session::internal::Client::AsClientPublic>;
}  // namespace lumvex::api::session::eventloop
