#include "lumvex/v2/protobuf/syntax/check/RPCResponse.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "lumvex/protobuf/RPCEnums.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/AccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/AccountEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/Contact.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentWorkflow.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCGetDisplayScales.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCHDSeed.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCResults.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCSessionData.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCStatus.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCTask.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCTransactionData.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerContract.hpp"
#include "lumvex/v2/protobuf/syntax/check/UnitDefinition.hpp"

// A reply answers one command: it repeats the command's cookie and type,
// carries the outcome (status entries up to version 4, results from version
// 5 on) and the payload fields the command type permits. Each command type
// has a row: one cell per field, in the fixed order of the fields below,
// saying how many entries the field takes when the reply reports success and
// when it does not. One engine runs the rows of every version; versions 1 to
// 4 share a frame, version 5 has its own.

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// How many entries a field takes (a value field: whether it is empty).
enum class Count : std::uint8_t
{
    none,  // no entry; a value field is empty
    one,   // exactly one entry
    some,  // at least one entry
    any,   // any number, none included
    set,   // a value field that is not empty
    skip,  // not looked at
};

// A field's rule with and without the success flag.
struct Cell
{
    Count success_{Count::none};
    Count failure_{Count::none};
};

constexpr auto always(Count count) noexcept -> Cell
{
    return {count, count};
}
// The entries come only with success; without it the field is empty.
constexpr auto with_success(Count count) noexcept -> Cell
{
    return {count, Count::none};
}

// The fields in the order the rows check them. The first is the outcome:
// status up to version 4, results from version 5 on. An identifier entry
// obeys the identifier size rule, a record entry its gate within the window
// the reply's version admits.
enum class Field : std::uint8_t
{
    outcome,
    sessions,
    identifier,
    seed,
    nym,
    balance,
    contact,
    accountevent,
    contactevent,
    task,
    notary,
    workflow,
    unit,
    transactiondata,
    displayscales,
    byte_value,
    string_value,
};

constexpr auto field_count = std::size_t{17};

using Row = std::array<Cell, field_count>;

struct Allow
{
    Field field_;
    Cell cell_;
};

// A row whose fields are empty except the outcome and those allowed.
constexpr auto row(Count outcome, std::initializer_list<Allow> allowed = {})
    -> Row
{
    auto out = Row{};
    out[0] = always(outcome);

    for (const auto& [field, cell] : allowed) {
        out[static_cast<std::size_t>(field)] = cell;
    }

    return out;
}

// The words of a field's reports.
struct Words
{
    const char* word_;
    const char* unexpected_;
    const char* counted_;
    const char* missing_;
};

#define LUMVEX_RPC_RESPONSE_WORDS(word)                                        \
    Words                                                                      \
    {                                                                          \
        word, "unexpected " word " present", "unexpected " word " present ",   \
            "missing " word                                                    \
    }

constexpr auto status_words_ = LUMVEX_RPC_RESPONSE_WORDS("status");
constexpr auto results_words_ = LUMVEX_RPC_RESPONSE_WORDS("results");
constexpr auto words_ = std::array<Words, field_count>{
    LUMVEX_RPC_RESPONSE_WORDS("status"),
    LUMVEX_RPC_RESPONSE_WORDS("sessions"),
    LUMVEX_RPC_RESPONSE_WORDS("identifier"),
    LUMVEX_RPC_RESPONSE_WORDS("seed"),
    LUMVEX_RPC_RESPONSE_WORDS("nym"),
    LUMVEX_RPC_RESPONSE_WORDS("balance"),
    LUMVEX_RPC_RESPONSE_WORDS("contact"),
    LUMVEX_RPC_RESPONSE_WORDS("accountevent"),
    LUMVEX_RPC_RESPONSE_WORDS("contactevent"),
    LUMVEX_RPC_RESPONSE_WORDS("task"),
    LUMVEX_RPC_RESPONSE_WORDS("notary"),
    LUMVEX_RPC_RESPONSE_WORDS("workflow"),
    LUMVEX_RPC_RESPONSE_WORDS("unit"),
    LUMVEX_RPC_RESPONSE_WORDS("transactiondata"),
    LUMVEX_RPC_RESPONSE_WORDS("displayscales"),
    LUMVEX_RPC_RESPONSE_WORDS("byte_value"),
    LUMVEX_RPC_RESPONSE_WORDS("string_value"),
};

