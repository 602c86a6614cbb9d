#pragma once

// The vocabulary of the RPC protocol: command kinds, push kinds and outcome
// codes, with their printed names and the record values they travel as.

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/protobuf/Types.hpp"

namespace lumvex::rpc::message
{
class HumanReadable;
class Request;

namespace request
{
class AddContact;
class AmountToString;
class GetAccountActivity;
class GetAccountBalance;
class GetContact;
class GetContactActivity;
class GetDisplayScales;
class ListAccounts;
class ListActiveBlockchains;
class ListAvailableBlockchains;
class ListContacts;
class ListNyms;
class SendMessage;
class SendPayment;
class StartBlockchain;
class StopBlockchain;
class StringToAmount;
}  // namespace request

// The version of a record.
using VersionNumber = std::uint32_t;
// A session number; -1 names none.
using SessionIndex = std::int32_t;
// The position of an item in a request.
using ResponseIndex = std::uint32_t;
// Identifier text (Base58).
using Identifier = std::string_view;
using Identifiers = std::span<const std::string_view>;

enum class CommandType : std::uint32_t
{
    error = 0,
    add_client_session = 1,
    add_server_session = 2,
    list_client_sessions = 3,
    list_server_sessions = 4,
    import_hd_seed = 5,
    list_hd_seeds = 6,
    get_hd_seed = 7,
    create_nym = 8,
    list_nyms = 9,
    get_nym = 10,
    add_claim = 11,
    delete_claim = 12,
    import_server_contract = 13,
    list_server_contracts = 14,
    register_nym = 15,
    create_unit_definition = 16,
    list_unit_definitions = 17,
    issue_unit_definition = 18,
    create_account = 19,
    list_accounts = 20,
    get_account_balance = 21,
    get_account_activity = 22,
    send_payment = 23,
    move_funds = 24,
    add_contact = 25,
    list_contacts = 26,
    get_contact = 27,
    add_contact_claim = 28,
    delete_contact_claim = 29,
    verify_claim = 30,
    accept_verification = 31,
    send_contact_message = 32,
    get_contact_activity = 33,
    get_server_contract = 34,
    get_pending_payments = 35,
    accept_pending_payments = 36,
    get_compatible_accounts = 37,
    create_compatible_account = 38,
    get_workflow = 39,
    get_server_password = 40,
    get_admin_nym = 41,
    get_unit_definition = 42,
    get_transaction_data = 43,
    lookup_accountid = 44,
    rename_account = 45,
    get_display_scales = 46,
    amount_to_string = 47,
    string_to_amount = 48,
    list_available_blockchains = 49,
    list_active_blockchains = 50,
    start_blockchain = 51,
    stop_blockchain = 52,
};

enum class PushType : std::uint32_t
{
    error = 0,
    account = 1,
    contact = 2,
    task = 3,
    blockchain = 4,
};

enum class ResponseCode : std::uint32_t
{
    invalid = 0,
    success = 1,
    bad_session = 2,
    none = 3,
    queued = 4,
    unnecessary = 5,
    retry = 6,
    no_path_to_recipient = 7,
    bad_server_argument = 8,
    cheque_not_found = 9,
    payment_not_found = 10,
    start_task_failed = 11,
    nym_not_found = 12,
    add_claim_failed = 13,
    add_contact_failed = 14,
    register_account_failed = 15,
    bad_server_response = 16,
    workflow_not_found = 17,
    unitdefinition_not_found = 18,
    session_not_found = 19,
    create_nym_failed = 20,
    create_unitdefinition_failed = 21,
    delete_claim_failed = 22,
    account_not_found = 23,
    move_funds_failed = 24,
    register_nym_failed = 25,
    contact_not_found = 26,
    account_owner_not_found = 27,
    send_payment_failed = 28,
    transaction_failed = 29,
    txid = 30,
    invalid_blockchain = 31,
    blockchain_error = 32,
    unimplemented = 2147483646,
    error = 2147483647,
};

// Static text; "unknown rpc::CommandType" for a type without a printed name.
auto print(CommandType in) noexcept -> std::string_view;
// Static text; "unknown rpc::message::PushType" for a type without one.
auto print(PushType in) noexcept -> std::string_view;
// The record values; a value outside the tables gives the record's 0.
auto translate(CommandType in) noexcept -> protobuf::RPCCommandType;
auto translate(PushType in) noexcept -> protobuf::RPCPushType;
auto translate(ResponseCode in) noexcept -> protobuf::RPCResponseCode;
}  // namespace lumvex::rpc::message

namespace lumvex::protobuf
{
// The inverse tables; a record value outside them gives error (commands,
// pushes) or invalid (codes).
auto translate(RPCCommandType in) noexcept -> rpc::message::CommandType;
auto translate(RPCPushType in) noexcept -> rpc::message::PushType;
auto translate(RPCResponseCode in) noexcept -> rpc::message::ResponseCode;
}  // namespace lumvex::protobuf
