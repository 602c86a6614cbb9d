#pragma once

// What the payment code targets share: the library's crypto service with
// every provider and an object factory over it, built once per run, and the
// check that a code reads back from its own text and record.

#include <lumvex/protobuf/PaymentCode.pb.h>

#include <memory>

#include "fuzz/Fuzz.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

namespace lumvex::fuzz
{
// Codes made and read through one crypto service and object factory.
struct PaymentCodes
{
    const api::Crypto& crypto;
    const api::internal::Factory& factory;

    // Over the library's crypto service and an object factory of its own.
    static auto Get() -> const PaymentCodes&
    {
        // Reachable for the whole run, so never reported as a leak.
        static const auto* const objects =
            new std::shared_ptr<api::internal::Factory>{
                lumvex::factory::FactoryAPI(test::CryptoLibrary::Get())};
        static const auto out =
            PaymentCodes{test::CryptoLibrary::Get(), **objects};

        return out;
    }

    auto FromText(std::string_view text) const -> base::PaymentCode
    {
        return lumvex::factory::PaymentCode(crypto, factory, text);
    }
    auto FromRecord(const protobuf::PaymentCode& record) const
        -> base::PaymentCode
    {
        return lumvex::factory::PaymentCode(crypto, factory, record);
    }
    static auto Record(const base::PaymentCode& code) -> protobuf::PaymentCode
    {
        auto out = protobuf::PaymentCode{};
        code.Internal().SerializePublic(out);

        return out;
    }

    // A valid code is the code its text names and its record holds: both
    // read back to a code of the same version and nym id, with the same text
    // and record. A version 2 code read from text has no bitmessage fields,
    // whatever its text says, so one made with them differs from it there
    // and in its payment code id (made from all of its fields).
    auto CheckReadsBack(const base::PaymentCode& code) const -> void
    {
        const auto text = code.AsBase58();
        LUMVEX_FUZZ_CHECK(false == text.empty());
        const auto record = Record(code);
        const auto fromText = FromText(text);
        const auto fromRecord = FromRecord(record);
        const auto exact = (2U != code.Version());

        for (const auto* again : {&fromText, &fromRecord}) {
            LUMVEX_FUZZ_CHECK(again->Version() == code.Version());
            LUMVEX_FUZZ_CHECK(again->ID() == code.ID());
            LUMVEX_FUZZ_CHECK(again->AsBase58() == text);
        }

        LUMVEX_FUZZ_CHECK(fromRecord.Identifier() == code.Identifier());
        LUMVEX_FUZZ_CHECK(
            Record(fromRecord).SerializeAsString() ==
            record.SerializeAsString());

        if (exact) {
            LUMVEX_FUZZ_CHECK(fromText.Identifier() == code.Identifier());
            LUMVEX_FUZZ_CHECK(
                Record(fromText).SerializeAsString() ==
                record.SerializeAsString());
        }
    }
};
}  // namespace lumvex::fuzz
