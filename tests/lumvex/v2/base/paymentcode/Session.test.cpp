// The payment codes a session's object factory makes: Alice's published code
// read from its text, bytes and record, derived from her seed by account
// index, and given its private keys from her seed; and what each refuses.
// Codes the session reads hold the public HD key of their key and chain
// code, and a record with a path of a seed the session holds comes back with
// its private key.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lumvex/protobuf/PaymentCode.pb.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "Seeds.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/paymentcode/Session.hpp"
#include "lumvex/v2/base/paymentcode/Text.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using crypto::hd::Index;
using Version = base::PaymentCode::VersionNumber;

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
    // The HD algorithm a code of the version derives with.
    static auto AlgorithmOf(Version version) -> Algorithm
    {
        return (Version{5} == version) ? Algorithm::kestrio : Algorithm::bip32;
    }
    // The code of the version the seed derives at m/47'/0'/account'.
    auto Derive(
        const crypto::hd::Seed& seed,
        Version version,
        Index account = 0U) -> base::PaymentCode
    {
        const auto children = std::array<Index, 3>{
            47U | hardened_, 0U | hardened_, account | hardened_};
        const auto path = seed.MakePath(AlgorithmOf(version), alloc_)
                              .Extend(children, alloc_);

        return factory::PaymentCode(
            session_.Self(), seed, path, version, false, 0, 0, Reason(),
            alloc_.result);
    }
    auto PrivateRecord(const base::PaymentCode& code) const
        -> protobuf::PaymentCode
    {
        auto out = protobuf::PaymentCode{};
        code.Internal().SerializePrivate(out);

        return out;
    }
    // Whether the code's key signs and its signature verifies.
    auto Signs(const base::PaymentCode& code) const -> bool
    {
        constexpr auto data = std::string_view{"a message to sign"};
        const auto& key = code.Key();
        auto signature = std::string{};

        if (false ==
            Private(code).Sign(data, util::writer(signature), Reason())) {
            return false;
        }

        const auto hash = (Version{5} == code.Version())
                              ? key.Internal().PreferredHash()
                              : crypto::HashType::Sha256;

        return key.Internal().Verify(
            data, hash, key.DefaultSignature(), signature);
    }
};

TEST_F(SessionPaymentCodes, TextAndRecordHoldThePublicKeyOfTheirKeyAndChainCode)
{
    const auto zeros = std::string(32, '\0');

    for (const auto version :
         {Version{1}, Version{2}, Version{3}, Version{5}}) {
        SCOPED_TRACE(int{version});
        const auto derived = Derive(alice_, version);
        ASSERT_TRUE(derived.IsValid());
        const auto text = std::string{derived.AsBase58()};
        const auto binary =
            base::paymentcode::ParseBase58(session_.Self().Crypto(), text)
                .Binary();
        const auto key = std::string{binary.Xpub().Key(version)};
        const auto chaincode =
            (Version{5} == version)
                ? zeros
                : std::string{binary.Xpub().Chaincode(version)};
        ASSERT_EQ(test::Hex(key), test::Hex(derived.Key().PublicKey()));

        const auto fromText =
            factory::PaymentCode(session_.Self(), text, alloc_);
        const auto fromRecord =
            factory::PaymentCode(session_.Self(), Record(derived), alloc_);

        for (const auto* code : {&fromText, &fromRecord}) {
            const auto& hd = code->Key();
            ASSERT_TRUE(hd.IsValid());
            EXPECT_FALSE(hd.HasPrivate());
            EXPECT_EQ(
                hd.Type(), base::internal::PaymentCode::KeyAlgorithm(version));
            EXPECT_EQ(test::Hex(hd.PublicKey()), test::Hex(key));
            EXPECT_EQ(test::Hex(hd.Chaincode(Reason())), test::Hex(chaincode));
            EXPECT_EQ(code->Identifier(), derived.Identifier());
            EXPECT_FALSE(code->Path().IsValid());

            // The key is a node of the tree: its children are the derived
            // code's own public children.
            if (Version{5} != version) {
                for (const auto index : {0U, 7U}) {
                    EXPECT_EQ(
                        test::Hex(hd.ChildKey(session_.Self(), index, Reason())
                                      .PublicKey()),
                        test::Hex(
                            derived.Key()
                                .ChildKey(session_.Self(), index, Reason())
                                .PublicKey()))
                        << index;
                }
            }

            // A public key signs nothing.
            EXPECT_FALSE(Signs(*code));
        }
    }
}

