#include "lumvex/rpc/message/Push.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/protobuf/RPCPush.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCPush.hpp"
#include "lumvex/v2/rpc/message/Activity.factory.hpp"
#include "lumvex/v2/rpc/message/Push.factory.hpp"
#include "lumvex/v2/rpc/message/Push.internal.hpp"
#include "lumvex/v2/rpc/message/TaskComplete.factory.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::rpc::message
{
namespace
{
using namespace std::literals;
using base::activity::AccountEventType;
using base::activity::ContactEventType;
using base::activity::PaymentWorkflowState;

constexpr auto account_ = "lv2Account000000000000000000000000000000A"sv;
constexpr auto contact_ = "lv2Contact000000000000000000000000000000C"sv;
constexpr auto unit_ = "lv2Unit000000000000000000000000000000000U"sv;
constexpr auto nym_ = "lv2Nym0000000000000000000000000000000000N"sv;
constexpr auto uuid_ = "lv2Uuid000000000000000000000000000000000U"sv;
constexpr auto workflow_ = "lv2Workflow00000000000000000000000000000W"sv;
constexpr auto task_ = "lv2Task0000000000000000000000000000000000T"sv;

auto account_event(VersionNumber version, util::alloc::Strategy& alloc)
    -> base::activity::AccountEvent
{
    // Block-chain kinds and the uuid need a version-2 event.
    const auto type = (1U == version) ? AccountEventType::IncomingTransfer
                                      : AccountEventType::IncomingBlockchain;

    return factory::ActivityAccountEvent(
        version, account_, type, contact_, workflow_, "1.50"sv, "0.25"sv,
        base::Amount{150}, base::Amount{25},
        util::Time{std::chrono::seconds{2}}, "memo"sv,
        (1U == version) ? ""sv : uuid_, PaymentWorkflowState::Completed, alloc);
}

auto record(const Push& in) -> protobuf::RPCPush
{
    auto out = protobuf::RPCPush{};
    EXPECT_TRUE(in.Internal().Serialize(out));

    return out;
}

auto bytes(const Push& in) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(in.Internal().Serialize(util::writer(out)));

    return out;
}

TEST(RPCPush, WritersPickTheLowestVersionAndPassTheCheck)
{
    auto resource = test::CountingResource{};

    {
        auto alloc = util::alloc::Strategy{&resource, {}};
        struct Case
        {
            std::string_view name;
            Push push;
            VersionNumber version;
            PushType type;
        };
        auto cases = std::vector<Case>{};
        cases.push_back(
            {"account 1",
             factory::RPCPush(7, nym_, account_event(1U, alloc), alloc), 1U,
             PushType::account});
        cases.push_back(
            {"account 2",
             factory::RPCPush(7, nym_, account_event(2U, alloc), alloc), 2U,
             PushType::account});
        cases.push_back(
            {"block chain 1",
             factory::RPCPush(
                 7,
                 factory::ActivityBlockchainEvent(
                     unit_, base::activity::BlockchainEventType::Started,
                     alloc),
                 alloc),
             4U, PushType::blockchain});
        cases.push_back(
            {"contact 1",
             factory::RPCPush(
                 7, nym_,
                 factory::ActivityNewMessage(
                     contact_, true, util::Time{std::chrono::seconds{3}},
                     "hi"sv, alloc),
                 alloc),
             1U, PushType::contact});
        cases.push_back(
            {"contact 2",
             factory::RPCPush(
                 7, nym_,
                 factory::ActivityContactEvent(
                     2U, contact_, ContactEventType::IncomingPayment, account_,
                     util::Time{std::chrono::seconds{5}}, "x"sv,
                     account_event(2U, alloc), alloc),
                 alloc),
             2U, PushType::contact});
        cases.push_back(
            {"contact 3",
             factory::RPCPush(
                 7, ""sv, factory::ActivityNewContact(contact_, alloc), alloc),
             5U, PushType::contact});
        cases.push_back(
            {"task 1 (written as 2)",
             factory::RPCPush(
                 7, nym_, factory::RPCTaskComplete(1U, task_, true, alloc),
                 alloc),
             3U, PushType::task});
        cases.push_back(
            {"task 2",
             factory::RPCPush(
                 7, nym_, factory::RPCTaskComplete(2U, task_, false, alloc),
                 alloc),
             3U, PushType::task});

        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const auto& imp = c.push.Internal();
            const auto out = record(c.push);

            EXPECT_EQ(imp.Version(), c.version);
            EXPECT_EQ(c.push.Type(), c.type);
            EXPECT_TRUE(
                protobuf::check<protobuf::RPCPush>(util::LogError(), out));
            // The session goes out from version 4.
            EXPECT_EQ(out.has_session(), 4U <= c.version);

            const auto back = factory::RPCPush(bytes(c.push), alloc);

            EXPECT_EQ(back.Type(), c.type);
            EXPECT_EQ(back.get_allocator().resource(), &resource);
            EXPECT_EQ(back.Internal().Version(), c.version);
            EXPECT_EQ(back.Internal().Instance(), (4U <= c.version) ? 7 : 0);
            EXPECT_EQ(back.Internal().RelevantToNym(), imp.RelevantToNym());
            EXPECT_EQ(bytes(back), bytes(c.push));

            const auto copy = Push{c.push, {}};
            EXPECT_EQ(bytes(copy), bytes(c.push));
        }
    }

    EXPECT_EQ(resource.live(), 0U);
}

