#include "lumvex/v2/protobuf/syntax/check/PaymentWorkflow.hpp"

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/protobuf/ActivityEnums.pb.h"
#include "lumvex/protobuf/InstrumentRevision.pb.h"
#include "lumvex/protobuf/PaymentEvent.pb.h"
#include "lumvex/protobuf/PaymentWorkflow.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/InstrumentRevision.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentEvent.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The numbers the type and state failures have always printed; readers of
// old logs know them.
constexpr auto invalid_type_number_ = std::int64_t{45};
constexpr auto invalid_state_number_ = std::int64_t{42};

// Payment workflow types that share their rules.
enum class Kind : std::uint8_t
{
    outgoing_instrument,
    incoming_instrument,
    outgoing_transfer,
    incoming_transfer,
    internal_transfer,
    outgoing_cash,
    incoming_cash,
};

// What a state requires of the notary, the accounts and the event counts.
enum class Column : std::uint8_t
{
    notary,
    accounts,
    create,
    convey,
    cancel,
    accept,
    complete,
    abort,
    acknowledge,
    expire,
    reject,
};

enum class Need : std::uint8_t
{
    zero,
    one,
    two,
    at_least_one,
    at_most_one,
};

struct Requirement
{
    Column column_;
    Need need_;
};

struct StateRules
{
    Kind kind_;
    PaymentWorkflowState state_;
    std::span<const Requirement> requirements_;
};

// The version-1 messages were written without the blank before the count.
struct Style
{
    bool blank_;
    bool type_line_;
};

constexpr auto style_1_ = Style{false, true};
constexpr auto style_2_ = Style{true, true};
constexpr auto style_3_ = Style{true, false};

using enum Column;
using enum Need;

// Outgoing cheques and invoices.
constexpr auto out_unsent_ =
    std::array{Requirement{create, one},  Requirement{cancel, zero},
               Requirement{accept, zero}, Requirement{complete, zero},
               Requirement{abort, zero},  Requirement{acknowledge, zero}};
constexpr auto out_conveyed_ = std::array{
    Requirement{create, one}, Requirement{convey, at_least_one},
    Requirement{complete, zero}, Requirement{abort, zero},
    Requirement{acknowledge, zero}};
constexpr auto out_cancelled_ =
    std::array{Requirement{create, one},  Requirement{cancel, at_least_one},
               Requirement{accept, zero}, Requirement{complete, zero},
               Requirement{abort, zero},  Requirement{acknowledge, zero}};
constexpr auto out_accepted_ = std::array{
    Requirement{create, one}, Requirement{convey, at_least_one},
    Requirement{accept, at_least_one}, Requirement{abort, zero},
    Requirement{acknowledge, zero}};
constexpr auto out_completed_ = std::array{
    Requirement{create, one},          Requirement{convey, at_least_one},
    Requirement{accept, at_least_one}, Requirement{complete, at_least_one},
    Requirement{abort, zero},          Requirement{acknowledge, zero}};
constexpr auto out_expired_ = std::array{
    Requirement{create, one}, Requirement{accept, zero},
    Requirement{complete, zero}, Requirement{abort, zero},
    Requirement{acknowledge, zero}};
// Incoming cheques and invoices.
constexpr auto in_conveyed_ =
    std::array{Requirement{accounts, zero},   Requirement{create, zero},
               Requirement{convey, one},      Requirement{cancel, zero},
               Requirement{complete, zero},   Requirement{abort, zero},
               Requirement{acknowledge, zero}};
constexpr auto in_completed_ =
    std::array{Requirement{notary, one},      Requirement{accounts, one},
               Requirement{create, zero},     Requirement{convey, one},
               Requirement{cancel, zero},     Requirement{accept, at_least_one},
               Requirement{complete, zero},   Requirement{abort, zero},
               Requirement{acknowledge, zero}};
constexpr auto in_expired_ =
    std::array{Requirement{accounts, at_most_one}, Requirement{create, zero},
               Requirement{convey, one},           Requirement{cancel, zero},
               Requirement{complete, zero},        Requirement{abort, zero},
               Requirement{acknowledge, zero}};
// Outgoing transfers.
constexpr auto transfer_accepted_ = std::array{
    Requirement{create, one},
    Requirement{convey, zero},
    Requirement{cancel, zero},
    Requirement{accept, one},
    Requirement{complete, zero},
    Requirement{abort, zero},
    Requirement{acknowledge, at_most_one}};
constexpr auto transfer_completed_ = std::array{
    Requirement{create, one},
    Requirement{convey, zero},
    Requirement{cancel, zero},
    Requirement{accept, one},
    Requirement{complete, at_least_one},
    Requirement{abort, zero},
    Requirement{acknowledge, at_most_one}};
