#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/activity/AccountData.hpp"
#include "lumvex/base/activity/AccountEvent.hpp"
#include "lumvex/base/activity/ContactEvent.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/rpc/message/QueuedResponse.hpp"
#include "lumvex/rpc/message/Response.hpp"
#include "lumvex/rpc/message/Result.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base::web_of_trust::claim
{
class Data;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::display
{
class Definition;
}  // namespace lumvex::display

namespace lumvex::rpc::message::internal
{
// The interface of every response implementation and, used as it is, the
// blank response of its command type: every accessor answers empty, -1 or
// 0, nothing serialises and it prints as empty text.
class Response : public util::pmr::Allocated
{
public:
    static auto Blank(CommandType type, allocator_type alloc) noexcept(false)
        -> std::unique_ptr<Response, util::pmr::Deleter>;

    [[nodiscard]] virtual auto AsAddContact() const noexcept
        -> const response::AddContact&;
    [[nodiscard]] virtual auto AsAmountToString() const noexcept
        -> const response::AmountToString&;
    [[nodiscard]] virtual auto AsGetAccountBalance() const noexcept
        -> const response::GetAccountBalance&;
    [[nodiscard]] virtual auto AsGetAccountActivity() const noexcept
        -> const response::GetAccountActivity&;
    [[nodiscard]] virtual auto AsGetContact() const noexcept
        -> const response::GetContact&;
    [[nodiscard]] virtual auto AsGetContactActivity() const noexcept
        -> const response::GetContactActivity&;
    [[nodiscard]] virtual auto AsGetDisplayScales() const noexcept
        -> const response::GetDisplayScales&;
    [[nodiscard]] virtual auto AsListAccounts() const noexcept
        -> const response::ListAccounts&;
    [[nodiscard]] virtual auto AsListActiveBlockchains() const noexcept
        -> const response::ListActiveBlockchains&;
    [[nodiscard]] virtual auto AsListAvailableBlockchains() const noexcept
        -> const response::ListAvailableBlockchains&;
    [[nodiscard]] virtual auto AsListContacts() const noexcept
        -> const response::ListContacts&;
    [[nodiscard]] virtual auto AsListNyms() const noexcept
        -> const response::ListNyms&;
    [[nodiscard]] virtual auto AsSendMessage() const noexcept
        -> const response::SendMessage&;
    [[nodiscard]] virtual auto AsSendPayment() const noexcept
        -> const response::SendPayment&;
    [[nodiscard]] virtual auto AsStartBlockchain() const noexcept
        -> const response::StartBlockchain&;
    [[nodiscard]] virtual auto AsStopBlockchain() const noexcept
        -> const response::StopBlockchain&;
    [[nodiscard]] virtual auto AccountData() const noexcept
        -> std::span<const base::activity::AccountData>;
    [[nodiscard]] virtual auto AccountEvents() const noexcept
        -> std::span<const base::activity::AccountEvent>;
    // The display definition's atomic scale; 0xFFFFFFFF without one.
    [[nodiscard]] virtual auto AtomicScale() const noexcept -> std::uint32_t;
    [[nodiscard]] virtual auto ContactEvents() const noexcept
        -> std::span<const base::activity::ContactEvent>;
    [[nodiscard]] virtual auto ContactJson() const noexcept
        -> std::span<const std::string_view>;
    // The claim data of each contact record, built on first use.
    [[nodiscard]] virtual auto Contacts(const api::Session& api) const noexcept
        -> std::span<const base::web_of_trust::claim::Data>;
    // The display definition's default scale; 0xFFFFFFFF without one.
    [[nodiscard]] virtual auto DefaultScale() const noexcept -> std::uint32_t;
    // The unity definition without one of its own.
    [[nodiscard]] virtual auto DisplayDefinition() const noexcept
        -> const display::Definition&;
    [[nodiscard]] virtual auto DisplayScales() const noexcept
        -> std::span<const DisplayScale>;
    [[nodiscard]] virtual auto AsStringToAmount() const noexcept
        -> const response::StringToAmount&;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<Response, util::pmr::Deleter>;
    [[nodiscard]] virtual auto Cookie() const noexcept -> std::string_view;
    // The serialised amount of a string-to-amount answer.
    [[nodiscard]] virtual auto EncodedAmount() const noexcept
        -> std::string_view;
    // The display text of an amount-to-string answer.
    [[nodiscard]] virtual auto FormattedAmount() const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto Identifiers() const noexcept
        -> message::Identifiers;
    [[nodiscard]] virtual auto Print() const noexcept -> std::string;
    [[nodiscard]] virtual auto Results() const noexcept
        -> std::span<const message::Result>;
    // The whole response into out; false when it cannot be written.
    virtual auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool;
    [[nodiscard]] virtual auto Session() const noexcept -> SessionIndex;
    [[nodiscard]] auto Type() const noexcept -> CommandType { return type_; }
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    [[nodiscard]] virtual auto ResponseCodes() const noexcept
        -> std::span<const ImmediateResponse>;
    [[nodiscard]] virtual auto Tasks() const noexcept
        -> std::span<const QueuedResponse>;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Records the handle that owns this implementation.
    virtual auto SetParent(
        CommandType type,
        const message::Response* parent) noexcept -> void;

    Response(CommandType type, allocator_type alloc) noexcept;
    Response(const Response& rhs, allocator_type alloc) noexcept;
    Response(const Response&) = delete;
    Response(Response&&) = delete;
    auto operator=(const Response&) -> Response& = delete;
    auto operator=(Response&&) -> Response& = delete;

    ~Response() override;

private:
    const CommandType type_;
};
}  // namespace lumvex::rpc::message::internal

namespace lumvex::rpc::message
{
// What every typed response holds: version, session, cookie, type, the
// immediate outcomes, identifiers, queued tasks and the per-item results
// built from the outcomes and tasks once, at construction.
class ResponsePrivate : public internal::Response
{
public:
    using Immediate = std::pmr::vector<ImmediateResponse>;
    using Queued = std::pmr::vector<QueuedResponse>;
    using ResultList = std::pmr::vector<Result>;
    using Strings = std::pmr::vector<std::pmr::string>;

    // The RPCStatus and RPCTask versions a response of this version writes;
    // std::invalid_argument for a version without a table row.
    static auto status_version(VersionNumber version) noexcept(false)
        -> VersionNumber;
    static auto task_version(VersionNumber version) noexcept(false)
        -> VersionNumber;
    // One result per distinct index, ascending; codes first, then task ids.
    static auto make_results(
        VersionNumber version,
        std::span<const ImmediateResponse> immediate,
        std::span<const QueuedResponse> queued,
        allocator_type alloc) noexcept(false) -> ResultList;

    // A copy on alloc; the typed implementations copy their own kind.
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<internal::Response, util::pmr::Deleter> override;
    [[nodiscard]] auto Cookie() const noexcept -> std::string_view final;
    [[nodiscard]] auto Identifiers() const noexcept
        -> message::Identifiers final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto Print() const noexcept -> std::string final;
    [[nodiscard]] auto Results() const noexcept
        -> std::span<const Result> final;
    // The common fields: version, cookie, type, results (from version 5) or
    // statuses (up to 4), session.
    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool override;
    [[nodiscard]] auto Session() const noexcept -> SessionIndex final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final;
    [[nodiscard]] auto ResponseCodes() const noexcept
        -> std::span<const ImmediateResponse> final;
    [[nodiscard]] auto Tasks() const noexcept
        -> std::span<const QueuedResponse> final;

    auto SetParent(CommandType type, const message::Response* parent) noexcept
        -> void final;

    ResponsePrivate(
        VersionNumber version,
        std::string_view cookie,
        const CommandType& type,
        Immediate&& immediate,
        int session,
        Strings&& identifiers,
        Queued&& queued,
        ResultList&& results,
        allocator_type alloc) noexcept(false);
    ResponsePrivate(
        VersionNumber version,
        std::string_view cookie,
        const CommandType& type,
        Immediate&& immediate,
        int session,
        Strings&& identifiers,
        Queued&& queued,
        allocator_type alloc) noexcept(false);
    ResponsePrivate(
        const message::Request& request,
        Immediate&& immediate,
        allocator_type alloc) noexcept(false);
    ResponsePrivate(
        const message::Request& request,
        Immediate&& immediate,
        Strings&& identifiers,
        allocator_type alloc) noexcept(false);
    ResponsePrivate(
        const message::Request& request,
        Immediate&& immediate,
        Queued&& queued,
        allocator_type alloc) noexcept(false);
    ResponsePrivate(
        const message::Request& request,
        ResultList&& results,
        allocator_type alloc) noexcept(false);
    // The record's common fields as it holds them; checks nothing.
    ResponsePrivate(
        const protobuf::RPCResponse& in,
        allocator_type alloc) noexcept(false);
    // Version 0, no cookie, type error, session -1, nothing else.
    explicit ResponsePrivate(allocator_type alloc) noexcept(false);
    ResponsePrivate(const ResponsePrivate& rhs, allocator_type alloc) noexcept(
        false);
    ResponsePrivate(const ResponsePrivate&) = delete;
    ResponsePrivate(ResponsePrivate&&) = delete;
    auto operator=(const ResponsePrivate&) -> ResponsePrivate& = delete;
    auto operator=(ResponsePrivate&&) -> ResponsePrivate& = delete;

    ~ResponsePrivate() override;

protected:
    auto serialize_identifiers(protobuf::RPCResponse& out) const noexcept(false)
        -> void;
    // Up to version 4 one task entry per queued task; from 5 nothing (the
    // task ids are outcomes of the results).
    auto serialize_tasks(protobuf::RPCResponse& out) const noexcept(false)
        -> void;

private:
    const message::Response* parent_;
    const VersionNumber version_;
    const SessionIndex session_;
    const std::pmr::string cookie_;
    const Immediate immediate_;
    const Strings identifiers_;
    std::pmr::vector<std::string_view> identifier_views_;
    const Queued queued_;
    const ResultList results_;

    template <typename T>
    static auto adopt(std::pmr::vector<T>&& in, allocator_type alloc) noexcept(
        false) -> std::pmr::vector<T>;
};
}  // namespace lumvex::rpc::message
