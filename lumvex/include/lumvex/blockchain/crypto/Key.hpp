#pragma once

// The id of one key element of one subaccount: (subaccount id, subchain,
// index). Ordered by the id's hash bytes, then subchain, then index.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::blockchain::crypto
{
class Key : virtual public util::alloc::Aware
{
public:
    // One blank key (empty id, Invalid, 0) for the life of the process.
    static auto Blank() noexcept -> const Key&;
    // Reads the byte form; fewer than 5 bytes give the blank key.
    static auto Deserialize(
        std::string_view bytes,
        allocator_type alloc = {}) noexcept -> Key;

    [[nodiscard]] auto get_allocator() const noexcept
        -> allocator_type override;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto Account() const noexcept
        -> const base::identifier::Account&;
    // SipHash-2-4 under an all-zero key of the byte form.
    [[nodiscard]] auto Hash() const noexcept -> std::uint64_t;
    [[nodiscard]] auto Index() const noexcept -> std::uint32_t;
    // The id's text, " / ", the subchain's name, " / ", the index.
    [[nodiscard]] auto Print(const api::Crypto& crypto) const noexcept
        -> std::string;
    // The id's hash bytes, the subchain byte and the index little-endian.
    [[nodiscard]] auto Serialize(util::alloc::Default alloc = {}) const noexcept
        -> base::ByteArray;
    [[nodiscard]] auto Subchain() const noexcept -> crypto::Subchain;

    Key(const base::identifier::Account& account,
        crypto::Subchain subchain,
        std::uint32_t index,
        allocator_type alloc = {}) noexcept;
    explicit Key(allocator_type alloc = {}) noexcept;
    Key(const Key& rhs, allocator_type alloc = {}) noexcept;
    Key(Key&& rhs) noexcept;
    Key(Key&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Key& rhs) noexcept -> Key&;
    auto operator=(Key&& rhs) noexcept -> Key&;

    ~Key() override;

private:
    base::identifier::Account account_;
    crypto::Subchain subchain_;
    std::uint32_t index_;
};

auto operator==(const Key& lhs, const Key& rhs) noexcept -> bool;
auto operator<=>(const Key& lhs, const Key& rhs) noexcept
    -> std::strong_ordering;
}  // namespace lumvex::blockchain::crypto

template <>
struct std::hash<lumvex::blockchain::crypto::Key>
{
    auto operator()(const lumvex::blockchain::crypto::Key& key) const noexcept
        -> std::size_t;
};
