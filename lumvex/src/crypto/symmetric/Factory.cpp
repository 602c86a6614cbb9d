#include "crypto/symmetric/Factory.hpp"

#include <exception>
#include <stdexcept>

#include "crypto/symmetric/implementation/Key.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/provider/Symmetric.hpp"
#include "lumvex/v2/protobuf/syntax/check/SymmetricKey.hpp"

namespace lumvex::factory
{
namespace
{
using crypto::symmetric::Algorithm;
using crypto::symmetric::KeyPrivate;
using Imp = crypto::symmetric::implementation::Key;

// The costs a seed derivation with explicit salt falls back to.
constexpr auto default_operations_ = std::uint64_t{3};
constexpr auto default_difficulty_ = std::uint64_t{8388608};
constexpr auto default_parallel_ = std::uint64_t{1};

auto blank(util::alloc::Default alloc) noexcept -> KeyPrivate*
{
    try {
        return util::pmr::construct<KeyPrivate>(alloc, alloc);
    } catch (...) {
        util::LogAbort()(LVX_LOC)("unable to allocate a key").Abort();
    }
}

// Runs make; a std::exception on the way is logged and gives a blank key.
template <typename Make>
auto build(util::alloc::Default alloc, const Make& make) noexcept(false)
    -> KeyPrivate*
{
    try {
        return make();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blank(alloc);
    }
}

// A blank working key given its material by set_up, which wraps it under
// the password; failure is thrown with the text given.
template <typename SetUp>
auto wrapped(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    util::alloc::Default alloc,
    const char* failure,
    const SetUp& set_up) noexcept(false) -> KeyPrivate*
{
    auto key = util::pmr::unique_ptr<Imp>{
        util::pmr::construct<Imp>(alloc, session, provider, alloc)};

    if (false == set_up(*key)) { throw std::runtime_error{failure}; }

    return key.release();
}
}  // namespace

auto SymmetricKey(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    crypto::symmetric::Algorithm mode,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) noexcept(false)
    -> crypto::symmetric::KeyPrivate*
{
    if (Algorithm::invalid_symmetric_algorithm == mode) {
        mode = provider.DefaultMode();
    }

    return build(alloc, [&] {
        return wrapped(
            session, provider, alloc, "failed to derive key",
            [&](Imp& key) { return key.Derive(mode, reason); });
    });
}

auto SymmetricKey(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    const protobuf::SymmetricKey& serialized,
    util::alloc::Default alloc) noexcept(false)
    -> crypto::symmetric::KeyPrivate*
{
    return build(alloc, [&]() -> KeyPrivate* {
        if (false == protobuf::check<protobuf::SymmetricKey>(
                         util::LogError(), serialized)) {
            throw std::runtime_error{"invalid serialized key"};
        }

        return util::pmr::construct<Imp>(
            alloc, session, provider, serialized, alloc);
    });
}

auto SymmetricKey(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    const base::Secret& seed,
    std::uint64_t operations,
    std::uint64_t difficulty,
    std::size_t size,
    crypto::symmetric::Source source,
    util::alloc::Default alloc) noexcept(false)
    -> crypto::symmetric::KeyPrivate*
{
    return build(alloc, [&]() -> KeyPrivate* {
        auto salt = base::ByteArray{};

        if (false == salt.resize(provider.SaltSize(source))) {
            throw std::runtime_error{"failed to create salt"};
        }

        // One lane, as the form with an explicit salt: the derivation
        // refuses none.
        return util::pmr::construct<Imp>(
            alloc, session, provider, seed, salt.Bytes(), size, operations,
            difficulty, default_parallel_, source, alloc);
    });
}

auto SymmetricKey(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    const base::Secret& seed,
    ReadView salt,
    std::uint64_t operations,
    std::uint64_t difficulty,
    std::uint64_t parallel,
    std::size_t size,
    crypto::symmetric::Algorithm,
    crypto::symmetric::Source source,
    util::alloc::Default alloc) noexcept(false)
    -> crypto::symmetric::KeyPrivate*
{
    return build(alloc, [&]() -> KeyPrivate* {
        return util::pmr::construct<Imp>(
            alloc, session, provider, seed, salt, size,
            (0u == operations) ? default_operations_ : operations,
            (0u == difficulty) ? default_difficulty_ : difficulty,
            (2u > parallel) ? default_parallel_ : parallel, source, alloc);
    });
}

auto SymmetricKey(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    const base::Secret& raw,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) noexcept(false)
    -> crypto::symmetric::KeyPrivate*
{
    return build(alloc, [&] {
        return wrapped(
            session, provider, alloc, "failed to encrypt key",
            [&](Imp& key) { return key.SetRawKey(raw, reason); });
    });
}
}  // namespace lumvex::factory
