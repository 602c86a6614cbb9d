// Feeds bytes to the CompactSize decoder, one size after another until the
// bytes run out, as every Bitcoin-family parser reads them. Must hold: a
// decoded size re-encodes to exactly the bytes it was read from (only the
// shortest encoding is taken); a refusal names its fault and consumes at most
// one encoding; the buffer utilities' decoder agrees value for value.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Writer.hpp"

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size)
{
    using lumvex::network::blockchain::txo::CompactSize;
    using lumvex::network::blockchain::txo::DecodeCompactSize;

    auto view = std::string_view{reinterpret_cast<const char*>(data), size};

    while (false == view.empty()) {
        const auto before = view;
        auto why = std::string_view{};
        const auto value = DecodeCompactSize(view, why);
        const auto used = before.size() - view.size();
        LUMVEX_FUZZ_CHECK((0u < used) && (used <= 9u));

        auto shared = before;
        auto sharedValue = std::optional<std::uint64_t>{};

        try {
            sharedValue = lumvex::util::decode_compact_size(shared, "size");
        } catch (const std::runtime_error&) {
        }

        LUMVEX_FUZZ_CHECK(sharedValue == value);
        LUMVEX_FUZZ_CHECK(shared.size() == view.size());

        if (value.has_value()) {
            LUMVEX_FUZZ_CHECK(why.empty());
            const auto size = CompactSize{*value};
            LUMVEX_FUZZ_CHECK(size.Size() == used);
            auto out = std::string(size.Size(), '\0');
            LUMVEX_FUZZ_CHECK(size.Encode(
                lumvex::Writer{lumvex::WriteBuffer{out.data(), out.size()}}));
            LUMVEX_FUZZ_CHECK(out == before.substr(0u, used));
        } else {
            LUMVEX_FUZZ_CHECK(false == why.empty());
        }
    }

    return 0;
}
