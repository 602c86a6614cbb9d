#pragma once

// What an element implementation answers. The bodies here are the null
// element's: empty text, hashes and txid lists, the null contact, index 0,
// subchain Invalid, availability Invalid, the blank key, and false from
// every change.
// The operations left pure answer with keys, records or other null
// objects: the null objects of lumvex_blockchain_crypto_subaccount give
// them, above the key classes.

#include <chrono>
#include <cstdint>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::blockchain::crypto
{
class Subaccount;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::protobuf
{
class BlockchainAddress;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::crypto::internal
{
class Element
{
public:
    enum class Availability : std::uint8_t
    {
        NeverUsed = 0,
        Recyclable = 1,
        StaleUnconfirmed = 2,
        MetadataConflict = 3,
        Reserved = 4,
        Used = 5,
        Invalid = 6,
    };

    using Time = std::chrono::
        time_point<std::chrono::system_clock, std::chrono::microseconds>;
    using Txids = std::pmr::set<transaction::Hash>;
    using Patterns = std::pmr::set<base::ByteArray>;
    using EC = lumvex::crypto::asymmetric::key::EllipticCurve;

    static auto Null() noexcept -> const Element&;

    [[nodiscard]] virtual auto Address(
        AddressStyle style,
        util::alloc::Default alloc) const noexcept -> std::pmr::string;
    [[nodiscard]] virtual auto Confirmed(
        util::alloc::Default alloc) const noexcept -> Txids;
    [[nodiscard]] virtual auto Contact() const noexcept -> base::Identifier;
    // The byte patterns the wallet scanner matches for this key.
    [[nodiscard]] virtual auto Elements(
        util::alloc::Default alloc) const noexcept -> Patterns;
    // The id of the subaccount that owns the element.
    [[nodiscard]] virtual auto ID() const noexcept
        -> const base::identifier::Account&;
    [[nodiscard]] virtual auto Index() const noexcept
        -> lumvex::crypto::hd::Index;
    [[nodiscard]] virtual auto IsAvailable(
        const base::Identifier& contact,
        std::string_view memo) const noexcept -> Availability;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto Key() const noexcept -> const EC& = 0;
    [[nodiscard]] virtual auto KeyID() const noexcept -> crypto::Key;
    [[nodiscard]] virtual auto Label(util::alloc::Default alloc) const noexcept
        -> std::pmr::string;
    [[nodiscard]] virtual auto LastActivity() const noexcept -> Time;
    [[nodiscard]] virtual auto NymID() const noexcept
        -> const base::identifier::Nym&;
    [[nodiscard]] virtual auto Parent() const noexcept
        -> const crypto::Subaccount&;
    // The key with its private part, derived by the subaccount when the
    // element holds none; the blank key when it cannot be had.
    [[nodiscard]] virtual auto PrivateKey(
        const PasswordPrompt& reason) const noexcept -> EC = 0;
    [[nodiscard]] virtual auto PubkeyHash(
        util::alloc::Default alloc) const noexcept -> base::ByteArray;
    // The public key bytes; empty when the element holds no valid key.
    [[nodiscard]] virtual auto PublicKey() const noexcept -> std::string;
    // The stored form. withPrivate keeps a private part the key carries;
    // without it only the public key is written.
    [[nodiscard]] virtual auto Serialize(bool withPrivate) const noexcept
        -> protobuf::BlockchainAddress = 0;
    // Keeps the first private key it is given; returns the kept one.
    virtual auto SetPrivateKey(const EC& key) const noexcept -> EC = 0;
    [[nodiscard]] virtual auto Subchain() const noexcept -> crypto::Subchain;
    [[nodiscard]] virtual auto Unconfirmed(
        util::alloc::Default alloc) const noexcept -> Txids;

    virtual auto Confirm(const transaction::Hash& tx) noexcept -> bool;
    virtual auto Reserve(Time time) noexcept -> bool;
    virtual auto SetContact(
        const base::Identifier& contact,
        util::alloc::Default alloc) noexcept -> bool;
    virtual auto SetLabel(
        std::string_view label,
        util::alloc::Default alloc) noexcept -> bool;
    virtual auto SetMetadata(
        const base::Identifier& contact,
        std::string_view label,
        util::alloc::Default alloc) noexcept -> bool;
    virtual auto Unconfirm(const transaction::Hash& tx, Time time) noexcept
        -> bool;
    virtual auto Unreserve() noexcept -> bool;

    Element() = default;
    Element(const Element&) = delete;
    Element(Element&&) = delete;
    auto operator=(const Element&) -> Element& = delete;
    auto operator=(Element&&) -> Element& = delete;

    virtual ~Element() = default;
};
}  // namespace lumvex::blockchain::crypto::internal
