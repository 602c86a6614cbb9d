// The database of a process without block-chain support: it stores
// nothing and finds nothing.

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"

namespace lumvex::blockchain::database
{
namespace
{
class NullCommon final : public Common
{
public:
    auto AddOrUpdate(Address) const noexcept -> bool final { return false; }
    auto AddOrUpdate(std::span<const Address>) const noexcept -> bool final
    {
        return false;
    }
    auto AddSyncServer(std::string_view) const noexcept -> bool final
    {
        return false;
    }
    auto AllocateStorageFolder(const std::string&) const noexcept
        -> std::filesystem::path final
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
        util::alloc::Strategy alloc) const noexcept -> Vector<ReadView> final
    {
        return Vector<ReadView>{alloc.result};
    }
    auto BlockStore(
        const util::Logger&,
        std::span<const BlockHash> hashes,
        std::span<const std::string_view> blocks,
        util::alloc::Strategy alloc) noexcept -> Vector<ReadView> final
    {
        if (hashes.size() != blocks.size()) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        return Vector<ReadView>(hashes.size(), alloc.result);
    }
    auto CheckNetworkCfilters(
        FilterType,
        std::span<const BlockHash>,
        util::alloc::Strategy alloc) const noexcept -> Vector<BlockHash> final
    {
        return Vector<BlockHash>{alloc.result};
    }
    auto CheckNetworkHeaders(
        std::span<const BlockHash>,
        util::alloc::Strategy alloc) const noexcept -> Vector<BlockHash> final
    {
        return Vector<BlockHash>{alloc.result};
    }
    auto Confirm(Chain, const base::Identifier&) const noexcept -> void final {}
    auto DeleteSyncServer(std::string_view) const noexcept -> bool final
    {
        return false;
    }
    auto Disable(Chain) const noexcept -> bool final { return false; }
    auto Enable(Chain) const noexcept -> bool final { return false; }
    auto Fail(Chain, const base::Identifier&) const noexcept -> void final {}
    auto Find(
        Chain,
        Protocol,
        const std::set<Transport>&,
        const std::set<Service>&,
        const std::set<base::Identifier>&) const noexcept -> Address final
    {
        return Address{};
    }
    auto GetSyncServers(util::alloc::Default alloc) const noexcept
        -> Vector<std::pmr::string> final
    {
        return Vector<std::pmr::string>{alloc};
    }
    auto Good(Chain, util::alloc::Default alloc, util::alloc::Default)
        const noexcept -> Vector<Address> final
    {
        return Vector<Address>{alloc};
    }
    auto HashKey() const noexcept -> ReadView final { return {}; }
    auto HaveFilter(FilterType, ReadView) const noexcept -> bool final
    {
        return false;
    }
    auto HaveFilters(
        FilterType,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<bool> final
    {
        return Vector<bool>(blocks.size(), false, alloc.result);
    }
    auto HaveFilterHeader(FilterType, ReadView) const noexcept -> bool final
    {
        return false;
    }
    auto HaveFilterHeaders(
        FilterType,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<bool> final
    {
        return Vector<bool>(blocks.size(), false, alloc.result);
    }
    auto Import(std::vector<Address>) const noexcept -> bool final
    {
        return false;
    }
    auto InitPeer(const api::Session&, util::alloc::Default) noexcept
        -> void final
    {
    }
    auto LoadBlockHeader(const BlockHash&) const noexcept(false)
        -> protobuf::BlockchainBlockHeader final
    {
        return {};
    }
    auto LoadEnabledChains() const noexcept -> std::vector<Chain> final
    {
        return {};
    }
    auto LoadFilter(FilterType, ReadView, util::alloc::Strategy alloc)
        const noexcept -> filter::GCS final
    {
        return filter::GCS{alloc.result};
    }
    auto LoadFilters(
        FilterType,
        std::span<const BlockHash>,
        util::alloc::Strategy alloc) const noexcept -> Vector<filter::GCS> final
    {
        return Vector<filter::GCS>{alloc.result};
    }
    auto LoadFilterHash(FilterType, ReadView, Writer&&) const noexcept
        -> bool final
    {
        return false;
    }
    auto LoadFilterHeader(FilterType, ReadView, Writer&&) const noexcept
        -> bool final
    {
        return false;
    }
    auto LoadNetworkCfilters(
        FilterType,
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<ReadView> final
    {
        return Vector<ReadView>(blocks.size(), alloc.result);
    }
    auto LoadNetworkHeaders(
        std::span<const BlockHash> blocks,
        util::alloc::Strategy alloc) const noexcept -> Vector<ReadView> final
    {
        return Vector<ReadView>(blocks.size(), alloc.result);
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
    auto LookupContact(const base::Data&, util::alloc::Strategy alloc)
        const noexcept -> std::pmr::set<base::Identifier> final
    {
        return std::pmr::set<base::Identifier>{alloc.result};
    }
    auto LookupTransactions(ElementHash) const noexcept
        -> std::vector<Txid> final
    {
        return {};
    }
    auto Release(Chain, const base::Identifier&) const noexcept -> void final {}
    auto StoreBlockHeaders(
        const util::Logger&,
        std::span<const BlockHash>,
        std::span<const std::string_view>,
        std::span<const std::string_view>,
        util::alloc::Strategy) const noexcept -> bool final
    {
        return false;
    }
    auto StoreFilterHeaders(
        const util::Logger&,
        FilterType,
        std::span<const CFHeaderParams>,
        util::alloc::Strategy) const noexcept -> bool final
    {
        return false;
    }
    auto StoreFilters(
        const util::Logger&,
        Chain,
        FilterType,
        std::span<const CFilterParams>,
        util::alloc::Strategy) const noexcept -> bool final
    {
        return false;
    }
    auto StoreFilters(
        const util::Logger&,
        Chain,
        FilterType,
        std::span<const CFHeaderParams>,
        std::span<const CFilterParams>,
        util::alloc::Strategy) const noexcept -> bool final
    {
        return false;
    }
    auto StoreNetwork(
        const util::Logger&,
        Chain,
        FilterType,
        const BlockHash&,
        const filter::GCS&,
        util::alloc::Strategy) const noexcept -> bool final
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
    auto UpdateContact(const base::internal::Contact&) const noexcept
        -> std::vector<Txid> final
    {
        return {};
    }
    auto UpdateMergedContact(
        const base::internal::Contact&,
        const base::internal::Contact&) const noexcept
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
