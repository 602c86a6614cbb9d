#pragma once

// How a session builds its seed and asymmetric-key services, which lie
// above this library (they build seeds and keys): the library that
// implements them installs these makers while the program starts. Until
// then a session gets nothing here and answers with the services of a
// session that has none.

#include <atomic>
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

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::api::session::crypto::internal
{
class Asymmetric;
class Seed;

struct ServiceMakers
{
    // The seed service of session over storage, announcing seed changes on
    // a publish socket of zmq bound to endpoint. Session, storage and zmq
    // must outlive it.
    std::unique_ptr<Seed> (*seed_)(
        const api::internal::Session& session,
        std::string_view endpoint,
        const api::session::internal::Storage& storage,
        const lumvex::network::zeromq::Context& zmq) noexcept;
    // The asymmetric-key service of session, which must outlive it.
    std::unique_ptr<Asymmetric> (*asymmetric_)(
        const api::internal::Session& session) noexcept;
};

extern std::atomic<const ServiceMakers*> service_makers_;

// The installed makers' answers; empty when none are installed or the
// maker fails (logged).
auto MakeSeed(
    const api::internal::Session& session,
    std::string_view endpoint,
    const api::session::internal::Storage& storage,
    const lumvex::network::zeromq::Context& zmq) noexcept
    -> std::unique_ptr<Seed>;
auto MakeAsymmetric(const api::internal::Session& session) noexcept
    -> std::unique_ptr<Asymmetric>;
}  // namespace lumvex::api::session::crypto::internal
