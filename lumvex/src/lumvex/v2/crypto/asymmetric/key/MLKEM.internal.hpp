#pragma once

// The interface of MLKEM keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/MLKEM.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
class MLKEM : virtual public asymmetric::internal::Key
{
public:
    // A new blank key of the class on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<MLKEM>;
    // One process-wide blank key of the class.
    static auto Null() noexcept -> const MLKEM&;

    [[nodiscard]] auto AsMlKem() const noexcept -> const MLKEM& override
    {
        return *this;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> override;

    [[nodiscard]] auto AsMlKem() noexcept -> MLKEM& override { return *this; }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit MLKEM(allocator_type alloc) noexcept;
    MLKEM() = delete;
    MLKEM(const MLKEM&) = delete;
    MLKEM(MLKEM&&) = delete;
    auto operator=(const MLKEM&) -> MLKEM& = delete;
    auto operator=(MLKEM&&) -> MLKEM& = delete;
    ~MLKEM() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
