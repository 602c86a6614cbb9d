#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "lumvex/protobuf/PaymentEvent.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentEvent.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
using Counts = std::map<PaymentEventType, std::uint64_t>;

auto event(
    std::uint32_t version,
    PaymentEventType type,
    EventTransportMethod method = EVENTTRANSPORTMETHOD_LV) -> PaymentEvent
{
    auto out = PaymentEvent{};
    out.set_version(version);
    out.set_type(type);
    out.set_method(method);

    if (EVENTTRANSPORTMETHOD_LV == method) {
        out.set_transport(std::string(32, 't'));
    }

    out.set_time(1'700'000'000);
    out.set_success(true);

    return out;
}

auto with_nym(PaymentEvent record, std::size_t size) -> PaymentEvent
{
    record.set_nym(std::string(size, 'n'));

    return record;
}

// An event, and the workflow that holds it.
struct EventRow
{
    Row<PaymentEvent> row_;
    unsigned int workflowVersion_{1};
    PaymentWorkflowType workflowType_{PAYMENTWORKFLOWTYPE_OUTGOINGCHEQUE};
};

auto check_event(
    const PaymentEvent& record,
    unsigned int workflowVersion,
    PaymentWorkflowType workflowType,
    Counts& counts) -> bool
{
    return check_version(
        record, util::LogError(), 1, 20, workflowVersion, workflowType, counts);
}
}  // namespace

TEST(PaymentEventValidator, EventsFitTheirWorkflowTransportAndNym)
{
    const auto l = [](std::uint32_t v, const std::string& text) {
        return line<PaymentEvent>(v, text);
    };
    const auto rows = std::vector<EventRow>{
        {{"v1 convey into an incoming cheque",
          event(1, PAYMENTEVENTTYPE_CONVEY), ""},
         1,
         PAYMENTWORKFLOWTYPE_INCOMINGCHEQUE},
        {{"v1 cancel in an incoming cheque", event(1, PAYMENTEVENTTYPE_CANCEL),
          l(1, "Invalid type. Workflow type: (2) Event type: (3)")},
         1,
         PAYMENTWORKFLOWTYPE_INCOMINGCHEQUE},
        {{"event without type",
          changed(
              event(1, PAYMENTEVENTTYPE_CREATE),
              [](auto& r) { r.clear_type(); }),
          l(1, "Invalid type. Workflow type: (1) Event type: (0)")}},
        {{"workflow of version 4", event(1, PAYMENTEVENTTYPE_CREATE),
          l(1, "Invalid event type")},
         4},
        {{"workflow of the error type", event(1, PAYMENTEVENTTYPE_CREATE),
          l(1, "Invalid event type")},
         1,
         PAYMENTWORKFLOWTYPE_ERROR},
        {{"create without transport",
          event(1, PAYMENTEVENTTYPE_CREATE, EVENTTRANSPORTMETHOD_NONE), ""}},
        {{"create with a transport but none as method",
          changed(
              event(1, PAYMENTEVENTTYPE_CREATE, EVENTTRANSPORTMETHOD_NONE),
              [](auto& r) { r.set_transport(""); }),
          l(1, "unexpected transport present")}},
        {{"create out of band",
          event(1, PAYMENTEVENTTYPE_CREATE, EVENTTRANSPORTMETHOD_OOB),
          l(1, "Transport method not allowed for this version")}},
        {{"19-byte transport",
          changed(
              event(1, PAYMENTEVENTTYPE_ACCEPT),
              [](auto& r) { r.set_transport(std::string(19, 't')); }),
          l(1, "invalid transport size(19)")}},
        {{"117-byte transport",
          changed(
              event(1, PAYMENTEVENTTYPE_ACCEPT),
              [](auto& r) { r.set_transport(std::string(117, 't')); }),
          l(1, "invalid transport size(117)")}},
        {{"empty transport",
          changed(
              event(1, PAYMENTEVENTTYPE_ACCEPT),
              [](auto& r) { r.set_transport(""); }),
          l(1, "missing transport")}},
        {{"no method",
          changed(
              event(1, PAYMENTEVENTTYPE_ACCEPT),
              [](auto& r) { r.clear_method(); }),
          l(1, "Invalid transport method")}},
        {{"v1 abort in a v2 outgoing transfer",
          event(1, PAYMENTEVENTTYPE_ABORT), l(1, "Invalid event type")},
         2,
         PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER},
        {{"v2 abort in a v2 outgoing transfer",
          event(2, PAYMENTEVENTTYPE_ABORT), ""},
         2,
         PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER},
        {{"v3 expire of outgoing cash",
          event(3, PAYMENTEVENTTYPE_EXPIRE, EVENTTRANSPORTMETHOD_NONE), ""},
         3,
         PAYMENTWORKFLOWTYPE_OUTGOINGCASH},
        {{"v3 expire with a nym",
          with_nym(
              event(3, PAYMENTEVENTTYPE_EXPIRE, EVENTTRANSPORTMETHOD_NONE), 32),
          l(3, "unexpected nym present")},
         3,
         PAYMENTWORKFLOWTYPE_OUTGOINGCASH},
        {{"v3 expire through the notary", event(3, PAYMENTEVENTTYPE_EXPIRE),
          l(3, "Transport method not allowed for this version")},
         3,
         PAYMENTWORKFLOWTYPE_OUTGOINGCASH},
        {{"v3 reject with a nym",
          with_nym(event(3, PAYMENTEVENTTYPE_REJECT), 20), ""},
         3,
         PAYMENTWORKFLOWTYPE_INCOMINGCASH},
        {{"v2 reject in a v2 incoming transfer",
          event(2, PAYMENTEVENTTYPE_REJECT),
          l(2, "Invalid type. Workflow type: (6) Event type: (9)")},
         2,
         PAYMENTWORKFLOWTYPE_INCOMINGTRANSFER},
        {{"v2 reject in v3 incoming cash", event(2, PAYMENTEVENTTYPE_REJECT),
          l(2, "Invalid event type")},
         3,
         PAYMENTWORKFLOWTYPE_INCOMINGCASH},
        {{"accept with an empty nym",
          with_nym(event(1, PAYMENTEVENTTYPE_ACCEPT), 0), ""}},
        {{"accept with a 116-byte nym",
          with_nym(event(1, PAYMENTEVENTTYPE_ACCEPT), 116), ""}},
        {{"accept with a 19-byte nym",
          with_nym(event(1, PAYMENTEVENTTYPE_ACCEPT), 19),
          l(1, "invalid nym size(19)")}},
        {{"accept with a 117-byte nym",
          with_nym(event(1, PAYMENTEVENTTYPE_ACCEPT), 117),
          l(1, "invalid nym size(117)")}},
        {{"complete with an empty nym",
          with_nym(event(1, PAYMENTEVENTTYPE_COMPLETE), 0),
          l(1, "unexpected nym present")}},
        {{"v2 acknowledge with a nym",
          with_nym(event(2, PAYMENTEVENTTYPE_ACKNOWLEDGE), 32),
          l(2, "unexpected nym present")},
         2,
         PAYMENTWORKFLOWTYPE_INTERNALTRANSFER},
        {{"version 4", event(4, PAYMENTEVENTTYPE_CREATE),
          l(4, "undefined version(4)"), 0}},
    };

    for (const auto& [row, workflowVersion, workflowType] : rows) {
        auto counts = Counts{{PAYMENTEVENTTYPE_CONVEY, 5}};
        expect_row(row, [&](const auto& record) {
            return check_event(record, workflowVersion, workflowType, counts);
        });
        // Only an accepted event is counted, once.
        auto expected = Counts{{PAYMENTEVENTTYPE_CONVEY, 5}};

        if (row.line_.empty()) { ++expected[row.record_.type()]; }

        EXPECT_EQ(counts, expected) << row.label_;
    }
}

