#include "lumvex/blockchain/Types.hpp"

#include <boost/container/flat_map.hpp>
#include <boost/container/flat_set.hpp>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/contract/UnitType.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/ChainDataPrivate.hpp"
#include "lumvex/v2/blockchain/params/Data.hpp"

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

auto find_row(Type type) noexcept -> const Row*
{
    const auto* row = std::ranges::lower_bound(
        rows_, static_cast<std::uint32_t>(type), {},
        [](const auto& r) { return static_cast<std::uint32_t>(r.type_); });

    if ((rows_.end() == row) || (row->type_ != type)) { return nullptr; }

    return row;
}

// The chain data of a defined chain; nullptr when it cannot be had.
auto chain_data(Type type) noexcept -> const params::ChainData*
{
    if (false == is_defined(type)) { return nullptr; }

    try {
        return std::addressof(params::get(type));
    } catch (...) {
        return nullptr;
    }
}

auto as_vector(const std::set<Type>& in) noexcept -> std::vector<Type>
{
    return {in.begin(), in.end()};
}
}  // namespace

auto allowed_keys(Type type) noexcept
    -> std::span<const lumvex::crypto::asymmetric::Algorithm>
{
    if (const auto* data = chain_data(type); nullptr != data) {
        return data->AllowedKeyAlgorithms();
    }

    return {};
}

auto associated_mainnet(Type type) noexcept -> Type
{
    if (const auto* row = params::find(type); nullptr != row) {
        return row->associated_mainnet_;
    }

    return Type::UnknownBlockchain;
}

auto blockchain_to_unit(Type type) noexcept -> contract::unittype::UnitType
{
    if (const auto* row = params::find(type); nullptr != row) {
        return row->currency_type_;
    }

    return contract::unittype::UnitType::Unknown;
}

auto decode_type(std::uint32_t number) noexcept -> std::optional<Type>
{
    const auto type = static_cast<Type>(number);

    if ((Type::UnknownBlockchain == type) || is_defined(type)) { return type; }

    return std::nullopt;
}

auto default_key(Type type) noexcept -> lumvex::crypto::asymmetric::Algorithm
{
    if (const auto* data = chain_data(type); nullptr != data) {
        return data->DefaultKeyAlgorithm();
    }

    return lumvex::crypto::asymmetric::Algorithm::invalid_asymmetric_algorithm;
}

auto defined_chains() noexcept -> std::span<const Type>
{
    static const auto chains = as_vector(params::chains());

    return chains;
}

auto get_style(Type type) noexcept -> std::uint32_t
{
    if (const auto* row = params::find(type); nullptr != row) {
        return row->style_;
    }

    return 0U;
}

auto has_segwit(Type type) noexcept -> bool
{
    const auto* row = params::find(type);

    return (nullptr != row) && row->segwit_;
}

auto is_defined(Type type) noexcept -> bool
{
    return params::chains().contains(type);
}

auto is_descended_from(Type descendant, Type ancestor) noexcept -> bool
{
    using Descendants =
        boost::container::flat_map<Type, boost::container::flat_set<Type>>;
    static const auto map = [] {
        auto out = Descendants{};

        for (const auto chain : params::chains()) {
            out[chain].emplace(chain);

            for (auto parent = params::find(chain)->forked_from_;
                 parent.has_value();
                 parent = params::find(*parent)->forked_from_) {
                out[*parent].emplace(chain);
            }
        }

        for (auto& [chain, set] : out) { set.shrink_to_fit(); }

        out.shrink_to_fit();

        return out;
    }();

    if (const auto i = map.find(ancestor); map.end() != i) {
        return i->second.contains(descendant);
    }

    return false;
}

auto is_supported(Type type) noexcept -> bool
{
    return params::supported().contains(type);
}

auto is_testnet(Type type) noexcept -> bool
{
    const auto* row = params::find(type);

    return (nullptr != row) && row->testnet_;
}

auto print(Profile profile) noexcept -> std::string_view
{
    switch (profile) {
    case Profile::mobile: {
        return "mobile"sv;
    }
    case Profile::desktop: {
        return "desktop"sv;
    }
    case Profile::server: {
        return "server"sv;
    }
    }

    return "unknown lumvex::Profile"sv;
}

auto supported_chains() noexcept -> std::span<const Type>
{
    static const auto chains = as_vector(params::supported());

    return chains;
}

auto ticker_symbol(Type type) noexcept -> std::string
{
    const auto* row = find_row(type);

    if (nullptr == row) { return {}; }

    return std::string{row->ticker_};
}
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::params
{
auto data_file(Type chain) noexcept -> std::string_view
{
    // The chains whose ticker another chain already names its file after,
    // and LitVM's, whose tickers are not file names.
    static constexpr auto own =
        std::to_array<std::pair<Type, std::string_view>>({
            {Type::BNBSmartChain, "BSC.json"sv},
            {Type::Base, "BASE.json"sv},
            {Type::Base_sepolia, "tnBASE.json"sv},
            {Type::Arbitrum, "ARB.json"sv},
            {Type::Arbitrum_sepolia, "tnARB.json"sv},
            {Type::Tron_nile, "tnTRX.json"sv},
            {Type::LitVM, "LITVM.json"sv},
            {Type::LitVM_liteforge, "LITVMliteforge.json"sv},
            {Type::BNBSmartChain_testnet, "tnBSC.json"sv},
        });
    static const auto names = [] {
        auto out = boost::container::flat_map<Type, std::string>{};

        for (const auto& row : rows_) {
            out.emplace(row.type_, std::string{row.ticker_} + ".json");
        }

        for (const auto& [chain, name] : own) {
            out.insert_or_assign(chain, std::string{name});
        }

        return out;
    }();

    if (const auto i = names.find(chain); names.end() != i) {
        return i->second;
    }

    return {};
}
}  // namespace lumvex::blockchain::params

namespace lumvex::contract
{
auto unit_to_blockchain(unittype::UnitType unit) noexcept -> blockchain::Type
{
    using Map =
        boost::container::flat_map<unittype::UnitType, blockchain::Type>;
    static const auto map = [] {
        auto out = Map{};

        // The first chain of a unit wins.
        for (const auto& [chain, row] : blockchain::params::Chains()) {
            out.try_emplace(row.currency_type_, chain);
        }

        return out;
    }();

    if (const auto i = map.find(unit); map.end() != i) { return i->second; }

    return blockchain::Type::UnknownBlockchain;
}
}  // namespace lumvex::contract
