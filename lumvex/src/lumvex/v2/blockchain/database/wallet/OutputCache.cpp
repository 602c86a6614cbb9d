// Construction, loading and the plain lookups of the output cache; the
// record layouts of the output tables are those the loaders below read.

#include "lumvex/v2/blockchain/database/wallet/OutputCache.hpp"

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/protobuf/BlockchainTXO.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"

namespace lumvex::blockchain::database::wallet
{
using style::txo::Outpoint;
using style::txo::TXO;

const Outpoints OutputCache::empty_outputs_{};
const Proposals OutputCache::empty_proposals_{};

namespace
{
// Integer keys: at most the first 8 bytes, zero-extended, native order.
auto integer_key(ReadView key) noexcept -> std::uint64_t
{
    auto out = std::uint64_t{0};
    std::memcpy(&out, key.data(), std::min(key.size(), sizeof(out)));

    return out;
}

auto reserved_ = std::size_t{10000};
}  // namespace

OutputCache::OutputCache(
    const api::Session& api,
    const util::storage::lmdb::Database& lmdb,
    blockchain::Type chain,
    const block::Position& blank,
    allocator_type alloc) noexcept
    : Allocated(alloc)
    , api_(api)
    , lmdb_(lmdb)
    , chain_(chain)
    , blank_(blank)
    , position_()
    , outputs_(alloc)
    , accounts_(alloc)
    , keys_(alloc)
    , nyms_(alloc)
    , nym_list_(alloc)
    , position_created_(alloc)
    , position_consumed_(alloc)
    , states_(alloc)
    , subchains_(alloc)
    , generation_(alloc)
    , output_proposals_(alloc)
    , proposal_created_(alloc)
    , proposal_spent_(alloc)
    , populated_(false)
    , out_of_service_(false)
{
    outputs_.reserve(reserved_);
    keys_.reserve(reserved_);
    position_created_.reserve(reserved_);
    position_consumed_.reserve(reserved_);
}

auto OutputCache::Exists(const Outpoint& id) const noexcept -> bool
{
    return outputs_.contains(id);
}

auto OutputCache::GetAccount(const AccountID& id) const noexcept
    -> const Outpoints&
{
    return find<base::Identifier>(accounts_, id);
}

auto OutputCache::GetConsumed(const base::Identifier& proposal) const noexcept
    -> const Outpoints&
{
    return find(proposal_spent_, proposal);
}

auto OutputCache::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto OutputCache::GetGeneration(block::Height height) const noexcept
    -> const Outpoints&
{
    return find(generation_, height);
}

auto OutputCache::GetHeight() const noexcept -> block::Height
{
    return GetPosition().Height();
}

auto OutputCache::GetKey(const crypto::Key& key) const noexcept
    -> const Outpoints&
{
    return find(keys_, key);
}

auto OutputCache::GetNym(const base::identifier::Nym& id) const noexcept
    -> const Outpoints&
{
    return find(nyms_, id);
}

auto OutputCache::GetNyms() const noexcept -> const NymList&
{
    return nym_list_;
}

auto OutputCache::GetOutput(
    const Outpoint& id,
    util::alloc::Strategy alloc) noexcept(false) -> TXO&
{
    const auto i = outputs_.find(id);

    if (outputs_.end() == i) {
        throw std::out_of_range{"output " + id.Str() + " not found"};
    }

    auto& out = i->second;

    if (out.Value().Keys(alloc.work).empty()) {
        const auto why = "output " + id.Str() + " pays to no wallet key";
        out_of_service(why);

        throw std::runtime_error{why};
    }

    return out;
}

auto OutputCache::GetPosition() const noexcept -> const encoded::Position&
{
    if (position_.has_value()) { return *position_; }

    // Every owner passes the null position as its blank one.
    static const auto blank = encoded::Position{blank_, util::alloc::System()};

    return blank;
}

auto OutputCache::GetPositionConsumed(
    const block::Position& position) const noexcept -> const Outpoints&
{
    if (const auto i = position_consumed_.find(position);
        position_consumed_.end() != i) {
        return i->second;
    }

    return empty_outputs_;
}

auto OutputCache::GetPositionCreated(
    const block::Position& position) const noexcept -> const Outpoints&
{
    if (const auto i = position_created_.find(position);
        position_created_.end() != i) {
        return i->second;
    }

    return empty_outputs_;
}

auto OutputCache::GetProposals(const Outpoint& id) const noexcept
    -> const Proposals&
{
    if (const auto i = output_proposals_.find(id);
        output_proposals_.end() != i) {
        return i->second;
    }

    return empty_proposals_;
}

auto OutputCache::GetState(node::TxoState state) const noexcept
    -> const Outpoints&
{
    return find(states_, state);
}

auto OutputCache::GetSubchain(const SubchainID& id) const noexcept
    -> const Outpoints&
{
    return find<base::Identifier>(subchains_, id);
}

auto OutputCache::IsLoaded() const noexcept -> bool
{
    return populated_;
}

auto OutputCache::load(util::storage::lmdb::Transaction& tx) noexcept(false)
    -> bool
{
    using util::storage::lmdb::Dir;
    auto records = std::size_t{0};
    const auto alloc = get_allocator();
    const auto identifier = [&](ReadView bytes) {
        auto out = base::Identifier{base::Identifier::Null(), alloc};
        out.Assign(bytes);

        return out;
    };
    const auto read = [&](Table table, auto&& cb) {
        const auto& names = chain::Names();

        if (lmdb_.Read(
                table,
                [&](ReadView key, ReadView value) {
                    cb(key, value);

                    return true;
                },
                Dir::Forward, tx)) {
            return true;
        }

        util::LogError()(LVX_LOC)("failed to load table ")(names.at(table))
            .Flush();

        return false;
    };
    using enum chain::Table;
    const auto loaded =
        read(
            WalletOutputs,
            [&](ReadView key, ReadView value) {
                ++records;
                const auto id = Outpoint{key};
                const auto record = protobuf::Factory<protobuf::BlockchainTXO>(
                    value.data(), value.size());
                outputs_.try_emplace(id, TXO{api_, chain_, record, alloc});
            }) &&
        read(
            AccountOutputs,
            [&](ReadView key, ReadView value) {
                load_output_index(identifier(key), accounts_)
                    .emplace(Outpoint{value});
            }) &&
        read(
            KeyOutputs,
            [&](ReadView key, ReadView value) {
                load_output_index(crypto::Key::Deserialize(key, alloc), keys_)
                    .emplace(Outpoint{value});
            }) &&
        read(
            NymOutputs,
            [&](ReadView key, ReadView value) {
                auto nym =
                    base::identifier::Nym{base::identifier::Nym::Null(), alloc};
                nym.Assign(key);
                const auto at =
                    std::lower_bound(nym_list_.begin(), nym_list_.end(), nym);

                if ((nym_list_.end() == at) || (*at != nym)) {
                    nym_list_.emplace(at, nym);
                }

                load_output_index(nym, nyms_).emplace(Outpoint{value});
            }) &&
        read(
            PositionCreated,
            [&](ReadView key, ReadView value) {
                const auto position = encoded::Position{key};
                load_output_index(position.Decode(), position_created_)
                    .emplace(Outpoint{value});
            }) &&
        read(
            PositionConsumed,
            [&](ReadView key, ReadView value) {
                const auto position = encoded::Position{key};
                load_output_index(position.Decode(), position_consumed_)
                    .emplace(Outpoint{value});
            }) &&
        read(
            StateOutputs,
            [&](ReadView key, ReadView value) {
                const auto state = static_cast<node::TxoState>(
                    static_cast<std::uint16_t>(integer_key(key)));
                load_output_index(state, states_).emplace(Outpoint{value});
            }) &&
        read(
            SubchainOutputs,
            [&](ReadView key, ReadView value) {
                load_output_index(identifier(key), subchains_)
                    .emplace(Outpoint{value});
            }) &&
        read(
            GenerationOutputs,
            [&](ReadView key, ReadView value) {
                const auto height =
                    static_cast<block::Height>(integer_key(key));
                load_output_index(height, generation_).emplace(Outpoint{value});
            }) &&
        read(
            OutputProposals,
            [&](ReadView key, ReadView value) {
                load_proposal_index(Outpoint{key})
                    .emplace(api_.Factory().IdentifierFromHash(value, alloc));
            }) &&
        read(
            ProposalCreatedOutputs,
            [&](ReadView key, ReadView value) {
                load_output_index(identifier(key), proposal_created_)
                    .emplace(Outpoint{value});
            }) &&
        read(ProposalSpentOutputs, [&](ReadView key, ReadView value) {
            load_output_index(identifier(key), proposal_spent_)
                .emplace(Outpoint{value});
        });

    if (false == loaded) { return false; }

    const auto key = static_cast<std::uint64_t>(database::Key::WalletPosition);
    const auto keyView =
        ReadView{reinterpret_cast<const char*>(&key), sizeof(key)};

    if (lmdb_.Exists(Config, keyView, tx)) {
        const auto got = lmdb_.Load(
            Config, keyView,
            [&](ReadView value) { position_.emplace(value, alloc); }, tx);

        if (false == got) {
            util::LogError()(LVX_LOC)("failed to load the wallet position")
                .Flush();

            return false;
        }
    }

    if (outputs_.size() != records) {
        util::LogError()(LVX_LOC)("wallet_outputs holds ")(
            records)(" records for ")(outputs_.size())(" outputs")
            .Flush();

        return false;
    }

    return true;
}

auto OutputCache::load_proposal_index(const Outpoint& key) noexcept
    -> Proposals&
{
    return output_proposals_.try_emplace(key).first->second;
}

auto OutputCache::OutOfService() const noexcept -> bool
{
    return out_of_service_.load();
}

auto OutputCache::out_of_service(std::string_view why) const noexcept -> void
{
    util::LogError()("the wallet outputs of chain ")(
        chain_)(" are out of service: ")(why)
        .Flush();
    out_of_service_.store(true);
}

auto OutputCache::Populate() noexcept -> bool
{
    if (out_of_service_.load()) { return false; }

    if (populated_) { return true; }

    try {
        auto tx = lmdb_.TransactionRO();

        if (load(tx)) {
            populated_ = true;

            return true;
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    Clear();
    out_of_service("the stored outputs do not load");

    return false;
}

auto OutputCache::proposal_text(const base::Identifier& proposal) const noexcept
    -> std::string
{
    return proposal.AsBase58(api_.Crypto());
}

OutputCache::~OutputCache() = default;
}  // namespace lumvex::blockchain::database::wallet
