#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/protobuf/BlockchainPeerAddress.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/network/blockchain/Address.internal.hpp"
#include "lumvex/v2/network/blockchain/address/Factory.hpp"
#include "test/Hex.hpp"

namespace lumvex::network::blockchain
{
namespace
{
using namespace std::literals;
using Chain = lumvex::blockchain::Type;
using Service = txo::Service;
using Services = std::set<Service>;
using Time = internal::Address::Time;

auto seconds(std::int64_t s) -> Time
{
    return Time{std::chrono::microseconds{s * 1000000}};
}

auto bytes(std::initializer_list<int> values) -> std::string
{
    auto out = std::string{};

    for (const auto v : values) { out.push_back(static_cast<char>(v)); }

    return out;
}

auto counting(std::size_t n) -> std::string
{
    auto out = std::string{};

    for (auto i = std::size_t{0}; i < n; ++i) {
        out.push_back(static_cast<char>(i));
    }

    return out;
}

class PeerAddress : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Crypto& crypto_{session_.Context()};
    const api::Factory& factory_{session_.ContextFactory().Self()};

    struct Parts
    {
        Protocol protocol_{Protocol::txo};
        Transport network_{Transport::ipv4};
        Transport subtype_{Transport::invalid};
        std::string key_{};
        std::string bytes_{bytes({192, 0, 2, 1})};
        std::uint16_t port_{8333};
        Chain chain_{Chain::Bitcoin};
        Time time_{seconds(1700000000)};
        Services services_{Service::Network, Service::Witness};
        bool incoming_{false};
        std::string cookie_{};
    };

    auto make(const Parts& p) const -> Address
    {
        return factory::BlockchainAddress(
            crypto_, factory_, p.protocol_, p.network_, p.subtype_, p.key_,
            p.bytes_, p.port_, p.chain_, p.time_, p.services_, p.incoming_,
            p.cookie_, {});
    }

    // The address and what it logged while being built.
    auto logged(const Parts& p) const -> std::pair<Address, std::string>
    {
        ::testing::internal::CaptureStderr();
        auto address = make(p);
        auto log = ::testing::internal::GetCapturedStderr();

        return {std::move(address), std::move(log)};
    }

    auto serialize(const Address& address) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(address.Serialize(util::writer(out)));

        return out;
    }
};