#undef LUMVEX_RPC_RESPONSE_WORDS

using enum Count;
using enum Field;

// Rows of versions 1 and 2, by command type. Version 1 knows types 1 to 39.
constexpr auto version_2_rows_ = [] {
    auto out = std::array<Row, 47>{};
    const auto session = row(one);
    const auto session_list = row(one, {{sessions, always(any)}});
    const auto new_id = row(one, {{identifier, with_success(one)}});
    const auto id_list = row(one, {{identifier, with_success(any)}});
    const auto account =
        row(one, {{identifier, with_success(one)}, {task, always(any)}});
    out[RPCCOMMAND_ADDCLIENTSESSION] = session;
    out[RPCCOMMAND_ADDSERVERSESSION] = session;
    out[RPCCOMMAND_LISTCLIENTSESSIONS] = session_list;
    out[RPCCOMMAND_LISTSERVERSESSIONS] = session_list;
    out[RPCCOMMAND_IMPORTHDSEED] = new_id;
    out[RPCCOMMAND_LISTHDSEEDS] = id_list;
    out[RPCCOMMAND_GETHDSEED] = row(some, {{seed, with_success(any)}});
    out[RPCCOMMAND_CREATENYM] = new_id;
    out[RPCCOMMAND_LISTNYMS] = id_list;
    out[RPCCOMMAND_GETNYM] = row(some, {{nym, with_success(any)}});
    out[RPCCOMMAND_ADDCLAIM] = row(some);
    out[RPCCOMMAND_DELETECLAIM] = row(some);
    out[RPCCOMMAND_IMPORTSERVERCONTRACT] = row(some);
    out[RPCCOMMAND_LISTSERVERCONTRACTS] = id_list;
    out[RPCCOMMAND_REGISTERNYM] = row(one, {{task, always(any)}});
    out[RPCCOMMAND_CREATEUNITDEFINITION] = new_id;
    out[RPCCOMMAND_LISTUNITDEFINITIONS] = id_list;
    out[RPCCOMMAND_ISSUEUNITDEFINITION] =
        row(one, {{identifier, always(any)}, {task, always(any)}});
    out[RPCCOMMAND_CREATEACCOUNT] = account;
    out[RPCCOMMAND_LISTACCOUNTS] = id_list;
    out[RPCCOMMAND_GETACCOUNTBALANCE] =
        row(some, {{balance, with_success(any)}});
    out[RPCCOMMAND_GETACCOUNTACTIVITY] =
        row(some, {{accountevent, always(any)}});
    out[RPCCOMMAND_SENDPAYMENT] = row(one, {{task, always(any)}});
    out[RPCCOMMAND_MOVEFUNDS] = row(one);
    out[RPCCOMMAND_ADDCONTACT] = row(some, {{identifier, with_success(any)}});
    out[RPCCOMMAND_LISTCONTACTS] = id_list;
    out[RPCCOMMAND_GETCONTACT] = row(one, {{contact, with_success(any)}});
    out[RPCCOMMAND_ADDCONTACTCLAIM] = row(one);
    out[RPCCOMMAND_DELETECONTACTCLAIM] = row(one);
    out[RPCCOMMAND_VERIFYCLAIM] = row(one);
    out[RPCCOMMAND_ACCEPTVERIFICATION] = row(one);
    out[RPCCOMMAND_SENDCONTACTMESSAGE] = row(one);
    out[RPCCOMMAND_GETCONTACTACTIVITY] =
        row(one, {{contactevent, always(any)}});
    out[RPCCOMMAND_GETSERVERCONTRACT] =
        row(some, {{notary, with_success(any)}});
    out[RPCCOMMAND_GETPENDINGPAYMENTS] =
        row(one, {{accountevent, with_success(any)}});
    out[RPCCOMMAND_ACCEPTPENDINGPAYMENTS] = row(some, {{task, always(any)}});
    out[RPCCOMMAND_GETCOMPATIBLEACCOUNTS] = id_list;
    out[RPCCOMMAND_CREATECOMPATIBLEACCOUNT] = account;
    out[RPCCOMMAND_GETWORKFLOW] = row(one, {{workflow, with_success(any)}});
    out[RPCCOMMAND_GETSERVERPASSWORD] = id_list;
    out[RPCCOMMAND_GETADMINNYM] = id_list;
    out[RPCCOMMAND_GETUNITDEFINITION] = row(one, {{unit, with_success(any)}});
    out[RPCCOMMAND_GETTRANSACTIONDATA] =
        row(one, {{transactiondata, with_success(any)}});
    out[RPCCOMMAND_LOOKUPACCOUNTID] =
        row(one, {{identifier, with_success(any)}, {balance, always(skip)}});
    out[RPCCOMMAND_RENAMEACCOUNT] = row(some);
    out[RPCCOMMAND_GETDISPLAYSCALES] = row(one, {{displayscales, always(any)}});

    return out;
}();

