#include "lumvex/api/crypto/Hash.hpp"

#include "lumvex/api/Crypto.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/api/crypto/HashPrivate.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::api::crypto::internal
{
namespace
{
constexpr std::string_view no_provider{"no provider"};
using Basic = lumvex::crypto::hasher::Basic;
using Streaming = lumvex::crypto::hasher::Streaming;
}  // namespace

Hash::Hash(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Hash::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Hash::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<Hash>
{
    return util::pmr::unique_ptr<Hash>{
        util::pmr::construct<Hash>(alloc, alloc)};
}

auto Hash::DefaultKDFProviderName(KDFType) const noexcept -> std::string_view
{
    return no_provider;
}
auto Hash::DefaultKeyedBasicProviderName(HashType) const noexcept
    -> std::string_view
{
    return no_provider;
}
auto Hash::DefaultKeyedStreamingProviderName(HashType) const noexcept
    -> std::string_view
{
    return no_provider;
}
auto Hash::DefaultNonKeyedBasicProviderName(HashType) const noexcept
    -> std::string_view
{
    return no_provider;
}
auto Hash::DefaultNonKeyedStreamingProviderName(HashType) const noexcept
    -> std::string_view
{
    return no_provider;
}
auto Hash::HMAC(HashType, ReadView, ReadView, Writer&&) const noexcept -> bool
{
    return false;
}
auto Hash::Hasher(HashType, util::alloc::Strategy& alloc) const noexcept
    -> Streaming
{
    return Streaming{alloc.result};
}
auto Hash::Hasher(HashType, ReadView, std::size_t, util::alloc::Strategy& alloc)
    const noexcept -> Streaming
{
    return Streaming{alloc.result};
}
auto Hash::Digest(HashType, ReadView, WriteBuffer) const noexcept -> bool
{
    return false;
}
auto Hash::HasherBasic(HashType, util::alloc::Strategy& alloc) const noexcept
    -> Basic
{
    return Basic{alloc.result};
}
auto Hash::HasherBasic(
    HashType,
    ReadView,
    std::size_t,
    util::alloc::Strategy& alloc) const noexcept -> Basic
{
    return Basic{alloc.result};
}
auto Hash::KDF(
    KDFType,
    ReadView,
    std::uint64_t,
    std::uint64_t,
    std::uint64_t,
    std::uint64_t,
    util::alloc::Strategy& alloc) const noexcept -> Basic
{
    return Basic{alloc.result};
}
auto Hash::KDF(
    KDFType,
    HashType,
    ReadView,
    std::uint64_t,
    std::uint64_t,
    util::alloc::Strategy& alloc) const noexcept -> Basic
{
    return Basic{alloc.result};
}
auto Hash::KDFProviders(KDFType) const noexcept -> HashProviderView
{
    return {};
}
auto Hash::KeyedBasicProviders(HashType) const noexcept -> HashProviderView
{
    return {};
}
auto Hash::KeyedStreamingProviders(HashType) const noexcept -> HashProviderView
{
    return {};
}
auto Hash::NonKeyedBasicProviders(HashType) const noexcept -> HashProviderView
{
    return {};
}
auto Hash::NonKeyedStreamingProviders(HashType) const noexcept
    -> HashProviderView
{
    return {};
}
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api::crypto
{
namespace
{
// The object factory's preimage identifiers hash through the crypto
// service's front end; the factory's library lies below this one. Straight
// into the identifier's bytes: no hasher object is made per identifier.
auto identifier_digest(
    const api::Crypto& crypto,
    lumvex::crypto::HashType type,
    ReadView input,
    Writer&& output) noexcept -> bool
{
    if (const auto size = lumvex::crypto::provider::Hash::HashSize(type);
        0U != size) {
        const auto buffer = output.Reserve(size);

        return buffer.IsValid(size) &&
               crypto.Hash().Internal().Digest(type, input, buffer);
    }

    auto alloc = util::alloc::Strategy{
        util::alloc::Default{util::alloc::System()},
        util::alloc::Default{util::alloc::System()}};
    auto hasher = crypto.Hash().HasherBasic(type, alloc);

    return hasher(input, std::move(output));
}
}  // namespace

Hash::Hash(
    util::pmr::unique_ptr<internal::Hash> imp,
    allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
    lumvex::factory::SetIdentifierDigest(identifier_digest);
}

Hash::~Hash() = default;

auto Hash::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Hash::HMAC(HashType type, ReadView key, ReadView data, Writer&& out)
    const noexcept -> bool
{
    return imp_->HMAC(type, key, data, std::move(out));
}

auto Hash::Hasher(HashType type, util::alloc::Strategy& alloc) const noexcept
    -> lumvex::crypto::hasher::Streaming
{
    return imp_->Hasher(type, alloc);
}

auto Hash::HasherBasic(HashType type, util::alloc::Strategy& alloc)
    const noexcept -> lumvex::crypto::hasher::Basic
{
    return imp_->HasherBasic(type, alloc);
}

auto Hash::HasherBasic(
    HashType type,
    ReadView key,
    util::alloc::Strategy& alloc) const noexcept
    -> lumvex::crypto::hasher::Basic
{
    return imp_->HasherBasic(type, key, 0, alloc);
}

auto Hash::HasherBasic(
    HashType type,
    ReadView key,
    std::size_t size,
    util::alloc::Strategy& alloc) const noexcept
    -> lumvex::crypto::hasher::Basic
{
    return imp_->HasherBasic(type, key, size, alloc);
}

auto Hash::KDF(
    lumvex::crypto::KDF kdf,
    ReadView salt,
    std::size_t bytes,
    std::uint64_t N,
    std::uint64_t r,
    std::uint64_t p,
    util::alloc::Strategy& alloc) const noexcept
    -> lumvex::crypto::hasher::Basic
{
    return imp_->KDF(kdf, salt, bytes, N, r, p, alloc);
}

auto Hash::KDF(
    lumvex::crypto::KDF kdf,
    HashType hash,
    ReadView salt,
    std::size_t bytes,
    std::size_t iterations,
    util::alloc::Strategy& alloc) const noexcept
    -> lumvex::crypto::hasher::Basic
{
    return imp_->KDF(kdf, hash, salt, bytes, iterations, alloc);
}

auto HaveSupport(lumvex::crypto::ParameterType type) noexcept -> bool
{
    using enum lumvex::crypto::ParameterType;
    switch (type) {
    case secp256k1:
    case ed25519:
    case djb_ecc:
        return true;
    case invalid:
    case rsa:
    case pqc_lattice:
        return false;
    }
    return false;
}

auto HaveSupport(lumvex::crypto::asymmetric::Algorithm algorithm) noexcept
    -> bool
{
    using enum lumvex::crypto::asymmetric::Algorithm;
    switch (algorithm) {
    case Null:
    case Secp256k1:
    case ED25519:
    case Curve25519:
        return true;
    case invalid_asymmetric_algorithm:
    case Legacy:
    case ML_DSA:
    case ML_KEM:
        return false;
    }
    return false;
}
}  // namespace lumvex::api::crypto

namespace lumvex::factory
{
auto HashAPI(
    std::span<const crypto::Provider* const> providers,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::crypto::internal::Hash>
{
    return util::pmr::unique_ptr<api::crypto::internal::Hash>{
        util::pmr::construct<api::crypto::HashPrivate>(
            alloc.result, providers, alloc.result)};
}
}  // namespace lumvex::factory
