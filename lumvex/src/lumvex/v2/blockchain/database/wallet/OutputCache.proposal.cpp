// The relations between outputs and spend proposals: which outputs a
// proposal consumes (reserves as inputs) and which its transaction creates,
// kept in both directions, in the tables and in memory.

#include <stdexcept>
#include <string>
#include <string_view>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/wallet/OutputCache.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database::wallet
{
using style::txo::Outpoint;
using style::txo::TXO;
using util::storage::lmdb::Transaction;

namespace
{
auto print(OutputCache::Kind kind) noexcept -> std::string_view
{
    using enum OutputCache::Kind;

    switch (kind) {
    case created: {
        return "created";
    }
    case consumed: {
        return "consumed";
    }
    }

    return "unknown";
}
}  // namespace

auto OutputCache::associate_proposal(
    const util::Logger& log,
    const Outpoint& output,
    const base::Identifier& proposal,
    Kind kind,
    Transaction& tx) noexcept(false) -> void
{
    if (GetProposals(output).contains(proposal)) {
        throw std::runtime_error{
            "output " + output.Str() + " already associated with " +
            proposal_text(proposal)};
    }

    const auto stored = lmdb_.Store(
        chain::OutputProposals, output.Bytes(), proposal.Bytes(), tx);

    if (false == stored.first) {
        throw std::runtime_error{
            "failed to associate " + output.Str() + " to " +
            proposal_text(proposal)};
    }

    load_proposal_index(output).emplace(proposal);
    log(LVX_LOC)("associated ")(print(kind))(" output ")(output.Str())(
        " with proposal ")(proposal, api_.Crypto())
        .Flush();
}

auto OutputCache::CheckProposals(
    const Proposals& proposals,
    util::alloc::Strategy alloc) noexcept -> std::pmr::vector<base::Identifier>
{
    auto out = std::pmr::vector<base::Identifier>{alloc.result};
    out.reserve(proposals.size());

    for (const auto& proposal : proposals) {
        // Both, every time: each drops its emptied entry.
        const auto spent = is_finished(proposal_spent_, proposal);
        const auto created = is_finished(proposal_created_, proposal);

        if (spent && created) { out.emplace_back(proposal); }
    }

    return out;
}

auto OutputCache::confirm_proposal(
    const util::Logger& log,
    const base::Identifier& proposal,
    const Outpoint& output,
    Kind kind,
    Transaction& tx) noexcept(false) -> bool
{
    const auto word = std::string{print(kind)};
    const auto consumed = (Kind::consumed == kind);
    auto& index = consumed ? proposal_spent_ : proposal_created_;
    const auto table =
        consumed ? chain::ProposalSpentOutputs : chain::ProposalCreatedOutputs;
    const auto i = index.find(proposal);

    if (index.end() == i) {
        throw std::runtime_error{
            word + " outputs for proposal " + proposal_text(proposal) +
            " not found"};
    }

    auto& set = i->second;

    if (false == set.contains(output)) {
        throw std::runtime_error{
            "output " + output.Str() + " is not " + word + " by proposal " +
            proposal_text(proposal)};
    }

    if (false == lmdb_.Delete(table, proposal.Bytes(), output.Bytes(), tx)) {
        throw std::runtime_error{
            "failed to delete " + word + " output " + output.Str() +
            " association to proposal " + proposal_text(proposal)};
    }

    dissociate_proposal(log, output, proposal, tx);
    set.erase(output);

    return true;
}

auto OutputCache::ConsumeOutput(
    const util::Logger& log,
    const base::Identifier& proposal,
    const Outpoint& output,
    Transaction& tx) noexcept(false) -> void
{
    relate_proposal(log, proposal, output, Kind::consumed, tx);
}

auto OutputCache::CreateOutput(
    const util::Logger& log,
    const base::Identifier& proposal,
    const Outpoint& output,
    Transaction& tx) noexcept(false) -> void
{
    relate_proposal(log, proposal, output, Kind::created, tx);
}

auto OutputCache::dissociate_proposal(
    const util::Logger& log,
    const Outpoint& output,
    const base::Identifier& proposal,
    Transaction& tx) noexcept(false) -> void
{
    const auto i = output_proposals_.find(output);

    if ((output_proposals_.end() == i) ||
        (false == i->second.contains(proposal))) {
        throw std::runtime_error{
            output.Str() + " is not associated with proposal " +
            proposal_text(proposal)};
    }

    if (false ==
        lmdb_.Delete(
            chain::OutputProposals, output.Bytes(), proposal.Bytes(), tx)) {
        throw std::runtime_error{"failed to update outpoint - proposal index"};
    }

    i->second.erase(proposal);

    if (i->second.empty()) { output_proposals_.erase(i); }

    log(LVX_LOC)("dissociated output ")(output.Str())(" from proposal ")(
        proposal, api_.Crypto())
        .Flush();
}

auto OutputCache::FinishProposal(
    const util::Logger& log,
    const base::Identifier& proposal,
    Transaction& tx) noexcept(false) -> void
{
    auto& created = load_output_index(proposal, proposal_created_);
    auto& consumed = load_output_index(proposal, proposal_spent_);
    const auto drop = [&](Outpoints& set, Table table) {
        while (false == set.empty()) {
            const auto output = *set.begin();

            if (false ==
                lmdb_.Delete(table, proposal.Bytes(), output.Bytes(), tx)) {
                throw std::runtime_error{
                    "failed to dissociate output " + output.Str() +
                    " from proposal " + proposal_text(proposal)};
            }

            dissociate_proposal(log, output, proposal, tx);
            set.erase(set.begin());
        }
    };
    drop(created, chain::ProposalCreatedOutputs);
    drop(consumed, chain::ProposalSpentOutputs);
    proposal_created_.erase(proposal);
    proposal_spent_.erase(proposal);
}

auto OutputCache::GetAssociation(
    const base::Identifier& proposal,
    const Outpoint& output) const noexcept(false) -> ProposalAssociation
{
    const auto consumed = find(proposal_spent_, proposal).contains(output);
    const auto created = find(proposal_created_, proposal).contains(output);

    if (consumed && created) {
        const auto why = "irrecoverable database corruption: proposal " +
                         proposal_text(proposal) +
                         " both creates and consumes output " + output.Str();
        out_of_service(why);

        throw std::runtime_error{why};
    }

    if (consumed) { return ProposalAssociation::consumed; }

    if (created) { return ProposalAssociation::created; }

    return ProposalAssociation::none;
}

auto OutputCache::GetReserved(util::alloc::Strategy alloc) const noexcept
    -> Outpoints
{
    auto out = Outpoints{alloc.result};

    for (const auto& [proposal, set] : proposal_spent_) {
        out.insert(set.begin(), set.end());
    }

    return out;
}

auto OutputCache::GetReserved(
    const base::Identifier& proposal,
    util::alloc::Strategy alloc) const noexcept(false) -> std::pmr::vector<TXO>
{
    auto out = std::pmr::vector<TXO>{alloc.result};
    const auto i = proposal_spent_.find(proposal);

    if (proposal_spent_.end() == i) { return out; }

    const auto& set = i->second;
    out.reserve(set.size());

    for (const auto& output : set) {
        try {
            out.emplace_back(outputs_.at(output));
        } catch (const std::out_of_range& e) {
            const auto why =
                "fatal database corruption: an output referenced by "
                "proposal " +
                proposal_text(proposal) +
                " does not exist in index: " + output.Str();
            out_of_service(why);

            throw std::runtime_error{why};
        }
    }

    return out;
}

auto OutputCache::is_finished(
    Index<base::Identifier>& index,
    const base::Identifier& proposal) noexcept -> bool
{
    const auto i = index.find(proposal);

    if (index.end() == i) { return true; }

    if (i->second.empty()) {
        index.erase(i);

        return true;
    }

    return false;
}

auto OutputCache::ProposalConfirmConsumed(
    const util::Logger& log,
    const base::Identifier& proposal,
    const Outpoint& output,
    Transaction& tx) noexcept(false) -> bool
{
    return confirm_proposal(log, proposal, output, Kind::consumed, tx);
}

auto OutputCache::ProposalConfirmCreated(
    const util::Logger& log,
    const base::Identifier& proposal,
    const Outpoint& output,
    Transaction& tx) noexcept(false) -> bool
{
    return confirm_proposal(log, proposal, output, Kind::created, tx);
}

auto OutputCache::relate_proposal(
    const util::Logger& log,
    const base::Identifier& proposal,
    const Outpoint& output,
    Kind kind,
    Transaction& tx) noexcept(false) -> void
{
    const auto word = std::string{print(kind)};
    const auto consumed = (Kind::consumed == kind);
    auto& index = consumed ? proposal_spent_ : proposal_created_;
    const auto table =
        consumed ? chain::ProposalSpentOutputs : chain::ProposalCreatedOutputs;
    auto& set = load_output_index(proposal, index);

    if (set.contains(output)) {
        throw std::runtime_error{
            "proposal " + proposal_text(proposal) + " already contains " +
            word + " output " + output.Str()};
    }

    if (false ==
        lmdb_.Store(table, proposal.Bytes(), output.Bytes(), tx).first) {
        throw std::runtime_error{
            "failed to save " + word + " output " + output.Str() +
            " association to proposal " + proposal_text(proposal)};
    }

    set.emplace(output);
    associate_proposal(log, output, proposal, kind, tx);
}

auto OutputCache::Release(
    const util::Logger& log,
    const Outpoint& output,
    const base::Identifier& proposal,
    Transaction& tx) noexcept(false) -> void
{
    auto& set = load_output_index(proposal, proposal_spent_);

    if (false == set.contains(output)) {
        throw std::runtime_error{
            "proposal " + proposal_text(proposal) +
            " does not contain consumed output " + output.Str()};
    }

    if (false == lmdb_.Delete(
                     chain::ProposalSpentOutputs, proposal.Bytes(),
                     output.Bytes(), tx)) {
        throw std::runtime_error{
            "failed to delete consumed output " + output.Str() +
            " association to proposal " + proposal_text(proposal)};
    }

    dissociate_proposal(log, output, proposal, tx);
    set.erase(output);
}
}  // namespace lumvex::blockchain::database::wallet
