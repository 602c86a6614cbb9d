#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StoragePaymentWorkflows.pb.h"
#include "lumvex/protobuf/StorageWorkflowIndex.pb.h"
#include "lumvex/protobuf/StorageWorkflowType.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StoragePaymentWorkflows.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageWorkflowIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageWorkflowType.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto workflow_type(
    std::uint32_t version,
    PaymentWorkflowType type = PAYMENTWORKFLOWTYPE_OUTGOINGCHEQUE,
    PaymentWorkflowState state = PAYMENTWORKFLOWSTATE_UNSENT)
    -> StorageWorkflowType
{
    auto out = StorageWorkflowType{};
    out.set_version(version);
    out.set_workflow(std::string(40, 'w'));
    out.set_type(type);
    out.set_state(state);

    return out;
}

auto workflow_index() -> StorageWorkflowIndex
{
    auto out = StorageWorkflowIndex{};
    out.set_version(1);
    out.set_workflow(std::string(20, 'w'));
    out.set_item(std::string(116, 'i'));

    return out;
}

// Two workflows (hash versions 1 and 2) with an entry in every index.
auto workflows(std::uint32_t version) -> StoragePaymentWorkflows
{
    auto out = StoragePaymentWorkflows{};
    out.set_version(version);
    *out.add_workflow() = storage_item_hash(1);
    *out.add_workflow() = storage_item_hash(2);
    *out.add_items() = workflow_index();
    *out.add_accounts() = workflow_index();
    *out.add_accounts() = workflow_index();
    *out.add_units() = workflow_index();
    *out.add_types() = workflow_type(version);
    *out.add_types() = workflow_type(
        version, PAYMENTWORKFLOWTYPE_INCOMINGINVOICE,
        PAYMENTWORKFLOWSTATE_EXPIRED);
    out.add_archived(std::string(20, 'a'));
    out.add_archived(std::string(116, 'b'));

    return out;
}

template <typename Record>
auto checked(const Row<Record>& row) -> void
{
    expect_row(row, [](const auto& record) {
        return check(util::LogError(), record);
    });
}
}  // namespace

