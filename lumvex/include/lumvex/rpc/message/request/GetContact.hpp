#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Asks for contacts.
class GetContact : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto Contacts() const noexcept -> Identifiers;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session or a missing or empty identifier.
    GetContact(
        int session,
        Identifiers contacts,
        Identifiers nyms = {},
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    GetContact(allocator_type alloc = {}) noexcept(false);
    GetContact(const GetContact& rhs, allocator_type alloc = {}) noexcept(
        false);
    GetContact(GetContact&& rhs) noexcept(false);
    GetContact(GetContact&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const GetContact&) -> GetContact& = delete;
    auto operator=(GetContact&&) -> GetContact& = delete;

    ~GetContact() override;

protected:
    GetContact(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
