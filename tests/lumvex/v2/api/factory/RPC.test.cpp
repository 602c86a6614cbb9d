#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lumvex/api/Factory.hpp"
#include "lumvex/protobuf/RPCPush.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/rpc/message/Push.hpp"
#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::api
{
namespace
{
using namespace std::literals;

// Received bytes through the context's factory: what the command-line client
// reads from the RPC socket.
TEST(ApiFactory, ReadsRPCPushesAndResponsesFromBytes)
{
    auto alloc = util::alloc::Strategy{};
    auto response = protobuf::RPCResponse{};
    response.set_version(5U);
    response.set_cookie(std::string(20, 'c'));
    response.set_type(protobuf::RPCCOMMAND_LISTNYMS);
    response.set_session(0U);
    auto& results = *response.add_results();
    results.set_version(1U);
    results.set_index(0U);
    auto& result = *results.add_result();
    result.set_version(1U);
    result.set_code(protobuf::RPCRESPONSE_SUCCESS);
    auto push = protobuf::RPCPush{};
    push.set_version(5U);
    push.set_type(protobuf::RPCPUSH_CONTACT);
    push.set_session(7);
    auto& event = *push.mutable_contactevent();
    event.set_version(3U);
    event.set_id("lv2Contact000000000000000000000000000000C");
    event.set_type(protobuf::CONTACTEVENTTYPE_NEWCONTACT);

    EXPECT_EQ(
        Factory::RPCResponse(response.SerializeAsString(), alloc).Type(),
        rpc::message::CommandType::list_nyms);
    EXPECT_EQ(
        Factory::RPCPush(push.SerializeAsString(), alloc).Type(),
        rpc::message::PushType::contact);
    EXPECT_EQ(
        Factory::RPCResponse(""sv, alloc).Type(),
        rpc::message::CommandType::error);
    EXPECT_EQ(
        Factory::RPCPush("\xff"sv, alloc).Type(),
        rpc::message::PushType::error);
}
}  // namespace
}  // namespace lumvex::api
