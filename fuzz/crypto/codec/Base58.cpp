// Feeds text to the Base58 codec and to the encoding front end's Base58 and
// Base58Check decoders. What must hold: a text the codec decodes is the one
// text of the bytes it decodes to (apart from the whitespace the codec allows
// around it), and every text of the alphabet decodes; the front end's plain
// decoder takes exactly the texts of the alphabet up to its length limit and
// they encode back to themselves; its lenient Base58Check decoder reads a
// text as the one without its foreign characters, and the strict reading (a
// text of the alphabet alone) gives a payload whose text is the input.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/Fuzz.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/crypto/codec/Base58.hpp"

namespace
{
// The longest text the front end decodes.
constexpr auto front_end_limit = std::size_t{256};

auto crypto() -> lumvex::test::Service&
{
    // Reachable for the whole run, so never reported as a leak.
    static auto* const service = new lumvex::test::Service{};

    return *service;
}

auto trim(std::string_view text) -> std::string_view
{
    constexpr auto blanks = std::string_view{" \t\n\v\f\r"};
    const auto begin = text.find_first_not_of(blanks);

    if (begin == text.npos) { return {}; }

    const auto end = text.find_last_not_of(blanks);

    return text.substr(begin, end - begin + 1U);
}

auto codec(std::string_view text) -> void
{
    // The codec reads a NUL-terminated text: the input up to its first NUL.
    const auto owned = std::string{text};
    const auto read = std::string_view{owned.c_str()};
    auto bytes = std::vector<unsigned char>{0xAB};
    const auto ok = bitcoin_base58::DecodeBase58(owned.c_str(), bytes);

    if (bitcoin_base58::IsBase58(trim(read))) { LUMVEX_FUZZ_CHECK(ok); }

    if (ok) {
        const auto body = trim(read);
        LUMVEX_FUZZ_CHECK(bitcoin_base58::IsBase58(body));
        LUMVEX_FUZZ_CHECK(
            bitcoin_base58::EncodeBase58(
                bytes.data(), bytes.data() + bytes.size()) == body);
    } else {
        // A failed decode leaves the output alone.
        LUMVEX_FUZZ_CHECK((1U == bytes.size()) && (0xAB == bytes[0]));
    }
}

auto front_end(std::string_view text) -> void
{
    const auto& encode = crypto().Encode();
    auto plain = std::string{};
    const auto ok = encode.Base58Decode(text, lumvex::util::writer(plain));
    LUMVEX_FUZZ_CHECK(
        ok ==
        (bitcoin_base58::IsBase58(text) && (text.size() <= front_end_limit)));

    if (ok) {
        auto again = std::string{};
        LUMVEX_FUZZ_CHECK(
            encode.Base58Encode(plain, lumvex::util::writer(again)));
        LUMVEX_FUZZ_CHECK(again == text);
    }

    auto payload = std::string{};

    if (false ==
        encode.Base58CheckDecode(text, lumvex::util::writer(payload))) {
        return;
    }

    // An empty payload has no text of its own: the empty text and the
    // checksum of nothing both read as it.
    if (payload.empty()) { return; }

    const auto clean = crypto().InternalEncode().SanatizeBase58(text);
    auto again = std::string{};
    LUMVEX_FUZZ_CHECK(
        encode.Base58CheckEncode(payload, lumvex::util::writer(again)));
    LUMVEX_FUZZ_CHECK(again == clean);

    // What the strict readers take: the text as written.
    if (bitcoin_base58::IsBase58(text)) { LUMVEX_FUZZ_CHECK(again == text); }
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto text = input.RestText();
    codec(text);
    front_end(text);

    return 0;
}
