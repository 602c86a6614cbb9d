#pragma once

// Authenticated symmetric encryption into the Ciphertext record.

#include <cstddef>
#include <cstdint>

#include "lumvex/crypto/Provider.hpp"
#include "lumvex/crypto/Types.hpp"

namespace lumvex::protobuf
{
class Ciphertext;
}  // namespace lumvex::protobuf

namespace lumvex::crypto::provider
{
class Symmetric : virtual public crypto::Provider
{
public:
    // One process-wide object answering as an unsupported cipher.
    static auto Null() noexcept -> const Symmetric&;

    // The output must hold at least as many bytes as the record's data. A
    // stored record is outside input: a mode, iv or tag that does not fit,
    // or data that does not authenticate, gives false and an error line.
    virtual auto Decrypt(
        const protobuf::Ciphertext& input,
        const std::uint8_t* key,
        std::size_t keySize,
        std::uint8_t* plaintext) const noexcept -> bool;
    [[nodiscard]] virtual auto DefaultMode() const noexcept
        -> symmetric::Algorithm;
    // The caller sets the record's mode and iv first.
    virtual auto Encrypt(
        const std::uint8_t* input,
        std::size_t inputSize,
        const std::uint8_t* key,
        std::size_t keySize,
        protobuf::Ciphertext& output) const noexcept -> bool;
    [[nodiscard]] virtual auto IvSize(symmetric::Algorithm mode) const noexcept
        -> std::size_t;
    [[nodiscard]] virtual auto KeySize(symmetric::Algorithm mode) const noexcept
        -> std::size_t;
    [[nodiscard]] virtual auto SaltSize(symmetric::Source type) const noexcept
        -> std::size_t;
    [[nodiscard]] virtual auto TagSize(symmetric::Algorithm mode) const noexcept
        -> std::size_t;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Symmetric(allocator_type alloc) noexcept;
    ~Symmetric() override;
};

class SymmetricPrivate : public Symmetric
{
public:
    [[nodiscard]] auto GetSymmetric() const noexcept
        -> const Symmetric* override
    {
        return this;
    }

    ~SymmetricPrivate() override;

protected:
    SymmetricPrivate() noexcept;
};
}  // namespace lumvex::crypto::provider
