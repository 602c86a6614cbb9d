#include "kestrio/common/models/ulmoracommonaccountlistqt.hpp"

namespace kestrio::common
{
UlmoraCommonAccountListQt::UlmoraCommonAccountListQt(QObject* parent) noexcept
    : QAbstractListModel(parent)
{
}

auto UlmoraCommonAccountListQt::rowCount(const QModelIndex&) const -> int
{
    return 0;
}

auto UlmoraCommonAccountListQt::data(const QModelIndex&, int) const -> QVariant
{
    return {};
}

UlmoraCommonAccountListQt::~UlmoraCommonAccountListQt() = default;
}  // namespace kestrio::common
