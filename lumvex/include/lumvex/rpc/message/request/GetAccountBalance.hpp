#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Asks for the balances of accounts.
class GetAccountBalance : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto Accounts() const noexcept -> Identifiers;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session or a missing or empty identifier.
    GetAccountBalance(
        int session,
        Identifiers accounts,
        Identifiers nyms = {},
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    GetAccountBalance(allocator_type alloc = {}) noexcept(false);
    GetAccountBalance(
        const GetAccountBalance& rhs,
        allocator_type alloc = {}) noexcept(false);
    GetAccountBalance(GetAccountBalance&& rhs) noexcept(false);
    GetAccountBalance(GetAccountBalance&& rhs, allocator_type alloc) noexcept(
        false);
    auto operator=(const GetAccountBalance&) -> GetAccountBalance& = delete;
    auto operator=(GetAccountBalance&&) -> GetAccountBalance& = delete;

    ~GetAccountBalance() override;

protected:
    GetAccountBalance(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
