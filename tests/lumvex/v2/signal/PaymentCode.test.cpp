#include "lumvex/v2/signal/PaymentCode.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/PaymentCode.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/blockchain/crypto/Notifications.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/crypto/HD.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Notification.internal.hpp"
#include "lumvex/v2/blockchain/crypto/PaymentCode.internal.hpp"
#include "test/Vectors.hpp"

namespace kestrio::signal
{
namespace
{
using namespace lumvex;
using Chain = lumvex::blockchain::Type;
using Code = base::PaymentCode;
using Status = lumvex::blockchain::crypto::Notifications;

// Answers every nym's notification status with the one the test set.
class StatusService final : public api::session::crypto::internal::Blockchain
{
public:
    std::map<Chain, Status> status_{};

    auto GetNotificationStatus(
        const base::identifier::Nym&,
        util::alloc::Strategy alloc) const noexcept -> NotificationMap final
    {
        return {status_.begin(), status_.end(), alloc.result};
    }
};

// A channel that answers its incoming notification count and local code;
// nothing else is asked of it.
class Channel final : public lumvex::blockchain::crypto::internal::PaymentCode
{
public:
    std::size_t incoming_{};
    Code local_{};

    auto IncomingNotificationCount() const noexcept -> std::size_t final
    {
        return incoming_;
    }
    auto Local() const noexcept -> const Code& final { return local_; }
    auto Parent() const noexcept
        -> const lumvex::blockchain::crypto::Account& final
    {
        return lumvex::blockchain::crypto::Account::Blank();
    }
    auto PrivateKey(
        const lumvex::blockchain::crypto::internal::Element&,
        lumvex::blockchain::crypto::Subchain,
        Index,
        const PasswordPrompt&) const noexcept -> EC final
    {
        return EC::Blank();
    }
    auto AsDeterministic() noexcept
        -> lumvex::blockchain::crypto::internal::Deterministic& final
    {
        return *this;
    }
    auto AsNotification() noexcept
        -> lumvex::blockchain::crypto::internal::Notification& final
    {
        std::abort();  // never asked for
    }
    auto Key(lumvex::blockchain::crypto::Subchain, Index) const noexcept
        -> const EC& final
    {
        return EC::Blank();
    }
    auto RootNode(const PasswordPrompt&) const noexcept -> const HDKey& final
    {
        return HDKey::Blank();
    }
    auto AsHd() noexcept -> lumvex::blockchain::crypto::internal::HD& final
    {
        std::abort();  // never asked for
    }
    auto AsPaymentCode() noexcept
        -> lumvex::blockchain::crypto::internal::PaymentCode& final
    {
        return *this;
    }
};

class Notifications : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    std::shared_ptr<StatusService> service_{std::make_shared<StatusService>()};
    // Distinct version 1 codes: Alice's key with its chain code's first
    // byte replaced by the index.
    std::vector<Code> codes_{};

