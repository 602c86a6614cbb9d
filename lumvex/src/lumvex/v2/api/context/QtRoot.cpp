#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/context/Environment.hpp"

namespace lumvex::api::context
{
namespace
{
using namespace std::literals;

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

// Qt moves an object only from the thread it lives in ("push"), or, when it
// lives in none, to the calling thread. An object that lives in another
// thread is pushed by that thread, through its event loop.
auto move_to(QObject& object, QThread* target) noexcept -> void
{
    auto* const current = QThread::currentThread();
    auto* const owner = object.thread();

    if (owner == target) { return; }

    if (owner == current) {
        object.moveToThread(target);

        return;
    }

    if (nullptr == owner) {
        // Taken into this thread first, from where it may go anywhere.
        object.moveToThread(current);
        object.moveToThread(target);

        return;
    }

    auto done = std::make_shared<std::promise<void>>();
    auto moved = done->get_future();
    auto* const pointer = &object;
    QMetaObject::invokeMethod(
        pointer,
        [pointer, target, done] {
            pointer->moveToThread(target);
            done->set_value();
        },
        Qt::QueuedConnection);

    if (std::future_status::ready != moved.wait_for(10s)) {
        util::LogError()(LVX_LOC)(
            "the Qt root object stays in its thread, which does not run an "
            "event loop")
            .Flush();
    }
}
}  // namespace

auto QtRootObject(QObject* parent, QObject* fallback) noexcept -> QObject*
{
    auto& shared = root();
    auto lock = std::lock_guard{shared.lock_};

    if (shared.deleted_) { return nullptr; }

    if (!shared.object_) {
        shared.object_ = std::make_unique<QObject>();
        // In no thread until someone asks for it with a parent: the thread
        // that happened to make it (often one without an event loop) could
        // never hand it over.
        shared.object_->moveToThread(nullptr);
    }

    auto* object = shared.object_.get();

    if (nullptr == parent) { parent = fallback; }

    if (nullptr == parent) { return object; }

    move_to(*object, parent->thread());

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
