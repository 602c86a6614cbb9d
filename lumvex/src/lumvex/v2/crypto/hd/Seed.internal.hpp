#pragma once

// What a seed implementation answers. This class is also the blank seed:
// every answer is the empty one.

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto::hd::internal
{
class Seed : public util::pmr::Allocated
{
public:
    // The null identifier.
    [[nodiscard]] virtual auto ID() const noexcept
        -> const base::identifier::HDSeed&;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    // A path rooted at ID() with no children; the blank path when the seed
    // is not valid.
    [[nodiscard]] auto MakePath(
        Algorithm algorithm,
        util::alloc::Strategy& alloc) const noexcept(false) -> hd::Path;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Seed(allocator_type alloc) noexcept;
    Seed(const Seed&) = delete;
    Seed(Seed&&) = delete;
    auto operator=(const Seed&) -> Seed& = delete;
    auto operator=(Seed&&) -> Seed& = delete;

    ~Seed() override;
};
}  // namespace lumvex::crypto::hd::internal
