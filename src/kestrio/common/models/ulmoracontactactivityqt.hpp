#pragma once

#include <QAbstractListModel>

namespace kestrio::common
{
// The list model of one contact's payments on the account-based chains. Its
// rows are not filled yet: the chain clients are not implemented.
class UlmoraContactActivityQt : public QAbstractListModel
{
    Q_OBJECT

public:
    auto rowCount(const QModelIndex& parent = {}) const -> int override;
    auto data(const QModelIndex& index, int role = Qt::DisplayRole) const
        -> QVariant override;

    explicit UlmoraContactActivityQt(QObject* parent = nullptr) noexcept;
    UlmoraContactActivityQt(const UlmoraContactActivityQt&) = delete;
    UlmoraContactActivityQt(UlmoraContactActivityQt&&) = delete;
    auto operator=(const UlmoraContactActivityQt&)
        -> UlmoraContactActivityQt& = delete;
    auto operator=(UlmoraContactActivityQt&&)
        -> UlmoraContactActivityQt& = delete;

    ~UlmoraContactActivityQt() override;
};
}  // namespace kestrio::common
