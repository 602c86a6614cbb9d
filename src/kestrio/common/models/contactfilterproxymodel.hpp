#pragma once

#include <QByteArray>
#include <QHash>
#include <QSortFilterProxyModel>

namespace kestrio::common::models
{
// The contact list that QML shows, over the core library's contact list.
class ContactFilterProxyModel final : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    enum Roles
    {
        IDRole = 256,
        NameRole = 257,
        ImageRole = 258,
        SectionRole = 259
    };
    Q_ENUM(Roles)

    auto roleNames() const -> QHash<int, QByteArray> final;

    explicit ContactFilterProxyModel(QObject* parent = nullptr) noexcept;
    ContactFilterProxyModel(const ContactFilterProxyModel&) = delete;
    ContactFilterProxyModel(ContactFilterProxyModel&&) = delete;
    auto operator=(const ContactFilterProxyModel&)
        -> ContactFilterProxyModel& = delete;
    auto operator=(ContactFilterProxyModel&&)
        -> ContactFilterProxyModel& = delete;

    ~ContactFilterProxyModel() final;
};
}  // namespace kestrio::common::models
