// Payment code records: the fields each version writes, and that the records
// written pass the payment code rules.

#include <gtest/gtest.h>
#include <lumvex/protobuf/PaymentCode.pb.h>

#include <optional>
#include <string>

#include "lumvex/v2/base/paymentcode/Fixture.hpp"
#include "lumvex/v2/base/paymentcode/Record.hpp"
#include "lumvex/v2/base/paymentcode/Text.hpp"
#include "test/Hex.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::base::paymentcode;
using test::UnhexString;

using PaymentCodeRecord = test::PaymentCodeCrypto;

TEST_F(PaymentCodeRecord, RecordsOfEachVersionPassTheRules)
{
    const auto bob = ParseBase58(crypto, Text("bob"));
    const auto& xpub = bob.Binary().Xpub();
    const auto ed = UnhexString(
        "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
    struct Row
    {
        Version version;
        std::string key;
        std::string chaincode;
        std::optional<bool> bitmessage;
        std::optional<std::uint8_t> bmVersion;
        std::optional<std::uint8_t> bmStream;
    };
    for (const auto& row : {
             Row{1, std::string{xpub.Key(1)}, std::string{xpub.Chaincode(1)},
                 std::nullopt, std::nullopt, std::nullopt},
             Row{1, std::string{xpub.Key(1)}, std::string{xpub.Chaincode(1)},
                 true, 1, 1},
             Row{2, std::string{xpub.Key(2)}, std::string{xpub.Chaincode(2)},
                 false, 3, 4},
             Row{3, std::string{xpub.Key(3)}, std::string{xpub.Chaincode(3)},
                 std::nullopt, std::nullopt, std::nullopt},
             Row{5, ed, std::string(32, '\x09'), true, 1, 1},
         }) {
        auto record = protobuf::PaymentCode{};
        SerializePublic(
            row.version, row.key, row.chaincode, row.bitmessage, row.bmVersion,
            row.bmStream, record);
        const auto trace = testing::Message() << int(row.version) << " "
                                              << record.ShortDebugString();
        EXPECT_TRUE(CheckRecord(record)) << trace;
        EXPECT_EQ(record.version(), row.version) << trace;
        EXPECT_EQ(record.key(), row.key) << trace;

        if (5U == row.version) {
            EXPECT_FALSE(record.has_chaincode()) << trace;
            EXPECT_FALSE(record.has_bitmessage()) << trace;
            EXPECT_FALSE(record.has_bitmessageversion()) << trace;
            EXPECT_FALSE(record.has_bitmessagestream()) << trace;
        } else {
            EXPECT_EQ(record.chaincode(), row.chaincode) << trace;
            EXPECT_EQ(record.has_bitmessage(), row.bitmessage.value_or(false))
                << trace;
            EXPECT_TRUE(record.has_bitmessageversion()) << trace;
            EXPECT_EQ(record.bitmessageversion(), row.bmVersion.value_or(0))
                << trace;
            EXPECT_EQ(record.bitmessagestream(), row.bmStream.value_or(0))
                << trace;
        }
    }
}

TEST_F(PaymentCodeRecord, VersionFiveClearsWhatAnOlderRecordHeld)
{
    auto record = protobuf::PaymentCode{};
    SerializePublic(
        1, std::string(33, '\x02'), std::string(32, '\x01'), true, 1, 1,
        record);
    SerializePublic(
        5, std::string(32, '\x03'), std::string(32, '\x01'), true, 1, 1,
        record);
    EXPECT_EQ(record.key(), std::string(32, '\x03'));
    EXPECT_FALSE(record.has_chaincode());
    EXPECT_FALSE(record.has_bitmessage());
    EXPECT_FALSE(record.has_bitmessageversion());
    EXPECT_FALSE(record.has_bitmessagestream());
    EXPECT_TRUE(CheckRecord(record));
}

TEST_F(PaymentCodeRecord, RecordsOfBadCodesFailTheRules)
{
    for (const auto& [version, key] : {
             std::pair{Version{1}, std::string(10, '\x02')},
             std::pair{Version{5}, std::string(33, '\x02')},
             std::pair{Version{0}, std::string(33, '\x02')},
         }) {
        auto record = protobuf::PaymentCode{};
        SerializePublic(
            version, key, std::string(32, '\x01'), std::nullopt, std::nullopt,
            std::nullopt, record);
        EXPECT_FALSE(CheckRecord(record)) << int(version);
    }
}
}  // namespace
