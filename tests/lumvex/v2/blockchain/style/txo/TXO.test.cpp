#include <gtest/gtest.h>
#include <lumvex/protobuf/BlockchainBlockPosition.pb.h>
#include <lumvex/protobuf/BlockchainTXO.pb.h>
#include <lumvex/protobuf/BlockchainTransactionOutput.pb.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "FakeSession.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/TXO.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/OutputPrivate.hpp"
#include "test/CountingResource.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
const auto p2pkh_ =
    test::UnhexString("76a914751e76e8199196d454941c45d1b3a323f1433bd688ac");

auto output(util::alloc::Default alloc = {}) -> transaction::Output
{
    return factory::BitcoinTransactionOutput(
        type::Type::Bitcoin, 1, base::Amount{125000}, p2pkh_.size(), p2pkh_,
        std::nullopt, alloc);
}

auto outpoint() -> Outpoint
{
    return {blockchain::transaction::Hash{std::string(32, '\x0a')}, 1};
}

auto mined() -> block::Position
{
    return {812345, block::Hash{std::string(32, '\x0b')}};
}

auto script_of(const TXO& txo) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(txo.Value().Script().Serialize(util::writer(out)));

    return test::Hex(out);
}

class TXORecord : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};

    auto api() const -> const api::Session& { return session_.Self(); }
};

TEST_F(TXORecord, RecordsRoundTrip)
{
    const auto cases = std::vector<std::pair<block::Position, block::Position>>{
        {block::Position{}, block::Position{}},
        {mined(), block::Position{}},
        {mined(),
         block::Position{812400, block::Hash{std::string(32, '\x0c')}}},
    };

    for (const auto& [confirmed, spent] : cases) {
        SCOPED_TRACE(confirmed.Print() + " / " + spent.Print());
        const auto txo = TXO{outpoint(), output(), confirmed, spent};
        auto record = protobuf::BlockchainTXO{};
        ASSERT_TRUE(txo.Serialize(api(), record));
        EXPECT_EQ(record.version(), 1U);
        EXPECT_EQ(record.txid(), std::string(32, '\x0a'));
        EXPECT_EQ(record.index(), 1U);

        const auto copy = TXO{api(), type::Type::Bitcoin, record};
        EXPECT_EQ(copy.ID(), outpoint());
        EXPECT_EQ(copy.Mined(), confirmed);
        EXPECT_EQ(copy.Spent(), spent);
        EXPECT_EQ(copy.Value().Value(), base::Amount{125000});
        EXPECT_EQ(script_of(copy), test::Hex(p2pkh_));
        EXPECT_EQ(
            copy.Serialize(api()).SerializeAsString(),
            record.SerializeAsString());
    }
}

TEST_F(TXORecord, RecordsThatFailTheirCheckAreRefused)
{
    const auto good = TXO{outpoint(), output(), mined(), {}}.Serialize(api());
    auto no_mined = good;
    no_mined.clear_mined();
    auto short_txid = good;
    short_txid.set_txid(std::string(31, '\x0a'));
    auto version_two = good;
    version_two.set_version(2);

    for (const auto* record : {&no_mined, &short_txid, &version_two}) {
        try {
            const auto txo = TXO{api(), type::Type::Bitcoin, *record};
            ADD_FAILURE() << txo.ID().Str();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "invalid protobuf::BlockchainTXO");
        }
    }
}

TEST_F(TXORecord, AnOutputThatCannotBeWrittenLeavesTheRecordAlone)
{
    const auto txo =
        TXO{outpoint(), transaction::Output{}, mined(), block::Position{}};
    auto record = TXO{outpoint(), output(), mined(), {}}.Serialize(api());
    const auto before = record.SerializeAsString();

    EXPECT_FALSE(txo.Serialize(api(), record));
    EXPECT_EQ(record.SerializeAsString(), before);

    try {
        const auto unused = txo.Serialize(api());
        ADD_FAILURE() << unused.txid().size();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TXO serialization error");
    }
}

TEST_F(TXORecord, RecordsMoveBetweenResourcesByCopying)
{
    auto one = test::CountingResource{};
    auto two = test::CountingResource{};

    {
        auto source = TXO{outpoint(), output(&one), mined(), {}, &one};
        auto moved = TXO{std::move(source)};
        EXPECT_EQ(moved.ID(), outpoint());
        EXPECT_EQ(moved.get_allocator().resource(), &one);
        EXPECT_EQ(source.ID(), Outpoint{});
        EXPECT_FALSE(source.Value().IsValid());

        auto across = TXO{std::move(moved), &two};
        EXPECT_EQ(across.ID(), outpoint());
        EXPECT_EQ(across.Mined(), mined());
        EXPECT_EQ(script_of(across), test::Hex(p2pkh_));
        // Copied, not exchanged: the source keeps its output.
        EXPECT_TRUE(moved.Value().IsValid());
    }

    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
    EXPECT_EQ(one.mismatched_, 0U);
    EXPECT_EQ(two.mismatched_, 0U);
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
