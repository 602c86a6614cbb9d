#pragma once

// A thread pool running one Boost.Asio io_context: the part of the
// asynchronous-I/O service that timers need. The network services build two
// of them and share them by pointer.

#include <cstdint>
#include <memory>
#include <string_view>

namespace boost::asio
{
class io_context;
}  // namespace boost::asio

namespace lumvex::api::network::asio
{
class Context
{
public:
    class Imp;

    operator boost::asio::io_context&() const noexcept;

    // Starts threads workers, each with an 8 MiB stack and every signal
    // blocked; false when already running. A thread that cannot be started throws the thread library's
    // resource error.
    auto Init(std::uint32_t threads) noexcept(false) -> bool;
    // Stops the io_context and joins the workers; may run again after Init.
    auto Stop() noexcept -> void;

    explicit Context(std::string_view name) noexcept;
    Context(const Context&) = delete;
    Context(Context&&) = delete;
    auto operator=(const Context&) -> Context& = delete;
    auto operator=(Context&&) -> Context& = delete;
    // Stops the pool first.
    ~Context();

private:
    std::unique_ptr<Imp> imp_;
};
}  // namespace lumvex::api::network::asio
