#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Asks for the activity of contacts with the associated nyms.
class GetContactActivity : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto Contacts() const noexcept -> Identifiers;
    [[nodiscard]] auto Nyms() const noexcept -> Identifiers;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session or a missing or empty identifier.
    GetContactActivity(
        int session,
        Identifiers contacts,
        Identifiers nyms = {},
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    GetContactActivity(allocator_type alloc = {}) noexcept(false);
    GetContactActivity(
        const GetContactActivity& rhs,
        allocator_type alloc = {}) noexcept(false);
    GetContactActivity(GetContactActivity&& rhs) noexcept(false);
    GetContactActivity(GetContactActivity&& rhs, allocator_type alloc) noexcept(
        false);
    auto operator=(const GetContactActivity&) -> GetContactActivity& = delete;
    auto operator=(GetContactActivity&&) -> GetContactActivity& = delete;

    ~GetContactActivity() override;

protected:
    GetContactActivity(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
