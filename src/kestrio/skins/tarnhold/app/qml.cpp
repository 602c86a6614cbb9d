#include "kestrio/skins/tarnhold/app/qml.hpp"

#include <QDebug>
#include <QCoreApplication>
#include <QIcon>
#include <QMetaObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlError>
#include <QUrl>
#include <QtGlobal>

#include "kestrio/common/api.hpp"
#include "kestrio/common/ownership.hpp"
#include "kestrio/skins/tarnhold/app/password.hpp"
#include "kestrio/skins/tarnhold/app/qml_types.hpp"
#include "kestrio/skins/tarnhold/skin/skin.hpp"
#include "lumvex/interface/qt/QmlTypes.hpp"

namespace kestrio::skins::tarnhold
{
namespace
{
auto apply(
    QQuickView& view,
    const QSize& size,
    void (QWindow::*set)(const QSize&)) -> void
{
    if ((0 != size.width()) && (0 != size.height())) { (view.*set)(size); }
}

auto to_int(const QString& text) noexcept -> int
{
    auto ok = false;
    const auto out = text.toInt(&ok, 10);

    return ok ? out : 0;
}
}  // namespace

QmlApp::QmlApp(App& parent, int& argc, char** argv) noexcept
    : App::Imp()
    , QApplication(argc, argv)
    , parent_(parent)
{
    // The interface reads and writes local files with XMLHttpRequest.
    qputenv("QML_XHR_ALLOW_FILE_READ", "1");
    qputenv("QML_XHR_ALLOW_FILE_WRITE", "1");
    auto* context = view_.rootContext();
    common::Ownership::Claim(&startup_);
    context->setContextProperty("startup", &startup_);
    common::Ownership::Claim(this);
    context->setContextProperty("ulmora", this);
}

auto QmlApp::init(
    const common::api::SerializedContracts& contracts,
    int& argc,
    char** argv) -> void
{
    register_qml_types(
        to_int(common::Api::VersionMajor()),
        to_int(common::Api::VersionMinor()));
    lumvex::register_qml_types();
    api_ = std::make_unique<common::Api>(*this, parent_, contracts, argc, argv);
    common::Ownership::Claim(api_.get());
    view_.rootContext()->setContextProperty("api", api_.get());
    QObject::connect(
        view_.engine(), &QQmlEngine::quit, this, &QCoreApplication::quit,
        Qt::AutoConnection);
    view_.setSource(QUrl{QStringLiteral("qrc:/main.qml")});

    if (QQuickView::Error == view_.status()) {
        for (const auto& error : view_.errors()) {
            qCritical() << error.toString();
        }

        qFatal("Failed to load the QML interface");
    }

    view_.setResizeMode(QQuickView::SizeRootObjectToView);
    apply(view_, qml_default_size(), &QWindow::resize);
    apply(view_, qml_minimum_size(), &QWindow::setMinimumSize);
    apply(view_, qml_maximum_size(), &QWindow::setMaximumSize);
}

auto QmlApp::run() -> int
{
    view_.show();
    setWindowIcon(QIcon{QStringLiteral(":/qwidget/assets/app_icon.png")});

    return QApplication::exec();
}

auto QmlApp::exit(int code) -> void
{
    QMetaObject::invokeMethod(
        static_cast<QApplication*>(this),
        [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

auto QmlApp::api() noexcept -> common::Api&
{
    Q_ASSERT(api_);

    return *api_;
}

auto QmlApp::nymReady() -> void
{
    if (nym_ready_.exchange(true)) { return; }

    nym_promise_.set_value();
    auto waiting = std::move(after_nym_);
    after_nym_.clear();

    for (auto& display : waiting) { display(); }
}

auto QmlApp::when_nym_ready(std::function<void()> display) -> void
{
    if (nym_ready_.load()) {
        display();
    } else {
        after_nym_.emplace_back(std::move(display));
    }
}

auto QmlApp::displayFirstRun() -> void
{
    startup_.doDisplayFirstRun();
}

auto QmlApp::displayNamePrompt() -> void
{
    startup_.doDisplayNamePrompt();
}

auto QmlApp::displayBlockchainChooser() -> void
{
    when_nym_ready([this] { startup_.doDisplayBlockchainChooser(); });
}

auto QmlApp::displayMainWindow() -> void
{
    when_nym_ready([this] { startup_.doDisplayMainWindow(); });
}

auto QmlApp::displayPasswordPrompt(QString, bool) -> void
{
    // The Qt Quick interface shows no password window: the default password
    // answers every request.
}

auto QmlApp::confirmPassword(QString, QString) -> QString
{
    return default_password();
}

auto QmlApp::getPassword(QString, QString) -> QString
{
    return default_password();
}

QmlApp::~QmlApp() = default;
}  // namespace kestrio::skins::tarnhold
