// What the wallet asks of a transaction while it scans: matches of its
// patterns per filter type, their confirmation into a map of copies, the
// keys' nyms and contacts, the balance change per nym, index values and
// the readable dump.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#define LUMVEX_TEST_FAKE_CLIENT
#include "FakeSession.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/client/Contacts.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/client/Contacts.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.base.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/Match.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"
#include "tests/lumvex/v2/blockchain/style/txo/transaction/WalletScan.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using FilterType = filter::gcs::Type;
using Key = crypto::Key;
using blockchain::block::Match;
using blockchain::block::Matches;
using Nym = base::identifier::Nym;

// A contact book that knows the contacts of the nyms it was given.
class FakeContacts final : public api::session::client::internal::Contacts
{
public:
    std::map<Nym, base::Identifier> contacts_;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> api::session::client::internal::Contacts* final
    {
        return util::pmr::construct<FakeContacts>(alloc, *this, alloc);
    }
    [[nodiscard]] auto ContactID(const Nym& nym) const noexcept
        -> base::Identifier final
    {
        const auto i = contacts_.find(nym);

        return (contacts_.end() == i) ? base::Identifier{} : i->second;
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    FakeContacts(std::map<Nym, base::Identifier> contacts, allocator_type alloc)
        : api::session::client::internal::Contacts(alloc)
        , contacts_(std::move(contacts))
    {
    }
    FakeContacts(const FakeContacts& rhs, allocator_type alloc)
        : api::session::client::internal::Contacts(rhs, alloc)
        , contacts_(rhs.contacts_)
    {
    }
};

auto imp(blockchain::Transaction& tx) -> TransactionPrivate&
{
    return dynamic_cast<TransactionPrivate&>(tx.Internal().AsTXO());
}

class TransactionScan : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const api::Session& api_{session_.Self()};
    const api::Crypto& crypto_{session_.Context()};
    test::WalletScan wallet_{};
    const api::session::crypto::Blockchain blockchain_{wallet_.crypto_};
    const util::Logger& log_{util::LogTrace()};

    TransactionScan() { wallet_.crypto_->api_ = &crypto_; }

    auto match(
        const blockchain::Transaction& tx,
        std::uint32_t output,
        const Key& key) const -> Match
    {
        return Match{
            tx.ID(), Outpoint{tx.ID(), output}, test::WalletScan::index(key)};
    }
    auto spend(const blockchain::Transaction& tx) const -> Match
    {
        return Match{
            tx.ID(),
            Outpoint{std::string_view{wallet_.spent_outpoint_}},
            test::WalletScan::index(wallet_.spent_)};
    }
    // The payment with its wallet keys, as a confirmed scan leaves it.
    auto known_payment() const -> blockchain::Transaction
    {
        auto tx = wallet_.Payment(crypto_);
        auto& data = imp(tx);
        EXPECT_TRUE(data.AssociatePreviousOutput(0u, wallet_.SpentOutput()));
        EXPECT_TRUE(data.ForTestingOnlyAddKey(0u, wallet_.bob_));
        EXPECT_TRUE(data.ForTestingOnlyAddKey(1u, wallet_.change_));
        EXPECT_TRUE(data.ForTestingOnlyAddKey(2u, wallet_.alice_p2pk_));

        return tx;
    }
};

