// The key enumerations' printed names and their record counterparts.

#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/v2/crypto/Translate.hpp"

namespace
{
namespace asymmetric = lumvex::crypto::asymmetric;
namespace protobuf = lumvex::protobuf;
using asymmetric::Algorithm;
using asymmetric::Capability;
using asymmetric::Mode;
using asymmetric::Role;

TEST(KeyEnumerations, ModesAndCapabilitiesPrintTheirNames)
{
    struct ModeCase
    {
        Mode mode;
        std::string_view name;
    };
    for (const auto& [mode, name] : std::array<ModeCase, 5>{{
             {Mode::Error, "error"},
             {Mode::Null, "null"},
             {Mode::Public, "public"},
             {Mode::Private, "private"},
             {static_cast<Mode>(4), "unknown crypto::asymmetric::Mode"},
         }}) {
        EXPECT_EQ(asymmetric::print(mode), name);
    }
    struct CapabilityCase
    {
        Capability capability;
        std::string_view name;
    };
    for (const auto& [capability, name] : std::array<CapabilityCase, 5>{{
             {Capability::Sign, "sign"},
             {Capability::Encrypt, "encrypt"},
             {Capability::Authenticate, "authenticate"},
             {static_cast<Capability>(0),
              "unknown crypto::asymmetric::Capability"},
             {static_cast<Capability>(4),
              "unknown crypto::asymmetric::Capability"},
         }}) {
        EXPECT_EQ(asymmetric::print(capability), name);
    }
}

// Every value keeps its number in the record and comes back unchanged.
TEST(KeyEnumerations, RecordValuesKeepTheirNumbers)
{
    for (const auto algorithm :
         {Algorithm::invalid_asymmetric_algorithm, Algorithm::Null,
          Algorithm::Legacy, Algorithm::Secp256k1, Algorithm::ED25519,
          Algorithm::ML_DSA, Algorithm::ML_KEM, Algorithm::Curve25519}) {
        const auto record = asymmetric::translate(algorithm);
        EXPECT_EQ(static_cast<int>(record), static_cast<int>(algorithm));
        EXPECT_EQ(protobuf::translate(record), algorithm);
    }
    EXPECT_EQ(
        asymmetric::translate(Algorithm::ML_DSA), protobuf::AKEYTYPE_FIPS204);
    EXPECT_EQ(
        asymmetric::translate(Algorithm::ML_KEM), protobuf::AKEYTYPE_FIPS203);
    for (const auto mode :
         {Mode::Error, Mode::Null, Mode::Public, Mode::Private}) {
        const auto record = asymmetric::translate(mode);
        EXPECT_EQ(static_cast<int>(record), static_cast<int>(mode));
        EXPECT_EQ(protobuf::translate(record), mode);
    }
    for (const auto role :
         {Role::Error, Role::Auth, Role::Encrypt, Role::Sign,
          Role::Unspecified}) {
        const auto record = asymmetric::translate(role);
        EXPECT_EQ(static_cast<int>(record), static_cast<int>(role));
        EXPECT_EQ(protobuf::translate(record), role);
    }
}

// A damaged record or a value outside an enumeration maps to the error
// value on either side.
TEST(KeyEnumerations, UnknownNumbersBecomeErrors)
{
    EXPECT_EQ(
        protobuf::translate(static_cast<protobuf::AsymmetricKeyType>(8)),
        Algorithm::invalid_asymmetric_algorithm);
    EXPECT_EQ(
        protobuf::translate(static_cast<protobuf::KeyMode>(4)), Mode::Error);
    EXPECT_EQ(
        asymmetric::translate(static_cast<Algorithm>(8)),
        protobuf::AKEYTYPE_ERROR);
    EXPECT_EQ(
        asymmetric::translate(static_cast<Mode>(9)), protobuf::KEYMODE_ERROR);
    EXPECT_EQ(
        asymmetric::translate(static_cast<Role>(4)), protobuf::KEYROLE_ERROR);
}
}  // namespace
