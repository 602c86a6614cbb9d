// Nyms made from a BIP-39 seed: Alice's payment-code nym at nym index 0
// holds her published version-1 code and takes its id from it; a version-7
// nym holds a code for every version asked for, in identifier order; and
// nyms of versions 6 and 7 with a public-key source reload with the same id
// and bytes.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/identity/Source.hpp"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Writer.hpp"
#include "test/Hex.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/identity/Load.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"
#include "tests/lumvex/v2/base/paymentcode/Seeds.hpp"

namespace lumvex::identity
{
namespace
{
constexpr auto bitcoin_ = std::array{blockchain::Type::Bitcoin};

class SeedNyms : public test::PaymentCodeSeeds
{
protected:
    const PasswordPrompt reason_{session_.Prompt("test", "nyms")};

    [[nodiscard]] auto reload(const protobuf::Nym& in)
        -> std::shared_ptr<internal::Nym>
    {
        auto path = std::optional<crypto::hd::Path>{};
        auto credentials = CredentialMap{};
        load_parse_credentials(session_.Self(), in, path, credentials, {});

        return lumvex::factory::nym(
            session_.Self(), in, {}, path, credentials, {});
    }
    [[nodiscard]] static auto record(const internal::Nym& nym, Mode mode)
        -> std::string
    {
        auto out = protobuf::Nym{};
        EXPECT_TRUE(nym.SerializeCredentialIndex(out, mode));

        return out.SerializeAsString();
    }
};

TEST_F(SeedNyms, AliceHoldsHerPublishedPaymentCode)
{
    const auto codes =
        std::array{crypto::Parameters::PaymentCodeVersion{1U, bitcoin_}};
    auto parameters = crypto::Parameters{Seed("alice"), 0, codes};
    const auto nym = lumvex::factory::nym(
        session_.Self(), parameters, Type::invalid, {}, reason_, {});
    ASSERT_TRUE(nym);
    const auto published =
        vectors_.at("alice").at("payment_code").get<std::string>();
    const auto& code = nym->Source().PaymentCode();
    EXPECT_EQ(code.AsBase58(), published);
    EXPECT_EQ(nym->ID(), code.ID());
    auto strategy = util::alloc::Strategy{};
    EXPECT_EQ(
        nym->ID(), session_.Self()
                       .Internal()
                       .SessionFactory()
                       .PaymentCodeFromBase58(published, strategy)
                       .ID());
    EXPECT_TRUE(nym->VerifyPseudonym());
    const auto local =
        nym->LocalPaymentCodes(blockchain::Type::Bitcoin, reason_, {});
    ASSERT_EQ(local.size(), 1U);
    EXPECT_EQ(local.front().AsBase58(), published);
    EXPECT_TRUE(local.front().Key().HasPrivate());
}

// A version-7 nym derives a payment code for every version its parameters
// ask for. Its codes come in identifier order (the bytes of their ids),
// never hash order, so "the first" local code is the same in every process
// and after a reload.
TEST_F(SeedNyms, PaymentCodesOfSeveralVersionsComeInIdentifierOrder)
{
    const auto codes = std::array{
        crypto::Parameters::PaymentCodeVersion{1U, bitcoin_},
        crypto::Parameters::PaymentCodeVersion{3U, bitcoin_}};
    auto parameters = crypto::Parameters{Seed("alice"), 0, codes};
    parameters.SetNymVersion(7);
    const auto nym = lumvex::factory::nym(
        session_.Self(), parameters, Type::invalid, {}, reason_, {});
    ASSERT_TRUE(nym);
    ASSERT_EQ(nym->Version(), 7U);
    EXPECT_TRUE(nym->VerifyPseudonym());
    const auto published =
        vectors_.at("alice").at("payment_code").get<std::string>();
    // The source is the code of the first version asked for.
    EXPECT_EQ(nym->Source().PaymentCode().AsBase58(), published);

    const auto local =
        nym->LocalPaymentCodes(blockchain::Type::Bitcoin, reason_, {});
    ASSERT_EQ(local.size(), 2U);
    const auto& first = local.front();
    const auto& second = local.back();
    EXPECT_LT(first.Identifier().Bytes(), second.Identifier().Bytes());
    EXPECT_EQ(
        (std::set<unsigned>{first.Version(), second.Version()}),
        (std::set<unsigned>{1U, 3U}));
    EXPECT_TRUE(first.Key().HasPrivate());
    EXPECT_TRUE(second.Key().HasPrivate());
    // Both codes share the key at m/47'/0'/0'; only the version differs.
    EXPECT_EQ(first.Key().PublicKey(), second.Key().PublicKey());
    const auto& v1 = (1U == first.Version()) ? first : second;
    EXPECT_EQ(v1.AsBase58(), published);

    auto strategy = util::alloc::Strategy{};
    const auto bob =
        session_.Self().Internal().SessionFactory().PaymentCodeFromBase58(
            vectors_.at("bob").at("payment_code").get<std::string>(), strategy);
    ASSERT_TRUE(bob.IsValid());

    struct Case
    {
        std::string_view what_;
        const base::PaymentCode* remote_;
        bool allowEqual_;
        const base::PaymentCode* expected_;
    };
    const auto cases = std::vector<Case>{
        {"another's code", &bob, false, &first},
        {"another's code, equal allowed", &bob, true, &first},
        {"the first code, equal allowed", &first, true, &first},
        {"the first code", &first, false, &second},
        {"the second code", &second, false, &first},
        {"the second code, equal allowed", &second, true, &first},
    };
    const auto check = [&](const internal::Nym& from) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what_);
            const auto chosen = from.SelectLocalPaymentCode(
                blockchain::Type::Bitcoin, *c.remote_, c.allowEqual_, reason_,
                {});
            EXPECT_EQ(chosen.AsBase58(), c.expected_->AsBase58());
        }
    };
    check(*nym);

    // The stored form keeps the private codes (the published form carries
    // none); the reloaded nym answers them in the same order.
    auto in = protobuf::Nym{};
    ASSERT_TRUE(in.ParseFromString(record(*nym, Mode::Index)));
    const auto loaded = reload(in);
    ASSERT_TRUE(loaded);
    const auto again =
        loaded->LocalPaymentCodes(blockchain::Type::Bitcoin, reason_, {});
    ASSERT_EQ(again.size(), 2U);
    EXPECT_EQ(again.front().AsBase58(), first.AsBase58());
    EXPECT_EQ(again.back().AsBase58(), second.AsBase58());
    check(*loaded);
}

