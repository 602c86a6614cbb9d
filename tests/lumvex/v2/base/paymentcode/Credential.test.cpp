// A payment code as the source of a nym: it signs the public form of the
// nym's master credential, and the signature is checked on the records
// alone. The master credential is a test double that hands out a record.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory_resource>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "Seeds.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"
#include "lumvex/v2/base/paymentcode/Session.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "lumvex/v2/crypto/hd/seed/Logged.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/protobuf/syntax/CredentialRecords.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using crypto::hd::Index;
using Version = base::PaymentCode::VersionNumber;

constexpr auto hardened_ = Index{0x80000000U};
constexpr auto account_ =
    std::array<Index, 3>{47U | hardened_, 0U | hardened_, 0U | hardened_};

// A master credential that hands out a fixed record, or none, and notes the
// form it was asked for.
class MasterCredential final : public identity::internal::Credential
{
public:
    protobuf::Credential record_{};
    bool serializes_{true};
    mutable std::vector<std::pair<bool, bool>> asked_{};

    auto Serialize(protobuf::Credential& out, bool asPrivate, bool asSigned)
        const noexcept -> bool final
    {
        asked_.emplace_back(asPrivate, asSigned);

        if (false == serializes_) { return false; }

        out = record_;

        return true;
    }
};

class PaymentCodeCredential : public test::PaymentCodeSeeds
{
protected:
    crypto::hd::Seed alice_{Seed("alice")};
    crypto::hd::Seed bob_{Seed("bob")};

    auto Path(const crypto::hd::Seed& seed) -> crypto::hd::Path
    {
        return seed.MakePath(Algorithm::bip32, alloc_).Extend(account_, alloc_);
    }
    auto Make(Version version, const crypto::hd::Seed& seed)
        -> base::PaymentCode
    {
        return factory::PaymentCode(
            session_.Self(), seed, Path(seed), version, false, 0, 0, Reason());
    }
    auto Reason() const -> PasswordPrompt { return session_.Prompt("sign"); }
    auto FromText(std::string_view text) const -> base::PaymentCode
    {
        return factory::PaymentCode(
            session_.Self().Crypto(), session_.SessionFactory(), text);
    }
    // The code read from its text through the session.
    auto SessionText(std::string_view text) -> base::PaymentCode
    {
        return factory::PaymentCode(session_.Self(), text, alloc_);
    }
    // The public, unsigned record of a master credential whose nym comes
    // from the code and whose proof is the source's signature. Payment codes
    // above version 1 need the record versions of a version 7 credential.
    static auto Master(const base::PaymentCode& code) -> protobuf::Credential
    {
        const auto version = (1U == code.Version()) ? 1U : 7U;
        auto out = protobuf::test::master_credential(
            version, protobuf::KEYMODE_PUBLIC,
            protobuf::SOURCEPROOFTYPE_SIGNATURE);
        out.clear_signature();
        auto& source = *out.mutable_masterdata()->mutable_source();
        source.set_type(protobuf::SOURCETYPE_BIP47);
        code.Internal().SerializePublic(*source.mutable_paymentcode());

        return out;
    }
    auto Verify(
        const base::PaymentCode& code,
        const protobuf::Credential& credential,
        const protobuf::Signature& signature) const -> bool
    {
        return code.Internal().Verify(session_.Self(), credential, signature);
    }
};

TEST_F(PaymentCodeCredential, ASignedMasterCredentialVerifies)
{
    for (const auto version : {Version{1}, Version{2}, Version{3}}) {
        SCOPED_TRACE(int{version});
        const auto code = Make(version, alice_);
        ASSERT_TRUE(code.IsValid());
        auto master = MasterCredential{};
        master.record_ = Master(code);
        auto signature = protobuf::Signature{};
        ASSERT_TRUE(code.Internal().Sign(master, signature, Reason()));

        // Signed over the public form without signatures, in the source's
        // name and role.
        EXPECT_EQ(
            master.asked_,
            (std::vector<std::pair<bool, bool>>{{false, false}}));
        EXPECT_EQ(signature.role(), protobuf::SIGROLE_NYMIDSOURCE);
        EXPECT_EQ(
            session_.SessionFactory().Identifier(signature.credentialid()),
            code.ID());
        EXPECT_FALSE(signature.signature().empty());

        // The code read from its text holds no private key and checks the
        // signature all the same.
        EXPECT_TRUE(Verify(code, master.record_, signature));
        EXPECT_TRUE(
            Verify(FromText(code.AsBase58()), master.record_, signature));

        // So does the code the session reads, with the public key it holds.
        const auto read = SessionText(code.AsBase58());
        ASSERT_TRUE(read.Key().IsValid());
        EXPECT_FALSE(read.Key().HasPrivate());
        EXPECT_TRUE(Verify(read, master.record_, signature));
    }
}

