#pragma once

#include <QAbstractListModel>

namespace kestrio::common
{
// The list model of the activity of one account on a chain served by the
// application's own chain clients. Its rows are not filled yet: the chain
// clients are not implemented.
class UlmoraAccountActivityQt : public QAbstractListModel
{
    Q_OBJECT

public:
    auto rowCount(const QModelIndex& parent = {}) const -> int override;
    auto data(const QModelIndex& index, int role = Qt::DisplayRole) const
        -> QVariant override;

    explicit UlmoraAccountActivityQt(QObject* parent = nullptr) noexcept;
    UlmoraAccountActivityQt(const UlmoraAccountActivityQt&) = delete;
    UlmoraAccountActivityQt(UlmoraAccountActivityQt&&) = delete;
    auto operator=(const UlmoraAccountActivityQt&)
        -> UlmoraAccountActivityQt& = delete;
    auto operator=(UlmoraAccountActivityQt&&)
        -> UlmoraAccountActivityQt& = delete;

    ~UlmoraAccountActivityQt() override;
};
}  // namespace kestrio::common
