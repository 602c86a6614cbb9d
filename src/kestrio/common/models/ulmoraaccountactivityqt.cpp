#include "kestrio/common/models/ulmoraaccountactivityqt.hpp"

namespace kestrio::common
{
UlmoraAccountActivityQt::UlmoraAccountActivityQt(QObject* parent) noexcept
    : QAbstractListModel(parent)
{
}

auto UlmoraAccountActivityQt::rowCount(const QModelIndex&) const -> int
{
    return 0;
}

auto UlmoraAccountActivityQt::data(const QModelIndex&, int) const -> QVariant
{
    return {};
}

UlmoraAccountActivityQt::~UlmoraAccountActivityQt() = default;
}  // namespace kestrio::common
