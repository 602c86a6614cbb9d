#pragma once

#include <QApplication>
#include <QQuickView>
#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "kestrio/skins/tarnhold/app/imp.hpp"
#include "kestrio/skins/tarnhold/app/startup.hpp"

namespace kestrio::skins::tarnhold
{
// The Qt Quick application: the Qt application, the view with the QML
// interface, the start-up relay and the API facade.
class QmlApp final
    : public App::Imp
    , public QApplication
{
public:
    auto exit(int code) -> void final;
    auto displayBlockchainChooser() -> void final;
    auto displayFirstRun() -> void final;
    auto displayMainWindow() -> void final;
    auto displayNamePrompt() -> void final;
    auto displayPasswordPrompt(QString prompt, bool once) -> void final;
    auto confirmPassword(QString prompt, QString key) -> QString final;
    auto getPassword(QString prompt, QString key) -> QString final;
    auto init(
        const common::api::SerializedContracts& contracts,
        int& argc,
        char** argv) -> void final;
    auto run() -> int final;
    auto api() noexcept -> common::Api& final;
    // The identity manager has reported an active nym.
    auto nymReady() -> void;

    QmlApp(App& parent, int& argc, char** argv) noexcept;
    QmlApp(const QmlApp&) = delete;
    QmlApp(QmlApp&&) = delete;
    auto operator=(const QmlApp&) -> QmlApp& = delete;
    auto operator=(QmlApp&&) -> QmlApp& = delete;

    ~QmlApp() final;

private:
    std::promise<void> nym_promise_{};
    App& parent_;
    std::unique_ptr<common::Api> api_{};
    QQuickView view_{};
    Startup startup_{};
    std::atomic<bool> nym_ready_{false};
    std::shared_future<void> nym_future_{nym_promise_.get_future().share()};
    // Displays that wait for the active nym; run in order on the main
    // thread once it is known, instead of blocking the event loop.
    std::vector<std::function<void()>> after_nym_{};

    auto when_nym_ready(std::function<void()> display) -> void;
};
}  // namespace kestrio::skins::tarnhold
