#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QGuiApplication;

namespace kestrio::common
{
namespace api
{
struct SerializedContracts;
}  // namespace api

class App;
class ApiPrivate;

// The application's facade object shared by the shell, the view models and
// the chain clients; offered to QML as "api".
class Api final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString appDomain READ Domain CONSTANT)
    Q_PROPERTY(QString appName READ Name CONSTANT)
    Q_PROPERTY(QString appTitle READ Title CONSTANT)

public:
    // Exit codes of the Qt event loop that the program's entry point
    // understands: build a new application object, after deleting the
    // wallet's data folders for a factory reset.
    static constexpr int restart_code_ = static_cast<int>(0xcd262b72U);
    static constexpr int factory_reset_code_ = static_cast<int>(0xcc3636baU);

    static auto Name() noexcept -> QString;
    static auto Title() noexcept -> QString;
    static auto Domain() noexcept -> QString;
    static auto VersionMajor() noexcept -> QString;
    static auto VersionMinor() noexcept -> QString;
    // Stops the core library.
    static auto Cleanup() noexcept -> void;
    // Deletes every data folder that facades of this process have used.
    static auto FactoryReset() noexcept -> void;

    // The first-run verdicts; only the facade emits the matching private
    // signals.
    auto needBlockchain() -> void;
    auto needProfileName() -> void;
    auto needSeed() -> void;
    auto readyForMainWindow() -> void;

    Api(QGuiApplication& app,
        App& owner,
        const api::SerializedContracts& contracts,
        int& argc,
        char** argv);
    Api(const Api&) = delete;
    Api(Api&&) = delete;
    auto operator=(const Api&) -> Api& = delete;
    auto operator=(Api&&) -> Api& = delete;

    ~Api() final;

signals:
    void privateNeedBlockchain(QPrivateSignal);
    void privateNeedProfileName(QPrivateSignal);
    void privateNeedSeed(QPrivateSignal);
    void privateReadyForMainWindow(QPrivateSignal);

public slots:
    void checkStartupConditions();
    void factoryReset();
    void quit();
    void restartApp();

private:
    std::shared_ptr<ApiPrivate> imp_;
};
}  // namespace kestrio::common
