// EVM native quantities and the hexadecimal decoder.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/evm/Amount.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::style::evm
{
namespace
{
using namespace std::literals;

TEST(NativeQuantity, ToAndFromAmounts)
{
    struct Case
    {
        std::string text_;
        std::optional<std::string> decimal_;
    };

    for (const auto& c : std::vector<Case>{
             {"", "0"},
             {"0x", "0"},
             {"0X0", "0"},
             {"0xff", "255"},
             {"0xF", "15"},
             {"0xde0b6b3a7640000", "1000000000000000000"},
             {"de0b6b3a7640000", "1000000000000000000"},
             {"0x" + std::string(64, 'f'),
              "11579208923731619542357098500868790785326998466564056403945758"
              "4007913129639935"},
             {"0x1" + std::string(64, '0'), std::nullopt},
             {"0xfg", std::nullopt},
             {"0x-1", std::nullopt},
             {" 0x1", std::nullopt},
         }) {
        const auto amount = native_to_amount(c.text_);
        ASSERT_EQ(amount.has_value(), c.decimal_.has_value()) << c.text_;

        if (amount.has_value()) {
            EXPECT_EQ(amount->Decimal(), *c.decimal_) << c.text_;
        }
    }

    struct Out
    {
        base::Amount amount_;
        std::optional<std::string> text_;
    };

    for (const auto& c : std::vector<Out>{
             {base::Amount{0}, "0x0"},
             {base::Amount{255}, "0xff"},
             {base::Amount{4096}, "0x1000"},
             {*native_to_amount("0xde0b6b3a7640000"), "0xde0b6b3a7640000"},
             {base::Amount{-1}, std::nullopt},
         }) {
        auto text = std::string{};
        EXPECT_EQ(
            amount_to_native(c.amount_, util::writer(text)),
            c.text_.has_value());
        EXPECT_EQ(text, c.text_.value_or(""));
    }
}

TEST(DecodeHex, RightAlignedIntoTheOutput)
{
    struct Case
    {
        std::string text_;
        std::size_t size_;
        bool ok_;
        std::string hex_;
    };

    for (const auto& c : std::vector<Case>{
             {"abc", 2, true, "0abc"},
             {"abc", 1, false, "ee"},
             {"abc", 4, true, "ee ee 0abc"},
             {"0xABcd", 2, true, "abcd"},
             {"0x", 2, true, "eeee"},
             {"", 1, true, "ee"},
             {"1g", 2, false, "eeee"},
         }) {
        auto out = std::vector<std::byte>(c.size_, std::byte{0xee});
        EXPECT_EQ(lumvex::decode_hex(c.text_, out), c.ok_) << c.text_;
        auto expected = c.hex_;
        std::erase(expected, ' ');
        EXPECT_EQ(lumvex::test::Hex(out), expected) << c.text_;
    }

    EXPECT_EQ(
        lumvex::decode_hex(std::byte{'F'}, std::byte{'0'}), std::byte{0xf0});
    EXPECT_EQ(
        lumvex::decode_hex(std::byte{'0'}, std::byte{'a'}), std::byte{0x0a});
}
}  // namespace
}  // namespace lumvex::blockchain::style::evm
