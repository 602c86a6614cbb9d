#include "lumvex/v2/rpc/message/Request.factory.hpp"

#include <exception>
#include <stdexcept>
#include <string>

#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCommand.hpp"
#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::factory
{
namespace
{
using rpc::message::request::make;

auto build(const protobuf::RPCCommand& in, util::alloc::Default alloc) noexcept(
    false) -> rpc::message::Request
{
    namespace r = rpc::message::request;
    auto imp = [&]() -> std::unique_ptr<
                         rpc::message::internal::Request, util::pmr::Deleter> {
        // Record numbering: 47 is the string-to-amount command, 48 its twin.
        switch (static_cast<int>(in.type())) {
        case 9:
            return make<r::ListNymsPrivate>(alloc, in);
        case 20:
            return make<r::ListAccountsPrivate>(alloc, in);
        case 21:
            return make<r::GetAccountBalancePrivate>(alloc, in);
        case 22:
            return make<r::GetAccountActivityPrivate>(alloc, in);
        case 23:
            return make<r::SendPaymentPrivate>(alloc, in);
        case 25:
            return make<r::AddContactPrivate>(alloc, in);
        case 26:
            return make<r::ListContactsPrivate>(alloc, in);
        case 27:
            return make<r::GetContactPrivate>(alloc, in);
        case 32:
            return make<r::SendMessagePrivate>(alloc, in);
        case 33:
            return make<r::GetContactActivityPrivate>(alloc, in);
        case 46:
            return make<r::GetDisplayScalesPrivate>(alloc, in);
        case 47:
            return make<r::StringToAmountPrivate>(alloc, in);
        case 48:
            return make<r::AmountToStringPrivate>(alloc, in);
        case 49:
            return make<r::ListAvailableBlockchainsPrivate>(alloc, in);
        case 50:
            return make<r::ListActiveBlockchainsPrivate>(alloc, in);
        case 51:
            return make<r::StartBlockchainPrivate>(alloc, in);
        case 52:
            return make<r::StopBlockchainPrivate>(alloc, in);
        default: {
            throw std::runtime_error{
                "unimplemented command type " +
                std::to_string(static_cast<int>(in.type()))};
        }
        }
    }();

    return {std::move(imp), alloc};
}
}  // namespace

auto RPCRequest(
    const protobuf::RPCCommand& in,
    util::alloc::Strategy& alloc) noexcept -> rpc::message::Request
{
    try {
        if (false ==
            protobuf::check<protobuf::RPCCommand>(util::LogError(), in)) {
            throw std::runtime_error{"invalid protobuf::RPCCommand"};
        }

        return build(in, alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    try {
        return {rpc::message::Request::Null(), alloc.result};
    } catch (...) {
        // Out of memory for the blank itself: nothing sensible is left.
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}
}  // namespace lumvex::factory
