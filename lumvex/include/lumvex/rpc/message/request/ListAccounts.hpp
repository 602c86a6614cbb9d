#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Lists accounts, narrowed by every non-empty filter.
class ListAccounts : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto FilterNym() const noexcept -> std::string_view;
    [[nodiscard]] auto FilterNotary() const noexcept -> std::string_view;
    [[nodiscard]] auto FilterUnit() const noexcept -> std::string_view;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session.
    ListAccounts(
        int session,
        std::string_view filterNym,
        std::string_view filterNotary,
        std::string_view filterUnit,
        Identifiers nyms = {},
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    ListAccounts(allocator_type alloc = {}) noexcept(false);
    ListAccounts(const ListAccounts& rhs, allocator_type alloc = {}) noexcept(
        false);
    ListAccounts(ListAccounts&& rhs) noexcept(false);
    ListAccounts(ListAccounts&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const ListAccounts&) -> ListAccounts& = delete;
    auto operator=(ListAccounts&&) -> ListAccounts& = delete;

    ~ListAccounts() override;

protected:
    ListAccounts(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
