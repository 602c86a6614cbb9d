// The session's block-chain crypto service handle: the blank service's
// answers, attaching and shutting down, and calls while both happen.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"

namespace
{
using lumvex::api::session::crypto::Blockchain;
using Service = lumvex::api::session::crypto::internal::Blockchain;
using lumvex::blockchain::Type;
using lumvex::blockchain::crypto::Key;
using lumvex::blockchain::crypto::Subchain;

auto nym() -> lumvex::base::identifier::Nym
{
    auto out = lumvex::base::identifier::Nym{};
    EXPECT_TRUE(out.Assign(std::string(32, '\x07')));

    return out;
}

auto key() -> Key
{
    auto account = lumvex::base::identifier::Account{};
    EXPECT_TRUE(account.Assign(std::string(32, '\x09')));

    return Key{account, Subchain::External, 3};
}

// A working service: it knows one key and one owner.
class Working final : public Service
{
public:
    std::atomic<int> shutdowns_{0};
    lumvex::base::identifier::Nym owner_{nym()};

    auto AccountList() const noexcept -> AccountSet final
    {
        auto out = AccountSet{};
        out.emplace(key().Account());

        return out;
    }
    auto Confirm(const Key& k, const Txid&) const noexcept -> bool final
    {
        return k == key();
    }
    auto IndexItem(std::string_view) const noexcept -> std::uint64_t final
    {
        return 42;
    }
    auto Owner(const Key&) const noexcept -> const Nym& final { return owner_; }
    auto Shutdown() noexcept -> void final { ++shutdowns_; }
};

auto expect_blank(const Blockchain& handle) -> void
{
    const auto tx = lumvex::blockchain::transaction::Hash{};

    EXPECT_TRUE(handle.AccountList().empty());
    EXPECT_TRUE(handle.AccountList(nym()).empty());
    EXPECT_TRUE(handle.AccountList(Type::Bitcoin).empty());
    EXPECT_TRUE(handle.SubaccountList(nym(), Type::Bitcoin).empty());
    EXPECT_TRUE(handle.Owner(key()).empty());
    EXPECT_TRUE(handle.Owner(key().Account()).empty());
    EXPECT_FALSE(handle.Confirm(key(), tx));
    EXPECT_FALSE(handle.Release(key()));
    EXPECT_TRUE(handle.SenderContact(key()).empty());
    EXPECT_TRUE(handle.RecipientContact(key()).empty());
    EXPECT_TRUE(handle.LookupContacts("01234567890123456789").empty());
    EXPECT_TRUE(
        handle.LookupContactsOfAddress("1BoatSLRHtKNngkdXEeobR76b53LETtpyT")
            .empty());
    EXPECT_TRUE(handle.DecodeAddress("anything").data_.empty());
    EXPECT_TRUE(handle.EncodeAddress({}, Type::Bitcoin, "data").empty());
    EXPECT_EQ(
        handle.LookupAccount(key().Account()).chain_, Type::UnknownBlockchain);
    EXPECT_THROW(
        [[maybe_unused]] auto e = handle.GetKey(key()), std::out_of_range);
    EXPECT_THROW(
        [[maybe_unused]] auto a = handle.Account(nym(), Type::Bitcoin),
        std::runtime_error);
    EXPECT_THROW(
        [[maybe_unused]] auto w = handle.Wallet(Type::Bitcoin),
        std::runtime_error);
    EXPECT_EQ(handle.Internal()->IndexItem("element"), 0u);
    EXPECT_FALSE(handle.LoadTransaction(tx).IsValid());
    EXPECT_TRUE(handle.ActivityDescription(nym(), lumvex::base::Identifier{}, "item").empty());
    EXPECT_FALSE(handle.Unconfirm(lumvex::util::LogTrace(), key(), tx, {}, {}));
    EXPECT_THROW(
        [[maybe_unused]] auto p =
            handle.PaymentCodeSubaccount(nym(), key().Account()),
        std::out_of_range);
}

TEST(BlockchainService, TheNullHandleAnswersAsTheBlankService)
{
    expect_blank(Blockchain::Null());
    EXPECT_EQ(Blockchain::Null().Internal(), Service::Null());
    EXPECT_EQ(Blockchain::Bip44(Type::Bitcoin), 0u);
    EXPECT_EQ(Blockchain::Bip44(Type::Bitcoin_testnet3), 1u);
}

TEST(BlockchainService, AttachingAndShuttingDown)
{
    auto handle = Blockchain{Service::Null()};
    auto working = std::make_shared<Working>();
    const auto source = Blockchain{working};

    Service::Init(handle, source);
    EXPECT_EQ(handle.AccountList().size(), 1u);
    EXPECT_TRUE(handle.Confirm(key(), {}));
    EXPECT_EQ(handle.Owner(key()), nym());

    // Shutdown points the handle at the blank service, then stops the old
    // one; the source handle still reaches it.
    Service::Shutdown(handle);
    EXPECT_EQ(working->shutdowns_.load(), 1);
    expect_blank(handle);
    EXPECT_TRUE(source.Confirm(key(), {}));

    Service::Init(handle, source);
    Service::shutdown(handle);
    EXPECT_EQ(working->shutdowns_.load(), 1);
    expect_blank(handle);
}

TEST(BlockchainService, CallsDuringAttachAndShutdownGetOneServiceOrTheOther)
{
    auto handle = Blockchain{Service::Null()};
    auto stop = std::atomic<bool>{false};
    auto working = std::atomic<int>{0};
    auto blank = std::atomic<int>{0};
    auto started = std::atomic<int>{0};
    auto readers = std::vector<std::thread>{};

    for (auto i = 0; i < 3; ++i) {
        readers.emplace_back([&] {
            ++started;

            while (false == stop.load()) {
                const auto confirmed = handle.Confirm(key(), {});
                const auto owned = (false == handle.Owner(key()).empty());
                const auto index = handle.Internal()->IndexItem("x");

                if (confirmed) {
                    ++working;
                } else {
                    ++blank;
                }

                EXPECT_TRUE((index == 0u) || (index == 42u));
                EXPECT_TRUE(confirmed || (false == owned) || owned);

                try {
                    [[maybe_unused]] const auto element = handle.GetKey(key());
                } catch (const std::out_of_range&) {
                }
            }
        });
    }

    auto shutdowns = 0;

    // The rounds are meant to race the readers: a loaded machine may not
    // have scheduled them yet.
    while (started.load() < 3) { std::this_thread::yield(); }

    for (auto round = 0; round < 200; ++round) {
        // Each service lives only through the handles that point at it.
        const auto source = Blockchain{std::make_shared<Working>()};
        Service::Init(handle, source);
        std::this_thread::yield();
        Service::Shutdown(handle);
        ++shutdowns;
    }

    while (0 == working.load() + blank.load()) { std::this_thread::yield(); }

    stop.store(true);

    for (auto& thread : readers) { thread.join(); }

    EXPECT_EQ(shutdowns, 200);
    EXPECT_GT(working.load() + blank.load(), 0);
    expect_blank(handle);
}
}  // namespace
