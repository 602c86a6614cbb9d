#pragma once

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <thread>

namespace lumvex::util::log
{
class Backend;

// The line buffer of one thread: values collect here until the line is
// flushed to the thread's back end.
class Buffer
{
public:
    // True when the process-wide verbosity admits level.
    static auto IsActive(int level) noexcept -> bool;
    // Stores max(verbosity, 0): errors and aborts always print.
    static auto SetVerbosity(int verbosity) noexcept -> void;

    auto Append(std::string_view text) noexcept -> void;
    // Hands the pending line to the back end and clears it. An empty line is
    // written only when fatal.
    auto Flush(bool error_stream, bool fatal) noexcept -> void;

    explicit Buffer(int level) noexcept;
    Buffer(const Buffer&) = delete;
    Buffer(Buffer&&) = delete;
    auto operator=(const Buffer&) -> Buffer& = delete;
    auto operator=(Buffer&&) -> Buffer& = delete;
    ~Buffer();

private:
    std::thread::id const id_;
    const int level_;
    std::weak_ptr<Backend> backend_;
    std::pmr::string text_{};
};
}  // namespace lumvex::util::log
