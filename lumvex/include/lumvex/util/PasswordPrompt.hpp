#pragma once

#include <string_view>

#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
namespace internal
{
class PasswordPrompt;
}  // namespace internal

class PasswordPromptPrivate;

// Carried by every operation that may decrypt or encrypt key material: the
// text that tells the user why a password is wanted, the session that made
// it, and room for the password once one is known. Used by one thread at a
// time; copies made with an allocator travel to other threads.
class PasswordPrompt final : public util::pmr::Allocated
{
public:
    // The text shown to the user.
    [[nodiscard]] auto GetDisplayString() const noexcept -> std::string_view;
    [[nodiscard]] auto Internal() const noexcept
        -> const internal::PasswordPrompt&;
    [[nodiscard]] auto Internal() noexcept -> internal::PasswordPrompt&;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Adopts imp, which must live on its own allocator; null ends the
    // process.
    explicit PasswordPrompt(PasswordPromptPrivate* imp) noexcept;
    // A new implementation on alloc with the same session, text and
    // password.
    PasswordPrompt(const PasswordPrompt& rhs, allocator_type alloc) noexcept;
    // Leaves rhs without an implementation; moving from such a prompt ends
    // the process.
    PasswordPrompt(PasswordPrompt&& rhs) noexcept;
    PasswordPrompt(const PasswordPrompt&) = delete;
    auto operator=(const PasswordPrompt&) -> PasswordPrompt& = delete;
    auto operator=(PasswordPrompt&&) -> PasswordPrompt& = delete;
    ~PasswordPrompt() final;

private:
    util::pmr::unique_ptr<PasswordPromptPrivate> imp_;
};
}  // namespace lumvex
