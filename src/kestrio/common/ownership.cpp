#include "kestrio/common/ownership.hpp"

#include <QJSEngine>
#include <QObject>

namespace kestrio::common
{
auto Ownership::Claim(QObject* object) noexcept -> void
{
    if (nullptr != object) {
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    }
}
}  // namespace kestrio::common
