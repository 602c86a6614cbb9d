#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lumvex/v2/util/storage/tree/Credentials.hpp"
#include "tests/lumvex/v2/protobuf/syntax/Output.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/tree/Records.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
namespace records = test::storage::records;
using protobuf::test::Output;

class StorageCredentials : public test::storage::TreeFixture
{
protected:
    const base::Identifier id_{id("credential")};

    auto stored(const Credentials& node) -> protobuf::KeyMode
    {
        auto out = std::shared_ptr<protobuf::Credential>{};
        EXPECT_TRUE(node.Load(id_, out, ErrorReporting::verbose));

        return out ? out->mode() : protobuf::KEYMODE_ERROR;
    }
};

TEST_F(StorageCredentials, APublicCredentialNeverReplacesAPrivateOne)
{
    const auto pub = records::credential(record(id_), protobuf::KEYMODE_PUBLIC);
    const auto priv =
        records::credential(record(id_), protobuf::KEYMODE_PRIVATE);
    struct Row
    {
        const char* label_;
        std::vector<const protobuf::Credential*> stores_;
        protobuf::KeyMode kept_;
    };
    const Row rows[] = {
        {"public then private", {&pub, &priv}, protobuf::KEYMODE_PRIVATE},
        {"private then public", {&priv, &pub}, protobuf::KEYMODE_PRIVATE},
        {"public twice", {&pub, &pub}, protobuf::KEYMODE_PUBLIC},
        {"private, public, public",
         {&priv, &pub, &pub},
         protobuf::KEYMODE_PRIVATE},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.label_);
        auto node = make<Credentials>();

        for (const auto* credential : row.stores_) {
            EXPECT_TRUE(node->Store(*credential, "alias"));
        }

        EXPECT_EQ(stored(*node), row.kept_);

        // A reloaded node learns what is stored from the record.
        auto reloaded = restart(*node);
        const auto root = reloaded->Root();
        EXPECT_TRUE(reloaded->Store(pub, "other alias"));
        EXPECT_EQ(stored(*reloaded), row.kept_);

        if (protobuf::KEYMODE_PRIVATE == row.kept_) {
            EXPECT_EQ(reloaded->Root(), root);
            EXPECT_EQ(reloaded->List().at(0).second, "alias");
        }
    }
}

TEST_F(StorageCredentials, AnAbsentCredentialIsReportedInHexOnlyWhenAskedTo)
{
    auto node = make<Credentials>();
    auto out = std::shared_ptr<protobuf::Credential>{};

    {
        auto output = Output{};
        EXPECT_FALSE(node->Load(id_, out, ErrorReporting::silent));
        EXPECT_EQ(output.Text().find("does not exist"), std::string::npos);
    }
    {
        auto output = Output{};
        EXPECT_FALSE(node->Load(id_, out, ErrorReporting::verbose));
        EXPECT_EQ(
            protobuf::test::count(
                output.Text(),
                "credential with id " + id_.AsHex() + " does not exist."),
            1u);
    }
}
}  // namespace
}  // namespace lumvex::util::storage::tree
