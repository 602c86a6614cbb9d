#include <QObject>
#include <QThread>

#include <memory>
#include <mutex>

#include "lumvex/v2/api/context/Environment.hpp"

namespace lumvex::api::context
{
namespace
{
struct Root
{
    std::mutex lock_{};  // guards object_, deleted_
    // Deleted at exit when the library never shut down.
    std::unique_ptr<QObject> object_{};
    bool deleted_{false};
};

auto root() noexcept -> Root&
{
    static auto out = Root{};

    return out;
}
}  // namespace

auto QtRootObject(QObject* parent, QObject* fallback) noexcept -> QObject*
{
    auto& shared = root();
    auto lock = std::lock_guard{shared.lock_};

    if (shared.deleted_) { return nullptr; }

    if (!shared.object_) { shared.object_ = std::make_unique<QObject>(); }

    auto* object = shared.object_.get();

    if (nullptr == parent) { parent = fallback; }

    if (nullptr == parent) { return object; }

    if (object->thread() != parent->thread()) {
        object->moveToThread(parent->thread());
    }

    return object;
}

auto ShutdownQt() noexcept -> void
{
    auto& shared = root();
    auto lock = std::lock_guard{shared.lock_};
    shared.object_.reset();
    shared.deleted_ = true;
}
}  // namespace lumvex::api::context
