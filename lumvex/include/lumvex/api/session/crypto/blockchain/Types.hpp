#pragma once

// What the session's block-chain crypto service answers about addresses and
// accounts.

#include <cstdint>
#include <memory_resource>
#include <set>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::session::crypto::blockchain
{
// An address text taken apart: its payload (the 20-byte hash of Base58Check
// and Ethereum-style text, the witness program of segwit text), its style,
// the chains whose address format it follows and whether one of those chains
// accepts the style. Every member lives on the record's memory resource.
class DecodedAddress final : public util::alloc::Aware
{
public:
    using Chains = std::pmr::set<lumvex::blockchain::Type>;

    // Empty payload, style Unknown, no chains, not valid; built once on the
    // default memory resource.
    static auto Null() noexcept -> const DecodedAddress&;

    base::ByteArray data_;
    lumvex::blockchain::crypto::AddressStyle style_;
    Chains chains_;
    bool valid_;

    [[nodiscard]] auto get_allocator() const noexcept
        -> allocator_type override;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Both records must use equal memory resources.
    auto swap(DecodedAddress& rhs) noexcept -> void;

    explicit DecodedAddress(allocator_type alloc = {}) noexcept(false);
    DecodedAddress(
        const DecodedAddress& rhs,
        allocator_type alloc = {}) noexcept(false);
    DecodedAddress(DecodedAddress&& rhs) noexcept(false);
    auto operator=(const DecodedAddress& rhs) noexcept(false)
        -> DecodedAddress&;
    auto operator=(DecodedAddress&& rhs) noexcept(false) -> DecodedAddress&;

    ~DecodedAddress() override;
};

// The chain and owner of an account; the blank record has UnknownBlockchain
// and an empty owner.
class AccountData final : public util::alloc::Aware
{
public:
    // The blank record, built once on the default memory resource.
    static auto Null() noexcept -> const AccountData&;

    lumvex::blockchain::Type chain_;
    base::identifier::Nym owner_;

    // The owner id's memory resource.
    [[nodiscard]] auto get_allocator() const noexcept
        -> allocator_type override;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit AccountData(allocator_type alloc = {}) noexcept(false);
    AccountData(
        lumvex::blockchain::Type chain,
        const base::identifier::Nym& owner,
        allocator_type alloc = {}) noexcept(false);
    AccountData(const AccountData& rhs, allocator_type alloc = {}) noexcept(
        false);
    AccountData(AccountData&& rhs) noexcept(false);
    auto operator=(const AccountData& rhs) noexcept(false) -> AccountData&;
    auto operator=(AccountData&& rhs) noexcept(false) -> AccountData&;

    ~AccountData() override;
};
}  // namespace lumvex::api::session::crypto::blockchain
