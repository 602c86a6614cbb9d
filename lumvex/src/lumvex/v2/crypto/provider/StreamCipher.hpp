#pragma once

// Keystream blocks of a stream cipher, and deterministic generators over
// them.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/crypto/DeterministicRandom.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::crypto::provider
{
class StreamCipher : virtual public crypto::Provider
{
public:
    // One process-wide object answering as an unsupported cipher.
    static auto Null() noexcept -> const StreamCipher&;

    [[nodiscard]] virtual auto BlockSize() const noexcept -> std::size_t;
    // Throws what building the generator throws (wrong key or nonce size).
    [[nodiscard]] virtual auto DeterministicRandom(
        ReadView key,
        ReadView nonce,
        util::alloc::Strategy& alloc) const noexcept(false)
        -> crypto::DeterministicRandom;
    // Writes keystream block number counter into output, which must be one
    // block. Every failure is thrown.
    virtual auto GetBlock(
        ReadView key,
        ReadView iv,
        std::uint64_t counter,
        std::span<std::byte> output) const noexcept(false) -> void;
    [[nodiscard]] virtual auto IvSize() const noexcept -> std::size_t;
    [[nodiscard]] virtual auto KeySize() const noexcept -> std::size_t;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit StreamCipher(allocator_type alloc) noexcept;
    ~StreamCipher() override;
};
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::provider::xchacha20
{
// Exactly 64, 32 and 24 bytes, else std::invalid_argument naming the size.
auto check_block(std::span<std::byte> block) noexcept(false)
    -> std::span<std::byte>;
auto check_key(ReadView key) noexcept(false) -> ReadView;
auto check_iv(ReadView iv) noexcept(false) -> ReadView;
auto null_block() noexcept -> std::span<const std::byte, 64>;
// The generator both XChaCha20 providers give: blocks of cipher's keystream.
auto deterministic_random(
    const StreamCipher& cipher,
    ReadView key,
    ReadView nonce,
    util::alloc::Strategy& alloc) noexcept(false)
    -> crypto::DeterministicRandom;
}  // namespace lumvex::crypto::provider::xchacha20
