// The members of the common database's facade: each operation passes its
// arguments to the store that keeps its records and returns its answer.

#include "lumvex/v2/blockchain/database/Common.hpp"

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
#include "lumvex/v2/blockchain/database/common/CommonPrivate.hpp"

namespace lumvex::blockchain::database
{
Common::Common() noexcept
    : imp_(nullptr)
{
}

Common::Common(
    const api::Session& api,
    const api::session::crypto::Blockchain& blockchain,
    const api::internal::Paths& paths,
    const std::filesystem::path& dataFolder,
    const api::Options& options,
    const network::zeromq::Context& zmq) noexcept(false)
    : imp_(new CommonPrivate(api, blockchain, paths, dataFolder, options, zmq))
{
}

auto Common::AddOrUpdate(Address address) const noexcept -> bool
{
    return imp_->peer_.Insert(address);
}

auto Common::AddOrUpdate(std::span<const Address> addresses) const noexcept
    -> bool
{
    return imp_->peer_.Insert(addresses);
}

auto Common::AddSyncServer(std::string_view endpoint) const noexcept -> bool
{
    return imp_->config_.AddSyncServer(endpoint);
}

auto Common::AllocateStorageFolder(const std::string& name) const noexcept
    -> std::filesystem::path
{
    return imp_->AllocateStorageFolder(name);
}

auto Common::AssociateTransaction(
    const Txid& txid,
    const std::pmr::set<ElementHash>& elements) const noexcept -> bool
{
    return imp_->wallet_.AssociateTransaction(txid, elements);
}

auto Common::BlockHeaderExists(const BlockHash& hash) const noexcept -> bool
{
    return imp_->header_.Exists(hash);
}

auto Common::BlockExists(const BlockHash& block) const noexcept -> bool
{
    return imp_->block_.Exists(block);
}

auto Common::BlockForget(const BlockHash& block) const noexcept -> bool
{
    return imp_->block_.Forget(block);
}

auto Common::BlockLoad(
    Chain chain,
    std::span<const BlockHash> hashes,
    util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>
{
    return imp_->block_.Load(chain, hashes, alloc);
}

auto Common::BlockStore(
    const util::Logger& log,
    std::span<const BlockHash> hashes,
    std::span<const std::string_view> blocks,
    util::alloc::Strategy alloc) noexcept -> Vector<ReadView>
{
    return imp_->block_.Store(log, hashes, blocks, alloc);
}

auto Common::CheckNetworkCfilters(
    FilterType type,
    std::span<const BlockHash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<BlockHash>
{
    return imp_->filter_.CheckNetwork(type, blocks, alloc);
}

auto Common::CheckNetworkHeaders(
    std::span<const BlockHash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<BlockHash>
{
    return imp_->header_.CheckNetwork(blocks, alloc);
}

auto Common::Confirm(Chain chain, const base::Identifier& address)
    const noexcept -> void
{
    imp_->peer_.Confirm(chain, address);
}

auto Common::DeleteSyncServer(std::string_view endpoint) const noexcept -> bool
{
    return imp_->config_.DeleteSyncServer(endpoint);
}

auto Common::Disable(Chain chain) const noexcept -> bool
{
    return imp_->Disable(chain);
}

auto Common::Enable(Chain chain) const noexcept -> bool
{
    return imp_->Enable(chain);
}

auto Common::Fail(Chain chain, const base::Identifier& address) const noexcept
    -> void
{
    imp_->peer_.Fail(chain, address);
}

auto Common::Find(
    Chain chain,
    Protocol protocol,
    const std::set<Transport>& transports,
    const std::set<Service>& services,
    const std::set<base::Identifier>& exclude) const noexcept -> Address
{
    return imp_->peer_.Find(chain, protocol, transports, services, exclude);
}

auto Common::GetSyncServers(util::alloc::Default alloc) const noexcept
    -> Vector<std::pmr::string>
{
    return imp_->config_.GetSyncServers(alloc);
}

auto Common::Good(
    Chain chain,
    util::alloc::Default alloc,
    util::alloc::Default monotonic) const noexcept -> Vector<Address>
{
    return imp_->peer_.Good(chain, alloc, monotonic);
}

auto Common::HashKey() const noexcept -> ReadView
{
    return imp_->HashKey();
}

auto Common::HaveFilter(FilterType type, ReadView blockHash) const noexcept
    -> bool
{
    return imp_->filter_.HaveCfilter(type, blockHash);
}

auto Common::HaveFilters(
    FilterType type,
    std::span<const BlockHash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<bool>
{
    return imp_->filter_.HaveCfilters(type, blocks, alloc);
}

auto Common::HaveFilterHeader(FilterType type, ReadView blockHash)
    const noexcept -> bool
{
    return imp_->filter_.HaveCfheader(type, blockHash);
}

auto Common::HaveFilterHeaders(
    FilterType type,
    std::span<const BlockHash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<bool>
{
    return imp_->filter_.HaveCfheaders(type, blocks, alloc);
}

auto Common::Import(std::vector<Address> peers) const noexcept -> bool
{
    return imp_->peer_.Import(std::move(peers));
}

auto Common::InitPeer(
    const api::Session& api,
    util::alloc::Default alloc) noexcept -> void
{
    imp_->peer_.Init(api, alloc);
}

auto Common::LoadBlockHeader(const BlockHash& hash) const noexcept(false)
    -> protobuf::BlockchainBlockHeader
{
    return imp_->header_.Load(hash);
}

auto Common::LoadEnabledChains() const noexcept -> std::vector<Chain>
{
    return imp_->LoadEnabledChains();
}

auto Common::LoadFilter(
    FilterType type,
    ReadView blockHash,
    util::alloc::Strategy alloc) const noexcept -> filter::GCS
{
    return imp_->filter_.LoadCfilter(type, blockHash, alloc);
}

auto Common::LoadFilters(
    FilterType type,
    std::span<const BlockHash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<filter::GCS>
{
    return imp_->filter_.LoadCfilters(type, blocks, alloc);
}

auto Common::LoadFilterHash(FilterType type, ReadView blockHash, Writer&& out)
    const noexcept -> bool
{
    return imp_->filter_.LoadCfilterHash(type, blockHash, std::move(out));
}

auto Common::LoadFilterHeader(FilterType type, ReadView blockHash, Writer&& out)
    const noexcept -> bool
{
    return imp_->filter_.LoadCfheader(type, blockHash, std::move(out));
}

auto Common::LoadNetworkCfilters(
    FilterType type,
    std::span<const BlockHash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>
{
    return imp_->filter_.LoadNetwork(type, blocks, alloc);
}

auto Common::LoadNetworkHeaders(
    std::span<const BlockHash> blocks,
    util::alloc::Strategy alloc) const noexcept -> Vector<ReadView>
{
    return imp_->header_.LoadNetwork(blocks, alloc);
}

auto Common::LoadTransaction(const Txid& txid, util::alloc::Strategy alloc)
    const noexcept -> blockchain::Transaction
{
    return imp_->wallet_.LoadTransaction(txid, alloc);
}

auto Common::LoadTransaction(
    const Txid& txid,
    protobuf::BlockchainTransaction& out,
    util::alloc::Strategy alloc) const noexcept -> blockchain::Transaction
{
    return imp_->wallet_.LoadTransaction(txid, out, alloc);
}

auto Common::LookupContact(
    const base::Data& pubkeyHash,
    util::alloc::Strategy alloc) const noexcept
    -> std::pmr::set<base::Identifier>
{
    return imp_->wallet_.LookupContact(pubkeyHash, alloc);
}

auto Common::LookupTransactions(ElementHash pattern) const noexcept
    -> std::vector<Txid>
{
    return imp_->wallet_.LookupTransactions(pattern);
}

auto Common::Release(Chain chain, const base::Identifier& address)
    const noexcept -> void
{
    imp_->peer_.Release(chain, address);
}

auto Common::StoreBlockHeaders(
    const util::Logger& log,
    std::span<const BlockHash> hashes,
    std::span<const std::string_view> records,
    std::span<const std::string_view> network,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    try {
        imp_->header_.Store(log, hashes, records, network, alloc);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Common::StoreFilterHeaders(
    const util::Logger&,
    FilterType type,
    std::span<const CFHeaderParams> headers,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    return imp_->filter_.StoreCfheaders(type, headers, alloc);
}

auto Common::StoreFilters(
    const util::Logger& log,
    Chain chain,
    FilterType type,
    std::span<const CFilterParams> filters,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    return imp_->filter_.StoreCfilters(log, chain, type, filters, alloc);
}

auto Common::StoreFilters(
    const util::Logger& log,
    Chain chain,
    FilterType type,
    std::span<const CFHeaderParams> headers,
    std::span<const CFilterParams> filters,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    return imp_->filter_.StoreCfilters(
        log, chain, type, headers, filters, alloc);
}

auto Common::StoreNetwork(
    const util::Logger& log,
    Chain chain,
    FilterType type,
    const BlockHash& block,
    const filter::GCS& filter,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    return imp_->filter_.Store(log, chain, type, block, filter, alloc);
}

auto Common::StoreTransaction(
    const util::Logger& log,
    const blockchain::Transaction& tx,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    return imp_->wallet_.StoreTransaction(log, tx, alloc);
}

auto Common::StoreTransaction(
    const util::Logger& log,
    const blockchain::Transaction& tx,
    protobuf::BlockchainTransaction& out,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    return imp_->wallet_.StoreTransaction(log, tx, out, alloc);
}

auto Common::UpdateContact(
    const base::internal::Contact& contact) const noexcept -> std::vector<Txid>
{
    return imp_->wallet_.UpdateContact(contact);
}

auto Common::UpdateMergedContact(
    const base::internal::Contact& parent,
    const base::internal::Contact& child) const noexcept -> std::vector<Txid>
{
    return imp_->wallet_.UpdateMergedContact(parent, child);
}

Common::~Common()
{
    delete imp_;
}
}  // namespace lumvex::blockchain::database