// The amount conversions: the converted value comes with success. A failure
// answer's value is not looked at, nor are display scales.
constexpr auto string_to_amount_ =
    row(some, {{displayscales, always(skip)}, {byte_value, Cell{set, skip}}});
constexpr auto amount_to_string_ =
    row(some, {{displayscales, always(skip)}, {string_value, Cell{set, skip}}});
// The block-chain types: chain ids come with success.
constexpr auto list_chains_ = row(one, {{identifier, with_success(any)}});
constexpr auto change_chain_ = row(some, {{identifier, with_success(any)}});

// Rows of version 5 (and 6, 7), by command type. No task list, no status.
constexpr auto version_5_rows_ = [] {
    auto out = std::array<Row, 53>{};

    for (auto type = std::size_t{1}; type < 47u; ++type) {
        out[type] = version_2_rows_[type];
        out[type][static_cast<std::size_t>(task)] = always(none);
    }

    out[RPCCOMMAND_SENDCONTACTMESSAGE] = row(some);
    out[RPCCOMMAND_STRINGTOAMOUNT] = string_to_amount_;
    out[RPCCOMMAND_AMOUNTTOSTRING] = amount_to_string_;
    out[RPCCOMMAND_LISTAVAILABLEBLOCKCHAINS] = list_chains_;
    out[RPCCOMMAND_LISTACTIVEBLOCKCHAINS] = list_chains_;
    out[RPCCOMMAND_STARTBLOCKCHAIN] = change_chain_;
    out[RPCCOMMAND_STOPBLOCKCHAIN] = change_chain_;

    return out;
}();

// The count rule of a list field.
auto check_count(
    const RPCResponse& input,
    const util::Logger& log,
    const Count count,
    const int size,
    const Words& words) noexcept -> bool
{
    switch (count) {
    case none: {
        if (0 < size) { return fail(input, log, words.unexpected_); }
    } break;
    case one: {
        if (1 != size) {
            return fail(
                input, log, words.counted_, static_cast<std::int64_t>(size));
        }
    } break;
    case some: {
        if (0 == size) { return fail(input, log, words.missing_); }
    } break;
    case any:
    case set:
    case skip:
    default: {
    }
    }

    return true;
}

// A list of records: the count rule, then every entry through its gate.
template <typename List>
auto check_records(
    const RPCResponse& input,
    const util::Logger& log,
    const Count count,
    const List& list,
    const VersionTable table,
    const Words& words) noexcept -> bool
{
    if (false == check_count(input, log, count, list.size(), words)) {
        return false;
    }

    if (list.empty()) { return true; }

    const auto& windows = allowed_versions(table);

    for (const auto& entry : list) {
        if (false == check_child(input, log, windows, {words.word_}, entry)) {
            return false;
        }
    }

    return true;
}

auto check_identifiers(
    const RPCResponse& input,
    const util::Logger& log,
    const Count count) noexcept -> bool
{
    const auto& list = input.identifier();
    const auto& words = words_[static_cast<std::size_t>(identifier)];

    if (false == check_count(input, log, count, list.size(), words)) {
        return false;
    }

    for (const auto& id : list) {
        if (false == in_identifier_bounds(id.size())) {
            return fail(
                input, log, "invalid identifier size",
                static_cast<std::int64_t>(id.size()));
        }
    }

    return true;
}

