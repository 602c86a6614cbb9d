#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto identifier(std::size_t hashSize) -> Identifier
{
    auto out = Identifier{};
    out.set_version(1);
    out.set_hash(std::string(hashSize, '\x07'));
    out.set_algorithm(2);
    out.set_type(3);

    return out;
}

auto with_version(Identifier record, std::uint32_t version) -> Identifier
{
    record.set_version(version);

    return record;
}
}  // namespace

TEST(IdentifierValidator, HashIsLimitedTo64Bytes)
{
    constexpr auto name =
        "verify version 1 lumvex::protobuf::Identifier failed: ";
    auto bare = Identifier{};
    bare.set_version(1);
    // The numbers are not the validator's business.
    auto odd = identifier(32);
    odd.set_algorithm(4'000'000'000u);
    odd.set_type(0);
    const auto rows = std::vector<Row<Identifier>>{
        {"32-byte hash", identifier(32), ""},
        {"64-byte hash", identifier(64), ""},
        {"empty hash", identifier(0), ""},
        {"no field but the version", bare, ""},
        {"any numbers", odd, ""},
        {"65-byte hash", identifier(65), std::string{name} + "hash too long"},
        {"version 2", with_version(identifier(32), 2),
         "verify version 2 lumvex::protobuf::Identifier failed: undefined "
         "version(2)",
         0},
        {"version 20", with_version(identifier(32), 20),
         "verify version 20 lumvex::protobuf::Identifier failed: undefined "
         "version(20)",
         0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