    auto SetUp() -> void override
    {
        session_.UseBlockchain(service_);
        const auto vectors = test::LoadVectors("bip47/bip47_test_vectors.json");
        const auto text = vectors["alice"]["payment_code"].get<std::string>();
        const auto& crypto = session_.Self().Crypto();
        auto payload = std::string{};
        ASSERT_TRUE(
            crypto.Encode().Base58CheckDecode(text, util::writer(payload)));
        // Version byte 0x47, then version, features, sign, x, chain code.
        constexpr auto chainCode = std::size_t{1u + 2u + 33u};

        for (auto i = 0; i < 12; ++i) {
            auto bytes = payload;
            bytes[chainCode] = static_cast<char>(i);
            auto changed = std::string{};
            ASSERT_TRUE(crypto.Encode().Base58CheckEncode(
                bytes, util::writer(changed)));
            codes_.emplace_back(
                session_.Self().Factory().PaymentCodeFromBase58(changed));
            ASSERT_TRUE(codes_.back().IsValid());
        }

        ASSERT_EQ(std::set<Code>(codes_.begin(), codes_.end()).size(), 12u);
    }
    auto run(Chain chain, NotificationList& list, std::uint32_t seed = 7)
        -> void
    {
        auto next = seed;
        paymentcode_preemptive_notifications(
            util::LogTrace(), session_.Self(), base::identifier::Nym{}, chain,
            list, {}, [&] { return next++; });
    }
    auto codes(std::initializer_list<int> which) const -> std::set<Code>
    {
        auto out = std::set<Code>{};

        for (const auto i : which) { out.insert(codes_.at(i)); }

        return out;
    }
};

auto contains_only(const NotificationList& list, const std::set<Code>& group)
    -> bool
{
    for (const auto& code : list) {
        if (false == group.contains(code)) { return false; }
    }

    return true;
}

TEST_F(Notifications, RecipientsThatNeverNotifiedAddTheWalletsOwnCode)
{
    struct Recipient
    {
        std::size_t incoming_;
        int local_;
    };
    // Two silent recipients share the local code 0, one more has code 1;
    // the recipient that has notified adds nothing.
    const auto recipients = std::vector<Recipient>{
        {0u, 0},
        {0u, 0},
        {3u, 2},
        {0u, 1},
    };
    auto list = NotificationList{};

    for (const auto& [incoming, local] : recipients) {
        auto channel = std::make_shared<Channel>();
        channel->incoming_ = incoming;
        channel->local_ = codes_.at(local);
        const auto account = lumvex::blockchain::crypto::PaymentCode{channel};
        ASSERT_EQ(account.IncomingNotificationCount(), incoming);
        paymentcode_extra_notifications(util::LogTrace(), account, list);
    }

    EXPECT_EQ(std::set<Code>(list.begin(), list.end()), codes({0, 1}));

    // A channel that is gone answers as the null channel: no incoming
    // notification and the blank code, which is not added.
    auto gone = lumvex::blockchain::crypto::PaymentCode{};
    auto empty = NotificationList{};
    paymentcode_extra_notifications(util::LogTrace(), gone, empty);
    EXPECT_TRUE(empty.empty());
}

TEST_F(Notifications, FreshCodesFillTheChainsMaximum)
{
    // Five fresh codes on Bitcoin (maximum 2), three notified on Litecoin.
    service_->status_[Chain::Bitcoin].neither_ = codes({0, 1, 2});
    service_->status_[Chain::Bitcoin].incoming_ = codes({3, 4});
    service_->status_[Chain::Litecoin].outgoing_ = codes({5, 6, 7});
    service_->status_[Chain::Litecoin].neither_ = codes({5, 6, 7});

    auto list = NotificationList{};
    run(Chain::Bitcoin, list);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_TRUE(contains_only(list, codes({0, 1, 2, 3, 4})));

    // Full already: nothing more.
    run(Chain::Bitcoin, list);
    EXPECT_EQ(list.size(), 2u);

    // Litecoin allows 8: the three notified there are not added.
    auto litecoin = NotificationList{};
    run(Chain::Litecoin, litecoin);
    EXPECT_EQ(litecoin.size(), 5u);
    EXPECT_TRUE(contains_only(litecoin, codes({0, 1, 2, 3, 4})));
}

TEST_F(Notifications, FreshBeforeNotifiedElsewhere)
{
    // One fresh code, three known codes notified only on Litecoin.
    service_->status_[Chain::Bitcoin].neither_ = codes({0, 1, 2, 3});
    service_->status_[Chain::Litecoin].outgoing_ = codes({1, 2, 3});

    for (auto seed = 0u; seed < 10u; ++seed) {
        auto list = NotificationList{};
        run(Chain::Bitcoin, list, seed);
        ASSERT_EQ(list.size(), 2u);
        EXPECT_TRUE(list.contains(codes_.at(0))) << seed;
    }

    // With room for all, all four.
    service_->status_[Chain::Dash].neither_ = codes({0, 1, 2, 3});
    auto dash = NotificationList{};
    run(Chain::Dash, dash);
    EXPECT_EQ(dash.size(), 4u);
}

TEST_F(Notifications, CodesNotifiedOnTheChainOrOnlyNotifiedAreNeverAdded)
{
    // 0 is notified here although known elsewhere; 1 appears only as
    // notified, so it is not known.
    service_->status_[Chain::Bitcoin].outgoing_ = codes({0, 1});
    service_->status_[Chain::Bitcoin].incoming_ = codes({0});
    service_->status_[Chain::Litecoin].neither_ = codes({0});
    service_->status_[Chain::Litecoin].outgoing_ = codes({1});

    auto list = NotificationList{};
    run(Chain::Bitcoin, list);
    EXPECT_TRUE(list.empty());
}

TEST_F(Notifications, ExistingEntriesCountAndZeroMaximumAddsNothing)
{
    service_->status_[Chain::Bitcoin].neither_ = codes({0, 1, 2});
    service_->status_[Chain::Ethereum].neither_ = codes({0, 1, 2});

    // A code already listed is not added twice and leaves room for one.
    auto list = NotificationList{codes_.at(0)};
    run(Chain::Bitcoin, list);
    EXPECT_EQ(list.size(), 2u);

    auto evm = NotificationList{};
    run(Chain::Ethereum, evm);
    EXPECT_TRUE(evm.empty());

    auto none = NotificationList{};
    EXPECT_THROW(run(Chain::UnknownBlockchain, none), std::out_of_range);
}

TEST_F(Notifications, TheSeedsDecideTheOrderWithinAGroup)
{
    service_->status_[Chain::Bitcoin].neither_ = codes({0, 1, 2, 3, 4});
    auto picks = std::set<std::set<Code>>{};

    for (auto seed = 0u; seed < 20u; ++seed) {
        auto one = NotificationList{};
        auto two = NotificationList{};
        run(Chain::Bitcoin, one, seed);
        run(Chain::Bitcoin, two, seed);
        EXPECT_EQ(one, two) << seed;
        picks.emplace(one.begin(), one.end());
    }

    EXPECT_GT(picks.size(), 1u);

    // The default source reads the system's random device.
    auto list = NotificationList{};
    paymentcode_preemptive_notifications(
        util::LogTrace(), session_.Self(), base::identifier::Nym{},
        Chain::Bitcoin, list, {});
    EXPECT_EQ(list.size(), 2u);
}
}  // namespace
}  // namespace kestrio::signal
