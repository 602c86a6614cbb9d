#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/network/blockchain/Address.hpp"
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
using Chain = blockchain::Type;
using Protocol = network::blockchain::Protocol;
using Transport = network::blockchain::Transport;
using Service = network::blockchain::txo::Service;
using Address = network::blockchain::Address;

// Searches from several threads while others store, confirm, fail and
// release: an address is never handed out twice before its release.
TEST(PeerStoreThreads, SearchesNeverHandOutOneAddressTwice)
{
    auto session = test::FakeSession{};
    const api::Crypto& crypto = session.Context();
    const auto& factory = session.ContextFactory().Self();
    const auto folder = test::TemporaryFolder{};
    const auto db = util::storage::lmdb::Database{
        TableNames(),
        folder.path(),
        OpenedTables(),
        0,
        TableLimit() - OpenedTables().size()};
    auto peer = Peer{session.Self(), db};
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
    constexpr auto addresses = 40;
    auto all = std::vector<Address>{};

    for (auto i = 0; i < addresses; ++i) {
        const auto bytes = std::string{"\x0A\x00\x00"s} + static_cast<char>(i);
        all.emplace_back(lumvex::factory::BlockchainAddress(
            crypto,
            factory,
            Protocol::txo,
            Transport::ipv4,
            Transport::invalid,
            bytes,
            8333,
            Chain::Bitcoin,
            now - 1h,
            {Service::Network},
            false,
            {},
            {}));
    }

    auto init = std::thread{[&] { peer.Init(session.Self(), {}); }};
    ASSERT_TRUE(peer.Insert(all));
    init.join();
    auto lock = std::mutex{};  // guards held
    auto held = std::set<Peer::ID>{};
    auto twice = std::atomic<int>{0};
    auto workers = std::vector<std::thread>{};

    for (auto t = 0; t < 6; ++t) {
        workers.emplace_back([&, t] {
            for (auto round = 0; round < 30; ++round) {
                const auto address = peer.Find(
                    Chain::Bitcoin,
                    Protocol::txo,
                    {Transport::ipv4},
                    {Service::Network},
                    {});

                if (false == address.IsValid()) { continue; }

                const auto& id = address.Internal().ID();

                {
                    const auto guard = std::lock_guard{lock};

                    if (false == held.emplace(id).second) { ++twice; }
                }

                if (0 == (round % 3)) {
                    peer.Confirm(Chain::Bitcoin, id);
                } else if (1 == (round % 3)) {
                    peer.Fail(Chain::Bitcoin, id);
                }

                {
                    const auto guard = std::lock_guard{lock};
                    held.erase(id);
                }

                peer.Release(Chain::Bitcoin, id);
                (void)peer.Good(Chain::Bitcoin, {}, {});
                (void)t;
            }
        });
    }

    workers.emplace_back([&] {
        for (auto round = 0; round < 20; ++round) {
            (void)peer.Insert(all[static_cast<std::size_t>(round)]);
        }
    });

    for (auto& worker : workers) { worker.join(); }

    EXPECT_EQ(twice.load(), 0);
}
}  // namespace
}  // namespace lumvex::blockchain::database::common
