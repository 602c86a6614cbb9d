#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/HumanReadable.hpp"
#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Sends text messages to contacts.
class SendMessage : public Request
{
public:
    [[nodiscard]] auto Messages() const noexcept
        -> std::span<const HumanReadable>;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session.
    SendMessage(
        int session,
        std::span<const HumanReadable> messages,
        Identifiers nyms = {},
        VersionNumber version = 5,
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    SendMessage(allocator_type alloc = {}) noexcept(false);
    SendMessage(const SendMessage& rhs, allocator_type alloc = {}) noexcept(
        false);
    SendMessage(SendMessage&& rhs) noexcept(false);
    SendMessage(SendMessage&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const SendMessage&) -> SendMessage& = delete;
    auto operator=(SendMessage&&) -> SendMessage& = delete;

    ~SendMessage() override;

protected:
    SendMessage(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
