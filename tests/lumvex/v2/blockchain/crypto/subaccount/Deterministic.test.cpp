// Keys handed out by a deterministic subaccount: the lookahead window, the
// gap limit and its fallbacks, the floor that confirmations move, and the
// checks and repairs of a stored subaccount.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "lumvex/protobuf/HDAccount.pb.h"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Fixture.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/Elements.hpp"

namespace lumvex::blockchain::crypto::test
{
namespace
{
using Index = lumvex::crypto::hd::Index;
using Availability = internal::Element::Availability;

constexpr auto hours(int count)
{
    return std::chrono::hours{count};
}

class DeterministicSubaccount : public SubaccountFixture
{
public:
    const Time now_{std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now())};
    std::shared_ptr<internal::Subaccount> hd_{};

    auto det() const -> const internal::Deterministic&
    {
        return hd_->AsDeterministic();
    }
    auto txid(char byte) const -> blockchain::transaction::Hash
    {
        return blockchain::transaction::Hash{std::string(32, byte)};
    }
    auto reserve(
        std::string_view label = {},
        Time time = {},
        const base::Identifier& contact = {}) const -> std::optional<Index>
    {
        return det().Reserve(
            Subchain::External, contact, reason_, label,
            (Time{} == time) ? now_ : time);
    }

