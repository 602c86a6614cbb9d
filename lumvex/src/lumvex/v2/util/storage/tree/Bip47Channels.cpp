#include "lumvex/v2/util/storage/tree/Bip47Channels.hpp"

#include <google/protobuf/arena.h>

#include <mutex>
#include <optional>
#include <utility>

#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "lumvex/protobuf/BlockchainAccountData.pb.h"
#include "lumvex/protobuf/BlockchainDeterministicAccountData.pb.h"
#include "lumvex/protobuf/StorageBip47ChannelList.pb.h"
#include "lumvex/protobuf/StorageBip47Contexts.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Bip47Channel.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBip47Contexts.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
auto chain_of(const protobuf::Bip47Channel& data) noexcept
    -> contract::unittype::UnitType
{
    return base::web_of_trust::claim::ClaimToUnit(
        static_cast<base::web_of_trust::claim::Type>(
            data.deterministic().common().chain()));
}
}  // namespace

Bip47Channels::Bip47Channels(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::Bip47Channels::Bip47Channels(const "
          "api::Crypto &, const api::session::Factory &, const Plugin &, "
          "const Hash &)",
          1u)
    , index_lock_()
    , channel_data_()
    , chain_index_()
    , text_()
    , repair_indices_(false)
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Bip47Channels::Chain(const base::identifier::Account& id) const noexcept
    -> UnitType
{
    auto lock = std::shared_lock{index_lock_};

    if (auto i = channel_data_.find(id); channel_data_.end() != i) {
        return i->second;
    }

    return UnitType::Error;
}

auto Bip47Channels::ChannelsByChain(UnitType chain, alloc::Strategy alloc)
    const noexcept -> ChannelList
{
    auto out = ChannelList{alloc.result};

    try {
        auto lock = std::shared_lock{index_lock_};

        if (auto i = chain_index_.find(chain); chain_index_.end() != i) {
            out.reserve(i->second.size());
            out.assign(i->second.begin(), i->second.end());
        }
    } catch (...) {
        out.clear();
    }

    return out;
}

auto Bip47Channels::index(
    const base::identifier::Account& id,
    const protobuf::Bip47Channel& data) noexcept(false)
    -> std::optional<UnitType>
{
    const auto chain = chain_of(data);
    auto old = std::optional<UnitType>{};

    if (auto i = channel_data_.find(id); channel_data_.end() != i) {
        old = i->second;
        unindex(id, i->second);
        i->second = chain;
    } else {
        channel_data_.emplace(id, chain);
    }

    chain_index_[chain].emplace(id);

    return old;
}

auto Bip47Channels::unindex(
    const base::identifier::Account& id,
    UnitType chain) noexcept -> void
{
    if (auto i = chain_index_.find(chain); chain_index_.end() != i) {
        i->second.erase(id);

        if (i->second.empty()) { chain_index_.erase(i); }
    }
}

auto Bip47Channels::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageBip47Contexts>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw failed_load(
            "virtual void lumvex::storage::tree::Bip47Channels::init(const "
            "Hash &)");
    }

    set_original_version(record->version());
    init_map(entries(record->context()));

    if (record->context_size() != record->index_size()) {
        // Rebuilt from the channels themselves when the node is upgraded.
        repair_indices_ = true;

        return;
    }

    auto lock = std::unique_lock{index_lock_};

    for (const auto& entry : record->index()) {
        const auto id = factory_.AccountIDFromBase58(entry.channelid());
        const auto chain = base::web_of_trust::claim::ClaimToUnit(
            static_cast<base::web_of_trust::claim::Type>(entry.chain()));
        channel_data_.insert_or_assign(id, chain);
        chain_index_[chain].emplace(id);
    }
}

auto Bip47Channels::Load(
    const base::identifier::Account& id,
    std::shared_ptr<protobuf::Bip47Channel>& output,
    ErrorReporting reporting) const noexcept -> bool
{
    auto alias = std::string{};

    return load_proto(id, output, alias, reporting);
}

auto Bip47Channels::repair_indices(const Lock& lock) noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    try {
        auto channels = std::map<base::identifier::Account, UnitType>{};
        auto chains = std::map<UnitType, ChannelSet>{};

        for (const auto& [item, metadata] : item_map_) {
            const auto id =
                factory_.AccountIDFromBase58(item.AsBase58(crypto_));
            auto data = std::shared_ptr<protobuf::Bip47Channel>{};

            if (false ==
                load_proto(
                    std::get<0>(metadata), data, ErrorReporting::verbose)) {
                LogError()(LVX_LOC)(name_)(": channel ")(item, crypto_)(
                    " could not be loaded to rebuild the chain index")
                    .Flush();

                return false;
            }

            const auto chain = chain_of(*data);
            channels.insert_or_assign(id, chain);
            chains[chain].emplace(id);
        }

        auto index = std::unique_lock{index_lock_};
        channel_data_.swap(channels);
        chain_index_.swap(chains);

        return true;
    } catch (...) {
        return false;
    }
}

auto Bip47Channels::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogError()(LVX_LOC)("Lock failure.").Flush();
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    try {
        // The record of a large index holds many small entries: an arena
        // makes and frees them in a few blocks.
        auto arena = google::protobuf::Arena{};
        auto& record =
            *google::protobuf::Arena::Create<protobuf::StorageBip47Contexts>(
                &arena);
        record.set_version(version_.load());
        serialize_items(*record.mutable_context(), protobuf::STORAGEHASH_PROTO);
        auto index = std::shared_lock{index_lock_};

        for (const auto& [id, chain] : channel_data_) {
            auto& entry = *record.add_index();
            entry.set_version(1u);
            entry.set_channelid(text_(id, crypto_));
            entry.set_chain(static_cast<protobuf::ContactItemType>(
                contract::UnitToClaim(chain)));
        }

        index.unlock();

        return store_root(record);
    } catch (...) {
        return false;
    }
}

auto Bip47Channels::Store(
    const base::identifier::Account& id,
    const protobuf::Bip47Channel& data) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        // The chain index changes with the write and is put back when the
        // write fails.
        auto index = std::unique_lock{index_lock_};
        const auto old = this->index(id, data);
        index.unlock();
        auto bytes = std::string{};

        if (store_proto(lock, data, id, {}, bytes)) { return true; }

        index.lock();
        unindex(id, chain_of(data));

        if (old.has_value()) {
            channel_data_.insert_or_assign(id, *old);
            chain_index_[*old].emplace(id);
        } else {
            channel_data_.erase(id);
        }
    } catch (...) {
    }

    return false;
}

auto Bip47Channels::upgrade(const Lock& lock) noexcept -> bool
{
    const auto changed = Node::upgrade(lock);

    if (repair_indices_) { return repair_indices(lock) || changed; }

    return changed;
}

Bip47Channels::~Bip47Channels() = default;
}  // namespace lumvex::util::storage::tree
