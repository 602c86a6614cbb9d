// What the blank elliptic-curve, HD, secp256k1 and Ed25519 keys answer to the
// operations their classes add: nothing derives, signs or serialises, and the
// views and moves between the handles keep or hand back their implementation.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <utility>

#include "FakeSession.hpp"
#include "lumvex/crypto/asymmetric/key/Ed25519.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Ed25519.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Secp256k1.internal.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

namespace
{
using namespace lumvex;
namespace key = crypto::asymmetric::key;
using crypto::HashType;

class BlankKeyClasses : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    PasswordPrompt reason_{session_.Prompt("blank keys", "password")};
    std::array<std::byte, 64> tweak_{};
};

TEST_F(BlankKeyClasses, EllipticCurveKeysNeitherSignNorTweak)
{
    std::pmr::monotonic_buffer_resource resource{};
    const auto& blank = key::internal::EllipticCurve::Null();
    EXPECT_TRUE(blank.IsEC());
    EXPECT_FALSE(blank.IsHD());
    EXPECT_EQ(&blank.ECDSA(), &crypto::provider::EllipticCurve::Null());

    auto r = std::string{};
    auto s = std::string{};
    auto v = std::string{};
    EXPECT_FALSE(blank.SignRecoverable(
        HashType::Sha256, "preimage", reason_, util::writer(r), util::writer(s),
        util::writer(v)));
    EXPECT_TRUE(r.empty() && s.empty() && v.empty());
    EXPECT_FALSE(blank.VerifyRecoverable(HashType::Sha256, "p", "signature"));
    EXPECT_FALSE(blank.VerifyRecoverable(HashType::Sha256, "p", "r", "s", "v"));

    const auto priv = blank.IncrementPrivate("tweak", reason_, &resource);
    EXPECT_FALSE(priv.IsValid());
    EXPECT_EQ(priv.get_allocator().resource(), &resource);
    const auto pub = blank.IncrementPublic("tweak", &resource);
    EXPECT_FALSE(pub.IsValid());
    EXPECT_EQ(pub.get_allocator().resource(), &resource);

    // The handle forwards to the implementation.
    EXPECT_FALSE(key::EllipticCurve::Blank()
                     .IncrementPublic("tweak", &resource)
                     .IsValid());
    EXPECT_EQ(key::EllipticCurve::DefaultVersion(), 2U);
    EXPECT_EQ(key::EllipticCurve::MaxVersion(), 2U);
}

TEST_F(BlankKeyClasses, HDKeysDeriveAndWriteNothing)
{
    const auto& blank = key::internal::HD::Null();
    EXPECT_TRUE(blank.IsEC());
    EXPECT_TRUE(blank.IsHD());
    EXPECT_FALSE(blank.Seed().IsValid());

    auto text = std::string{};
    EXPECT_FALSE(blank.Xprv(reason_, util::writer(text)));
    EXPECT_FALSE(blank.Xpub(reason_, util::writer(text)));
    EXPECT_TRUE(text.empty());

    const auto child =
        key::HD::Blank().ChildKey(session_.Self(), 0x80000000, reason_);
    EXPECT_FALSE(child.IsValid());
}

TEST_F(BlankKeyClasses, Secp256k1KeysHaveNoUncompressedForm)
{
    EXPECT_TRUE(key::Secp256k1::Blank().UncompressedPubkey().empty());
    auto alloc = util::alloc::Strategy{};
    const auto compressed = key::internal::Secp256k1::Null().OBPP5Compress(
        session_.Self(), reason_, alloc);
    EXPECT_FALSE(compressed.IsValid());
}

TEST_F(BlankKeyClasses, Ed25519KeysRefuseToTweakAndExpandToBlank)
{
    const auto& blank = key::internal::Ed25519::Null();
    auto alloc = util::alloc::Strategy{};
    EXPECT_FALSE(blank.Expand(reason_, {}).IsValid());

    for (const auto isPrivate : {true, false}) {
        try {
            if (isPrivate) {
                (void)blank.TweakPrivate(tweak_, reason_, alloc);
            } else {
                (void)blank.TweakPublic(tweak_, alloc);
            }
            ADD_FAILURE() << "a blank key tweaked";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "incorrect key type");
        }
    }
}

TEST_F(BlankKeyClasses, MovingToAnHDHandleKeepsANonHDImplementation)
{
    std::pmr::monotonic_buffer_resource resource{};
    auto ec = key::EllipticCurve{&resource};
    const auto* imp = &ec.Internal();
    auto hd = std::move(ec).AsHd();
    EXPECT_FALSE(hd.IsValid());
    EXPECT_TRUE(hd.Internal().IsHD());
    EXPECT_EQ(hd.get_allocator().resource(), &resource);
    // The elliptic-curve key was not an HD key: it keeps what it had.
    EXPECT_EQ(&ec.Internal(), imp);

    auto secp = key::Secp256k1{&resource};
    const auto* secpImp = &secp.Internal();
    auto moved = key::EllipticCurve{std::move(secp), &resource};
    auto asHd = std::move(moved).AsHd();
    EXPECT_EQ(&asHd.Internal(), secpImp);
    EXPECT_EQ(&asHd.AsSecp256k1(), &asHd.Internal().AsSecp256k1Public());
}
}  // namespace
