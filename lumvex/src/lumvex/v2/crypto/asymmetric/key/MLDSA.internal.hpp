#pragma once

// The interface of MLDSA keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/MLDSA.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
class MLDSA : virtual public asymmetric::internal::Key
{
public:
    // A new blank key of the class on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<MLDSA>;
    // One process-wide blank key of the class.
    static auto Null() noexcept -> const MLDSA&;

    [[nodiscard]] auto AsMlDsa() const noexcept -> const MLDSA& override
    {
        return *this;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> override;

    [[nodiscard]] auto AsMlDsa() noexcept -> MLDSA& override { return *this; }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit MLDSA(allocator_type alloc) noexcept;
    MLDSA() = delete;
    MLDSA(const MLDSA&) = delete;
    MLDSA(MLDSA&&) = delete;
    auto operator=(const MLDSA&) -> MLDSA& = delete;
    auto operator=(MLDSA&&) -> MLDSA& = delete;
    ~MLDSA() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
