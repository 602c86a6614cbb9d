#include "kestrio/skins/tarnhold/app/startup.hpp"

#include <QDebug>
#include <QtGlobal>

namespace kestrio::skins::tarnhold
{
Startup::Startup() noexcept
    : QObject(nullptr)
{
}

auto Startup::doDisplayBlockchainChooser() -> void
{
    qDebug() << "Emitting startup.displayBlockchainChooser()";
    emit displayBlockchainChooser();
}

auto Startup::doDisplayFirstRun() -> void
{
    qDebug() << "Emitting startup.displayFirstRun()";
    emit displayFirstRun();
}

auto Startup::doDisplayMainWindow() -> void
{
    qDebug() << "Emitting startup.displayMainWindow()";
    emit displayMainWindow();
}

auto Startup::doDisplayNamePrompt() -> void
{
    qDebug() << "Emitting startup.displayNamePrompt()";
    emit displayNamePrompt();
}

Startup::~Startup() = default;
}  // namespace kestrio::skins::tarnhold
