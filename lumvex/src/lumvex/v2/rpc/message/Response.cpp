#include "lumvex/rpc/message/Response.hpp"

#include <exception>
#include <map>
#include <stdexcept>
#include <utility>

#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/response/AddContact.hpp"
#include "lumvex/rpc/message/response/AmountToString.hpp"
#include "lumvex/rpc/message/response/GetAccountBalance.hpp"
#include "lumvex/rpc/message/response/GetAccountActivity.hpp"
#include "lumvex/rpc/message/response/GetContact.hpp"
#include "lumvex/rpc/message/response/GetContactActivity.hpp"
#include "lumvex/rpc/message/response/GetDisplayScales.hpp"
#include "lumvex/rpc/message/response/ListAccounts.hpp"
#include "lumvex/rpc/message/response/ListActiveBlockchains.hpp"
#include "lumvex/rpc/message/response/ListAvailableBlockchains.hpp"
#include "lumvex/rpc/message/response/ListContacts.hpp"
#include "lumvex/rpc/message/response/ListNyms.hpp"
#include "lumvex/rpc/message/response/SendMessage.hpp"
#include "lumvex/rpc/message/response/SendPayment.hpp"
#include "lumvex/rpc/message/response/StartBlockchain.hpp"
#include "lumvex/rpc/message/response/StopBlockchain.hpp"
#include "lumvex/rpc/message/response/StringToAmount.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/rpc/message/Response.internal.hpp"
#include "lumvex/v2/rpc/message/Result.factory.hpp"
#include "lumvex/v2/rpc/message/Result.internal.hpp"

