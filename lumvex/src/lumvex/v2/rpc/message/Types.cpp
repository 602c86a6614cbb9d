#include "lumvex/rpc/message/Types.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/RPCEnums.pb.h"

// Command, push and response-code values are dense from 0, so each table is
// an array indexed by the value: lookups are constant time and allocate
// nothing. The two amount conversions are the only values whose record
// numbers differ from their own (47 and 48 are crossed); the two largest
// response codes travel as 254 and 255.
namespace lumvex::rpc::message
{
namespace
{
using namespace std::literals;

constexpr auto unknown_command_ = "unknown rpc::CommandType"sv;
constexpr auto unknown_push_ = "unknown rpc::message::PushType"sv;
constexpr auto last_command_ = 52U;
constexpr auto last_push_ = 4U;
constexpr auto last_code_ = 32U;
constexpr auto record_unimplemented_ = 254;
constexpr auto record_error_ = 255;

constexpr auto command_names_ =
    std::array<std::string_view, last_command_ + 1U>{
        unknown_command_,
        "add client session"sv,
        "add server session"sv,
        "list client sessions"sv,
        "list server sessions"sv,
        "import hd seed"sv,
        "list hd seeds"sv,
        "get hd seed"sv,
        "create nym"sv,
        "list nyms"sv,
        "get nym"sv,
        "add claim"sv,
        "delete claim"sv,
        "import server contract"sv,
        "list server contracts"sv,
        "register nym"sv,
        "create unit definition"sv,
        "list unit definitions"sv,
        "issue unit definition"sv,
        "create account"sv,
        "list accounts"sv,
        "get account balance"sv,
        "get account activity"sv,
        "send payment"sv,
        "move funds"sv,
        "add contact"sv,
        "list contacts"sv,
        "get contact"sv,
        "add contact claim"sv,
        "delete contact claim"sv,
        "verify claim"sv,
        "accept verification"sv,
        "send contact message"sv,
        "get contact activity"sv,
        "get server contract"sv,
        "get pending payments"sv,
        "accept pending payments"sv,
        "get compatible accounts"sv,
        "create compatible account"sv,
        "get workflow"sv,
        "get server password"sv,
        "get admin nym"sv,
        "get unit definition"sv,
        "get transaction data"sv,
        "lookup accountid"sv,
        "rename account"sv,
        "get display scales"sv,
        "amount to string"sv,
        "string to amount"sv,
        unknown_command_,
        unknown_command_,
        unknown_command_,
        unknown_command_,
    };

constexpr auto push_names_ = std::array<std::string_view, last_push_ + 1U>{
    unknown_push_, "account"sv, "contact"sv, "task"sv, unknown_push_,
};

// The one crossing of command numbers; an involution, so it serves both
// directions.
constexpr auto cross(std::uint32_t value) noexcept -> std::uint32_t
{
    constexpr auto amountToString = 47U;
    constexpr auto stringToAmount = 48U;

    if (amountToString == value) { return stringToAmount; }
    if (stringToAmount == value) { return amountToString; }

    return value;
}

static_assert(cross(47U) == 48U);
static_assert(cross(48U) == 47U);
static_assert(cross(9U) == 9U);
}  // namespace

auto print(CommandType in) noexcept -> std::string_view
{
    const auto value = static_cast<std::uint32_t>(in);

    if (value > last_command_) { return unknown_command_; }

    return command_names_[value];
}

auto print(PushType in) noexcept -> std::string_view
{
    const auto value = static_cast<std::uint32_t>(in);

    if (value > last_push_) { return unknown_push_; }

    return push_names_[value];
}

auto translate(CommandType in) noexcept -> protobuf::RPCCommandType
{
    const auto value = static_cast<std::uint32_t>(in);

    if (value > last_command_) { return protobuf::RPCCOMMAND_ERROR; }

    return static_cast<protobuf::RPCCommandType>(cross(value));
}

auto translate(PushType in) noexcept -> protobuf::RPCPushType
{
    const auto value = static_cast<std::uint32_t>(in);

    if (value > last_push_) { return protobuf::RPCPUSH_ERROR; }

    return static_cast<protobuf::RPCPushType>(value);
}

auto translate(ResponseCode in) noexcept -> protobuf::RPCResponseCode
{
    switch (in) {
    case ResponseCode::unimplemented: {
        return static_cast<protobuf::RPCResponseCode>(record_unimplemented_);
    }
    case ResponseCode::error: {
        return static_cast<protobuf::RPCResponseCode>(record_error_);
    }
    default: {
    }
    }

    const auto value = static_cast<std::uint32_t>(in);

    if (value > last_code_) { return protobuf::RPCRESPONSE_INVALID; }

    return static_cast<protobuf::RPCResponseCode>(value);
}
}  // namespace lumvex::rpc::message

namespace lumvex::protobuf
{
auto translate(RPCCommandType in) noexcept -> rpc::message::CommandType
{
    const auto value = static_cast<std::int64_t>(in);

    if ((value < 0) ||
        (value > static_cast<std::int64_t>(rpc::message::last_command_))) {
        return rpc::message::CommandType::error;
    }

    return static_cast<rpc::message::CommandType>(
        rpc::message::cross(static_cast<std::uint32_t>(value)));
}

auto translate(RPCPushType in) noexcept -> rpc::message::PushType
{
    const auto value = static_cast<std::int64_t>(in);

    if ((value < 0) ||
        (value > static_cast<std::int64_t>(rpc::message::last_push_))) {
        return rpc::message::PushType::error;
    }

    return static_cast<rpc::message::PushType>(value);
}

auto translate(RPCResponseCode in) noexcept -> rpc::message::ResponseCode
{
    using Code = rpc::message::ResponseCode;
    const auto value = static_cast<std::int64_t>(in);

    if (rpc::message::record_unimplemented_ == value) {
        return Code::unimplemented;
    }

    if (rpc::message::record_error_ == value) { return Code::error; }

    if ((value < 0) ||
        (value > static_cast<std::int64_t>(rpc::message::last_code_))) {
        return Code::invalid;
    }

    return static_cast<Code>(value);
}
}  // namespace lumvex::protobuf
