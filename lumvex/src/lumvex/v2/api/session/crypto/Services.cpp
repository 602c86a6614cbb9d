#include "lumvex/v2/api/session/crypto/Services.hpp"

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/api/session/crypto/Seed.internal.hpp"

namespace lumvex::api::session::crypto::internal
{
std::atomic<const ServiceMakers*> service_makers_{nullptr};
std::atomic<BlockchainMaker> blockchain_maker_{nullptr};

auto MakeAsymmetric(const api::internal::Session& session) noexcept
    -> std::unique_ptr<Asymmetric>
{
    const auto* makers = service_makers_.load();

    if (nullptr == makers) {
        util::LogError()(LVX_LOC)("no asymmetric-key service is installed")
            .Flush();

        return {};
    }

    return makers->asymmetric_(session);
}

auto MakeSeed(
    const api::internal::Session& session,
    std::string_view endpoint,
    const api::session::internal::Storage& storage,
    const network::zeromq::Context& zmq) noexcept -> std::unique_ptr<Seed>
{
    const auto* makers = service_makers_.load();

    if (nullptr == makers) {
        util::LogError()(LVX_LOC)("no seed service is installed").Flush();

        return {};
    }

    return makers->seed_(session, endpoint, storage, zmq);
}

auto MakeBlockchain(
    const api::session::Client& client,
    const api::session::client::Activity& activity,
    const api::session::client::Contacts& contacts,
    const api::Options& options) noexcept -> std::shared_ptr<Blockchain>
{
    const auto maker = blockchain_maker_.load();

    if (nullptr == maker) { return Blockchain::Null(); }

    if (auto out = maker(client, activity, contacts, options); out) {
        return out;
    }

    util::LogError()(LVX_LOC)("failed to build the block-chain service")
        .Flush();

    return Blockchain::Null();
}
}  // namespace lumvex::api::session::crypto::internal
