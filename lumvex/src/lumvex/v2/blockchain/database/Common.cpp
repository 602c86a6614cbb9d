#include "lumvex/v2/blockchain/database/Common.hpp"

#include <cstdint>
#include <map>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

namespace lumvex::blockchain::database::common
{
auto SyncTables() noexcept -> const SyncTableList&
{
    static const auto tables = [] {
        constexpr auto offset = std::uint32_t{65536};
        auto map = std::map<Type, std::pair<int, std::string>>{};

        for (const auto chain : defined_chains()) {
            map.emplace(
                chain,
                std::make_pair(
                    // UnitTest (2^31 - 1) wraps to a negative number
                    // instead of overflowing; every number stays distinct.
                    static_cast<int>(
                        offset + static_cast<std::uint32_t>(chain)),
                    std::string{print(chain)}));
        }

        auto out = SyncTableList{};
        out.reserve(map.size());

        for (auto& [chain, row] : map) { out.emplace_back(std::move(row)); }

        return out;
    }();

    return tables;
}
}  // namespace lumvex::blockchain::database::common

namespace lumvex::blockchain::database
{
namespace
{
class NullCommon final : public Common
{
public:
    auto AddOrUpdate(Address) const noexcept -> bool final { return false; }
    auto AddOrUpdate(std::span<Address>) const noexcept -> bool final
    {
        return false;
    }
    auto AddSyncServer(std::string_view) const noexcept -> bool final
    {
        return false;
    }
    auto AllocateStorageFolder(std::string_view) const noexcept
        -> std::string final
    {
        return {};
    }
    auto AssociateTransaction(const Txid&, const std::pmr::set<ElementHash>&)
        const noexcept -> bool final
    {
        return false;
    }
    auto BlockHeaderExists(const BlockHash&) const noexcept -> bool final
    {
        return false;
    }
    auto BlockExists(const BlockHash&) const noexcept -> bool final
    {
        return false;
    }
    auto BlockForget(const BlockHash&) const noexcept -> bool final
    {
        return false;
    }
    auto BlockLoad(
        Chain,
        std::span<const BlockHash>,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<base::ByteArray> final
    {
        return std::pmr::vector<base::ByteArray>{alloc.result};
    }
    auto BlockStore(const BlockHash&, std::string_view) const noexcept
        -> bool final
    {
        return false;
    }
    auto CheckNetworkCfilters(Chain, FilterType) const noexcept -> bool final
    {
        return false;
    }
    auto CheckNetworkHeaders(Chain) const noexcept -> bool final
    {
        return false;
    }
    auto Confirm(Chain, std::string_view) const noexcept -> void final {}
    auto DeleteSyncServer(std::string_view) const noexcept -> bool final
    {
        return false;
    }
    auto Disable(Chain) const noexcept -> bool final { return false; }
    auto Enable(Chain, std::string_view) const noexcept -> bool final
    {
        return false;
    }
    auto Fail(Chain, std::string_view) const noexcept -> void final {}
    auto Find(
        Chain,
        std::uint8_t,
        const std::set<std::uint8_t>&,
        const std::set<std::uint8_t>&,
        const std::set<std::string>&) const noexcept -> Address final
    {
        return Address{};
    }
    auto GetSyncServers(util::alloc::Default alloc) const noexcept
        -> std::pmr::vector<std::pmr::string> final
    {
        return std::pmr::vector<std::pmr::string>{alloc};
    }
    auto Good(Chain, std::string_view) const noexcept -> void final {}
    auto HashKey() const noexcept -> std::string_view final { return {}; }
    auto HaveFilter(FilterType, const BlockHash&) const noexcept -> bool final
    {
        return false;
    }
    auto HaveFilters(
        FilterType,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<bool> final
    {
        return std::pmr::vector<bool>(blocks.size(), false, alloc.result);
    }
    auto HaveFilterHeader(FilterType, const BlockHash&) const noexcept
        -> bool final
    {
        return false;
    }
    auto HaveFilterHeaders(
        FilterType,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<bool> final
    {
        return std::pmr::vector<bool>(blocks.size(), false, alloc.result);
    }
    auto Import(std::vector<Address>) const noexcept -> bool final
    {
        return false;
    }
    auto InitPeer(Chain, std::string_view) const noexcept -> void final {}
    auto LoadBlockHeader(const BlockHash&) const noexcept(false)
        -> std::string final
    {
        return {};
    }
    auto LoadEnabledChains() const noexcept
        -> std::vector<std::pair<Chain, std::string>> final
    {
        return {};
    }
    auto LoadFilter(FilterType, std::string_view, util::alloc::Strategy alloc)
        const noexcept -> filter::GCS final
    {
        return filter::GCS{alloc.result};
    }
    auto LoadFilters(
        FilterType,
        std::span<const BlockHash>,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<filter::GCS> final
    {
        return std::pmr::vector<filter::GCS>{alloc.result};
    }
    auto LoadFilterHash(FilterType, std::string_view) const noexcept
        -> filter::gcs::Hash final
    {
        return {};
    }
    auto LoadFilterHeader(FilterType, std::string_view) const noexcept
        -> filter::gcs::Header final
    {
        return {};
    }
    auto LoadNetworkCfilters(Chain, FilterType) const noexcept
        -> std::optional<block::Position> final
    {
        return std::nullopt;
    }
    auto LoadNetworkHeaders(Chain) const noexcept
        -> std::optional<block::Position> final
    {
        return std::nullopt;
    }
    auto LoadTransaction(const Txid&, util::alloc::Strategy alloc)
        const noexcept -> blockchain::Transaction final
    {
        return blockchain::Transaction{alloc.result};
    }
    auto LoadTransaction(
        const Txid&,
        protobuf::BlockchainTransaction&,
        util::alloc::Strategy alloc) const noexcept
        -> blockchain::Transaction final
    {
        return blockchain::Transaction{alloc.result};
    }
    auto LookupContact(std::string_view, util::alloc::Strategy alloc)
        const noexcept -> std::pmr::set<base::Identifier> final
    {
        return std::pmr::set<base::Identifier>{alloc.result};
    }
    auto LookupTransactions(ElementHash) const noexcept
        -> std::vector<Txid> final
    {
        return {};
    }
    auto Release() noexcept -> void final {}
    auto StoreBlockHeaders(std::span<const block::Header>) const noexcept
        -> bool final
    {
        return false;
    }
    auto StoreFilterHeaders(FilterType, FilterHeaders) const noexcept
        -> bool final
    {
        return false;
    }
    auto StoreFilters(FilterType, Filters) const noexcept -> bool final
    {
        return false;
    }
    auto StoreFilters(FilterType, FilterHeaders, Filters) const noexcept
        -> bool final
    {
        return false;
    }
    auto StoreNetwork(Chain, const block::Position&) const noexcept
        -> bool final
    {
        return false;
    }
    auto StoreTransaction(
        const util::Logger&,
        const blockchain::Transaction&,
        util::alloc::Strategy) const noexcept -> bool final
    {
        return false;
    }
    auto StoreTransaction(
        const util::Logger&,
        const blockchain::Transaction&,
        protobuf::BlockchainTransaction&,
        util::alloc::Strategy) const noexcept -> bool final
    {
        return false;
    }
    auto UpdateContact(const Contact&) const noexcept -> std::vector<Txid> final
    {
        return {};
    }
    auto UpdateMergedContact(const Contact&, const Contact&) const noexcept
        -> std::vector<Txid> final
    {
        return {};
    }
};
}  // namespace

auto Common::Null() noexcept -> const Common&
{
    static const auto null = NullCommon{};

    return null;
}
}  // namespace lumvex::blockchain::database
