#include "lumvex/network/blockchain/Address.hpp"

#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/network/blockchain/Address.internal.hpp"

namespace lumvex::network::blockchain::internal
{
Address::Address(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

Address::Address(const Address&, allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Address::AddService(Service) noexcept -> void {}

auto Address::Blank(allocator_type alloc) noexcept(false) -> Address*
{
    return util::pmr::construct<Address>(alloc, alloc);
}

auto Address::Bytes() const noexcept -> base::ByteArray
{
    return base::ByteArray{};
}

auto Address::Chain() const noexcept -> lumvex::blockchain::Type
{
    return lumvex::blockchain::Type::UnknownBlockchain;
}

auto Address::clone(allocator_type alloc) const noexcept(false) -> Address*
{
    return Blank(alloc);
}

auto Address::Cookie() const noexcept -> ReadView
{
    return {};
}

auto Address::Display(allocator_type alloc) const noexcept(false)
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Address::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Address::ID() const noexcept -> const base::Identifier&
{
    return base::Identifier::Null();
}

auto Address::Incoming() const noexcept -> bool
{
    return false;
}

auto Address::IsValid() const noexcept -> bool
{
    return false;
}

auto Address::Key() const noexcept -> ReadView
{
    return {};
}

auto Address::LastConnected() const noexcept -> Time
{
    return {};
}

auto Address::Port() const noexcept -> std::uint16_t
{
    return 0;
}

auto Address::PreviousLastConnected() const noexcept -> Time
{
    return {};
}

auto Address::PreviousServices() const noexcept -> ServiceSet
{
    return {};
}

auto Address::RemoveService(Service) noexcept -> void {}

auto Address::Serialize(zeromq::Message&) const noexcept -> bool
{
    return false;
}

auto Address::Serialize(Writer&&) const noexcept -> bool
{
    return false;
}

auto Address::Services() const noexcept -> ServiceSet
{
    return {};
}

auto Address::SetIncoming(bool) noexcept -> void {}

auto Address::SetLastConnected(Time) noexcept -> void {}

auto Address::SetServices(const Address::ServiceSet&) noexcept -> void {}

auto Address::Style() const noexcept -> Protocol
{
    return static_cast<Protocol>(0);
}

auto Address::Subtype() const noexcept -> Transport
{
    return Transport::invalid;
}

auto Address::Type() const noexcept -> Transport
{
    return Transport::invalid;
}

Address::~Address() = default;
}  // namespace lumvex::network::blockchain::internal

namespace lumvex::network::blockchain
{
namespace
{
auto adopt(internal::Address* imp, Address::allocator_type alloc) noexcept(
    false) -> internal::Address*
{
    if (nullptr == imp) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    auto original = util::pmr::unique_ptr<internal::Address>{imp};

    return original->clone(alloc);
}
}  // namespace

Address::Address(internal::Address* imp, allocator_type alloc) noexcept(false)
    : imp_(adopt(imp, alloc))
{
}

Address::Address(allocator_type alloc) noexcept(false)
    : imp_(internal::Address::Blank(alloc))
{
}

Address::Address(const Address& rhs, allocator_type alloc) noexcept(false)
    : imp_(rhs.imp_->clone(alloc))
{
}

Address::Address(Address&& rhs) noexcept(false)
    : Address(std::move(rhs), rhs.get_allocator())
{
}

Address::Address(Address&& rhs, allocator_type alloc) noexcept(false)
    : imp_()
{
    if (util::pmr::same_resource(rhs.imp_->get_allocator(), alloc)) {
        // The moved-from handle keeps a blank so that it stays usable.
        auto blank = util::pmr::unique_ptr<internal::Address>{
            internal::Address::Blank(alloc)};
        imp_.swap(rhs.imp_);
        rhs.imp_.swap(blank);
    } else {
        imp_.reset(rhs.imp_->clone(alloc));
    }
}

auto Address::Bytes() const noexcept -> base::ByteArray
{
    return imp_->Bytes();
}

auto Address::Display(allocator_type alloc) const noexcept(false)
    -> std::pmr::string
{
    return imp_->Display(alloc);
}

auto Address::get_allocator() const noexcept -> allocator_type
{
    return imp_->get_allocator();
}

auto Address::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Address::Internal() const noexcept -> const internal::Address&
{
    return *imp_;
}

auto Address::Internal() noexcept -> internal::Address&
{
    return *imp_;
}

auto Address::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Address::operator=(const Address& rhs) noexcept(false) -> Address&
{
    if (this != &rhs) { imp_.reset(rhs.imp_->clone(get_allocator())); }

    return *this;
}

auto Address::operator=(Address&& rhs) noexcept(false) -> Address&
{
    if (this == &rhs) { return *this; }

    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        imp_.swap(rhs.imp_);
    } else {
        imp_.reset(rhs.imp_->clone(get_allocator()));
    }

    return *this;
}

auto Address::Serialize(network::zeromq::Message& out) const noexcept -> bool
{
    return imp_->Serialize(out);
}

auto Address::Serialize(Writer&& out) const noexcept -> bool
{
    return imp_->Serialize(std::move(out));
}

auto Address::swap(Address& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    imp_.swap(rhs.imp_);
}

Address::~Address() = default;

auto operator==(const Address& lhs, const Address& rhs) noexcept -> bool
{
    return lhs.Internal().ID() == rhs.Internal().ID();
}

auto operator<=>(const Address& lhs, const Address& rhs) noexcept
    -> std::strong_ordering
{
    return lhs.Internal().ID() <=> rhs.Internal().ID();
}

auto swap(Address& lhs, Address& rhs) noexcept -> void
{
    lhs.swap(rhs);
}
}  // namespace lumvex::network::blockchain
