#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/CashEnums.pb.h"
#include "lumvex/protobuf/LucreTokenData.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/LucreTokenData.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
struct Parts
{
    bool prototokens_{false};
    bool signature_{false};
    bool spendable_{false};
};

auto token(Parts parts, std::uint32_t version = 1) -> LucreTokenData
{
    auto out = LucreTokenData{};
    out.set_version(version);

    if (parts.prototokens_) {
        *out.mutable_privateprototoken() = ciphertext();
        *out.mutable_publicprototoken() = ciphertext();
    }

    if (parts.signature_) { out.set_signature("mint signature"); }

    if (parts.spendable_) { *out.mutable_spendable() = ciphertext(); }

    return out;
}

auto with_key(Ciphertext value) -> Ciphertext
{
    *value.mutable_key() = symmetric_key(1);

    return value;
}

struct TokenRow
{
    Row<LucreTokenData> row_;
    TokenState state_;
};
}  // namespace

TEST(LucreTokenDataValidator, WhatATokenHoldsFollowsItsState)
{
    const auto l = [](const std::string& text) {
        return line<LucreTokenData>(1, text);
    };
    const auto blinded = token({true, false, false});
    const auto signed_ = token({true, true, false});
    const auto ready = token({false, false, true});
    auto rows = std::vector<TokenRow>{
        {{"blinded", blinded, ""}, TOKENSTATE_BLINDED},
        {{"blinded with a signature", signed_,
          l("unexpected signature present")},
         TOKENSTATE_BLINDED},
        {{"blinded with a spendable token", token({true, false, true}),
          l("unexpected spendable present")},
         TOKENSTATE_BLINDED},
        {{"blinded without private prototoken",
          changed(blinded, [](auto& r) { r.clear_privateprototoken(); }),
          l("missing privateprototoken")},
         TOKENSTATE_BLINDED},
        {{"blinded without public prototoken",
          changed(blinded, [](auto& r) { r.clear_publicprototoken(); }),
          l("missing publicprototoken")},
         TOKENSTATE_BLINDED},
        {{"blinded with a keyed private prototoken",
          changed(
              blinded,
              [](auto& r) {
                  *r.mutable_privateprototoken() = with_key(ciphertext());
              }),
          line<Ciphertext>(1, "unexpected key present"), 2,
          l("invalid privateprototoken")},
         TOKENSTATE_BLINDED},
        {{"signed", signed_, ""}, TOKENSTATE_SIGNED},
        {{"signed with an empty signature",
          changed(signed_, [](auto& r) { r.set_signature(""); }), ""},
         TOKENSTATE_SIGNED},
        {{"signed without signature", blinded, l("missing signature")},
         TOKENSTATE_SIGNED},
        {{"signed with a keyed public prototoken",
          changed(
              signed_,
              [](auto& r) {
                  *r.mutable_publicprototoken() = with_key(ciphertext());
              }),
          line<Ciphertext>(1, "unexpected key present"), 2,
          l("invalid publicprototoken")},
         TOKENSTATE_SIGNED},
        {{"signed with a spendable token", token({true, true, true}),
          l("unexpected spendable present")},
         TOKENSTATE_SIGNED},
        {{"expired, empty", token({}), ""}, TOKENSTATE_EXPIRED},
        {{"expired, only a signature", token({false, true, false}), ""},
         TOKENSTATE_EXPIRED},
        {{"expired, everything", token({true, true, true}), ""},
         TOKENSTATE_EXPIRED},
        {{"expired with a spendable of version 2",
          changed(
              ready, [](auto& r) { r.mutable_spendable()->set_version(2); }),
          "verify version 2 lumvex.protobuf.Ciphertext failed: version outside "
          "allowed range [1, 1](2)",
          2, l("invalid spendable")},
         TOKENSTATE_EXPIRED},
        {{"error state", blinded, l("Invalid state(0)")}, TOKENSTATE_ERROR},
        {{"state 6", blinded, l("Invalid state(6)")},
         static_cast<TokenState>(6)},
        {{"state -1", blinded, l("Invalid state(-1)")},
         static_cast<TokenState>(-1)},
        {{"version 2", token({true, false, false}, 2),
          line<LucreTokenData>(2, "undefined version(2)"), 0},
         TOKENSTATE_BLINDED},
        {{"version 20, whatever the state", token({}, 20),
          line<LucreTokenData>(20, "undefined version(20)"), 0},
         TOKENSTATE_ERROR},
    };

    // Ready and spent tokens accept the same records.
    for (const auto state : {TOKENSTATE_READY, TOKENSTATE_SPENT}) {
        rows.insert(
            rows.end(),
            {
                {{"ready or spent", ready, ""}, state},
                {{"ready or spent, still holding a prototoken and no spendable",
                  token({true, false, false}),
                  l("unexpected privateprototoken present")},
                 state},
                {{"ready or spent with a public prototoken",
                  changed(
                      ready,
                      [](auto& r) {
                          *r.mutable_publicprototoken() = ciphertext();
                      }),
                  l("unexpected publicprototoken present")},
                 state},
                {{"ready or spent with a signature", token({false, true, true}),
                  l("unexpected signature present")},
                 state},
                {{"ready or spent without spendable", token({}),
                  l("missing spendable")},
                 state},
                {{"ready or spent with a spendable of version 2",
                  changed(
                      ready,
                      [](auto& r) { r.mutable_spendable()->set_version(2); }),
                  "verify version 2 lumvex.protobuf.Ciphertext failed: version "
                  "outside allowed range [1, 1](2)",
                  2, l("invalid spendable")},
                 state},
            });
    }

    for (const auto& [row, state] : rows) {
        expect_row(row, [state = state](const auto& record) {
            return check_version(record, util::LogError(), 1, 20, state);
        });
    }
}

// The dump of a failing token hides the private prototoken and the
// spendable token.
TEST(LucreTokenDataValidator, FailureLogsNoPrivateToken)
{
    auto record = token({false, true, true});
    record.mutable_spendable()->set_data("spendable-token-secret");
    auto output = Output{};

    EXPECT_FALSE(
        check_version(record, util::LogError(), 1, 1, TOKENSTATE_READY));

    const auto text = output.Text();
    EXPECT_NE(text.find("unexpected signature present"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("spendable-token-secret"), std::string::npos) << text;
}
}  // namespace lumvex::protobuf::test