// A value field is judged by its length alone.
auto check_value(
    const RPCResponse& input,
    const util::Logger& log,
    const Count count,
    const std::size_t size,
    const Words& words) noexcept -> bool
{
    if ((none == count) && (0u != size)) {
        return fail(input, log, words.unexpected_);
    }

    if ((set == count) && (0u == size)) {
        return fail(input, log, words.missing_);
    }

    return true;
}

auto check_field(
    const RPCResponse& input,
    const util::Logger& log,
    const Field field,
    const Count count,
    const bool results) noexcept -> bool
{
    using Table = VersionTable;
    const auto& words = words_[static_cast<std::size_t>(field)];

    switch (field) {
    case outcome: {
        if (results) {
            return check_records(
                input, log, count, input.results(),
                Table::RPCResponseAllowedRPCResults, results_words_);
        }

        return check_records(
            input, log, count, input.status(),
            Table::RPCResponseAllowedRPCStatus, status_words_);
    }
    case sessions: {
        return check_records(
            input, log, count, input.sessions(),
            Table::RPCResponseAllowedRPCSessionData, words);
    }
    case identifier: {
        return check_identifiers(input, log, count);
    }
    case seed: {
        return check_records(
            input, log, count, input.seed(), Table::RPCResponseAllowedRPCHDSeed,
            words);
    }
    case nym: {
        return check_records(
            input, log, count, input.nym(), Table::RPCResponseAllowedNym,
            words);
    }
    case balance: {
        return check_records(
            input, log, count, input.balance(),
            Table::RPCResponseAllowedAccountData, words);
    }
    case contact: {
        return check_records(
            input, log, count, input.contact(),
            Table::RPCResponseAllowedContact, words);
    }
    case accountevent: {
        return check_records(
            input, log, count, input.accountevent(),
            Table::RPCResponseAllowedAccountEvent, words);
    }
    case contactevent: {
        return check_records(
            input, log, count, input.contactevent(),
            Table::RPCResponseAllowedContactEvent, words);
    }
    case task: {
        return check_records(
            input, log, count, input.task(), Table::RPCResponseAllowedRPCTask,
            words);
    }
    case notary: {
        return check_records(
            input, log, count, input.notary(),
            Table::RPCResponseAllowedServerContract, words);
    }
    case workflow: {
        return check_records(
            input, log, count, input.workflow(),
            Table::RPCResponseAllowedWorkflow, words);
    }
    case unit: {
        return check_records(
            input, log, count, input.unit(),
            Table::RPCResponseAllowedUnitDefinition, words);
    }
    case transactiondata: {
        return check_records(
            input, log, count, input.transactiondata(),
            Table::RPCResponseAllowedRPCTransactionData, words);
    }
    case displayscales: {
        return check_records(
            input, log, count, input.displayscales(),
            Table::RPCResponseAllowedRPCGetDisplayScales, words);
    }
    case byte_value: {
        return check_value(input, log, count, input.byte_value().size(), words);
    }
    case string_value: {
        return check_value(
            input, log, count, input.string_value().size(), words);
    }
    default: {
        return true;
    }
    }
}

// Runs a row in field order; results is whether the outcome is the results
// list (version 5 on) rather than status.
auto check_row(
    const RPCResponse& input,
    const util::Logger& log,
    const bool success,
    const Row& rules,
    const bool results) noexcept -> bool
{
    for (auto i = std::size_t{0}; i < field_count; ++i) {
        const auto& cell = rules[i];
        const auto count = success ? cell.success_ : cell.failure_;

        if (skip == count) { continue; }

        if (false ==
            check_field(input, log, static_cast<Field>(i), count, results)) {
            return false;
        }
    }

    return true;
}

auto check_cookie(const RPCResponse& input, const util::Logger& log) noexcept
    -> bool
{
    const auto& cookie = input.cookie();

    if (cookie.empty()) { return fail(input, log, "missing cookie"); }

    if (false == in_identifier_bounds(cookie.size())) {
        return fail(
            input, log, "invalid cookie size",
            static_cast<std::int64_t>(cookie.size()));
    }

    return true;
}

// What versions 1 to 4 check before the type: no results, a cookie.
auto check_frame(const RPCResponse& input, const util::Logger& log) noexcept
    -> bool
{
    if (0 < input.results_size()) {
        return fail(input, log, "unexpected results present");
    }

    return check_cookie(input, log);
}

