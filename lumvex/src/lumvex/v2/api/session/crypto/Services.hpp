#pragma once

// How a session builds its seed and asymmetric-key services, which lie
// above this library (they build seeds and keys): the library that
// implements them installs these makers while the program starts. Until
// then a session gets nothing here and answers with the services of a
// session that has none.

#include <atomic>
#include <memory>
#include <string_view>

namespace lumvex::api
{
class Options;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::api::session::client
{
class Activity;
class Contacts;
}  // namespace lumvex::api::session::client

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
class Blockchain;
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

namespace lumvex::api::session::crypto::internal
{
// How a client session builds its block-chain crypto service, which lies
// above this library: the library that implements it installs this maker
// while the program starts. Until then client sessions keep the blank
// service. Client, activity, contacts and options must outlive the result.
using BlockchainMaker = auto(*)(
                            const api::session::Client& client,
                            const api::session::client::Activity& activity,
                            const api::session::client::Contacts& contacts,
                            const api::Options& options) noexcept
                        -> std::shared_ptr<Blockchain>;

extern std::atomic<BlockchainMaker> blockchain_maker_;

// The installed maker's service; the blank service when none is installed
// or the maker fails (logged).
auto MakeBlockchain(
    const api::session::Client& client,
    const api::session::client::Activity& activity,
    const api::session::client::Contacts& contacts,
    const api::Options& options) noexcept -> std::shared_ptr<Blockchain>;
}  // namespace lumvex::api::session::crypto::internal
