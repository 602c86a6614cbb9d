#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/UnitAccountMap.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/UnitAccountMap.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto account_map() -> UnitAccountMap
{
    auto out = UnitAccountMap{};
    out.set_version(1);
    out.set_type(CITEMTYPE_BTC);
    out.set_unitdefinitionid(std::string(20, 'u'));
    out.set_accountid(std::string(116, 'a'));

    return out;
}
}  // namespace

TEST(UnitAccountMapValidator, VersionOne)
{
    using Map = UnitAccountMap;
    const auto rows = std::vector<Row<Map>>{
        {"valid", account_map(), ""},
        {"type 0, 116-byte unit, 20-byte account",
         changed(
             account_map(),
             [](auto& r) {
                 r.set_type(CITEMTYPE_ERROR);
                 r.set_unitdefinitionid(std::string(116, 'u'));
                 r.set_accountid(std::string(20, 'a'));
             }),
         ""},
        {"no unit",
         changed(account_map(), [](auto& r) { r.clear_unitdefinitionid(); }),
         line<Map>(1, "missing unitdefinitionid")},
        {"empty unit, before a bad account",
         changed(
             account_map(),
             [](auto& r) {
                 r.set_unitdefinitionid("");
                 r.clear_accountid();
             }),
         line<Map>(1, "missing unitdefinitionid")},
        {"19-byte unit",
         changed(
             account_map(),
             [](auto& r) { r.set_unitdefinitionid(std::string(19, 'u')); }),
         line<Map>(1, "invalid unitdefinitionid size(19)")},
        {"117-byte unit",
         changed(
             account_map(),
             [](auto& r) { r.set_unitdefinitionid(std::string(117, 'u')); }),
         line<Map>(1, "invalid unitdefinitionid size(117)")},
        {"no account",
         changed(account_map(), [](auto& r) { r.clear_accountid(); }),
         line<Map>(1, "missing accountid")},
        {"empty account",
         changed(account_map(), [](auto& r) { r.set_accountid(""); }),
         line<Map>(1, "missing accountid")},
        {"19-byte account",
         changed(
             account_map(),
             [](auto& r) { r.set_accountid(std::string(19, 'a')); }),
         line<Map>(1, "invalid accountid size(19)")},
        {"117-byte account",
         changed(
             account_map(),
             [](auto& r) { r.set_accountid(std::string(117, 'a')); }),
         line<Map>(1, "invalid accountid size(117)")},
        {"version 2", changed(account_map(), [](auto& r) { r.set_version(2); }),
         line<Map>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
