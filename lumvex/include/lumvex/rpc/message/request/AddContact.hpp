#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Adds a contact by label, payment code and nym id.
class AddContact : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto Label() const noexcept -> std::string_view;
    [[nodiscard]] auto Paymentcode() const noexcept -> std::string_view;
    [[nodiscard]] auto Nymid() const noexcept -> std::string_view;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session.
    AddContact(
        int session,
        std::string_view label,
        std::string_view paymentCode,
        std::string_view nymID,
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    AddContact(allocator_type alloc = {}) noexcept(false);
    AddContact(const AddContact& rhs, allocator_type alloc = {}) noexcept(
        false);
    AddContact(AddContact&& rhs) noexcept(false);
    AddContact(AddContact&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const AddContact&) -> AddContact& = delete;
    auto operator=(AddContact&&) -> AddContact& = delete;

    ~AddContact() override;

protected:
    AddContact(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
