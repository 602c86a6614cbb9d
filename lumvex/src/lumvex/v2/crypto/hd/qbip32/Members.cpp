#include "lumvex/v2/crypto/hd/qbip32/Members.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/crypto/hd/InvalidChild.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/crypto/provider/ed25519/Ed25519.hpp"
#include "lumvex/v2/crypto/provider/secp256k1/Secp256k1.hpp"
#include "lumvex/v2/crypto/provider/sodium/Curve25519.hpp"

namespace lumvex::crypto::hd::qbip32
{
namespace
{
using internal::Node;
using OptionalSecret = Node::OptionalSecret;
using OptionalBytes = Node::OptionalBytes;

auto bytes(Part part) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(part.data()), part.size()};
}

auto bytes(std::span<const std::byte> in) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}

auto part(ReadView in) noexcept -> Part
{
    util::Expects(part_size_ == in.size());

    return Part{reinterpret_cast<const std::byte*>(in.data()), part_size_};
}

auto fixed(Buffer in) noexcept -> PartWrite
{
    util::Expects(part_size_ == in.size());

    return PartWrite{in.data(), part_size_};
}

auto secret(Part in) noexcept(false) -> base::Secret
{
    return factory::Secret(bytes(in), true);
}

auto copy(Part from, Buffer to) noexcept -> void
{
    util::Expects(part_size_ == to.size());
    std::memcpy(to.data(), from.data(), part_size_);
}

auto into(Buffer out) noexcept(false) -> Writer
{
    return util::preallocated(out.size(), out.data());
}

// Children of a clamped Ed25519 or X25519 scalar: parent + 8·ZL of the
// first part. An imported scalar that is not clamped is refused here, since
// the addition treats it as a programming error.
auto tweak_scalar(Part parent, Part first, PartWrite out) noexcept(false)
    -> void
{
    const auto low = std::to_integer<unsigned>(parent[0]);
    const auto high = std::to_integer<unsigned>(parent[31]);

    if ((0u != (low & 0x07u)) || (0x40u != (high & 0xc0u))) {
        throw std::invalid_argument{"parent scalar is not clamped"};
    }

    const auto t = provider::ed25519::get_tweak(first);
    provider::ed25519::scalar_tweak(parent, part(t.Bytes()), out);
}

// The provider's deterministic key pair, where one serves the key
// algorithm: without such a provider the keys stay empty.
auto make_keypair(
    const Provider& provider,
    asymmetric::Algorithm key,
    asymmetric::Subtype subtype,
    const crypto::Parameters* parameters,
    ReadView seed,
    Writer&& secretKey,
    Writer&& publicKey,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    const auto& asymmetric = get_asymmetric(provider);

    if ((nullptr == parameters) || asymmetric.SupportedSubtypes(key).empty()) {
        return;
    }

    (void)asymmetric.DeterministicKeypair(
        subtype, *parameters, seed, std::move(secretKey), std::move(publicKey),
        alloc);
}

auto refuse_public(asymmetric::Algorithm key) noexcept(false) -> void
{
    throw std::invalid_argument{
        std::string{"public derivation not defined for "}.append(
            asymmetric::print(key))};
}

auto expect_key(
    asymmetric::Algorithm actual,
    asymmetric::Algorithm expected) noexcept -> void
{
    util::Expects(actual == expected);
}
}  // namespace

// Secp256k1

