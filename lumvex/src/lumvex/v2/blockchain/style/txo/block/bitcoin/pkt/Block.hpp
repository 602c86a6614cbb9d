#pragma once

// The block of the PKT chains: a Bitcoin-family block whose section of
// proofs sits between the header and the transaction count. The proofs are
// kept as read and written back unchanged; their type and data are not
// interpreted.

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

    // The bytes of the proof section: each entry's type byte, CompactSize
    // length and data.
    [[nodiscard]] static auto SectionSize(const ProofList& proofs) noexcept
        -> std::size_t;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::internal::Block* final;
    [[nodiscard]] auto Proofs() const noexcept -> const ProofList&
    {
        return proofs_;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Throws as the Bitcoin-family block does.
    Block(
        blockchain::block::Header header,
        ProofList&& proofs,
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
    const ProofList proofs_;
    mutable std::optional<std::size_t> proof_bytes_;

    [[nodiscard]] auto extra_bytes() const noexcept -> std::size_t final;
    [[nodiscard]] auto serialize_aux_pow(WriteBuffer& out) const noexcept
        -> bool final;
};
}  // namespace lumvex::blockchain::style::txo::variation::pkt

namespace lumvex::factory
{
// A PKT block from parts already checked; the blank Bitcoin-family block,
// after an error line, when they do not agree.
[[nodiscard]] auto PktBlock(
    blockchain::Type chain,
    blockchain::block::Header header,
    blockchain::style::txo::variation::pkt::Block::ProofList&& proofs,
    blockchain::BlockPrivate::TxidIndex&& ids,
    blockchain::BlockPrivate::WtxidIndex&& hashes,
    blockchain::BlockPrivate::Transactions&& transactions,
    std::optional<std::size_t> proofBytes,
    std::optional<blockchain::style::txo::BlockPrivate::CalculatedSize> size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*;
}  // namespace lumvex::factory
