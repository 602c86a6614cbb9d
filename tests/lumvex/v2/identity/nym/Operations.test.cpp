// A nym's own operations beyond signing: choosing and reading its payment
// codes, its transport key, the id source it writes into a legacy document,
// and changing its claims by id or by a whole record, with the alternate
// ids its relationship claims name.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/NymData.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/identity/Source.hpp"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/identity/Source.internal.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"
#include "lvx/common/String.internal.hpp"
#include "lvx/common/Tag.hpp"
#include "tests/lumvex/v2/base/paymentcode/Seeds.hpp"

namespace lumvex::identity
{
namespace
{
constexpr auto bitcoin_ = std::array{blockchain::Type::Bitcoin};

class NymOperations : public test::PaymentCodeSeeds
{
protected:
    const PasswordPrompt reason_{session_.Prompt("test", "nym operations")};

    // The payment-code nym of the person's words at nym index 0.
    [[nodiscard]] auto coded(std::string_view who)
        -> std::shared_ptr<internal::Nym>
    {
        const auto codes =
            std::array{crypto::Parameters::PaymentCodeVersion{1U, bitcoin_}};
        auto parameters = crypto::Parameters{Seed(who), 0, codes};

        return lumvex::factory::nym(
            session_.Self(), parameters, Type::invalid, {}, reason_, {});
    }
    [[nodiscard]] auto named(std::string_view name)
        -> std::shared_ptr<internal::Nym>
    {
        auto parameters = crypto::Parameters{
            crypto::ParameterType::secp256k1, CredentialType::HD,
            SourceType::PubKey};
        parameters.SetSeed(Seed("bob"));
        parameters.SetNym(1);
        parameters.SetNymVersion(6);

        return lumvex::factory::nym(
            session_.Self(), parameters, Type::individual, name, reason_, {});
    }
    [[nodiscard]] static auto contact_data(
        const internal::Nym& nym,
        bool withIDs = false) -> protobuf::ContactData
    {
        auto out = protobuf::ContactData{};
        nym.Claims().Internal().Serialize(withIDs, out);

        return out;
    }
    // The id of the item holding value, from the claims' record form.
    [[nodiscard]] auto claim_id(
        const internal::Nym& nym,
        std::string_view value) -> base::Identifier
    {
        const auto record = contact_data(nym, true);

        for (const auto& section : record.section()) {
            for (const auto& item : section.item()) {
                if (item.value() == value) {
                    return session_.ContextFactory().Identifier(item.id());
                }
            }
        }

        ADD_FAILURE() << value << " not found";

        return {};
    }
};

TEST_F(NymOperations, SelectLocalPaymentCode)
{
    const auto alice = coded("alice");
    const auto bob = coded("bob");
    ASSERT_TRUE(alice && bob);
    const auto own = alice->Source().PaymentCode();
    const auto other = bob->Source().PaymentCode();
    ASSERT_TRUE(own.IsValid() && other.IsValid());

    struct Case
    {
        std::string_view what_;
        const base::PaymentCode* remote_;
        bool allowEqual_;
        std::string_view expected_;
        std::string_view error_;
    };
    const auto cases = std::vector<Case>{
        {"another's code", &other, false, own.AsBase58(), {}},
        {"another's code, equal allowed", &other, true, own.AsBase58(), {}},
        {"its own code, equal allowed", &own, true, own.AsBase58(), {}},
        {"its own code",
         &own,
         false,
         {},
         "unable to find compatible local payment code"},
        {"a blank code",
         &base::PaymentCode::Null(),
         false,
         {},
         "invalid remote payment code"},
        {"a blank code, equal allowed",
         &base::PaymentCode::Null(),
         true,
         {},
         "invalid remote payment code"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);

        if (c.error_.empty()) {
            const auto chosen = alice->SelectLocalPaymentCode(
                blockchain::Type::Bitcoin, *c.remote_, c.allowEqual_, reason_,
                {});
            EXPECT_EQ(chosen.AsBase58(), c.expected_);
            EXPECT_TRUE(chosen.Key().HasPrivate());
        } else {
            try {
                static_cast<void>(alice->SelectLocalPaymentCode(
                    blockchain::Type::Bitcoin, *c.remote_, c.allowEqual_,
                    reason_, {}));
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string{e.what()}, c.error_);
            }
        }
    }

