#pragma once

#include <filesystem>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::internal
{
class Paths;
class Settings;
}  // namespace lumvex::api::internal

namespace lumvex::factory
{
// A settings object over file, loaded (and the file created when missing)
// before it is returned; the caller hands it to api::Settings, which owns it.
// An unusable file or folder ends the process.
auto Settings(
    const api::internal::Paths& paths,
    const std::filesystem::path& file) noexcept
    -> util::pmr::unique_ptr<api::internal::Settings>;
}  // namespace lumvex::factory
