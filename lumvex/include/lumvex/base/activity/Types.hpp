#pragma once

#include <cstdint>

#include "lumvex/protobuf/Types.hpp"

namespace lumvex::base::activity
{
// The kind of a payment workflow; 0 is the error value.
enum class PaymentWorkflowType : std::uint8_t
{
    Error = 0,
    OutgoingCheque = 1,
    IncomingCheque = 2,
    OutgoingInvoice = 3,
    IncomingInvoice = 4,
    OutgoingTransfer = 5,
    IncomingTransfer = 6,
    InternalTransfer = 7,
    OutgoingCash = 8,
    IncomingCash = 9,
};
// How far a payment workflow has come; 0 is the error value.
enum class PaymentWorkflowState : std::uint8_t
{
    Error = 0,
    Unsent = 1,
    Conveyed = 2,
    Cancelled = 3,
    Accepted = 4,
    Completed = 5,
    Expired = 6,
    Initiated = 7,
    Aborted = 8,
    Acknowledged = 9,
    Rejected = 10,
};

// The record forms; a value without one gives the error value.
auto translate(PaymentWorkflowType in) noexcept
    -> protobuf::PaymentWorkflowType;
auto translate(PaymentWorkflowState in) noexcept
    -> protobuf::PaymentWorkflowState;
}  // namespace lumvex::base::activity

namespace lumvex::protobuf
{
auto translate(PaymentWorkflowType in) noexcept
    -> base::activity::PaymentWorkflowType;
auto translate(PaymentWorkflowState in) noexcept
    -> base::activity::PaymentWorkflowState;
}  // namespace lumvex::protobuf
