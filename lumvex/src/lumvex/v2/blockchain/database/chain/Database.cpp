#include "lumvex/v2/blockchain/database/chain/Database.hpp"

#include <stdexcept>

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

auto Database::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Database::HeaderExists(const block::Hash& hash) const noexcept -> bool
{
    wait_for_init();

    return data_.Headers().HeaderExists(hash);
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
