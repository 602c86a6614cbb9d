#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string_view>
#include <string>
#include <vector>

#include "lumvex/protobuf/AccountData.pb.h"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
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
    ASSERT_TRUE(
        withUnknown.ParseFromString(std::string{"\x08\x01\x98\x06\x0a", 5}));

    // The record types take no part.
    EXPECT_TRUE(
        static_cast<const google::protobuf::MessageLite&>(nym) == ratio);
    EXPECT_FALSE(
        static_cast<const google::protobuf::MessageLite&>(nym) == withUnknown);

    // Presence counts: 0 written explicitly is not the same as absent.
    auto zero = Nym{};
    zero.set_version(1);
    zero.set_index(0);
    EXPECT_FALSE(
        static_cast<const google::protobuf::MessageLite&>(nym) == zero);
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
        nym, Writer{
                 [](std::size_t) -> WriteBuffer { throw std::bad_alloc{}; },
                 {},
                 {}}));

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
        to_json(account), "{\n"
                          " \"version\": 1,\n"
                          " \"pendingbalance\": \"AAH/\",\n"
                          " \"type\": \"ACCOUNTTYPE_NORMAL\"\n"
                          "}\n");

    auto nym = Nym{};
    nym.set_revision(18446744073709551615u);
    EXPECT_NE(
        to_json(nym).find("\"revision\": \"18446744073709551615\""),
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

    // Truncated input gives a blank record, not the fields read before the
    // cut.
    const auto partial = Factory<Nym>(wire.data(), 3u);
    EXPECT_FALSE(partial.has_version());
    EXPECT_EQ(partial.ByteSizeLong(), 0u);

    EXPECT_FALSE(DynamicFactory<Nym>(wire.data(), max_record_size_ + 1u));
}

TEST(RecordOperations, GarbageBytesEndTheParseWithoutACrash)
{
    // Each input is a good version field (08 02), then garbage, then a good
    // index field (20 07) unless the garbage is a cut-short ending. The
    // parse fails at the garbage, and the factories then give a blank
    // record: neither what was read before the fault nor anything after it.
    struct Case
    {
        std::string_view name_;
        std::string garbage_;
        bool last_{false};
    };
    const auto good = std::string{"\x08\x02", 2};
    const auto after = std::string{"\x20\x07", 2};
    const auto cases = std::vector<Case>{
        {"wire type 6", "\x0e\x01"},
        {"wire type 7", "\x0f\x01"},
        {"end of a group never started", "\x0c"},
        {"group never ended", "\x0b\x08\x01"},
        {"field number 0", std::string{"\x00\x01", 2}},
        {"varint of 11 bytes", "\x28" + std::string(10, '\xff') + "\x01"},
        {"tag of 11 bytes", std::string(10, '\xff') + "\x01"},
        {"varint cut short", "\x28\xff\xff", true},
        {"tag cut short", "\x80", true},
        {"length past the end", "\x12\x10\x08\x01"},
        {"length of 2^31 - 1", "\x12\xff\xff\xff\xff\x07\x08\x01"},
        {"length of 2^32 - 1", "\x12\xff\xff\xff\xff\x0f\x08\x01"},
        {"length of 2^64 - 1",
         "\x12" + std::string(9, '\xff') + "\x01\x08\x01"},
        {"fixed64 cut short", "\x29\x01\x02\x03", true},
        {"fixed32 cut short", "\x2d\x01", true},
        {"bad wire type inside a nested record", "\x12\x01\x0f"},
        {"nested record cut short", "\x12\x07\x08\x01", true},
        {"100,000 nested groups", std::string(100'000, '\x0b')},
    };

    for (const auto& [name, garbage, last] : cases) {
        SCOPED_TRACE(name);
        const auto bytes = good + garbage + (last ? std::string{} : after);
        EXPECT_FALSE(Nym{}.ParseFromString(bytes));

        const auto nym = Factory<Nym>(bytes.data(), bytes.size());
        EXPECT_FALSE(nym.has_version());
        EXPECT_FALSE(nym.has_index());
        EXPECT_EQ(nym.ByteSizeLong(), 0u);

        const auto dynamic = DynamicFactory<Nym>(bytes.data(), bytes.size());
        ASSERT_TRUE(dynamic);
        EXPECT_FALSE(dynamic->has_index());
        EXPECT_EQ(dynamic->SerializeAsString(), nym.SerializeAsString());
    }

    // Without the garbage the same bytes parse whole.
    const auto clean = good + after;
    EXPECT_EQ(Factory<Nym>(clean.data(), clean.size()).index(), 7u);
}

TEST(RecordOperations, BytesCutInsideUnknownGroupsGiveABlankRecord)
{
    // A contact item (version 1, type 1, value "Alic"), then field 9 opened
    // as a group (a wire type the record does not give the field, so it is
    // unknown) 120 times, one inside the other, never closed. The parser
    // stops at its depth limit but keeps the groups it entered among the
    // unknown fields; written out again, closed, they nest past the limit
    // and do not parse. The factories give nothing of it.
    const auto bytes =
        std::string{
            "\x08\x01\x18\x01\x22\x04"
            "Alic",
            10} +
        std::string(120, '\x4b');
    auto raw = ContactItem{};
    ASSERT_FALSE(raw.ParseFromString(bytes));
    EXPECT_EQ(raw.value(), "Alic");
    EXPECT_FALSE(ContactItem{}.ParseFromString(raw.SerializeAsString()));

    const auto item = Factory<ContactItem>(bytes.data(), bytes.size());
    EXPECT_EQ(item.ByteSizeLong(), 0u);
    const auto dynamic =
        DynamicFactory<ContactItem>(bytes.data(), bytes.size());
    ASSERT_TRUE(dynamic);
    EXPECT_EQ(dynamic->ByteSizeLong(), 0u);
}

TEST(RecordOperations, RecordsNestedPastTheDepthLimitAreNotParsed)
{
    // A ciphertext holds a key that holds a ciphertext, levels times; the
    // innermost record carries version 1. The parser descends at most 100
    // records deep, so a deeper input fails without exhausting the stack.
    const auto nested = [](int levels) {
        auto bytes = std::string{"\x08\x01", 2};

        for (auto level = 0; level < levels; ++level) {
            // Ciphertext.key is field 4, SymmetricKey.key field 7.
            const auto tag = (0 == level % 2) ? '\x3a' : '\x22';
            auto length = std::string{};

            for (auto n = bytes.size();; n >>= 7u) {
                if (n < 0x80u) {
                    length.push_back(static_cast<char>(n));
                    break;
                }

                length.push_back(static_cast<char>((n & 0x7fu) | 0x80u));
            }

            bytes = std::string(1, tag) + length + bytes;
        }

        return bytes;
    };
    const auto depth = [](const Ciphertext& record) {
        auto out = 0;

        for (const auto* at = &record; at->has_key() && at->key().has_key();
             at = &at->key().key()) {
            out += 2;
        }

        return out;
    };

    const auto shallow = nested(40);
    const auto parsed = Factory<Ciphertext>(shallow.data(), shallow.size());
    EXPECT_EQ(depth(parsed), 40);

    const auto deep = nested(2'000);
    EXPECT_FALSE(Ciphertext{}.ParseFromString(deep));
    const auto record = Factory<Ciphertext>(deep.data(), deep.size());
    EXPECT_LT(depth(record), 200);
    const auto dynamic = DynamicFactory<Ciphertext>(deep.data(), deep.size());
    ASSERT_TRUE(dynamic);
    EXPECT_LT(depth(*dynamic), 200);
}
}  // namespace lumvex::protobuf::test
