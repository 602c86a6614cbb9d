#include "lumvex/v2/rpc/message/Request.factory.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/rpc/message/HumanReadable.hpp"
#include "lumvex/rpc/message/request/AddContact.hpp"
#include "lumvex/rpc/message/request/AmountToString.hpp"
#include "lumvex/rpc/message/request/GetAccountActivity.hpp"
#include "lumvex/rpc/message/request/GetAccountBalance.hpp"
#include "lumvex/rpc/message/request/GetContact.hpp"
#include "lumvex/rpc/message/request/GetContactActivity.hpp"
#include "lumvex/rpc/message/request/GetDisplayScales.hpp"
#include "lumvex/rpc/message/request/ListAccounts.hpp"
#include "lumvex/rpc/message/request/ListActiveBlockchains.hpp"
#include "lumvex/rpc/message/request/ListAvailableBlockchains.hpp"
#include "lumvex/rpc/message/request/ListContacts.hpp"
#include "lumvex/rpc/message/request/ListNyms.hpp"
#include "lumvex/rpc/message/request/SendMessage.hpp"
#include "lumvex/rpc/message/request/SendPayment.hpp"
#include "lumvex/rpc/message/request/StartBlockchain.hpp"
#include "lumvex/rpc/message/request/StopBlockchain.hpp"
#include "lumvex/rpc/message/request/StringToAmount.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCommand.hpp"
#include "test/CountingResource.hpp"
#include "lumvex/v2/protobuf/syntax/Output.hpp"
#include "test/Vectors.hpp"

namespace lumvex::rpc::message
{
namespace
{
using namespace std::literals;

auto bytes(const Request& in) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(in.Serialize(util::writer(out)));

