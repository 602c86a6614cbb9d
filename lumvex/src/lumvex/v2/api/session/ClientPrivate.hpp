#pragma once

// The client session: the shared session base with the client's public
// handle and its own shared handle once started.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <memory>
#include <mutex>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Network.hpp"
#include "lumvex/api/session/Wallet.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/api/session/SessionPrivate.hpp"

namespace lumvex::api::session
{
class ClientPrivate final
    : public internal::Client
    , public api::SessionPrivate
{
public:
    [[nodiscard]] auto AsClientPublic() const noexcept
        -> const api::session::Client& final;
    [[nodiscard]] auto FirstTimeInit() const noexcept -> bool final;
    [[nodiscard]] auto Lock(
        const base::identifier::Nym& nym,
        const base::identifier::Notary& notary) const noexcept
        -> std::recursive_mutex& final;
    using api::SessionPrivate::Lock;
    [[nodiscard]] auto Network() const noexcept
        -> const api::session::Network& final;
    [[nodiscard]] auto Self() const noexcept -> const api::Session& final;
    [[nodiscard]] auto Wallet() const noexcept
        -> const api::session::Wallet& final;
    [[nodiscard]] auto SharedClient() const noexcept
        -> std::shared_ptr<const internal::Client> final;
    auto StartClientEventLoop(
        const client::EventLoopBuilder& builder,
        util::alloc::Strategy& alloc) const noexcept -> bool final;

    auto Init() noexcept -> void final;
    auto Start(
        std::shared_ptr<internal::Client> self,
        util::alloc::Strategy alloc) noexcept -> void final;
    // Stops the session's block-chain network, then what the base stops.
    auto Stop(util::alloc::Strategy alloc) noexcept
        -> std::shared_future<void> final;

    ClientPrivate(
        const session::Parent& parent,
        const api::internal::Network& network,
        api::Options&& options,
        const api::Settings& config,
        api::Crypto& crypto,
        const std::filesystem::path& folder,
        int instance,
        bool firstTime,
        const session::StorageMaker& storage,
        util::alloc::Strategy alloc) noexcept;
    ClientPrivate(const ClientPrivate&) = delete;
    ClientPrivate(ClientPrivate&&) = delete;
    auto operator=(const ClientPrivate&) -> ClientPrivate& = delete;
    auto operator=(ClientPrivate&&) -> ClientPrivate& = delete;

    ~ClientPrivate() final;

private:
    api::session::Client self_;
    api::session::Network network_;
    api::session::Wallet wallet_;
    mutable std::mutex table_lock_;  // guards context_locks_
    // Entries are made on first request and never removed.
    mutable std::map<std::pair<std::string, std::string>, std::recursive_mutex>
        context_locks_;
    mutable std::mutex lock_;  // guards me_
    std::weak_ptr<internal::Client> me_;
    // The session's block-chain crypto service: the installed one, else the
    // blank one. Shut down when the session is destroyed.
    crypto::Blockchain blockchain_;
};
}  // namespace lumvex::api::session