TEST_F(PeerAddress, PartsAreValidatedByTransport)
{
    struct Case
    {
        std::string_view what_;
        Parts parts_;
        // Empty: the address is valid.
        std::string_view error_;
    };
    const auto key = counting(32);
    const auto cases = std::vector<Case>{
        {"ipv4", {}, ""},
        {"ipv4, 5 bytes",
         {.bytes_ = counting(5)},
         "expected 4 bytes for type ipv4 but have 5"},
        {"ipv6", {.network_ = Transport::ipv6, .bytes_ = counting(16)}, ""},
        {"ipv6, 4 bytes",
         {.network_ = Transport::ipv6},
         "expected 16 bytes for type ipv6 but have 4"},
        {"onion2", {.network_ = Transport::onion2, .bytes_ = counting(10)}, ""},
        {"onion2, 16 bytes",
         {.network_ = Transport::onion2, .bytes_ = counting(16)},
         "expected 10 bytes for type onion2 but have 16"},
        {"onion3", {.network_ = Transport::onion3, .bytes_ = counting(32)}, ""},
        {"onion3, empty",
         {.network_ = Transport::onion3, .bytes_ = ""},
         "expected 32 bytes for type onion3 but have 0"},
        {"eep", {.network_ = Transport::eep, .bytes_ = counting(32)}, ""},
        {"eep, 31 bytes",
         {.network_ = Transport::eep, .bytes_ = counting(31)},
         "expected 32 bytes for type eep but have 31"},
        {"cjdns", {.network_ = Transport::cjdns, .bytes_ = counting(16)}, ""},
        {"cjdns, 4 bytes",
         {.network_ = Transport::cjdns},
         "expected 16 bytes for type cjdns but have 4"},
        {"zmq over ipv4 with key",
         {.network_ = Transport::zmq, .subtype_ = Transport::ipv4, .key_ = key},
         ""},
        {"zmq over ipv4, 31-byte key",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::ipv4,
          .key_ = counting(31)},
         "expected 32 bytes for CurveZMQ key but have 31"},
        {"zmq over ipv4, incoming without key",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::ipv4,
          .incoming_ = true},
         ""},
        {"zmq over ipv6, key but 4 bytes",
         {.network_ = Transport::zmq, .subtype_ = Transport::ipv6, .key_ = key},
         "expected 16 bytes for subtype ipv6 but have 4"},
        {"zmq over onion3, 10 bytes",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::onion3,
          .bytes_ = counting(10)},
         "expected 32 bytes for subtype onion3 but have 10"},
        {"zmq over onion2",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::onion2,
          .bytes_ = counting(10)},
         ""},
        {"zmq over eep, 4 bytes",
         {.network_ = Transport::zmq, .subtype_ = Transport::eep},
         "expected 32 bytes for subtype eep but have 4"},
        {"zmq over cjdns",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::cjdns,
          .bytes_ = counting(16)},
         ""},
        {"zmq over zmq, any bytes",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::zmq,
          .bytes_ = "tcp://peer.example:8816"},
         ""},
        {"zmq over invalid",
         {.network_ = Transport::zmq, .subtype_ = Transport::invalid},
         "unhandled subtype"},
        {"zmq over 8",
         {.network_ = Transport::zmq, .subtype_ = static_cast<Transport>(8)},
         "unhandled subtype"},
        {"invalid", {.network_ = Transport::invalid}, "unhandled type"},
        {"undefined 200",
         {.network_ = static_cast<Transport>(200)},
         "unhandled type"},
    };

    for (const auto& c : cases) {
        const auto [address, log] = logged(c.parts_);

        if (c.error_.empty()) {
            EXPECT_TRUE(address.IsValid()) << c.what_ << log;
            EXPECT_FALSE(address.Internal().ID().empty()) << c.what_;
        } else {
            EXPECT_FALSE(address.IsValid()) << c.what_;
            EXPECT_TRUE(address.Internal().ID().empty()) << c.what_;
            EXPECT_NE(log.find(c.error_), std::string::npos)
                << c.what_ << ": " << log;
        }
    }
}

TEST_F(PeerAddress, DisplaysByTransport)
{
    struct Case
    {
        std::string_view what_;
        Parts parts_;
        std::string_view display_;
    };
    const auto key = counting(32);
    // duckduckgogg42xjoc72x3sjasowoarfbgcmvfimaftt6twagswzczad.onion, as
    // Tor publishes it; the key is its first 32 decoded bytes.
    const auto duck = test::UnhexString(
        "1d04a1d04a338c6e6ae970bfabee49049d6702250984ca950c01673f4ec034ad");
    const auto cases = std::vector<Case>{
        {"ipv4", {}, "192.0.2.1:8333"},
        {"ipv6",
         {.network_ = Transport::ipv6,
          .bytes_ = bytes(
              {0x20, 0x01, 0x0d, 0xb8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}),
          .port_ = 18333},
         "2001:db8::1:18333"},
        {"cjdns",
         {.network_ = Transport::cjdns,
          .bytes_ = bytes({0xfc, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2})},
         "fc00::2:8333"},
        {"onion2",
         {.network_ = Transport::onion2, .bytes_ = counting(10)},
         "aaaqeayeaudaocaj.onion:8333"},
        {"onion3",
         {.network_ = Transport::onion3, .bytes_ = counting(32)},
         "aaaqeayeaudaocajbifqydiob4ibceqtcqkrmfyydenbwha5dyp3kead.onion:8333"},
        {"onion3 published name",
         {.network_ = Transport::onion3, .bytes_ = duck, .port_ = 443},
         "duckduckgogg42xjoc72x3sjasowoarfbgcmvfimaftt6twagswzczad.onion:443"},
        {"eep",
         {.network_ = Transport::eep, .bytes_ = counting(32), .port_ = 0},
         "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=.i2p:0"},
        {"zmq over ipv4",
         {.network_ = Transport::zmq, .subtype_ = Transport::ipv4, .key_ = key},
         "192.0.2.1:8333"},
        {"zmq over onion3",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::onion3,
          .bytes_ = duck,
          .port_ = 8816},
         "duckduckgogg42xjoc72x3sjasowoarfbgcmvfimaftt6twagswzczad.onion:8816"},
        {"zmq over zmq, outgoing",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::zmq,
          .bytes_ = "tcp://peer.example",
          .port_ = 8816},
         "tcp://peer.example:8816"},
        {"zmq over zmq, incoming",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::zmq,
          .bytes_ = "tcp://peer.example",
          .port_ = 8816,
          .incoming_ = true},
         "tcp://peer.example"},
        {"zmq over zmq, bytes that do not print",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::zmq,
          .bytes_ = "a\nb\\c\x01\xff"s,
          .port_ = 1},
         "a\\x0ab\\x5cc\\x01\\xff:1"},
    };

    for (const auto& c : cases) {
        const auto address = make(c.parts_);
        ASSERT_TRUE(address.IsValid()) << c.what_;
        EXPECT_EQ(std::string{address.Display()}, c.display_) << c.what_;
    }

    EXPECT_EQ(Address{}.Display(), "");
}

