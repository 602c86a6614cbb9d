#pragma once

// The implementations of the typed responses. Each holds a handle of its own
// kind over itself, which its typed view hands out: a view is a real handle
// on the same implementation, never a cast of the handle that owns it.

#include <memory>
#include <type_traits>
#include <utility>

#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/rpc/message/request/AddContact.hpp"
#include "lumvex/rpc/message/request/GetAccountBalance.hpp"
#include "lumvex/rpc/message/request/GetAccountActivity.hpp"
#include "lumvex/rpc/message/request/GetContact.hpp"
#include "lumvex/rpc/message/request/GetContactActivity.hpp"
#include "lumvex/rpc/message/request/GetDisplayScales.hpp"
#include "lumvex/rpc/message/request/AmountToString.hpp"
#include "lumvex/rpc/message/request/StringToAmount.hpp"
#include "lumvex/rpc/message/request/ListAccounts.hpp"
#include "lumvex/rpc/message/request/ListActiveBlockchains.hpp"
#include "lumvex/rpc/message/request/ListAvailableBlockchains.hpp"
#include "lumvex/rpc/message/request/ListContacts.hpp"
#include "lumvex/rpc/message/request/ListNyms.hpp"
#include "lumvex/rpc/message/request/SendMessage.hpp"
#include "lumvex/rpc/message/request/SendPayment.hpp"
#include "lumvex/rpc/message/request/StartBlockchain.hpp"
#include "lumvex/rpc/message/request/StopBlockchain.hpp"
#include "lumvex/rpc/message/response/AddContact.hpp"
#include "lumvex/rpc/message/response/GetAccountBalance.hpp"
#include "lumvex/rpc/message/response/GetAccountActivity.hpp"
#include "lumvex/rpc/message/response/GetContact.hpp"
#include "lumvex/rpc/message/response/GetContactActivity.hpp"
#include "lumvex/rpc/message/response/GetDisplayScales.hpp"
#include "lumvex/rpc/message/response/AmountToString.hpp"
#include "lumvex/rpc/message/response/StringToAmount.hpp"
#include "lumvex/rpc/message/response/ListAccounts.hpp"
#include "lumvex/rpc/message/response/ListActiveBlockchains.hpp"
#include "lumvex/rpc/message/response/ListAvailableBlockchains.hpp"
#include "lumvex/rpc/message/response/ListContacts.hpp"
#include "lumvex/rpc/message/response/ListNyms.hpp"
#include "lumvex/rpc/message/response/SendMessage.hpp"
#include "lumvex/rpc/message/response/SendPayment.hpp"
#include "lumvex/rpc/message/response/StartBlockchain.hpp"
#include "lumvex/rpc/message/response/StopBlockchain.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/activity/AccountData.internal.hpp"
#include "lumvex/v2/base/activity/AccountEvent.internal.hpp"
#include "lumvex/v2/base/activity/ContactEvent.internal.hpp"
#include "lumvex/v2/rpc/message/Activity.factory.hpp"
#include "lumvex/v2/rpc/message/Response.internal.hpp"

namespace lumvex::rpc::message::response
{
// Builds T on alloc from args and alloc, as an owning pointer the handles
// take over; the storage goes back when the constructor throws.
template <typename T, typename... Args>
auto make(util::alloc::Default alloc, Args&&... args) noexcept(false)
    -> std::unique_ptr<internal::Response, util::pmr::Deleter>
{
    return std::unique_ptr<internal::Response, util::pmr::Deleter>{
        util::pmr::construct<T>(alloc, std::forward<Args>(args)..., alloc)};
}

// A handle of kind Handle that uses an implementation it does not own.
template <typename Handle>
class View final : public Handle
{
public:
    explicit View(internal::Response* imp) noexcept
        : Handle(typename Handle::Borrow{}, imp)
    {
    }
    View(const View&) = delete;
    View(View&&) = delete;
    auto operator=(const View&) -> View& = delete;
    auto operator=(View&&) -> View& = delete;

