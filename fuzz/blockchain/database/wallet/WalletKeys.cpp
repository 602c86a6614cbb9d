// The stored byte forms of a chain's wallet tables read back from the
// environment's files: a block position (exactly 40 bytes), a pattern (an
// index and at least one element byte) and a subchain record (subchain,
// filter type, version and at least one subaccount byte). The whole input
// goes to each reader.
//
// Must hold: a refused input throws std::runtime_error with the reader's own
// text and nothing else; an accepted one keeps exactly the input's bytes,
// its fields are the little-endian values at their offsets, and a position
// decoded and encoded again gives the input back.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string_view>

#include "FakeSession.hpp"
#include "fuzz/Fuzz.hpp"
#include "lumvex/v2/blockchain/database/wallet/Pattern.hpp"
#include "lumvex/v2/blockchain/database/wallet/Position.hpp"
#include "lumvex/v2/blockchain/database/wallet/SubchainID.hpp"

namespace
{
namespace db = lumvex::blockchain::database::wallet::db;
using lumvex::blockchain::database::encoded::Position;

auto session() -> const lumvex::api::Session&
{
    static auto* out = new lumvex::test::FakeSession{};

    return out->Self();
}

auto little_endian(std::string_view bytes, std::size_t size) -> std::uint64_t
{
    auto out = std::uint64_t{0};

    for (auto i = std::size_t{0}; i < size; ++i) {
        out |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[i]))
               << (8U * i);
    }

    return out;
}

// Runs read; a refusal must be the runtime error with the given text.
template <typename Read>
auto refused_with(std::string_view text, Read&& read) -> bool
{
    try {
        read();

        return false;
    } catch (const std::runtime_error& e) {
        LUMVEX_FUZZ_CHECK(std::string_view{e.what()} == text);
    } catch (...) {
        lumvex::fuzz::Fail("another exception");
    }

    return true;
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    const auto bytes =
        std::string_view{reinterpret_cast<const char*>(data), size};

    const auto position = [&] {
        const auto read = Position{bytes};
        LUMVEX_FUZZ_CHECK(read.Encoded() == bytes);
        LUMVEX_FUZZ_CHECK(
            static_cast<std::uint64_t>(read.Height()) ==
            little_endian(bytes, 8));
        const auto& decoded = read.Decode();
        LUMVEX_FUZZ_CHECK(decoded.hash_.Bytes() == bytes.substr(8));
        LUMVEX_FUZZ_CHECK(Position{decoded}.Encoded() == bytes);
    };
    const auto positionRefused =
        refused_with("Input byte range incorrect for Position", position);
    LUMVEX_FUZZ_CHECK(positionRefused == (Position::size_ != size));

    const auto pattern = [&] {
        const auto read = db::Pattern{bytes};
        LUMVEX_FUZZ_CHECK(read.Bytes() == bytes);
        LUMVEX_FUZZ_CHECK(read.Index() == little_endian(bytes, 4));
        const auto element = db::to_element(read);
        LUMVEX_FUZZ_CHECK(element.size() + 4U == size);
    };
    const auto patternRefused =
        refused_with("Input byte range too small for Pattern", pattern);
    LUMVEX_FUZZ_CHECK(patternRefused == (size <= 4U));

    const auto record = [&] {
        const auto read = db::SubchainID{bytes};
        LUMVEX_FUZZ_CHECK(read.Bytes() == bytes);
        LUMVEX_FUZZ_CHECK(
            static_cast<std::uint8_t>(read.Type()) ==
            static_cast<std::uint8_t>(bytes[0]));
        LUMVEX_FUZZ_CHECK(
            read.SubaccountID(session()).Bytes() == bytes.substr(9));
    };
    const auto recordRefused =
        refused_with("Input byte range too small for SubchainID", record);
    LUMVEX_FUZZ_CHECK(recordRefused == (size <= db::SubchainID::fixed_));

    return 0;
}
