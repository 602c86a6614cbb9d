#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/protobuf/BlockchainPeerAddress.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/blockchain/database/common/Peer.internal.hpp"
#include "lumvex/v2/blockchain/database/common/Types.hpp"
#include "lumvex/v2/network/blockchain/Address.internal.hpp"
#include "lumvex/v2/network/blockchain/address/Factory.hpp"
#include "lumvex/v2/util/storage/lmdb/Database.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::blockchain::database::common
{
namespace
{
using namespace std::literals;
using lmdb = util::storage::lmdb::Database;
using Chain = blockchain::Type;
using Protocol = network::blockchain::Protocol;
using Transport = network::blockchain::Transport;
using Service = network::blockchain::txo::Service;
using Address = network::blockchain::Address;
using Time = Peer::Time;
using SteadyTime = Peer::SteadyTime;

constexpr auto start_ = std::chrono::seconds{1800000000};

auto at(std::chrono::seconds s) -> Time
{
    return Time{s};
}

auto address_of(
    const api::Crypto& crypto,
    const api::Factory& factory,
    std::string_view bytes,
    Chain chain,
    Time connected,
    const std::set<Service>& services,
    Transport network) -> Address
{
    return lumvex::factory::BlockchainAddress(
        crypto, factory, Protocol::txo, network, Transport::invalid, bytes,
        8333, chain, connected, services, false, {}, {});
}

class PeerStore : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Crypto& crypto_{session_.Context()};
    const api::Factory& factory_{session_.ContextFactory().Self()};
    test::TemporaryFolder folder_{};
    // The injected clocks, which the tests move.
    std::shared_ptr<Time> system_{std::make_shared<Time>(at(start_))};
    std::shared_ptr<SteadyTime> steady_{
        std::make_shared<SteadyTime>(std::chrono::hours{1000})};
    std::unique_ptr<lmdb> db_{};
    std::unique_ptr<Peer> peer_{};

    auto open() -> Peer&
    {
        peer_.reset();
        db_.reset();
        db_ = std::make_unique<lmdb>(
            TableNames(), folder_.path(), OpenedTables(), 0,
            TableLimit() - OpenedTables().size());
        auto clock = Peer::Clock{
            [system = system_] { return *system; },
            [steady = steady_] { return *steady; }};
        peer_ = std::make_unique<Peer>(session_.Self(), *db_, clock);
        peer_->Init(session_.Self(), {});

        return *peer_;
    }

    auto make(
        std::uint8_t last,
        Time connected,
        std::set<Service> services = {Service::Network, Service::Witness},
        Chain chain = Chain::Bitcoin,
        Transport network = Transport::ipv4) const -> Address
    {
        const auto bytes =
            (Transport::ipv4 == network)
                ? std::string{"\xC0\x00\x02"s} + static_cast<char>(last)
                : std::string(16, static_cast<char>(last));

        return address_of(
            crypto_, factory_, bytes, chain, connected, services, network);
    }

    // The number of values stored in a table, all keys.
    auto count(util::storage::lmdb::Table table) const -> std::size_t
    {
        auto out = std::size_t{0};
        db_->Read(
            table,
            [&](auto, auto) {
                ++out;

                return true;
            },
            util::storage::lmdb::Dir::Forward);

        return out;
    }

    auto find(
        const std::set<Service>& services = {},
        const Peer::IDs& exclude = {},
        Chain chain = Chain::Bitcoin,
        Protocol protocol = Protocol::txo,
        const std::set<Transport>& transports = {Transport::ipv4}) const
        -> Address
    {
        return peer_->Find(chain, protocol, transports, services, exclude);
    }

    auto good(Chain chain = Chain::Bitcoin) const -> Peer::IDs
    {
        auto out = Peer::IDs{};

        for (const auto& a : peer_->Good(chain, {}, {})) {
            out.emplace(a.Internal().ID());
        }

        return out;
    }

    auto serialized(const Address& address) const -> std::string
    {
        auto out = std::string{};
        EXPECT_TRUE(address.Serialize(util::writer(out)));

        return out;
    }
};
TEST_F(PeerStore, AddressesComeBackAfterARestartInTheirTier)
{
    struct Case
    {
        std::string_view what_;
        std::chrono::seconds age_;
        bool good_;
    };
    const auto cases = std::vector<Case>{
        {"connected just now", 0s, true},
        {"24 hours ago", 24h, true},
        {"one second short of 25 hours", 25h - 1s, true},
        {"exactly 25 hours ago", 25h, false},
        {"26 hours ago", 26h, false},
        {"never (the epoch)", start_, false},
    };
    auto& store = open();
    auto stored = std::vector<Address>{};

    for (auto i = 0U; i < cases.size(); ++i) {
        stored.emplace_back(
            make(static_cast<std::uint8_t>(i + 1), at(start_ - cases[i].age_)));
    }

    ASSERT_TRUE(store.Insert(stored));
    // Everything new is untested until a connection works.
    EXPECT_TRUE(good().empty());

    open();
    const auto afterRestart = good();

    for (auto i = 0U; i < cases.size(); ++i) {
        const auto& id = stored[i].Internal().ID();
        EXPECT_EQ(afterRestart.contains(id), cases[i].good_) << cases[i].what_;
    }

    // The stored records come back equal: same id, services, whole-second
    // time, bytes.
    for (const auto& address : peer_->Good(Chain::Bitcoin, {}, {})) {
        const auto& id = address.Internal().ID();
        const auto original =
            std::find_if(stored.begin(), stored.end(), [&](const auto& a) {
                return a.Internal().ID() == id;
            });
        ASSERT_NE(original, stored.end());
        EXPECT_EQ(serialized(address), serialized(*original));
    }

    // The untested ones are offered once the good ones are in use.
    auto offered = Peer::IDs{};

    for (auto i = 0U; i < cases.size(); ++i) {
        const auto address = find();
        ASSERT_TRUE(address.IsValid()) << i;
        offered.emplace(address.Internal().ID());
    }

    EXPECT_EQ(offered.size(), cases.size());
    EXPECT_FALSE(find().IsValid());
}

TEST_F(PeerStore, SearchesPreferKnownGoodThenAdvertisedServicesThenTheRest)
{
    auto& store = open();
    const auto good = make(1, at(start_), {Service::Witness, Service::Network});
    const auto untested =
        make(2, at(start_), {Service::Witness, Service::Network});
    const auto other = make(3, at(start_), {Service::Bloom});
    const auto testnet =
        make(4, at(start_), {Service::Witness}, Chain::Bitcoin_testnet3);
    const auto ipv6 = make(
        5, at(start_), {Service::Witness}, Chain::Bitcoin, Transport::ipv6);
    ASSERT_TRUE(
        store.Insert(std::vector{good, untested, other, testnet, ipv6}));
    store.Confirm(Chain::Bitcoin, good.Internal().ID());
    const auto& G = good.Internal().ID();
    const auto& U = untested.Internal().ID();
    const auto& O = other.Internal().ID();

    struct Case
    {
        std::string_view what_;
        std::set<Service> services_;
        Peer::IDs exclude_;
        // What successive searches hand out (each stays in use), then none.
        std::vector<Peer::ID> order_;
        // Possible answers when the order within a tier is random.
        bool any_order_;
    };
    const auto cases = std::vector<Case>{
        {"advertised service", {Service::Witness}, {}, {G, U, O}, false},
        {"two advertised services",
         {Service::Witness, Service::Network},
         {},
         {G, U, O},
         false},
        {"no services asked", {}, {}, {G, U, O}, true},
        {"a service nobody offers: untested only",
         {Service::XThin},
         {},
         {U, O},
         true},
        {"good one excluded", {Service::Witness}, {G}, {U, O}, false},
        {"all excluded", {Service::Witness}, {G, U, O}, {}, false},
    };

    for (const auto& c : cases) {
        auto handed = std::vector<Peer::ID>{};

        for (auto i = 0U; i < c.order_.size(); ++i) {
            const auto address = find(c.services_, c.exclude_);
            ASSERT_TRUE(address.IsValid()) << c.what_ << " " << i;
            handed.emplace_back(address.Internal().ID());
        }

        EXPECT_FALSE(find(c.services_, c.exclude_).IsValid()) << c.what_;

        if (c.any_order_) {
            EXPECT_EQ(
                Peer::IDs(handed.begin(), handed.end()),
                Peer::IDs(c.order_.begin(), c.order_.end()))
                << c.what_;
        } else {
            EXPECT_EQ(handed, c.order_) << c.what_;
        }

        for (const auto& id : handed) { store.Release(Chain::Bitcoin, id); }
    }

    // Chain, protocol and transport must all match.
    struct Miss
    {
        std::string_view what_;
        Chain chain_;
        Protocol protocol_;
        std::set<Transport> transports_;
        std::string_view log_;
    };
    const auto misses = std::vector<Miss>{
        {"no transport",
         Chain::Bitcoin,
         Protocol::txo,
         {},
         "no transport specified"},
        {"unknown chain",
         Chain::Litecoin,
         Protocol::txo,
         {Transport::ipv4},
         ""},
        {"unknown protocol",
         Chain::Bitcoin,
         Protocol::evm,
         {Transport::ipv4},
         ""},
        {"unknown transport",
         Chain::Bitcoin,
         Protocol::txo,
         {Transport::onion3},
         ""},
    };

    for (const auto& m : misses) {
        ::testing::internal::CaptureStderr();
        const auto address = find({}, {}, m.chain_, m.protocol_, m.transports_);
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(address.IsValid()) << m.what_;
        EXPECT_NE(log.find(m.log_), std::string::npos) << m.what_ << log;
    }

    // The other chain and transport are found on their own terms.
    EXPECT_EQ(find({}, {}, Chain::Bitcoin_testnet3), testnet);
    EXPECT_EQ(
        find({}, {}, Chain::Bitcoin, Protocol::txo, {Transport::ipv6}), ipv6);
}

TEST_F(PeerStore, FailedAddressesWaitLongerAfterEachFailure)
{
    auto& store = open();
    const auto address = make(1, at(start_ - 1h));
    const auto& id = address.Internal().ID();
    ASSERT_TRUE(store.Insert(address));

    const auto fail_and_wait = [&](std::chrono::seconds expected) {
        ASSERT_EQ(find(), address);
        store.Release(Chain::Bitcoin, id);
        const auto failedAt = *steady_;
        store.Fail(Chain::Bitcoin, id);
        *steady_ = failedAt + expected - 1s;
        EXPECT_FALSE(find().IsValid()) << expected.count();
        *steady_ = failedAt + expected + 1s;
        EXPECT_EQ(find(), address) << expected.count();
        store.Release(Chain::Bitcoin, id);
    };
    const auto waits = std::vector<std::chrono::seconds>{
        30s,   60s,   120s,  240s,   480s,   960s,
        1920s, 3840s, 7680s, 15360s, 21600s, 21600s};

    for (const auto wait : waits) { fail_and_wait(wait); }

    // A working connection starts the sequence again.
    store.Confirm(Chain::Bitcoin, id);
    fail_and_wait(30s);
    fail_and_wait(60s);
}

TEST_F(PeerStore, AFailureAWeekAfterTheLastConnectionDeletesTheAddress)
{
    struct Case
    {
        std::string_view what_;
        std::optional<std::chrono::seconds> age_;
        bool deleted_;
    };
    const auto cases = std::vector<Case>{
        {"an hour", 1h, false},
        {"a second short of 7 days", 7 * 24h - 1s, false},
        {"exactly 7 days", 7 * 24h, true},
        {"30 days", 30 * 24h, true},
        {"never (the epoch)", start_, true},
    };
    auto& store = open();
    auto stored = std::vector<Address>{};

    for (auto i = 0U; i < cases.size(); ++i) {
        stored.emplace_back(make(
            static_cast<std::uint8_t>(i + 1), at(start_ - *cases[i].age_),
            {Service::Witness, Service::Network}));
    }

    ASSERT_TRUE(store.Insert(stored));
    ASSERT_EQ(count(Peers), cases.size());

    for (const auto& a : stored) {
        store.Fail(Chain::Bitcoin, a.Internal().ID());
    }

    // An id nobody knows has no last-connected time: its deletion finds
    // nothing to remove.
    store.Fail(Chain::Bitcoin, factory_.IdentifierFromRandom());

    const auto kept = [&] {
        auto out = std::size_t{0};

        for (const auto& c : cases) { out += c.deleted_ ? 0U : 1U; }

        return out;
    }();
    // The record and all its index entries (two services) go together.
    EXPECT_EQ(count(Peers), kept);
    EXPECT_EQ(count(PeerChainIndex), kept);
    EXPECT_EQ(count(PeerProtocolIndex), kept);
    EXPECT_EQ(count(PeerServiceIndex), 2U * kept);
    EXPECT_EQ(count(PeerNetworkIndex), kept);
    EXPECT_EQ(count(PeerConnectedIndex), kept);

    // After their retry time only the kept ones are offered, and a restart
    // brings back exactly those.
    *steady_ += 31s;
    auto offered = Peer::IDs{};

    while (true) {
        const auto address = find();

        if (false == address.IsValid()) { break; }

        offered.emplace(address.Internal().ID());
    }

    for (auto i = 0U; i < cases.size(); ++i) {
        EXPECT_EQ(
            offered.contains(stored[i].Internal().ID()), !cases[i].deleted_)
            << cases[i].what_;
    }

    open();
    offered.clear();

    while (true) {
        const auto address = find();

        if (false == address.IsValid()) { break; }

        offered.emplace(address.Internal().ID());
    }

    EXPECT_EQ(offered.size(), kept);
}

TEST_F(PeerStore, InsertRewritesAndImportOnlyAdds)
{
    auto& store = open();
    const auto first =
        make(1, at(start_ - 2h), {Service::Witness, Service::Bloom});
    ASSERT_TRUE(store.Insert(first));
    ASSERT_EQ(count(PeerServiceIndex), 2U);

    // Import of a stored id changes nothing.
    const auto imported = make(1, at(start_ - 1h), {Service::XThin});
    ASSERT_TRUE(store.Import({imported, Address{}}));
    EXPECT_EQ(count(PeerServiceIndex), 2U);
    EXPECT_EQ(count(PeerConnectedIndex), 1U);

    // Insert rewrites: new services in, dropped services out, one time.
    const auto rewritten =
        make(1, at(start_ - 1h), {Service::Witness, Service::XThin});
    ASSERT_TRUE(store.Insert(rewritten));
    EXPECT_EQ(count(Peers), 1U);
    EXPECT_EQ(count(PeerServiceIndex), 2U);
    EXPECT_EQ(count(PeerConnectedIndex), 1U);
    const auto loaded = find({Service::XThin});
    ASSERT_TRUE(loaded.IsValid());
    EXPECT_EQ(
        loaded.Internal().Services(),
        (std::set{Service::Witness, Service::XThin}));
    store.Release(Chain::Bitcoin, loaded.Internal().ID());

    // The same time again keeps one connected entry.
    ASSERT_TRUE(store.Insert(rewritten));
    EXPECT_EQ(count(PeerConnectedIndex), 1U);

    // Import of new addresses adds them; invalid ones are dropped.
    ASSERT_TRUE(store.Import({make(2, at(start_)), Address{}}));
    EXPECT_EQ(count(Peers), 2U);
}

TEST_F(PeerStore, ABatchThatCannotBeStoredStoresNothing)
{
    struct Case
    {
        std::string_view what_;
        Address third_;
        std::string_view log_;
    };
    const auto cases = std::vector<Case>{
        {"blank address", Address{}, "invalid peer address"},
        {"time before the epoch", make(3, Time{} - 1s),
         "a last-connected time before the epoch cannot be stored"},
    };

    for (const auto& c : cases) {
        auto& store = open();
        ::testing::internal::CaptureStderr();
        const auto stored = store.Insert(
            std::vector{make(1, at(start_)), make(2, at(start_)), c.third_});
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(stored) << c.what_;
        EXPECT_NE(log.find(c.log_), std::string::npos) << c.what_ << log;

        for (const auto table :
             {Peers, PeerChainIndex, PeerProtocolIndex, PeerServiceIndex,
              PeerNetworkIndex, PeerConnectedIndex}) {
            EXPECT_EQ(count(table), 0U) << c.what_ << " " << table;
        }

        // Memory did not take the first two either.
        EXPECT_FALSE(find().IsValid()) << c.what_;
    }
}

TEST_F(PeerStore, RecordsThatDoNotLoadAreSkipped)
{
    auto& store = open();
    const auto address = make(1, at(start_ - 1h));
    ASSERT_TRUE(store.Insert(address));
    store.Confirm(Chain::Bitcoin, address.Internal().ID());
    // Rewrite the stored record as a zmq address of subtype invalid, and add
    // one whose record is missing.
    auto record = protobuf::BlockchainPeerAddress{};
    ASSERT_TRUE(record.ParseFromString(serialized(address)));
    record.set_network(7);
    record.set_subtype(0);
    const auto key = address.Internal().ID().AsBase58(crypto_);
    ASSERT_TRUE(db_->Store(Peers, key, record.SerializeAsString()).first);
    const auto missing = make(2, at(start_ - 1h));
    const auto missingKey = missing.Internal().ID().AsBase58(crypto_);

    for (const auto& [table, value] :
         std::vector<std::pair<util::storage::lmdb::Table, std::size_t>>{
             {PeerChainIndex, 1},
             {PeerProtocolIndex, 1},
             {PeerNetworkIndex, 1},
             {PeerConnectedIndex, 1800000000 - 3600}}) {
        ASSERT_TRUE(db_->Store(table, value, missingKey).first);
    }

    open();
    EXPECT_TRUE(good().empty());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(find().IsValid());
    (void)::testing::internal::GetCapturedStderr();
}

TEST_F(PeerStore, TheEarliestOfTwoConnectedEntriesCounts)
{
    auto& store = open();
    const auto address = make(1, at(start_ - 1h));
    ASSERT_TRUE(store.Insert(address));
    const auto key = address.Internal().ID().AsBase58(crypto_);
    const auto earlier = static_cast<std::size_t>((start_ - 30h).count());
    ASSERT_TRUE(db_->Store(PeerConnectedIndex, earlier, key).first);
    open();
    EXPECT_TRUE(good().empty());
}
}  // namespace
}  // namespace lumvex::blockchain::database::common
