#include "lumvex/util/Gatekeeper.hpp"

#include <sched.h>
#include <atomic>
#include <cstdint>
#include <future>
#include <memory>
#include <utility>

namespace lumvex
{
struct Ticket::State
{
    // Admitted tickets while open; once shut, -1 minus the tickets still
    // admitted at the time, falling by one as each of them is released.
    std::atomic<std::int32_t> count_{0};
    std::promise<void> promise_{};
    std::shared_future<void> done_{promise_.get_future().share()};
};

Ticket::Ticket(State* gate, bool closed) noexcept
    : gate_(gate)
    , closed_(closed)
{
}

Ticket::Ticket(Ticket&& rhs) noexcept
    : gate_(std::exchange(rhs.gate_, nullptr))
    , closed_(std::exchange(rhs.closed_, true))
{
}

auto Ticket::operator=(Ticket&& rhs) noexcept -> Ticket&
{
    if (this != &rhs) {
        release();
        gate_ = std::exchange(rhs.gate_, nullptr);
        closed_ = std::exchange(rhs.closed_, true);
    }

    return *this;
}

Ticket::operator bool() const noexcept
{
    return closed_ || (nullptr == gate_);
}

auto Ticket::release() noexcept -> void
{
    if ((nullptr != gate_) && (!closed_)) { gate_->count_.fetch_sub(1); }

    gate_ = nullptr;
    closed_ = true;
}

Ticket::~Ticket()
{
    release();
}

Gatekeeper::Gatekeeper() noexcept
    : imp_(std::make_unique<Ticket::State>())
{
}

auto Gatekeeper::get() const noexcept -> Ticket
{
    auto& count = imp_->count_;
    auto value = count.load();

    while (0 <= value) {
        if (count.compare_exchange_weak(value, value + 1)) {
            return Ticket{imp_.get(), false};
        }
    }

    return Ticket{imp_.get(), true};
}

auto Gatekeeper::Shutdown() noexcept -> void
{
    auto& count = imp_->count_;
    auto admitted = count.load();

    while (0 <= admitted) {
        if (count.compare_exchange_weak(admitted, -1)) {
            // Each admitted ticket lowers the count by one as it goes.
            const auto drained = -1 - admitted;

            while (count.load() != drained) { ::sched_yield(); }

            imp_->promise_.set_value();

            return;
        }
    }

    // Another thread shut the gate: wait for it to finish.
    imp_->done_.wait();
}

Gatekeeper::~Gatekeeper()
{
    Shutdown();
}
}  // namespace lumvex