constexpr auto transfer_initiated_ =
    std::array{Requirement{create, one},      Requirement{convey, zero},
               Requirement{cancel, zero},     Requirement{accept, zero},
               Requirement{complete, zero},   Requirement{abort, zero},
               Requirement{acknowledge, zero}};
constexpr auto transfer_aborted_ =
    std::array{Requirement{create, one},      Requirement{convey, zero},
               Requirement{cancel, zero},     Requirement{accept, zero},
               Requirement{complete, zero},   Requirement{abort, one},
               Requirement{acknowledge, zero}};
constexpr auto transfer_acknowledged_ =
    std::array{Requirement{create, one},     Requirement{convey, zero},
               Requirement{cancel, zero},    Requirement{accept, zero},
               Requirement{complete, zero},  Requirement{abort, zero},
               Requirement{acknowledge, one}};
// Incoming transfers.
constexpr auto deposit_conveyed_ =
    std::array{Requirement{create, zero},     Requirement{convey, one},
               Requirement{cancel, zero},     Requirement{accept, zero},
               Requirement{complete, zero},   Requirement{abort, zero},
               Requirement{acknowledge, zero}};
constexpr auto deposit_completed_ =
    std::array{Requirement{create, zero},     Requirement{convey, one},
               Requirement{cancel, zero},     Requirement{accept, at_least_one},
               Requirement{complete, zero},   Requirement{abort, zero},
               Requirement{acknowledge, zero}};
// Internal transfers.
constexpr auto internal_conveyed_ = std::array{
    Requirement{create, one},
    Requirement{convey, one},
    Requirement{cancel, zero},
    Requirement{accept, zero},
    Requirement{complete, zero},
    Requirement{abort, zero},
    Requirement{acknowledge, at_most_one}};
constexpr auto internal_accepted_ =
    std::array{Requirement{create, one},     Requirement{convey, one},
               Requirement{cancel, zero},    Requirement{accept, one},
               Requirement{complete, zero},  Requirement{abort, zero},
               Requirement{acknowledge, one}};
constexpr auto internal_completed_ = std::array{
    Requirement{create, one},
    Requirement{convey, one},
    Requirement{cancel, zero},
    Requirement{accept, one},
    Requirement{complete, at_least_one},
    Requirement{abort, zero},
    Requirement{acknowledge, one}};
constexpr auto internal_acknowledged_ =
    std::array{Requirement{create, one},     Requirement{convey, at_most_one},
               Requirement{cancel, zero},    Requirement{accept, zero},
               Requirement{complete, zero},  Requirement{abort, zero},
               Requirement{acknowledge, one}};
// Outgoing cash: the expiry is tested before the conveyance.
constexpr auto cash_unsent_ =
    std::array{Requirement{create, one}, Requirement{expire, zero}};
constexpr auto cash_conveyed_ = std::array{
    Requirement{create, one}, Requirement{expire, zero},
    Requirement{convey, at_least_one}};
constexpr auto cash_expired_ =
    std::array{Requirement{create, one}, Requirement{expire, one}};
// Incoming cash.
constexpr auto cash_received_ = std::array{
    Requirement{convey, one}, Requirement{expire, zero},
    Requirement{reject, zero}};
constexpr auto cash_accepted_ = std::array{
    Requirement{convey, one}, Requirement{accept, at_least_one},
    Requirement{expire, zero}, Requirement{reject, zero}};
constexpr auto cash_lapsed_ = std::array{Requirement{convey, one}};
constexpr auto cash_rejected_ = std::array{
    Requirement{convey, one}, Requirement{expire, zero},
    Requirement{reject, at_least_one}};

using K = Kind;

