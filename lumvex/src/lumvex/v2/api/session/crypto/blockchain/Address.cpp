#include "lumvex/v2/api/session/crypto/blockchain/Address.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/Data.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/crypto/codec/Bech32.hpp"

namespace lumvex::api::session::crypto::blockchain
{
namespace
{
using Style = AddressStyle;

constexpr auto hex_digits_ = std::string_view{"0123456789abcdef"};

auto to_hex(ReadView bytes) noexcept -> std::string
{
    auto out = std::string{};
    out.reserve(2u * bytes.size());

    for (const auto c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out.push_back(hex_digits_[byte >> 4u]);
        out.push_back(hex_digits_[byte & 0x0fu]);
    }

    return out;
}

auto hex_value(char c) noexcept -> int
{
    if (('0' <= c) && ('9' >= c)) { return c - '0'; }
    if (('a' <= c) && ('f' >= c)) { return c - 'a' + 10; }
    if (('A' <= c) && ('F' >= c)) { return c - 'A' + 10; }

    return -1;
}

// Every member of the set of further prefixes under the pair's key, and the
// primary one, point back at the pair.
template <typename K, typename V>
auto reverse_map(const std::map<K, V>& in) noexcept -> std::map<V, K>
{
    auto out = std::map<V, K>{};

    for (const auto& [key, value] : in) { out.try_emplace(value, key); }

    return out;
}

auto chain_name(Chain chain) noexcept -> std::string_view
{
    return lumvex::blockchain::print(chain);
}

auto allowed(Chain chain, Style style) noexcept -> bool
{
    try {
        return lumvex::blockchain::params::get(chain).IsAllowed(style);
    } catch (...) {
        return false;
    }
}

auto decode_ethereum(const api::Crypto& crypto, std::string_view text) noexcept
    -> std::optional<DecodedAddress>
{
    const auto digits = (text.starts_with("0x") || text.starts_with("0X"))
                            ? text.substr(2u)
                            : text;
    auto hash = std::array<std::byte, 20u>{};
    auto seen = std::size_t{0};

    for (const auto c : digits) {
        if (0 > hex_value(c)) {
            util::LogTrace()(LVX_LOC)("not valid hex").Flush();

            return std::nullopt;
        }

        ++seen;
    }

    // Exactly 40 digits: a digit too few or too many names another address.
    if ((2u * hash.size()) != seen) {
        util::LogTrace()(LVX_LOC)("not a pubkey hash: expected 20 bytes, got ")(
            (seen + 1u) / 2u)
            .Flush();

        return std::nullopt;
    }

    for (auto i = 0u; i < hash.size(); ++i) {
        hash[i] = static_cast<std::byte>(
            (hex_value(digits[2u * i]) << 4) | hex_value(digits[2u * i + 1u]));
    }

    const auto bytes =
        ReadView{reinterpret_cast<const char*>(hash.data()), hash.size()};
    const auto mixed = std::ranges::any_of(
        digits, [](char c) { return ('A' <= c) && ('Z' >= c); });

    if (mixed) {
        const auto expected = eip55_checksum(crypto, bytes);

        if (expected != digits) {
            util::LogTrace()(LVX_LOC)("invalid checksum: got ")(
                digits)(", expected ")(expected)
                .Flush();

            return std::nullopt;
        }
    }

    auto out = DecodedAddress{};
    out.data_.Assign(bytes);
    out.style_ = Style::Ethereum;
    out.chains_.insert(ethereum_chains().begin(), ethereum_chains().end());

    return out;
}

auto decode_bech23(std::string_view text) noexcept
    -> std::optional<DecodedAddress>
{
    try {
        const auto input = std::string{text};
        const auto decoded = bech32::decode(input);

        if ((bech32::Encoding::bech32 != decoded.encoding) &&
            (bech32::Encoding::bech32m != decoded.encoding)) {
            util::LogTrace()(LVX_LOC)("not bech32").Flush();

            return std::nullopt;
        }

        // The decoder gives the part in lower case, whatever the text's case.
        auto lower = input;
        std::ranges::transform(lower, lower.begin(), [](unsigned char c) {
            return static_cast<char>(std::tolower(c));
        });
        const auto [version, program] = segwit_addr::decode(decoded.hrp, lower);
        auto out = DecodedAddress{};

        switch (version) {
        case 0: {
            if (20u == program.size()) {
                out.style_ = Style::P2WPKH;
            } else if (32u == program.size()) {
                out.style_ = Style::P2WSH;
            } else {
                util::LogTrace()(LVX_LOC)("unknown version 0 program").Flush();

                return DecodedAddress::Null();
            }
        } break;
        case 1: {
            if (32u == program.size()) {
                out.style_ = Style::P2TR;
            } else {
                util::LogTrace()(LVX_LOC)("unknown version 1 program").Flush();

                return DecodedAddress::Null();
            }
        } break;
        default: {
            util::LogTrace()(LVX_LOC)("Unsupported version").Flush();

            return DecodedAddress::Null();
        }
        }

        const auto& hrps = hrp_reverse_map();
        const auto chains = hrps.find(decoded.hrp);

        if (hrps.end() == chains) {
            util::LogTrace()(LVX_LOC)("unknown human-readable part ")(
                decoded.hrp)
                .Flush();

            return DecodedAddress::Null();
        }

        out.data_.Assign(program.data(), program.size());
        out.chains_.insert(chains->second.begin(), chains->second.end());

        return out;
    } catch (const std::exception& e) {
        util::LogTrace()(LVX_LOC)(e.what()).Flush();

        return DecodedAddress::Null();
    }
}

auto decode_legacy(const api::Crypto& crypto, std::string_view text) noexcept
    -> std::optional<DecodedAddress>
{
    try {
        auto payload = std::string{};

        if (false ==
            crypto.Encode().Base58CheckDecode(text, util::writer(payload))) {
            util::LogTrace()(LVX_LOC)("base58 decode failure").Flush();

            return DecodedAddress::Null();
        }

        if (21u != payload.size()) {
            util::LogTrace()(LVX_LOC)("unknown address format").Flush();

            return DecodedAddress::Null();
        }

        const auto version = to_hex(ReadView{payload}.substr(0u, 1u));
        const auto& prefixes = address_prefix_reverse_map();
        const auto prefix = prefixes.find(version);

        if (prefixes.end() == prefix) {
            util::LogTrace()(LVX_LOC)("unable to decode version byte").Flush();

            return DecodedAddress::Null();
        }

        auto out = DecodedAddress{};
        const auto& styles = address_style_reverse_map();

        if (const auto i = styles.find(prefix->second); styles.end() != i) {
            for (const auto& [style, chain] : i->second) {
                out.chains_.insert(chain);
                out.style_ = style;
            }
        }

        out.data_.Assign(ReadView{payload}.substr(1u));

        return out;
    } catch (const std::exception& e) {
        util::LogTrace()(LVX_LOC)(e.what()).Flush();

        return DecodedAddress::Null();
    }
}

auto base58(
    const api::Crypto& crypto,
    Style style,
    Chain chain,
    ReadView data) noexcept -> std::string
{
    if (20u != data.size()) { return {}; }

    try {
        auto payload = std::string{address_prefix(style, chain).Bytes()};
        payload.append(data);
        auto out = std::string{};

        if (false ==
            crypto.Encode().Base58CheckEncode(payload, util::writer(out))) {
            throw std::runtime_error{"encoding failed"};
        }

        return out;
    } catch (...) {
        util::LogError()(LVX_LOC)("Unsupported chain (")(chain_name(chain))(")")
            .Flush();

        return {};
    }
}

auto p2wpkh(Chain chain, ReadView data) noexcept -> std::string
{
    const auto& hrps = hrp_map();
    const auto hrp = hrps.find(chain);

    if (hrps.end() == hrp) {
        util::LogError()(LVX_LOC)("Unsupported chain (")(chain_name(chain))(")")
            .Flush();

        return {};
    }

    try {
        const auto* begin = reinterpret_cast<const std::uint8_t*>(data.data());

        return segwit_addr::encode(
            std::string{hrp->second}, 0,
            std::vector<std::uint8_t>{begin, begin + data.size()});
    } catch (...) {
        return {};
    }
}

auto ethereum(const api::Crypto& crypto, ReadView data) noexcept -> std::string
{
    if (20u != data.size()) { return {}; }

    auto checksum = eip55_checksum(crypto, data);

    if (checksum.empty()) { return {}; }

    return "0x" + checksum;
}
}  // namespace

auto address_prefix_reverse_map() noexcept
    -> const std::map<std::string_view, Prefix>&
{
    static const auto map = std::map<std::string_view, Prefix>{
        {"00", Prefix::BitcoinP2PKH},
        {"05", Prefix::BitcoinP2SH},
        {"6f", Prefix::BitcoinTestnetP2PKH},
        {"c4", Prefix::BitcoinTestnetP2SH},
        {"30", Prefix::LitecoinP2PKH},
        {"32", Prefix::LitecoinP2SH},
        {"3a", Prefix::LitecoinTestnetP2SH},
        {"75", Prefix::PKTP2PKH},
        {"38", Prefix::PKTP2SH},
        {"4c", Prefix::DashP2PKH},
        {"10", Prefix::DashP2SH},
        {"8c", Prefix::DashTestnetP2PKH},
        {"13", Prefix::DashTestnetP2SH},
        {"34", Prefix::NamecoinP2PKH},
        {"0d", Prefix::NamecoinP2SH},
        {"cf", Prefix::NamecoinTestnetP2SH},
    };

    return map;
}

auto address_prefix_map() noexcept -> const std::map<Prefix, std::string_view>&
{
    static const auto map = reverse_map(address_prefix_reverse_map());

    return map;
}

auto address_style_map() noexcept
    -> const std::map<StyleOnChain, StylePrefixes>&
{
    static const auto map = [] {
        using enum Prefix;
        struct Row
        {
            Chain chain_;
            Prefix p2pkh_;
            Prefix p2sh_;
            std::set<Prefix> further_;
        };
        const auto rows = std::vector<Row>{
            {Chain::Bitcoin, BitcoinP2PKH, BitcoinP2SH, {}},
            {Chain::Bitcoin_testnet3,
             BitcoinTestnetP2PKH,
             BitcoinTestnetP2SH,
             {}},
            {Chain::BitcoinCash, BitcoinP2PKH, BitcoinP2SH, {}},
            {Chain::BitcoinCash_testnet3,
             BitcoinTestnetP2PKH,
             BitcoinTestnetP2SH,
             {}},
            {Chain::Litecoin, LitecoinP2PKH, LitecoinP2SH, {BitcoinP2SH}},
            {Chain::Litecoin_testnet4,
             BitcoinTestnetP2PKH,
             LitecoinTestnetP2SH,
             {BitcoinTestnetP2SH}},
            {Chain::PKT, PKTP2PKH, PKTP2SH, {}},
            {Chain::PKT_testnet, BitcoinTestnetP2PKH, BitcoinTestnetP2SH, {}},
            {Chain::BitcoinSV, BitcoinP2PKH, BitcoinP2SH, {}},
            {Chain::BitcoinSV_testnet3,
             BitcoinTestnetP2PKH,
             BitcoinTestnetP2SH,
             {}},
            {Chain::eCash, BitcoinP2PKH, BitcoinP2SH, {}},
            {Chain::eCash_testnet3,
             BitcoinTestnetP2PKH,
             BitcoinTestnetP2SH,
             {}},
            {Chain::BitcoinCash_testnet4,
             BitcoinTestnetP2PKH,
             BitcoinTestnetP2SH,
             {}},
            {Chain::Dash, DashP2PKH, DashP2SH, {}},
            {Chain::Dash_testnet3, DashTestnetP2PKH, DashTestnetP2SH, {}},
            {Chain::Namecoin, NamecoinP2PKH, NamecoinP2SH, {}},
            {Chain::Namecoin_testnet3,
             BitcoinTestnetP2PKH,
             NamecoinTestnetP2SH,
             {}},
            {Chain::Bitcoin_testnet4,
             BitcoinTestnetP2PKH,
             BitcoinTestnetP2SH,
             {}},
            {Chain::UnitTest, BitcoinTestnetP2PKH, BitcoinTestnetP2SH, {}},
        };
        auto out = std::map<StyleOnChain, StylePrefixes>{};

        for (const auto& row : rows) {
            out.try_emplace(
                {Style::P2PKH, row.chain_}, row.p2pkh_, std::set<Prefix>{});
            out.try_emplace({Style::P2SH, row.chain_}, row.p2sh_, row.further_);
        }

        return out;
    }();

    return map;
}

auto address_style_reverse_map() noexcept
    -> const std::map<Prefix, std::set<StyleOnChain>>&
{
    static const auto map = [] {
        auto out = std::map<Prefix, std::set<StyleOnChain>>{};

        for (const auto& [key, prefixes] : address_style_map()) {
            const auto& [primary, further] = prefixes;
            out[primary].insert(key);

            for (const auto prefix : further) { out[prefix].insert(key); }
        }

        return out;
    }();

    return map;
}

auto hrp_map() noexcept -> const std::map<Chain, std::string_view>&
{
    static const auto map = std::map<Chain, std::string_view>{
        {Chain::Bitcoin, "bc"},    {Chain::Bitcoin_testnet3, "tb"},
        {Chain::Litecoin, "ltc"},  {Chain::Litecoin_testnet4, "tltc"},
        {Chain::PKT, "pkt"},       {Chain::PKT_testnet, "tpk"},
        {Chain::Namecoin, "nc"},   {Chain::Bitcoin_testnet4, "tb"},
        {Chain::UnitTest, "bcrt"},
    };

    return map;
}

auto hrp_reverse_map() noexcept
    -> const std::map<std::string_view, std::set<Chain>>&
{
    static const auto map = [] {
        auto out = std::map<std::string_view, std::set<Chain>>{};

        for (const auto& [chain, hrp] : hrp_map()) { out[hrp].insert(chain); }

        return out;
    }();

    return map;
}

auto ethereum_chains() noexcept -> const std::set<Chain>&
{
    static const auto chains = [] {
        auto out = std::set<Chain>{};

        for (const auto chain : lumvex::blockchain::params::chains()) {
            if (allowed(chain, Style::Ethereum)) { out.insert(chain); }
        }

        return out;
    }();

    return chains;
}

auto decode_address(const api::Crypto& crypto, std::string_view text) noexcept
    -> DecodedAddress
{
    try {
        auto found = decode_ethereum(crypto, text);

        if (false == found.has_value()) { found = decode_bech23(text); }
        if (false == found.has_value()) { found = decode_legacy(crypto, text); }
        if (false == found.has_value()) { return DecodedAddress::Null(); }

        auto& out = *found;
        out.valid_ = false;

        if (out.data_.empty() || (Style::Unknown == out.style_)) { return out; }

        for (const auto chain : out.chains_) {
            if (allowed(chain, out.style_)) {
                out.valid_ = true;

                break;
            }
        }

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return DecodedAddress::Null();
    }
}

auto encode_address(
    const api::Crypto& crypto,
    AddressStyle style,
    Chain chain,
    ReadView data) noexcept -> std::string
{
    switch (style) {
    case Style::P2PKH:
    case Style::P2SH: {
        return base58(crypto, style, chain, data);
    }
    case Style::P2WPKH: {
        return p2wpkh(chain, data);
    }
    case Style::Ethereum: {
        return ethereum(crypto, data);
    }
    default: {
        util::LogError()(LVX_LOC)("Unsupported address style (")(
            static_cast<std::uint16_t>(style))(")")
            .Flush();

        return {};
    }
    }
}

auto encode_address(
    const api::Crypto& crypto,
    AddressStyle style,
    Chain chain,
    const lumvex::crypto::asymmetric::key::EllipticCurve& key) noexcept
    -> std::string
{
    try {
        auto bytes = ReadView{};

        switch (style) {
        case Style::P2PKH:
        case Style::P2WPKH: {
            bytes = key.PublicKey();
        } break;
        case Style::Ethereum: {
            const auto full = key.AsSecp256k1().UncompressedPubkey();

            if (65u != full.size()) {
                throw std::runtime_error{"invalid uncompressed pubkey"};
            }

            bytes = full.substr(1u);
        } break;
        default: {
            throw std::runtime_error{"invalid address style"};
        }
        }

        auto hash = std::string{};

        if (false == lumvex::blockchain::pubkey_hash(
                         crypto, chain, bytes, util::writer(hash))) {
            throw std::runtime_error{"hash failure"};
        }

        return encode_address(crypto, style, chain, hash);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto pubkey_hash(
    const api::Crypto& crypto,
    Chain chain,
    ReadView pubkey) noexcept(false) -> base::ByteArray
{
    if (pubkey.empty()) { throw std::runtime_error{"Empty pubkey"}; }

    if (33u != pubkey.size()) {
        throw std::runtime_error{"Incorrect pubkey size"};
    }

    auto out = base::ByteArray{};

    if (false == lumvex::blockchain::pubkey_hash(
                     crypto, chain, pubkey, out.WriteInto())) {
        throw std::runtime_error{"Unable to calculate hash."};
    }

    return out;
}

auto address_prefix(AddressStyle style, Chain chain) noexcept(false)
    -> base::ByteArray
{
    const auto& [primary, further] = address_style_map().at({style, chain});

    return {util::HexType{}, address_prefix_map().at(primary)};
}

auto eip55_checksum(const api::Crypto& crypto, ReadView hash) noexcept
    -> std::string
{
    try {
        auto out = to_hex(hash);
        auto digest = std::string{};
        auto alloc = util::alloc::Strategy{};
        auto hasher = crypto.Hash().HasherBasic(
            lumvex::crypto::HashType::Keccak256, alloc);

        if (false == hasher(out, util::writer(digest)) ||
            (32u != digest.size())) {
            util::LogError()(LVX_LOC)("hash failure").Flush();

            return {};
        }

        const auto nibbles = to_hex(digest);

        for (auto i = 0u; i < out.size(); ++i) {
            auto& c = out[i];

            if (('a' <= c) && ('f' >= c) && (8 <= hex_value(nibbles[i]))) {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::api::session::crypto::blockchain
