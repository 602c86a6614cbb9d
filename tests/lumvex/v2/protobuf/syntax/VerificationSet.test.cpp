#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/VerificationGroup.pb.h"
#include "lumvex/protobuf/VerificationIdentity.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationGroup.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationIdentity.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationItem.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationSet.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
template <typename Record>
auto line(const Record& record, const std::string& text) -> std::string
{
    return "verify version " + std::to_string(record.version()) + " " +
           get_protobuf_name(record) + " failed: " + text;
}

auto item() -> VerificationItem
{
    return verification_item(false);
}

auto identity(char nym) -> VerificationIdentity
{
    auto out = VerificationIdentity{};
    out.set_version(1);
    *out.mutable_nym() = identifier(nym);
    *out.add_verification() = item();

    return out;
}

auto group(std::initializer_list<char> nyms) -> VerificationGroup
{
    auto out = VerificationGroup{};
    out.set_version(1);

    for (const auto nym : nyms) { *out.add_identity() = identity(nym); }

    return out;
}

auto set() -> VerificationSet
{
    auto out = VerificationSet{};
    out.set_version(1);
    *out.mutable_internal() = group({'a', 'b'});
    *out.mutable_external() = group({'a'});
    out.add_repudiated(std::string(20, 'r'));

    return out;
}

template <typename Record>
auto check_rows(
    const std::vector<Row<Record>>& rows,
    VerificationCheckType type = VerificationCheckType::WithoutId) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [&](const auto& record) {
            return check(util::LogError(), record, type);
        });
    }
}
}  // namespace

TEST(VerificationItemValidator, VersionOne)
{
    const auto withId =
        changed(item(), [](auto& r) { *r.mutable_id() = identifier('i'); });
    const auto badIdentifier = [](Identifier* id) { id->set_version(2); };
    const auto outside = std::string{
        "verify version 2 lumvex.protobuf.Identifier failed: version outside "
        "allowed range [1, 1](2)"};
    check_rows<VerificationItem>({
        {"without id", item(), ""},
        {"kind 0, no times",
         changed(
             item(),
             [](auto& r) {
                 r.set_kind(VERIFICATIONKIND_ERROR);
                 r.clear_start();
                 r.clear_end();
             }),
         ""},
        {"no start, positive end",
         changed(item(), [](auto& r) { r.clear_start(); }), ""},
        {"superseding two items",
         changed(
             item(),
             [](auto& r) {
                 *r.add_superscedes() = identifier('s');
                 *r.add_superscedes() = identifier('t');
             }),
         ""},
        {"id where none may be", withId, line(withId, "unexpected id present")},
        {"no claim, ends before start",
         changed(
             item(),
             [](auto& r) {
                 r.clear_claim();
                 r.set_end(4);
             }),
         line(item(), "missing claim")},
        {"claim of version 2",
         changed(item(), [&](auto& r) { badIdentifier(r.mutable_claim()); }),
         outside, 2, line(item(), "invalid claim")},
        {"no kind", changed(item(), [](auto& r) { r.clear_kind(); }),
         line(item(), "missing kind")},
        {"ends before start", changed(item(), [](auto& r) { r.set_end(4); }),
         line(item(), "verification expires before start time")},
        {"negative times, reversed",
         changed(
             item(),
             [](auto& r) {
                 r.set_start(-10);
                 r.set_end(-20);
             }),
         line(item(), "verification expires before start time")},
        {"start without end", changed(item(), [](auto& r) { r.clear_end(); }),
         line(item(), "verification expires before start time")},
        {"no sig, bad superseded item",
         changed(
             item(),
             [](auto& r) {
                 r.clear_sig();
                 r.add_superscedes();
             }),
         line(item(), "missing sig")},
        // The signature must be a claim signature.
        {"signature of another role",
         changed(
             item(),
             [](auto& r) { r.mutable_sig()->set_role(SIGROLE_PEERREPLY); }),
         "verify version 1 lumvex::protobuf::Signature failed: incorrect "
         "role(8) "
         "specified (4)",
         2, line(item(), "invalid sig")},
        {"second superseded item of version 2",
         changed(
             item(),
             [&](auto& r) {
                 *r.add_superscedes() = identifier('s');
                 *r.add_superscedes() = identifier('t');
                 badIdentifier(r.mutable_superscedes(1));
                 r.add_superscedes();
             }),
         outside, 2, line(item(), "invalid superscedes")},
        {"version 2", changed(item(), [](auto& r) { r.set_version(2); }),
         "verify version 2 lumvex::protobuf::VerificationItem failed: "
         "undefined "
         "version(2)",
         0},
    });
    check_rows<VerificationItem>(
        {
            {"with id", withId, ""},
            {"without id", item(), line(item(), "missing id")},
            {"id of version 2",
             changed(withId, [&](auto& r) { badIdentifier(r.mutable_id()); }),
             outside, 2, line(item(), "invalid id")},
        },
        VerificationCheckType::WithId);
}

