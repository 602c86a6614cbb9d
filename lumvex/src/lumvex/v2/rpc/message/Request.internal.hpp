#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/base/activity/Types.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::rpc::message::internal
{
// The interface of every request implementation and, used as it is, the
// blank request of its command type: every accessor answers empty, zero or
// the null amount, and nothing serialises.
class Request : public util::pmr::Allocated
{
public:
    static auto Blank(CommandType type, allocator_type alloc) noexcept(false)
        -> std::unique_ptr<Request, util::pmr::Deleter>;

    [[nodiscard]] virtual auto AsAddContact() const noexcept
        -> const request::AddContact&;
    [[nodiscard]] virtual auto AsAmountToString() const noexcept
        -> const request::AmountToString&;
    [[nodiscard]] virtual auto AsGetAccountActivity() const noexcept
        -> const request::GetAccountActivity&;
    [[nodiscard]] virtual auto AsGetAccountBalance() const noexcept
        -> const request::GetAccountBalance&;
    [[nodiscard]] virtual auto AsGetContact() const noexcept
        -> const request::GetContact&;
    [[nodiscard]] virtual auto AsGetContactActivity() const noexcept
        -> const request::GetContactActivity&;
    [[nodiscard]] virtual auto AsGetDisplayScales() const noexcept
        -> const request::GetDisplayScales&;
    [[nodiscard]] virtual auto AsListAccounts() const noexcept
        -> const request::ListAccounts&;
    [[nodiscard]] virtual auto AsListActiveBlockchains() const noexcept
        -> const request::ListActiveBlockchains&;
    [[nodiscard]] virtual auto AsListAvailableBlockchains() const noexcept
        -> const request::ListAvailableBlockchains&;
    [[nodiscard]] virtual auto AsListContacts() const noexcept
        -> const request::ListContacts&;
    [[nodiscard]] virtual auto AsListNyms() const noexcept
        -> const request::ListNyms&;
    [[nodiscard]] virtual auto AsSendMessage() const noexcept
        -> const request::SendMessage&;
    [[nodiscard]] virtual auto AsSendPayment() const noexcept
        -> const request::SendPayment&;
    [[nodiscard]] virtual auto AsStartBlockchain() const noexcept
        -> const request::StartBlockchain&;
    [[nodiscard]] virtual auto AsStopBlockchain() const noexcept
        -> const request::StopBlockchain&;
    [[nodiscard]] virtual auto AsStringToAmount() const noexcept
        -> const request::StringToAmount&;
    [[nodiscard]] virtual auto Amount() const noexcept -> const base::Amount&;
    [[nodiscard]] virtual auto AssociatedNyms() const noexcept -> Identifiers;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<Request, util::pmr::Deleter>;
    [[nodiscard]] virtual auto Cookie() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto DestinationAccount() const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto FormattedAmount() const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto Identifiers() const noexcept
        -> message::Identifiers;
    [[nodiscard]] virtual auto Label() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Memo() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Messages() const noexcept
        -> std::span<const message::HumanReadable>;
    [[nodiscard]] virtual auto Notary() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Nymid() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Owner() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Paymentcode() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto PaymentType() const noexcept
        -> base::activity::PaymentType;
    [[nodiscard]] virtual auto Print() const noexcept -> std::string;
    [[nodiscard]] virtual auto RecipientContact() const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto ScaleIndex() const noexcept -> std::uint32_t;
    // The whole command into out; false when nothing could be written.
    virtual auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool;
    // The RPCCommand bytes; false ("serialization error") writes nothing.
    [[nodiscard]] auto Serialize(Writer&& out) const noexcept -> bool;
    [[nodiscard]] virtual auto Session() const noexcept -> SessionIndex;
    [[nodiscard]] virtual auto SourceAccount() const noexcept
        -> std::string_view;
    [[nodiscard]] auto Type() const noexcept -> CommandType { return type_; }
    [[nodiscard]] virtual auto UnformattedAmount() const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto Unit() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Records the handle that owns this implementation.
    virtual auto SetParent(
        CommandType type,
        const message::Request* parent) noexcept -> void;

    Request(CommandType type, allocator_type alloc) noexcept;
    Request(const Request& rhs, allocator_type alloc) noexcept;
    Request(const Request&) = delete;
    Request(Request&&) = delete;
    auto operator=(const Request&) -> Request& = delete;
    auto operator=(Request&&) -> Request& = delete;

    ~Request() override;

private:
    const CommandType type_;
};
}  // namespace lumvex::rpc::message::internal
