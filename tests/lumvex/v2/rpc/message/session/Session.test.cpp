#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "Helpers.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/RPCPush.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/rpc/message/Push.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCPush.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResponse.hpp"
#include "lumvex/v2/rpc/message/Activity.factory.hpp"
#include "lumvex/v2/rpc/message/Push.internal.hpp"
#include "lumvex/v2/rpc/message/Response.factory.hpp"
#include "lumvex/v2/rpc/message/TaskComplete.factory.hpp"
#include "lumvex/v2/rpc/message/session/Push.factory.hpp"

namespace lumvex::rpc::message
{
namespace
{
using namespace std::literals;

constexpr auto account_ = "lv2Account000000000000000000000000000000A"sv;
constexpr auto contact_ = "lv2Contact000000000000000000000000000000C"sv;
constexpr auto unit_ = "lv2Unit000000000000000000000000000000000U"sv;
constexpr auto workflow_ = "lv2Workflow00000000000000000000000000000W"sv;
constexpr auto uuid_ = "lv2Uuid000000000000000000000000000000000U"sv;
constexpr auto task_ = "lv2Task0000000000000000000000000000000000T"sv;

class RPCMessageSession : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const api::Factory& factory_{session_.ContextFactory().Self()};
};

TEST_F(RPCMessageSession, ContactClaimsAreReadOnceFromTheRecords)
{
    auto records = response::GetContactPrivate::ContactList{};
    records.emplace_back(test::contact_record(api_, factory_, "Alice"));
    records.emplace_back(test::contact_record(api_, factory_, "Bob"));
    const auto reply = test::contact_reply(std::move(records));

    // Real claim data passes the reply's check.
    auto out = protobuf::RPCResponse{};
    ASSERT_TRUE(reply.Serialize(out));
    EXPECT_TRUE(protobuf::check<protobuf::RPCResponse>(util::LogError(), out));

    const auto claims = reply.Contacts(api_);
    ASSERT_EQ(claims.size(), 2U);
    EXPECT_EQ(claims[0].Name(), "Alice");
    EXPECT_EQ(claims[1].Name(), "Bob");
    EXPECT_EQ(reply.ContactJson().size(), 2U);

    // Later calls answer the same trees, whatever session they pass.
    {
        const auto other = lumvex::test::FakeSession{};
        const auto again = reply.Contacts(other.Self());
        EXPECT_EQ(again.data(), claims.data());
        EXPECT_EQ(again.size(), 2U);
    }

    // A copy carries trees of its own; one read from bytes reads them again.
    const auto copy = response::GetContact{reply};
    const auto copied = copy.Contacts(api_);
    ASSERT_EQ(copied.size(), 2U);
    EXPECT_NE(copied.data(), claims.data());
    EXPECT_TRUE(copied[1] == claims[1]);

    auto strategy = util::alloc::Strategy{};
    const auto read = factory::RPCResponse(out.SerializeAsString(), strategy);
    const auto reread = read.AsGetContact().Contacts(api_);
    ASSERT_EQ(reread.size(), 2U);
    EXPECT_TRUE(reread[0] == claims[0]);

    // No records: nothing, every time; another kind and the blank too.
    const auto empty = test::contact_reply({});
    EXPECT_TRUE(empty.Contacts(api_).empty());
    EXPECT_TRUE(empty.Contacts(api_).empty());
    EXPECT_TRUE(response::GetContact{}.Contacts(api_).empty());
    EXPECT_TRUE(Response{}.AsGetContact().Contacts(api_).empty());
}

TEST_F(RPCMessageSession, PushesCarryTheSessionsTextOfTheNym)
{
    auto alloc = util::alloc::Strategy{};
    const auto nym = factory_.NymIDFromRandom();
    const auto text = nym.AsBase58(api_.Crypto());
    ASSERT_FALSE(text.empty());
    const auto account = [&] {
        return factory::ActivityAccountEvent(
            2U, account_, base::activity::AccountEventType::IncomingBlockchain,
            contact_, workflow_, "1.50"sv, "0.25"sv, base::Amount{150},
            base::Amount{25}, util::Time{std::chrono::seconds{2}}, "memo"sv,
            uuid_, base::activity::PaymentWorkflowState::Completed, alloc);
    };
    const auto message = [&] {
        return factory::ActivityNewMessage(
            contact_, true, util::Time{std::chrono::seconds{3}}, "hi"sv, alloc);
    };
    struct Case
    {
        std::string_view name;
        Push push;
        PushType type;
        VersionNumber version;
        int instance;
        std::string_view nym;
    };
    const Case cases[] = {
        {"account", factory::RPCPush(api_, 6, nym, account(), alloc),
         PushType::account, 2U, 6, text},
        {"block chain",
         factory::RPCPush(
             api_, 6,
             factory::ActivityBlockchainEvent(
                 unit_, base::activity::BlockchainEventType::Started, alloc),
             alloc),
         PushType::blockchain, 4U, 6, ""sv},
        {"message", factory::RPCPush(api_, 6, nym, message(), alloc),
         PushType::contact, 1U, 6, text},
        {"new contact",
         factory::RPCPush(
             api_, factory::ActivityNewContact(contact_, alloc), alloc),
         PushType::contact, 5U, api_.Instance(), ""sv},
        {"task",
         factory::RPCPush(
             api_, 6, nym, factory::RPCTaskComplete(2U, task_, true, alloc),
             alloc),
         PushType::task, 3U, 6, text},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& imp = c.push.Internal();
        EXPECT_EQ(imp.Type(), c.type);
        EXPECT_EQ(imp.Version(), c.version);
        EXPECT_EQ(imp.Instance(), c.instance);
        EXPECT_EQ(imp.RelevantToNym(), c.nym);

        auto out = protobuf::RPCPush{};
        ASSERT_TRUE(imp.Serialize(out));
        EXPECT_TRUE(protobuf::check<protobuf::RPCPush>(util::LogError(), out));
    }

    // A blank nym has no text: the nym is missing. A new contact is the
    // session's, never a nym's.
    const auto refused = [&](auto&& make, std::string_view text) {
        try {
            (void)make();
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(e.what(), text);
        }
    };
    const auto& blank = base::identifier::Nym::Null();
    refused(
        [&] { return factory::RPCPush(api_, 6, blank, account(), alloc); },
        "type account rpc push missing associated nym");
    refused(
        [&] { return factory::RPCPush(api_, 6, blank, message(), alloc); },
        "type contact rpc push missing associated nym");
    refused(
        [&] {
            return factory::RPCPush(
                api_, 6, blank,
                factory::RPCTaskComplete(2U, task_, true, alloc), alloc);
        },
        "type task rpc push missing associated nym");
    refused(
        [&] {
            return factory::RPCPush(
                api_, 6, nym, factory::ActivityNewContact(contact_, alloc),
                alloc);
        },
        "type contact rpc push incorrectly contains associated nym");
}
}  // namespace
}  // namespace lumvex::rpc::message
