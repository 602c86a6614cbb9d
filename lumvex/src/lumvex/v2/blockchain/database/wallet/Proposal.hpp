#pragma once

// The spend proposals of a chain's wallet: each outgoing payment the wallet
// is building or has sent, stored under its identifier in the chain's
// proposals table, with the proposals finished and cancelled since the
// process started.
//
// Cancelling and finishing run in the caller's write transaction, under the
// store's mutex; the caller begins that transaction before calling, so the
// store never waits for LMDB's writer lock while holding its mutex. Adding
// and the reads take no lock of their own.

#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::util::storage::lmdb
{
class Database;
class Transaction;
}  // namespace lumvex::util::storage::lmdb

namespace lumvex::blockchain::database::wallet
{
class Proposal
{
public:
    using Record = protobuf::BlockchainTransactionProposal;
    // Identifiers in the order of their bytes.
    using Identifiers = std::set<base::Identifier>;

    // Stores the record under the identifier, replacing any record there,
    // in a write transaction of its own. False, with the table as
    // committed, when the record does not serialise or the write or its
    // commit fails.
    auto AddProposal(const base::Identifier& id, const Record& record)
        const noexcept -> bool;
    // Deletes the record in the caller's transaction and remembers the
    // identifier as cancelled. True when the record is gone or was never
    // stored, and when the identifier was cancelled before in this run
    // (nothing is deleted then); false only when the delete failed with the
    // record still stored.
    auto CancelProposal(
        util::storage::lmdb::Transaction& tx,
        const base::Identifier& id) const noexcept -> bool;
    // Cancels, then remembers the identifier as finished whatever the
    // cancel answered; returns the cancel's answer.
    auto FinishProposal(
        util::storage::lmdb::Transaction& tx,
        const base::Identifier& id) const noexcept -> bool;
    // The proposals finished since the process started and not forgotten.
    auto CompletedProposals() const noexcept -> Identifiers;
    auto ForgetProposals(const Identifiers& ids) const noexcept -> bool;
    auto Exists(const base::Identifier& id) const noexcept -> bool;
    auto LoadProposal(const base::Identifier& id) const noexcept
        -> std::optional<Record>;
    // Every stored record, in the order of the identifiers' bytes. A value
    // that does not parse comes back as a blank record.
    auto LoadProposals() const noexcept -> std::vector<Record>;

    Proposal(
        const api::Crypto& crypto,
        const util::storage::lmdb::Database& lmdb) noexcept;
    Proposal(const Proposal&) = delete;
    Proposal(Proposal&&) = delete;
    auto operator=(const Proposal&) -> Proposal& = delete;
    auto operator=(Proposal&&) -> Proposal& = delete;

    ~Proposal();

private:
    class Imp;

    std::unique_ptr<Imp> imp_;
};
}  // namespace lumvex::blockchain::database::wallet
