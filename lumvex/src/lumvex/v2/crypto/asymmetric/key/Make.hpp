#pragma once

// What the makers of the key classes share: the new session key a key's
// material is encrypted under, and the construction of an implementation
// on the strategy's result allocator inside its handle.

#include <exception>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

namespace lumvex::crypto::asymmetric::key
{
// A new random ChaCha20-Poly1305 key whose password comes through reason.
inline auto new_session_key(
    const api::Session& api,
    const PasswordPrompt& reason) noexcept -> symmetric::Key
{
    return api.Crypto().Symmetric().Key(
        symmetric::Algorithm::ChaCha20Poly1305, reason);
}

// Throws what the constructor throws; the memory goes back first.
template <typename Private, typename Handle, typename... Args>
auto construct(util::alloc::Strategy& alloc, Args&&... args) noexcept(false)
    -> Handle
{
    return Handle{
        util::pmr::unique_ptr<asymmetric::internal::Key>{
            util::pmr::construct<Private>(
                alloc.result, std::forward<Args>(args)..., alloc.result)},
        alloc.result};
}

// A failure is logged and gives a blank key of the class.
template <typename Private, typename Handle, typename... Args>
auto make(util::alloc::Strategy& alloc, Args&&... args) noexcept -> Handle
{
    try {
        return construct<Private, Handle>(alloc, std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Handle{alloc.result};
    }
}
}  // namespace lumvex::crypto::asymmetric::key
