#pragma once

// An elliptic-curve key that may stand in an HD tree.
// A default-built handle is the blank key of the class.

#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/hd/Types.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto::asymmetric::key
{
class HD : public EllipticCurve
{
public:
    // One process-wide blank key of this class.
    static auto Blank() noexcept -> HD&;

    // The child at index (bit 31 set: hardened); blank (and logged) when it
    // cannot be derived.
    [[nodiscard]] auto ChildKey(
        const api::Session& session,
        hd::Index index,
        const PasswordPrompt& reason) const noexcept -> HD;
    [[nodiscard]] auto ChildKey(
        const api::Session& session,
        hd::Index index,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> HD;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // As asymmetric::Key's.
    HD(util::pmr::unique_ptr<asymmetric::internal::Key> imp,
       allocator_type alloc)
    noexcept;
    // A blank key.
    explicit HD(allocator_type alloc = {}) noexcept;
    HD(const HD& rhs, allocator_type alloc = {}) noexcept;
    HD(HD&& rhs) noexcept;
    HD(HD&& rhs, allocator_type alloc) noexcept;
    auto operator=(const HD& rhs) noexcept -> HD&;
    auto operator=(HD&& rhs) noexcept -> HD&;
    ~HD() override;
};
}  // namespace lumvex::crypto::asymmetric::key
