#include "lumvex/interface/qt/QmlTypes.hpp"

#include <algorithm>

#include "lumvex/Instance.hpp"

namespace lumvex
{
namespace
{
struct ModuleVersion
{
    int major_{};
    int minor_{};
};

// QML refuses version numbers of 255 and above.
auto module_version() noexcept -> const ModuleVersion&
{
    static const auto version = ModuleVersion{
        static_cast<int>(std::min(util::version_major(), 254u)),
        static_cast<int>(std::min(util::version_minor(), 254u))};

    return version;
}
}  // namespace

auto register_qml_types() -> void
{
    // The enumeration modules ("org.lumvex.contract.unittype",
    // "org.lumvex.blockchain.type", "org.lumvex.lvx.client.storagebox") and
    // the adapters of "org.lumvex.ui" register here, in that order, under this
    // version as their types are built.
    [[maybe_unused]] const auto& version = module_version();
}
}  // namespace lumvex
