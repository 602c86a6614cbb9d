#include "lumvex/crypto/Provider.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/DeterministicRandom.internal.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/v2/crypto/provider/StreamCipher.hpp"

namespace lumvex::crypto
{
Provider::Provider(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

Provider::~Provider() = default;

auto Provider::GetAsymmetric(asymmetric::Algorithm) const noexcept
    -> const provider::Asymmetric*
{
    return nullptr;
}
auto Provider::GetBasicHash(HashType) const noexcept -> const provider::Hash*
{
    return nullptr;
}
auto Provider::GetBasicKeyedHash(HashType) const noexcept
    -> const provider::Hash*
{
    return nullptr;
}
auto Provider::GetEllipticCurve(asymmetric::Algorithm) const noexcept
    -> const provider::EllipticCurve*
{
    return nullptr;
}
auto Provider::GetHash() const noexcept -> const provider::Hash*
{
    return nullptr;
}
auto Provider::GetKDF(KDF) const noexcept -> const provider::Hash*
{
    return nullptr;
}
auto Provider::GetStreamCipher(symmetric::Algorithm) const noexcept
    -> const provider::StreamCipher*
{
    return nullptr;
}
auto Provider::GetStreamingHash(HashType) const noexcept
    -> const provider::Hash*
{
    return nullptr;
}
auto Provider::GetStreamingKeyedHash(HashType) const noexcept
    -> const provider::Hash*
{
    return nullptr;
}
auto Provider::GetSymmetric() const noexcept -> const provider::Symmetric*
{
    return nullptr;
}
auto Provider::GetUtil() const noexcept -> const api::crypto::Util*
{
    return nullptr;
}
auto Provider::Name() const noexcept -> std::string_view
{
    return "undefined provider";
}
auto Provider::Priority() const noexcept -> std::int32_t
{
    return 0;
}
auto Provider::SupportedAsymmetric() const noexcept
    -> List<asymmetric::Algorithm>
{
    return {};
}
auto Provider::SupportedBasicHash() const noexcept -> List<HashType>
{
    return {};
}
auto Provider::SupportedBasicKeyedHash() const noexcept -> List<HashType>
{
    return {};
}
auto Provider::SupportedEllipticCurve() const noexcept
    -> List<asymmetric::Algorithm>
{
    return {};
}
auto Provider::SupportedKDF() const noexcept -> List<KDF>
{
    return {};
}
auto Provider::SupportedStreamCipher() const noexcept
    -> List<symmetric::Algorithm>
{
    return {};
}
auto Provider::SupportedStreamingHash() const noexcept -> List<HashType>
{
    return {};
}
auto Provider::SupportedStreamingKeyedHash() const noexcept -> List<HashType>
{
    return {};
}
auto Provider::SupportedSymmetric() const noexcept -> List<symmetric::Algorithm>
{
    return {};
}
auto Provider::SupportedAsymmetricProviders() noexcept
    -> List<const provider::Asymmetric*>
{
    return {};
}
}  // namespace lumvex::crypto

namespace lumvex::crypto::provider
{
namespace
{
template <typename T>
auto listed(std::span<const T> list, T value) noexcept -> bool
{
    const auto it = std::lower_bound(list.begin(), list.end(), value);
    return (list.end() != it) && (*it == value);
}
}  // namespace

Hash::Hash() noexcept
    : Provider({})
{
}

Hash::~Hash() = default;

auto Hash::HashSize(HashType type) noexcept -> std::size_t
{
    using enum HashType;
    switch (type) {
    case Sha256:
    case Blake2b256:
    case Sha256D:
    case X11:
    case Keccak256:
    case Sha3_256:
        return 32;
    case Sha512:
    case Blake2b512:
        return 64;
    case Blake2b160:
    case Ripemd160:
    case Sha1:
    case Bitcoin:
    case Ethereum:
        return 20;
    case Sha256DC:
        return 4;
    case SipHash24:
        return 8;
    case invalid:
    case none:
    case MurmurHash3_32:
    case KMAC_128:
    case KMAC_256:
        return 0;
    }
    return 0;
}

auto Hash::CanHMAC() const noexcept -> List<HashType>
{
    return {};
}

auto Hash::Digest(HashType type, ReadView input, WriteBuffer output)
    const noexcept -> bool
{
    auto hasher = HasherBasic(type);
    return hasher(input, output);
}

auto Hash::GetHash() const noexcept -> const provider::Hash*
{
    return this;
}

auto Hash::HMAC(HashType, ReadView, ReadView, Writer&&) const noexcept -> bool
{
    return false;
}

auto Hash::Hasher(HashType) const noexcept -> hasher::Streaming
{
    return hasher::Streaming{};
}

auto Hash::Hasher(HashType, ReadView, std::size_t) const noexcept
    -> hasher::Streaming
{
    return hasher::Streaming{};
}

auto Hash::HasherBasic(HashType) const noexcept -> hasher::Basic
{
    return hasher::Basic{};
}

auto Hash::HasherBasic(HashType, ReadView, std::size_t) const noexcept
    -> hasher::Basic
{
    return hasher::Basic{};
}

auto Hash::KDF(
    crypto::KDF,
    ReadView,
    std::size_t,
    std::uint64_t,
    std::uint64_t,
    std::uint64_t,
    util::alloc::Strategy& alloc) const noexcept -> hasher::Basic
{
    return hasher::Basic{alloc.result};
}

auto Hash::KDF(
    crypto::KDF,
    HashType,
    ReadView,
    std::size_t,
    std::uint64_t,
    util::alloc::Strategy& alloc) const noexcept -> hasher::Basic
{
    return hasher::Basic{alloc.result};
}

HashPrivate::HashPrivate() noexcept
    : Provider({})
{
}

HashPrivate::~HashPrivate() = default;

auto HashPrivate::GetBasicHash(HashType type) const noexcept
    -> const provider::Hash*
{
    return listed(SupportedBasicHash(), type) ? this : nullptr;
}

auto HashPrivate::GetBasicKeyedHash(HashType type) const noexcept
    -> const provider::Hash*
{
    return listed(SupportedBasicKeyedHash(), type) ? this : nullptr;
}

auto HashPrivate::GetKDF(crypto::KDF kdf) const noexcept
    -> const provider::Hash*
{
    return listed(SupportedKDF(), kdf) ? this : nullptr;
}

auto HashPrivate::GetStreamingHash(HashType type) const noexcept
    -> const provider::Hash*
{
    return listed(SupportedStreamingHash(), type) ? this : nullptr;
}

auto HashPrivate::GetStreamingKeyedHash(HashType type) const noexcept
    -> const provider::Hash*
{
    return listed(SupportedStreamingKeyedHash(), type) ? this : nullptr;
}

StreamCipher::StreamCipher(allocator_type alloc) noexcept
    : Provider(std::move(alloc))
{
}

StreamCipher::~StreamCipher() = default;

auto StreamCipher::Null() noexcept -> const StreamCipher&
{
    static const auto* null = util::pmr::construct<StreamCipher>(
        util::alloc::Default{util::alloc::System()},
        util::alloc::Default{util::alloc::System()});
    return *null;
}

auto StreamCipher::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto StreamCipher::BlockSize() const noexcept -> std::size_t
{
    return 0;
}

auto StreamCipher::DeterministicRandom(
    ReadView,
    ReadView,
    util::alloc::Strategy& alloc) const noexcept(false)
    -> crypto::DeterministicRandom
{
    return crypto::DeterministicRandom::Null(alloc.result);
}

auto StreamCipher::GetBlock(
    ReadView,
    ReadView,
    std::uint64_t,
    std::span<std::byte>) const noexcept(false) -> void
{
    throw std::runtime_error{"invalid stream cipher provider"};
}

auto StreamCipher::IvSize() const noexcept -> std::size_t
{
    return 0;
}

auto StreamCipher::KeySize() const noexcept -> std::size_t
{
    return 0;
}
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::provider::xchacha20
{
namespace
{
template <typename Size>
[[noreturn]] void size_error(
    std::string_view name,
    Size found,
    std::size_t required)
{
    throw std::invalid_argument{
        "incorrect " + std::string{name} + " size: " + std::to_string(found) +
        " vs required size: " + std::to_string(required)};
}

constexpr std::array<std::byte, 64> zeros{};
}  // namespace

auto check_block(std::span<std::byte> block) noexcept(false)
    -> std::span<std::byte>
{
    if (64 != block.size()) { size_error("block", block.size(), 64); }
    return block;
}

auto check_key(ReadView key) noexcept(false) -> ReadView
{
    if (32 != key.size()) { size_error("key", key.size(), 32); }
    return key;
}

auto check_iv(ReadView iv) noexcept(false) -> ReadView
{
    if (24 != iv.size()) { size_error("iv", iv.size(), 24); }
    return iv;
}

auto null_block() noexcept -> std::span<const std::byte, 64>
{
    return zeros;
}

auto deterministic_random(
    const StreamCipher& cipher,
    ReadView key,
    ReadView nonce,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::DeterministicRandom
{
    auto imp = util::pmr::unique_ptr<DeterministicRandomPrivate>{
        util::pmr::construct<crypto::DeterministicRandom::Stateless>(
            alloc.result, cipher, key, nonce, alloc.result)};
    return crypto::DeterministicRandom{std::move(imp), alloc.result};
}
}  // namespace lumvex::crypto::provider::xchacha20
