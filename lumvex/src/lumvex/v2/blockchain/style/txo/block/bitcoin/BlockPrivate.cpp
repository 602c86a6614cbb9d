#include "lumvex/v2/blockchain/style/txo/block/bitcoin/BlockPrivate.hpp"

#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/blockchain/Serialization.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"

namespace lumvex::blockchain::style::txo
{
BlockPrivate::BlockPrivate(
    blockchain::block::Header header,
    TxidIndex&& ids,
    WtxidIndex&& hashes,
    Transactions&& transactions,
    std::optional<CalculatedSize> size,
    allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    , blockchain::internal::Block(alloc)
    , blockchain::BlockPrivate(
          std::move(header),
          std::move(ids),
          std::move(hashes),
          std::move(transactions),
          alloc)
    , internal::Block(alloc)
    , size_(std::move(size))
{
    if (id_index_.size() != transactions_.size()) {
        throw std::runtime_error{"Invalid transaction index"};
    }

    if (false == header_.IsValid()) {
        throw std::runtime_error{"Invalid header"};
    }

    for (const auto& tx : transactions_) {
        if (false == tx.IsValid()) {
            throw std::runtime_error{"Invalid transaction"};
        }
    }
}

BlockPrivate::BlockPrivate(const BlockPrivate& rhs, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::internal::Block(rhs, alloc)
    , blockchain::BlockPrivate(rhs, alloc)
    , internal::Block(rhs, alloc)
    , size_(rhs.size_)
{
}

auto BlockPrivate::CalculateSize() const noexcept -> std::size_t
{
    return get_or_calculate_size().first;
}

auto BlockPrivate::clone(allocator_type alloc) const noexcept
    -> blockchain::internal::Block*
{
    return util::pmr::construct<BlockPrivate>(alloc, *this, alloc);
}

auto BlockPrivate::extra_bytes() const noexcept -> std::size_t { return 0; }

auto BlockPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto BlockPrivate::get_or_calculate_size() const noexcept
    -> const CalculatedSize&
{
    if (false == size_.has_value()) {
        const auto count =
            network::blockchain::txo::CompactSize{transactions_.size()};
        auto total = count.Size() + extra_bytes() +
                     header_.Internal().SerializedSize(Serialization::Native);

        for (const auto& tx : transactions_) {
            total += tx.Internal().CalculateSize();
        }

        size_.emplace(total, count);
    }

    return *size_;
}

auto BlockPrivate::Serialize(const api::Session& api, Writer&& out)
    const noexcept -> bool
{
    try {
        const auto& [total, count] = get_or_calculate_size();
        auto buf = util::reserve(std::move(out), total, "block");
        const auto headerBytes =
            header_.Internal().SerializedSize(Serialization::Native);

        if (false == header_.Serialize(
                         api, Serialization::Native, buf.Write(headerBytes))) {
            throw std::runtime_error{"failed to serialize header"};
        }

        if (false == serialize_aux_pow(buf)) {
            throw std::runtime_error{"failed to serialize aux pow"};
        }

        util::serialize_compact_size(count, buf, "transaction count");

        for (const auto& tx : transactions_) {
            const auto& imp = tx.Internal().AsTXO();
            const auto bytes = imp.CalculateSize();
            const auto wrote = imp.Serialize(buf.Write(bytes));

            if ((false == wrote.has_value()) || (*wrote != bytes)) {
                throw std::runtime_error{
                    "failed to serialize transaction " + tx.ID().AsHex()};
            }
        }

        if (0u != buf.size()) {
            throw std::runtime_error{"block size does not match its parts"};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto BlockPrivate::serialize_aux_pow(WriteBuffer&) const noexcept -> bool
{
    return true;
}

BlockPrivate::~BlockPrivate() = default;
}  // namespace lumvex::blockchain::style::txo
