#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ulmora::common::cli
{
struct Options;

// The outcome of one request to the wallet's RPC endpoint.
enum class Result : std::uint32_t
{
    success = 0,
    socket_error = 1,
    send_error = 2,
    server_timeout = 3,
    receive_error = 4,
};

auto translate(Result result) noexcept -> std::string_view;

// Executes the one command of a command-line invocation against a running
// wallet and turns the reply into text.
class Processor
{
public:
    class Imp;

    // The text to print for the command; empty for no command.
    auto process(const Options& options) noexcept -> std::string;
    // The exit status of the invocation.
    auto value() const noexcept -> int;

    Processor() noexcept;
    Processor(const Processor&) = delete;
    Processor(Processor&&) = delete;
    auto operator=(const Processor&) -> Processor& = delete;
    auto operator=(Processor&&) -> Processor& = delete;

    ~Processor();

private:
    std::unique_ptr<Imp> imp_;
};
}  // namespace ulmora::common::cli
