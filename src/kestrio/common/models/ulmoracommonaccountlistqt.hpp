#pragma once

#include <QAbstractListModel>

namespace kestrio::common
{
// The list model of the accounts that the core library does not follow itself.
// Its rows are not filled yet: the chain clients are not implemented.
class UlmoraCommonAccountListQt : public QAbstractListModel
{
    Q_OBJECT

public:
    auto rowCount(const QModelIndex& parent = {}) const -> int override;
    auto data(const QModelIndex& index, int role = Qt::DisplayRole) const
        -> QVariant override;

    explicit UlmoraCommonAccountListQt(QObject* parent = nullptr) noexcept;
    UlmoraCommonAccountListQt(const UlmoraCommonAccountListQt&) = delete;
    UlmoraCommonAccountListQt(UlmoraCommonAccountListQt&&) = delete;
    auto operator=(const UlmoraCommonAccountListQt&)
        -> UlmoraCommonAccountListQt& = delete;
    auto operator=(UlmoraCommonAccountListQt&&)
        -> UlmoraCommonAccountListQt& = delete;

    ~UlmoraCommonAccountListQt() override;
};
}  // namespace kestrio::common
