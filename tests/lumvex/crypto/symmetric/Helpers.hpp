#pragma once

// What the symmetric-key tests share: a session whose callback refuses (so
// a key that asks for a password it was not given fails), the provider the
// keys use, and the wrapping computed with libsodium alone, to check the
// records against an implementation other than ours.

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "crypto/symmetric/Factory.hpp"
#include "crypto/symmetric/Key.internal.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/v2/crypto/provider/Symmetric.hpp"

namespace lumvex::test
{
using crypto::symmetric::Algorithm;
using crypto::symmetric::Source;
using SymmetricKey = crypto::symmetric::Key;

// Everything written to standard error while f runs.
inline auto logged(const std::function<void()>& f) -> std::string
{
    ::testing::internal::CaptureStderr();
    f();

    return ::testing::internal::GetCapturedStderr();
}

inline auto secret(std::string_view bytes) -> base::Secret
{
    return lumvex::factory::Secret(bytes, true);
}

inline auto text(const base::Secret& value) -> std::string
{
    return std::string{value.Bytes()};
}

// The wrapping key of a stored key: Argon2i (version 1.3) over the password
// and the record's salt, 3 passes, 8 MiB, one lane, 32 bytes.
inline auto wrapping_key(std::string_view password, std::string_view salt)
    -> std::optional<std::array<unsigned char, 32>>
{
    if ((0 > ::sodium_init()) || (crypto_pwhash_SALTBYTES != salt.size())) {
        return std::nullopt;
    }

    auto out = std::array<unsigned char, 32>{};

    if (0 != ::crypto_pwhash(
                 out.data(), out.size(), password.data(), password.size(),
                 reinterpret_cast<const unsigned char*>(salt.data()), 3,
                 8388608, crypto_pwhash_ALG_ARGON2I13)) {
        return std::nullopt;
    }

    return out;
}

// The key material inside a stored record, opened with libsodium.
inline auto open_record(
    const protobuf::SymmetricKey& record,
    std::string_view password) -> std::optional<std::string>
{
    const auto wrapping = wrapping_key(password, record.salt());
    const auto& sealed = record.key();

    if (!wrapping ||
        (crypto_aead_chacha20poly1305_IETF_NPUBBYTES != sealed.iv().size())) {
        return std::nullopt;
    }

    auto out = std::string(sealed.data().size(), '\0');
    const auto opened =
        0 == ::crypto_aead_chacha20poly1305_ietf_decrypt_detached(
                 reinterpret_cast<unsigned char*>(out.data()), nullptr,
                 reinterpret_cast<const unsigned char*>(sealed.data().data()),
                 sealed.data().size(),
                 reinterpret_cast<const unsigned char*>(sealed.tag().data()),
                 nullptr, 0,
                 reinterpret_cast<const unsigned char*>(sealed.iv().data()),
                 wrapping->data());

    if (!opened) { return std::nullopt; }

    return out;
}

struct Keys : public ::testing::Test
{
    FakeSession session{FakeSession::Callback::Fail};
    const crypto::provider::Symmetric& provider{
        session.Context().SymmetricProvider(Algorithm::ChaCha20Poly1305)};

    // A new random key wrapped under password.
    auto make(std::string_view password) const -> SymmetricKey
    {
        const auto reason = session.Prompt("new key", password);

        return SymmetricKey{lumvex::factory::SymmetricKey(
            session.Self(), provider, Algorithm::ChaCha20Poly1305, reason, {})};
    }
    auto load(const protobuf::SymmetricKey& record) const -> SymmetricKey
    {
        return SymmetricKey{lumvex::factory::SymmetricKey(
            session.Self(), provider, record, {})};
    }
    static auto record(const SymmetricKey& key) -> protobuf::SymmetricKey
    {
        auto out = protobuf::SymmetricKey{};
        EXPECT_TRUE(key.Internal().Serialize(out));

        return out;
    }
    auto raw(const SymmetricKey& key, std::string_view password = {}) const
        -> std::optional<std::string>
    {
        auto out = lumvex::factory::Secret(0);
        const auto reason = session.Prompt("read key", password);

        if (false == key.Internal().RawKey(out, reason)) {
            return std::nullopt;
        }

        return text(out);
    }
};
}  // namespace lumvex::test
