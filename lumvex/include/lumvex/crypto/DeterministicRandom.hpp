#pragma once

// A byte generator that yields the same sequence for the same stream cipher,
// key and nonce: the cipher's keystream from its start, however the requests
// are split. Used where key generation must be reproducible from a seed.

#include <cstddef>
#include <span>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto
{
class DeterministicRandomPrivate;

class DeterministicRandom final : public util::pmr::Allocated
{
public:
    class Stateless;

    // A handle with a blank implementation, which throws when asked to fill.
    static auto Null(allocator_type alloc = {}) noexcept -> DeterministicRandom;

    // Adopts imp (cloned onto alloc when it lives on another resource). A null
    // imp is an assertion failure.
    DeterministicRandom(
        util::pmr::unique_ptr<DeterministicRandomPrivate> imp,
        allocator_type alloc) noexcept;
    explicit DeterministicRandom(allocator_type alloc = {}) noexcept;
    DeterministicRandom(
        const DeterministicRandom& rhs,
        allocator_type alloc) noexcept;
    DeterministicRandom(DeterministicRandom&& rhs) noexcept;
    auto operator=(const DeterministicRandom& rhs) noexcept
        -> DeterministicRandom&;
    auto operator=(DeterministicRandom&& rhs) noexcept -> DeterministicRandom&;
    ~DeterministicRandom() final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // Fills output with the next bytes. Throws std::runtime_error on a blank
    // generator, and passes on the cipher's errors.
    auto operator()(std::span<std::byte> output) noexcept(false) -> void;

private:
    util::pmr::unique_ptr<DeterministicRandomPrivate> imp_;
};
}  // namespace lumvex::crypto
