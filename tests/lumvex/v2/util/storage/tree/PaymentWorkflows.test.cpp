#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/protobuf/PaymentWorkflow.pb.h"
#include "lumvex/protobuf/StoragePaymentWorkflows.pb.h"
#include "lumvex/v2/util/storage/tree/PaymentWorkflows.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
using Type = PaymentWorkflows::Type;
using State = PaymentWorkflows::State;
using Workflows = PaymentWorkflows::Workflows;

class StoragePaymentWorkflows : public test::storage::TreeFixture
{
protected:
    const base::Identifier w1_{id("workflow 1")};
    const base::Identifier w2_{id("workflow 2")};
    const base::Identifier s1_{id("source 1")};
    const base::Identifier s2_{id("source 2")};
    const base::identifier::Account a1_{account("account 1")};
    const base::identifier::Account a2_{account("account 2")};
    const base::identifier::UnitDefinition u1_{unit("unit 1")};

    auto b58(const base::Identifier& in) const -> std::string
    {
        return in.AsBase58(session_.Context());
    }

    auto account(std::string_view preimage) const -> base::identifier::Account
    {
        return factory().AccountIDFromPreimage(
            ReadView{preimage},
            base::identifier::AccountSubtype::custodial_account);
    }
    // A version-1 cheque or invoice workflow that passes its validator:
    // created, and conveyed when the state says so.
    auto workflow(
        const base::Identifier& workflowID,
        const base::Identifier& source,
        Type type,
        State state,
        const base::identifier::Account& account) const
        -> protobuf::PaymentWorkflow
    {
        auto out = protobuf::PaymentWorkflow{};
        out.set_version(1u);
        out.set_id(b58(workflowID));
        out.set_type(base::activity::translate(type));
        out.set_state(base::activity::translate(state));
        auto& revision = *out.add_source();
        revision.set_version(1u);
        revision.set_id(b58(source));
        revision.set_revision(1u);
        revision.set_item("instrument");
        out.set_notary(b58(id("notary")));
        out.add_party(b58(id("party")));
        out.add_unit(b58(u1_));
        out.add_account(b58(account));
        auto& create = *out.add_event();
        create.set_version(1u);
        create.set_type(protobuf::PAYMENTEVENTTYPE_CREATE);
        create.set_method(protobuf::EVENTTRANSPORTMETHOD_NONE);

        if (State::Conveyed == state) {
            auto& convey = *out.add_event();
            convey.set_version(1u);
            convey.set_type(protobuf::PAYMENTEVENTTYPE_CONVEY);
            convey.set_method(protobuf::EVENTTRANSPORTMETHOD_OOB);
        }

        return out;
    }
    auto make(const Hash& key = {}) -> std::unique_ptr<PaymentWorkflows>
    {
        return TreeFixture::make<PaymentWorkflows>(key);
    }
    auto store(PaymentWorkflows& node, const protobuf::PaymentWorkflow& record)
        -> bool
    {
        auto bytes = std::string{};

        return node.Store(record, bytes);
    }
};

TEST_F(
    StoragePaymentWorkflows,
    IndexesSurviveARestartAndTheFirstWorkflowKeepsASource)
{
    auto node = make();
    const auto first =
        workflow(w1_, s1_, Type::OutgoingCheque, State::Unsent, a1_);
    auto bytes = std::string{};
    ASSERT_TRUE(node->Store(first, bytes));
    EXPECT_EQ(bytes, protobuf::to_string(first));
    ASSERT_TRUE(store(
        *node,
        workflow(w2_, s1_, Type::OutgoingInvoice, State::Conveyed, a2_)));
    const auto reloaded = restart(*node);
    node.reset();

    EXPECT_EQ(reloaded->LookupBySource(s1_), w1_);
    EXPECT_TRUE(reloaded->LookupBySource(s2_).empty());
    EXPECT_EQ(reloaded->ListByAccount(a1_), Workflows{w1_});
    EXPECT_EQ(reloaded->ListByAccount(a2_), Workflows{w2_});
    EXPECT_EQ(reloaded->ListByUnit(u1_), (Workflows{w1_, w2_}));
    EXPECT_EQ(
        reloaded->ListByState(Type::OutgoingCheque, State::Unsent),
        Workflows{w1_});
    EXPECT_EQ(
        reloaded->GetState(w2_),
        std::make_pair(Type::OutgoingInvoice, State::Conveyed));
    EXPECT_EQ(reloaded->List().size(), 2u);
    EXPECT_EQ(reloaded->UpgradeLevel(), 3u);

    auto loaded = std::shared_ptr<protobuf::PaymentWorkflow>{};
    ASSERT_TRUE(reloaded->Load(w1_, loaded, ErrorReporting::verbose));
    EXPECT_EQ(protobuf::to_string(*loaded), protobuf::to_string(first));
}

