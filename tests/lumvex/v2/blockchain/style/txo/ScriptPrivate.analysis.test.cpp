#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Script.internal.hpp"
#include "FakeSession.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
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
// The generator point of secp256k1 and its double, and their HASH160s.
const auto g33_ = std::string{
    "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"};
const auto g65_ = std::string{
    "0479be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"
    "483ada7726a3c4655da4fbfc0e1108a8fd17b448a68554199c47d08ffb10d4b8"};
const auto g2_ = std::string{
    "02c6047f9441ed7d6d3045406e95c07cd85c778e4b8cef3ca7abac09b95c709ee5"};
const auto hash_g33_ = std::string{"751e76e8199196d454941c45d1b3a323f1433bd6"};
const auto hash_g65_ = std::string{"91b24bf9f5288532960ac687abb035127b1d28a5"};
const auto hash_g2_ = std::string{"06afd46bcdfd22ef94ac122aa11f241244a37ecc"};

class ScriptHashes : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};

    auto crypto() const -> const api::Crypto&
    {
        return session_.Self().Crypto();
    }
};

struct Hashes
{
    std::string name;
    std::string hex;
    Position role;
    std::vector<std::string> hashes;
};

TEST_F(ScriptHashes, LikelyKeyHashesFollowThePattern)
{
    const auto sig = "47" + repeat("30", 71);
    const auto cases = std::vector<Hashes>{
        {"p2pkh", "76a914" + h20_ + "88ac", Position::Output, {h20_}},
        {"p2pk compressed", "21" + g33_ + "ac", Position::Output, {hash_g33_}},
        {"p2pk uncompressed",
         "41" + g65_ + "ac",
         Position::Output,
         {hash_g65_}},
        {"1-of-2 multisig in key order",
         "5121" + g2_ + "21" + g33_ + "52ae",
         Position::Output,
         {hash_g2_, hash_g33_}},
        {"p2wpkh", "0014" + h20_, Position::Output, {h20_}},
        {"taproot", "5120" + repeat("22", 32), Position::Output, {}},
        {"p2wsh", "0020" + repeat("22", 32), Position::Output, {}},
        {"p2sh", "a914" + h20_ + "87", Position::Output, {}},
        {"malformed multisig", "5321" + g33_ + "52ae", Position::Output, {}},
        {"signature and key", sig + "21" + g33_, Position::Input, {hash_g33_}},
        {"coinbase", "03a08601", Position::Coinbase, {}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto script = parse(c.hex, c.role);
        auto found = std::vector<std::string>{};

        for (const auto& hash :
             script.Internal().LikelyPubkeyHashes(crypto())) {
            found.emplace_back(test::Hex(hash.Bytes()));
        }

        EXPECT_EQ(found, c.hashes);
    }
}

TEST_F(ScriptHashes, ScriptHashIsHash160OfTheSerialisedScript)
{
    auto out = std::string{};
    EXPECT_TRUE(parse("51", Position::Output)
                    .CalculateHash160(crypto(), util::writer(out)));
    EXPECT_EQ(test::Hex(out), "da1745e9b549bd0bfa1a569971c77eba30cd5a4b");

    auto blank = std::string{};
    EXPECT_FALSE(
        Script::Blank().CalculateHash160(crypto(), util::writer(blank)));
    EXPECT_TRUE(blank.empty());
}
TEST_F(ScriptHashes, NotificationOutputsCarryTheLocatorInTheirSecondKey)
{
    const auto code = [&](std::string_view text) {
        return factory::PaymentCode(crypto(), session_.ContextFactory(), text);
    };
    const auto bob = code(
        "PM8TJS2JxQ5ztXUpBBRnpTbcUXbUHy2T1abfrb3KkAAtMEGNbey4oumH7Hc578WgQJhP"
        "jBxteQ5GHHToTYHE3A1w6p7tU6KSoFmWBVbFGjKPisZDbP97");
    const auto alice = code(
        "PM8TJTLJbPRGxSbc8EJi42Wrr6QbNSaSSVJ5Y3E4pbCYiTHUskHg13935Ubb7q8tx9GV"
        "bh2UuRnBc3WSyJHhUrw8KhprKnn9eDznYGieTzFcwQRya4GA");
    ASSERT_EQ(bob.Version(), 1U);
    auto locator = std::string{};
    ASSERT_TRUE(bob.Locator(crypto(), util::writer(locator), 1));
    ASSERT_EQ(locator.size(), 32U);
    const auto key = "02" + test::Hex(locator);
    const auto& api = session_.Self();
    const auto is = [&](const std::string& hex, const base::PaymentCode& c) {
        return parse(hex, Position::Output).IsNotification(api, 1, c, {});
    };

    const auto notification = "5121" + g33_ + "21" + key + "21" + g2_ + "53ae";
    EXPECT_TRUE(is(notification, bob));
    EXPECT_FALSE(is(notification, alice));
    EXPECT_FALSE(
        parse(notification, Position::Output).IsNotification(api, 3, bob, {}));
    // Only a 1-of-3 with the locator in its second key.
    EXPECT_FALSE(is("5121" + g33_ + "21" + key + "52ae", bob));
    EXPECT_FALSE(is("5221" + g33_ + "21" + key + "21" + g2_ + "53ae", bob));
    EXPECT_FALSE(is("5121" + key + "21" + g33_ + "21" + g2_ + "53ae", bob));
    EXPECT_FALSE(is("76a914" + h20_ + "88ac", bob));
    EXPECT_FALSE(Script::Blank().IsNotification(api, 1, bob, {}));
}
TEST(ScriptAnalysis, SigningCodeOfAWitnessKeyHashIsItsKeyHashScript)
{
    const auto chain = type::Type::Bitcoin;
    const auto serialized = [](const Script& script) {
        auto out = std::string{};

        return script.Serialize(util::writer(out)) ? test::Hex(out)
                                                   : std::string{"blank"};
    };
    const auto code = [&](std::string_view hex, Position role) {
        return parse(hex, role).Internal().SigningSubscript(chain, {});
    };

    const auto witness = code("0014" + h20_, Position::Output);
    EXPECT_EQ(serialized(witness), "76a914" + h20_ + "88ac");
    EXPECT_EQ(witness.Type(), script::Pattern::PayToPubkeyHash);
    EXPECT_EQ(witness.Role(), Position::Output);

    for (const auto& hex :
         {"76a914" + h20_ + "88ac", "0020" + repeat("22", 32),
          std::string{"6a01ff"}}) {
        EXPECT_EQ(serialized(code(hex, Position::Output)), hex);
    }

    EXPECT_EQ(
        serialized(Script::Blank().Internal().SigningSubscript(chain, {})),
        "blank");
}

TEST_F(ScriptHashes, IndexValuesAreAskedOnlyForScriptsWithKeyHashes)
{
    // The session's block-chain service here is the blank one, whose index
    // value of anything is 0.
    const auto& api = session_.Self();
    const auto index = [&](std::string_view hex) {
        auto out = block::ElementHashes{};
        parse(hex, Position::Output).Internal().IndexElements(api, out);

        return out.size();
    };

    EXPECT_EQ(index("76a914" + h20_ + "88ac"), 1U);
    EXPECT_EQ(index("5121" + g2_ + "21" + g33_ + "52ae"), 1U);
    EXPECT_EQ(index("5120" + repeat("22", 32)), 0U);
    EXPECT_EQ(index("a914" + h20_ + "87"), 0U);
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
