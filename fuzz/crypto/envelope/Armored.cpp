// Armored text from outside. The first byte picks how the rest arrives: as a
// text to cut a body out of (LoadFromString, escaped or not, with the begin
// texts callers pass) or as a body set directly. Must hold: a refusal is a
// false answer; a body that decodes re-armors (SetData) to a body that
// decodes to the same bytes, and its framed text (WriteArmoredString) loads
// back to a body that decodes to the same bytes again.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/armored/Armored.hpp"
#include "fuzz/Fuzz.hpp"
#include "Session.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/util/Pimpl.hpp"
#include "lvx/common/String.internal.hpp"

namespace
{
using namespace lumvex;

auto crypto_service() -> const api::Crypto&
{
    return fuzz::session().Context();
}

auto text(std::string_view value) -> util::Pimpl<lvx::String>
{
    return lvx::String::Factory(value.data(), value.size());
}

auto decoded(const Armored& armored) -> std::string
{
    auto bytes = base::ByteArray{};

    if (false == armored.GetData(bytes, true)) { return "(refused)"; }

    return std::string{bytes.Bytes()};
}
}  // namespace

extern "C" auto LLVMFuzzerInitialize(int*, char***) -> int
{
    (void)crypto_service();

    return 0;
}

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = fuzz::Input{data, size};
    const auto how = input.Byte();
    const auto escaped = 0u != (how & 0x01u);
    const auto* begin = (0u != (how & 0x02u))   ? lv_begin_armored_
                        : (0u != (how & 0x04u)) ? ""
                                                : "-----BEGIN";
    const auto rest = std::string{input.RestText()};
    auto armored = Armored::Factory(crypto_service());

    if (0u != (how & 0x08u)) {
        armored->Set(rest.c_str());
    } else {
        auto in = text(rest);

        if (false == armored->LoadFromString(in, escaped, begin)) { return 0; }
    }

    auto bytes = base::ByteArray{};

    if (false == armored->GetData(bytes, true)) { return 0; }

    // Only an empty body decodes to nothing.
    LUMVEX_FUZZ_CHECK(bytes.empty() == (0u == armored->GetLength()));

    const auto again =
        util::Pimpl<Armored>{lumvex::Factory::Armored(crypto_service(), bytes)};
    LUMVEX_FUZZ_CHECK(decoded(again.get()) == std::string{bytes.Bytes()});

    auto framed = text({});

    if (again->WriteArmoredString(framed, "DATA", escaped)) {
        auto loaded = Armored::Factory(crypto_service());
        LUMVEX_FUZZ_CHECK(
            loaded->LoadFromString(framed, escaped, "-----BEGIN"));
        LUMVEX_FUZZ_CHECK(decoded(loaded.get()) == std::string{bytes.Bytes()});
    }

    return 0;
}
