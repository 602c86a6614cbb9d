#include "lumvex/base/Contact.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/util/log/Buffer.hpp"
#include "test/Vectors.hpp"
#include "lumvex/v2/base/contact/Data.hpp"
#include "tests/lumvex/v2/base/contact/Helpers.hpp"

namespace lumvex::test::contact
{
namespace
{
using namespace std::literals;
using ClaimType = base::web_of_trust::claim::Type;

auto capture(const std::function<void()>& action) -> std::string
{
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    action();

    return ::testing::internal::GetCapturedStderr() +
           ::testing::internal::GetCapturedStdout();
}

auto name_of(const base::internal::Contact& contact) -> std::string
{
    auto out = std::stringstream{};
    contact.Name(out);

    return out.str();
}

TEST_F(Contacts, NullContactAnswersEmptyAndChangesNothing)
{
    const auto null = base::internal::Contact::Null();
    ASSERT_TRUE(null);
    EXPECT_EQ(null.get(), base::internal::Contact::Null().get());
    auto& contact = *null;
    auto alloc = util::alloc::Strategy{};

    EXPECT_FALSE(contact.IsValid());
    EXPECT_TRUE(contact.ID().empty());
    EXPECT_EQ(&contact.ID(), &base::Identifier::Null());
    EXPECT_EQ(contact.Label(), "");
    EXPECT_EQ(contact.Print(), "");
    EXPECT_EQ(name_of(contact), "invalid");
    EXPECT_EQ(contact.LastUpdated(), util::Time{});
    EXPECT_EQ(contact.Type(), ClaimType{0});
    EXPECT_FALSE(contact.Data());
    EXPECT_TRUE(contact.Nyms(true).empty());
    EXPECT_TRUE(contact.BlockchainAddresses().empty());
    EXPECT_TRUE(contact.AssociatedPaymentCodes(alloc).empty());
    EXPECT_EQ(
        contact.FindPaymentMethod(blockchain::Type::Bitcoin, alloc).index(),
        0u);
    EXPECT_TRUE(contact.SocialMediaProfileTypes().empty());
    EXPECT_EQ(contact.EmailAddresses(false), "");

    auto record = protobuf::Contact{};
    record.set_label("untouched");
    EXPECT_FALSE(contact.Serialize(record));
    EXPECT_EQ(record.label(), "untouched");
    EXPECT_FALSE(record.has_id());

    EXPECT_FALSE(contact.AddEmail("a@example.com", true, true));
    EXPECT_FALSE(contact.AddPhoneNumber("+1 555 0100", true, true));
    EXPECT_FALSE(contact.AddNym(random_nym(), true));
    EXPECT_FALSE(contact.RemoveNym(random_nym()));
    contact.SetLabel("ignored");
    EXPECT_EQ(contact.Label(), "");
    EXPECT_TRUE(contact.handle()->label_.empty());
}

TEST_F(Contacts, HandleFallsBackToTheNullContactOnceTheContactIsGone)
{
    auto imp = make("Alice");
    const auto handle = base::Contact{imp};
    const auto copy = base::Contact{handle};
    const auto id = imp->ID();

    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy.ID(), id);
    EXPECT_EQ(copy.Label(), "Alice");
    EXPECT_EQ(copy.Name(), "Alice");
    EXPECT_EQ(copy.Internal().get(), imp.get());

    imp.reset();

