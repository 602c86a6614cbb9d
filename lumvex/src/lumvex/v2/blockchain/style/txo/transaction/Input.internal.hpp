#pragma once

// The input interface. An object of exactly this class is the blank input:
// queries answer zero, false, empty or blank objects and changes do nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <span>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/transaction/Input.hpp"
#include "lumvex/blockchain/style/txo/transaction/Output.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::protobuf
{
class BlockchainTransactionInput;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::block
{
class IndexedElements;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::style::txo::transaction::internal
{
class Input : public util::pmr::Allocated
{
public:
    using KeySet = std::set<crypto::Key>;

    // The size of the wire form, or of the normalised form (no script).
    [[nodiscard]] virtual auto CalculateSize(bool normalized) const noexcept
        -> std::size_t;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> Input*;
    [[nodiscard]] virtual auto Coinbase() const noexcept -> ReadView;
    // Adds the outpoint spent as a compact-filter element.
    virtual auto ExtractElements(
        filter::gcs::Type type,
        blockchain::block::IndexedElements& out) const noexcept -> void;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    virtual auto Keys(KeySet& out) const noexcept -> void;
    [[nodiscard]] virtual auto PreviousOutput() const noexcept
        -> const Outpoint&;
    [[nodiscard]] virtual auto Script() const noexcept -> const txo::Script&;
    [[nodiscard]] virtual auto Sequence() const noexcept -> std::uint32_t;
    // The wire form: outpoint, script length, script or coinbase data,
    // sequence; the number of bytes written, or nothing after an error line.
    virtual auto Serialize(Writer&& out) const noexcept
        -> std::optional<std::size_t>;
    // The stored record of the input at index of its transaction.
    [[nodiscard]] virtual auto Serialize(
        const api::Session& api,
        std::uint32_t index,
        protobuf::BlockchainTransactionInput& out) const noexcept -> bool;
    // The wire form with an empty script: always 41 bytes.
    virtual auto SerializeNormalized(Writer&& out) const noexcept
        -> std::optional<std::size_t>;
    // A copy of the spent output, blank while unknown.
    [[nodiscard]] virtual auto Spends(allocator_type alloc) const noexcept
        -> transaction::Output;
    [[nodiscard]] virtual auto Witness() const noexcept
        -> std::span<const base::ByteArray>;

    // Records the output this input spends.
    [[nodiscard]] virtual auto AssociatePreviousOutput(
        const transaction::Output& output) noexcept -> bool;
    // Replaces the script by the signing subscript of the spent output.
    [[nodiscard]] virtual auto ReplaceScript() noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Input(allocator_type alloc) noexcept;
    Input(const Input& rhs, allocator_type alloc) noexcept;
    Input(const Input&) = delete;
    Input(Input&&) = delete;
    auto operator=(const Input&) -> Input& = delete;
    auto operator=(Input&&) -> Input& = delete;

    ~Input() override;
};
}  // namespace lumvex::blockchain::style::txo::transaction::internal
