#pragma once

// How crypto parameters reach the session's seed service, which lies above
// them: the library that implements the service installs these operations
// while the program starts. Until then parameters that need a seed from the
// session get the blank seed, with an error line.

#include <atomic>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::hd
{
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::crypto::internal
{
struct SeedService
{
    // The session's default seed, made with these settings when the session
    // has none; the blank seed when the service fails.
    hd::Seed (*default_seed_)(
        const api::Session& api,
        hd::seed::Style style,
        hd::seed::Language language,
        hd::seed::Strength strength,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) noexcept;
    // The seed of these words and passphrase, imported into the session;
    // the blank seed when the import fails.
    hd::Seed (*import_words_)(
        const api::Session& api,
        const base::Secret& words,
        const base::Secret& password,
        hd::seed::Style style,
        hd::seed::Language language,
        const PasswordPrompt& reason,
        std::string_view comment,
        util::Time created) noexcept;
};

extern std::atomic<const SeedService*> seed_service_;
}  // namespace lumvex::crypto::internal
