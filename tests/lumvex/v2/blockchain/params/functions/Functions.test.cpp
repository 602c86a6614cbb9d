// Hashes per chain, the identifiers that stand for chains, and the names of
// chains, through a session's real crypto registry and factory.

#include <gtest/gtest.h>
#include <sodium.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "test/Hex.hpp"

namespace lumvex::blockchain
{
namespace
{
using namespace std::literals;
using lumvex::test::Hex;
using lumvex::test::UnhexString;
using lumvex::util::writer;

class ChainFunctions : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};

    auto crypto() const -> const api::Crypto&
    {
        return session_.Self().Crypto();
    }
    auto api() const -> const api::Session& { return session_.Self(); }
};

// Published genesis headers, 80 bytes each, and their block hashes in stored
// byte order.
const auto bitcoin_genesis_ = UnhexString(
    "0100000000000000000000000000000000000000000000000000000000000000000000"
    "003ba3edfd7a7b12b27ac72c3e67768f617fc81bc3888a51323a9fb8aa4b1e5e4a29ab"
    "5f49ffff001d1dac2b7c"sv);
constexpr auto bitcoin_hash_ =
    "6fe28c0ab6f1b372c1a6a246ae63f74f931e8365e15a089c68d6190000000000"sv;
const auto dash_genesis_ = UnhexString(
    "0100000000000000000000000000000000000000000000000000000000000000000000"
    "00c762a6567f3cc092f0684bb62b7e00a84890b990f07cc71a6bb58d64b98e02e0022d"
    "db52f0ff0f1ec23fb901"sv);
constexpr auto dash_hash_ =
    "b67a40f3cd5804437a108f105533739c37e6229bc1adcab385140b59fd0f0000"sv;
const auto litecoin_genesis_ = UnhexString(
    "0100000000000000000000000000000000000000000000000000000000000000000000"
    "00d9ced4ed1130f7b7faad9be25323ffafa33232a17c3edf6cfd97bee6bafbdd97b9aa"
    "8e4ef0ff0f1ecd513f7c"sv);
constexpr auto litecoin_hash_ =
    "e2bf047e7e5a191aa4ef34d314979dc9986e0f19251edaba5940fd1fe365a712"sv;

// The hash's number (stored little-endian) is at most the compact target's.
auto meets(std::string_view hash, std::uint32_t bits) -> bool
{
    auto target = std::string(32, '\0');
    const auto size = bits >> 24U;

    for (auto i = 0U; i < 3U; ++i) {
        const auto at = static_cast<int>(size) - 3 + static_cast<int>(i);

        if ((0 <= at) && (at < 32)) {
            target[static_cast<std::size_t>(at)] =
                static_cast<char>((bits >> (8U * i)) & 0xffU);
        }
    }

    for (auto i = 32; i > 0; --i) {
        const auto h = static_cast<unsigned char>(hash[i - 1]);
        const auto t = static_cast<unsigned char>(target[i - 1]);

        if (h != t) { return h < t; }
    }

    return true;
}

