#pragma once

#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

#include "lumvex/base/activity/AccountEvent.hpp"
#include "lumvex/base/activity/BlockchainEvent.hpp"
#include "lumvex/base/activity/ContactEvent.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/rpc/message/Push.hpp"
#include "lumvex/rpc/message/TaskComplete.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::rpc::message::internal
{
// The interface of every push and, used as it is, the blank push: version 0,
// type error, the lowest instance, no nym, the null events; nothing
// serialises.
class Push : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept(false)
        -> std::unique_ptr<Push, util::pmr::Deleter>;

    [[nodiscard]] virtual auto AccountEvent() const noexcept
        -> const base::activity::AccountEvent&;
    [[nodiscard]] virtual auto BlockchainEvent() const noexcept
        -> const base::activity::BlockchainEvent&;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<Push, util::pmr::Deleter>;
    [[nodiscard]] virtual auto ContactEvent() const noexcept
        -> const base::activity::ContactEvent&;
    [[nodiscard]] virtual auto Instance() const noexcept -> int;
    [[nodiscard]] virtual auto RelevantToNym() const noexcept
        -> std::string_view;
    virtual auto Serialize(protobuf::RPCPush& out) const noexcept -> bool;
    // The RPCPush bytes; false ("serialization error") writes nothing.
    [[nodiscard]] auto Serialize(Writer&& out) const noexcept -> bool;
    [[nodiscard]] virtual auto TaskComplete() const noexcept
        -> const message::TaskComplete&;
    [[nodiscard]] virtual auto Type() const noexcept -> PushType;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Push(allocator_type alloc) noexcept;
    Push(const Push&) = delete;
    Push(Push&&) = delete;
    auto operator=(const Push&) -> Push& = delete;
    auto operator=(Push&&) -> Push& = delete;

    ~Push() override;
};
}  // namespace lumvex::rpc::message::internal

namespace lumvex::rpc::message
{
class PushPrivate final : public internal::Push
{
public:
    [[nodiscard]] auto AccountEvent() const noexcept
        -> const base::activity::AccountEvent& final;
    [[nodiscard]] auto BlockchainEvent() const noexcept
        -> const base::activity::BlockchainEvent& final;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<internal::Push, util::pmr::Deleter> final;
    [[nodiscard]] auto ContactEvent() const noexcept
        -> const base::activity::ContactEvent& final;
    [[nodiscard]] auto Instance() const noexcept -> int final;
    [[nodiscard]] auto RelevantToNym() const noexcept -> std::string_view final;
    using internal::Push::Serialize;
    auto Serialize(protobuf::RPCPush& out) const noexcept -> bool final;
    [[nodiscard]] auto TaskComplete() const noexcept
        -> const message::TaskComplete& final;
    [[nodiscard]] auto Type() const noexcept -> PushType final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Throws std::invalid_argument when the fields present do not fit the
    // type.
    PushPrivate(
        VersionNumber version,
        int instance,
        PushType type,
        std::optional<std::string_view> nym,
        std::optional<base::activity::AccountEvent> account,
        std::optional<base::activity::BlockchainEvent> blockchain,
        std::optional<base::activity::ContactEvent> contact,
        std::optional<message::TaskComplete> task,
        allocator_type alloc) noexcept(false);
    // From a checked record; the same type rules.
    PushPrivate(
        const protobuf::RPCPush& in,
        util::alloc::Strategy& strategy,
        allocator_type alloc) noexcept(false);
    PushPrivate(const PushPrivate& rhs, allocator_type alloc) noexcept(false);
    PushPrivate(const PushPrivate&) = delete;
    PushPrivate(PushPrivate&&) = delete;
    auto operator=(const PushPrivate&) -> PushPrivate& = delete;
    auto operator=(PushPrivate&&) -> PushPrivate& = delete;

    ~PushPrivate() final;

private:
    const VersionNumber version_;
    const int instance_;
    const PushType type_;
    const std::optional<std::pmr::string> nym_;
    const std::optional<base::activity::AccountEvent> account_;
    const std::optional<base::activity::BlockchainEvent> blockchain_;
    const std::optional<base::activity::ContactEvent> contact_;
    const std::optional<message::TaskComplete> task_;

    auto check() const noexcept(false) -> void;
};
}  // namespace lumvex::rpc::message
