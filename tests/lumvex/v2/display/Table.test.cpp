#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/display/Scale.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/display/Catalogue.hpp"
#include "lumvex/v2/display/Definition.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/DisplayDefinition.hpp"

namespace
{
using lumvex::base::Amount;
using lumvex::contract::unittype::UnitType;
using lumvex::display::GetDefinition;
using lumvex::display::Ratio;
using lumvex::display::Scale;
using enum UnitType;

constexpr auto unknown_ = static_cast<std::uint32_t>(Unknown);
constexpr auto nb_ = std::string_view{"\u202F"};

auto amount(std::string_view value) -> Amount
{
    return *Scale{}.Import(value);
}

auto text(const Amount& amount) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(amount.Serialize(lumvex::util::writer(out)));

    return out;
}

// Every value of the enumeration: 0 to 2182 and Unknown.
auto all_units() -> std::vector<UnitType>
{
    auto out = std::vector<UnitType>{};

    for (auto i = std::uint32_t{0}; i <= 2182u; ++i) {
        out.emplace_back(static_cast<UnitType>(i));
    }

    out.emplace_back(Unknown);

    return out;
}

auto is_unity(const lumvex::display::Definition& d) -> bool
{
    return &d == &lumvex::display::UnityDefinition();
}

TEST(DisplayTable, EveryDefinitionIsSelfConsistent)
{
    auto defined = 0;
    auto scales = 0;

    for (const auto unit : all_units()) {
        const auto& d = GetDefinition(unit);
        const auto value = static_cast<std::uint32_t>(unit);
        EXPECT_EQ(&d, &GetDefinition(unit)) << value;

        if (is_unity(d)) { continue; }

        ++defined;
        scales += static_cast<int>(d.ScaleCount());
        EXPECT_FALSE(d.ShortName().empty()) << value;
        ASSERT_GT(d.ScaleCount(), 0u) << value;
        EXPECT_LT(d.DefaultScale(), d.ScaleCount()) << value;
        ASSERT_LT(d.AtomicScale(), d.ScaleCount()) << value;
        const auto atomic_scale = d.Scale(d.AtomicScale());
        const auto atomic = atomic_scale.Ratios();
        ASSERT_EQ(atomic.size(), 1u) << value;
        const auto expected = (Regtest == unit) ? Ratio{10, 8} : Ratio{10, 0};
        EXPECT_EQ(atomic[0], expected) << value;
        auto names = std::set<std::string_view>{};

        for (auto i = 0u; i < d.ScaleCount(); ++i) {
            const auto scale = d.Scale(i);
            EXPECT_FALSE(d.ScaleName(i).empty()) << value;
            EXPECT_TRUE(names.insert(d.ScaleName(i)).second) << value;
            ASSERT_TRUE(scale.DefaultMaxDecimals().has_value()) << value;
            EXPECT_LE(*scale.DefaultMaxDecimals(), scale.MaximumDecimals())
                << value;
        }

        EXPECT_TRUE(lumvex::protobuf::check(
            lumvex::util::LogError(), d.Internal().Serialize()))
            << value;
    }

    EXPECT_EQ(defined, 2018);
    // 4,121 scale records; Base, Zksync, Optimism, Starknet and the three
    // sepolia chains show the 10 scales of Eth and Ethereum_sepolia, and
    // Tron_nile the 2 of Trx.
    EXPECT_EQ(scales, 4121 + 7 * 10 + 2);
}

TEST(DisplayTable, EveryUnitIsNamedOnceAndEveryRecordIsUsed)
{
    namespace catalogue = lumvex::display::catalogue;
    auto units = std::set<std::uint32_t>{};
    auto used = std::set<std::uint32_t>{};

    for (const auto& [unit, record] : catalogue::Rows()) {
        EXPECT_TRUE(units.insert(static_cast<std::uint32_t>(unit)).second)
            << static_cast<std::uint32_t>(unit);
        ASSERT_LT(record, catalogue::Definitions().size());
        used.insert(record);
    }

    EXPECT_EQ(used.size(), catalogue::Definitions().size());
    auto scales = std::size_t{0};

    for (const auto& record : catalogue::Definitions()) {
        EXPECT_EQ(record.first_scale_, scales) << record.short_name_;
        scales += record.scale_count_;
    }

    EXPECT_EQ(scales, catalogue::Scales().size());
}

TEST(DisplayTable, UnitsWithoutADefinitionGetUnity)
{
    for (const auto unit : {Error, Unknown, Eur, Custom, reserved1, Jpy}) {
        EXPECT_TRUE(is_unity(GetDefinition(unit)));
    }

    EXPECT_TRUE(is_unity(GetDefinition(static_cast<UnitType>(2183))));
    EXPECT_TRUE(is_unity(GetDefinition(static_cast<UnitType>(unknown_ - 1u))));
    EXPECT_EQ(GetDefinition(Eur).Format(amount("1234567.96")), "1,234,568");
}

