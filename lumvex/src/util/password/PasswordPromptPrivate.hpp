#pragma once

#include <string>
#include <string_view>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Allocator.hpp"
#include "util/password/PasswordPrompt.internal.hpp"

namespace lumvex
{
class PasswordPromptPrivate final
    : public internal::PasswordPrompt
    , public util::pmr::Allocated
{
public:
    [[nodiscard]] auto API() const noexcept -> const api::Session& final
    {
        return api_;
    }
    [[nodiscard]] auto GetDisplayString() const noexcept -> std::string_view
    {
        return display_;
    }
    [[nodiscard]] auto Password() const noexcept -> const base::Secret& final
    {
        return password_;
    }
    auto ClearPassword() noexcept -> bool final;
    auto SetPassword(const base::Secret& password) noexcept -> bool final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // The password starts empty.
    PasswordPromptPrivate(
        const api::Session& api,
        std::string_view display,
        allocator_type alloc) noexcept(false);
    PasswordPromptPrivate(
        const PasswordPromptPrivate& rhs,
        allocator_type alloc) noexcept(false);
    PasswordPromptPrivate(const PasswordPromptPrivate&) = delete;
    PasswordPromptPrivate(PasswordPromptPrivate&&) = delete;
    auto operator=(const PasswordPromptPrivate&)
        -> PasswordPromptPrivate& = delete;
    auto operator=(PasswordPromptPrivate&&) -> PasswordPromptPrivate& = delete;
    ~PasswordPromptPrivate() final;

private:
    const api::Session& api_;
    std::pmr::string display_;
    base::Secret password_;
};
}  // namespace lumvex
