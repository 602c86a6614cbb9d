#pragma once

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::rpc::message::internal
{
class HumanReadable final : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept(false)
        -> std::unique_ptr<HumanReadable, util::pmr::Deleter>;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<HumanReadable, util::pmr::Deleter>;
    [[nodiscard]] auto Recipients() const noexcept -> Identifiers;
    [[nodiscard]] auto Sender() const noexcept -> std::string_view;
    // Appends to what out holds already; never fails.
    auto Serialize(protobuf::RPCSendMessage& out) const noexcept(false) -> bool;
    [[nodiscard]] auto Text() const noexcept -> std::string_view;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber
    {
        return version_;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    HumanReadable(
        Identifier sender,
        Identifiers recipients,
        std::string_view text,
        VersionNumber version,
        allocator_type alloc) noexcept(false);
    HumanReadable(
        const protobuf::RPCSendMessage& in,
        allocator_type alloc) noexcept(false);
    HumanReadable(const HumanReadable& rhs, allocator_type alloc) noexcept(
        false);
    HumanReadable(const HumanReadable&) = delete;
    HumanReadable(HumanReadable&&) = delete;
    auto operator=(const HumanReadable&) -> HumanReadable& = delete;
    auto operator=(HumanReadable&&) -> HumanReadable& = delete;

    ~HumanReadable() final;

private:
    VersionNumber version_;
    std::pmr::string sender_;
    std::pmr::vector<std::pmr::string> recipients_;
    // One view per recipient, at the same position.
    std::pmr::vector<std::string_view> recipient_views_;
    std::pmr::string text_;

    auto make_views() noexcept(false) -> void;
};
}  // namespace lumvex::rpc::message::internal
