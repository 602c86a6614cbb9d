#pragma once

// The text forms of block-chain addresses: the tables that tie address
// styles and chains to Base58 version bytes and Bech32 human-readable parts,
// and the codec behind the session service's DecodeAddress, EncodeAddress,
// PubkeyHash and AddressPrefix. Nothing here holds state of a session: the
// tables are built once per process and never change.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/api/session/crypto/blockchain/Types.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::api::session::crypto::blockchain
{
// The known Base58 version bytes.
enum class Prefix : std::uint8_t
{
    Unknown = 0,
    BitcoinP2PKH = 1,
    BitcoinP2SH = 2,
    BitcoinTestnetP2PKH = 3,
    BitcoinTestnetP2SH = 4,
    LitecoinP2PKH = 5,
    LitecoinP2SH = 6,
    LitecoinTestnetP2SH = 7,
    PKTP2PKH = 8,
    PKTP2SH = 9,
    DashP2PKH = 10,
    DashP2SH = 11,
    DashTestnetP2PKH = 12,
    DashTestnetP2SH = 13,
    NamecoinP2PKH = 14,
    NamecoinP2SH = 15,
    NamecoinTestnetP2SH = 16,
};

using AddressStyle = lumvex::blockchain::crypto::AddressStyle;
using Chain = lumvex::blockchain::Type;
using StyleOnChain = std::pair<AddressStyle, Chain>;
// The primary prefix and the further prefixes also accepted when decoding.
using StylePrefixes = std::pair<Prefix, std::set<Prefix>>;

// Version byte text (two lower-case hexadecimal digits) to prefix.
auto address_prefix_reverse_map() noexcept
    -> const std::map<std::string_view, Prefix>&;
// Prefix to version byte text.
auto address_prefix_map() noexcept -> const std::map<Prefix, std::string_view>&;
// (P2PKH or P2SH, chain) to the prefixes of that pair.
auto address_style_map() noexcept
    -> const std::map<StyleOnChain, StylePrefixes>&;
// Prefix to every (style, chain) whose primary or further prefix it is.
auto address_style_reverse_map() noexcept
    -> const std::map<Prefix, std::set<StyleOnChain>>&;
// Chain to its segwit human-readable part.
auto hrp_map() noexcept -> const std::map<Chain, std::string_view>&;
// Human-readable part to every chain that uses it ("tb": both Bitcoin
// testnets), so an address is offered on each chain it may belong to.
auto hrp_reverse_map() noexcept
    -> const std::map<std::string_view, std::set<Chain>>&;
// The chains whose parameters allow Ethereum-style addresses, ascending.
auto ethereum_chains() noexcept -> const std::set<Chain>&;

// The address text taken apart; text of no known form, or of a known form
// that does not check, gives a copy of DecodedAddress::Null(). valid_ is
// true when one of the chains found accepts the style found.
auto decode_address(const api::Crypto& crypto, std::string_view text) noexcept
    -> DecodedAddress;
// The address text of a 20-byte hash (P2PKH, P2SH, Ethereum) or a witness
// program (P2WPKH) on the chain; empty when the style or chain has no text
// form or the data does not fit it.
auto encode_address(
    const api::Crypto& crypto,
    AddressStyle style,
    Chain chain,
    ReadView data) noexcept -> std::string;
// The address text of a public key: its compressed form hashed for P2PKH
// and P2WPKH, its uncompressed secp256k1 form for Ethereum.
auto encode_address(
    const api::Crypto& crypto,
    AddressStyle style,
    Chain chain,
    const lumvex::crypto::asymmetric::key::EllipticCurve& key) noexcept
    -> std::string;
// The chain's hash of a 33-byte public key. Throws std::runtime_error
// "Empty pubkey", "Incorrect pubkey size" or "Unable to calculate hash.".
auto pubkey_hash(
    const api::Crypto& crypto,
    Chain chain,
    ReadView pubkey) noexcept(false) -> base::ByteArray;
// The one-byte primary version prefix of the pair; throws std::out_of_range
// when the pair has none.
auto address_prefix(AddressStyle style, Chain chain) noexcept(false)
    -> base::ByteArray;
// The 40 EIP-55 mixed-case digits of a 20-byte hash, without "0x".
auto eip55_checksum(const api::Crypto& crypto, ReadView hash) noexcept
    -> std::string;
}  // namespace lumvex::api::session::crypto::blockchain
