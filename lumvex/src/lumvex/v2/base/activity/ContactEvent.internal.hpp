#pragma once

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/activity/ContactEvent.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::activity::internal
{
using VersionNumber = std::uint32_t;
using Time = util::Time;

// The interface of the record and, used as it is, its blank form: empty
// texts, null amounts, 0, the epoch; nothing serialises.
class ContactEvent : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept(false)
        -> std::unique_ptr<ContactEvent, util::pmr::Deleter>;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<ContactEvent, util::pmr::Deleter>;
    [[nodiscard]] virtual auto AccountEvent() const noexcept
        -> const activity::AccountEvent&;
    [[nodiscard]] virtual auto AccountID() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto ContactID() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Message() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Timestamp() const noexcept -> Time;
    [[nodiscard]] virtual auto Type() const noexcept -> ContactEventType;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    // Fills out; false (with an error line) when it cannot.
    virtual auto Serialize(protobuf::ContactEvent& out) const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit ContactEvent(allocator_type alloc) noexcept;
    ContactEvent(const ContactEvent&) = delete;
    ContactEvent(ContactEvent&&) = delete;
    auto operator=(const ContactEvent&) -> ContactEvent& = delete;
    auto operator=(ContactEvent&&) -> ContactEvent& = delete;

    ~ContactEvent() override;
};
}  // namespace lumvex::base::activity::internal

namespace lumvex::base::activity
{
class ContactEventPrivate final : public internal::ContactEvent
{
public:
    using VersionNumber = internal::VersionNumber;
    using Time = internal::Time;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<internal::ContactEvent, util::pmr::Deleter> final;
    [[nodiscard]] auto AccountEvent() const noexcept
        -> const activity::AccountEvent& final;
    [[nodiscard]] auto AccountID() const noexcept -> std::string_view final;
    [[nodiscard]] auto ContactID() const noexcept -> std::string_view final;
    [[nodiscard]] auto Message() const noexcept -> std::string_view final;
    [[nodiscard]] auto Timestamp() const noexcept -> Time final;
    [[nodiscard]] auto Type() const noexcept -> ContactEventType final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final;
    auto Serialize(protobuf::ContactEvent& out) const noexcept -> bool final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    ContactEventPrivate(
        VersionNumber version,
        std::string_view contact,
        ContactEventType type,
        std::string_view account,
        Time time,
        std::string_view message,
        activity::AccountEvent event,
        allocator_type alloc) noexcept(false);
    // From a checked record and its account event, read apart; throws on a
    // negative time stamp.
    ContactEventPrivate(
        const protobuf::ContactEvent& in,
        activity::AccountEvent event,
        allocator_type alloc) noexcept(false);
    ContactEventPrivate(
        const ContactEventPrivate& rhs,
        allocator_type alloc) noexcept(false);
    ContactEventPrivate(const ContactEventPrivate&) = delete;
    ContactEventPrivate(ContactEventPrivate&&) = delete;
    auto operator=(const ContactEventPrivate&) -> ContactEventPrivate& = delete;
    auto operator=(ContactEventPrivate&&) -> ContactEventPrivate& = delete;

    ~ContactEventPrivate() final;

private:
    const VersionNumber version_;
    const std::pmr::string contact_;
    const ContactEventType type_;
    const std::pmr::string account_;
    const Time time_;
    const std::pmr::string message_;
    const activity::AccountEvent event_;
};
}  // namespace lumvex::base::activity
