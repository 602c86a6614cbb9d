#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageLogContext>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kestrio/common/api.hpp"
#include "kestrio/common/contracts.hpp"
#include "kestrio/common/log.hpp"
#include "kestrio/skins/tarnhold/app/app.hpp"
#include "kestrio/skins/tarnhold/app/qml.hpp"
#include "kestrio/skins/tarnhold/main.hpp"
#include "test/TemporaryFolder.hpp"

namespace kestrio::skins::tarnhold
{
namespace
{
namespace fs = std::filesystem;

struct Logged
{
    QtMsgType type{};
    std::string line{};
};

// Everything the application logs during a test, in order.
class Log
{
public:
    static auto get() -> Log&
    {
        static auto log = Log{};

        return log;
    }

    auto add(
        QtMsgType type,
        const QMessageLogContext& context,
        const QString& text) -> void
    {
        auto lock = std::lock_guard{lock_};
        lines_.emplace_back(
            Logged{type, common::format_log_line(type, context, text)});
    }

    auto lines() const -> std::vector<Logged>
    {
        auto lock = std::lock_guard{lock_};

        return lines_;
    }
    auto clear() -> void
    {
        auto lock = std::lock_guard{lock_};
        lines_.clear();
    }

private:
    mutable std::mutex lock_{};  // guards lines_
    std::vector<Logged> lines_{};
};

auto record(
    QtMsgType type,
    const QMessageLogContext& context,
    const QString& text) -> void
{
    Log::get().add(type, context, text);
}

// What each pass of the restart loop does once its window is up; the step
// runs from the event loop of that pass's Qt application.
struct Script
{
    std::vector<std::function<void()>>
        on_start{};  // in the Qt application's constructor
    std::vector<std::function<void()>>
        on_running{};  // from the running event loop
    std::size_t passes{0};
};

auto script() -> Script&
{
    static auto out = Script{};

    return out;
}

auto on_new_application() -> void
{
    auto& s = script();
    const auto pass = s.passes++;

    if (pass < s.on_start.size()) { s.on_start[pass](); }

    QTimer::singleShot(0, QCoreApplication::instance(), [pass] {
        auto& s = script();

        if (pass < s.on_running.size()) {
            s.on_running[pass]();
        } else {
            QCoreApplication::exit(99);
        }
    });
}

auto view() -> QQuickView*
{
    for (auto* window : QGuiApplication::topLevelWindows()) {
        if (auto* out = qobject_cast<QQuickView*>(window); nullptr != out) {
            return out;
        }
    }

    return nullptr;
}

auto touch(const fs::path& file) -> void
{
    fs::create_directories(file.parent_path());
    std::ofstream{file} << "x";
}

class RestartLoop : public testing::Test
{
protected:
    // A folder of this program's own; each test starts with it empty.
    static auto scratch() -> const fs::path&
    {
        static const auto folder =
            lumvex::test::TemporaryFolder{"tarnhold-app"};

        return folder.path();
    }

    const fs::path root_{scratch() / "root"};
    const fs::path data_{root_ / "data"};
    const fs::path wallet_{data_ / "Tarnhold" / "lumvex"};
    const fs::path sibling_{data_ / "Tarnhold" / "other" / "file"};
    std::vector<std::string> args_{"tarnhold", "--advanced", "--log_level=2"};
    std::vector<char*> argv_{};
    int argc_{};

    auto app() -> App&
    {
        return App::Get(
            common::api::SerializedContracts::Beta(), argc_, argv_.data());
    }

    void SetUp() override
    {
        fs::remove_all(root_);
        fs::create_directories(root_ / "run");
        fs::permissions(root_ / "run", fs::perms::owner_all);
        ::setenv("HOME", root_.c_str(), 1);
        ::setenv("XDG_DATA_HOME", data_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root_ / "cache").c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);

        for (auto& arg : args_) { argv_.emplace_back(arg.data()); }

        argv_.emplace_back(nullptr);
        argc_ = static_cast<int>(args_.size());
        // The log and the script are process-wide, so that Qt's handlers
        // reach them: each test starts both afresh. Qt keeps a pre-routine
        // for every application to come, so it is added once per process.
        Log::get().clear();
        script() = Script{};
        qInstallMessageHandler(record);
        static const auto added = [] {
            qAddPreRoutine(on_new_application);

            return true;
        }();
        static_cast<void>(added);
    }

