#pragma once

// What the key model's tests share: a minimal secp256k1 key class over the
// model, private key 1 with its public key, and a fixture with a session,
// its secp256k1 provider, a prompt and a symmetric key.

#include <gtest/gtest.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "FakeSession.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/KeyPrivate.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "test/Hex.hpp"

namespace lumvex::test::keys
{
namespace asymmetric = lumvex::crypto::asymmetric;
namespace protobuf = lumvex::protobuf;
using asymmetric::Algorithm;
using asymmetric::Capability;
using asymmetric::KeyPrivate;
using asymmetric::Role;
using asymmetric::Subtype;
using lumvex::ReadView;
using lumvex::VersionNumber;
using lumvex::crypto::HashType;
using lumvex::crypto::SignatureFormat;
using lumvex::crypto::SignatureRole;

constexpr auto test_capabilities_ =
    std::array{Capability::Sign, Capability::Authenticate};
constexpr auto password_ = std::string_view{"the session's password"};

// The smallest key class: secp256k1 arithmetic through the model alone.
class TestKey final : public KeyPrivate
{
public:
    // From material; every given piece is encrypted under key at once.
    TestKey(
        const lumvex::api::Session& api,
        const lumvex::crypto::provider::Asymmetric& provider,
        ReadView privateKey,
        ReadView publicKey,
        ReadView chaincode,
        ReadView witness,
        std::optional<lumvex::crypto::hd::Path> path,
        std::optional<lumvex::crypto::hd::Fingerprint> parent,
        asymmetric::KeyStrength strength,
        VersionNumber version,
        const lumvex::crypto::symmetric::Key& key,
        const lumvex::PasswordPrompt& reason,
        bool encrypt = true)
        : asymmetric::internal::Key(allocator_type{})
        , KeyPrivate(
              api,
              provider,
              Algorithm::Secp256k1,
              test_capabilities_,
              Subtype::none,
              strength,
              Role::Sign,
              true,
              !privateKey.empty(),
              version,
              ByteArray{publicKey},
              std::move(path),
              parent,
              [&, encrypt](auto&, auto&) -> EncryptedKey {
                  if (!encrypt) { return {}; }

                  return encrypt_key(privateKey, true, key, reason);
              },
              [&] { return lumvex::factory::Secret(privateKey, true); },
              [&](auto&) -> std::optional<Ciphertext> {
                  if (witness.empty()) { return std::nullopt; }

                  return encrypt_witness(witness, true, key, reason);
              },
              [&] { return lumvex::factory::Secret(witness, true); },
              {},
              {},
              [&](auto&) -> std::optional<Ciphertext> {
                  if (chaincode.empty()) { return std::nullopt; }

                  return encrypt_chaincode(chaincode, false, key, reason);
              },
              [&] { return lumvex::factory::Secret(chaincode, true); },
              allocator_type{})
    {
    }
    // A new random key.
    TestKey(
        const lumvex::api::Session& api,
        const lumvex::crypto::provider::Asymmetric& provider,
        VersionNumber version,
        const lumvex::crypto::symmetric::Key& key,
        const lumvex::PasswordPrompt& reason)
        : asymmetric::internal::Key(allocator_type{})
        , KeyPrivate(
              api,
              provider,
              Algorithm::Secp256k1,
              test_capabilities_,
              Subtype::none,
              0,
              Role::Sign,
              version,
              std::nullopt,
              std::nullopt,
              [&](auto& pub, auto& priv) {
                  return create_key(
                      key, provider, lumvex::crypto::Parameters{},
                      Subtype::none, Role::Sign, pub.WriteInto(),
                      priv.WriteInto(Secret::Mode::Bytes), priv,
                      lumvex::Writer{}, reason);
              },
              {},
              {},
              {},
              allocator_type{})
    {
    }
    // A stored key.
    TestKey(
        const lumvex::api::Session& api,
        const lumvex::crypto::provider::Asymmetric& provider,
        const protobuf::AsymmetricKey& record)
        : asymmetric::internal::Key(allocator_type{})
        , KeyPrivate(
              api,
              provider,
              record,
              test_capabilities_,
              deserialize_path(api, record, allocator_type{}),
              deserialize_parent(record, allocator_type{}),
              [&](auto&, auto&) -> EncryptedKey {
                  if (!record.has_encryptedkey()) { return {}; }

                  return std::make_unique<const Ciphertext>(
                      record.encryptedkey());
              },
              [&](auto&) { return deserialize_witness(record); },
              [&](auto&) { return deserialize_scalar(record); },
              [&](auto&) { return deserialize_chaincode(record); },
              allocator_type{})
    {
    }
    TestKey(const TestKey& rhs, allocator_type alloc)
        : asymmetric::internal::Key(alloc)
        , KeyPrivate(rhs, alloc)
    {
    }

