#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Asks for the activity of accounts.
class GetAccountActivity : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto Accounts() const noexcept -> Identifiers;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session or a missing or empty identifier.
    GetAccountActivity(
        int session,
        Identifiers accounts,
        Identifiers nyms = {},
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    GetAccountActivity(allocator_type alloc = {}) noexcept(false);
    GetAccountActivity(
        const GetAccountActivity& rhs,
        allocator_type alloc = {}) noexcept(false);
    GetAccountActivity(GetAccountActivity&& rhs) noexcept(false);
    GetAccountActivity(GetAccountActivity&& rhs, allocator_type alloc) noexcept(
        false);
    auto operator=(const GetAccountActivity&) -> GetAccountActivity& = delete;
    auto operator=(GetAccountActivity&&) -> GetAccountActivity& = delete;

    ~GetAccountActivity() override;

protected:
    GetAccountActivity(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