TEST(VerificationItemValidator, ItemVersionWithoutARowRefusesItsClaim)
{
    expect_row(
        Row<VerificationItem>{
            "version 2 under the version-1 rules",
            changed(item(), [](auto& r) { r.set_version(2); }),
            "verify version 2 lumvex::protobuf::VerificationItem failed: "
            "allowed "
            "claim version not defined for version(2)"},
        [](const auto& record) {
            return version_1(
                record, util::LogError(), VerificationCheckType::WithoutId);
        });
}

TEST(VerificationSetValidator, SetsGroupsAndIdentities)
{
    check_rows<VerificationSet>({
        {"valid", set(), ""},
        {"empty set",
         changed(
             set(),
             [](auto& r) {
                 r.clear_internal();
                 r.clear_external();
                 r.clear_repudiated();
             }),
         ""},
        {"116-byte repudiated id",
         changed(
             set(), [](auto& r) { r.add_repudiated(std::string(116, 'r')); }),
         ""},
        {"19-byte repudiated id",
         changed(
             set(), [](auto& r) { r.add_repudiated(std::string(19, 'r')); }),
         line(set(), "invalid repudiated size(19)")},
        {"empty repudiated id",
         changed(set(), [](auto& r) { r.add_repudiated(""); }),
         line(set(), "invalid repudiated size(0)")},
        {"internal group of version 2",
         changed(set(), [](auto& r) { r.mutable_internal()->set_version(2); }),
         "verify version 2 lumvex.protobuf.VerificationGroup failed: version "
         "outside allowed range [1, 1](2)",
         2, line(set(), "invalid internal")},
        {"external group without identities",
         changed(
             set(), [](auto& r) { r.mutable_external()->clear_identity(); }),
         line(group({}), "missing identity"), 2,
         line(set(), "invalid external")},
        // One report per level, innermost first.
        {"item with an id, deep in the external group",
         changed(
             set(),
             [](auto& r) {
                 *r.mutable_external()
                      ->mutable_identity(0)
                      ->mutable_verification(0)
                      ->mutable_id() = identifier('i');
             }),
         line(item(), "unexpected id present"), 4,
         line(set(), "invalid external")},
        {"version 2", changed(set(), [](auto& r) { r.set_version(2); }),
         "verify version 2 lumvex::protobuf::VerificationSet failed: undefined "
         "version(2)",
         0},
    });
    // The set's check type reaches every item.
    check_rows<VerificationSet>(
        {{"items without ids", set(), line(item(), "missing id"), 4,
          line(set(), "invalid internal")}},
        VerificationCheckType::WithId);
    check_rows<VerificationGroup>({
        {"one identity", group({'a'}), ""},
        {"a nym listed twice", group({'b', 'a', 'b'}),
         line(group({}), "duplicate identity(" + std::string(32, 'b') + ")")},
        {"identity without nym",
         changed(
             group({'a'}), [](auto& r) { r.mutable_identity(0)->clear_nym(); }),
         line(identity('a'), "missing nym"), 2,
         line(group({}), "invalid identity")},
        {"identity with a nym of version 2",
         changed(
             group({'a'}),
             [](auto& r) {
                 r.mutable_identity(0)->mutable_nym()->set_version(2);
             }),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         3, line(identity('a'), "invalid nym")},
        {"identity without items",
         changed(
             group({'a'}),
             [](auto& r) { r.mutable_identity(0)->clear_verification(); }),
         line(identity('a'), "missing verification"), 2,
         line(group({}), "invalid identity")},
        {"identity with an item of version 2",
         changed(
             group({'a'}),
             [](auto& r) {
                 r.mutable_identity(0)->mutable_verification(0)->set_version(2);
             }),
         "verify version 2 lumvex.protobuf.VerificationItem failed: version "
         "outside allowed range [1, 1](2)",
         3, line(identity('a'), "invalid verification")},
        {"version 2", changed(group({'a'}), [](auto& r) { r.set_version(2); }),
         "verify version 2 lumvex::protobuf::VerificationGroup failed: "
         "undefined "
         "version(2)",
         0},
    });
}

TEST(VerificationSetValidator, IdentitiesAreCountedOnlyWhenAccepted)
{
    auto nyms = VerificationNymMap{};
    auto output = Output{};
    const auto good = identity('a');
    const auto bad =
        changed(identity('b'), [](auto& r) { r.clear_verification(); });

    EXPECT_TRUE(
        check(util::LogError(), good, nyms, VerificationCheckType::WithoutId));
    EXPECT_TRUE(
        check(util::LogError(), good, nyms, VerificationCheckType::WithoutId));
    EXPECT_FALSE(
        check(util::LogError(), bad, nyms, VerificationCheckType::WithoutId));
    ASSERT_EQ(nyms.size(), 1u);
    EXPECT_EQ(nyms.begin()->first, good.nym().hash());
    EXPECT_EQ(nyms.begin()->second, 2u);
}
}  // namespace lumvex::protobuf::test
