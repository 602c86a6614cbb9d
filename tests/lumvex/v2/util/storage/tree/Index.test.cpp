#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lumvex/protobuf/StorageIssuers.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/protobuf/StorageSeeds.pb.h"
#include "lumvex/v2/util/storage/tree/Contexts.hpp"
#include "lumvex/v2/util/storage/tree/Credentials.hpp"
#include "lumvex/v2/util/storage/tree/Issuers.hpp"
#include "lumvex/v2/util/storage/tree/Mailbox.hpp"
#include "lumvex/v2/util/storage/tree/PeerReplies.hpp"
#include "lumvex/v2/util/storage/tree/PeerRequests.hpp"
#include "lumvex/v2/util/storage/tree/Seeds.hpp"
#include "lumvex/v2/util/storage/tree/Servers.hpp"
#include "lumvex/v2/util/storage/tree/Units.hpp"
#include "tests/lumvex/v2/protobuf/syntax/Output.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/tree/Records.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
namespace records = test::storage::records;
using protobuf::test::Output;

class StorageItemIndex : public test::storage::TreeFixture
{
protected:
    // What one member saved under root: the index version and the type of
    // every entry. The members whose own index record is not read here keep
    // their entries in field 2, as the nym list does.
    struct Saved
    {
        std::uint32_t version_;
        std::vector<int> types_;
    };

    template <typename Index>
    auto saved(const Hash& root) -> Saved
    {
        auto out = Saved{};
        const auto record = read<Index>(root);
        out.version_ = record.version();

        if constexpr (std::is_same_v<Index, protobuf::StorageSeeds>) {
            for (const auto& e : record.seed()) {
                out.types_.push_back(e.type());
            }
        } else if constexpr (std::is_same_v<Index, protobuf::StorageIssuers>) {
            for (const auto& e : record.issuer()) {
                out.types_.push_back(e.type());
            }
        } else {
            for (const auto& e : record.nym()) {
                out.types_.push_back(e.type());
            }
        }

        return out;
    }

    // Stores through fill, restarts the store and hands the node rebuilt
    // from the committed root to check; returns what the node saved.
    template <typename Node, typename Index = protobuf::StorageNymList>
    auto round_trip(
        const std::function<bool(Node&)>& fill,
        const std::function<void(Node&)>& check) -> Saved
    {
        auto node = make<Node>();
        EXPECT_TRUE(fill(*node));
        const auto root = node->Root();
        auto reloaded = restart(*node);
        EXPECT_EQ(reloaded->Root(), root);
        check(*reloaded);

        return saved<Index>(root);
    }
};

