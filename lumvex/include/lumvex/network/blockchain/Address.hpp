#pragma once

// The endpoint of a block-chain peer: its protocol family, how it is reached
// (the transport, and under zmq the transport underneath), the address
// bytes, the port, the chain, the remote CurveZMQ key, the services it
// offers, when it was last connected and whether the connection came in.
//
// The identifier is computed from the endpoint when the address is built:
// services, times, the incoming flag and the creator's cookie take no part
// in it, so one endpoint keeps one id. Addresses compare by id.
//
// A handle on one implementation; the blank address (IsValid() false, null
// id) is what factories give for input they refuse.

#include <compare>
#include <memory_resource>
#include <string>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::network::blockchain::internal
{
class Address;
}  // namespace lumvex::network::blockchain::internal

namespace lumvex::network::zeromq
{
class Message;
}  // namespace lumvex::network::zeromq

namespace lumvex::network::blockchain
{
class Address : virtual public util::alloc::Aware
{
public:
    [[nodiscard]] auto Bytes() const noexcept -> base::ByteArray;
    // The endpoint as text, with ":" and the port (see the implementation).
    [[nodiscard]] auto Display(allocator_type alloc = {}) const noexcept(false)
        -> std::pmr::string;
    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Address&;
    [[nodiscard]] auto Internal() noexcept -> internal::Address&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // Appends one frame holding the BlockchainPeerAddress record; false for
    // the blank address.
    auto Serialize(network::zeromq::Message& out) const noexcept -> bool;
    // Writes the serialised BlockchainPeerAddress record; false for the
    // blank address and when the write fails.
    auto Serialize(Writer&& out) const noexcept -> bool;
    // Exchanges the implementations; both must sit on equal memory
    // resources, otherwise the process ends.
    auto swap(Address& rhs) noexcept -> void;

    // Takes imp over (cloned onto alloc when it lives on another resource);
    // a null imp ends the process.
    Address(internal::Address* imp, allocator_type alloc) noexcept(false);
    // A blank address on alloc.
    explicit Address(allocator_type alloc = {}) noexcept(false);
    Address(const Address& rhs, allocator_type alloc = {}) noexcept(false);
    // Takes the implementation over; rhs is left blank.
    Address(Address&& rhs) noexcept(false);
    // Takes the implementation over when the resources are equal, else
    // copies it onto alloc.
    Address(Address&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Address& rhs) noexcept(false) -> Address&;
    auto operator=(Address&& rhs) noexcept(false) -> Address&;

    ~Address() override;

private:
    util::pmr::unique_ptr<internal::Address> imp_;
};

// By identifier: equal ids are equal addresses.
auto operator==(const Address& lhs, const Address& rhs) noexcept -> bool;
auto operator<=>(const Address& lhs, const Address& rhs) noexcept
    -> std::strong_ordering;
auto swap(Address& lhs, Address& rhs) noexcept -> void;
}  // namespace lumvex::network::blockchain