TEST(DisplayTable, NamedRows)
{
    struct Case
    {
        UnitType unit;
        std::string_view short_name;
        std::uint32_t scales;
        std::uint32_t default_scale;
        std::string_view default_name;
        std::uint32_t atomic;
        std::string_view atomic_name;
    };
    const auto cases = std::vector<Case>{
        {Btc, "BTC", 5, 0, "BTC", 4, "satoshi"},
        {Eth, "ETH", 10, 0, "Gether", 9, "wei"},
        {Base, "ETH", 10, 0, "Gether", 9, "wei"},
        {Arbitrum, "ETH", 10, 0, "Gether", 9, "wei"},
        {Zksync, "ETH", 10, 0, "Gether", 9, "wei"},
        {Optimism, "ETH", 10, 0, "Gether", 9, "wei"},
        {Starknet, "ETH", 10, 0, "Gether", 9, "wei"},
        {Ethereum_sepolia, "ETHsepolia", 10, 3, "ETH", 9, "wei"},
        {Bsc, "BNB", 10, 3, "BNB", 9, "wei"},
        {Xec, "XEC", 4, 2, "XEC", 3, "satoshi"},
        {Pkt, "PKT", 6, 0, "PKT", 5, "satoshi"},
        {Tnpkt, "tnPKT", 5, 0, "PKT", 4, "pack"},
        {Usd, "USD", 4, 0, "dollars", 0, "dollars"},
        {Sol, "SOL", 3, 0, "SOL", 1, "lamport"},
        {Regtest, "UNITTEST", 1, 0, "Unit", 0, "Unit"},
        {Tron_nile, "TRX", 2, 0, "TRX", 1, "sun"},
        {erc20_eth_chi2, "CHI2", 1, 0, "CHI2", 0, "CHI2"},
        {erc20_eth_usdt, "USDT", 2, 0, "USDT", 1, "atomic"},
        {Tnxem, "tnNEM", 2, 0, "TNXEM", 1, "atomic"},
        {Dravenhold, "JQ", 2, 0, "JQ", 1, "atomic"},
        {Ethereum_classic, "ETC", 2, 0, "ETC", 1, "atomic"},
    };

    for (const auto& c : cases) {
        const auto& d = GetDefinition(c.unit);
        const auto value = static_cast<std::uint32_t>(c.unit);
        EXPECT_EQ(d.ShortName(), c.short_name) << value;
        EXPECT_EQ(d.ScaleCount(), c.scales) << value;
        EXPECT_EQ(d.DefaultScale(), c.default_scale) << value;
        EXPECT_EQ(d.ScaleName(c.default_scale), c.default_name) << value;
        EXPECT_EQ(d.AtomicScale(), c.atomic) << value;
        EXPECT_EQ(d.ScaleName(c.atomic), c.atomic_name) << value;
    }

    // The Greek mu, not the micro sign.
    EXPECT_EQ(
        GetDefinition(Btc).ScaleName(3), "\u03BC"
                                         "BTC");
    EXPECT_NE(
        GetDefinition(Btc).ScaleName(3), "\u00B5"
                                         "BTC");
    const auto mpkt_scale = GetDefinition(Pkt).Scale(1);
    const auto mpkt = mpkt_scale.Ratios();
    ASSERT_EQ(mpkt.size(), 2u);
    EXPECT_EQ(mpkt[0], (Ratio{2, 30}));
    EXPECT_EQ(mpkt[1], (Ratio{10, -3}));
    EXPECT_EQ(GetDefinition(Usd).Scale(1).Ratios()[0], (Ratio{10, -2}));
    EXPECT_EQ(GetDefinition(Usd).Scale(0).Prefix(), "$");
    EXPECT_EQ(GetDefinition(Sol).Scale(2).Ratios()[0], (Ratio{10, -6}));
    EXPECT_EQ(GetDefinition(Eth).Scale(0).DefaultMaxDecimals(), 18);
}

