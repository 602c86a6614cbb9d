#pragma once

// A Bitcoin-family script: an input, output or redeem script parsed into
// elements and classified once. The handle owns one implementation on its
// allocator; a handle of the blank implementation answers false, zero or
// empty to everything.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/style/txo/Types.hpp"
#include "lumvex/util/Allocator.hpp"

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

namespace lumvex::blockchain::style::txo::internal
{
class Script;
}  // namespace lumvex::blockchain::style::txo::internal

namespace lumvex::blockchain::style::txo
{
class Script final : public util::alloc::Aware
{
public:
    using allocator_type = util::alloc::Default;

    // One process-wide blank script on the default memory resource.
    static auto Blank() noexcept -> const Script&;

    // Writes the chain's script hash (HASH160) of the serialised script;
    // false, with nothing written, when the script cannot be serialised.
    [[nodiscard]] auto CalculateHash160(const api::Crypto& crypto, Writer&& out)
        const noexcept -> bool;
    // The serialised length in bytes.
    [[nodiscard]] auto CalculateSize() const noexcept -> std::size_t;
    [[nodiscard]] auto get() const noexcept -> std::span<const script::Element>;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Script&;
    [[nodiscard]] auto Internal() noexcept -> internal::Script&;
    // Whether the script is the 1-of-3 notification output that carries the
    // locator of code for that payment-code version.
    [[nodiscard]] auto IsNotification(
        const api::Session& session,
        std::uint8_t version,
        const base::PaymentCode& code,
        util::alloc::Strategy alloc) const noexcept -> bool;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // M and N of a PayToMultisig script; empty for other patterns.
    [[nodiscard]] auto M() const noexcept -> std::optional<std::uint8_t>;
    // The key at a 0-based position of a PayToMultisig script; empty for
    // other patterns and for a position not below N.
    [[nodiscard]] auto MultisigPubkey(std::size_t position) const noexcept
        -> std::optional<std::string_view>;
    [[nodiscard]] auto N() const noexcept -> std::optional<std::uint8_t>;
    // One line per element; empty for a script without elements.
    [[nodiscard]] auto Print() const noexcept(false) -> std::string;
    // The key of a PayToPubkey script, the output key of a PayToTaproot one.
    [[nodiscard]] auto Pubkey() const noexcept
        -> std::optional<std::string_view>;
    // The 20-byte hash of a PayToPubkeyHash or PayToWitnessPubkeyHash script.
    [[nodiscard]] auto PubkeyHash() const noexcept
        -> std::optional<std::string_view>;
    // For an input script whose last element is a valid push, that push
    // parsed as a redeem script; the blank script otherwise.
    [[nodiscard]] auto RedeemScript(allocator_type alloc) const noexcept
        -> Script;
    [[nodiscard]] auto Role() const noexcept -> script::Position;
    // The hash of a PayToScriptHash or PayToWitnessScriptHash script.
    [[nodiscard]] auto ScriptHash() const noexcept
        -> std::optional<std::string_view>;
    // Writes the script bytes; false after an error line when out cannot
    // take them.
    [[nodiscard]] auto Serialize(Writer&& out) const noexcept -> bool;
    [[nodiscard]] auto Type() const noexcept -> script::Pattern;
    // The i-th data push after OP_RETURN of a NullData script.
    [[nodiscard]] auto Value(std::size_t position) const noexcept
        -> std::optional<std::string_view>;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    auto swap(Script& rhs) noexcept(false) -> void;

    // A blank script.
    explicit Script(allocator_type alloc = {}) noexcept(false);
    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc and the original destroyed.
    Script(
        util::pmr::unique_ptr<internal::Script> imp,
        allocator_type alloc) noexcept(false);
    Script(const Script& rhs, allocator_type alloc = {}) noexcept(false);
    // Takes the implementation over; rhs is left blank.
    Script(Script&& rhs) noexcept(false);
    // Takes the implementation over when the resources match, else copies.
    Script(Script&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Script& rhs) noexcept(false) -> Script&;
    // Exchanges when the resources match; otherwise copies rhs onto this
    // script's allocator and leaves rhs unchanged.
    auto operator=(Script&& rhs) noexcept(false) -> Script&;

    ~Script() final;

private:
    util::pmr::unique_ptr<internal::Script> imp_;
};
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::factory
{
// Parses script bytes. With lenient an unknown opcode byte becomes an
// INVALIDOPCODE element carrying the byte and a push that runs past the end
// keeps the bytes that remain, so every input parses and serialises back to
// itself; without it such bytes fail. A failure is logged (trace level when
// quiet, verbose otherwise) and gives the blank script. Role Coinbase, or no
// bytes, gives a script without elements.
auto BitcoinScript(
    blockchain::type::Type chain,
    std::string_view bytes,
    blockchain::style::txo::script::Position role,
    bool lenient,
    bool quiet,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Script;
// A script of the given elements. Elements that fail the element check, or
// no elements for role Output, give the blank script after a verbose line.
auto BitcoinScript(
    blockchain::type::Type chain,
    std::span<blockchain::style::txo::script::Element> elements,
    blockchain::style::txo::script::Position role,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Script;
}  // namespace lumvex::factory
