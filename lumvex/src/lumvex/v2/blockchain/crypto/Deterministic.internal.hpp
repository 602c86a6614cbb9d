#pragma once

// What a deterministic subaccount implementation answers. The bodies here
// are the null deterministic subaccount's: empty indices and batches, the
// blank keys, a lookahead of 0.
// The operations left pure answer with keys, records or other null
// objects: the null objects of lumvex_blockchain_crypto_subaccount give
// them, above the key classes.

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>

#include "lumvex/blockchain/crypto/Deterministic.hpp"
#include "lumvex/v2/blockchain/crypto/Subaccount.internal.hpp"

namespace lumvex::blockchain::crypto
{
class HD;
class PaymentCode;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::crypto::deterministic
{
class Chain;
}  // namespace lumvex::blockchain::crypto::deterministic

namespace lumvex::blockchain::crypto::internal
{
class HD;
class PaymentCode;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::crypto::asymmetric::key
{
class HD;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::protobuf
{
class BlockchainDeterministicAccountData;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::crypto::internal
{
class Deterministic : virtual public Subaccount
{
public:
    using Time = crypto::Deterministic::Time;
    using OptionalIndex = std::optional<Index>;
    using HDKey = lumvex::crypto::asymmetric::key::HD;
    using SerializedType = protobuf::BlockchainDeterministicAccountData;

    // The shared null deterministic subaccount, built once.
    static auto Null() noexcept -> std::shared_ptr<Deterministic>;

    [[nodiscard]] virtual auto AsHd() const noexcept -> const internal::HD&;
    [[nodiscard]] virtual auto AsHdPublic() const noexcept -> const crypto::HD&;
    [[nodiscard]] virtual auto AsPaymentCode() const noexcept
        -> const internal::PaymentCode&;
    [[nodiscard]] virtual auto AsPaymentCodePublic() const noexcept
        -> const crypto::PaymentCode&;
    // Every index below the floor has confirmed transactions.
    [[nodiscard]] virtual auto Floor(crypto::Subchain type) const noexcept
        -> OptionalIndex;
    virtual auto GenerateNext(
        crypto::Subchain type,
        const PasswordPrompt& reason) const noexcept -> OptionalIndex;
    [[nodiscard]] virtual auto Key(crypto::Subchain type, Index index)
        const noexcept -> const EC& = 0;
    [[nodiscard]] virtual auto LastGenerated(
        crypto::Subchain type) const noexcept -> OptionalIndex;
    [[nodiscard]] virtual auto Lookahead() const noexcept -> std::uint32_t;
    virtual auto Reserve(
        crypto::Subchain type,
        const base::Identifier& contact,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> OptionalIndex;
    virtual auto Reserve(
        crypto::Subchain type,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> OptionalIndex;
    virtual auto Reserve(
        crypto::Subchain type,
        std::size_t batch,
        const base::Identifier& contact,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> Batch;
    virtual auto Reserve(
        crypto::Subchain type,
        std::size_t batch,
        const PasswordPrompt& reason,
        std::string_view label,
        Time time) const noexcept -> Batch;
    // The key at the account path, derived once.
    [[nodiscard]] virtual auto RootNode(
        const PasswordPrompt& reason) const noexcept -> const HDKey& = 0;
    [[nodiscard]] virtual auto AsHd() noexcept -> internal::HD& = 0;
    [[nodiscard]] virtual auto AsHdPublic() noexcept -> crypto::HD&;
    [[nodiscard]] virtual auto AsPaymentCode() noexcept
        -> internal::PaymentCode& = 0;
    [[nodiscard]] virtual auto AsPaymentCodePublic() noexcept
        -> crypto::PaymentCode&;
    // Never used on deterministic subaccounts: stops the process.
    auto Init(bool existing) noexcept -> void override;
    // Restores a stored subaccount from its elements and record; the counts
    // are the numbers of stored elements of the first and second subchain.
    // Returns false when the stored elements are unusable.
    virtual auto Init(
        deterministic::Chain&& elements,
        const SerializedType& data,
        Index firstCount,
        Index secondCount) noexcept -> bool;
    // Generates the first keys of a new subaccount and saves it. Throws
    // std::runtime_error on failure.
    virtual auto Init(const PasswordPrompt& reason) noexcept(false) -> void;

    Deterministic() = default;
    Deterministic(const Deterministic&) = delete;
    Deterministic(Deterministic&&) = delete;
    auto operator=(const Deterministic&) -> Deterministic& = delete;
    auto operator=(Deterministic&&) -> Deterministic& = delete;

    ~Deterministic() override = default;
};
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::factory
{
// A bare null deterministic subaccount.
auto BlockchainDeterministicSubaccount() noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Deterministic>;
}  // namespace lumvex::factory
