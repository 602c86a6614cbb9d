#pragma once

// The header of every Bitcoin-family chain: the 80-byte header of version,
// previous block hash, merkle root, time, compact target and nonce,
// optionally followed by trailing data (a merged-mining proof, or opaque
// bytes) that enters neither hash.

#include <array>
#include <boost/endian/buffers.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/blockchain/style/txo/Auxpow.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.base.hpp"

namespace lumvex::blockchain::style::txo::block
{
// The 80 bytes as they travel, all integers little-endian.
struct BitcoinFormat
{
    boost::endian::little_int32_buf_t version_;
    std::array<std::byte, 32> previous_;
    std::array<std::byte, 32> merkle_;
    boost::endian::little_uint32_buf_t time_;
    boost::endian::little_uint32_buf_t nbits_;
    boost::endian::little_uint32_buf_t nonce_;

    [[nodiscard]] auto Bytes() const noexcept -> ReadView;
    [[nodiscard]] auto Target() const noexcept -> base::Amount;

    // 80 zero bytes.
    BitcoinFormat() noexcept;
    // previous and merkle shorter than 32 bytes fill the start of their
    // field; longer ones throw std::invalid_argument.
    BitcoinFormat(
        std::int32_t version,
        ReadView previous,
        ReadView merkle,
        std::uint32_t time,
        std::uint32_t nbits,
        std::uint32_t nonce) noexcept(false);
};

static_assert(sizeof(BitcoinFormat) == 80u);

// What may follow the 80 bytes.
using Trailing = std::variant<std::monostate, Auxpow, base::ByteArray>;

// Whether the proof of work of a chain's headers is checked here. PKT's
// work lies in the PacketCrypt proofs of its blocks, which are not: its
// headers never pass the proof-of-work check, their work is trusted only
// through checkpoints (SetMetadataAssumeValid), and none is mined here.
auto checks_proof_of_work(blockchain::Type chain) noexcept -> bool;
// The bytes the trailing data occupies.
auto calculate_size(const Trailing& trailing) noexcept -> std::size_t;
// Writes the trailing data into the next bytes of out.
auto serialize(
    const api::Crypto& crypto,
    const Trailing& trailing,
    WriteBuffer& out) noexcept -> bool;
// A copy of whichever alternative is held, on alloc's result allocator.
auto move_construct(Trailing&& trailing, util::alloc::Strategy alloc) noexcept
    -> Trailing;

class HeaderPrivate final
    : public internal::Header
    , public blockchain::block::HeaderPrivate
{
public:
    using blockchain::block::HeaderPrivate::set_pow_verified;

    static constexpr auto size_ = sizeof(BitcoinFormat);

    // The chain's block hash of bytes (or of the 80-byte form).
    static auto CalculateHash(
        const api::Crypto& crypto,
        type::Type chain,
        ReadView bytes) noexcept(false) -> blockchain::block::Hash;
    static auto CalculateHash(
        const api::Crypto& crypto,
        type::Type chain,
        const BitcoinFormat& bytes) noexcept(false) -> blockchain::block::Hash;
    // The proof-of-work value of the 80-byte form.
    static auto CalculatePow(
        const api::Crypto& crypto,
        type::Type chain,
        const BitcoinFormat& bytes) noexcept -> base::Amount;
    // The hash of the 80 bytes a record describes.
    static auto recover_hash_from_protobuf(
        const api::Crypto& crypto,
        const protobuf::BlockchainBlockHeader& record) noexcept(false)
        -> blockchain::block::Hash;

    [[nodiscard]] auto AddAuxpow(
        const style::txo::Auxpow& proof,
        std::size_t size,
        util::alloc::Strategy alloc) const noexcept -> block::Header final;
    [[nodiscard]] auto Auxpow() const noexcept
        -> const style::txo::Auxpow& final;
    [[nodiscard]] auto CheckWork(
        const api::Crypto& crypto,
        const style::txo::Auxpow& proof) const noexcept -> bool final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> blockchain::block::internal::Header* final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto MerkleRoot() const noexcept -> const merkle::Hash& final;
    [[nodiscard]] auto NBits() const noexcept -> std::uint32_t final;
    [[nodiscard]] auto Nonce() const noexcept -> std::uint32_t final;
    [[nodiscard]] auto Print() const noexcept -> std::string final;
    [[nodiscard]] auto Print(allocator_type alloc) const noexcept
        -> std::pmr::string final;
    [[nodiscard]] auto Serialize(
        const api::Session& api,
        protobuf::BlockchainBlockHeader& out) const noexcept -> bool final;
    [[nodiscard]] auto Serialize(
        const api::Session& api,
        Serialization form,
        Writer&& out) const noexcept -> bool final;
    [[nodiscard]] auto SerializedSize(Serialization form) const noexcept
        -> std::size_t final;
    [[nodiscard]] auto SerializeNative(const api::Crypto& crypto, Writer&& out)
        const noexcept -> bool final;
    [[nodiscard]] auto Target() const noexcept -> base::Amount final;
    [[nodiscard]] auto Timestamp() const noexcept -> Time final;
    [[nodiscard]] auto Version() const noexcept -> std::int32_t final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Built from fields: work from nBits, inherited work the chain's
    // minimum; a genesis header sits at height 0 as a checkpoint.
    HeaderPrivate(
        type::Type chain,
        std::uint32_t fieldsVersion,
        blockchain::block::Hash&& hash,
        std::int32_t version,
        blockchain::block::Height height,
        blockchain::block::Hash&& parent,
        merkle::Hash&& merkle,
        Time time,
        std::uint32_t nbits,
        std::uint32_t nonce,
        bool genesis,
        std::optional<base::Amount> pow,
        Trailing&& trailing,
        std::size_t trailingSize,
        allocator_type alloc) noexcept;
    // Read from a record; a stored proof is rebuilt by the proof factory.
    HeaderPrivate(
        const api::Crypto& crypto,
        const protobuf::BlockchainBlockHeader& record,
        allocator_type alloc) noexcept(false);
    // Mined at the chain's minimum difficulty; throws when no nonce works.
    HeaderPrivate(
        const api::Crypto& crypto,
        type::Type chain,
        const merkle::Hash& merkle,
        const blockchain::block::Hash& parent,
        blockchain::block::Height height,
        allocator_type alloc) noexcept(false);
    HeaderPrivate(const HeaderPrivate& rhs, allocator_type alloc) noexcept;
    HeaderPrivate() = delete;
    HeaderPrivate(const HeaderPrivate&) = delete;
    HeaderPrivate(HeaderPrivate&&) = delete;
    auto operator=(const HeaderPrivate&) -> HeaderPrivate& = delete;
    auto operator=(HeaderPrivate&&) -> HeaderPrivate& = delete;

    ~HeaderPrivate() final;

private:
    const std::uint32_t fields_version_;
    const std::int32_t block_version_;
    const merkle::Hash merkle_root_;
    Time time_;
    const std::uint32_t nbits_;
    std::uint32_t nonce_;
    Trailing trailing_;
    std::size_t trailing_size_;

    [[nodiscard]] auto check_pow(
        const api::Crypto& crypto,
        const base::Amount& value) const noexcept -> bool final;
    [[nodiscard]] auto check_pow(
        const api::Crypto& crypto,
        const base::Amount& value,
        const style::txo::Auxpow& proof) const noexcept -> bool;
    auto find_nonce(const api::Crypto& crypto) noexcept(false) -> void;
    [[nodiscard]] auto serialize_native(const api::Crypto& crypto, Writer&& out)
        const noexcept -> bool final;
    [[nodiscard]] auto serialize_native(BitcoinFormat& out) const noexcept
        -> bool;
    [[nodiscard]] auto serialize_network(
        const api::Crypto& crypto,
        Writer&& out) const noexcept -> bool;
};
}  // namespace lumvex::blockchain::style::txo::block