    // A chain that takes no payment codes refuses every remote code.
    try {
        static_cast<void>(alice->SelectLocalPaymentCode(
            blockchain::Type::UnknownBlockchain, other, true, reason_, {}));
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            std::string_view{e.what()}.rfind(
                "remote payment code not valid for ", 0),
            0U)
            << e.what();
    }

    // The handle never takes the nym's own code.
    const auto handle = Nym{alice};
    EXPECT_EQ(
        handle.SelectLocalPaymentCode(blockchain::Type::Bitcoin, other, reason_)
            .AsBase58(),
        own.AsBase58());
    EXPECT_THROW(
        static_cast<void>(handle.SelectLocalPaymentCode(
            blockchain::Type::Bitcoin, own, reason_)),
        std::runtime_error);
}

TEST_F(NymOperations, LocalPaymentCodesAndTheirSecrets)
{
    const auto alice = coded("alice");
    ASSERT_TRUE(alice);
    const auto& published = alice->Source().PaymentCode();
    const auto first =
        alice->LocalPaymentCodes(blockchain::Type::Bitcoin, reason_, {});
    const auto second =
        alice->LocalPaymentCodes(blockchain::Type::Bitcoin, reason_, {});
    ASSERT_EQ(first.size(), 1U);
    ASSERT_EQ(second.size(), 1U);
    EXPECT_EQ(first.front().AsBase58(), published.AsBase58());
    EXPECT_EQ(second.front().AsBase58(), published.AsBase58());
    EXPECT_EQ(
        first.front().Key().PublicKey(), second.front().Key().PublicKey());

    const auto& secret =
        alice->PaymentCodeSecret(published.Identifier(), reason_, {});
    EXPECT_EQ(secret.AsBase58(), published.AsBase58());
    EXPECT_TRUE(secret.Key().HasPrivate());
    // The private code is derived once and kept: later asks, directly or
    // through the list, answer the same object.
    static_cast<void>(
        alice->LocalPaymentCodes(blockchain::Type::Bitcoin, reason_, {}));
    const auto& again =
        alice->PaymentCodeSecret(published.Identifier(), reason_, {});
    EXPECT_EQ(&again, &secret);
    EXPECT_EQ(&again.Key(), &secret.Key());

    const auto unknown = coded("bob");
    ASSERT_TRUE(unknown);
    const auto& id = unknown->Source().PaymentCode().Identifier();
    ::testing::internal::CaptureStderr();
    const auto& none = alice->PaymentCodeSecret(id, reason_, {});
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(none.IsValid());
    EXPECT_NE(
        log.find("local payment code " + id.AsHex() + " not found"),
        std::string::npos)
        << log;
}

TEST_F(NymOperations, TransportKey)
{
    const auto nym = named("Bob");
    ASSERT_TRUE(nym);
    auto key = session_.Self().Factory().Data();
    const auto secret = nym->TransportKey(key, reason_);
    EXPECT_FALSE(secret.empty());
    EXPECT_FALSE(key.empty());
    auto again = session_.Self().Factory().Data();
    EXPECT_EQ(nym->TransportKey(again, reason_), secret)
        << "the same key each time";
    EXPECT_EQ(again, key);

    auto blank = session_.Self().Factory().Data();
    EXPECT_TRUE(Nym::Null().Internal().TransportKey(blank, reason_).empty());
    EXPECT_TRUE(blank.empty());
}

TEST_F(NymOperations, SerializeNymIDSourceAddsTheArmoredSource)
{
    for (const auto& nym : {named("Bob"), coded("alice")}) {
        ASSERT_TRUE(nym);
        auto parent = Tag{"nymData", ""};
        nym->SerializeNymIDSource(parent);
        ASSERT_EQ(parent.Children().size(), 1U);
        const auto& tag = *parent.Children().front();
        EXPECT_EQ(tag.Name(), "nymIDSource");
        const auto source = nym->Source().Internal().AsString(session_.Self());
        ASSERT_TRUE(source->Exists());
        EXPECT_EQ(tag.Text(), std::string_view{source->Get()});
    }

    auto parent = Tag{"nymData", ""};
    Nym::Null().Internal().SerializeNymIDSource(parent);
    EXPECT_TRUE(parent.Children().empty());
}

