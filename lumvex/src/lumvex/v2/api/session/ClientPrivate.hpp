#pragma once

// The client session: the session's object factory and crypto services over
// the context's, its data folder and options, and its start and stop
// signals.

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>

#include "lumvex/api/Options.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"

namespace lumvex::api::session
{
class ClientPrivate final : public internal::Client
{
public:
    [[nodiscard]] auto AsClientPublic() const noexcept
        -> const api::session::Client& final;
    [[nodiscard]] auto Config() const noexcept -> const api::Settings&;
    [[nodiscard]] auto DataFolder() const noexcept
        -> std::filesystem::path final;
    [[nodiscard]] auto FirstTimeInit() const noexcept -> bool final;
    [[nodiscard]] auto Instance() const noexcept -> int final;
    [[nodiscard]] auto Options() const noexcept -> const api::Options&;
    [[nodiscard]] auto Parent() const noexcept -> const api::Context&;
    auto RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
        -> void final;
    [[nodiscard]] auto Self() const noexcept -> const api::Session& final;
    [[nodiscard]] auto SessionCrypto() const noexcept
        -> const api::session::internal::Crypto& final;
    [[nodiscard]] auto SessionFactory() const noexcept
        -> const api::session::internal::Factory& final;
    [[nodiscard]] auto SharedClient() const noexcept
        -> std::shared_ptr<const internal::Client> final;

    auto Init() noexcept -> void final;
    auto Start(
        std::shared_ptr<internal::Client> self,
        util::alloc::Strategy alloc) noexcept -> void final;
    auto Stop(util::alloc::Strategy alloc) noexcept
        -> std::shared_future<void> final;

    ClientPrivate(
        const api::Context& parent,
        Flag& running,
        api::Options&& options,
        const api::Settings& config,
        api::Crypto& crypto,
        const std::filesystem::path& folder,
        int instance,
        bool firstTime,
        util::alloc::Strategy alloc);
    ClientPrivate(const ClientPrivate&) = delete;
    ClientPrivate(ClientPrivate&&) = delete;
    auto operator=(const ClientPrivate&) -> ClientPrivate& = delete;
    auto operator=(ClientPrivate&&) -> ClientPrivate& = delete;

    ~ClientPrivate() final;

private:
    const api::Context& parent_;
    Flag& running_;
    const api::Options options_;
    const api::Settings& config_;
    const std::filesystem::path folder_;
    const int instance_;
    const bool first_time_;
    // Fulfilled by the destructor once everything has been cleaned up.
    std::promise<void> stopped_;
    const std::shared_future<void> stopped_future_;
    std::promise<void> started_;
    const std::shared_future<void> started_future_;
    api::session::Client self_;
    std::unique_ptr<api::session::internal::Factory> factory_;
    std::unique_ptr<api::session::internal::Crypto> crypto_;
    mutable std::mutex lock_;  // guards me_
    std::weak_ptr<internal::Client> me_;
};
}  // namespace lumvex::api::session
