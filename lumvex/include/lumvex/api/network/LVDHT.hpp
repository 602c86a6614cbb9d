#pragma once

// A session's block-sync DHT: serves and fetches block-chain sync data
// between wallets. The blank one does nothing.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::network::internal
{
class LVDHT;
}  // namespace lumvex::api::network::internal

namespace lumvex::api::network
{
class LVDHT final : public util::pmr::Allocated
{
public:
    // One process-wide blank network; lives until the process exits.
    static auto Null() noexcept -> const LVDHT&;

    auto Internal() const noexcept -> const internal::LVDHT&;
    auto Internal() noexcept -> internal::LVDHT&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes imp over, or a clone of it on alloc when imp lives on another
    // resource; a null implementation ends the process.
    LVDHT(util::pmr::unique_ptr<internal::LVDHT> imp, allocator_type alloc)
    noexcept;
    LVDHT(const LVDHT&) = delete;
    LVDHT(LVDHT&&) = delete;
    auto operator=(const LVDHT&) -> LVDHT& = delete;
    auto operator=(LVDHT&&) -> LVDHT& = delete;

    ~LVDHT() final;

private:
    util::pmr::unique_ptr<internal::LVDHT> imp_;
};
}  // namespace lumvex::api::network