TEST_F(NymOperations, DeleteClaim)
{
    const auto nym = named("Bob");
    ASSERT_TRUE(nym);
    ASSERT_TRUE(nym->AddEmail("bob@example.com", reason_, true, true));
    ASSERT_TRUE(nym->AddPhoneNumber("+15550100", reason_, true, true));
    const auto email = claim_id(*nym, "bob@example.com");
    const auto revision = nym->Revision();

    struct Case
    {
        std::string_view what_;
        base::Identifier id_;
        std::uint64_t revision_;
        std::string emails_;
    };
    const auto cases = std::vector<Case>{
        {"an unknown id", session_.Self().Factory().IdentifierFromRandom(),
         revision, "bob@example.com"},
        {"the e-mail's claim", email, revision + 1U, ""},
        {"the same id again", email, revision + 1U, ""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        EXPECT_TRUE(nym->DeleteClaim(c.id_, reason_));
        EXPECT_EQ(nym->Revision(), c.revision_);
        EXPECT_EQ(nym->EmailAddresses(false), c.emails_);
        EXPECT_EQ(nym->PhoneNumbers(false), "+15550100");
        EXPECT_EQ(nym->Name(), "Bob");
        EXPECT_TRUE(nym->VerifyPseudonym());
    }
}

TEST_F(NymOperations, SetContactData)
{
    const auto nym = named("Bob");
    ASSERT_TRUE(nym);
    ASSERT_TRUE(nym->AddEmail("bob@example.com", reason_, true, true));
    const auto before = contact_data(*nym);
    const auto revision = nym->Revision();

    // The record of another nym with the same name and an e-mail and a
    // phone number of its own: its claims replace this nym's.
    const auto donor = named("Bob");
    ASSERT_TRUE(donor);
    ASSERT_TRUE(donor->AddEmail("other@example.com", reason_, true, true));
    ASSERT_TRUE(donor->AddPhoneNumber("+15550199", reason_, true, true));
    auto broken = before;
    broken.set_version(0);
    auto garbage = std::string{"\xff\xff\xff"};

    struct Case
    {
        std::string_view what_;
        std::optional<protobuf::ContactData> record_;
        std::string bytes_;
        bool result_;
        std::uint64_t revision_;
        std::string emails_;
        std::string phones_;
    };
    const auto cases = std::vector<Case>{
        {"the current record",
         before,
         {},
         true,
         revision,
         "bob@example.com",
         ""},
        {"the current record as bytes", std::nullopt,
         before.SerializeAsString(), true, revision, "bob@example.com", ""},
        {"a record without a version",
         broken,
         {},
         false,
         revision,
         "bob@example.com",
         ""},
        {"bytes of no record", std::nullopt, garbage, false, revision,
         "bob@example.com", ""},
        {"another record as bytes", std::nullopt,
         contact_data(*donor).SerializeAsString(), true, revision + 1U,
         "other@example.com", "+15550199"},
        {"the first record again",
         before,
         {},
         true,
         revision + 2U,
         "bob@example.com",
         ""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        ::testing::internal::CaptureStderr();
        const auto result = c.record_.has_value()
                                ? nym->SetContactData(*c.record_, reason_)
                                : nym->SetContactData(c.bytes_, reason_);
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result_) << log;
        EXPECT_EQ(nym->Revision(), c.revision_);
        EXPECT_EQ(nym->EmailAddresses(false), c.emails_);
        EXPECT_EQ(nym->PhoneNumbers(false), c.phones_);
        EXPECT_TRUE(nym->VerifyPseudonym());
    }
}

TEST_F(NymOperations, AlternateIDsAreTheAliasRelationships)
{
    const auto nym = named("Bob");
    const auto alice = coded("alice");
    const auto bob = coded("bob");
    ASSERT_TRUE(nym && alice && bob);
    EXPECT_TRUE(nym->AlternateIDs().empty());

    auto record = contact_data(*nym);
    auto* section = record.add_section();
    section->set_version(record.version());
    section->set_name(protobuf::CONTACTSECTION_RELATIONSHIP);
    const auto add = [&](std::string_view value) {
        auto& item = *section->add_item();
        item.set_version(record.version());
        item.set_type(protobuf::CITEMTYPE_ALIAS);
        item.set_value(std::string{value});
        item.add_attribute(protobuf::CITEMATTR_ACTIVE);
    };
    const auto& crypto = session_.Self().Crypto();
    add(alice->ID().AsBase58(crypto));
    add(bob->ID().AsBase58(crypto));
    add("not a nym id");
    ASSERT_TRUE(nym->SetContactData(record, reason_));

    const auto ids = nym->AlternateIDs();
    EXPECT_EQ(ids.size(), 2U);
    EXPECT_TRUE(ids.contains(alice->ID()));
    EXPECT_TRUE(ids.contains(bob->ID()));
}

// The editor forwards each change to the nym at once, refuses text that is
// no id or code before the nym sees it, and saves once when released.
TEST_F(NymOperations, TheEditorChangesTheNymAndSavesOnce)
{
    const auto nym = named("Bob");
    const auto alice = coded("alice");
    ASSERT_TRUE(nym && alice);
    const auto& crypto = session_.Self().Crypto();
    const auto unit =
        session_.Self().Factory().UnitIDFromRandom().AsBase58(crypto);
    const auto notary =
        session_.Self().Factory().NotaryIDFromRandom().AsBase58(crypto);
    const auto code = std::string{alice->Source().PaymentCode().AsBase58()};
    auto mutex = std::mutex{};
    auto saves = 0;
    auto editor = NymData{
        session_.Self(), mutex, nym, [&](NymData*, NymData::Lock& lock) {
            EXPECT_TRUE(lock.owns_lock());
            ++saves;
        }};
    // Asked from another thread: a thread must not try a lock it holds.
    const auto held = [&] {
        auto out = true;
        std::thread{[&] {
            if (mutex.try_lock()) {
                out = false;
                mutex.unlock();
            }
        }}.join();

        return out;
    };
    EXPECT_TRUE(held()) << "the editor holds the owner's lock";
    const auto btc = contract::unittype::UnitType::Btc;

    struct Case
    {
        std::string_view what_;
        std::function<bool()> change_;
        bool result_;
        std::uint64_t raised_;
        std::string_view logged_;
    };
    const auto cases = std::vector<Case>{
        {"an e-mail address",
         [&] {
             return editor.AddEmail("bob@example.com", true, true, reason_);
         },
         true,
         1U,
         {}},
        {"the same e-mail address",
         [&] {
             return editor.AddEmail("bob@example.com", true, true, reason_);
         },
         true,
         0U,
         {}},
        {"a phone number",
         [&] {
             return editor.AddPhoneNumber("+15550100", true, true, reason_);
         },
         true,
         1U,
         {}},
        {"a payment code",
         [&] { return editor.AddPaymentCode(code, btc, true, true, reason_); },
         true,
         1U,
         {}},
        {"text that is no payment code",
         [&] {
             return editor.AddPaymentCode("no code", btc, true, true, reason_);
         },
         false, 0U, "Invalid payment code."},
        {"a unit definition",
         [&] { return editor.AddContract(unit, btc, true, true, reason_); },
         true,
         1U,
         {}},
        {"text that is no unit definition id",
         [&] { return editor.AddContract({}, btc, true, true, reason_); },
         false, 0U, "Invalid instrument definition id."},
        {"a preferred notary",
         [&] { return editor.AddPreferredLVServer(notary, true, reason_); },
         true,
         1U,
         {}},
        {"an empty notary id",
         [&] { return editor.AddPreferredLVServer({}, true, reason_); }, false,
         0U, "Invalid server id."},
        {"a new name",
         [&] {
             return editor.SetScope(
                 base::web_of_trust::claim::Type{1}, "Robert", true, reason_);
         },
         true,
         1U,
         {}},
        {"deleting the e-mail address",
         [&] {
             return editor.DeleteClaim(
                 claim_id(*nym, "bob@example.com"), reason_);
         },
         true,
         1U,
         {}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        const auto before = nym->Revision();
        ::testing::internal::CaptureStderr();
        const auto result = c.change_();
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result_) << log;
        EXPECT_EQ(nym->Revision(), before + c.raised_);

        if (false == c.logged_.empty()) {
            EXPECT_NE(log.find(c.logged_), std::string::npos) << log;
        }
    }

    EXPECT_EQ(nym->Name(), "Robert");
    EXPECT_EQ(editor.Type(), base::web_of_trust::claim::Type{1});
    EXPECT_EQ(nym->EmailAddresses(false), "");
    EXPECT_EQ(nym->PhoneNumbers(false), "+15550100");
    EXPECT_EQ(editor.Nym().ID(), nym->ID());
    EXPECT_EQ(saves, 0) << "nothing is saved before release";

    editor.Release();
    EXPECT_EQ(saves, 1);
    editor.Release();
    EXPECT_EQ(saves, 1) << "a second release does nothing";
    EXPECT_FALSE(held()) << "release lets the owner's lock go";
    EXPECT_TRUE(nym->VerifyPseudonym());
}
}  // namespace
}  // namespace lumvex::identity
