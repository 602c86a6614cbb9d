#pragma once

// The block parser of the PKT chains. Their blocks carry a section of
// proofs between the 80-byte header and the transaction count: entries of
// a type byte, a CompactSize length and that many bytes of data, up to and
// including the first entry of type 0. The proofs are carried, not
// interpreted; everything before and after them is read and checked as for
// any Bitcoin-family block.

#include <atomic>
#include <cstddef>
#include <memory_resource>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"

namespace lumvex::blockchain::style::txo::variation::pkt::block
{
class Parser final : public style::txo::block::Parser
{
public:
    // One entry of the proof section: its type (0 ends the section) and its
    // data.
    using Proof = std::pair<std::byte, std::pmr::string>;
    using ProofList = std::pmr::vector<Proof>;

    Parser(
        const api::Crypto& crypto,
        blockchain::Type chain,
        std::pmr::vector<EncodedTransaction>* records,
        util::alloc::Strategy alloc) noexcept(false);

    ~Parser() final;

private:
    // The entries read, when records are kept, on the default memory
    // resource.
    ProofList proofs_;
    // The bytes of the proof section; 0 until it was read with records
    // kept.
    std::size_t proof_bytes_;

    // Reads the proof section ("input too short: proof type", "failed to
    // decode: proof size" and "input too short: proof" for cut or
    // undecodable entries), then what the base reads.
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
    Parser::ProofList&& proofs,
    std::size_t proofBytes,
    std::span<const blockchain::transaction::Hash> txids,
    std::span<const blockchain::transaction::Hash> wtxids,
    std::pmr::vector<blockchain::Transaction>&& transactions,
    std::size_t size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*;

auto block_maker_() noexcept -> std::atomic<BlockMaker>&;
}  // namespace lumvex::blockchain::style::txo::variation::pkt::block::internal
