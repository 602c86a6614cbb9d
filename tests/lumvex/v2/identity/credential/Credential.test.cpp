// Master and child key credentials of a public-key nym: ids that cover the
// content but not the signatures, the same in public and private form, and
// the checks that refuse tampered or misplaced records.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Data.internal.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/crypto/parameters/Parameters.internal.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/v2/identity/CreateVersions.hpp"
#include "lumvex/v2/identity/credential/Credential.hpp"
#include "lumvex/v2/identity/source/Source.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::identity
{
namespace
{
using crypto::asymmetric::Mode;

// An authority that only knows its master credential.
class MasterOnly final : public internal::Authority
{
public:
    const credential::internal::Primary* master_{nullptr};

    [[nodiscard]] auto PrimaryCredential() const noexcept
        -> const credential::Primary& final
    {
        if (nullptr == master_) { return credential::Primary::Blank(); }

        return *master_;
    }
};

// One nym of a public-key source: its master and one child key credential.
struct Nym
{
    crypto::Parameters parameters_;
    MasterOnly authority_{};
    std::unique_ptr<const internal::Source> source_;
    std::unique_ptr<credential::internal::Primary> master_;
    std::unique_ptr<credential::internal::Secondary> child_;

    Nym(const api::Session& api,
        const PasswordPrompt& reason,
        VersionNumber version)
        : parameters_(
              crypto::ParameterType::secp256k1,
              CredentialType::Legacy,
              SourceType::PubKey)
        , source_()
        , master_()
        , child_()
    {
        const auto versions = CreateVersions{version};
        source_ = factory::NymIDSource(
            api, std::nullopt, versions, reason, parameters_, {});
        master_ = factory::PrimaryCredential(
            api, authority_, *source_, parameters_, versions, reason, {});
        authority_.master_ = master_.get();
        child_ = factory::SecondaryCredential(
            api, authority_, *source_, *master_, parameters_, versions, reason,
            {});
    }
};

class Credentials : public network::zeromq::test::ContextFixture
{
protected:
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    test::FakeSession session_{};
    std::optional<PasswordPrompt> reason_{};
    std::optional<Nym> alice_{};
    std::optional<Nym> bob_{};

    Credentials()
    {
        session_.StartKeyServices(zmq_);
        reason_.emplace(session_.Prompt("test", "credentials"));
        alice_.emplace(session_.Self(), *reason_, 6);
        bob_.emplace(session_.Self(), *reason_, 6);
    }

    [[nodiscard]] static auto record(
        const internal::Credential& credential,
        bool asPrivate,
        bool asSigned) -> protobuf::Credential
    {
        auto out = protobuf::Credential{};
        EXPECT_TRUE(credential.Serialize(out, asPrivate, asSigned));

        return out;
    }
    // The id a record's content gives: its public form without id and
    // signatures, hashed.
    [[nodiscard]] auto content_id(protobuf::Credential in) const
        -> base::Identifier
    {
        in.clear_id();
        in.clear_signature();
        in.clear_privatecredential();
        in.clear_masterdata();
        in.set_mode(protobuf::KEYMODE_PUBLIC);

        return session_.ContextFactory().IdentifierFromPreimage(
            in.SerializeAsString());
    }
    [[nodiscard]] auto load_child(
        const Nym& owner,
        const credential::internal::Primary& master,
        const protobuf::Credential& in)
        -> std::unique_ptr<credential::internal::Secondary>
    {
        return factory::SecondaryCredential(
            session_.Self(), owner.authority_, *owner.source_, master, in);
    }
};

TEST_F(Credentials, NewCredentialsAreSignedStoredAndValid)
{
    const auto& master = *alice_->master_;
    const auto& child = *alice_->child_;

    EXPECT_TRUE(master.Validate());
    EXPECT_TRUE(child.Validate());
    EXPECT_EQ(master.Role(), CredentialRole::MasterKey);
    EXPECT_EQ(child.Role(), CredentialRole::ChildKey);
    EXPECT_TRUE(child.Private());
    EXPECT_EQ(child.Name(), child.ID().AsBase58(session_.Self().Crypto()));
    // The master of a public-key nym signs with the source's key.
    EXPECT_EQ(
        master.GetKeypair(crypto::asymmetric::Role::Sign)
            .PublicKey()
            .PublicKey(),
        alice_->source_->Key().PublicKey());
    EXPECT_TRUE(master.HasCapability(NymCapability::SignCredential));
    EXPECT_FALSE(master.HasCapability(NymCapability::SignMessage));
    EXPECT_TRUE(child.HasCapability(NymCapability::SignMessage));
    EXPECT_FALSE(child.HasCapability(NymCapability::SignCredential));

    // Signatures of a signed private child: private self, public self,
    // master.
    const auto full = record(child, true, true);
    ASSERT_EQ(full.signature_size(), 3);
    EXPECT_EQ(full.signature(0).role(), protobuf::SIGROLE_PRIVCREDENTIAL);
    EXPECT_EQ(full.signature(1).role(), protobuf::SIGROLE_PUBCREDENTIAL);
    EXPECT_EQ(full.signature(2).role(), protobuf::SIGROLE_PUBCREDENTIAL);
    EXPECT_EQ(record(child, true, false).signature_size(), 0);

    // Both were stored when they were made.
    auto stored = protobuf::Credential{};
    EXPECT_TRUE(session_.Self().Internal().Storage().Load(
        child.ID(), stored, util::storage::ErrorReporting::silent));
    EXPECT_EQ(stored.SerializeAsString(), full.SerializeAsString());
}

TEST_F(Credentials, IDsCoverTheContentButNotTheSignatures)
{
    const auto& child = *alice_->child_;
    const auto pub = record(child, false, true);
    const auto priv = record(child, true, true);
    auto signature = pub;
    signature.mutable_signature(0)->set_signature("other bytes");
    auto nym = pub;
    bob_->source_->NymID().Internal().Serialize(*nym.mutable_nymid());
    auto role = pub;
    role.set_role(protobuf::CREDROLE_MASTERKEY);
    auto master = pub;
    bob_->master_->ID().Internal().Serialize(
        *master.mutable_childdata()->mutable_masterid());
    auto key = pub;
    key.mutable_publiccredential()->mutable_key(0)->set_key(
        std::string(33, '\x02'));

    EXPECT_EQ(pub.id().SerializeAsString(), priv.id().SerializeAsString());
    EXPECT_EQ(content_id(pub), child.ID());
    EXPECT_EQ(content_id(priv), child.ID());
    EXPECT_EQ(content_id(signature), child.ID());
    EXPECT_EQ(
        content_id(record(*alice_->master_, true, true)),
        alice_->master_->ID());

    for (const auto* changed : {&nym, &role, &master, &key}) {
        EXPECT_NE(content_id(*changed), child.ID());
    }
}

TEST_F(Credentials, TamperedOrMisplacedRecordsAreRefused)
{
    const auto& master = *alice_->master_;
    const auto signed_ = record(*alice_->child_, true, true);
    const auto replace_master_signature =
        [&](const std::function<void(protobuf::Signature&)>& change) {
            auto out = signed_;
            change(*out.mutable_signature(2));

            return out;
        };
    auto self = signed_;
    self.mutable_signature(1)->mutable_signature()->back() ^= 0x01;
    auto otherNym = signed_;
    bob_->source_->NymID().Internal().Serialize(*otherNym.mutable_nymid());

    struct Case
    {
        std::string_view what_;
        protobuf::Credential record_;
        const credential::internal::Primary* master_;
        bool loads_;
        std::string logged_;
    };
    const auto cases = std::vector<Case>{
        {"the master signature's bytes",
         replace_master_signature(
             [](auto& sig) { sig.mutable_signature()->back() ^= 0x01; }),
         &master, true,
         "This credential hasn't been signed by its master credential."},
        {"an empty master signature", replace_master_signature([](auto& sig) {
             sig.set_signature(std::string{});
         }),
         &master, true,
         // The record check refuses an empty signature before any key
         // is asked.
         "lumvex::protobuf::Signature failed: invalid signature"},
        {"the public self-signature's bytes", self, &master, true,
         "Failed verifying key credential: it's not signed by itself (its "
         "own signing key)."},
        {"another master", signed_, bob_->master_.get(), false,
         "Failed to deserialize credential: Attempting to load credential "
         "for incorrect authority"},
        {"another nym", otherNym, &master, false,
         "Failed to deserialize credential: Attempting to load credential "
         "for incorrect nym - expected: " +
             bob_->source_->NymID().AsHex() +
             ", actual: " + alice_->source_->NymID().AsHex()},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        ::testing::internal::CaptureStderr();
        const auto loaded = load_child(*alice_, *c.master_, c.record_);
        const auto valid = loaded && loaded->Validate();
        const auto log = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(static_cast<bool>(loaded), c.loads_);
        EXPECT_FALSE(valid);
        EXPECT_NE(log.find(c.logged_), std::string::npos) << log;
    }

    // The untouched record loads and validates, in both forms.
    const auto loaded = load_child(*alice_, master, signed_);
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(loaded->Validate());
    EXPECT_EQ(loaded->ID(), alice_->child_->ID());
    const auto pub =
        load_child(*alice_, master, record(*alice_->child_, false, true));
    ASSERT_TRUE(pub);
    EXPECT_FALSE(pub->Private());
    EXPECT_TRUE(pub->Validate());
    EXPECT_FALSE(
        pub->GetKeypair(crypto::asymmetric::Role::Sign).SecretKey().IsValid());
}
TEST_F(Credentials, HDKeyCredentialsDeriveThePaymentCodesTheParametersAskFor)
{
    auto parameters = crypto::Parameters{
        crypto::ParameterType::secp256k1, CredentialType::HD,
        SourceType::PubKey};
    parameters.SetNymVersion(7);
    auto alloc = util::alloc::Strategy{};
    ASSERT_TRUE(parameters.Seed(session_.Self(), *reason_, alloc).IsValid());
    const auto versions = CreateVersions{7};
    auto authority = MasterOnly{};
    const auto source = factory::NymIDSource(
        session_.Self(), std::nullopt, versions, *reason_, parameters, {});
    const auto master = factory::PrimaryCredential(
        session_.Self(), authority, *source, parameters, versions, *reason_,
        {});
    authority.master_ = master.get();
    auto claims = factory::claim_data(
        base::web_of_trust::Claimant{source->NymID()}, versions.contact_data_,
        alloc);
    parameters.Internal().InitClaims(claims, alloc);
    parameters.Internal().InitVerifications(
        factory::verification_data(
            session_.Self(), source->NymID(), versions.verification_set_,
            alloc),
        alloc);
    const auto child = factory::SecondaryCredential(
        session_.Self(), authority, *source, *master, parameters, versions,
        *reason_, {});
    ASSERT_TRUE(child->Validate());

    auto codes = credential::internal::Key::PaymentCodes{};
    child->AsKey().DerivePaymentCodes(
        session_.Self(), *source, versions, *reason_, parameters, codes);
    ASSERT_FALSE(codes.empty());

    for (const auto& [id, code] : codes) {
        EXPECT_TRUE(code.IsValid());
        EXPECT_EQ(code.Identifier(), id);
    }

    // A code several chains share is filed once.
    auto asked = std::size_t{0};

    for (const auto& [version, chains] : parameters.PaymentCodes()) {
        asked += chains.size();
    }

    EXPECT_LE(codes.size(), asked);

    auto record = protobuf::ContactData{};
    std::as_const(parameters)
        .Internal()
        .GetClaims()
        .Internal()
        .Serialize(false, record);
    EXPECT_GT(record.section_size(), 0);
}

TEST_F(Credentials, AContactCredentialCarriesTheClaimsUnderTheMastersSignature)
{
    auto& nym = *alice_;
    const auto versions = CreateVersions{6};
    const auto contact_with = [&](std::string_view email) {
        auto alloc = util::alloc::Strategy{};
        auto claims = factory::claim_data(
            base::web_of_trust::Claimant{nym.source_->NymID()},
            versions.contact_data_, alloc);
        EXPECT_TRUE(claims.AddEmail(session_.Self(), email, true, true));
        nym.parameters_.Internal().InitClaims(claims, alloc);

        return factory::ContactCredential(
            session_.Self(), nym.authority_, *nym.source_, *nym.master_,
            nym.parameters_, versions, *reason_);
    };
    const auto contact = contact_with("alice@example.com");
    const auto other = contact_with("alice@example.org");

    ASSERT_TRUE(contact);
    EXPECT_TRUE(contact->Validate());
    EXPECT_EQ(contact->Role(), CredentialRole::Contact);
    EXPECT_EQ(contact->Mode(), Mode::Null);
    EXPECT_NE(contact->ID(), other->ID());

    const auto signed_ = record(*contact, false, true);
    EXPECT_EQ(signed_.mode(), protobuf::KEYMODE_NULL);
    EXPECT_FALSE(signed_.has_publiccredential());
    EXPECT_TRUE(signed_.has_contactdata());
    ASSERT_EQ(signed_.signature_size(), 1);
    auto none = protobuf::Credential{};
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(contact->Serialize(none, true, true));
    EXPECT_NE(
        ::testing::internal::GetCapturedStderr().find(
            "Can't serialize a public credential as a private credential."),
        std::string::npos);

    auto data = protobuf::ContactData{};
    EXPECT_TRUE(contact->GetContactData(data));
    EXPECT_EQ(
        data.SerializeAsString(), signed_.contactdata().SerializeAsString());

    const auto loaded = factory::ContactCredential(
        session_.Self(), nym.authority_, *nym.source_, *nym.master_, signed_);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->ID(), contact->ID());
    EXPECT_TRUE(loaded->Validate());

    // A copy for another authority keeps its id and its claims.
    auto other_authority = MasterOnly{};
    other_authority.master_ = nym.master_.get();
    const auto clone = contact->CloneBase(other_authority, *nym.source_);
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->ID(), contact->ID());
    auto cloned = protobuf::ContactData{};
    EXPECT_TRUE(clone->GetContactData(cloned));
    EXPECT_EQ(cloned.SerializeAsString(), data.SerializeAsString());
    EXPECT_TRUE(clone->Validate());

    auto forged = signed_;
    forged.mutable_signature(0)->mutable_signature()->back() ^= 0x01;
    const auto tampered = factory::ContactCredential(
        session_.Self(), nym.authority_, *nym.source_, *nym.master_, forged);
    ASSERT_TRUE(tampered);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(tampered->Validate());
    EXPECT_NE(
        ::testing::internal::GetCapturedStderr().find(
            "This credential hasn't been signed by its master credential."),
        std::string::npos);
}