TEST(StorageWorkflowIndexValidator, VersionOne)
{
    const auto rows = std::vector<Row<StorageWorkflowIndex>>{
        {"valid", workflow_index(), ""},
        {"no workflow",
         changed(workflow_index(), [](auto& r) { r.clear_workflow(); }),
         line<StorageWorkflowIndex>(1, "missing workflow")},
        {"empty workflow, before a bad item",
         changed(
             workflow_index(),
             [](auto& r) {
                 r.set_workflow("");
                 r.clear_item();
             }),
         line<StorageWorkflowIndex>(1, "missing workflow")},
        {"19-byte workflow",
         changed(
             workflow_index(),
             [](auto& r) { r.set_workflow(std::string(19, 'w')); }),
         line<StorageWorkflowIndex>(1, "invalid workflow size(19)")},
        {"no item", changed(workflow_index(), [](auto& r) { r.clear_item(); }),
         line<StorageWorkflowIndex>(1, "missing item")},
        {"117-byte item",
         changed(
             workflow_index(),
             [](auto& r) { r.set_item(std::string(117, 'i')); }),
         line<StorageWorkflowIndex>(1, "invalid item size(117)")},
        {"version 2",
         changed(workflow_index(), [](auto& r) { r.set_version(2); }),
         line<StorageWorkflowIndex>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) { checked(row); }
}

TEST(StorageWorkflowTypeValidator, VersionsOneToThree)
{
    using Type = StorageWorkflowType;
    auto rows = std::vector<Row<Type>>{
        {"v1 outgoing transfer",
         workflow_type(
             1, PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER,
             PAYMENTWORKFLOWSTATE_INITIATED),
         line<Type>(1, "invalid type(5)")},
        {"v1 cheque in state 0",
         workflow_type(
             1, PAYMENTWORKFLOWTYPE_OUTGOINGCHEQUE, PAYMENTWORKFLOWSTATE_ERROR),
         line<Type>(1, "invalid state(0)")},
        {"v1 incoming invoice unsent",
         workflow_type(
             1, PAYMENTWORKFLOWTYPE_INCOMINGINVOICE,
             PAYMENTWORKFLOWSTATE_UNSENT),
         line<Type>(1, "invalid state(1)")},
        {"v2 outgoing transfer initiated",
         workflow_type(
             2, PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER,
             PAYMENTWORKFLOWSTATE_INITIATED),
         ""},
        {"v2 outgoing cash",
         workflow_type(
             2, PAYMENTWORKFLOWTYPE_OUTGOINGCASH, PAYMENTWORKFLOWSTATE_UNSENT),
         line<Type>(2, "invalid type(8)")},
        {"v2 incoming transfer expired",
         workflow_type(
             2, PAYMENTWORKFLOWTYPE_INCOMINGTRANSFER,
             PAYMENTWORKFLOWSTATE_EXPIRED),
         line<Type>(2, "invalid incoming transfer state(6)")},
        {"v3 outgoing cash unsent",
         workflow_type(
             3, PAYMENTWORKFLOWTYPE_OUTGOINGCASH, PAYMENTWORKFLOWSTATE_UNSENT),
         ""},
        {"v3 incoming cash rejected",
         workflow_type(
             3, PAYMENTWORKFLOWTYPE_INCOMINGCASH,
             PAYMENTWORKFLOWSTATE_REJECTED),
         ""},
        {"v3 incoming cash completed",
         workflow_type(
             3, PAYMENTWORKFLOWTYPE_INCOMINGCASH,
             PAYMENTWORKFLOWSTATE_COMPLETED),
         line<Type>(3, "invalid incoming cash state(5)")},
        {"v3 outgoing cash accepted",
         workflow_type(
             3, PAYMENTWORKFLOWTYPE_OUTGOINGCASH,
             PAYMENTWORKFLOWSTATE_ACCEPTED),
         line<Type>(3, "invalid outgoing cash state(4)")},
        {"v3 internal transfer rejected",
         workflow_type(
             3, PAYMENTWORKFLOWTYPE_INTERNALTRANSFER,
             PAYMENTWORKFLOWSTATE_REJECTED),
         line<Type>(3, "invalid internal transfer state(10)")},
        {"v3 outgoing transfer conveyed",
         workflow_type(
             3, PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER,
             PAYMENTWORKFLOWSTATE_CONVEYED),
         line<Type>(3, "invalid outgoing transfer state(2)")},
        {"version 4", workflow_type(4), line<Type>(4, "undefined version(4)"),
         0},
    };

    // The states each kind allows, the same in every version that lists it.
    const auto allowed =
        std::vector<std::pair<PaymentWorkflowType, std::vector<int>>>{
            {PAYMENTWORKFLOWTYPE_OUTGOINGCHEQUE, {1, 2, 3, 4, 5, 6}},
            {PAYMENTWORKFLOWTYPE_INCOMINGCHEQUE, {2, 5, 6}},
            {PAYMENTWORKFLOWTYPE_OUTGOINGINVOICE, {1, 2, 3, 4, 5, 6}},
            {PAYMENTWORKFLOWTYPE_INCOMINGINVOICE, {2, 5, 6}},
            {PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER, {4, 5, 7, 8, 9}},
            {PAYMENTWORKFLOWTYPE_INCOMINGTRANSFER, {2, 5}},
            {PAYMENTWORKFLOWTYPE_INTERNALTRANSFER, {2, 4, 5, 7, 8, 9}},
            {PAYMENTWORKFLOWTYPE_OUTGOINGCASH, {1, 2, 6}},
            {PAYMENTWORKFLOWTYPE_INCOMINGCASH, {2, 4, 6, 10}},
        };
    const auto messages = std::vector<std::string>{
        "",
        "invalid outgoing cheque state",
        "invalid incoming cheque state",
        "invalid outgoing invoice state",
        "invalid incoming invoice state",
        "invalid outgoing transfer state",
        "invalid incoming transfer state",
        "invalid internal transfer state",
        "invalid outgoing cash state",
        "invalid incoming cash state",
    };
    const auto since = std::vector<std::uint32_t>{0, 1, 1, 1, 1, 2, 2, 2, 3, 3};

    for (auto v = 1u; v <= 3u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"valid", workflow_type(v), ""},
                {"no workflow",
                 changed(workflow_type(v), [](auto& r) { r.clear_workflow(); }),
                 line<Type>(v, "missing workflow")},
                {"117-byte workflow before a bad type",
                 changed(
                     workflow_type(v),
                     [](auto& r) {
                         r.set_workflow(std::string(117, 'w'));
                         r.clear_type();
                     }),
                 line<Type>(v, "invalid workflow size(117)")},
                {"19-byte workflow",
                 changed(
                     workflow_type(v),
                     [](auto& r) { r.set_workflow(std::string(19, 'w')); }),
                 line<Type>(v, "invalid workflow size(19)")},
                {"no type",
                 changed(workflow_type(v), [](auto& r) { r.clear_type(); }),
                 line<Type>(v, "invalid type(0)")},
                {"no state",
                 changed(workflow_type(v), [](auto& r) { r.clear_state(); }),
                 line<Type>(
                     v, (1u == v) ? "invalid state(0)"
                                  : "invalid outgoing cheque state(0)")},
            });

        for (const auto& [type, states] : allowed) {
            const auto number = static_cast<std::size_t>(type);

            for (auto state = 0; state <= 10; ++state) {
                const auto listed = since[number] <= v;
                const auto passes =
                    listed && (std::find(states.begin(), states.end(), state) !=
                               states.end());
                const auto message = (false == listed)
                                         ? std::string{"invalid type"}
                                     : (1u == v) ? std::string{"invalid state"}
                                                 : messages[number];
                const auto shown =
                    (false == listed) ? static_cast<int>(number) : state;
                rows.push_back(
                    {"type " + std::to_string(number) + " state " +
                         std::to_string(state),
                     workflow_type(
                         v, type, static_cast<PaymentWorkflowState>(state)),
                     passes ? std::string{}
                            : line<Type>(
                                  v, message + "(" + std::to_string(shown) +
                                         ")")});
            }
        }
    }

    for (const auto& row : rows) { checked(row); }
}

