// The spend proposal store over a chain's environment.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/BlockchainTransactionProposal.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/blockchain/database/chain/Tables.hpp"
#include "lumvex/v2/blockchain/database/wallet/Proposal.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "lumvex/v2/util/storage/lmdb/Transaction.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::blockchain::database::wallet
{
namespace
{
using Record = Proposal::Record;

class ProposalStore : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    lumvex::test::TemporaryFolder folder_{};
    std::unique_ptr<util::storage::lmdb::Database> lmdb_{};
    std::unique_ptr<Proposal> store_{};

    ProposalStore() { Open(); }

    auto api() const -> const api::Session& { return session_.Self(); }

    auto ID(char which) const -> base::Identifier
    {
        return api().Factory().IdentifierFromHash(std::string(32, which));
    }

    // Every field of the record filled, so that a round trip shows that
    // the store keeps what it does not read itself.
    auto Full(char which, std::string memo = "rent") const -> Record
    {
        auto out = Record{};
        out.set_version(1);
        out.set_id(std::string{ID(which).Bytes()});
        out.set_initiator(std::string(32, '\x07'));
        out.set_expires(1'700'000'000);
        out.set_memo(memo);

        for (auto i = 0U; i < 2U; ++i) {
            auto& output = *out.add_output();
            output.set_version(1);
            output.set_amount(std::string(1, static_cast<char>('1' + i)));
            output.set_index(i);
            output.set_pubkeyhash(std::string(20, static_cast<char>(i)));
        }

        out.add_notification()->set_version(1);
        out.mutable_finished()->set_version(1);
        out.mutable_sweep()->set_version(1);
        out.set_password_prompt("unlock to spend");
        out.set_spend_unconfirmed_change(true);
        out.set_spend_unconfirmed_incoming(false);

        return out;
    }

    // Closes the environment (if open) and opens it again with a new store.
    auto Open() -> void
    {
        store_.reset();
        lmdb_.reset();
        lmdb_ = std::make_unique<util::storage::lmdb::Database>(
            chain::Names(), folder_.path(), chain::Opening());
        store_ = std::make_unique<Proposal>(api().Crypto(), *lmdb_);
    }

    auto Close() -> void
    {
        store_.reset();
        lmdb_.reset();
    }
};

TEST_F(ProposalStore, ProposalsComeBackAfterReopening)
{
    EXPECT_TRUE(store_->LoadProposals().empty());
    EXPECT_FALSE(store_->Exists(ID('b')));
    EXPECT_FALSE(store_->LoadProposal(ID('b')).has_value());

    // Added out of order, one of them twice: the second record replaces
    // the first.
    ASSERT_TRUE(store_->AddProposal(ID('c'), Full('c')));
    ASSERT_TRUE(store_->AddProposal(ID('a'), Full('a')));
    ASSERT_TRUE(store_->AddProposal(ID('b'), Full('b', "draft")));
    ASSERT_TRUE(store_->AddProposal(ID('b'), Full('b', "signed")));
    // A record with nothing but its version and memo is kept as it is.
    auto bare = Record{};
    bare.set_version(1);
    bare.set_memo("bare");
    ASSERT_TRUE(store_->AddProposal(ID('d'), bare));

    for (auto reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "after reopening" : "before reopening");

        if (reopened) { Open(); }

        // In the order of the identifiers' bytes; the bare record has no
        // id of its own and sorts by its key ('d').
        const auto all = store_->LoadProposals();
        ASSERT_EQ(all.size(), 4U);
        EXPECT_TRUE(protobuf::operator==(all[0], Full('a')));
        EXPECT_TRUE(protobuf::operator==(all[1], Full('b', "signed")));
        EXPECT_TRUE(protobuf::operator==(all[2], Full('c')));
        EXPECT_TRUE(protobuf::operator==(all[3], bare));

        for (const auto which : {'a', 'c'}) {
            EXPECT_TRUE(store_->Exists(ID(which)));
            const auto one = store_->LoadProposal(ID(which));
            ASSERT_TRUE(one.has_value());
            EXPECT_TRUE(protobuf::operator==(*one, Full(which)));
            EXPECT_EQ(one->output_size(), 2);
            EXPECT_TRUE(one->spend_unconfirmed_change());
        }

        EXPECT_FALSE(store_->Exists(ID('e')));
        EXPECT_FALSE(store_->LoadProposal(ID('e')).has_value());
        // Nothing finished survives a restart.
        EXPECT_TRUE(store_->CompletedProposals().empty());
    }
}

TEST_F(ProposalStore, ADamagedValueLoadsBlank)
{
    ASSERT_TRUE(store_->AddProposal(ID('a'), Full('a')));
    ASSERT_TRUE(
        lmdb_->Store(chain::Proposals, ID('b').Bytes(), "\xff\xff\xff").first);

    const auto damaged = store_->LoadProposal(ID('b'));
    ASSERT_TRUE(damaged.has_value());
    EXPECT_EQ(damaged->ByteSizeLong(), 0U);
    const auto all = store_->LoadProposals();
    ASSERT_EQ(all.size(), 2U);
    EXPECT_TRUE(protobuf::operator==(all[0], Full('a')));
    EXPECT_EQ(all[1].ByteSizeLong(), 0U);
}

TEST_F(ProposalStore, CancelAndFinish)
{
    enum class Call
    {
        Cancel,
        Finish
    };
    struct Case
    {
        const char* name_;
        bool stored_;
        // Cancelled earlier in this run, before the record was stored.
        bool cancelled_before_;
        // Deleted by the caller in the same transaction before the call.
        bool deleted_in_tx_;
        Call call_;
        bool commit_;
        bool answer_;
        bool stored_after_;
        bool completed_;
        const char* line_;
    };
    const auto cases = std::vector<Case>{
        {"cancel a stored proposal", true, false, false, Call::Cancel, true,
         true, false, false, " cancelled"},
        {"cancel in a transaction the caller abandons", true, false, false,
         Call::Cancel, false, true, true, false, " cancelled"},
        {"cancel what was never stored", false, false, false, Call::Cancel,
         true, true, false, false, " already cancelled "},
        {"cancel again in the same run deletes nothing", true, true, false,
         Call::Cancel, true, true, true, false,
         "Proposal already in cancelled set"},
        {"cancel what the transaction deleted already", true, false, true,
         Call::Cancel, false, false, true, false, "failed to cancel proposal "},
        {"finish a stored proposal", true, false, false, Call::Finish, true,
         true, false, true, " cancelled"},
        {"finish what was never stored", false, false, false, Call::Finish,
         true, true, false, true, " already cancelled "},
        {"finish what was cancelled in this run", true, true, false,
         Call::Finish, true, true, true, true,
         "Proposal already in cancelled set"},
        {"finish even when the delete fails", true, false, true, Call::Finish,
         false, false, true, true, "failed to cancel proposal "},
    };

    auto which = 'a';
    auto completed = Proposal::Identifiers{};

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        const auto id = ID(which++);

        if (test.cancelled_before_) {
            auto tx = lmdb_->TransactionRW();
            ASSERT_TRUE(store_->CancelProposal(tx, id));
            ASSERT_TRUE(tx.Finalize(true));
        }

        if (test.stored_) { ASSERT_TRUE(store_->AddProposal(id, Full('x'))); }

        auto tx = lmdb_->TransactionRW();

        if (test.deleted_in_tx_) {
            ASSERT_TRUE(lmdb_->Delete(chain::Proposals, id.Bytes(), tx));
        }

        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const auto answer = (Call::Cancel == test.call_)
                                ? store_->CancelProposal(tx, id)
                                : store_->FinishProposal(tx, id);
        auto written = testing::internal::GetCapturedStderr();
        written.append(testing::internal::GetCapturedStdout());
        ASSERT_TRUE(tx.Finalize(test.commit_));

        EXPECT_EQ(answer, test.answer_);
        EXPECT_EQ(store_->Exists(id), test.stored_after_);
        EXPECT_NE(written.find(test.line_), std::string::npos) << written;
        const auto header =
            std::string{"Cancelling proposal "} + id.AsBase58(api().Crypto()) +
            " exists_in_db: " + (test.stored_ ? "1" : "0") +
            " already_cancelled: " + (test.cancelled_before_ ? "1" : "0");
        EXPECT_NE(written.find(header), std::string::npos) << written;

        if (test.stored_) {
            EXPECT_NE(
                written.find("Proposal details - version: 1 outputs: 2"),
                std::string::npos)
                << written;
        }

        if (test.completed_) { completed.emplace(id); }

        EXPECT_EQ(store_->CompletedProposals(), completed);
    }
}

