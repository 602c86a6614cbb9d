#pragma once

// The makers of a session's seed and asymmetric-key services. This library
// also installs them for the sessions (crypto/Services.hpp) and the seed
// service for crypto parameters (crypto/parameters/SeedService.hpp) while
// the program starts.

#include <memory>
#include <string_view>

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::api::session::internal
{
class Storage;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session::crypto::internal
{
class Asymmetric;
class Seed;
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::factory
{
// The asymmetric-key service of session, which must outlive it.
auto AsymmetricAPI(const api::internal::Session& session) noexcept
    -> std::unique_ptr<api::session::crypto::internal::Asymmetric>;
// The seed service of session over storage, publishing seed changes on a
// socket of zmq bound to endpoint (the session's seed-update endpoint). A
// socket that cannot bind ends the process: the endpoint is the session's
// own. Session, storage and zmq must outlive the result.
auto SeedAPI(
    const api::internal::Session& session,
    std::string_view endpoint,
    const api::session::internal::Storage& storage,
    const network::zeromq::Context& zmq) noexcept
    -> std::unique_ptr<api::session::crypto::internal::Seed>;
}  // namespace lumvex::factory
