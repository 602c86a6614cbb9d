// Relations between outputs and spend proposals.

#include <functional>
#include <string>
#include <vector>

#include "OutputCache.fixture.hpp"
#include "lumvex/util/log/Buffer.hpp"

namespace lumvex::blockchain::database::wallet::test
{
namespace
{
using enum node::TxoState;

class ProposalRelations : public OutputCacheTest
{
protected:
    const Outpoint a_{outpoint('\x01', 0)};
    const Outpoint b_{outpoint('\x02', 0)};
    const base::Identifier p_{Proposal('\x31')};
    const base::Identifier q_{Proposal('\x32')};

    ProposalRelations()
    {
        EXPECT_TRUE(cache_->Populate());
        EXPECT_TRUE(Add(a_, ConfirmedNew, position(10)));
        EXPECT_TRUE(Add(b_, ConfirmedNew, position(10)));
    }

    auto Name(const base::Identifier& proposal) const -> std::string
    {
        return proposal.AsBase58(api().Crypto());
    }

    // Runs the change in a transaction of its own: commits when it
    // succeeds, else gives the error's text and abandons.
    auto Run(const std::function<void(Transaction&)>& change) -> std::string
    {
        auto tx = lmdb_->TransactionRW();

        try {
            change(tx);
            EXPECT_TRUE(tx.Finalize(true));

            return {};
        } catch (const std::exception& e) {
            tx.Finalize(false);
            cache_->Clear();
            EXPECT_TRUE(cache_->Populate());

            return e.what();
        }
    }

