// The identity enumerations: record forms, raw numbers, names, and the
// record versions a new nym is made with.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/identity/Types.hpp"
#include "lumvex/protobuf/Enums.pb.h"
#include "lumvex/v2/identity/CreateVersions.hpp"

namespace lumvex::identity
{
namespace
{
TEST(IdentityTypes, RecordFormsKeepTheNumberOrGiveTheErrorValue)
{
    for (auto value = 0u; value < 7u; ++value) {
        SCOPED_TRACE(value);
        const auto known = [&](unsigned int last) {
            return (value <= last) ? value : 0u;
        };

        EXPECT_EQ(
            static_cast<unsigned int>(
                translate(static_cast<CredentialRole>(value))),
            known(4u));
        EXPECT_EQ(
            static_cast<unsigned int>(protobuf::translate(
                static_cast<protobuf::CredentialRole>(value))),
            known(4u));
        EXPECT_EQ(
            static_cast<unsigned int>(
                translate(static_cast<CredentialType>(value))),
            known(2u));
        EXPECT_EQ(
            static_cast<unsigned int>(protobuf::translate(
                static_cast<protobuf::CredentialType>(value))),
            known(2u));
        EXPECT_EQ(
            static_cast<unsigned int>(
                translate(static_cast<SourceType>(value))),
            known(2u));
        EXPECT_EQ(
            static_cast<unsigned int>(
                protobuf::translate(static_cast<protobuf::SourceType>(value))),
            known(2u));
        EXPECT_EQ(
            static_cast<unsigned int>(
                translate(static_cast<SourceProofType>(value))),
            known(2u));
    }

    EXPECT_EQ(
        translate(CredentialRole::MasterKey), protobuf::CREDROLE_MASTERKEY);
    EXPECT_EQ(translate(SourceType::Bip47), protobuf::SOURCETYPE_BIP47);
    EXPECT_EQ(
        translate(SourceProofType::SelfSignature),
        protobuf::SOURCEPROOFTYPE_SELF_SIGNATURE);
    EXPECT_EQ(
        protobuf::translate(static_cast<protobuf::CredentialRole>(-1)),
        CredentialRole::Error);
}

TEST(IdentityTypes, RawNumbersDecodeFromZeroToTwo)
{
    EXPECT_EQ(decode_source_type(0), SourceType::Error);
    EXPECT_EQ(decode_source_type(1), SourceType::PubKey);
    EXPECT_EQ(decode_source_type(2), SourceType::Bip47);
    EXPECT_EQ(decode_source_type(3), std::nullopt);
    EXPECT_EQ(decode_source_proof_type(0), SourceProofType::Error);
    EXPECT_EQ(decode_source_proof_type(2), SourceProofType::Signature);
    EXPECT_EQ(decode_source_proof_type(3), std::nullopt);
    EXPECT_EQ(decode_credential_type(1), CredentialType::Legacy);
    EXPECT_EQ(decode_credential_type(2), CredentialType::HD);
    EXPECT_EQ(decode_credential_type(4294967295u), std::nullopt);
}

TEST(IdentityTypes, NamesOfCapabilitiesAndNymTypes)
{
    struct Case
    {
        NymCapability value_;
        std::string_view name_;
    };
    for (const auto& c : std::vector<Case>{
             {NymCapability::SignMessage, "sign message"},
             {NymCapability::EncryptMessage, "encrypt message"},
             {NymCapability::AuthenticateConnection, "authenticate connection"},
             {NymCapability::SignCredential, "sign credential"},
             {NymCapability::SignContract, "sign lvx contract"},
             {static_cast<NymCapability>(5), "unknown identity::NymCapability"},
         }) {
        EXPECT_EQ(print(c.value_), c.name_);
    }

    const auto names = std::vector<std::string_view>{
        "unknown identity::Type",
        "individual",
        "organization",
        "business",
        "government",
        "server",
        "bot",
        "unknown identity::Type"};

    for (auto i = 0u; i < names.size(); ++i) {
        EXPECT_EQ(print(static_cast<Type>(i)), names[i]) << i;
    }
}

TEST(IdentityTypes, NewNymsUseTheVersionsOfTheirNymVersion)
{
    // nym, source, authority, credential, contact data, verification set,
    // verification item, key credential, asymmetric key
    const auto table = std::vector<std::vector<std::uint32_t>>{
        {1, 1, 1, 1, 1, 1, 1, 1, 1}, {2, 1, 2, 2, 2, 1, 1, 1, 1},
        {3, 1, 3, 3, 3, 1, 1, 1, 1}, {4, 1, 4, 4, 4, 1, 1, 1, 1},
        {5, 1, 5, 5, 5, 1, 1, 1, 1}, {6, 2, 6, 6, 6, 1, 1, 2, 2},
        {7, 3, 7, 7, 6, 1, 1, 3, 3},
    };

    for (const auto& row : table) {
        SCOPED_TRACE(row.front());
        const auto v = CreateVersions{row.front()};
        const auto got = std::vector<std::uint32_t>{v.nym_,
                                                    v.nym_id_source_,
                                                    v.authority_,
                                                    v.credential_,
                                                    v.contact_data_,
                                                    v.verification_set_,
                                                    v.verification_item_,
                                                    v.key_credential_,
                                                    v.asymmetric_key_};
        EXPECT_EQ(got, row);
    }

    EXPECT_THROW(CreateVersions{8}, std::invalid_argument);
    EXPECT_THROW(CreateVersions{0}, std::invalid_argument);
}
}  // namespace
}  // namespace lumvex::identity
