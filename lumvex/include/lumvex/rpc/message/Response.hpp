#pragma once

// The common handle of every typed RPC response. A response is a value:
// built once (answering a request, from a record, as a copy or blank) and
// only read afterwards. Typed views (AsListNyms() ...) are handles of that
// kind on the same implementation, or the process-wide blank of the kind
// when the response is of another kind: test Type() first.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/rpc/message/QueuedResponse.hpp"
#include "lumvex/rpc/message/Result.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::rpc::message
{
namespace internal
{
class Response;
}  // namespace internal

namespace response
{
class AddContact;
class AmountToString;
class GetAccountActivity;
class GetAccountBalance;
class GetContact;
class GetContactActivity;
class GetDisplayScales;
class ListAccounts;
class ListActiveBlockchains;
class ListAvailableBlockchains;
class ListContacts;
class ListNyms;
class SendMessage;
class SendPayment;
class StartBlockchain;
class StopBlockchain;
class StringToAmount;
}  // namespace response

// One outcome decided at once: the item's index in the request and its code.
struct ImmediateResponse
{
    ResponseIndex index_;
    ResponseCode code_;
};

// One scale of a unit's display definition: its position in the
// definition's scale list and its name, viewing the definition held by the
// response it came from.
struct DisplayScale
{
    std::uint32_t index_;
    std::string_view name_;
};

class Response : public util::pmr::Allocated
{
public:
    [[nodiscard]] auto AsAddContact() const noexcept
        -> const response::AddContact&;
    [[nodiscard]] auto AsAmountToString() const noexcept
        -> const response::AmountToString&;
    [[nodiscard]] auto AsGetAccountBalance() const noexcept
        -> const response::GetAccountBalance&;
    [[nodiscard]] auto AsGetAccountActivity() const noexcept
        -> const response::GetAccountActivity&;
    [[nodiscard]] auto AsGetContact() const noexcept
        -> const response::GetContact&;
    [[nodiscard]] auto AsGetContactActivity() const noexcept
        -> const response::GetContactActivity&;
    [[nodiscard]] auto AsGetDisplayScales() const noexcept
        -> const response::GetDisplayScales&;
    [[nodiscard]] auto AsListAccounts() const noexcept
        -> const response::ListAccounts&;
    [[nodiscard]] auto AsListActiveBlockchains() const noexcept
        -> const response::ListActiveBlockchains&;
    [[nodiscard]] auto AsListAvailableBlockchains() const noexcept
        -> const response::ListAvailableBlockchains&;
    [[nodiscard]] auto AsListContacts() const noexcept
        -> const response::ListContacts&;
    [[nodiscard]] auto AsListNyms() const noexcept -> const response::ListNyms&;
    [[nodiscard]] auto AsSendMessage() const noexcept
        -> const response::SendMessage&;
    [[nodiscard]] auto AsSendPayment() const noexcept
        -> const response::SendPayment&;
    [[nodiscard]] auto AsStartBlockchain() const noexcept
        -> const response::StartBlockchain&;
    [[nodiscard]] auto AsStopBlockchain() const noexcept
        -> const response::StopBlockchain&;
    [[nodiscard]] auto AsStringToAmount() const noexcept
        -> const response::StringToAmount&;
    [[nodiscard]] auto Cookie() const noexcept -> std::string_view;
    [[nodiscard]] auto Identifiers() const noexcept -> message::Identifiers;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Response&;
    // The record as JSON text; empty when it cannot be written.
    [[nodiscard]] auto Print() const noexcept -> std::string;
    [[nodiscard]] auto ResponseCodes() const noexcept
        -> std::span<const ImmediateResponse>;
    [[nodiscard]] auto Results() const noexcept -> std::span<const Result>;
    // False for a blank response, a version without nested record versions
    // or a result that cannot be written.
    [[nodiscard]] auto Serialize(protobuf::RPCResponse& out) const noexcept
        -> bool;
    [[nodiscard]] auto Session() const noexcept -> SessionIndex;
    [[nodiscard]] auto Tasks() const noexcept
        -> std::span<const QueuedResponse>;
    [[nodiscard]] auto Type() const noexcept -> CommandType;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A blank response of type error.
    Response(allocator_type alloc = {}) noexcept(false);
    // Takes imp over when it lives on alloc's resource, else holds a copy
    // on alloc; a null imp ends the process.
    Response(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    Response(const Response& rhs, allocator_type alloc = {}) noexcept(false);
    // rhs keeps its type and becomes blank.
    Response(Response&& rhs) noexcept(false);
    Response(Response&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Response&) -> Response& = delete;
    auto operator=(Response&&) -> Response& = delete;

    ~Response() override;

protected:
    // A view: a handle that uses an implementation owned elsewhere and
    // gives it back (release_borrowed) before it dies.
    struct Borrow
    {
    };

    std::unique_ptr<internal::Response, util::pmr::Deleter> imp_;

    Response(Borrow, internal::Response* imp) noexcept;

    auto release_borrowed() noexcept -> void;
};
}  // namespace lumvex::rpc::message
