#include "lumvex/v2/protobuf/syntax/check/RPCCommand.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <source_location>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCAPIArgument.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCAcceptPendingPayment.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCAddClaim.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCAddContact.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCreateInstrumentDefinition.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCreateNym.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCGetWorkflow.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCHDSeed.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCModifyAccount.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCMoveFunds.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCSendMessage.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCSendPayment.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCVerifyClaim.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerContract.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationItem.hpp"

// The command record is judged by rows: per command type one session rule
// and one rule per field, taken in field-number order by one engine. Versions
// 1 and 2 share their rows (the alias rule of types 18 and 19 reads as
// excluded under version 1); version 3 adds rows for types 20 and 46 to 48,
// version 4 for types 49 to 52, and each later version hands every other
// type down to the one before it. Every report carries the command's own
// version, and every child table is read under it.
//
// A passing check builds no text: the failure texts are joined from the
// field names only once a rule has failed and the logger is active.

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The fields after cookie, type and session, in the order they are tested.
enum class Field : std::uint8_t
{
    associatenym,
    owner,
    notary,
    unit,
    identifier,
    arg,
    hdseed,
    createnym,
    claim,
    server,
    createunit,
    sendpayment,
    movefunds,
    addcontact,
    verifyclaim,
    sendmessage,
    acceptverification,
    acceptpendingpayment,
    getworkflow,
    param,
    modifyaccount,
    integer_param,
};
constexpr auto field_count_ = std::size_t{22};

// The schema's field names, as the reports print them.
constexpr auto field_names_ = std::array<const char*, field_count_>{
    "associatenym",
    "owner",
    "notary",
    "unit",
    "identifier",
    "arg",
    "hdseed",
    "createnym",
    "claim",
    "server",
    "createunit",
    "sendpayment",
    "movefunds",
    "addcontact",
    "verifyclaim",
    "sendmessage",
    "acceptverification",
    "acceptpendingpayment",
    "getworkflow",
    "param",
    "modifyaccount",
    "integer_param",
};

constexpr auto slot(Field field) noexcept -> std::size_t
{
    return static_cast<std::size_t>(field);
}

constexpr auto name(Field field) noexcept -> std::string_view
{
    return field_names_[slot(field)];
}

// What a command type asks of its session index. An unset session reads 0.
enum class Session : std::uint8_t
{
    none,       // exactly -1
    required,   // 0 or more
    unchecked,  // any value
};

enum class Rule : std::uint8_t
{
    // Absent: a singular field not set (an empty text counts as set), a
    // repeated one without entries.
    excluded,
    // Not read at all.
    unchecked,
    // Any number of entries, each 20 to 116 bytes.
    identifiers,
    // One entry or more, each 20 to 116 bytes.
    required_identifiers,
    // A text of 20 to 116 bytes; unset or empty is missing.
    required_identifier,
    // Unset or empty, or a text of 20 to 116 bytes.
    optional_identifier,
    // A text of one byte or more, without an upper bound.
    required_text,
    // A text of 1 to 512 bytes.
    required_short_text,
    // Under version 1 excluded; from version 2 at most one entry, of at most
    // 512 bytes (the empty text included), that names the new object.
    alias,
    // Any number of child records, each through its gate.
    records,
    // A child record that must be there (one entry or more for a list),
    // each through its gate.
    required_records,
    // Set, to any value.
    required_number,
};

// One bit per field, by its place in the order of tests.
using FieldSet = std::uint32_t;
static_assert(field_count_ <= 32u);

constexpr auto bit(Field field) noexcept -> FieldSet
{
    return FieldSet{1} << slot(field);
}

struct Row
{
    Session session_{Session::required};
    std::array<Rule, field_count_> rules_{};
    // The fields whose rule reads them, and the excluded ones: a command
    // visits the first and those of the second it carries, in order, so
    // that a passing check touches only the fields its type names.
    FieldSet checked_{};
    FieldSet excluded_{};
    // The exception of type 13: after the count of server entries the
    // absence of createunit is tested, and only then the entries.
    bool createunit_before_servers_{false};
};