namespace lumvex::rpc::message::internal
{
namespace
{
// The blank of each typed kind: built once, on first use, on the default
// resource, and kept until exit.
// The scale index of a response without a display definition.
constexpr auto no_scale_ = std::uint32_t{0xFFFFFFFF};

template <typename T>
auto blank_of() noexcept -> const T&
{
    static const auto blank = T{util::alloc::Default{}};

    return blank;
}
}  // namespace

Response::Response(CommandType type, allocator_type alloc) noexcept
    : Allocated(alloc)
    , type_(type)
{
}

Response::Response(const Response& rhs, allocator_type alloc) noexcept
    : Allocated(alloc)
    , type_(rhs.type_)
{
}

auto Response::Blank(CommandType type, allocator_type alloc) noexcept(false)
    -> std::unique_ptr<Response, util::pmr::Deleter>
{
    return std::unique_ptr<Response, util::pmr::Deleter>{
        util::pmr::construct<Response>(alloc, type, alloc)};
}

auto Response::AsAddContact() const noexcept -> const response::AddContact&
{
    return blank_of<response::AddContact>();
}

auto Response::AsListAccounts() const noexcept -> const response::ListAccounts&
{
    return blank_of<response::ListAccounts>();
}

auto Response::AsListActiveBlockchains() const noexcept
    -> const response::ListActiveBlockchains&
{
    return blank_of<response::ListActiveBlockchains>();
}

auto Response::AsListAvailableBlockchains() const noexcept
    -> const response::ListAvailableBlockchains&
{
    return blank_of<response::ListAvailableBlockchains>();
}

auto Response::AsListContacts() const noexcept -> const response::ListContacts&
{
    return blank_of<response::ListContacts>();
}

auto Response::AsListNyms() const noexcept -> const response::ListNyms&
{
    return blank_of<response::ListNyms>();
}

auto Response::AsSendMessage() const noexcept -> const response::SendMessage&
{
    return blank_of<response::SendMessage>();
}

auto Response::AsSendPayment() const noexcept -> const response::SendPayment&
{
    return blank_of<response::SendPayment>();
}

auto Response::AsStartBlockchain() const noexcept
    -> const response::StartBlockchain&
{
    return blank_of<response::StartBlockchain>();
}

auto Response::AsStopBlockchain() const noexcept
    -> const response::StopBlockchain&
{
    return blank_of<response::StopBlockchain>();
}

auto Response::AsGetAccountBalance() const noexcept
    -> const response::GetAccountBalance&
{
    return blank_of<response::GetAccountBalance>();
}

auto Response::AsGetAccountActivity() const noexcept
    -> const response::GetAccountActivity&
{
    return blank_of<response::GetAccountActivity>();
}

auto Response::AsGetContactActivity() const noexcept
    -> const response::GetContactActivity&
{
    return blank_of<response::GetContactActivity>();
}

auto Response::AsGetContact() const noexcept -> const response::GetContact&
{
    return blank_of<response::GetContact>();
}

auto Response::AsGetDisplayScales() const noexcept
    -> const response::GetDisplayScales&
{
    return blank_of<response::GetDisplayScales>();
}

auto Response::AccountData() const noexcept
    -> std::span<const base::activity::AccountData>
{
    return {};
}

auto Response::AtomicScale() const noexcept -> std::uint32_t
{
    return no_scale_;
}

auto Response::ContactJson() const noexcept -> std::span<const std::string_view>
{
    return {};
}

auto Response::Contacts(const api::Session&) const noexcept
    -> std::span<const base::web_of_trust::claim::Data>
{
    return {};
}

auto Response::DefaultScale() const noexcept -> std::uint32_t
{
    return no_scale_;
}

auto Response::DisplayDefinition() const noexcept -> const display::Definition&
{
    return display::UnityDefinition();
}

auto Response::DisplayScales() const noexcept -> std::span<const DisplayScale>
{
    return {};
}

auto Response::AccountEvents() const noexcept
    -> std::span<const base::activity::AccountEvent>
{
    return {};
}

auto Response::ContactEvents() const noexcept
    -> std::span<const base::activity::ContactEvent>
{
    return {};
}

auto Response::AsAmountToString() const noexcept
    -> const response::AmountToString&
{
    return blank_of<response::AmountToString>();
}

auto Response::AsStringToAmount() const noexcept
    -> const response::StringToAmount&
{
    return blank_of<response::StringToAmount>();
}

auto Response::EncodedAmount() const noexcept -> std::string_view
{
    return {};
}

auto Response::FormattedAmount() const noexcept -> std::string_view
{
    return {};
}

auto Response::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<Response, util::pmr::Deleter>
{
    return Blank(type_, alloc);
}

auto Response::Cookie() const noexcept -> std::string_view
{
    return {};
}

auto Response::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Response::Identifiers() const noexcept -> message::Identifiers
{
    return {};
}

auto Response::Print() const noexcept -> std::string
{
    return {};
}

auto Response::ResponseCodes() const noexcept
    -> std::span<const ImmediateResponse>
{
    return {};
}

auto Response::Results() const noexcept -> std::span<const message::Result>
{
    return {};
}

auto Response::Serialize(protobuf::RPCResponse&) const noexcept(false) -> bool
{
    return false;
}

auto Response::Session() const noexcept -> SessionIndex
{
    return -1;
}

auto Response::SetParent(CommandType, const message::Response*) noexcept -> void
{
}

auto Response::Tasks() const noexcept -> std::span<const QueuedResponse>
{
    return {};
}

auto Response::Version() const noexcept -> VersionNumber
{
    return 0;
}

Response::~Response() = default;
}  // namespace lumvex::rpc::message::internal

