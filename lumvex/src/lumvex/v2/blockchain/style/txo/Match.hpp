#pragma once

// The records of a wallet scan: the elements extracted from transactions
// (the byte strings a compact filter would hold), the outpoints each
// occurred in, the wallet key an element stands for, and the hits found.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory_resource>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/base/Data.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/style/txo/Outpoint.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/style/txo/Element.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"

namespace lumvex::blockchain::block
{
// A copy of the bytes with exactly their capacity; empty input allocates
// nothing.
auto to_element(std::string_view bytes, util::alloc::Strategy alloc) noexcept(
    false) -> Element;
auto to_element(
    std::span<const std::byte> bytes,
    util::alloc::Strategy alloc) noexcept(false) -> Element;
auto to_element(const base::Data& bytes, util::alloc::Strategy alloc) noexcept(
    false) -> Element;
// The outpoint's 36 stored bytes.
auto to_element(
    const style::txo::Outpoint& outpoint,
    util::alloc::Strategy alloc) noexcept(false) -> Element;

// One subchain of one subaccount. Ordered by subchain, then by the account
// identifier's bytes.
class SubchainIndex final : public util::alloc::Aware
{
public:
    crypto::Subchain subchain_;
    base::identifier::Account account_;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    auto operator==(const SubchainIndex& rhs) const noexcept -> bool;
    auto operator<=>(const SubchainIndex& rhs) const noexcept
        -> std::strong_ordering;
    // Both records must sit on equal memory resources.
    auto swap(SubchainIndex& rhs) noexcept -> void;

    SubchainIndex(
        crypto::Subchain subchain,
        const base::identifier::Account& account,
        allocator_type alloc = {}) noexcept(false);
    SubchainIndex(const SubchainIndex& rhs, allocator_type alloc = {}) noexcept(
        false);
    SubchainIndex(SubchainIndex&& rhs) noexcept(false);
    SubchainIndex(SubchainIndex&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const SubchainIndex& rhs) noexcept(false) -> SubchainIndex&;

    ~SubchainIndex() final;
};

// One wallet key: its index within a subchain. Ordered by index, then by
// subchain.
class ElementIndex final : public util::alloc::Aware
{
public:
    std::uint32_t index_;
    SubchainIndex subchain_;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    auto operator==(const ElementIndex& rhs) const noexcept -> bool;
    auto operator<=>(const ElementIndex& rhs) const noexcept
        -> std::strong_ordering;
    // Both records must sit on equal memory resources.
    auto swap(ElementIndex& rhs) noexcept -> void;

    ElementIndex(
        std::uint32_t index,
        const SubchainIndex& subchain,
        allocator_type alloc = {}) noexcept(false);
    ElementIndex(const ElementIndex& rhs, allocator_type alloc = {}) noexcept(
        false);
    ElementIndex(ElementIndex&& rhs) noexcept(false);
    ElementIndex(ElementIndex&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const ElementIndex& rhs) noexcept(false) -> ElementIndex&;
    // Exchanges when the allocators are equal, else copies.
    auto operator=(ElementIndex&& rhs) noexcept(false) -> ElementIndex&;

    ~ElementIndex() final;
};

// Where one extracted element occurred.
class ElementAssociation final : public util::alloc::Aware
{
public:
    // The previous outputs spent by inputs whose script produced the element.
    std::pmr::set<style::txo::Outpoint> inputs_;
    // The outputs whose script produced the element.
    std::pmr::set<style::txo::Outpoint> outputs_;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit ElementAssociation(allocator_type alloc = {}) noexcept;
    ElementAssociation(
        const ElementAssociation& rhs,
        allocator_type alloc = {}) noexcept(false);
    ElementAssociation(ElementAssociation&& rhs) noexcept;

    ~ElementAssociation() final;
};

// Byte-wise, unsigned; a prefix sorts before the longer string.
struct ElementLess
{
    using is_transparent = void;

    auto operator()(const Element& lhs, const Element& rhs) const noexcept
        -> bool;
};

// The elements of a block or transaction: every element in extraction order
// (repeats kept), and per distinct element the outpoints it occurred in.
class IndexedElements final : public util::alloc::Aware
{
public:
    Elements elements_;
    std::pmr::map<Element, ElementAssociation, ElementLess> index_;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Appends a copy of bytes to elements_ and records outpoint in the
    // output set of its association when output is true, in the input set
    // otherwise.
    auto Add(
        std::string_view bytes,
        bool output,
        const style::txo::Outpoint& outpoint) noexcept(false) -> void;

    explicit IndexedElements(allocator_type alloc = {}) noexcept;
    IndexedElements(IndexedElements&& rhs) noexcept;

    ~IndexedElements() final;
};

// One hit: the element of wallet key index_ occurred in transaction txid_ at
// outpoint_ (for an input, the previous output spent; for an output, the
// output itself). Ordered by txid, outpoint, then index.
class Match final : public util::alloc::Aware
{
public:
    transaction::Hash txid_;
    style::txo::Outpoint outpoint_;
    ElementIndex index_;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    auto operator==(const Match& rhs) const noexcept -> bool;
    auto operator<=>(const Match& rhs) const noexcept -> std::strong_ordering;
    // Both records must sit on equal memory resources.
    auto swap(Match& rhs) noexcept -> void;

    Match(
        const transaction::Hash& txid,
        const style::txo::Outpoint& outpoint,
        const ElementIndex& index,
        allocator_type alloc = {}) noexcept(false);
    Match(const Match& rhs, allocator_type alloc = {}) noexcept(false);
    Match(Match&& rhs) noexcept(false);
    Match(Match&& rhs, allocator_type alloc) noexcept(false);
    // Exchanges when the allocators are equal, else copies.
    auto operator=(Match&& rhs) noexcept(false) -> Match&;

    ~Match() final;
};

// The hits of one scan.
class Matches final : public util::alloc::Aware
{
public:
    std::pmr::vector<Match> inputs_;
    std::pmr::vector<Match> outputs_;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit Matches(allocator_type alloc = {}) noexcept;
    Matches(Matches&& rhs) noexcept;

    ~Matches() final;
};

// Sorts both lists of matches by the order of Match and drops repeats.
auto sort_unique(Matches& matches) noexcept(false) -> void;
}  // namespace lumvex::blockchain::block
