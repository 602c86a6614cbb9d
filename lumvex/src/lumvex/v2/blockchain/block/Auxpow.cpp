#include "lumvex/blockchain/style/txo/Auxpow.hpp"

#include <utility>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/v2/blockchain/block/Auxpow.internal.hpp"
#include "lumvex/v2/blockchain/block/Handle.hpp"

namespace lumvex::blockchain::style::txo::internal
{
Auxpow::Auxpow(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

Auxpow::Auxpow(const Auxpow&, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

auto Auxpow::CalculateSize() const noexcept -> std::size_t
{
    return 0;
}

auto Auxpow::clone(allocator_type alloc) const noexcept -> Auxpow*
{
    return util::pmr::construct<Auxpow>(alloc, *this, alloc);
}

auto Auxpow::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Auxpow::IsValid() const noexcept -> bool
{
    return false;
}

auto Auxpow::ParentHash() const noexcept -> const blockchain::block::Hash&
{
    return blockchain::block::Hash::Null();
}

auto Auxpow::ParentHeader() const noexcept -> const block::Header&
{
    return block::Header::Blank();
}

auto Auxpow::Serialize(const api::Crypto&, WriteBuffer&) const noexcept -> bool
{
    return false;
}

auto Auxpow::Serialize(const api::Session&, protobuf::BlockchainAuxpow&)
    const noexcept -> bool
{
    return false;
}

Auxpow::~Auxpow() = default;
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::blockchain::style::txo
{
Auxpow::Auxpow(internal::Auxpow* imp, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(blockchain::internal::accept(imp, alloc))
{
}

Auxpow::Auxpow(allocator_type alloc) noexcept
    : Auxpow(util::pmr::construct<internal::Auxpow>(alloc, alloc), alloc)
{
}

Auxpow::Auxpow(const Auxpow& rhs, allocator_type alloc) noexcept
    : Auxpow(rhs.imp_->clone(alloc), alloc)
{
}

Auxpow::Auxpow(Auxpow&& rhs) noexcept
    : util::pmr::Allocated(rhs.allocator_)
    , imp_(std::exchange(
          rhs.imp_,
          util::pmr::construct<internal::Auxpow>(
              rhs.allocator_,
              rhs.allocator_)))
{
}

Auxpow::Auxpow(Auxpow&& rhs, allocator_type alloc) noexcept
    : Auxpow(alloc)
{
    swap(rhs);
}

auto Auxpow::operator=(const Auxpow& rhs) noexcept -> Auxpow&
{
    if (this != &rhs) {
        blockchain::internal::assign(
            imp_, allocator_, static_cast<const internal::Auxpow*>(rhs.imp_));
    }

    return *this;
}

auto Auxpow::operator=(Auxpow&& rhs) noexcept -> Auxpow&
{
    if (this != &rhs) {
        blockchain::internal::move_assign(
            imp_, allocator_, rhs.imp_, rhs.allocator_);
    }

    return *this;
}

auto Auxpow::Blank() noexcept -> const Auxpow&
{
    static const auto blank = Auxpow{};

    return blank;
}

auto Auxpow::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Auxpow::Internal() const noexcept -> const internal::Auxpow&
{
    return *imp_;
}

auto Auxpow::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Auxpow::ParentHeader() const noexcept -> const block::Header&
{
    return imp_->ParentHeader();
}

auto Auxpow::swap(Auxpow& rhs) noexcept -> void
{
    blockchain::internal::exchange(imp_, allocator_, rhs.imp_, rhs.allocator_);
}

Auxpow::~Auxpow()
{
    blockchain::internal::release(imp_);
}
}  // namespace lumvex::blockchain::style::txo
