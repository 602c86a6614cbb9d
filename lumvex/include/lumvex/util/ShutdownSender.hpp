#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace lumvex::util
{
class ShutdownSenderPrivate;

// Publishes the shutdown message on an in-process endpoint and repeats it
// every second until it is destroyed, so that every listener hears it, also
// one that connects late. Destroying a sender that was never activated
// sends the message once.
class ShutdownSender
{
public:
    const std::string endpoint_;

    // Starts the broadcast; later calls send once more.
    auto Activate() const noexcept -> void;
    [[nodiscard]] auto Activated() const noexcept -> bool;

    // imp is bound to endpoint already (ShutdownSenderPrivate::Factory).
    ShutdownSender(
        std::string_view endpoint,
        std::shared_ptr<ShutdownSenderPrivate> imp) noexcept;
    ShutdownSender(const ShutdownSender&) = delete;
    ShutdownSender(ShutdownSender&&) = delete;
    auto operator=(const ShutdownSender&) -> ShutdownSender& = delete;
    auto operator=(ShutdownSender&&) -> ShutdownSender& = delete;
    ~ShutdownSender();

private:
    std::shared_ptr<ShutdownSenderPrivate> imp_;
};
}  // namespace lumvex::util
