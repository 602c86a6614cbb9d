#pragma once

// The only makers of software seeds. Each answers a new seed on the
// strategy's result allocator; a seed made or imported has saved itself
// through the session's storage before it is returned. Every failure is an
// exception with its text (see each maker).

#include <memory>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Secret.hpp"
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

namespace lumvex::crypto::hd::internal
{
class Seed;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::protobuf
{
class Seed;
}  // namespace lumvex::protobuf

namespace lumvex::factory
{
// A new seed of style (BIP-39, Bastrel Legacy or Bastrel Quantum),
// language and strength, made now; a passphrase that is not empty goes into
// the BIP-39 root or enciphers the bastrel and quantum words. Throws the
// errors of making entropy, and std::runtime_error "Unable to convert
// entropy to word list" when no words can be made.
auto SoftwareSeed(
    const api::Session& api,
    crypto::hd::seed::Style style,
    crypto::hd::seed::Language language,
    crypto::hd::seed::Strength strength,
    std::string_view description,
    bool isDefault,
    const base::Secret& passphrase,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<crypto::hd::internal::Seed>;
// A seed restored from its words. The bastrel and quantum words carry the
// seed's birth date, which becomes its created time; otherwise created is
// used. A BIP-39 seed stores the sentence its entropy gives back, in the
// form the word list holds it. Throws the scheme's errors (an unknown word, a bad
// checksum, a wrong passphrase where the scheme can tell).
auto SoftwareSeed(
    const api::Session& api,
    crypto::hd::seed::Style style,
    crypto::hd::seed::Language language,
    const base::Secret& words,
    const base::Secret& passphrase,
    util::Time created,
    std::string_view description,
    bool isDefault,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<crypto::hd::internal::Seed>;
// A seed of raw entropy (style BIP-32, no words, no passphrase).
auto SoftwareSeed(
    const api::Session& api,
    const base::Secret& entropy,
    util::Time created,
    std::string_view description,
    bool isDefault,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<crypto::hd::internal::Seed>;
// A stored seed, with the alias the store keeps as its description; its
// secrets stay encrypted until asked for. Throws std::invalid_argument
// "invalid serialized seed" for a record its validator refuses, or whose
// time or identifier cannot be read.
auto SoftwareSeed(
    const api::Session& api,
    const protobuf::Seed& record,
    std::string_view description,
    bool isDefault,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<crypto::hd::internal::Seed>;
}  // namespace lumvex::factory