TEST_F(TransactionScan, FindsSpendsAndPaymentsOfWalletPatternsPerFilterType)
{
    // The basic filters hold whole scripts: a pattern of Bob's whole script
    // is all they can find among the outputs.
    auto elements = wallet_.elements_;
    elements.emplace_back(
        test::WalletScan::index(wallet_.bob_),
        test::WalletScan::element(test::WalletScan::p2pkh(wallet_.bob_hash_)));
    const auto parsed = blockchain::block::ParsedPatterns{elements};

    struct Case {
        const char* name_;
        FilterType type_;
        std::vector<std::pair<std::uint32_t, Key>> outputs_;
    };
    const auto cases = std::vector<Case>{
        {"ES: key hashes, the key and the script hash",
         FilterType::ES,
         {{0u, wallet_.bob_},
          {1u, wallet_.change_},
          {2u, wallet_.alice_p2pk_},
          {3u, wallet_.watched_}}},
        {"BIP-158: whole scripts", FilterType::Basic_BIP158, {{0u, wallet_.bob_}}},
        {"BCH variant: whole scripts",
         FilterType::Basic_BCHVariant,
         {{0u, wallet_.bob_}}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        auto tx = wallet_.Payment(crypto_);
        const auto found = imp(tx).FindMatches(
            api_, test.type_, wallet_.txos_, parsed, log_, {});

        // Inputs match by the outpoint they spend, whatever the filter.
        EXPECT_EQ(found.inputs_, std::pmr::vector<Match>{spend(tx)});
        auto expected = std::pmr::vector<Match>{};

        for (const auto& [index, key] : test.outputs_) {
            expected.emplace_back(match(tx, index, key));
        }

        EXPECT_EQ(found.outputs_, expected);
        // A found key is kept by its input or output; the stranger's output
        // keeps none.
        auto keys = TransactionPrivate::KeySet{};
        keys.emplace(wallet_.spent_);

        for (const auto& [index, key] : test.outputs_) { keys.emplace(key); }

        EXPECT_EQ(imp(tx).Keys({}), keys);
        EXPECT_FALSE(tx.Internal().AsTXO().Outputs()[4].Internal().HasKeys());
    }
}

TEST_F(TransactionScan, RepeatedFindsAreReturnedOnceAndStrangersMatchNothing)
{
    auto txos = wallet_.txos_;
    txos.emplace_back(txos.front());
    auto elements = wallet_.elements_;
    elements.emplace_back(elements.front());
    const auto parsed = blockchain::block::ParsedPatterns{elements};
    auto tx = wallet_.Payment(crypto_);

    // The form that fills a given record keeps what each part reports.
    auto raw = Matches{};
    tx.Internal().AsTXO().FindMatches(
        api_, FilterType::ES, txos, parsed, log_, raw, {});
    EXPECT_EQ(raw.inputs_.size(), 2u);

    const auto found =
        imp(tx).FindMatches(api_, FilterType::ES, txos, parsed, log_, {});
    EXPECT_EQ(found.inputs_, std::pmr::vector<Match>{spend(tx)});
    EXPECT_EQ(found.outputs_.size(), 4u);
    EXPECT_TRUE(std::is_sorted(found.outputs_.begin(), found.outputs_.end()));

    auto foreign = wallet_.Foreign(crypto_);
    const auto none =
        imp(foreign).FindMatches(api_, FilterType::ES, txos, parsed, log_, {});
    EXPECT_TRUE(none.inputs_.empty());
    EXPECT_TRUE(none.outputs_.empty());
    EXPECT_TRUE(imp(foreign).Keys({}).empty());
}

TEST_F(TransactionScan, ConfirmedMatchesMapACopyOfTheTransactionToItsIndexes)
{
    const auto parsed = blockchain::block::ParsedPatterns{wallet_.elements_};
    auto tx = wallet_.Payment(crypto_);
    const auto candidates = imp(tx).FindMatches(
        api_, FilterType::ES, wallet_.txos_, parsed, log_, {});
    const auto me = test::WalletScan::identifier('\x61');
    const auto bob = test::WalletScan::identifier('\x62');
    wallet_.crypto_->channels_.emplace(wallet_.bob_, std::pair{me, bob});
    auto map = blockchain::block::ConfirmedMatches{};

    tx.Internal().ConfirmMatches(log_, blockchain_, candidates, map, {});

    ASSERT_EQ(map.size(), 1u);
    ASSERT_TRUE(map.contains(tx.ID()));
    const auto& [inputs, outputs, copy] = map.at(tx.ID());
    EXPECT_EQ(inputs, (std::pmr::set<std::uint32_t>{0u}));
    // The P2SH output is found but no key of the wallet confirms it.
    EXPECT_EQ(outputs, (std::pmr::set<std::uint32_t>{0u, 1u, 2u}));
    EXPECT_EQ(
        wallet_.crypto_->confirmed_,
        (std::vector<Key>{wallet_.bob_, wallet_.change_, wallet_.alice_p2pk_}));
    EXPECT_EQ(copy.ID(), tx.ID());
    EXPECT_NE(&copy.Internal(), &tx.Internal());

    // The contacts of the confirmed keys were looked up again, before the
    // copy was made.
    for (const auto* which : {&std::as_const(tx), &copy}) {
        const auto& paid = which->Internal().AsTXO().Outputs()[0].Internal();
        EXPECT_EQ(paid.Payer(), me);
        EXPECT_EQ(paid.Payee(), bob);
    }

    // The copy does not follow later changes of the original.
    tx.Internal().AsTXO().SetMemo("later");
    EXPECT_EQ(copy.Internal().Memo(blockchain_), "");

    // Nothing of the wallet in the foreign transaction: the map stays.
    auto foreign = wallet_.Foreign(crypto_);
    foreign.Internal().ConfirmMatches(log_, blockchain_, candidates, map, {});
    EXPECT_EQ(map.size(), 1u);
    EXPECT_FALSE(map.contains(foreign.ID()));
}

TEST_F(TransactionScan, NetBalanceChangeAndLocalNymsPerNym)
{
    auto tx = known_payment();
    const auto& data = tx.Internal();

    struct Case {
        const char* name_;
        Nym nym_;
        long long change_;
    };

    for (const auto& [name, nym, change] : {
             // spends 10000, gets 5000 change and 1000 on a P2PK key
             Case{"the spender", wallet_.alice_nym_, -4000},
             Case{"the payee", wallet_.bob_nym_, 3000},
             Case{"a nym the transaction does not touch", wallet_.carol_nym_, 0},
         }) {
        EXPECT_EQ(
            data.NetBalanceChange(blockchain_, nym), base::Amount{change})
            << name;
    }

    EXPECT_EQ(
        data.AssociatedLocalNyms(blockchain_, {}),
        (std::pmr::set<Nym>{wallet_.alice_nym_, wallet_.bob_nym_}));
    auto foreign = wallet_.Foreign(crypto_);
    EXPECT_TRUE(foreign.Internal().AssociatedLocalNyms(blockchain_, {}).empty());
    EXPECT_EQ(
        foreign.Internal().NetBalanceChange(blockchain_, wallet_.alice_nym_),
        base::Amount{0});
}

TEST_F(TransactionScan, RemoteContactsLeaveOutTheNymsOwnContact)
{
    const auto me = test::WalletScan::identifier('\x61');
    const auto bob = test::WalletScan::identifier('\x62');
    const auto carol = test::WalletScan::identifier('\x63');
    auto client = test::FakeClient{};
    client.UseContacts(
        util::pmr::unique_ptr<api::session::client::internal::Contacts>{
            util::pmr::construct<FakeContacts>(
                {},
                std::map<Nym, base::Identifier>{
                    {wallet_.alice_nym_, me}, {wallet_.bob_nym_, bob}},
                FakeContacts::allocator_type{})});
    auto tx = known_payment();
    auto data = TransactionPrivate::KeyData{};
    // Alice paid Bob; the spent output came to Alice from Carol.
    data.emplace(wallet_.bob_, blockchain::block::ContactAssociation{me, bob});
    data.emplace(wallet_.spent_, blockchain::block::ContactAssociation{carol, me});
    tx.Internal().AsTXO().SetKeyData(data);

    using Set = std::pmr::set<base::Identifier>;

    struct Case {
        const char* name_;
        Nym nym_;
        Set expected_;
    };

    for (const auto& [name, nym, expected] : {
             Case{"the payer", wallet_.alice_nym_, Set{bob}},
             Case{"the payee", wallet_.bob_nym_, Set{me}},
             Case{"a nym without a contact", wallet_.carol_nym_, Set{me, bob}},
         }) {
        EXPECT_EQ(
            tx.Internal().AssociatedRemoteContacts(client.AsClientPublic(), nym, {}),
            expected)
            << name;
    }
}

TEST_F(TransactionScan, IndexValuesGatherEveryInputAndOutput)
{
    auto& sessionCrypto =
        const_cast<api::session::internal::Crypto&>(session_.SessionCrypto());
    sessionCrypto.Init(blockchain_);
    auto tx = wallet_.Payment(crypto_);
    const auto& data = tx.Internal().AsTXO();

    const auto values = data.IndexElements(api_, {});

    auto parts = blockchain::block::ElementHashes{};

    for (const auto& input : data.Inputs()) {
        input.Internal().IndexElements(api_, parts);
    }

    for (const auto& output : data.Outputs()) {
        output.Internal().IndexElements(api_, parts);
    }

    EXPECT_EQ(values, parts);
    // The service's value of a 20-byte hash: 20000 + its first byte.
    EXPECT_TRUE(values.contains(20000u + 0xb0u));
    EXPECT_TRUE(values.contains(20000u + 0xa1u));
    EXPECT_FALSE(values.contains(20000u + 0xa3u));  // a script hash
    sessionCrypto.PrepareShutdown();
}

TEST_F(TransactionScan, DumpListsVersionInputsOutputsAndLockTime)
{
    struct Case {
        const char* name_;
        blockchain::Transaction tx_;
        std::vector<std::string> headers_;
    };
    const auto single = test::WalletScan::build(
        crypto_,
        {test::WalletScan::input(wallet_.spent_outpoint_, {})},
        {test::WalletScan::output(0u, 1u, test::WalletScan::p2pkh(wallet_.bob_hash_)),
         test::WalletScan::output(1u, 2u, test::WalletScan::p2pk(wallet_.alice_key_))});
    const auto payment = wallet_.Payment(crypto_);
    const auto cases = std::vector<Case>{
        {"one input, two outputs",
         blockchain::Transaction{single},
         {"  version: 2",
          "  input 1 of 1",
          "  output 1 of 2",
          "  output 2 of 2",
          "  locktime: 0"}},
        {"two inputs, five outputs",
         blockchain::Transaction{payment},
         {"  version: 2",
          "  input 1 of 2",
          "  input 2 of 2",
          "  output 1 of 5",
          "  output 2 of 5",
          "  output 3 of 5",
          "  output 4 of 5",
          "  output 5 of 5",
          "  locktime: 0"}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.name_);
        const auto& data = test.tx_.Internal().AsTXO();
        const auto text = data.Print(crypto_);
        EXPECT_EQ(std::string{data.Print(crypto_, {})}, text);

        // The header lines, in order; every other line belongs to the dump
        // of the input or output above it, as it comes.
        auto expected = std::string{"  version: 2\n"};
        auto n = std::size_t{0};

        for (const auto& input : data.Inputs()) {
            expected += test.headers_[++n] + "\n" + input.Internal().Print(crypto_);
        }

        for (const auto& output : data.Outputs()) {
            expected +=
                test.headers_[++n] + "\n" + output.Internal().Print(crypto_);
        }

        expected += "  locktime: 0\n";
        EXPECT_EQ(text, expected);
        auto lines = std::istringstream{text};
        auto headers = std::vector<std::string>{};

        for (auto line = std::string{}; std::getline(lines, line);) {
            if (line.starts_with("  ") && (false == line.starts_with("   "))) {
                headers.emplace_back(line);
            }
        }

        EXPECT_EQ(headers, test.headers_);
    }
}

TEST_F(TransactionScan, MergeTakesWhatTheOtherCopyKnowsOfItsInputsAndOutputs)
{
    auto ours = wallet_.Payment(crypto_);
    auto theirs = known_payment();
    const auto me = test::WalletScan::identifier('\x61');
    const auto bob = test::WalletScan::identifier('\x62');
    auto data = TransactionPrivate::KeyData{};
    data.emplace(wallet_.bob_, blockchain::block::ContactAssociation{me, bob});
    theirs.Internal().AsTXO().SetKeyData(data);
    theirs.Internal().AsTXO().SetMemo("rent");

    ours.Internal().AsTXO().MergeMetadata(
        blockchain_, Type::Bitcoin, theirs.Internal().AsTXO(), log_);

    const auto& merged = imp(ours);
    EXPECT_EQ(merged.Keys({}), imp(theirs).Keys({}));
    EXPECT_TRUE(merged.Inputs()[0].Internal().Spends().IsValid());
    EXPECT_EQ(merged.Outputs()[0].Internal().Payer(), me);
    EXPECT_EQ(merged.Outputs()[0].Internal().Payee(), bob);
    EXPECT_EQ(merged.Memo(blockchain_), "rent");
    EXPECT_EQ(
        merged.NetBalanceChange(blockchain_, wallet_.alice_nym_),
        base::Amount{-4000});

    // Merging a copy into itself changes nothing and returns.
    ours.Internal().AsTXO().MergeMetadata(
        blockchain_, Type::Bitcoin, ours.Internal().AsTXO(), log_);
    EXPECT_EQ(merged.Keys({}), imp(theirs).Keys({}));
}

TEST_F(TransactionScan, CopiesMergingEachOtherAtOnceBothFinish)
{
    auto one = known_payment();
    auto two = blockchain::Transaction{one};
    auto& lhs = one.Internal().AsTXO();
    auto& rhs = two.Internal().AsTXO();
    ASSERT_NE(&lhs, &rhs);
    const auto& log = util::LogInsane();
    constexpr auto rounds = 200;

    auto first = std::thread{[&] {
        for (auto i = 0; i < rounds; ++i) {
            lhs.MergeMetadata(blockchain_, Type::Bitcoin, rhs, log);
        }
    }};
    auto second = std::thread{[&] {
        for (auto i = 0; i < rounds; ++i) {
            rhs.MergeMetadata(blockchain_, Type::Bitcoin, lhs, log);
        }
    }};
    first.join();
    second.join();

    EXPECT_EQ(imp(one).Keys({}), imp(two).Keys({}));
}

TEST_F(TransactionScan, TheBlankTransactionAnswersEmpty)
{
    const auto& blank = internal::Transaction::Blank();
    const auto parsed = blockchain::block::ParsedPatterns{wallet_.elements_};
    auto found = Matches{};
    blank.FindMatches(
        api_, FilterType::ES, wallet_.txos_, parsed, log_, found, {});
    EXPECT_TRUE(found.inputs_.empty());
    EXPECT_TRUE(found.outputs_.empty());
    EXPECT_TRUE(blank.IndexElements(api_, {}).empty());
    EXPECT_TRUE(blank.AssociatedLocalNyms(blockchain_, {}).empty());
    EXPECT_EQ(blank.NetBalanceChange(blockchain_, wallet_.alice_nym_), base::Amount{0});
    EXPECT_TRUE(blank.Print(crypto_).empty());
    auto map = blockchain::block::ConfirmedMatches{};
    const_cast<internal::Transaction&>(blank).ConfirmMatches(
        log_, blockchain_, found, map, {});
    EXPECT_TRUE(map.empty());
}
}  // namespace
}  // namespace lumvex::blockchain::style::txo
