#pragma once

// One key of a subaccount. The handle holds a weak reference: once the
// element is gone it answers as the null element (an invalid key id, no
// public key, empty address, hash, label and txid lists, the null contact,
// the blank key).

#include <memory>
#include <memory_resource>
#include <set>
#include <string>
#include <string_view>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::blockchain::crypto::internal
{
class Element;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::blockchain::crypto
{
class Element
{
public:
    // A handle that never had an element.
    static auto Blank() noexcept -> const Element&;
    static auto Null() noexcept -> const Element&;

    // The key's address text in the style; empty when the chain or the
    // key does not allow it.
    [[nodiscard]] auto Address(
        AddressStyle style,
        util::alloc::Default alloc = {}) const noexcept -> std::pmr::string;
    // The txids of confirmed transactions touching the key, ascending.
    [[nodiscard]] auto Confirmed(util::alloc::Default alloc = {}) const noexcept
        -> std::pmr::set<transaction::Hash>;
    [[nodiscard]] auto Contact() const noexcept -> base::Identifier;
    // The element, or the null element when it is gone. Needs
    // lumvex_blockchain_crypto_subaccount.
    [[nodiscard]] auto Internal() const noexcept
        -> std::shared_ptr<const internal::Element>;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // The public key (with its private part only for imported keys).
    // Needs lumvex_blockchain_crypto_subaccount.
    [[nodiscard]] auto Key() const noexcept
        -> const lumvex::crypto::asymmetric::key::EllipticCurve&;
    [[nodiscard]] auto KeyID() const noexcept -> crypto::Key;
    // The user's label; empty when none.
    [[nodiscard]] auto Label(util::alloc::Default alloc = {}) const noexcept
        -> std::pmr::string;
    // The 20-byte hash of the element's public key.
    [[nodiscard]] auto PubkeyHash(
        util::alloc::Default alloc = {}) const noexcept -> base::ByteArray;
    // The key with its private part, derived when needed; the blank key
    // when it cannot be had. Needs lumvex_blockchain_crypto_subaccount.
    [[nodiscard]] auto PrivateKey(const PasswordPrompt& reason) const noexcept
        -> lumvex::crypto::asymmetric::key::EllipticCurve;
    // The public key bytes of the element's key; empty when the element
    // holds no valid key.
    [[nodiscard]] auto PublicKey() const noexcept -> std::string;

    explicit Element(std::weak_ptr<const internal::Element> imp = {}) noexcept;
    Element(const Element&) noexcept;
    Element(Element&&) noexcept;
    auto operator=(const Element&) noexcept -> Element&;
    auto operator=(Element&&) noexcept -> Element&;

    ~Element();

private:
    std::weak_ptr<const internal::Element> imp_;
};
}  // namespace lumvex::blockchain::crypto