TEST_F(PeerAddress, TheIdFollowsTheEndpointOnly)
{
    const auto base = make({});
    ASSERT_TRUE(base.IsValid());
    // The record of the endpoint with time 0, without services or id, is the
    // BLAKE2b-256 preimage (peer_address.py computes it outside the
    // library, as it does the onion and eep names below).
    EXPECT_EQ(
        test::Hex(base.Internal().ID().Bytes()),
        "8e8c8e35d9b9c1276f647e0493d704244a1db2721084f796f4a09e2a50049883");

    struct Case
    {
        std::string_view what_;
        Parts parts_;
        bool same_;
    };
    const auto cases = std::vector<Case>{
        {"services", {.services_ = {Service::Bloom}}, true},
        {"no services", {.services_ = {}}, true},
        {"last connected", {.time_ = seconds(5)}, true},
        {"incoming", {.incoming_ = true}, true},
        {"cookie", {.cookie_ = "cookie"}, true},
        {"port", {.port_ = 8334}, false},
        {"bytes", {.bytes_ = bytes({192, 0, 2, 2})}, false},
        {"chain", {.chain_ = Chain::Bitcoin_testnet3}, false},
        {"protocol", {.protocol_ = Protocol::lvdht}, false},
    };

    for (const auto& c : cases) {
        const auto other = make(c.parts_);
        ASSERT_TRUE(other.IsValid()) << c.what_;
        EXPECT_EQ(other == base, c.same_) << c.what_;
        EXPECT_EQ(other.Internal().ID() == base.Internal().ID(), c.same_)
            << c.what_;
    }

    // Changing services or the time later leaves the id as it was.
    auto changed = make({});
    changed.Internal().AddService(Service::Bloom);
    changed.Internal().SetLastConnected(seconds(9));
    changed.Internal().SetIncoming(true);
    EXPECT_EQ(changed, base);
    // One entry per endpoint in ordered sets.
    const auto set = std::set<Address>{base, changed, make({.port_ = 1})};
    EXPECT_EQ(set.size(), 2u);
}

TEST_F(PeerAddress, ServicesChangeWithoutTouchingWhatTheAddressWasBuiltWith)
{
    auto address = make({.services_ = {Service::Network}});
    auto& imp = address.Internal();
    imp.AddService(Service::Witness);
    imp.RemoveService(Service::Network);
    imp.RemoveService(Service::Bloom);
    EXPECT_EQ(imp.Services(), (Services{Service::Witness}));
    imp.SetServices({Service::Bloom, Service::CompactFilters});
    EXPECT_EQ(
        imp.Services(), (Services{Service::Bloom, Service::CompactFilters}));
    EXPECT_EQ(imp.PreviousServices(), (Services{Service::Network}));
    imp.SetLastConnected(seconds(7));
    EXPECT_EQ(imp.LastConnected(), seconds(7));
    EXPECT_EQ(imp.PreviousLastConnected(), seconds(1700000000));
}

