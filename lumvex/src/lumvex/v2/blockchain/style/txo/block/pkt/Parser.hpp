#pragma once

// The block parser of the PKT chains. Their blocks carry a section of
// proofs between the 80-byte header and the transaction count, in one of
// two framings (see Framing). The proofs are carried, not interpreted;
// everything before and after them is read and checked as for any
// Bitcoin-family block.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"

namespace lumvex::blockchain::style::txo::variation::pkt::block
{
// How a block frames its proof section.
enum class Framing : std::uint8_t {
    // Entries of a type byte, a CompactSize length and that many bytes of
    // data, up to and including the first entry of type 0.
    entries,
    // A 4-byte word, the 4-byte little-endian length of the trailing
    // bytes, four announcements of 1,024 bytes each followed by a
    // CompactSize length and that many bytes, then the trailing bytes. PKT
    // block 277647, as PKT's own node keeps it, is framed so.
    announcements,
};

class Parser final : public style::txo::block::Parser
{
public:
    // One entry of the proof section: its type (0 ends the section) and its
    // data.
    using Proof = std::pair<std::byte, std::pmr::string>;
    using ProofList = std::pmr::vector<Proof>;
    // The proof section as read: its framing, its entries (in the entries
    // framing, in wire order) and its bytes (in the announcements framing,
    // kept whole).
    struct Section {
        Framing framing_{Framing::entries};
        ProofList proofs_;
        std::pmr::string bytes_;
    };

    Parser(
        const api::Crypto& crypto,
        blockchain::Type chain,
        std::pmr::vector<EncodedTransaction>* records,
        util::alloc::Strategy alloc) noexcept(false);

    ~Parser() final;

private:
    // The section read; its entries or bytes only when records are kept,
    // on the default memory resource.
    Section section_;
    // The bytes of the proof section; 0 until it was read with records
    // kept.
    std::size_t proof_bytes_;

    // Reads the proof section, then what the base reads. The section's
    // framing is the first of entries and announcements whose section is
    // followed by a transaction count of 0 or by a count and the start of a
    // generation transaction (one input, spending the null outpoint). A
    // section in neither is refused with why: "PKT proof section fits
    // neither framing: as entries, " and the entries' reason ("input too
    // short: proof type", "failed to decode: proof size" and "input too
    // short: proof" for cut or undecodable entries), then "; as
    // announcements, " and theirs (the field that is cut or undecodable:
    // "proof head", "announcement", "announcement content size",
    // "announcement content", "trailing proof"). A section that reads but
    // is followed by no generation transaction gives "failed to decode
    // transaction count", "no generation transaction follows" or "input too
    // short: generation transaction".
    [[nodiscard]] auto find_payload(ReadView& view, bool readCount) noexcept
        -> bool final;
    [[nodiscard]] auto construct_block(blockchain::Block& out) noexcept
        -> bool final;
};
}  // namespace lumvex::blockchain::style::txo::variation::pkt::block

namespace lumvex::blockchain::style::txo::variation::pkt::block::internal
{
// The maker of PKT blocks, installed while the program starts by the
// library of Bitcoin-family blocks, which sits above the parser: a block
// from its header, its proofs and the size of their section, its
// transactions in block order with their ids, and its size on the wire.
// Until it is installed PKT blocks are checked but not built.
using BlockMaker = auto (*)(
    blockchain::Type chain,
    blockchain::block::Header&& header,
    Parser::Section&& proofs,
    std::size_t proofBytes,
    std::span<const blockchain::transaction::Hash> txids,
    std::span<const blockchain::transaction::Hash> wtxids,
    std::pmr::vector<blockchain::Transaction>&& transactions,
    std::size_t size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*;

auto block_maker_() noexcept -> std::atomic<BlockMaker>&;
}  // namespace lumvex::blockchain::style::txo::variation::pkt::block::internal
