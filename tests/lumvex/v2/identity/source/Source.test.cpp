// Nym id sources: the nym id of a public key under each source version, the
// stored forms, the checks of master credentials, and the refusals.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/protobuf/MasterCredentialParameters.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/SourceProof.pb.h"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/identity/CreateVersions.hpp"
#include "lumvex/v2/identity/source/Source.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::identity
{
namespace
{
class NymIDSource : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    const PasswordPrompt reason_{session_.Prompt("test", "source")};

    [[nodiscard]] auto key() -> crypto::asymmetric::Key
    {
        using crypto::asymmetric::Algorithm;
        using crypto::asymmetric::Role;
        using crypto::asymmetric::Subtype;
        auto alloc = util::alloc::Strategy{};
        const auto& ecdsa = session_.Context().EllipticProvider(
            Algorithm::Secp256k1, Subtype::none);

        return lumvex::factory::Secp256k1Key(
            session_.Self(), ecdsa, Subtype::none, Role::Sign, 2, reason_,
            alloc);
    }
    [[nodiscard]] static auto record(
        const crypto::asymmetric::Key& key,
        std::uint32_t version) -> protobuf::NymIDSource
    {
        auto out = protobuf::NymIDSource{};
        out.set_version(version);
        out.set_type(protobuf::SOURCETYPE_PUBKEY);
        EXPECT_TRUE(key.Internal().Serialize(*out.mutable_key()));
        out.mutable_key()->set_role(protobuf::KEYROLE_SIGN);

        return out;
    }
    [[nodiscard]] auto load(const protobuf::NymIDSource& in)
        -> std::unique_ptr<const internal::Source>
    {
        return lumvex::factory::NymIDSource(
            session_.Self(), std::nullopt, in, {});
    }
    // A self-signed master credential whose signing key is key.
    [[nodiscard]] static auto master(const crypto::asymmetric::Key& key)
        -> protobuf::Credential
    {
        auto out = protobuf::Credential{};
        out.set_role(protobuf::CREDROLE_MASTERKEY);
        out.mutable_masterdata()->mutable_sourceproof()->set_type(
            protobuf::SOURCEPROOFTYPE_SELF_SIGNATURE);
        auto& signing = *out.mutable_publiccredential()->add_key();
        EXPECT_TRUE(key.Internal().Serialize(signing));
        signing.set_role(protobuf::KEYROLE_SIGN);

        return out;
    }
};

TEST_F(NymIDSource, APublicKeyGivesANymIDThatDependsOnTheSourceVersion)
{
    const auto signing = key();
    const auto v2 = load(record(signing, 2));
    const auto v3 = load(record(signing, 3));
    const auto& factory = session_.ContextFactory();

    EXPECT_EQ(v3->NymID(), factory.NymIDFromPreimage(signing.PublicKey()));
    EXPECT_NE(v2->NymID(), v3->NymID());
    EXPECT_FALSE(v2->NymID().empty());

    // Version 2 hashes the source's own public record.
    auto written = protobuf::NymIDSource{};
    v2->Serialize(false, written);
    EXPECT_EQ(written.version(), 2u);
    EXPECT_EQ(written.type(), protobuf::SOURCETYPE_PUBKEY);
    EXPECT_EQ(written.key().role(), protobuf::KEYROLE_SIGN);
    EXPECT_EQ(written.key().key(), record(signing, 2).key().key());
    EXPECT_EQ(
        v2->NymID(), factory.NymIDFromPreimage(written.SerializeAsString()));

    EXPECT_EQ(v3->Type(), SourceType::PubKey);
    EXPECT_EQ(
        std::string{v3->Description()->Get()},
        v3->NymID().AsBase58(session_.Self().Crypto()));
    EXPECT_EQ(&v3->PaymentCode(), &base::PaymentCode::Null());
    EXPECT_EQ(&v3->Path(), &crypto::hd::Path::Null());
    auto signature = protobuf::Signature{};
    EXPECT_FALSE(v3->Sign(credential::Primary::Blank(), signature, reason_));
    EXPECT_NE(std::string{v3->AsString(session_.Self())->Get()}, "");
}

TEST_F(NymIDSource, RecordsOfTheWrongShapeAreRefused)
{
    auto pubkeyWithCode = record(key(), 3);
    pubkeyWithCode.mutable_paymentcode()->set_version(1);
    auto codeWithKey = record(key(), 3);
    codeWithKey.set_type(protobuf::SOURCETYPE_BIP47);
    auto error = record(key(), 3);
    error.set_type(protobuf::SOURCETYPE_ERROR);

    struct Case
    {
        std::string_view what_;
        protobuf::NymIDSource record_;
        std::string_view error_;
    };
    for (const auto& c : std::vector<Case>{
             {"a public key source holding a payment code", pubkeyWithCode,
              "failed to deserialize source key"},
             {"a payment code source holding a key", codeWithKey,
              "failed to deserialize source key"},
             {"the error source type", error, "unsupported source type"},
         }) {
        SCOPED_TRACE(c.what_);
        ::testing::internal::CaptureStderr();

        try {
            static_cast<void>(load(c.record_));
            ADD_FAILURE() << "no exception";
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string_view{e.what()}, c.error_);
        }

        static_cast<void>(::testing::internal::GetCapturedStderr());
    }
}

