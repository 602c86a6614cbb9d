// One input's wallet metadata read and extended from several threads while
// others size, write and copy it.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/transaction/Input.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Input.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/input/InputPrivate.hpp"

TEST(TransactionInputConcurrency, MetadataFromSeveralThreads)
{
    using namespace lumvex::blockchain::block;
    using lumvex::blockchain::crypto::Key;
    using lumvex::blockchain::crypto::Subchain;
    constexpr auto threads = 4u;
    constexpr auto rounds = 50u;
    const auto session = lumvex::test::FakeSession{};
    const auto outpoint = std::string(32, '\x11') + std::string(4, '\0');
    const auto script = std::string{"\x51"};
    const auto sequence = std::string(4, '\xff');
    const auto in = lumvex::factory::BitcoinTransactionInput(
        lumvex::blockchain::Type::Bitcoin, outpoint,
        lumvex::network::blockchain::txo::CompactSize{script.size()}, script,
        sequence, false, {}, {});
    ASSERT_TRUE(in.IsValid());
    auto account = lumvex::base::identifier::Account{};
    ASSERT_TRUE(account.Assign(std::string(32, 'a')));
    const auto txid = lumvex::blockchain::transaction::Hash{};
    auto element = Element{};

    for (const auto c : outpoint) {
        element.push_back(static_cast<std::byte>(c));
    }

    auto workers = std::vector<std::thread>{};

    for (auto t = 0u; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (auto i = 0u; i < rounds; ++i) {
                auto patterns = Patterns{};
                patterns.emplace_back(
                    ElementIndex{
                        t * rounds + i,
                        SubchainIndex{Subchain::External, account}},
                    Element{element});
                auto found = Matches{};
                in.Internal().FindMatches(
                    session.Self(), txid,
                    lumvex::blockchain::filter::gcs::Type::ES, patterns, 0,
                    lumvex::util::LogTrace(), found, {});
                EXPECT_EQ(found.inputs_.size(), 1u);
                EXPECT_EQ(in.Internal().CalculateSize(), 42u);
                auto bytes = std::string{};
                EXPECT_TRUE(in.Internal()
                                .Serialize(lumvex::util::writer(bytes))
                                .has_value());
                const auto copy =
                    lumvex::blockchain::style::txo::transaction::Input{in};
                EXPECT_GE(copy.Keys({}).size(), 1u);
                auto hashes = ElementHashes{};
                in.Internal().IndexElements(session.Self(), hashes);
            }
        });
    }

    for (auto& worker : workers) { worker.join(); }

    EXPECT_EQ(in.Keys({}).size(), threads * rounds);
}