struct FieldRule
{
    Field field_;
    Rule rule_;
};

// A row names the fields a command type may or must carry; associatenym is
// an optional identifier list unless named, integer_param is not read unless
// named, every other field is excluded.
constexpr auto row(Session session, std::initializer_list<FieldRule> rules)
    -> Row
{
    auto out = Row{};
    out.session_ = session;

    for (auto& rule : out.rules_) { rule = Rule::excluded; }

    out.rules_[slot(Field::associatenym)] = Rule::identifiers;
    out.rules_[slot(Field::integer_param)] = Rule::unchecked;

    for (const auto& [field, rule] : rules) { out.rules_[slot(field)] = rule; }

    for (auto i = std::size_t{0}; i < field_count_; ++i) {
        const auto mask = FieldSet{1} << i;

        if (Rule::excluded == out.rules_[i]) {
            out.excluded_ |= mask;
        } else if (Rule::unchecked != out.rules_[i]) {
            out.checked_ |= mask;
        }
    }

    return out;
}

using enum Field;
using enum Rule;
constexpr auto none_ = Session::none;
constexpr auto session_ = Session::required;
constexpr auto any_session_ = Session::unchecked;

constexpr auto import_server_contract_ = [] {
    auto out = row(session_, {{server, required_records}});
    out.createunit_before_servers_ = true;
    out.excluded_ &= ~bit(createunit);

    return out;
}();
constexpr auto identifiers_only_ =
    row(session_, {{identifier, required_identifiers}});
constexpr auto new_unit_or_account_ =
    row(session_,
        {{owner, required_identifier},
         {notary, required_identifier},
         {unit, required_identifier},
         {identifier, alias}});
constexpr auto owner_and_claims_ =
    row(session_, {{owner, required_identifier}, {claim, records}});
constexpr auto owner_and_identifiers_ =
    row(session_,
        {{owner, required_identifier}, {identifier, required_identifiers}});
constexpr auto compatible_accounts_ =
    row(session_, {{owner, required_text}, {identifier, required_identifiers}});
constexpr auto amount_conversion_ =
    row(session_,
        {{unit, required_identifier},
         {param, required_short_text},
         {integer_param, required_number}});

// Types 1 to 45 as versions 1 and 2 judge them, then the types that version 3
// (46 to 48) and version 4 (49 to 52) add. Index 0 is never read: no version
// admits type 0.
constexpr auto rows_ = std::array<Row, 53>{
    row(session_, {}),
    // 1 to 6: sessions and seeds
    row(none_, {{arg, records}}),
    row(none_, {{arg, records}}),
    row(none_, {}),
    row(none_, {}),
    row(session_, {{hdseed, required_records}}),
    row(session_, {}),
    // 7 to 12: seeds, nyms and claims
    identifiers_only_,
    row(session_, {{createnym, required_records}}),
    row(session_, {}),
    identifiers_only_,
    owner_and_claims_,
    owner_and_identifiers_,
    // 13 to 18: contracts and units
    import_server_contract_,
    row(session_, {}),
    row(session_,
        {{owner, required_identifier}, {notary, required_identifier}}),
    row(session_,
        {{owner, required_identifier}, {createunit, required_records}}),
    row(session_, {}),
    new_unit_or_account_,
    // 19 to 24: accounts and payments
    new_unit_or_account_,
    row(session_, {{notary, optional_identifier}, {unit, optional_identifier}}),
    identifiers_only_,
    identifiers_only_,
    row(session_, {{sendpayment, required_records}}),
    row(session_, {{movefunds, required_records}}),
    // 25 to 30: contacts
    row(session_, {{addcontact, records}}),
    row(session_, {}),
    identifiers_only_,
    owner_and_claims_,
    owner_and_identifiers_,
    row(session_, {{verifyclaim, records}}),
    // 31 to 36: verifications, messages and pending payments
    row(session_,
        {{owner, required_identifier}, {acceptverification, required_records}}),
    row(session_, {{sendmessage, records}}),
    identifiers_only_,
    identifiers_only_,
    row(session_, {{owner, required_text}}),
    row(session_, {{acceptpendingpayment, records}}),
    // 37 to 39: compatible accounts and workflows
    compatible_accounts_,
    compatible_accounts_,
    row(session_, {{arg, records}, {getworkflow, records}}),
    // 40 to 45: added by version 2
    row(session_, {}),
    row(session_, {}),
    identifiers_only_,
    identifiers_only_,
    row(session_, {{param, required_short_text}}),
    row(session_, {{modifyaccount, records}}),
    // 46 to 48: added by version 3
    row(session_, {{unit, required_identifier}}),
    amount_conversion_,
    amount_conversion_,
    // 49 to 52: added by version 4
    row(any_session_, {}),
    row(session_, {}),
    row(any_session_, {{identifier, identifiers}}),
    row(any_session_, {{identifier, identifiers}}),
};
static_assert(rows_.size() == RPCCommandType_MAX + 1);

