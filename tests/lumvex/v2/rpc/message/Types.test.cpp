#include "lumvex/rpc/message/Types.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/RPCEnums.pb.h"

namespace lumvex::rpc::message
{
namespace
{
using namespace std::literals;

TEST(RPCTypes, CommandTypesMapToTheirRecordValuesWithTheAmountPairCrossed)
{
    for (auto value = 0U; value <= 52U; ++value) {
        const auto type = static_cast<CommandType>(value);
        const auto expected = (47U == value)   ? 48
                              : (48U == value) ? 47
                                               : static_cast<int>(value);
        SCOPED_TRACE(value);

        EXPECT_EQ(static_cast<int>(translate(type)), expected);
        EXPECT_EQ(
            protobuf::translate(
                static_cast<protobuf::RPCCommandType>(expected)),
            type);
    }

    EXPECT_EQ(
        protobuf::translate(protobuf::RPCCOMMAND_AMOUNTTOSTRING),
        CommandType::amount_to_string);
    EXPECT_EQ(
        protobuf::translate(protobuf::RPCCOMMAND_STRINGTOAMOUNT),
        CommandType::string_to_amount);
}

TEST(RPCTypes, ValuesOutsideTheTablesGiveTheErrorValue)
{
    for (const auto value : {53U, 77U, 0x7fffffffU, 0xffffffffU}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(translate(static_cast<CommandType>(value)), 0);
        EXPECT_EQ(
            print(static_cast<CommandType>(value)), "unknown rpc::CommandType");
        EXPECT_EQ(translate(static_cast<PushType>(value)), 0);
        EXPECT_EQ(
            print(static_cast<PushType>(value)),
            "unknown rpc::message::PushType");
    }

    for (const auto value : {-1, 53, 77}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(
            protobuf::translate(static_cast<protobuf::RPCCommandType>(value)),
            CommandType::error);
    }

    for (const auto value : {-1, 5, 9}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(
            protobuf::translate(static_cast<protobuf::RPCPushType>(value)),
            PushType::error);
    }
}

TEST(RPCTypes, CommandNames)
{
    struct Case
    {
        CommandType type;
        std::string_view name;
    };
    constexpr auto unknown = "unknown rpc::CommandType"sv;
    const Case cases[] = {
        {CommandType::error, unknown},
        {CommandType::add_client_session, "add client session"sv},
        {CommandType::list_nyms, "list nyms"sv},
        {CommandType::send_contact_message, "send contact message"sv},
        {CommandType::lookup_accountid, "lookup accountid"sv},
        {CommandType::get_display_scales, "get display scales"sv},
        {CommandType::amount_to_string, "amount to string"sv},
        {CommandType::string_to_amount, "string to amount"sv},
        {CommandType::list_available_blockchains, unknown},
        {CommandType::list_active_blockchains, unknown},
        {CommandType::start_blockchain, unknown},
        {CommandType::stop_blockchain, unknown},
    };

    for (const auto& [type, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(print(type), name);
    }
}

TEST(RPCTypes, PushTypes)
{
    struct Case
    {
        PushType type;
        std::string_view name;
        int record;
    };
    constexpr auto unknown = "unknown rpc::message::PushType"sv;
    const Case cases[] = {
        {PushType::error, unknown, 0},
        {PushType::account, "account"sv, 1},
        {PushType::contact, "contact"sv, 2},
        {PushType::task, "task"sv, 3},
        {PushType::blockchain, unknown, 4},
    };

    for (const auto& [type, name, record] : cases) {
        SCOPED_TRACE(record);
        EXPECT_EQ(print(type), name);
        EXPECT_EQ(static_cast<int>(translate(type)), record);
        EXPECT_EQ(
            protobuf::translate(static_cast<protobuf::RPCPushType>(record)),
            type);
    }
}

TEST(RPCTypes, ResponseCodes)
{
    for (auto value = 0U; value <= 32U; ++value) {
        SCOPED_TRACE(value);
        const auto code = static_cast<ResponseCode>(value);
        EXPECT_EQ(static_cast<std::uint32_t>(translate(code)), value);
        EXPECT_EQ(
            protobuf::translate(static_cast<protobuf::RPCResponseCode>(value)),
            code);
    }

    EXPECT_EQ(translate(ResponseCode::unimplemented), 254);
    EXPECT_EQ(translate(ResponseCode::error), 255);
    EXPECT_EQ(
        static_cast<std::uint32_t>(ResponseCode::unimplemented), 2147483646U);
    EXPECT_EQ(static_cast<std::uint32_t>(ResponseCode::error), 2147483647U);
    EXPECT_EQ(
        protobuf::translate(protobuf::RPCRESPONSE_UNIMPLEMENTED),
        ResponseCode::unimplemented);
    EXPECT_EQ(
        protobuf::translate(protobuf::RPCRESPONSE_ERROR), ResponseCode::error);

    for (const auto value : {33U, 253U, 254U, 255U, 2147483645U}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(translate(static_cast<ResponseCode>(value)), 0);
    }

    for (const auto value : {-1, 33, 253, 256}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(
            protobuf::translate(static_cast<protobuf::RPCResponseCode>(value)),
            ResponseCode::invalid);
    }
}

TEST(RPCTypes, NamesAreStaticText)
{
    // Two lookups of a name see the same bytes: nothing is built per call.
    for (const auto type :
         {CommandType::error, CommandType::get_contact,
          CommandType::string_to_amount}) {
        EXPECT_EQ(print(type).data(), print(type).data());
    }

    EXPECT_EQ(print(PushType::task).data(), print(PushType::task).data());
    EXPECT_EQ(
        print(CommandType::error).data(),
        print(static_cast<CommandType>(99U)).data());
}
}  // namespace
}  // namespace lumvex::rpc::message
