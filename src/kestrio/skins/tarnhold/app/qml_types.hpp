#pragma once

namespace kestrio::skins::tarnhold
{
// Registers the application's QML types under "com.kestrio.models" and
// "com.kestrio.api" with the given module version.
auto register_qml_types(int major, int minor) noexcept -> void;
}  // namespace kestrio::skins::tarnhold
