#include "lumvex/v2/rpc/message/Response.factory.hpp"

#include <exception>
#include <stdexcept>
#include <string>

#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResponse.hpp"
#include "lumvex/v2/rpc/message/response/GetContactPrivate.hpp"
#include "lumvex/v2/rpc/message/response/GetDisplayScalesPrivate.hpp"
#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::factory
{
namespace
{
using rpc::message::response::make;

auto build(
    const protobuf::RPCResponse& in,
    util::alloc::Strategy& strategy) noexcept(false) -> rpc::message::Response
{
    const auto alloc = strategy.result;
    namespace r = rpc::message::response;
    using rpc::message::CommandType;
    const auto type = protobuf::translate(in.type());
    auto imp = [&]() -> std::unique_ptr<
                         rpc::message::internal::Response, util::pmr::Deleter> {
        switch (type) {
        case CommandType::list_nyms:
            return make<r::ListNymsPrivate>(alloc, in);
        case CommandType::list_accounts:
            return make<r::ListAccountsPrivate>(alloc, in);
        case CommandType::send_payment:
            return make<r::SendPaymentPrivate>(alloc, in);
        case CommandType::add_contact:
            return make<r::AddContactPrivate>(alloc, in);
        case CommandType::list_contacts:
            return make<r::ListContactsPrivate>(alloc, in);
        case CommandType::get_contact:
            return make<r::GetContactPrivate>(alloc, in);
        case CommandType::send_contact_message:
            return make<r::SendMessagePrivate>(alloc, in);
        case CommandType::get_account_balance:
            return make<r::GetAccountBalancePrivate>(alloc, in, strategy);
        case CommandType::get_account_activity:
            return make<r::GetAccountActivityPrivate>(alloc, in, strategy);
        case CommandType::get_contact_activity:
            return make<r::GetContactActivityPrivate>(alloc, in, strategy);
        case CommandType::get_display_scales:
            return make<r::GetDisplayScalesPrivate>(alloc, in);
        case CommandType::amount_to_string:
            return make<r::AmountToStringPrivate>(alloc, in);
        case CommandType::string_to_amount:
            return make<r::StringToAmountPrivate>(alloc, in);
        case CommandType::list_available_blockchains:
            return make<r::ListAvailableBlockchainsPrivate>(alloc, in);
        case CommandType::list_active_blockchains:
            return make<r::ListActiveBlockchainsPrivate>(alloc, in);
        case CommandType::start_blockchain:
            return make<r::StartBlockchainPrivate>(alloc, in);
        case CommandType::stop_blockchain:
            return make<r::StopBlockchainPrivate>(alloc, in);
        default: {
            throw std::runtime_error{
                "unsupported type: " + std::string{rpc::message::print(type)}};
        }
        }
    }();

    return {std::move(imp), alloc};
}
}  // namespace

auto RPCResponse(std::string_view bytes, util::alloc::Strategy& alloc) noexcept
    -> rpc::message::Response
{
    try {
        if (bytes.size() > protobuf::max_record_size_) {
            throw std::runtime_error{"input too large"};
        }

        const auto record = protobuf::Factory<protobuf::RPCResponse>(
            bytes.data(), bytes.size());

        if (false ==
            protobuf::check<protobuf::RPCResponse>(util::LogError(), record)) {
            throw std::runtime_error{"invalid serialized rpc response"};
        }

        return build(record, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    try {
        return rpc::message::Response{alloc.result};
    } catch (...) {
        // Out of memory for the blank itself: nothing sensible is left.
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}
}  // namespace lumvex::factory
