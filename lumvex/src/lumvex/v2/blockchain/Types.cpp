#include "lumvex/blockchain/Types.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace lumvex::blockchain
{
namespace
{
using namespace std::literals;

struct Row
{
    Type type_;
    // The short name of the display definition of the chain's native unit.
    std::string_view ticker_;
};

// One row per chain with parameters, in ascending numeric order.
constexpr auto rows_ = std::to_array<Row>({
    {Type::Bitcoin, "BTC"sv},
    {Type::Bitcoin_testnet3, "tnBTC"sv},
    {Type::BitcoinCash, "BCH"sv},
    {Type::BitcoinCash_testnet3, "tnBCH"sv},
    {Type::Ethereum, "ETH"sv},
    {Type::Ethereum_ropsten, "ETHropsten"sv},
    {Type::Litecoin, "LTC"sv},
    {Type::Litecoin_testnet4, "tnLTC"sv},
    {Type::PKT, "PKT"sv},
    {Type::PKT_testnet, "tnPKT"sv},
    {Type::BitcoinSV, "BSV"sv},
    {Type::BitcoinSV_testnet3, "tnBSV"sv},
    {Type::eCash, "XEC"sv},
    {Type::eCash_testnet3, "tnXEC"sv},
    {Type::Casper, "CSPR"sv},
    {Type::Casper_testnet, "tCSPR"sv},
    {Type::BitcoinCash_testnet4, "tn4BCH"sv},
    {Type::Dash, "DASH"sv},
    {Type::Dash_testnet3, "tnDASH"sv},
    {Type::Ethereum_goerli, "ETHgoerli"sv},
    {Type::Ethereum_sepolia, "ETHsepolia"sv},
    {Type::Ethereum_holesovice, "ETHholesovice"sv},
    {Type::Algorand, "ALGO"sv},
    {Type::Arweave, "AR"sv},
    {Type::Avalanche, "AVAX"sv},
    {Type::BinanceChain, "BNB"sv},
    {Type::BNBSmartChain, "BNB"sv},
    {Type::BitShares, "BTS"sv},
    {Type::BitcoinGold, "BTG"sv},
    {Type::Cardano, "ADA"sv},
    {Type::Celo, "CELO"sv},
    {Type::Chiliz, "CHZ"sv},
    {Type::Cosmos, "ATOM"sv},
    {Type::Decred, "DCR"sv},
    {Type::Dogecoin, "DOGE"sv},
    {Type::Dogecoin_testnet, "tnDOGE"sv},
    {Type::EOS, "EOS"sv},
    {Type::Elrond, "EGLD"sv},
    {Type::EthereumClassic, "ETC"sv},
    {Type::Ethereum_kovan, "ETHkovan"sv},
    {Type::Ethereum_morden, "ETHmorden"sv},
    {Type::Ethereum_olympic, "ETHolympic"sv},
    {Type::Ethereum_rinkeby, "ETHrinkeby"sv},
    {Type::Expance, "EXP"sv},
    {Type::Factom, "FCT"sv},
    {Type::Fantom, "FTM"sv},
    {Type::Filecoin, "FIL"sv},
    {Type::Flow, "FLOW"sv},
    {Type::Harmony, "ONE"sv},
    {Type::Hedera, "HBAR"sv},
    {Type::Helium, "HNT"sv},
    {Type::Huobi, "HT"sv},
    {Type::ICON, "ICX"sv},
    {Type::IOTA, "MIOTA"sv},
    {Type::InternetComputer, "ICP"sv},
    {Type::Kadena, "KDA"sv},
    {Type::Klaytn, "KLAY"sv},
    {Type::Kusama, "KSM"sv},
    {Type::MaidSafeCoin, "MAID"sv},
    {Type::MaidSafeCoin_testnet, "tnMAID"sv},
    {Type::Mina, "MINA"sv},
    {Type::Monero, "XMR"sv},
    {Type::Monero_testnet, "tnXMR"sv},
    {Type::Near, "NEAR"sv},
    {Type::NEM, "XEM"sv},
    {Type::NEM_testnet, "tnNEM"sv},
    {Type::Neo, "NEO"sv},
    {Type::Nxt, "NXT"sv},
    {Type::Nxt_testnet, "tnNXT"sv},
    {Type::OKB, "OKB"sv},
    {Type::POA, "POA"sv},
    {Type::POA_sokol, "tnPOA"sv},
    {Type::Polkadot, "DOT"sv},
    {Type::Polygon, "MATIC"sv},
    {Type::Qtum, "QTUM"sv},
    {Type::Quant, "QNT"sv},
    {Type::Ravencoin, "RVN"sv},
    {Type::Ripple, "XRP"sv},
    {Type::Ripple_testnet, "tnXRP"sv},
    {Type::Secret, "SCRT"sv},
    {Type::Siacoin, "SC"sv},
    {Type::Siacoin_testnet, "tnSC"sv},
    {Type::Solana, "SOL"sv},
    {Type::Stacks, "STX"sv},
    {Type::Steem, "STEEM"sv},
    {Type::Steem_testnet, "tnSTEEM"sv},
    {Type::Stellar, "XLM"sv},
    {Type::THETA, "THETA"sv},
    {Type::THORChain, "RUNE"sv},
    {Type::Terra, "LUNA"sv},
    {Type::Tezos, "XTZ"sv},
    {Type::ThetaFuel, "TFUEL"sv},
    {Type::Tron, "TRX"sv},
    {Type::VeChain, "VET"sv},
    {Type::Waves, "WAVES"sv},
    {Type::Waves_testnet, "tnWAVES"sv},
    {Type::XDC, "XDC"sv},
    {Type::Zcash, "ZEC"sv},
    {Type::Zilliqa, "ZIL"sv},
    {Type::Namecoin, "NMC"sv},
    {Type::Namecoin_testnet3, "tnNMC"sv},
    {Type::Bitcoin_testnet4, "tn4BTC"sv},
    {Type::ZeroG, "0G"sv},
    {Type::ZeroG_galileo, "0Ggalileo"sv},
    {Type::Solana_testnet, "tnSOL"sv},
    {Type::Base, "ETH"sv},
    {Type::Base_sepolia, "ETHsepolia"sv},
    {Type::Arbitrum, "ETH"sv},
    {Type::Arbitrum_sepolia, "ETHsepolia"sv},
    {Type::Tron_nile, "TRX"sv},
    {Type::LitVM, "zkLTC"sv},
    {Type::LitVM_liteforge, "zkLTCliteforge"sv},
    {Type::BNBSmartChain_testnet, "tnBNB"sv},
    {Type::UnitTest, "UNITTEST"sv},
});

static_assert(114 == rows_.size());
static_assert(std::ranges::is_sorted(rows_, {}, [](const auto& row) {
    return static_cast<std::uint32_t>(row.type_);
}));

// The chains of Bitcoin-family blocks; every other row is of the EVM style.
constexpr auto txo_chains_ = std::to_array<Type>({
    Type::Bitcoin,
    Type::Bitcoin_testnet3,
    Type::BitcoinCash,
    Type::BitcoinCash_testnet3,
    Type::Litecoin,
    Type::Litecoin_testnet4,
    Type::PKT,
    Type::PKT_testnet,
    Type::BitcoinSV,
    Type::BitcoinSV_testnet3,
    Type::eCash,
    Type::eCash_testnet3,
    Type::BitcoinCash_testnet4,
    Type::Dash,
    Type::Dash_testnet3,
    Type::Namecoin,
    Type::Namecoin_testnet3,
    Type::Bitcoin_testnet4,
    Type::UnitTest,
});
constexpr auto txo_style_ = std::uint32_t{1};
constexpr auto evm_style_ = std::uint32_t{2};

auto find_row(Type type) noexcept -> const Row*
{
    const auto* row = std::ranges::lower_bound(
        rows_, static_cast<std::uint32_t>(type), {},
        [](const auto& r) { return static_cast<std::uint32_t>(r.type_); });

    if ((rows_.end() == row) || (row->type_ != type)) { return nullptr; }

    return row;
}
}  // namespace

auto defined_chains() noexcept -> std::span<const Type>
{
    static const auto chains = [] {
        auto out = std::vector<Type>{};
        out.reserve(rows_.size());

        for (const auto& row : rows_) { out.emplace_back(row.type_); }

        return out;
    }();

    return chains;
}

auto get_style(Type type) noexcept -> std::uint32_t
{
    if (nullptr == find_row(type)) { return 0; }

    if (std::ranges::find(txo_chains_, type) != txo_chains_.end()) {
        return txo_style_;
    }

    return evm_style_;
}

auto ticker_symbol(Type type) noexcept -> std::string
{
    const auto* row = find_row(type);

    if (nullptr == row) { return {}; }

    return std::string{row->ticker_};
}
}  // namespace lumvex::blockchain
