#include "lumvex/v2/blockchain/params/Data.hpp"

#include <initializer_list>

namespace lumvex::blockchain::params
{
namespace
{
using namespace std::literals;
using Style = crypto::AddressStyle;
using Unit = contract::unittype::UnitType;
using network::blockchain::Protocol;
using FilterType = filter::gcs::Type;
using Message = network::blockchain::txo::message::Service;
using Service = network::blockchain::txo::Service;

constexpr auto txo_style_ = std::uint32_t{1};
constexpr auto other_style_ = std::uint32_t{2};

auto services(std::initializer_list<std::pair<int, Service>> pairs)
    -> ServiceMap
{
    auto out = ServiceMap{};

    for (const auto& [bit, service] : pairs) {
        out.emplace(static_cast<Message>(bit), service);
    }

    return out;
}

// Service bits as Bitcoin, Litecoin, PKT, Dash and Namecoin peers use them.
auto map_a() -> ServiceMap
{
    return services({
        {0, Service::None},
        {1, Service::Network},
        {2, Service::UTXO},
        {3, Service::Bloom},
        {4, Service::Witness},
        {5, Service::XThin},
        {6, Service::BitcoinCash},
        {7, Service::CompactFilters},
        {8, Service::Segwit2X},
        {11, Service::Limited},
    });
}

// Service bits as Bitcoin Cash, Bitcoin SV and eCash peers use them.
auto map_b() -> ServiceMap
{
    return services({
        {0, Service::None},
        {1, Service::Network},
        {2, Service::UTXO},
        {3, Service::Bloom},
        {4, Service::Witness},
        {5, Service::XThin},
        {6, Service::BitcoinCash},
        {7, Service::Graphene},
        {8, Service::WeakBlocks},
        {9, Service::CompactFilters},
        {10, Service::XThinner},
        {11, Service::Limited},
        {25, Service::Avalanche},
    });
}

auto segwit_styles() -> AddressStyles
{
    return {
        {Style::P2PKH, true}, {Style::P2SH, true},  {Style::P2WPKH, true},
        {Style::P2WSH, true}, {Style::P2TR, false}, {Style::Ethereum, false},
    };
}

auto legacy_styles() -> AddressStyles
{
    return {
        {Style::P2PKH, true},  {Style::P2SH, true},  {Style::P2WPKH, false},
        {Style::P2WSH, false}, {Style::P2TR, false}, {Style::Ethereum, false},
    };
}

auto evm_styles() -> AddressStyles
{
    return {
        {Style::P2PKH, false}, {Style::P2SH, false}, {Style::P2WPKH, false},
        {Style::P2WSH, false}, {Style::P2TR, false}, {Style::Ethereum, true},
    };
}

// Which family of service bits a Bitcoin-family chain's peers use; the
// chain's basic filter type follows from it.
enum class Family : bool
{
    A,
    B,
};

// The columns of a Bitcoin-family row.
struct Txo
{
    Type chain_;
    bool supported_;
    bool testnet_;
    Type mainnet_;
    std::optional<Type> forked_from_;
    Unit unit_;
    std::uint32_t bip44_;
    ZMQParams zmq_;
    std::uint32_t magic_;
    std::uint16_t port_;
    std::uint32_t version_;
    std::uint32_t difficulty_;
    std::uint32_t segwit_scale_;
    bool cashtoken_;
    bool spend_unconfirmed_;
    std::int64_t fee_rate_;
    std::size_t cfilter_batch_;
    std::size_t max_notifications_;
    std::int64_t maturation_;
    Family family_;
};

// The DNS seeds of the Bitcoin-family chains, in table order.
auto seeds(Type chain) -> std::vector<std::string_view>
{
    using enum Type;
    static const auto map = boost::container::flat_map<
        Type, std::vector<std::string_view>>{
        {Bitcoin,
         {"seed.bitcoin.sipa.be"sv, "dnsseed.bluematt.me"sv,
          "dnsseed.bitcoin.dashjr.org"sv, "seed.bitcoinstats.com"sv,
          "seed.bitcoin.jonasschnelli.ch"sv, "seed.btc.petertodd.net"sv,
          "seed.bitcoin.sprovoost.nl"sv, "dnsseed.emzy.de"sv}},
        {Bitcoin_testnet3,
         {"testnet-seed.bitcoin.jonasschnelli.ch"sv,
          "seed.tbtc.petertodd.net"sv, "seed.testnet.bitcoin.sprovoost.nl"sv,
          "testnet-seed.bluematt.me"sv,
          "testnet-seed.bitcoin.schildbach.de"sv}},
        {BitcoinCash,
         {"seed.flowee.cash"sv, "seed-bch.bitcoinforks.org"sv,
          "btccash-seeder.bitcoinunlimited.info"sv, "seed.bchd.cash"sv,
          "seed.bch.loping.net"sv, "dnsseed.electroncash.de"sv}},
        {BitcoinCash_testnet3,
         {"testnet-seed.bchd.cash"sv, "testnet-seed-bch.bitcoinforks.org"sv,
          "testnet-seed-bch.toom.im"sv, "seed.tbch.loping.net"sv}},
        {Litecoin,
         {"seed-a.litecoin.loshan.co.uk"sv, "dnsseed.thrasher.io"sv,
          "dnsseed.litecointools.com"sv, "dnsseed.litecoinpool.org"sv,
          "dnsseed.koin-project.com"sv}},
        {Litecoin_testnet4,
         {"testnet-seed.litecointools.com"sv, "seed-b.litecoin.loshan.co.uk"sv,
          "dnsseed-testnet.thrasher.io"sv}},
        {PKT, {"seed.cjd.li"sv, "seed.anode.co"sv, "seed.gridfinity.com"sv}},
        {PKT_testnet,
         {"testseed.cjd.li"sv, "testseed.anode.co"sv,
          "testseed.gridfinity.com"sv}},
        {BitcoinSV,
         {"seed.bitcoinsv.io"sv, "seed.cascharia.com"sv,
          "seed.satoshisvision.network"sv}},
        {BitcoinSV_testnet3,
         {"testnet-seed.bitcoinsv.io"sv, "testnet-seed.cascharia.com"sv,
          "testnet-seed.bitcoincloud.net"sv}},
        {eCash,
         {"seed.bitcoinabc.org"sv, "seed-abc.bitcoinforks.org"sv,
          "btccash-seeder.bitcoinunlimited.info"sv, "seed.deadalnix.me"sv,
          "seed.bchd.cash"sv, "seeder.jasonbcox.com"sv, "seed.fabien.cash"sv}},
        {eCash_testnet3,
         {"testnet-seed.bitcoinabc.org"sv,
          "testnet-seed-abc.bitcoinforks.org"sv, "testnet-seed.deadalnix.me"sv,
          "testnet-seeder.jasonbcox.com"sv, "testnet-seed.fabien.cash"sv}},
        {BitcoinCash_testnet4,
         {"testnet4-seed-bch.bitcoinforks.org"sv, "testnet4-seed-bch.toom.im"sv,
          "seed.tbch4.loping.net"sv, "testnet4-seed.flowee.cash"sv}},
        {Dash, {"dnsseed.dash.org"sv}},
        {Dash_testnet3, {"testnet-seed.dashdot.io"sv}},
        {Namecoin,
         {"seed.namecoin.libreisp.se"sv, "nmc.seed.quisquis.de"sv,
          "seed.nmc.markasoftware.com"sv, "dnsseed1.nmc.dotbit.zone"sv,
          "dnsseed2.nmc.dotbit.zone"sv, "dnsseed.nmc.testls.space"sv}},
        {Namecoin_testnet3,
         {"dnsseed.test.namecoin.webbtc.com"sv, "ncts.roanapur.info"sv}},
        {Bitcoin_testnet4,
         {"seed.testnet4.bitcoin.sprovoost.nl"sv, "seed.testnet4.wiz.biz"sv}},
    };

    if (const auto i = map.find(chain); map.end() != i) { return i->second; }

    return {};
}

auto txo(const Txo& in) -> std::pair<Type, Data>
{
    const auto a = (Family::A == in.family_);
    const auto segwit = (4U == in.segwit_scale_);
    const auto basic =
        a ? FilterType::Basic_BIP158 : FilterType::Basic_BCHVariant;
    auto styles = segwit ? segwit_styles() : legacy_styles();
    auto style = segwit ? Style::P2WPKH : Style::P2PKH;

    // The unit-test chain allows the segwit styles although it has no
    // segwit.
    if (Type::UnitTest == in.chain_) {
        styles = {
            {Style::P2PKH, true},
            {Style::P2SH, true},
            {Style::P2WPKH, true},
            {Style::P2WSH, true},
            {Style::P2TR, true}};
        style = Style::P2WPKH;
    }

    return {
        in.chain_,
        Data{
            .supported_ = in.supported_,
            .testnet_ = in.testnet_,
            .segwit_ = segwit,
            .cashtoken_ = in.cashtoken_,
            .spend_unconfirmed_ = in.spend_unconfirmed_,
            .segwit_scale_factor_ = in.segwit_scale_,
            .associated_mainnet_ = in.mainnet_,
            .style_ = txo_style_,
            .forked_from_ = in.forked_from_,
            .currency_type_ = in.unit_,
            .bip44_code_ = in.bip44_,
            .zmq_ = in.zmq_,
            .difficulty_ = in.difficulty_,
            .default_cfilter_type_ = FilterType::ES,
            .p2p_protocol_ = Protocol::txo,
            .p2p_version_ = in.version_,
            .p2p_magic_bits_ = in.magic_,
            .default_port_ = in.port_,
            .dns_seeds_ = seeds(in.chain_),
            .fallback_fee_rate_ = in.fee_rate_,
            .block_download_batch_ = 100U,
            .address_styles_ = std::move(styles),
            .default_address_style_ = style,
            .maturation_interval_ = in.maturation_,
            .cfilter_batch_estimate_ = in.cfilter_batch_,
            .services_ = a ? map_a() : map_b(),
            .bip158_ =
                {{basic, std::uint8_t{0}}, {FilterType::ES, std::uint8_t{88}}},
            .max_notifications_ = in.max_notifications_,
        }};
}

// A row of a chain whose blocks this library does not parse.
struct Other
{
    Type chain_;
    bool testnet_;
    Type mainnet_;
    std::optional<Type> forked_from_;
    Unit unit_;
    std::uint32_t bip44_;
    ZMQParams zmq_;
    Protocol protocol_;
    std::uint16_t port_;
    bool evm_styles_;
};

auto other(const Other& in) -> std::pair<Type, Data>
{
    return {
        in.chain_,
        Data{
            .supported_ = false,
            .testnet_ = in.testnet_,
            .segwit_ = false,
            .cashtoken_ = false,
            .spend_unconfirmed_ = true,
            .associated_mainnet_ = in.mainnet_,
            .style_ = other_style_,
            .forked_from_ = in.forked_from_,
            .currency_type_ = in.unit_,
            .bip44_code_ = in.bip44_,
            .zmq_ = in.zmq_,
            .default_cfilter_type_ = FilterType::Basic_BIP158,
            .p2p_protocol_ = in.protocol_,
            .default_port_ = in.port_,
            .address_styles_ = in.evm_styles_ ? evm_styles() : AddressStyles{},
            .default_address_style_ =
                in.evm_styles_ ? Style::Ethereum : Style::Unknown,
        }};
}

auto build() -> ChainTable
{
    constexpr auto unknown = Protocol::unknown;
    constexpr auto evm = Protocol::evm;
    constexpr auto yes = true;
    constexpr auto no = false;
    constexpr auto none = std::optional<Type>{};
    constexpr auto A = Family::A;
    constexpr auto B = Family::B;
    using enum Type;

    auto rows = std::vector<std::pair<Type, Data>>{};
    rows.reserve(114U);

    // clang-format off
    for (const auto& row : std::initializer_list<Txo>{
        // chain, supported, testnet, main network, forked from, unit, BIP-44, ZMQ,
        // magic, port, version, difficulty, segwit scale, cash tokens,
        // spend unconfirmed, fee rate, filter batch, notifications, maturation, service bits
        {Bitcoin, yes, no, Bitcoin, none, Unit::Btc, 0, {0, 1}, 0xd9b4bef9, 8333, 70015, 0x1d00ffff, 4, no, no, 25000, 250, 2, 100, A},
        {Bitcoin_testnet3, yes, yes, Bitcoin, none, Unit::Tnbtc, 1, {0, 130}, 0x0709110b, 18333, 70015, 0x1d00ffff, 4, no, yes, 4000, 25, 8, 100, A},
        {BitcoinCash, yes, no, BitcoinCash, Bitcoin, Unit::Bch, 145, {145, 1}, 0xe8f3e1e3, 8333, 70015, 0x1d00ffff, 0, yes, yes, 1000, 25, 8, 100, B},
        {BitcoinCash_testnet3, yes, yes, BitcoinCash, Bitcoin_testnet3, Unit::Tnbch, 1, {145, 130}, 0xf4f3e5f4, 18333, 70015, 0x1d00ffff, 0, yes, yes, 1000, 25, 8, 100, B},
        {Litecoin, yes, no, Litecoin, none, Unit::Ltc, 2, {2, 1}, 0xdbb6c0fb, 9333, 70015, 0x1e0ffff0, 4, no, yes, 2000, 25, 8, 100, A},
        {Litecoin_testnet4, yes, yes, Litecoin, none, Unit::Tnltc, 1, {2, 131}, 0xf1c8d2fd, 19335, 70015, 0x1e0ffff0, 4, no, yes, 3000, 25, 8, 100, A},
        {PKT, yes, no, PKT, none, Unit::Pkt, 390, {390, 1}, 0x082f00fc, 64764, 70015, 0x1f0fffff, 4, no, yes, 1000, 25, 8, 100, A},
        {PKT_testnet, no, yes, PKT, none, Unit::Tnpkt, 1, {390, 128}, 0x070911fc, 64764, 70015, 0x1f0fffff, 4, no, yes, 1000, 25, 8, 100, A},
        {BitcoinSV, yes, no, BitcoinSV, BitcoinCash, Unit::Bsv, 236, {236, 1}, 0xe8f3e1e3, 8333, 70015, 0x1d00ffff, 0, no, yes, 1000, 250, 8, 100, B},
        {BitcoinSV_testnet3, yes, yes, BitcoinSV, BitcoinCash_testnet3, Unit::Tnbsv, 1, {236, 130}, 0xf4f3e5f4, 18333, 70015, 0x1d00ffff, 0, no, yes, 1000, 25, 8, 100, B},
        {eCash, yes, no, eCash, BitcoinCash, Unit::Xec, 899, {899, 1}, 0xe8f3e1e3, 8333, 70015, 0x1d00ffff, 0, no, yes, 1000, 25, 8, 100, B},
        {eCash_testnet3, yes, yes, eCash, BitcoinCash_testnet3, Unit::TnXec, 1, {899, 130}, 0xf4f3e5f4, 18333, 70015, 0x1d00ffff, 0, no, yes, 1000, 25, 8, 100, B},
        {BitcoinCash_testnet4, yes, yes, BitcoinCash, none, Unit::Tn4bch, 1, {145, 131}, 0xafdab7e2, 28333, 70015, 0x1d00ffff, 0, yes, yes, 1000, 25, 8, 100, B},
        {Dash, yes, no, Dash, none, Unit::Dash, 5, {5, 1}, 0xbd6b0cbf, 9999, 70227, 0x1d00ffff, 0, no, yes, 25000, 25, 8, 100, A},
        {Dash_testnet3, yes, yes, Dash, none, Unit::Tndash, 1, {5, 130}, 0xffcae2ce, 19999, 70227, 0x1d00ffff, 0, no, yes, 1000, 25, 8, 100, A},
        {Namecoin, yes, no, Namecoin, none, Unit::Nmc, 7, {7, 1}, 0xfeb4bef9, 8334, 70015, 0x1c007fff, 4, no, no, 25000, 25, 8, 100, A},
        {Namecoin_testnet3, no, yes, Namecoin_testnet3, none, Unit::Tnnmc, 1, {7, 130}, 0xfeb5bffa, 18334, 70015, 0x1d07fff8, 4, no, yes, 1000, 25, 8, 100, A},
        {Bitcoin_testnet4, yes, yes, Bitcoin, none, Unit::Tn4btc, 1, {0, 131}, 0x283f161c, 48333, 70015, 0x1d00ffff, 4, no, yes, 4000, 25, 8, 100, A},
        {UnitTest, no, yes, UnitTest, none, Unit::Regtest, 1, {1, 255}, 0xdab5bffa, 18444, 70015, 0x207fffff, 0, no, yes, 1000, 25, 8, 10, A},
    }) {
        rows.emplace_back(txo(row));
    }

    for (const auto& row : std::initializer_list<Other>{
        // chain, testnet, main network, forked from, unit, BIP-44, ZMQ,
        // protocol, port, EVM address styles
        {Ethereum, no, Ethereum, none, Unit::Eth, 60, {60, 1}, evm, 30303, yes},
        {Ethereum_ropsten, yes, Ethereum, none, Unit::Ethereum_ropsten, 1, {60, 130}, evm, 30303, yes},
        {Casper, no, Casper, none, Unit::Cspr, 506, {506, 1}, unknown, 0, yes},
        {Casper_testnet, yes, Casper, none, Unit::TnCspr, 1, {506, 128}, unknown, 0, yes},
        {Ethereum_goerli, yes, Ethereum, none, Unit::Ethereum_goerli, 1, {60, 133}, evm, 30303, yes},
        {Ethereum_sepolia, yes, Ethereum, none, Unit::Ethereum_sepolia, 1, {60, 134}, evm, 30303, yes},
        {Ethereum_holesovice, yes, Ethereum, none, Unit::Ethereum_holesovice, 1, {60, 135}, evm, 30303, yes},
        {Algorand, no, Algorand, none, Unit::Algo, 283, {283, 1}, unknown, 0, no},
        {Arweave, no, Arweave, none, Unit::Ar, 472, {472, 1}, unknown, 0, no},
        {Avalanche, no, Avalanche, none, Unit::Avax, 9000, {9000, 1}, unknown, 0, no},
        {BinanceChain, no, BinanceChain, none, Unit::Bnb, 714, {714, 1}, unknown, 0, no},
        {BNBSmartChain, no, BNBSmartChain, none, Unit::Bsc, 9006, {9006, 1}, unknown, 0, yes},
        {BitShares, no, BitShares, none, Unit::Bts, 308, {308, 1}, unknown, 0, no},
        {BitcoinGold, no, BitcoinGold, none, Unit::Btg, 156, {156, 1}, unknown, 0, no},
        {Cardano, no, Cardano, none, Unit::Ada, 1815, {1815, 1}, unknown, 0, no},
        {Celo, no, Celo, none, Unit::Celo, 52752, {52752, 1}, unknown, 0, no},
        {Chiliz, no, Chiliz, none, Unit::Chz, 2182, {2182, 1}, unknown, 0, no},
        {Cosmos, no, Cosmos, none, Unit::Atom, 118, {118, 1}, unknown, 0, no},
        {Decred, no, Decred, none, Unit::Dcr, 42, {42, 1}, unknown, 0, no},
        {Dogecoin, no, Dogecoin, none, Unit::Doge, 3, {3, 1}, unknown, 0, no},
        {Dogecoin_testnet, yes, Dogecoin, none, Unit::Tndoge, 1, {3, 128}, unknown, 0, no},
        {EOS, no, EOS, none, Unit::Eos, 194, {194, 1}, unknown, 0, no},
        {Elrond, no, Elrond, none, Unit::Egld, 508, {508, 1}, unknown, 0, no},
        {EthereumClassic, no, EthereumClassic, Ethereum, Unit::Etc, 61, {61, 1}, unknown, 0, no},
        {Ethereum_kovan, yes, Ethereum, none, Unit::Ethereum_kovan, 1, {60, 131}, unknown, 0, no},
        {Ethereum_morden, yes, Ethereum, none, Unit::Ethereum_morden, 1, {60, 129}, unknown, 0, no},
        {Ethereum_olympic, yes, Ethereum, none, Unit::Ethereum_olympic, 1, {60, 128}, unknown, 0, no},
        {Ethereum_rinkeby, yes, Ethereum, none, Unit::Ethereum_rinkeby, 1, {60, 132}, unknown, 0, no},
        {Expance, no, Expance, none, Unit::Ethereum_expanse, 40, {40, 1}, unknown, 0, no},
        {Factom, no, Factom, none, Unit::Fct, 131, {131, 1}, unknown, 0, no},
        {Fantom, no, Fantom, none, Unit::Ftm, 1007, {1007, 1}, unknown, 0, no},
        {Filecoin, no, Filecoin, none, Unit::Fil, 461, {461, 1}, unknown, 0, no},
        {Flow, no, Flow, none, Unit::Flow, 539, {539, 1}, unknown, 0, no},
        {Harmony, no, Harmony, none, Unit::One, 1023, {1023, 1}, unknown, 0, no},
        {Hedera, no, Hedera, none, Unit::Hbar, 3030, {3030, 1}, unknown, 0, no},
        {Helium, no, Helium, none, Unit::Hnt, 904, {904, 1}, unknown, 0, no},
        {Huobi, no, Huobi, none, Unit::Ht, 553, {553, 1}, unknown, 0, no},
        {ICON, no, ICON, none, Unit::Icx, 74, {74, 1}, unknown, 0, no},
        {IOTA, no, IOTA, none, Unit::Miota, 4218, {4218, 1}, unknown, 0, no},
        {InternetComputer, no, InternetComputer, none, Unit::Icp, 223, {223, 1}, unknown, 0, no},
        {Kadena, no, Kadena, none, Unit::Kda, 626, {626, 1}, unknown, 0, no},
        {Klaytn, no, Klaytn, none, Unit::Klay, 8217, {8217, 1}, unknown, 0, no},
        {Kusama, no, Kusama, none, Unit::Ksm, 434, {434, 1}, unknown, 0, no},
        {MaidSafeCoin, no, MaidSafeCoin, none, Unit::Maid, 6688, {6688, 1}, unknown, 0, no},
        {MaidSafeCoin_testnet, yes, MaidSafeCoin, none, Unit::Tnmaid, 1, {6688, 128}, unknown, 0, no},
        {Mina, no, Mina, none, Unit::Mina, 12586, {12586, 1}, unknown, 0, no},
        {Monero, no, Monero, none, Unit::Xmr, 128, {128, 1}, unknown, 0, no},
        {Monero_testnet, yes, Monero, none, Unit::Tnxmr, 1, {128, 128}, unknown, 0, no},
        {Near, no, Near, none, Unit::Near, 397, {397, 1}, unknown, 0, no},
        {NEM, no, NEM, none, Unit::Xem, 43, {43, 1}, unknown, 0, no},
        {NEM_testnet, yes, NEM, none, Unit::Tnxem, 1, {43, 128}, unknown, 0, no},
        {Neo, no, Neo, none, Unit::Neo, 888, {888, 1}, unknown, 0, no},
        {Nxt, no, Nxt, none, Unit::Nxt, 29, {29, 1}, unknown, 0, no},
        {Nxt_testnet, yes, Nxt, none, Unit::Tnnxt, 1, {29, 128}, unknown, 0, no},
        {OKB, no, OKB, none, Unit::Okb, 1, {1, 1}, unknown, 0, no},
        {POA, no, POA, none, Unit::Ethereum_core, 178, {178, 1}, unknown, 0, no},
        {POA_sokol, yes, POA, none, Unit::Ethereum_sokol, 1, {178, 128}, unknown, 0, no},
        {Polkadot, no, Polkadot, none, Unit::Dot, 354, {354, 1}, unknown, 0, no},
        {Polygon, no, Polygon, none, Unit::MatiC, 966, {966, 1}, unknown, 0, no},
        {Qtum, no, Qtum, none, Unit::Qtum, 2301, {2301, 1}, unknown, 0, no},
        {Quant, no, Quant, none, Unit::Qnt, 238, {238, 1}, unknown, 0, no},
        {Ravencoin, no, Ravencoin, none, Unit::Rvn, 175, {175, 1}, unknown, 0, no},
        {Ripple, no, Ripple, none, Unit::Xrp, 144, {144, 1}, unknown, 0, no},
        {Ripple_testnet, yes, Ripple, none, Unit::Tnxrp, 1, {144, 128}, unknown, 0, no},
        {Secret, no, Secret, none, Unit::Scrt, 529, {529, 1}, unknown, 0, no},
        {Siacoin, no, Siacoin, none, Unit::Sc, 1, {1, 128}, unknown, 0, no},
        {Siacoin_testnet, yes, Siacoin, none, Unit::Tnsc, 1, {1, 128}, unknown, 0, no},
        {Solana, no, Solana, none, Unit::Sol, 501, {501, 1}, unknown, 0, yes},
        {Stacks, no, Stacks, none, Unit::Stx, 5757, {5757, 1}, unknown, 0, no},
        {Steem, no, Steem, none, Unit::Steem, 135, {135, 1}, unknown, 0, no},
        {Steem_testnet, yes, Steem, none, Unit::Tnsteem, 1, {135, 128}, unknown, 0, no},
        {Stellar, no, Stellar, none, Unit::Xlm, 148, {148, 1}, unknown, 0, no},
        {THETA, no, THETA, none, Unit::Theta, 500, {500, 1}, unknown, 0, no},
        {THORChain, no, THORChain, none, Unit::Rune, 931, {931, 1}, unknown, 0, no},
        {Terra, no, Terra, none, Unit::Luna, 330, {330, 1}, unknown, 0, no},
        {Tezos, no, Tezos, none, Unit::Xtz, 1729, {1729, 1}, unknown, 0, no},
        {ThetaFuel, no, ThetaFuel, none, Unit::Tfuel, 589, {589, 1}, unknown, 0, no},
        {Tron, no, Tron, none, Unit::Trx, 195, {195, 1}, unknown, 0, yes},
        {VeChain, no, VeChain, none, Unit::Vet, 818, {818, 1}, unknown, 0, no},
        {Waves, no, Waves, none, Unit::Waves, 5741564, {5741564, 1}, unknown, 0, no},
        {Waves_testnet, yes, Waves, none, Unit::Tnwaves, 1, {5741564, 128}, unknown, 0, no},
        {XDC, no, XDC, none, Unit::Xdc, 550, {550, 1}, unknown, 0, no},
        {Zcash, no, Zcash, none, Unit::Zec, 133, {133, 1}, unknown, 0, no},
        {Zilliqa, no, Zilliqa, none, Unit::Zil, 313, {313, 1}, unknown, 0, no},
        {ZeroG, no, ZeroG, none, Unit::Zerog, 20180, {20180, 1}, unknown, 0, yes},
        {ZeroG_galileo, yes, ZeroG, none, Unit::Zerog_galileo, 1, {20180, 128}, unknown, 0, yes},
        {Solana_testnet, yes, Solana, none, Unit::Tnsol, 1, {501, 128}, unknown, 0, yes},
        {Base, no, Base, none, Unit::Base, 8453, {8453, 1}, unknown, 0, yes},
        {Base_sepolia, yes, Base, none, Unit::Base_sepolia, 1, {8453, 128}, unknown, 0, yes},
        {Arbitrum, no, Arbitrum, none, Unit::Arbitrum, 9001, {9001, 1}, unknown, 0, yes},
        {Arbitrum_sepolia, yes, Arbitrum, none, Unit::Arbitrum_sepolia, 1, {9001, 128}, unknown, 0, yes},
        {Tron_nile, yes, Tron, none, Unit::Tron_nile, 1, {195, 128}, unknown, 0, yes},
        {LitVM, no, LitVM, none, Unit::LitVM, 4441, {4441, 1}, unknown, 0, yes},
        {LitVM_liteforge, yes, LitVM, none, Unit::LitVM_liteforge, 1, {4441, 128}, unknown, 0, yes},
        {BNBSmartChain_testnet, yes, BNBSmartChain, none, Unit::TnBnb, 1, {9006, 128}, unknown, 0, yes},
    }) {
        rows.emplace_back(other(row));
    }
    // clang-format on

    auto out = ChainTable{};
    out.reserve(rows.size());

    for (auto& [chain, row] : rows) { out.emplace(chain, std::move(row)); }

    return out;
}
}  // namespace

auto Chains() noexcept -> const ChainTable&
{
    static const auto table = build();

    return table;
}

auto chains() noexcept -> const std::set<Type>&
{
    static const auto out = [] {
        auto set = std::set<Type>{};

        for (const auto& [chain, row] : Chains()) { set.emplace(chain); }

        return set;
    }();

    return out;
}

auto supported() noexcept -> const std::set<Type>&
{
    static const auto out = [] {
        auto set = std::set<Type>{};

        for (const auto& [chain, row] : Chains()) {
            if (row.supported_) { set.emplace(chain); }
        }

        return set;
    }();

    return out;
}

auto find(Type chain) noexcept -> const Data*
{
    const auto& table = Chains();

    if (const auto i = table.find(chain); table.end() != i) {
        return std::addressof(i->second);
    }

    return nullptr;
}
}  // namespace lumvex::blockchain::params
