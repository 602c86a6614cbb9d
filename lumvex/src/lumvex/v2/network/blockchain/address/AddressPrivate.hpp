#pragma once

// A peer address built from parts or from a BlockchainPeerAddress record.
// Validated when it is built; afterwards only the services, the incoming
// flag and the last-connected time change, and a copy keeps the id without
// validating again. No lock: a shared address is read, not changed.

#include <cstdint>
#include <memory_resource>
#include <string>

#include "lumvex/v2/network/blockchain/Address.internal.hpp"

namespace lumvex::api
{
class Crypto;
class Factory;
}  // namespace lumvex::api

namespace lumvex::protobuf
{
class BlockchainPeerAddress;
}  // namespace lumvex::protobuf

namespace lumvex::network::blockchain
{
class AddressPrivate final : public internal::Address
{
public:
    using VersionNumber = std::uint32_t;

    [[nodiscard]] auto Bytes() const noexcept -> base::ByteArray final;
    [[nodiscard]] auto Chain() const noexcept -> lumvex::blockchain::Type final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> internal::Address* final;
    [[nodiscard]] auto Cookie() const noexcept -> ReadView final;
    [[nodiscard]] auto Display(allocator_type alloc) const noexcept(false)
        -> std::pmr::string final;
    [[nodiscard]] auto ID() const noexcept -> const base::Identifier& final;
    [[nodiscard]] auto Incoming() const noexcept -> bool final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto Key() const noexcept -> ReadView final;
    [[nodiscard]] auto LastConnected() const noexcept -> Time final;
    [[nodiscard]] auto Port() const noexcept -> std::uint16_t final;
    [[nodiscard]] auto PreviousLastConnected() const noexcept -> Time final;
    [[nodiscard]] auto PreviousServices() const noexcept -> ServiceSet final;
    // Fills out with the record form, the id as its Base58 text. False, with
    // an error line, when the last-connected time lies before the epoch,
    // which the record's unsigned seconds cannot hold.
    auto Serialize(protobuf::BlockchainPeerAddress& out) const noexcept(false)
        -> bool;
    auto Serialize(zeromq::Message& out) const noexcept -> bool final;
    auto Serialize(Writer&& out) const noexcept -> bool final;
    [[nodiscard]] auto Services() const noexcept -> ServiceSet final;
    [[nodiscard]] auto Style() const noexcept -> Protocol final;
    [[nodiscard]] auto Subtype() const noexcept -> Transport final;
    [[nodiscard]] auto Type() const noexcept -> Transport final;
    auto AddService(Service service) noexcept -> void final;
    auto RemoveService(Service service) noexcept -> void final;
    auto SetIncoming(bool value) noexcept -> void final;
    auto SetLastConnected(Time time) noexcept -> void final;
    auto SetServices(const ServiceSet& services) noexcept -> void final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Throws std::runtime_error with the reason when the given fields do
    // not make an address (see Address.factory.cpp).
    AddressPrivate(
        const api::Crypto& crypto,
        const api::Factory& factory,
        VersionNumber version,
        Protocol protocol,
        Transport network,
        Transport subtype,
        ReadView key,
        ReadView bytes,
        std::uint16_t port,
        lumvex::blockchain::Type chain,
        Time lastConnected,
        const ServiceSet& services,
        bool incoming,
        ReadView cookie,
        allocator_type alloc) noexcept(false);
    AddressPrivate(const AddressPrivate& rhs, allocator_type alloc) noexcept(
        false);
    AddressPrivate() = delete;
    AddressPrivate(AddressPrivate&&) = delete;
    auto operator=(const AddressPrivate&) -> AddressPrivate& = delete;
    auto operator=(AddressPrivate&&) -> AddressPrivate& = delete;

    ~AddressPrivate() final;

private:
    const api::Crypto& crypto_;
    const VersionNumber version_;
    const base::Identifier id_;
    const Protocol protocol_;
    const Transport network_;
    const Transport subtype_;
    const std::pmr::string key_;
    const std::pmr::string bytes_;
    const std::uint16_t port_;
    const lumvex::blockchain::Type chain_;
    const Time previous_last_connected_;
    const ServiceSet previous_services_;
    const std::pmr::string cookie_;
    bool incoming_;
    Time last_connected_;
    ServiceSet services_;

    static auto calculate_id(
        const api::Factory& factory,
        VersionNumber version,
        Protocol protocol,
        Transport network,
        Transport subtype,
        ReadView key,
        ReadView bytes,
        std::uint16_t port,
        lumvex::blockchain::Type chain,
        allocator_type alloc) noexcept(false) -> base::Identifier;
    static auto validate(
        Transport network,
        Transport subtype,
        ReadView key,
        ReadView bytes,
        bool incoming) noexcept(false) -> void;

    auto display(Transport kind, std::pmr::string& out) const noexcept(false)
        -> bool;
};
}  // namespace lumvex::network::blockchain
