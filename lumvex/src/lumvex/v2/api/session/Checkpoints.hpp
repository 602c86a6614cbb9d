#pragma once

// How a session writes the built-in block-chain checkpoints into its data
// folder. The checkpoint library lies above this one: it installs the
// writer while the program starts. Until then a session writes nothing.

#include <atomic>
#include <filesystem>

namespace lumvex::api::internal
{
class Paths;
}  // namespace lumvex::api::internal

namespace lumvex::api::session::internal
{
// Writes every chain's checkpoint file into the checkpoint folder of
// dataFolder; true when all were written. Failures are logged.
using CheckpointWriter = bool (*)(
    const api::internal::Paths& paths,
    const std::filesystem::path& dataFolder) noexcept;

extern std::atomic<CheckpointWriter> checkpoint_writer_;

// The installed writer's answer; false, after an error line, when none is
// installed.
auto WriteCheckpoints(
    const api::internal::Paths& paths,
    const std::filesystem::path& dataFolder) noexcept -> bool;
}  // namespace lumvex::api::session::internal
