#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base::web_of_trust::claim
{
class Data;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::rpc::message::response
{
class GetContact : public Response
{
public:
    // One JSON text per contact record, in record order.
    [[nodiscard]] auto ContactJson() const noexcept
        -> std::span<const std::string_view>;
    // One claim tree per contact record, owned by the contact's id as api
    // decodes it. Built on the first call that finds contacts; later calls
    // answer the same trees whatever session they pass. Empty with an error
    // line when no claim reader is installed in the program.
    [[nodiscard]] auto Contacts(const api::Session& api) const noexcept
        -> std::span<const base::web_of_trust::claim::Data>;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    GetContact(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    GetContact(allocator_type alloc = {}) noexcept(false);
    GetContact(const GetContact& rhs, allocator_type alloc = {}) noexcept(
        false);
    auto operator=(const GetContact&) -> GetContact& = delete;
    auto operator=(GetContact&&) -> GetContact& = delete;

    ~GetContact() override;

protected:
    GetContact(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
