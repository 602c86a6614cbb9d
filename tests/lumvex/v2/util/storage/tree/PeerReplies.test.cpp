#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lumvex/v2/util/storage/tree/PeerReplies.hpp"
#include "tests/lumvex/v2/protobuf/syntax/Output.hpp"
#include "tests/lumvex/v2/util/storage/tree/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/tree/Records.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
namespace records = test::storage::records;
using protobuf::test::Output;

class StoragePeerReplies : public test::storage::TreeFixture
{
};

TEST_F(StoragePeerReplies, AReplyIsFoundByItsIdOrByTheRequestItAnswers)
{
    auto node = make<PeerReplies>();
    const auto first =
        records::peer_reply(record(id("reply 1")), record(id("request 1")));
    const auto second =
        records::peer_reply(record(id("reply 2")), record(id("request 2")));
    ASSERT_TRUE(node->Store(first));
    ASSERT_TRUE(node->Store(second));
    auto reloaded = restart(*node);
    struct Row
    {
        base::Identifier by_;
        const protobuf::PeerReply* found_;
    };
    const Row rows[] = {
        {id("reply 1"), &first},  {id("request 1"), &first},
        {id("reply 2"), &second}, {id("request 2"), &second},
        {id("neither"), nullptr}, {base::Identifier{}, nullptr},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.by_.AsHex());
        auto out = std::shared_ptr<protobuf::PeerReply>{};
        auto output = Output{};
        const auto found =
            reloaded->Load(row.by_, out, ErrorReporting::verbose);

        if (nullptr == row.found_) {
            EXPECT_FALSE(found);
            // Nothing is logged for a reply that is not there.
            EXPECT_EQ(output.Text(), "");
        } else {
            ASSERT_TRUE(found);
            EXPECT_EQ(
                out->SerializeAsString(), row.found_->SerializeAsString());
        }
    }

    EXPECT_TRUE(reloaded->Delete(id("reply 1")));
    auto out = std::shared_ptr<protobuf::PeerReply>{};
    EXPECT_FALSE(reloaded->Load(id("request 1"), out, ErrorReporting::silent));
    EXPECT_FALSE(reloaded->Delete(id("reply 1")));
}
}  // namespace
}  // namespace lumvex::util::storage::tree
