#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageRoot.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageRoot.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto root(std::uint32_t version) -> StorageRoot
{
    auto out = StorageRoot{};
    out.set_version(version);
    out.set_items(std::string(32, 'i'));
    out.set_altlocation(true);
    out.set_lastgc(-5);
    out.set_gc(true);
    out.set_gcroot("");

    if (version >= 2u) { out.set_sequence(9); }

    return out;
}
}  // namespace

TEST(StorageRootValidator, VersionsOneToThree)
{
    auto rows = std::vector<Row<StorageRoot>>{
        {"v1 with a sequence of 0",
         changed(root(1), [](auto& r) { r.set_sequence(0); }),
         line<StorageRoot>(1, "unexpected sequence present")},
        {"v1 without the collection fields",
         changed(
             root(1),
             [](auto& r) {
                 r.clear_altlocation();
                 r.clear_lastgc();
                 r.clear_gc();
                 r.clear_gcroot();
             }),
         ""},
    };

    for (auto v = 1u; v <= 3u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"valid", root(v), ""},
                {"20-byte items",
                 changed(
                     root(v),
                     [](auto& r) { r.set_items(std::string(20, 'i')); }),
                 ""},
                {"116-byte items",
                 changed(
                     root(v),
                     [](auto& r) { r.set_items(std::string(116, 'i')); }),
                 ""},
                {"no items", changed(root(v), [](auto& r) { r.clear_items(); }),
                 line<StorageRoot>(v, "missing items")},
                {"empty items",
                 changed(root(v), [](auto& r) { r.set_items(""); }),
                 line<StorageRoot>(v, "missing items")},
                {"19-byte items",
                 changed(
                     root(v),
                     [](auto& r) { r.set_items(std::string(19, 'i')); }),
                 line<StorageRoot>(v, "invalid items size(19)")},
                {"117-byte items",
                 changed(
                     root(v),
                     [](auto& r) { r.set_items(std::string(117, 'i')); }),
                 line<StorageRoot>(v, "invalid items size(117)")},
            });

        if (v >= 2u) {
            rows.insert(
                rows.end(),
                {
                    {"negative sequence",
                     changed(root(v), [](auto& r) { r.set_sequence(-1); }), ""},
                    {"no sequence",
                     changed(root(v), [](auto& r) { r.clear_sequence(); }),
                     line<StorageRoot>(v, "missing sequence")},
                });
        }
    }

    rows.push_back(
        {"version 4", changed(root(3), [](auto& r) { r.set_version(4); }),
         line<StorageRoot>(4, "undefined version(4)"), 0});

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