TEST_F(SeedNyms, PublicKeyNymsOfVersionsSixAndSevenReload)
{
    auto signatures = std::vector<std::string>{};

    for (const auto version : {6U, 7U}) {
        SCOPED_TRACE(version);
        auto parameters = crypto::Parameters{
            crypto::ParameterType::secp256k1, CredentialType::HD,
            SourceType::PubKey};
        parameters.SetSeed(Seed("bob"));
        parameters.SetNym(static_cast<std::uint32_t>(version));
        parameters.SetNymVersion(version);
        const auto nym = lumvex::factory::nym(
            session_.Self(), parameters, Type::invalid, {}, reason_, {});
        ASSERT_TRUE(nym);
        EXPECT_EQ(nym->Version(), version);
        EXPECT_TRUE(nym->VerifyPseudonym());
        const auto codes =
            nym->LocalPaymentCodes(blockchain::Type::Bitcoin, reason_, {});
        // From version 7 on payment codes belong to the authority.
        EXPECT_EQ(codes.empty(), version < 7U);

        const auto preimage = std::string(300, 'x');
        auto bytes = std::string{};
        ASSERT_TRUE(
            nym->SignProtobuf(preimage, util::writer(bytes), reason_, {}));
        auto signature = protobuf::Signature{};
        ASSERT_TRUE(signature.ParseFromString(bytes));
        EXPECT_TRUE(nym->Verify(preimage, signature));
        signatures.emplace_back(test::Hex(signature.signature()));

        for (const auto mode : {Mode::Full, Mode::Index}) {
            const auto written = record(*nym, mode);
            auto in = protobuf::Nym{};
            ASSERT_TRUE(in.ParseFromString(written));
            const auto loaded = reload(in);
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->ID(), nym->ID());
            EXPECT_EQ(record(*loaded, mode), written);
        }
    }

    // The keys follow from Bob's words and the nym index, and RFC 6979
    // makes the signatures follow from the keys.
    EXPECT_EQ(
        signatures,
        (std::vector<std::string>{
            "53db549ab695e33dbee045012a1f177b65901cefec0be93e5d7b87502cd6bd62c8"
            "e60f1fcce3b0a0453630c28d2720e553005179e9441b77989f5b71aac21164",
            "b5667eddf8ff7076ca452537f62ae127be3f2c0d9e8ab16d6252570e9f852b023b"
            "61faa8b7fa0804c9f0689b007b3acbe73282b30ae6438716fcb47081e36c8a"}));
}

