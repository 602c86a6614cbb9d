#pragma once

// The interface of MLKEM keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/MLKEM.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Blank.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
class MLKEM : public BlankClass<MLKEM>
{
public:
    [[nodiscard]] auto AsMlKem() const noexcept -> const MLKEM& override
    {
        return *this;
    }

    [[nodiscard]] auto AsMlKem() noexcept -> MLKEM& override { return *this; }

    explicit MLKEM(allocator_type alloc) noexcept;
    MLKEM() = delete;
    MLKEM(const MLKEM&) = delete;
    MLKEM(MLKEM&&) = delete;
    auto operator=(const MLKEM&) -> MLKEM& = delete;
    auto operator=(MLKEM&&) -> MLKEM& = delete;
    ~MLKEM() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
