#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/TaggedKey.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/TaggedKey.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto tagged_key() -> TaggedKey
{
    auto out = TaggedKey{};
    out.set_version(1);
    out.set_tag(7);
    out.set_type(AKEYTYPE_SECP256K1);
    *out.mutable_key() = symmetric_key(1);

    return out;
}
}  // namespace

TEST(TaggedKeyValidator, VersionOne)
{
    const auto rows = std::vector<Row<TaggedKey>>{
        {"valid", tagged_key(), ""},
        {"key of version 2, any tag and type",
         changed(
             tagged_key(),
             [](auto& r) {
                 *r.mutable_key() = symmetric_key(2);
                 r.set_tag(0);
                 r.clear_type();
             }),
         ""},
        {"no key", changed(tagged_key(), [](auto& r) { r.clear_key(); }),
         line<TaggedKey>(1, "missing key")},
        {"key of version 3",
         changed(
             tagged_key(), [](auto& r) { r.mutable_key()->set_version(3); }),
         "verify version 3 lumvex.protobuf.SymmetricKey failed: version "
         "outside "
         "allowed range [1, 2](3)",
         2, line<TaggedKey>(1, "invalid key")},
        {"key without size",
         changed(tagged_key(), [](auto& r) { r.mutable_key()->clear_size(); }),
         line<SymmetricKey>(1, "missing size"), 2,
         line<TaggedKey>(1, "invalid key")},
        {"ciphertext of version 2, innermost first",
         changed(
             tagged_key(),
             [](auto& r) { r.mutable_key()->mutable_key()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Ciphertext failed: version outside "
         "allowed range [1, 1](2)",
         3, line<SymmetricKey>(1, "invalid key")},
        {"version 2", changed(tagged_key(), [](auto& r) { r.set_version(2); }),
         line<TaggedKey>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);

    expect_row(
        Row<TaggedKey>{
            "version 2 under the version-1 rules",
            changed(tagged_key(), [](auto& r) { r.set_version(2); }),
            line<TaggedKey>(
                2, "allowed key version not defined for version(2)")},
        [](const auto& record) { return version_1(record, util::LogError()); });
}
}  // namespace lumvex::protobuf::test
