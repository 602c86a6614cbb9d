#pragma once

// The interface of MLDSA keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/MLDSA.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/key/Blank.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
class MLDSA : public BlankClass<MLDSA>
{
public:
    [[nodiscard]] auto AsMlDsa() const noexcept -> const MLDSA& override
    {
        return *this;
    }

    [[nodiscard]] auto AsMlDsa() noexcept -> MLDSA& override { return *this; }

    explicit MLDSA(allocator_type alloc) noexcept;
    MLDSA() = delete;
    MLDSA(const MLDSA&) = delete;
    MLDSA(MLDSA&&) = delete;
    auto operator=(const MLDSA&) -> MLDSA& = delete;
    auto operator=(MLDSA&&) -> MLDSA& = delete;
    ~MLDSA() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
