#pragma once

// A Bitcoin-family transaction as it lies on the wire, field by field: what
// the block parser decodes and the transaction factory builds from, and what
// CalculateIDs encodes again to get the txid and wtxid. Records live on one
// polymorphic allocator and are moved, never copied.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/token/Cashtoken.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::blockchain::style::txo
{
using CompactSize = network::blockchain::txo::CompactSize;

// The little-endian fields, held as the bytes read.
using Int32LE = std::array<std::byte, 4>;
using UInt32LE = std::array<std::byte, 4>;
using Int64LE = std::array<std::byte, 8>;

auto read_le(const Int32LE& in) noexcept -> std::uint32_t;
auto read_le(const Int64LE& in) noexcept -> std::int64_t;
auto write_le(std::uint32_t value) noexcept -> UInt32LE;
auto write_le64(std::int64_t value) noexcept -> Int64LE;

class EncodedWitnessItem final : public util::pmr::Allocated
{
public:
    CompactSize cs_;
    base::ByteArray item_;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit EncodedWitnessItem(allocator_type alloc = {}) noexcept;
    EncodedWitnessItem(const EncodedWitnessItem&) = delete;
    EncodedWitnessItem(EncodedWitnessItem&& rhs) noexcept;
    EncodedWitnessItem(EncodedWitnessItem&& rhs, allocator_type alloc) noexcept;
    auto operator=(const EncodedWitnessItem&) -> EncodedWitnessItem& = delete;
    auto operator=(EncodedWitnessItem&& rhs) noexcept -> EncodedWitnessItem&;

    ~EncodedWitnessItem() final;
};

class EncodedInputWitness final : public util::pmr::Allocated
{
public:
    CompactSize cs_;
    std::pmr::vector<EncodedWitnessItem> items_;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit EncodedInputWitness(allocator_type alloc = {}) noexcept;
    EncodedInputWitness(const EncodedInputWitness&) = delete;
    EncodedInputWitness(EncodedInputWitness&& rhs) noexcept;
    EncodedInputWitness(
        EncodedInputWitness&& rhs,
        allocator_type alloc) noexcept;
    auto operator=(const EncodedInputWitness&) -> EncodedInputWitness& = delete;
    auto operator=(EncodedInputWitness&& rhs) noexcept -> EncodedInputWitness&;

    ~EncodedInputWitness() final;
};

class EncodedInput final : public util::pmr::Allocated
{
public:
    std::array<std::byte, 36> outpoint_;
    CompactSize cs_;
    base::ByteArray script_;
    UInt32LE sequence_;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit EncodedInput(allocator_type alloc = {}) noexcept;
    EncodedInput(const EncodedInput&) = delete;
    EncodedInput(EncodedInput&& rhs) noexcept;
    EncodedInput(EncodedInput&& rhs, allocator_type alloc) noexcept;
    auto operator=(const EncodedInput&) -> EncodedInput& = delete;
    auto operator=(EncodedInput&& rhs) noexcept -> EncodedInput&;

    ~EncodedInput() final;
};

class EncodedOutput final : public util::pmr::Allocated
{
public:
    Int64LE value_;
    // Counts the token prefix and the script.
    CompactSize cs_;
    std::optional<token::cashtoken::Value> token_;
    // Without the token prefix.
    base::ByteArray script_;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit EncodedOutput(allocator_type alloc = {}) noexcept;
    EncodedOutput(const EncodedOutput&) = delete;
    EncodedOutput(EncodedOutput&& rhs) noexcept;
    EncodedOutput(EncodedOutput&& rhs, allocator_type alloc) noexcept;
    auto operator=(const EncodedOutput&) -> EncodedOutput& = delete;
    auto operator=(EncodedOutput&& rhs) noexcept -> EncodedOutput&;

    ~EncodedOutput() final;
};

class EncodedTransaction final : public util::pmr::Allocated
{
public:
    Int32LE version_;
    // The flag byte of a transaction read or written in the witness form.
    std::optional<std::byte> segwit_flag_;
    CompactSize input_count_;
    std::pmr::vector<EncodedInput> inputs_;
    CompactSize output_count_;
    std::pmr::vector<EncodedOutput> outputs_;
    // One per input in the witness form, else empty.
    std::pmr::vector<EncodedInputWitness> witnesses_;
    UInt32LE lock_time_;
    // DIP-2 special transactions only.
    CompactSize dip_2_bytes_;
    std::optional<base::ByteArray> dip_2_;
    blockchain::transaction::Hash wtxid_;
    blockchain::transaction::Hash txid_;

    // Sets txid and wtxid from the fields: the txid from the form without
    // witnesses, the wtxid from the witness form when some witness item is
    // present (BIP-144: a transaction whose witnesses are all empty has no
    // witness form and its wtxid is its txid), 32 zero bytes for a
    // generation transaction. False, logged, when a form cannot be written
    // or hashed.
    [[nodiscard]] auto CalculateIDs(
        const api::Crypto& crypto,
        blockchain::Type chain,
        bool isGeneration) noexcept -> bool;
    // True when some input carries a witness item.
    [[nodiscard]] auto HasWitnessData() const noexcept -> bool;
    // The form without witnesses (the txid preimage). Throws
    // std::runtime_error when it cannot be written.
    [[nodiscard]] auto LegacyBytes(allocator_type alloc) const noexcept(false)
        -> base::ByteArray;
    // The wire form: the witness form when some input carries a witness
    // item, else the form without witnesses.
    [[nodiscard]] auto Bytes(allocator_type alloc) const noexcept(false)
        -> base::ByteArray;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit EncodedTransaction(allocator_type alloc = {}) noexcept;
    EncodedTransaction(const EncodedTransaction&) = delete;
    EncodedTransaction(EncodedTransaction&& rhs) noexcept;
    EncodedTransaction(EncodedTransaction&& rhs, allocator_type alloc) noexcept;
    auto operator=(const EncodedTransaction&) -> EncodedTransaction& = delete;
    auto operator=(EncodedTransaction&& rhs) noexcept -> EncodedTransaction&;

    ~EncodedTransaction() final;

private:
    // The size of the form without witnesses.
    [[nodiscard]] auto legacy_size() const noexcept -> std::size_t;
    // The size of the witness form.
    [[nodiscard]] auto witness_size() const noexcept -> std::size_t;
    // (txid preimage, wtxid preimage); the second is empty without witness
    // data. Throws std::runtime_error "missing segwit flag" for witnesses
    // without a flag.
    [[nodiscard]] auto preimages(allocator_type alloc) const noexcept(false)
        -> std::pair<base::ByteArray, base::ByteArray>;
    auto write(bool witnessForm, WriteBuffer& out) const noexcept(false)
        -> void;
};
}  // namespace lumvex::blockchain::style::txo
