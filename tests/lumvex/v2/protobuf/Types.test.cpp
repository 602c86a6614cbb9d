#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>
#include <vector>

#include "lumvex/protobuf/AccountData.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto identifier(
    std::string hash,
    unsigned type,
    unsigned algorithm,
    unsigned subtype,
    unsigned version) -> Identifier
{
    auto out = Identifier{};
    out.set_hash(std::move(hash));
    out.set_type(type);
    out.set_algorithm(algorithm);
    out.set_account_subtype(subtype);
    out.set_version(version);

    return out;
}

// A writer whose reservations are one byte longer than asked.
auto oversized(std::string& out) -> Writer
{
    return Writer{
        [&out](std::size_t n) {
            out.resize(n + 1u);

            return WriteBuffer{out.data(), out.size()};
        },
        {},
        {}};
}
}  // namespace

TEST(RecordOperations, IdentifiersCompareByHashAlone)
{
    const auto a = identifier(std::string(32, 'a'), 2, 1, 0, 1);
    const auto same = identifier(std::string(32, 'a'), 5, 3, 2, 2);
    const auto other = identifier(std::string(32, 'b'), 2, 1, 0, 1);
    auto unset = Identifier{};
    unset.set_type(2);
    auto emptyHash = Identifier{};
    emptyHash.set_hash("");

    EXPECT_TRUE(a == same);
    EXPECT_FALSE(a == other);
    EXPECT_TRUE(unset == Identifier{});
    EXPECT_TRUE(unset == emptyHash);
    EXPECT_FALSE(unset == a);
}

TEST(RecordOperations, RecordsCompareBySerialisedBytes)
{
    auto nym = Nym{};
    nym.set_version(1);
    auto ratio = ScaleRatio{};
    ratio.set_version(1);
    auto withUnknown = Nym{};
    ASSERT_TRUE(withUnknown.ParseFromString(std::string{"\x08\x01\x98\x06\x0a", 5}));

    // The record types take no part.
    EXPECT_TRUE(static_cast<const google::protobuf::MessageLite&>(nym) == ratio);
    EXPECT_FALSE(
        static_cast<const google::protobuf::MessageLite&>(nym) == withUnknown);

    // Presence counts: 0 written explicitly is not the same as absent.
    auto zero = Nym{};
    zero.set_version(1);
    zero.set_index(0);
    EXPECT_FALSE(static_cast<const google::protobuf::MessageLite&>(nym) == zero);
}

TEST(RecordOperations, WriteAndToStringGiveTheWireForm)
{
    auto nym = Nym{};
    nym.set_version(3);
    nym.set_revision(7);
    const auto wire = nym.SerializeAsString();

    EXPECT_EQ(to_string(nym), wire);

    auto buffer = std::string{};
    EXPECT_TRUE(write(nym, util::writer(buffer)));
    EXPECT_EQ(buffer, wire);

    // A reservation of the wrong size is refused, and a destination that
    // fails to supply the bytes is a failed write.
    auto wrong = std::string{};
    EXPECT_FALSE(write(nym, oversized(wrong)));
    EXPECT_FALSE(write(
        nym,
        Writer{
            [](std::size_t) -> WriteBuffer { throw std::bad_alloc{}; }, {}, {}}));

    // An empty record serialises to nothing, and a 0-byte reservation is
    // never valid.
    const auto empty = Nym{};
    auto nothing = std::string{};
    EXPECT_EQ(to_string(empty), "");
    EXPECT_FALSE(write(empty, util::writer(nothing)));
}

TEST(RecordOperations, JsonTextUsesSchemaNamesAndEnumerationNames)
{
    auto account = AccountData{};
    account.set_version(1);
    account.set_pendingbalance(std::string{"\x00\x01\xff", 3});
    account.set_type(ACCOUNTTYPE_NORMAL);

    EXPECT_EQ(
        to_json(account),
        "{\n"
        " \"version\": 1,\n"
        " \"pendingbalance\": \"AAH/\",\n"
        " \"type\": \"ACCOUNTTYPE_NORMAL\"\n"
        "}\n");

    auto nym = Nym{};
    nym.set_revision(18446744073709551615u);
    EXPECT_NE(to_json(nym).find("\"revision\": \"18446744073709551615\""),
              std::string::npos);
    EXPECT_EQ(to_json(Nym{}), "{}\n");
}

TEST(RecordOperations, FactoriesParseWhatTheyAreGiven)
{
    const auto wire = std::string{"\x08\x02\x28\x05", 4};
    const auto nym = Factory<Nym>(wire.data(), wire.size());
    EXPECT_EQ(nym.version(), 2u);
    EXPECT_EQ(nym.revision(), 5u);

    const auto dynamic = DynamicFactory<Nym>(wire.data(), wire.size());
    ASSERT_TRUE(dynamic);
    EXPECT_EQ(dynamic->revision(), 5u);

    // Truncated input is not reported: the record keeps what was parsed.
    const auto partial = Factory<Nym>(wire.data(), 3u);
    EXPECT_EQ(partial.version(), 2u);

    EXPECT_FALSE(DynamicFactory<Nym>(wire.data(), max_record_size_ + 1u));
}
}  // namespace lumvex::protobuf::test
