#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QList>
#include <QObject>

namespace kestrio::common::coinmarketcap
{
Q_NAMESPACE

// The period of a price chart.
enum Chart
{
    Day = 0,
    Month = 1,
    Year = 2
};
Q_ENUM_NS(Chart)

// One point of a price chart.
struct ChartData
{
    QDateTime timestamp{};
    double value{};
};

// A price history of one (crypto, fiat) pair, one row per point.
class ChartModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Columns
    {
        Timestamp = 0,
        Value = 1
    };
    Q_ENUM(Columns)

    auto rowCount(const QModelIndex& parent = {}) const -> int override;
    auto columnCount(const QModelIndex& parent = {}) const -> int override;
    auto data(const QModelIndex& index, int role = Qt::DisplayRole) const
        -> QVariant override;

    explicit ChartModel(QList<ChartData> points = {}) noexcept;
    ChartModel(const ChartModel&) = delete;
    ChartModel(ChartModel&&) = delete;
    auto operator=(const ChartModel&) -> ChartModel& = delete;
    auto operator=(ChartModel&&) -> ChartModel& = delete;

    ~ChartModel() override;

private:
    const QList<ChartData> points_;
};
}  // namespace kestrio::common::coinmarketcap
