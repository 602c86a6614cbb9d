// Feeds bytes to the object factory as a serialised peer address record,
// the form peers gossip and the peer database stores. What must hold: a
// refused record gives the blank address with a null id; an accepted one
// writes a record that reads back to the same id and display text and
// writes the same bytes again; its display text is printable ASCII, whatever
// bytes the record carried.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/network/blockchain/Address.internal.hpp"

namespace
{
using namespace lumvex;

struct State
{
    test::Service crypto{};
    std::shared_ptr<api::internal::Factory> factory{
        lumvex::factory::FactoryAPI(crypto)};
};

auto state() -> State&
{
    // Reachable for the whole run, so never reported as a leak.
    static auto* const out = new State{};

    return *out;
}

auto printable(std::string_view text) noexcept -> bool
{
    for (const auto c : text) {
        if ((0x20 > c) || (0x7E < c)) { return false; }
    }

    return true;
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    const auto& factory = state().factory->Self();
    const auto bytes =
        std::string_view{reinterpret_cast<const char*>(data), size};
    const auto address = factory.BlockchainAddress(bytes);

    if (false == address.IsValid()) {
        LUMVEX_FUZZ_CHECK(address.Internal().ID().empty());

        return 0;
    }

    const auto display = address.Display();
    LUMVEX_FUZZ_CHECK(printable(display));
    auto first = std::string{};

    if (false == address.Serialize(util::writer(first))) {
        // Only a time the record's unsigned seconds cannot hold is refused,
        // and a record never yields one.
        fuzz::Fail("an address read from a record does not write");
    }

    const auto again = factory.BlockchainAddress(first);
    LUMVEX_FUZZ_CHECK(again.IsValid());
    LUMVEX_FUZZ_CHECK(again.Internal().ID() == address.Internal().ID());
    LUMVEX_FUZZ_CHECK(again.Display() == display);
    auto second = std::string{};
    LUMVEX_FUZZ_CHECK(again.Serialize(util::writer(second)));
    LUMVEX_FUZZ_CHECK(first == second);

    return 0;
}