    EXPECT_FALSE(copy.IsValid());
    EXPECT_TRUE(copy.ID().empty());
    EXPECT_EQ(copy.Label(), "");
    // Empty text for a contact that is gone; the null contact's own name
    // is "invalid".
    EXPECT_EQ(copy.Name(), "");
    EXPECT_FALSE(copy.Data());
    EXPECT_EQ(copy.FindPaymentMethod(blockchain::Type::Bitcoin).index(), 0u);
    EXPECT_EQ(copy.Internal().get(), base::internal::Contact::Null().get());
    EXPECT_FALSE(base::Contact::Null().IsValid());
    EXPECT_EQ(base::Contact::Null().Name(), "invalid");
}

TEST_F(Contacts, NewContactStartsAtRevisionOneAndEachChangeCounts)
{
    const auto contact = make("Alice");
    ASSERT_TRUE(contact->IsValid());
    EXPECT_FALSE(contact->ID().empty());
    EXPECT_NE(contact->ID(), make("Alice")->ID());

    auto out = stored(*contact);
    EXPECT_EQ(out.version(), 3u);
    EXPECT_EQ(out.revision(), 1u);
    EXPECT_EQ(out.label(), "Alice");
    EXPECT_EQ(out.id(), text(contact->ID()));
    EXPECT_TRUE(out.has_mergedto());
    EXPECT_EQ(out.mergedto(), "");
    EXPECT_TRUE(out.has_contactdata());
    EXPECT_EQ(out.contactdata().section_size(), 0);
    EXPECT_EQ(
        contact->Print().rfind(
            "Contact: " + text(contact->ID()) +
                ", version 3revision 1\nLabel: Alice\n",
            0),
        0u)
        << contact->Print();

    contact->SetLabel("Alice B.");
    EXPECT_EQ(stored(*contact).revision(), 2u);
    EXPECT_EQ(contact->Label(), "Alice B.");

    EXPECT_FALSE(contact->AddEmail("", true, true));
    EXPECT_EQ(stored(*contact).revision(), 2u);
    EXPECT_TRUE(contact->AddEmail("alice@example.com", true, true));
    EXPECT_EQ(stored(*contact).revision(), 3u);
    EXPECT_EQ(contact->BestEmail(), "alice@example.com");
}

TEST_F(Contacts, RecordVersionIsRaisedToThreeButNeverLowered)
{
    struct Row
    {
        std::uint32_t stored_;
        std::uint32_t loaded_;
    };

    for (const auto& row : {Row{1, 3}, Row{3, 3}, Row{7, 7}}) {
        SCOPED_TRACE(row.stored_);
        const auto id = random_id();
        const auto contact = load(record(id, row.stored_, {}));
        ASSERT_TRUE(contact->IsValid());
        EXPECT_EQ(contact->ID(), id);
        const auto out = stored(*contact);
        EXPECT_EQ(out.version(), row.loaded_);
        EXPECT_EQ(out.revision(), 5u);
        EXPECT_EQ(out.label(), "stored");
    }
}

TEST_F(Contacts, RecordWithoutClaimsGetsAnEmptyClaimTree)
{
    const auto id = random_id();
    auto in = record(id, 3, {});
    in.clear_contactdata();
    in.clear_mergedto();
    const auto contact = load(in);
    const auto out = stored(*contact);

    ASSERT_TRUE(out.has_contactdata());
    EXPECT_EQ(out.contactdata().section_size(), 0);
    EXPECT_TRUE(out.has_mergedto());
    EXPECT_EQ(out.mergedto(), "");
    EXPECT_TRUE(contact->Nyms(true).empty());
    EXPECT_EQ(contact->Type(), ClaimType{180});
}

TEST_F(Contacts, StoredContactReloadsToTheSameRecord)
{
    const auto parent = random_id();
    const auto absorbed = std::vector{random_id(), random_id()};
    auto in = record(
        random_id(), 3,
        {{communication_,
          {{28, "b@example.com", {active_, local_}},
           {28, "a@example.com", {active_, primary_, local_}},
           {27, "+1 555 0100", {active_, primary_}}}},
         {event_, {{174, "1700000000", {primary_, active_, local_}}}}});
    in.set_mergedto(text(parent));

    for (const auto& id : absorbed) { in.add_merged(text(id)); }

    // Twice, so that the second line of merged collapses.
    in.add_merged(text(absorbed.front()));
    const auto first = stored(*load(in));
    const auto second = stored(*load(first));

    EXPECT_EQ(first.SerializeAsString(), second.SerializeAsString());
    EXPECT_EQ(first.mergedto(), text(parent));
    EXPECT_EQ(first.merged_size(), 2);
    EXPECT_EQ(first.contactdata().section_size(), 2);
    EXPECT_EQ(first.revision(), 5u);
}

TEST_F(Contacts, AddNymByIdMakesTheFirstNymPrimaryAndCountsTwice)
{
    const auto contact = make("Bob");
    const auto first = random_nym();
    const auto second = random_nym();

    ASSERT_TRUE(contact->AddNym(first, false));
    EXPECT_EQ(stored(*contact).revision(), 3u);
    EXPECT_EQ(contact->handle()->primary_nym_, first);
    // The nym is not loaded: only its claim is made.
    EXPECT_TRUE(contact->handle()->nyms_.empty());
    ASSERT_TRUE(contact->AddNym(second, false));
    EXPECT_EQ(stored(*contact).revision(), 5u);
    EXPECT_EQ(contact->handle()->primary_nym_, second)
        << "no nym is loaded, so the second is taken as primary as well";

    const auto nyms = contact->Nyms(false);
    ASSERT_EQ(nyms.size(), 2u);
    EXPECT_EQ(nyms.front(), second);
}

TEST_F(Contacts, NymsListsActiveRelationshipClaimsPrimaryFirst)
{
    const auto primary = random_nym();
    const auto inactive = random_nym();
    const auto other = random_nym();
    const auto contact = load(
        {{relationship_,
          {{173, text(other), {active_, local_}},
           {173, text(inactive), {local_}},
           {173, text(primary), {active_, primary_, local_}}}}});

    const auto active = contact->Nyms(false);
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0], primary);
    EXPECT_EQ(active[1], other);

    const auto all = contact->Nyms(true);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], primary);
    EXPECT_NE(std::find(all.begin(), all.end(), inactive), all.end());
}

