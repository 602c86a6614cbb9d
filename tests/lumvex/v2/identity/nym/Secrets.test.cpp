// A nym made from a seed holds private keys with chain codes. When a check of
// one of its private credentials or of the nym itself fails, the lines it
// logs, at every verbosity, carry none of those secrets: neither their bytes
// nor their hex.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/identity/Authority.hpp"
#include "lumvex/identity/Source.hpp"
#include "lumvex/identity/credential/Key.hpp"
#include "lumvex/identity/credential/Primary.hpp"
#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/v2/identity/Load.hpp"
#include "lumvex/v2/identity/credential/Credential.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"
#include "test/Hex.hpp"
#include "tests/lumvex/v2/base/paymentcode/Seeds.hpp"

namespace lumvex::identity
{
namespace
{
using crypto::asymmetric::Algorithm;

class NymSecrets : public test::PaymentCodeSeeds
{
protected:
    const PasswordPrompt reason_{session_.Prompt("test", "secrets")};

    [[nodiscard]] auto make(std::uint32_t version)
        -> std::shared_ptr<internal::Nym>
    {
        auto parameters = crypto::Parameters{
            crypto::ParameterType::secp256k1, CredentialType::HD,
            SourceType::PubKey};
        parameters.SetSeed(Seed("bob"));
        parameters.SetNym(version);
        parameters.SetNymVersion(version);

        return lumvex::factory::nym(
            session_.Self(), parameters, Type::invalid, {}, reason_, {});
    }
    [[nodiscard]] static auto first(const internal::Nym& nym)
        -> const internal::Authority&
    {
        const auto* out = static_cast<const identity::Authority*>(nullptr);
        nym.Authorities([&](const identity::Authority& item) {
            if (nullptr == out) { out = &item; }
        });
        EXPECT_NE(out, nullptr);

        return out->Internal();
    }
    // Every private key and chain code of the authority's key credentials.
    [[nodiscard]] auto secrets(const internal::Authority& authority) const
        -> std::vector<std::string>
    {
        auto out = std::vector<std::string>{};
        const auto add = [&](const credential::Key& credential) {
            for (const auto role :
                 {crypto::asymmetric::Role::Auth,
                  crypto::asymmetric::Role::Encrypt,
                  crypto::asymmetric::Role::Sign}) {
                try {
                    const auto& key =
                        credential.GetKeypair(Algorithm::Null, role)
                            .SecretKey();

                    if (false == key.IsValid()) { continue; }

                    for (const auto bytes :
                         {key.Internal().PrivateKey(reason_),
                          key.Chaincode(reason_)}) {
                        if (false == bytes.empty()) { out.emplace_back(bytes); }
                    }
                } catch (const std::out_of_range&) {
                }
            }
        };
        add(authority.PrimaryCredential());
        authority.KeyCredentials(add);

        return out;
    }
    [[nodiscard]] static auto upper(std::string in) -> std::string
    {
        for (auto& c : in) {
            if (('a' <= c) && ('f' >= c)) { c = static_cast<char>(c - 32); }
        }

        return in;
    }
    // Runs action with every level logged and answers what it wrote to
    // either stream.
    [[nodiscard]] static auto logged(const std::function<void()>& action)
        -> std::string
    {
        util::log::Buffer::SetVerbosity(5);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        action();
        auto out = ::testing::internal::GetCapturedStderr();
        out.append(::testing::internal::GetCapturedStdout());
        util::log::Buffer::SetVerbosity(0);

        return out;
    }
    static auto expect_none_of(
        const std::vector<std::string>& secrets,
        const std::string& log) -> void
    {
        for (const auto& secret : secrets) {
            const auto hex = test::Hex(secret);
            EXPECT_EQ(log.find(secret), std::string::npos) << hex;
            EXPECT_EQ(log.find(hex), std::string::npos) << hex;
            EXPECT_EQ(log.find(upper(hex)), std::string::npos) << hex;
        }
    }
};

TEST_F(NymSecrets, FailingChecksLogNoKeyBytes)
{
    for (const auto version : {6U, 7U}) {
        SCOPED_TRACE(version);
        const auto nym = make(version);
        ASSERT_TRUE(nym);
        const auto& authority = first(*nym);
        const auto keys = secrets(authority);
        ASSERT_FALSE(keys.empty());
        // Private keys and chain codes both, or the check below proves less
        // than it says.
        ASSERT_GE(keys.size(), 2U);

        auto index = protobuf::Nym{};
        ASSERT_TRUE(nym->SerializeCredentialIndex(index, Mode::Index));
        auto path = std::optional<crypto::hd::Path>{};
        auto stored = CredentialMap{};
        load_parse_credentials(session_.Self(), index, path, stored, {});
        ASSERT_FALSE(stored.empty());
        const auto& master = dynamic_cast<const credential::internal::Primary&>(
            authority.PrimaryCredential());
        const auto& masterID = master.ID();
        const auto child = [&] {
            for (const auto& [id, record] : stored) {
                if (id != masterID) { return id; }
            }

            return base::Identifier{};
        }();
        ASSERT_FALSE(child.empty());
        const auto& record = stored.at(child);
        ASSERT_TRUE(record.has_privatecredential())
            << "the stored form holds the private keys";
        ASSERT_EQ(record.signature_size(), 3);

        struct Case
        {
            std::string_view what_;
            std::function<void(protobuf::Credential&)> change_;
        };
        const auto cases = std::vector<Case>{
            {"the private self-signature",
             [](auto& in) {
                 in.mutable_signature(0)->mutable_signature()->back() ^= 0x01;
             }},
            {"the public self-signature",
             [](auto& in) {
                 in.mutable_signature(1)->mutable_signature()->back() ^= 0x01;
             }},
            {"the master's signature",
             [](auto& in) {
                 in.mutable_signature(2)->mutable_signature()->back() ^= 0x01;
             }},
            {"an empty signature",
             [](auto& in) { in.mutable_signature(0)->clear_signature(); }},
            {"a changed private key",
             [](auto& in) {
                 auto& key = *in.mutable_privatecredential()->mutable_key(0);
                 key.mutable_encryptedkey()->mutable_data()->back() ^= 0x01;
             }},
            {"a changed chain code",
             [](auto& in) {
                 auto& key = *in.mutable_privatecredential()->mutable_key(0);
                 key.mutable_chaincode()->mutable_data()->back() ^= 0x01;
             }},
        };

        for (const auto& c : cases) {
            SCOPED_TRACE(c.what_);
            auto tampered = record;
            c.change_(tampered);
            ASSERT_NE(tampered.SerializeAsString(), record.SerializeAsString());

            // The credential by itself.
            const auto credential = logged([&] {
                const auto loaded = lumvex::factory::SecondaryCredential(
                    session_.Self(), authority, nym->Source(), master,
                    tampered);
                const auto valid =
                    loaded && loaded->Validate() && loaded->Private();
                static_cast<void>(valid);
            });
            expect_none_of(keys, credential);

            // The nym whose stored credential it is.
            auto credentials = stored;
            credentials.at(child) = tampered;
            const auto whole = logged([&] {
                auto none = std::optional<crypto::hd::Path>{};
                const auto loaded = lumvex::factory::nym(
                    session_.Self(), index, {}, none, credentials, {});

                if (loaded) { static_cast<void>(loaded->VerifyPseudonym()); }
            });
            expect_none_of(keys, whole);
        }

        // A signature fault is found and logged, so the lines above were
        // written and read.
        auto tampered = record;
        tampered.mutable_signature(1)->mutable_signature()->back() ^= 0x01;
        auto credentials = stored;
        credentials.at(child) = tampered;
        const auto log = logged([&] {
            auto none = std::optional<crypto::hd::Path>{};
            EXPECT_FALSE(lumvex::factory::nym(
                session_.Self(), index, {}, none, credentials, {}));
        });
        EXPECT_FALSE(log.empty());
        expect_none_of(keys, log);
    }
}
}  // namespace
}  // namespace lumvex::identity
