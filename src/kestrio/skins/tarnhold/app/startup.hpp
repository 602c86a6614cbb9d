#pragma once

#include <QObject>

namespace kestrio::skins::tarnhold
{
// Relays the first-run decisions to QML as the context property "startup".
class Startup final : public QObject
{
    Q_OBJECT

signals:
    void displayBlockchainChooser();
    void displayFirstRun();
    void displayMainWindow();
    void displayNamePrompt();

public:
    auto doDisplayBlockchainChooser() -> void;
    auto doDisplayFirstRun() -> void;
    auto doDisplayMainWindow() -> void;
    auto doDisplayNamePrompt() -> void;

    Startup() noexcept;
    Startup(const Startup&) = delete;
    Startup(Startup&&) = delete;
    auto operator=(const Startup&) -> Startup& = delete;
    auto operator=(Startup&&) -> Startup& = delete;

    ~Startup() final;
};
}  // namespace kestrio::skins::tarnhold
