#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lumvex/protobuf/StorageBip47ChannelList.pb.h"
#include "lumvex/protobuf/StorageBip47Contexts.pb.h"
#include "lumvex/v2/util/storage/tree/Bip47Channels.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/tree/Records.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
namespace records = test::storage::records;
using UnitType = contract::unittype::UnitType;
using Accounts = std::vector<base::identifier::Account>;

class StorageBip47Channels : public test::storage::TreeFixture
{
protected:
    auto account(std::string_view preimage) const -> base::identifier::Account
    {
        return factory().AccountIDFromPreimage(
            ReadView{preimage},
            base::identifier::AccountSubtype::blockchain_subaccount);
    }
    static auto on(const Bip47Channels& node, UnitType chain) -> Accounts
    {
        const auto list = node.ChannelsByChain(chain, {});

        return {list.begin(), list.end()};
    }
    static auto sorted(Accounts in) -> Accounts
    {
        std::sort(in.begin(), in.end());

        return in;
    }
};

TEST_F(StorageBip47Channels, ChannelsAreListedByTheirChainInIdentifierOrder)
{
    const auto a = account("a");
    const auto b = account("b");
    const auto c = account("c");
    auto node = make<Bip47Channels>();

    EXPECT_EQ(node->Chain(a), UnitType::Error);
    EXPECT_TRUE(on(*node, UnitType::Btc).empty());

    ASSERT_TRUE(node->Store(a, records::channel(protobuf::CITEMTYPE_BTC)));
    ASSERT_TRUE(node->Store(b, records::channel(protobuf::CITEMTYPE_BTC)));
    ASSERT_TRUE(node->Store(c, records::channel(protobuf::CITEMTYPE_BCH)));
    const auto reloaded = restart(*node);

    for (const auto* current : {node.get(), reloaded.get()}) {
        EXPECT_EQ(current->Chain(a), UnitType::Btc);
        EXPECT_EQ(current->Chain(c), UnitType::Bch);
        EXPECT_EQ(on(*current, UnitType::Btc), sorted({a, b}));
        EXPECT_EQ(on(*current, UnitType::Bch), Accounts{c});
        EXPECT_TRUE(on(*current, UnitType::Ltc).empty());
        auto loaded = std::shared_ptr<protobuf::Bip47Channel>{};
        ASSERT_TRUE(current->Load(c, loaded, ErrorReporting::verbose));
        EXPECT_EQ(
            loaded->SerializeAsString(),
            records::channel(protobuf::CITEMTYPE_BCH).SerializeAsString());
    }
}

TEST_F(StorageBip47Channels, AChannelStoredOnAnotherChainMovesThere)
{
    const auto a = account("a");
    auto node = make<Bip47Channels>();
    ASSERT_TRUE(node->Store(a, records::channel(protobuf::CITEMTYPE_BTC)));
    ASSERT_TRUE(node->Store(a, records::channel(protobuf::CITEMTYPE_BCH)));
    const auto reloaded = restart(*node);

    for (const auto* current : {node.get(), reloaded.get()}) {
        EXPECT_EQ(current->Chain(a), UnitType::Bch);
        EXPECT_EQ(on(*current, UnitType::Bch), Accounts{a});
        EXPECT_TRUE(on(*current, UnitType::Btc).empty());
    }
}

TEST_F(StorageBip47Channels, AFailedWriteIndexesNothing)
{
    const auto a = account("a");
    const auto b = account("b");
    auto node = make<Bip47Channels>();
    ASSERT_TRUE(node->Store(a, records::channel(protobuf::CITEMTYPE_BTC)));
    store_.Refuse(true);

    EXPECT_FALSE(node->Store(b, records::channel(protobuf::CITEMTYPE_BTC)));
    EXPECT_FALSE(node->Store(a, records::channel(protobuf::CITEMTYPE_BCH)));
    store_.Refuse(false);

    EXPECT_EQ(node->Chain(a), UnitType::Btc);
    EXPECT_EQ(node->Chain(b), UnitType::Error);
    EXPECT_EQ(on(*node, UnitType::Btc), Accounts{a});
    EXPECT_TRUE(on(*node, UnitType::Bch).empty());
}

TEST_F(StorageBip47Channels, AnIndexThatDisagreesWithItsChannelsIsRebuilt)
{
    const auto ids = Accounts{account("a"), account("b"), account("c")};
    auto full = make<Bip47Channels>();

    for (const auto& id : ids) {
        ASSERT_TRUE(full->Store(id, records::channel(protobuf::CITEMTYPE_BTC)));
    }

    auto damaged = read<protobuf::StorageBip47Contexts>(full->Root());
    damaged.mutable_index()->RemoveLast();
    auto key = Hash{};
    ASSERT_TRUE(store_.Store(damaged.SerializeAsString(), key));
    auto node = make<Bip47Channels>(key);

    EXPECT_TRUE(on(*node, UnitType::Btc).empty());
    EXPECT_EQ(node->Chain(ids[0]), UnitType::Error);

    EXPECT_TRUE(node->Upgrade());
    EXPECT_EQ(on(*node, UnitType::Btc), sorted(ids));
    EXPECT_EQ(
        read<protobuf::StorageBip47Contexts>(node->Root()).index_size(), 3);
    EXPECT_EQ(on(*restart(*node), UnitType::Btc), sorted(ids));
}
}  // namespace
}  // namespace lumvex::util::storage::tree