// Known answers from rfc6979.py beside this test, which derives Bob's keys
// from his words along the keys' paths and signs with its own secp256k1
// arithmetic: BLAKE2b-256 of the bytes, the RFC 6979 nonce, low s. Version-6
// keys write each half little-endian (the legacy format), version-7 keys
// big-endian (the standard format).
TEST_F(SeedNyms, SignaturesFollowFromBobsWords)
{
    struct Case
    {
        std::uint32_t version_;
        std::vector<std::uint32_t> path_;
        std::string key_;
        std::uint32_t format_;
        std::string signature_;
    };
    const auto cases = std::vector<Case>{
        {6U,
         {3428208205U, 2147483654U, 2147483648U, 2147483649U, 3544794958U},
         "028472b3949a7cdeeb4d196508034c7501ce07ed37721f9c842504bb56ba723012",
         1U,
         "53db549ab695e33dbee045012a1f177b65901cefec0be93e5d7b87502cd6bd62c8"
         "e60f1fcce3b0a0453630c28d2720e553005179e9441b77989f5b71aac21164"},
        {7U,
         {3428208205U, 2147483655U, 2147483648U, 2147483649U, 3544794958U},
         "036f485f323742ceb2c09ab083997ced7b053a8be53766e219231b0b4388767961",
         2U,
         "b5667eddf8ff7076ca452537f62ae127be3f2c0d9e8ab16d6252570e9f852b023b"
         "61faa8b7fa0804c9f0689b007b3acbe73282b30ae6438716fcb47081e36c8a"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.version_);
        auto parameters = crypto::Parameters{
            crypto::ParameterType::secp256k1, CredentialType::HD,
            SourceType::PubKey};
        parameters.SetSeed(Seed("bob"));
        parameters.SetNym(c.version_);
        parameters.SetNymVersion(c.version_);
        const auto nym = lumvex::factory::nym(
            session_.Self(), parameters, Type::invalid, {}, reason_, {});
        ASSERT_TRUE(nym);
        const auto& key = nym->SecretKey(NymCapability::SignMessage, {});
        const auto children = key.Path().Children();
        EXPECT_EQ(
            std::vector<std::uint32_t>(children.begin(), children.end()),
            c.path_);
        EXPECT_EQ(test::Hex(key.PublicKey()), c.key_);

        const auto preimage = std::string(300, 'x');
        auto bytes = std::string{};
        ASSERT_TRUE(
            nym->SignProtobuf(preimage, util::writer(bytes), reason_, {}));
        auto signature = protobuf::Signature{};
        ASSERT_TRUE(signature.ParseFromString(bytes));
        EXPECT_EQ(signature.hashtype(), protobuf::HASHTYPE_BLAKE2B256);
        EXPECT_EQ(signature.format(), c.format_);
        EXPECT_EQ(test::Hex(signature.signature()), c.signature_);
        EXPECT_TRUE(nym->Verify(preimage, signature));
    }
}
}  // namespace
}  // namespace lumvex::identity
