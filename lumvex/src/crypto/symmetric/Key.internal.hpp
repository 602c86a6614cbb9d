#pragma once

// What the library does with a symmetric key beyond the public handle:
// encrypt into and decrypt from Ciphertext records, hand out the key
// material and write the key's own record. Every operation unlocks the key
// first (asking the session for the password when the prompt carries none)
// and reports a failure as false after an error line.

#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class PasswordPrompt;
class Writer;
}  // namespace lumvex

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::protobuf
{
class Ciphertext;
class SymmetricKey;
}  // namespace lumvex::protobuf

namespace lumvex::crypto::symmetric::internal
{
class Key
{
public:
    // Writes exactly as many bytes as the record's data into plaintext,
    // once its tag authenticates them under this key.
    virtual auto Decrypt(
        const protobuf::Ciphertext& input,
        Writer&& plaintext,
        const PasswordPrompt& reason) const noexcept -> bool = 0;
    // The same for a serialised Ciphertext record; bytes that are not one
    // whole record are refused.
    virtual auto Decrypt(
        ReadView ciphertext,
        Writer&& plaintext,
        const PasswordPrompt& reason) const noexcept -> bool = 0;
    // Encrypts a non-empty plaintext with the provider's default mode into
    // output (version 1, a payload). attachKey embeds this key's record so
    // that a holder of the password can rebuild the key from the ciphertext
    // alone. iv is normally empty: a fresh random one is drawn. A caller
    // that supplies one must never use it twice under the same key.
    virtual auto Encrypt(
        ReadView plaintext,
        protobuf::Ciphertext& output,
        const PasswordPrompt& reason,
        bool attachKey = true,
        ReadView iv = {}) const noexcept -> bool = 0;
    // As above with the given mode; mode 0 is the provider's default.
    virtual auto Encrypt(
        ReadView plaintext,
        Algorithm mode,
        protobuf::Ciphertext& output,
        const PasswordPrompt& reason,
        bool attachKey = true,
        ReadView iv = {}) const noexcept -> bool = 0;
    // As above, writing the serialised Ciphertext record.
    virtual auto Encrypt(
        ReadView plaintext,
        Writer&& ciphertext,
        Algorithm mode,
        bool attachKey,
        ReadView iv,
        const PasswordPrompt& reason) const noexcept -> bool = 0;
    virtual auto Encrypt(
        ReadView plaintext,
        Writer&& ciphertext,
        bool attachKey,
        ReadView iv,
        const PasswordPrompt& reason) const noexcept -> bool = 0;
    // Copies the key material into output.
    virtual auto RawKey(base::Secret& output, const PasswordPrompt& reason)
        const noexcept -> bool = 0;
    // Writes the key's record and answers whether it passes the record's
    // validator. A key that was never wrapped under a password (one
    // derived from a seed) has no record: false.
    virtual auto Serialize(protobuf::SymmetricKey& output) const noexcept
        -> bool = 0;

    Key(const Key&) = delete;
    Key(Key&&) = delete;
    auto operator=(const Key&) -> Key& = delete;
    auto operator=(Key&&) -> Key& = delete;

protected:
    Key() = default;
    // Objects are destroyed through their concrete class, never here.
    virtual ~Key() = default;
};
}  // namespace lumvex::crypto::symmetric::internal
