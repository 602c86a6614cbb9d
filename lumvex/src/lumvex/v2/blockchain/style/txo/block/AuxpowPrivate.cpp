#include "lumvex/v2/blockchain/style/txo/block/AuxpowPrivate.hpp"

#include <algorithm>
#include <array>
#include <boost/endian/conversion.hpp>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/protobuf/BlockchainBlockHeader.pb.h"
#include "lumvex/protobuf/BlockchainMerkleBranch.pb.h"
#include "lumvex/protobuf/BlockchainTransaction.pb.h"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAuxpow.hpp"
#include "lumvex/blockchain/style/txo/block/Header.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/merkle/Branch.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using Digest = std::array<char, 32>;

auto take(ReadView& view, std::size_t n, std::string_view label)
    noexcept(false) -> ReadView
{
    if (view.size() < n) {
        throw std::runtime_error{
            "expected " + std::to_string(n) + " bytes for " +
            std::string{label} + " but only have " +
            std::to_string(view.size()) + " bytes available"};
    }

    const auto out = view.substr(0u, n);
    view.remove_prefix(n);

    return out;
}

auto pair_hash(
    const api::Crypto& crypto,
    blockchain::Type chain,
    ReadView left,
    ReadView right) noexcept(false) -> Digest
{
    auto joined = std::array<char, 64>{};
    std::memcpy(joined.data(), left.data(), 32u);
    std::memcpy(joined.data() + 32u, right.data(), 32u);
    auto out = Digest{};

    if (false == blockchain::merkle_hash(
                     crypto,
                     chain,
                     ReadView{joined.data(), joined.size()},
                     Writer{WriteBuffer{out.data(), out.size()}})) {
        throw std::runtime_error{"failed to calculate merkle node"};
    }

    return out;
}

// The root a branch leads to from start, both in stored byte order.
auto climb(
    const api::Crypto& crypto,
    blockchain::Type chain,
    ReadView start,
    const merkle::Branch& branch) noexcept(false) -> Digest
{
    auto running = Digest{};
    std::memcpy(running.data(), start.data(), running.size());

    for (const auto& leaf : branch.get()) {
        const auto sibling = leaf.hash_.Bytes();
        const auto self = ReadView{running.data(), running.size()};
        running = leaf.side_ ? pair_hash(crypto, chain, self, sibling)
                             : pair_hash(crypto, chain, sibling, self);
    }

    return running;
}

auto read_le32(ReadView bytes) noexcept -> std::uint32_t
{
    auto out = std::uint32_t{};
    std::memcpy(&out, bytes.data(), sizeof(out));

    return boost::endian::little_to_native(out);
}

// The branch's byte form with the index as it was read: bits above the
// branch's height do not enter the side mask but travel with the proof.
auto write_branch(
    const merkle::Branch& branch,
    std::uint32_t index,
    std::string_view name,
    WriteBuffer& out) noexcept(false) -> void
{
    const auto size = branch.Internal().CalculateSize();

    if ((size < 4u) || (out.size() < size)) {
        throw std::runtime_error{
            "not enough room for " + std::string{name}};
    }

    auto* const end = out.data() + size;
    branch.Internal().Serialize(out, name);
    const auto le = boost::endian::native_to_little(index);
    std::memcpy(end - 4, &le, sizeof(le));
}

// The index a branch just read from the front of before (now after) carried.
auto read_index(ReadView before, ReadView after) noexcept -> std::uint32_t
{
    const auto used = before.size() - after.size();

    return read_le32(before.substr(used - 4u, 4u));
}

// The branch's record with the index as it was read in place of the
// side mask, so that bits above the branch's height survive storage.
auto branch_record(
    const merkle::Branch& branch,
    std::uint32_t index,
    protobuf::BlockchainMerkleBranch& out,
    std::string_view error) noexcept(false) -> void
{
    if (false == branch.Internal().Serialize(out)) {
        throw std::runtime_error{std::string{error}};
    }

    out.set_mask(index);
}

