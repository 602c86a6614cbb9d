// Verifications of a claim: a nym's Affirm verification of a claim as a
// known answer, and the Affirm item a payment code signs for its nym.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>

#include "lumvex/api/Factory.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/Verification.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/paymentcode/Session.hpp"
#include "lumvex/v2/base/web_of_trust/Verification.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/base/paymentcode/Seeds.hpp"

namespace lumvex::test
{
namespace
{
namespace wot = base::web_of_trust;
using wot::Time;
using wot::verification::Type;

auto seconds(std::int64_t s) -> Time
{
    return Time{std::chrono::microseconds{s * 1000000}};
}

class ClaimVerifications : public PaymentCodeSeeds
{
protected:
    const api::Factory& factory_{session_.ContextFactory().Self()};
    FakeNym verifier_{session_, "verifier", {{}}};
    PasswordPrompt reason_{session_.Prompt("verification")};

    // The claim of ../claim_id.py: alice@example.com, a work e-mail of the
    // nym whose id hash is 0, 1, ..., 31, valid from 1 to 2 s.
    auto Claim() const -> wot::Claim
    {
        auto hash = std::string{};

        for (auto i = 0; i < 32; ++i) { hash += static_cast<char>(i); }

        const auto nym = factory_.NymIDFromHash(
            hash, base::identifier::Algorithm::blake2b256);

        return factory_.Claim(
            wot::Claimant{std::in_place_index<0>, nym},
            wot::claim::SectionType::Communication,
            static_cast<wot::claim::Type>(28), "alice@example.com", "work", {},
            seconds(1), seconds(2), 6);
    }
};

// Pinned to Verification.known.py beside this test.
TEST_F(ClaimVerifications, ANymsAffirmVerificationOfAClaimMatchesTheKnownAnswer)
{
    const auto claim = Claim();
    ASSERT_EQ(
        claim.ID().AsHex(),
        "dde1df4785761a5e0218849482eac694c14cd241b1247fe2b123dcdc471a30a4");

    const auto verification = wot::Verification{
        lumvex::factory::Verification(
            session_.Self(), verifier_, reason_, claim.ID(), Type::Affirm,
            claim.Start(), claim.Stop(), {}, alloc_),
        {}};

    ASSERT_FALSE(verification.Internal().IsNull());
    EXPECT_EQ(
        verification.Internal().ID().AsHex(),
        "dcc9b78e567ead6525b9d65732551b2f215a16b1e0eb5e801a5649d0bbfdebe5");
    EXPECT_EQ(verification.Item().Claim(), claim.ID());
    EXPECT_NO_THROW(verification.Item().Internal().Verify(
        verifier_.ID(), verifier_.SigningKey(), alloc_));
}

TEST_F(ClaimVerifications, APaymentCodeAffirmsItsNymsClaim)
{
    const auto claim = lumvex::factory::claim_item(Claim(), alloc_);
    const auto seed = Seed("alice");

    for (const auto version : {1, 3}) {
        const auto code = lumvex::factory::PaymentCode(
            session_.Self(), seed, 0, blockchain::Type::Bitcoin,
            static_cast<base::PaymentCode::VersionNumber>(version), false, 0, 0,
            reason_, alloc_);
        ASSERT_TRUE(code.IsValid()) << version;

        const auto item = lumvex::factory::verification_item(
            session_.Self(), code.ID(), claim, code, reason_, 1, alloc_);

        EXPECT_EQ(item.Value(), Type::Affirm);
        EXPECT_EQ(item.Claim(), claim.ID());
        EXPECT_EQ(item.Begin(), claim.Start());
        EXPECT_EQ(item.End(), claim.End());
        EXPECT_TRUE(item.Superscedes().empty());
        EXPECT_EQ(
            item.ID(),
            wot::internal::Verification::CalculateID(
                session_.Self(), code.ID(), claim.ID(), 1, Type::Affirm,
                claim.Start(), claim.End(), {}, alloc_));
        EXPECT_EQ(
            item.Internal().SigningCredential(session_.Self(), alloc_),
            code.Identifier());
        EXPECT_NO_THROW(item.Internal().Verify(code.ID(), code.Key(), alloc_))
            << version;
        EXPECT_THROW(
            item.Internal().Verify(verifier_.ID(), code.Key(), alloc_),
            std::runtime_error);
    }
}
}  // namespace
}  // namespace lumvex::test
