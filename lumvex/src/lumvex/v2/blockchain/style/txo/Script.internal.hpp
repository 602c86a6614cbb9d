#pragma once

// The interface of script implementations. An object of exactly this class
// is the blank script: its queries answer false, zero, empty or nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/style/txo/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/style/txo/Element.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::blockchain::style::txo
{
class Outpoint;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::blockchain::style::txo::internal
{
class Script : public util::pmr::Allocated
{
public:
    // 72 bytes of 0x33, built once: the size of a signature before signing.
    static auto BlankSignature(type::Type chain) noexcept
        -> const base::ByteArray&;
    // 33 (compressed) or 65 bytes of 0x33, built once.
    static auto BlankPubkey(type::Type chain, bool compressed) noexcept
        -> const base::ByteArray&;

    [[nodiscard]] virtual auto CalculateHash160(
        const api::Crypto& crypto,
        Writer&& out) const noexcept -> bool;
    [[nodiscard]] virtual auto CalculateSize() const noexcept -> std::size_t;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> Script*;
    // Adds the script's compact-filter elements of one filter type to out,
    // each recorded against outpoint: in the output set when output is true
    // (outpoint is this output), in the input set otherwise (outpoint is the
    // one the input spends).
    virtual auto ExtractElements(
        filter::gcs::Type type,
        bool output,
        const Outpoint& outpoint,
        blockchain::block::IndexedElements& out) const noexcept(false) -> void;
    [[nodiscard]] virtual auto get() const noexcept
        -> std::span<const script::Element>;
    // Adds the wallet index values of the key hashes the script pays to.
    virtual auto IndexElements(
        const api::Session& session,
        blockchain::block::ElementHashes& out) const noexcept(false) -> void;
    [[nodiscard]] virtual auto IsNotification(
        const api::Session& session,
        std::uint8_t version,
        const base::PaymentCode& code,
        util::alloc::Strategy alloc) const noexcept -> bool;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    // Candidate 20-byte key hashes the script pays to, in the order found.
    [[nodiscard]] virtual auto LikelyPubkeyHashes(const api::Crypto& crypto)
        const noexcept(false) -> std::vector<base::ByteArray>;
    [[nodiscard]] virtual auto M() const noexcept
        -> std::optional<std::uint8_t>;
    [[nodiscard]] virtual auto MultisigPubkey(
        std::size_t position) const noexcept -> std::optional<std::string_view>;
    [[nodiscard]] virtual auto N() const noexcept
        -> std::optional<std::uint8_t>;
    [[nodiscard]] virtual auto Print() const noexcept(false) -> std::string;
    [[nodiscard]] virtual auto Print(allocator_type alloc) const noexcept(false)
        -> std::pmr::string;
    [[nodiscard]] virtual auto Pubkey() const noexcept
        -> std::optional<std::string_view>;
    [[nodiscard]] virtual auto PubkeyHash() const noexcept
        -> std::optional<std::string_view>;
    [[nodiscard]] virtual auto RedeemScript(allocator_type alloc) const
        noexcept(false) -> txo::Script;
    [[nodiscard]] virtual auto Role() const noexcept -> script::Position;
    [[nodiscard]] virtual auto ScriptHash() const noexcept
        -> std::optional<std::string_view>;
    [[nodiscard]] virtual auto Serialize(Writer&& out) const noexcept -> bool;
    // The script code a signature spending an output of this script commits
    // to.
    [[nodiscard]] virtual auto SigningSubscript(
        type::Type chain,
        allocator_type alloc) const noexcept(false) -> txo::Script;
    [[nodiscard]] virtual auto Type() const noexcept -> script::Pattern;
    [[nodiscard]] virtual auto Value(std::size_t position) const noexcept
        -> std::optional<std::string_view>;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Script(allocator_type alloc) noexcept;
    Script(const Script& rhs, allocator_type alloc) noexcept;
    Script(const Script&) = delete;
    Script(Script&&) = delete;
    auto operator=(const Script&) -> Script& = delete;
    auto operator=(Script&&) -> Script& = delete;

    ~Script() override;
};
}  // namespace lumvex::blockchain::style::txo::internal
