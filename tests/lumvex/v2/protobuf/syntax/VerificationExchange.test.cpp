#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Claim.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/protobuf/VerificationOffer.pb.h"
#include "lumvex/protobuf/VerificationRequest.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationOffer.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationRequest.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
// A claim of the given version about the nym whose hash repeats 'r'.
auto recipient_claim(std::uint32_t version) -> Claim
{
    auto out = Claim{};
    out.set_version(version);
    *out.mutable_nym() = identifier('r');
    out.set_section(CONTACTSECTION_SCOPE);
    *out.mutable_item() = contact_item(1);

    return out;
}

auto offer(std::uint32_t version) -> VerificationOffer
{
    auto out = VerificationOffer{};
    out.set_version(version);
    *out.mutable_offeringnym() = identifier('o');
    *out.mutable_recipientnym() = identifier('r');
    *out.mutable_claim() = recipient_claim(6);
    *out.mutable_verification() = verification_item(false);

    return out;
}

auto request() -> VerificationRequest
{
    auto out = VerificationRequest{};
    out.set_version(4);
    *out.mutable_claim() = recipient_claim(1);

    return out;
}

constexpr auto claim_window =
    "verify version 7 lumvex.protobuf.Claim failed: version outside allowed "
    "range [1, 6](7)";
}  // namespace

TEST(VerificationOfferValidator, VersionsThreeAndFour)
{
    using Offer = VerificationOffer;
    auto rows = std::vector<Row<Offer>>{};

    for (const auto v : {3u, 4u}) {
        rows.insert(
            rows.end(),
            {
                {"valid", offer(v), ""},
                {"offered by its recipient, claim of version 1",
                 changed(
                     offer(v),
                     [](auto& r) {
                         *r.mutable_offeringnym() = identifier('r');
                         *r.mutable_claim() = recipient_claim(1);
                     }),
                 ""},
                {"recipient of another algorithm and type, same hash",
                 changed(
                     offer(v),
                     [](auto& r) {
                         r.mutable_recipientnym()->set_algorithm(2);
                         r.mutable_recipientnym()->set_type(3);
                     }),
                 ""},
                {"no offering nym and a claim of another nym",
                 changed(
                     offer(v),
                     [](auto& r) {
                         r.clear_offeringnym();
                         *r.mutable_claim()->mutable_nym() = identifier('x');
                     }),
                 line<Offer>(v, "missing offeringnym")},
                {"offering nym of version 2",
                 changed(
                     offer(v),
                     [](auto& r) { r.mutable_offeringnym()->set_version(2); }),
                 "verify version 2 lumvex.protobuf.Identifier failed: version "
                 "outside allowed range [1, 1](2)",
                 2, line<Offer>(v, "invalid offeringnym")},
                {"no recipient nym",
                 changed(offer(v), [](auto& r) { r.clear_recipientnym(); }),
                 line<Offer>(v, "missing recipientnym")},
                {"recipient nym without version",
                 changed(
                     offer(v),
                     [](auto& r) {
                         r.mutable_recipientnym()->clear_version();
                     }),
                 "missing version for lumvex.protobuf.Identifier", 2,
                 line<Offer>(v, "invalid recipientnym")},
                {"no claim",
                 changed(offer(v), [](auto& r) { r.clear_claim(); }),
                 line<Offer>(v, "missing claim")},
                {"claim of version 7",
                 changed(
                     offer(v),
                     [](auto& r) { r.mutable_claim()->set_version(7); }),
                 claim_window, 2, line<Offer>(v, "invalid claim")},
                {"claim without item",
                 changed(
                     offer(v),
                     [](auto& r) { r.mutable_claim()->clear_item(); }),
                 line<Claim>(6, "missing item"), 2,
                 line<Offer>(v, "invalid claim")},
                {"no verification",
                 changed(offer(v), [](auto& r) { r.clear_verification(); }),
                 line<Offer>(v, "missing verification")},
                {"offered item with an id",
                 changed(
                     offer(v),
                     [](auto& r) {
                         *r.mutable_verification()->mutable_id() =
                             identifier('i');
                     }),
                 line<VerificationItem>(1, "unexpected id present"), 2,
                 line<Offer>(v, "invalid verification")},
                {"offered item of version 2",
                 changed(
                     offer(v),
                     [](auto& r) { r.mutable_verification()->set_version(2); }),
                 "verify version 2 lumvex.protobuf.VerificationItem failed: "
                 "version outside allowed range [1, 1](2)",
                 2, line<Offer>(v, "invalid verification")},
                {"claim nym differs in one byte",
                 changed(
                     offer(v),
                     [](auto& r) {
                         auto hash = std::string(32, 'r');
                         hash[31] = 's';
                         r.mutable_claim()->mutable_nym()->set_hash(hash);
                     }),
                 line<Offer>(v, "claim nym does not match recipient nym")},
                {"claim nym differs in length only",
                 changed(
                     offer(v),
                     [](auto& r) {
                         r.mutable_claim()->mutable_nym()->set_hash(
                             std::string(33, 'r'));
                     }),
                 line<Offer>(v, "claim nym does not match recipient nym")},
            });
    }

    for (const auto v : {1u, 2u, 5u, 20u}) {
        rows.push_back(
            {"version " + std::to_string(v),
             changed(offer(3), [&](auto& r) { r.set_version(v); }),
             line<Offer>(v, "undefined version(" + std::to_string(v) + ")"),
             0});
    }

    expect_checked_rows(rows);

    expect_row(
        Row<Offer>{
            "version 2 under the version-3 rules",
            changed(offer(3), [](auto& r) { r.set_version(2); }),
            line<Offer>(
                2, "allowed offeringnym version not defined for version(2)")},
        [](const auto& record) { return version_3(record, util::LogError()); });
}

TEST(VerificationRequestValidator, VersionFour)
{
    using Request = VerificationRequest;
    auto rows = std::vector<Row<Request>>{
        {"valid", request(), ""},
        {"claim of version 6",
         changed(
             request(),
             [](auto& r) { *r.mutable_claim() = recipient_claim(6); }),
         ""},
        {"no claim", changed(request(), [](auto& r) { r.clear_claim(); }),
         line<Request>(4, "missing claim")},
        {"claim of version 7",
         changed(request(), [](auto& r) { r.mutable_claim()->set_version(7); }),
         claim_window, 2, line<Request>(4, "invalid claim")},
        {"claim without nym",
         changed(request(), [](auto& r) { r.mutable_claim()->clear_nym(); }),
         line<Claim>(1, "missing nym"), 2, line<Request>(4, "invalid claim")},
    };

    for (const auto v : {1u, 3u, 5u, 20u}) {
        rows.push_back(
            {"version " + std::to_string(v),
             changed(request(), [&](auto& r) { r.set_version(v); }),
             line<Request>(v, "undefined version(" + std::to_string(v) + ")"),
             0});
    }

    expect_checked_rows(rows);

    expect_row(
        Row<Request>{
            "version 5 under the version-4 rules",
            changed(request(), [](auto& r) { r.set_version(5); }),
            line<Request>(
                5, "allowed claim version not defined for version(5)")},
        [](const auto& record) { return version_4(record, util::LogError()); });
}
}  // namespace lumvex::protobuf::test
