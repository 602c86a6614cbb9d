#pragma once

// The chains the library knows by number, the node's operating profile, and
// the chain-wide lookups of names.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace lumvex::contract::unittype
{
enum class UnitType : std::uint32_t;
}  // namespace lumvex::contract::unittype

namespace lumvex::crypto::asymmetric
{
enum class Algorithm : std::uint8_t;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::blockchain
{
namespace type
{
// The numbers are stored in records and exchanged in messages: never
// renumber.
enum class Type : std::uint32_t
{
    UnknownBlockchain = 0,
    Bitcoin = 1,
    Bitcoin_testnet3 = 2,
    BitcoinCash = 3,
    BitcoinCash_testnet3 = 4,
    Ethereum = 5,
    Ethereum_frontier = 5,
    Ethereum_homestead = 5,
    Ethereum_metropolis = 5,
    Ethereum_ropsten = 6,
    Litecoin = 7,
    Litecoin_testnet4 = 8,
    PKT = 9,
    PKT_testnet = 10,
    BitcoinSV = 11,
    BitcoinSV_testnet3 = 12,
    eCash = 13,
    eCash_testnet3 = 14,
    Casper = 15,
    Casper_testnet = 16,
    BitcoinCash_testnet4 = 17,
    Dash = 18,
    Dash_testnet3 = 19,
    Ethereum_goerli = 20,
    Ethereum_sepolia = 21,
    Ethereum_holesovice = 22,
    Algorand = 23,
    Arweave = 24,
    Avalanche = 25,
    BinanceChain = 26,
    BNBSmartChain = 27,
    BitShares = 28,
    BitcoinGold = 29,
    Cardano = 30,
    Celo = 31,
    Chiliz = 32,
    Cosmos = 33,
    Decred = 34,
    Dogecoin = 35,
    Dogecoin_testnet = 36,
    EOS = 37,
    Elrond = 38,
    EthereumClassic = 39,
    Ethereum_kovan = 40,
    Ethereum_morden = 41,
    Ethereum_olympic = 42,
    Ethereum_rinkeby = 43,
    Expance = 44,
    Factom = 45,
    Fantom = 46,
    Filecoin = 47,
    Flow = 48,
    Harmony = 49,
    Hedera = 50,
    Helium = 51,
    Huobi = 52,
    ICON = 53,
    IOTA = 54,
    InternetComputer = 55,
    Kadena = 56,
    Klaytn = 57,
    Kusama = 58,
    MaidSafeCoin = 59,
    MaidSafeCoin_testnet = 60,
    Mina = 61,
    Monero = 62,
    Monero_testnet = 63,
    Near = 64,
    NEM = 65,
    NEM_testnet = 66,
    Neo = 67,
    Nxt = 68,
    Nxt_testnet = 69,
    OKB = 70,
    POA = 71,
    POA_sokol = 72,
    Polkadot = 73,
    Polygon = 74,
    Qtum = 75,
    Quant = 76,
    Ravencoin = 77,
    Ripple = 78,
    Ripple_testnet = 79,
    Secret = 80,
    Siacoin = 81,
    Siacoin_testnet = 82,
    Solana = 83,
    Stacks = 84,
    Steem = 85,
    Steem_testnet = 86,
    Stellar = 87,
    THETA = 88,
    THORChain = 89,
    Terra = 90,
    Tezos = 91,
    ThetaFuel = 92,
    Tron = 93,
    VeChain = 94,
    Waves = 95,
    Waves_testnet = 96,
    XDC = 97,
    Zcash = 98,
    Zilliqa = 99,
    Namecoin = 100,
    Namecoin_testnet3 = 101,
    Bitcoin_testnet4 = 102,
    ZeroG = 103,
    ZeroG_galileo = 104,
    Solana_testnet = 105,
    Base = 106,
    Base_sepolia = 107,
    Arbitrum = 108,
    Arbitrum_sepolia = 109,
    Tron_nile = 110,
    LitVM = 111,
    LitVM_liteforge = 112,
    BNBSmartChain_testnet = 113,
    UnitTest = 2147483647,
};
}  // namespace type

using Type = type::Type;

// How much the node may demand of the machine and the network.
enum class Profile : std::uint8_t
{
    mobile = 0,
    desktop = 1,
    server = 2,
};

// Every chain that has a parameter row, in ascending numeric order
// (UnknownBlockchain is not one): 114 chains. Built once; the view stays
// valid until the process ends.
auto defined_chains() noexcept -> std::span<const Type>;
// The chains that can be enabled in this build, in ascending numeric order
// (16 chains). Built once; the view stays valid until the process ends.
auto supported_chains() noexcept -> std::span<const Type>;
auto is_defined(Type type) noexcept -> bool;
auto is_supported(Type type) noexcept -> bool;
// The chain of a stored or received number: the numbers of the defined
// chains and UnknownBlockchain.
auto decode_type(std::uint32_t number) noexcept -> std::optional<Type>;
// The short name of the chain's unit, e.g. "BTC"; empty for a chain without
// a parameter row. Tickers do not identify chains: "ETH" is the ticker of
// Ethereum, Base and Arbitrum.
auto ticker_symbol(Type type) noexcept -> std::string;
// "mobile", "desktop", "server", or "unknown lumvex::Profile".
auto print(Profile profile) noexcept -> std::string_view;
// How the chain's blocks are built: 1 for the Bitcoin-family chains whose
// blocks this library parses (headers with TXO fields), 2 for every other
// chain with a parameter row (headers with EVM fields), 0 for a chain
// without one.
auto get_style(Type type) noexcept -> std::uint32_t;

// Answers of the chain's parameter row and built-in data, with a fixed
// default for a chain without a row (and for built-in data that cannot be
// read): none of them throws.
// The chain's key algorithms, ascending; empty by default.
auto allowed_keys(Type type) noexcept
    -> std::span<const lumvex::crypto::asymmetric::Algorithm>;
// UnknownBlockchain by default.
auto associated_mainnet(Type type) noexcept -> Type;
// The unit of the chain's native coin; Unknown by default.
auto blockchain_to_unit(Type type) noexcept -> contract::unittype::UnitType;
// invalid_asymmetric_algorithm (0) by default.
auto default_key(Type type) noexcept -> lumvex::crypto::asymmetric::Algorithm;
auto has_segwit(Type type) noexcept -> bool;
auto is_testnet(Type type) noexcept -> bool;
// True when descendant is ancestor or splits from it, directly or through
// other chains; false whenever ancestor is not a defined chain.
auto is_descended_from(Type descendant, Type ancestor) noexcept -> bool;
}  // namespace lumvex::blockchain

namespace lumvex::contract
{
// The defined chain whose native unit is unit; UnknownBlockchain for a unit
// no chain uses.
auto unit_to_blockchain(unittype::UnitType unit) noexcept -> blockchain::Type;
}  // namespace lumvex::contract