TEST(PaymentEventValidator, AcceptedEventsAddUpInTheCallersCounts)
{
    auto counts = Counts{};
    const auto create =
        event(1, PAYMENTEVENTTYPE_CREATE, EVENTTRANSPORTMETHOD_NONE);
    const auto outgoing = PAYMENTWORKFLOWTYPE_OUTGOINGCHEQUE;

    EXPECT_TRUE(check_event(create, 1, outgoing, counts));
    EXPECT_TRUE(check_event(create, 1, outgoing, counts));
    EXPECT_TRUE(
        check_event(event(1, PAYMENTEVENTTYPE_CONVEY), 1, outgoing, counts));
    {
        auto output = Output{};
        EXPECT_FALSE(check_event(
            event(1, PAYMENTEVENTTYPE_CREATE, EVENTTRANSPORTMETHOD_OOB), 1,
            outgoing, counts));
    }

    EXPECT_EQ(
        counts,
        (Counts{{PAYMENTEVENTTYPE_CREATE, 2}, {PAYMENTEVENTTYPE_CONVEY, 1}}));
}

TEST(PaymentEventValidator, WrongEventTypeIsOneEntryWithTheDump)
{
    auto counts = Counts{};
    auto output = Output{};

    EXPECT_FALSE(check_event(
        event(1, PAYMENTEVENTTYPE_CANCEL), 1,
        PAYMENTWORKFLOWTYPE_INCOMINGCHEQUE, counts));

    const auto text = output.Text();
    EXPECT_NE(
        text.find("Invalid type. Workflow type: (2) Event type: (3)\ninput "
                  "object:\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(count(text, " * "), 1u) << text;
}
}  // namespace lumvex::protobuf::test