TEST_F(Credentials, KeyPairsComeByRoleAndOtherRolesGiveTheNullPair)
{
    using crypto::asymmetric::Role;
    const auto& nym = *alice_;
    const auto& child = *nym.child_;
    const auto& master = *nym.master_;

    EXPECT_FALSE(master.Keypair().IsNull());
    EXPECT_EQ(&master.Keypair(), &master.AsKey().GetKeypair(Role::Sign));
    EXPECT_TRUE(credential::internal::Primary::Blank().Keypair().IsNull());

    struct Case
    {
        Role role_;
        bool held_;
    };

    for (const auto& [role, held] : {
             Case{Role::Sign, true},
             Case{Role::Auth, true},
             Case{Role::Encrypt, true},
             Case{Role::Error, false},
             Case{Role::Unspecified, false},
         }) {
        SCOPED_TRACE(static_cast<int>(role));
        ::testing::internal::CaptureStderr();
        const auto& pair = child.Keypair(role);
        const auto log = ::testing::internal::GetCapturedStderr();

        if (held) {
            EXPECT_EQ(&pair, &child.AsKey().GetKeypair(role));
            EXPECT_EQ(log.find("wrong key type"), std::string::npos);
        } else {
            EXPECT_TRUE(pair.IsNull());
            EXPECT_NE(log.find("wrong key type"), std::string::npos);
        }

        EXPECT_TRUE(credential::internal::Secondary{}.Keypair(role).IsNull());
    }

    EXPECT_FALSE(child.Keypair(Role::Sign).IsNull());
}

