#pragma once

// The implementations of the typed requests. Each holds a handle of its own
// kind over itself, which its typed view hands out: a view is a real handle
// on the same implementation, never a cast of the handle that owns it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/rpc/message/HumanReadable.hpp"
#include "lumvex/rpc/message/request/AddContact.hpp"
#include "lumvex/rpc/message/request/AmountToString.hpp"
#include "lumvex/rpc/message/request/GetAccountActivity.hpp"
#include "lumvex/rpc/message/request/GetAccountBalance.hpp"
#include "lumvex/rpc/message/request/GetContact.hpp"
#include "lumvex/rpc/message/request/GetContactActivity.hpp"
#include "lumvex/rpc/message/request/GetDisplayScales.hpp"
#include "lumvex/rpc/message/request/ListAccounts.hpp"
#include "lumvex/rpc/message/request/ListActiveBlockchains.hpp"
#include "lumvex/rpc/message/request/ListAvailableBlockchains.hpp"
#include "lumvex/rpc/message/request/ListContacts.hpp"
#include "lumvex/rpc/message/request/ListNyms.hpp"
#include "lumvex/rpc/message/request/SendMessage.hpp"
#include "lumvex/rpc/message/request/SendPayment.hpp"
#include "lumvex/rpc/message/request/StartBlockchain.hpp"
#include "lumvex/rpc/message/request/StopBlockchain.hpp"
#include "lumvex/rpc/message/request/StringToAmount.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/rpc/message/HumanReadable.internal.hpp"
#include "lumvex/v2/rpc/message/RequestPrivate.hpp"

