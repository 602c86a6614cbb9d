// The blank verification item, the item handle and the verdict translation.

#include "lumvex/base/web_of_trust/verification/Item.hpp"

#include <stdexcept>
#include <utility>

#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/VerificationKind.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::web_of_trust::verification
{
auto translate(Type value) noexcept -> protobuf::VerificationKind
{
    switch (value) {
    case Type::Error:
    case Type::Affirm:
    case Type::Neutral:
    case Type::Refute: {
        return static_cast<protobuf::VerificationKind>(value);
    }
    }

    return protobuf::VERIFICATIONKIND_ERROR;
}
}  // namespace lumvex::base::web_of_trust::verification

namespace lumvex::protobuf
{
auto translate(VerificationKind value) noexcept
    -> base::web_of_trust::verification::Type
{
    using enum base::web_of_trust::verification::Type;

    switch (value) {
    case VERIFICATIONKIND_ERROR: {
        return Error;
    }
    case VERIFICATIONKIND_AFFIRM: {
        return Affirm;
    }
    case VERIFICATIONKIND_NEUTRAL: {
        return Neutral;
    }
    case VERIFICATIONKIND_REFUTE: {
        return Refute;
    }
    default: {
        // A record may carry any number.
        return Error;
    }
    }
}
}  // namespace lumvex::protobuf

namespace lumvex::base::web_of_trust::verification::internal
{
Item::Item(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Item::Begin() const noexcept -> Time
{
    return {};
}

auto Item::Blank(allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Item>
{
    return util::pmr::unique_ptr<Item>{
        util::pmr::construct<Item>(alloc, alloc)};
}

auto Item::Claim() const noexcept -> const ClaimID&
{
    return base::Identifier::Null();
}

auto Item::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Item>
{
    return Blank(alloc);
}

auto Item::End() const noexcept -> Time
{
    return {};
}

auto Item::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Item::ID() const noexcept -> const VerificationID&
{
    return base::Identifier::Null();
}

auto Item::IsNull() const noexcept -> bool
{
    return true;
}

auto Item::Serialize(bool, protobuf::VerificationItem&) const noexcept(false)
    -> void
{
}

auto Item::Signature() const noexcept -> const protobuf::Signature&
{
    static const auto blank = protobuf::Signature{};

    return blank;
}

auto Item::SigningCredential(const api::Session&, util::alloc::Strategy alloc)
    const noexcept(false) -> base::Identifier
{
    return base::Identifier{base::Identifier::Null(), alloc.result};
}

auto Item::Superscedes() const noexcept -> std::span<const VerificationID>
{
    return {};
}

auto Item::Value() const noexcept -> Type
{
    return Type::Error;
}

auto Item::Verify(
    const base::identifier::Nym&,
    const crypto::asymmetric::Key&,
    util::alloc::Strategy) const noexcept(false) -> void
{
    throw std::runtime_error{"invalid verification item"};
}

auto Item::Version() const noexcept -> VersionNumber
{
    return 0;
}

Item::~Item() = default;
}  // namespace lumvex::base::web_of_trust::verification::internal

namespace lumvex::base::web_of_trust::verification
{
Item::Item(
    util::pmr::unique_ptr<internal::Item> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Item::Item(allocator_type alloc) noexcept(false)
    : Item(internal::Item::Blank(alloc), alloc)
{
}

Item::Item(const Item& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Item::Item(Item&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

Item::Item(Item&& rhs, allocator_type alloc) noexcept(false)
    : Item(alloc)
{
    operator=(std::move(rhs));
}

auto Item::Begin() const noexcept -> Time
{
    return imp_->Begin();
}

auto Item::Claim() const noexcept -> const ClaimID&
{
    return imp_->Claim();
}

auto Item::End() const noexcept -> Time
{
    return imp_->End();
}

auto Item::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Item::ID() const noexcept -> const VerificationID&
{
    return imp_->ID();
}

auto Item::Internal() const noexcept -> const internal::Item&
{
    return *imp_;
}

auto Item::IsNull() const noexcept -> bool
{
    return imp_->IsNull();
}

auto Item::Null() noexcept -> const Item&
{
    static const auto blank = Item{util::alloc::System()};

    return blank;
}

auto Item::operator=(const Item& rhs) noexcept(false) -> Item&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto Item::operator=(Item&& rhs) noexcept(false) -> Item&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        swap(rhs);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

auto Item::Superscedes() const noexcept -> std::span<const VerificationID>
{
    return imp_->Superscedes();
}

auto Item::swap(Item& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    std::swap(imp_, rhs.imp_);
}

auto Item::Value() const noexcept -> Type
{
    return imp_->Value();
}

auto Item::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

Item::~Item() = default;
}  // namespace lumvex::base::web_of_trust::verification
