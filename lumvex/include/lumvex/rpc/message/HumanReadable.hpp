#pragma once

// One text message a client asks the wallet to send: the sending nym, the
// contacts who receive it, and the text.

#include <memory>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::rpc::message
{
namespace internal
{
class HumanReadable;
}  // namespace internal

class HumanReadable : public util::pmr::Allocated
{
public:
    [[nodiscard]] auto Internal() const noexcept
        -> const internal::HumanReadable&;
    // In the order given, duplicates included.
    [[nodiscard]] auto Recipients() const noexcept -> Identifiers;
    [[nodiscard]] auto Sender() const noexcept -> std::string_view;
    [[nodiscard]] auto Text() const noexcept -> std::string_view;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Both allocators must compare equal.
    auto swap(HumanReadable& rhs) noexcept -> void;

    HumanReadable(
        Identifier sender,
        Identifiers recipients,
        std::string_view text,
        VersionNumber version = 1,
        allocator_type alloc = {}) noexcept(false);
    // Takes imp over when it lives on alloc's resource, else holds a copy on
    // alloc; a null imp ends the process.
    HumanReadable(
        std::unique_ptr<internal::HumanReadable, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    HumanReadable(const HumanReadable& rhs, allocator_type alloc = {}) noexcept(
        false);
    // rhs becomes blank.
    HumanReadable(HumanReadable&& rhs) noexcept(false);
    HumanReadable(HumanReadable&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const HumanReadable& rhs) noexcept(false) -> HumanReadable&;
    // Swaps between equal allocators, copies otherwise.
    auto operator=(HumanReadable&& rhs) noexcept(false) -> HumanReadable&;

    ~HumanReadable() override;

private:
    std::unique_ptr<internal::HumanReadable, util::pmr::Deleter> imp_;
};
}  // namespace lumvex::rpc::message
