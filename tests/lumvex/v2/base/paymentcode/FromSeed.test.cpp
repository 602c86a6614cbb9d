// Payment codes made from a seed: Alice's published code from her seed, the
// other versions of her key, and the versions and flags a seed's code
// refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "lumvex/v2/crypto/hd/seed/Logged.hpp"
#include "lumvex/v2/crypto/hd/seed/Types.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using crypto::hd::Index;
using Version = base::PaymentCode::VersionNumber;

constexpr auto hardened_ = Index{0x80000000U};
constexpr auto password_ = std::string_view{"the session's password"};
// m/47'/0'/0': the account of a Bitcoin payment code.
constexpr auto account_ =
    std::array<Index, 3>{47U | hardened_, 0U | hardened_, 0U | hardened_};

class PaymentCodeFromSeed : public ::testing::Test
{
protected:
    test::FakeSession session_{};
    util::alloc::Strategy alloc_{};
    nlohmann::json vectors_ =
        test::LoadVectors("bip47/bip47_test_vectors.json");
    crypto::hd::Seed seed_{factory::SoftwareSeed(
        session_.Self(),
        crypto::hd::seed::Style::BIP39,
        crypto::hd::seed::Language::en,
        factory::Secret(
            vectors_.at("alice").at("bip39_mnemonic").get<std::string>(),
            false),
        factory::Secret("", false),
        util::Time{},
        "alice",
        false,
        session_.Prompt("import"),
        alloc_)};

    auto Path(Algorithm algorithm) -> crypto::hd::Path
    {
        return seed_.MakePath(algorithm, alloc_).Extend(account_, alloc_);
    }
    auto Make(
        Version version,
        bool bitmessage = false,
        Algorithm algorithm = Algorithm::bip32) -> base::PaymentCode
    {
        return factory::PaymentCode(
            session_.Self(), seed_, Path(algorithm), version, bitmessage, 1, 1,
            session_.Prompt("derive", password_));
    }
    auto FromText(std::string_view text) const -> base::PaymentCode
    {
        return factory::PaymentCode(
            session_.Self().Crypto(), session_.SessionFactory(), text);
    }
    static auto Private(const base::PaymentCode& code)
        -> const base::PaymentCodePrivate&
    {
        return dynamic_cast<const base::PaymentCodePrivate&>(code.Internal());
    }
};

TEST_F(PaymentCodeFromSeed, AlicesSeedGivesHerPublishedCode)
{
    const auto published =
        vectors_.at("alice").at("payment_code").get<std::string>();
    const auto code = Make(1);
    ASSERT_TRUE(code.IsValid());
    EXPECT_EQ(code.AsBase58(), published);
    EXPECT_EQ(code, FromText(published));
    EXPECT_EQ(code.Identifier(), FromText(published).Identifier());

    // The code keeps its private key and the path it was derived at; a code
    // read from text has neither.
    EXPECT_TRUE(Private(code).Key().HasPrivate());
    const auto& path = Private(code).Path();
    EXPECT_TRUE(path.IsValid());
    EXPECT_EQ(path.DerivedFrom(), seed_.ID());
    EXPECT_TRUE(std::ranges::equal(path.Children(), account_));
    EXPECT_FALSE(Private(FromText(published)).Path().IsValid());
    EXPECT_FALSE(Private(FromText(published)).Key().IsValid());

    // Version 2 shares key and chain code; version 3 has the chain code its
    // key implies, so another nym id. Each reads back from its text.
    const auto v2 = Make(2);
    const auto v3 = Make(3);
    EXPECT_EQ(v2, code);
    EXPECT_NE(v3, code);
    for (const auto* other : {&v2, &v3}) {
        ASSERT_TRUE(other->IsValid());
        const auto again = FromText(other->AsBase58());
        EXPECT_EQ(again, *other);
        EXPECT_EQ(again.Identifier(), other->Identifier());
    }

    // A version 1 code with bitmessage writes it into its text.
    const auto withBitmessage = Make(1, true);
    ASSERT_TRUE(withBitmessage.IsValid());
    EXPECT_EQ(withBitmessage, code);
    EXPECT_NE(withBitmessage.AsBase58(), published);
}

TEST_F(PaymentCodeFromSeed, VersionFiveIsAnEd25519Code)
{
    const auto code = Make(5, false, Algorithm::kestrio);
    ASSERT_TRUE(code.IsValid());
    EXPECT_EQ(code.Version(), 5U);
    EXPECT_EQ(code.AsBase58().size(), 53U);
    const auto again = FromText(code.AsBase58());
    EXPECT_EQ(again, code);
    EXPECT_EQ(again.Identifier(), code.Identifier());
    EXPECT_TRUE(Private(code).Key().HasPrivate());
}

TEST_F(PaymentCodeFromSeed, RefusedVersionsAndFlagsGiveTheBlankCode)
{
    struct Case
    {
        Version version;
        bool bitmessage;
        Algorithm algorithm;
        std::string_view logged;
    };
    for (const auto& c : {
             Case{
                 3, true, Algorithm::bip32,
                 "bitmessage not supported for version 3"},
             Case{
                 5, true, Algorithm::kestrio,
                 "bitmessage not supported for version 5"},
             Case{4, false, Algorithm::bip32, "unsupported version 4"},
             Case{0, false, Algorithm::bip32, "unsupported version 0"},
             Case{6, false, Algorithm::bip32, "unsupported version 6"},
         }) {
        auto code = base::PaymentCode{};
        const auto log = test::logged(
            [&] { code = Make(c.version, c.bitmessage, c.algorithm); });
        EXPECT_FALSE(code.IsValid()) << c.logged;
        EXPECT_TRUE(code.AsBase58().empty()) << c.logged;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
}
}  // namespace