// The states of each kind, as the allowed-state table admits them.
constexpr auto state_rules_ = std::array{
    StateRules{
        K::outgoing_instrument, PAYMENTWORKFLOWSTATE_UNSENT, out_unsent_},
    StateRules{
        K::outgoing_instrument, PAYMENTWORKFLOWSTATE_CONVEYED, out_conveyed_},
    StateRules{
        K::outgoing_instrument, PAYMENTWORKFLOWSTATE_CANCELLED, out_cancelled_},
    StateRules{
        K::outgoing_instrument, PAYMENTWORKFLOWSTATE_ACCEPTED, out_accepted_},
    StateRules{
        K::outgoing_instrument, PAYMENTWORKFLOWSTATE_COMPLETED, out_completed_},
    StateRules{
        K::outgoing_instrument, PAYMENTWORKFLOWSTATE_EXPIRED, out_expired_},
    StateRules{
        K::incoming_instrument, PAYMENTWORKFLOWSTATE_CONVEYED, in_conveyed_},
    StateRules{
        K::incoming_instrument, PAYMENTWORKFLOWSTATE_COMPLETED, in_completed_},
    StateRules{
        K::incoming_instrument, PAYMENTWORKFLOWSTATE_EXPIRED, in_expired_},
    StateRules{
        K::outgoing_transfer, PAYMENTWORKFLOWSTATE_ACCEPTED,
        transfer_accepted_},
    StateRules{
        K::outgoing_transfer, PAYMENTWORKFLOWSTATE_COMPLETED,
        transfer_completed_},
    StateRules{
        K::outgoing_transfer, PAYMENTWORKFLOWSTATE_INITIATED,
        transfer_initiated_},
    StateRules{
        K::outgoing_transfer, PAYMENTWORKFLOWSTATE_ABORTED, transfer_aborted_},
    StateRules{
        K::outgoing_transfer, PAYMENTWORKFLOWSTATE_ACKNOWLEDGED,
        transfer_acknowledged_},
    StateRules{
        K::incoming_transfer, PAYMENTWORKFLOWSTATE_CONVEYED, deposit_conveyed_},
    StateRules{
        K::incoming_transfer, PAYMENTWORKFLOWSTATE_COMPLETED,
        deposit_completed_},
    StateRules{
        K::internal_transfer, PAYMENTWORKFLOWSTATE_CONVEYED,
        internal_conveyed_},
    StateRules{
        K::internal_transfer, PAYMENTWORKFLOWSTATE_ACCEPTED,
        internal_accepted_},
    StateRules{
        K::internal_transfer, PAYMENTWORKFLOWSTATE_COMPLETED,
        internal_completed_},
    StateRules{
        K::internal_transfer, PAYMENTWORKFLOWSTATE_INITIATED,
        transfer_initiated_},
    StateRules{
        K::internal_transfer, PAYMENTWORKFLOWSTATE_ABORTED, transfer_aborted_},
    StateRules{
        K::internal_transfer, PAYMENTWORKFLOWSTATE_ACKNOWLEDGED,
        internal_acknowledged_},
    StateRules{K::outgoing_cash, PAYMENTWORKFLOWSTATE_UNSENT, cash_unsent_},
    StateRules{K::outgoing_cash, PAYMENTWORKFLOWSTATE_CONVEYED, cash_conveyed_},
    StateRules{K::outgoing_cash, PAYMENTWORKFLOWSTATE_EXPIRED, cash_expired_},
    StateRules{K::incoming_cash, PAYMENTWORKFLOWSTATE_CONVEYED, cash_received_},
    StateRules{K::incoming_cash, PAYMENTWORKFLOWSTATE_ACCEPTED, cash_accepted_},
    StateRules{K::incoming_cash, PAYMENTWORKFLOWSTATE_EXPIRED, cash_lapsed_},
    StateRules{K::incoming_cash, PAYMENTWORKFLOWSTATE_REJECTED, cash_rejected_},
};

// Only the types the allowed-state table admits reach this.
auto kind_of(PaymentWorkflowType type) noexcept -> Kind
{
    if ((PAYMENTWORKFLOWTYPE_OUTGOINGCHEQUE == type) ||
        (PAYMENTWORKFLOWTYPE_OUTGOINGINVOICE == type)) {
        return Kind::outgoing_instrument;
    }

    if ((PAYMENTWORKFLOWTYPE_INCOMINGCHEQUE == type) ||
        (PAYMENTWORKFLOWTYPE_INCOMINGINVOICE == type)) {
        return Kind::incoming_instrument;
    }

    if (PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER == type) {
        return Kind::outgoing_transfer;
    }

    if (PAYMENTWORKFLOWTYPE_INCOMINGTRANSFER == type) {
        return Kind::incoming_transfer;
    }

    if (PAYMENTWORKFLOWTYPE_INTERNALTRANSFER == type) {
        return Kind::internal_transfer;
    }

    if (PAYMENTWORKFLOWTYPE_OUTGOINGCASH == type) {
        return Kind::outgoing_cash;
    }

    return Kind::incoming_cash;
}

auto requirements(Kind kind, PaymentWorkflowState state) noexcept
    -> std::span<const Requirement>
{
    for (const auto& rules : state_rules_) {
        if ((rules.kind_ == kind) && (rules.state_ == state)) {
            return rules.requirements_;
        }
    }

    return {};
}

auto holds(Need need, std::uint64_t count) noexcept -> bool
{
    switch (need) {
    case zero:
        return 0u == count;
    case one:
        return 1u == count;
    case two:
        return 2u == count;
    case at_least_one:
        return 0u < count;
    case at_most_one:
        return 1u >= count;
    }

    return false;
}

