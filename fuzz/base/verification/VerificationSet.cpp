// A VerificationSet record from outside (a nym's stored verification
// credential), read into a verification set whose every item id is checked.
// Must hold: a refused record is refused by a standard exception; a set that
// loads writes a record that loads again and writes the same bytes.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "FakeSession.hpp"
#include "fuzz/Fuzz.hpp"
#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Data.internal.hpp"

namespace
{
using namespace lumvex;

auto session() -> test::FakeSession&
{
    static auto out = test::FakeSession{};

    return out;
}

auto written(const base::web_of_trust::verification::Data& set) -> std::string
{
    auto out = protobuf::VerificationSet{};
    set.Internal().Serialize(true, out);

    return protobuf::to_string(out);
}
}  // namespace

extern "C" auto LLVMFuzzerInitialize(int*, char***) -> int
{
    (void)session();

    return 0;
}

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    const auto record =
        protobuf::Factory<protobuf::VerificationSet>(data, size);
    const auto& api = session().Self();
    const auto nym = session().SessionFactory().NymIDFromPreimage("owner");
    auto alloc = util::alloc::Strategy{};
    auto bytes = std::string{};

    try {
        bytes = written(factory::verification_data(api, nym, record, alloc));
    } catch (const std::exception&) {
        return 0;
    }

    const auto again = protobuf::Factory<protobuf::VerificationSet>(
        bytes.data(), bytes.size());
    LUMVEX_FUZZ_CHECK(
        written(factory::verification_data(api, nym, again, alloc)) == bytes);

    return 0;
}