    auto Model() -> std::string
    {
        return Dump(*cache_, {a_, b_}, {'\x21'}, {}, {'\x31', '\x32'});
    }
};

TEST_F(ProposalRelations, AReservationIsSeenFromBothSides)
{
    EXPECT_EQ(
        Run([&](auto& tx) { cache_->ConsumeOutput(log_, p_, a_, tx); }), "");

    const auto reserved = [&] {
        EXPECT_EQ(Text(cache_->GetReserved({})), a_.Str() + " ");
        EXPECT_EQ(
            cache_->GetAssociation(p_, a_), ProposalAssociation::consumed);
        EXPECT_EQ(cache_->GetAssociation(q_, a_), ProposalAssociation::none);
        EXPECT_TRUE(cache_->GetProposals(a_).contains(p_));
        EXPECT_EQ(Text(cache_->GetConsumed(p_)), a_.Str() + " ");
        const auto records = cache_->GetReserved(p_, {});
        ASSERT_EQ(records.size(), 1U);
        EXPECT_EQ(records.front().ID(), a_);
        // A reservation leaves the state alone.
        EXPECT_TRUE(cache_->GetState(ConfirmedNew).contains(a_));
    };
    reserved();
    const auto model = Model();
    Open();
    ASSERT_TRUE(cache_->Populate());
    reserved();
    EXPECT_EQ(Model(), model);

    EXPECT_EQ(Run([&](auto& tx) { cache_->Release(log_, a_, p_, tx); }), "");
    EXPECT_TRUE(cache_->GetReserved({}).empty());
    EXPECT_EQ(cache_->GetAssociation(p_, a_), ProposalAssociation::none);
    EXPECT_TRUE(cache_->GetProposals(a_).empty());
    EXPECT_TRUE(Rows(chain::OutputProposals).empty());
    EXPECT_TRUE(Rows(chain::ProposalSpentOutputs).empty());
}

TEST_F(ProposalRelations, RefusedChangesWriteNothing)
{
    EXPECT_EQ(
        Run([&](auto& tx) { cache_->ConsumeOutput(log_, p_, a_, tx); }), "");
    EXPECT_EQ(
        Run([&](auto& tx) { cache_->CreateOutput(log_, q_, b_, tx); }), "");
    const auto model = Model();
    const auto rows = Rows(chain::OutputProposals);

    struct Case
    {
        std::string name_;
        std::function<void(Transaction&)> change_;
        std::string error_;
    };
    const auto cases = std::vector<Case>{
        {"consume twice",
         [&](auto& tx) { cache_->ConsumeOutput(log_, p_, a_, tx); },
         "proposal " + Name(p_) + " already contains consumed output " +
             a_.Str()},
        {"create twice",
         [&](auto& tx) { cache_->CreateOutput(log_, q_, b_, tx); },
         "proposal " + Name(q_) + " already contains created output " +
             b_.Str()},
        {"create what it consumes",
         [&](auto& tx) { cache_->CreateOutput(log_, p_, a_, tx); },
         "output " + a_.Str() + " already associated with " + Name(p_)},
        {"release what it does not consume",
         [&](auto& tx) { cache_->Release(log_, b_, p_, tx); },
         "proposal " + Name(p_) + " does not contain consumed output " +
             b_.Str()},
        {"confirm a consumption of an unknown proposal",
         [&](auto& tx) {
             cache_->ProposalConfirmConsumed(log_, Proposal('\x33'), a_, tx);
         },
         "consumed outputs for proposal " + Name(Proposal('\x33')) +
             " not found"},
        {"confirm a consumption it does not hold",
         [&](auto& tx) { cache_->ProposalConfirmConsumed(log_, p_, b_, tx); },
         "output " + b_.Str() + " is not consumed by proposal " + Name(p_)},
        {"confirm a creation of an unknown proposal",
         [&](auto& tx) { cache_->ProposalConfirmCreated(log_, p_, a_, tx); },
         "created outputs for proposal " + Name(p_) + " not found"},
        {"confirm a creation it does not hold",
         [&](auto& tx) { cache_->ProposalConfirmCreated(log_, q_, a_, tx); },
         "output " + a_.Str() + " is not created by proposal " + Name(q_)},
    };

    for (const auto& [name, change, error] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Run(change), error);
        EXPECT_EQ(Model(), model);
        EXPECT_EQ(Rows(chain::OutputProposals), rows);
    }
}

TEST_F(ProposalRelations, ConfirmedProposalsAreFinished)
{
    EXPECT_EQ(
        Run([&](auto& tx) {
            cache_->ConsumeOutput(log_, p_, a_, tx);
            cache_->CreateOutput(log_, p_, b_, tx);
        }),
        "");
    auto all = Proposals{};
    all.emplace(p_);
    all.emplace(q_);  // never seen: finished
    const auto finished = [&] {
        auto out = std::vector<std::string>{};

        for (const auto& id : cache_->CheckProposals(all, {})) {
            out.emplace_back(id.AsHex());
        }

        return out;
    };
    EXPECT_EQ(finished(), std::vector<std::string>{q_.AsHex()});

    EXPECT_EQ(
        Run([&](auto& tx) {
            EXPECT_TRUE(cache_->ProposalConfirmConsumed(log_, p_, a_, tx));
        }),
        "");
    EXPECT_TRUE(cache_->GetConsumed(p_).empty());
    EXPECT_EQ(finished(), std::vector<std::string>{q_.AsHex()});

    EXPECT_EQ(
        Run([&](auto& tx) {
            EXPECT_TRUE(cache_->ProposalConfirmCreated(log_, p_, b_, tx));
        }),
        "");
    const auto both = std::vector<std::string>{p_.AsHex(), q_.AsHex()};
    EXPECT_EQ(finished(), both);
    EXPECT_EQ(finished(), both);
    EXPECT_TRUE(Rows(chain::OutputProposals).empty());
    EXPECT_TRUE(Rows(chain::ProposalCreatedOutputs).empty());
    EXPECT_TRUE(Rows(chain::ProposalSpentOutputs).empty());
}

TEST_F(ProposalRelations, FinishingDropsEveryRelation)
{
    EXPECT_EQ(
        Run([&](auto& tx) {
            // Nothing to drop.
            cache_->FinishProposal(log_, q_, tx);
            cache_->ConsumeOutput(log_, p_, a_, tx);
            cache_->CreateOutput(log_, p_, b_, tx);
            cache_->ConsumeOutput(log_, q_, b_, tx);
        }),
        "");
    EXPECT_EQ(cache_->GetAssociation(p_, b_), ProposalAssociation::created);
    EXPECT_EQ(cache_->GetAssociation(q_, b_), ProposalAssociation::consumed);

    EXPECT_EQ(Run([&](auto& tx) { cache_->FinishProposal(log_, p_, tx); }), "");
    const auto check = [&] {
        EXPECT_EQ(cache_->GetAssociation(p_, a_), ProposalAssociation::none);
        EXPECT_EQ(cache_->GetAssociation(p_, b_), ProposalAssociation::none);
        EXPECT_EQ(
            cache_->GetAssociation(q_, b_), ProposalAssociation::consumed);
        EXPECT_TRUE(cache_->GetProposals(a_).empty());
        EXPECT_EQ(cache_->GetProposals(b_).size(), 1U);
        EXPECT_EQ(Text(cache_->GetReserved({})), b_.Str() + " ");
    };
    check();

    Open();
    ASSERT_TRUE(cache_->Populate());
    check();
    EXPECT_EQ(Rows(chain::OutputProposals).size(), 1U);
}

TEST_F(ProposalRelations, ProgressLinesGoToTheCallersLogger)
{
    util::log::Buffer::SetVerbosity(4);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(
        Run([&](auto& tx) {
            cache_->ConsumeOutput(util::LogTrace(), p_, a_, tx);
            cache_->Release(util::LogTrace(), a_, p_, tx);
        }),
        "");
    auto written = testing::internal::GetCapturedStderr();
    written.append(testing::internal::GetCapturedStdout());
    util::log::Buffer::SetVerbosity(0);
    EXPECT_NE(
        written.find(
            "associated consumed output " + a_.Str() + " with proposal " +
            Name(p_)),
        std::string::npos)
        << written;
    EXPECT_NE(
        written.find(
            "dissociated output " + a_.Str() + " from proposal " + Name(p_)),
        std::string::npos)
        << written;
}
}  // namespace
}  // namespace lumvex::blockchain::database::wallet::test