namespace lumvex::rpc::message
{
namespace
{
// Takes imp over when it lives on alloc's resource; otherwise keeps a clone
// of its own kind on alloc and lets the caller's copy go.
auto adopt(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<internal::Response, util::pmr::Deleter>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return imp->clone(alloc);
}

auto make_strings(
    const google::protobuf::RepeatedPtrField<std::string>& in,
    util::alloc::Default alloc) noexcept(false) -> ResponsePrivate::Strings
{
    auto out = ResponsePrivate::Strings{alloc};
    out.reserve(static_cast<std::size_t>(in.size()));

    for (const auto& item : in) { out.emplace_back(item); }

    return out;
}

auto read_immediate(
    const protobuf::RPCResponse& in,
    util::alloc::Default alloc) noexcept(false) -> ResponsePrivate::Immediate
{
    auto out = ResponsePrivate::Immediate{alloc};
    out.reserve(static_cast<std::size_t>(in.status_size()));

    for (const auto& status : in.status()) {
        out.emplace_back(ImmediateResponse{
            status.index(), protobuf::translate(status.code())});
    }

    return out;
}

auto read_queued(
    const protobuf::RPCResponse& in,
    util::alloc::Default alloc) noexcept(false) -> ResponsePrivate::Queued
{
    auto out = ResponsePrivate::Queued{alloc};
    out.reserve(static_cast<std::size_t>(in.task_size()));

    for (const auto& task : in.task()) {
        out.emplace_back(task.index(), task.id());
    }

    return out;
}

auto read_results(
    const protobuf::RPCResponse& in,
    util::alloc::Default alloc) noexcept(false) -> ResponsePrivate::ResultList
{
    auto strategy = util::alloc::Strategy{alloc, util::alloc::System()};
    auto out = ResponsePrivate::ResultList{alloc};
    out.reserve(static_cast<std::size_t>(in.results_size()));

    for (const auto& results : in.results()) {
        out.emplace_back(factory::RPCResult(results, strategy));
    }

    return out;
}
}  // namespace

ResponsePrivate::ResponsePrivate(
    VersionNumber version,
    std::string_view cookie,
    const CommandType& type,
    Immediate&& immediate,
    int session,
    Strings&& identifiers,
    Queued&& queued,
    ResultList&& results,
    allocator_type alloc) noexcept(false)
    : internal::Response(type, alloc)
    , parent_(nullptr)
    , version_(version)
    , session_(session)
    , cookie_(cookie, alloc)
    , immediate_(adopt(std::move(immediate), alloc))
    , identifiers_(adopt(std::move(identifiers), alloc))
    , identifier_views_(alloc)
    , queued_(adopt(std::move(queued), alloc))
    , results_(adopt(std::move(results), alloc))
{
    identifier_views_.reserve(identifiers_.size());

    for (const auto& id : identifiers_) { identifier_views_.emplace_back(id); }
}

ResponsePrivate::ResponsePrivate(
    VersionNumber version,
    std::string_view cookie,
    const CommandType& type,
    Immediate&& immediate,
    int session,
    Strings&& identifiers,
    Queued&& queued,
    allocator_type alloc) noexcept(false)
    : ResponsePrivate(
          version,
          cookie,
          type,
          std::move(immediate),
          session,
          std::move(identifiers),
          std::move(queued),
          make_results(version, immediate, queued, alloc),
          alloc)
{
}

ResponsePrivate::ResponsePrivate(
    const message::Request& request,
    Immediate&& immediate,
    allocator_type alloc) noexcept(false)
    : ResponsePrivate(request, std::move(immediate), Strings{alloc}, alloc)
{
}

ResponsePrivate::ResponsePrivate(
    const message::Request& request,
    Immediate&& immediate,
    Strings&& identifiers,
    allocator_type alloc) noexcept(false)
    : ResponsePrivate(
          request.Version(),
          request.Cookie(),
          request.Type(),
          std::move(immediate),
          request.Session(),
          std::move(identifiers),
          Queued{alloc},
          alloc)
{
}

ResponsePrivate::ResponsePrivate(
    const message::Request& request,
    Immediate&& immediate,
    Queued&& queued,
    allocator_type alloc) noexcept(false)
    : ResponsePrivate(
          request.Version(),
          request.Cookie(),
          request.Type(),
          std::move(immediate),
          request.Session(),
          Strings{alloc},
          std::move(queued),
          alloc)
{
}

ResponsePrivate::ResponsePrivate(
    const message::Request& request,
    ResultList&& results,
    allocator_type alloc) noexcept(false)
    : ResponsePrivate(
          request.Version(),
          request.Cookie(),
          request.Type(),
          Immediate{alloc},
          request.Session(),
          Strings{alloc},
          Queued{alloc},
          std::move(results),
          alloc)
{
}

ResponsePrivate::ResponsePrivate(
    const protobuf::RPCResponse& in,
    allocator_type alloc) noexcept(false)
    : ResponsePrivate(
          in.version(),
          in.cookie(),
          protobuf::translate(in.type()),
          read_immediate(in, alloc),
          static_cast<int>(in.session()),
          make_strings(in.identifier(), alloc),
          read_queued(in, alloc),
          read_results(in, alloc),
          alloc)
{
}

ResponsePrivate::ResponsePrivate(allocator_type alloc) noexcept(false)
    : ResponsePrivate(
          0U,
          std::string_view{},
          CommandType::error,
          Immediate{alloc},
          -1,
          Strings{alloc},
          Queued{alloc},
          alloc)
{
}

ResponsePrivate::ResponsePrivate(
    const ResponsePrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Response(rhs, alloc)
    , parent_(rhs.parent_)
    , version_(rhs.version_)
    , session_(rhs.session_)
    , cookie_(rhs.cookie_, alloc)
    , immediate_(rhs.immediate_, alloc)
    , identifiers_(rhs.identifiers_, alloc)
    , identifier_views_(alloc)
    , queued_(rhs.queued_, alloc)
    , results_(rhs.results_, alloc)
{
    identifier_views_.reserve(identifiers_.size());

    for (const auto& id : identifiers_) { identifier_views_.emplace_back(id); }
}

template <typename T>
auto ResponsePrivate::adopt(
    std::pmr::vector<T>&& in,
    allocator_type alloc) noexcept(false) -> std::pmr::vector<T>
{
    if (util::pmr::same_resource(in.get_allocator(), alloc)) {
        return std::move(in);
    }

    return std::pmr::vector<T>{in, alloc};
}

auto ResponsePrivate::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<internal::Response, util::pmr::Deleter>
{
    return std::unique_ptr<internal::Response, util::pmr::Deleter>{
        util::pmr::construct<ResponsePrivate>(alloc, *this, alloc)};
}

auto ResponsePrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ResponsePrivate::Cookie() const noexcept -> std::string_view
{
    return cookie_;
}

auto ResponsePrivate::Identifiers() const noexcept -> message::Identifiers
{
    return identifier_views_;
}

auto ResponsePrivate::make_results(
    VersionNumber version,
    std::span<const ImmediateResponse> immediate,
    std::span<const QueuedResponse> queued,
    allocator_type alloc) noexcept(false) -> ResultList
{
    const auto resultsVersion = [&]() -> VersionNumber {
        try {
            return protobuf::syntax::highest_allowed_version(
                protobuf::syntax::RPCResponseAllowedRPCResults(), version,
                "RPCResponse", "RPCResults");
        } catch (const std::invalid_argument&) {
            return 1U;
        }
    }();
    auto strategy = util::alloc::Strategy{alloc, util::alloc::System()};
    auto map = std::map<ResponseIndex, Result>{};
    const auto get = [&](ResponseIndex index) -> Result& {
        if (auto i = map.find(index); map.end() != i) { return i->second; }

        return map
            .emplace(index, factory::RPCResult(resultsVersion, index, strategy))
            .first->second;
    };

    for (const auto& [index, code] : immediate) {
        get(index).Internal().SetOutcome(code);
    }

    for (const auto& task : queued) {
        get(task.index_).Internal().SetOutcome(TaskID{task.task_id_, alloc});
    }

    auto out = ResultList{alloc};
    out.reserve(map.size());

    for (auto& [index, result] : map) { out.emplace_back(std::move(result)); }

    return out;
}

auto ResponsePrivate::Print() const noexcept -> std::string
{
    try {
        auto record = protobuf::RPCResponse{};

        if (Serialize(record)) { return protobuf::to_json(record); }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    util::LogError()(LVX_LOC)("serialization error").Flush();

    return {};
}

auto ResponsePrivate::ResponseCodes() const noexcept
    -> std::span<const ImmediateResponse>
{
    return immediate_;
}

auto ResponsePrivate::Results() const noexcept -> std::span<const Result>
{
    return results_;
}

auto ResponsePrivate::Serialize(protobuf::RPCResponse& out) const
    noexcept(false) -> bool
{
    out.set_version(version_);
    out.set_cookie(cookie_.data(), cookie_.size());
    out.set_type(translate(Type()));

    if (4U < version_) {
        if (false == results_.empty()) {
            try {
                // Only versions with a results row carry results.
                (void)protobuf::syntax::highest_allowed_version(
                    protobuf::syntax::RPCResponseAllowedRPCResults(), version_,
                    "RPCResponse", "RPCResults");
            } catch (const std::invalid_argument& e) {
                util::LogError()(LVX_LOC)(e.what()).Flush();

                return false;
            }
        }

        for (const auto& result : results_) {
            if (false == result.Internal().Serialize(*out.add_results())) {
                util::LogError()(LVX_LOC)("failed to serialize result ")(
                    result.Index())
                    .Flush();

                return false;
            }
        }
    } else if (false == immediate_.empty()) {
        const auto status = status_version(version_);

        for (const auto& [index, code] : immediate_) {
            auto& entry = *out.add_status();
            entry.set_version(status);
            entry.set_index(index);
            entry.set_code(translate(code));
        }
    }

    out.set_session(static_cast<std::uint32_t>(session_));

    return true;
}

auto ResponsePrivate::serialize_identifiers(protobuf::RPCResponse& out) const
    noexcept(false) -> void
{
    for (const auto& id : identifiers_) {
        out.add_identifier(id.data(), id.size());
    }
}

auto ResponsePrivate::serialize_tasks(protobuf::RPCResponse& out) const
    noexcept(false) -> void
{
    if ((4U < version_) || queued_.empty()) { return; }

    const auto version = task_version(version_);

    for (const auto& task : queued_) {
        auto& entry = *out.add_task();
        entry.set_version(version);
        entry.set_index(task.index_);
        entry.set_id(task.task_id_.data(), task.task_id_.size());
    }
}

auto ResponsePrivate::Session() const noexcept -> SessionIndex
{
    return session_;
}

auto ResponsePrivate::SetParent(
    CommandType type,
    const message::Response* parent) noexcept -> void
{
    if (nullptr == parent) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto parentType = parent->Type();
    const auto match = (CommandType::error == type)
                           ? (CommandType::error != parentType)
                           : (parentType == type);
    parent_ = match ? parent : nullptr;
}

auto ResponsePrivate::status_version(VersionNumber version) noexcept(false)
    -> VersionNumber
{
    return protobuf::syntax::highest_allowed_version(
        protobuf::syntax::RPCResponseAllowedRPCStatus(), version, "RPCResponse",
        "RPCStatus");
}

auto ResponsePrivate::task_version(VersionNumber version) noexcept(false)
    -> VersionNumber
{
    return protobuf::syntax::highest_allowed_version(
        protobuf::syntax::RPCResponseAllowedRPCTask(), version, "RPCResponse",
        "RPCTask");
}

auto ResponsePrivate::Tasks() const noexcept -> std::span<const QueuedResponse>
{
    return queued_;
}

auto ResponsePrivate::Version() const noexcept -> VersionNumber
{
    return version_;
}

ResponsePrivate::~ResponsePrivate() = default;

Response::Response(allocator_type alloc) noexcept(false)
    : Response(internal::Response::Blank(CommandType::error, alloc), alloc)
{
}

Response::Response(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
    imp_->SetParent(imp_->Type(), this);
}

Response::Response(const Response& rhs, allocator_type alloc) noexcept(false)
    : Response(rhs.imp_->clone(alloc), alloc)
{
}

Response::Response(Response&& rhs) noexcept(false)
    : Response(std::move(rhs), rhs.get_allocator())
{
}

Response::Response(Response&& rhs, allocator_type alloc) noexcept(false)
    : Response(
          std::exchange(
              rhs.imp_,
              internal::Response::Blank(rhs.Type(), rhs.get_allocator())),
          alloc)
{
}

Response::Response(Borrow, internal::Response* imp) noexcept
    : Allocated(imp->get_allocator())
    , imp_(imp)
{
}

auto Response::AsAddContact() const noexcept -> const response::AddContact&
{
    return imp_->AsAddContact();
}

auto Response::AsListAccounts() const noexcept -> const response::ListAccounts&
{
    return imp_->AsListAccounts();
}

auto Response::AsListActiveBlockchains() const noexcept
    -> const response::ListActiveBlockchains&
{
    return imp_->AsListActiveBlockchains();
}

auto Response::AsListAvailableBlockchains() const noexcept
    -> const response::ListAvailableBlockchains&
{
    return imp_->AsListAvailableBlockchains();
}

auto Response::AsListContacts() const noexcept -> const response::ListContacts&
{
    return imp_->AsListContacts();
}

auto Response::AsListNyms() const noexcept -> const response::ListNyms&
{
    return imp_->AsListNyms();
}

auto Response::AsSendMessage() const noexcept -> const response::SendMessage&
{
    return imp_->AsSendMessage();
}

auto Response::AsSendPayment() const noexcept -> const response::SendPayment&
{
    return imp_->AsSendPayment();
}

auto Response::AsStartBlockchain() const noexcept
    -> const response::StartBlockchain&
{
    return imp_->AsStartBlockchain();
}

auto Response::AsStopBlockchain() const noexcept
    -> const response::StopBlockchain&
{
    return imp_->AsStopBlockchain();
}

auto Response::AsGetAccountBalance() const noexcept
    -> const response::GetAccountBalance&
{
    return imp_->AsGetAccountBalance();
}

auto Response::AsGetAccountActivity() const noexcept
    -> const response::GetAccountActivity&
{
    return imp_->AsGetAccountActivity();
}

auto Response::AsGetContactActivity() const noexcept
    -> const response::GetContactActivity&
{
    return imp_->AsGetContactActivity();
}

auto Response::AsAmountToString() const noexcept
    -> const response::AmountToString&
{
    return imp_->AsAmountToString();
}

auto Response::AsGetContact() const noexcept -> const response::GetContact&
{
    return imp_->AsGetContact();
}

auto Response::AsGetDisplayScales() const noexcept
    -> const response::GetDisplayScales&
{
    return imp_->AsGetDisplayScales();
}

auto Response::AsStringToAmount() const noexcept
    -> const response::StringToAmount&
{
    return imp_->AsStringToAmount();
}

auto Response::Cookie() const noexcept -> std::string_view
{
    return imp_->Cookie();
}

auto Response::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Response::Identifiers() const noexcept -> message::Identifiers
{
    return imp_->Identifiers();
}

auto Response::Internal() const noexcept -> const internal::Response&
{
    return *imp_;
}

auto Response::Print() const noexcept -> std::string
{
    return imp_->Print();
}

auto Response::release_borrowed() noexcept -> void
{
    (void)imp_.release();
}

auto Response::ResponseCodes() const noexcept
    -> std::span<const ImmediateResponse>
{
    return imp_->ResponseCodes();
}

auto Response::Results() const noexcept -> std::span<const message::Result>
{
    return imp_->Results();
}

auto Response::Serialize(protobuf::RPCResponse& out) const noexcept -> bool
{
    try {
        return imp_->Serialize(out);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Response::Session() const noexcept -> SessionIndex
{
    return imp_->Session();
}

auto Response::Tasks() const noexcept -> std::span<const QueuedResponse>
{
    return imp_->Tasks();
}

auto Response::Type() const noexcept -> CommandType
{
    return imp_->Type();
}

auto Response::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

Response::~Response() = default;
}  // namespace lumvex::rpc::message