// Where the first input's script lies in a generation transaction's
// bytes, with its txid; throws when the bytes are not one transaction.
auto locate_coinbase(
    const api::Crypto& crypto,
    blockchain::Type chain,
    ReadView bytes,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::pair<blockchain::transaction::Hash, ReadView>
{
    auto view = bytes;
    auto scratch = block::ParseScratch{alloc.work};

    if ((false == block::Parser::parse_transaction(
                      crypto, true, false, chain, view, scratch, nullptr)) ||
        (false == view.empty()) || scratch.txids_.empty()) {
        throw std::runtime_error{
            "failed to decode parent generation transaction"};
    }

    return {scratch.txids_.front(), scratch.coinbase_};
}
}  // namespace

auto auxpow_chain_id(blockchain::Type chain) noexcept
    -> std::optional<std::uint32_t>
{
    if ((blockchain::Type::Namecoin == chain) ||
        (blockchain::Type::Namecoin_testnet3 == chain)) {
        return 1u;
    }

    return std::nullopt;
}

auto expected_index(
    std::uint32_t nonce,
    std::uint32_t chainID,
    std::size_t height) noexcept -> std::uint32_t
{
    // The linear congruential step Namecoin fixed for this choice, in
    // 32-bit arithmetic.
    auto rand = nonce;
    rand = rand * 1103515245u + 12345u;
    rand += chainID;
    rand = rand * 1103515245u + 12345u;

    if (height >= 32u) { return rand; }

    return rand % (std::uint32_t{1} << height);
}

auto find_aux_root(ReadView script, ReadView root) noexcept
    -> std::pair<std::optional<std::size_t>, std::string_view>
{
    const auto at = script.find(root);

    if (ReadView::npos == at) {
        return {std::nullopt, "merged-mining root missing from parent coinbase"};
    }

    const auto marker = script.find(merged_mining_marker_);

    if (ReadView::npos != marker) {
        if (ReadView::npos != script.find(merged_mining_marker_, marker + 1u)) {
            return {
                std::nullopt, "more than one merged-mining marker in coinbase"};
        }

        if (marker + merged_mining_marker_.size() != at) {
            return {
                std::nullopt,
                "merged-mining root does not follow the merged-mining marker"};
        }
    } else if (at > 20u) {
        return {
            std::nullopt,
            "merged-mining root must start within the first 20 bytes of the "
            "parent coinbase"};
    }

    return {at, {}};
}