TEST_F(Contacts, LoadingKeepsNymsTheWalletDoesNotHold)
{
    const auto primary = random_nym();
    const auto other = random_nym();
    util::log::Buffer::SetVerbosity(2);
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const auto contact = load(
        {{relationship_,
          {{173, text(primary), {active_, primary_, local_}},
           // The same nym twice, under two claims: one entry.
           {173, text(other), {active_, local_}},
           {173, text(other), {local_}}}}});
    util::log::Buffer::SetVerbosity(0);
    const auto log = ::testing::internal::GetCapturedStdout() +
                     ::testing::internal::GetCapturedStderr();

    auto data = contact->handle();
    EXPECT_EQ(data->primary_nym_, primary);
    ASSERT_EQ(data->nyms_.size(), 2u);

    for (const auto& [id, nym] : data->nyms_) { EXPECT_FALSE(nym.IsValid()); }

    EXPECT_NE(
        log.find("Failed to load nym " + text(primary) + "."),
        std::string::npos)
        << log;
    EXPECT_NE(
        log.find("Failed to load nym " + text(other) + "."), std::string::npos)
        << log;
}

TEST_F(Contacts, InitNymsWithoutRelationshipClaimsChangesNothing)
{
    const auto contact =
        load({{communication_, {{28, "x@example.com", {active_}}}}});
    auto data = contact->handle();
    const auto kept = random_nym();
    data->primary_nym_ = kept;
    data->nyms_[kept];
    data->InitNyms(api());

    EXPECT_EQ(data->primary_nym_, kept);
    EXPECT_EQ(data->nyms_.size(), 1u);
}

TEST_F(Contacts, RemoveNymForgetsALoadedNymAndKeepsItsClaim)
{
    const auto primary = random_nym();
    const auto contact = load(
        {{relationship_, {{173, text(primary), {active_, primary_, local_}}}}});
    const auto before = stored(*contact).revision();

    EXPECT_FALSE(contact->RemoveNym(random_nym()));
    EXPECT_TRUE(contact->RemoveNym(primary));
    EXPECT_FALSE(contact->RemoveNym(primary));
    EXPECT_TRUE(contact->handle()->primary_nym_.empty());
    EXPECT_TRUE(contact->handle()->nyms_.empty());
    EXPECT_EQ(contact->Nyms(false), std::vector{primary});
    EXPECT_EQ(stored(*contact).revision(), before);
}

TEST_F(Contacts, NameIsLabelThenKnownNameThenNymThenUnknown)
{
    const auto nym = random_nym();
    struct Row
    {
        std::string label_;
        std::vector<SectionRow> claims_;
        std::string expected_;
    };
    const auto rows = std::vector<Row>{
        {"Label",
         {{identifier_, {{429, "known", {active_, primary_}}}}},
         "Label"},
        {"", {{identifier_, {{429, "known", {active_, primary_}}}}}, "known"},
        {"",
         {{relationship_, {{173, text(nym), {active_, primary_, local_}}}}},
         text(nym)},
        {"", {}, "unknown"},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected_);
        auto in = record(random_id(), 3, row.claims_);
        in.set_label(row.label_);
        const auto contact = load(in);
        EXPECT_EQ(name_of(*contact), row.expected_);
        EXPECT_EQ(base::Contact{contact}.Name(), row.expected_);
    }
}

