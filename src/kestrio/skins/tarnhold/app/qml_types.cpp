#include "kestrio/skins/tarnhold/app/qml_types.hpp"

namespace kestrio::skins::tarnhold
{
auto register_qml_types(int, int) noexcept -> void {}
}  // namespace kestrio::skins::tarnhold