// Version 3 lets the account list filter by owner as well.
constexpr auto list_accounts_version_3_ =
    row(session_,
        {{owner, optional_identifier},
         {notary, optional_identifier},
         {unit, optional_identifier}});

constexpr auto highest_type_version_1_ = int{RPCCOMMAND_GETWORKFLOW};
constexpr auto highest_type_version_2_ = int{RPCCOMMAND_RENAMEACCOUNT};
constexpr auto maximum_text_size_ = std::size_t{512};

// A failure whose text is prefix + the field's name + suffix, joined only
// when it is printed.
auto fail_field(
    const RPCCommand& input,
    const util::Logger& log,
    std::string_view prefix,
    Field field,
    std::string_view suffix,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    if (false == log.IsActive()) { return false; }

    auto message = std::string{prefix};
    message.append(name(field)).append(suffix);

    return fail(input, log, message, location);
}

auto fail_field(
    const RPCCommand& input,
    const util::Logger& log,
    std::string_view prefix,
    Field field,
    std::string_view suffix,
    std::size_t number,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    if (false == log.IsActive()) { return false; }

    auto message = std::string{prefix};
    message.append(name(field)).append(suffix);

    return fail(
        input, log, message, static_cast<std::int64_t>(number), location);
}

// Whether a field counts as present: a singular field when it is set, a
// repeated one when it holds an entry.
auto is_present(const RPCCommand& input, Field field) noexcept -> bool
{
    switch (field) {
    case associatenym:
        return 0 < input.associatenym_size();
    case owner:
        return input.has_owner();
    case notary:
        return input.has_notary();
    case unit:
        return input.has_unit();
    case identifier:
        return 0 < input.identifier_size();
    case arg:
        return 0 < input.arg_size();
    case hdseed:
        return input.has_hdseed();
    case createnym:
        return input.has_createnym();
    case claim:
        return 0 < input.claim_size();
    case server:
        return 0 < input.server_size();
    case createunit:
        return input.has_createunit();
    case sendpayment:
        return input.has_sendpayment();
    case movefunds:
        return input.has_movefunds();
    case addcontact:
        return 0 < input.addcontact_size();
    case verifyclaim:
        return 0 < input.verifyclaim_size();
    case sendmessage:
        return 0 < input.sendmessage_size();
    case acceptverification:
        return 0 < input.acceptverification_size();
    case acceptpendingpayment:
        return 0 < input.acceptpendingpayment_size();
    case getworkflow:
        return 0 < input.getworkflow_size();
    case param:
        return input.has_param();
    case modifyaccount:
        return 0 < input.modifyaccount_size();
    case integer_param:
        return input.has_integer_param();
    }

    return false;
}