TEST(DisplayTable, FormatsAndImportsPerUnit)
{
    const std::string nb{nb_};
    struct Case
    {
        UnitType unit;
        lumvex::display::SpecifiedScale scale;
        std::string atomic;  // the amount in atomic units
        std::string shown;
    };
    const auto cases = std::vector<Case>{
        {Btc, std::nullopt, "150000000", "1.5 ₿"},
        {Btc, 4, "150000000", "150,000,000 sats"},
        {Btc, 1, "123456", "1.234" + nb + "56 mBTC"},
        {Eth, 3, "1500000000000000000", "1.5 ETH"},
        {Ethereum_sepolia, std::nullopt, "1000000000000000000", "1 ETH"},
        {Eth, 9, "21000", "21,000 wei"},
        {Ltc, std::nullopt, "123456700", "1.234" + nb + "567 Ł"},
        {Usd, std::nullopt, "1234567", "$1,234,567.00"},
        {Usd, 1, "12.5", "1,250 ¢"},
        {Usd, 2, "2500000", "$2.5 MM"},
        {Xec, std::nullopt, "12345", "123.45 XEC"},
        {Pkt, 0, "1073741824", "1 PKT"},
        {Pkt, 1, "1073741824", "1,000 mPKT"},
        {Regtest, std::nullopt, "100000000", "1 units"},
        {erc20_eth_usdt, std::nullopt, "2500000", "2.5 USDT"},
        {erc20_eth_xaut2, std::nullopt, "1000000", "1 XAUt"},
        {erc20_eth_dao, std::nullopt, "10000000000000000", "1 "},
        {erc20_eth_chi2, std::nullopt, "42", "42"},
        {Error, std::nullopt, "42", "42"},
    };

    for (const auto& c : cases) {
        const auto& d = GetDefinition(c.unit);
        const auto value = amount(c.atomic);
        auto shown = c.shown;

        if (shown.ends_with(' ')) { shown.pop_back(); }

        EXPECT_EQ(d.Format(value, c.scale), shown) << c.shown;
        const auto back = d.Import(shown, c.scale);
        ASSERT_TRUE(back.has_value()) << c.shown;
        EXPECT_EQ(text(*back), text(value)) << c.shown;
    }
}

// Every built-in scale writes an amount with all the decimals it can show
// in text that reads back as that amount, exactly.
TEST(DisplayTable, EveryBuiltInScaleReadsItsFormattedAmountsBack)
{
    // One scale of each ratio list the table holds.
    auto scales = std::map<std::vector<Ratio>, Scale>{};

    for (const auto unit : all_units()) {
        const auto& d = GetDefinition(unit);

        for (auto i = 0u; i < d.ScaleCount(); ++i) {
            auto scale = d.Scale(i);
            const auto ratios = scale.Ratios();
            scales.try_emplace(
                std::vector<Ratio>{ratios.begin(), ratios.end()},
                std::move(scale));
        }
    }

    EXPECT_EQ(scales.size(), 25u);

    for (const auto& [ratios, scale] : scales) {
        SCOPED_TRACE(scale.MaximumDecimals());

        for (const auto* scaled : {
                 "0",
                 "1",
                 "-1",
                 // The nearest amount to 0.0004
                 "7378697629483821",
                 "9223372036854775807",
                 "18446744073709551616",
                 "-27670116110564327424",
                 "123456789012345678901234567890123456789",
                 "-98765432109876543210987654321098765432109876543210",
             }) {
            const auto value = lumvex::factory::AmountFromSerialized(scaled);
            const auto shown = scale.Format(value, 0, scale.MaximumDecimals());
            const auto back = scale.Import(shown);
            ASSERT_TRUE(back.has_value()) << shown;
            EXPECT_EQ(text(*back), scaled) << shown;
        }
    }
}

TEST(DisplayTable, EveryChainTickerNamesADefinition)
{
    auto short_names = std::set<std::string_view>{};

    for (const auto unit : all_units()) {
        short_names.insert(GetDefinition(unit).ShortName());
    }

    const auto chains = lumvex::blockchain::defined_chains();
    ASSERT_FALSE(chains.empty());

    for (const auto chain : chains) {
        const auto ticker = lumvex::blockchain::ticker_symbol(chain);
        EXPECT_FALSE(ticker.empty()) << static_cast<std::uint32_t>(chain);
        EXPECT_TRUE(short_names.contains(ticker))
            << static_cast<std::uint32_t>(chain) << " " << ticker;
        // Chain by chain: the ticker is the short name of the chain's own
        // unit.
        EXPECT_EQ(
            GetDefinition(lumvex::blockchain::blockchain_to_unit(chain))
                .ShortName(),
            ticker)
            << static_cast<std::uint32_t>(chain);
    }
}
}  // namespace

namespace
{
// With the built-in table in the program, amounts logged with a unit show in
// that unit's definition, and Unscaled uses the definition of amounts without
// a unit.
TEST(DisplayTable, LoggedAmountsAndUnscaledUseTheBuiltInDefinitions)
{
    const auto value = amount("1.5");
    const auto btc = GetDefinition(Btc).Format(value);
    ASSERT_NE(btc, GetDefinition(Unknown).Format(value));

    testing::internal::CaptureStderr();
    lumvex::util::LogError()(value, Btc).Flush();
    const auto unscaled = value.Unscaled();
    const auto logged = testing::internal::GetCapturedStderr();

    EXPECT_NE(logged.find(btc + " (" + text(value) + ")"), std::string::npos)
        << logged;
    EXPECT_EQ(unscaled, GetDefinition(Unknown).Format(value));
    EXPECT_EQ(logged.find("no display definitions"), std::string::npos)
        << logged;
}
}  // namespace