    void TearDown() override
    {
        qInstallMessageHandler(nullptr);
        fs::remove_all(root_);
    }
};

TEST_F(RestartLoop, RestartResetAndQuit)
{
    auto seen_after_reset = std::promise<bool>{};
    auto kept_after_restart = std::promise<bool>{};
    auto& s = script();
    s.on_start = {
        [] {},
        [&] { seen_after_reset.set_value(fs::exists(wallet_)); },
        [&] {
            kept_after_restart.set_value(fs::exists(wallet_ / "lumvex.cfg"));
        },
    };
    const auto check_window = [&] {
        auto* v = view();
        ASSERT_NE(v, nullptr);
        ASSERT_EQ(v->status(), QQuickView::Ready);
        ASSERT_NE(v->rootObject(), nullptr);
        EXPECT_EQ(v->rootObject()->objectName(), "rootAppPage");
        // No seed yet: the first-run decision reached the QML.
        EXPECT_TRUE(v->rootObject()->property("isFirstRun").toBool());
        EXPECT_TRUE(v->rootObject()->property("stillNeedBlock").toBool());
        EXPECT_EQ(v->size(), QSize(1230, 800));
        EXPECT_EQ(v->minimumSize(), QSize(1230, 800));
        EXPECT_EQ(v->maximumSize(), QSize(1920, 1080));
    };
    s.on_running = {
        [&] {
            check_window();
            // The application's QML types, at the facade's version.
            auto types = QQmlComponent{view()->engine()};
            types.setData(
                "import QtQml\n"
                "import com.kestrio.api 26.6\n"
                "import com.kestrio.models 26.6\n"
                "QtObject {\n"
                "  property int month: Chart.Month\n"
                "  property int exists: TokenImport.AlreadyExists\n"
                "  property int valid: Oracle.valid\n"
                "  property int name: ContactFilterProxyModel.NameRole\n"
                "  property var chart: ChartModel {}\n"
                "  property var list: UlmoraCommonAccountListQt {}\n"
                "}\n",
                QUrl{});
            auto object = std::unique_ptr<QObject>{types.create()};
            ASSERT_NE(object, nullptr) << types.errorString().toStdString();
            EXPECT_EQ(object->property("month").toInt(), 1);
            EXPECT_EQ(object->property("exists").toInt(), 4);
            EXPECT_EQ(object->property("valid").toInt(), 0);
            EXPECT_EQ(object->property("name").toInt(), 257);
            EXPECT_NE(object->property("chart").value<QObject*>(), nullptr);
            EXPECT_NE(object->property("list").value<QObject*>(), nullptr);
            auto& a = app();
            EXPECT_EQ(&a, &app());
            // Off the main thread, before any window: answered at once.
            auto password = std::async(std::launch::async, [&] {
                return a.getPassword("unlock", "profile");
            });
            EXPECT_EQ(password.get(), "quorbel");
            EXPECT_EQ(a.confirmPassword("new", "profile"), "quorbel");
            // On the main thread before the main window: shown by nothing,
            // and it must not wait for a window that is not there yet.
            a.needPasswordPrompt("unlock", true);
            // The chooser and the main window wait for the active nym, then
            // reach the QML in the order they were decided.
            auto* root = view()->rootObject();
            a.api().needBlockchain();
            a.api().readyForMainWindow();
            EXPECT_TRUE(root->property("isFirstRun").toBool());
            EXPECT_FALSE(root->property("mainIsReady").toBool());
            auto* qml = dynamic_cast<QmlApp*>(QCoreApplication::instance());
            ASSERT_NE(qml, nullptr);
            qml->nymReady();
            qml->nymReady();
            EXPECT_TRUE(root->property("mainIsReady").toBool());
            EXPECT_FALSE(root->property("stillNeedBlock").toBool());
            // Off the main thread once the main window is up: the prompt
            // goes to the main thread and the caller does not wait for it.
            std::async(std::launch::async, [&] {
                a.needPasswordPrompt("unlock", true);
            }).get();
            touch(wallet_ / "lumvex.cfg");
            touch(sibling_);
            a.api().factoryReset();
        },
        [&] {
            check_window();
            touch(wallet_ / "lumvex.cfg");
            app().api().restartApp();
        },
        [&] {
            check_window();
            // Qt.quit() from QML: a normal close.
            emit view()->engine()->quit();
        },
    };

    const auto code = run_wallet(
        common::api::SerializedContracts::Beta(), argc_, argv_.data());

    EXPECT_EQ(code, 0);
    EXPECT_EQ(s.passes, 3U);
    // Set by the passes that ran: never wait for one that did not.
    auto seen = seen_after_reset.get_future();
    auto kept = kept_after_restart.get_future();
    ASSERT_EQ(
        seen.wait_for(std::chrono::seconds{0}), std::future_status::ready);
    ASSERT_EQ(
        kept.wait_for(std::chrono::seconds{0}), std::future_status::ready);
    EXPECT_FALSE(seen.get());
    EXPECT_TRUE(kept.get());
    EXPECT_TRUE(fs::exists(sibling_));
    App::Cleanup();
    App::Cleanup();

    auto closing = 0;
    auto first_runs = 0;
    auto choosers = 0;
    auto main_windows = 0;

    for (const auto& [type, line] : Log::get().lines()) {
        if (line.find("Wallet is closing with code: 0\n") !=
            std::string::npos) {
            EXPECT_EQ(type, QtInfoMsg);
            EXPECT_THAT(line, testing::StartsWith("[ "));
            ++closing;
        }

        if (line.find("Emitting startup.displayFirstRun()") !=
            std::string::npos) {
            ++first_runs;
        }

        if (line.find("Emitting startup.displayBlockchainChooser()") !=
            std::string::npos) {
            EXPECT_EQ(main_windows, 0);
            ++choosers;
        }

        if (line.find("Emitting startup.displayMainWindow()") !=
            std::string::npos) {
            ++main_windows;
        }

        EXPECT_NE(type, QtCriticalMsg) << line;
        // QML load and binding problems arrive as warnings.
        EXPECT_NE(type, QtWarningMsg) << line;
    }

    EXPECT_EQ(closing, 1);
    EXPECT_EQ(first_runs, 3);
    EXPECT_EQ(choosers, 1);
    EXPECT_EQ(main_windows, 1);
}
}  // namespace
}  // namespace kestrio::skins::tarnhold
