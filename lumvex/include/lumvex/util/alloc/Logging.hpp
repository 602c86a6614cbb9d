#pragma once

#include <filesystem>
#include <memory>
#include <memory_resource>
#include <string_view>

#include "lumvex/util/Allocator.hpp"

// The allocation log has a header of its own: it is the only allocator that
// needs <filesystem>, so users of util/Allocator.hpp do not parse it.
namespace lumvex::util::alloc
{
// Debugging resource: while enabled, writes one CSV line per allocation
// ("action,change,current,max,total") to its file.
class Logging final : public std::pmr::memory_resource
{
public:
    // A null upstream terminates the process. When enabled the file is
    // created (truncated) at once with its header line.
    Logging(
        const std::filesystem::path& file,
        bool enabled,
        std::pmr::memory_resource* upstream) noexcept;
    Logging(const Logging&) = delete;
    Logging(Logging&&) = delete;
    auto operator=(const Logging&) -> Logging& = delete;
    auto operator=(Logging&&) -> Logging& = delete;
    ~Logging() final;

    // Adds a symbolic link named after name (unsafe characters replaced by
    // '_') beside the log file. Filesystem errors are thrown.
    auto SetName(std::string_view name) noexcept(false) -> void;
    // Writes the closing line and closes the file; later calls do nothing.
    auto Close() noexcept -> void;

private:
    class Imp;

    std::unique_ptr<Imp> imp_;

    auto do_allocate(std::size_t bytes, std::size_t alignment) -> void* final;
    auto do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
        -> void final;
    auto do_is_equal(const std::pmr::memory_resource& other) const noexcept
        -> bool final;
};
}  // namespace lumvex::util::alloc
