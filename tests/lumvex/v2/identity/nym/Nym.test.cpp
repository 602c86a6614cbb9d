// Nyms of a public-key source: a new nym with its first authority, its
// record forms and their reload, signatures, revisions, the authority's key
// rules, updates from newer records and envelopes sealed for it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/identity/Source.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/identity/credential/Primary.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/v2/identity/Load.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/api/Factory.hpp"
#include <chrono>
#include "test/zeromq/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"
#include "lumvex/v2/api/session/StoragePrivate.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/api/session/storage/Factory.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::identity
{
namespace
{
using crypto::asymmetric::Algorithm;

class Nyms : public network::zeromq::test::ContextFixture
{
protected:
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    test::FakeSession session_{};
    std::optional<PasswordPrompt> reason_{};

    Nyms()
    {
        session_.StartKeyServices(zmq_);
        reason_.emplace(session_.Prompt("test", "nyms"));
    }

    [[nodiscard]] auto api() const -> const api::Session&
    {
        return session_.Self();
    }
    [[nodiscard]] auto make(
        std::uint32_t version = 6,
        std::string_view name = {}) -> std::shared_ptr<internal::Nym>
    {
        auto parameters = crypto::Parameters{
            crypto::ParameterType::secp256k1, CredentialType::Legacy,
            SourceType::PubKey};
        parameters.SetNymVersion(version);

        return lumvex::factory::nym(
            api(), parameters, name.empty() ? Type::invalid : Type::individual,
            name, *reason_, {});
    }
    [[nodiscard]] static auto record(const internal::Nym& nym, Mode mode)
        -> protobuf::Nym
    {
        auto out = protobuf::Nym{};
        EXPECT_TRUE(nym.SerializeCredentialIndex(out, mode));

        return out;
    }
    [[nodiscard]] auto reload(const protobuf::Nym& in)
        -> std::shared_ptr<internal::Nym>
    {
        auto path = std::optional<crypto::hd::Path>{};
        auto credentials = CredentialMap{};
        load_parse_credentials(api(), in, path, credentials, {});

        return lumvex::factory::nym(api(), in, "alias", path, credentials, {});
    }
    [[nodiscard]] static auto first(const internal::Nym& nym)
        -> const internal::Authority&
    {
        const auto* out = static_cast<const identity::Authority*>(nullptr);
        nym.Authorities([&](const identity::Authority& item) {
            if (nullptr == out) { out = &item; }
        });
        EXPECT_NE(out, nullptr);

        return out->Internal();
    }
};

TEST_F(Nyms, ANewNymHasOneAuthorityAndVerifies)
{
    const auto nym = make();
    ASSERT_TRUE(nym);
    EXPECT_TRUE(nym->IsValid());
    EXPECT_EQ(nym->Revision(), 1U);
    EXPECT_EQ(nym->Version(), 6U);
    EXPECT_EQ(nym->ID(), nym->Source().NymID());
    auto count = 0;
    nym->Authorities([&](const identity::Authority&) { ++count; });
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(nym->VerifyPseudonym());
    EXPECT_TRUE(nym->HasCapability(NymCapability::SignMessage));
    EXPECT_TRUE(nym->HasCapability(NymCapability::SignCredential));
    EXPECT_TRUE(nym->WriteCredentials());
    EXPECT_TRUE(nym->PublicKey(NymCapability::SignMessage, {}).IsValid());
    EXPECT_FALSE(nym->PublicKey(static_cast<NymCapability>(5), {}).IsValid())
        << "an unknown capability has no key";

    const auto full = record(*nym, Mode::Full);
    EXPECT_EQ(full.mode(), protobuf::NYM_PUBLIC);
    EXPECT_FALSE(full.has_index());
    const auto index = record(*nym, Mode::Index);
    EXPECT_EQ(index.mode(), protobuf::NYM_PRIVATE);
    EXPECT_EQ(index.index(), 1U) << "the next authority's index";
    ASSERT_EQ(index.activecredentials_size(), 1);
    EXPECT_EQ(index.activecredentials(0).mode(), protobuf::AUTHORITYMODE_INDEX);
    EXPECT_EQ(full.activecredentials(0).mode(), protobuf::AUTHORITYMODE_FULL);
}

TEST_F(Nyms, ReloadsWithTheSameIDAndRecordsInBothForms)
{
    const auto nym = make();
    ASSERT_TRUE(nym);

    for (const auto mode : {Mode::Full, Mode::Index}) {
        SCOPED_TRACE(static_cast<int>(mode));
        const auto written = record(*nym, mode);
        const auto loaded = reload(written);
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->ID(), nym->ID());
        EXPECT_EQ(loaded->Revision(), nym->Revision());
        EXPECT_EQ(loaded->Alias(), "alias");
        EXPECT_TRUE(loaded->VerifyPseudonym());
        EXPECT_EQ(
            record(*loaded, mode).SerializeAsString(),
            written.SerializeAsString());
    }
}

// The nym and its credential records go through the storage front end on
// LMDB; a new front end over the same folder (a restart) gives them back and
// the nym they make has the same id and writes the same bytes.
TEST_F(Nyms, KeepsItsIDAndBytesAcrossARestartOfLMDBStorage)
{
    const auto nym = make();
    ASSERT_TRUE(nym);
    const auto index = record(*nym, Mode::Index);
    const auto full = record(*nym, Mode::Full);
    const auto files = test::storage::Session{"lmdb"};
    auto open = [&] {
        auto out = lumvex::factory::StorageAPI(
            session_.Context(), session_.ContextFactory(), files.config_, 0,
            {});
        out->InitBackup();
        out->Start();
        out->Upgrade();

        return out;
    };
    auto ids = std::vector<base::Identifier>{};
    {
        const auto store = open();
        ASSERT_TRUE(store->Store(Nym{nym}, "stored"));

        for (const auto& authority : full.activecredentials()) {
            auto credentials = std::vector<protobuf::Credential>{};
            credentials.emplace_back(authority.mastercredential());

            for (const auto& child : authority.activechildren()) {
                credentials.emplace_back(child);
            }

            for (const auto& credential : credentials) {
                // The private forms, as the nym's credentials save them.
                auto id = session_.ContextFactory().Identifier(credential.id());
                auto stored = protobuf::Credential{};
                ASSERT_TRUE(session_.Self().Internal().Storage().Load(
                    id, stored, util::storage::ErrorReporting::silent));
                ASSERT_TRUE(store->Store(stored));
                ids.emplace_back(std::move(id));
            }
        }
    }

    const auto store = open();
    auto loaded = protobuf::Nym{};
    auto alias = std::string{};
    ASSERT_TRUE(store->Load(
        nym->ID(), loaded, alias, util::storage::ErrorReporting::verbose));
    EXPECT_EQ(alias, "stored");
    EXPECT_EQ(loaded.SerializeAsString(), index.SerializeAsString());
    auto credentials = CredentialMap{};

    for (const auto& id : ids) {
        auto credential = protobuf::Credential{};
        ASSERT_TRUE(store->Load(
            id, credential, util::storage::ErrorReporting::verbose));
        credentials.emplace(id, std::move(credential));
    }

    const auto again = lumvex::factory::nym(
        api(), loaded, alias, std::nullopt, credentials, {});
    ASSERT_TRUE(again);
    EXPECT_EQ(again->ID(), nym->ID());
    EXPECT_TRUE(again->VerifyPseudonym());
    EXPECT_EQ(
        record(*again, Mode::Index).SerializeAsString(),
        index.SerializeAsString());
    EXPECT_EQ(
        record(*again, Mode::Full).SerializeAsString(),
        full.SerializeAsString());
}

TEST_F(Nyms, ARecordOfAnotherIDDoesNotLoad)
{
    const auto nym = make();
    const auto other = make();
    ASSERT_TRUE(nym && other);
    auto written = record(*nym, Mode::Full);
    other->ID().Internal().Serialize(*written.mutable_id());
    EXPECT_FALSE(reload(written));
}

TEST_F(Nyms, SignsAndVerifiesThroughItsAuthority)
{
    const auto nym = make();
    const auto other = make();
    ASSERT_TRUE(nym && other);
    const auto preimage = std::string(300, 'x');
    auto bytes = std::string{};
    ASSERT_TRUE(nym->SignProtobuf(preimage, util::writer(bytes), *reason_, {}));
    auto signature = protobuf::Signature{};
    ASSERT_TRUE(signature.ParseFromString(bytes));
    EXPECT_TRUE(nym->Verify(preimage, signature));
    EXPECT_FALSE(nym->Verify(preimage + "y", signature));
    EXPECT_FALSE(other->Verify(preimage, signature))
        << "another nym holds no credential of that id";

    auto again = std::string{};
    ASSERT_TRUE(nym->SignProtobuf(preimage, util::writer(again), *reason_, {}));
    EXPECT_EQ(again, bytes) << "signatures are deterministic (RFC 6979)";

    const auto& authority = first(*nym);
    auto forged = signature;
    authority.PrimaryCredential().ID().Internal().Serialize(
        *forged.mutable_credentialid());
    EXPECT_FALSE(authority.Verify(preimage, forged))
        << "a master credential signs only credentials";
}

TEST_F(Nyms, AuthorityKeyRules)
{
    const auto nym = make();
    ASSERT_TRUE(nym);
    const auto& authority = first(*nym);
    const auto& master = authority.PrimaryCredential().ID();
    EXPECT_TRUE(authority.VerifyInternally());
    EXPECT_FALSE(authority.HasSigingKey(master));
    EXPECT_THROW(
        static_cast<void>(authority.GetPublicSignKey(master)),
        std::invalid_argument);
    EXPECT_TRUE(authority.GetPublicSignKey(Algorithm::Null, nullptr).IsValid());

    auto skip = internal::Authority::SkipList{};

    for (const auto& [id, _] : authority.KeyCredentials()) {
        EXPECT_TRUE(authority.HasSigingKey(id));
        skip.emplace_back(id.AsBase58(session_.Context()));
    }

    EXPECT_THROW(
        static_cast<void>(authority.GetPublicSignKey(Algorithm::Null, &skip)),
        std::out_of_range)
        << "every key credential skipped";
    EXPECT_THROW(
        static_cast<void>(authority.GetTagCredential(Algorithm::ED25519)),
        std::out_of_range);

    const auto targets = nym->EncryptionTargets();
    EXPECT_EQ(targets.first, nym->ID());
    ASSERT_EQ(targets.second.size(), 1U);
    EXPECT_EQ(targets.second.front().first, master);
}

// Changing claims replaces the contact credential and raises the revision
// once; a change that leaves the claims as they were changes nothing.
TEST_F(Nyms, ClaimsLiveInTheContactCredential)
{
    const auto nym = make(6, "Alice");
    ASSERT_TRUE(nym);
    EXPECT_EQ(nym->Name(), "Alice");
    const auto& before = first(*nym);
    ASSERT_EQ(before.ClaimCredentials().size(), 1U);
    const auto old = before.ClaimCredentials().begin()->first;
    EXPECT_EQ(nym->Revision(), 1U);

    EXPECT_FALSE(nym->AddEmail({}, *reason_, true, true));
    ASSERT_TRUE(nym->AddEmail("alice@example.com", *reason_, true, true));
    EXPECT_EQ(nym->Revision(), 2U);
    EXPECT_EQ(nym->BestEmail(), "alice@example.com");
    const auto& after = first(*nym);
    ASSERT_EQ(after.ClaimCredentials().size(), 1U);
    EXPECT_NE(after.ClaimCredentials().begin()->first, old)
        << "the old contact credential is revoked";
    EXPECT_TRUE(nym->VerifyPseudonym());

    ASSERT_TRUE(nym->AddEmail("alice@example.com", *reason_, true, true));
    EXPECT_EQ(nym->Revision(), 2U) << "the same claim again changes nothing";

    const auto written = record(*nym, Mode::Full);
    const auto loaded = reload(written);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->BestEmail(), "alice@example.com");
    EXPECT_EQ(loaded->Name(), "Alice");
}

