#include "lumvex/v2/blockchain/params/ChainData.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>

namespace lumvex::blockchain::params
{
namespace
{
using KeyAlgorithm = crypto::asymmetric::Algorithm;

struct Row
{
    Type chain_;
    std::uint32_t bip44_;
};

// One row per chain with parameters, in ascending numeric order.
constexpr auto rows_ = std::to_array<Row>({
    {Type::Bitcoin, 0U},
    {Type::Bitcoin_testnet3, 1U},
    {Type::BitcoinCash, 145U},
    {Type::BitcoinCash_testnet3, 1U},
    {Type::Ethereum, 60U},
    {Type::Ethereum_ropsten, 1U},
    {Type::Litecoin, 2U},
    {Type::Litecoin_testnet4, 1U},
    {Type::PKT, 390U},
    {Type::PKT_testnet, 1U},
    {Type::BitcoinSV, 236U},
    {Type::BitcoinSV_testnet3, 1U},
    {Type::eCash, 899U},
    {Type::eCash_testnet3, 1U},
    {Type::Casper, 506U},
    {Type::Casper_testnet, 1U},
    {Type::BitcoinCash_testnet4, 1U},
    {Type::Dash, 5U},
    {Type::Dash_testnet3, 1U},
    {Type::Ethereum_goerli, 1U},
    {Type::Ethereum_sepolia, 1U},
    {Type::Ethereum_holesovice, 1U},
    {Type::Algorand, 283U},
    {Type::Arweave, 472U},
    {Type::Avalanche, 9000U},
    {Type::BinanceChain, 714U},
    {Type::BNBSmartChain, 9006U},
    {Type::BitShares, 308U},
    {Type::BitcoinGold, 156U},
    {Type::Cardano, 1815U},
    {Type::Celo, 52752U},
    {Type::Chiliz, 2182U},
    {Type::Cosmos, 118U},
    {Type::Decred, 42U},
    {Type::Dogecoin, 3U},
    {Type::Dogecoin_testnet, 1U},
    {Type::EOS, 194U},
    {Type::Elrond, 508U},
    {Type::EthereumClassic, 61U},
    {Type::Ethereum_kovan, 1U},
    {Type::Ethereum_morden, 1U},
    {Type::Ethereum_olympic, 1U},
    {Type::Ethereum_rinkeby, 1U},
    {Type::Expance, 40U},
    {Type::Factom, 131U},
    {Type::Fantom, 1007U},
    {Type::Filecoin, 461U},
    {Type::Flow, 539U},
    {Type::Harmony, 1023U},
    {Type::Hedera, 3030U},
    {Type::Helium, 904U},
    {Type::Huobi, 553U},
    {Type::ICON, 74U},
    {Type::IOTA, 4218U},
    {Type::InternetComputer, 223U},
    {Type::Kadena, 626U},
    {Type::Klaytn, 8217U},
    {Type::Kusama, 434U},
    {Type::MaidSafeCoin, 6688U},
    {Type::MaidSafeCoin_testnet, 1U},
    {Type::Mina, 12586U},
    {Type::Monero, 128U},
    {Type::Monero_testnet, 1U},
    {Type::Near, 397U},
    {Type::NEM, 43U},
    {Type::NEM_testnet, 1U},
    {Type::Neo, 888U},
    {Type::Nxt, 29U},
    {Type::Nxt_testnet, 1U},
    {Type::OKB, 1U},
    {Type::POA, 178U},
    {Type::POA_sokol, 1U},
    {Type::Polkadot, 354U},
    {Type::Polygon, 966U},
    {Type::Qtum, 2301U},
    {Type::Quant, 238U},
    {Type::Ravencoin, 175U},
    {Type::Ripple, 144U},
    {Type::Ripple_testnet, 1U},
    {Type::Secret, 529U},
    {Type::Siacoin, 1U},
    {Type::Siacoin_testnet, 1U},
    {Type::Solana, 501U},
    {Type::Stacks, 5757U},
    {Type::Steem, 135U},
    {Type::Steem_testnet, 1U},
    {Type::Stellar, 148U},
    {Type::THETA, 500U},
    {Type::THORChain, 931U},
    {Type::Terra, 330U},
    {Type::Tezos, 1729U},
    {Type::ThetaFuel, 589U},
    {Type::Tron, 195U},
    {Type::VeChain, 818U},
    {Type::Waves, 5741564U},
    {Type::Waves_testnet, 1U},
    {Type::XDC, 550U},
    {Type::Zcash, 133U},
    {Type::Zilliqa, 313U},
    {Type::Namecoin, 7U},
    {Type::Namecoin_testnet3, 1U},
    {Type::Bitcoin_testnet4, 1U},
    {Type::ZeroG, 20180U},
    {Type::ZeroG_galileo, 1U},
    {Type::Solana_testnet, 1U},
    {Type::Base, 8453U},
    {Type::Base_sepolia, 1U},
    {Type::Arbitrum, 9001U},
    {Type::Arbitrum_sepolia, 1U},
    {Type::Tron_nile, 1U},
    {Type::LitVM, 4441U},
    {Type::LitVM_liteforge, 1U},
    {Type::BNBSmartChain_testnet, 1U},
    {Type::UnitTest, 1U},
});

static_assert(114 == rows_.size());
static_assert(std::ranges::is_sorted(rows_, {}, [](const auto& row) {
    return static_cast<std::uint32_t>(row.chain_);
}));

// The Bitcoin-family chains, whose scripts check secp256k1 signatures, and
// Ethereum make secp256k1 keys. Every other chain learns its key algorithms
// from its built-in chain data.
auto default_key(Type chain) noexcept -> KeyAlgorithm
{
    constexpr auto bitcoin_family = std::uint32_t{1};

    if ((bitcoin_family == get_style(chain)) || (Type::Ethereum == chain)) {
        return KeyAlgorithm::Secp256k1;
    }

    return KeyAlgorithm::invalid_asymmetric_algorithm;
}

auto undefined(Type chain) noexcept(false) -> std::out_of_range
{
    return std::out_of_range{
        "undefined chain " + std::to_string(static_cast<std::uint32_t>(chain))};
}

auto find_row(Type chain) noexcept(false) -> const Row&
{
    const auto* row = std::ranges::lower_bound(
        rows_, static_cast<std::uint32_t>(chain), {},
        [](const auto& r) { return static_cast<std::uint32_t>(r.chain_); });

    if ((rows_.end() == row) || (row->chain_ != chain)) {
        throw undefined(chain);
    }

    return *row;
}
}  // namespace

class ChainDataPrivate
{
public:
    const std::uint32_t bip44_;
    const KeyAlgorithm default_key_;

    explicit ChainDataPrivate(Type chain) noexcept(false)
        : bip44_(find_row(chain).bip44_)
        , default_key_(default_key(chain))
    {
    }
};

ChainData::ChainData(Type chain) noexcept(false)
    : imp_(std::make_unique<const ChainDataPrivate>(chain))
{
}

auto ChainData::Bip44Code() const noexcept -> std::uint32_t
{
    return imp_->bip44_;
}

auto ChainData::DefaultKeyAlgorithm() const noexcept -> KeyAlgorithm
{
    return imp_->default_key_;
}

ChainData::~ChainData() = default;

auto get(Type chain) noexcept(false) -> const ChainData&
{
    static const auto map = [] {
        auto out = std::map<Type, ChainData>{};

        for (const auto& row : rows_) {
            out.emplace(
                std::piecewise_construct, std::forward_as_tuple(row.chain_),
                std::forward_as_tuple(row.chain_));
        }

        return out;
    }();

    if (const auto i = map.find(chain); map.end() != i) { return i->second; }

    throw undefined(chain);
}
}  // namespace lumvex::blockchain::params
