// The chain table as the per-chain data answers it.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/network/blockchain/Types.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/Data.hpp"

namespace lumvex::blockchain::params
{
namespace
{
using Unit = contract::unittype::UnitType;
using Style = blockchain::crypto::AddressStyle;
using FilterType = filter::gcs::Type;
using Message = network::blockchain::txo::message::Service;
using Service = network::blockchain::txo::Service;
using network::blockchain::Protocol;

// The Bitcoin-family rows, column by column.
struct TxoRow
{
    Type chain_;
    bool supported_;
    bool testnet_;
    Type mainnet_;
    std::optional<Type> forked_from_;
    Unit unit_;
    std::uint32_t bip44_;
    std::uint32_t zmq_coin_;
    std::uint8_t zmq_network_;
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
    std::size_t seeds_;
    // Service map B (Bitcoin Cash and its forks) rather than A.
    bool bch_services_;
};

constexpr auto none = std::optional<Type>{};
using enum Type;
// clang-format off
const auto txo_rows_ = std::vector<TxoRow>{
    {Bitcoin, true, false, Bitcoin, none, Unit::Btc, 0, 0, 1, 0xd9b4bef9, 8333, 70015, 0x1d00ffff, 4, false, false, 25000, 250, 2, 100, 8, false},
    {Bitcoin_testnet3, true, true, Bitcoin, none, Unit::Tnbtc, 1, 0, 130, 0x0709110b, 18333, 70015, 0x1d00ffff, 4, false, true, 4000, 25, 8, 100, 5, false},
    {BitcoinCash, true, false, BitcoinCash, Bitcoin, Unit::Bch, 145, 145, 1, 0xe8f3e1e3, 8333, 70015, 0x1d00ffff, 0, true, true, 1000, 25, 8, 100, 6, true},
    {BitcoinCash_testnet3, true, true, BitcoinCash, Bitcoin_testnet3, Unit::Tnbch, 1, 145, 130, 0xf4f3e5f4, 18333, 70015, 0x1d00ffff, 0, true, true, 1000, 25, 8, 100, 4, true},
    {Litecoin, true, false, Litecoin, none, Unit::Ltc, 2, 2, 1, 0xdbb6c0fb, 9333, 70015, 0x1e0ffff0, 4, false, true, 2000, 25, 8, 100, 5, false},
    {Litecoin_testnet4, true, true, Litecoin, none, Unit::Tnltc, 1, 2, 131, 0xf1c8d2fd, 19335, 70015, 0x1e0ffff0, 4, false, true, 3000, 25, 8, 100, 3, false},
    {PKT, true, false, PKT, none, Unit::Pkt, 390, 390, 1, 0x082f00fc, 64764, 70015, 0x1f0fffff, 4, false, true, 1000, 25, 8, 100, 3, false},
    {PKT_testnet, false, true, PKT, none, Unit::Tnpkt, 1, 390, 128, 0x070911fc, 64764, 70015, 0x1f0fffff, 4, false, true, 1000, 25, 8, 100, 3, false},
    {BitcoinSV, true, false, BitcoinSV, BitcoinCash, Unit::Bsv, 236, 236, 1, 0xe8f3e1e3, 8333, 70015, 0x1d00ffff, 0, false, true, 1000, 250, 8, 100, 3, true},
    {BitcoinSV_testnet3, true, true, BitcoinSV, BitcoinCash_testnet3, Unit::Tnbsv, 1, 236, 130, 0xf4f3e5f4, 18333, 70015, 0x1d00ffff, 0, false, true, 1000, 25, 8, 100, 3, true},
    {eCash, true, false, eCash, BitcoinCash, Unit::Xec, 899, 899, 1, 0xe8f3e1e3, 8333, 70015, 0x1d00ffff, 0, false, true, 1000, 25, 8, 100, 7, true},
    {eCash_testnet3, true, true, eCash, BitcoinCash_testnet3, Unit::TnXec, 1, 899, 130, 0xf4f3e5f4, 18333, 70015, 0x1d00ffff, 0, false, true, 1000, 25, 8, 100, 5, true},
    {BitcoinCash_testnet4, true, true, BitcoinCash, none, Unit::Tn4bch, 1, 145, 131, 0xafdab7e2, 28333, 70015, 0x1d00ffff, 0, true, true, 1000, 25, 8, 100, 4, true},
    {Dash, true, false, Dash, none, Unit::Dash, 5, 5, 1, 0xbd6b0cbf, 9999, 70227, 0x1d00ffff, 0, false, true, 25000, 25, 8, 100, 1, false},
    {Dash_testnet3, true, true, Dash, none, Unit::Tndash, 1, 5, 130, 0xffcae2ce, 19999, 70227, 0x1d00ffff, 0, false, true, 1000, 25, 8, 100, 1, false},
    {Namecoin, true, false, Namecoin, none, Unit::Nmc, 7, 7, 1, 0xfeb4bef9, 8334, 70015, 0x1c007fff, 4, false, false, 25000, 25, 8, 100, 6, false},
    {Namecoin_testnet3, false, true, Namecoin_testnet3, none, Unit::Tnnmc, 1, 7, 130, 0xfeb5bffa, 18334, 70015, 0x1d07fff8, 4, false, true, 1000, 25, 8, 100, 2, false},
    {Bitcoin_testnet4, true, true, Bitcoin, none, Unit::Tn4btc, 1, 0, 131, 0x283f161c, 48333, 70015, 0x1d00ffff, 4, false, true, 4000, 25, 8, 100, 2, false},
    {UnitTest, false, true, UnitTest, none, Unit::Regtest, 1, 1, 255, 0xdab5bffa, 18444, 70015, 0x207fffff, 0, false, true, 1000, 25, 8, 10, 0, false},
};
// clang-format on

TEST(ChainTable, BitcoinFamilyRows)
{
    ASSERT_EQ(txo_rows_.size(), 19u);

    for (const auto& r : txo_rows_) {
        SCOPED_TRACE(static_cast<unsigned>(r.chain_));
        const auto& data = get(r.chain_);
        EXPECT_EQ(supported().contains(r.chain_), r.supported_);
        EXPECT_EQ(data.IsTestnet(), r.testnet_);
        EXPECT_EQ(data.AssociatedMainnet(), r.mainnet_);
        EXPECT_EQ(data.ForkedFrom(), r.forked_from_);
        EXPECT_EQ(data.CurrencyType(), r.unit_);
        EXPECT_EQ(data.Bip44Code(), r.bip44_);
        EXPECT_EQ(data.ZMQ(), std::make_pair(r.zmq_coin_, r.zmq_network_));
        EXPECT_EQ(data.P2PMagicBits(), r.magic_);
        EXPECT_EQ(data.P2PDefaultPort(), r.port_);
        EXPECT_EQ(data.P2PVersion(), r.version_);
        EXPECT_EQ(data.Difficulty(), r.difficulty_);
        EXPECT_EQ(data.SegwitScaleFactor(), r.segwit_scale_);
        EXPECT_EQ(data.SupportsSegwit(), 4u == r.segwit_scale_);
        EXPECT_EQ(data.SupportsCashtoken(), r.cashtoken_);
        EXPECT_EQ(data.SpendUnconfirmed(), r.spend_unconfirmed_);
        EXPECT_EQ(Chains().at(r.chain_).fallback_fee_rate_, r.fee_rate_);
        EXPECT_EQ(data.CfilterBatchEstimate(), r.cfilter_batch_);
        EXPECT_EQ(data.MaxNotifications(), r.max_notifications_);
        EXPECT_EQ(data.MaturationInterval(), r.maturation_);
        EXPECT_EQ(data.P2PSeeds().size(), r.seeds_);
        EXPECT_EQ(data.Style(), 1u);
        EXPECT_EQ(data.BlockDownloadBatch(), 100u);
        EXPECT_EQ(data.DefaultCfilterType(), FilterType::ES);
        EXPECT_EQ(data.P2PDefaultProtocol(), Protocol::txo);
        // Both basic filter types go out as byte 0; which one a chain has
        // follows its service bits.
        const auto basic = r.bch_services_ ? FilterType::Basic_BCHVariant
                                           : FilterType::Basic_BIP158;
        const auto other = r.bch_services_ ? FilterType::Basic_BIP158
                                           : FilterType::Basic_BCHVariant;
        EXPECT_EQ(data.TranslateBip158(basic), std::optional<std::uint8_t>{0});
        EXPECT_EQ(data.TranslateBip158(other), std::nullopt);
        EXPECT_EQ(
            data.TranslateBip158(FilterType::ES),
            std::optional<std::uint8_t>{88});
        EXPECT_EQ(data.TranslateBip158(FilterType::Unknown), std::nullopt);
        EXPECT_EQ(
            Chains().at(r.chain_).services_.size(),
            r.bch_services_ ? 13u : 10u);

        for (const auto& seed : data.P2PSeeds()) { EXPECT_FALSE(seed.empty()); }
    }
}

TEST(ChainTable, OtherRowsHoldParametersOnly)
{
    auto count = 0u;

    for (const auto& [chain, row] : Chains()) {
        if (2u != row.style_) { continue; }

        ++count;
        SCOPED_TRACE(static_cast<unsigned>(chain));
        const auto& data = get(chain);
        EXPECT_FALSE(row.supported_);
        EXPECT_FALSE(data.SupportsSegwit());
        EXPECT_FALSE(data.SupportsCashtoken());
        EXPECT_TRUE(data.SpendUnconfirmed());
        EXPECT_EQ(data.Difficulty(), 0u);
        EXPECT_EQ(data.P2PMagicBits(), 0u);
        EXPECT_EQ(data.P2PVersion(), 0u);
        EXPECT_EQ(data.MaxNotifications(), 0u);
        EXPECT_TRUE(data.P2PSeeds().empty());
        EXPECT_EQ(data.TranslateBip158(FilterType::ES), std::nullopt);
        EXPECT_EQ(data.TranslateService(Message{1}), std::nullopt);
        EXPECT_EQ(data.DefaultCfilterType(), FilterType::Basic_BIP158);
        // The ZeroMQ code is the main network's coin type and a network
        // byte, but for Siacoin's.
        if (Siacoin != chain) {
            EXPECT_EQ(
                data.ZMQ().first, get(data.AssociatedMainnet()).Bip44Code());
            EXPECT_EQ(data.ZMQ().second == 1u, false == data.IsTestnet());
        }
    }

    EXPECT_EQ(count, 95u);
    EXPECT_EQ(get(Siacoin).ZMQ(), get(Siacoin_testnet).ZMQ());
    EXPECT_EQ(get(OKB).ZMQ(), std::make_pair(1u, std::uint8_t{1}));
    EXPECT_EQ(get(EthereumClassic).ForkedFrom(), std::optional<Type>{Ethereum});
    EXPECT_EQ(get(Expance).CurrencyType(), Unit::Ethereum_expanse);
    EXPECT_EQ(
        get(Waves_testnet).ZMQ(), std::make_pair(5741564u, std::uint8_t{128}));

    struct Case
    {
        Type chain_;
        Protocol protocol_;
        std::uint16_t port_;
    };

    for (const auto& c : std::vector<Case>{
             {Ethereum, Protocol::evm, 30303},
             {Ethereum_ropsten, Protocol::evm, 30303},
             {Ethereum_goerli, Protocol::evm, 30303},
             {Ethereum_sepolia, Protocol::evm, 30303},
             {Ethereum_holesovice, Protocol::evm, 30303},
             {Ethereum_kovan, Protocol::unknown, 0},
             {Ethereum_rinkeby, Protocol::unknown, 0},
             {Tron, Protocol::unknown, 0},
             {Algorand, Protocol::unknown, 0},
         }) {
        EXPECT_EQ(get(c.chain_).P2PDefaultProtocol(), c.protocol_)
            << static_cast<unsigned>(c.chain_);
        EXPECT_EQ(get(c.chain_).P2PDefaultPort(), c.port_)
            << static_cast<unsigned>(c.chain_);
    }
}

TEST(ChainTable, MembershipSets)
{
    EXPECT_EQ(Chains().size(), 114u);
    EXPECT_EQ(chains().size(), 114u);
    EXPECT_TRUE(chains().contains(UnitTest));
    EXPECT_FALSE(chains().contains(UnknownBlockchain));
    EXPECT_EQ(supported().size(), 16u);

    for (const auto chain : {PKT_testnet, Namecoin_testnet3, UnitTest}) {
        EXPECT_FALSE(supported().contains(chain))
            << static_cast<unsigned>(chain);
    }

    EXPECT_EQ(find(UnknownBlockchain), nullptr);
    EXPECT_EQ(find(Type{114}), nullptr);
    EXPECT_EQ(find(Bitcoin), &Chains().at(Bitcoin));
}

TEST(ChainData, ServiceTranslationBothWays)
{
    struct Case
    {
        Type chain_;
        std::uint8_t message_;
        std::optional<Service> library_;
    };

    for (const auto& c : std::vector<Case>{
             {Bitcoin, 0, Service::None},
             {Bitcoin, 1, Service::Network},
             {Bitcoin, 7, Service::CompactFilters},
             {Bitcoin, 8, Service::Segwit2X},
             {Bitcoin, 9, std::nullopt},
             {Bitcoin, 25, std::nullopt},
             {BitcoinCash, 7, Service::Graphene},
             {BitcoinCash, 8, Service::WeakBlocks},
             {BitcoinCash, 9, Service::CompactFilters},
             {BitcoinCash, 10, Service::XThinner},
             {BitcoinCash, 25, Service::Avalanche},
             {eCash_testnet3, 25, Service::Avalanche},
             {Dash, 11, Service::Limited},
             {Dash, 12, std::nullopt},
             {Ethereum, 1, std::nullopt},
         }) {
        const auto& data = get(c.chain_);
        const auto translated = data.TranslateService(Message{c.message_});
        EXPECT_EQ(translated, c.library_)
            << static_cast<unsigned>(c.chain_) << " "
            << static_cast<unsigned>(c.message_);

        if (c.library_.has_value()) {
            // Every library value comes from one message value per chain.
            EXPECT_EQ(
                data.TranslateService(*c.library_),
                std::optional<Message>{Message{c.message_}});
        }
    }

    EXPECT_EQ(get(Bitcoin).TranslateService(Service::Network), Message{1});
    EXPECT_EQ(get(Bitcoin).TranslateService(Service::Avalanche), std::nullopt);
    EXPECT_EQ(get(Bitcoin).TranslateService(Service::Graphene), std::nullopt);
}

TEST(ChainData, AddressStyles)
{
    struct Case
    {
        Type chain_;
        Style style_;
        bool allowed_;
    };

    for (const auto& c : std::vector<Case>{
             {Litecoin, Style::P2WPKH, true},
             {Litecoin, Style::P2TR, false},
             {Dash, Style::P2WPKH, false},
             {Dash, Style::P2PKH, true},
             {BitcoinCash, Style::P2SH, true},
             {UnitTest, Style::P2TR, true},
             {UnitTest, Style::Ethereum, false},
             {Solana, Style::Ethereum, true},
             {Solana, Style::P2PKH, false},
             {Algorand, Style::P2PKH, false},
             {Algorand, Style::Ethereum, false},
             {Bitcoin, Style::Unknown, false},
             {Bitcoin, Style{7}, false},
         }) {
        EXPECT_EQ(get(c.chain_).IsAllowed(c.style_), c.allowed_)
            << static_cast<unsigned>(c.chain_) << " "
            << static_cast<unsigned>(c.style_);
    }

    struct Default
    {
        Type chain_;
        std::optional<Style> style_;
    };

    for (const auto& c : std::vector<Default>{
             {Bitcoin, Style::P2WPKH},
             {Namecoin_testnet3, Style::P2WPKH},
             {eCash, Style::P2PKH},
             {UnitTest, Style::P2WPKH},
             {Solana, Style::Ethereum},
             {Base_sepolia, Style::Ethereum},
             {Algorand, std::nullopt},
             {Ethereum_kovan, std::nullopt},
         }) {
        EXPECT_EQ(get(c.chain_).DefaultAddressStyle(), c.style_)
            << static_cast<unsigned>(c.chain_);
    }
}
}  // namespace
}  // namespace lumvex::blockchain::params