// A newer record of the same nym is merged into the authority it already
// holds: the object stays, a contact credential the record no longer lists
// is revoked and the new one is taken in.
TEST_F(Nyms, AnUpdateMergesIntoTheHeldAuthority)
{
    const auto nym = make(6, "Alice");
    ASSERT_TRUE(nym);
    const auto older = reload(record(*nym, Mode::Full));
    ASSERT_TRUE(older);
    const auto* held = &first(*older);
    const auto old = held->ClaimCredentials().begin()->first;
    ASSERT_TRUE(nym->AddEmail("alice@example.com", *reason_, true, true));
    const auto newer = record(*nym, Mode::Full);

    ASSERT_TRUE(older->UpdateVerified(newer));
    EXPECT_EQ(&first(*older), held) << "the same authority object";
    EXPECT_EQ(older->Revision(), nym->Revision());
    EXPECT_EQ(older->BestEmail(), "alice@example.com")
        << "the claims are built again";
    ASSERT_EQ(held->ClaimCredentials().size(), 1U);
    EXPECT_EQ(
        held->ClaimCredentials().begin()->first,
        first(*nym).ClaimCredentials().begin()->first);
    EXPECT_TRUE(held->RevokedCredentials().contains(old));
    EXPECT_TRUE(older->VerifyPseudonym());

    const auto other = make();
    ASSERT_TRUE(other);
    auto& internal = const_cast<internal::Authority&>(*held);
    internal.Merge(first(*other));
    EXPECT_EQ(held->ClaimCredentials().size(), 1U)
        << "an authority of another master changes nothing";
}

