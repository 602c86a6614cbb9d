#include "kestrio/skins/tarnhold/app/qml_types.hpp"

#include <QtQml/qqml.h>

#include "kestrio/common/api/coinmarketcap/chartmodel.hpp"
#include "kestrio/common/api/zelname/oracle.hpp"
#include "kestrio/common/models/contactfilterproxymodel.hpp"
#include "kestrio/common/models/ulmoraaccountactivityqt.hpp"
#include "kestrio/common/models/ulmoracommonaccountlistqt.hpp"
#include "kestrio/common/models/ulmoracontactactivityqt.hpp"
#include "kestrio/common/tokens.hpp"

namespace kestrio::skins::tarnhold
{
auto register_qml_types(int major, int minor) noexcept -> void
{
    constexpr auto models = "com.kestrio.models";
    constexpr auto api = "com.kestrio.api";
    qmlRegisterType<common::UlmoraAccountActivityQt>(
        models, major, minor, "UlmoraAccountActivityQt");
    qmlRegisterType<common::UlmoraContactActivityQt>(
        models, major, minor, "UlmoraContactActivityQt");
    qmlRegisterType<common::UlmoraCommonAccountListQt>(
        models, major, minor, "UlmoraCommonAccountListQt");
    qmlRegisterUncreatableMetaObject(
        common::coinmarketcap::staticMetaObject, api, major, minor, "Chart",
        "Access to kestrio::skins::tarnhold::coinmarketcap::Chart enum class");
    qmlRegisterUncreatableMetaObject(
        common::tokens::staticMetaObject, api, major, minor, "TokenImport",
        "Access to kestrio::common::tokens::ImportResult enum");
    qmlRegisterType<common::coinmarketcap::ChartModel>(
        api, major, minor, "ChartModel");
    qmlRegisterUncreatableType<common::zelname::Oracle>(
        api, major, minor, "Oracle",
        "Access to kestrio::common::zelname::Oracle enums");
    qmlRegisterUncreatableType<common::models::ContactFilterProxyModel>(
        models, major, minor, "ContactFilterProxyModel",
        "Access to ContactFilterProxyModel role enums");
}
}  // namespace kestrio::skins::tarnhold
