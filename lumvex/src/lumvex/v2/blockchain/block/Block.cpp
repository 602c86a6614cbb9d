#include "lumvex/blockchain/Block.hpp"

#include <utility>

#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/style/txo/Block.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Handle.hpp"

namespace lumvex::blockchain::internal
{
Block::Block(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

Block::Block(const Block&, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

auto Block::AsTXO() const noexcept -> const style::txo::internal::Block&
{
    return style::txo::internal::Block::Blank();
}

auto Block::AsTXO() noexcept -> style::txo::internal::Block&
{
    // The blank is immutable: every change it offers does nothing.
    return const_cast<style::txo::internal::Block&>(
        style::txo::internal::Block::Blank());
}

auto Block::AsTXOPublic() const noexcept -> const style::txo::Block&
{
    return style::txo::Block::Blank();
}

auto Block::AsTXOPublic() noexcept -> style::txo::Block&
{
    return const_cast<style::txo::Block&>(style::txo::Block::Blank());
}

auto Block::CalculateSize() const noexcept -> std::size_t
{
    return 0;
}

auto Block::clone(allocator_type alloc) const noexcept -> Block*
{
    return util::pmr::construct<Block>(alloc, *this, alloc);
}

auto Block::ConfirmMatches(
    const util::Logger&,
    const api::session::crypto::Blockchain&,
    const block::Matches&,
    block::ConfirmedMatches&,
    util::alloc::Strategy) noexcept -> void
{
}

auto Block::ContainsHash(const transaction::Hash&) const noexcept -> bool
{
    return false;
}

auto Block::ContainsID(const transaction::Hash&) const noexcept -> bool
{
    return false;
}

auto Block::ExtractElements(filter::gcs::Type, block::IndexedElements&)
    const noexcept -> void
{
}

auto Block::FindByHash(const transaction::Hash&) const noexcept
    -> const blockchain::Transaction&
{
    return blockchain::Transaction::Null();
}

auto Block::FindByHash(const transaction::Hash&) noexcept
    -> blockchain::Transaction&
{
    // The blank transaction is immutable: every change it offers does
    // nothing.
    return const_cast<blockchain::Transaction&>(
        blockchain::Transaction::Null());
}

auto Block::FindByID(const transaction::Hash& txid) const noexcept
    -> const blockchain::Transaction&
{
    return FindByHash(txid);
}

auto Block::FindByID(const transaction::Hash& txid) noexcept
    -> blockchain::Transaction&
{
    return FindByHash(txid);
}

auto Block::FindMatches(
    const api::Session&,
    filter::gcs::Type,
    const block::Patterns&,
    const block::Patterns&,
    const util::Logger&,
    block::Matches&,
    util::alloc::Strategy) const noexcept -> void
{
}

auto Block::get() const noexcept -> std::span<const blockchain::Transaction>
{
    return {};
}

auto Block::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Block::Header() const noexcept -> const block::Header&
{
    static const auto blank = block::Header{};

    return blank;
}

auto Block::ID() const noexcept -> const block::Hash&
{
    return block::Hash::Null();
}

auto Block::IsValid() const noexcept -> bool
{
    return false;
}

auto Block::MergeMetadata(
    const api::session::crypto::Blockchain&,
    blockchain::Type,
    const Block&,
    const util::Logger&) noexcept -> void
{
}

auto Block::Print(const api::Crypto&) const noexcept -> std::string
{
    return {};
}

auto Block::Print(const api::Crypto&, allocator_type alloc) const noexcept
    -> std::pmr::string
{
    return std::pmr::string{alloc};
}

auto Block::Reset(blockchain::Block& block) noexcept -> void
{
    block.imp_ = nullptr;
}

auto Block::Serialize(const api::Session&, Writer&&) const noexcept -> bool
{
    return false;
}

auto Block::SetMinedPosition(blockchain::block::Height) noexcept -> void {}

auto Block::size() const noexcept -> std::size_t
{
    return 0;
}

Block::~Block() = default;
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain::style::txo::internal
{
Block::Block(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::internal::Block(alloc)
    , self_(this, alloc)
{
}

Block::Block(const Block& rhs, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::internal::Block(rhs, alloc)
    , self_(this, alloc)
{
}

auto Block::Blank() noexcept -> const Block&
{
    static const auto* const blank =
        util::pmr::construct<Block>(allocator_type{}, allocator_type{});

    return *blank;
}

auto Block::clone(allocator_type alloc) const noexcept
    -> blockchain::internal::Block*
{
    return util::pmr::construct<Block>(alloc, *this, alloc);
}

auto Block::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

Block::~Block()
{
    Reset(self_);
}
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::blockchain
{
Block::Block(internal::Block* imp, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(internal::accept(imp, alloc))
{
}

Block::Block(allocator_type alloc) noexcept
    : Block(util::pmr::construct<internal::Block>(alloc, alloc), alloc)
{
}

Block::Block(const Block& rhs, allocator_type alloc) noexcept
    : Block(rhs.imp_->clone(alloc), alloc)
{
}

Block::Block(Block&& rhs) noexcept
    : util::pmr::Allocated(rhs.allocator_)
    , imp_(std::exchange(
          rhs.imp_,
          util::pmr::construct<internal::Block>(
              rhs.allocator_,
              rhs.allocator_)))
{
}

Block::Block(Block&& rhs, allocator_type alloc) noexcept
    : Block(alloc)
{
    swap(rhs);
}

auto Block::operator=(const Block& rhs) noexcept -> Block&
{
    if (this != &rhs) {
        internal::assign(
            imp_, allocator_, static_cast<const internal::Block*>(rhs.imp_));
    }

    return *this;
}

auto Block::operator=(Block&& rhs) noexcept -> Block&
{
    if (this != &rhs) {
        internal::move_assign(imp_, allocator_, rhs.imp_, rhs.allocator_);
    }

    return *this;
}

auto Block::AsTXO() & noexcept -> style::txo::Block&
{
    return imp_->AsTXOPublic();
}

auto Block::Blank() noexcept -> const Block&
{
    static const auto blank = Block{};

    return blank;
}

auto Block::FindByID(const transaction::Hash& txid) const noexcept
    -> const blockchain::Transaction&
{
    return imp_->FindByID(txid);
}

auto Block::FindByID(const transaction::Hash& txid) noexcept
    -> blockchain::Transaction&
{
    return imp_->FindByID(txid);
}

auto Block::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Block::Header() const noexcept -> const block::Header&
{
    return imp_->Header();
}

auto Block::ID() const noexcept -> const block::Hash&
{
    return imp_->ID();
}

auto Block::Internal() const noexcept -> const internal::Block&
{
    return *imp_;
}

auto Block::Internal() noexcept -> internal::Block&
{
    return *imp_;
}

auto Block::IsValid() const noexcept -> bool
{
    return imp_->IsValid();
}

auto Block::Serialize(const api::Session& api, Writer&& out) const noexcept
    -> bool
{
    return imp_->Serialize(api, std::move(out));
}

auto Block::swap(Block& rhs) noexcept -> void
{
    internal::exchange(imp_, allocator_, rhs.imp_, rhs.allocator_);
}

Block::~Block()
{
    internal::release(imp_);
}
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::style::txo
{
Block::Block(blockchain::internal::Block* imp, allocator_type alloc) noexcept
    : blockchain::Block(imp, alloc)
{
}

Block::Block(allocator_type alloc) noexcept
    : blockchain::Block(alloc)
{
}

auto Block::Blank() noexcept -> const Block&
{
    static const auto blank = Block{};

    return blank;
}

auto Block::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

Block::~Block() = default;
}  // namespace lumvex::blockchain::style::txo
