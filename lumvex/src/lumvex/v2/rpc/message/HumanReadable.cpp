#include "lumvex/rpc/message/HumanReadable.hpp"

#include <utility>

#include "lumvex/protobuf/RPCSendMessage.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/rpc/message/HumanReadable.internal.hpp"

namespace lumvex::rpc::message::internal
{
HumanReadable::HumanReadable(
    Identifier sender,
    Identifiers recipients,
    std::string_view text,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , version_(version)
    , sender_(sender, alloc)
    , recipients_(alloc)
    , recipient_views_(alloc)
    , text_(text, alloc)
{
    recipients_.reserve(recipients.size());

    for (const auto& recipient : recipients) {
        recipients_.emplace_back(recipient);
    }

    make_views();
}

HumanReadable::HumanReadable(
    const protobuf::RPCSendMessage& in,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , version_(in.version())
    , sender_(in.sender(), alloc)
    , recipients_(alloc)
    , recipient_views_(alloc)
    , text_(in.message(), alloc)
{
    recipients_.reserve(static_cast<std::size_t>(in.contact_size()));

    for (const auto& recipient : in.contact()) {
        recipients_.emplace_back(recipient);
    }

    make_views();
}

HumanReadable::HumanReadable(
    const HumanReadable& rhs,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , version_(rhs.version_)
    , sender_(rhs.sender_, alloc)
    , recipients_(rhs.recipients_, alloc)
    , recipient_views_(alloc)
    , text_(rhs.text_, alloc)
{
    make_views();
}

auto HumanReadable::Blank(allocator_type alloc) noexcept(false)
    -> std::unique_ptr<HumanReadable, util::pmr::Deleter>
{
    return std::unique_ptr<HumanReadable, util::pmr::Deleter>{
        util::pmr::construct<HumanReadable>(
            alloc, Identifier{}, Identifiers{}, std::string_view{}, 0U, alloc)};
}

auto HumanReadable::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<HumanReadable, util::pmr::Deleter>
{
    return std::unique_ptr<HumanReadable, util::pmr::Deleter>{
        util::pmr::construct<HumanReadable>(alloc, *this, alloc)};
}

auto HumanReadable::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HumanReadable::make_views() noexcept(false) -> void
{
    recipient_views_.clear();
    recipient_views_.reserve(recipients_.size());

    for (const auto& recipient : recipients_) {
        recipient_views_.emplace_back(recipient);
    }
}

auto HumanReadable::Recipients() const noexcept -> Identifiers
{
    return recipient_views_;
}

auto HumanReadable::Sender() const noexcept -> std::string_view
{
    return sender_;
}

auto HumanReadable::Serialize(protobuf::RPCSendMessage& out) const
    noexcept(false) -> bool
{
    out.set_version(version_);
    out.set_sender(sender_.data(), sender_.size());

    for (const auto& recipient : recipients_) {
        out.add_contact(recipient.data(), recipient.size());
    }

    out.set_message(text_.data(), text_.size());

    return true;
}

auto HumanReadable::Text() const noexcept -> std::string_view
{
    return text_;
}

HumanReadable::~HumanReadable() = default;
}  // namespace lumvex::rpc::message::internal

namespace lumvex::rpc::message
{
HumanReadable::HumanReadable(
    Identifier sender,
    Identifiers recipients,
    std::string_view text,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::construct<internal::HumanReadable>(
          alloc,
          sender,
          recipients,
          text,
          version,
          alloc))
{
}

HumanReadable::HumanReadable(
    std::unique_ptr<internal::HumanReadable, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_unique(std::move(imp), alloc))
{
}

HumanReadable::HumanReadable(
    const HumanReadable& rhs,
    allocator_type alloc) noexcept(false)
    : HumanReadable(rhs.imp_->clone(alloc), alloc)
{
}

HumanReadable::HumanReadable(HumanReadable&& rhs) noexcept(false)
    : HumanReadable(std::move(rhs), rhs.get_allocator())
{
}

HumanReadable::HumanReadable(
    HumanReadable&& rhs,
    allocator_type alloc) noexcept(false)
    : HumanReadable(
          std::exchange(
              rhs.imp_,
              internal::HumanReadable::Blank(rhs.get_allocator())),
          alloc)
{
}

auto HumanReadable::operator=(const HumanReadable& rhs) noexcept(false)
    -> HumanReadable&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto HumanReadable::operator=(HumanReadable&& rhs) noexcept(false)
    -> HumanReadable&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);

        return *this;
    }

    return operator=(static_cast<const HumanReadable&>(rhs));
}

auto HumanReadable::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HumanReadable::Internal() const noexcept -> const internal::HumanReadable&
{
    return *imp_;
}

auto HumanReadable::Recipients() const noexcept -> Identifiers
{
    return imp_->Recipients();
}

auto HumanReadable::Sender() const noexcept -> std::string_view
{
    return imp_->Sender();
}

auto HumanReadable::swap(HumanReadable& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    imp_.swap(rhs.imp_);
}

auto HumanReadable::Text() const noexcept -> std::string_view
{
    return imp_->Text();
}

HumanReadable::~HumanReadable() = default;
}  // namespace lumvex::rpc::message