TEST_F(Contacts, LastUpdatedReadsTheRefreshClaimAsSeconds)
{
    using std::chrono::seconds;
    struct Row
    {
        std::string value_;
        util::Time expected_;
    };
    const auto rows = std::vector<Row>{
        {"abc", util::Time{}},
        {"1700000000xyz", util::Time{seconds{1700000000}}},
        {"  42", util::Time{seconds{42}}},
        {"99999999999999999999", util::Time{}},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.value_);
        const auto contact =
            load({{event_, {{174, row.value_, {primary_, active_, local_}}}}});
        EXPECT_EQ(contact->LastUpdated(), row.expected_);
    }

    EXPECT_EQ(make("none")->LastUpdated(), util::Time{});
}

TEST_F(Contacts, AddressListsAreSortedAndJoinedByCommas)
{
    const auto contact = make("lists");
    EXPECT_EQ(contact->EmailAddresses(false), "");
    ASSERT_TRUE(contact->AddEmail("b@example.com", false, true));
    EXPECT_EQ(contact->EmailAddresses(false), "b@example.com");
    ASSERT_TRUE(contact->AddEmail("a@example.com", false, false));
    EXPECT_EQ(contact->EmailAddresses(false), "a@example.com,b@example.com");
    EXPECT_EQ(contact->EmailAddresses(true), "b@example.com");

    ASSERT_TRUE(contact->AddPhoneNumber("+1 555 0101", true, true));
    ASSERT_TRUE(contact->AddPhoneNumber("+1 555 0100", false, true));
    EXPECT_EQ(contact->PhoneNumbers(false), "+1 555 0100,+1 555 0101");
    EXPECT_EQ(contact->BestPhoneNumber(), "+1 555 0101");
}

TEST_F(Contacts, MergeAbsorbsTheOtherContactOnce)
{
    const auto nymA = random_nym();
    const auto nymB = random_nym();
    auto inA = record(
        random_id(), 3,
        {{communication_, {{28, "a@example.com", {active_, primary_}}}},
         {relationship_, {{173, text(nymA), {active_, primary_, local_}}}}});
    inA.set_label("");
    const auto a = load(inA);
    const auto b = load(record(
        random_id(), 3,
        {{communication_, {{28, "b@example.com", {active_, primary_}}}},
         {relationship_, {{173, text(nymB), {active_, primary_, local_}}}}}));
    const auto revisions =
        std::pair{stored(*a).revision(), stored(*b).revision()};

    *a += *b;

    const auto outA = stored(*a);
    const auto outB = stored(*b);
    EXPECT_EQ(outA.label(), "stored");
    EXPECT_EQ(outB.label(), "stored");
    EXPECT_EQ(outB.mergedto(), text(a->ID()));
    ASSERT_EQ(outA.merged_size(), 1);
    EXPECT_EQ(outA.merged(0), text(b->ID()));
    EXPECT_EQ(outB.merged_size(), 0);
    EXPECT_EQ(outB.contactdata().section_size(), 0);
    EXPECT_EQ(a->EmailAddresses(false), "a@example.com,b@example.com");
    EXPECT_EQ(b->EmailAddresses(false), "");
    EXPECT_EQ(a->handle()->primary_nym_, nymA);
    EXPECT_EQ(a->handle()->nyms_.size(), 2u);
    EXPECT_TRUE(b->handle()->nyms_.empty());
    EXPECT_EQ(outA.revision(), revisions.first);
    EXPECT_EQ(outB.revision(), revisions.second);

    // Again, either way round, onto itself and with the null contact:
    // nothing changes.
    *a += *b;
    *b += *a;
    *a += *a;
    *a += *base::internal::Contact::Null();
    *base::internal::Contact::Null() += *a;
    EXPECT_EQ(stored(*a).SerializeAsString(), outA.SerializeAsString());
    EXPECT_EQ(stored(*b).SerializeAsString(), outB.SerializeAsString());
}

