#pragma once

#include <memory>

namespace lumvex::network::zeromq::internal
{
class Context;
}  // namespace lumvex::network::zeromq::internal

namespace lumvex::util::log
{
// Receives the lines that threads send through the ZeroMQ log back end and
// prints them through the console, one whole line at a time, in arrival
// order. Binds the log sink endpoint while it exists.
class Sink
{
public:
    explicit Sink(const network::zeromq::internal::Context& context) noexcept;
    Sink(const Sink&) = delete;
    Sink(Sink&&) = delete;
    auto operator=(const Sink&) -> Sink& = delete;
    auto operator=(Sink&&) -> Sink& = delete;

    ~Sink();

private:
    struct Imp;

    std::unique_ptr<Imp> imp_;
};
}  // namespace lumvex::util::log
