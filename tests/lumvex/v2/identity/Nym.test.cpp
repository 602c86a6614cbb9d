// The nym handle: the blank nym, shared implementations, ordering by id,
// what the handle hands on to its nym, and the signature check that clears
// the caller's signature bytes.

#include <gtest/gtest.h>

#include <compare>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "FakeSession.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/identity/Source.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"

namespace lumvex::identity
{
namespace
{
using crypto::asymmetric::Algorithm;

// Answers with what it was asked, so that the handle's forwarding shows.
class Recording final : public internal::Nym
{
public:
    mutable std::optional<bool> allow_equal_{};
    mutable std::optional<NymCapability> capability_{};
    mutable std::optional<Algorithm> algorithm_{};
    mutable std::string preimage_{};

    [[nodiscard]] auto Alias() const -> std::string final { return "alias"; }
    [[nodiscard]] auto HasCapability(NymCapability capability) const noexcept
        -> bool final
    {
        capability_ = capability;

        return NymCapability::SignMessage == capability;
    }
    [[nodiscard]] auto Name() const -> std::string final { return "name"; }
    [[nodiscard]] auto PublicKey(
        NymCapability capability,
        std::optional<Algorithm> algorithm) const noexcept
        -> const crypto::asymmetric::Key& final
    {
        capability_ = capability;
        algorithm_ = algorithm;

        return crypto::asymmetric::Key::Null();
    }
    [[nodiscard]] auto Revision() const noexcept -> std::uint64_t final
    {
        return 42;
    }
    [[nodiscard]] auto SelectLocalPaymentCode(
        blockchain::type::Type,
        const base::PaymentCode&,
        bool allowEqual,
        const PasswordPrompt&,
        util::alloc::Strategy alloc) const noexcept(false)
        -> base::PaymentCode final
    {
        allow_equal_ = allowEqual;

        return base::PaymentCode{alloc.result};
    }
    [[nodiscard]] auto SignProtobuf(
        ReadView preimage,
        Writer&&,
        const PasswordPrompt&,
        util::alloc::Strategy) const noexcept -> bool final
    {
        preimage_ = preimage;

        return true;
    }
    [[nodiscard]] auto VerifyPseudonym() const noexcept -> bool final
    {
        return true;
    }
};

TEST(NymHandle, TheBlankNymAnswersEmpty)
{
    const auto& blank = Nym::Null();

    EXPECT_FALSE(blank.IsValid());
    EXPECT_EQ(blank.ID(), base::identifier::Nym::Null());
    EXPECT_TRUE(blank.ID().empty());
    EXPECT_EQ(blank.Name(), "");
    EXPECT_EQ(blank.Alias(), "");
    EXPECT_EQ(blank.Revision(), 0u);
    EXPECT_EQ(
        &blank.PublicKey(NymCapability::SignMessage),
        &crypto::asymmetric::Key::Null());
    EXPECT_EQ(
        &blank.SecretKey(NymCapability::EncryptMessage, Algorithm::ED25519),
        &crypto::asymmetric::Key::Null());
    EXPECT_FALSE(blank.HasCapability(NymCapability::SignMessage));
    EXPECT_FALSE(blank.VerifyPseudonym());
    EXPECT_FALSE(blank.CompareID(base::identifier::Nym::Null()));
    EXPECT_EQ(&blank.Source(), &Source::Blank());
    EXPECT_EQ(blank.Source().Type(), SourceType::Error);
    EXPECT_TRUE(blank.Source().NymID().empty());
    EXPECT_EQ(&blank.Source().Path(), &crypto::hd::Path::Null());
    EXPECT_EQ(&blank.Source().PaymentCode(), &base::PaymentCode::Null());

    auto visited = 0;
    blank.Authorities([&](const auto&) { ++visited; });
    EXPECT_EQ(visited, 0);

    auto bytes = std::string{};
    EXPECT_FALSE(blank.Serialize(util::writer(bytes)));
    EXPECT_TRUE(bytes.empty());

    const auto& imp = blank.Internal();
    EXPECT_TRUE(imp.AlternateIDs().empty());
    EXPECT_EQ(imp.Version(), 0u);
    EXPECT_EQ(imp.ContactDataVersion(), 0u);
    EXPECT_TRUE(imp.EncryptionTargets().first.empty());
    EXPECT_TRUE(imp.EncryptionTargets().second.empty());
    EXPECT_TRUE(imp.Contracts({}, false).empty());
    EXPECT_TRUE(imp.SocialMediaProfileTypes().empty());
    EXPECT_EQ(imp.BestEmail(), "");
}

TEST(NymHandle, VersionsFollowTheVersionTables)
{
    EXPECT_EQ(Nym::DefaultVersion(), 6u);
    EXPECT_EQ(Nym::MaxVersion(), 7u);
}

TEST(NymHandle, CopiesShareOneNymAndOrderByID)
{
    auto session = test::FakeSession{};
    const auto alice = test::FakeNym{session, "alice", {{Algorithm::ED25519}}};
    const auto bob = test::FakeNym{session, "bob", {}};
    const Nym copy = alice;
    auto moved = Nym{copy};
    const auto taken = Nym{std::move(moved)};

    EXPECT_EQ(&copy.Internal(), &alice.Internal());
    EXPECT_EQ(&taken.Internal(), &alice.Internal());
    EXPECT_TRUE(copy.IsValid());
    EXPECT_EQ(copy <=> alice, std::strong_ordering::equal);
    EXPECT_EQ(
        alice <=> bob, alice.ID().Bytes() < bob.ID().Bytes()
                           ? std::strong_ordering::less
                           : std::strong_ordering::greater);
    // A blank nym orders by the null id, before every real one.
    EXPECT_EQ(Nym{} <=> alice, std::strong_ordering::less);
    EXPECT_EQ(Nym{} <=> Nym::Null(), std::strong_ordering::equal);

    auto assigned = Nym{};
    assigned = bob;
    EXPECT_EQ(&assigned.Internal(), &bob.Internal());
}

TEST(NymHandle, OperationsReachTheNymBehindTheHandle)
{
    auto session = test::FakeSession{};
    const auto reason = session.Prompt("test", "nym");
    const auto imp = std::make_shared<Recording>();
    const auto nym = Nym{imp};

    EXPECT_EQ(nym.Alias(), "alias");
    EXPECT_EQ(nym.Name(), "name");
    EXPECT_EQ(nym.Revision(), 42u);
    EXPECT_TRUE(nym.VerifyPseudonym());
    EXPECT_TRUE(nym.HasCapability(NymCapability::SignMessage));
    EXPECT_FALSE(nym.HasCapability(NymCapability::SignContract));
    EXPECT_EQ(imp->capability_, NymCapability::SignContract);

    static_cast<void>(
        nym.PublicKey(NymCapability::EncryptMessage, Algorithm::Secp256k1));
    EXPECT_EQ(imp->capability_, NymCapability::EncryptMessage);
    EXPECT_EQ(imp->algorithm_, Algorithm::Secp256k1);

    // The handle never lets a nym pick a code equal to the remote one.
    static_cast<void>(nym.SelectLocalPaymentCode(
        blockchain::Type::UnitTest, base::PaymentCode::Null(), reason));
    EXPECT_EQ(imp->allow_equal_, false);

    auto signature = std::string{};
    EXPECT_TRUE(
        nym.SignSerialized("preimage", util::writer(signature), reason, {}));
    EXPECT_EQ(imp->preimage_, "preimage");

    // What Recording leaves alone answers blank.
    EXPECT_FALSE(nym.IsValid());
}

TEST(NymHandle, CheckingASignatureClearsTheCallersSignatureBytes)
{
    auto record = protobuf::Signature{};
    record.set_version(2);
    record.set_signature("signature bytes");

    EXPECT_FALSE(Nym::Null().Internal().Verify(record, record));
    EXPECT_FALSE(record.has_signature());
    EXPECT_EQ(record.version(), 2u);
}

TEST(NymHandleDeathTest, AHandleOfNothingEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    EXPECT_DEATH(
        { static_cast<void>(Nym{std::shared_ptr<internal::Nym>{}}); },
        "assertion failure");
}
}  // namespace
}  // namespace lumvex::identity