namespace lumvex::factory
{
// Every maker returns a header on alloc's result allocator, never null:
// any failure is logged and gives a blank Bitcoin-family header.

// From the bytes a peer sent: at least 80; bytes after them are ignored.
auto BitcoinBlockHeader(
    const api::Crypto& crypto,
    blockchain::Type chain,
    ReadView bytes,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::block::internal::Header*;
// From the stored record.
auto BitcoinBlockHeader(
    const api::Crypto& crypto,
    const protobuf::BlockchainBlockHeader& record,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::block::internal::Header*;
// Mines a child of parent with the current time; abort, when set, is asked
// before each attempt.
auto BitcoinBlockHeader(
    const api::Crypto& crypto,
    const blockchain::block::Header& parent,
    std::uint32_t nBits,
    std::int32_t version,
    blockchain::merkle::Hash&& merkle,
    const std::function<bool()>& abort,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::block::internal::Header*;
// Mines a header at the chain's minimum difficulty, time 0.
auto BitcoinBlockHeader(
    const api::Crypto& crypto,
    blockchain::Type chain,
    const blockchain::merkle::Hash& merkle,
    const blockchain::block::Hash& parent,
    blockchain::block::Height height,
    util::alloc::Strategy alloc) noexcept
    -> blockchain::block::internal::Header*;
}  // namespace lumvex::factory
