// Feeds text to the Bech32/Bech32m decoder and, for what it accepts, to the
// segwit address decoder with the decoded prefix. What must hold: a decoded
// text is the lower-case form of the text its prefix, values and variant
// encode to, which decodes to the same again; a segwit address decoded is the
// one the address encoder writes for its version and program.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/Fuzz.hpp"
#include "lumvex/v2/crypto/codec/Bech32.hpp"

namespace
{
auto lower(std::string text) -> std::string
{
    for (auto& c : text) {
        if (('A' <= c) && (c <= 'Z')) { c = static_cast<char>(c - 'A' + 'a'); }
    }

    return text;
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto text = std::string{input.RestText()};
    const auto decoded = bech32::decode(text);

    if (bech32::Encoding::invalid == decoded.encoding) { return 0; }

    const auto again =
        bech32::encode(decoded.hrp, decoded.data, decoded.encoding);
    LUMVEX_FUZZ_CHECK(again == lower(text));
    const auto back = bech32::decode(again);
    LUMVEX_FUZZ_CHECK(back.encoding == decoded.encoding);
    LUMVEX_FUZZ_CHECK(back.hrp == decoded.hrp);
    LUMVEX_FUZZ_CHECK(back.data == decoded.data);

    const auto [version, program] = segwit_addr::decode(decoded.hrp, text);

    if (version >= 0) {
        LUMVEX_FUZZ_CHECK(
            segwit_addr::encode(decoded.hrp, version, program) == lower(text));
    }

    return 0;
}