auto event_of(Column column) noexcept -> PaymentEventType
{
    switch (column) {
    case create:
        return PAYMENTEVENTTYPE_CREATE;
    case convey:
        return PAYMENTEVENTTYPE_CONVEY;
    case cancel:
        return PAYMENTEVENTTYPE_CANCEL;
    case accept:
        return PAYMENTEVENTTYPE_ACCEPT;
    case complete:
        return PAYMENTEVENTTYPE_COMPLETE;
    case abort:
        return PAYMENTEVENTTYPE_ABORT;
    case acknowledge:
        return PAYMENTEVENTTYPE_ACKNOWLEDGE;
    case expire:
        return PAYMENTEVENTTYPE_EXPIRE;
    case reject:
        return PAYMENTEVENTTYPE_REJECT;
    case notary:
    case accounts:
        return PAYMENTEVENTTYPE_ERROR;
    }

    return PAYMENTEVENTTYPE_ERROR;
}

auto message_of(Column column) noexcept -> std::string_view
{
    switch (column) {
    case create:
        return "Wrong number of create events";
    case convey:
        return "Wrong number of convey events";
    case cancel:
        return "Wrong number of cancel events";
    case accept:
        return "Wrong number of accept events";
    case complete:
        return "Wrong number of complete events";
    case abort:
        return "Wrong number of abort events";
    case acknowledge:
        return "Wrong number of acknowledge events";
    case expire:
        return "Wrong number of expire events";
    case reject:
        return "Wrong number of reject events";
    case notary:
        return "missing notary";
    case accounts:
        return "Wrong number of accounts";
    }

    return {};
}

auto valid_size(const std::string& text) noexcept -> bool
{
    return (minimum_identifier_size <= text.size()) &&
           (maximum_identifier_size >= text.size());
}

template <typename Texts>
auto check_sizes(
    const PaymentWorkflow& input,
    const util::Logger& log,
    const Texts& texts,
    const char* message,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    for (const auto& text : texts) {
        if (false == valid_size(text)) {
            return fail(
                input, log, message, static_cast<std::int64_t>(text.size()),
                location);
        }
    }

    return true;
}

// The message of a count, with the blank the later versions write before
// the number.
auto count_message(Column column, const Style& style) -> std::string
{
    auto out = std::string{message_of(column)};

    if (style.blank_) { out += ' '; }

    return out;
}

// The count line: the count, the type and the state in one entry with the
// record.
auto fail_count(
    const PaymentWorkflow& input,
    const util::Logger& log,
    Column column,
    std::uint64_t count,
    const Style& style,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    if (false == log.IsActive()) { return false; }

    try {
        const auto text = count_message(column, style) + "(" +
                          std::to_string(count) + ") Type: ";

        return fail(
            input, log, text, ReportValue{input.type()},
            " State: ", ReportValue{input.state()}, location);
    } catch (...) {
        return false;
    }
}

auto fail_accounts(
    const PaymentWorkflow& input,
    const util::Logger& log,
    const Style& style,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    return fail(
        input, log,
        style.blank_ ? "Wrong number of accounts " : "Wrong number of accounts",
        static_cast<std::int64_t>(input.account_size()), location);
}

// Step 5: how many sources and parties the type holds.
auto check_counts(
    const PaymentWorkflow& input,
    const util::Logger& log,
    Kind kind) noexcept -> bool
{
    if (1 != input.source_size()) {
        return fail(
            input, log, "Incorrect number of source objects",
            input.source_size());
    }

    const auto parties = input.party_size();
    const auto wrong_parties = [&] {
        return fail(input, log, "Incorrect number of parties", parties);
    };

    switch (kind) {
    case Kind::outgoing_instrument:
    case Kind::incoming_instrument:
    case Kind::incoming_transfer: {
        if (1 != parties) { return wrong_parties(); }
    } break;
    case Kind::outgoing_transfer: {
        if (1 < parties) { return wrong_parties(); }

        const auto state = input.state();
        const auto named = (PAYMENTWORKFLOWSTATE_ACCEPTED == state) ||
                           (PAYMENTWORKFLOWSTATE_COMPLETED == state);

        if (named && (1 != parties)) { return wrong_parties(); }
    } break;
    case Kind::internal_transfer: {
        if (0 != parties) { return wrong_parties(); }
    } break;
    case Kind::outgoing_cash:
    case Kind::incoming_cash: {
        if (1 < parties) { return wrong_parties(); }
    } break;
    }

    return true;
}

