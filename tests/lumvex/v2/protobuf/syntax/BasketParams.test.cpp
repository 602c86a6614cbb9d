#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BasketItem.pb.h"
#include "lumvex/protobuf/BasketParams.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BasketItem.hpp"
#include "lumvex/v2/protobuf/syntax/check/BasketParams.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto basket_item(char unit) -> BasketItem
{
    auto out = BasketItem{};
    out.set_version(1);
    out.set_weight(10);
    out.set_unit(std::string(32, unit));
    out.set_account(std::string(32, 'a'));

    return out;
}

// A basket of two units.
auto basket() -> BasketParams
{
    auto out = BasketParams{};
    out.set_version(1);
    out.set_weight(1);
    *out.add_item() = basket_item('x');
    *out.add_item() = basket_item('y');

    return out;
}
}  // namespace

TEST(BasketItemValidator, WeightUnitAndAccount)
{
    using Record = BasketItem;
    const auto rows = std::vector<Row<Record>>{
        {"an item", basket_item('x'), ""},
        {"weight 0",
         changed(basket_item('x'), [](auto& r) { r.set_weight(0); }), ""},
        {"unit of 20 bytes",
         changed(
             basket_item('x'),
             [](auto& r) { r.set_unit(std::string(20, 'u')); }),
         ""},
        {"unit and account of 500 bytes",
         changed(
             basket_item('x'),
             [](auto& r) {
                 r.set_unit(std::string(500, 'u'));
                 r.set_account(std::string(500, 'a'));
             }),
         ""},
        {"no weight and no unit",
         changed(
             basket_item('x'),
             [](auto& r) {
                 r.clear_weight();
                 r.clear_unit();
             }),
         line<Record>(1, "missing weight")},
        {"no unit", changed(basket_item('x'), [](auto& r) { r.clear_unit(); }),
         line<Record>(1, "missing unit")},
        {"unit of 19 bytes",
         changed(
             basket_item('x'),
             [](auto& r) { r.set_unit(std::string(19, 'u')); }),
         line<Record>(1, "invalid unit(" + std::string(19, 'u') + ")")},
        {"no account",
         changed(basket_item('x'), [](auto& r) { r.clear_account(); }),
         line<Record>(1, "missing account")},
        {"account of 19 bytes",
         changed(
             basket_item('x'),
             [](auto& r) { r.set_account(std::string(19, 'a')); }),
         line<Record>(1, "invalid account(" + std::string(19, 'a') + ")")},
        {"version 2",
         changed(basket_item('x'), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        auto units = BasketItemMap{};
        expect_row(row, [&](const auto& record) {
            return check(util::LogError(), record, units);
        });
    }
}

TEST(BasketItemValidator, CountsItsUnit)
{
    auto output = Output{};
    auto units = BasketItemMap{};
    EXPECT_TRUE(check(util::LogError(), basket_item('x'), units));
    EXPECT_TRUE(check(util::LogError(), basket_item('x'), units));
    EXPECT_TRUE(check(util::LogError(), basket_item('y'), units));
    // An undefined version leaves the map alone.
    EXPECT_FALSE(check(
        util::LogError(),
        changed(basket_item('z'), [](auto& r) { r.set_version(2); }), units));

    EXPECT_EQ(
        units, (BasketItemMap{
                   {std::string(32, 'x'), 2u},
                   {std::string(32, 'y'), 1u}}));
}

TEST(BasketParamsValidator, WeightItemsAndDuplicates)
{
    using Record = BasketParams;
    const auto rows = std::vector<Row<Record>>{
        {"a basket", basket(), ""},
        {"weight 0", changed(basket(), [](auto& r) { r.set_weight(0); }), ""},
        {"no weight, bad items",
         changed(
             basket(),
             [](auto& r) {
                 r.clear_weight();
                 r.mutable_item(0)->clear_unit();
             }),
         line<Record>(1, "missing weight")},
        {"no items", changed(basket(), [](auto& r) { r.clear_item(); }),
         line<Record>(1, "missing item")},
        {"item without an account",
         changed(basket(), [](auto& r) { r.mutable_item(1)->clear_account(); }),
         "verify version 1 lumvex::protobuf::BasketItem failed: missing "
         "account",
         2, line<Record>(1, "invalid item")},
        {"item of version 2",
         changed(basket(), [](auto& r) { r.mutable_item(0)->set_version(2); }),
         "verify version 2 lumvex.protobuf.BasketItem failed: version outside "
         "allowed range [1, 1](2)",
         2, line<Record>(1, "invalid item")},
        {"one unit twice",
         changed(basket(), [](auto& r) { *r.add_item() = basket_item('x'); }),
         line<Record>(1, "duplicate basket")},
        {"units differing in letter case",
         changed(basket(), [](auto& r) { *r.add_item() = basket_item('X'); }),
         ""},
        {"one unit twice, the second with a bad account",
         changed(
             basket(),
             [](auto& r) {
                 *r.add_item() = basket_item('x');
                 r.mutable_item(2)->set_account(std::string(19, 'a'));
             }),
         "verify version 1 lumvex::protobuf::BasketItem failed: invalid "
         "account(" +
             std::string(19, 'a') + ")",
         2, line<Record>(1, "invalid item")},
        {"version 2", changed(basket(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }

    // Nothing carries over from one basket to the next.
    EXPECT_TRUE(check(util::LogError(), basket()));
    EXPECT_TRUE(check(util::LogError(), basket()));
}
}  // namespace lumvex::protobuf::test
