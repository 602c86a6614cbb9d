#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <memory_resource>
#include <stdexcept>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/session/crypto/blockchain/Types.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/Address.hpp"
#include "lumvex/v2/crypto/codec/Bech32.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace lumvex::api::session::crypto::blockchain
{
namespace
{
using namespace std::literals;
using lumvex::test::UnhexString;
using Chain = lumvex::blockchain::Type;
using Style = lumvex::blockchain::crypto::AddressStyle;
using Chains = std::set<Chain>;

class AddressEncoding : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{};

    auto crypto() const -> const api::Crypto&
    {
        return session_.Self().Crypto();
    }
    auto decode(std::string_view text) const -> DecodedAddress
    {
        return decode_address(crypto(), text);
    }
    auto encode(Style style, Chain chain, std::string_view data) const
        -> std::string
    {
        return encode_address(crypto(), style, chain, data);
    }
};

// A version-1 (Bech32m) address of the program under the part.
auto segwit(const std::string& program, const std::string& hrp) -> std::string
{
    const auto* begin = reinterpret_cast<const std::uint8_t*>(program.data());

    return segwit_addr::encode(
        hrp, 1, std::vector<std::uint8_t>{begin, begin + program.size()});
}

auto chains_of(const DecodedAddress& in) -> Chains
{
    return {in.chains_.begin(), in.chains_.end()};
}

auto expect_null(const DecodedAddress& in, std::string_view text) -> void
{
    EXPECT_TRUE(in.data_.empty()) << text;
    EXPECT_EQ(in.style_, Style::Unknown) << text;
    EXPECT_TRUE(in.chains_.empty()) << text;
    EXPECT_FALSE(in.valid_) << text;
}

const auto testnets_ = Chains{Chain::Bitcoin_testnet3, Chain::Bitcoin_testnet4};
const auto p2pkh_testnets_ =
    Chains{Chain::Bitcoin_testnet3,     Chain::BitcoinCash_testnet3,
           Chain::Litecoin_testnet4,    Chain::PKT_testnet,
           Chain::BitcoinSV_testnet3,   Chain::eCash_testnet3,
           Chain::BitcoinCash_testnet4, Chain::Namecoin_testnet3,
           Chain::Bitcoin_testnet4,     Chain::UnitTest};
const auto p2sh_testnets_ = Chains{
    Chain::Bitcoin_testnet3,
    Chain::BitcoinCash_testnet3,
    Chain::Litecoin_testnet4,
    Chain::PKT_testnet,
    Chain::BitcoinSV_testnet3,
    Chain::eCash_testnet3,
    Chain::BitcoinCash_testnet4,
    Chain::Bitcoin_testnet4,
    Chain::UnitTest};
const auto p2pkh_main_ =
    Chains{Chain::Bitcoin, Chain::BitcoinCash, Chain::BitcoinSV, Chain::eCash};
const auto p2sh_main_ = Chains{
    Chain::Bitcoin, Chain::BitcoinCash, Chain::Litecoin, Chain::BitcoinSV,
    Chain::eCash};

// What an output script of the Bitcoin Core address vectors says the address
// holds: its style and program, or Unknown for the witness versions that
// have no style here.
auto expected_of(std::string_view script) -> std::pair<Style, std::string>
{
    const auto bytes = UnhexString(script);
    const auto size = bytes.size();
    const auto at = [&](std::size_t i) {
        return static_cast<unsigned char>(bytes[i]);
    };

    if ((25u == size) && (0x76u == at(0)) && (0xa9u == at(1))) {
        return {Style::P2PKH, bytes.substr(3u, 20u)};
    } else if ((23u == size) && (0xa9u == at(0))) {
        return {Style::P2SH, bytes.substr(2u, 20u)};
    } else if ((22u == size) && (0x00u == at(0))) {
        return {Style::P2WPKH, bytes.substr(2u)};
    } else if ((34u == size) && (0x00u == at(0))) {
        return {Style::P2WSH, bytes.substr(2u)};
    } else if ((34u == size) && (0x51u == at(0))) {
        return {Style::P2TR, bytes.substr(2u)};
    }

    return {Style::Unknown, {}};
}

auto chains_for(Style style, std::string_view network) -> Chains
{
    const auto segwit = (Style::P2WPKH == style) || (Style::P2WSH == style) ||
                        (Style::P2TR == style);

    if ("main"sv == network) {
        if (segwit) { return {Chain::Bitcoin}; }

        return (Style::P2PKH == style) ? p2pkh_main_ : p2sh_main_;
    } else if ("regtest"sv == network) {
        if (segwit) { return {Chain::UnitTest}; }
    } else if (segwit) {
        // Signet and testnet4 share "tb".
        return testnets_;
    }

    return (Style::P2PKH == style) ? p2pkh_testnets_ : p2sh_testnets_;
}

TEST_F(AddressEncoding, EveryAddressOfTheCoreVectorsDecodesToItsProgram)
{
    const auto vectors = lumvex::test::LoadVectors("base58/key_io_valid.json");
    auto addresses = 0;
    auto unsupported = 0;

    for (const auto& row : lumvex::test::Rows(vectors)) {
        if (row[2]["isPrivkey"].get<bool>()) { continue; }

        ++addresses;
        const auto text = row[0].get<std::string>();
        const auto network = row[2]["chain"].get<std::string>();
        const auto [style, program] = expected_of(row[1].get<std::string>());
        const auto decoded = decode(text);

        if (Style::Unknown == style) {
            ++unsupported;
            expect_null(decoded, text);

            continue;
        }

        EXPECT_EQ(decoded.style_, style) << text;
        EXPECT_EQ(decoded.data_.Bytes(), program) << text;
        EXPECT_EQ(chains_of(decoded), chains_for(style, network)) << text;
        // Taproot is accepted only where the chain allows it: regtest.
        EXPECT_EQ(
            decoded.valid_, (Style::P2TR != style) || ("regtest"sv == network))
            << text;

        const auto reencodes = (Style::P2PKH == style) ||
                               (Style::P2SH == style) ||
                               (Style::P2WPKH == style);

        if (reencodes) {
            const auto chain = *chains_for(style, network).begin();
            EXPECT_EQ(encode(style, chain, program), text) << text;
        }
    }

    EXPECT_EQ(addresses, 54);
    EXPECT_EQ(unsupported, 8);
}

TEST_F(AddressEncoding, RefusedTextGivesTheEmptyInvalidResult)
{
    const auto core = lumvex::test::LoadVectors("base58/key_io_invalid.json");

    for (const auto& row : lumvex::test::Rows(core)) {
        const auto text = row[0].get<std::string>();
        const auto decoded = decode(text);

        // Some invalid rows are valid keys, which are no address either.
        expect_null(decoded, text);
    }

    for (const auto* file :
         {"bech32/bip173_vectors.json", "bech32/bip350_vectors.json"}) {
        const auto vectors = lumvex::test::LoadVectors(file);

        for (const auto& row :
             lumvex::test::Rows(vectors, "invalid_segwit_addresses")) {
            const auto text = row["address"].get<std::string>();
            expect_null(decode(text), text);
        }
    }
}

TEST_F(AddressEncoding, ValidSegwitVectorsDecodeUnderTheirHumanReadablePart)
{
    for (const auto* file :
         {"bech32/bip173_vectors.json", "bech32/bip350_vectors.json"}) {
        const auto vectors = lumvex::test::LoadVectors(file);

        for (const auto& row :
             lumvex::test::Rows(vectors, "valid_segwit_addresses")) {
            const auto text = row["address"].get<std::string>();
            const auto [style, program] =
                expected_of(row["scriptpubkey_hex"].get<std::string>());
            const auto decoded = decode(text);

            if (Style::Unknown == style) {
                expect_null(decoded, text);

                continue;
            }

            auto lower = text;

            for (auto& c : lower) {
                c = static_cast<char>(
                    std::tolower(static_cast<unsigned char>(c)));
            }

            const auto network = lower.starts_with("bc1") ? "main"sv : "test"sv;
            EXPECT_EQ(decoded.style_, style) << text;
            EXPECT_EQ(decoded.data_.Bytes(), program) << text;
            EXPECT_EQ(chains_of(decoded), chains_for(style, network)) << text;
        }
    }
}

TEST_F(AddressEncoding, EthereumStyleText)
{
    const auto vectors = lumvex::test::LoadVectors("evm/evm_vectors.json");
    const auto& evm = ethereum_chains();

    EXPECT_EQ(evm.size(), 21u);
    EXPECT_TRUE(evm.contains(Chain::Ethereum));
    EXPECT_TRUE(evm.contains(Chain::Tron));
    EXPECT_FALSE(evm.contains(Chain::Bitcoin));

    for (const auto& row :
         lumvex::test::Rows(vectors, "eip55_checksummed_addresses")) {
        const auto text = row.get<std::string>();
        const auto digits = text.substr(2u);
        const auto hash = UnhexString(digits);
        const auto decoded = decode(text);

        EXPECT_EQ(decoded.style_, Style::Ethereum) << text;
        EXPECT_EQ(decoded.data_.Bytes(), hash) << text;
        EXPECT_EQ(chains_of(decoded), evm) << text;
        EXPECT_TRUE(decoded.valid_) << text;
        // Encoding writes the checksum form: the all-lower and all-upper
        // examples come back in mixed case, which decodes to the same hash.
        const auto encoded = encode(Style::Ethereum, Chain::Ethereum, hash);
        const auto again = decode(encoded);
        EXPECT_EQ(again.data_.Bytes(), hash) << text;
        EXPECT_EQ(encoded.size(), 42u);

        if (std::string{digits} != std::string{encoded.substr(2u)}) {
            // The all-caps and all-lower examples.
            auto folded = encoded.substr(2u);

            for (auto& c : folded) {
                c = static_cast<char>(
                    std::tolower(static_cast<unsigned char>(c)));
            }

            auto lower = std::string{digits};

            for (auto& c : lower) {
                c = static_cast<char>(
                    std::tolower(static_cast<unsigned char>(c)));
            }

            EXPECT_EQ(folded, lower) << text;
        }

        // Without "0x" the digits decode alike.
        EXPECT_EQ(decode(digits).data_.Bytes(), hash) << text;
    }

    const auto good = "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed"s;
    struct Refused
    {
        std::string text_;
        std::string why_;
    };
    const auto refused = std::vector<Refused>{
        {good.substr(0u, 41u), "39 digits"},
        {good + "d", "41 digits"},
        {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeD", "a letter flipped"},
        {"0x5AAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", "a letter flipped"},
        {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAeg", "not hex"},
        {"0x", "no digits"},
        {"", "empty"},
    };

    for (const auto& [text, why] : refused) { expect_null(decode(text), why); }
}

TEST_F(AddressEncoding, DecodingEdges)
{
    const auto hash = UnhexString("751e76e8199196d454941c45d1b3a323f1433bd6"sv);
    const auto bc = encode(Style::P2WPKH, Chain::Bitcoin, hash);
    ASSERT_EQ(bc, "bc1qw508d6qejxtdg4y5r3zarvary0c5xw7kv8f3t4");

    // Upper case decodes like lower case; mixed case is neither form.
    auto upper = bc;

    for (auto& c : upper) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }

    EXPECT_EQ(decode(upper).data_.Bytes(), hash);
    auto mixed = bc;
    mixed[5] = 'W';
    expect_null(decode(mixed), mixed);

    // "tb" is both Bitcoin testnets, one encoding for either.
    const auto tb3 = encode(Style::P2WPKH, Chain::Bitcoin_testnet3, hash);
    const auto tb4 = encode(Style::P2WPKH, Chain::Bitcoin_testnet4, hash);
    EXPECT_EQ(tb3, tb4);
    EXPECT_EQ(chains_of(decode(tb3)), testnets_);

    // Base58Check with a character outside the alphabet inserted.
    const auto p2pkh = encode(Style::P2PKH, Chain::Bitcoin, hash);
    auto spaced = p2pkh;
    spaced.insert(5u, " ");
    EXPECT_EQ(decode(spaced).data_.Bytes(), hash);
    EXPECT_EQ(chains_of(decode(spaced)), p2pkh_main_);

    // Further P2SH prefixes: "05" is Litecoin's too, "c4" Litecoin testnet's.
    EXPECT_EQ(
        chains_of(decode(encode(Style::P2SH, Chain::Bitcoin, hash))),
        p2sh_main_);
    const auto litecoin = decode(encode(Style::P2SH, Chain::Litecoin, hash));
    EXPECT_EQ(chains_of(litecoin), Chains{Chain::Litecoin});
    EXPECT_TRUE(
        chains_of(decode(encode(Style::P2SH, Chain::Bitcoin_testnet3, hash)))
            .contains(Chain::Litecoin_testnet4));

    // A 21-byte payload whose version byte has no row.
    auto payload = std::string{"\x01"} + hash;
    auto text = std::string{};
    ASSERT_TRUE(
        crypto().Encode().Base58CheckEncode(payload, util::writer(text)));
    expect_null(decode(text), text);

    // A checked Bech32 text under a part no chain uses.
    const auto other = "abcdef1qpzry9x8gf2tvdw0s3jn54khce6mua7lmqqqxw"s;
    expect_null(decode(other), other);

    // Taproot under "bcrt" is valid on UnitTest, under "bc" not on Bitcoin.
    const auto program = std::string(32u, '\x42');
    const auto bcrt = segwit(program, "bcrt");
    const auto main = segwit(program, "bc");
    EXPECT_TRUE(decode(bcrt).valid_);
    EXPECT_EQ(decode(main).style_, Style::P2TR);
    EXPECT_FALSE(decode(main).valid_);
}

TEST_F(AddressEncoding, EncodingRefusals)
{
    const auto hash = std::string(20u, '\x07');

    // Styles without an encoder.
    for (const auto style : {Style::Unknown, Style::P2WSH, Style::P2TR}) {
        EXPECT_TRUE(encode(style, Chain::Bitcoin, hash).empty());
    }

    // Chains without the style.
    EXPECT_TRUE(encode(Style::P2PKH, Chain::Ethereum, hash).empty());
    EXPECT_TRUE(encode(Style::P2WPKH, Chain::BitcoinCash, hash).empty());
    // Data of the wrong size.
    EXPECT_TRUE(encode(Style::P2PKH, Chain::Bitcoin, hash.substr(1u)).empty());
    EXPECT_TRUE(encode(Style::Ethereum, Chain::Ethereum, hash + "x").empty());
    EXPECT_TRUE(encode(Style::P2WPKH, Chain::Bitcoin, hash + "x").empty());

    EXPECT_EQ(address_prefix(Style::P2PKH, Chain::Dash).Bytes(), "\x4c"sv);
    EXPECT_EQ(
        address_prefix(Style::P2SH, Chain::Namecoin_testnet3).Bytes(),
        "\xcf"sv);
    EXPECT_THROW(
        (void)address_prefix(Style::P2WPKH, Chain::Bitcoin), std::out_of_range);

    const auto key = UnhexString(
        "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798"sv);
    EXPECT_EQ(
        pubkey_hash(crypto(), Chain::Bitcoin, key).AsHex(),
        "751e76e8199196d454941c45d1b3a323f1433bd6");
    EXPECT_THROW(
        (void)pubkey_hash(crypto(), Chain::Bitcoin, ""), std::runtime_error);
    EXPECT_THROW(
        (void)pubkey_hash(crypto(), Chain::Bitcoin, std::string(65u, '\x04')),
        std::runtime_error);
}

TEST_F(AddressEncoding, TablesAreTheirInverses)
{
    EXPECT_EQ(address_prefix_reverse_map().size(), 16u);
    EXPECT_EQ(address_prefix_map().size(), 16u);
    EXPECT_EQ(address_style_map().size(), 38u);
    EXPECT_EQ(hrp_map().size(), 9u);
    EXPECT_EQ(hrp_reverse_map().size(), 8u);

    for (const auto& [text, prefix] : address_prefix_reverse_map()) {
        EXPECT_EQ(address_prefix_map().at(prefix), text);
    }

    for (const auto& [key, prefixes] : address_style_map()) {
        EXPECT_TRUE(
            address_style_reverse_map().at(prefixes.first).contains(key));
    }
}

TEST(DecodedAddressRecord, CopiesMovesAndTheBlank)
{
    const auto& null = DecodedAddress::Null();
    EXPECT_TRUE(null.data_.empty());
    EXPECT_EQ(null.style_, Style::Unknown);
    EXPECT_TRUE(null.chains_.empty());
    EXPECT_FALSE(null.valid_);

    auto pool = std::pmr::monotonic_buffer_resource{};
    auto one = DecodedAddress{&pool};
    one.data_.Assign("abc"sv);
    one.style_ = Style::P2SH;
    one.chains_.insert(Chain::Bitcoin);
    one.valid_ = true;

    const auto copy = DecodedAddress{one};
    EXPECT_EQ(copy.data_.Bytes(), "abc"sv);
    EXPECT_EQ(copy.style_, Style::P2SH);
    EXPECT_EQ(copy.chains_.size(), 1u);
    EXPECT_TRUE(copy.valid_);
    EXPECT_NE(copy.get_allocator().resource(), &pool);

    auto moved = DecodedAddress{std::move(one)};
    EXPECT_EQ(moved.get_allocator().resource(), &pool);
    EXPECT_EQ(moved.data_.Bytes(), "abc"sv);

    // Across resources, assignment copies and leaves the source intact.
    auto other = DecodedAddress{};
    other = std::move(moved);
    EXPECT_EQ(other.data_.Bytes(), "abc"sv);
    EXPECT_NE(other.get_allocator().resource(), &pool);
}

TEST(AccountDataRecord, BlankAndCopy)
{
    const auto& null = AccountData::Null();
    EXPECT_EQ(null.chain_, Chain::UnknownBlockchain);
    EXPECT_TRUE(null.owner_.empty());

    auto pool = std::pmr::monotonic_buffer_resource{};
    const auto copy = AccountData{null, &pool};
    EXPECT_EQ(copy.get_allocator().resource(), &pool);
    EXPECT_EQ(copy.chain_, Chain::UnknownBlockchain);
}
}  // namespace
}  // namespace lumvex::api::session::crypto::blockchain
