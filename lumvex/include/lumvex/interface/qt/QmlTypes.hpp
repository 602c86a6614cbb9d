#pragma once

namespace lumvex
{
// Makes the core library's interface types nameable from QML, all at the
// library's version (major and minor, each at most 254). Call once on the Qt
// main thread before any QML is loaded; calling again after an in-process
// restart is harmless.
auto register_qml_types() -> void;
}  // namespace lumvex