TEST_F(Nyms, AliasAndUpdateRevisions)
{
    const auto nym = make();
    ASSERT_TRUE(nym);
    nym->SetAlias("one");
    nym->SetAlias("one");
    EXPECT_EQ(nym->Revision(), 2U) << "the same alias twice counts once";
    nym->SetAliasStartup("two");
    EXPECT_EQ(nym->Revision(), 2U);
    EXPECT_EQ(nym->Alias(), "two");

    auto same = record(*nym, Mode::Full);
    EXPECT_FALSE(nym->UpdateVerified(same)) << "not a newer revision";

    auto newer = same;
    newer.set_revision(5U);
    ASSERT_TRUE(nym->UpdateVerified(newer));
    EXPECT_EQ(nym->Revision(), 5U);
    EXPECT_EQ(record(*nym, Mode::Index).index(), 1U)
        << "a public record keeps the held authority index";
    EXPECT_TRUE(nym->VerifyPseudonym());

    auto broken = record(*nym, Mode::Full);
    broken.set_revision(9U);
    broken.mutable_activecredentials(0)->mutable_mastercredential()->clear_id();
    EXPECT_FALSE(nym->UpdateVerified(broken));
    EXPECT_EQ(nym->Revision(), 5U)
        << "a record that cannot be built changes nothing";
}

