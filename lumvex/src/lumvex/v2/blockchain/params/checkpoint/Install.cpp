// Installs the writer that sessions of the server profile call at start to
// place the built-in checkpoints in their data folder.

#include <exception>
#include <filesystem>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Checkpoints.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"

namespace lumvex::blockchain::params
{
namespace
{
auto write_session_checkpoints(
    const api::internal::Paths& paths,
    const std::filesystem::path& dataFolder) noexcept -> bool
{
    try {
        return write_checkpoints(checkpoint_directory(paths, dataFolder));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

const auto installed_ = [] {
    api::session::internal::checkpoint_writer_.store(
        &write_session_checkpoints);

    return true;
}();
}  // namespace
}  // namespace lumvex::blockchain::params

// What a program linking this library is made to need (CMakeLists.txt), so
// that the linker keeps this file and its initialiser even when nothing
// else here is called by name.
extern "C"
{
    extern const bool lumvex_session_checkpoint_writer;
    const bool lumvex_session_checkpoint_writer = true;
}