TEST_F(Credentials, ClonesKeepIDAndContentUnderAnotherAuthority)
{
    auto& nym = *alice_;
    const auto versions = CreateVersions{6};
    auto alloc = util::alloc::Strategy{};
    auto claims = factory::claim_data(
        base::web_of_trust::Claimant{nym.source_->NymID()},
        versions.contact_data_, alloc);
    ASSERT_TRUE(
        claims.AddEmail(session_.Self(), "alice@example.com", true, true));
    nym.parameters_.Internal().InitClaims(claims, alloc);
    nym.parameters_.Internal().InitVerifications(
        factory::verification_data(
            session_.Self(), nym.source_->NymID(), versions.verification_set_,
            alloc),
        alloc);
    const auto contact = factory::ContactCredential(
        session_.Self(), nym.authority_, *nym.source_, *nym.master_,
        nym.parameters_, versions, *reason_);
    const auto verification = factory::VerificationCredential(
        session_.Self(), nym.authority_, *nym.source_, *nym.master_,
        nym.parameters_, versions, *reason_);
    ASSERT_TRUE(contact);
    ASSERT_TRUE(verification);

    auto other = MasterOnly{};
    other.master_ = nym.master_.get();
    const auto secondary = nym.child_->clone(other, *nym.source_);
    const auto contact_copy = contact->clone(other, *nym.source_);
    const auto verification_copy = verification->clone(other, *nym.source_);
    const auto pairs = {
        std::pair<const internal::Credential*, const internal::Credential*>{
            nym.child_.get(), secondary.get()},
        {contact.get(), contact_copy.get()},
        {verification.get(), verification_copy.get()},
    };

    for (const auto& [original, copy] : pairs) {
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->ID(), original->ID());
        EXPECT_EQ(copy->Role(), original->Role());
        EXPECT_TRUE(copy->Validate());
        EXPECT_EQ(
            record(*copy, false, true).SerializeAsString(),
            record(*original, false, true).SerializeAsString());
    }

    auto data = protobuf::ContactData{};
    auto copied = protobuf::ContactData{};
    EXPECT_TRUE(contact->GetContactData(data));
    EXPECT_TRUE(contact_copy->GetContactData(copied));
    EXPECT_EQ(copied.SerializeAsString(), data.SerializeAsString());

    // The verification data is the set the record carries.
    auto set = protobuf::VerificationSet{};
    auto from_data = protobuf::VerificationSet{};
    EXPECT_TRUE(verification_copy->GetVerificationSet(set));
    EXPECT_TRUE(verification_copy->Data().Internal().IsEmpty());
    verification_copy->Data().Internal().Serialize(false, from_data);
    EXPECT_EQ(from_data.SerializeAsString(), set.SerializeAsString());
    EXPECT_EQ(
        &credential::internal::Verification{}.Data(),
        &base::web_of_trust::verification::Data::Null());

    // Blank credentials copy into blanks.
    EXPECT_TRUE(credential::internal::Contact{}
                    .clone(other, *nym.source_)
                    ->ID()
                    .empty());
}