TEST(RPCPush, FieldsMustFitTheType)
{
    auto alloc = util::alloc::Strategy{};

    struct Case
    {
        std::string_view name;
        std::string_view text;
    };
    const auto message = [&] {
        return factory::ActivityNewMessage(
            contact_, true, util::Time{}, "hi"sv, alloc);
    };
    const auto expect = [&](auto&& make, std::string_view text) {
        try {
            (void)make();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string_view{e.what()}, text);
        }
    };

    expect(
        [&] {
            return factory::RPCPush(
                7, nym_, factory::ActivityNewContact(contact_, alloc), alloc);
        },
        "type contact rpc push incorrectly contains associated nym");
    expect(
        [&] { return factory::RPCPush(7, ""sv, message(), alloc); },
        "type contact rpc push missing associated nym");
    expect(
        [&] {
            return factory::RPCPush(7, nym_, account_event(3U, alloc), alloc);
        },
        "no version of RPCPush will accept a child AccountEvent of version 3");
    expect(
        [&] {
            return PushPrivate{
                1U,
                0,
                PushType::account,
                std::nullopt,
                account_event(1U, alloc),
                std::nullopt,
                std::nullopt,
                std::nullopt,
                {}};
        },
        "type account rpc push missing associated nym");
    expect(
        [&] {
            return PushPrivate{
                1U,
                0,
                static_cast<PushType>(9U),
                std::nullopt,
                std::nullopt,
                std::nullopt,
                std::nullopt,
                std::nullopt,
                {}};
        },
        "unsupported rpc push type");
}

TEST(RPCPush, BlanksAndRefusedBytes)
{
    const auto& blank = Push::Null();
    auto out = std::string{};

    EXPECT_EQ(blank.Type(), PushType::error);
    EXPECT_EQ(blank.Internal().Version(), 0U);
    EXPECT_EQ(blank.Internal().Instance(), std::numeric_limits<int>::min());
    EXPECT_TRUE(blank.Internal().RelevantToNym().empty());
    EXPECT_EQ(&blank.ContactEvent(), &base::activity::ContactEvent::Null());
    EXPECT_FALSE(blank.Internal().Serialize(util::writer(out)));
    EXPECT_TRUE(out.empty());

    auto resource = test::CountingResource{};

    {
        auto alloc = util::alloc::Strategy{&resource, {}};
        const auto good = bytes(factory::RPCPush(
            7, nym_, factory::RPCTaskComplete(2U, task_, true, alloc), alloc));
        auto inputs = std::vector<std::string>{""s, good + "\x0a"s};

        for (auto size = 1U; size < good.size(); ++size) {
            inputs.emplace_back(good.substr(0U, size));
        }

        for (const auto& input : inputs) {
            const auto push = factory::RPCPush(input, alloc);

            EXPECT_EQ(push.Type(), PushType::error);
            EXPECT_EQ(push.Internal().Version(), 0U);
        }
    }

    EXPECT_EQ(resource.live(), 0U);
}
}  // namespace
}  // namespace lumvex::rpc::message
