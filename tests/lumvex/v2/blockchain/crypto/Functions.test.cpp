// The text and unit of targets, the activity-thread item id of a block-chain
// transaction, and the standard and name of an HD path.

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/util/Allocator.hpp"

namespace
{
namespace crypto = lumvex::blockchain::crypto;
namespace token = lumvex::blockchain::token;
using lumvex::blockchain::Type;
using lumvex::contract::unittype::UnitType;

auto erc20(std::vector<unsigned> id) -> token::Descriptor
{
    auto out = token::Descriptor{};
    out.host_ = Type::Ethereum;
    out.type_ = token::Type::erc20;

    for (auto i = 0U; i < id.size(); ++i) { out.id_[i] = std::byte(id[i]); }

    return out;
}

auto name(UnitType unit) -> std::string
{
    return std::string{lumvex::contract::print(unit)};
}

TEST(AccountTargets, TextNamesTheChainOrTheTokenWithItsIdInWholeBytes)
{
    const auto unknown = name(UnitType::Error);
    const auto ethereum =
        name(lumvex::blockchain::blockchain_to_unit(Type::Ethereum));
    auto twenty = std::vector<unsigned>{};

    for (auto i = 0U; i < 20U; ++i) { twenty.push_back(0xa0U + i); }

    auto ends_in_zero_nibble = twenty;
    ends_in_zero_nibble.back() = 0x30U;
    auto ends_in_zero_byte = std::vector<unsigned>{0x12U, 0x10U};
    struct Case
    {
        crypto::Target target_;
        std::string text_;
    };
    const auto cases = std::vector<Case>{
        {crypto::Target{Type::Bitcoin}, "Bitcoin"},
        {crypto::Target{Type::Ethereum}, ethereum},
        {erc20(twenty),
         unknown + " on " + ethereum +
             " (ERC-20 0xa0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3)"},
        {erc20(ends_in_zero_nibble),
         unknown + " on " + ethereum +
             " (ERC-20 0xa0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b230)"},
        {erc20(ends_in_zero_byte),
         unknown + " on " + ethereum + " (ERC-20 0x1210)"},
        {erc20({}), unknown + " on " + ethereum + " (ERC-20 0x)"},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(crypto::print(test.target_), test.text_);
    }

    EXPECT_EQ(name(UnitType::Btc), "Bitcoin");
}

TEST(AccountTargets, UnitOfTheChainOrOfTheToken)
{
    EXPECT_EQ(
        crypto::target_to_unit(crypto::Target{Type::Bitcoin}),
        lumvex::blockchain::blockchain_to_unit(Type::Bitcoin));
    EXPECT_EQ(
        crypto::target_to_unit(crypto::Target{Type::Litecoin}),
        lumvex::blockchain::blockchain_to_unit(Type::Litecoin));
    const auto unlisted = erc20({0x01U, 0x02U});
    EXPECT_EQ(
        crypto::target_to_unit(crypto::Target{unlisted}),
        token::token_to_unit(unlisted));
}

class ThreadItems : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};

    auto id(Type chain, const lumvex::blockchain::transaction::Hash& txid) const
        -> lumvex::base::Identifier
    {
        return crypto::blockchain_thread_item_id(
            session_.Self().Crypto(), session_.Self().Factory(), chain, txid);
    }
};

// The preimage is HMAC-SHA256 keyed by the chain's four little-endian bytes
// over the transaction id: computed here with libsodium alone.
TEST_F(ThreadItems, OneIdPerChainAndTransaction)
{
    auto bytes = std::array<unsigned char, 32>{};

    for (auto i = 0U; i < bytes.size(); ++i) { bytes[i] = i * 7U; }

    const auto txid = lumvex::blockchain::transaction::Hash{lumvex::ReadView{
        reinterpret_cast<const char*>(bytes.data()), bytes.size()}};
    const auto chain = static_cast<std::uint32_t>(Type::Bitcoin);
    const auto key = std::array<unsigned char, 4>{
        static_cast<unsigned char>(chain & 0xffU),
        static_cast<unsigned char>((chain >> 8U) & 0xffU),
        static_cast<unsigned char>((chain >> 16U) & 0xffU),
        static_cast<unsigned char>((chain >> 24U) & 0xffU)};
    auto mac = std::array<unsigned char, 32>{};
    auto state = crypto_auth_hmacsha256_state{};
    ASSERT_EQ(crypto_auth_hmacsha256_init(&state, key.data(), key.size()), 0);
    ASSERT_EQ(
        crypto_auth_hmacsha256_update(&state, bytes.data(), bytes.size()), 0);
    ASSERT_EQ(crypto_auth_hmacsha256_final(&state, mac.data()), 0);
    const auto expected =
        session_.Self().Factory().IdentifierFromPreimage(std::string_view{
            reinterpret_cast<const char*>(mac.data()), mac.size()});

    EXPECT_EQ(id(Type::Bitcoin, txid), expected);
    EXPECT_EQ(id(Type::Bitcoin, txid), id(Type::Bitcoin, txid));
    EXPECT_NE(id(Type::Bitcoin, txid), id(Type::Litecoin, txid));
    EXPECT_NE(
        id(Type::Bitcoin, txid),
        id(Type::Bitcoin, lumvex::blockchain::transaction::Hash{}));
}

TEST_F(ThreadItems, StandardAndNameOfHDPaths)
{
    using lumvex::crypto::hd::Algorithm;
    using lumvex::crypto::hd::Index;
    constexpr auto hard = Index{0x80000000U};
    auto alloc = lumvex::util::alloc::Strategy{};
    const auto seed = session_.Self().Factory().SeedIDFromPreimage(
        std::string_view{"a seed"});
    const auto path = [&](std::vector<Index> children) {
        return lumvex::factory::HDPath(seed, Algorithm::bip32, children, alloc);
    };
    struct Case
    {
        std::vector<Index> children_;
        crypto::HDProtocol standard_;
    };
    const auto cases = std::vector<Case>{
        {{}, crypto::HDProtocol::BIP32},
        {{hard | 44U, hard, hard}, crypto::HDProtocol::BIP44},
        {{hard | 49U, hard, hard}, crypto::HDProtocol::BIP49},
        {{hard | 84U, hard}, crypto::HDProtocol::BIP84},
        {{hard | 45U, hard}, crypto::HDProtocol::BIP32},
        {{44U, 0U}, crypto::HDProtocol::BIP32},
    };

    for (const auto& test : cases) {
        EXPECT_EQ(crypto::get_standard(path(test.children_)), test.standard_)
            << test.children_.size();
    }

    EXPECT_EQ(
        crypto::get_name(
            path({hard | 44U, hard, hard}), crypto::HDProtocol::BIP44),
        "BIP-44: m / 44' / 0' / 0'");
    EXPECT_EQ(
        crypto::get_name(path({hard | 84U, 1U}), crypto::HDProtocol::BIP84),
        "BIP-84: m / 84' / 1");
}
}  // namespace
