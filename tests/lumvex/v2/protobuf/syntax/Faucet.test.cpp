#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/Faucet.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Faucet.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto faucet(std::uint32_t version, std::size_t addressSize) -> Faucet
{
    auto out = Faucet{};
    out.set_version(version);
    out.set_type(CITEMTYPE_BTC);
    out.set_address(std::string(addressSize, 'a'));

    return out;
}
}  // namespace

TEST(FaucetValidator, ChainFromTheContractSectionAndAnAddressOfAtMost116Bytes)
{
    const auto l = [](const char* text) { return line<Faucet>(4, text); };
    const auto rows = std::vector<Row<Faucet>>{
        {"bitcoin", faucet(4, 34), ""},
        {"116-byte address", faucet(4, 116), ""},
        {"empty address", faucet(4, 0), ""},
        {"no address",
         changed(faucet(4, 0), [](auto& r) { r.clear_address(); }), ""},
        {"117-byte address", faucet(4, 117), l("invalid address")},
        {"no chain", changed(faucet(4, 34), [](auto& r) { r.clear_type(); }),
         l("invalid chain")},
        {"error chain",
         changed(faucet(4, 34), [](auto& r) { r.set_type(CITEMTYPE_ERROR); }),
         l("invalid chain")},
        // A type of another section is no chain, and its address is not
        // looked at, however long.
        {"an email type with a long address",
         changed(faucet(4, 500), [](auto& r) { r.set_type(CITEMTYPE_EMAIL); }),
         l("invalid chain")},
        {"version 1", faucet(1, 34), line<Faucet>(1, "undefined version(1)"),
         0},
        {"version 3", faucet(3, 34), line<Faucet>(3, "undefined version(3)"),
         0},
        {"version 5", faucet(5, 34), line<Faucet>(5, "undefined version(5)"),
         0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
