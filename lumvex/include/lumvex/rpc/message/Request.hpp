#pragma once

// The common handle of every typed RPC request. A request is a value: built
// once (from values, from a record, as a copy or blank) and only read
// afterwards. Typed views (AsSendPayment() ...) are handles of that kind on
// the same implementation, or the process-wide blank of the kind when the
// request is of another kind: test Type() first.

#include <memory>
#include <string_view>

#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::rpc::message
{
namespace internal
{
class Request;
}  // namespace internal

class Request : public util::pmr::Allocated
{
public:
    // The blank request of type error, shared by the whole process.
    static auto Null() noexcept -> const Request&;

    [[nodiscard]] auto AsAddContact() const noexcept
        -> const request::AddContact&;
    [[nodiscard]] auto AsAmountToString() const noexcept
        -> const request::AmountToString&;
    [[nodiscard]] auto AsGetAccountActivity() const noexcept
        -> const request::GetAccountActivity&;
    [[nodiscard]] auto AsGetAccountBalance() const noexcept
        -> const request::GetAccountBalance&;
    [[nodiscard]] auto AsGetContact() const noexcept
        -> const request::GetContact&;
    [[nodiscard]] auto AsGetContactActivity() const noexcept
        -> const request::GetContactActivity&;
    [[nodiscard]] auto AsGetDisplayScales() const noexcept
        -> const request::GetDisplayScales&;
    [[nodiscard]] auto AsListAccounts() const noexcept
        -> const request::ListAccounts&;
    [[nodiscard]] auto AsListActiveBlockchains() const noexcept
        -> const request::ListActiveBlockchains&;
    [[nodiscard]] auto AsListAvailableBlockchains() const noexcept
        -> const request::ListAvailableBlockchains&;
    [[nodiscard]] auto AsListContacts() const noexcept
        -> const request::ListContacts&;
    [[nodiscard]] auto AsListNyms() const noexcept -> const request::ListNyms&;
    [[nodiscard]] auto AsSendMessage() const noexcept
        -> const request::SendMessage&;
    [[nodiscard]] auto AsSendPayment() const noexcept
        -> const request::SendPayment&;
    [[nodiscard]] auto AsStartBlockchain() const noexcept
        -> const request::StartBlockchain&;
    [[nodiscard]] auto AsStopBlockchain() const noexcept
        -> const request::StopBlockchain&;
    [[nodiscard]] auto AsStringToAmount() const noexcept
        -> const request::StringToAmount&;
    [[nodiscard]] auto AssociatedNyms() const noexcept -> Identifiers;
    // The bytes that match a response to this request.
    [[nodiscard]] auto Cookie() const noexcept -> std::string_view;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Request&;
    // The record as JSON text; empty when it cannot be written.
    [[nodiscard]] auto Print() const noexcept -> std::string;
    // The RPCCommand bytes; false (nothing written) for a blank request.
    [[nodiscard]] auto Serialize(Writer&& out) const noexcept -> bool;
    [[nodiscard]] auto Session() const noexcept -> SessionIndex;
    [[nodiscard]] auto Type() const noexcept -> CommandType;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A blank request of type error.
    Request(allocator_type alloc = {}) noexcept(false);
    // Takes imp over when it lives on alloc's resource, else holds a copy
    // on alloc; a null imp ends the process.
    Request(
        std::unique_ptr<internal::Request, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    Request(const Request& rhs, allocator_type alloc = {}) noexcept(false);
    // rhs keeps its type and becomes blank.
    Request(Request&& rhs) noexcept(false);
    Request(Request&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Request&) -> Request& = delete;
    auto operator=(Request&&) -> Request& = delete;

    ~Request() override;

protected:
    // A view: a handle that uses an implementation owned elsewhere and
    // gives it back (release_borrowed) before it dies.
    struct Borrow
    {
    };

    std::unique_ptr<internal::Request, util::pmr::Deleter> imp_;

    Request(Borrow, internal::Request* imp) noexcept;

    auto release_borrowed() noexcept -> void;
};
}  // namespace lumvex::rpc::message
