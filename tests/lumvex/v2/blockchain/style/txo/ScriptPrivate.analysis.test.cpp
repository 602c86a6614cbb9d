#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Script.internal.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using filter::gcs::Type;
using script::Position;

auto repeat(std::string_view hex, std::size_t count) -> std::string
{
    auto out = std::string{};

    for (auto i = std::size_t{0}; i < count; ++i) { out.append(hex); }

    return out;
}

auto parse(std::string_view hex, Position role) -> Script
{
    return factory::BitcoinScript(
        type::Type::Bitcoin, test::UnhexString(hex), role, true, false, {});
}

const auto outpoint_ = Outpoint{transaction::Hash{std::string(32, '\x05')}, 1};

struct Extracted
{
    std::vector<std::string> elements{};
    std::vector<Outpoint> inputs{};
    std::vector<Outpoint> outputs{};
};

auto extract(const Script& script, Type type, bool output) -> Extracted
{
    auto indexed = block::IndexedElements{};
    script.Internal().ExtractElements(type, output, outpoint_, indexed);
    auto out = Extracted{};

    for (const auto& element : indexed.elements_) {
        out.elements.emplace_back(test::Hex(std::string_view{
            reinterpret_cast<const char*>(element.data()), element.size()}));
    }

    for (const auto& [element, association] : indexed.index_) {
        out.inputs.insert(
            out.inputs.end(), association.inputs_.begin(),
            association.inputs_.end());
        out.outputs.insert(
            out.outputs.end(), association.outputs_.begin(),
            association.outputs_.end());
    }

    return out;
}

const auto h20_ = repeat("11", 20);
const auto k33_ = "02" + repeat("33", 32);
const auto k65_ = "04" + repeat("aa", 32) + repeat("bb", 32);

struct Case
{
    std::string name;
    std::string hex;
    Position role;
    Type type;
    std::vector<std::string> elements;
};

TEST(ScriptAnalysis, FilterElementsFollowTheFilterType)
{
    const auto p2pkh = "76a914" + h20_ + "88ac";
    const auto data36 = "6a24" + repeat("44", 36);
    const auto redeem = "5221" + k33_ + "21" + k33_ + "52ae";
    const auto cases = std::vector<Case>{
        {"p2pkh, basic", p2pkh, Position::Output, Type::Basic_BIP158, {p2pkh}},
        {"p2pkh, bch basic",
         p2pkh,
         Position::Output,
         Type::Basic_BCHVariant,
         {p2pkh}},
        {"p2pkh, es", p2pkh, Position::Output, Type::ES, {h20_}},
        {"null data, basic", data36, Position::Output, Type::Basic_BIP158, {}},
        {"null data of 36 bytes, es", data36, Position::Output, Type::ES, {}},
        {"empty script", "", Position::Output, Type::Basic_BIP158, {}},
        {"uncompressed key, es",
         "41" + k65_ + "ac",
         Position::Output,
         Type::ES,
         {repeat("aa", 32), repeat("bb", 32), k65_}},
        {"64-byte push, es",
         "40" + repeat("cc", 32) + repeat("dd", 32),
         Position::Output,
         Type::ES,
         {repeat("cc", 32), repeat("dd", 32),
          repeat("cc", 32) + repeat("dd", 32)}},
        {"p2sh input with its redeem script, es",
         "00" + std::string{"20"} + repeat("ee", 32) + "4c47" + redeem,
         Position::Input,
         Type::ES,
         {repeat("ee", 32), k33_, k33_}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto output = (Position::Output == c.role);
        const auto found = extract(parse(c.hex, c.role), c.type, output);

        EXPECT_EQ(found.elements, c.elements);

        if (c.elements.empty()) { continue; }

        const auto expected = std::vector<Outpoint>{outpoint_};
        const auto& used = output ? found.outputs : found.inputs;
        const auto& unused = output ? found.inputs : found.outputs;
        EXPECT_FALSE(used.empty());
        EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](const auto& o) {
            return o == outpoint_;
        }));
        EXPECT_TRUE(unused.empty());
    }
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
