#include "lumvex/v2/blockchain/merkle/BranchPrivate.hpp"

#include <algorithm>
#include <array>
#include <boost/endian/conversion.hpp>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/protobuf/BlockchainMerkleBranch.pb.h"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainMerkleBranch.hpp"

namespace lumvex::blockchain::merkle
{
BranchPrivate::BranchPrivate(
    std::span<const Leaf> leaves,
    allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    , internal::Branch(alloc)
    , leaves_(leaves.begin(), leaves.end(), alloc)
{
    if (leaves_.size() > merkle::Branch::max_leaves_) {
        throw std::out_of_range{"a merkle branch holds at most 32 leaves"};
    }
}

BranchPrivate::BranchPrivate(
    const BranchPrivate& rhs,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , internal::Branch(rhs, alloc)
    , leaves_(rhs.leaves_, alloc)
{
}

auto BranchPrivate::CalculateSize() const noexcept -> std::size_t
{
    return network::blockchain::txo::CompactSize{leaves_.size()}.Size() +
           (32u * leaves_.size()) + sizeof(std::uint32_t);
}

auto BranchPrivate::clone(allocator_type alloc) const noexcept
    -> internal::Branch*
{
    return util::pmr::construct<BranchPrivate>(alloc, *this, alloc);
}

auto BranchPrivate::compute(
    const api::Crypto& crypto,
    blockchain::Type chain,
    Hash& hash) const noexcept(false) -> void
{
    auto pair = std::array<char, 64>{};

    for (const auto& leaf : leaves_) {
        const Hash* lhs = leaf.side_ ? &hash : &leaf.hash_;
        const Hash* rhs = leaf.side_ ? &leaf.hash_ : &hash;
        std::memcpy(pair.data(), lhs->data(), 32u);
        std::memcpy(pair.data() + 32u, rhs->data(), 32u);
        auto next = Hash{};

        if (false == merkle_hash(
                         crypto,
                         chain,
                         ReadView{pair.data(), pair.size()},
                         next.WriteInto())) {
            throw std::runtime_error{"failed to calculate merkle node"};
        }

        hash = std::move(next);
    }
}

auto BranchPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto BranchPrivate::reverse(ReadView hash) noexcept(false) -> Hash
{
    auto bytes = std::array<char, 32>{};

    if (hash.size() != bytes.size()) {
        throw std::out_of_range{"a merkle hash is 32 bytes"};
    }

    std::reverse_copy(hash.begin(), hash.end(), bytes.begin());

    return Hash{ReadView{bytes.data(), bytes.size()}};
}

auto BranchPrivate::Serialize(WriteBuffer& out, std::string_view) const
    noexcept(false) -> void
{
    if (leaves_.empty()) {
        util::check_at_least(out.size(), 5u, "empty branch");
        std::memset(out.data(), 0, 5u);

        if (false == out.RemovePrefix(5u)) {
            throw std::runtime_error{"range update error"};
        }

        return;
    }

    util::serialize_compact_size(leaves_.size(), out, "branch length");

    for (const auto& leaf : leaves_) {
        util::copy(leaf.hash_.Bytes(), out, "merkle leaf hash");
    }

    util::check_at_least(out.size(), sizeof(std::uint32_t), "branch side mask");
    const auto mask =
        boost::endian::native_to_little(internal::calculate_mask(std::span{leaves_}));
    std::memcpy(out.data(), &mask, sizeof(mask));

    if (false == out.RemovePrefix(sizeof(mask))) {
        throw std::runtime_error{"range update error"};
    }
}

auto BranchPrivate::Serialize(protobuf::BlockchainMerkleBranch& out) const
    noexcept -> bool
{
    try {
        out.set_version(1);

        for (const auto& leaf : leaves_) {
            const auto bytes = leaf.hash_.Bytes();
            out.add_hash(bytes.data(), bytes.size());
        }

        out.set_mask(internal::calculate_mask(std::span{leaves_}));

        if (false == protobuf::check(util::LogError(), out)) {
            throw std::runtime_error{
                "invalid protobuf::BlockchainMerkleBranch"};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto BranchPrivate::Verify(
    const api::Crypto& crypto,
    blockchain::Type chain,
    const merkle::Hash& root,
    const transaction::Hash& txid) const noexcept -> bool
{
    try {
        const auto reversed = reverse(root.Bytes());
        const auto matches = [&](const Hash& value) {
            return (value == root) || (value == reversed);
        };
        auto hash = Hash{txid.Bytes()};

        if (leaves_.empty()) { return matches(hash); }

        compute(crypto, chain, hash);

        if (matches(hash)) { return true; }

        hash = reverse(txid.Bytes());
        compute(crypto, chain, hash);

        return matches(hash);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto BranchPrivate::Verify(
    const api::Crypto& crypto,
    blockchain::Type chain,
    ReadView coinbase,
    const blockchain::block::Hash& blockHash) const noexcept -> bool
{
    try {
        auto candidates = std::vector<Hash>{};

        if (leaves_.empty()) {
            candidates.emplace_back(blockHash.Bytes());
            candidates.emplace_back(reverse(blockHash.Bytes()));
        } else {
            auto forward = Hash{blockHash.Bytes()};
            compute(crypto, chain, forward);
            auto backward = reverse(blockHash.Bytes());
            compute(crypto, chain, backward);
            candidates.emplace_back(forward);
            candidates.emplace_back(reverse(forward.Bytes()));
            candidates.emplace_back(backward);
            candidates.emplace_back(reverse(backward.Bytes()));
        }

        return std::any_of(
            candidates.begin(), candidates.end(), [&](const auto& candidate) {
                return ReadView::npos != coinbase.find(candidate.Bytes());
            });
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

BranchPrivate::~BranchPrivate() = default;
}  // namespace lumvex::blockchain::merkle

namespace lumvex::factory
{
auto BlockchainMerkleBranch(
    const protobuf::BlockchainMerkleBranch& record,
    util::alloc::Default alloc) noexcept -> blockchain::merkle::Branch
{
    using namespace blockchain::merkle;

    try {
        auto leaves = std::pmr::vector<Leaf>{alloc};
        leaves.reserve(std::min<std::size_t>(
            static_cast<std::size_t>(record.hash_size()),
            Branch::max_leaves_ + 1u));

        for (const auto& hash : record.hash()) {
            leaves.emplace_back(Leaf{Hash{hash}, false});

            if (leaves.size() > Branch::max_leaves_) {
                throw std::out_of_range{
                    "a merkle branch holds at most 32 leaves"};
            }
        }

        internal::apply_mask(leaves, record.mask());

        return Branch{
            util::pmr::construct<BranchPrivate>(alloc, leaves, alloc), alloc};
    } catch (const std::exception& e) {
        util::LogConsole()(LVX_LOC)(e.what()).Flush();

        return Branch{alloc};
    }
}

auto BlockchainMerkleBranch(
    std::span<const blockchain::merkle::Leaf> leaves,
    util::alloc::Default alloc) noexcept -> blockchain::merkle::Branch
{
    using namespace blockchain::merkle;

    try {

        return Branch{
            util::pmr::construct<BranchPrivate>(alloc, leaves, alloc), alloc};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Branch{alloc};
    }
}
}  // namespace lumvex::factory
