#include "lumvex/network/zeromq/ListenCallback.hpp"

#include <mutex>

namespace lumvex::network::zeromq::implementation
{
namespace
{
auto null_function() noexcept -> ReceiveCallback
{
    return [](Message&&) {};
}
}  // namespace

class ListenCallback final : virtual public zeromq::ListenCallback
{
public:
    auto Deactivate() const noexcept -> void final
    {
        const_cast<ListenCallback*>(this)->Replace({});
    }
    auto Process(Message&& message) const noexcept(false) -> void final
    {
        // Held for the whole delivery so Replace can wait for it; recursive
        // so the function may replace itself.
        auto execute = std::lock_guard{execute_lock_};
        // A shared copy: the function may replace itself while it runs.
        // Replace also holds the execute lock, so no other thread writes
        // function_ now and the copy needs no lock of its own.
        auto function = function_;
        (*function)(std::move(message));
    }
    auto Replace(ReceiveCallback callback) noexcept -> void final
    {
        auto execute = std::lock_guard{execute_lock_};
        auto lock = std::lock_guard{function_lock_};
        function_ = make(std::move(callback));
    }

    auto clone() const noexcept -> std::unique_ptr<zeromq::ListenCallback> final
    {
        auto lock = std::lock_guard{function_lock_};

        return std::make_unique<ListenCallback>(*function_);
    }

    explicit ListenCallback(ReceiveCallback callback) noexcept
        : function_(make(std::move(callback)))
    {
    }

    ~ListenCallback() final = default;

private:
    // serialises deliveries against each other and against Replace
    mutable std::recursive_mutex execute_lock_{};
    // guards function_ against clone(); Replace holds it and the execute
    // lock, Process only the execute lock
    mutable std::mutex function_lock_{};
    std::shared_ptr<const ReceiveCallback> function_;

    static auto make(ReceiveCallback&& callback) noexcept
        -> std::shared_ptr<const ReceiveCallback>
    {
        return std::make_shared<const ReceiveCallback>(
            callback ? std::move(callback) : null_function());
    }
};
}  // namespace lumvex::network::zeromq::implementation

namespace lumvex::network::zeromq
{
auto ListenCallback::Factory(ReceiveCallback callback) noexcept
    -> std::unique_ptr<ListenCallback>
{
    return std::make_unique<implementation::ListenCallback>(
        std::move(callback));
}

auto ListenCallback::Factory() noexcept -> std::unique_ptr<ListenCallback>
{
    return Factory({});
}
}  // namespace lumvex::network::zeromq
