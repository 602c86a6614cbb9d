#include "kestrio/common/models/contactfilterproxymodel.hpp"

namespace kestrio::common::models
{
ContactFilterProxyModel::ContactFilterProxyModel(QObject* parent) noexcept
    : QSortFilterProxyModel(parent)
{
}

auto ContactFilterProxyModel::roleNames() const -> QHash<int, QByteArray>
{
    auto out = QSortFilterProxyModel::roleNames();
    out[NameRole] = "name";

    return out;
}

ContactFilterProxyModel::~ContactFilterProxyModel() = default;
}  // namespace kestrio::common::models
