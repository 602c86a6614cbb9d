#include "lumvex/v2/crypto/provider/botan/Botan.hpp"

#include <botan/auto_rng.h>
#include <botan/ed25519.h>
#include <botan/hash.h>
#include <botan/mac.h>
#include <botan/pwdhash.h>
#include <botan/stream_cipher.h>
#include <botan/system_rng.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <mutex>
#include <stdexcept>
#include <string>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/botan/Ed25519.hpp"
#include "lumvex/v2/crypto/provider/botan/Secp256k1.hpp"

namespace lumvex::crypto::provider::botan
{
namespace
{
using enum HashType;

constexpr std::array<HashType, 9> supported_hash{
    Sha256,    Sha512, Blake2b160, Blake2b256, Blake2b512,
    Ripemd160, Sha1,   Keccak256,  Sha3_256};
constexpr std::array<HashType, 2> supported_hmac{Sha256, Sha512};
constexpr std::array<crypto::KDF, 4> supported_kdf{
    crypto::KDF::pkcs5_pbkdf2_hmac, crypto::KDF::scrypt, crypto::KDF::argon2i,
    crypto::KDF::argon2id};
constexpr std::array<HashType, 6> supported_keyed{
    Blake2b160, Blake2b256, Blake2b512, SipHash24, KMAC_128, KMAC_256};

auto bytes_of(ReadView view) noexcept -> const std::uint8_t*
{
    return reinterpret_cast<const std::uint8_t*>(view.data());
}

auto keyed_name(HashType type) noexcept -> std::string_view
{
    switch (type) {
    case Blake2b160:
        return "BLAKE2b(160)";
    case Blake2b256:
        return "BLAKE2b(256)";
    case Blake2b512:
        return "BLAKE2b(512)";
    case SipHash24:
        return "SipHash(2,4)";
    case KMAC_128:
        return "KMAC-128";
    case KMAC_256:
        return "KMAC-256";
    case invalid:
    case none:
    case Sha256:
    case Sha512:
    case Ripemd160:
    case Sha1:
    case Sha256D:
    case Sha256DC:
    case Bitcoin:
    case X11:
    case Keccak256:
    case Ethereum:
    case MurmurHash3_32:
    case Sha3_256:
        return {};
    }
    return {};
}
}  // namespace

auto translate_hash(HashType type) noexcept -> std::string_view
{
    switch (type) {
    case Sha256:
        return "SHA-256";
    case Sha512:
        return "SHA-512";
    case Sha3_256:
        return "SHA-3(256)";
    case Blake2b160:
        return "BLAKE2b(160)";
    case Blake2b256:
        return "BLAKE2b(256)";
    case Blake2b512:
        return "BLAKE2b(512)";
    case Ripemd160:
        return "RIPEMD-160";
    case Sha1:
        return "SHA-1";
    case Keccak256:
        return "Keccak-1600(256)";
    case invalid:
    case none:
    case Sha256D:
    case Sha256DC:
    case Bitcoin:
    case SipHash24:
    case X11:
    case Ethereum:
    case MurmurHash3_32:
    case KMAC_128:
    case KMAC_256:
        return {};
    }
    return {};
}

auto translate_hmac(HashType type) noexcept -> std::string_view
{
    if (Sha256 == type) { return "HMAC(SHA-256)"; }
    if (Sha512 == type) { return "HMAC(SHA-512)"; }
    return {};
}

auto translate_kdf(crypto::KDF kdf) noexcept -> std::string_view
{
    switch (kdf) {
    case crypto::KDF::pkcs5_pbkdf2_hmac:
        return "PBKDF2()";
    case crypto::KDF::scrypt:
        return "Scrypt";
    case crypto::KDF::argon2i:
        return "Argon2i";
    case crypto::KDF::argon2id:
        return "Argon2id";
    case crypto::KDF::invalid_kdf:
        return {};
    }
    return {};
}

auto translate_kdf(crypto::KDF kdf, HashType hash) noexcept -> std::string_view
{
    if (crypto::KDF::pkcs5_pbkdf2_hmac != kdf) { return translate_kdf(kdf); }
    if (Sha1 == hash) { return "PBKDF2(HMAC(SHA-1))"; }
    if (Sha256 == hash) { return "PBKDF2(HMAC(SHA-256))"; }
    if (Sha512 == hash) { return "PBKDF2(HMAC(SHA-512))"; }
    return {};
}

auto translate_mac(HashType type, std::size_t bytes) -> std::string
{
    return std::string{keyed_name(type)} + "(" + std::to_string(bytes * 8U) +
           ")";
}

// One keyed computation: feed, then final.
class MacEngine
{
public:
    virtual auto update(ReadView data) -> void = 0;
    [[nodiscard]] virtual auto output_length() const -> std::size_t = 0;
    virtual auto final(std::uint8_t* out) -> void = 0;

