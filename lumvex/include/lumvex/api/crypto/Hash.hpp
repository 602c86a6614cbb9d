#pragma once

// The one place through which the library hashes, computes MACs and derives
// keys. Callers name a hash type or key-derivation function; the front end
// picks the provider. A type nobody serves gives a blank hasher (IsValid()
// false, every run fails) or false; nothing throws.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api::crypto::internal
{
class Hash;
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api::crypto
{
class Hash final : public util::pmr::Allocated
{
public:
    using HashType = lumvex::crypto::HashType;

    // Writes the HMAC of data under key with the given hash into out.
    auto HMAC(HashType type, ReadView key, ReadView data, Writer&& out)
        const noexcept -> bool;
    // A streaming hasher without key.
    [[nodiscard]] auto Hasher(HashType type, util::alloc::Strategy& alloc)
        const noexcept -> lumvex::crypto::hasher::Streaming;
    // A one-shot hasher without key.
    [[nodiscard]] auto HasherBasic(HashType type, util::alloc::Strategy& alloc)
        const noexcept -> lumvex::crypto::hasher::Basic;
    // A keyed one-shot hasher with the type's own output size.
    [[nodiscard]] auto HasherBasic(
        HashType type,
        ReadView key,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic;
    // size 0 asks for the type's own output size.
    [[nodiscard]] auto HasherBasic(
        HashType type,
        ReadView key,
        std::size_t size,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic;
    // The input of the returned hasher is the password; scrypt reads N, r, p;
    // Argon2 reads memory in bytes, passes and parallelism.
    [[nodiscard]] auto KDF(
        lumvex::crypto::KDF kdf,
        ReadView salt,
        std::size_t bytes,
        std::uint64_t N,
        std::uint64_t r,
        std::uint64_t p,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic;
    // PBKDF2 over HMAC with the given hash.
    [[nodiscard]] auto KDF(
        lumvex::crypto::KDF kdf,
        HashType hash,
        ReadView salt,
        std::size_t bytes,
        std::size_t iterations,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic;

    [[nodiscard]] auto Internal() const noexcept -> const internal::Hash&
    {
        return *imp_;
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes imp; a null imp, or one built on another memory resource, ends the
    // process.
    Hash(
        util::pmr::unique_ptr<internal::Hash> imp,
        allocator_type alloc) noexcept;
    Hash(const Hash&) = delete;
    Hash(Hash&&) = delete;
    auto operator=(const Hash&) -> Hash& = delete;
    auto operator=(Hash&&) -> Hash& = delete;
    ~Hash() final;

private:
    util::pmr::unique_ptr<internal::Hash> imp_;
};

auto HaveSupport(lumvex::crypto::ParameterType type) noexcept -> bool;
auto HaveSupport(lumvex::crypto::asymmetric::Algorithm algorithm) noexcept
    -> bool;
}  // namespace lumvex::api::crypto
