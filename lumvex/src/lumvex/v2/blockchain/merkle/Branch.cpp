#include "lumvex/blockchain/merkle/Branch.hpp"

#include <bit>
#include <boost/endian/conversion.hpp>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/style/txo/transaction/Input.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/block/Handle.hpp"
#include "lumvex/v2/blockchain/merkle/Branch.internal.hpp"
#include "lumvex/v2/blockchain/merkle/BranchPrivate.hpp"

namespace lumvex::blockchain::merkle::internal
{
Branch::Branch(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

Branch::Branch(const Branch&, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
{
}

auto Branch::CalculateSize() const noexcept -> std::size_t { return 0; }

auto Branch::clone(allocator_type alloc) const noexcept -> Branch*
{
    return util::pmr::construct<Branch>(alloc, alloc);
}

auto Branch::get() const noexcept -> std::span<const Leaf> { return {}; }

auto Branch::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Branch::Serialize(WriteBuffer&, std::string_view) const noexcept(false)
    -> void
{
}

auto Branch::Serialize(protobuf::BlockchainMerkleBranch&) const noexcept
    -> bool
{
    return false;
}

auto Branch::Verify(
    const api::Crypto&,
    blockchain::Type,
    const merkle::Hash&,
    const transaction::Hash&) const noexcept -> bool
{
    return false;
}

auto Branch::Verify(
    const api::Crypto&,
    blockchain::Type,
    ReadView,
    const blockchain::block::Hash&) const noexcept -> bool
{
    return false;
}

auto Branch::Verify(
    const api::Crypto& crypto,
    blockchain::Type chain,
    const style::txo::transaction::Input& generation,
    const blockchain::block::Hash& blockHash) const noexcept -> bool
{
    const auto coinbase = generation.Coinbase();

    if (coinbase.empty()) { return false; }

    return Verify(crypto, chain, ReadView{coinbase}, blockHash);
}

auto Branch::Verify(
    const api::Crypto& crypto,
    blockchain::Type chain,
    const style::txo::Transaction& parent,
    const blockchain::block::Hash& blockHash) const noexcept -> bool
{
    const auto inputs = parent.Internal().AsTXO().Inputs();

    if (inputs.empty()) { return false; }

    return Verify(crypto, chain, inputs.front(), blockHash);
}

Branch::~Branch() = default;

auto apply_mask(std::span<Leaf> leaves, std::uint32_t mask) noexcept(false)
    -> void
{
    if (leaves.size() > merkle::Branch::max_leaves_) {
        throw std::out_of_range{"a merkle branch holds at most 32 leaves"};
    }

    auto bit = std::uint32_t{1};

    for (auto& leaf : leaves) {
        leaf.side_ = (0u == (mask & bit));
        bit <<= 1u;
    }
}

auto calculate_mask(std::span<const Leaf> leaves) noexcept -> std::uint32_t
{
    auto out = std::uint32_t{0};
    auto bit = std::uint32_t{1};

    for (const auto& leaf : leaves) {
        if (false == leaf.side_) { out |= bit; }

        bit <<= 1u;
    }

    return out;
}

auto deserialize_branch(
    ReadView& view,
    std::string_view name,
    util::alloc::Default alloc) noexcept(false) -> merkle::Branch
{
    const auto count = [&] {
        try {

            return util::decode_compact_size(view, name);
        } catch (...) {
            throw std::runtime_error{
                std::string{"unable to decode branch length for "}.append(
                    name)};
        }
    }();

    if (count > merkle::Branch::max_leaves_) {
        throw std::runtime_error{
            std::string{"merkle branch longer than 32 leaves for "}.append(
                name)};
    }

    auto leaves = std::pmr::vector<Leaf>{alloc};
    leaves.reserve(count);

    for (auto i = std::uint64_t{0}; i < count; ++i) {
        const auto bytes = util::extract_prefix(view, 32u, "merkle branch hash");
        leaves.emplace_back(Leaf{Hash{bytes}, false});
    }

    const auto raw = util::extract_prefix(view, 4u, "branch side mask");
    auto mask = std::uint32_t{};
    std::memcpy(&mask, raw.data(), sizeof(mask));
    boost::endian::little_to_native_inplace(mask);
    apply_mask(leaves, mask);

    return merkle::Branch{
        util::pmr::construct<BranchPrivate>(alloc, leaves, alloc), alloc};
}
}  // namespace lumvex::blockchain::merkle::internal

namespace lumvex::blockchain::merkle
{
Branch::Branch(internal::Branch* imp, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(blockchain::internal::accept(imp, alloc))
{
}

Branch::Branch(allocator_type alloc) noexcept
    : Branch(util::pmr::construct<internal::Branch>(alloc, alloc), alloc)
{
}

Branch::Branch(const Branch& rhs, allocator_type alloc) noexcept
    : Branch(rhs.imp_->clone(alloc), alloc)
{
}

Branch::Branch(Branch&& rhs) noexcept
    : util::pmr::Allocated(rhs.allocator_)
    , imp_(std::exchange(
          rhs.imp_,
          util::pmr::construct<internal::Branch>(
              rhs.allocator_,
              rhs.allocator_)))
{
}

Branch::Branch(Branch&& rhs, allocator_type alloc) noexcept
    : Branch(alloc)
{
    blockchain::internal::exchange(imp_, allocator_, rhs.imp_, rhs.allocator_);
}

auto Branch::operator=(Branch&& rhs) noexcept -> Branch&
{
    blockchain::internal::exchange(imp_, allocator_, rhs.imp_, rhs.allocator_);

    return *this;
}

auto Branch::Blank() noexcept -> const Branch&
{
    static const auto blank = Branch{};

    return blank;
}

auto Branch::get() const noexcept -> std::span<const Leaf>
{
    return imp_->get();
}

auto Branch::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Branch::Internal() const noexcept -> const internal::Branch&
{
    return *imp_;
}

auto Branch::Internal() noexcept -> internal::Branch& { return *imp_; }

auto Branch::Verify(
    const api::Crypto& crypto,
    blockchain::Type chain,
    const Hash& root,
    const transaction::Hash& txid) const noexcept -> bool
{
    return imp_->Verify(crypto, chain, root, txid);
}

Branch::~Branch() { blockchain::internal::release(imp_); }
}  // namespace lumvex::blockchain::merkle
