#include "lumvex/v2/blockchain/database/chain/Database.hpp"

#include <stdexcept>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"

namespace lumvex::blockchain
{
Database::Database(
    const api::Session& api,
    const node::Endpoints& endpoints,
    database::Common& common,
    Type chain,
    filter::gcs::Type filter,
    allocator_type alloc) noexcept
    : Allocated(alloc)
    , AsyncInit()
    , children_(alloc.resource())
    , data_(api, endpoints, common, chain, filter, &children_)
{
}

auto Database::AddOrUpdate(Address address) const noexcept -> bool
{
    wait_for_init();

    return data_.Common().AddOrUpdate(std::move(address));
}

auto Database::AddOrUpdate(std::span<const Address> addresses) const noexcept
    -> bool
{
    wait_for_init();

    return data_.Common().AddOrUpdate(addresses);
}

auto Database::Apply(
    const util::Logger& log,
    std::string_view name,
    const node::headeroracle::Checkpoints& checkpoints,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    wait_for_init();

    return data_.Headers().Apply(log, name, checkpoints, alloc);
}

auto Database::Apply(
    const util::Logger& log,
    std::string_view name,
    const node::headeroracle::Update& update,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    wait_for_init();

    return data_.Headers().Apply(log, name, update, alloc);
}

auto Database::BestBlock(block::Height height) const noexcept(false)
    -> block::Hash
{
    wait_for_init();

    return data_.Headers().BestBlock(height);
}

auto Database::BestChain(util::alloc::Strategy alloc) const noexcept(false)
    -> Positions
{
    wait_for_init();

    return data_.Headers().BestChain(alloc);
}

auto Database::BlockDelete(const block::Hash& hash) const noexcept -> bool
{
    wait_for_init();

    return data_.Common().BlockForget(hash);
}

auto Database::BlockExists(const block::Hash& hash) const noexcept -> bool
{
    wait_for_init();

    return data_.Common().BlockExists(hash);
}

auto Database::BlockLoad(
    std::span<const block::Hash> hashes,
    util::alloc::Strategy alloc) const noexcept -> BlockViews
{
    wait_for_init();

    return data_.Common().BlockLoad(data_.Chain(), hashes, alloc);
}

auto Database::BlockStore(
    const util::Logger& log,
    std::span<const block::Hash> hashes,
    std::span<const std::string_view> blocks,
    util::alloc::Strategy alloc) const noexcept -> BlockViews
{
    wait_for_init();

    return data_.Common().BlockStore(log, hashes, blocks, alloc);
}

auto Database::BlockTip() const noexcept -> block::Position
{
    wait_for_init();

    return data_.BlockTip().Tip();
}

auto Database::Confirm(const base::Identifier& id) const noexcept -> void
{
    wait_for_init();
    data_.Common().Confirm(data_.Chain(), id);
}

auto Database::CurrentBest(util::alloc::Strategy alloc) const noexcept(false)
    -> block::Header
{
    wait_for_init();

    return data_.Headers().CurrentBest(alloc);
}

auto Database::CurrentCheckpoint() const noexcept -> block::Position
{
    wait_for_init();

    return data_.Headers().CurrentCheckpoint();
}

auto Database::DisconnectedHashes(util::alloc::Strategy alloc) const
    noexcept(false) -> DisconnectedList
{
    wait_for_init();

    return data_.Headers().DisconnectedHashes(alloc);
}

auto Database::Fail(const base::Identifier& id) const noexcept -> void
{
    wait_for_init();
    data_.Common().Fail(data_.Chain(), id);
}

auto Database::Get(
    Protocol protocol,
    const std::set<Transport>& transports,
    const std::set<Service>& services,
    const std::set<base::Identifier>& exclude) const noexcept -> Address
{
    wait_for_init();

    return data_.Common().Find(
        data_.Chain(), protocol, transports, services, exclude);
}

auto Database::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Database::Good(util::alloc::Default alloc, util::alloc::Default monotonic)
    const noexcept -> std::pmr::vector<Address>
{
    wait_for_init();

    return data_.Common().Good(data_.Chain(), alloc, monotonic);
}

auto Database::HeaderExists(const block::Hash& hash) const noexcept -> bool
{
    wait_for_init();

    return data_.Headers().HeaderExists(hash);
}

auto Database::Import(std::vector<Address> peers) const noexcept -> bool
{
    wait_for_init();

    return data_.Common().Import(std::move(peers));
}

auto Database::Init([[maybe_unused]] util::alloc::Strategy alloc) noexcept
    -> void
{
    // The chain's format was settled when its environment opened, before
    // any store wrote: all that is left is to let the callers in.
    init_is_finished();
}

auto Database::InitHeader(
    const util::Logger& log,
    std::string_view name,
    const api::Session& api,
    util::alloc::Strategy alloc) const noexcept(false) -> void
{
    wait_for_init();

    if (false == data_.InService()) {
        throw std::runtime_error{"the chain's database is out of service"};
    }

    data_.Headers().Init(log, name, api, alloc);
}

auto Database::InitPeer(const api::Session& api, util::alloc::Default alloc)
    const noexcept -> void
{
    wait_for_init();
    data_.Common().InitPeer(api, alloc);
}

auto Database::InService() const noexcept -> bool
{
    return data_.InService();
}

auto Database::LoadHeader(const block::Hash& hash, util::alloc::Strategy alloc)
    const noexcept(false) -> block::Header
{
    wait_for_init();

    return data_.Headers().LoadHeader(hash, alloc);
}

auto Database::LoadNetworkHeaders(
    std::span<const block::Hash> hashes,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::vector<ReadView>
{
    wait_for_init();

    return data_.Headers().LoadNetwork(hashes, alloc);
}

auto Database::RecentPositions(util::alloc::Strategy alloc) const noexcept
    -> Positions
{
    wait_for_init();

    // A chain out of service has no best chain to walk.
    if (false == data_.InService()) { return Positions{alloc.result}; }

    return data_.Headers().RecentPositions(alloc);
}

auto Database::Release(const base::Identifier& id) const noexcept -> void
{
    wait_for_init();
    data_.Common().Release(data_.Chain(), id);
}

auto Database::SetBlockTip(const block::Position& position) const noexcept
    -> bool
{
    wait_for_init();

    if (false == data_.InService()) { return false; }

    return data_.BlockTip().SetTip(position);
}

auto Database::SiblingHashes(util::alloc::Strategy alloc) const noexcept(false)
    -> Hashes
{
    wait_for_init();

    return data_.Headers().SiblingHashes(alloc);
}

auto Database::TryLoadHeader(
    const block::Hash& hash,
    util::alloc::Strategy alloc) const noexcept -> block::Header
{
    wait_for_init();

    return data_.Headers().TryLoadHeader(hash, alloc);
}

Database::~Database() = default;
}  // namespace lumvex::blockchain
