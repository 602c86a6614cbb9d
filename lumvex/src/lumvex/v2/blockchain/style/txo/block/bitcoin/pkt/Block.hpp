#pragma once

// The block of the PKT chains: a Bitcoin-family block whose section of
// proofs sits between the header and the transaction count, in either
// framing the parser reads. The proofs are kept as read and written back
// unchanged; they are not interpreted.

#include <cstddef>
#include <memory_resource>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/style/txo/block/bitcoin/BlockPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/pkt/Parser.hpp"

namespace lumvex::blockchain::style::txo::variation::pkt
{
class Block final : public style::txo::BlockPrivate
{
public:
    // One entry of the proof section: its type (0 ends the section) and its
    // data, as the parser reads them.
    using Proof = pkt::block::Parser::Proof;
    using ProofList = pkt::block::Parser::ProofList;
    using Section = pkt::block::Parser::Section;
    using Framing = pkt::block::Framing;

    // The bytes of the proof section: each entry's type byte, CompactSize
    // length and data.
    [[nodiscard]] static auto SectionSize(const ProofList& proofs) noexcept
        -> std::size_t;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::internal::Block* final;
    [[nodiscard]] auto ProofFraming() const noexcept -> Framing
    {
        return section_.framing_;
    }
    // The entries, in the entries framing; none in the other.
    [[nodiscard]] auto Proofs() const noexcept -> const ProofList&
    {
        return section_.proofs_;
    }
    // The section's bytes, in the announcements framing; none in the other.
    [[nodiscard]] auto SectionBytes() const noexcept -> ReadView
    {
        return section_.bytes_;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Throws as the Bitcoin-family block does.
    Block(
        blockchain::block::Header header,
        Section&& section,
        TxidIndex&& ids,
        WtxidIndex&& hashes,
        Transactions&& transactions,
        std::optional<std::size_t> proofBytes,
        std::optional<CalculatedSize> size,
        allocator_type alloc) noexcept(false);
    Block() = delete;
    Block(const Block& rhs, allocator_type alloc) noexcept;
    Block(const Block&) = delete;
    Block(Block&&) = delete;
    auto operator=(const Block&) -> Block& = delete;
    auto operator=(Block&&) -> Block& = delete;

    ~Block() final;

private:
    const Section section_;
    mutable std::optional<std::size_t> proof_bytes_;

    [[nodiscard]] auto extra_bytes() const noexcept -> std::size_t final;
    [[nodiscard]] auto serialize_aux_pow(WriteBuffer& out) const noexcept
        -> bool final;
};
}  // namespace lumvex::blockchain::style::txo::variation::pkt

namespace lumvex::factory
{
// A PKT block from parts already checked, its proof section in either
// framing; the blank Bitcoin-family block, after an error line, when they
// do not agree.
[[nodiscard]] auto PktBlock(
    blockchain::Type chain,
    blockchain::block::Header header,
    blockchain::style::txo::variation::pkt::Block::Section&& section,
    blockchain::BlockPrivate::TxidIndex&& ids,
    blockchain::BlockPrivate::WtxidIndex&& hashes,
    blockchain::BlockPrivate::Transactions&& transactions,
    std::optional<std::size_t> proofBytes,
    std::optional<blockchain::style::txo::BlockPrivate::CalculatedSize> size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*;
}  // namespace lumvex::factory
