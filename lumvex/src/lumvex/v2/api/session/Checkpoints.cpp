#include "lumvex/v2/api/session/Checkpoints.hpp"

#include "lumvex/util/Logger.hpp"

namespace lumvex::api::session::internal
{
std::atomic<CheckpointWriter> checkpoint_writer_{nullptr};

auto WriteCheckpoints(
    const api::internal::Paths& paths,
    const std::filesystem::path& dataFolder) noexcept -> bool
{
    const auto writer = checkpoint_writer_.load();

    if (nullptr == writer) {
        util::LogError()(LVX_LOC)(
            "no checkpoint writer: checkpoints not written to ")(
            dataFolder.string())
            .Flush();

        return false;
    }

    return writer(paths, dataFolder);
}
}  // namespace lumvex::api::session::internal
