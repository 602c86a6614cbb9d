// Feeds text to the payment code reader. What must hold: a code read keeps
// exactly the text it was read from, a text that holds only characters of the
// Base58 alphabet; a valid code's record reads back as the same code, whose
// own text and record read back alike; text that is no code gives the blank code; nothing throws or
// aborts.

#include <cstddef>
#include <cstdint>

#include "lumvex/v2/crypto/codec/Base58.hpp"
#include "Common.hpp"

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto text = input.RestText();
    const auto& codes = lumvex::fuzz::PaymentCodes::Get();
    const auto code = codes.FromText(text);

    if (0U == code.Version()) {
        LUMVEX_FUZZ_CHECK(code.AsBase58().empty());
        LUMVEX_FUZZ_CHECK(false == code.IsValid());

        return 0;
    }

    LUMVEX_FUZZ_CHECK(code.AsBase58() == text);
    LUMVEX_FUZZ_CHECK(bitcoin_base58::IsBase58(text));

    if (false == code.IsValid()) { return 0; }

    // The record holds the code's fields, not its text: for versions 1 and
    // 2 it leaves out feature bits other than bitmessage, reserved bytes and
    // (for version 2) bitmessage, so only the code it reads back as must be
    // the same. Versions 3 and 5 have no such bytes.
    const auto fromRecord = codes.FromRecord(codes.Record(code));
    LUMVEX_FUZZ_CHECK(fromRecord.Version() == code.Version());
    LUMVEX_FUZZ_CHECK(fromRecord.ID() == code.ID());
    LUMVEX_FUZZ_CHECK(fromRecord.Identifier() == code.Identifier());

    if (code.Version() >= 3U) {
        LUMVEX_FUZZ_CHECK(fromRecord.AsBase58() == text);
    }

    codes.CheckReadsBack(fromRecord);

    return 0;
}
