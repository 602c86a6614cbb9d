#pragma once

// The input of a Bitcoin-family transaction with the output it spends.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/Input.internal.hpp"

namespace lumvex::api
{
class Factory;
}  // namespace lumvex::api

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::blockchain::style::txo::transaction
{
class InputPrivate final : public internal::Input
{
public:
    using WitnessItems = std::pmr::vector<base::ByteArray>;

    [[nodiscard]] auto CalculateSize(bool normalized) const noexcept
        -> std::size_t final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> internal::Input* final;
    [[nodiscard]] auto Coinbase() const noexcept -> ReadView final
    {
        return coinbase_.Bytes();
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto PreviousOutput() const noexcept -> const Outpoint& final
    {
        return outpoint_;
    }
    [[nodiscard]] auto Script() const noexcept -> const txo::Script& final
    {
        return script_;
    }
    [[nodiscard]] auto Sequence() const noexcept -> std::uint32_t final
    {
        return sequence_;
    }
    auto Serialize(Writer&& out) const noexcept
        -> std::optional<std::size_t> final;
    [[nodiscard]] auto Serialize(
        const api::Session& api,
        std::uint32_t index,
        protobuf::BlockchainTransactionInput& out) const noexcept -> bool final;
    auto SerializeNormalized(Writer&& out) const noexcept
        -> std::optional<std::size_t> final;
    [[nodiscard]] auto Spends(allocator_type alloc) const noexcept
        -> transaction::Output final;
    [[nodiscard]] auto Witness() const noexcept
        -> std::span<const base::ByteArray> final
    {
        return witness_;
    }

    [[nodiscard]] auto AssociatePreviousOutput(
        const transaction::Output& output) noexcept -> bool final;
    [[nodiscard]] auto ReplaceScript() noexcept -> bool final;

    // Throws std::runtime_error when the script is not valid, or when both
    // coinbase data and a script with elements are given.
    InputPrivate(
        blockchain::Type chain,
        const Outpoint& outpoint,
        WitnessItems witness,
        txo::Script script,
        ReadView coinbase,
        std::uint32_t sequence,
        allocator_type alloc) noexcept(false);
    InputPrivate(const InputPrivate& rhs, allocator_type alloc) noexcept(false);
    InputPrivate() = delete;
    InputPrivate(const InputPrivate&) = delete;
    InputPrivate(InputPrivate&&) = delete;
    auto operator=(const InputPrivate&) -> InputPrivate& = delete;
    auto operator=(InputPrivate&&) -> InputPrivate& = delete;

    ~InputPrivate() final;

private:
    const blockchain::Type chain_;
    const Outpoint outpoint_;
    const WitnessItems witness_;
    txo::Script script_;
    const base::ByteArray coinbase_;
    const std::uint32_t sequence_;
    mutable std::mutex lock_;
    transaction::Output previous_;
    mutable std::optional<std::size_t> size_;

    // The length of the script field.
    [[nodiscard]] auto payload_size() const noexcept -> std::size_t;
    auto serialize(Writer&& out, bool normalized) const noexcept
        -> std::optional<std::size_t>;
};
}  // namespace lumvex::blockchain::style::txo::transaction

namespace lumvex::factory
{
// An input read from the wire: the 36 outpoint bytes, the script (or the
// coinbase data when coinbase is set), the sequence and the witness items.
// The blank input, after an error line, when the bytes are not an input.
auto BitcoinTransactionInput(
    blockchain::Type chain,
    ReadView outpoint,
    ReadView script,
    std::uint32_t sequence,
    bool coinbase,
    std::pmr::vector<base::ByteArray>&& witness,
    util::alloc::Default alloc) noexcept
    -> blockchain::style::txo::transaction::Input;
// An input read from the wallet database; coinbase says the record holds
// coinbase data rather than a script.
auto BitcoinTransactionInput(
    const api::session::crypto::Blockchain& crypto,
    const api::Factory& factory,
    blockchain::Type chain,
    const protobuf::BlockchainTransactionInput& in,
    bool coinbase,
    util::alloc::Default alloc) noexcept
    -> blockchain::style::txo::transaction::Input;
}  // namespace lumvex::factory
