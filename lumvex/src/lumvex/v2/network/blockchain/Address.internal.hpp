#pragma once

// What a peer address implementation answers. This class is also the blank
// address: null id, chain 0, port 0, no bytes, key, cookie or text, both
// times at the epoch, no services, never valid; every change is ignored.

#include <chrono>
#include <memory_resource>
#include <set>
#include <string>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/network/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::network::zeromq
{
class Message;
}  // namespace lumvex::network::zeromq

namespace lumvex::network::blockchain::internal
{
class Address : public util::pmr::Allocated
{
public:
    using Time = std::chrono::
        time_point<std::chrono::system_clock, std::chrono::microseconds>;
    using Service = txo::Service;
    using ServiceSet = std::set<Service>;

    // A blank on alloc.
    static auto Blank(allocator_type alloc) noexcept(false) -> Address*;

    [[nodiscard]] virtual auto Bytes() const noexcept -> base::ByteArray;
    [[nodiscard]] virtual auto Chain() const noexcept
        -> lumvex::blockchain::Type;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> Address*;
    [[nodiscard]] virtual auto Cookie() const noexcept -> ReadView;
    [[nodiscard]] virtual auto Display(allocator_type alloc) const
        noexcept(false) -> std::pmr::string;
    [[nodiscard]] virtual auto ID() const noexcept -> const base::Identifier&;
    [[nodiscard]] virtual auto Incoming() const noexcept -> bool;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto Key() const noexcept -> ReadView;
    [[nodiscard]] virtual auto LastConnected() const noexcept -> Time;
    [[nodiscard]] virtual auto Port() const noexcept -> std::uint16_t;
    [[nodiscard]] virtual auto PreviousLastConnected() const noexcept -> Time;
    [[nodiscard]] virtual auto PreviousServices() const noexcept -> ServiceSet;
    virtual auto Serialize(zeromq::Message& out) const noexcept -> bool;
    virtual auto Serialize(Writer&& out) const noexcept -> bool;
    [[nodiscard]] virtual auto Services() const noexcept -> ServiceSet;
    [[nodiscard]] virtual auto Style() const noexcept -> Protocol;
    [[nodiscard]] virtual auto Subtype() const noexcept -> Transport;
    [[nodiscard]] virtual auto Type() const noexcept -> Transport;
    virtual auto AddService(Service service) noexcept -> void;
    virtual auto RemoveService(Service service) noexcept -> void;
    virtual auto SetIncoming(bool value) noexcept -> void;
    virtual auto SetLastConnected(Time time) noexcept -> void;
    virtual auto SetServices(const ServiceSet& services) noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Address(allocator_type alloc) noexcept;
    Address() = delete;
    Address(const Address& rhs, allocator_type alloc) noexcept;
    Address(Address&&) = delete;
    auto operator=(const Address&) -> Address& = delete;
    auto operator=(Address&&) -> Address& = delete;

    ~Address() override;
};
}  // namespace lumvex::network::blockchain::internal