TEST_F(StorageItemIndex, EveryMemberKeepsItsItemsAcrossARestart)
{
    const auto& crypto = session_.Context();
    const auto alias = std::string{"alias"};
    auto out = std::string{};
    auto outAlias = std::string{};
    const auto same = [](const auto& lhs, const auto& rhs) {
        EXPECT_EQ(lhs.SerializeAsString(), rhs.SerializeAsString());
    };
    const auto proto = protobuf::STORAGEHASH_PROTO;

    {
        SCOPED_TRACE("contexts");
        const auto item =
            records::context(record(nym("local")), record(nym("remote")));
        const auto saved = round_trip<Contexts>(
            [&](auto& node) { return node.Store(item, alias); },
            [&](auto& node) {
                auto loaded = std::shared_ptr<protobuf::Context>{};
                ASSERT_TRUE(node.Load(
                    factory().NymID(item.remotenym()), loaded, outAlias,
                    ErrorReporting::verbose));
                same(*loaded, item);
                EXPECT_EQ(outAlias, alias);
                // Filed under the remote nym, never the local one.
                EXPECT_FALSE(node.Load(
                    factory().NymID(item.localnym()), loaded, outAlias,
                    ErrorReporting::silent));
            });
        EXPECT_EQ(saved.version_, 2u);
        EXPECT_EQ(saved.types_, std::vector<int>{proto});
    }
    {
        SCOPED_TRACE("credentials");
        const auto item = records::credential(
            record(id("credential")), protobuf::KEYMODE_PUBLIC);
        const auto saved = round_trip<Credentials>(
            [&](auto& node) { return node.Store(item, alias); },
            [&](auto& node) {
                auto loaded = std::shared_ptr<protobuf::Credential>{};
                ASSERT_TRUE(node.Load(
                    factory().Identifier(item.id()), loaded,
                    ErrorReporting::verbose));
                same(*loaded, item);
                EXPECT_EQ(node.List().at(0).second, alias);
            });
        EXPECT_EQ(saved.version_, 2u);
        EXPECT_EQ(saved.types_, std::vector<int>{proto});
    }
    {
        SCOPED_TRACE("issuers");
        const auto nym = factory().NymIDFromPreimage(ReadView{"issuer"});
        const auto item = records::issuer(nym.AsBase58(crypto));
        const auto saved = round_trip<Issuers, protobuf::StorageIssuers>(
            [&](auto& node) { return node.Store(item, alias); },
            [&](auto& node) {
                auto loaded = std::shared_ptr<protobuf::Issuer>{};
                ASSERT_TRUE(
                    node.Load(nym, loaded, outAlias, ErrorReporting::verbose));
                same(*loaded, item);
                EXPECT_EQ(outAlias, alias);
            });
        EXPECT_EQ(saved.version_, 1u);
        EXPECT_EQ(saved.types_, std::vector<int>{proto});
    }
    {
        SCOPED_TRACE("mail box");
        const auto itemId = factory().IdentifierFromPreimage(ReadView{"mail"});
        const auto saved = round_trip<Mailbox>(
            [&](auto& node) { return node.Store(itemId, "any bytes", alias); },
            [&](auto& node) {
                ASSERT_TRUE(
                    node.Load(itemId, out, outAlias, ErrorReporting::verbose));
                EXPECT_EQ(out, "any bytes");
                EXPECT_EQ(outAlias, alias);
            });
        EXPECT_EQ(saved.version_, 2u);
        EXPECT_EQ(saved.types_, std::vector<int>{protobuf::STORAGEHASH_RAW});
    }
    {
        SCOPED_TRACE("peer replies");
        const auto item =
            records::peer_reply(record(id("reply")), record(id("request")));
        const auto saved = round_trip<PeerReplies>(
            [&](auto& node) { return node.Store(item); },
            [&](auto& node) {
                auto loaded = std::shared_ptr<protobuf::PeerReply>{};
                ASSERT_TRUE(node.Load(
                    factory().Identifier(item.id()), loaded,
                    ErrorReporting::verbose));
                same(*loaded, item);
                // The alias is the request the reply answers.
                EXPECT_EQ(node.List().at(0).second, text(item.cookie()));
            });
        EXPECT_EQ(saved.types_, std::vector<int>{proto});
    }
    {
        SCOPED_TRACE("peer requests");
        const auto item = records::peer_request(record(id("request")));
        const auto itemId = factory().Identifier(item.id());
        const auto saved = round_trip<PeerRequests>(
            [&](auto& node) {
                return node.Store(item, "100") && node.SetAlias(itemId, "200");
            },
            [&](auto& node) {
                auto loaded = std::shared_ptr<protobuf::PeerRequest>{};
                ASSERT_TRUE(node.Load(
                    itemId, loaded, outAlias, ErrorReporting::verbose));
                same(*loaded, item);
                EXPECT_EQ(outAlias, "200");
            });
        EXPECT_EQ(saved.types_, std::vector<int>{proto});
    }
    {
        SCOPED_TRACE("seeds");
        const auto itemId = factory().SeedIDFromPreimage(ReadView{"seed"});
        const auto item = records::seed(1);
        const auto saved = round_trip<Seeds, protobuf::StorageSeeds>(
            [&](auto& node) { return node.Store(itemId, item, alias); },
            [&](auto& node) {
                auto loaded = std::shared_ptr<protobuf::Seed>{};
                ASSERT_TRUE(node.Load(
                    itemId, loaded, outAlias, ErrorReporting::verbose));
                same(*loaded, item);
                EXPECT_EQ(outAlias, alias);
                EXPECT_EQ(node.Default(), itemId);
            });
        EXPECT_EQ(saved.version_, 2u);
        EXPECT_EQ(saved.types_, std::vector<int>{proto});
    }
    {
        SCOPED_TRACE("servers");
        const auto item = records::server_contract(record(notary("notary")));
        const auto itemId = factory().NotaryID(item.id());
        auto bytes = std::string{};
        round_trip<Servers>(
            [&](auto& node) { return node.Store(item, alias, bytes); },
            [&](auto& node) {
                auto loaded = std::shared_ptr<protobuf::ServerContract>{};
                ASSERT_TRUE(node.Load(
                    itemId, loaded, outAlias, ErrorReporting::verbose));
                same(*loaded, item);
                EXPECT_EQ(node.Alias(itemId), alias);
            });
        EXPECT_EQ(bytes, item.SerializeAsString());
    }
    {
        SCOPED_TRACE("units");
        const auto item = records::unit_definition(record(unit("unit")));
        const auto itemId = factory().UnitID(item.id());
        auto bytes = std::string{};
        round_trip<Units>(
            [&](auto& node) { return node.Store(item, alias, bytes); },
            [&](auto& node) {
                auto loaded = std::shared_ptr<protobuf::UnitDefinition>{};
                ASSERT_TRUE(node.Load(
                    itemId, loaded, outAlias, ErrorReporting::verbose));
                same(*loaded, item);
                EXPECT_EQ(node.Alias(itemId), alias);
            });
        EXPECT_EQ(bytes, item.SerializeAsString());
    }
}

