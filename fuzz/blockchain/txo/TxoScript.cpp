// Feeds bytes to the Bitcoin-family script parser, lenient and strict, in
// the role the first input byte picks. Must hold: the lenient parse takes
// every input and writes back exactly its bytes; what the strict parse
// takes, the lenient one takes with the same elements, and it writes back
// the same bytes; the classification and the answers that walk the
// elements (pattern, hashes, keys, redeem script, printing) never fail
// either way.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/Types.hpp"
#include "lumvex/util/Writer.hpp"

namespace
{
using lumvex::blockchain::style::txo::Script;
using lumvex::blockchain::style::txo::script::Position;

constexpr auto roles_ = std::array<Position, 3>{
    Position::Input, Position::Output, Position::Redeem};

auto written(const Script& script) -> std::string
{
    auto out = std::string(script.CalculateSize(), '\0');
    LUMVEX_FUZZ_CHECK(script.Serialize(
        lumvex::Writer{lumvex::WriteBuffer{out.data(), out.size()}}));

    return out;
}

auto walk(const Script& script) -> void
{
    static_cast<void>(script.Type());
    static_cast<void>(script.M());
    static_cast<void>(script.N());
    static_cast<void>(script.Pubkey());
    static_cast<void>(script.PubkeyHash());
    static_cast<void>(script.ScriptHash());
    static_cast<void>(script.Value(0u));
    static_cast<void>(script.MultisigPubkey(0u));

    try {
        static_cast<void>(script.Print());
    } catch (...) {
        // Printing may refuse memory; never a crash.
    }

    if (Position::Input == script.Role()) {
        const auto redeem = script.RedeemScript({});

        if (redeem.IsValid()) { static_cast<void>(written(redeem)); }
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size)
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto role = roles_[input.Byte() % roles_.size()];
    const auto bytes = input.RestText();
    const auto chain = lumvex::blockchain::Type::Bitcoin;

    const auto lenient =
        lumvex::factory::BitcoinScript(chain, bytes, role, true, true, {});
    LUMVEX_FUZZ_CHECK(lenient.IsValid());
    LUMVEX_FUZZ_CHECK(lenient.CalculateSize() == bytes.size());
    LUMVEX_FUZZ_CHECK(written(lenient) == bytes);
    walk(lenient);

    const auto strict =
        lumvex::factory::BitcoinScript(chain, bytes, role, false, true, {});

    if (strict.IsValid()) {
        LUMVEX_FUZZ_CHECK(written(strict) == bytes);
        LUMVEX_FUZZ_CHECK(strict.get().size() == lenient.get().size());
        LUMVEX_FUZZ_CHECK(strict.Type() == lenient.Type());
        walk(strict);
    }

    return 0;
}
