#include "kestrio/skins/tarnhold/app/app.hpp"

#include <QLoggingCategory>
#include <QThread>
#include <mutex>

#include "kestrio/common/api.hpp"
#include "kestrio/skins/tarnhold/app/imp.hpp"

namespace kestrio::skins::tarnhold
{
std::unique_ptr<App> App::Imp::singleton_{};

auto App::Imp::set_main_window() noexcept -> bool
{
    if (main_window_.exchange(true, std::memory_order_release)) {
        return false;
    }

    main_window_promise_.set_value();

    return true;
}

auto App::Imp::main_window_shown() const noexcept -> bool
{
    return main_window_.load(std::memory_order_acquire);
}

auto App::Imp::wait_for_main_window() const noexcept -> void
{
    main_window_future_.wait();
}

App::App(
    const common::api::SerializedContracts& contracts,
    int& argc,
    char** argv)
    : common::App()
    , imp_p_(Imp::factory(*this, argc, argv))
    , imp_(imp_p_.get())
{
    QLoggingCategory::setFilterRules(
        QStringLiteral("qt.*.debug=false\n"
                       "qt.qml.*.warning=false\n"
                       "lottieqt.*.debug=false\n"));
    connect(this, &App::passwordPrompt, this, &App::displayPasswordPrompt);
    imp_->init(contracts, argc, argv);
    auto& api = imp_->api();
    connect(&api, &common::Api::privateNeedSeed, this, &App::displayFirstRun);
    connect(
        &api, &common::Api::privateNeedProfileName, this,
        &App::displayNamePrompt);
    connect(
        &api, &common::Api::privateNeedBlockchain, this,
        &App::displayBlockchainChooser);
    connect(
        &api, &common::Api::privateReadyForMainWindow, this,
        &App::displayMainWindow);
    connect(this, &App::startup, &api, &common::Api::checkStartupConditions);
    emit startup();
}

auto App::Get(
    const common::api::SerializedContracts& contracts,
    int& argc,
    char** argv) noexcept -> App&
{
    static auto lock = std::mutex{};
    auto guard = std::lock_guard{lock};

    if (false == static_cast<bool>(Imp::singleton_)) {
        Imp::singleton_.reset(new App{contracts, argc, argv});
    }

    return *Imp::singleton_;
}

auto App::Cleanup() noexcept -> void
{
    auto app = std::move(Imp::singleton_);
    app.reset();
}

auto App::api() noexcept -> common::Api&
{
    return imp_->api();
}

auto App::run() -> int
{
    return imp_->run();
}

auto App::exit(int code) -> void
{
    imp_->exit(code);
}

void App::displayBlockchainChooser()
{
    imp_->displayBlockchainChooser();
}

void App::displayFirstRun()
{
    imp_->displayFirstRun();
}

void App::displayNamePrompt()
{
    imp_->displayNamePrompt();
}

void App::displayMainWindow()
{
    imp_->displayMainWindow();
    imp_->set_main_window();
}

void App::needPasswordPrompt(QString prompt, bool once)
{
    if (QThread::currentThread() != thread()) {
        imp_->wait_for_main_window();
        emit passwordPrompt(prompt, once);
    } else if (imp_->main_window_shown()) {
        emit passwordPrompt(prompt, once);
    } else {
        imp_->displayPasswordPrompt(prompt, once);
    }
}

void App::displayPasswordPrompt(QString prompt, bool once)
{
    imp_->displayPasswordPrompt(prompt, once);
}

auto App::getPassword(QString prompt, QString key) -> QString
{
    return imp_->getPassword(prompt, key);
}

auto App::confirmPassword(QString prompt, QString key) -> QString
{
    return imp_->confirmPassword(prompt, key);
}

App::~App()
{
    imp_ = nullptr;
    imp_p_.reset();
    common::Api::Cleanup();
}
}  // namespace kestrio::skins::tarnhold