TEST_F(ProposalStore, FinishedProposalsStayUntilForgotten)
{
    for (const auto which : {'a', 'b', 'c'}) {
        ASSERT_TRUE(store_->AddProposal(ID(which), Full(which)));
        auto tx = lmdb_->TransactionRW();
        ASSERT_TRUE(store_->FinishProposal(tx, ID(which)));
        ASSERT_TRUE(tx.Finalize(true));
    }

    EXPECT_TRUE(store_->LoadProposals().empty());
    EXPECT_EQ(
        store_->CompletedProposals(),
        (Proposal::Identifiers{ID('a'), ID('b'), ID('c')}));

    // Forgetting names some finished ids and one that never was.
    EXPECT_TRUE(store_->ForgetProposals({ID('a'), ID('z')}));
    EXPECT_EQ(
        store_->CompletedProposals(),
        (Proposal::Identifiers{ID('b'), ID('c')}));
    EXPECT_TRUE(store_->ForgetProposals({}));
    EXPECT_EQ(store_->CompletedProposals().size(), 2U);

    Open();
    EXPECT_TRUE(store_->CompletedProposals().empty());
    EXPECT_TRUE(store_->LoadProposals().empty());
}

TEST_F(ProposalStore, AFullDiskRefusesTheProposalAndKeepsWhatWasCommitted)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(store_->AddProposal(ID('a'), Full('a')));
    Close();
    const auto limit = static_cast<rlim_t>(
        std::filesystem::file_size(folder_.path() / "data.mdb"));
    const auto big = std::string(std::size_t{1} << 20, 'm');

    // In a child with its own environment under a file-size limit: writing
    // past it fails (EFBIG) instead of killing the process.
    const auto limited = [&] {
        std::signal(SIGXFSZ, SIG_IGN);
        const auto rl = ::rlimit{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &rl);
        Open();
        auto code = 0;

        if (store_->AddProposal(ID('b'), Full('b', big))) { code |= 1; }

        if (store_->AddProposal(ID('a'), Full('a', big))) { code |= 2; }

        if (store_->Exists(ID('b'))) { code |= 4; }

        const auto kept = store_->LoadProposal(ID('a'));

        if ((false == kept.has_value()) ||
            (false == protobuf::operator==(*kept, Full('a')))) {
            code |= 8;
        }

        std::_Exit(code);
    };

    EXPECT_EXIT(limited(), ::testing::ExitedWithCode(0), "");

    // As committed after reopening; without the limit both go in.
    Open();
    ASSERT_EQ(store_->LoadProposals().size(), 1U);
    EXPECT_TRUE(protobuf::operator==(store_->LoadProposals()[0], Full('a')));
    EXPECT_TRUE(store_->AddProposal(ID('b'), Full('b', big)));
    EXPECT_TRUE(store_->AddProposal(ID('a'), Full('a', big)));
    Open();
    const auto all = store_->LoadProposals();
    ASSERT_EQ(all.size(), 2U);
    EXPECT_TRUE(protobuf::operator==(all[0], Full('a', big)));
    EXPECT_TRUE(protobuf::operator==(all[1], Full('b', big)));
}
}  // namespace
}  // namespace lumvex::blockchain::database::wallet