auto type_of(const RPCResponse& input) noexcept -> std::size_t
{
    const auto type = static_cast<int>(input.type());

    return (0 > type) ? std::size_t{0} : static_cast<std::size_t>(type);
}

// Versions 1 and 2: the rows of types 1 to last.
auto check_status_rows(
    const RPCResponse& input,
    const util::Logger& log,
    const bool success,
    const std::size_t last) noexcept -> bool
{
    if (false == check_frame(input, log)) { return false; }

    const auto type = type_of(input);

    if ((1u > type) || (last < type)) {
        return fail(input, log, "invalid type");
    }

    return check_row(input, log, success, version_2_rows_[type], false);
}
}  // namespace

auto version_1(
    const RPCResponse& input,
    const util::Logger& log,
    const bool success) -> bool
{
    return check_status_rows(input, log, success, RPCCOMMAND_GETWORKFLOW);
}

auto version_2(
    const RPCResponse& input,
    const util::Logger& log,
    const bool success) -> bool
{
    return check_status_rows(input, log, success, RPCCOMMAND_GETDISPLAYSCALES);
}

// Adds the amount conversions; every other type is version 2's.
auto version_3(
    const RPCResponse& input,
    const util::Logger& log,
    const bool success) -> bool
{
    if (false == check_frame(input, log)) { return false; }

    switch (input.type()) {
    case RPCCOMMAND_STRINGTOAMOUNT: {
        return check_row(input, log, success, string_to_amount_, false);
    }
    case RPCCOMMAND_AMOUNTTOSTRING: {
        return check_row(input, log, success, amount_to_string_, false);
    }
    default: {
        return version_2(input, log, success);
    }
    }
}

// Adds the block-chain types; every other type is version 3's.
auto version_4(
    const RPCResponse& input,
    const util::Logger& log,
    const bool success) -> bool
{
    if (false == check_frame(input, log)) { return false; }

    switch (input.type()) {
    case RPCCOMMAND_LISTAVAILABLEBLOCKCHAINS:
    case RPCCOMMAND_LISTACTIVEBLOCKCHAINS: {
        return check_row(input, log, success, list_chains_, false);
    }
    case RPCCOMMAND_STARTBLOCKCHAIN:
    case RPCCOMMAND_STOPBLOCKCHAIN: {
        return check_row(input, log, success, change_chain_, false);
    }
    default: {
        return version_3(input, log, success);
    }
    }
}

// The outcome travels in results; status and task are gone. A type without
// a row is reported as an undefined version, without the reply's dump.
auto version_5(
    const RPCResponse& input,
    const util::Logger& log,
    const bool success) -> bool
{
    if (0 < input.status_size()) {
        return fail(input, log, "unexpected status present");
    }

    if (0 < input.task_size()) {
        return fail(input, log, "unexpected task present");
    }

    if (false == check_cookie(input, log)) { return false; }

    const auto type = type_of(input);

    if ((1u > type) || (version_5_rows_.size() <= type)) {
        return undefined_version(input, log, 5);
    }

    return check_row(input, log, success, version_5_rows_[type], true);
}

auto version_1(const RPCResponse& input, const util::Logger& log) -> bool
{
    return version_1(input, log, at_least_one(input.status()));
}

auto version_2(const RPCResponse& input, const util::Logger& log) -> bool
{
    return version_2(input, log, at_least_one(input.status()));
}

auto version_3(const RPCResponse& input, const util::Logger& log) -> bool
{
    return version_3(input, log, at_least_one(input.status()));
}

auto version_4(const RPCResponse& input, const util::Logger& log) -> bool
{
    return version_4(input, log, at_least_one(input.status()));
}

auto version_5(const RPCResponse& input, const util::Logger& log) -> bool
{
    return version_5(input, log, at_least_one(input.results()));
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(RPCResponse, (), 6, 7, 5)
LUMVEX_PROTOBUF_SYNTAX_FORWARD(RPCResponse, (bool), 6, 7, 5)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCResponse, (), 8, 20)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCResponse, (bool), 8, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCResponse)
}  // namespace syntax
}  // namespace lumvex::protobuf
