#pragma once

// Merged-mining proofs of Bitcoin-family chains (the auxpow of Namecoin and
// its kin): the parent block's generation transaction, the parent block's
// hash, the branch of that transaction in the parent block, the branch of
// the child's hash in the merged-mining tree and the parent's 80-byte
// header. Reading one from the bytes after a child header, writing it back
// byte for byte, and checking it against its child by Namecoin's rules;
// storing it as a record and building it again from one.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/merkle/Branch.hpp"
#include "lumvex/blockchain/style/txo/Auxpow.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/block/Auxpow.internal.hpp"

namespace lumvex::blockchain::style::txo
{
class AuxpowPrivate final : public internal::Auxpow
{
public:
    [[nodiscard]] auto CalculateSize() const noexcept -> std::size_t final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> internal::Auxpow* final;
    // The index of the child's hash in the merged-mining tree, as read.
    [[nodiscard]] auto ChainIndex() const noexcept -> std::uint32_t;
    // The index of the parent coinbase in the parent block, as read.
    [[nodiscard]] auto CoinbaseIndex() const noexcept -> std::uint32_t;
    // The branch of the parent coinbase in the parent block.
    [[nodiscard]] auto CoinbaseProof() const noexcept -> const merkle::Branch&;
    // The txid of the parent coinbase.
    [[nodiscard]] auto CoinbaseID() const noexcept
        -> const blockchain::transaction::Hash&;
    // The script of the parent coinbase's first input.
    [[nodiscard]] auto CoinbaseScript() const noexcept -> ReadView;
    // The branch of the child's hash in the merged-mining tree.
    [[nodiscard]] auto InclusionProof() const noexcept -> const merkle::Branch&;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    // The parent coinbase as it travels.
    [[nodiscard]] auto ParentCoinbase() const noexcept -> ReadView;
    [[nodiscard]] auto ParentHash() const noexcept
        -> const blockchain::block::Hash& final;
    [[nodiscard]] auto ParentHeader() const noexcept
        -> const block::Header& final;
    [[nodiscard]] auto Serialize(const api::Crypto& crypto, WriteBuffer& out)
        const noexcept -> bool final;
    [[nodiscard]] auto Serialize(
        const api::Session& api,
        protobuf::BlockchainAuxpow& out) const noexcept -> bool final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // coinbase holds the parent coinbase's wire bytes; script is the first
    // input's script, a view into coinbase.
    AuxpowPrivate(
        blockchain::block::Header parent,
        const blockchain::block::Hash& hash,
        ReadView coinbase,
        const blockchain::transaction::Hash& coinbaseID,
        ReadView script,
        merkle::Branch coinbaseProof,
        std::uint32_t coinbaseIndex,
        merkle::Branch inclusionProof,
        std::uint32_t chainIndex,
        allocator_type alloc) noexcept;
    AuxpowPrivate(const AuxpowPrivate& rhs, allocator_type alloc) noexcept;
    AuxpowPrivate() = delete;
    AuxpowPrivate(const AuxpowPrivate&) = delete;
    AuxpowPrivate(AuxpowPrivate&&) = delete;
    auto operator=(const AuxpowPrivate&) -> AuxpowPrivate& = delete;
    auto operator=(AuxpowPrivate&&) -> AuxpowPrivate& = delete;

    ~AuxpowPrivate() final;

private:
    const blockchain::block::Header parent_;
    const blockchain::block::Hash hash_;
    const std::pmr::string coinbase_;
    const blockchain::transaction::Hash coinbase_id_;
    const std::size_t script_offset_;
    const std::size_t script_size_;
    const merkle::Branch coinbase_proof_;
    const std::uint32_t coinbase_index_;
    const merkle::Branch inclusion_proof_;
    const std::uint32_t chain_index_;

    // The parent coinbase's record without wallet data (the keys of its
    // inputs and outputs, payers, payees, states and tags).
    [[nodiscard]] auto coinbase_record(const api::Session& api) const
        noexcept(false) -> protobuf::BlockchainTransaction;
};

// The version bit of a header followed by a merged-mining proof.
constexpr std::int32_t auxpow_version_flag_{0x100};
// The most leaves of a merged-mining branch (Namecoin's limit).
constexpr std::size_t max_inclusion_leaves_{30};
// The four bytes that may precede the merged-mining root in a coinbase.
constexpr std::string_view merged_mining_marker_{"\xfa\xbe\x6d\x6d", 4u};

// The chain id a merge-mined chain writes in the high 16 bits of its
// headers' version; no value for chains that are not merge-mined.
auto auxpow_chain_id(blockchain::Type chain) noexcept
    -> std::optional<std::uint32_t>;
// The index in a merged-mining tree of height levels that a chain's hash
// must occupy for the nonce the coinbase declares.
auto expected_index(
    std::uint32_t nonce,
    std::uint32_t chainID,
    std::size_t height) noexcept -> std::uint32_t;
// Where root begins in a coinbase script by Namecoin's rules: right after
// the one merged-mining marker, or, without a marker, within the first 20
// bytes. The reason for refusal otherwise.
auto find_aux_root(ReadView script, ReadView root) noexcept
    -> std::pair<std::optional<std::size_t>, std::string_view>;
// Reads a proof of the parent chain from the front of view and advances
// past it. Throws std::runtime_error naming what is missing or undecodable.
auto parse_auxpow(
    const api::Crypto& crypto,
    blockchain::Type parent,
    ReadView& view,
    util::alloc::Strategy alloc) noexcept(false) -> style::txo::Auxpow;
// Checks proof against the child header of chain: an empty answer accepts,
// otherwise the reason, also logged. The child's proof-of-work check is
// cached in its header.
auto verify_auxpow(
    const api::Crypto& crypto,
    blockchain::Type chain,
    blockchain::Type parent,
    const blockchain::block::Header& child,
    const style::txo::Auxpow& proof) noexcept -> std::string;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::factory
{
// A proof from its parts: the parent's generation transaction, the parent
// block's hash, the branch of the transaction in the parent block, the
// branch of the child's hash in the merged-mining tree and the parent's
// header. The branches' indexes are their side masks. The blank proof,
// after an error line, when the transaction is invalid or can not be
// written.
[[nodiscard]] auto Auxpow(
    const api::Crypto& crypto,
    const blockchain::style::txo::Transaction& transaction,
    const blockchain::block::Hash& hash,
    blockchain::merkle::Branch coinbaseProof,
    blockchain::merkle::Branch inclusionProof,
    const blockchain::style::txo::block::Header& header,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Auxpow;
// A proof from its stored record, which is not validated here: a missing
// parent hash is the null hash, a missing parent header a blank one. The
// parent coinbase comes from the record's serialized bytes, the branches'
// indexes from their masks. Nothing, after an error line, when the
// coinbase bytes are not one transaction or a part can not be built.
[[nodiscard]] auto Auxpow(
    const api::Crypto& crypto,
    const protobuf::BlockchainAuxpow& record,
    util::alloc::Strategy alloc) noexcept
    -> std::optional<blockchain::style::txo::Auxpow>;
}  // namespace lumvex::factory