AuxpowPrivate::AuxpowPrivate(
    blockchain::block::Header parent,
    const blockchain::block::Hash& hash,
    ReadView coinbase,
    const blockchain::transaction::Hash& coinbaseID,
    ReadView script,
    merkle::Branch coinbaseProof,
    std::uint32_t coinbaseIndex,
    merkle::Branch inclusionProof,
    std::uint32_t chainIndex,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , internal::Auxpow(alloc)
    , parent_(std::move(parent), alloc)
    , hash_(hash)
    , coinbase_(coinbase, alloc)
    , coinbase_id_(coinbaseID)
    , script_offset_(
          script.empty() ? 0u
                         : static_cast<std::size_t>(
                               script.data() - coinbase.data()))
    , script_size_(script.size())
    , coinbase_proof_(std::move(coinbaseProof), alloc)
    , coinbase_index_(coinbaseIndex)
    , inclusion_proof_(std::move(inclusionProof), alloc)
    , chain_index_(chainIndex)
{
}

AuxpowPrivate::AuxpowPrivate(
    const AuxpowPrivate& rhs,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , internal::Auxpow(rhs, alloc)
    , parent_(rhs.parent_, alloc)
    , hash_(rhs.hash_)
    , coinbase_(rhs.coinbase_, alloc)
    , coinbase_id_(rhs.coinbase_id_)
    , script_offset_(rhs.script_offset_)
    , script_size_(rhs.script_size_)
    , coinbase_proof_(rhs.coinbase_proof_, alloc)
    , coinbase_index_(rhs.coinbase_index_)
    , inclusion_proof_(rhs.inclusion_proof_, alloc)
    , chain_index_(rhs.chain_index_)
{
}

auto AuxpowPrivate::CalculateSize() const noexcept -> std::size_t
{
    return coinbase_.size() + hash_.size() +
           coinbase_proof_.Internal().CalculateSize() +
           inclusion_proof_.Internal().CalculateSize() +
           parent_.Internal().SerializedSize(Serialization::Native);
}

auto AuxpowPrivate::clone(allocator_type alloc) const noexcept
    -> internal::Auxpow*
{
    return util::pmr::construct<AuxpowPrivate>(alloc, *this, alloc);
}

auto AuxpowPrivate::ChainIndex() const noexcept -> std::uint32_t
{
    return chain_index_;
}

auto AuxpowPrivate::CoinbaseIndex() const noexcept -> std::uint32_t
{
    return coinbase_index_;
}

auto AuxpowPrivate::CoinbaseID() const noexcept
    -> const blockchain::transaction::Hash&
{
    return coinbase_id_;
}

auto AuxpowPrivate::CoinbaseProof() const noexcept -> const merkle::Branch&
{
    return coinbase_proof_;
}

auto AuxpowPrivate::CoinbaseScript() const noexcept -> ReadView
{
    return ReadView{coinbase_}.substr(script_offset_, script_size_);
}

auto AuxpowPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto AuxpowPrivate::InclusionProof() const noexcept -> const merkle::Branch&
{
    return inclusion_proof_;
}

auto AuxpowPrivate::ParentCoinbase() const noexcept -> ReadView
{
    return coinbase_;
}

auto AuxpowPrivate::ParentHash() const noexcept
    -> const blockchain::block::Hash&
{
    return hash_;
}

auto AuxpowPrivate::ParentHeader() const noexcept -> const block::Header&
{
    return parent_.AsTXO();
}

auto AuxpowPrivate::Serialize(const api::Crypto& crypto, WriteBuffer& out)
    const noexcept -> bool
{
    try {
        if (out.size() < CalculateSize()) {
            throw std::runtime_error{"not enough room for merged-mining proof"};
        }

        std::memcpy(out.data(), coinbase_.data(), coinbase_.size());
        out.RemovePrefix(coinbase_.size());
        std::memcpy(out.data(), hash_.data(), hash_.size());
        out.RemovePrefix(hash_.size());
        write_branch(coinbase_proof_, coinbase_index_, "coinbase proof", out);
        write_branch(inclusion_proof_, chain_index_, "inclusion proof", out);
        const auto size =
            parent_.Internal().SerializedSize(Serialization::Native);

        if (false == parent_.Internal().SerializeNative(crypto, out.Write(size))) {
            throw std::runtime_error{"failed to serialize parent block header"};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto AuxpowPrivate::Serialize(
    const api::Session& api,
    protobuf::BlockchainAuxpow& out) const noexcept -> bool
{
    try {
        out.set_version(1u);
        out.set_parent_hash(std::string{hash_.Bytes()});
        auto& header = *out.mutable_parent_header();

        if (false == parent_.Internal().Serialize(api, header)) {
            throw std::runtime_error{"failed to serialize parent block header"};
        }

        header.clear_local();
        *out.mutable_parent_tx() = coinbase_record(api);
        branch_record(
            coinbase_proof_,
            coinbase_index_,
            *out.mutable_coinbase_proof(),
            "failed to serialize coinbase proof");
        branch_record(
            inclusion_proof_,
            chain_index_,
            *out.mutable_inclusion_proof(),
            "failed to serialize inclusion proof");

        if (false == protobuf::check(util::LogError(), out)) {
            throw std::runtime_error{"invalid protobuf::BlockchainAuxpow"};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto AuxpowPrivate::coinbase_record(const api::Session& api) const
    noexcept(false) -> protobuf::BlockchainTransaction
{
    auto transaction = blockchain::Transaction{};
    const auto built = block::Parser::Transaction(
        api.Crypto(),
        parent_.Type(),
        0u,
        parent_.Timestamp(),
        coinbase_,
        transaction,
        {});
    auto out = built ? transaction.Internal().AsTXO().Serialize(api)
                     : std::nullopt;

    if (false == out.has_value()) {
        throw std::runtime_error{"failed to serialize coinbase transaction"};
    }

    // The parent chain's coinbase pays nobody in this wallet.
    for (auto& input : *out->mutable_input()) { input.clear_key(); }

    for (auto& output : *out->mutable_output()) {
        output.clear_key();
        output.clear_payer();
        output.clear_payee();
        output.clear_state();
        output.clear_tag();
    }

    return std::move(*out);
}

AuxpowPrivate::~AuxpowPrivate() = default;

auto parse_auxpow(
    const api::Crypto& crypto,
    blockchain::Type parent,
    ReadView& view,
    util::alloc::Strategy alloc) noexcept(false) -> style::txo::Auxpow
{
    const auto start = view;
    auto scratch = block::ParseScratch{alloc.work};

    if (false == block::Parser::parse_transaction(
                     crypto, true, false, parent, view, scratch, nullptr)) {
        throw std::runtime_error{
            "failed to decode parent generation transaction"};
    }

    if (scratch.txids_.empty()) {
        throw std::runtime_error{"parent generation transaction has no id"};
    }

    const auto coinbase = start.substr(0u, start.size() - view.size());
    const auto hash =
        blockchain::block::Hash{take(view, 32u, "parent block hash")};
    auto before = view;
    auto first = merkle::internal::deserialize_branch(
        view, "coinbase merkle proof", alloc.result);
    const auto coinbaseIndex = read_index(before, view);
    before = view;
    auto second = merkle::internal::deserialize_branch(
        view, "merge mining proof", alloc.result);
    const auto chainIndex = read_index(before, view);
    const auto header = take(view, 80u, "parent block header");
    auto parentHeader = blockchain::block::Header{
        factory::BitcoinBlockHeader(crypto, parent, header, alloc),
        alloc.result};

    return style::txo::Auxpow{
        util::pmr::construct<AuxpowPrivate>(
            alloc.result,
            std::move(parentHeader),
            hash,
            coinbase,
            scratch.txids_.front(),
            scratch.coinbase_,
            std::move(first),
            coinbaseIndex,
            std::move(second),
            chainIndex,
            alloc.result),
        alloc.result};
}

auto verify_auxpow(
    const api::Crypto& crypto,
    blockchain::Type chain,
    blockchain::Type parent,
    const blockchain::block::Header& child,
    const style::txo::Auxpow& proof) noexcept -> std::string
{
    const auto fail = [](std::string_view why) {
        util::LogError()(LVX_LOC)(why).Flush();

        return std::string{why};
    };

    try {
        const auto& header = child.AsTXO();
        const auto version = static_cast<std::uint32_t>(header.Version());
        const auto chainID = auxpow_chain_id(chain);

        if (false == chainID.has_value()) {
            return fail("chain is not merge-mined");
        }

        if (0u == (version & auxpow_version_flag_)) {
            return fail("block header does not announce a merged-mining proof");
        }

        if (false == proof.IsValid()) {
            return fail("invalid Auxiliary Proof-of-Work");
        }

        const auto* imp =
            dynamic_cast<const AuxpowPrivate*>(&proof.Internal());

        if (nullptr == imp) { return fail("invalid Auxiliary Proof-of-Work"); }

        const auto& parentHeader = imp->ParentHeader();

        if (false == parentHeader.IsValid()) {
            return fail("invalid APoW parent block header");
        }

        if ((version >> 16u) != *chainID) {
            return fail("block does not have our chain ID");
        }

        if ((static_cast<std::uint32_t>(parentHeader.Version()) >> 16u) ==
            *chainID) {
            return fail("parent block has our chain ID");
        }

        const auto& coinbaseProof = imp->CoinbaseProof();

        if (0u != imp->CoinbaseIndex()) {
            return fail("parent generation transaction is not first in its block");
        }

        const auto& inclusion = imp->InclusionProof();
        const auto height = inclusion.get().size();

        if (height > max_inclusion_leaves_) {
            return fail("merged-mining branch too long");
        }

        const auto coinbaseRoot =
            climb(crypto, parent, imp->CoinbaseID().Bytes(), coinbaseProof);

        if (ReadView{coinbaseRoot.data(), coinbaseRoot.size()} !=
            parentHeader.MerkleRoot().Bytes()) {
            return fail("generation transaction is not connected to parent block");
        }

        // Namecoin writes the root in the coinbase byte-reversed.
        auto root = climb(crypto, parent, child.Hash().Bytes(), inclusion);
        std::reverse(root.begin(), root.end());
        const auto script = imp->CoinbaseScript();
        const auto [at, why] =
            find_aux_root(script, ReadView{root.data(), root.size()});

        if (false == at.has_value()) { return fail(why); }

        auto rest = script.substr(*at + root.size());

        if (rest.size() < 8u) {
            return fail("merged-mining tree size and nonce missing from parent "
                        "coinbase");
        }

        const auto size = read_le32(rest.substr(0u, 4u));
        const auto nonce = read_le32(rest.substr(4u, 4u));

        if (size != (std::uint32_t{1} << height)) {
            return fail("merged-mining tree size does not match its branch");
        }

        if (imp->ChainIndex() != expected_index(nonce, *chainID, height)) {
            return fail("wrong merged-mining index");
        }

        if (false == header.CheckWork(crypto, proof)) {
            return fail("insufficient Auxiliary Proof-of-Work");
        }

        return {};
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::factory
{
auto Auxpow(
    const api::Crypto& crypto,
    const blockchain::style::txo::Transaction& transaction,
    const blockchain::block::Hash& hash,
    blockchain::merkle::Branch coinbaseProof,
    blockchain::merkle::Branch inclusionProof,
    const blockchain::style::txo::block::Header& header,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Auxpow
{
    using blockchain::style::txo::AuxpowPrivate;
    namespace merkle = blockchain::merkle::internal;

    try {
        if (false == transaction.IsValid()) {
            throw std::runtime_error{"invalid parent generation transaction"};
        }

        auto bytes = std::string{};

        if (false == transaction.Internal().AsTXO().Serialize(util::writer(bytes))
                         .has_value()) {
            throw std::runtime_error{
                "failed to serialize parent generation transaction"};
        }

        const auto [txid, script] = blockchain::style::txo::locate_coinbase(
            crypto, header.Type(), bytes, alloc);
        const auto coinbaseIndex = merkle::calculate_mask(coinbaseProof.get());
        const auto chainIndex = merkle::calculate_mask(inclusionProof.get());

        return blockchain::style::txo::Auxpow{
            util::pmr::construct<AuxpowPrivate>(
                alloc.result,
                blockchain::block::Header{header, alloc.result},
                hash,
                bytes,
                txid,
                script,
                std::move(coinbaseProof),
                coinbaseIndex,
                std::move(inclusionProof),
                chainIndex,
                alloc.result),
            alloc.result};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blockchain::style::txo::Auxpow{alloc.result};
    }
}

auto Auxpow(
    const api::Crypto& crypto,
    const protobuf::BlockchainAuxpow& record,
    util::alloc::Strategy alloc) noexcept
    -> std::optional<blockchain::style::txo::Auxpow>
{
    using blockchain::style::txo::AuxpowPrivate;

    try {
        auto header = blockchain::block::Header{
            BitcoinBlockHeader(
                crypto,
                record.has_parent_header() ? record.parent_header()
                                           : protobuf::BlockchainBlockHeader{},
                alloc),
            alloc.result};
        const auto hash = record.has_parent_hash()
                              ? blockchain::block::Hash{record.parent_hash()}
                              : blockchain::block::Hash{};
        const auto& bytes = record.parent_tx().serialized();
        const auto [txid, script] = blockchain::style::txo::locate_coinbase(
            crypto, header.Type(), bytes, alloc);
        auto coinbaseProof =
            BlockchainMerkleBranch(record.coinbase_proof(), alloc.result);
        auto inclusionProof =
            BlockchainMerkleBranch(record.inclusion_proof(), alloc.result);

        return blockchain::style::txo::Auxpow{
            util::pmr::construct<AuxpowPrivate>(
                alloc.result,
                std::move(header),
                hash,
                bytes,
                txid,
                script,
                std::move(coinbaseProof),
                record.coinbase_proof().mask(),
                std::move(inclusionProof),
                record.inclusion_proof().mask(),
                alloc.result),
            alloc.result};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return std::nullopt;
    }
}
}  // namespace lumvex::factory
