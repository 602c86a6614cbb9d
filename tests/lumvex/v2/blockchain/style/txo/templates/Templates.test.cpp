#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/txo/templates/Templates.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using script::Position;

auto repeat(std::string_view hex, std::size_t count) -> std::string
{
    auto out = std::string{};

    for (auto i = std::size_t{0}; i < count; ++i) { out.append(hex); }

    return out;
}

// The generator point of secp256k1 (compressed and not) and its double, and
// the HASH160 of the first.
const auto g33_ = std::string{
    "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"};
const auto g65_ = std::string{
    "0479be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"
    "483ada7726a3c4655da4fbfc0e1108a8fd17b448a68554199c47d08ffb10d4b8"};
const auto g2_ = std::string{
    "02c6047f9441ed7d6d3045406e95c07cd85c778e4b8cef3ca7abac09b95c709ee5"};
const auto hash_g33_ = std::string{"751e76e8199196d454941c45d1b3a323f1433bd6"};

class ScriptTemplates : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};
    lumvex::PasswordPrompt reason_{session_.Prompt("test", "password")};

    auto crypto() const -> const api::Crypto&
    {
        return session_.Self().Crypto();
    }

    auto key(const std::string& hex)
        -> lumvex::crypto::asymmetric::key::Secp256k1
    {
        auto strategy = util::alloc::Strategy{};
        const auto& secp = session_.Context().EllipticProvider(
            lumvex::crypto::asymmetric::Algorithm::Secp256k1,
            lumvex::crypto::asymmetric::Subtype::none);

        return factory::Secp256k1Key(
            session_.Self(), secp, {}, test::UnhexString(hex), {}, {}, {},
            lumvex::crypto::asymmetric::Subtype::none,
            lumvex::crypto::asymmetric::Role::Sign, 2, reason_, strategy);
    }
};

TEST_F(ScriptTemplates, StandardOutputsSerialiseToTheirTemplates)
{
    const auto chain = type::Type::Bitcoin;
    const auto g = key(g33_);
    const auto g2 = key(g2_);
    const auto g65 = key(g65_);
    ASSERT_TRUE(g.IsValid());
    const auto bytes = [](const Script& script) {
        auto out = std::string{};

        return script.Serialize(util::writer(out)) ? test::Hex(out)
                                                   : std::string{"blank"};
    };
    const auto one = factory::BitcoinScript(
        chain, test::UnhexString("51"), Position::Output, false, false, {});
    const auto data36 = test::UnhexString(repeat("44", 36));
    const auto data80 = test::UnhexString(repeat("55", 80));
    const auto two =
        std::vector<const lumvex::crypto::asymmetric::key::EllipticCurve*>{
            &g, &g2};

    struct Row
    {
        std::string name;
        Script script;
        std::string hex;
        script::Pattern pattern;
    };
    const auto rows = std::vector<Row>{
        {"p2pkh", factory::BitcoinScriptP2PKH(chain, crypto(), g, {}),
         "76a914" + hash_g33_ + "88ac", script::Pattern::PayToPubkeyHash},
        {"p2wpkh", factory::BitcoinScriptP2WPKH(chain, crypto(), g, {}),
         "0014" + hash_g33_, script::Pattern::PayToWitnessPubkeyHash},
        {"p2pk", factory::BitcoinScriptP2PK(chain, g65, {}), "41" + g65_ + "ac",
         script::Pattern::PayToPubkey},
        {"p2sh of op_1", factory::BitcoinScriptP2SH(chain, crypto(), one, {}),
         "a914da1745e9b549bd0bfa1a569971c77eba30cd5a4b87",
         script::Pattern::PayToScriptHash},
        {"p2wsh of op_1", factory::BitcoinScriptP2WSH(chain, crypto(), one, {}),
         "0020"
         "4ae81572f06e1b88fd5ced7a1a000945432e83e1551e6f721ee9c00b8cc33260",
         script::Pattern::PayToWitnessScriptHash},
        {"1-of-2", factory::BitcoinScriptP2MS(chain, 1, 2, two, {}),
         "5121" + g33_ + "21" + g2_ + "52ae", script::Pattern::PayToMultisig},
        {"2-of-2 with one key",
         factory::BitcoinScriptP2MS(chain, 2, 2, std::span{two}.first(1), {}),
         "5221" + g33_ + "52ae", script::Pattern::Malformed},
        {"null data of 36 bytes",
         factory::BitcoinScriptNullData(
             chain, std::vector<std::string_view>{data36}, {}),
         "6a24" + repeat("44", 36), script::Pattern::NullData},
        {"null data of 80 bytes",
         factory::BitcoinScriptNullData(
             chain, std::vector<std::string_view>{data80}, {}),
         "6a4c50" + repeat("55", 80), script::Pattern::NullData},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(bytes(row.script), row.hex);
        EXPECT_EQ(row.script.Type(), row.pattern);
    }
}

TEST_F(ScriptTemplates, TemplatesThatCannotBeBuiltAreBlank)
{
    const auto chain = type::Type::Bitcoin;
    const auto g = key(g33_);
    const auto keys =
        std::vector<const lumvex::crypto::asymmetric::key::EllipticCurve*>{&g};
    const auto holes =
        std::vector<const lumvex::crypto::asymmetric::key::EllipticCurve*>{
            &g, nullptr};

    EXPECT_FALSE(factory::BitcoinScriptP2MS(chain, 0, 1, keys, {}).IsValid());
    EXPECT_FALSE(factory::BitcoinScriptP2MS(chain, 17, 1, keys, {}).IsValid());
    EXPECT_FALSE(factory::BitcoinScriptP2MS(chain, 1, 17, keys, {}).IsValid());
    EXPECT_FALSE(factory::BitcoinScriptP2MS(chain, 1, 2, holes, {}).IsValid());
    EXPECT_FALSE(factory::BitcoinScriptNullData(
                     chain, std::vector<std::string_view>{"", "a"}, {})
                     .IsValid());
    // OP_RETURN alone is a valid script of no pattern.
    const auto bare = factory::BitcoinScriptNullData(
        chain, std::vector<std::string_view>{}, {});
    EXPECT_TRUE(bare.IsValid());
    EXPECT_EQ(bare.Type(), script::Pattern::Custom);
    EXPECT_FALSE(
        factory::BitcoinScriptP2SH(chain, crypto(), Script::Blank(), {})
            .IsValid());
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
