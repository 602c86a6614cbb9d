// A chain wallet asked from many threads at once: one account per nym and
// one HD subaccount per path, however the calls interleave, and deposit keys
// handed out while subaccounts are added are all different.

#define LUMVEX_TEST_FAKE_CLIENT

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.factory.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Wallet.internal.hpp"
#include "test/zeromq/Fixture.hpp"

namespace
{
using namespace lumvex;
using namespace std::literals;
namespace bc = blockchain::crypto;
using blockchain::Type;

constexpr auto hardened = crypto::hd::Index{0x80000000U};
constexpr auto threads_ = 8;

// Accepts every account and subaccount that registers.
class Registry final : public api::session::crypto::internal::Blockchain
{
public:
    mutable std::atomic<int> accounts_{0};

    auto RegisterAccount(Chain, const Nym&, const AccountID&) const noexcept
        -> bool final
    {
        ++accounts_;

        return true;
    }
    auto RegisterSubaccount(
        SubaccountType,
        Chain,
        const Nym&,
        const AccountID&,
        const AccountID&) const noexcept -> bool final
    {
        return true;
    }
};

class ConcurrentWallet : public network::zeromq::test::ContextFixture
{
protected:
    test::FakeClient client_{};
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    std::shared_ptr<Registry> registry_{std::make_shared<Registry>()};
    api::session::crypto::Blockchain service_{registry_};
    util::alloc::Strategy alloc_{};
};

// Eight threads ask for the accounts of four nyms and add the same two HD
// paths for one of them, then take deposit keys: each nym has one account,
// the nym has two subaccounts, and no key is handed out twice.
TEST_F(ConcurrentWallet, OneAccountPerNymAndOneSubaccountPerPath)
{
    client_.Session().StartKeyServices(zmq_);
    const auto& api = client_.AsClientPublic();
    const auto reason = client_.Session().Prompt("concurrent accounts");
    const auto seed = api.Crypto().Seed().ImportWords(
        lumvex::factory::Secret(
            "abandon abandon abandon abandon abandon abandon abandon abandon "
            "abandon abandon abandon about"sv,
            true),
        lumvex::factory::Secret(""sv, true), crypto::hd::seed::Style::BIP39,
        crypto::hd::seed::Language::en, reason, "concurrent", {});
    ASSERT_TRUE(seed.IsValid());
    const auto& factory = client_.Session().ContextFactory();
    auto nyms = std::vector<base::identifier::Nym>{};

    for (const auto* name : {"one", "two", "three", "four"}) {
        nyms.emplace_back(factory.NymIDFromPreimage(std::string_view{name}));
    }

    const auto paths = std::vector<crypto::hd::Path>{
        lumvex::factory::HDPath(
            seed.ID(), crypto::hd::Algorithm::bip32,
            std::vector<crypto::hd::Index>{
                44U | hardened, 0U | hardened, 0U | hardened},
            alloc_),
        lumvex::factory::HDPath(
            seed.ID(), crypto::hd::Algorithm::bip32,
            std::vector<crypto::hd::Index>{
                84U | hardened, 0U | hardened, 0U | hardened},
            alloc_),
    };
    const auto wallet = lumvex::factory::BlockchainWalletKeys(
        api, api.Contacts(), service_, Type::Bitcoin);
    auto lock = std::mutex{};
    auto subaccounts = std::set<base::identifier::Account>{};
    using Place = std::pair<base::identifier::Account, std::uint32_t>;
    auto keys = std::vector<Place>{};
    auto start = std::atomic<bool>{false};
    auto workers = std::vector<std::thread>{};

    for (auto t = 0; t < threads_; ++t) {
        workers.emplace_back([&, t] {
            while (false == start.load()) { std::this_thread::yield(); }

            const auto prompt = client_.Session().Prompt("worker");

            for (const auto& nym : nyms) {
                static_cast<void>(wallet->Account(nym));
            }

            const auto& path =
                paths[static_cast<std::size_t>(t) % paths.size()];
            const auto added = wallet->AddHD(
                nyms.front(), path,
                (0 == t % 2) ? bc::HDProtocol::BIP44 : bc::HDProtocol::BIP84,
                crypto::asymmetric::Algorithm::Secp256k1, prompt);
            const auto key = wallet->Account(nyms.front())
                                 .Internal()
                                 ->GetNextDepositKey(prompt)
                                 .KeyID();
            auto guard = std::lock_guard{lock};
            subaccounts.emplace(added.ID());
            keys.emplace_back(key.Account(), key.Index());
        });
    }

    start.store(true);

    for (auto& worker : workers) { worker.join(); }

    EXPECT_EQ(registry_->accounts_.load(), 4);
    EXPECT_EQ(wallet->Get({}).size(), 4U);
    EXPECT_EQ(subaccounts.size(), 2U);
    EXPECT_EQ(
        wallet->Account(nyms.front())
            .GetSubaccounts(bc::SubaccountType::HD, {})
            .size(),
        2U);
    // No key is handed out twice.
    EXPECT_EQ(std::set<Place>(keys.begin(), keys.end()).size(), keys.size());
    EXPECT_EQ(keys.size(), static_cast<std::size_t>(threads_));
}
}  // namespace
