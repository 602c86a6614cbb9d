#include "lumvex/v2/protobuf/syntax/check/StorageWorkflowType.hpp"

#include <array>
#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/StorageWorkflowType.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// What one kind of workflow allows: the first index version that lists it,
// its states (bit n set for state n) and the message of a state it does not
// allow from version 2 on.
struct WorkflowKind
{
    std::uint32_t since_;
    std::uint32_t states_;
    std::string_view message_;
};

constexpr auto bits(std::initializer_list<PaymentWorkflowState> states) noexcept
    -> std::uint32_t
{
    auto out = std::uint32_t{0};

    for (const auto state : states) {
        out |= (std::uint32_t{1} << static_cast<std::uint32_t>(state));
    }

    return out;
}

// Indexed by PaymentWorkflowType; the error type (0) is listed by no version.
constexpr auto kinds_ = std::array<WorkflowKind, 10>{{
    {0, 0, ""},
    {1,
     bits(
         {PAYMENTWORKFLOWSTATE_UNSENT, PAYMENTWORKFLOWSTATE_CONVEYED,
          PAYMENTWORKFLOWSTATE_CANCELLED, PAYMENTWORKFLOWSTATE_ACCEPTED,
          PAYMENTWORKFLOWSTATE_COMPLETED, PAYMENTWORKFLOWSTATE_EXPIRED}),
     "invalid outgoing cheque state"},
    {1,
     bits(
         {PAYMENTWORKFLOWSTATE_CONVEYED, PAYMENTWORKFLOWSTATE_COMPLETED,
          PAYMENTWORKFLOWSTATE_EXPIRED}),
     "invalid incoming cheque state"},
    {1,
     bits(
         {PAYMENTWORKFLOWSTATE_UNSENT, PAYMENTWORKFLOWSTATE_CONVEYED,
          PAYMENTWORKFLOWSTATE_CANCELLED, PAYMENTWORKFLOWSTATE_ACCEPTED,
          PAYMENTWORKFLOWSTATE_COMPLETED, PAYMENTWORKFLOWSTATE_EXPIRED}),
     "invalid outgoing invoice state"},
    {1,
     bits(
         {PAYMENTWORKFLOWSTATE_CONVEYED, PAYMENTWORKFLOWSTATE_COMPLETED,
          PAYMENTWORKFLOWSTATE_EXPIRED}),
     "invalid incoming invoice state"},
    {2,
     bits(
         {PAYMENTWORKFLOWSTATE_ACCEPTED, PAYMENTWORKFLOWSTATE_COMPLETED,
          PAYMENTWORKFLOWSTATE_INITIATED, PAYMENTWORKFLOWSTATE_ABORTED,
          PAYMENTWORKFLOWSTATE_ACKNOWLEDGED}),
     "invalid outgoing transfer state"},
    {2, bits({PAYMENTWORKFLOWSTATE_CONVEYED, PAYMENTWORKFLOWSTATE_COMPLETED}),
     "invalid incoming transfer state"},
    {2,
     bits(
         {PAYMENTWORKFLOWSTATE_CONVEYED, PAYMENTWORKFLOWSTATE_ACCEPTED,
          PAYMENTWORKFLOWSTATE_COMPLETED, PAYMENTWORKFLOWSTATE_INITIATED,
          PAYMENTWORKFLOWSTATE_ABORTED, PAYMENTWORKFLOWSTATE_ACKNOWLEDGED}),
     "invalid internal transfer state"},
    {3,
     bits(
         {PAYMENTWORKFLOWSTATE_UNSENT, PAYMENTWORKFLOWSTATE_CONVEYED,
          PAYMENTWORKFLOWSTATE_EXPIRED}),
     "invalid outgoing cash state"},
    {3,
     bits(
         {PAYMENTWORKFLOWSTATE_CONVEYED, PAYMENTWORKFLOWSTATE_ACCEPTED,
          PAYMENTWORKFLOWSTATE_EXPIRED, PAYMENTWORKFLOWSTATE_REJECTED}),
     "invalid incoming cash state"},
}};

// Version 1 lists cheques and invoices, version 2 adds transfers, version 3
// cash. Type and state are read as they stand: an absent one reads 0, which
// no version lists and no type allows.
auto check_type(
    const StorageWorkflowType& input,
    const util::Logger& log,
    std::uint32_t version) -> bool
{
    const auto workflow = input.workflow().size();

    if (0u == workflow) { return fail(input, log, "missing workflow"); }

    if (false == in_identifier_bounds(workflow)) {
        return fail(
            input, log, "invalid workflow size",
            static_cast<std::int64_t>(workflow));
    }

    const auto type = static_cast<std::int64_t>(input.type());
    const auto state = static_cast<std::int64_t>(input.state());

    if ((type <= 0) || (type >= static_cast<std::int64_t>(kinds_.size())) ||
        (kinds_[static_cast<std::size_t>(type)].since_ > version)) {
        return fail(input, log, "invalid type", type);
    }

    const auto& kind = kinds_[static_cast<std::size_t>(type)];
    const auto allowed = (state >= 0) && (state < 32) &&
                         (0u != (kind.states_ & (std::uint32_t{1} << state)));

    if (false == allowed) {
        return fail(
            input, log, (1u == version) ? "invalid state" : kind.message_,
            state);
    }

    return true;
}
}  // namespace

auto version_1(const StorageWorkflowType& input, const util::Logger& log)
    -> bool
{
    return check_type(input, log, 1);
}

auto version_2(const StorageWorkflowType& input, const util::Logger& log)
    -> bool
{
    return check_type(input, log, 2);
}

auto version_3(const StorageWorkflowType& input, const util::Logger& log)
    -> bool
{
    return check_type(input, log, 3);
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageWorkflowType, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageWorkflowType)
}  // namespace syntax
}  // namespace lumvex::protobuf