TEST_F(StorageItemIndex, AnEmptyAliasKeepsTheOneAnItemHas)
{
    auto servers = make<Servers>();
    auto bytes = std::string{};
    const auto item = records::server_contract(record(notary("notary")));
    const auto itemId = factory().NotaryID(item.id());

    ASSERT_TRUE(servers->Store(item, "first", bytes));
    ASSERT_TRUE(servers->Store(item, "", bytes));
    EXPECT_EQ(servers->Alias(itemId), "first");
    ASSERT_TRUE(servers->Store(item, "second", bytes));
    EXPECT_EQ(servers->Alias(itemId), "second");
    EXPECT_TRUE(servers->Delete(itemId));
    EXPECT_TRUE(servers->List().empty());
    EXPECT_EQ(servers->Alias(itemId), "");
}

TEST_F(StorageItemIndex, AbsentItemsAreReportedOnlyWhenAskedTo)
{
    auto contexts = make<Contexts>();
    ASSERT_TRUE(contexts->Store(
        records::context(record(nym("local")), record(nym("remote"))), ""));
    auto loaded = std::shared_ptr<protobuf::Context>{};
    auto alias = std::string{};
    const auto absent = factory().NymIDFromPreimage(ReadView{"absent"});
    struct Row
    {
        const base::identifier::Nym& id_;
        ErrorReporting reporting_;
        std::size_t lines_;
    };
    const auto blank = base::identifier::Nym{};
    const Row rows[] = {
        {blank, ErrorReporting::verbose, 0u},
        {absent, ErrorReporting::silent, 0u},
        {absent, ErrorReporting::verbose, 1u},
    };

    for (const auto& row : rows) {
        auto output = Output{};

        EXPECT_FALSE(contexts->Load(row.id_, loaded, alias, row.reporting_));
        EXPECT_EQ(
            protobuf::test::count(output.Text(), "does not exist."),
            row.lines_);
    }
}

TEST_F(StorageItemIndex, ARefusedRecordOrAFailedWriteChangesNothing)
{
    auto contexts = make<Contexts>();
    const auto kept =
        records::context(record(nym("local")), record(nym("remote")));
    ASSERT_TRUE(contexts->Store(kept, "kept"));
    const auto root = contexts->Root();
    const auto list = contexts->List();
    // Version 4 has no validator.
    auto refused = records::context(record(nym("local")), record(nym("other")));
    refused.set_version(4);
    auto changed =
        records::context(record(nym("local")), record(nym("remote")));
    changed.set_requestnumber(13);

    {
        auto output = Output{};
        EXPECT_FALSE(contexts->Store(refused, "new"));
        EXPECT_NE(output.Text().find("undefined version"), std::string::npos);
    }

    store_.Refuse(true);
    EXPECT_FALSE(contexts->Store(
        records::context(record(nym("local")), record(nym("third"))), "new"));
    EXPECT_FALSE(contexts->Store(changed, "changed"));
    store_.Refuse(false);

    EXPECT_EQ(contexts->Root(), root);
    EXPECT_EQ(contexts->List(), list);
    auto loaded = std::shared_ptr<protobuf::Context>{};
    auto alias = std::string{};
    ASSERT_TRUE(contexts->Load(
        factory().NymID(kept.remotenym()), loaded, alias,
        ErrorReporting::verbose));
    EXPECT_EQ(loaded->requestnumber(), kept.requestnumber());
    EXPECT_EQ(alias, "kept");
}

TEST_F(StorageItemIndex, ACorruptIndexFailsItsLoadAndTheProcessLives)
{
    const auto rows = std::vector<std::string>{
        std::string{"\xff\xff\xff", 3},
        [] {
            auto newer = protobuf::StorageNymList{};
            newer.set_version(21u);
            return newer.SerializeAsString();
        }(),
    };

    for (const auto& bytes : rows) {
        auto key = Hash{};
        ASSERT_TRUE(store_.Store(bytes, key));
        auto output = Output{};

        EXPECT_THROW(make<Contexts>(key), std::runtime_error);
        EXPECT_THROW(make<Mailbox>(key), std::runtime_error);
    }

    // A key nothing is stored under.
    EXPECT_THROW(
        make<Units>(test::storage::TestStore::sha256("absent")),
        std::runtime_error);
}
}  // namespace
}  // namespace lumvex::util::storage::tree
