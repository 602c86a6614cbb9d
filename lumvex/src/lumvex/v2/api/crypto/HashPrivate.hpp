#pragma once

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

#include "lumvex/v2/crypto/Hasher.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"

namespace lumvex::api::crypto
{
class HashPrivate final : public internal::Hash
{
public:
    // SHA-256 then SHA-256, or SHA-256 then RIPEMD-160: each step hashes the
    // digest of the one before. Resets itself after every digest.
    class Compound;
    // The first 4 bytes of SHA-256 of SHA-256.
    class SHA256DC;
    // The same as a one-shot hasher over a one-shot SHA-256: no streaming
    // state to build for each checksum.
    class BasicDoubleSHA256;
    // The last 20 bytes of Keccak-256.
    class Ethereum;
    // Any streaming hasher used as a one-shot hasher.
    class StreamingToBasic;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<internal::Hash> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto DefaultKDFProviderName(KDFType) const noexcept
        -> std::string_view final;
    [[nodiscard]] auto DefaultKeyedBasicProviderName(HashType) const noexcept
        -> std::string_view final;
    [[nodiscard]] auto DefaultKeyedStreamingProviderName(
        HashType) const noexcept -> std::string_view final;
    [[nodiscard]] auto DefaultNonKeyedBasicProviderName(HashType) const noexcept
        -> std::string_view final;
    [[nodiscard]] auto DefaultNonKeyedStreamingProviderName(
        HashType) const noexcept -> std::string_view final;
    auto Digest(HashType, ReadView input, WriteBuffer output) const noexcept
        -> bool final;
    auto HMAC(HashType, ReadView key, ReadView data, Writer&& out)
        const noexcept -> bool final;
    [[nodiscard]] auto Hasher(HashType, util::alloc::Strategy& alloc)
        const noexcept -> lumvex::crypto::hasher::Streaming final;
    [[nodiscard]] auto Hasher(
        HashType,
        ReadView key,
        std::size_t size,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Streaming final;
    [[nodiscard]] auto HasherBasic(HashType, util::alloc::Strategy& alloc)
        const noexcept -> lumvex::crypto::hasher::Basic final;
    [[nodiscard]] auto HasherBasic(
        HashType,
        ReadView key,
        std::size_t size,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic final;
    [[nodiscard]] auto KDF(
        KDFType,
        ReadView salt,
        std::uint64_t bytes,
        std::uint64_t N,
        std::uint64_t r,
        std::uint64_t p,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic final;
    [[nodiscard]] auto KDF(
        KDFType,
        HashType,
        ReadView salt,
        std::uint64_t bytes,
        std::uint64_t iterations,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::hasher::Basic final;
    [[nodiscard]] auto KDFProviders(KDFType) const noexcept
        -> HashProviderView final;
    [[nodiscard]] auto KeyedBasicProviders(HashType) const noexcept
        -> HashProviderView final;
    [[nodiscard]] auto KeyedStreamingProviders(HashType) const noexcept
        -> HashProviderView final;
    [[nodiscard]] auto NonKeyedBasicProviders(HashType) const noexcept
        -> HashProviderView final;
    [[nodiscard]] auto NonKeyedStreamingProviders(HashType) const noexcept
        -> HashProviderView final;

    HashPrivate(
        std::span<const lumvex::crypto::Provider* const> providers,
        allocator_type alloc) noexcept;
    ~HashPrivate() final = default;

    // One table: entries indexed by the numeric value; only listed keys exist.
    struct Table
    {
        std::array<HashProviders, 20> entries{};
        std::array<bool, 20> keys{};
    };

private:
    Table non_keyed_streaming_;
    Table keyed_streaming_;
    Table non_keyed_basic_;
    Table keyed_basic_;
    Table hmac_;
    Table kdf_;

    auto report() const noexcept -> void;
};

class HashPrivate::Compound final
    : public lumvex::crypto::hasher::internal::Streaming
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<
            lumvex::crypto::hasher::internal::Streaming> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final;
    auto operator()(ReadView input) noexcept -> bool final;
    auto operator()(Writer&& output) noexcept -> bool final;
    auto Reset(std::optional<ReadView> key) noexcept -> bool final;

    Compound(
        std::initializer_list<const lumvex::crypto::hasher::Streaming*> steps,
        allocator_type alloc) noexcept;
    Compound(const Compound& rhs, allocator_type alloc) noexcept;
    ~Compound() final = default;

private:
    // A wrapper, so the vector's allocator is not pushed into the handles.
    struct Step
    {
        lumvex::crypto::hasher::Streaming hasher;
    };

    std::pmr::vector<Step> steps_;
};

// SHA256DC and Ethereum: one inner hasher fed as is, whose digest Derived
// turns into its own. Copies and deletes as Derived.
template <typename Derived>
class WrappedStreaming : public lumvex::crypto::hasher::internal::Streaming
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<
            lumvex::crypto::hasher::internal::Streaming> final
    {
        return util::pmr::unique_ptr<
            lumvex::crypto::hasher::internal::Streaming>{
            util::pmr::construct<Derived>(
                alloc, static_cast<const Derived&>(*this), alloc)};
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(static_cast<Derived*>(this));
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final
    {
        return hasher_.IsValid();
    }
    auto operator()(ReadView input) noexcept -> bool final
    {
        return hasher_(input);
    }
    auto Reset(std::optional<ReadView>) noexcept -> bool final
    {
        return hasher_.Reset();
    }

protected:
    lumvex::crypto::hasher::Streaming hasher_;

    WrappedStreaming(
        const lumvex::crypto::hasher::Streaming& inner,
        allocator_type alloc) noexcept
        : Streaming(alloc)
        , hasher_(inner, alloc)
    {
    }
};

class HashPrivate::SHA256DC final : public WrappedStreaming<SHA256DC>
{
public:
    using WrappedStreaming::operator();
    auto operator()(Writer&& output) noexcept -> bool final;

    SHA256DC(lumvex::crypto::hasher::Streaming&& sha256, allocator_type alloc)
    noexcept;
    SHA256DC(const SHA256DC& rhs, allocator_type alloc) noexcept;
    ~SHA256DC() final = default;
};

class HashPrivate::Ethereum final : public WrappedStreaming<Ethereum>
{
public:
    using WrappedStreaming::operator();
    auto operator()(Writer&& output) noexcept -> bool final;

    Ethereum(
        lumvex::crypto::hasher::Streaming&& keccak256,
        allocator_type alloc) noexcept;
    Ethereum(const Ethereum& rhs, allocator_type alloc) noexcept;
    ~Ethereum() final = default;
};

// SHA-256 of SHA-256 through a one-shot SHA-256, keeping the first size_
// bytes: 32 for Sha256D, 4 for Sha256DC.
class HashPrivate::BasicDoubleSHA256 final
    : public lumvex::crypto::hasher::internal::Basic
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<lumvex::crypto::hasher::internal::Basic> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final
    {
        return sha256_.IsValid();
    }
    auto operator()(ReadView input, Writer&& output) noexcept -> bool final;
    auto Digest(ReadView input, WriteBuffer output) noexcept -> bool final;
    // Takes no key, as the streaming form ignores one.
    auto Reset(std::optional<ReadView>) noexcept -> bool final
    {
        return sha256_.Reset();
    }

    BasicDoubleSHA256(
        lumvex::crypto::hasher::Basic&& sha256,
        std::size_t size,
        allocator_type alloc) noexcept;
    BasicDoubleSHA256(
        const BasicDoubleSHA256& rhs,
        allocator_type alloc) noexcept;
    ~BasicDoubleSHA256() final = default;

private:
    lumvex::crypto::hasher::Basic sha256_;
    std::size_t size_;
};

class HashPrivate::StreamingToBasic final
    : public lumvex::crypto::hasher::internal::Basic
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<lumvex::crypto::hasher::internal::Basic> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final
    {
        return hasher_.IsValid();
    }
    auto operator()(ReadView input, Writer&& output) noexcept -> bool final;
    auto Reset(std::optional<ReadView> key) noexcept -> bool final
    {
        return hasher_.Reset(key);
    }

    StreamingToBasic(
        lumvex::crypto::hasher::Streaming&& hasher,
        allocator_type alloc) noexcept;
    StreamingToBasic(
        const StreamingToBasic& rhs,
        allocator_type alloc) noexcept;
    ~StreamingToBasic() final = default;

private:
    lumvex::crypto::hasher::Streaming hasher_;
};
}  // namespace lumvex::api::crypto
