// Key enumerations, the default signature format of each algorithm and the
// null asymmetric providers.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace
{
using namespace lumvex::crypto;
using asymmetric::Algorithm;
using asymmetric::Subtype;

TEST(AsymmetricKey, PrintedNames)
{
    struct Case
    {
        Algorithm algorithm;
        std::string_view name;
    };
    for (const auto& [algorithm, name] : std::array<Case, 9>{{
             {Algorithm::invalid_asymmetric_algorithm,
              "invalid_asymmetric_algorithm"},
             {Algorithm::Null, "Null"},
             {Algorithm::Legacy, "Legacy"},
             {Algorithm::Secp256k1, "Secp256k1"},
             {Algorithm::ED25519, "ED25519"},
             {Algorithm::ML_DSA, "ML-DSA"},
             {Algorithm::ML_KEM, "ML-KEM"},
             {Algorithm::Curve25519, "Curve25519"},
             {static_cast<Algorithm>(8),
              "unknown crypto::asymmetric::Algorithm"},
         }}) {
        EXPECT_EQ(asymmetric::print(algorithm), name);
    }
    EXPECT_EQ(asymmetric::print(Subtype::none), "none");
    EXPECT_EQ(asymmetric::print(Subtype::expanded), "expanded");
    EXPECT_EQ(
        asymmetric::print(static_cast<Subtype>(2)),
        "unknown crypto::asymmetric::Subtype");
}

// A record's key role keeps its number; one the enumeration lacks is the
// error role.
TEST(AsymmetricKey, KeyRolesFromRecordsAndTheirNames)
{
    using asymmetric::Role;
    namespace protobuf = lumvex::protobuf;
    struct Case
    {
        protobuf::KeyRole record;
        Role role;
        std::string_view name;
    };
    for (const auto& [record, role, name] : std::array<Case, 6>{{
             {protobuf::KEYROLE_ERROR, Role::Error, "error"},
             {protobuf::KEYROLE_AUTH, Role::Auth, "Auth"},
             {protobuf::KEYROLE_ENCRYPT, Role::Encrypt, "Encrypt"},
             {protobuf::KEYROLE_SIGN, Role::Sign, "Sign"},
             {protobuf::KEYROLE_UNSPECIFIED, Role::Unspecified, "Unspecified"},
             {static_cast<protobuf::KeyRole>(7), Role::Error, "error"},
         }}) {
        EXPECT_EQ(protobuf::translate(record), role);
        EXPECT_EQ(asymmetric::print(protobuf::translate(record)), name);
    }
    EXPECT_EQ(
        asymmetric::print(static_cast<Role>(4)),
        "unknown crypto::asymmetric::Role");
}

// Raw record numbers: only the enumerators' own values decode, except a
// subtype, where every unknown number is none.
TEST(AsymmetricKey, DecodingRecordNumbers)
{
    for (auto n = 0U; n < 256U; ++n) {
        const auto value = static_cast<std::uint8_t>(n);
        const auto algorithm = asymmetric::decode_algorithm(value);
        EXPECT_EQ(algorithm.has_value(), n <= 7U) << n;

        if (algorithm) { EXPECT_EQ(static_cast<unsigned>(*algorithm), n); }

        const auto role = asymmetric::decode_role(value);
        const auto known = (n <= 3U) || (255U == n);
        EXPECT_EQ(role.has_value(), known) << n;

        if (role) { EXPECT_EQ(static_cast<unsigned>(*role), n); }
    }
    for (const auto n : {0U, 2U, 255U, 256U, 0xFFFFFFFFU}) {
        EXPECT_EQ(asymmetric::decode_subtype(n), Subtype::none) << n;
    }
    EXPECT_EQ(asymmetric::decode_subtype(1U), Subtype::expanded);
}

TEST(AsymmetricKey, DefaultSignatureFormat)
{
    EXPECT_EQ(asymmetric::Key::DefaultVersion(), 2U);
    EXPECT_EQ(asymmetric::Key::MaxVersion(), 3U);
    struct Case
    {
        Algorithm algorithm;
        lumvex::VersionNumber version;
        SignatureFormat format;
    };
    for (const auto& [algorithm, version, format] : std::array<Case, 12>{{
             {Algorithm::Secp256k1, 0, SignatureFormat::legacy},
             {Algorithm::Secp256k1, 2, SignatureFormat::legacy},
             {Algorithm::Secp256k1, 3, SignatureFormat::standard},
             {Algorithm::Secp256k1, 9, SignatureFormat::standard},
             {Algorithm::Legacy, 3, SignatureFormat::legacy},
             {Algorithm::ED25519, 3, SignatureFormat::legacy},
             {Algorithm::ML_DSA, 1, SignatureFormat::legacy},
             {Algorithm::ML_KEM, 1, SignatureFormat::legacy},
             {Algorithm::Curve25519, 3, SignatureFormat::invalid},
             {Algorithm::Null, 3, SignatureFormat::invalid},
             {Algorithm::invalid_asymmetric_algorithm, 3,
              SignatureFormat::invalid},
             {static_cast<Algorithm>(99), 3, SignatureFormat::invalid},
         }}) {
        EXPECT_EQ(asymmetric::default_format(algorithm, version), format)
            << asymmetric::print(algorithm) << " version " << version;
    }
}

// The newest version keys are written with is the newest whose encrypted
// parts the record validators admit.
TEST(AsymmetricKey, NewestVersionIsTheNewestTheValidatorsAdmit)
{
    const auto& table = lumvex::protobuf::AsymmetricKeyAllowedCiphertext();
    ASSERT_FALSE(table.empty());
    EXPECT_EQ(asymmetric::Key::MaxVersion(), table.rbegin()->first);
}

TEST(AsymmetricKey, NullProvidersServeNothing)
{
    const auto& null = provider::Asymmetric::Null();
    EXPECT_EQ(&null, &provider::Asymmetric::Null());
    EXPECT_TRUE(null.SupportedSignatures(Algorithm::Secp256k1).empty());
    EXPECT_TRUE(null.SupportedSubtypes(Algorithm::ED25519).empty());
    EXPECT_TRUE(null.SupportedAsymmetric().empty());
    const auto& curve = provider::EllipticCurve::Null();
    EXPECT_EQ(&curve, &provider::EllipticCurve::Null());
    EXPECT_TRUE(curve.SupportedSubtypes(Algorithm::Secp256k1).empty());
    EXPECT_EQ(curve.GetEllipticCurve(Algorithm::Secp256k1), nullptr);
}
}  // namespace
