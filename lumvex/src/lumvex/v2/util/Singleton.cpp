#include "lumvex/v2/util/Singleton.internal.hpp"

#include <utility>

#include "lumvex/util/Expects.hpp"

namespace lumvex::util
{
Singleton::Handle::Handle(
    std::shared_ptr<Singleton> parent,
    const std::unique_lock<std::mutex>& lock) noexcept
    : parent_(std::move(parent))
{
    Expects(
        (nullptr != parent_) && lock.owns_lock() &&
        (lock.mutex() == &parent_->lock_) && (false == parent_->locked_));
}

Singleton::Handle::Handle(Handle&& rhs) noexcept
    : parent_(std::move(rhs.parent_))
{
}

Singleton::Handle::~Handle()
{
    if (!parent_) { return; }

    {
        auto lock = std::unique_lock{parent_->lock_};

        Expects(parent_->locked_);

        parent_->locked_ = false;
    }

    parent_->cv_.notify_one();
    parent_.reset();
}

auto Singleton::Factory() noexcept -> std::shared_ptr<Singleton>
{
    return std::shared_ptr<Singleton>{new Singleton{}};
}

auto Singleton::Lock() noexcept(false) -> Handle
{
    auto self = shared_from_this();
    auto lock = std::unique_lock{lock_};
    cv_.wait(lock, [this] { return !locked_; });
    auto out = Handle{std::move(self), lock};
    locked_ = true;

    return out;
}

Singleton::~Singleton()
{
    // No Handle can outlive its Singleton (it holds a shared pointer to
    // it), so a set flag here is a broken invariant.
    Expects(false == locked_);
}
}  // namespace lumvex::util
