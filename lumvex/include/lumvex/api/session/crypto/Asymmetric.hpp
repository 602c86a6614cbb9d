#pragma once

// A session's service for asymmetric keys from HD nodes, stored records or
// fresh parameters. It picks the key class and the provider by the key's
// algorithm. A session without one answers with an object of this type
// whose keys are all blank.
//
// Every key is made on alloc's result resource; a blank key (IsValid()
// false) on failure. The shorter forms make a signing key (Role::Sign) of
// version 2.

#include <cstdint>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
using VersionNumber = std::uint32_t;

class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::hd
{
class Node;
}  // namespace lumvex::crypto::hd

namespace lumvex::api::session::crypto::internal
{
class Asymmetric;
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::api::session::crypto
{
class Asymmetric
{
public:
    using Key = lumvex::crypto::asymmetric::Key;
    using Node = lumvex::crypto::hd::Node;
    using Parameters = lumvex::crypto::Parameters;
    using Role = lumvex::crypto::asymmetric::Role;

    // The key of an HD node, by the node's algorithm and subtype.
    [[nodiscard]] virtual auto InstantiateKey(
        const Node& node,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key = 0;
    [[nodiscard]] virtual auto InstantiateKey(
        const Node& node,
        Role role,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key = 0;
    [[nodiscard]] virtual auto InstantiateKey(
        const Node& node,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key = 0;
    [[nodiscard]] virtual auto InstantiateKey(
        const Node& node,
        Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key = 0;
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Asymmetric& = 0;
    // A new random private key of the algorithm parameters give role.
    [[nodiscard]] virtual auto NewKey(
        const Parameters& parameters,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key = 0;
    [[nodiscard]] virtual auto NewKey(
        const Parameters& parameters,
        Role role,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key = 0;
    [[nodiscard]] virtual auto NewKey(
        const Parameters& parameters,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key = 0;
    [[nodiscard]] virtual auto NewKey(
        const Parameters& parameters,
        Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> Key = 0;
    [[nodiscard]] virtual auto Internal() noexcept -> internal::Asymmetric& = 0;

    Asymmetric(const Asymmetric&) = delete;
    Asymmetric(Asymmetric&&) = delete;
    auto operator=(const Asymmetric&) -> Asymmetric& = delete;
    auto operator=(Asymmetric&&) -> Asymmetric& = delete;

    virtual ~Asymmetric() = default;

protected:
    Asymmetric() = default;
};
}  // namespace lumvex::api::session::crypto