    MacEngine() = default;
    MacEngine(const MacEngine&) = delete;
    MacEngine(MacEngine&&) = delete;
    auto operator=(const MacEngine&) -> MacEngine& = delete;
    auto operator=(MacEngine&&) -> MacEngine& = delete;
    virtual ~MacEngine() = default;
};

namespace
{
auto check_key_length(
    std::size_t size,
    std::size_t minimum,
    std::size_t maximum) -> void
{
    if (size < minimum) { throw std::out_of_range{"key too short"}; }
    if (size > maximum) { throw std::out_of_range{"key too long"}; }
}

class BotanMac final : public MacEngine
{
public:
    auto update(ReadView data) -> void final
    {
        mac_->update(bytes_of(data), data.size());
    }
    [[nodiscard]] auto output_length() const -> std::size_t final
    {
        return mac_->output_length();
    }
    auto final(std::uint8_t* out) -> void final { mac_->final(out); }

    BotanMac(const std::string& name, ReadView key)
        : mac_(::Botan::MessageAuthenticationCode::create_or_throw(name, ""))
    {
        const auto spec = mac_->key_spec();
        check_key_length(
            key.size(), spec.minimum_keylength(), spec.maximum_keylength());
        mac_->set_key(bytes_of(key), key.size());
    }
    ~BotanMac() final = default;

private:
    std::unique_ptr<::Botan::MessageAuthenticationCode> mac_;
};

// The BLAKE2b MAC and KMAC, which Botan 2 lacks.
class OpenSslMac final : public MacEngine
{
public:
    auto update(ReadView data) -> void final
    {
        if (1 != ::EVP_MAC_update(ctx_, bytes_of(data), data.size())) {
            throw std::runtime_error{"EVP_MAC_update failed"};
        }
    }
    [[nodiscard]] auto output_length() const -> std::size_t final
    {
        return size_;
    }
    auto final(std::uint8_t* out) -> void final
    {
        std::size_t written{};
        if (1 != ::EVP_MAC_final(ctx_, out, &written, size_) ||
            written != size_) {
            throw std::runtime_error{"EVP_MAC_final failed"};
        }
    }

    OpenSslMac(const char* algorithm, ReadView key, std::size_t size)
        : size_(size)
    {
        mac_ = ::EVP_MAC_fetch(nullptr, algorithm, nullptr);
        if (nullptr == mac_) {
            throw std::runtime_error{"EVP_MAC_fetch failed"};
        }
        ctx_ = ::EVP_MAC_CTX_new(mac_);
        if (nullptr == ctx_) {
            ::EVP_MAC_free(mac_);
            throw std::runtime_error{"EVP_MAC_CTX_new failed"};
        }
        OSSL_PARAM params[]{
            ::OSSL_PARAM_construct_size_t(OSSL_MAC_PARAM_SIZE, &size_),
            ::OSSL_PARAM_construct_end()};
        if (1 != ::EVP_MAC_init(ctx_, bytes_of(key), key.size(), params)) {
            ::EVP_MAC_CTX_free(ctx_);
            ::EVP_MAC_free(mac_);
            throw std::runtime_error{"EVP_MAC_init failed"};
        }
    }
    ~OpenSslMac() final
    {
        ::EVP_MAC_CTX_free(ctx_);
        ::EVP_MAC_free(mac_);
    }

private:
    std::size_t size_;
    ::EVP_MAC* mac_{nullptr};
    ::EVP_MAC_CTX* ctx_{nullptr};
};

// KMAC over the Keccak permutation: buffers the message, computes at final.
class KeccakKmac final : public MacEngine
{
public:
    auto update(ReadView data) -> void final { message_.append(data); }
    [[nodiscard]] auto output_length() const -> std::size_t final
    {
        return size_;
    }
    auto final(std::uint8_t* out) -> void final
    {
        kmac(bits_, key_, message_, size_, out);
    }

