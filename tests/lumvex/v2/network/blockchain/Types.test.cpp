#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/protobuf/ContractEnums.pb.h"
#include "lumvex/v2/blockchain/params/Data.hpp"
#include "lumvex/v2/network/blockchain/Types.internal.hpp"

namespace lumvex::network::blockchain
{
namespace
{
using Chain = lumvex::blockchain::Type;

TEST(PeerVocabulary, ProtocolsPrintByTheirNames)
{
    const auto cases = std::vector<std::pair<std::uint8_t, std::string_view>>{
        {0, "lvdht"},
        {1, "txo"},
        {2, "evm"},
        {3, "unknown blockchain::Protocol"},
        {254, "unknown blockchain::Protocol"},
        {255, "unknown"},
    };

    for (const auto& [value, name] : cases) {
        EXPECT_EQ(print(static_cast<Protocol>(value)), name) << int{value};
    }
}

TEST(PeerVocabulary, TransportsPrintWithTheirAddressSizes)
{
    struct Case
    {
        std::uint8_t value_;
        std::string_view name_;
        std::optional<std::size_t> size_;
    };
    const auto cases = std::vector<Case>{
        {0, "invalid", std::nullopt},
        {1, "ipv4", 4},
        {2, "ipv6", 16},
        {3, "onion2", 10},
        {4, "onion3", 32},
        {5, "eep", 32},
        {6, "cjdns", 16},
        {7, "zmq", std::nullopt},
        {8, "unknown blockchain::Transport", std::nullopt},
        {255, "unknown blockchain::Transport", std::nullopt},
    };

    for (const auto& c : cases) {
        const auto value = static_cast<Transport>(c.value_);
        EXPECT_EQ(print(value), c.name_) << int{c.value_};
        EXPECT_EQ(expected_address_size(value), c.size_) << int{c.value_};
    }
}

TEST(PeerVocabulary, NamesComeFromConstantTables)
{
    // The same storage on every call: printing builds no text.
    for (auto i = 0; i < 256; ++i) {
        const auto value = static_cast<std::uint8_t>(i);
        EXPECT_EQ(
            print(static_cast<Protocol>(value)).data(),
            print(static_cast<Protocol>(value)).data());
        EXPECT_EQ(
            print(static_cast<Transport>(value)).data(),
            print(static_cast<Transport>(value)).data());
        EXPECT_EQ(
            print(static_cast<AddressType>(value)).data(),
            print(static_cast<AddressType>(value)).data());
    }
}

TEST(PeerVocabulary, NotaryAddressTypesPrintAndTranslate)
{
    struct Case
    {
        int value_;
        std::string_view name_;
        int record_;
    };
    const auto cases = std::vector<Case>{
        {0, "unknown lumvex::network::AddressType",
         protobuf::ADDRESSTYPE_ERROR},
        {1, "ipv4", protobuf::ADDRESSTYPE_IPV4},
        {2, "ipv6", protobuf::ADDRESSTYPE_IPV6},
        {3, "onion2", protobuf::ADDRESSTYPE_ONION},
        {4, "eep", protobuf::ADDRESSTYPE_EEP},
        {5, "inproc", protobuf::ADDRESSTYPE_INPROC},
        {6, "unix", protobuf::ADDRESSTYPE_UNIX},
        {7, "onion3", protobuf::ADDRESSTYPE_ONION3},
        {8, "LVDHT", protobuf::ADDRESSTYPE_LVDHT},
        {9, "unknown lumvex::network::AddressType", 0},
        {255, "unknown lumvex::network::AddressType", 0},
    };

    for (const auto& c : cases) {
        const auto value = static_cast<network::AddressType>(c.value_);
        EXPECT_EQ(print(value), c.name_) << c.value_;
        EXPECT_EQ(static_cast<int>(network::translate(value)), c.record_)
            << c.value_;
        EXPECT_EQ(
            static_cast<int>(protobuf::translate(
                static_cast<protobuf::AddressType>(c.value_))),
            (c.value_ <= 8) ? c.value_ : 0)
            << c.value_;
    }
}

auto body(Chain chain, std::size_t extra) -> zeromq::Message
{
    auto out = zeromq::Message{};
    out.StartBody();
    out.AddFrame(std::uint16_t{0x0C00});
    encode(chain, out);

    for (auto i = std::size_t{0}; i < extra; ++i) { out.AddFrame(); }

    return out;
}

TEST(ChainFrames, EveryChainRoundTripsUnlessAnEarlierChainHasItsCode)
{
    const auto& table = lumvex::blockchain::params::Chains();
    auto first = std::map<std::pair<std::uint32_t, std::uint8_t>, Chain>{};
    auto count = 0;

    for (const auto& [chain, row] : table) {
        if (false == row.supported_) { continue; }

        first.try_emplace(row.zmq_, chain);
        const auto message = body(chain, 2);
        const auto payload = message.Payload();
        ASSERT_EQ(payload.size(), 5u);
        // Four bytes of coin type, little-endian, then the network byte.
        const auto bip44 = payload[1].Bytes();
        ASSERT_EQ(bip44.size(), 4u);
        auto value = std::uint32_t{0};

        for (auto i = 0U; i < 4U; ++i) {
            value |=
                static_cast<std::uint32_t>(static_cast<std::uint8_t>(bip44[i]))
                << (8U * i);
        }

        EXPECT_EQ(value, row.zmq_.first);
        ASSERT_EQ(payload[2].size(), 1u);
        EXPECT_EQ(
            static_cast<std::uint8_t>(payload[2].Bytes()[0]), row.zmq_.second);
        EXPECT_EQ(decode(message), first.at(row.zmq_))
            << static_cast<std::uint32_t>(chain);
        ++count;
    }

    EXPECT_GT(count, 0);
}

TEST(ChainFrames, MalformedBodiesDecodeToTheUnknownChain)
{
    struct Case
    {
        std::string_view what_;
        zeromq::Message message_;
        std::string_view log_;
    };
    auto cases = std::vector<Case>{};
    cases.push_back(
        {"four frames", body(Chain::Bitcoin, 1),
         "expected at least 5 frames in payload but only have 4"});
    {
        auto m = zeromq::Message{};
        m.StartBody();
        m.AddFrame(std::uint16_t{0x0C00});
        m.AddFrame("abc", 3);
        m.AddFrame(std::uint8_t{0});
        m.AddFrame();
        m.AddFrame();
        cases.push_back(
            {"three-byte coin type", std::move(m),
             "Invalid frame size: 3 expected: 4"});
    }
    {
        auto m = zeromq::Message{};
        m.StartBody();
        m.AddFrame(std::uint16_t{0x0C00});
        m.AddFrame(std::uint32_t{0});
        m.AddFrame(std::uint16_t{0});
        m.AddFrame();
        m.AddFrame();
        cases.push_back(
            {"two-byte network", std::move(m),
             "Invalid frame size: 2 expected: 1"});
    }
    {
        auto m = zeromq::Message{};
        m.StartBody();
        m.AddFrame(std::uint16_t{0x0C00});
        m.AddFrame(std::uint32_t{0xFFFFFFF0});
        m.AddFrame(std::uint8_t{0xEE});
        m.AddFrame();
        m.AddFrame();
        cases.push_back(
            {"unknown code", std::move(m),
             "unable to decode combination of bip44 type 4294967280 and "
             "subchain 238"});
    }

    for (auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(decode(c.message_), Chain::UnknownBlockchain) << c.what_;
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find(c.log_), std::string::npos) << c.what_ << log;
    }
}

}  // namespace
}  // namespace lumvex::network::blockchain