    // A public key of any algorithm with no capabilities of its own.
    TestKey(
        const lumvex::api::Session& api,
        const lumvex::crypto::provider::Asymmetric& provider,
        Algorithm type,
        ReadView publicKey)
        : asymmetric::internal::Key(allocator_type{})
        , KeyPrivate(
              api,
              provider,
              type,
              {},
              Subtype::none,
              0,
              Role::Auth,
              true,
              false,
              2,
              ByteArray{publicKey},
              std::nullopt,
              std::nullopt,
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              {},
              allocator_type{})
    {
    }
    // The same key with only another public key.
    TestKey(const TestKey& rhs, ReadView publicKey)
        : asymmetric::internal::Key(allocator_type{})
        , KeyPrivate(rhs, publicKey, allocator_type{})
    {
    }
    // The same key under another subtype with another private key.
    TestKey(
        const TestKey& rhs,
        asymmetric::Subtype subtype,
        ReadView privateKey)
        : asymmetric::internal::Key(allocator_type{})
        , KeyPrivate(
              rhs,
              subtype,
              ByteArray{rhs.PublicKey()},
              lumvex::factory::Secret(privateKey, true),
              lumvex::factory::Secret(0),
              lumvex::factory::Secret(0),
              lumvex::factory::Secret(0),
              std::nullopt,
              std::nullopt,
              allocator_type{})
    {
    }

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> lumvex::util::pmr::unique_ptr<asymmetric::internal::Key> final
    {
        return lumvex::util::pmr::unique_ptr<asymmetric::internal::Key>{
            lumvex::util::pmr::construct<TestKey>(alloc, *this, alloc)};
    }
    [[nodiscard]] auto get_deleter() noexcept
        -> lumvex::util::alloc::Delete final
    {
        return lumvex::util::pmr::Deleter::Factory(this);
    }
};

inline auto handle(TestKey* imp) -> asymmetric::Key
{
    return asymmetric::Key{
        lumvex::util::pmr::unique_ptr<asymmetric::internal::Key>{imp},
        {}};
}

template <typename... Args>
auto make(Args&&... args) -> asymmetric::Key
{
    return handle(lumvex::util::pmr::construct<TestKey>(
        asymmetric::Key::allocator_type{}, std::forward<Args>(args)...));
}

// Private key 1 and its compressed public key.
inline const auto one_ = lumvex::test::UnhexString(
    "0000000000000000000000000000000000000000000000000000000000000001");
inline const auto one_public_ = lumvex::test::UnhexString(
    "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798");
inline const auto chaincode_ = std::string(32, '\x07');
inline const auto witness_ = std::string(32, '\x09');

class AsymmetricKeyModel : public ::testing::Test
{
protected:
    lumvex::test::FakeSession session_{
        lumvex::test::FakeSession::Callback::Answer, password_};
    const lumvex::api::Session& api_{session_.Self()};
    const lumvex::crypto::provider::Asymmetric& provider_{
        session_.Context().AsymmetricProvider(
            Algorithm::Secp256k1,
            Subtype::none)};
    lumvex::PasswordPrompt reason_{session_.Prompt("test", password_)};
    lumvex::crypto::symmetric::Key key_{api_.Crypto().Symmetric().Key(reason_)};

    auto path() const -> lumvex::crypto::hd::Path
    {
        auto strategy = lumvex::util::alloc::Strategy{};
        const auto children = std::array<lumvex::crypto::hd::Index, 3>{
            0x8000002CU, 0x80000000U, 5U};

        return lumvex::factory::HDPath(
            api_.Factory().SeedIDFromPreimage("seed"),
            lumvex::crypto::hd::Algorithm::bip32, children, strategy);
    }
    auto material(VersionNumber version, bool encrypt = true) const
        -> asymmetric::Key
    {
        return make(
            api_, provider_, one_, one_public_, chaincode_, witness_, path(),
            0x01020304U, 256, version, key_, reason_, encrypt);
    }
    auto stored(const protobuf::AsymmetricKey& record) const -> asymmetric::Key
    {
        return make(api_, provider_, record);
    }
    static auto serialize(const asymmetric::Key& key) -> protobuf::AsymmetricKey
    {
        auto out = protobuf::AsymmetricKey{};
        EXPECT_TRUE(key.Internal().Serialize(out));

        return out;
    }
};

}  // namespace lumvex::test::keys
