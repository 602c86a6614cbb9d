#pragma once

#include <string_view>

#include "lumvex/util/PasswordCallback.hpp"

namespace kestrio::common
{
class App;

// Answers the core library's password requests through the application
// object, on the thread that asks.
class PasswordCallback final : public lumvex::util::PasswordCallback
{
public:
    auto RunOne(
        lumvex::base::Secret& output,
        std::string_view prompt,
        std::string_view key) const noexcept -> void final;
    auto RunTwo(
        lumvex::base::Secret& output,
        std::string_view prompt,
        std::string_view key) const noexcept -> void final;

    explicit PasswordCallback(App& app) noexcept;
    PasswordCallback(const PasswordCallback&) = delete;
    PasswordCallback(PasswordCallback&&) = delete;
    auto operator=(const PasswordCallback&) -> PasswordCallback& = delete;
    auto operator=(PasswordCallback&&) -> PasswordCallback& = delete;

    ~PasswordCallback() final;

private:
    App& app_;
};
}  // namespace kestrio::common