Secp256k1::Secp256k1(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    const seed::Root& root,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Member(seed, parameters, alloc, resource)
{
    init_root_node(crypto, root, alloc);
}

auto Secp256k1::check_key(asymmetric::Algorithm key) noexcept -> void
{
    expect_key(key, asymmetric::Algorithm::Secp256k1);
}

auto Secp256k1::accept_root_node(
    const Provider&,
    const ParsedHash& hash,
    OptionalSecret& scalar,
    OptionalSecret& witness,
    OptionalSecret& chaincode,
    OptionalSecret& secretKey,
    OptionalBytes&,
    Strategy&) const noexcept(false) -> void
{
    try {
        provider::secp256k1::validate_seckey(hash.First());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        throw InvalidChild{};
    }

    scalar.emplace(secret(hash.First()));
    secretKey.emplace(secret(hash.First()));
    witness.emplace(secret(hash.Second()));
    chaincode.emplace(secret(hash.Third()));
}

auto Secp256k1::derive_child_public(
    const Provider& provider,
    const Tweak& tweak,
    Buffer chaincode,
    Destination& publicKey,
    Strategy& alloc) const noexcept(false) -> void
{
    auto out = get_buffer(publicKey);
    util::Expects(33u == out.size());
    copy(tweak.Parsed().Third(), chaincode);
    const auto parent = public_key_checked(provider);
    const auto& curve = get_ecdsa(provider);

    if (curve.PubkeyTweak(
            parent, bytes(tweak.Parsed().First()), into(out), alloc)) {
        return;
    }

    // A parent that is no point would fail every candidate.
    auto ignored = std::string{};

    if (false == curve.Uncompress(parent, util::writer(ignored))) {
        throw std::invalid_argument{"invalid secp256k1 public key"};
    }

    throw InvalidChild{};
}

auto Secp256k1::derive_child_secret(
    const Provider& provider,
    const Tweak& tweak,
    Buffer scalar,
    Buffer witness,
    Buffer chaincode,
    Destination& secretKey,
    Destination& publicKey,
    asymmetric::Subtype& subtype,
    Strategy& alloc) const noexcept(false) -> void
{
    auto secretOut = get_buffer(secretKey);
    auto publicOut = get_buffer(publicKey);
    util::Expects(part_size_ == secretOut.size());
    util::Expects(33u == publicOut.size());
    const auto& curve = get_ecdsa(provider);
    const auto& parts = tweak.Parsed();
    const auto parent = secret_key_checked();

    if (false ==
        curve.SeckeyTweak(
            parent, bytes(parts.First()), into(scalar), subtype, alloc)) {
        // A parent outside [1, n - 1] would fail every candidate.
        provider::secp256k1::validate_seckey(part(parent));

        throw InvalidChild{};
    }

    const auto child = bytes(std::span<const std::byte>{scalar});

    if (false ==
        curve.PrivateToPublic(subtype, child, into(publicOut), alloc)) {
        throw InvalidChild{};
    }

    mod256_add(
        IntegerEncoding::big_endian, part(witness_checked(part_size_)),
        parts.Second(), fixed(witness));
    copy(parts.Third(), chaincode);
    std::memcpy(secretOut.data(), scalar.data(), part_size_);
}

Secp256k1::~Secp256k1() = default;

// Ed25519

Ed25519::Ed25519(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    const seed::Root& root,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Member(seed, parameters, alloc, resource)
{
    init_root_node(crypto, root, alloc);
}

auto Ed25519::check_key(asymmetric::Algorithm key) noexcept -> void
{
    expect_key(key, asymmetric::Algorithm::ED25519);
}

auto Ed25519::accept_root_node(
    const Provider&,
    const ParsedHash& hash,
    OptionalSecret& scalar,
    OptionalSecret& witness,
    OptionalSecret& chaincode,
    OptionalSecret& secretKey,
    OptionalBytes&,
    Strategy&) const noexcept(false) -> void
{
    auto kl = secret(hash.First());
    provider::ed25519::clamp_scalar_bip39(write<part_size_>(kl));
    auto key = factory::Secret(kl.Bytes(), true);
    key.Concatenate(bytes(hash.Second()));
    secretKey.emplace(std::move(key));
    scalar.emplace(std::move(kl));
    witness.emplace(secret(hash.Second()));
    chaincode.emplace(secret(hash.Third()));
}

auto Ed25519::derive_child_public(
    const Provider& provider,
    const Tweak& tweak,
    Buffer chaincode,
    Destination& publicKey,
    Strategy&) const noexcept(false) -> void
{
    auto out = get_buffer(publicKey);
    util::Expects(32u == out.size());
    copy(tweak.Parsed().Third(), chaincode);
    const auto parent = public_key_checked(provider);
    const auto z = tweak.Bytes().substr(0, provider::ed25519::hash_size_);

    // The arithmetic every Ed25519 provider shares, called directly: an
    // identity child is another candidate, a parent that is no point an
    // error (through a provider both answer false, and the candidate loop
    // would never end).
    try {
        provider::ed25519::pubkey_tweak(
            provider::ed25519::check_pubkey(parent),
            provider::ed25519::check_hash(z),
            provider::ed25519::write_pubkey(out));
    } catch (const std::runtime_error&) {
        throw InvalidChild{};
    }
}

auto Ed25519::derive_child_secret(
    const Provider& provider,
    const Tweak& tweak,
    Buffer scalar,
    Buffer witness,
    Buffer chaincode,
    Destination& secretKey,
    Destination& publicKey,
    asymmetric::Subtype& subtype,
    Strategy& alloc) const noexcept(false) -> void
{
    auto secretOut = provider::ed25519::write_seckey(get_buffer(secretKey));
    auto publicOut = get_buffer(publicKey);
    const auto& parts = tweak.Parsed();
    tweak_scalar(
        part(scalar_checked(part_size_)), parts.First(), fixed(scalar));
    provider::ed25519::mod256_add(
        part(witness_checked(part_size_)), parts.Second(), fixed(witness));
    copy(parts.Third(), chaincode);
    std::memcpy(secretOut.data(), scalar.data(), part_size_);
    std::memcpy(secretOut.data() + part_size_, witness.data(), part_size_);
    const auto child = bytes(std::span<const std::byte>{secretOut});

    if (false == get_ecdsa(provider).PrivateToPublic(
                     subtype, child, into(publicOut), alloc)) {
        throw InvalidChild{};
    }
}

Ed25519::~Ed25519() = default;

// Curve25519

Curve25519::Curve25519(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    const seed::Root& root,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Member(seed, parameters, alloc, resource)
{
    init_root_node(crypto, root, alloc);
}

auto Curve25519::check_key(asymmetric::Algorithm key) noexcept -> void
{
    expect_key(key, asymmetric::Algorithm::Curve25519);
}

auto Curve25519::accept_root_node(
    const Provider&,
    const ParsedHash& hash,
    OptionalSecret& scalar,
    OptionalSecret& witness,
    OptionalSecret& chaincode,
    OptionalSecret& secretKey,
    OptionalBytes& publicKey,
    Strategy& alloc) const noexcept(false) -> void
{
    auto clamped = secret(hash.First());
    provider::ed25519::clamp_scalar_bip39(write<part_size_>(clamped));
    auto pub = base::ByteArray{alloc.result};

    if (false == pub.resize(part_size_)) {
        throw std::runtime_error{"failed to reserve public key"};
    }

    provider::curve25519::secret_to_public(
        subtype_, part(clamped.Bytes()), write<part_size_>(pub));
    secretKey.emplace(clamped);
    scalar.emplace(std::move(clamped));
    witness.emplace(secret(hash.Second()));
    chaincode.emplace(secret(hash.Third()));
    publicKey.emplace(std::move(pub));
}

auto Curve25519::derive_child_public(
    const Provider&,
    const Tweak&,
    Buffer,
    Destination&,
    Strategy&) const noexcept(false) -> void
{
    refuse_public(asymmetric::Algorithm::Curve25519);
}

auto Curve25519::derive_child_secret(
    const Provider&,
    const Tweak& tweak,
    Buffer scalar,
    Buffer witness,
    Buffer chaincode,
    Destination& secretKey,
    Destination& publicKey,
    asymmetric::Subtype&,
    Strategy&) const noexcept(false) -> void
{
    auto secretOut = get_buffer(secretKey);
    auto publicOut = get_buffer(publicKey);
    util::Expects(part_size_ == secretOut.size());
    const auto& parts = tweak.Parsed();
    tweak_scalar(
        part(scalar_checked(part_size_)), parts.First(), fixed(scalar));
    provider::curve25519::secret_to_public(
        subtype_, PartWrite{scalar.data(), part_size_}, fixed(publicOut));
    provider::ed25519::mod256_add(
        part(witness_checked(part_size_)), parts.Second(), fixed(witness));
    copy(parts.Third(), chaincode);
    std::memcpy(secretOut.data(), scalar.data(), part_size_);
}

Curve25519::~Curve25519() = default;

// MLDSA and MLKEM

template <typename Derived>
auto Lattice<Derived>::accept_root_node(
    const Provider& provider,
    const ParsedHash& hash,
    OptionalSecret& scalar,
    OptionalSecret& witness,
    OptionalSecret& chaincode,
    OptionalSecret& secretKey,
    OptionalBytes& publicKey,
    Strategy& alloc) const noexcept(false) -> void
{
    scalar.emplace(secret(hash.First()));
    witness.emplace(secret(hash.Second()));
    chaincode.emplace(secret(hash.Third()));
    secretKey.emplace(factory::Secret(0));
    publicKey.emplace(alloc.result);
    const auto seed = Derived::make_seed(scalar->Bytes(), witness->Bytes());
    make_keypair(
        provider, this->parameters_.key, this->subtype_, this->Parameters(),
        seed.Bytes(), secretKey->WriteInto(), publicKey->WriteInto(), alloc);
}

template <typename Derived>
auto Lattice<Derived>::derive_child_public(
    const Provider&,
    const Tweak&,
    Buffer,
    Destination&,
    Strategy&) const noexcept(false) -> void
{
    refuse_public(Derived::key_);
}

template <typename Derived>
auto Lattice<Derived>::derive_child_secret(
    const Provider& provider,
    const Tweak& tweak,
    Buffer scalar,
    Buffer witness,
    Buffer chaincode,
    Destination& secretKey,
    Destination& publicKey,
    asymmetric::Subtype& subtype,
    Strategy& alloc) const noexcept(false) -> void
{
    const auto& parts = tweak.Parsed();
    mod256_add(
        IntegerEncoding::big_endian, part(this->scalar_checked(part_size_)),
        parts.First(), fixed(scalar));
    mod256_add(
        IntegerEncoding::big_endian, part(this->witness_checked(part_size_)),
        parts.Second(), fixed(witness));
    copy(parts.Third(), chaincode);
    const auto seed = Derived::make_seed(
        bytes(std::span<const std::byte>{scalar}),
        bytes(std::span<const std::byte>{witness}));
    make_keypair(
        provider, this->parameters_.key, subtype, this->Parameters(),
        seed.Bytes(), std::move(get_writer(secretKey)),
        std::move(get_writer(publicKey)), alloc);
}

template class Lattice<MLDSA>;
template class Lattice<MLKEM>;

MLDSA::MLDSA(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    const seed::Root& root,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Lattice(seed, parameters, alloc, resource)
{
    init_root_node(crypto, root, alloc);
}

auto MLDSA::make_seed(ReadView scalar, ReadView) noexcept(false) -> base::Secret
{
    return factory::Secret(scalar, true);
}

MLDSA::~MLDSA() = default;

MLKEM::MLKEM(
    const api::Crypto& crypto,
    const hd::Seed& seed,
    const crypto::Parameters& parameters,
    const seed::Root& root,
    Strategy& alloc,
    allocator_type resource) noexcept(false)
    : Lattice(seed, parameters, alloc, resource)
{
    init_root_node(crypto, root, alloc);
}

auto MLKEM::make_seed(ReadView scalar, ReadView witness) noexcept(false)
    -> base::Secret
{
    auto out = factory::Secret(scalar, true);
    out.Concatenate(witness);

    return out;
}

MLKEM::~MLKEM() = default;
}  // namespace lumvex::crypto::hd::qbip32
