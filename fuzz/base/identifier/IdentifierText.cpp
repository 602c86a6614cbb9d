// Feeds text to the object factory's identifier readers ("lv" and
// Base58Check): the generic one and, chosen by the first byte, one of the
// typed kinds. What must hold: an identifier read with its hash writes back
// to exactly the text read, and reads back to the same algorithm, type,
// subtype and hash; a typed reader that keeps the text's type writes it back
// the same.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"

namespace
{
using namespace lumvex;
namespace id = base::identifier;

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

auto subtype(const base::Identifier& in) -> id::AccountSubtype
{
    return in.Internal().Get().subtype_;
}

auto typed(
    const api::internal::Factory& f,
    std::uint8_t which,
    std::string_view text) -> base::Identifier
{
    switch (which % 7U) {
    case 0: {
        return f.NymIDFromBase58(text);
    }
    case 1: {
        return f.NotaryIDFromBase58(text);
    }
    case 2: {
        return f.UnitIDFromBase58(text);
    }
    case 3: {
        return f.AccountIDFromBase58(text);
    }
    case 4: {
        return f.SeedIDFromBase58(text);
    }
    case 5: {
        return f.PaymentCodeIDFromBase58(text);
    }
    default: {
        return f.IdentifierFromBase58(text);
    }
    }
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto which = input.Byte();
    const auto text = input.RestText();
    const auto& f = *state().factory;
    const auto& crypto = state().crypto;
    const auto generic = f.IdentifierFromBase58(text);
    const auto kind = typed(f, which, text);

    // A typed reader gives a text of a generic identifier its kind's type
    // (and an account reads a subtype after its hash); a text of any other
    // type it reads as the generic reader does.
    if ((false == kind.empty()) && (kind.Type() == generic.Type())) {
        LUMVEX_FUZZ_CHECK(kind.AsBase58(crypto) == text);
    }

    if (generic.empty()) { return 0; }

    const auto again = generic.AsBase58(crypto);
    LUMVEX_FUZZ_CHECK(again == text);
    const auto back = f.IdentifierFromBase58(again);
    LUMVEX_FUZZ_CHECK(back.Type() == generic.Type());
    LUMVEX_FUZZ_CHECK(back.Algorithm() == generic.Algorithm());
    LUMVEX_FUZZ_CHECK(back.Bytes() == generic.Bytes());
    LUMVEX_FUZZ_CHECK(subtype(back) == subtype(generic));

    return 0;
}
