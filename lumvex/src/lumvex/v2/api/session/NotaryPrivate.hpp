#pragma once

// The notary session: the shared session base with the notary's public
// handle, a network without block chains and the session wallet, and its
// own shared handle once started.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "lumvex/api/session/Network.hpp"
#include "lumvex/api/session/Notary.hpp"
#include "lumvex/api/session/Wallet.hpp"
#include "lumvex/v2/api/session/Notary.internal.hpp"
#include "lumvex/v2/api/session/SessionPrivate.hpp"

namespace lumvex::api::session
{
class NotaryPrivate final
    : public internal::Notary
    , public api::SessionPrivate
{
public:
    [[nodiscard]] auto AsNotaryPublic() const noexcept
        -> const api::session::Notary& final;
    [[nodiscard]] auto FirstTimeInit() const noexcept -> bool final;
    [[nodiscard]] auto InprocEndpoint() const noexcept
        -> std::string_view final;
    [[nodiscard]] auto Network() const noexcept
        -> const api::session::Network&;
    [[nodiscard]] auto Self() const noexcept -> const api::Session& final;
    [[nodiscard]] auto Wallet() const noexcept
        -> const api::session::Wallet&;

    auto Init() noexcept -> void final;
    auto Start(std::shared_ptr<internal::Notary> self) noexcept -> void final;
    // Stops the session's network, then what the base stops.
    auto Stop(util::alloc::Strategy alloc) noexcept
        -> std::shared_future<void> final;

    NotaryPrivate(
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
    NotaryPrivate(const NotaryPrivate&) = delete;
    NotaryPrivate(NotaryPrivate&&) = delete;
    auto operator=(const NotaryPrivate&) -> NotaryPrivate& = delete;
    auto operator=(NotaryPrivate&&) -> NotaryPrivate& = delete;

    ~NotaryPrivate() final;

private:
    api::session::Notary self_;
    const std::string inproc_;
    api::session::Network network_;
    api::session::Wallet wallet_;
    mutable std::mutex lock_;  // guards me_
    std::weak_ptr<internal::Notary> me_;
};
}  // namespace lumvex::api::session
