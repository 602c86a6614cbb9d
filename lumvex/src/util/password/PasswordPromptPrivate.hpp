#pragma once

#include <string>
#include <string_view>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Allocator.hpp"
#include "util/password/PasswordPrompt.internal.hpp"

namespace lumvex
{
class PasswordPromptPrivate final : public internal::PasswordPrompt,
                                    public util::pmr::Allocated
{
public:
    [[nodiscard]] auto API() const noexcept -> api::Session const& final
    {
        return api_;
    }
    [[nodiscard]] auto GetDisplayString() const noexcept -> std::string_view
    {
        return display_;
    }
    [[nodiscard]] auto Password() const noexcept -> base::Secret const& final
    {
        return password_;
    }
    auto ClearPassword() noexcept -> bool final;
    auto SetPassword(base::Secret const& password) noexcept -> bool final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // The password starts empty.
    PasswordPromptPrivate(
        api::Session const& api,
        std::string_view display,
        allocator_type alloc) noexcept(false);
    PasswordPromptPrivate(
        PasswordPromptPrivate const& rhs,
        allocator_type alloc) noexcept(false);
    PasswordPromptPrivate(PasswordPromptPrivate const&) = delete;
    PasswordPromptPrivate(PasswordPromptPrivate&&) = delete;
    auto operator=(PasswordPromptPrivate const&)
        -> PasswordPromptPrivate& = delete;
    auto operator=(PasswordPromptPrivate&&) -> PasswordPromptPrivate& = delete;
    ~PasswordPromptPrivate() final;

private:
    api::Session const& api_;
    std::pmr::string display_;
    base::Secret password_;
};
}  // namespace lumvex