namespace lumvex::rpc::message::request
{
// Builds T on alloc from args and alloc, as an owning pointer the handles
// take over; the storage goes back when the constructor throws.
template <typename T, typename... Args>
auto make(util::alloc::Default alloc, Args&&... args) noexcept(false)
    -> std::unique_ptr<internal::Request, util::pmr::Deleter>
{
    return std::unique_ptr<internal::Request, util::pmr::Deleter>{
        util::pmr::construct<T>(alloc, std::forward<Args>(args)..., alloc)};
}

// A handle of kind Handle that uses an implementation it does not own.
template <typename Handle>
class View final : public Handle
{
public:
    explicit View(internal::Request* imp) noexcept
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
class Typed : public RequestPrivate
{
public:
    [[nodiscard]] auto AsAddContact() const noexcept
        -> const request::AddContact& final
    {
        if constexpr (std::is_same_v<Handle, request::AddContact>) {
            return view_;
        } else {
            return internal::Request::AsAddContact();
        }
    }
    [[nodiscard]] auto AsAmountToString() const noexcept
        -> const request::AmountToString& final
    {
        if constexpr (std::is_same_v<Handle, request::AmountToString>) {
            return view_;
        } else {
            return internal::Request::AsAmountToString();
        }
    }
    [[nodiscard]] auto AsGetAccountActivity() const noexcept
        -> const request::GetAccountActivity& final
    {
        if constexpr (std::is_same_v<Handle, request::GetAccountActivity>) {
            return view_;
        } else {
            return internal::Request::AsGetAccountActivity();
        }
    }
    [[nodiscard]] auto AsGetAccountBalance() const noexcept
        -> const request::GetAccountBalance& final
    {
        if constexpr (std::is_same_v<Handle, request::GetAccountBalance>) {
            return view_;
        } else {
            return internal::Request::AsGetAccountBalance();
        }
    }
    [[nodiscard]] auto AsGetContact() const noexcept
        -> const request::GetContact& final
    {
        if constexpr (std::is_same_v<Handle, request::GetContact>) {
            return view_;
        } else {
            return internal::Request::AsGetContact();
        }
    }
    [[nodiscard]] auto AsGetContactActivity() const noexcept
        -> const request::GetContactActivity& final
    {
        if constexpr (std::is_same_v<Handle, request::GetContactActivity>) {
            return view_;
        } else {
            return internal::Request::AsGetContactActivity();
        }
    }
    [[nodiscard]] auto AsGetDisplayScales() const noexcept
        -> const request::GetDisplayScales& final
    {
        if constexpr (std::is_same_v<Handle, request::GetDisplayScales>) {
            return view_;
        } else {
            return internal::Request::AsGetDisplayScales();
        }
    }
    [[nodiscard]] auto AsListAccounts() const noexcept
        -> const request::ListAccounts& final
    {
        if constexpr (std::is_same_v<Handle, request::ListAccounts>) {
            return view_;
        } else {
            return internal::Request::AsListAccounts();
        }
    }
    [[nodiscard]] auto AsListActiveBlockchains() const noexcept
        -> const request::ListActiveBlockchains& final
    {
        if constexpr (std::is_same_v<Handle, request::ListActiveBlockchains>) {
            return view_;
        } else {
            return internal::Request::AsListActiveBlockchains();
        }
    }
    [[nodiscard]] auto AsListAvailableBlockchains() const noexcept
        -> const request::ListAvailableBlockchains& final
    {
        if constexpr (std::is_same_v<
                          Handle, request::ListAvailableBlockchains>) {
            return view_;
        } else {
            return internal::Request::AsListAvailableBlockchains();
        }
    }
    [[nodiscard]] auto AsListContacts() const noexcept
        -> const request::ListContacts& final
    {
        if constexpr (std::is_same_v<Handle, request::ListContacts>) {
            return view_;
        } else {
            return internal::Request::AsListContacts();
        }
    }
    [[nodiscard]] auto AsListNyms() const noexcept
        -> const request::ListNyms& final
    {
        if constexpr (std::is_same_v<Handle, request::ListNyms>) {
            return view_;
        } else {
            return internal::Request::AsListNyms();
        }
    }
    [[nodiscard]] auto AsSendMessage() const noexcept
        -> const request::SendMessage& final
    {
        if constexpr (std::is_same_v<Handle, request::SendMessage>) {
            return view_;
        } else {
            return internal::Request::AsSendMessage();
        }
    }
    [[nodiscard]] auto AsSendPayment() const noexcept
        -> const request::SendPayment& final
    {
        if constexpr (std::is_same_v<Handle, request::SendPayment>) {
            return view_;
        } else {
            return internal::Request::AsSendPayment();
        }
    }
    [[nodiscard]] auto AsStartBlockchain() const noexcept
        -> const request::StartBlockchain& final
    {
        if constexpr (std::is_same_v<Handle, request::StartBlockchain>) {
            return view_;
        } else {
            return internal::Request::AsStartBlockchain();
        }
    }
    [[nodiscard]] auto AsStopBlockchain() const noexcept
        -> const request::StopBlockchain& final
    {
        if constexpr (std::is_same_v<Handle, request::StopBlockchain>) {
            return view_;
        } else {
            return internal::Request::AsStopBlockchain();
        }
    }
    [[nodiscard]] auto AsStringToAmount() const noexcept
        -> const request::StringToAmount& final
    {
        if constexpr (std::is_same_v<Handle, request::StringToAmount>) {
            return view_;
        } else {
            return internal::Request::AsStringToAmount();
        }
    }

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<internal::Request, util::pmr::Deleter> final
    {
        return std::unique_ptr<internal::Request, util::pmr::Deleter>{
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
        : RequestPrivate(std::forward<Args>(args)...)
        , view_(this)
    {
    }

private:
    View<Handle> view_;
};

// A command that carries only its identifiers and nyms.
template <typename Handle, typename Self, CommandType command>
class IdentifierCommand : public Typed<Handle, Self>
{
public:
    using allocator_type = typename Typed<Handle, Self>::allocator_type;

    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);
        this->serialize_identifiers(out);
        return true;
    }