TEST_F(PeerAddress, TheRecordRoundTrips)
{
    const auto key = counting(32);
    const auto cases = std::vector<std::pair<std::string_view, Parts>>{
        {"ipv4",
         {.time_ = seconds(1700000000) + std::chrono::microseconds{999999}}},
        {"onion3", {.network_ = Transport::onion3, .bytes_ = counting(32)}},
        {"zmq over ipv6 with key",
         {.protocol_ = Protocol::lvdht,
          .network_ = Transport::zmq,
          .subtype_ = Transport::ipv6,
          .key_ = key,
          .bytes_ = counting(16),
          .services_ = {}}},
        {"zmq over zmq",
         {.network_ = Transport::zmq,
          .subtype_ = Transport::zmq,
          .bytes_ = "tcp://peer.example"}},
        {"epoch", {.time_ = Time{}}},
    };

    for (const auto& [what, parts] : cases) {
        const auto address = make(parts);
        ASSERT_TRUE(address.IsValid()) << what;
        const auto serialized = serialize(address);
        auto record = protobuf::BlockchainPeerAddress{};
        ASSERT_TRUE(record.ParseFromString(serialized)) << what;
        EXPECT_EQ(record.id(), address.Internal().ID().AsBase58(crypto_))
            << what;
        EXPECT_EQ(record.version(), 1u) << what;

        // The record's id may hold anything: it is computed afresh.
        record.set_id("anything");
        const auto back =
            factory::BlockchainAddress(crypto_, factory_, record, {});
        ASSERT_TRUE(back.IsValid()) << what;
        EXPECT_EQ(back.Internal().ID(), address.Internal().ID()) << what;
        EXPECT_EQ(back.Internal().Services(), parts.services_) << what;
        EXPECT_EQ(
            back.Internal().LastConnected(),
            std::chrono::floor<std::chrono::seconds>(parts.time_))
            << what;
        EXPECT_EQ(back.Internal().Key(), parts.key_) << what;
        EXPECT_EQ(back.Bytes().Bytes(), parts.bytes_) << what;
        EXPECT_FALSE(back.Internal().Incoming()) << what;
        EXPECT_TRUE(back.Internal().Cookie().empty()) << what;

        // The object factory reads the same bytes through its hook, and a
        // ZeroMQ frame carries them unchanged.
        const auto viaFactory = factory_.BlockchainAddress(serialized);
        EXPECT_EQ(viaFactory.Internal().ID(), address.Internal().ID()) << what;
        auto message = zeromq::Message{};
        ASSERT_TRUE(address.Serialize(message)) << what;
        ASSERT_EQ(message.get().size(), 1u) << what;
        EXPECT_EQ(message.get()[0].Bytes(), serialized) << what;
    }
}

TEST_F(PeerAddress, RecordFieldsKeepTheirLowBits)
{
    auto record = protobuf::BlockchainPeerAddress{};
    record.set_version(1);
    record.set_protocol(0x101);  // txo
    record.set_network(0x201);   // ipv4
    record.set_chain(1);
    record.set_address(bytes({192, 0, 2, 1}));
    record.set_port(0x10000 + 8333);
    record.set_time(60);
    record.add_service(300);
    record.add_service(7);
    const auto address =
        factory::BlockchainAddress(crypto_, factory_, record, {});
    ASSERT_TRUE(address.IsValid());
    EXPECT_EQ(
        address.Internal().Services(),
        (Services{static_cast<Service>(44), Service::Network}));
    EXPECT_EQ(address.Internal().Style(), Protocol::txo);
    EXPECT_EQ(address.Internal().Type(), Transport::ipv4);
    EXPECT_EQ(address.Internal().Port(), 8333);
    EXPECT_EQ(address.Internal().LastConnected(), seconds(60));
    EXPECT_EQ(address, make({}));
}

