#pragma once

#include <cstdint>

#include "lumvex/protobuf/Types.hpp"

namespace lumvex::base::activity
{
// The kind of an event on an account; 0 is the error value.
enum class AccountEventType : std::uint32_t
{
    Error = 0,
    IncomingCheque = 1,
    OutgoingCheque = 2,
    IncomingTransfer = 3,
    OutgoingTransfer = 4,
    IncomingInvoice = 5,
    OutgoingInvoice = 6,
    IncomingVoucher = 7,
    OutgoingVoucher = 8,
    IncomingBlockchain = 9,
    OutgoingBlockchain = 10,
};
// The kind of an account; 0 is the error value.
enum class AccountType : std::uint32_t
{
    Error = 0,
    Normal = 1,
    Issuer = 2,
    Blockchain = 3,
};
// A change of a block chain's state; 0 is the error value.
enum class BlockchainEventType : std::uint32_t
{
    Error = 0,
    Started = 1,
    Stopped = 2,
};
// The kind of an event in the activity with a contact; 0 is the error value.
enum class ContactEventType : std::uint32_t
{
    Error = 0,
    IncomingMessage = 1,
    OutgoingMessage = 2,
    IncomingPayment = 3,
    OutgoingPayment = 4,
    NewContact = 2147483647,
};
// How a payment travels: 1 to 5 through a notary, 6 on a block chain; 0 is
// the error value.
enum class PaymentType : std::uint32_t
{
    Error = 0,
    Cheque = 1,
    Transfer = 2,
    Voucher = 3,
    Invoice = 4,
    Blinded = 5,
    Blockchain = 6,
};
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
auto translate(AccountEventType in) noexcept -> protobuf::AccountEventType;
auto translate(AccountType in) noexcept -> protobuf::AccountType;
auto translate(BlockchainEventType in) noexcept
    -> protobuf::BlockchainEventType;
auto translate(ContactEventType in) noexcept -> protobuf::ContactEventType;
auto translate(PaymentType in) noexcept -> protobuf::PaymentType;
auto translate(PaymentWorkflowType in) noexcept
    -> protobuf::PaymentWorkflowType;
auto translate(PaymentWorkflowState in) noexcept
    -> protobuf::PaymentWorkflowState;
}  // namespace lumvex::base::activity

namespace lumvex::protobuf
{
auto translate(AccountEventType in) noexcept
    -> base::activity::AccountEventType;
auto translate(AccountType in) noexcept -> base::activity::AccountType;
auto translate(BlockchainEventType in) noexcept
    -> base::activity::BlockchainEventType;
auto translate(ContactEventType in) noexcept
    -> base::activity::ContactEventType;
auto translate(PaymentType in) noexcept -> base::activity::PaymentType;
auto translate(PaymentWorkflowType in) noexcept
    -> base::activity::PaymentWorkflowType;
auto translate(PaymentWorkflowState in) noexcept
    -> base::activity::PaymentWorkflowState;
}  // namespace lumvex::protobuf