TEST_F(
    StoragePaymentWorkflows,
    AStoredAgainWorkflowKeepsItsTypeAndMovesToItsNewState)
{
    auto node = make();
    ASSERT_TRUE(store(
        *node, workflow(w1_, s1_, Type::OutgoingCheque, State::Unsent, a1_)));
    ASSERT_TRUE(store(
        *node,
        workflow(w1_, s2_, Type::OutgoingInvoice, State::Conveyed, a2_)));

    struct Row
    {
        Type type;
        State state;
        Workflows expected;
    };
    const Row rows[] = {
        {Type::OutgoingCheque, State::Unsent, {}},
        {Type::OutgoingCheque, State::Conveyed, {w1_}},
        {Type::OutgoingInvoice, State::Conveyed, {}},
    };
    const auto reloaded = make(node->Root());

    for (const auto* current : {node.get(), reloaded.get()}) {
        EXPECT_EQ(
            current->GetState(w1_),
            std::make_pair(Type::OutgoingCheque, State::Conveyed));
        EXPECT_TRUE(current->LookupBySource(s1_).empty());
        EXPECT_EQ(current->LookupBySource(s2_), w1_);
        EXPECT_EQ(current->ListByAccount(a1_), Workflows{w1_});
        EXPECT_EQ(current->ListByAccount(a2_), Workflows{w1_});

        for (const auto& row : rows) {
            EXPECT_EQ(current->ListByState(row.type, row.state), row.expected);
        }
    }
}

TEST_F(
    StoragePaymentWorkflows,
    ADeletedWorkflowCannotBeLoadedButKeepsItsIndexesUntilReloaded)
{
    auto node = make();
    ASSERT_TRUE(store(
        *node, workflow(w1_, s1_, Type::OutgoingCheque, State::Unsent, a1_)));
    ASSERT_TRUE(store(
        *node, workflow(w2_, s2_, Type::OutgoingCheque, State::Unsent, a1_)));

    EXPECT_FALSE(node->Delete(id("never stored")));
    ASSERT_TRUE(node->Delete(w1_));

    auto loaded = std::shared_ptr<protobuf::PaymentWorkflow>{};
    EXPECT_FALSE(node->Load(w1_, loaded, ErrorReporting::silent));
    EXPECT_TRUE(node->LookupBySource(s1_).empty());
    EXPECT_EQ(
        node->GetState(w1_),
        std::make_pair(Type::OutgoingCheque, State::Unsent));
    EXPECT_EQ(node->ListByAccount(a1_), (Workflows{w1_, w2_}));

    // The saved index holds one type entry per stored workflow, so that it
    // passes its validator and loads again.
    const auto reloaded = make(node->Root());
    EXPECT_EQ(reloaded->List().size(), 1u);
    EXPECT_EQ(
        reloaded->GetState(w1_), std::make_pair(Type::Error, State::Error));
    EXPECT_EQ(
        reloaded->GetState(w2_),
        std::make_pair(Type::OutgoingCheque, State::Unsent));
}

TEST_F(StoragePaymentWorkflows, AnInvalidWorkflowOrAFailedStoreChangesNothing)
{
    auto node = make();
    ASSERT_TRUE(store(
        *node, workflow(w1_, s1_, Type::OutgoingCheque, State::Unsent, a1_)));
    const auto root = node->Root();
    auto invalid = workflow(w2_, s2_, Type::OutgoingCheque, State::Unsent, a2_);
    invalid.clear_event();
    const auto stores = store_.Stored().size();

    EXPECT_FALSE(store(*node, invalid));
    EXPECT_EQ(store_.Stored().size(), stores);

    store_.Refuse(true);
    EXPECT_FALSE(store(
        *node, workflow(w2_, s2_, Type::OutgoingCheque, State::Unsent, a2_)));
    store_.Refuse(false);

    EXPECT_EQ(node->Root(), root);
    EXPECT_EQ(node->List().size(), 1u);
    EXPECT_TRUE(node->LookupBySource(s2_).empty());
    EXPECT_TRUE(node->ListByAccount(a2_).empty());
    EXPECT_EQ(node->GetState(w2_), std::make_pair(Type::Error, State::Error));
}

TEST_F(
    StoragePaymentWorkflows,
    OlderIndexesLoadSaveAtTheCurrentVersionAndReload)
{
    auto current = make();
    ASSERT_TRUE(store(
        *current,
        workflow(w1_, s1_, Type::OutgoingCheque, State::Unsent, a1_)));
    const auto archived = b58(id("archived"));

    for (const auto version : {1u, 2u}) {
        auto older = read<protobuf::StoragePaymentWorkflows>(current->Root());
        older.set_version(version);
        older.mutable_types(0)->set_version(1u);
        older.add_archived(archived);
        auto key = Hash{};
        ASSERT_TRUE(store_.Store(protobuf::to_string(older), key));
        auto node = make(key);

        EXPECT_EQ(node->UpgradeLevel(), version);
        EXPECT_EQ(
            node->GetState(w1_),
            std::make_pair(Type::OutgoingCheque, State::Unsent));
        ASSERT_TRUE(store(
            *node,
            workflow(w2_, s2_, Type::OutgoingInvoice, State::Conveyed, a2_)));

        const auto saved =
            read<protobuf::StoragePaymentWorkflows>(node->Root());
        EXPECT_EQ(saved.version(), 3u);
        ASSERT_EQ(saved.archived_size(), 1);
        EXPECT_EQ(saved.archived(0), archived);
        const auto reloaded = make(node->Root());
        EXPECT_EQ(reloaded->List().size(), 2u);
        EXPECT_EQ(reloaded->LookupBySource(s1_), w1_);

        auto untouched = make(key);
        EXPECT_TRUE(untouched->Upgrade());
        EXPECT_EQ(
            read<protobuf::StoragePaymentWorkflows>(untouched->Root())
                .version(),
            3u);
    }
}
}  // namespace
}  // namespace lumvex::util::storage::tree