TEST_F(Contacts, ScopeOfTheClaimsIsTheContactType)
{
    EXPECT_EQ(make("plain")->Type(), ClaimType{180});
    const auto contact = load(
        {{protobuf::CONTACTSECTION_SCOPE,
          {{1, "Alice", {active_, primary_}}}}});
    EXPECT_EQ(contact->Type(), ClaimType{1});
    const auto allowed =
        base::web_of_trust::claim::Data::AllowedSocialMediaProfileTypes();
    EXPECT_FALSE(allowed.empty());
    EXPECT_EQ(
        contact->SocialMediaProfileTypes(),
        (std::set<ClaimType>{allowed.begin(), allowed.end()}));
}

TEST_F(Contacts, AddNymChecksTheNymTypeAgainstTheContactType)
{
    constexpr auto individual = ClaimType{1};
    constexpr auto organization = ClaimType{2};
    struct Row
    {
        ClaimType contact_;
        ClaimType nym_;
        bool added_;
    };
    const auto rows = std::vector<Row>{
        {ClaimType{0}, organization, true},
        {individual, individual, true},
        {individual, organization, false},
        {individual, ClaimType{0}, false},
    };
    auto index = 0;

    for (const auto& row : rows) {
        SCOPED_TRACE(index);
        auto claims = std::vector<SectionRow>{};

        if (ClaimType{0} != row.contact_) {
            claims.push_back(
                {protobuf::CONTACTSECTION_SCOPE,
                 {{static_cast<std::uint32_t>(row.contact_),
                   "Contact",
                   {active_, primary_}}}});
        }

        const auto contact = load(claims);
        const auto added = nym("nym " + std::to_string(index++), row.nym_);
        const auto before = stored(*contact).revision();
        const auto log = capture(
            [&] { EXPECT_EQ(contact->AddNym(added, false), row.added_); });

        if (row.added_) {
            EXPECT_EQ(stored(*contact).revision(), before + 1u);
            EXPECT_EQ(contact->Nyms(false), std::vector{added.ID()});
            EXPECT_EQ(contact->handle()->primary_nym_, added.ID());
        } else {
            EXPECT_NE(log.find("Wrong nym type."), std::string::npos) << log;
            EXPECT_EQ(stored(*contact).revision(), before);
            EXPECT_TRUE(contact->Nyms(true).empty());
        }
    }

    EXPECT_FALSE(make("x")->AddNym(identity::Nym{}, true));
}

TEST_F(Contacts, MergedClaimsHoldTheNymsClaimsAndAreSharedUntilAChange)
{
    const auto contact = make("");
    const auto alice = nym("Alice", ClaimType{1});
    ASSERT_TRUE(contact->AddNym(alice, false));
    ASSERT_TRUE(contact->AddEmail("alice@example.com", true, true));

    const auto first = contact->Data();
    EXPECT_EQ(first.get(), contact->Data().get()) << "built once";
    EXPECT_EQ(first->Scope(), ClaimType{1});
    EXPECT_EQ(first->Name(), "Alice");
    EXPECT_EQ(contact->Type(), ClaimType{1});
    // The scope's name is not a known name: without a label, the contact is
    // named by its nym, whose code the wallet does not know.
    EXPECT_EQ(name_of(*contact), text(alice.ID()));

    // A change drops the tree; a reader keeps the one it has.
    ASSERT_TRUE(contact->AddPhoneNumber("+1 555 0100", true, true));
    const auto second = contact->Data();
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(first->BestPhoneNumber(), "");
    EXPECT_EQ(second->BestPhoneNumber(), "+1 555 0100");
    // Neither a label nor removing a nym is a change of the claims.
    contact->SetLabel("label");
    EXPECT_EQ(second.get(), contact->Data().get());
    EXPECT_TRUE(contact->RemoveNym(alice.ID()));
    EXPECT_EQ(second.get(), contact->Data().get());
}

