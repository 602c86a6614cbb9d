// Feeds text to the address decoder. What must hold: nothing throws or
// aborts; a result with a payload has a style and at least one chain, and
// one without is the blank result; a P2PKH, P2SH, P2WPKH or Ethereum-style
// result encodes on each of its chains to text that decodes to the same
// payload and style, on a set of chains that holds that chain.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/Fuzz.hpp"
#include "lumvex/api/session/crypto/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/Address.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    using namespace lumvex::api::session::crypto::blockchain;
    using Style = lumvex::blockchain::crypto::AddressStyle;

    const auto& crypto = lumvex::test::CryptoLibrary::Get();
    auto input = lumvex::fuzz::Input{data, size};
    const auto text = std::string{input.RestText()};
    const auto decoded = decode_address(crypto, text);

    if (decoded.data_.empty()) {
        LUMVEX_FUZZ_CHECK(Style::Unknown == decoded.style_);
        LUMVEX_FUZZ_CHECK(decoded.chains_.empty());
        LUMVEX_FUZZ_CHECK(false == decoded.valid_);

        return 0;
    }

    LUMVEX_FUZZ_CHECK(Style::Unknown != decoded.style_);
    LUMVEX_FUZZ_CHECK(false == decoded.chains_.empty());

    switch (decoded.style_) {
    case Style::P2PKH:
    case Style::P2SH:
    case Style::P2WPKH:
    case Style::Ethereum: {
    } break;
    default: {
        return 0;
    }
    }

    for (const auto chain : decoded.chains_) {
        const auto again = encode_address(
            crypto, decoded.style_, chain, decoded.data_.Bytes());
        LUMVEX_FUZZ_CHECK(false == again.empty());
        const auto back = decode_address(crypto, again);
        LUMVEX_FUZZ_CHECK(back.data_.Bytes() == decoded.data_.Bytes());
        LUMVEX_FUZZ_CHECK(back.style_ == decoded.style_);
        LUMVEX_FUZZ_CHECK(back.chains_.contains(chain));
    }

    return 0;
}
