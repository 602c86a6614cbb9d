#pragma once

// One key of a subaccount with the metadata the wallet attaches to it. The
// fixed part (chain, version, subchain, index, key) is read without a lock;
// the changing part sits behind its own readers-writer lock. The element
// calls back into its subaccount (UpdateElement, PrivateKey) only after
// releasing that lock.

#include <optional>
#include <string>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/protobuf/BlockchainAddress.pb.h"
#include "lumvex/v2/blockchain/crypto/Element.internal.hpp"
#include "lumvex/v2/util/SharedGuarded.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::blockchain::crypto::element
{
// The changing part of an element.
struct Data
{
    std::string label_{};
    base::Identifier contact_{};
    internal::Element::Time last_activity_{};
    internal::Element::Txids unconfirmed_{};
    internal::Element::Txids confirmed_{};
    // Dropped by every change; rebuilt on the next Serialize.
    std::optional<protobuf::BlockchainAddress> cached_{};
    std::optional<lumvex::crypto::asymmetric::key::EllipticCurve>
        private_key_{};
};
}  // namespace lumvex::blockchain::crypto::element

namespace lumvex::blockchain::crypto
{
class ElementPrivate final : public internal::Element
{
public:
    using SerializedType = protobuf::BlockchainAddress;

    [[nodiscard]] auto Address(AddressStyle style, util::alloc::Default alloc)
        const noexcept -> std::pmr::string final;
    [[nodiscard]] auto Confirmed(util::alloc::Default alloc) const noexcept
        -> Txids final;
    [[nodiscard]] auto Contact() const noexcept -> base::Identifier final;
    [[nodiscard]] auto Elements(util::alloc::Default alloc) const noexcept
        -> Patterns final;
    [[nodiscard]] auto ID() const noexcept
        -> const base::identifier::Account& final;
    [[nodiscard]] auto Index() const noexcept
        -> lumvex::crypto::hd::Index final;
    [[nodiscard]] auto IsAvailable(
        const base::Identifier& contact,
        std::string_view memo) const noexcept -> Availability final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto Key() const noexcept -> const EC& final;
    [[nodiscard]] auto KeyID() const noexcept -> crypto::Key final;
    [[nodiscard]] auto Label(util::alloc::Default alloc) const noexcept
        -> std::pmr::string final;
    [[nodiscard]] auto LastActivity() const noexcept -> Time final;
    [[nodiscard]] auto NymID() const noexcept
        -> const base::identifier::Nym& final;
    [[nodiscard]] auto Parent() const noexcept
        -> const crypto::Subaccount& final;
    [[nodiscard]] auto PrivateKey(const PasswordPrompt& reason) const noexcept
        -> EC final;
    [[nodiscard]] auto PubkeyHash(util::alloc::Default alloc) const noexcept
        -> base::ByteArray final;
    [[nodiscard]] auto PublicKey() const noexcept -> std::string final;
    [[nodiscard]] auto Serialize(bool withPrivate) const noexcept
        -> SerializedType final;
    auto SetPrivateKey(const EC& key) const noexcept -> EC final;
    [[nodiscard]] auto Subchain() const noexcept -> crypto::Subchain final;
    [[nodiscard]] auto Unconfirmed(util::alloc::Default alloc) const noexcept
        -> Txids final;

    auto Confirm(const transaction::Hash& tx) noexcept -> bool final;
    auto Reserve(Time time) noexcept -> bool final;
    auto SetContact(
        const base::Identifier& contact,
        util::alloc::Default alloc) noexcept -> bool final;
    auto SetLabel(std::string_view label, util::alloc::Default alloc) noexcept
        -> bool final;
    auto SetMetadata(
        const base::Identifier& contact,
        std::string_view label,
        util::alloc::Default alloc) noexcept -> bool final;
    auto Unconfirm(const transaction::Hash& tx, Time time) noexcept
        -> bool final;
    auto Unreserve() noexcept -> bool final;

    // Throws on a key or subchain the element cannot hold.
    ElementPrivate(
        const api::Session& api,
        const api::session::crypto::Blockchain& blockchain,
        const crypto::Subaccount& parent,
        blockchain::Type chain,
        VersionNumber version,
        crypto::Subchain subchain,
        lumvex::crypto::hd::Index index,
        std::string_view label,
        base::Identifier contact,
        const EC& key,
        Time time,
        Txids unconfirmed,
        Txids confirmed,
        std::optional<SerializedType> cached) noexcept(false);
    ElementPrivate(const ElementPrivate&) = delete;
    ElementPrivate(ElementPrivate&&) = delete;
    auto operator=(const ElementPrivate&) -> ElementPrivate& = delete;
    auto operator=(ElementPrivate&&) -> ElementPrivate& = delete;

    ~ElementPrivate() final;

private:
    const api::Session& api_;
    const api::session::crypto::Blockchain& blockchain_;
    const crypto::Subaccount parent_;
    const blockchain::Type chain_;
    const VersionNumber version_;
    const crypto::Subchain subchain_;
    const lumvex::crypto::hd::Index index_;
    const EC key_;
    mutable util::shared_guarded<element::Data> data_;

    // Hands the element's patterns to the subaccount. Called without the
    // element's lock.
    auto update_element(util::alloc::Default alloc) const noexcept -> void;
};
}  // namespace lumvex::blockchain::crypto

namespace lumvex::factory
{
using BlockchainElement =
    std::shared_ptr<blockchain::crypto::internal::Element>;

// A new element of a generated or imported key. Throws when the key is not
// valid or has no public key, the subchain is Invalid, or a channel
// subchain (Incoming, Outgoing) has no contact.
auto BlockchainAccountElement(
    const api::Session& api,
    const api::session::crypto::Blockchain& blockchain,
    const blockchain::crypto::Subaccount& parent,
    blockchain::Type chain,
    blockchain::crypto::Subchain subchain,
    lumvex::crypto::hd::Index index,
    const lumvex::crypto::asymmetric::key::EllipticCurve& key,
    const base::Identifier& contact) noexcept(false) -> BlockchainElement;
// A stored element; the contact is read from the record.
auto BlockchainAccountElement(
    const api::Session& api,
    const api::session::crypto::Blockchain& blockchain,
    const blockchain::crypto::Subaccount& parent,
    blockchain::Type chain,
    blockchain::crypto::Subchain subchain,
    const protobuf::BlockchainAddress& record) noexcept(false)
    -> BlockchainElement;
// A stored element with the contact given (payment-code channels).
auto BlockchainAccountElement(
    const api::Session& api,
    const api::session::crypto::Blockchain& blockchain,
    const blockchain::crypto::Subaccount& parent,
    blockchain::Type chain,
    blockchain::crypto::Subchain subchain,
    const protobuf::BlockchainAddress& record,
    const base::Identifier& contact) noexcept(false) -> BlockchainElement;
}  // namespace lumvex::factory
