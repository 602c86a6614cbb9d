#pragma once

// The public and the private form of one key, made for one role. A
// default-built pair is blank: IsNull() and both keys blank.

#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto::asymmetric::internal
{
class Keypair;
}  // namespace lumvex::crypto::asymmetric::internal

namespace lumvex::crypto::asymmetric
{
class Keypair : public util::pmr::Allocated
{
public:
    // One process-wide blank pair.
    static auto Null() noexcept -> const Keypair&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Whether the private key can, else whether the public key can.
    [[nodiscard]] auto HasCapability(
        identity::NymCapability capability) const noexcept -> bool;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Keypair&;
    [[nodiscard]] auto Internal() noexcept -> internal::Keypair&;
    [[nodiscard]] auto IsNull() const noexcept -> bool;
    [[nodiscard]] auto PublicKey() const noexcept -> const Key&;
    [[nodiscard]] auto PublicKey() noexcept -> Key&;
    [[nodiscard]] auto SecretKey() const noexcept -> const Key&;
    // Both pairs must live on allocators that may free each other's memory.
    auto swap(Keypair& rhs) noexcept -> void;

    // Adopts imp; one on a memory resource that does not compare equal to
    // alloc's is cloned onto alloc. A null imp ends the process.
    Keypair(
        util::pmr::unique_ptr<internal::Keypair> imp,
        allocator_type alloc) noexcept;
    // A blank pair.
    explicit Keypair(allocator_type alloc = {}) noexcept;
    Keypair(const Keypair& rhs, allocator_type alloc = {}) noexcept;
    Keypair(Keypair&& rhs) noexcept;
    auto operator=(const Keypair& rhs) noexcept -> Keypair&;
    auto operator=(Keypair&& rhs) noexcept -> Keypair&;
    ~Keypair() override;

private:
    util::pmr::unique_ptr<internal::Keypair> imp_;
};
}  // namespace lumvex::crypto::asymmetric