TEST_F(PeerAddress, RecordsThatDoNotMakeAnAddressGiveTheBlank)
{
    struct Case
    {
        std::string_view what_;
        std::string bytes_;
        std::string_view error_;
    };
    auto incomingZmq = protobuf::BlockchainPeerAddress{};
    {
        // The record does not carry the incoming flag: a keyless zmq address
        // over ipv4 comes back as outgoing and needs its key.
        const auto address = make(
            {.network_ = Transport::zmq,
             .subtype_ = Transport::ipv4,
             .incoming_ = true});
        ASSERT_TRUE(address.IsValid());
        ASSERT_TRUE(incomingZmq.ParseFromString(serialize(address)));
    }
    auto lateTime = protobuf::BlockchainPeerAddress{};
    lateTime.set_network(1);
    lateTime.set_address(bytes({1, 2, 3, 4}));
    lateTime.set_time(std::uint64_t{1} << 62U);
    const auto cases = std::vector<Case>{
        {"empty", "", "unhandled type"},
        {"not a record", "\xff\xff\xff", "unhandled type"},
        {"incoming zmq without key", incomingZmq.SerializeAsString(),
         "expected 32 bytes for CurveZMQ key but have 0"},
        {"time beyond the clock", lateTime.SerializeAsString(), "time"},
    };

    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        const auto address = factory_.BlockchainAddress(c.bytes_);
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(address.IsValid()) << c.what_;
        EXPECT_TRUE(address.Internal().ID().empty()) << c.what_;
        EXPECT_NE(log.find(c.error_), std::string::npos) << c.what_ << log;
    }
}

TEST_F(PeerAddress, ATimeBeforeTheEpochHasNoRecordForm)
{
    const auto address = make({.time_ = seconds(-1)});
    ASSERT_TRUE(address.IsValid());
    auto out = std::string{};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(address.Serialize(util::writer(out)));
    auto message = zeromq::Message{};
    EXPECT_FALSE(address.Serialize(message));
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_EQ(message.get().size(), 0u);
}

TEST_F(PeerAddress, TheBlankAnswersNothing)
{
    const auto blank = Address{};
    const auto& imp = blank.Internal();
    EXPECT_FALSE(blank.IsValid());
    EXPECT_TRUE(imp.ID().empty());
    EXPECT_EQ(imp.Chain(), Chain::UnknownBlockchain);
    EXPECT_EQ(imp.Port(), 0);
    EXPECT_EQ(imp.Style(), Protocol::lvdht);
    EXPECT_EQ(imp.Type(), Transport::invalid);
    EXPECT_EQ(imp.Subtype(), Transport::invalid);
    EXPECT_TRUE(blank.Bytes().empty());
    EXPECT_TRUE(imp.Key().empty());
    EXPECT_TRUE(imp.Cookie().empty());
    EXPECT_EQ(imp.LastConnected(), Time{});
    EXPECT_EQ(imp.PreviousLastConnected(), Time{});
    EXPECT_TRUE(imp.Services().empty());
    EXPECT_TRUE(imp.PreviousServices().empty());
    EXPECT_FALSE(imp.Incoming());
    auto out = std::string{};
    EXPECT_FALSE(blank.Serialize(util::writer(out)));
    auto message = zeromq::Message{};
    EXPECT_FALSE(blank.Serialize(message));
}

TEST_F(PeerAddress, HandlesCopyAndMoveAcrossResources)
{
    auto other = std::pmr::monotonic_buffer_resource{};
    const auto original = make({});
    auto copy = Address{original, &other};
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.get_allocator().resource(), &other);
    EXPECT_EQ(copy.Display(), original.Display());

    auto moved = Address{std::move(copy)};
    EXPECT_EQ(moved, original);
    EXPECT_FALSE(copy.IsValid());  // NOLINT(bugprone-use-after-move)

    auto assigned = Address{};
    assigned = moved;
    EXPECT_EQ(assigned, original);
    EXPECT_EQ(assigned.get_allocator(), Address{}.get_allocator());
    assigned = Address{};
    EXPECT_FALSE(assigned.IsValid());
}
}  // namespace
}  // namespace lumvex::network::blockchain