TEST_F(ChainFunctions, BlockAndProofOfWorkHashesPerChain)
{
    struct Case
    {
        Type chain_;
        std::string header_;
        std::string_view hash_;
        // The proof-of-work hash is the block hash.
        bool same_;
    };

    for (const auto& c : std::vector<Case>{
             {Type::Bitcoin, bitcoin_genesis_, bitcoin_hash_, true},
             {Type::BitcoinCash, bitcoin_genesis_, bitcoin_hash_, true},
             {Type::UnitTest, bitcoin_genesis_, bitcoin_hash_, true},
             {Type::Dash, dash_genesis_, dash_hash_, true},
             {Type::Dash_testnet3, dash_genesis_, dash_hash_, true},
             {Type::Litecoin, litecoin_genesis_, litecoin_hash_, false},
             {Type::Litecoin_testnet4, litecoin_genesis_, litecoin_hash_,
              false},
         }) {
        SCOPED_TRACE(static_cast<unsigned>(c.chain_));
        auto block = std::string{};
        auto pow = std::string{};
        ASSERT_TRUE(block_hash(crypto(), c.chain_, c.header_, writer(block)));
        ASSERT_TRUE(
            proof_of_work_hash(crypto(), c.chain_, c.header_, writer(pow)));
        EXPECT_EQ(Hex(block), c.hash_);
        EXPECT_EQ(pow.size(), 32u);
        EXPECT_EQ(block == pow, c.same_);
        // Every genesis header meets the target it names.
        auto bits = std::uint32_t{};

        for (auto i = 3; i >= 0; --i) {
            bits = (bits << 8U) | static_cast<unsigned char>(c.header_[72 + i]);
        }

        EXPECT_TRUE(meets(pow, bits));
        auto merkle = std::string{};
        ASSERT_TRUE(merkle_hash(crypto(), c.chain_, c.header_, writer(merkle)));
        const auto x11 =
            (Type::Dash == c.chain_) || (Type::Dash_testnet3 == c.chain_);
        EXPECT_EQ(merkle == block, false == x11);
    }

    // Merkle nodes hash the same on every chain, X11 chains included.
    auto dash = std::string{};
    auto bitcoin = std::string{};
    ASSERT_TRUE(merkle_hash(crypto(), Type::Dash, dash_genesis_, writer(dash)));
    ASSERT_TRUE(
        merkle_hash(crypto(), Type::Bitcoin, dash_genesis_, writer(bitcoin)));
    EXPECT_EQ(dash, bitcoin);
    EXPECT_NE(Hex(dash), dash_hash_);
    // The proof-of-work form that takes a strategy answers the same.
    auto alloc = util::alloc::Strategy{};
    auto pow = std::string{};
    ASSERT_TRUE(proof_of_work_hash(
        crypto(), Type::Litecoin, litecoin_genesis_, writer(pow), alloc));
    auto other = std::string{};
    ASSERT_TRUE(proof_of_work_hash(
        crypto(), Type::Litecoin, litecoin_genesis_, writer(other)));
    EXPECT_EQ(pow, other);
}

TEST_F(ChainFunctions, BlockHashIntoAFixedBuffer)
{
    // A buffer of exactly the hash's size takes it; a shorter one is refused.
    for (const auto& [chain, header, hash] :
         std::vector<std::tuple<Type, std::string, std::string_view>>{
             {Type::Bitcoin, bitcoin_genesis_, bitcoin_hash_},
             {Type::Dash, dash_genesis_, dash_hash_},
         }) {
        SCOPED_TRACE(static_cast<unsigned>(chain));
        auto exact = std::string(32u, '\0');
        ASSERT_TRUE(block_hash(
            crypto(), chain, header, Writer{WriteBuffer{exact.data(), 32u}}));
        EXPECT_EQ(Hex(exact), hash);
        auto shorter = std::string(16u, '\0');
        EXPECT_FALSE(block_hash(
            crypto(), chain, header, Writer{WriteBuffer{shorter.data(), 16u}}));
    }
}

TEST_F(ChainFunctions, LitecoinProofOfWorkIsScryptOfTheHeaderWhicheverProvider)
{
    // scrypt with N=1024, r=1, p=1 and the header as password and salt, as
    // the raw library computes it and as each installed scrypt provider does:
    // the proof-of-work hash gives the same bytes whichever one it runs.
    const auto& internal = crypto().Hash().Internal();
    const auto providers = internal.KDFProviders(lumvex::crypto::KDF::scrypt);
    ASSERT_GE(providers.size(), 2u);

    for (const auto nonce : {0u, 1u, 0x7c3f51cdu, 0xffffffffu}) {
        auto header = litecoin_genesis_;

        if (0u != nonce) {
            for (auto i = 0u; i < 4u; ++i) {
                header[76u + i] = static_cast<char>(nonce >> (8u * i));
            }
        }

        SCOPED_TRACE(nonce);
        const auto* in = reinterpret_cast<const unsigned char*>(header.data());
        auto raw = std::string(32u, '\0');
        ASSERT_EQ(
            0,
            ::crypto_pwhash_scryptsalsa208sha256_ll(
                in, header.size(), in, header.size(), 1024u, 1u, 1u,
                reinterpret_cast<unsigned char*>(raw.data()), raw.size()));
        auto pow = std::string{};
        ASSERT_TRUE(
            proof_of_work_hash(crypto(), Type::Litecoin, header, writer(pow)));
        EXPECT_EQ(Hex(pow), Hex(raw));

        for (const auto* provider : providers) {
            SCOPED_TRACE(provider->Name());
            auto alloc = util::alloc::Strategy{};
            auto hasher = provider->KDF(
                lumvex::crypto::KDF::scrypt, header, 32u, 1024u, 1u, 1u, alloc);
            auto out = std::string{};
            ASSERT_TRUE(hasher(header, writer(out)));
            EXPECT_EQ(Hex(out), Hex(raw));
        }
    }
}