    return out;
}

auto record(const Request& in) -> protobuf::RPCCommand
{
    auto out = protobuf::RPCCommand{};
    EXPECT_TRUE(out.ParseFromString(bytes(in)));

    return out;
}

// Identifier texts of a plausible size (the checks take 20 to 116 bytes).
constexpr auto nym_a_ = "lv2Nym0000000000000000000000000000000000A"sv;
constexpr auto nym_b_ = "lv2Nym0000000000000000000000000000000000B"sv;
constexpr auto id_1_ = "lv2Id00000000000000000000000000000000001"sv;
constexpr auto id_2_ = "lv2Id00000000000000000000000000000000002"sv;
constexpr auto unit_ = "lv2Unit000000000000000000000000000000000U"sv;
constexpr auto account_ = "lv2Account000000000000000000000000000000A"sv;
constexpr auto contact_ = "lv2Contact000000000000000000000000000000C"sv;

auto all_typed() -> std::vector<Request>
{
    namespace r = request;
    const std::string_view nyms[] = {nym_b_, nym_a_};
    const std::string_view ids[] = {id_2_, id_1_, id_2_};
    // A message goes to exactly one contact.
    const std::string_view to[] = {contact_};
    const auto messages =
        std::vector<HumanReadable>{HumanReadable{nym_a_, to, "hi"sv, 1U}};
    auto out = std::vector<Request>{};
    out.emplace_back(r::AddContact{0, "label"sv, ""sv, nym_a_});
    out.emplace_back(r::AmountToString{0, "123"sv, unit_, 3U});
    out.emplace_back(r::GetAccountActivity{0, ids, nyms});
    out.emplace_back(r::GetAccountBalance{0, ids, nyms});
    out.emplace_back(r::GetContact{0, ids, nyms});
    out.emplace_back(r::GetContactActivity{0, ids, nyms});
    out.emplace_back(r::GetDisplayScales{0, unit_});
    out.emplace_back(r::ListAccounts{0, nym_a_, ""sv, unit_, nyms});
    out.emplace_back(r::ListActiveBlockchains{0, nyms});
    out.emplace_back(r::ListAvailableBlockchains{0});
    out.emplace_back(r::ListContacts{0, nyms});
    out.emplace_back(r::ListNyms{0, nyms});
    out.emplace_back(r::SendMessage{0, messages, nyms});
    out.emplace_back(r::SendPayment{
        0, account_, "1BoatSLRHtKNngkdXEeobR76b53LETtpyT"sv, base::Amount{150},
        contact_, "memo"sv, nyms});
    out.emplace_back(r::StartBlockchain{0, ids, nyms});
    out.emplace_back(r::StopBlockchain{0, ids, nyms});
    out.emplace_back(r::StringToAmount{0, "1.5"sv, unit_, 0U});

    return out;
}

TEST(RPCRequestFactory, EveryTypedRequestPassesTheCheckAndComesBackWhole)
{
    auto resource = test::CountingResource{};
    const auto requests = all_typed();
    ASSERT_EQ(requests.size(), 17U);

    {
        auto alloc = util::alloc::Strategy{&resource, {}};

        for (const auto& request : requests) {
            SCOPED_TRACE(print(request.Type()));
            const auto in = record(request);

            EXPECT_TRUE(
                protobuf::check<protobuf::RPCCommand>(util::LogError(), in));

            const auto out = factory::RPCRequest(in, alloc);

            EXPECT_EQ(out.Type(), request.Type());
            EXPECT_EQ(out.get_allocator().resource(), &resource);
            EXPECT_EQ(bytes(out), bytes(request));
        }
    }

    EXPECT_EQ(resource.live(), 0U);
}

TEST(RPCRequestFactory, RefusedRecordsGiveTheBlankRequest)
{
    auto alloc = util::alloc::Strategy{};
    const auto golden = test::ReadDataFile("rpc-message/ListNyms.v5.bin");
    auto good = protobuf::RPCCommand{};
    ASSERT_TRUE(good.ParseFromString(golden));
    ASSERT_EQ(factory::RPCRequest(good, alloc).Type(), CommandType::list_nyms);

    struct Case
    {
        std::string_view name;
        protobuf::RPCCommand record;
        std::string_view line;
    };
    auto cases = std::vector<Case>{};
    {
        auto in = good;
        in.clear_version();
        cases.push_back({"missing version"sv, in, "missing version"sv});
    }
    {
        auto in = good;
        in.set_session(-1);
        cases.push_back({"negative session"sv, in, "invalid session"sv});
    }
    {
        auto in = good;
        in.set_type(protobuf::RPCCOMMAND_LISTHDSEEDS);
        cases.push_back(
            {"no typed form"sv, in, "unimplemented command type 6"sv});
    }
    {
        auto in = good;
        in.set_version(8U);
        cases.push_back({"undefined version"sv, in, "undefined version(8)"sv});
    }
    {
        auto in = good;
        in.set_type(protobuf::RPCCOMMAND_GETACCOUNTBALANCE);
        cases.push_back({"no identifier"sv, in, "missing identifier"sv});
    }

    for (const auto& [name, in, line] : cases) {
        SCOPED_TRACE(name);
        auto output = protobuf::test::Output{};
        const auto out = factory::RPCRequest(in, alloc);
        const auto text = output.Text();

        EXPECT_NE(text.find(line), std::string::npos) << text;

        if (false == line.starts_with("unimplemented")) {
            EXPECT_NE(
                text.find("invalid protobuf::RPCCommand"), std::string::npos);
        }

        EXPECT_EQ(out.Type(), CommandType::error);
        EXPECT_EQ(out.Version(), 0U);
        EXPECT_TRUE(out.Cookie().empty());
        EXPECT_EQ(out.Session(), -1);
    }
}

TEST(RPCRequestFactory, RecordTypeFortySevenIsStringToAmount)
{
    auto alloc = util::alloc::Strategy{};
    const auto in =
        record(Request{request::StringToAmount{0, "1.5"sv, unit_, 2U}});
    ASSERT_EQ(static_cast<int>(in.type()), 47);

    const auto out = factory::RPCRequest(in, alloc);

    EXPECT_EQ(out.Type(), CommandType::string_to_amount);
    EXPECT_EQ(out.AsStringToAmount().FormattedAmount(), "1.5");
    EXPECT_EQ(out.AsStringToAmount().ScaleIndex(), 2U);
    EXPECT_EQ(out.AsAmountToString().Type(), CommandType::amount_to_string);
    EXPECT_EQ(out.AsAmountToString().UnformattedAmount(), "");
}
}  // namespace
}  // namespace lumvex::rpc::message