TEST(StoragePaymentWorkflowsValidator, VersionsOneToThree)
{
    using Index = StoragePaymentWorkflows;
    auto rows = std::vector<Row<Index>>{
        // The wider type window of a version-2 index.
        {"v2 with a type entry of version 1",
         changed(
             workflows(2),
             [](auto& r) { *r.mutable_types(0) = workflow_type(1); }),
         ""},
        {"v1 with a type entry of version 2",
         changed(
             workflows(1),
             [](auto& r) { *r.mutable_types(0) = workflow_type(2); }),
         outside_range("StorageWorkflowType", 2, "[1, 1]"), 2,
         line<Index>(1, "invalid types")},
        {"v3 with a type entry of version 2",
         changed(
             workflows(3),
             [](auto& r) { *r.mutable_types(1) = workflow_type(2); }),
         outside_range("StorageWorkflowType", 2, "[3, 3]"), 2,
         line<Index>(3, "invalid types")},
        {"version 4", changed(workflows(3), [](auto& r) { r.set_version(4); }),
         line<Index>(4, "undefined version(4)"), 0},
    };

    for (auto v = 1u; v <= 3u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"valid", workflows(v), ""},
                {"empty",
                 changed(
                     workflows(v),
                     [](auto& r) {
                         const auto version = r.version();
                         r.Clear();
                         r.set_version(version);
                     }),
                 ""},
                {"no lookup indexes",
                 changed(
                     workflows(v),
                     [](auto& r) {
                         r.clear_items();
                         r.clear_accounts();
                         r.clear_units();
                     }),
                 ""},
                {"a workflow of hash version 3, before a bad archive",
                 changed(
                     workflows(v),
                     [](auto& r) {
                         *r.mutable_workflow(1) = storage_item_hash(3);
                         r.set_archived(0, "");
                     }),
                 outside_range("StorageItemHash", 3, "[1, 2]"), 2,
                 line<Index>(v, "invalid workflow")},
                {"an item index without its item",
                 changed(
                     workflows(v),
                     [](auto& r) { r.mutable_items(0)->clear_item(); }),
                 line<StorageWorkflowIndex>(1, "missing item"), 2,
                 line<Index>(v, "invalid items")},
                {"a second account index of version 2",
                 changed(
                     workflows(v),
                     [](auto& r) { r.mutable_accounts(1)->set_version(2); }),
                 outside_range("StorageWorkflowIndex", 2, "[1, 1]"), 2,
                 line<Index>(v, "invalid accounts")},
                {"a unit index without version",
                 changed(
                     workflows(v),
                     [](auto& r) { r.mutable_units(0)->clear_version(); }),
                 "missing version for lumvex.protobuf.StorageWorkflowIndex", 2,
                 line<Index>(v, "invalid units")},
                {"an empty archived entry",
                 changed(workflows(v), [](auto& r) { r.set_archived(0, ""); }),
                 line<Index>(v, "invalid archived size(0)")},
                {"a 19-byte archived entry, before a bad type",
                 changed(
                     workflows(v),
                     [](auto& r) {
                         r.set_archived(1, std::string(19, 'a'));
                         r.mutable_types(0)->clear_workflow();
                     }),
                 line<Index>(v, "invalid archived size(19)")},
                {"a 117-byte archived entry",
                 changed(
                     workflows(v),
                     [](auto& r) { r.set_archived(0, std::string(117, 'a')); }),
                 line<Index>(v, "invalid archived size(117)")},
                {"a type entry in state 0",
                 changed(
                     workflows(v),
                     [](auto& r) {
                         r.mutable_types(1)->set_state(
                             PAYMENTWORKFLOWSTATE_ERROR);
                     }),
                 line<StorageWorkflowType>(
                     v, (1u == v) ? "invalid state(0)"
                                  : "invalid incoming invoice state(0)"),
                 2, line<Index>(v, "invalid types")},
                {"two workflows, one type entry",
                 changed(
                     workflows(v),
                     [](auto& r) { r.mutable_types()->RemoveLast(); }),
                 line<Index>(
                     v, "Wrong number of index objects. Workflows: (2) Index "
                        "objects: (1)")},
                {"one workflow, two type entries",
                 changed(
                     workflows(v),
                     [](auto& r) { r.mutable_workflow()->RemoveLast(); }),
                 line<Index>(
                     v, "Wrong number of index objects. Workflows: (1) Index "
                        "objects: (2)")},
            });
    }

    for (const auto& row : rows) { checked(row); }
}

