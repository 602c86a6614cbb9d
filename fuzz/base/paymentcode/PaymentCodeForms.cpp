// Feeds the byte forms of a payment code, chosen by the first byte: the
// 80-byte binary form (as an unblinded notification gives it), the 34-byte
// form with a chain code, and the serialised record. What must hold: a valid
// code made from any of them reads back from its own text and record as the
// same code (so a version 3 code holds the chain code its key implies and no
// bitmessage fields); nothing throws or aborts.

#include <lumvex/protobuf/PaymentCode.pb.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "lumvex/v2/base/paymentcode/Preimage.hpp"
#include "Common.hpp"

namespace
{
using namespace lumvex;

auto view(std::span<const std::uint8_t> bytes) -> ReadView
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = fuzz::Input{data, size};
    const auto which = input.Byte() % 3U;
    const auto& codes = fuzz::PaymentCodes::Get();
    const auto code = [&]() -> base::PaymentCode {
        switch (which) {
        case 0: {
            const auto bytes = input.Bytes(80U);

            if (80U != bytes.size()) { return base::PaymentCode::Null(); }

            return lumvex::factory::PaymentCode(
                codes.crypto, codes.factory,
                base::paymentcode::BinaryPreimage{view(bytes)});
        }
        case 1: {
            const auto bytes = input.Bytes(34U);

            if (34U != bytes.size()) { return base::PaymentCode::Null(); }

            // BinaryPreimage_3 from its version and 33-byte key field.
            const auto preimage = base::paymentcode::BinaryPreimage_3{
                bytes[0], view(bytes.subspan(1U))};

            return lumvex::factory::PaymentCode(
                codes.crypto, codes.factory, preimage, view(input.Rest()));
        }
        default: {
            const auto bytes = input.Rest();
            auto record = protobuf::PaymentCode{};

            if (false == record.ParseFromArray(
                             bytes.data(), static_cast<int>(bytes.size()))) {
                return base::PaymentCode::Null();
            }

            return codes.FromRecord(record);
        }
        }
    }();

    if (code.IsValid()) { codes.CheckReadsBack(code); }

    return 0;
}
