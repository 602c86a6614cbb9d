#include "lumvex/v2/blockchain/database/wallet/Proposal.hpp"

#include "lumvex/protobuf/BlockchainTransactionProposal.pb.h"

#include <exception>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"

namespace lumvex::blockchain::database::wallet
{
class Proposal::Imp
{
public:
    auto AddProposal(const base::Identifier& id, const Record& record)
        const noexcept -> bool
    {
        try {
            auto bytes = base::ByteArray{};

            if (false == protobuf::write(record, bytes.WriteInto())) {
                throw std::runtime_error{"failed to serialize proposal"};
            }

            const auto stored = lmdb_.StoreOrUpdate(
                table_, id.Bytes(), [&](ReadView) { return bytes; });

            if (false == stored.first) {
                throw std::runtime_error{"failed to store proposal"};
            }

            util::LogVerbose()(LVX_LOC)("proposal ")(id, crypto_)(" added ")
                .Flush();

            return true;
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }
    auto CancelProposal(
        util::storage::lmdb::Transaction& tx,
        const base::Identifier& id) noexcept -> bool
    {
        auto lock = std::lock_guard{lock_};

        return cancel(id, tx);
    }
    auto FinishProposal(
        util::storage::lmdb::Transaction& tx,
        const base::Identifier& id) noexcept -> bool
    {
        auto lock = std::lock_guard{lock_};
        const auto out = cancel(id, tx);

        try {
            finished_.emplace(id);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
        }

        return out;
    }
    auto CompletedProposals() const noexcept -> Identifiers
    {
        auto lock = std::lock_guard{lock_};

        try {
            return finished_;
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return {};
        }
    }
    auto ForgetProposals(const Identifiers& ids) noexcept -> bool
    {
        auto lock = std::lock_guard{lock_};

        for (const auto& id : ids) { finished_.erase(id); }

        return true;
    }
    auto Exists(const base::Identifier& id) const noexcept -> bool
    {
        return lmdb_.Exists(table_, id.Bytes());
    }
    auto LoadProposal(const base::Identifier& id) const noexcept
        -> std::optional<Record>
    {
        auto out = std::optional<Record>{};
        lmdb_.Load(table_, id.Bytes(), [&](ReadView bytes) {
            out.emplace(protobuf::Factory<Record>(bytes.data(), bytes.size()));
        });

        return out;
    }
    auto LoadProposals() const noexcept -> std::vector<Record>
    {
        auto out = std::vector<Record>{};

        try {
            lmdb_.Read(
                table_,
                [&](ReadView, ReadView bytes) {
                    out.emplace_back(
                        protobuf::Factory<Record>(bytes.data(), bytes.size()));

                    return true;
                },
                util::storage::lmdb::Dir::Forward);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
        }

        return out;
    }

    Imp(const api::Crypto& crypto,
        const util::storage::lmdb::Database& lmdb) noexcept
        : crypto_(crypto)
        , lmdb_(lmdb)
        , lock_()
        , finished_()
        , cancelled_()
    {
    }

private:
    static constexpr auto table_ = chain::Proposals;

    const api::Crypto& crypto_;
    const util::storage::lmdb::Database& lmdb_;
    mutable std::mutex lock_;
    Identifiers finished_;
    Identifiers cancelled_;

    // Called with lock_ held.
    auto cancel(
        const base::Identifier& id,
        util::storage::lmdb::Transaction& tx) noexcept -> bool
    {
        const auto exists = lmdb_.Exists(table_, id.Bytes());
        const auto already = cancelled_.contains(id);
        util::LogConsole()("Cancelling proposal ")(id, crypto_)(
            " exists_in_db: ")(exists ? "1" : "0")(" already_cancelled: ")(
            already ? "1" : "0")
            .Flush();

        if (exists) {
            if (const auto record = LoadProposal(id); record.has_value()) {
                util::LogConsole()("Proposal details - version: ")(
                    record->version())(" outputs: ")(record->output_size())
                    .Flush();
            }
        }

        if (already) {
            util::LogConsole()("Proposal already in cancelled set").Flush();

            return true;
        }

        if (lmdb_.Delete(table_, id.Bytes(), tx)) {
            util::LogError()(LVX_LOC)("proposal ")(id, crypto_)(" cancelled")
                .Flush();
        } else if (lmdb_.Exists(table_, id.Bytes())) {
            util::LogError()(LVX_LOC)("failed to cancel proposal ")(id, crypto_)
                .Flush();

            return false;
        } else {
            util::LogError()(LVX_LOC)("proposal ")(id, crypto_)(
                " already cancelled ")
                .Flush();
        }

        try {
            cancelled_.emplace(id);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
        }

        return true;
    }
};

Proposal::Proposal(
    const api::Crypto& crypto,
    const util::storage::lmdb::Database& lmdb) noexcept
    : imp_(std::make_unique<Imp>(crypto, lmdb))
{
}

auto Proposal::AddProposal(const base::Identifier& id, const Record& record)
    const noexcept -> bool
{
    return imp_->AddProposal(id, record);
}

auto Proposal::CancelProposal(
    util::storage::lmdb::Transaction& tx,
    const base::Identifier& id) const noexcept -> bool
{
    return imp_->CancelProposal(tx, id);
}

auto Proposal::CompletedProposals() const noexcept -> Identifiers
{
    return imp_->CompletedProposals();
}

auto Proposal::Exists(const base::Identifier& id) const noexcept -> bool
{
    return imp_->Exists(id);
}

auto Proposal::FinishProposal(
    util::storage::lmdb::Transaction& tx,
    const base::Identifier& id) const noexcept -> bool
{
    return imp_->FinishProposal(tx, id);
}

auto Proposal::ForgetProposals(const Identifiers& ids) const noexcept -> bool
{
    return imp_->ForgetProposals(ids);
}

auto Proposal::LoadProposal(const base::Identifier& id) const noexcept
    -> std::optional<Record>
{
    return imp_->LoadProposal(id);
}

auto Proposal::LoadProposals() const noexcept -> std::vector<Record>
{
    return imp_->LoadProposals();
}

Proposal::~Proposal() = default;
}  // namespace lumvex::blockchain::database::wallet
