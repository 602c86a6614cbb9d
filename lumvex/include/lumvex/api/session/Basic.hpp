#pragma once

// The common base of the library context and its sessions, as far as the
// event-loop processor needs it: somewhere to run background jobs.

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Job.hpp"

namespace lumvex::api::session
{
class Basic
{
public:
    // Runs the job on a worker thread with a strategy whose result
    // allocator is alloc.
    virtual auto RunJob(util::Job&& job, util::alloc::Default alloc)
        const noexcept -> void = 0;

    Basic(const Basic&) = delete;
    Basic(Basic&&) = delete;
    auto operator=(const Basic&) -> Basic& = delete;
    auto operator=(Basic&&) -> Basic& = delete;

    virtual ~Basic() = default;

protected:
    Basic() = default;
};
}  // namespace lumvex::api::session
