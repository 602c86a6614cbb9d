#pragma once

// The Bitcoin-family script: its elements, parsed or given, classified once
// into a pattern at construction; immutable afterwards except for the cached
// serialised size.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/style/txo/Types.hpp"
#include "lumvex/v2/blockchain/style/txo/Script.internal.hpp"

namespace lumvex::blockchain::style::txo
{
class ScriptPrivate final : public internal::Script
{
public:
    using Elements = std::pmr::vector<script::Element>;

    // The opcode of a known opcode byte; nothing for the 67 bytes 0xba to
    // 0xfc, which data read as a script often holds.
    static auto Decode(std::byte in) noexcept -> std::optional<script::OP>;
    // For 0x01 to 0x4b: the number of bytes pushed.
    static auto IsDirectPush(script::OP opcode) noexcept
        -> std::optional<std::size_t>;
    // For OP_PUSHDATA1/2/4: the width of the length field, 1, 2 or 4.
    static auto IsPush(script::OP opcode) noexcept
        -> std::optional<std::size_t>;
    // The small-integer value of OP_1 to OP_16.
    static auto SmallInteger(script::OP opcode) noexcept
        -> std::optional<std::uint8_t>;
    // With requirePush only well-formed pushes pass; without it every
    // non-push element passes and pushes must be well formed.
    static auto validate(
        const script::Element& element,
        bool requirePush) noexcept -> bool;
    // Every element passes validate(element, false); true for none.
    static auto Validate(std::span<const script::Element> elements) noexcept
        -> bool;
    static auto get_type(
        script::Position role,
        std::span<const script::Element> elements) noexcept -> script::Pattern;

    [[nodiscard]] auto CalculateHash160(const api::Crypto& crypto, Writer&& out)
        const noexcept -> bool final;
    [[nodiscard]] auto CalculateSize() const noexcept -> std::size_t final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> internal::Script* final;
    auto ExtractElements(
        filter::gcs::Type type,
        bool output,
        const Outpoint& outpoint,
        blockchain::block::IndexedElements& out) const noexcept(false)
        -> void final;
    [[nodiscard]] auto get() const noexcept
        -> std::span<const script::Element> final;
    auto IndexElements(
        const api::Session& session,
        blockchain::block::ElementHashes& out) const noexcept(false)
        -> void final;
    [[nodiscard]] auto IsNotification(
        const api::Session& session,
        std::uint8_t version,
        const base::PaymentCode& code,
        util::alloc::Strategy alloc) const noexcept -> bool final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto LikelyPubkeyHashes(const api::Crypto& crypto) const
        noexcept(false) -> std::vector<base::ByteArray> final;
    [[nodiscard]] auto M() const noexcept -> std::optional<std::uint8_t> final;
    [[nodiscard]] auto MultisigPubkey(std::size_t position) const noexcept
        -> std::optional<std::string_view> final;
    [[nodiscard]] auto N() const noexcept -> std::optional<std::uint8_t> final;
    [[nodiscard]] auto Print() const noexcept(false) -> std::string final;
    [[nodiscard]] auto Print(allocator_type alloc) const noexcept(false)
        -> std::pmr::string final;
    [[nodiscard]] auto Pubkey() const noexcept
        -> std::optional<std::string_view> final;
    [[nodiscard]] auto PubkeyHash() const noexcept
        -> std::optional<std::string_view> final;
    [[nodiscard]] auto RedeemScript(allocator_type alloc) const noexcept(false)
        -> txo::Script final;
    [[nodiscard]] auto Role() const noexcept -> script::Position final
    {
        return role_;
    }
    [[nodiscard]] auto ScriptHash() const noexcept
        -> std::optional<std::string_view> final;
    [[nodiscard]] auto Serialize(Writer&& out) const noexcept -> bool final;
    [[nodiscard]] auto SigningSubscript(type::Type chain, allocator_type alloc)
        const noexcept(false) -> txo::Script final;
    [[nodiscard]] auto Type() const noexcept -> script::Pattern final
    {
        return type_;
    }
    [[nodiscard]] auto Value(std::size_t position) const noexcept
        -> std::optional<std::string_view> final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // elements are copied onto alloc unless they already sit there. size is
    // the serialised length when the caller knows it (the parser does);
    // otherwise it is summed over the elements here.
    ScriptPrivate(
        type::Type chain,
        script::Position role,
        Elements&& elements,
        std::optional<std::size_t> size,
        allocator_type alloc) noexcept(false);
    ScriptPrivate(const ScriptPrivate& rhs, allocator_type alloc) noexcept(
        false);
    ScriptPrivate(const ScriptPrivate&) = delete;
    ScriptPrivate(ScriptPrivate&&) = delete;
    auto operator=(const ScriptPrivate&) -> ScriptPrivate& = delete;
    auto operator=(ScriptPrivate&&) -> ScriptPrivate& = delete;

    ~ScriptPrivate() final;

private:
    const type::Type chain_;
    const script::Position role_;
    const Elements elements_;
    const script::Pattern type_;
    // The serialised length, known before the script can be shared: a
    // cache filled on first use would be a write under concurrent readers.
    const std::size_t size_;

    // The data of element position; nothing, after an error line, when it
    // has none.
    auto data_at(std::size_t position) const noexcept
        -> std::optional<std::string_view>;
};
}  // namespace lumvex::blockchain::style::txo
