#pragma once

#include <memory>

namespace lumvex
{
class Gatekeeper;

// Admission to work guarded by a Gatekeeper. Test it at the start of every
// guarded operation and give up when it is true: the gate is shut.
class Ticket
{
public:
    // True when the gate refused this ticket, or when it was moved from.
    explicit operator bool() const noexcept;

    Ticket(const Ticket&) = delete;
    Ticket(Ticket&& rhs) noexcept;
    auto operator=(const Ticket&) -> Ticket& = delete;
    auto operator=(Ticket&& rhs) noexcept -> Ticket&;
    // An admitted ticket releases its place in the gate.
    ~Ticket();

private:
    friend Gatekeeper;
    struct State;

    State* gate_{nullptr};
    bool closed_{true};

    Ticket(State* gate, bool closed) noexcept;
    auto release() noexcept -> void;
};

// Admits work until it is shut, then waits for the admitted work to drain.
// Lock-free; never reopens.
class Gatekeeper
{
public:
    // An admitted ticket while the gate is open, a closed one afterwards.
    [[nodiscard]] auto get() const noexcept -> Ticket;
    // Shuts the gate and returns once every admitted ticket is gone. A
    // second caller returns once the first shutdown has completed.
    auto Shutdown() noexcept -> void;

    Gatekeeper() noexcept;
    Gatekeeper(const Gatekeeper&) = delete;
    Gatekeeper(Gatekeeper&&) = delete;
    auto operator=(const Gatekeeper&) -> Gatekeeper& = delete;
    auto operator=(Gatekeeper&&) -> Gatekeeper& = delete;
    // Shuts the gate first.
    ~Gatekeeper();

private:
    std::unique_ptr<Ticket::State> imp_;
};
}  // namespace lumvex