TEST_F(ChainFunctions, KeyScriptAndMessageHashes)
{
    // A compressed public key of 33 bytes.
    const auto key = UnhexString(
        "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"sv);
    constexpr auto hash160 = "751e76e8199196d454941c45d1b3a323f1433bd6"sv;
    struct Case
    {
        Type chain_;
        bool bitcoin_;
    };

    auto ethereum = std::string{};
    ASSERT_TRUE(pubkey_hash(crypto(), Type::Ethereum, key, writer(ethereum)));
    EXPECT_EQ(ethereum.size(), 20u);
    EXPECT_NE(Hex(ethereum), hash160);

    for (const auto& c : std::vector<Case>{
             {Type::Bitcoin, true},
             {Type::Tron, true},
             {Type::Tron_nile, true},
             {Type::Algorand, true},
             {Type::UnknownBlockchain, true},
             {Type::BNBSmartChain, false},
             {Type::Solana, false},
             {Type::Base_sepolia, false},
             {Type::Casper_testnet, false},
         }) {
        auto out = std::string{};
        ASSERT_TRUE(pubkey_hash(crypto(), c.chain_, key, writer(out)));
        EXPECT_EQ(Hex(out), c.bitcoin_ ? std::string{hash160} : Hex(ethereum))
            << static_cast<unsigned>(c.chain_);
        auto script = std::string{};
        ASSERT_TRUE(script_hash(crypto(), c.chain_, key, writer(script)));
        EXPECT_EQ(Hex(script), hash160) << static_cast<unsigned>(c.chain_);
    }

    // Empty input: SHA-256 of nothing, and the first 4 bytes of its double.
    auto segwit = std::string{};
    ASSERT_TRUE(
        script_hash_segwit(crypto(), Type::Bitcoin, "", writer(segwit)));
    EXPECT_EQ(
        Hex(segwit),
        "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    auto checksum = std::string{};
    ASSERT_TRUE(p2p_message_hash(crypto(), Type::Dash, "", writer(checksum)));
    EXPECT_EQ(Hex(checksum), "5df6e0e2");
    // Transaction ids stream through double SHA-256.
    auto hasher = transaction_hasher(crypto(), Type::Litecoin);
    ASSERT_TRUE(hasher.IsValid());
    ASSERT_TRUE(hasher(std::string_view{bitcoin_genesis_}.substr(0, 40)));
    ASSERT_TRUE(hasher(std::string_view{bitcoin_genesis_}.substr(40)));
    auto txid = std::string{};
    ASSERT_TRUE(hasher(writer(txid)));
    EXPECT_EQ(Hex(txid), bitcoin_hash_);
}

TEST_F(ChainFunctions, IdentifiersStandForChains)
{
    const auto& issuer = get_issuer(api(), Type::Bitcoin);
    const auto expected = api().Factory().NymIDFromPreimage(
        "blockchain-issuer-\x01\x00\x00\x00"sv);
    ASSERT_FALSE(issuer.IsNull());
    EXPECT_EQ(issuer, expected);
    EXPECT_EQ(&issuer, &get_issuer(api(), Type::Bitcoin));
    EXPECT_EQ(get_chain(api(), issuer), Type::Bitcoin);
    EXPECT_EQ(
        get_notary(api(), Type::UnitTest),
        api().Factory().NotaryIDFromPreimage(
            "blockchain-notary-\xff\xff\xff\x7f"sv));
    EXPECT_EQ(
        get_unit(api(), Type::Litecoin),
        api().Factory().UnitIDFromPreimage(
            "blockchain-unit-\x07\x00\x00\x00"sv));
    auto alloc = util::alloc::Strategy{};
    EXPECT_EQ(
        &get_unit(api(), Type::Litecoin, alloc),
        &get_unit(api(), Type::Litecoin));

    // Each defined chain has its own, and finds its way back.
    for (const auto chain : defined_chains()) {
        SCOPED_TRACE(static_cast<unsigned>(chain));
        EXPECT_EQ(get_chain(api(), get_issuer(api(), chain)), chain);
        EXPECT_EQ(get_chain(api(), get_notary(api(), chain)), chain);
        EXPECT_EQ(get_chain(api(), get_unit(api(), chain)), chain);
    }

    EXPECT_TRUE(get_issuer(api(), Type::UnknownBlockchain).IsNull());
    EXPECT_TRUE(get_notary(api(), Type{114}).IsNull());
    EXPECT_TRUE(get_unit(api(), Type::UnknownBlockchain).IsNull());
    const auto other = api().Factory().NymIDFromPreimage("something else"sv);
    EXPECT_EQ(get_chain(api(), other), Type::UnknownBlockchain);
    EXPECT_EQ(
        get_chain(api(), base::identifier::Nym::Null()),
        Type::UnknownBlockchain);
    // A notary's identifier is not an issuer's.
    const auto notary = api().Factory().NymIDFromPreimage(
        "blockchain-notary-\x01\x00\x00\x00"sv);
    EXPECT_EQ(get_chain(api(), notary), Type::UnknownBlockchain);
}

TEST(ChainNames, PrintedNamesAccountNamesAndDefinitions)
{
    struct Case
    {
        Type chain_;
        std::string_view name_;
        std::string_view account_;
    };

    for (const auto& c : std::vector<Case>{
             {Type::UnknownBlockchain, "unknown", "On chain  (this device)"},
             {Type::Bitcoin, "Bitcoin", "On chain BTC (this device)"},
             {Type::Bitcoin_testnet3, "Bitcoin (testnet3)",
              "On chain tnBTC (this device)"},
             {Type::BitcoinCash, "Bitcoin Cash", "On chain BCH (this device)"},
             {Type::Litecoin_testnet4, "Litecoin (testnet4)",
              "On chain tnLTC (this device)"},
             {Type::Dash_testnet3, "Dash (testnet3)",
              "On chain tnDASH (this device)"},
             {Type::BNBSmartChain, "Binance Smart Chain",
              "On chain BNB (this device)"},
             {Type::Tron_nile, "Tron (Nile testnet)",
              "On chain TRX (this device)"},
             {Type::UnitTest, "Unit Test Simulation",
              "On chain UNITTEST (this device)"},
         }) {
        EXPECT_EQ(print(c.chain_), c.name_) << static_cast<unsigned>(c.chain_);
        EXPECT_EQ(account_name(c.chain_), c.account_)
            << static_cast<unsigned>(c.chain_);
    }

    // The built-in tickers are the short names of the units' definitions.
    for (const auto chain : defined_chains()) {
        EXPECT_EQ(GetDefinition(chain).ShortName(), ticker_symbol(chain))
            << static_cast<unsigned>(chain);
        EXPECT_NE(print(chain), "unknown") << static_cast<unsigned>(chain);
    }

    EXPECT_TRUE(GetDefinition(Type::UnknownBlockchain).ShortName().empty());
}

TEST(ChainAmounts, FallbackFeeRatesAreTheTablesWholeNumbers)
{
    struct Case
    {
        Type chain_;
        int rate_;
    };

    for (const auto& c : std::vector<Case>{
             {Type::Bitcoin, 25000},
             {Type::Bitcoin_testnet3, 4000},
             {Type::Litecoin, 2000},
             {Type::Litecoin_testnet4, 3000},
             {Type::Dash, 25000},
             {Type::UnitTest, 1000},
             {Type::Ethereum, 0},
         }) {
        const auto& rate = params::get(c.chain_).FallbackTxFeeRate();
        EXPECT_EQ(rate, base::Amount{c.rate_})
            << static_cast<unsigned>(c.chain_);
        EXPECT_EQ(&rate, &params::get(c.chain_).FallbackTxFeeRate());
    }
}
}  // namespace
}  // namespace lumvex::blockchain