    ~View() final { this->release_borrowed(); }
};

// What each typed implementation shares: its view, clone and deleter.
template <typename Handle, typename Self>
class Typed : public ResponsePrivate
{
public:
    [[nodiscard]] auto AsAddContact() const noexcept
        -> const response::AddContact& final
    {
        if constexpr (std::is_same_v<Handle, response::AddContact>) {
            return view_;
        } else {
            return internal::Response::AsAddContact();
        }
    }
    [[nodiscard]] auto AsListAccounts() const noexcept
        -> const response::ListAccounts& final
    {
        if constexpr (std::is_same_v<Handle, response::ListAccounts>) {
            return view_;
        } else {
            return internal::Response::AsListAccounts();
        }
    }
    [[nodiscard]] auto AsListActiveBlockchains() const noexcept
        -> const response::ListActiveBlockchains& final
    {
        if constexpr (std::is_same_v<Handle, response::ListActiveBlockchains>) {
            return view_;
        } else {
            return internal::Response::AsListActiveBlockchains();
        }
    }
    [[nodiscard]] auto AsListAvailableBlockchains() const noexcept
        -> const response::ListAvailableBlockchains& final
    {
        if constexpr (std::is_same_v<
                          Handle, response::ListAvailableBlockchains>) {
            return view_;
        } else {
            return internal::Response::AsListAvailableBlockchains();
        }
    }
    [[nodiscard]] auto AsListContacts() const noexcept
        -> const response::ListContacts& final
    {
        if constexpr (std::is_same_v<Handle, response::ListContacts>) {
            return view_;
        } else {
            return internal::Response::AsListContacts();
        }
    }
    [[nodiscard]] auto AsListNyms() const noexcept
        -> const response::ListNyms& final
    {
        if constexpr (std::is_same_v<Handle, response::ListNyms>) {
            return view_;
        } else {
            return internal::Response::AsListNyms();
        }
    }
    [[nodiscard]] auto AsSendMessage() const noexcept
        -> const response::SendMessage& final
    {
        if constexpr (std::is_same_v<Handle, response::SendMessage>) {
            return view_;
        } else {
            return internal::Response::AsSendMessage();
        }
    }
    [[nodiscard]] auto AsSendPayment() const noexcept
        -> const response::SendPayment& final
    {
        if constexpr (std::is_same_v<Handle, response::SendPayment>) {
            return view_;
        } else {
            return internal::Response::AsSendPayment();
        }
    }
    [[nodiscard]] auto AsStartBlockchain() const noexcept
        -> const response::StartBlockchain& final
    {
        if constexpr (std::is_same_v<Handle, response::StartBlockchain>) {
            return view_;
        } else {
            return internal::Response::AsStartBlockchain();
        }
    }
    [[nodiscard]] auto AsStopBlockchain() const noexcept
        -> const response::StopBlockchain& final
    {
        if constexpr (std::is_same_v<Handle, response::StopBlockchain>) {
            return view_;
        } else {
            return internal::Response::AsStopBlockchain();
        }
    }
    [[nodiscard]] auto AsAmountToString() const noexcept
        -> const response::AmountToString& final
    {
        if constexpr (std::is_same_v<Handle, response::AmountToString>) {
            return view_;
        } else {
            return internal::Response::AsAmountToString();
        }
    }
    [[nodiscard]] auto AsStringToAmount() const noexcept
        -> const response::StringToAmount& final
    {
        if constexpr (std::is_same_v<Handle, response::StringToAmount>) {
            return view_;
        } else {
            return internal::Response::AsStringToAmount();
        }
    }
    [[nodiscard]] auto AsGetAccountBalance() const noexcept
        -> const response::GetAccountBalance& final
    {
        if constexpr (std::is_same_v<Handle, response::GetAccountBalance>) {
            return view_;
        } else {
            return internal::Response::AsGetAccountBalance();
        }
    }
    [[nodiscard]] auto AsGetAccountActivity() const noexcept
        -> const response::GetAccountActivity& final
    {
        if constexpr (std::is_same_v<Handle, response::GetAccountActivity>) {
            return view_;
        } else {
            return internal::Response::AsGetAccountActivity();
        }
    }
    [[nodiscard]] auto AsGetContactActivity() const noexcept
        -> const response::GetContactActivity& final
    {
        if constexpr (std::is_same_v<Handle, response::GetContactActivity>) {
            return view_;
        } else {
            return internal::Response::AsGetContactActivity();
        }
    }
    [[nodiscard]] auto AsGetContact() const noexcept
        -> const response::GetContact& final
    {
        if constexpr (std::is_same_v<Handle, response::GetContact>) {
            return view_;
        } else {
            return internal::Response::AsGetContact();
        }
    }
    [[nodiscard]] auto AsGetDisplayScales() const noexcept
        -> const response::GetDisplayScales& final
    {
        if constexpr (std::is_same_v<Handle, response::GetDisplayScales>) {
            return view_;
        } else {
            return internal::Response::AsGetDisplayScales();
        }
    }

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<internal::Response, util::pmr::Deleter> final
    {
        return std::unique_ptr<internal::Response, util::pmr::Deleter>{
            util::pmr::construct<Self>(
                alloc, static_cast<const Self&>(*this), alloc)};
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(static_cast<Self*>(this));
    }