// The fields a command carries, as is_present counts them.
auto present(const RPCCommand& input) noexcept -> FieldSet
{
    const auto when = [](bool set, Field field) {
        return set ? bit(field) : FieldSet{0};
    };

    return when(0 < input.associatenym_size(), associatenym) |
           when(input.has_owner(), owner) | when(input.has_notary(), notary) |
           when(input.has_unit(), unit) |
           when(0 < input.identifier_size(), identifier) |
           when(0 < input.arg_size(), arg) | when(input.has_hdseed(), hdseed) |
           when(input.has_createnym(), createnym) |
           when(0 < input.claim_size(), claim) |
           when(0 < input.server_size(), server) |
           when(input.has_createunit(), createunit) |
           when(input.has_sendpayment(), sendpayment) |
           when(input.has_movefunds(), movefunds) |
           when(0 < input.addcontact_size(), addcontact) |
           when(0 < input.verifyclaim_size(), verifyclaim) |
           when(0 < input.sendmessage_size(), sendmessage) |
           when(0 < input.acceptverification_size(), acceptverification) |
           when(0 < input.acceptpendingpayment_size(), acceptpendingpayment) |
           when(0 < input.getworkflow_size(), getworkflow) |
           when(input.has_param(), param) |
           when(0 < input.modifyaccount_size(), modifyaccount) |
           when(input.has_integer_param(), integer_param);
}

// The text of a singular string field; the rows give text rules to these
// four only.
auto text(const RPCCommand& input, Field field) noexcept -> const std::string&
{
    if (owner == field) { return input.owner(); }

    if (notary == field) { return input.notary(); }

    if (unit == field) { return input.unit(); }

    return input.param();
}

// The entries of a repeated string field; the rows give list rules to these
// two only.
auto entries(const RPCCommand& input, Field field) noexcept
    -> const google::protobuf::RepeatedPtrField<std::string>&
{
    if (associatenym == field) { return input.associatenym(); }

    return input.identifier();
}

// Each entry through the child's gate, with the window the table gives for
// the command's version; the first refused entry ends the check.
template <typename Child, typename... Args>
auto check_each(
    const RPCCommand& input,
    const util::Logger& log,
    const AllowedVersionTable& table,
    Field field,
    const google::protobuf::RepeatedPtrField<Child>& children,
    const Args&... args) noexcept -> bool
{
    for (const auto& child : children) {
        if (false == check_child(
                         input, log, table,
                         ChildField{field_names_[slot(field)]}, child,
                         args...)) {
            return false;
        }
    }

    return true;
}

template <typename Child>
auto check_one(
    const RPCCommand& input,
    const util::Logger& log,
    const AllowedVersionTable& table,
    Field field,
    const Child& child) noexcept -> bool
{
    return check_child(
        input, log, table, ChildField{field_names_[slot(field)]}, child);
}

// The child records of a field through their gates. movefunds is ranged by
// the table of sendpayment; a verification to accept must carry its id.
auto check_children(
    const RPCCommand& input,
    const util::Logger& log,
    Field field) noexcept -> bool
{
    switch (field) {
    case arg:
        return check_each(
            input, log, RPCCommandAllowedRPCAPIArgument(), field, input.arg());
    case hdseed:
        return check_one(
            input, log, RPCCommandAllowedRPCHDSeed(), field, input.hdseed());
    case createnym:
        return check_one(
            input, log, RPCCommandAllowedRPCCreateNym(), field,
            input.createnym());
    case claim:
        return check_each(
            input, log, RPCCommandAllowedRPCAddClaim(), field, input.claim());
    case server:
        return check_each(
            input, log, RPCCommandAllowedServerContract(), field,
            input.server());
    case createunit:
        return check_one(
            input, log, RPCCommandAllowedRPCCreateInstrumentDefinition(), field,
            input.createunit());
    case sendpayment:
        return check_one(
            input, log, RPCCommandAllowedRPCSendPayment(), field,
            input.sendpayment());
    case movefunds:
        return check_one(
            input, log, RPCCommandAllowedRPCSendPayment(), field,
            input.movefunds());
    case addcontact:
        return check_each(
            input, log, RPCCommandAllowedRPCAddContact(), field,
            input.addcontact());
    case verifyclaim:
        return check_each(
            input, log, RPCCommandAllowedRPCVerifyClaim(), field,
            input.verifyclaim());
    case sendmessage:
        return check_each(
            input, log, RPCCommandAllowedRPCSendMessage(), field,
            input.sendmessage());
    case acceptverification:
        return check_each(
            input, log, RPCCommandAllowedVerificationItem(), field,
            input.acceptverification(), VerificationCheckType::WithId);
    case acceptpendingpayment:
        return check_each(
            input, log, RPCCommandAllowedRPCAcceptPendingPayment(), field,
            input.acceptpendingpayment());
    case getworkflow:
        return check_each(
            input, log, RPCCommandAllowedRPCGetWorkflow(), field,
            input.getworkflow());
    case modifyaccount:
        return check_each(
            input, log, RPCCommandAllowedRPCModifyAccount(), field,
            input.modifyaccount());
    case associatenym:
    case owner:
    case notary:
    case unit:
    case identifier:
    case param:
    case integer_param:
        return true;
    }

    return true;
}