TEST_F(
    SessionPaymentCodes,
    ARecordWithAPathGetsItsPrivateKeyFromTheSessionsSeed)
{
    // The fixture's seeds are stored in the session.
    ASSERT_TRUE(session_.Self().Crypto().Seed().Load(alice_.ID()).IsValid());

    for (const auto version : {Version{1}, Version{3}, Version{5}}) {
        SCOPED_TRACE(int{version});
        const auto derived = Derive(alice_, version);
        const auto record = PrivateRecord(derived);
        ASSERT_TRUE(record.has_path());

        const auto code = factory::PaymentCode(session_.Self(), record, alloc_);

        ASSERT_TRUE(code.IsValid());
        EXPECT_EQ(code, derived);
        EXPECT_EQ(code.AsBase58(), derived.AsBase58());
        EXPECT_TRUE(code.Key().HasPrivate());
        EXPECT_EQ(test::Hex(code.Key().PublicKey()), test::Hex(record.key()));
        EXPECT_EQ(code.Path().DerivedFrom(), alice_.ID());
        EXPECT_TRUE(Signs(code));

        // Its private key pays and spends as the derived code's does.
        if (Version{5} != version) {
            const auto bob = factory::PaymentCode(
                session_.Self(), Derive(bob_, version).AsBase58(), alloc_);
            EXPECT_EQ(
                test::Hex(code.Outgoing(
                                  session_.Self(), bob, 3,
                                  blockchain::Type::Bitcoin, Reason())
                              .PublicKey()),
                test::Hex(derived
                              .Outgoing(
                                  session_.Self(), bob, 3,
                                  blockchain::Type::Bitcoin, Reason())
                              .PublicKey()));
        }

        // The public record of the same code has no path and no private key.
        const auto open =
            factory::PaymentCode(session_.Self(), Record(derived), alloc_);
        EXPECT_FALSE(open.Key().HasPrivate());
    }
}

TEST_F(SessionPaymentCodes, ARecordWhosePathGivesNoKeyOfItsOwnIsRefused)
{
    // The path names a seed this wallet does not hold.
    auto missing = PrivateRecord(Derive(bob_, 3));
    auto& hash = *missing.mutable_path()->mutable_seed()->mutable_hash();
    ASSERT_FALSE(hash.empty());
    hash[0] = static_cast<char>(hash[0] ^ 0x01);
    // The path leads to Alice's second account, not to the record's key.
    auto elsewhere = PrivateRecord(Derive(alice_, 3));
    elsewhere.mutable_path()->set_child(2, 1U | hardened_);
    // The chain code is not the one the path derives.
    auto chaincode = PrivateRecord(Derive(alice_, 1));
    chaincode.set_chaincode(std::string(32, '\x01'));
    const struct
    {
        const protobuf::PaymentCode* record_;
        std::string line_;
    } cases[] = {
        {&missing, "failed to load seed"},
        {&elsewhere, "Derived public key does not match this payment code"},
        {&chaincode, "Derived chain code does not match this payment code"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.line_);
        auto out = base::PaymentCode{};
        const auto log = logged([&] {
            out = factory::PaymentCode(session_.Self(), *c.record_, alloc_);
        });

        EXPECT_FALSE(out.IsValid());
        EXPECT_EQ(out.Version(), 0);
        EXPECT_FALSE(out.Key().IsValid());
        EXPECT_THAT(log, ::testing::HasSubstr(c.line_));
    }

    // Without a session the record still reads, public, keeping its path.
    const auto read = factory::PaymentCode(
        session_.Self().Crypto(), session_.SessionFactory(), missing);
    EXPECT_TRUE(read.IsValid());
    EXPECT_FALSE(read.Key().IsValid());
    EXPECT_TRUE(read.Path().IsValid());
    EXPECT_NE(read.Path().DerivedFrom(), bob_.ID());
}

TEST_F(SessionPaymentCodes, LocatorsThroughTheSessionAndItsCryptoAgree)
{
    for (const auto version :
         {Version{1}, Version{2}, Version{3}, Version{5}}) {
        const auto code = factory::PaymentCode(
            session_.Self(), Derive(alice_, version).AsBase58(), alloc_);
        ASSERT_TRUE(code.IsValid()) << int{version};
        auto found = std::map<int, std::string>{};

        for (const auto requested : {0, 1, 2, 3, 5}) {
            SCOPED_TRACE(
                std::to_string(version) + " for " + std::to_string(requested));
            const auto asked = static_cast<Version>(requested);
            auto viaCrypto = std::string{};
            auto viaSession = std::string{};

            ASSERT_TRUE(code.Locator(
                session_.Self().Crypto(), util::writer(viaCrypto), asked));
            ASSERT_TRUE(code.Locator(
                session_.Self(), util::writer(viaSession), alloc_, asked));
            EXPECT_EQ(test::Hex(viaSession), test::Hex(viaCrypto));
            EXPECT_EQ(viaSession.size(), (Version{2} == version) ? 33U : 32U);
            found[requested] = viaSession;
        }

        // 0 asks for the code's own version; a version 2 code has one
        // locator whatever is asked, the others one per version asked.
        EXPECT_EQ(found.at(0), found.at(version)) << int{version};
        const auto distinct = std::set<std::string>{
            found.at(1), found.at(2), found.at(3), found.at(5)};
        EXPECT_EQ(distinct.size(), (Version{2} == version) ? 1U : 4U)
            << int{version};
    }

    auto none = std::string{};
    EXPECT_FALSE(base::PaymentCode::Null().Locator(
        session_.Self(), util::writer(none), alloc_));
    EXPECT_TRUE(none.empty());
}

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
