#include "lumvex/v2/blockchain/style/txo/block/bitcoin/BlockPrivate.base.hpp"

#include <utility>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"

namespace lumvex::blockchain
{
namespace
{
auto move_onto(
    BlockPrivate::Transactions&& in,
    util::pmr::Allocated::allocator_type alloc) noexcept
    -> BlockPrivate::Transactions
{
    if (in.get_allocator() == alloc) { return std::move(in); }

    auto out = BlockPrivate::Transactions{alloc};
    out.reserve(in.size());

    for (auto& tx : in) { out.emplace_back(std::move(tx)); }

    return out;
}
}  // namespace

BlockPrivate::BlockPrivate(
    block::Header header,
    TxidIndex&& ids,
    WtxidIndex&& hashes,
    Transactions&& transactions,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , internal::Block(alloc)
    , header_(std::move(header), alloc)
    , id_index_(std::move(ids), alloc)
    , hash_index_(std::move(hashes), alloc)
    , transactions_(move_onto(std::move(transactions), alloc))
{
}

BlockPrivate::BlockPrivate(const BlockPrivate& rhs, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , internal::Block(rhs, alloc)
    , header_(rhs.header_, alloc)
    , id_index_(rhs.id_index_, alloc)
    , hash_index_(rhs.hash_index_, alloc)
    , transactions_(rhs.transactions_, alloc)
{
}

auto BlockPrivate::clone(allocator_type alloc) const noexcept
    -> internal::Block*
{
    return util::pmr::construct<BlockPrivate>(alloc, *this, alloc);
}

auto BlockPrivate::ContainsHash(const transaction::Hash& wtxid) const noexcept
    -> bool
{
    return hash_index_.contains(wtxid);
}

auto BlockPrivate::ContainsID(const transaction::Hash& txid) const noexcept
    -> bool
{
    return id_index_.contains(txid);
}

auto BlockPrivate::find(const Index& index, const transaction::Hash& key)
    const noexcept -> const blockchain::Transaction*
{
    if (const auto i = index.find(key); index.end() != i) {
        if (i->second < transactions_.size()) {
            return &transactions_[i->second];
        }
    }

    return nullptr;
}

auto BlockPrivate::FindByHash(const transaction::Hash& wtxid) const noexcept
    -> const blockchain::Transaction&
{
    const auto* tx = find(hash_index_, wtxid);

    return (nullptr == tx) ? blockchain::Transaction::Null() : *tx;
}

auto BlockPrivate::FindByHash(const transaction::Hash& wtxid) noexcept
    -> blockchain::Transaction&
{
    const auto* tx = find(hash_index_, wtxid);

    // The null transaction is immutable: every change it offers does
    // nothing.
    return const_cast<blockchain::Transaction&>(
        (nullptr == tx) ? blockchain::Transaction::Null() : *tx);
}

auto BlockPrivate::FindByID(const transaction::Hash& txid) const noexcept
    -> const blockchain::Transaction&
{
    const auto* tx = find(id_index_, txid);

    return (nullptr == tx) ? blockchain::Transaction::Null() : *tx;
}

auto BlockPrivate::FindByID(const transaction::Hash& txid) noexcept
    -> blockchain::Transaction&
{
    const auto* tx = find(id_index_, txid);

    return const_cast<blockchain::Transaction&>(
        (nullptr == tx) ? blockchain::Transaction::Null() : *tx);
}

auto BlockPrivate::get() const noexcept
    -> std::span<const blockchain::Transaction>
{
    return transactions_;
}

auto BlockPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto BlockPrivate::Header() const noexcept -> const block::Header&
{
    return header_;
}

auto BlockPrivate::ID() const noexcept -> const block::Hash&
{
    return header_.Hash();
}

auto BlockPrivate::SetMinedPosition(block::Height height) noexcept -> void
{
    header_.Internal().SetHeight(height);
    const auto position = block::Position{height, header_.Hash()};

    for (auto& tx : transactions_) { tx.Internal().SetMinedPosition(position); }
}

auto BlockPrivate::size() const noexcept -> std::size_t
{
    return transactions_.size();
}

BlockPrivate::~BlockPrivate() = default;
}  // namespace lumvex::blockchain