TEST_F(Contacts, UpdateAttachesTheNymAndItsOtherIdsAndStampsTheRefresh)
{
    auto alice = nym("Alice", ClaimType{1});
    const auto other = random_nym();
    alice.SetAlternates({other});
    const auto contact = make("");
    auto changed = base::contact::ChangedNyms{};

    const auto invalid = capture(
        [&] { EXPECT_FALSE(contact->Update(identity::Nym{}, changed)); });
    EXPECT_NE(invalid.find("invalid nym"), std::string::npos) << invalid;
    EXPECT_TRUE(changed.empty());

    const auto before = std::chrono::time_point_cast<std::chrono::seconds>(
        std::chrono::system_clock::now());
    ASSERT_TRUE(contact->Update(alice, changed));
    EXPECT_EQ(changed.size(), 2u);
    EXPECT_TRUE(changed.contains(alice.ID()));
    EXPECT_TRUE(changed.contains(other));
    EXPECT_EQ(contact->Label(), "Alice");
    EXPECT_EQ(contact->handle()->primary_nym_, alice.ID());
    EXPECT_EQ(contact->handle()->nyms_.size(), 1u);
    EXPECT_GE(contact->LastUpdated(), before);
    EXPECT_LE(contact->LastUpdated(), std::chrono::system_clock::now());

    // Again: the stored nym is replaced and its own id is not reported
    // again. Its other id is: the nym is kept under its own id only, so
    // the other id is attached anew by each refresh.
    auto again = base::contact::ChangedNyms{};
    ASSERT_TRUE(contact->Update(alice, again));
    EXPECT_FALSE(again.contains(alice.ID()));
    EXPECT_EQ(contact->handle()->nyms_.size(), 1u);
    EXPECT_EQ(contact->Nyms(false), std::vector{alice.ID()});

    // A nym of another type is refused.
    auto org = nym("Org", ClaimType{2});
    const auto wrong =
        capture([&] { EXPECT_FALSE(contact->Update(org, again)); });
    EXPECT_NE(wrong.find("failed to add nym to contact"), std::string::npos)
        << wrong;
}

TEST_F(Contacts, NymsTheWalletHoldsAreLoadedAndNameTheContact)
{
    const auto vectors = LoadVectors("bip47/bip47_test_vectors.json");
    const auto code = api().Factory().PaymentCodeFromBase58(
        vectors["alice"]["payment_code"].get<std::string>());
    ASSERT_TRUE(code.IsValid());
    const auto alice = nym("Alice", ClaimType{}, code);
    wallet_.Add(alice);
    auto in = record(
        random_id(), 3,
        {{relationship_,
          {{173, text(alice.ID()), {active_, primary_, local_}}}}});
    in.set_label("");
    const auto contact = load(in);

    {
        auto data = contact->handle();
        ASSERT_EQ(data->nyms_.size(), 1u);
        EXPECT_TRUE(data->nyms_.begin()->second.IsValid());
    }

    EXPECT_EQ(name_of(*contact), code.AsBase58());
    auto alloc = util::alloc::Strategy{};
    EXPECT_EQ(
        contact->AssociatedPaymentCodes(alloc),
        (base::contact::PaymentCodes{{code}, alloc.result}));
    // A chain that allows no code version.
    EXPECT_TRUE(
        contact
            ->AssociatedPaymentCodes(blockchain::Type::UnknownBlockchain, alloc)
            .empty());
}

TEST_F(Contacts, SetLabelNamesEveryNymInTheWalletWithoutHoldingTheContact)
{
    const auto contact = make("before");
    const auto alice = nym("Alice");
    const auto bob = nym("Bob");
    ASSERT_TRUE(contact->AddNym(alice, true));
    ASSERT_TRUE(contact->AddNym(bob, false));
    auto seen = std::vector<std::string>{};
    wallet_.on_alias_ = [&](const auto&, std::string_view) {
        // The contact is free again: this would never return otherwise.
        seen.emplace_back(contact->Label());
    };

    contact->SetLabel("after");

    const auto aliases = wallet_.Aliases();
    ASSERT_EQ(aliases.size(), 2u);
    const auto expected = std::min(alice.ID(), bob.ID());
    EXPECT_EQ(aliases[0].first, expected);
    EXPECT_EQ(aliases[0].second, "after");
    EXPECT_EQ(aliases[1].second, "after");
    EXPECT_EQ(seen, (std::vector<std::string>{"after", "after"}));
    wallet_.on_alias_ = {};
}
}  // namespace
}  // namespace lumvex::test::contact
