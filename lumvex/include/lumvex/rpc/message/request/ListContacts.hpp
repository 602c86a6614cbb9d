#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Lists contacts.
class ListContacts : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session or a missing or empty identifier.
    ListContacts(
        int session,
        Identifiers nyms = {},
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    ListContacts(allocator_type alloc = {}) noexcept(false);
    ListContacts(const ListContacts& rhs, allocator_type alloc = {}) noexcept(
        false);
    ListContacts(ListContacts&& rhs) noexcept(false);
    ListContacts(ListContacts&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const ListContacts&) -> ListContacts& = delete;
    auto operator=(ListContacts&&) -> ListContacts& = delete;

    ~ListContacts() override;

protected:
    ListContacts(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
