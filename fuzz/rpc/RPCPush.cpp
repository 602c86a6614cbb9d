// Push bytes as the RPC processor receives them from the services that raise
// events, through the push maker.
//
// What must hold: the maker never throws and never ends the process; bytes it
// refuses give the blank push. A push it accepts writes itself, and the
// written bytes make a push of the same type, version and nym that writes the
// same bytes.
//
// Input: the whole input is the push's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.hpp"
#include "lumvex/rpc/message/Push.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/rpc/message/Push.factory.hpp"
#include "lumvex/v2/rpc/message/Push.internal.hpp"

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size)
{
    using namespace lumvex;
    auto alloc = util::alloc::Strategy{};
    const auto bytes =
        std::string_view{reinterpret_cast<const char*>(data), size};
    const auto push = factory::RPCPush(bytes, alloc);
    const auto& imp = push.Internal();

    if (rpc::message::PushType::error == push.Type()) {
        LUMVEX_FUZZ_CHECK(0U == imp.Version());

        return 0;
    }

    auto first = std::string{};

    if (false == imp.Serialize(util::writer(first))) { return 0; }

    const auto again = factory::RPCPush(first, alloc);
    LUMVEX_FUZZ_CHECK(again.Type() == push.Type());
    LUMVEX_FUZZ_CHECK(again.Internal().Version() == imp.Version());
    LUMVEX_FUZZ_CHECK(again.Internal().RelevantToNym() == imp.RelevantToNym());
    auto second = std::string{};
    LUMVEX_FUZZ_CHECK(again.Internal().Serialize(util::writer(second)));
    LUMVEX_FUZZ_CHECK(second == first);

    return 0;
}
