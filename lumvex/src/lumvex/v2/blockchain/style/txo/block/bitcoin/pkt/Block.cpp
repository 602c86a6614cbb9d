#include "lumvex/v2/blockchain/style/txo/block/bitcoin/pkt/Block.hpp"

#include <exception>

#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::blockchain::style::txo::variation::pkt
{
namespace
{
auto copy(const Block::Section& in, util::pmr::Allocated::allocator_type alloc)
    -> Block::Section
{
    return Block::Section{
        in.framing_,
        Block::ProofList{in.proofs_, alloc},
        std::pmr::string{in.bytes_, alloc}};
}

// The parser's section, moved when it already lies on the block's memory.
auto onto(Block::Section&& in, util::pmr::Allocated::allocator_type alloc)
    -> Block::Section
{
    if ((in.proofs_.get_allocator() == alloc) &&
        (in.bytes_.get_allocator() == alloc)) {
        return std::move(in);
    }

    return copy(in, alloc);
}
}  // namespace

Block::Block(
    blockchain::block::Header header,
    Section&& section,
    TxidIndex&& ids,
    WtxidIndex&& hashes,
    Transactions&& transactions,
    std::optional<std::size_t> proofBytes,
    std::optional<CalculatedSize> size,
    allocator_type alloc) noexcept(false)
    : util::pmr::Allocated(alloc)
    , blockchain::internal::Block(alloc)
    , style::txo::BlockPrivate(
          std::move(header),
          std::move(ids),
          std::move(hashes),
          std::move(transactions),
          std::move(size),
          alloc)
    , section_(onto(std::move(section), alloc))
    , proof_bytes_(proofBytes)
{
}

Block::Block(const Block& rhs, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , blockchain::internal::Block(rhs, alloc)
    , style::txo::BlockPrivate(rhs, alloc)
    , section_(copy(rhs.section_, alloc))
    , proof_bytes_(rhs.proof_bytes_)
{
}

auto Block::clone(allocator_type alloc) const noexcept
    -> blockchain::internal::Block*
{
    return util::pmr::construct<Block>(alloc, *this, alloc);
}

auto Block::extra_bytes() const noexcept -> std::size_t
{
    if (false == proof_bytes_.has_value()) {
        proof_bytes_.emplace(
            (Framing::entries == section_.framing_) ? SectionSize(section_.proofs_)
                                                    : section_.bytes_.size());
    }

    return *proof_bytes_;
}

auto Block::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Block::SectionSize(const ProofList& proofs) noexcept -> std::size_t
{
    auto out = std::size_t{0};

    for (const auto& [type, data] : proofs) {
        out += 1u +
               network::blockchain::txo::CompactSize{data.size()}.Size() +
               data.size();
    }

    return out;
}

auto Block::serialize_aux_pow(WriteBuffer& out) const noexcept -> bool
{
    try {
        if (Framing::announcements == section_.framing_) {
            util::copy(ReadView{section_.bytes_}, out, "proof section");

            return true;
        }

        for (const auto& [type, data] : section_.proofs_) {
            util::copy(
                ReadView{reinterpret_cast<const char*>(&type), 1u},
                out,
                "proof type");
            util::serialize_compact_size(data.size(), out, "proof size");
            util::copy(ReadView{data}, out, "proof");
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

Block::~Block() = default;
}  // namespace lumvex::blockchain::style::txo::variation::pkt

namespace lumvex::factory
{
auto PktBlock(
    blockchain::Type,
    blockchain::block::Header header,
    blockchain::style::txo::variation::pkt::Block::Section&& section,
    blockchain::BlockPrivate::TxidIndex&& ids,
    blockchain::BlockPrivate::WtxidIndex&& hashes,
    blockchain::BlockPrivate::Transactions&& transactions,
    std::optional<std::size_t> proofBytes,
    std::optional<blockchain::style::txo::BlockPrivate::CalculatedSize> size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*
{
    using blockchain::style::txo::variation::pkt::Block;

    try {
        return util::pmr::construct<Block>(
            alloc.result,
            std::move(header),
            std::move(section),
            std::move(ids),
            std::move(hashes),
            std::move(transactions),
            proofBytes,
            std::move(size),
            alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return util::pmr::construct<blockchain::style::txo::internal::Block>(
            alloc.result, alloc.result);
    }
}
}  // namespace lumvex::factory