    KeccakKmac(unsigned bits, ReadView key, std::size_t size)
        : bits_(bits)
        , key_(key)
        , size_(size)
    {
    }
    ~KeccakKmac() final
    {
        ::OPENSSL_cleanse(key_.data(), key_.size());
        ::OPENSSL_cleanse(message_.data(), message_.size());
    }

private:
    unsigned bits_;
    std::string key_;
    std::size_t size_;
    std::string message_{};
};

// Output bytes from the bit count at the end of a name: "KMAC-256(256)".
auto output_bytes(const std::string& name) -> std::size_t
{
    const auto open = name.rfind('(');
    const auto close = name.rfind(')');
    if (std::string::npos == open || std::string::npos == close ||
        close < open + 2) {
        throw std::invalid_argument{"invalid algorithm name"};
    }
    const auto bits = std::stoul(name.substr(open + 1, close - open - 1));
    if (0U == bits || 0U != (bits % 8U)) {
        throw std::invalid_argument{"invalid output size"};
    }
    return bits / 8U;
}

// The MAC names follow translate_mac; the BLAKE2b and SipHash forms are
// mapped to what the libraries accept.
auto make_engine(const std::string& name, ReadView key)
    -> std::unique_ptr<MacEngine>
{
    if (name.starts_with("BLAKE2b(")) {
        check_key_length(key.size(), 1, 64);
        const auto size = output_bytes(name);
        if (size > 64U) { throw std::invalid_argument{"invalid output size"}; }
        return std::make_unique<OpenSslMac>("BLAKE2BMAC", key, size);
    }
    if (name.starts_with("SipHash(2,4)")) {
        return std::make_unique<BotanMac>("SipHash(2,4)", key);
    }
    for (const auto bits : {128U, 256U}) {
        if (name.starts_with("KMAC-" + std::to_string(bits) + "(")) {
            const auto size = output_bytes(name);
            // OpenSSL refuses keys shorter than 4 or longer than 512 bytes.
            if ((4U <= key.size()) && (512U >= key.size())) {
                return std::make_unique<OpenSslMac>(
                    (128U == bits) ? "KMAC-128" : "KMAC-256", key, size);
            }
            return std::make_unique<KeccakKmac>(bits, key, size);
        }
    }
    return std::make_unique<BotanMac>(name, key);
}
}  // namespace

Hasher::Hasher(HashType type, allocator_type alloc) noexcept
    : Streaming(std::move(alloc))
    , name_(translate_hash(type))
{
}

Hasher::Hasher(const Hasher& rhs, allocator_type alloc) noexcept
    : Streaming(std::move(alloc))
    , name_(rhs.name_)
    , hash_(rhs.hash_ ? rhs.hash_->copy_state() : nullptr)
{
}

Hasher::~Hasher() = default;

auto Hasher::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<hasher::internal::Streaming>
{
    try {
        return util::pmr::unique_ptr<hasher::internal::Streaming>{
            util::pmr::construct<Hasher>(alloc, *this, alloc)};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return {};
    }
}

auto Hasher::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Hasher::get() noexcept(false) -> ::Botan::HashFunction&
{
    if (name_.empty()) { throw std::out_of_range{"algorithm not defined"}; }
    if (!hash_) {
        hash_ = ::Botan::HashFunction::create_or_throw(std::string{name_}, "");
    }
    util::Expects(nullptr != hash_);
    return *hash_;
}

auto Hasher::operator()(ReadView input) noexcept -> bool
{
    try {
        get().update(bytes_of(input), input.size());
        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Hasher::operator()(Writer&& output) noexcept -> bool
{
    try {
        auto& hash = get();
        auto buffer = output.ReserveOrThrow(hash.output_length());
        hash.final(buffer.as<std::uint8_t>());
        hash_.reset();
        return true;
    } catch (const std::exception& e) {
        hash_.reset();
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Hasher::Reset(std::optional<ReadView>) noexcept -> bool
{
    hash_.reset();
    return true;
}

MAC::MAC(ReadView name, ReadView key, allocator_type alloc) noexcept
    : Streaming(alloc)
    , name_(name, alloc)
    , key_(key, alloc)
{
}

// A copy carries the name and key; its engine is made afresh on first use.
MAC::MAC(const MAC& rhs, allocator_type alloc) noexcept
    : Streaming(alloc)
    , name_(rhs.name_, alloc)
    , key_(rhs.key_, alloc)
{
}

MAC::~MAC()
{
    wipe();
}

auto MAC::wipe() noexcept -> void
{
    if (!key_.empty()) { ::OPENSSL_cleanse(key_.data(), key_.size()); }
    key_.clear();
}

auto MAC::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<hasher::internal::Streaming>
{
    return util::pmr::unique_ptr<hasher::internal::Streaming>{
        util::pmr::construct<MAC>(alloc, *this, alloc)};
}

auto MAC::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto MAC::get() noexcept(false) -> MacEngine&
{
    if (name_.empty()) { throw std::runtime_error{"algorithm not defined"}; }
    if (!mac_) {
        try {
            mac_ = make_engine(std::string{name_}, key_);
        } catch (...) {
            mac_.reset();
            throw;
        }
    }
    util::Expects(nullptr != mac_);
    return *mac_;
}

auto MAC::operator()(ReadView input) noexcept -> bool
{
    try {
        get().update(input);
        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto MAC::operator()(Writer&& output) noexcept -> bool
{
    try {
        auto& mac = get();
        auto buffer = output.ReserveOrThrow(mac.output_length());
        mac.final(buffer.as<std::uint8_t>());
        mac_.reset();
        return true;
    } catch (const std::exception& e) {
        mac_.reset();
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto MAC::Reset(std::optional<ReadView> key) noexcept -> bool
{
    mac_.reset();
    if (key.has_value()) {
        wipe();
        key_.assign(key->data(), key->size());
    }
    return true;
}

KDF::KDF(
    ReadView name,
    ReadView salt,
    std::size_t bytes,
    std::optional<std::uint64_t> first,
    std::optional<std::uint64_t> second,
    std::optional<std::uint64_t> third,
    allocator_type alloc) noexcept
    : Basic(alloc)
    , name_(name)
    , bytes_(bytes)
    , first_(first)
    , second_(second)
    , third_(third)
    , salt_(salt, alloc)
{
}

KDF::KDF(const KDF& rhs, allocator_type alloc) noexcept
    : Basic(alloc)
    , name_(rhs.name_)
    , bytes_(rhs.bytes_)
    , first_(rhs.first_)
    , second_(rhs.second_)
    , third_(rhs.third_)
    , salt_(rhs.salt_, alloc)
{
}

KDF::~KDF() = default;

auto KDF::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<hasher::internal::Basic>
{
    return util::pmr::unique_ptr<hasher::internal::Basic>{
        util::pmr::construct<KDF>(alloc, *this, alloc)};
}

auto KDF::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto KDF::get() noexcept(false) -> ::Botan::PasswordHash&
{
    if (name_.empty()) { throw std::out_of_range{"algorithm not defined"}; }
    if (!hash_) {
        const auto family = ::Botan::PasswordHashFamily::create_or_throw(
            std::string{name_}, "");
        hash_ = family->from_params(
            static_cast<std::size_t>(first_.value_or(0)),
            static_cast<std::size_t>(second_.value_or(0)),
            static_cast<std::size_t>(third_.value_or(0)));
    }
    util::Expects(nullptr != hash_);
    return *hash_;
}

auto KDF::operator()(ReadView password, Writer&& output) noexcept -> bool
{
    try {
        auto& hash = get();
        auto buffer = output.ReserveOrThrow(bytes_);
        hash.derive_key(
            buffer.as<std::uint8_t>(), bytes_, password.data(), password.size(),
            bytes_of(salt_), salt_.size());
        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto KDF::Reset(std::optional<ReadView> salt) noexcept -> bool
{
    if (salt.has_value()) { salt_.assign(salt->data(), salt->size()); }
    hash_.reset();
    return true;
}

XChaCha20::XChaCha20(allocator_type alloc) noexcept
    : Provider(alloc)
    , StreamCipher(alloc)
{
}

auto XChaCha20::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto XChaCha20::DeterministicRandom(
    ReadView key,
    ReadView nonce,
    util::alloc::Strategy& alloc) const noexcept(false)
    -> crypto::DeterministicRandom
{
    return xchacha20::deterministic_random(*this, key, nonce, alloc);
}

auto XChaCha20::GetBlock(
    ReadView key,
    ReadView iv,
    std::uint64_t counter,
    std::span<std::byte> output) const noexcept(false) -> void
{
    xchacha20::check_block(output);
    xchacha20::check_iv(iv);
    xchacha20::check_key(key);
    if (counter >= (std::uint64_t{1} << 58)) {
        throw std::overflow_error{"block counter would overflow byte offset"};
    }
    auto cipher = ::Botan::StreamCipher::create_or_throw("ChaCha(20)", "");
    cipher->set_key(bytes_of(key), key.size());
    cipher->set_iv(bytes_of(iv), iv.size());
    cipher->seek(counter * 64U);
    const auto zeros = xchacha20::null_block();
    cipher->cipher(
        reinterpret_cast<const std::uint8_t*>(zeros.data()),
        reinterpret_cast<std::uint8_t*>(output.data()), output.size());
}
}  // namespace lumvex::crypto::provider::botan

namespace lumvex::crypto::provider
{
namespace
{
// Botan builds several process-wide objects on first use (its locked-memory
// pool, the processor feature table, the system random source) behind
// statics whose fast path it checks without a lock. Building them all once,
// here, orders every later use on any thread after their construction.
auto warm_up_library() noexcept -> void
{
    static std::once_flag once{};
    std::call_once(once, [] {
        try {
            [[maybe_unused]] const auto secure =
                ::Botan::secure_vector<std::uint8_t>(1);
            auto hash = ::Botan::HashFunction::create("SHA-256");
            if (hash) { (void)hash->final(); }
            (void)::Botan::system_rng();
            // The curve's parameters sit in a process-wide table built on
            // first use, and key objects look their algorithm names up in
            // another: a secp256k1 group and an Ed25519 key build both.
            (void)botan::Secp256k1::group();
            (void)::Botan::Ed25519_PrivateKey{
                ::Botan::secure_vector<std::uint8_t>(32)};
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
        }
    });
}
}  // namespace

Botan::Botan(allocator_type alloc) noexcept
    : Provider(alloc)
    , asymmetric_(alloc)
    , elliptic_(alloc)
    , asymmetric_set_(alloc)
    , elliptic_set_(alloc)
    , provider_set_(alloc)
    , xchacha_(alloc)
{
    warm_up_library();

    try {
        auto strategy = util::alloc::Strategy{alloc, alloc};
        botan::Ed25519::Init(elliptic_, strategy);
        botan::Secp256k1::Init(elliptic_, strategy);
        index();
    } catch (const std::exception& e) {
        util::LogAbort()(LVX_LOC)(e.what()).Abort();
    }
}

auto Botan::index() noexcept(false) -> void
{
    for (const auto& [algorithm, provider] : asymmetric_) {
        asymmetric_set_.emplace_back(algorithm);
        provider_set_.emplace_back(provider.get());
    }
    // The elliptic-curve providers are offered as elliptic curves only: as
    // asymmetric providers too they would come before the single-algorithm
    // providers the registry prefers for keys (TweetNaCl for Ed25519).
    for (const auto& [algorithm, provider] : elliptic_) {
        elliptic_set_.emplace_back(algorithm);
        provider_set_.emplace_back(provider.get());
    }
    for (auto* set : {&asymmetric_set_, &elliptic_set_}) {
        std::sort(set->begin(), set->end());
        set->erase(std::unique(set->begin(), set->end()), set->end());
    }
    std::sort(provider_set_.begin(), provider_set_.end());
    provider_set_.erase(
        std::unique(provider_set_.begin(), provider_set_.end()),
        provider_set_.end());
}

Botan::~Botan() = default;

auto Botan::randomize(void* destination, std::size_t size) noexcept -> bool
{
    try {
        warm_up_library();
        thread_local auto rng = std::make_unique<::Botan::AutoSeeded_RNG>(1024);
        rng->randomize(static_cast<std::uint8_t*>(destination), size);
        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Botan::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Botan::RandomizeMemory(void* destination, std::size_t size) const noexcept
    -> bool
{
    return randomize(destination, size);
}

auto Botan::CanHMAC() const noexcept -> List<HashType>
{
    return botan::supported_hmac;
}

auto Botan::GetStreamCipher(symmetric::Algorithm algorithm) const noexcept
    -> const StreamCipher*
{
    return (symmetric::Algorithm::XChaCha20 == algorithm) ? &xchacha_ : nullptr;
}

auto Botan::HMAC(HashType type, ReadView key, ReadView input, Writer&& output)
    const noexcept -> bool
{
    const auto system = util::alloc::Default{util::alloc::System()};
    auto hasher = hasher::Streaming{
        hasher::internal::make<hasher::internal::Streaming, botan::MAC>(
            system, botan::translate_hmac(type), key),
        system};
    return hasher(input) && hasher(std::move(output));
}

auto Botan::Hasher(HashType type) const noexcept -> hasher::Streaming
{
    const auto system = util::alloc::Default{util::alloc::System()};
    return hasher::Streaming{
        hasher::internal::make<hasher::internal::Streaming, botan::Hasher>(
            system, type),
        system};
}

auto Botan::Hasher(HashType type, ReadView key, std::size_t size) const noexcept
    -> hasher::Streaming
{
    // BLAKE2b takes its type's own size when none is asked for.
    const auto bytes = ((0U == size) && (HashType::Blake2b160 <= type) &&
                        (HashType::Blake2b512 >= type))
                           ? HashSize(type)
                           : size;
    const auto system = util::alloc::Default{util::alloc::System()};
    const auto name = botan::translate_mac(type, bytes);
    return hasher::Streaming{
        hasher::internal::make<hasher::internal::Streaming, botan::MAC>(
            system, name, key),
        system};
}

auto Botan::KDF(
    crypto::KDF kdf,
    ReadView salt,
    std::size_t bytes,
    std::uint64_t N,
    std::uint64_t r,
    std::uint64_t p,
    util::alloc::Strategy& alloc) const noexcept -> hasher::Basic
{
    // Argon2 takes its memory in KiB; callers give bytes.
    const auto first =
        ((crypto::KDF::argon2i == kdf) || (crypto::KDF::argon2id == kdf))
            ? (N >> 10)
            : N;
    return hasher::Basic{
        hasher::internal::make<hasher::internal::Basic, botan::KDF>(
            alloc.result, botan::translate_kdf(kdf), salt, bytes,
            std::optional<std::uint64_t>{first},
            std::optional<std::uint64_t>{r}, std::optional<std::uint64_t>{p}),
        alloc.result};
}

auto Botan::KDF(
    crypto::KDF kdf,
    HashType hash,
    ReadView salt,
    std::size_t bytes,
    std::uint64_t iterations,
    util::alloc::Strategy& alloc) const noexcept -> hasher::Basic
{
    return hasher::Basic{
        hasher::internal::make<hasher::internal::Basic, botan::KDF>(
            alloc.result, botan::translate_kdf(kdf, hash), salt, bytes,
            std::optional<std::uint64_t>{iterations},
            std::optional<std::uint64_t>{}, std::optional<std::uint64_t>{}),
        alloc.result};
}

auto Botan::GetAsymmetric(asymmetric::Algorithm algorithm) const noexcept
    -> const Asymmetric*
{
    if (const auto i = asymmetric_.find(algorithm); asymmetric_.end() != i) {
        util::Expects(nullptr != i->second);

        return i->second.get();
    }
    if (const auto i = elliptic_.find(algorithm); elliptic_.end() != i) {
        util::Expects(nullptr != i->second);

        return i->second.get();
    }

    return nullptr;
}

auto Botan::GetEllipticCurve(asymmetric::Algorithm algorithm) const noexcept
    -> const EllipticCurve*
{
    if (const auto i = elliptic_.find(algorithm); elliptic_.end() != i) {
        util::Expects(nullptr != i->second);

        return i->second.get();
    }

    return nullptr;
}

auto Botan::SupportedAsymmetric() const noexcept -> List<asymmetric::Algorithm>
{
    return asymmetric_set_;
}

auto Botan::SupportedAsymmetricProviders() noexcept -> List<const Asymmetric*>
{
    return provider_set_;
}

auto Botan::SupportedEllipticCurve() const noexcept
    -> List<asymmetric::Algorithm>
{
    return elliptic_set_;
}

auto Botan::SupportedKDF() const noexcept -> List<crypto::KDF>
{
    return botan::supported_kdf;
}

auto Botan::SupportedStreamingHash() const noexcept -> List<HashType>
{
    return botan::supported_hash;
}

auto Botan::SupportedStreamingKeyedHash() const noexcept -> List<HashType>
{
    return botan::supported_keyed;
}
}  // namespace lumvex::crypto::provider

namespace lumvex::factory
{
auto BotanProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider
{
    return CryptoProvider{util::pmr::construct<crypto::provider::Botan>(
        alloc.result, alloc.result)};
}
}  // namespace lumvex::factory
