#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageNotary.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNotary.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto series(const std::string& notary) -> BlindedSeriesList
{
    auto out = BlindedSeriesList{};
    out.set_version(1);
    out.set_notary(notary);
    out.set_unit(std::string(32, 'u'));
    auto& item = *out.add_series();
    item.set_version(1);
    item.set_hash(std::string(32, 'h'));

    return out;
}

auto notary(std::uint32_t version) -> StorageNotary
{
    auto out = StorageNotary{};
    out.set_version(version);
    out.set_id(std::string(32, 'n'));
    *out.add_series() = series(out.id());
    *out.add_series() = series(out.id());

    return out;
}
}  // namespace

TEST(StorageNotaryValidator, VersionsOneAndTwo)
{
    using Record = StorageNotary;
    const auto other = std::string(32, 'o');
    auto rows = std::vector<Row<Record>>{
        {"version 3", changed(notary(2), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (auto v = 1u; v <= 2u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"two lists for the same unit", notary(v), ""},
                {"no series",
                 changed(notary(v), [](auto& r) { r.clear_series(); }), ""},
                {"bounds",
                 changed(
                     notary(v),
                     [](auto& r) {
                         r.clear_series();
                         r.set_id(std::string(116, 'n'));
                     }),
                 ""},
                {"no id", changed(notary(v), [](auto& r) { r.clear_id(); }),
                 line<Record>(v, "missing id")},
                {"empty id", changed(notary(v), [](auto& r) { r.set_id(""); }),
                 line<Record>(v, "missing id")},
                {"19-byte id",
                 changed(
                     notary(v),
                     [](auto& r) { r.set_id(std::string(19, 'n')); }),
                 line<Record>(v, "invalid id size(19)")},
                {"117-byte id",
                 changed(
                     notary(v),
                     [](auto& r) { r.set_id(std::string(117, 'n')); }),
                 line<Record>(v, "invalid id size(117)")},
                {"a list of another notary",
                 changed(
                     notary(v),
                     [&](auto& r) { *r.add_series() = series(other); }),
                 line<BlindedSeriesList>(
                     1, "Incorrect notary (" + other + ") expected (" +
                            std::string(32, 'n') + ")"),
                 2, line<Record>(v, "invalid series")},
                {"a list of version 2",
                 changed(
                     notary(v),
                     [](auto& r) { r.mutable_series(0)->set_version(2); }),
                 "verify version 2 lumvex.protobuf.BlindedSeriesList failed: "
                 "version outside allowed range [1, 1](2)",
                 2, line<Record>(v, "invalid series")},
            });
    }

    expect_checked_rows(rows);

    expect_row(
        Row<Record>{
            "version 3 under the shared rules",
            changed(notary(1), [](auto& r) { r.set_version(3); }),
            line<Record>(
                3, "allowed series version not defined for version(3)")},
        [](const auto& record) { return version_1(record, util::LogError()); });
}
}  // namespace lumvex::protobuf::test
