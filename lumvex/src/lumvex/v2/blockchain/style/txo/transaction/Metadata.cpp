#include "lumvex/v2/blockchain/style/txo/transaction/Metadata.hpp"

#include <stdexcept>
#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"

namespace lumvex::blockchain::style::txo::transaction
{
Metadata::Metadata(
    std::string_view memo,
    const std::set<blockchain::Type>& chains,
    const blockchain::block::Position& position,
    allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    , normalized_id_()
    , size_()
    , normalized_size_()
    , memo_(memo, alloc)
    , chains_(chains.begin(), chains.end(), alloc)
    , position_(position)
{
    if (chains_.empty()) { throw std::runtime_error{"missing chains"}; }
}

Metadata::Metadata(const Metadata& rhs, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , normalized_id_(rhs.normalized_id_)
    , size_(rhs.size_)
    , normalized_size_(rhs.normalized_size_)
    , memo_(rhs.memo_, alloc)
    , chains_(rhs.chains_, alloc)
    , position_(rhs.position_)
{
}

auto Metadata::Chains(allocator_type alloc) const noexcept -> ChainSet
{
    return {chains_, alloc};
}

auto Metadata::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Metadata::Height() const noexcept -> blockchain::block::Height
{
    return position_.height_;
}

auto Metadata::Memo() const noexcept -> std::string_view { return memo_; }

auto Metadata::Merge(
    const api::session::crypto::Blockchain& crypto,
    const internal::Transaction& other,
    const util::Logger& log) noexcept -> void
{
    Merge(
        other.Memo(crypto),
        other.Chains(get_allocator()),
        other.MinedPosition(),
        log);
}

auto Metadata::Merge(
    std::string_view memo,
    const ChainSet& chains,
    const blockchain::block::Position& position,
    const util::Logger& log) noexcept -> void
{
    if (memo_.empty() || (false == memo.empty())) {
        memo_.assign(memo);
        log("memo set to: \"")(memo_)("\"").Flush();
    }

    for (const auto chain : chains) { chains_.emplace(chain); }

    position_ = position;
}

auto Metadata::Position() const noexcept -> const blockchain::block::Position&
{
    return position_;
}

auto Metadata::ResetSize() noexcept -> void
{
    size_.reset();
    normalized_size_.reset();
}

auto Metadata::SetMemo(std::string_view memo) noexcept -> void
{
    memo_.assign(memo);
}

auto Metadata::SetPosition(const blockchain::block::Position& position) noexcept
    -> void
{
    position_ = position;
}

Metadata::~Metadata() = default;
}  // namespace lumvex::blockchain::style::txo::transaction
