#pragma once

// A session's block-chain network: where chains are enabled, started and
// stopped. A session built without block-chain support has a blank one,
// whose chain operations do nothing.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::network::internal
{
class Blockchain;
}  // namespace lumvex::api::network::internal

namespace lumvex::api::network
{
class Blockchain final : public util::pmr::Allocated
{
public:
    // One process-wide blank network; lives until the process exits.
    static auto Null() noexcept -> const Blockchain&;

    auto Internal() const noexcept -> const internal::Blockchain&;
    auto Internal() noexcept -> internal::Blockchain&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes imp over, or a clone of it on alloc when imp lives on another
    // resource; a null implementation ends the process.
    Blockchain(
        util::pmr::unique_ptr<internal::Blockchain> imp,
        allocator_type alloc) noexcept;
    Blockchain(const Blockchain&) = delete;
    Blockchain(Blockchain&&) = delete;
    auto operator=(const Blockchain&) -> Blockchain& = delete;
    auto operator=(Blockchain&&) -> Blockchain& = delete;

    ~Blockchain() final;

private:
    util::pmr::unique_ptr<internal::Blockchain> imp_;
};
}  // namespace lumvex::api::network
