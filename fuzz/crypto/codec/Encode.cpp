// Feeds text to the encoding front end's decoders, one chosen by the first
// byte: Base58Check, Base64 and Z85. What must hold: none throws or aborts;
// a decoded payload encodes to a text that decodes to the same payload (for
// Base58Check and Z85, to the very text read, once Base58Check's foreign
// characters are dropped); a refused text writes nothing; no payload is
// longer than its text can hold.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"

namespace
{
auto crypto() -> lumvex::test::Service&
{
    // Reachable for the whole run, so never reported as a leak.
    static auto* const service = new lumvex::test::Service{};

    return *service;
}

auto base58check(std::string_view text) -> void
{
    const auto& encode = crypto().Encode();
    auto payload = std::string{};

    if (false ==
        encode.Base58CheckDecode(text, lumvex::util::writer(payload))) {
        LUMVEX_FUZZ_CHECK(payload.empty());

        return;
    }

    LUMVEX_FUZZ_CHECK(payload.size() <= text.size());

    if (payload.empty()) { return; }

    auto again = std::string{};
    LUMVEX_FUZZ_CHECK(
        encode.Base58CheckEncode(payload, lumvex::util::writer(again)));
    LUMVEX_FUZZ_CHECK(again == crypto().InternalEncode().SanatizeBase58(text));
}

auto base64(std::string_view text) -> void
{
    const auto& encode = crypto().Encode();
    auto payload = std::string{};

    if (false == encode.Base64Decode(text, lumvex::util::writer(payload))) {
        LUMVEX_FUZZ_CHECK(payload.empty());

        return;
    }

    // Four characters give three bytes.
    LUMVEX_FUZZ_CHECK(payload.size() <= (text.size() / 4U + 1U) * 3U);
    LUMVEX_FUZZ_CHECK(false == payload.empty());
    auto again = std::string{};
    LUMVEX_FUZZ_CHECK(
        encode.Base64Encode(payload, lumvex::util::writer(again)));
    auto back = std::string{};
    LUMVEX_FUZZ_CHECK(encode.Base64Decode(again, lumvex::util::writer(back)));
    LUMVEX_FUZZ_CHECK(back == payload);
}

auto z85(std::string_view text) -> void
{
    const auto& encode = crypto().Encode();
    auto payload = std::string{};

    if (false == encode.Z85Decode(text, lumvex::util::writer(payload))) {
        LUMVEX_FUZZ_CHECK(payload.empty());

        return;
    }

    LUMVEX_FUZZ_CHECK(payload.size() * 5U == text.size() * 4U);
    auto again = std::string{};
    LUMVEX_FUZZ_CHECK(encode.Z85Encode(payload, lumvex::util::writer(again)));
    LUMVEX_FUZZ_CHECK(again == text);
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto which = input.Byte() % 3U;
    const auto text = input.RestText();

    switch (which) {
    case 0: {
        base58check(text);
    } break;
    case 1: {
        base64(text);
    } break;
    default: {
        z85(text);
    } break;
    }

    return 0;
}
