// Reply bytes as the command-line client receives them, through the response
// maker.
//
// What must hold: the maker never throws and never ends the process; bytes it
// refuses give the blank response of type error. A response it accepts prints
// and writes itself; the written bytes go through the maker again to a
// response of the same type, cookie and session that writes the same bytes.
//
// Input: the whole input is the reply's bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Fuzz.hpp"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/rpc/message/Response.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/rpc/message/Response.factory.hpp"

namespace
{
using namespace lumvex;

auto written(const rpc::message::Response& in, std::string& out) -> bool
{
    auto record = protobuf::RPCResponse{};

    if (false == in.Serialize(record)) { return false; }

    LUMVEX_FUZZ_CHECK(record.SerializeToString(&out));

    return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size)
{
    auto alloc = util::alloc::Strategy{};
    const auto bytes =
        std::string_view{reinterpret_cast<const char*>(data), size};
    const auto response = factory::RPCResponse(bytes, alloc);

    if (rpc::message::CommandType::error == response.Type()) {
        LUMVEX_FUZZ_CHECK(0U == response.Version());

        return 0;
    }

    (void)response.Print();
    auto first = std::string{};

    if (false == written(response, first)) { return 0; }

    const auto again = factory::RPCResponse(first, alloc);
    LUMVEX_FUZZ_CHECK(again.Type() == response.Type());
    LUMVEX_FUZZ_CHECK(again.Cookie() == response.Cookie());
    LUMVEX_FUZZ_CHECK(again.Session() == response.Session());
    auto second = std::string{};
    LUMVEX_FUZZ_CHECK(written(again, second));
    LUMVEX_FUZZ_CHECK(second == first);

    return 0;
}
