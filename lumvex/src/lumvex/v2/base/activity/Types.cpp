#include "lumvex/base/activity/Types.hpp"

#include <cstdint>

#include "lumvex/protobuf/ActivityEnums.pb.h"

// Both sides number their values alike; a value that one side lacks maps
// to the error value.
namespace lumvex::base::activity
{
namespace
{
// The one value beyond the dense run 0..last that an enumeration may have.
template <typename Out, typename In>
constexpr auto same_number(In in, In last, In extra) noexcept -> Out
{
    const auto value = static_cast<std::uint64_t>(in);

    if ((value <= static_cast<std::uint64_t>(last)) ||
        (value == static_cast<std::uint64_t>(extra))) {
        return static_cast<Out>(value);
    }

    return static_cast<Out>(0);
}

template <typename Out, typename In>
constexpr auto same_number(In in, In last) noexcept -> Out
{
    return same_number<Out>(in, last, last);
}
}  // namespace

auto translate(AccountEventType in) noexcept -> protobuf::AccountEventType
{
    return same_number<protobuf::AccountEventType>(
        in, AccountEventType::OutgoingBlockchain);
}

auto translate(AccountType in) noexcept -> protobuf::AccountType
{
    return same_number<protobuf::AccountType>(in, AccountType::Blockchain);
}

auto translate(BlockchainEventType in) noexcept -> protobuf::BlockchainEventType
{
    return same_number<protobuf::BlockchainEventType>(
        in, BlockchainEventType::Stopped);
}

auto translate(ContactEventType in) noexcept -> protobuf::ContactEventType
{
    return same_number<protobuf::ContactEventType>(
        in, ContactEventType::OutgoingPayment, ContactEventType::NewContact);
}

auto translate(PaymentType in) noexcept -> protobuf::PaymentType
{
    return same_number<protobuf::PaymentType>(in, PaymentType::Blockchain);
}

auto translate(PaymentWorkflowType in) noexcept -> protobuf::PaymentWorkflowType
{
    const auto value = static_cast<int>(in);

    if (protobuf::PaymentWorkflowType_IsValid(value)) {
        return static_cast<protobuf::PaymentWorkflowType>(value);
    }

    return protobuf::PAYMENTWORKFLOWTYPE_ERROR;
}

auto translate(PaymentWorkflowState in) noexcept
    -> protobuf::PaymentWorkflowState
{
    const auto value = static_cast<int>(in);

    if (protobuf::PaymentWorkflowState_IsValid(value)) {
        return static_cast<protobuf::PaymentWorkflowState>(value);
    }

    return protobuf::PAYMENTWORKFLOWSTATE_ERROR;
}
}  // namespace lumvex::base::activity

namespace lumvex::protobuf
{
namespace
{
// Record values are int; negative ones never name a member.
template <typename Out, typename In>
constexpr auto same_number(In in, Out last, Out extra) noexcept -> Out
{
    const auto value = static_cast<std::int64_t>(in);

    if ((value >= 0) && ((value <= static_cast<std::int64_t>(last)) ||
                         (value == static_cast<std::int64_t>(extra)))) {
        return static_cast<Out>(value);
    }

    return static_cast<Out>(0);
}

template <typename Out, typename In>
constexpr auto same_number(In in, Out last) noexcept -> Out
{
    return same_number<Out>(in, last, last);
}
}  // namespace

auto translate(AccountEventType in) noexcept -> base::activity::AccountEventType
{
    return same_number(
        in, base::activity::AccountEventType::OutgoingBlockchain);
}

auto translate(AccountType in) noexcept -> base::activity::AccountType
{
    return same_number(in, base::activity::AccountType::Blockchain);
}

auto translate(BlockchainEventType in) noexcept
    -> base::activity::BlockchainEventType
{
    return same_number(in, base::activity::BlockchainEventType::Stopped);
}

auto translate(ContactEventType in) noexcept -> base::activity::ContactEventType
{
    return same_number(
        in, base::activity::ContactEventType::OutgoingPayment,
        base::activity::ContactEventType::NewContact);
}

auto translate(PaymentType in) noexcept -> base::activity::PaymentType
{
    return same_number(in, base::activity::PaymentType::Blockchain);
}

auto translate(PaymentWorkflowType in) noexcept
    -> base::activity::PaymentWorkflowType
{
    using Out = base::activity::PaymentWorkflowType;
    const auto value = static_cast<int>(in);

    if ((value < 0) || (value > static_cast<int>(Out::IncomingCash))) {
        return Out::Error;
    }

    return static_cast<Out>(value);
}

auto translate(PaymentWorkflowState in) noexcept
    -> base::activity::PaymentWorkflowState
{
    using Out = base::activity::PaymentWorkflowState;
    const auto value = static_cast<int>(in);

    if ((value < 0) || (value > static_cast<int>(Out::Rejected))) {
        return Out::Error;
    }

    return static_cast<Out>(value);
}
}  // namespace lumvex::protobuf