TEST(VerificationSigningForm, DropsOnlyTheSignature)
{
    auto item = protobuf::VerificationItem{};
    item.set_version(1);
    item.mutable_id()->set_hash("id");
    item.mutable_claim()->set_hash("claim");
    item.set_kind(protobuf::VERIFICATIONKIND_AFFIRM);
    item.set_start(10);
    item.set_end(20);
    item.add_superscedes()->set_hash("old");
    auto unsigned_ = item;
    item.mutable_sig()->set_version(1);
    item.mutable_sig()->set_signature("bytes");

    for (const auto& in : {item, unsigned_}) {
        const auto out = credential::internal::Verification::SigningForm(in);
        EXPECT_FALSE(out.has_sig());
        EXPECT_EQ(out.SerializeAsString(), unsigned_.SerializeAsString());
    }

    EXPECT_TRUE(item.has_sig());
}

TEST_F(Credentials, TheCredentialFactoryChecksRecordRoleAndSignatures)
{
    auto& nym = *alice_;
    const auto versions = CreateVersions{6};
    auto alloc = util::alloc::Strategy{};
    auto claims = factory::claim_data(
        base::web_of_trust::Claimant{nym.source_->NymID()},
        versions.contact_data_, alloc);
    ASSERT_TRUE(
        claims.AddEmail(session_.Self(), "alice@example.com", true, true));
    nym.parameters_.Internal().InitClaims(claims, alloc);
    const auto contact = factory::Credential<credential::internal::Contact>(
        session_.Self(), nym.authority_, *nym.source_, *nym.master_,
        protobuf::CREDROLE_CONTACT, nym.parameters_, versions, *reason_, alloc);
    const auto child = factory::Credential<credential::internal::Secondary>(
        session_.Self(), nym.authority_, *nym.source_, *nym.master_,
        protobuf::CREDROLE_CHILDKEY, nym.parameters_, versions, *reason_,
        alloc);
    ASSERT_TRUE(contact);
    ASSERT_TRUE(child);
    EXPECT_EQ(contact->Role(), CredentialRole::Contact);
    EXPECT_EQ(child->Role(), CredentialRole::ChildKey);

    const auto good = record(*contact, false, true);
    auto forged = good;
    forged.mutable_signature(0)->mutable_signature()->back() ^= 0x01;
    auto unsigned_ = good;
    unsigned_.clear_signature();
    const auto bob_master = record(*bob_->child_, false, true);
    const auto load = [&](const protobuf::Credential& in,
                          protobuf::KeyMode mode,
                          protobuf::CredentialRole role) {
        return factory::Credential<credential::internal::Contact>(
            session_.Self(), nym.authority_, *nym.source_, *nym.master_, in,
            mode, role);
    };

    struct Case
    {
        std::string_view name_;
        const protobuf::Credential& record_;
        protobuf::KeyMode mode_;
        protobuf::CredentialRole role_;
        bool loads_;
        std::string_view log_;
    };

    for (const auto& c : {
             Case{
                 "good", good, protobuf::KEYMODE_NULL,
                 protobuf::CREDROLE_CONTACT, true, ""},
             Case{
                 "other role asked", good, protobuf::KEYMODE_NULL,
                 protobuf::CREDROLE_VERIFY, false,
                 "Invalid serialized credential."},
             Case{
                 "no signatures", unsigned_, protobuf::KEYMODE_NULL,
                 protobuf::CREDROLE_CONTACT, false,
                 "Invalid serialized credential."},
             Case{
                 "forged signature", forged, protobuf::KEYMODE_NULL,
                 protobuf::CREDROLE_CONTACT, false,
                 "This credential hasn't been signed by its master "
                 "credential."},
             Case{
                 "another nym's child", bob_master, protobuf::KEYMODE_PUBLIC,
                 protobuf::CREDROLE_CHILDKEY, false,
                 "Failed to deserialize credential: "},
         }) {
        SCOPED_TRACE(c.name_);
        ::testing::internal::CaptureStderr();
        const auto out = load(c.record_, c.mode_, c.role_);
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(static_cast<bool>(out), c.loads_);

        if (c.loads_) {
            EXPECT_EQ(out->ID(), contact->ID());
        } else {
            EXPECT_NE(log.find(c.log_), std::string::npos) << log;
        }
    }
}

using CredentialsDeathTest = Credentials;

TEST_F(CredentialsDeathTest, ACredentialOfAnotherRoleThanAskedEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto& nym = *alice_;
    const auto versions = CreateVersions{6};
    auto alloc = util::alloc::Strategy{};
    nym.parameters_.Internal().InitVerifications(
        factory::verification_data(
            session_.Self(), nym.source_->NymID(), versions.verification_set_,
            alloc),
        alloc);

    EXPECT_DEATH(
        {
            static_cast<void>(
                factory::Credential<credential::internal::Verification>(
                    session_.Self(), nym.authority_, *nym.source_, *nym.master_,
                    protobuf::CREDROLE_CONTACT, nym.parameters_, versions,
                    *reason_, alloc));
        },
        "assertion failure");
}
}  // namespace
}  // namespace lumvex::identity
