#include "lumvex/v2/api/session/Network.internal.hpp"

#include <utility>

#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/Blockchain.hpp"
#include "lumvex/api/network/LVDHT.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/network/Blockchain.internal.hpp"
#include "lumvex/v2/api/session/Notary.internal.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"

namespace lumvex::api::session
{
namespace
{
// The network of one session: its own block-chain network and DHT, and the
// process network's services.
class NetworkPrivate final : public internal::Network
{
public:
    auto Asio() const noexcept -> const network::Asio& final
    {
        return parent_.Asio();
    }
    auto Blockchain() const noexcept -> const network::Blockchain& final
    {
        return blockchain_;
    }
    auto clone(allocator_type) const noexcept
        -> util::pmr::unique_ptr<api::internal::Network> final
    {
        util::LogAbort()(LVX_LOC)("constructed with wrong allocator").Abort();
    }
    auto LVDHT() const noexcept -> const network::LVDHT& final { return dht_; }
    auto ZeroMQ() const noexcept -> const network::ZeroMQ& final
    {
        return parent_.ZeroMQ();
    }
    auto Start(
        std::shared_ptr<const internal::Client> client,
        const api::internal::Paths& paths,
        const std::filesystem::path& dataFolder,
        const api::Options& options) noexcept -> void final
    {
        blockchain_.Internal().Init(client, paths, dataFolder, options);
        dht_.Internal().Start(std::move(client));
    }
    auto Start(std::shared_ptr<const internal::Notary> notary) noexcept
        -> void final
    {
        dht_.Internal().Start(std::move(notary));
    }
    auto StopSession(util::alloc::Strategy alloc) noexcept -> void final
    {
        blockchain_.Internal().Shutdown(alloc);
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    NetworkPrivate(
        const api::internal::Network& parent,
        util::alloc::Strategy alloc) noexcept
        : internal::Network(alloc.result)
        , parent_(parent)
        , blockchain_(
              network::internal::Blockchain::Blank(alloc.result),
              alloc.result)
        , dht_(network::internal::LVDHT::Blank(alloc.result), alloc.result)
    {
    }
    NetworkPrivate(const NetworkPrivate&) = delete;
    NetworkPrivate(NetworkPrivate&&) = delete;
    auto operator=(const NetworkPrivate&) -> NetworkPrivate& = delete;
    auto operator=(NetworkPrivate&&) -> NetworkPrivate& = delete;

    // The DHT goes first: it was built over the block-chain network.
    ~NetworkPrivate() final = default;

private:
    const api::internal::Network& parent_;
    network::Blockchain blockchain_;
    network::LVDHT dht_;
};

const auto installed_ = [] {
    api::internal::null_session_network_ = []() noexcept -> internal::Network& {
        return internal::Network::Null();
    };

    return true;
}();
}  // namespace
}  // namespace lumvex::api::session

namespace lumvex::api::session::internal
{
auto Network::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Network>
{
    return util::pmr::unique_ptr<Network>{
        util::pmr::construct<Network>(alloc, alloc)};
}

auto Network::Blockchain() const noexcept -> const network::Blockchain&
{
    return network::Blockchain::Null();
}

auto Network::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<api::internal::Network>
{
    return Blank(alloc);
}

auto Network::LVDHT() const noexcept -> const network::LVDHT&
{
    return network::LVDHT::Null();
}

auto Network::Null() noexcept -> Network&
{
    static auto* const null = Blank(util::alloc::System()).release();

    return *null;
}

auto Network::Session() const noexcept -> const Network&
{
    return *this;
}

auto Network::Session() noexcept -> Network&
{
    return *this;
}

auto Network::Start(
    std::shared_ptr<const Client>,
    const api::internal::Paths&,
    const std::filesystem::path&,
    const api::Options&) noexcept -> void
{
}

auto Network::Start(std::shared_ptr<const Notary>) noexcept -> void {}

auto Network::StopSession(util::alloc::Strategy) noexcept -> void {}
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
Network::Network(
    util::pmr::unique_ptr<api::internal::Network> imp,
    allocator_type alloc) noexcept
    : api::Network(std::move(imp), alloc)
{
}

auto Network::Blockchain() const noexcept -> const network::Blockchain&
{
    return Internal().Session().Blockchain();
}

auto Network::LVDHT() const noexcept -> const network::LVDHT&
{
    return Internal().Session().LVDHT();
}

auto Network::Null() noexcept -> const Network&
{
    static const auto* const null = new Network{
        internal::Network::Blank(util::alloc::System()), util::alloc::System()};

    return *null;
}

Network::~Network() = default;
}  // namespace lumvex::api::session

namespace lumvex::factory
{
auto NetworkSessionAPI(
    const api::internal::Session&,
    const api::internal::Network& parent,
    const api::session::Endpoints&,
    bool,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::session::internal::Network>
{
    return util::pmr::unique_ptr<api::session::internal::Network>{
        util::pmr::construct<api::session::NetworkPrivate>(
            alloc.result, parent, alloc)};
}
}  // namespace lumvex::factory
