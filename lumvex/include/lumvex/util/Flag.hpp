#pragma once

#include <memory>

namespace lumvex
{
// A thread-safe boolean whose setters report whether they changed it. All
// accesses are sequentially consistent.
class Flag
{
public:
    // A new flag holding initial.
    static auto Factory(bool initial) noexcept -> std::unique_ptr<Flag>;

    // The current value.
    virtual explicit operator bool() const noexcept = 0;
    // Clears the flag; true when it was set (the call changed it).
    virtual auto Off() noexcept -> bool = 0;
    // Sets the flag; true when it was clear (the call changed it).
    virtual auto On() noexcept -> bool = 0;
    // Stores value; returns the previous value.
    virtual auto Set(bool value) noexcept -> bool = 0;
    // Flips the value atomically; returns the value before the flip.
    virtual auto Toggle() noexcept -> bool = 0;

    Flag(const Flag&) = delete;
    Flag(Flag&&) = delete;
    auto operator=(const Flag&) -> Flag& = delete;
    auto operator=(Flag&&) -> Flag& = delete;
    virtual ~Flag() = default;

    // A new flag holding the current value.
    [[nodiscard]] virtual auto clone() const noexcept
        -> std::unique_ptr<Flag> = 0;

protected:
    Flag() noexcept = default;
};
}  // namespace lumvex
