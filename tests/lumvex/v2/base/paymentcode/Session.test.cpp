// The payment codes a session's object factory makes: Alice's published code
// read from its text, bytes and record, derived from her seed by account
// index, and given its private keys from her seed; and what each refuses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lumvex/protobuf/PaymentCode.pb.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "Seeds.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"
#include "lumvex/v2/base/paymentcode/Session.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Index;

constexpr auto hardened_ = Index{0x80000000U};
constexpr auto password_ = std::string_view{"the session's password"};

auto logged(const std::function<void()>& f) -> std::string
{
    ::testing::internal::CaptureStderr();
    f();

    return ::testing::internal::GetCapturedStderr();
}

class SessionPaymentCodes : public test::PaymentCodeSeeds
{
protected:
    crypto::hd::Seed alice_{Seed("alice")};
    crypto::hd::Seed bob_{Seed("bob")};
    const std::string published_{
        vectors_.at("alice").at("payment_code").get<std::string>()};

    auto Reason() const { return session_.Prompt("derive", password_); }
    // m/47'/0'/0' below seed: the account of a Bitcoin payment code.
    auto Account(const crypto::hd::Seed& seed) -> crypto::hd::Path
    {
        const auto account = std::array<Index, 3>{
            47U | hardened_, 0U | hardened_, 0U | hardened_};

        return seed.MakePath(crypto::hd::Algorithm::bip32, alloc_)
            .Extend(account, alloc_);
    }
    auto Record(const base::PaymentCode& code) const -> protobuf::PaymentCode
    {
        auto out = protobuf::PaymentCode{};
        code.Internal().SerializePublic(out);

        return out;
    }
    static auto Private(const base::PaymentCode& code)
        -> const base::PaymentCodePrivate&
    {
        return dynamic_cast<const base::PaymentCodePrivate&>(code.Internal());
    }
};

TEST_F(SessionPaymentCodes, ReadFromTextBytesAndRecord)
{
    const auto fromText =
        factory::PaymentCode(session_.Self(), published_, alloc_);
    ASSERT_TRUE(fromText.IsValid());
    EXPECT_EQ(fromText.AsBase58(), published_);

    const auto record = Record(fromText);
    const auto fromRecord =
        factory::PaymentCode(session_.Self(), record, alloc_);
    const auto bytes = record.SerializeAsString();
    const auto fromBytes =
        factory::PaymentCodeFromProtobuf(session_.Self(), bytes, alloc_);

    EXPECT_EQ(fromRecord, fromText);
    EXPECT_EQ(fromBytes, fromText);
    EXPECT_EQ(fromBytes.AsBase58(), published_);

    // What is no code gives the blank code.
    auto bad = base::PaymentCode{};
    const auto log = logged([&] {
        bad = factory::PaymentCodeFromProtobuf(
            session_.Self(), "not a record", alloc_);
    });
    EXPECT_FALSE(bad.IsValid());
    EXPECT_THAT(log, ::testing::HasSubstr("invalid serialized payment code"));
    EXPECT_FALSE(factory::PaymentCode(session_.Self(), "PM8TJnotacode", alloc_)
                     .IsValid());
}

TEST_F(SessionPaymentCodes, NymIDOfText)
{
    const auto code = factory::PaymentCode(session_.Self(), published_, alloc_);
    const struct
    {
        std::string text_;
        base::identifier::Nym expected_;
    } cases[] = {
        {published_, code.ID()},
        {"", base::identifier::Nym{}},
        {"not a payment code", base::identifier::Nym{}},
        {published_.substr(0, published_.size() - 1), base::identifier::Nym{}},
    };

    ASSERT_FALSE(code.ID().empty());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.text_);
        EXPECT_EQ(
            factory::NymIDFromPaymentCode(session_.Self(), c.text_),
            c.expected_);
    }
}

TEST_F(SessionPaymentCodes, DerivedFromASeedByAccount)
{
    const auto code = factory::PaymentCode(
        session_.Self(), alice_, 0, blockchain::Type::Bitcoin, 1, false, 1, 1,
        Reason(), alloc_);

    ASSERT_TRUE(code.IsValid());
    EXPECT_EQ(code.AsBase58(), published_);
    EXPECT_TRUE(Private(code).Key().HasPrivate());
    EXPECT_EQ(Private(code).Path().DerivedFrom(), alice_.ID());

    const auto other = factory::PaymentCode(
        session_.Self(), alice_, 1, blockchain::Type::Bitcoin, 1, false, 1, 1,
        Reason(), alloc_);
    ASSERT_TRUE(other.IsValid());
    EXPECT_NE(other, code);
}

TEST_F(SessionPaymentCodes, DerivationFailuresGiveTheBlankCode)
{
    const struct
    {
        const crypto::hd::Seed* seed_;
        base::PaymentCode::VersionNumber version_;
        std::string line_;
    } cases[] = {
        {&alice_, 4, "unsupported version 4"},
        {&crypto::hd::Seed::Null(), 1, ""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.version_);
        auto out = base::PaymentCode{};
        const auto log = logged([&] {
            out = factory::PaymentCode(
                session_.Self(), *c.seed_, 0, blockchain::Type::Bitcoin,
                c.version_, false, 1, 1, Reason(), alloc_);
        });

        EXPECT_FALSE(out.IsValid());
        EXPECT_THAT(log, ::testing::HasSubstr(c.line_));
        EXPECT_FALSE(log.empty());
    }
}

TEST_F(SessionPaymentCodes, ARecordGetsItsPrivateKeysFromItsSeed)
{
    const auto record =
        Record(factory::PaymentCode(session_.Self(), published_, alloc_));
    const auto path = Account(alice_);
    const auto code = factory::PaymentCode(
        session_.Self(), record, alice_, path, Reason(), alloc_);

    ASSERT_TRUE(code.IsValid());
    EXPECT_EQ(code.AsBase58(), published_);
    EXPECT_TRUE(Private(code).Key().HasPrivate());

    auto bad = record;
    bad.set_version(4);
    const struct
    {
        const protobuf::PaymentCode* record_;
        const crypto::hd::Seed* seed_;
        std::string what_;
    } cases[] = {
        {&bad, &alice_, "unable deserialize payment code"},
        {&record, &crypto::hd::Seed::Null(), "unable to load seed"},
        {&record, &bob_, "unable to load private keys"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        (void)logged([&] {
            try {
                (void)factory::PaymentCode(
                    session_.Self(), *c.record_, *c.seed_,
                    Account(c.seed_->IsValid() ? *c.seed_ : alice_), Reason(),
                    alloc_);
                ADD_FAILURE() << "no exception";
            } catch (const std::invalid_argument& e) {
                EXPECT_EQ(std::string{e.what()}, c.what_);
            }
        });
    }
}
}  // namespace