// The notary and the number of accounts, tested before the state's rules.
auto check_ahead(
    const PaymentWorkflow& input,
    const util::Logger& log,
    Kind kind,
    const Style& style) noexcept -> bool
{
    const auto& notary = input.notary();

    if (Kind::incoming_instrument == kind) {
        if (notary.empty() || valid_size(notary)) { return true; }

        return fail(
            input, log, "invalid notary size",
            static_cast<std::int64_t>(notary.size()));
    }

    if (notary.empty()) { return fail(input, log, "missing notary"); }

    if (false == valid_size(notary)) {
        return fail(
            input, log, "invalid notary size",
            static_cast<std::int64_t>(notary.size()));
    }

    const auto accounts = input.account_size();
    auto expected = 1;

    if (Kind::internal_transfer == kind) {
        expected = 2;
    } else if ((Kind::outgoing_cash == kind) || (Kind::incoming_cash == kind)) {
        expected = 0;
    }

    if (expected != accounts) { return fail_accounts(input, log, style); }

    return true;
}

auto check_state(
    const PaymentWorkflow& input,
    const util::Logger& log,
    Kind kind,
    const std::map<PaymentEventType, std::uint64_t>& events,
    const Style& style) noexcept -> bool
{
    for (const auto& [column, need] : requirements(kind, input.state())) {
        if (notary == column) {
            if (input.notary().empty()) {
                return fail(input, log, "missing notary");
            }

            continue;
        }

        auto count = std::uint64_t{0};

        if (accounts == column) {
            count = static_cast<std::uint64_t>(input.account_size());
        } else if (const auto i = events.find(event_of(column));
                   events.end() != i) {
            count = i->second;
        }

        if (false == holds(need, count)) {
            return fail_count(input, log, column, count, style);
        }
    }

    return true;
}

// The rules every version shares; the allowed-state table decides which
// types a version knows.
auto check_workflow(
    const PaymentWorkflow& input,
    const util::Logger& log,
    const Style& style) noexcept -> bool
{
    if (input.id().empty()) { return fail(input, log, "missing id"); }

    if (false == valid_size(input.id())) {
        return fail(
            input, log, "invalid id size",
            static_cast<std::int64_t>(input.id().size()));
    }

    const auto version = VersionNumber{input.version()};
    const auto type = input.type();
    const auto& allowed = PaymentWorkflowAllowedState();
    const auto states = allowed.find({version, type});

    if (allowed.end() == states) {
        if (style.type_line_) {
            return fail(input, log, "Invalid type", invalid_type_number_);
        }

        return fail(input, log, "Allowed states not defined for this type");
    }

    if (0u == states->second.count(input.state())) {
        return fail(input, log, "Invalid state", invalid_state_number_);
    }

    const auto kind = kind_of(type);

    if (false == check_counts(input, log, kind)) { return false; }

    if (false == check_child(
                     input, log, PaymentWorkflowAllowedInstrumentRevision(),
                     "source", input.source(0))) {
        return false;
    }

    if (false == check_sizes(input, log, input.party(), "invalid party size")) {
        return false;
    }

    // Filled by the event checks, one per event of each type.
    auto events = std::map<PaymentEventType, std::uint64_t>{};

    for (const auto& event : input.event()) {
        if (false == check_child(
                         input, log, PaymentWorkflowAllowedPaymentEvent(),
                         "event", event, input.version(), type, events)) {
            return false;
        }
    }

    if (false == check_sizes(input, log, input.unit(), "invalid unit size")) {
        return false;
    }

    if (false ==
        check_sizes(input, log, input.account(), "invalid account size")) {
        return false;
    }

    if (false == check_ahead(input, log, kind, style)) { return false; }

    if (false == check_state(input, log, kind, events, style)) { return false; }

    // Cash moves no unit definition's account.
    const auto cash =
        (Kind::outgoing_cash == kind) || (Kind::incoming_cash == kind);

    if ((false == cash) && (1 != input.unit_size())) {
        return fail(input, log, "Missing unit");
    }

    return true;
}
}  // namespace

// Cheques and invoices.
auto version_1(const PaymentWorkflow& input, const util::Logger& log) -> bool
{
    return check_workflow(input, log, style_1_);
}

// Transfers too.
auto version_2(const PaymentWorkflow& input, const util::Logger& log) -> bool
{
    return check_workflow(input, log, style_2_);
}

// Cash too.
auto version_3(const PaymentWorkflow& input, const util::Logger& log) -> bool
{
    return check_workflow(input, log, style_3_);
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(PaymentWorkflow, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(PaymentWorkflow)
}  // namespace syntax
}  // namespace lumvex::protobuf