TEST(StoragePaymentWorkflowsValidator, TheCountLineIsOneEntryWithItsDump)
{
    auto output = Output{};
    EXPECT_FALSE(check(util::LogError(), changed(workflows(1), [](auto& r) {
                           r.mutable_types()->RemoveLast();
                       })));
    const auto text = output.Text();

    EXPECT_NE(
        text.find("Index objects: (1)\ninput object:\n{"), std::string::npos)
        << text;
    EXPECT_EQ(count(text, "input object:"), 1u) << text;
}

TEST(
    StoragePaymentWorkflowsValidator,
    AVersionWithoutATableRowFailsItsFirstList)
{
    const auto direct = [](const auto& record) {
        return version_1(record, util::LogError());
    };
    expect_row(
        Row<StoragePaymentWorkflows>{
            "version 4 with workflows",
            changed(workflows(1), [](auto& r) { r.set_version(4); }),
            line<StoragePaymentWorkflows>(
                4, "allowed workflow version not defined for version(4)")},
        direct);
    expect_row(
        Row<StoragePaymentWorkflows>{
            "version 4 with archived entries and types only",
            changed(
                workflows(1),
                [](auto& r) {
                    r.set_version(4);
                    r.clear_workflow();
                    r.clear_items();
                    r.clear_accounts();
                    r.clear_units();
                }),
            line<StoragePaymentWorkflows>(
                4, "allowed types version not defined for version(4)")},
        direct);
}
}  // namespace lumvex::protobuf::test