auto check_identifier_list(
    const RPCCommand& input,
    const util::Logger& log,
    Field field) noexcept -> bool
{
    for (const auto& entry : entries(input, field)) {
        if (false == in_identifier_bounds(entry.size())) {
            return fail_field(
                input, log, "invalid ", field, " size", entry.size());
        }
    }

    return true;
}

// One field under one rule. aliases is false under version 1, whose rows
// exclude what later versions read as an alias.
auto check_field(
    const RPCCommand& input,
    const util::Logger& log,
    const Field field,
    const Rule rule,
    const bool aliases) noexcept -> bool
{
    switch (rule) {
    case excluded: {
        if (is_present(input, field)) {
            return fail_field(input, log, "unexpected ", field, " present");
        }

        return true;
    }
    case unchecked:
        return true;
    case identifiers:
        return check_identifier_list(input, log, field);
    case required_identifiers: {
        if (false == is_present(input, field)) {
            return fail_field(input, log, "missing ", field, "");
        }

        return check_identifier_list(input, log, field);
    }
    case required_identifier:
    case optional_identifier: {
        const auto size = text(input, field).size();

        if (0u == size) {
            if (optional_identifier == rule) { return true; }

            return fail_field(input, log, "missing ", field, "");
        }

        if (false == in_identifier_bounds(size)) {
            return fail_field(input, log, "invalid ", field, " size", size);
        }

        return true;
    }
    case required_text:
    case required_short_text: {
        const auto size = text(input, field).size();

        if (0u == size) {
            return fail_field(input, log, "missing ", field, "");
        }

        if ((required_short_text == rule) && (size > maximum_text_size_)) {
            return fail_field(input, log, "invalid ", field, " size", size);
        }

        return true;
    }
    case alias: {
        if (false == aliases) {
            return check_field(input, log, field, excluded, aliases);
        }

        const auto& list = entries(input, field);

        if (1 < list.size()) {
            return fail_field(
                input, log, "unexpected ", field, " present ",
                static_cast<std::size_t>(list.size()));
        }

        if ((1 == list.size()) && (list.Get(0).size() > maximum_text_size_)) {
            return fail(
                input, log, "invalid alias size",
                static_cast<std::int64_t>(list.Get(0).size()));
        }

        return true;
    }
    case records:
        return check_children(input, log, field);
    case required_records: {
        if (false == is_present(input, field)) {
            return fail_field(input, log, "missing ", field, "");
        }

        return check_children(input, log, field);
    }
    case required_number: {
        if (false == is_present(input, field)) {
            return fail_field(input, log, "missing ", field, "");
        }

        return true;
    }
    }

    return true;
}

