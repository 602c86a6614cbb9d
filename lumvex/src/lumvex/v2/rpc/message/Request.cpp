#include "lumvex/rpc/message/Request.hpp"

#include <stdexcept>
#include <utility>

#include "lumvex/base/Amount.hpp"
#include "lumvex/protobuf/RPCCommand.pb.h"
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
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/rpc/message/Request.internal.hpp"
#include "lumvex/v2/rpc/message/RequestPrivate.hpp"

namespace lumvex::rpc::message::internal
{
namespace
{
// The blank of each typed kind: built once, on first use, on the default
// resource, and kept until exit.
template <typename T>
auto blank_of() noexcept -> const T&
{
    static const auto blank = T{util::alloc::Default{}};

    return blank;
}
}  // namespace

Request::Request(CommandType type, allocator_type alloc) noexcept
    : Allocated(alloc)
    , type_(type)
{
}

Request::Request(const Request& rhs, allocator_type alloc) noexcept
    : Allocated(alloc)
    , type_(rhs.type_)
{
}

auto Request::Blank(CommandType type, allocator_type alloc) noexcept(false)
    -> std::unique_ptr<Request, util::pmr::Deleter>
{
    return std::unique_ptr<Request, util::pmr::Deleter>{
        util::pmr::construct<Request>(alloc, type, alloc)};
}

auto Request::AsAddContact() const noexcept -> const request::AddContact&
{
    return blank_of<request::AddContact>();
}

auto Request::AsAmountToString() const noexcept
    -> const request::AmountToString&
{
    return blank_of<request::AmountToString>();
}

auto Request::AsGetAccountActivity() const noexcept
    -> const request::GetAccountActivity&
{
    return blank_of<request::GetAccountActivity>();
}

auto Request::AsGetAccountBalance() const noexcept
    -> const request::GetAccountBalance&
{
    return blank_of<request::GetAccountBalance>();
}

auto Request::AsGetContact() const noexcept -> const request::GetContact&
{
    return blank_of<request::GetContact>();
}

auto Request::AsGetContactActivity() const noexcept
    -> const request::GetContactActivity&
{
    return blank_of<request::GetContactActivity>();
}

auto Request::AsGetDisplayScales() const noexcept
    -> const request::GetDisplayScales&
{
    return blank_of<request::GetDisplayScales>();
}

auto Request::AsListAccounts() const noexcept -> const request::ListAccounts&
{
    return blank_of<request::ListAccounts>();
}

auto Request::AsListActiveBlockchains() const noexcept
    -> const request::ListActiveBlockchains&
{
    return blank_of<request::ListActiveBlockchains>();
}

auto Request::AsListAvailableBlockchains() const noexcept
    -> const request::ListAvailableBlockchains&
{
    return blank_of<request::ListAvailableBlockchains>();
}

auto Request::AsListContacts() const noexcept -> const request::ListContacts&
{
    return blank_of<request::ListContacts>();
}

auto Request::AsListNyms() const noexcept -> const request::ListNyms&
{
    return blank_of<request::ListNyms>();
}

auto Request::AsSendMessage() const noexcept -> const request::SendMessage&
{
    return blank_of<request::SendMessage>();
}

auto Request::AsSendPayment() const noexcept -> const request::SendPayment&
{
    return blank_of<request::SendPayment>();
}

auto Request::AsStartBlockchain() const noexcept
    -> const request::StartBlockchain&
{
    return blank_of<request::StartBlockchain>();
}

auto Request::AsStopBlockchain() const noexcept
    -> const request::StopBlockchain&
{
    return blank_of<request::StopBlockchain>();
}

auto Request::AsStringToAmount() const noexcept
    -> const request::StringToAmount&
{
    return blank_of<request::StringToAmount>();
}

auto Request::Amount() const noexcept -> const base::Amount&
{
    return base::Amount::Null();
}

auto Request::AssociatedNyms() const noexcept -> message::Identifiers
{
    return {};
}

auto Request::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<Request, util::pmr::Deleter>
{
    return Blank(type_, alloc);
}

auto Request::Cookie() const noexcept -> std::string_view
{
    return {};
}

auto Request::DestinationAccount() const noexcept -> std::string_view
{
    return {};
}

auto Request::FormattedAmount() const noexcept -> std::string_view
{
    return {};
}

auto Request::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Request::Identifiers() const noexcept -> message::Identifiers
{
    return {};
}

auto Request::Label() const noexcept -> std::string_view
{
    return {};
}

auto Request::Memo() const noexcept -> std::string_view
{
    return {};
}

auto Request::Messages() const noexcept
    -> std::span<const message::HumanReadable>
{
    return {};
}

auto Request::Notary() const noexcept -> std::string_view
{
    return {};
}

auto Request::Nymid() const noexcept -> std::string_view
{
    return {};
}

auto Request::Owner() const noexcept -> std::string_view
{
    return {};
}

auto Request::Paymentcode() const noexcept -> std::string_view
{
    return {};
}

auto Request::PaymentType() const noexcept -> base::activity::PaymentType
{
    return base::activity::PaymentType::Error;
}

auto Request::Print() const noexcept -> std::string
{
    return {};
}

auto Request::RecipientContact() const noexcept -> std::string_view
{
    return {};
}

auto Request::ScaleIndex() const noexcept -> std::uint32_t
{
    return 0;
}

auto Request::Serialize(protobuf::RPCCommand&) const noexcept(false) -> bool
{
    return false;
}

auto Request::Serialize(Writer&& out) const noexcept -> bool
{
    try {
        auto record = protobuf::RPCCommand{};

        if (Serialize(record)) {
            return protobuf::write(record, std::move(out));
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    util::LogError()(LVX_LOC)("serialization error").Flush();

    return false;
}

auto Request::Session() const noexcept -> SessionIndex
{
    return -1;
}

auto Request::SetParent(CommandType, const message::Request*) noexcept -> void
{
}

auto Request::SourceAccount() const noexcept -> std::string_view
{
    return {};
}

auto Request::UnformattedAmount() const noexcept -> std::string_view
{
    return {};
}

auto Request::Unit() const noexcept -> std::string_view
{
    return {};
}

auto Request::Version() const noexcept -> VersionNumber
{
    return 0;
}

Request::~Request() = default;
}  // namespace lumvex::rpc::message::internal

namespace lumvex::rpc::message
{
namespace
{
// Takes imp over when it lives on alloc's resource; otherwise keeps a clone
// of its own kind on alloc and lets the caller's copy go.
auto adopt(
    std::unique_ptr<internal::Request, util::pmr::Deleter> imp,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<internal::Request, util::pmr::Deleter>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return imp->clone(alloc);
}
}  // namespace

RequestPrivate::RequestPrivate(
    VersionNumber version,
    std::string_view cookie,
    CommandType type,
    int session,
    message::Identifiers associatedNyms,
    std::string_view owner,
    std::string_view notary,
    std::string_view unit,
    message::Identifiers identifiers,
    allocator_type alloc) noexcept(false)
    : internal::Request(type, alloc)
    , parent_(nullptr)
    , version_(version)
    , cookie_(cookie, alloc)
    , session_(session)
    , associated_nyms_(make_set(associatedNyms, alloc))
    , associated_nym_views_(alloc)
    , owner_(owner, alloc)
    , notary_(notary, alloc)
    , unit_(unit, alloc)
    , identifiers_(make_list(identifiers, alloc))
    , identifier_views_(alloc)
{
    make_views();
}

RequestPrivate::RequestPrivate(
    CommandType type,
    VersionNumber version,
    int session,
    message::Identifiers associatedNyms,
    allocator_type alloc) noexcept(false)
    : RequestPrivate(
          version,
          fresh_cookie(alloc),
          type,
          session,
          associatedNyms,
          {},
          {},
          {},
          {},
          alloc)
{
}

RequestPrivate::RequestPrivate(
    CommandType type,
    VersionNumber version,
    int session,
    message::Identifiers identifiers,
    message::Identifiers associatedNyms,
    allocator_type alloc) noexcept(false)
    : RequestPrivate(
          version,
          fresh_cookie(alloc),
          type,
          session,
          associatedNyms,
          {},
          {},
          {},
          identifiers,
          alloc)
{
}

RequestPrivate::RequestPrivate(
    CommandType type,
    VersionNumber version,
    int session,
    std::string_view owner,
    std::string_view notary,
    std::string_view unit,
    message::Identifiers associatedNyms,
    allocator_type alloc) noexcept(false)
    : RequestPrivate(
          version,
          fresh_cookie(alloc),
          type,
          session,
          associatedNyms,
          owner,
          notary,
          unit,
          {},
          alloc)
{
}

RequestPrivate::RequestPrivate(
    const protobuf::RPCCommand& in,
    allocator_type alloc) noexcept(false)
    : internal::Request(protobuf::translate(in.type()), alloc)
    , parent_(nullptr)
    , version_(in.version())
    , cookie_(in.cookie(), alloc)
    , session_(in.session())
    , associated_nyms_(make_set(in.associatenym(), alloc))
    , associated_nym_views_(alloc)
    , owner_(in.owner(), alloc)
    , notary_(in.notary(), alloc)
    , unit_(in.unit(), alloc)
    , identifiers_(make_list(in.identifier(), alloc))
    , identifier_views_(alloc)
{
    make_views();
}

RequestPrivate::RequestPrivate(
    const RequestPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Request(rhs, alloc)
    , parent_(rhs.parent_)
    , version_(rhs.version_)
    , cookie_(rhs.cookie_, alloc)
    , session_(rhs.session_)
    , associated_nyms_(rhs.associated_nyms_, alloc)
    , associated_nym_views_(alloc)
    , owner_(rhs.owner_, alloc)
    , notary_(rhs.notary_, alloc)
    , unit_(rhs.unit_, alloc)
    , identifiers_(rhs.identifiers_, alloc)
    , identifier_views_(alloc)
{
    make_views();
}

auto RequestPrivate::AssociatedNyms() const noexcept -> message::Identifiers
{
    return associated_nym_views_;
}

auto RequestPrivate::check_identifiers() const noexcept(false) -> void
{
    for (const auto& id : identifiers_) {
        if (id.empty()) { throw std::runtime_error{"Empty identifier"}; }
    }

    if (identifiers_.empty()) {
        throw std::runtime_error{"Missing identifier"};
    }
}

auto RequestPrivate::check_session() const noexcept(false) -> void
{
    if (0 > session_) { throw std::runtime_error{"Invalid session"}; }
}

auto RequestPrivate::Cookie() const noexcept -> std::string_view
{
    return cookie_;
}

auto RequestPrivate::fresh_cookie(allocator_type alloc) noexcept(false)
    -> std::pmr::string
{
    auto out = std::pmr::string{alloc};

    if (false == util::random_bytes_non_crypto(util::writer(out), 20U)) {
        throw std::runtime_error{"failed to generate cookie"};
    }

    return out;
}

auto RequestPrivate::Identifiers() const noexcept -> message::Identifiers
{
    return identifier_views_;
}

template <typename Container>
auto RequestPrivate::make_list(
    const Container& in,
    allocator_type alloc) noexcept(false) -> Strings
{
    auto out = Strings{alloc};
    out.reserve(static_cast<std::size_t>(in.size()));

    for (const auto& item : in) { out.emplace_back(item); }

    return out;
}

template <typename Container>
auto RequestPrivate::make_set(
    const Container& in,
    allocator_type alloc) noexcept(false) -> std::pmr::set<std::pmr::string>
{
    auto out = std::pmr::set<std::pmr::string>{alloc};

    for (const auto& item : in) { out.emplace(item); }

    return out;
}

auto RequestPrivate::make_views() noexcept(false) -> void
{
    associated_nym_views_.reserve(associated_nyms_.size());

    for (const auto& nym : associated_nyms_) {
        associated_nym_views_.emplace_back(nym);
    }

    identifier_views_.reserve(identifiers_.size());

    for (const auto& id : identifiers_) { identifier_views_.emplace_back(id); }
}

auto RequestPrivate::Notary() const noexcept -> std::string_view
{
    return notary_;
}

auto RequestPrivate::Owner() const noexcept -> std::string_view
{
    return owner_;
}

auto RequestPrivate::Print() const noexcept -> std::string
{
    try {
        auto record = protobuf::RPCCommand{};

        if (Serialize(record)) { return protobuf::to_json(record); }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    util::LogError()(LVX_LOC)("serialization error").Flush();

    return {};
}

auto RequestPrivate::Serialize(protobuf::RPCCommand& out) const noexcept(false)
    -> bool
{
    out.set_version(version_);
    out.set_cookie(cookie_.data(), cookie_.size());
    out.set_type(translate(Type()));
    out.set_session(session_);

    for (const auto& nym : associated_nyms_) {
        out.add_associatenym(nym.data(), nym.size());
    }

    return true;
}

auto RequestPrivate::serialize_identifiers(protobuf::RPCCommand& out) const
    noexcept(false) -> void
{
    for (const auto& id : identifiers_) {
        out.add_identifier(id.data(), id.size());
    }
}

auto RequestPrivate::serialize_notary(protobuf::RPCCommand& out) const
    noexcept(false) -> void
{
    if (false == notary_.empty()) {
        out.set_notary(notary_.data(), notary_.size());
    }
}

auto RequestPrivate::serialize_owner(protobuf::RPCCommand& out) const
    noexcept(false) -> void
{
    if (false == owner_.empty()) {
        out.set_owner(owner_.data(), owner_.size());
    }
}

auto RequestPrivate::serialize_unit(protobuf::RPCCommand& out) const
    noexcept(false) -> void
{
    if (false == unit_.empty()) { out.set_unit(unit_.data(), unit_.size()); }
}

auto RequestPrivate::Session() const noexcept -> SessionIndex
{
    return session_;
}

auto RequestPrivate::SetParent(
    CommandType type,
    const message::Request* parent) noexcept -> void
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

auto RequestPrivate::Unit() const noexcept -> std::string_view
{
    return unit_;
}

auto RequestPrivate::Version() const noexcept -> VersionNumber
{
    return version_;
}

RequestPrivate::~RequestPrivate() = default;

Request::Request(allocator_type alloc) noexcept(false)
    : Request(internal::Request::Blank(CommandType::error, alloc), alloc)
{
}

Request::Request(
    std::unique_ptr<internal::Request, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
    imp_->SetParent(imp_->Type(), this);
}

Request::Request(const Request& rhs, allocator_type alloc) noexcept(false)
    : Request(rhs.imp_->clone(alloc), alloc)
{
}

Request::Request(Request&& rhs) noexcept(false)
    : Request(std::move(rhs), rhs.get_allocator())
{
}

Request::Request(Request&& rhs, allocator_type alloc) noexcept(false)
    : Request(
          std::exchange(
              rhs.imp_,
              internal::Request::Blank(rhs.Type(), rhs.get_allocator())),
          alloc)
{
}

Request::Request(Borrow, internal::Request* imp) noexcept
    : Allocated(imp->get_allocator())
    , imp_(imp)
{
}

auto Request::Null() noexcept -> const Request&
{
    static const auto blank = Request{util::alloc::Default{}};

    return blank;
}

auto Request::AsAddContact() const noexcept -> const request::AddContact&
{
    return imp_->AsAddContact();
}

auto Request::AsAmountToString() const noexcept
    -> const request::AmountToString&
{
    return imp_->AsAmountToString();
}

auto Request::AsGetAccountActivity() const noexcept
    -> const request::GetAccountActivity&
{
    return imp_->AsGetAccountActivity();
}

auto Request::AsGetAccountBalance() const noexcept
    -> const request::GetAccountBalance&
{
    return imp_->AsGetAccountBalance();
}

auto Request::AsGetContact() const noexcept -> const request::GetContact&
{
    return imp_->AsGetContact();
}

auto Request::AsGetContactActivity() const noexcept
    -> const request::GetContactActivity&
{
    return imp_->AsGetContactActivity();
}

auto Request::AsGetDisplayScales() const noexcept
    -> const request::GetDisplayScales&
{
    return imp_->AsGetDisplayScales();
}

auto Request::AsListAccounts() const noexcept -> const request::ListAccounts&
{
    return imp_->AsListAccounts();
}

auto Request::AsListActiveBlockchains() const noexcept
    -> const request::ListActiveBlockchains&
{
    return imp_->AsListActiveBlockchains();
}

auto Request::AsListAvailableBlockchains() const noexcept
    -> const request::ListAvailableBlockchains&
{
    return imp_->AsListAvailableBlockchains();
}

auto Request::AsListContacts() const noexcept -> const request::ListContacts&
{
    return imp_->AsListContacts();
}

auto Request::AsListNyms() const noexcept -> const request::ListNyms&
{
    return imp_->AsListNyms();
}

auto Request::AsSendMessage() const noexcept -> const request::SendMessage&
{
    return imp_->AsSendMessage();
}

auto Request::AsSendPayment() const noexcept -> const request::SendPayment&
{
    return imp_->AsSendPayment();
}

auto Request::AsStartBlockchain() const noexcept
    -> const request::StartBlockchain&
{
    return imp_->AsStartBlockchain();
}

auto Request::AsStopBlockchain() const noexcept
    -> const request::StopBlockchain&
{
    return imp_->AsStopBlockchain();
}

auto Request::AsStringToAmount() const noexcept
    -> const request::StringToAmount&
{
    return imp_->AsStringToAmount();
}

auto Request::AssociatedNyms() const noexcept -> Identifiers
{
    return imp_->AssociatedNyms();
}

auto Request::Cookie() const noexcept -> std::string_view
{
    return imp_->Cookie();
}

auto Request::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Request::Internal() const noexcept -> const internal::Request&
{
    return *imp_;
}

auto Request::Print() const noexcept -> std::string
{
    return imp_->Print();
}

auto Request::release_borrowed() noexcept -> void
{
    (void)imp_.release();
}

auto Request::Serialize(Writer&& out) const noexcept -> bool
{
    return imp_->Serialize(std::move(out));
}

auto Request::Session() const noexcept -> SessionIndex
{
    return imp_->Session();
}

auto Request::Type() const noexcept -> CommandType
{
    return imp_->Type();
}

auto Request::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

Request::~Request() = default;
}  // namespace lumvex::rpc::message