TEST_F(NymIDSource, APublicKeyProvesOnlyMasterCredentialsOfItsOwnKey)
{
    const auto signing = key();
    const auto source = load(record(signing, 3));
    const auto mine = master(signing);
    auto bySignature = mine;
    bySignature.mutable_masterdata()->mutable_sourceproof()->set_type(
        protobuf::SOURCEPROOFTYPE_SIGNATURE);
    auto contact = mine;
    contact.set_role(protobuf::CREDROLE_CONTACT);
    auto withoutSigningKey = mine;
    withoutSigningKey.mutable_publiccredential()->mutable_key(0)->set_role(
        protobuf::KEYROLE_AUTH);

    struct Case
    {
        std::string_view what_;
        protobuf::Credential credential_;
        bool verified_;
        std::string_view logged_;
    };
    for (const auto& c : std::vector<Case>{
             {"its own key", mine, true, ""},
             {"another key", master(key()), false,
              "Master credential was not derived from this source."},
             {"a proof by signature", bySignature, false,
              "Not yet implemented"},
             {"a contact credential", contact, false,
              "Failed to extract signing key."},
             {"no signing key", withoutSigningKey, false,
              "Failed to extract signing key."},
         }) {
        SCOPED_TRACE(c.what_);
        ::testing::internal::CaptureStderr();
        const auto verified = source->Verify(
            session_.Self(), c.credential_, protobuf::Signature{});
        const auto log = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(verified, c.verified_);
        EXPECT_NE(log.find(c.logged_), std::string::npos) << log;
    }
}

TEST_F(NymIDSource, ANewPublicKeySourceCannotBeAskedToSignItsMaster)
{
    using ParameterType = crypto::ParameterType;
    auto legacy = crypto::Parameters{
        ParameterType::secp256k1, CredentialType::Legacy, SourceType::PubKey};
    auto alloc = util::alloc::Strategy{};
    auto text = std::stringstream{};
    ASSERT_TRUE(legacy.WriteJson(session_.Self(), reason_, alloc, text));
    auto json = nlohmann::json::parse(text.str());
    std::function<bool(nlohmann::json&)> set_proof =
        [&](nlohmann::json& node) -> bool {
        if (false == node.is_object()) { return false; }

        if (node.contains("source_proof_type")) {
            node["source_proof_type"] = 2;

            return true;
        }

        for (auto& [_, value] : node.items()) {
            if (set_proof(value)) { return true; }
        }

        return false;
    };
    ASSERT_TRUE(set_proof(json));
    auto in = std::stringstream{json.dump()};
    auto bySignature =
        crypto::Parameters::FromJson(session_.Self(), in, reason_, alloc);
    ASSERT_EQ(bySignature.SourceType(), SourceType::PubKey);
    ASSERT_EQ(bySignature.SourceProofType(), SourceProofType::Signature);

    try {
        static_cast<void>(lumvex::factory::NymIDSource(
            session_.Self(), std::nullopt, CreateVersions{6}, reason_,
            bySignature, {}));
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(
            std::string_view{e.what()},
            "a public key source can not prove a master credential by "
            "signature");
    }

    auto code = crypto::Parameters{};
    ASSERT_EQ(code.SourceType(), SourceType::Bip47);
    EXPECT_THROW(
        static_cast<void>(lumvex::factory::NymIDSource(
            session_.Self(), std::nullopt, CreateVersions{6}, reason_, code,
            {})),
        std::invalid_argument);
}
}  // namespace
}  // namespace lumvex::identity
