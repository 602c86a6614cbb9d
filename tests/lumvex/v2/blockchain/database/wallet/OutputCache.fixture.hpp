#pragma once

// A chain's environment in a folder of the test's own, with an output cache
// over it, the session the cache serialises with, and makers of wallet
// outputs that pay to wallet keys. Dump() writes every lookup of a cache as
// text, so that two caches (one written, one reloaded from the tables) can
// be compared whole.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/blockchain/database/wallet/OutputCache.hpp"
#include "lumvex/v2/blockchain/database/wallet/OutputState.hpp"
#include "lumvex/v2/blockchain/database/wallet/SubchainID.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Output.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"
#include "test/Hex.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::blockchain::database::wallet::test
{
using block::Position;
using node::TxoState;
using style::txo::Outpoint;
using util::storage::lmdb::Transaction;

inline auto outpoint(char txid, std::uint32_t index) -> Outpoint
{
    return {blockchain::transaction::Hash{std::string(32, txid)}, index};
}

inline auto position(block::Height height, char hash = '\x0b') -> Position
{
    return {height, block::Hash{std::string(32, hash)}};
}

class OutputCacheTest : public ::testing::Test
{
protected:
    static constexpr auto chain_ = blockchain::Type::UnitTest;

    lumvex::test::FakeSession session_{};
    lumvex::test::TemporaryFolder folder_{};
    std::unique_ptr<util::storage::lmdb::Database> lmdb_{};
    std::unique_ptr<OutputCache> cache_{};
    const util::Logger& log_{util::LogTrace()};

    // Every wallet key belongs to one nym: a stored key record names its
    // owner.
    class Owners final : public api::session::crypto::internal::Blockchain
    {
    public:
        base::identifier::Nym owner_;

        auto Owner(const crypto::Key&) const noexcept
            -> const base::identifier::Nym& final
        {
            return owner_;
        }
    };

    OutputCacheTest()
    {
        auto owners = std::make_shared<Owners>();
        owners->owner_ = Nym('\x61');
        session_.UseBlockchain(std::move(owners));
        Open();
    }

    auto api() const -> const api::Session& { return session_.Self(); }

    auto Account(char which = '\x21') const -> AccountID
    {
        return api().Factory().AccountIDFromHash(
            std::string(32, which),
            base::identifier::AccountSubtype::blockchain_subaccount);
    }

    auto Subchain(
        char which = '\x21',
        crypto::Subchain kind = crypto::Subchain::External) const -> SubchainID
    {
        return subchain_index(
            api(), Account(which), kind, filter::gcs::Type::ES, 4);
    }

    auto WalletKey(char which, std::uint32_t index) const -> crypto::Key
    {
        return {Account(which), crypto::Subchain::External, index};
    }

    auto Nym(char which) const -> base::identifier::Nym
    {
        return api().Factory().NymIDFromHash(std::string(32, which));
    }

    auto Proposal(char which) const -> base::Identifier
    {
        return api().Factory().IdentifierFromHash(std::string(32, which));
    }

    // An output of 1,000 units paying to the given keys, in the given state.
    static auto Output(
        TxoState state,
        const std::vector<crypto::Key>& keys,
        std::uint32_t index = 0) -> style::txo::transaction::Output
    {
        static const auto script = lumvex::test::UnhexString(
            "76a914751e76e8199196d454941c45d1b3a323f1433bd688ac");
        auto out = factory::BitcoinTransactionOutput(
            chain_, index, base::Amount{1000}, script.size(), script,
            std::nullopt, {});
        auto& imp = out.Internal();
        imp.SetState(state);

        for (const auto& key : keys) { imp.ForTestingOnlyAddKey(key); }

        return out;
    }

    // Opens the environment (again) and makes a new, unloaded cache.
    auto Open() -> void
    {
        cache_.reset();
        lmdb_.reset();
        lmdb_ = std::make_unique<util::storage::lmdb::Database>(
            chain::Names(), folder_.path(), chain::Opening());
        cache_ = MakeCache();
    }

    auto MakeCache() const -> std::unique_ptr<OutputCache>
    {
        return std::make_unique<OutputCache>(
            api(), *lmdb_, chain_, Position::Null(), util::alloc::Default{});
    }

    // Adds one output of the subchain in its own committed transaction.
    auto Add(
        const Outpoint& id,
        TxoState state,
        const Position& mined,
        std::optional<Position> spent = std::nullopt,
        char account = '\x21',
        std::uint32_t key = 0) -> bool
    {
        auto tx = lmdb_->TransactionRW();
        const auto ok = cache_->AddOutput(
            id, state, mined, spent, Account(account), Subchain(account), tx,
            Output(state, {WalletKey(account, key)}), {});

        return tx.Finalize(ok) && ok;
    }

    // Every (key, value) of a table, values in hex, as "key:value" lines.
    auto Rows(chain::Table table) const -> std::vector<std::string>
    {
        auto out = std::vector<std::string>{};
        lmdb_->Read(
            table,
            [&](ReadView key, ReadView value) {
                out.emplace_back(
                    lumvex::test::Hex(key) + ":" + lumvex::test::Hex(value));

                return true;
            },
            util::storage::lmdb::Dir::Forward);

        return out;
    }

    // Writes raw rows into the tables, committed.
    auto Put(chain::Table table, ReadView key, ReadView value) const -> void
    {
        ASSERT_TRUE(lmdb_->Store(table, key, value).first);
    }

    static auto Text(const Outpoints& set) -> std::string
    {
        auto out = std::string{};

        for (const auto& id : set) { out += id.Str() + " "; }

        return out;
    }

    // Every lookup of the cache, over the ids the test used.
    auto Dump(
        OutputCache& cache,
        const std::vector<Outpoint>& outputs,
        const std::vector<char>& accounts,
        const std::vector<Position>& positions,
        const std::vector<char>& proposals) const -> std::string
    {
        auto out = std::ostringstream{};
        out << "height " << cache.GetHeight() << " position "
            << lumvex::test::Hex(cache.GetPosition().Encoded()) << "\n";

        for (const auto& id : outputs) {
            out << id.Str() << " exists " << cache.Exists(id);

            if (cache.Exists(id)) {
                const auto& txo = cache.GetOutput(id, {});
                out << " mined " << txo.Mined().Print() << " spent "
                    << txo.Spent().Print() << " state "
                    << node::print(txo.Value().Internal().State()) << " value "
                    << txo.Value().Value().Decimal() << " keys "
                    << txo.Value().Keys({}).size();
            }

            out << " proposals";

            for (const auto& p : cache.GetProposals(id)) {
                out << " " << p.AsHex();
            }

            out << "\n";
        }

        for (const auto state : all_states()) {
            out << node::print(state) << ": " << Text(cache.GetState(state))
                << "\n";
        }

        for (const auto which : accounts) {
            out << "account " << int(which) << ": "
                << Text(cache.GetAccount(Account(which))) << "\n";
            out << "subchain " << int(which) << ": "
                << Text(cache.GetSubchain(Subchain(which))) << "\n";
            out << "nym " << int(which) << ": "
                << Text(cache.GetNym(Nym(which))) << "\n";

            for (auto key = 0U; key < 3U; ++key) {
                out << "key " << key << ": "
                    << Text(cache.GetKey(WalletKey(which, key))) << "\n";
            }
        }

        out << "nyms:";

        for (const auto& nym : cache.GetNyms()) { out << " " << nym.AsHex(); }

        out << "\n";

        for (const auto& pos : positions) {
            out << "created " << pos.Print() << ": "
                << Text(cache.GetPositionCreated(pos)) << "\n";
            out << "consumed " << pos.Print() << ": "
                << Text(cache.GetPositionConsumed(pos)) << "\n";
            out << "generation " << pos.height_ << ": "
                << Text(cache.GetGeneration(pos.height_)) << "\n";
        }

        for (const auto which : proposals) {
            const auto proposal = Proposal(which);
            out << "proposal " << int(which)
                << " consumes: " << Text(cache.GetConsumed(proposal));

            for (const auto& id : outputs) {
                out << " "
                    << static_cast<int>(cache.GetAssociation(proposal, id));
            }

            out << " reserved " << cache.GetReserved(proposal, {}).size()
                << "\n";
        }

        out << "reserved: " << Text(cache.GetReserved({})) << "\n";

        return out.str();
    }
};
}  // namespace lumvex::blockchain::database::wallet::test
