#pragma once

#include <QString>
#include <memory>

#include "kestrio/common/app.hpp"

namespace kestrio::common
{
class Api;

namespace api
{
struct SerializedContracts;
}  // namespace api
}  // namespace kestrio::common

namespace kestrio::skins::tarnhold
{
// The process-wide application object of one pass of the restart loop. It
// owns the interface object (the Qt Quick application), answers the core
// library's password requests and relays the facade's first-run decisions.
class App final : public common::App
{
    Q_OBJECT

    // Declared again in this meta-object: the application object emits its
    // own signals, and its connections are made to these.
signals:
    void passwordPrompt(QString prompt, bool once);
    void startup();

public slots:
    void displayBlockchainChooser() final;
    void displayFirstRun() final;
    void displayMainWindow() final;
    void displayNamePrompt() final;
    void needPasswordPrompt(QString prompt, bool once) final;

private slots:
    void displayPasswordPrompt(QString prompt, bool once) final;

public:
    class Imp;

    // Builds the singleton on the first call; later calls return it and
    // ignore their arguments.
    static auto Get(
        const common::api::SerializedContracts& contracts,
        int& argc,
        char** argv) noexcept -> App&;
    // Destroys the singleton (shutting the core library down); does nothing
    // when there is none.
    static auto Cleanup() noexcept -> void;

    auto confirmPassword(QString prompt, QString key) -> QString final;
    auto exit(int code) -> void final;
    auto getPassword(QString prompt, QString key) -> QString final;
    auto run() -> int final;

    // The facade of the running interface.
    auto api() noexcept -> common::Api&;

    App(const App&) = delete;
    App(App&&) = delete;
    auto operator=(const App&) -> App& = delete;
    auto operator=(App&&) -> App& = delete;

    ~App() final;

private:
    std::unique_ptr<Imp> imp_p_;
    Imp* imp_;

    App(const common::api::SerializedContracts& contracts,
        int& argc,
        char** argv);
};
}  // namespace kestrio::skins::tarnhold