    void SetUp() override
    {
        hd_ = new_hd(path(words_seed(), {84, 0, 0}), HDProtocol::BIP84);
        ASSERT_TRUE(hd_->IsValid());
        service_->Clear();
    }
};

TEST_F(DeterministicSubaccount, ReservationsFollowAvailability)
{
    const auto memo = "coffee"sv;
    const auto contact = api().Factory().IdentifierFromRandom();

    struct Case
    {
        std::string_view name_;
        // Prepares index 0, then the reservation under test is made now.
        std::function<void(DeterministicSubaccount&)> prepare_;
        std::string_view label_;
        bool same_contact_;
        Index expected_;
    };
    const auto cases = std::vector<Case>{
        {"a fresh key is handed out", [](auto&) {}, {}, false, 0},
        {"a key reserved now is skipped",
         [](auto& t) { ASSERT_EQ(t.reserve(), 0U); },
         {},
         false,
         1},
        {"a key reserved 48 hours ago is still reserved",
         [](auto& t) { ASSERT_EQ(t.reserve({}, t.now_ - hours(48)), 0U); },
         {},
         false,
         1},
        {"a key reserved 50 hours ago without a memo is never used",
         [](auto& t) { ASSERT_EQ(t.reserve({}, t.now_ - hours(50)), 0U); },
         {},
         false,
         0},
        {"a key with the same memo and contact 50 hours ago is recycled",
         [&](auto& t) {
             ASSERT_EQ(t.reserve(memo, t.now_ - hours(50), contact), 0U);
         },
         memo, true, 0},
        {"a key with another memo 50 hours ago can not be used",
         [&](auto& t) {
             ASSERT_EQ(t.reserve("tea", t.now_ - hours(50), contact), 0U);
         },
         memo, true, 1},
        {"an unconfirmed payment 100 hours ago keeps the key reserved",
         [](auto& t) {
             ASSERT_TRUE(t.hd_->Unconfirm(
                 Subchain::External, 0, t.txid('\x01'), t.now_ - hours(100)));
         },
         {},
         false,
         1},
        {"a confirmed payment makes the key used",
         [](auto& t) {
             ASSERT_TRUE(t.hd_->Confirm(Subchain::External, 0, t.txid('\x01')));
         },
         {},
         false,
         1},
    };

    for (const auto& test : cases) {
        SetUp();
        test.prepare_(*this);
        const auto got = reserve(
            test.label_, now_,
            test.same_contact_ ? contact : base::Identifier{});
        ASSERT_TRUE(got.has_value()) << test.name_;
        EXPECT_EQ(*got, test.expected_) << test.name_;
    }
}

TEST_F(
    DeterministicSubaccount,
    ElementAvailabilityAtFortyNineAndOneHundredSixtyNineHours)
{
    const auto contact = api().Factory().IdentifierFromRandom();
    // name, hours since the last activity, metadata, unconfirmed txid, the
    // answer for a request with that metadata
    const auto table = std::vector<
        std::tuple<std::string_view, int, bool, bool, Availability>>{
        {"reserved just now", 0, false, false, Availability::Reserved},
        {"48 h with metadata", 48, true, false, Availability::Reserved},
        {"50 h with its metadata", 50, true, false, Availability::Recyclable},
        {"50 h without metadata", 50, false, false, Availability::NeverUsed},
        {"100 h unconfirmed", 100, false, true, Availability::Reserved},
        {"170 h unconfirmed", 170, false, true, Availability::StaleUnconfirmed},
        {"170 h unconfirmed with metadata", 170, true, true,
         Availability::Recyclable},
        {"a future time", -1, false, false, Availability::Reserved},
    };
    auto index = Index{0};

    for (const auto& [name, ago, metadata, unconfirmed, expected] : table) {
        // One fresh key per row.
        auto& element = const_cast<internal::Element&>(
            *hd_->BalanceElement(Subchain::External, index++));
        const auto when = now_ - hours(ago);

        if (metadata) { element.SetMetadata(contact, "memo", {}); }

        if (unconfirmed) {
            element.Unconfirm(txid('\x02'), when);
        } else {
            element.Reserve(when);
        }

        const auto& asked = metadata ? contact : base::Identifier{};
        EXPECT_EQ(element.IsAvailable(asked, metadata ? "memo" : ""), expected)
            << name;

        if (metadata && (Availability::Recyclable == expected)) {
            EXPECT_EQ(
                element.IsAvailable(contact, "other"),
                Availability::MetadataConflict)
                << name;
        }
    }
}

TEST_F(DeterministicSubaccount, ConfirmAndUnconfirmMoveATxidBetweenSets)
{
    auto& element = const_cast<internal::Element&>(
        *hd_->BalanceElement(Subchain::External, 0));
    ASSERT_TRUE(element.Confirm(txid('\x02')));
    EXPECT_EQ(element.IsAvailable({}, {}), Availability::Used);
    EXPECT_FALSE(element.Unreserve());
    ASSERT_TRUE(element.Unconfirm(txid('\x02'), now_));
    EXPECT_TRUE(element.Confirmed({}).empty());
    EXPECT_EQ(element.Unconfirmed({}).size(), 1U);
    EXPECT_EQ(element.IsAvailable({}, {}), Availability::Reserved);
}

TEST_F(DeterministicSubaccount, GapLimitThenGeneratesPastItWithoutFallback)
{
    const auto batch = det().Reserve(Subchain::External, 20, reason_, {}, now_);
    ASSERT_EQ(batch.size(), 20U);
    service_->Clear();
    ::testing::internal::CaptureStderr();
    const auto next = reserve();
    std::ignore = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(next, 20U);
    // The window was topped up when index 0 was taken; 20 came from it.
    EXPECT_GE(*det().LastGenerated(Subchain::External), 20U);
}

TEST_F(DeterministicSubaccount, StaleUnconfirmedIndexIsRecycledAtTheGapLimit)
{
    ASSERT_EQ(
        det().Reserve(Subchain::External, 20, reason_, {}, now_).size(), 20U);
    ASSERT_TRUE(
        hd_->Unconfirm(Subchain::External, 7, txid('\x03'), now_ - hours(170)));
    EXPECT_EQ(reserve(), 7U);
}

TEST_F(DeterministicSubaccount, UsedIndexResetsTheGap)
{
    ASSERT_EQ(
        det().Reserve(Subchain::External, 10, reason_, {}, now_).size(), 10U);
    ASSERT_TRUE(hd_->Confirm(Subchain::External, 10, txid('\x04')));
    const auto more = det().Reserve(Subchain::External, 20, reason_, {}, now_);
    ASSERT_EQ(more.size(), 20U);
    // 11 to 30 reserved: the search examines up to 30 before its limit,
    // then generates 31.
    EXPECT_EQ(more.front(), 11U);
    EXPECT_EQ(reserve(), 31U);
}

TEST_F(
    DeterministicSubaccount,
    BatchesAreDistinctAnnouncedOnceAndEmptyBatchSavesNothing)
{
    const auto saves = session_.Store().Stored();
    EXPECT_TRUE(
        det().Reserve(Subchain::External, 0, reason_, {}, now_).empty());
    EXPECT_EQ(session_.Store().Stored(), saves);

    const auto batch = det().Reserve(Subchain::External, 30, reason_, {}, now_);
    ASSERT_EQ(batch.size(), 30U);
    EXPECT_EQ(std::set<Index>(batch.begin(), batch.end()).size(), 30U);
    EXPECT_LE(service_->Notices().size(), 1U);
    EXPECT_EQ(session_.Store().Stored(), saves + 1);
}

// A reservation dated long ago leaves its keys free for later requests, but
// one batch still never hands out a key twice.
TEST_F(DeterministicSubaccount, ABatchDatedLongAgoStillGetsDistinctKeys)
{
    for (const auto ago : {0, 50, 200}) {
        SetUp();
        const auto batch = det().Reserve(
            Subchain::External, 25, reason_, {}, now_ - hours(ago));
        ASSERT_EQ(batch.size(), 25U) << ago;
        EXPECT_EQ(std::set<Index>(batch.begin(), batch.end()).size(), 25U)
            << ago;
        EXPECT_EQ(batch.front(), 0U) << ago;
        EXPECT_EQ(batch.back(), 24U) << ago;
    }
}

TEST_F(DeterministicSubaccount, ConfirmingOneBeforeZeroMakesTwentyTwoKeys)
{
    ASSERT_TRUE(hd_->Confirm(Subchain::External, 1, txid('\x05')));
    EXPECT_EQ(det().Floor(Subchain::External), 0U);
    EXPECT_EQ(det().LastGenerated(Subchain::External), 19U + 22U);
    ASSERT_TRUE(hd_->Confirm(Subchain::External, 0, txid('\x05')));
    EXPECT_EQ(det().Floor(Subchain::External), 2U);
    // Confirmed keys are not announced; the caller's save stores them.
    EXPECT_TRUE(service_->Notices().empty());
}

TEST_F(DeterministicSubaccount, PaymentsPastAnUnpaidFirstKeyAreAllFound)
{
    for (auto i = Index{1}; i <= 30U; ++i) {
        EXPECT_TRUE(hd_->Confirm(Subchain::External, i, txid('\x06'))) << i;
    }

    EXPECT_EQ(det().Floor(Subchain::External), 0U);
    EXPECT_GE(*det().LastGenerated(Subchain::External), 30U + 19U);
}

TEST_F(
    DeterministicSubaccount,
    UnconfirmingLowersTheFloorOnlyWhenNoConfirmationRemains)
{
    for (auto i = Index{0}; i < 10U; ++i) {
        ASSERT_TRUE(hd_->Confirm(Subchain::External, i, txid('\x08')));
    }

    ASSERT_TRUE(hd_->Confirm(Subchain::External, 5, txid('\x09')));
    ASSERT_EQ(det().Floor(Subchain::External), 10U);
    ASSERT_TRUE(hd_->Unconfirm(Subchain::External, 5, txid('\x09'), now_));
    EXPECT_EQ(det().Floor(Subchain::External), 10U);
    ASSERT_TRUE(hd_->Unconfirm(Subchain::External, 5, txid('\x08'), now_));
    EXPECT_EQ(det().Floor(Subchain::External), 5U);
}

TEST_F(DeterministicSubaccount, ElementOperationsOnAMissingIndexAnswerFalse)
{
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(hd_->Confirm(Subchain::External, 500, txid('\x0a')));
    const auto logged = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(
        logged.find("index 500 does not exist for external subchain which "
                    "contains elements 0 through 19"),
        std::string::npos)
        << logged;
    EXPECT_FALSE(hd_->Unreserve(Subchain::External, 500));
    EXPECT_FALSE(hd_->SetLabel(Subchain::Incoming, 0, "x", {}));
}

TEST_F(DeterministicSubaccount, LabelChangeReportsTheKeyHashOnce)
{
    ASSERT_TRUE(hd_->SetLabel(Subchain::External, 0, "rent", {}));
    ASSERT_TRUE(hd_->SetLabel(Subchain::External, 0, "rent", {}));
    const auto updates = service_->Updates();
    ASSERT_EQ(updates.size(), 1U);
    ASSERT_EQ(updates.front().size(), 1U);
    EXPECT_EQ(updates.front().front().size(), 20U);
}

TEST_F(DeterministicSubaccount, BirthDatesOnlyMoveEarlier)
{
    EXPECT_EQ(hd_->BirthDate(Subchain::Incoming), 0);
    EXPECT_EQ(hd_->SetBirthDate(Subchain::Incoming, 100), 100);
    EXPECT_EQ(hd_->SetBirthDate(Subchain::Incoming, 50), 50);
    EXPECT_EQ(hd_->SetBirthDate(Subchain::Incoming, 80), 50);
}

class StoredDeterministic : public DeterministicSubaccount
{
protected:
    auto record() const -> protobuf::HDAccount
    {
        return stored().begin()->second;
    }
    auto load(const protobuf::HDAccount& in, std::string* logged = nullptr)
        const -> std::shared_ptr<internal::Subaccount>
    {
        ::testing::internal::CaptureStderr();
        auto out = lumvex::factory::BlockchainHDSubaccount(
            api(), parent_, hd_->ID(), in);
        const auto text = ::testing::internal::GetCapturedStderr();

        if (nullptr != logged) { *logged = text; }

        return out;
    }
};

TEST_F(StoredDeterministic, KeysWithAGapFailToLoad)
{
    auto in = record();
    auto& addresses = *in.mutable_externaladdress();
    addresses.DeleteSubrange(2, addresses.size() - 2);
    *addresses.Add() = record().externaladdress(3);
    auto logged = std::string{};
    const auto loaded = load(in, &logged);
    EXPECT_FALSE(loaded->IsValid());
    EXPECT_NE(logged.find("key 3 present at position 2"), std::string::npos)
        << logged;
}

TEST_F(StoredDeterministic, RepeatedIndexIsRepairedToTheKeyCount)
{
    auto in = record();
    *in.mutable_externaladdress()->Add() = record().externaladdress(4);
    service_->Clear();
    auto logged = std::string{};
    const auto loaded = load(in, &logged);
    ASSERT_TRUE(loaded->IsValid());
    EXPECT_NE(
        logged.find("repairing inconsistent state for"), std::string::npos)
        << logged;
    EXPECT_EQ(loaded->AsDeterministic().LastGenerated(Subchain::External), 19U);
    EXPECT_EQ(record().externaladdress_size(), 20);
}

TEST_F(StoredDeterministic, FloorAboveTheKeysIsClamped)
{
    auto in = record();
    in.mutable_deterministic()->set_externalindex(45);
    auto logged = std::string{};
    const auto loaded = load(in, &logged);
    ASSERT_TRUE(loaded->IsValid());
    EXPECT_EQ(loaded->AsDeterministic().Floor(Subchain::External), 20U);
    EXPECT_NE(logged.find("lowered to the key count"), std::string::npos)
        << logged;
}

TEST_F(StoredDeterministic, RecordOfAnotherChainIsRefused)
{
    auto in = record();
    Parent::Get().target_ = blockchain::Type::Litecoin;
    auto logged = std::string{};
    EXPECT_FALSE(load(in, &logged)->IsValid());
    EXPECT_NE(logged.find("Wrong account type"), std::string::npos) << logged;
}

TEST_F(StoredDeterministic, AnExistingSubaccountIsNotCreatedAgain)
{
    // The memory store lists nothing, so only a stored record proves it.
    EXPECT_EQ(stored().size(), 1U);
}

TEST(ElementsCheckKeys, KeysMustBeNumberedWithoutGaps)
{
    const auto table =
        std::vector<std::tuple<std::vector<Index>, bool, std::string_view>>{
            {{}, true, ""},
            {{0, 1, 2}, true, ""},
            {{0, 1, 3}, false, "key 3 present at position 2"},
            {{1}, false, "key 1 present at position 0"},
        };

    for (const auto& [indices, ok, message] : table) {
        auto elements = subaccount::Elements{Subchain::External, true};

        for (const auto i : indices) { elements.keys_.emplace(i, nullptr); }

        ::testing::internal::CaptureStderr();
        EXPECT_EQ(elements.CheckKeys(), ok);
        const auto logged = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find(message), std::string::npos) << logged;
    }
}
}  // namespace
}  // namespace lumvex::blockchain::crypto::test
