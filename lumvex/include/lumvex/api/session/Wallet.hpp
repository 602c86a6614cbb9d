#pragma once

// The wallet of a session: its nyms, contracts, accounts, purses, contexts,
// issuers and peer messages. The facade keeps no state: the session's
// wallet state holds and decides everything.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::session::internal
{
class Wallet;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
class Wallet final : public util::pmr::Allocated
{
public:
    auto Internal() const noexcept -> const internal::Wallet&;
    auto Internal() noexcept -> internal::Wallet&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes imp over; a null implementation ends the process.
    Wallet(
        util::pmr::unique_ptr<internal::Wallet> imp,
        allocator_type alloc) noexcept;
    Wallet(const Wallet&) = delete;
    Wallet(Wallet&&) = delete;
    auto operator=(const Wallet&) -> Wallet& = delete;
    auto operator=(Wallet&&) -> Wallet& = delete;

    ~Wallet() final;

private:
    util::pmr::unique_ptr<internal::Wallet> imp_;
};
}  // namespace lumvex::api::session
