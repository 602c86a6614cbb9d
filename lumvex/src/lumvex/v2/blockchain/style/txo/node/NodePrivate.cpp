#include "lumvex/v2/blockchain/style/txo/node/NodePrivate.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"

namespace lumvex::blockchain::style::txo
{
NodePrivate::NodePrivate(
    std::shared_ptr<const api::session::internal::Client> api,
    std::shared_ptr<node::Shared> shared,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::NodePrivate(std::move(api), std::move(shared), alloc)
{
}

auto NodePrivate::GenerateBlock(
    const blockchain::block::Header& previous,
    std::int32_t version,
    std::span<const GenerationOutput> outputs,
    std::string_view memo,
    std::span<const blockchain::Transaction> transactions,
    std::chrono::seconds limit,
    util::alloc::Strategy alloc) const noexcept
    -> std::optional<blockchain::Block>
{
    try {
        const auto session = api();

        if (false == static_cast<bool>(session)) {
            throw std::runtime_error{"shutting down"};
        }

        if (false == previous.IsValid()) {
            throw std::invalid_argument{"invalid ancestor transaction"};
        }

        const auto& client = session->AsClientPublic();
        const auto& factory = session->SessionFactory();
        const auto generation = factory.BlockchainTransaction(
            previous.Type(), previous.Height() + 1, outputs, memo, version,
            alloc.result);

        if (false == generation.IsValid()) {
            throw std::invalid_argument{
                "failed to construct generation transaction"};
        }

        const auto& header = previous.AsTXO();
        const auto start = std::chrono::steady_clock::now();
        // A limit beyond what the clock counts in nanoseconds never ends
        // the search.
        constexpr auto longest =
            std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::nanoseconds::max());
        const auto allowed =
            (limit >= longest)
                ? std::chrono::nanoseconds::max()
                : std::chrono::duration_cast<std::chrono::nanoseconds>(limit);
        auto abort = [start, allowed] {
            return (std::chrono::steady_clock::now() - start) > allowed;
        };
        auto block = factory.BitcoinBlock(
            previous, generation, header.NBits(), transactions,
            header.Version(), abort, alloc.result);

        if (false == block.IsValid()) {
            throw std::runtime_error{"failed to generate block proof of work"};
        }

        if (false == shared().AddBlock(client, block, alloc)) {
            throw std::runtime_error{"failed to add generated block"};
        }

        return block;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::nullopt;
    }
}

auto NodePrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

NodePrivate::~NodePrivate() = default;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::factory
{
auto BlockchainNodeStyleTXO(
    std::shared_ptr<const api::session::internal::Client> api,
    blockchain::Type chain,
    const blockchain::node::Config& config,
    std::shared_ptr<util::Singleton> singleton,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<blockchain::internal::Node>
{
    using Imp = blockchain::style::txo::NodePrivate;

    try {
        if (false == static_cast<bool>(api)) {
            throw std::invalid_argument{"missing client session"};
        }

        auto shared = std::allocate_shared<blockchain::node::Shared>(
            std::pmr::polymorphic_allocator<blockchain::node::Shared>{
                alloc.result},
            chain, config, std::move(singleton));

        return std::shared_ptr<Imp>{
            util::pmr::construct<Imp>(
                alloc.result, std::move(api), std::move(shared), alloc.result),
            util::pmr::Deleter{}};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory
