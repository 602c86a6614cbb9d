#pragma once

// Runs the callbacks that interface models registered for a widget when the
// widget reports a change, and republishes the change for the session's
// subscribers.
//
// A model reports a change by sending, to the session's internal endpoint
// DisplayModelUpdateManager, a message with an empty delimiter frame, the
// 2-byte work type 0x8000 and the widget identifier in its frame form. When
// the widget has callbacks, the manager runs them in registration order on
// its event-loop thread and publishes, on the public endpoint WidgetUpdate,
// the delimiter, work type UIModelUpdated (9) and the same identifier frame.
// A widget without callbacks publishes nothing.

#include <memory>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/display/model/updatemanager/Shared.hpp"

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::display::model
{
class UpdateManager final : public util::pmr::Allocated
{
public:
    auto Register(const base::Identifier& widget, SimpleCallback callback)
        const noexcept -> void;
    auto Clear(const base::Identifier& widget) const noexcept -> void;
    // Asks the client session to run the manager's event loop, on the
    // system allocator; callbacks may be registered before and after. Once
    // only.
    auto Start(const api::session::Client& client) const noexcept -> void;

    // The callbacks, for the event loop that serves this manager.
    [[nodiscard]] auto State() const noexcept
        -> std::shared_ptr<updatemanager::Shared>
    {
        return shared_;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit UpdateManager(allocator_type alloc) noexcept(false);
    UpdateManager() = delete;
    UpdateManager(const UpdateManager&) = delete;
    UpdateManager(UpdateManager&&) = delete;
    auto operator=(const UpdateManager&) -> UpdateManager& = delete;
    auto operator=(UpdateManager&&) -> UpdateManager& = delete;

    ~UpdateManager() final;

private:
    std::shared_ptr<updatemanager::Shared> shared_;
};
}  // namespace lumvex::display::model