TEST_F(PaymentCodeCredential, AChangedRecordOrSignatureDoesNotVerify)
{
    const auto code = Make(3, alice_);
    auto master = MasterCredential{};
    master.record_ = Master(code);
    auto signature = protobuf::Signature{};
    ASSERT_TRUE(code.Internal().Sign(master, signature, Reason()));
    ASSERT_TRUE(Verify(code, master.record_, signature));

    using Change = void (*)(protobuf::Credential&, protobuf::Signature&);
    const auto changes = std::vector<std::pair<std::string_view, Change>>{
        {"another nym id",
         [](auto& credential, auto&) {
             credential.mutable_nymid()->set_hash(std::string(32, 'o'));
         }},
        {"another credential id",
         [](auto& credential, auto&) {
             credential.mutable_id()->set_hash(std::string(32, 'o'));
         }},
        {"one signature byte",
         [](auto&, auto& sig) {
             auto bytes = sig.signature();
             bytes.back() = static_cast<char>(bytes.back() ^ 0x01);
             sig.set_signature(bytes);
         }},
        {"the signature's role",
         [](auto&, auto& sig) {
             sig.set_role(protobuf::SIGROLE_PUBCREDENTIAL);
         }},
        {"the signer named",
         [](auto&, auto& sig) {
             sig.mutable_credentialid()->set_hash(std::string(32, 'o'));
         }},
    };

    // Neither the code with its private key nor the one the session reads
    // from its text accepts a change.
    const auto read = SessionText(code.AsBase58());
    ASSERT_TRUE(read.Key().IsValid());
    ASSERT_TRUE(Verify(read, master.record_, signature));

    for (const auto& [name, change] : changes) {
        auto credential = master.record_;
        auto changed = signature;
        change(credential, changed);
        EXPECT_FALSE(Verify(code, credential, changed)) << name;
        EXPECT_FALSE(Verify(read, credential, changed)) << name;
    }
}

TEST_F(PaymentCodeCredential, OnlyTheSourceOfAWellFormedMasterVerifies)
{
    const auto alice = Make(1, alice_);
    const auto bob = Make(1, bob_);
    auto master = MasterCredential{};
    master.record_ = Master(alice);
    auto signature = protobuf::Signature{};
    ASSERT_TRUE(alice.Internal().Sign(master, signature, Reason()));

    const auto syntax = std::string_view{"Invalid master credential syntax."};
    const auto source =
        std::string_view{"Master credential was not derived from this source."};
    const auto withPubkeySource = [&] {
        auto out = master.record_;
        *out.mutable_masterdata()->mutable_source() =
            protobuf::test::master_credential().masterdata().source();

        return out;
    }();
    const auto signedRecord = [&] {
        auto out = master.record_;
        *out.add_signature() = signature;

        return out;
    }();
    const auto childRecord = protobuf::test::child_credential();
    const auto privateRecord = [&] {
        auto out = protobuf::test::master_credential(
            1, protobuf::KEYMODE_PRIVATE, protobuf::SOURCEPROOFTYPE_SIGNATURE);
        *out.mutable_masterdata()->mutable_source() =
            master.record_.masterdata().source();

        return out;
    }();
    const auto cases = std::vector<std::tuple<
        std::string_view, const base::PaymentCode*, const protobuf::Credential*,
        std::string_view>>{
        {"a public-key source", &alice, &withPubkeySource, source},
        {"another code", &bob, &master.record_, source},
        {"a child credential", &alice, &childRecord, syntax},
        {"a private master", &alice, &privateRecord, syntax},
    };

    for (const auto& [name, code, credential, message] : cases) {
        const auto log = test::logged([&] {
            EXPECT_FALSE(Verify(*code, *credential, signature)) << name;
        });
        EXPECT_NE(log.find(message), std::string::npos) << name << ": " << log;
    }

    // The signature checks records without signatures; with its signature
    // already in the record the preimage differs.
    EXPECT_FALSE(Verify(alice, signedRecord, signature));
    EXPECT_FALSE(Verify(base::PaymentCode::Null(), master.record_, signature));
}

TEST_F(PaymentCodeCredential, NoSignatureWithoutAKeyOrARecord)
{
    const auto code = Make(1, alice_);
    auto master = MasterCredential{};
    master.record_ = Master(code);
    auto signature = protobuf::Signature{};

    // Read from text the code has no private key.
    EXPECT_FALSE(
        FromText(code.AsBase58()).Internal().Sign(master, signature, Reason()));
    EXPECT_FALSE(
        base::PaymentCode::Null().Internal().Sign(master, signature, Reason()));

    master.serializes_ = false;
    const auto log = test::logged([&] {
        EXPECT_FALSE(code.Internal().Sign(master, signature, Reason()));
    });
    EXPECT_NE(log.find("Failed to serialize credential"), std::string::npos)
        << log;
}

TEST_F(PaymentCodeCredential, TheHandleAnswersItsKeyAndPath)
{
    const auto code = Make(1, alice_);
    const auto& imp =
        dynamic_cast<const base::PaymentCodePrivate&>(code.Internal());
    EXPECT_EQ(&code.Key(), &imp.Key());
    EXPECT_TRUE(code.Key().HasPrivate());
    EXPECT_EQ(code.Path().DerivedFrom(), alice_.ID());
    EXPECT_TRUE(std::ranges::equal(code.Path().Children(), account_));

    // A copy on another resource keeps both.
    auto resource = std::pmr::monotonic_buffer_resource{};
    const auto copy = base::PaymentCode{code, &resource};
    EXPECT_TRUE(copy.Key().HasPrivate());
    EXPECT_EQ(copy.Key().PublicKey(), code.Key().PublicKey());
    EXPECT_EQ(copy.Path().DerivedFrom(), alice_.ID());
    EXPECT_TRUE(std::ranges::equal(copy.Path().Children(), account_));

    // Read from text a code has neither; the blank code answers the blanks.
    const auto text = FromText(code.AsBase58());
    EXPECT_FALSE(text.Key().IsValid());
    EXPECT_FALSE(text.Path().IsValid());
    EXPECT_EQ(
        &base::PaymentCode::Null().Key(),
        &crypto::asymmetric::key::HD::Blank());
    EXPECT_EQ(&base::PaymentCode::Null().Path(), &crypto::hd::Path::Null());
}
}  // namespace
