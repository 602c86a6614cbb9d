#pragma once

// Scoped write access to an object owned by someone else. The owner hands
// out an editor; while it lives the caller reaches the object through it,
// and when it ends the owner's save callback runs, then the optional finish
// callback. The locking form takes the owner's lock at construction and
// holds it until the save callback has run, so that edits of one owner are
// serialised and the owner saves under the same lock.

#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <utility>

#include "lumvex/util/Logger.hpp"

namespace lumvex::util
{
namespace editor
{
[[noreturn]] inline auto fail(const std::exception_ptr& error) noexcept -> void
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogAbort()(LVX_LOC)(e.what()).Abort();
    } catch (...) {
        LogAbort()(LVX_LOC)("unknown exception").Abort();
    }
}
}  // namespace editor

template <typename ChildType, typename LockType = std::mutex>
class Editor
{
public:
    using Lock = std::unique_lock<LockType>;
    using LockedSave = std::function<void(ChildType*, Lock&)>;
    using UnlockedSave = std::function<void(ChildType*)>;
    using Finish = std::function<void(const ChildType*)>;

    auto get() noexcept -> ChildType& { return *object_; }
    auto operator->() noexcept -> ChildType* { return object_; }
    auto operator*() noexcept -> ChildType& { return *object_; }

    // Takes the lock on locker at once. A null object is an assertion
    // failure.
    Editor(
        LockType& locker,
        ChildType* object,
        LockedSave save,
        Finish finish = {}) noexcept
        : object_(object)
        , locked_save_(std::move(save))
        , unlocked_save_()
        , finish_(std::move(finish))
        , lock_(std::in_place, locker)
    {
        check();
    }
    // The form without a lock.
    Editor(ChildType* object, UnlockedSave save, Finish finish = {}) noexcept
        : object_(object)
        , locked_save_()
        , unlocked_save_(std::move(save))
        , finish_(std::move(finish))
        , lock_(std::nullopt)
    {
        check();
    }
    Editor(Editor&& rhs) noexcept
        : object_(std::exchange(rhs.object_, nullptr))
        , locked_save_(std::move(rhs.locked_save_))
        , unlocked_save_(std::move(rhs.unlocked_save_))
        , finish_(std::move(rhs.finish_))
        , lock_(std::move(rhs.lock_))
    {
        rhs.lock_.reset();
    }
    Editor(const Editor&) = delete;
    auto operator=(const Editor&) -> Editor& = delete;
    auto operator=(Editor&&) -> Editor& = delete;

    ~Editor()
    {
        if (nullptr == object_) { return; }

        try {
            if (lock_.has_value()) {
                locked_save_(object_, *lock_);
                lock_->unlock();
            } else {
                unlocked_save_(object_);
            }

            if (finish_) { finish_(object_); }
        } catch (...) {
            editor::fail(std::current_exception());
        }
    }

private:
    ChildType* object_;
    LockedSave locked_save_;
    UnlockedSave unlocked_save_;
    Finish finish_;
    std::optional<Lock> lock_;

    auto check() const noexcept -> void
    {
        if (nullptr == object_) {
            LogAbort()(LVX_LOC)("assertion failure").Abort();
        }
    }
};
}  // namespace lumvex::util
