// Feeds text to the HD front end's extended-key readers: the strict BIP-32
// parser (ParseExtendedKey) and the lenient private and public readers. What
// must hold: a key the strict parser takes writes back to exactly the text
// read; what the lenient readers take writes back to the text without its
// characters outside the Base58 alphabet; nothing throws or aborts.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.hpp"
#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/HD.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

namespace
{
using namespace lumvex;

auto hd() -> const api::crypto::internal::HD&
{
    return test::CryptoLibrary::Get().HD().Internal();
}

auto clean(std::string_view text) -> std::string
{
    return test::CryptoLibrary::Get().Encode().InternalEncode().SanatizeBase58(
        text);
}

auto strict(std::string_view text) -> void
{
    auto network = crypto::hd::Network{};
    auto depth = crypto::hd::Depth{};
    auto parent = crypto::hd::Fingerprint{};
    auto index = crypto::hd::Index{};
    auto chaincode = base::ByteArray{};
    auto key = factory::Secret(0);
    auto isPrivate = false;

    if (false ==
        hd().ParseExtendedKey(
            text, network, depth, parent, index, chaincode, key, isPrivate)) {
        return;
    }

    auto again = std::string{};
    const auto ok = isPrivate
                        ? hd().SerializePrivate(
                              network, depth, parent, index, chaincode.Bytes(),
                              key.Bytes(), util::writer(again))
                        : hd().SerializePublic(
                              network, depth, parent, index, chaincode.Bytes(),
                              key.Bytes(), util::writer(again));
    LUMVEX_FUZZ_CHECK(ok);
    LUMVEX_FUZZ_CHECK(again == text);
}

auto lenient(std::string_view text) -> void
{
    auto network = crypto::hd::Network{};
    auto depth = crypto::hd::Depth{};
    auto parent = crypto::hd::Fingerprint{};
    auto index = crypto::hd::Index{};
    auto chaincode = base::ByteArray{};
    auto secret = factory::Secret(0);
    auto again = std::string{};

    if (hd().DeserializePrivate(
            text, network, depth, parent, index, chaincode, secret)) {
        LUMVEX_FUZZ_CHECK(hd().SerializePrivate(
            network, depth, parent, index, chaincode.Bytes(), secret.Bytes(),
            util::writer(again)));
        LUMVEX_FUZZ_CHECK(again == clean(text));
    }

    auto point = base::ByteArray{};
    again.clear();

    if (hd().DeserializePublic(
            text, network, depth, parent, index, chaincode, point)) {
        LUMVEX_FUZZ_CHECK(hd().SerializePublic(
            network, depth, parent, index, chaincode.Bytes(), point.Bytes(),
            util::writer(again)));
        LUMVEX_FUZZ_CHECK(again == clean(text));
    }
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto text = input.RestText();
    strict(text);
    lenient(text);

    return 0;
}
