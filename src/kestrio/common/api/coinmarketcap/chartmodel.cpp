#include "kestrio/common/api/coinmarketcap/chartmodel.hpp"

#include <utility>

namespace kestrio::common::coinmarketcap
{
ChartModel::ChartModel(QList<ChartData> points) noexcept
    : QAbstractTableModel(nullptr)
    , points_(std::move(points))
{
}

auto ChartModel::rowCount(const QModelIndex& parent) const -> int
{
    return parent.isValid() ? 0 : static_cast<int>(points_.size());
}

auto ChartModel::columnCount(const QModelIndex& parent) const -> int
{
    return parent.isValid() ? 0 : 2;
}

auto ChartModel::data(const QModelIndex& index, int role) const -> QVariant
{
    if ((false == index.isValid()) || (Qt::DisplayRole != role) ||
        (index.row() >= points_.size())) {
        return {};
    }

    const auto& point = points_[index.row()];

    switch (index.column()) {
    case Timestamp:
        return point.timestamp.toMSecsSinceEpoch();
    case Value:
        return point.value;
    default:
        return {};
    }
}

ChartModel::~ChartModel() = default;
}  // namespace kestrio::common::coinmarketcap
