#pragma once

// One client or notary instance inside the library context: its crypto
// services and its object factory. The handle forwards to the session's
// implementation, which it does not own and which outlives it.

#include <chrono>
#include <filesystem>

#include "lumvex/api/session/Basic.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Job.hpp"

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::api::session
{
class Crypto;
class Factory;
}  // namespace lumvex::api::session

namespace lumvex::api
{
class Session : virtual public session::Basic
{
public:
    [[nodiscard]] virtual auto Crypto() const noexcept
        -> const session::Crypto&;
    [[nodiscard]] virtual auto Factory() const noexcept
        -> const session::Factory&;
    // The folder the session keeps its files in; empty for a session
    // without one.
    [[nodiscard]] virtual auto DataFolder() const noexcept
        -> std::filesystem::path;
    // The session's instance number: even for clients, odd for notaries.
    [[nodiscard]] virtual auto Instance() const noexcept -> int;
    auto RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
        -> void override;

    [[nodiscard]] auto Internal() const noexcept -> const internal::Session&;
    // How long the master secret may stay unused before the session forgets
    // it and asks for the master password again; negative (the default):
    // until the session stops.
    auto SetMasterKeyTimeout(std::chrono::seconds timeout) const noexcept
        -> void;

    // imp must not be null and must outlive the handle.
    explicit Session(const internal::Session* imp) noexcept;
    Session() = delete;
    Session(const Session&) = delete;
    Session(Session&&) = delete;
    auto operator=(const Session&) -> Session& = delete;
    auto operator=(Session&&) -> Session& = delete;

    ~Session() override;

private:
    const internal::Session* imp_;
};
}  // namespace lumvex::api
