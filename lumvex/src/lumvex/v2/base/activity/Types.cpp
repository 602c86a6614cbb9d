#include "lumvex/base/activity/Types.hpp"

#include "lumvex/protobuf/ActivityEnums.pb.h"

// Both sides number their values alike; a value that one side lacks maps
// to the error value.
namespace lumvex::base::activity
{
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
