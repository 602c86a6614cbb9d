#include "lumvex/v2/api/session/crypto/SymmetricPrivate.hpp"

#include <cstdint>

#include "lumvex/api/session/Factory.hpp"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/crypto/provider/Symmetric.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
constexpr auto default_mode_ = Symmetric::Algorithm::ChaCha20Poly1305;
constexpr auto default_source_ = Symmetric::Source::Argon2i;
// The costs a key derived from a secret without a salt gets for a cost of 0
// (the seed derivation refuses 0): those a key with an explicit salt falls
// back to, 3 passes over 8 MiB. A session's storage key asks for 0.
constexpr auto default_operations_ = std::uint64_t{3};
constexpr auto default_difficulty_ = std::uint64_t{8388608};
}  // namespace

SymmetricPrivate::SymmetricPrivate(
    const api::internal::Session& session) noexcept
    : session_(session)
{
}

auto SymmetricPrivate::IvSize(Algorithm mode) const noexcept -> std::size_t
{
    return provider(mode).IvSize(mode);
}

auto SymmetricPrivate::Key(
    Algorithm mode,
    const PasswordPrompt& reason,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return session_.SessionFactory().SymmetricKey(
        provider(mode), mode, reason, alloc);
}

auto SymmetricPrivate::Key(const PasswordPrompt& reason, Alloc alloc)
    const noexcept -> lumvex::crypto::symmetric::Key
{
    return Key(default_mode_, reason, alloc);
}

auto SymmetricPrivate::Key(
    ReadView serializedCiphertext,
    Algorithm mode,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    // Only a whole record gives its key: the parser keeps the fields it read
    // before bytes it could not read. A malformed record, like a ciphertext
    // without a key, gives the empty key record, so a blank key.
    auto ciphertext = lumvex::protobuf::Ciphertext{};

    if ((serializedCiphertext.size() > lumvex::protobuf::max_record_size_) ||
        (false == ciphertext.ParseFromArray(
                      serializedCiphertext.data(),
                      static_cast<int>(serializedCiphertext.size())))) {
        util::LogError()(LVX_LOC)("invalid ciphertext record").Flush();

        return Key(lumvex::protobuf::SymmetricKey{}, mode, alloc);
    }

    return Key(ciphertext.key(), mode, alloc);
}

auto SymmetricPrivate::Key(
    const base::Secret& seed,
    Algorithm mode,
    Source type,
    std::uint64_t operations,
    std::uint64_t difficulty,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    const auto& engine = provider(mode);

    return session_.SessionFactory().SymmetricKey(
        engine, seed, (0u == operations) ? default_operations_ : operations,
        (0u == difficulty) ? default_difficulty_ : difficulty,
        engine.KeySize(mode), type, alloc);
}

auto SymmetricPrivate::Key(
    const base::Secret& seed,
    Source type,
    std::uint64_t operations,
    std::uint64_t difficulty,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return Key(seed, default_mode_, type, operations, difficulty, alloc);
}

auto SymmetricPrivate::Key(
    const base::Secret& seed,
    Algorithm mode,
    std::uint64_t operations,
    std::uint64_t difficulty,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return Key(seed, mode, default_source_, operations, difficulty, alloc);
}

auto SymmetricPrivate::Key(
    const base::Secret& seed,
    std::uint64_t operations,
    std::uint64_t difficulty,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return Key(
        seed, default_mode_, default_source_, operations, difficulty, alloc);
}

auto SymmetricPrivate::Key(
    const base::Secret& seed,
    ReadView salt,
    std::uint64_t operations,
    std::uint64_t difficulty,
    std::uint64_t parallel,
    std::size_t bytes,
    Source type,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return Key(
        seed, salt, operations, difficulty, parallel, bytes, default_mode_,
        type, alloc);
}

auto SymmetricPrivate::Key(
    const base::Secret& seed,
    ReadView salt,
    std::uint64_t operations,
    std::uint64_t difficulty,
    std::uint64_t parallel,
    std::size_t bytes,
    Algorithm mode,
    Source type,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return session_.SessionFactory().SymmetricKey(
        provider(mode), seed, salt, operations, difficulty, parallel, bytes,
        mode, type, alloc);
}

auto SymmetricPrivate::Key(
    const lumvex::protobuf::SymmetricKey& serialized,
    Algorithm mode,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return session_.SessionFactory().SymmetricKey(
        provider(mode), serialized, alloc);
}

auto SymmetricPrivate::provider(Algorithm mode) const noexcept
    -> const lumvex::crypto::provider::Symmetric&
{
    return session_.SessionCrypto().SymmetricProvider(mode);
}

SymmetricPrivate::~SymmetricPrivate() = default;
}  // namespace lumvex::api::session::crypto

namespace lumvex::factory
{
auto Symmetric(const api::internal::Session& session) noexcept
    -> std::unique_ptr<api::session::crypto::Symmetric>
{
    try {
        return std::make_unique<api::session::crypto::SymmetricPrivate>(
            session);
    } catch (...) {
        return {};
    }
}
}  // namespace lumvex::factory