// The session rule, then in field order the fields the type reads and the
// excluded ones the command carries; the first failure ends it.
auto check_row(
    const RPCCommand& input,
    const util::Logger& log,
    const Row& rules,
    const bool aliases) noexcept -> bool
{
    const auto session = input.session();
    const auto session_ok = [&] {
        switch (rules.session_) {
        case Session::none:
            return -1 == session;
        case Session::required:
            return 0 <= session;
        case Session::unchecked:
            return true;
        }

        return true;
    }();

    if (false == session_ok) { return fail(input, log, "invalid session"); }

    for (auto pending = rules.checked_ | (present(input) & rules.excluded_);
         0u != pending; pending &= pending - 1u) {
        const auto i = static_cast<std::size_t>(std::countr_zero(pending));
        const auto field = static_cast<Field>(i);
        const auto rule = rules.rules_[i];

        if (rules.createunit_before_servers_) {
            if (server == field) {
                if (false == is_present(input, server)) {
                    return fail_field(input, log, "missing ", server, "");
                }

                if (false ==
                    check_field(input, log, createunit, excluded, aliases)) {
                    return false;
                }

                if (false == check_children(input, log, server)) {
                    return false;
                }

                continue;
            }
        }

        if (false == check_field(input, log, field, rule, aliases)) {
            return false;
        }
    }

    return true;
}

// The cookie and whether the type is set, tested by every version.
auto check_envelope(const RPCCommand& input, const util::Logger& log) noexcept
    -> bool
{
    const auto cookie = input.cookie().size();

    if (0u == cookie) { return fail(input, log, "missing cookie"); }

    if ((cookie < minimum_identifier_size) ||
        (cookie > maximum_identifier_size)) {
        return fail(
            input, log, "invalid cookie size",
            static_cast<std::int64_t>(cookie));
    }

    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    return true;
}

// The rows a validator of the given version (1 to 4) picks for a command
// whose envelope passed. Version 4 judges the block-chain commands and hands
// the rest to version 3, which judges the filtered account list, display
// scales and amount conversions and hands the rest to version 2; versions 1
// and 2 refuse a type they do not know. A handed-down command would pass the
// envelope again, so it is tested once.
auto check_type(
    const RPCCommand& input,
    const util::Logger& log,
    const int version) noexcept -> bool
{
    const auto type = static_cast<int>(input.type());
    const auto at = static_cast<std::size_t>(type);

    if ((4 <= version) && (RPCCOMMAND_LISTAVAILABLEBLOCKCHAINS <= type) &&
        (RPCCOMMAND_STOPBLOCKCHAIN >= type)) {
        return check_row(input, log, rows_[at], true);
    }

    if (3 <= version) {
        if (RPCCOMMAND_LISTACCOUNTS == type) {
            return check_row(input, log, list_accounts_version_3_, true);
        }

        if ((RPCCOMMAND_GETDISPLAYSCALES <= type) &&
            (RPCCOMMAND_AMOUNTTOSTRING >= type)) {
            return check_row(input, log, rows_[at], true);
        }
    }

    const auto highest =
        (1 == version) ? highest_type_version_1_ : highest_type_version_2_;

    if ((type < 1) || (type > highest)) {
        return fail(input, log, "invalid type");
    }

    return check_row(input, log, rows_[at], 1 < version);
}

auto check_version_rules(
    const RPCCommand& input,
    const util::Logger& log,
    const int version) noexcept -> bool
{
    if (false == check_envelope(input, log)) { return false; }

    return check_type(input, log, version);
}
}  // namespace

auto version_1(const RPCCommand& input, const util::Logger& log) -> bool
{
    return check_version_rules(input, log, 1);
}

auto version_2(const RPCCommand& input, const util::Logger& log) -> bool
{
    return check_version_rules(input, log, 2);
}

auto version_3(const RPCCommand& input, const util::Logger& log) -> bool
{
    return check_version_rules(input, log, 3);
}

auto version_4(const RPCCommand& input, const util::Logger& log) -> bool
{
    return check_version_rules(input, log, 4);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(RPCCommand, (), 5, 7, 4)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCCommand, (), 8, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCCommand)
}  // namespace syntax
}  // namespace lumvex::protobuf