    IdentifierCommand(
        VersionNumber version,
        int session,
        message::Identifiers ids,
        message::Identifiers nyms,
        allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(command, version, session, ids, nyms, alloc)
    {
        this->check_session();
        this->check_identifiers();
    }
    IdentifierCommand(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(in, alloc)
    {
        this->check_session();
        this->check_identifiers();
    }
    IdentifierCommand(
        const IdentifierCommand& rhs,
        allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(rhs, alloc)
    {
    }
    explicit IdentifierCommand(allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(command, 0U, -1, message::Identifiers{}, alloc)
    {
    }
    IdentifierCommand(const IdentifierCommand&) = delete;
    IdentifierCommand(IdentifierCommand&&) = delete;
    auto operator=(const IdentifierCommand&) -> IdentifierCommand& = delete;
    auto operator=(IdentifierCommand&&) -> IdentifierCommand& = delete;

    ~IdentifierCommand() override = default;
};

// A conversion between an amount and its text in a unit's display scale.
template <typename Handle, typename Self, CommandType command>
class AmountCommand : public Typed<Handle, Self>
{
public:
    using allocator_type = typename Typed<Handle, Self>::allocator_type;

    [[nodiscard]] auto ScaleIndex() const noexcept -> std::uint32_t final
    {
        return scale_;
    }

    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);
        this->serialize_unit(out);
        out.set_param(amount_.data(), amount_.size());
        out.set_integer_param(scale_);
        return true;
    }

    AmountCommand(
        VersionNumber version,
        int session,
        std::string_view amount,
        std::string_view unit,
        unsigned int scale,
        allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(
              command,
              version,
              session,
              std::string_view{},
              std::string_view{},
              unit,
              message::Identifiers{},
              alloc)
        , amount_(amount, alloc)
        , scale_(scale)
    {
        this->check_session();
    }
    AmountCommand(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(in, alloc)
        , amount_(in.param(), alloc)
        , scale_(in.integer_param())
    {
        this->check_session();
    }
    AmountCommand(const AmountCommand& rhs, allocator_type alloc) noexcept(
        false)
        : Typed<Handle, Self>(rhs, alloc)
        , amount_(rhs.amount_, alloc)
        , scale_(rhs.scale_)
    {
    }
    explicit AmountCommand(allocator_type alloc) noexcept(false)
        : Typed<Handle, Self>(command, 0U, -1, message::Identifiers{}, alloc)
        , amount_(alloc)
        , scale_(0U)
    {
    }
    AmountCommand(const AmountCommand&) = delete;
    AmountCommand(AmountCommand&&) = delete;
    auto operator=(const AmountCommand&) -> AmountCommand& = delete;
    auto operator=(AmountCommand&&) -> AmountCommand& = delete;

    ~AmountCommand() override = default;

protected:
    const std::pmr::string amount_;
    const std::uint32_t scale_;
};

class ListActiveBlockchainsPrivate final
    : public Typed<ListActiveBlockchains, ListActiveBlockchainsPrivate>
{
public:
    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);

        return true;
    }

    ListActiveBlockchainsPrivate(
        VersionNumber version,
        int session,
        message::Identifiers nyms,
        allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::list_active_blockchains,
              version,
              session,
              nyms,
              alloc)
    {
        check_session();
    }
    ListActiveBlockchainsPrivate(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
    {
        check_session();
    }
    ListActiveBlockchainsPrivate(
        const ListActiveBlockchainsPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
    {
    }
    explicit ListActiveBlockchainsPrivate(allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::list_active_blockchains,
              0U,
              -1,
              message::Identifiers{},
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
    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);

        return true;
    }

    ListAvailableBlockchainsPrivate(
        VersionNumber version,
        int session,
        message::Identifiers nyms,
        allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::list_available_blockchains,
              version,
              session,
              nyms,
              alloc)
    {
    }
    ListAvailableBlockchainsPrivate(
        const protobuf::RPCCommand& in,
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
    explicit ListAvailableBlockchainsPrivate(allocator_type alloc) noexcept(
        false)
        : Typed(
              CommandType::list_available_blockchains,
              0U,
              -1,
              message::Identifiers{},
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
    : public Typed<ListContacts, ListContactsPrivate>
{
public:
    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);

        return true;
    }

    ListContactsPrivate(
        VersionNumber version,
        int session,
        message::Identifiers nyms,
        allocator_type alloc) noexcept(false)
        : Typed(CommandType::list_contacts, version, session, nyms, alloc)
    {
        check_session();
    }
    ListContactsPrivate(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
    {
        check_session();
    }
    ListContactsPrivate(
        const ListContactsPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
    {
    }
    explicit ListContactsPrivate(allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::list_contacts,
              0U,
              -1,
              message::Identifiers{},
              alloc)
    {
    }
    ListContactsPrivate(const ListContactsPrivate&) = delete;
    ListContactsPrivate(ListContactsPrivate&&) = delete;
    auto operator=(const ListContactsPrivate&) -> ListContactsPrivate& = delete;
    auto operator=(ListContactsPrivate&&) -> ListContactsPrivate& = delete;

    ~ListContactsPrivate() final = default;
};

class ListNymsPrivate final : public Typed<ListNyms, ListNymsPrivate>
{
public:
    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);

        return true;
    }

    ListNymsPrivate(
        VersionNumber version,
        int session,
        message::Identifiers nyms,
        allocator_type alloc) noexcept(false)
        : Typed(CommandType::list_nyms, version, session, nyms, alloc)
    {
        check_session();
    }
    ListNymsPrivate(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
    {
        check_session();
    }
    ListNymsPrivate(const ListNymsPrivate& rhs, allocator_type alloc) noexcept(
        false)
        : Typed(rhs, alloc)
    {
    }
    explicit ListNymsPrivate(allocator_type alloc) noexcept(false)
        : Typed(CommandType::list_nyms, 0U, -1, message::Identifiers{}, alloc)
    {
    }
    ListNymsPrivate(const ListNymsPrivate&) = delete;
    ListNymsPrivate(ListNymsPrivate&&) = delete;
    auto operator=(const ListNymsPrivate&) -> ListNymsPrivate& = delete;
    auto operator=(ListNymsPrivate&&) -> ListNymsPrivate& = delete;

    ~ListNymsPrivate() final = default;
};

class GetAccountActivityPrivate final
    : public IdentifierCommand<
          GetAccountActivity,
          GetAccountActivityPrivate,
          CommandType::get_account_activity>
{
public:
    using IdentifierCommand::IdentifierCommand;

    ~GetAccountActivityPrivate() final = default;
};

class GetAccountBalancePrivate final
    : public IdentifierCommand<
          GetAccountBalance,
          GetAccountBalancePrivate,
          CommandType::get_account_balance>
{
public:
    using IdentifierCommand::IdentifierCommand;

    ~GetAccountBalancePrivate() final = default;
};

class GetContactPrivate final : public Typed<GetContact, GetContactPrivate>
{
public:
    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);
        serialize_identifiers(out);
        return true;
    }

    GetContactPrivate(
        VersionNumber version,
        int session,
        message::Identifiers ids,
        message::Identifiers nyms,
        allocator_type alloc) noexcept(false)
        : Typed(CommandType::get_contact, version, session, ids, nyms, alloc)
    {
        check_session();
        check_identifiers();
    }
    GetContactPrivate(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
    {
        check_session();
        check_identifiers();
    }
    GetContactPrivate(
        const GetContactPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
    {
    }
    explicit GetContactPrivate(allocator_type alloc) noexcept(false)
        : Typed(CommandType::get_contact, 0U, -1, message::Identifiers{}, alloc)
    {
    }
    GetContactPrivate(const GetContactPrivate&) = delete;
    GetContactPrivate(GetContactPrivate&&) = delete;
    auto operator=(const GetContactPrivate&) -> GetContactPrivate& = delete;
    auto operator=(GetContactPrivate&&) -> GetContactPrivate& = delete;

    ~GetContactPrivate() final = default;
};

class GetContactActivityPrivate final
    : public IdentifierCommand<
          GetContactActivity,
          GetContactActivityPrivate,
          CommandType::get_contact_activity>
{
public:
    using IdentifierCommand::IdentifierCommand;

    ~GetContactActivityPrivate() final = default;
};

class StartBlockchainPrivate final
    : public IdentifierCommand<
          StartBlockchain,
          StartBlockchainPrivate,
          CommandType::start_blockchain>
{
public:
    using IdentifierCommand::IdentifierCommand;

    ~StartBlockchainPrivate() final = default;
};

class StopBlockchainPrivate final
    : public IdentifierCommand<
          StopBlockchain,
          StopBlockchainPrivate,
          CommandType::stop_blockchain>
{
public:
    using IdentifierCommand::IdentifierCommand;

    ~StopBlockchainPrivate() final = default;
};

class GetDisplayScalesPrivate final
    : public Typed<GetDisplayScales, GetDisplayScalesPrivate>
{
public:
    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);
        serialize_unit(out);
        return true;
    }

    GetDisplayScalesPrivate(
        VersionNumber version,
        int session,
        std::string_view unit,
        allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::get_display_scales,
              version,
              session,
              std::string_view{},
              std::string_view{},
              unit,
              message::Identifiers{},
              alloc)
    {
        check_session();
    }
    GetDisplayScalesPrivate(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
    {
        check_session();
    }
    GetDisplayScalesPrivate(
        const GetDisplayScalesPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
    {
    }
    explicit GetDisplayScalesPrivate(allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::get_display_scales,
              0U,
              -1,
              message::Identifiers{},
              alloc)
    {
    }
    GetDisplayScalesPrivate(const GetDisplayScalesPrivate&) = delete;
    GetDisplayScalesPrivate(GetDisplayScalesPrivate&&) = delete;
    auto operator=(const GetDisplayScalesPrivate&)
        -> GetDisplayScalesPrivate& = delete;
    auto operator=(GetDisplayScalesPrivate&&)
        -> GetDisplayScalesPrivate& = delete;

    ~GetDisplayScalesPrivate() final = default;
};

class ListAccountsPrivate final
    : public Typed<ListAccounts, ListAccountsPrivate>
{
public:
    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);
        serialize_owner(out);
        serialize_notary(out);
        serialize_unit(out);
        return true;
    }

    ListAccountsPrivate(
        VersionNumber version,
        int session,
        std::string_view nym,
        std::string_view notary,
        std::string_view unit,
        message::Identifiers nyms,
        allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::list_accounts,
              version,
              session,
              nym,
              notary,
              unit,
              nyms,
              alloc)
    {
        check_session();
    }
    ListAccountsPrivate(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
    {
        check_session();
    }
    ListAccountsPrivate(
        const ListAccountsPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
    {
    }
    explicit ListAccountsPrivate(allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::list_accounts,
              0U,
              -1,
              message::Identifiers{},
              alloc)
    {
    }
    ListAccountsPrivate(const ListAccountsPrivate&) = delete;
    ListAccountsPrivate(ListAccountsPrivate&&) = delete;
    auto operator=(const ListAccountsPrivate&) -> ListAccountsPrivate& = delete;
    auto operator=(ListAccountsPrivate&&) -> ListAccountsPrivate& = delete;

    ~ListAccountsPrivate() final = default;
};

class AmountToStringPrivate final
    : public AmountCommand<
          AmountToString,
          AmountToStringPrivate,
          CommandType::amount_to_string>
{
public:
    using AmountCommand::AmountCommand;

    [[nodiscard]] auto UnformattedAmount() const noexcept
        -> std::string_view final
    {
        return amount_;
    }

    ~AmountToStringPrivate() final = default;
};

class StringToAmountPrivate final
    : public AmountCommand<
          StringToAmount,
          StringToAmountPrivate,
          CommandType::string_to_amount>
{
public:
    using AmountCommand::AmountCommand;

    [[nodiscard]] auto FormattedAmount() const noexcept
        -> std::string_view final
    {
        return amount_;
    }

    ~StringToAmountPrivate() final = default;
};

class AddContactPrivate final : public Typed<AddContact, AddContactPrivate>
{
public:
    [[nodiscard]] auto Label() const noexcept -> std::string_view final
    {
        return label_;
    }
    [[nodiscard]] auto Nymid() const noexcept -> std::string_view final
    {
        return nym_id_;
    }
    [[nodiscard]] auto Paymentcode() const noexcept -> std::string_view final
    {
        return payment_code_;
    }

    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);
        auto& contact = *out.add_addcontact();
        contact.set_version(1U);
        contact.set_label(label_.data(), label_.size());
        contact.set_paymentcode(payment_code_.data(), payment_code_.size());
        contact.set_nymid(nym_id_.data(), nym_id_.size());
        return true;
    }

    AddContactPrivate(
        VersionNumber version,
        int session,
        std::string_view label,
        std::string_view paymentCode,
        std::string_view nymID,
        allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::add_contact,
              version,
              session,
              message::Identifiers{},
              alloc)
        , label_(label, alloc)
        , payment_code_(paymentCode, alloc)
        , nym_id_(nymID, alloc)
    {
        check_session();
    }
    AddContactPrivate(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
        , label_(first(in).label(), alloc)
        , payment_code_(first(in).paymentcode(), alloc)
        , nym_id_(first(in).nymid(), alloc)
    {
        check_session();
    }
    AddContactPrivate(
        const AddContactPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
        , label_(rhs.label_, alloc)
        , payment_code_(rhs.payment_code_, alloc)
        , nym_id_(rhs.nym_id_, alloc)
    {
    }
    explicit AddContactPrivate(allocator_type alloc) noexcept(false)
        : Typed(CommandType::add_contact, 0U, -1, message::Identifiers{}, alloc)
        , label_(alloc)
        , payment_code_(alloc)
        , nym_id_(alloc)
    {
    }
    AddContactPrivate(const AddContactPrivate&) = delete;
    AddContactPrivate(AddContactPrivate&&) = delete;
    auto operator=(const AddContactPrivate&) -> AddContactPrivate& = delete;
    auto operator=(AddContactPrivate&&) -> AddContactPrivate& = delete;

    ~AddContactPrivate() final = default;

private:
    const std::pmr::string label_;
    const std::pmr::string payment_code_;
    const std::pmr::string nym_id_;

    static auto first(const protobuf::RPCCommand& in) noexcept
        -> const protobuf::RPCAddContact&
    {
        if (0 == in.addcontact_size()) {
            return protobuf::RPCAddContact::default_instance();
        }

        return in.addcontact(0);
    }
};

class SendMessagePrivate final : public Typed<SendMessage, SendMessagePrivate>
{
public:
    [[nodiscard]] auto Messages() const noexcept
        -> std::span<const HumanReadable> final
    {
        return messages_;
    }

    using RequestPrivate::Serialize;
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final
    {
        RequestPrivate::Serialize(out);
        for (const auto& message : messages_) {
            message.Internal().Serialize(*out.add_sendmessage());
        }

        return true;
    }

    SendMessagePrivate(
        VersionNumber version,
        int session,
        std::span<const HumanReadable> messages,
        message::Identifiers nyms,
        allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::send_contact_message,
              version,
              session,
              nyms,
              alloc)
        , messages_(messages.begin(), messages.end(), alloc)
    {
        check_session();
    }
    SendMessagePrivate(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
        , messages_(alloc)
    {
        messages_.reserve(static_cast<std::size_t>(in.sendmessage_size()));

        for (const auto& message : in.sendmessage()) {
            messages_.emplace_back(
                std::unique_ptr<internal::HumanReadable, util::pmr::Deleter>{
                    util::pmr::construct<internal::HumanReadable>(
                        alloc, message, alloc)});
        }

        check_session();
    }
    SendMessagePrivate(
        const SendMessagePrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
        , messages_(rhs.messages_, alloc)
    {
    }
    explicit SendMessagePrivate(allocator_type alloc) noexcept(false)
        : Typed(
              CommandType::send_contact_message,
              0U,
              -1,
              message::Identifiers{},
              alloc)
        , messages_(alloc)
    {
    }
    SendMessagePrivate(const SendMessagePrivate&) = delete;
    SendMessagePrivate(SendMessagePrivate&&) = delete;
    auto operator=(const SendMessagePrivate&) -> SendMessagePrivate& = delete;
    auto operator=(SendMessagePrivate&&) -> SendMessagePrivate& = delete;

    ~SendMessagePrivate() final = default;

private:
    std::pmr::vector<HumanReadable> messages_;
};

class SendPaymentPrivate final : public Typed<SendPayment, SendPaymentPrivate>
{
public:
    [[nodiscard]] auto Amount() const noexcept -> const base::Amount& final
    {
        return amount_;
    }
    [[nodiscard]] auto DestinationAccount() const noexcept
        -> std::string_view final
    {
        return destination_;
    }
    [[nodiscard]] auto Memo() const noexcept -> std::string_view final
    {
        return memo_;
    }
    [[nodiscard]] auto PaymentType() const noexcept
        -> base::activity::PaymentType final
    {
        return payment_type_;
    }
    [[nodiscard]] auto RecipientContact() const noexcept
        -> std::string_view final
    {
        return recipient_;
    }
    [[nodiscard]] auto SourceAccount() const noexcept -> std::string_view final
    {
        return source_;
    }
    using RequestPrivate::Serialize;
    // False when the amount cannot be written.
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool final;

    // A block-chain payment (type 6, payment record version 1).
    SendPaymentPrivate(
        VersionNumber version,
        int session,
        std::string_view source,
        std::string_view destination,
        base::Amount amount,
        std::string_view recipient,
        std::string_view memo,
        message::Identifiers nyms,
        allocator_type alloc) noexcept(false);
    SendPaymentPrivate(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false);
    SendPaymentPrivate(
        const SendPaymentPrivate& rhs,
        allocator_type alloc) noexcept(false);
    explicit SendPaymentPrivate(allocator_type alloc) noexcept(false);
    SendPaymentPrivate(const SendPaymentPrivate&) = delete;
    SendPaymentPrivate(SendPaymentPrivate&&) = delete;
    auto operator=(const SendPaymentPrivate&) -> SendPaymentPrivate& = delete;
    auto operator=(SendPaymentPrivate&&) -> SendPaymentPrivate& = delete;

    ~SendPaymentPrivate() final;

private:
    const VersionNumber payment_version_;
    const base::activity::PaymentType payment_type_;
    const std::pmr::string recipient_;
    const std::pmr::string source_;
    const std::pmr::string destination_;
    const std::pmr::string memo_;
    const base::Amount amount_;
};
}  // namespace lumvex::rpc::message::request