TEST_F(Nyms, AnEnvelopeSealedForANymOpensWithItsKeys)
{
    const auto nym = Nym{make()};
    const auto other = Nym{make()};
    ASSERT_TRUE(nym.IsValid() && other.IsValid());
    auto envelope = lumvex::factory::Envelope(api());
    ASSERT_TRUE(envelope->Seal(nym, "the plaintext", *reason_));
    auto opened = std::string{};
    ASSERT_TRUE(envelope->Open(nym, util::writer(opened), *reason_));
    EXPECT_EQ(opened, "the plaintext");
    auto refused = std::string{};
    EXPECT_FALSE(envelope->Open(other, util::writer(refused), *reason_));
}

TEST_F(Nyms, RefusedParameters)
{
    auto parameters = crypto::Parameters{
        crypto::ParameterType::secp256k1, CredentialType::Legacy,
        SourceType::Bip47};
    EXPECT_FALSE(lumvex::factory::nym(
        api(), parameters, Type::invalid, {}, *reason_, {}))
        << "a payment-code source needs HD credentials";

    // A public-key source never signs its master credentials, so a nym whose
    // parameters ask it to would never verify: refused before anything is
    // made.
    auto pubkey = crypto::Parameters{
        crypto::ParameterType::secp256k1, CredentialType::Legacy,
        SourceType::PubKey};
    auto alloc = util::alloc::Strategy{};
    auto json = std::ostringstream{};
    ASSERT_TRUE(pubkey.WriteJson(api(), *reason_, alloc, json));
    auto text = json.str();
    const auto from = std::string{"\"source_proof_type\": 1"};
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, from.size(), "\"source_proof_type\": 2");
    auto in = std::istringstream{text};
    const auto signature =
        crypto::Parameters::FromJson(api(), in, *reason_, alloc);
    ASSERT_EQ(signature.SourceProofType(), SourceProofType::Signature);
    EXPECT_THROW(
        static_cast<void>(NymPrivate::Prepare(api(), signature, *reason_, {})),
        std::invalid_argument);
    EXPECT_FALSE(lumvex::factory::nym(
        api(), signature, Type::invalid, {}, *reason_, {}));
}
TEST_F(Nyms, AVerificationItemItSignedPassesItsAuthoritysCheck)
{
    // The verification credential checks each of its items through the
    // owning authority: the bytes the item was signed over must be the bytes
    // the authority checks, or a nym carrying verifications would not load.
    const auto nym = make();
    ASSERT_TRUE(nym);
    const auto signer = identity::Nym{nym};
    auto alloc = util::alloc::Strategy{};
    const auto claim = api().Factory().IdentifierFromRandom();
    const auto item = lumvex::factory::verification_item(
        api(), claim, signer, *reason_,
        base::web_of_trust::verification::Type::Affirm,
        base::web_of_trust::Time{std::chrono::seconds{1700000000}},
        base::web_of_trust::Time{std::chrono::seconds{1800000000}}, 1, {},
        alloc);
    ASSERT_FALSE(item.Internal().IsNull());
    auto record = protobuf::VerificationItem{};
    item.Internal().Serialize(true, record);
    ASSERT_TRUE(record.has_sig());
    const auto& authority = first(*nym);
    EXPECT_TRUE(authority.Verify(record));

    auto changed = record;
    changed.set_end(changed.end() + 1);
    EXPECT_FALSE(authority.Verify(changed));
    EXPECT_FALSE(first(*make()).Verify(record))
        << "another nym's authority holds no credential of that id";
}
}  // namespace
}  // namespace lumvex::identity
namespace lumvex::identity
{
namespace
{
// A nym checks a claim against a verification item with its own signing
// keys: the item must name the claim, be signed by one of its credentials and
// carry the signature that credential made.
TEST_F(Nyms, CheckAClaimAgainstAVerificationItem)
{
    namespace wot = base::web_of_trust;
    const auto nym = make();
    const auto other = make();
    ASSERT_TRUE(nym && other);
    auto alloc = util::alloc::Strategy{};
    const auto claim_of = [&](std::string_view value) {
        // 28: an e-mail address.
        return api().Factory().Claim(
            wot::Claimant{nym->ID()}, wot::claim::SectionType::Communication,
            static_cast<wot::claim::Type>(28), value, {}, {},
            wot::Time{std::chrono::seconds{1700000000}},
            wot::Time{std::chrono::seconds{1800000000}}, 6);
    };
    const auto claim = claim_of("alice@example.com");
    const auto another = claim_of("bob@example.com");
    ASSERT_NE(claim.ID(), another.ID());
    const auto item_by = [&](const std::shared_ptr<internal::Nym>& signer) {
        return lumvex::factory::verification_item(
            api(), claim.ID(), Nym{signer}, *reason_,
            wot::verification::Type::Affirm,
            wot::Time{std::chrono::seconds{1700000000}},
            wot::Time{std::chrono::seconds{1800000000}}, 1, {}, alloc);
    };
    const auto own = item_by(nym);
    const auto foreign = item_by(other);
    auto record = protobuf::VerificationItem{};
    own.Internal().Serialize(true, record);
    ASSERT_TRUE(record.has_sig());
    record.mutable_sig()->mutable_signature()->back() ^= 0x01;
    const auto changed =
        lumvex::factory::verification_item(api(), nym->ID(), record, alloc);

    struct Case
    {
        std::string_view what_;
        const wot::Claim* claim_;
        const wot::verification::Item* item_;
        bool result_;
        std::string_view logged_;
    };
    const auto cases = std::vector<Case>{
        {"its own item for the claim", &claim, &own, true, {}},
        {"its own item, another claim", &another, &own, false,
         "verification item does not apply to supplied claim"},
        {"another nym's item", &claim, &foreign, false,
         "signing key not found"},
        {"a changed signature", &claim, &changed, false, {}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        ::testing::internal::CaptureStderr();
        const auto result = nym->Check(*c.claim_, *c.item_);
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result_) << log;

        if (false == c.logged_.empty()) {
            EXPECT_NE(log.find(c.logged_), std::string::npos) << log;
        }
    }

    EXPECT_TRUE(other->Check(claim, foreign));
    EXPECT_FALSE(Nym::Null().Internal().Check(claim, own));
}
}  // namespace
}  // namespace lumvex::identity
namespace lumvex::identity
{
namespace
{
// Session keys sealed for a nym still open once a newer record of the nym
// lists the authority they were sealed for as revoked.
TEST_F(Nyms, AnEnvelopeOpensThroughARevokedAuthority)
{
    const auto nym = make();
    ASSERT_TRUE(nym);
    auto envelope = lumvex::factory::Envelope(api());
    ASSERT_TRUE(envelope->Seal(Nym{nym}, "the plaintext", *reason_));

    auto newer = record(*nym, Mode::Full);
    newer.set_revision(nym->Revision() + 1U);
    *newer.add_revokedcredentials() = newer.activecredentials(0);
    newer.clear_activecredentials();
    ::testing::internal::CaptureStderr();
    const auto updated = nym->UpdateVerified(newer);
    const auto log = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(updated) << log;
    auto active = 0;
    nym->Authorities([&](const identity::Authority&) { ++active; });
    EXPECT_EQ(active, 0);

    auto opened = std::string{};
    ASSERT_TRUE(envelope->Open(Nym{nym}, util::writer(opened), *reason_));
    EXPECT_EQ(opened, "the plaintext");

    // Nothing else takes a revoked authority's keys.
    EXPECT_FALSE(nym->HasCapability(NymCapability::SignMessage));
    EXPECT_FALSE(nym->PublicKey(NymCapability::SignMessage, {}).IsValid());
    auto data = api().Factory().Data();
    EXPECT_TRUE(nym->TransportKey(data, *reason_).empty());
    struct Case
    {
        std::string_view what_;
        std::function<bool()> call_;
        std::string_view logged_;
    };
    const auto cases = std::vector<Case>{
        {"signing",
         [&] {
             auto bytes = std::string{};
             return nym->SignProtobuf(
                 "bytes", util::writer(bytes), *reason_, {});
         },
         "Did not find any authorities capable of signing on this nym"},
        {"its own check", [&] { return nym->VerifyPseudonym(); },
         "No credentials."},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        ::testing::internal::CaptureStderr();
        const auto result = c.call_();
        const auto logged = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(result);
        EXPECT_NE(logged.find(c.logged_), std::string::npos) << logged;
    }
}
}  // namespace
}  // namespace lumvex::identity
