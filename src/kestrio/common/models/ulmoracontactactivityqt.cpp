#include "kestrio/common/models/ulmoracontactactivityqt.hpp"

namespace kestrio::common
{
UlmoraContactActivityQt::UlmoraContactActivityQt(QObject* parent) noexcept
    : QAbstractListModel(parent)
{
}

auto UlmoraContactActivityQt::rowCount(const QModelIndex&) const -> int
{
    return 0;
}

auto UlmoraContactActivityQt::data(const QModelIndex&, int) const -> QVariant
{
    return {};
}

UlmoraContactActivityQt::~UlmoraContactActivityQt() = default;
}  // namespace kestrio::common
