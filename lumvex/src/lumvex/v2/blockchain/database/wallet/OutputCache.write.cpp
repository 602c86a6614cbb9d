// The changes of the output cache to outputs and their indexes: each writes
// its table rows in the caller's transaction first, then memory.

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/protobuf/BlockchainTXO.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/wallet/OutputCache.hpp"
#include "lumvex/v2/blockchain/database/wallet/OutputState.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database::wallet
{
using style::txo::Outpoint;
using style::txo::TXO;
using util::storage::lmdb::Transaction;

namespace
{
auto state_key(node::TxoState state) noexcept -> std::size_t
{
    return static_cast<std::size_t>(state);
}

auto height_key(block::Height height) noexcept -> std::size_t
{
    return static_cast<std::size_t>(height);
}

auto encode(const block::Position& position) -> encoded::Position
{
    return encoded::Position{position, util::alloc::System()};
}
}  // namespace

auto OutputCache::add_output(
    const Outpoint& id,
    const TXO& output,
    Transaction& tx,
    util::alloc::Strategy alloc) noexcept -> bool
{
    if (false == write_output(id, output, tx, alloc)) {
        util::LogError()(LVX_LOC)("failed to write output").Flush();

        return false;
    }

    try {
        outputs_.try_emplace(id, output);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }

    return true;
}

auto OutputCache::AddGenerationOutput(
    block::Height height,
    const Outpoint& output,
    Transaction& tx) noexcept(false) -> void
{
    const auto stored = lmdb_.Store(
        chain::GenerationOutputs, height_key(height), output.Bytes(), tx);

    if (false == stored.first) {
        throw std::runtime_error{
            "failed to save generation index for " + output.Str() +
            " at height " + std::to_string(height)};
    }

    load_output_index(height, generation_).emplace(output);
}

auto OutputCache::AddOutput(
    const Outpoint& id,
    node::TxoState state,
    const block::Position& position,
    std::optional<block::Position> spent,
    const AccountID& account,
    const SubchainID& subchain,
    Transaction& tx,
    style::txo::transaction::Output&& output,
    util::alloc::Strategy alloc) noexcept -> bool
{
    util::Expects(block::Position::Null() != position);
    util::Expects(false == account.empty());
    util::Expects(false == subchain.empty());

    try {
        const auto keys = output.Keys(alloc.work);
        const auto record =
            TXO{id, std::move(output), position,
                spent.value_or(block::Position::Null()), alloc.work};

        if (false == add_output(id, record, tx, alloc)) { return false; }

        // Every step runs, whatever the ones before it gave.
        auto ok = add_to_state(state, id, tx);
        ok &= add_to_position(
            position, id, position_created_, chain::PositionCreated, tx);
        ok &= add_to_account(account, id, tx);
        ok &= add_to_subchain(subchain, id, tx);

        for (const auto& key : keys) { ok &= add_to_key(key, id, tx); }

        return ok;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto OutputCache::add_to_account(
    const AccountID& id,
    const Outpoint& output,
    Transaction& tx) noexcept -> bool
{
    expects_cached(output);

    try {
        auto& index = load_output_index<base::Identifier>(id, accounts_);

        if (lmdb_.Store(chain::AccountOutputs, id.Bytes(), output.Bytes(), tx)
                .first) {
            index.emplace(output);

            return true;
        }

        util::LogError()(LVX_LOC)("Failed to update account index").Flush();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return false;
}

auto OutputCache::add_to_key(
    const crypto::Key& id,
    const Outpoint& output,
    Transaction& tx) noexcept -> bool
{
    expects_cached(output);

    try {
        auto& index = load_output_index(id, keys_);
        const auto key = id.Serialize(util::alloc::System());

        if (lmdb_.Store(chain::KeyOutputs, key.Bytes(), output.Bytes(), tx)
                .first) {
            index.emplace(output);

            return true;
        }

        util::LogError()(LVX_LOC)("Failed to update key index").Flush();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return false;
}

auto OutputCache::add_to_position(
    const block::Position& id,
    const Outpoint& output,
    PositionMap& index,
    Table table,
    Transaction& tx) noexcept -> bool
{
    expects_cached(output);

    try {
        auto& set = load_output_index(id, index);
        const auto key = encode(id);

        if (lmdb_.Store(table, key.Encoded(), output.Bytes(), tx).first) {
            set.emplace(output);

            return true;
        }

        util::LogError()(LVX_LOC)("Failed to update position index ")(
            id)(" for ")(output)
            .Flush();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return false;
}

auto OutputCache::add_to_state(
    node::TxoState id,
    const Outpoint& output,
    Transaction& tx) noexcept -> bool
{
    expects_cached(output);

    try {
        auto& index = load_output_index(id, states_);

        if (lmdb_.Store(chain::StateOutputs, state_key(id), output.Bytes(), tx)
                .first) {
            index.emplace(output);

            return true;
        }

        util::LogError()(LVX_LOC)("Failed to update state index ")(
            node::print(id))(" for ")(output)
            .Flush();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return false;
}

auto OutputCache::add_to_subchain(
    const SubchainID& id,
    const Outpoint& output,
    Transaction& tx) noexcept -> bool
{
    expects_cached(output);

    try {
        auto& index = load_output_index<base::Identifier>(id, subchains_);

        if (lmdb_.Store(chain::SubchainOutputs, id.Bytes(), output.Bytes(), tx)
                .first) {
            index.emplace(output);

            return true;
        }

        util::LogError()(LVX_LOC)("Failed to update subchain index").Flush();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return false;
}

auto OutputCache::AddToNym(
    const base::identifier::Nym& id,
    const Outpoint& output,
    Transaction& tx) noexcept(false) -> void
{
    if (id.empty()) { throw std::runtime_error{"invalid nym"}; }

    if (false == outputs_.contains(output)) {
        throw std::runtime_error{"output " + output.Str() + " does not exists"};
    }

    auto& index = load_output_index(id, nyms_);

    if (false ==
        lmdb_.Store(chain::NymOutputs, id.Bytes(), output.Bytes(), tx).first) {
        throw std::runtime_error{"Failed to update nym index"};
    }

    index.emplace(output);
    const auto at = std::lower_bound(nym_list_.begin(), nym_list_.end(), id);

    if ((nym_list_.end() == at) || (*at != id)) { nym_list_.emplace(at, id); }
}

auto OutputCache::change_position(
    const block::Position& oldPosition,
    const block::Position& newPosition,
    const Outpoint& output,
    PositionMap& index,
    Table table,
    Transaction& tx) noexcept -> bool
{
    try {
        const auto oldKey = encode(oldPosition);
        const auto newKey = encode(newPosition);

        if (lmdb_.Exists(table, oldKey.Encoded(), output.Bytes(), tx)) {
            if (false ==
                lmdb_.Delete(table, oldKey.Encoded(), output.Bytes(), tx)) {
                util::LogError()(LVX_LOC)(
                    "Failed to remove obsolete position index ")(
                    oldPosition.Print())(" for ")(output.Str())
                    .Flush();

                return false;
            }
        }

        if (false ==
            lmdb_.Store(table, newKey.Encoded(), output.Bytes(), tx).first) {
            util::LogError()(LVX_LOC)("Failed to save updated position index ")(
                newPosition.Print())(" for ")(output.Str())
                .Flush();

            return false;
        }

        auto& from = load_output_index(oldPosition, index);
        auto& to = load_output_index(newPosition, index);
        from.erase(output);
        to.emplace(output);

        if (from.empty()) { index.erase(oldPosition); }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto OutputCache::ChangePositionComsumed(
    const block::Position& oldPosition,
    const block::Position& newPosition,
    const Outpoint& output,
    Transaction& tx) noexcept -> bool
{
    return change_position(
        oldPosition, newPosition, output, position_consumed_,
        chain::PositionConsumed, tx);
}

auto OutputCache::ChangePositionCreated(
    const block::Position& oldPosition,
    const block::Position& newPosition,
    const Outpoint& output,
    Transaction& tx) noexcept -> bool
{
    return change_position(
        oldPosition, newPosition, output, position_created_,
        chain::PositionCreated, tx);
}

auto OutputCache::ChangeState(
    node::TxoState oldState,
    node::TxoState newState,
    const Outpoint& output,
    Transaction& tx) noexcept -> bool
{
    try {
        auto found = std::pmr::vector<node::TxoState>{util::alloc::System()};

        for (const auto state : all_states()) {
            if (lmdb_.Delete(
                    chain::StateOutputs, state_key(state), output.Bytes(),
                    tx)) {
                found.emplace_back(state);
            }
        }

        if (found.empty() || (found.front() != oldState)) {
            util::LogError()(LVX_LOC)("Warning: state index for ")(
                output.Str())(" did not match expected value")
                .Flush();
        }

        if (1U < found.size()) {
            util::LogError()(LVX_LOC)("Warning: output ")(output.Str())(
                " found in multiple state indices")
                .Flush();
        }

        if (false == lmdb_
                         .Store(
                             chain::StateOutputs, state_key(newState),
                             output.Bytes(), tx)
                         .first) {
            util::LogError()(LVX_LOC)("Failed to add new state index").Flush();

            return false;
        }

        for (const auto state : all_states()) {
            if (auto i = states_.find(state); states_.end() != i) {
                i->second.erase(output);

                if (i->second.empty()) { states_.erase(i); }
            }
        }

        load_output_index(newState, states_).emplace(output);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto OutputCache::Clear() noexcept -> void
{
    position_.reset();
    nym_list_.clear();
    outputs_.clear();
    accounts_.clear();
    keys_.clear();
    nyms_.clear();
    position_created_.clear();
    position_consumed_.clear();
    states_.clear();
    subchains_.clear();
    generation_.clear();
    output_proposals_.clear();
    proposal_created_.clear();
    proposal_spent_.clear();
    populated_ = false;
}

auto OutputCache::DeleteGeneration(
    const Outpoint& output,
    const block::Position& position,
    Transaction& tx) noexcept(false) -> void
{
    const auto height = position.height_;
    util::Expects(0 <= height);
    const auto text = std::to_string(height);

    if (false ==
        lmdb_.Delete(
            chain::GenerationOutputs, height_key(height), output.Bytes(), tx)) {
        throw std::runtime_error{
            "failed to delete generation output index for height " + text};
    }

    const auto i = generation_.find(height);

    if (generation_.end() == i) {
        throw std::runtime_error{
            "no generation outputs exist at height " + text};
    }

    auto& set = i->second;

    if (false == set.contains(output)) {
        throw std::runtime_error{
            "generation output " + output.Str() + " not present at height " +
            text};
    }

    set.erase(output);

    if (set.empty()) { generation_.erase(i); }
}

auto OutputCache::expects_cached(const Outpoint& output) const noexcept -> void
{
    util::Expects(outputs_.contains(output));
}

auto OutputCache::Rescan(
    const util::Logger&,
    const SubchainID& subchain,
    Transaction& tx,
    util::alloc::Strategy alloc) noexcept(false) -> bool
{
    const auto& source = GetSubchain(subchain);
    const auto targets = Outpoints{source.begin(), source.end(), alloc.result};
    const auto check = [](bool deleted) {
        if (false == deleted) {
            throw std::runtime_error{"failed to delete from database"};
        }
    };
    // Deletes the pairs that put a target under a key of the index.
    const auto purge = [&](const auto& index, Table table, auto&& keyOf) {
        for (const auto& [id, set] : index) {
            const auto key = keyOf(id);

            for (const auto& output : set) {
                if (targets.contains(output)) {
                    check(lmdb_.Delete(table, key.Bytes(), output.Bytes(), tx));
                }
            }
        }
    };
    const auto bytes = [](const base::Identifier& id) {
        return base::ByteArray{id.Bytes(), util::alloc::System()};
    };
    const auto position = [](const block::Position& id) {
        return base::ByteArray{encode(id).Encoded(), util::alloc::System()};
    };

    purge(accounts_, chain::AccountOutputs, bytes);
    purge(keys_, chain::KeyOutputs, [&](const crypto::Key& id) {
        return id.Serialize(alloc.work);
    });
    purge(nyms_, chain::NymOutputs, bytes);
    purge(position_created_, chain::PositionCreated, position);
    purge(position_consumed_, chain::PositionConsumed, position);

    for (const auto& [state, set] : states_) {
        for (const auto& output : set) {
            if (targets.contains(output)) {
                check(lmdb_.Delete(
                    chain::StateOutputs, state_key(state), output.Bytes(), tx));
            }
        }
    }

    purge(subchains_, chain::SubchainOutputs, bytes);

    for (const auto& output : targets) {
        if (outputs_.contains(output)) {
            check(lmdb_.Delete(chain::WalletOutputs, output.Bytes(), tx));
        }
    }

    for (const auto& [height, set] : generation_) {
        for (const auto& output : set) {
            if (targets.contains(output)) {
                check(lmdb_.Delete(
                    chain::GenerationOutputs, height_key(height),
                    output.Bytes(), tx));
            }
        }
    }

    // A proposal must not keep referring to an output that is gone: its
    // relations go with the output, in the same transaction.
    for (const auto& output : targets) {
        for (const auto& proposal : GetProposals(output)) {
            check(lmdb_.Delete(
                chain::OutputProposals, output.Bytes(), proposal.Bytes(), tx));

            if (find(proposal_spent_, proposal).contains(output)) {
                check(lmdb_.Delete(
                    chain::ProposalSpentOutputs, proposal.Bytes(),
                    output.Bytes(), tx));
            }

            if (find(proposal_created_, proposal).contains(output)) {
                check(lmdb_.Delete(
                    chain::ProposalCreatedOutputs, proposal.Bytes(),
                    output.Bytes(), tx));
            }
        }
    }

    Clear();

    return true;
}

auto OutputCache::UpdateOutput(
    const Outpoint& id,
    const TXO& output,
    Transaction& tx,
    util::alloc::Strategy alloc) noexcept -> bool
{
    return write_output(id, output, tx, alloc);
}

auto OutputCache::UpdatePosition(
    const block::Position& position,
    Transaction& tx) noexcept -> bool
{
    try {
        const auto key =
            static_cast<std::size_t>(database::Key::WalletPosition);
        auto encoded = encoded::Position{position, get_allocator()};

        if (false ==
            lmdb_.Store(chain::Config, key, encoded.Encoded(), tx).first) {
            util::LogError()(LVX_LOC)("Failed to update wallet position")
                .Flush();

            return false;
        }

        position_.emplace(std::move(encoded));

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto OutputCache::write_output(
    const Outpoint& id,
    const TXO& output,
    Transaction& tx,
    util::alloc::Strategy alloc) noexcept -> bool
{
    try {
        const auto state = output.Value().Internal().State();

        if (false == validate_state(output, state)) {
            throw std::runtime_error{"invalid txo positions"};
        }

        const auto record = output.Serialize(api_);
        auto bytes = base::ByteArray{alloc.result};

        if (false == protobuf::write(record, bytes.WriteInto())) {
            throw std::runtime_error{"failed to serialize as bytes"};
        }

        return lmdb_.Store(chain::WalletOutputs, id.Bytes(), bytes.Bytes(), tx)
            .first;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}
}  // namespace lumvex::blockchain::database::wallet