    Typed(const Typed&) = delete;
    Typed(Typed&&) = delete;
    auto operator=(const Typed&) -> Typed& = delete;
    auto operator=(Typed&&) -> Typed& = delete;

    ~Typed() override = default;

protected:
    template <typename... Args>
    explicit Typed(Args&&... args) noexcept(false)
        : ResponsePrivate(std::forward<Args>(args)...)
        , view_(this)
    {
    }

private:
    View<Handle> view_;
};

// A reply whose outcome comes with the identifiers the command produced,
// as text.
template <typename Handle, typename Self, typename Request, CommandType command>
class IdentifierReply : public Typed<Handle, Self>
{
public:
    using allocator_type = typename Typed<Handle, Self>::allocator_type;
    using Immediate = ResponsePrivate::Immediate;
    using Queued = ResponsePrivate::Queued;
    using Strings = ResponsePrivate::Strings;

    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        this->serialize_identifiers(out);

        return true;
    }

    IdentifierReply(
        const Request& request,
        Immediate&& results,
        Strings&& ids,
        allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(
              request,
              std::move(results),
              std::move(ids),
              alloc)
    {
    }
    IdentifierReply(
        const protobuf::RPCResponse& in,
        allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(in, alloc)
    {
    }
    IdentifierReply(const IdentifierReply& rhs, allocator_type alloc) noexcept(
        false)
        : Typed<Handle, Self>(rhs, alloc)
    {
    }
    // Version 0, no cookie, session -1, nothing else.
    explicit IdentifierReply(allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(
              0U,
              std::string_view{},
              command,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
    {
    }
    IdentifierReply(const IdentifierReply&) = delete;
    IdentifierReply(IdentifierReply&&) = delete;
    auto operator=(const IdentifierReply&) -> IdentifierReply& = delete;
    auto operator=(IdentifierReply&&) -> IdentifierReply& = delete;

    ~IdentifierReply() override = default;
};

// A reply whose outcome is an immediate result or a queued task.
template <typename Handle, typename Self, typename Request, CommandType command>
class TaskReply : public Typed<Handle, Self>
{
public:
    using allocator_type = typename Typed<Handle, Self>::allocator_type;
    using Immediate = ResponsePrivate::Immediate;
    using Queued = ResponsePrivate::Queued;
    using Strings = ResponsePrivate::Strings;

    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        this->serialize_tasks(out);

        return true;
    }

    TaskReply(
        const Request& request,
        Immediate&& results,
        allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(request, std::move(results), alloc)
    {
    }
    TaskReply(const protobuf::RPCResponse& in, allocator_type alloc) noexcept(
        false)
        : Typed<Handle, Self>(in, alloc)
    {
    }
    TaskReply(const TaskReply& rhs, allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(rhs, alloc)
    {
    }
    // Version 0, no cookie, session -1, nothing else.
    explicit TaskReply(allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(
              0U,
              std::string_view{},
              command,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
    {
    }
    TaskReply(const TaskReply&) = delete;
    TaskReply(TaskReply&&) = delete;
    auto operator=(const TaskReply&) -> TaskReply& = delete;
    auto operator=(TaskReply&&) -> TaskReply& = delete;

    ~TaskReply() override = default;
};

class AddContactPrivate final
    : public IdentifierReply<
          AddContact,
          AddContactPrivate,
          request::AddContact,
          CommandType::add_contact>
{
public:
    using IdentifierReply::IdentifierReply;

    ~AddContactPrivate() final = default;
};

class ListAccountsPrivate final
    : public IdentifierReply<
          ListAccounts,
          ListAccountsPrivate,
          request::ListAccounts,
          CommandType::list_accounts>
{
public:
    using IdentifierReply::IdentifierReply;

    ~ListAccountsPrivate() final = default;
};

class ListActiveBlockchainsPrivate final
    : public Typed<ListActiveBlockchains, ListActiveBlockchainsPrivate>
{
public:
    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        serialize_identifiers(out);

        return true;
    }

    // ids: what the command produced, as text.
    ListActiveBlockchainsPrivate(
        const request::ListActiveBlockchains& request,
        Immediate&& results,
        Strings&& ids,
        allocator_type alloc) noexcept(false)
        : Typed(request, std::move(results), std::move(ids), alloc)
    {
    }
    ListActiveBlockchainsPrivate(
        const protobuf::RPCResponse& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
    {
    }
    ListActiveBlockchainsPrivate(
        const ListActiveBlockchainsPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
    {
    }
    // Version 0, no cookie, session -1, nothing else.
    explicit ListActiveBlockchainsPrivate(allocator_type alloc) noexcept(false)
        : Typed(
              0U,
              std::string_view{},
              CommandType::list_active_blockchains,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
    {
    }
    ListActiveBlockchainsPrivate(const ListActiveBlockchainsPrivate&) = delete;
    ListActiveBlockchainsPrivate(ListActiveBlockchainsPrivate&&) = delete;
    auto operator=(const ListActiveBlockchainsPrivate&)
        -> ListActiveBlockchainsPrivate& = delete;
    auto operator=(ListActiveBlockchainsPrivate&&)
        -> ListActiveBlockchainsPrivate& = delete;

    ~ListActiveBlockchainsPrivate() final = default;
};

class ListAvailableBlockchainsPrivate final
    : public Typed<ListAvailableBlockchains, ListAvailableBlockchainsPrivate>
{
public:
    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        serialize_identifiers(out);

        return true;
    }

    // ids: what the command produced, as text.
    ListAvailableBlockchainsPrivate(
        const request::ListAvailableBlockchains& request,
        Immediate&& results,
        Strings&& ids,
        allocator_type alloc) noexcept(false)
        : Typed(request, std::move(results), std::move(ids), alloc)
    {
    }
    ListAvailableBlockchainsPrivate(
        const protobuf::RPCResponse& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
    {
    }
    ListAvailableBlockchainsPrivate(
        const ListAvailableBlockchainsPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
    {
    }
    // Version 0, no cookie, session -1, nothing else.
    explicit ListAvailableBlockchainsPrivate(allocator_type alloc) noexcept(
        false)
        : Typed(
              0U,
              std::string_view{},
              CommandType::list_available_blockchains,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
    {
    }
    ListAvailableBlockchainsPrivate(const ListAvailableBlockchainsPrivate&) =
        delete;
    ListAvailableBlockchainsPrivate(ListAvailableBlockchainsPrivate&&) = delete;
    auto operator=(const ListAvailableBlockchainsPrivate&)
        -> ListAvailableBlockchainsPrivate& = delete;
    auto operator=(ListAvailableBlockchainsPrivate&&)
        -> ListAvailableBlockchainsPrivate& = delete;

    ~ListAvailableBlockchainsPrivate() final = default;
};

class ListContactsPrivate final
    : public IdentifierReply<
          ListContacts,
          ListContactsPrivate,
          request::ListContacts,
          CommandType::list_contacts>
{
public:
    using IdentifierReply::IdentifierReply;

    ~ListContactsPrivate() final = default;
};

class ListNymsPrivate final
    : public IdentifierReply<
          ListNyms,
          ListNymsPrivate,
          request::ListNyms,
          CommandType::list_nyms>
{
public:
    using IdentifierReply::IdentifierReply;

    ~ListNymsPrivate() final = default;
};

class SendMessagePrivate final : public Typed<SendMessage, SendMessagePrivate>
{
public:
    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        serialize_tasks(out);

        return true;
    }

    // One result per recipient.
    SendMessagePrivate(
        const request::SendMessage& request,
        ResultList&& results,
        allocator_type alloc) noexcept(false)
        : Typed(request, std::move(results), alloc)
    {
    }
    SendMessagePrivate(
        const protobuf::RPCResponse& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
    {
    }
    SendMessagePrivate(
        const SendMessagePrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
    {
    }
    // Version 0, no cookie, session -1, nothing else.
    explicit SendMessagePrivate(allocator_type alloc) noexcept(false)
        : Typed(
              0U,
              std::string_view{},
              CommandType::send_contact_message,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
    {
    }
    SendMessagePrivate(const SendMessagePrivate&) = delete;
    SendMessagePrivate(SendMessagePrivate&&) = delete;
    auto operator=(const SendMessagePrivate&) -> SendMessagePrivate& = delete;
    auto operator=(SendMessagePrivate&&) -> SendMessagePrivate& = delete;

    ~SendMessagePrivate() final = default;
};

class SendPaymentPrivate final : public Typed<SendPayment, SendPaymentPrivate>
{
public:
    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        serialize_tasks(out);

        return true;
    }

    SendPaymentPrivate(
        const request::SendPayment& request,
        Immediate&& results,
        Queued&& tasks,
        allocator_type alloc) noexcept(false)
        : Typed(request, std::move(results), std::move(tasks), alloc)
    {
    }
    SendPaymentPrivate(
        const protobuf::RPCResponse& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
    {
    }
    SendPaymentPrivate(
        const SendPaymentPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
    {
    }
    // Version 0, no cookie, session -1, nothing else.
    explicit SendPaymentPrivate(allocator_type alloc) noexcept(false)
        : Typed(
              0U,
              std::string_view{},
              CommandType::send_payment,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
    {
    }
    SendPaymentPrivate(const SendPaymentPrivate&) = delete;
    SendPaymentPrivate(SendPaymentPrivate&&) = delete;
    auto operator=(const SendPaymentPrivate&) -> SendPaymentPrivate& = delete;
    auto operator=(SendPaymentPrivate&&) -> SendPaymentPrivate& = delete;

    ~SendPaymentPrivate() final = default;
};

class StartBlockchainPrivate final
    : public TaskReply<
          StartBlockchain,
          StartBlockchainPrivate,
          request::StartBlockchain,
          CommandType::start_blockchain>
{
public:
    using TaskReply::TaskReply;

    ~StartBlockchainPrivate() final = default;
};

class StopBlockchainPrivate final
    : public TaskReply<
          StopBlockchain,
          StopBlockchainPrivate,
          request::StopBlockchain,
          CommandType::stop_blockchain>
{
public:
    using TaskReply::TaskReply;

    ~StopBlockchainPrivate() final = default;
};

class AmountToStringPrivate final
    : public Typed<AmountToString, AmountToStringPrivate>
{
public:
    [[nodiscard]] auto FormattedAmount() const noexcept
        -> std::string_view final
    {
        return amount_;
    }

    // The formatted amount is written also when empty.
    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        out.set_string_value(amount_.data(), amount_.size());

        return true;
    }

    AmountToStringPrivate(
        const request::AmountToString& request,
        Immediate&& results,
        std::string_view amount,
        allocator_type alloc) noexcept(false)
        : Typed(request, std::move(results), alloc)
        , amount_(amount, alloc)
    {
    }
    AmountToStringPrivate(
        const protobuf::RPCResponse& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
        , amount_(in.string_value(), alloc)
    {
    }
    AmountToStringPrivate(
        const AmountToStringPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
        , amount_(rhs.amount_, alloc)
    {
    }
    explicit AmountToStringPrivate(allocator_type alloc) noexcept(false)
        : Typed(
              0U,
              std::string_view{},
              CommandType::amount_to_string,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
        , amount_(alloc)
    {
    }
    AmountToStringPrivate(const AmountToStringPrivate&) = delete;
    AmountToStringPrivate(AmountToStringPrivate&&) = delete;
    auto operator=(const AmountToStringPrivate&)
        -> AmountToStringPrivate& = delete;
    auto operator=(AmountToStringPrivate&&) -> AmountToStringPrivate& = delete;

    ~AmountToStringPrivate() final = default;

private:
    const std::pmr::string amount_;
};

class StringToAmountPrivate final
    : public Typed<StringToAmount, StringToAmountPrivate>
{
public:
    [[nodiscard]] auto EncodedAmount() const noexcept -> std::string_view final
    {
        return amount_;
    }

    // The encoded amount is written also when empty.
    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        out.set_byte_value(amount_.data(), amount_.size());

        return true;
    }

    StringToAmountPrivate(
        const request::StringToAmount& request,
        Immediate&& results,
        std::string_view amount,
        allocator_type alloc) noexcept(false)
        : Typed(request, std::move(results), alloc)
        , amount_(amount, alloc)
    {
    }
    StringToAmountPrivate(
        const protobuf::RPCResponse& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
        , amount_(in.byte_value(), alloc)
    {
    }
    StringToAmountPrivate(
        const StringToAmountPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
        , amount_(rhs.amount_, alloc)
    {
    }
    explicit StringToAmountPrivate(allocator_type alloc) noexcept(false)
        : Typed(
              0U,
              std::string_view{},
              CommandType::string_to_amount,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
        , amount_(alloc)
    {
    }
    StringToAmountPrivate(const StringToAmountPrivate&) = delete;
    StringToAmountPrivate(StringToAmountPrivate&&) = delete;
    auto operator=(const StringToAmountPrivate&)
        -> StringToAmountPrivate& = delete;
    auto operator=(StringToAmountPrivate&&) -> StringToAmountPrivate& = delete;

    ~StringToAmountPrivate() final = default;

private:
    const std::pmr::string amount_;
};

// The answer to a request the processor cannot answer with its type: one
// outcome, item 0, with the given code (invalid when none is given). It has
// no typed handle and goes out inside a plain Response.
class InvalidPrivate final : public ResponsePrivate
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<internal::Response, util::pmr::Deleter> final
    {
        return std::unique_ptr<internal::Response, util::pmr::Deleter>{
            util::pmr::construct<InvalidPrivate>(alloc, *this, alloc)};
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    InvalidPrivate(
        const message::Request& request,
        ResponseCode code,
        allocator_type alloc) noexcept(false)
        : ResponsePrivate(
              request,
              Immediate{{ImmediateResponse{0U, code}}, alloc},
              alloc)
    {
    }
    InvalidPrivate(
        const message::Request& request,
        allocator_type alloc) noexcept(false)
        : InvalidPrivate(request, ResponseCode::invalid, alloc)
    {
    }
    InvalidPrivate(const InvalidPrivate& rhs, allocator_type alloc) noexcept(
        false)
        : ResponsePrivate(rhs, alloc)
    {
    }
    InvalidPrivate(const InvalidPrivate&) = delete;
    InvalidPrivate(InvalidPrivate&&) = delete;
    auto operator=(const InvalidPrivate&) -> InvalidPrivate& = delete;
    auto operator=(InvalidPrivate&&) -> InvalidPrivate& = delete;

    ~InvalidPrivate() final = default;
};

// A reply carrying a list of activity records: Records names the record,
// the reply's command, the reply field it travels in and the maker that
// reads one from its record form.
template <typename Handle, typename Self, typename Records>
class RecordList : public Typed<Handle, Self>
{
public:
    using allocator_type = typename Typed<Handle, Self>::allocator_type;
    using List = std::pmr::vector<typename Records::Item>;
    using Immediate = ResponsePrivate::Immediate;
    using Queued = ResponsePrivate::Queued;
    using Strings = ResponsePrivate::Strings;

    // False at the first record that cannot be written; the entries added
    // until then stay in out.
    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        for (const auto& item : items_) {
            if (false == item.Internal().Serialize(*Records::add(out))) {
                return false;
            }
        }

        return true;
    }

    RecordList(
        const typename Records::Request& request,
        Immediate&& results,
        List&& items,
        allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(request, std::move(results), alloc)
        , items_(std::move(items), alloc)
    {
    }
    // Entries refused by their check become blank records.
    RecordList(
        const protobuf::RPCResponse& in,
        util::alloc::Strategy& strategy,
        allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(in, alloc)
        , items_(alloc)
    {
        const auto& records = Records::read(in);
        items_.reserve(static_cast<std::size_t>(records.size()));

        for (const auto& item : records) {
            items_.emplace_back(Records::make(item, strategy));
        }
    }
    RecordList(const RecordList& rhs, allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(rhs, alloc)
        , items_(rhs.items_, alloc)
    {
    }
    explicit RecordList(allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(
              0U,
              std::string_view{},
              Records::command,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
        , items_(alloc)
    {
    }
    RecordList(const RecordList&) = delete;
    RecordList(RecordList&&) = delete;
    auto operator=(const RecordList&) -> RecordList& = delete;
    auto operator=(RecordList&&) -> RecordList& = delete;

    ~RecordList() override = default;

protected:
    List items_;
};

struct AccountBalanceRecords
{
    using Item = base::activity::AccountData;
    using Request = request::GetAccountBalance;
    static constexpr auto command = CommandType::get_account_balance;

    static auto add(protobuf::RPCResponse& out) { return out.add_balance(); }
    static auto read(const protobuf::RPCResponse& in) -> const auto&
    {
        return in.balance();
    }
    static auto make(
        const protobuf::AccountData& item,
        util::alloc::Strategy& strategy) noexcept(false) -> Item
    {
        return factory::ActivityAccountData(item, strategy);
    }
};

struct AccountActivityRecords
{
    using Item = base::activity::AccountEvent;
    using Request = request::GetAccountActivity;
    static constexpr auto command = CommandType::get_account_activity;

    static auto add(protobuf::RPCResponse& out)
    {
        return out.add_accountevent();
    }
    static auto read(const protobuf::RPCResponse& in) -> const auto&
    {
        return in.accountevent();
    }
    static auto make(
        const protobuf::AccountEvent& item,
        util::alloc::Strategy& strategy) noexcept(false) -> Item
    {
        return factory::ActivityAccountEvent(item, strategy);
    }
};

struct ContactActivityRecords
{
    using Item = base::activity::ContactEvent;
    using Request = request::GetContactActivity;
    static constexpr auto command = CommandType::get_contact_activity;

    static auto add(protobuf::RPCResponse& out)
    {
        return out.add_contactevent();
    }
    static auto read(const protobuf::RPCResponse& in) -> const auto&
    {
        return in.contactevent();
    }
    static auto make(
        const protobuf::ContactEvent& item,
        util::alloc::Strategy& strategy) noexcept(false) -> Item
    {
        return factory::ActivityContactEvent(item, strategy);
    }
};

class GetAccountBalancePrivate final
    : public RecordList<
          GetAccountBalance,
          GetAccountBalancePrivate,
          AccountBalanceRecords>
{
public:
    using RecordList::RecordList;

    [[nodiscard]] auto AccountData() const noexcept
        -> std::span<const base::activity::AccountData> final
    {
        return items_;
    }

    ~GetAccountBalancePrivate() final = default;
};

class GetAccountActivityPrivate final
    : public RecordList<
          GetAccountActivity,
          GetAccountActivityPrivate,
          AccountActivityRecords>
{
public:
    using RecordList::RecordList;

    [[nodiscard]] auto AccountEvents() const noexcept
        -> std::span<const base::activity::AccountEvent> final
    {
        return items_;
    }

    ~GetAccountActivityPrivate() final = default;
};

class GetContactActivityPrivate final
    : public RecordList<
          GetContactActivity,
          GetContactActivityPrivate,
          ContactActivityRecords>
{
public:
    using RecordList::RecordList;

    [[nodiscard]] auto ContactEvents() const noexcept
        -> std::span<const base::activity::ContactEvent> final
    {
        return items_;
    }

    ~GetContactActivityPrivate() final = default;
};
}  // namespace lumvex::rpc::message::response
