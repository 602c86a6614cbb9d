#include "kestrio/common/api.hpp"

#include <QCoreApplication>
#include <QGuiApplication>

#include "kestrio/common/api_private.hpp"
#include "kestrio/skins/tarnhold/skin/config.hpp"

namespace kestrio::common
{
Api::Api(
    QGuiApplication& app,
    App& owner,
    const api::SerializedContracts& contracts,
    int& argc,
    char** argv)
    : QObject(&app)
    , imp_(std::make_shared<
           ApiPrivate>(app, owner, *this, contracts, argc, argv))
{
}

auto Api::Name() noexcept -> QString
{
    return app_name();
}

auto Api::Title() noexcept -> QString
{
    return app_title();
}

auto Api::Domain() noexcept -> QString
{
    return app_domain();
}

auto Api::VersionMajor() noexcept -> QString
{
    return QStringLiteral("26");
}

auto Api::VersionMinor() noexcept -> QString
{
    return QStringLiteral("6");
}

auto Api::Cleanup() noexcept -> void
{
    // Nothing to stop until the facade starts the core library.
}

auto Api::FactoryReset() noexcept -> void
{
    for (const auto& folder : ApiPrivate::usedDataDirs().copy()) {
        ApiPrivate::remove_data_folder(folder);
    }
}

void Api::checkStartupConditions()
{
    // Without the core library there is no seed yet: the first run begins.
    needSeed();
}

auto Api::needBlockchain() -> void
{
    emit privateNeedBlockchain(QPrivateSignal{});
}

auto Api::needProfileName() -> void
{
    emit privateNeedProfileName(QPrivateSignal{});
}

auto Api::needSeed() -> void
{
    emit privateNeedSeed(QPrivateSignal{});
}

auto Api::readyForMainWindow() -> void
{
    emit privateReadyForMainWindow(QPrivateSignal{});
}

void Api::factoryReset()
{
    QCoreApplication::exit(factory_reset_code_);
}

void Api::restartApp()
{
    QCoreApplication::exit(restart_code_);
}

void Api::quit()
{
    QCoreApplication::exit(0);
}

Api::~Api() = default;
}  // namespace kestrio::common
