#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/OutBailment.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/OutBailment.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto outbailment(std::uint32_t version) -> OutBailment
{
    auto out = OutBailment{};
    out.set_version(version);
    *out.mutable_unitid() = identifier('u');
    *out.mutable_serverid() = identifier('s');
    out.set_amount("");
    out.set_instructions("");

    return out;
}

auto with_payment(OutBailment record) -> OutBailment
{
    record.add_payment("bc1q-payment-details");

    return record;
}
}  // namespace

TEST(OutBailmentValidator, VersionFiveAllowsPaymentDetails)
{
    auto rows = std::vector<Row<OutBailment>>{};

    for (auto v = 1u; v <= 4u; ++v) {
        const auto l = [v](const char* text) {
            return line<OutBailment>(v, text);
        };
        auto old = identifier('u');
        old.set_version(2);
        rows.insert(
            rows.end(),
            {
                {"empty amount and instructions", outbailment(v), ""},
                {"a payment", with_payment(outbailment(v)),
                 l("unexpected payment present")},
                {"no unit nor amount",
                 changed(
                     outbailment(v),
                     [](auto& r) {
                         r.clear_unitid();
                         r.clear_amount();
                     }),
                 l("missing unitid")},
                {"unit of version 2",
                 changed(
                     outbailment(v),
                     [&](auto& r) { *r.mutable_unitid() = old; }),
                 "verify version 2 lumvex.protobuf.Identifier failed: version "
                 "outside allowed range [1, 1](2)",
                 2, l("invalid unitid")},
                {"no notary",
                 changed(outbailment(v), [](auto& r) { r.clear_serverid(); }),
                 l("missing serverid")},
                {"notary with a long hash",
                 changed(
                     outbailment(v),
                     [](auto& r) {
                         r.mutable_serverid()->set_hash(std::string(65, 'x'));
                     }),
                 line<Identifier>(1, "hash too long"), 2,
                 l("invalid serverid")},
                {"no amount",
                 changed(outbailment(v), [](auto& r) { r.clear_amount(); }),
                 l("missing amount")},
                {"no instructions",
                 changed(
                     outbailment(v), [](auto& r) { r.clear_instructions(); }),
                 l("missing instructions")},
            });
    }

    const auto l = [](const char* text) { return line<OutBailment>(5, text); };
    rows.insert(
        rows.end(),
        {
            {"v5", outbailment(5), ""},
            {"v5 payments", with_payment(with_payment(outbailment(5))), ""},
            {"v5 no amount",
             changed(
                 with_payment(outbailment(5)),
                 [](auto& r) { r.clear_amount(); }),
             l("missing amount")},
            {"v5 no notary",
             changed(outbailment(5), [](auto& r) { r.clear_serverid(); }),
             l("missing serverid")},
            {"version 6", outbailment(6),
             line<OutBailment>(6, "undefined version(6)"), 0},
            {"version 20", outbailment(20),
             line<OutBailment>(20, "undefined version(20)"), 0},
        });

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
