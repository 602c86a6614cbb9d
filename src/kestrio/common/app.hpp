#pragma once

#include <QObject>
#include <QString>

namespace kestrio::common
{
// The application object as the facade and the core library see it: the
// skin's application implements it (one per run of the restart loop).
class App : public QObject
{
    Q_OBJECT

signals:
    void passwordPrompt(QString prompt, bool once);
    void startup();

public slots:
    virtual void displayBlockchainChooser() = 0;
    virtual void displayFirstRun() = 0;
    virtual void displayMainWindow() = 0;
    virtual void displayNamePrompt() = 0;
    virtual void needPasswordPrompt(QString prompt, bool once) = 0;

private slots:
    virtual void displayPasswordPrompt(QString prompt, bool once) = 0;

public:
    // Called on whatever thread needs a password; must not wait for the Qt
    // main thread.
    virtual auto confirmPassword(QString prompt, QString key) -> QString = 0;
    // Ends the event loop of the running interface with the code.
    virtual auto exit(int code) -> void = 0;
    virtual auto getPassword(QString prompt, QString key) -> QString = 0;
    // Runs the interface; returns the code with which its event loop ended.
    virtual auto run() -> int = 0;

    App(const App&) = delete;
    App(App&&) = delete;
    auto operator=(const App&) -> App& = delete;
    auto operator=(App&&) -> App& = delete;

    ~App() override = default;

protected:
    App() noexcept
        : QObject(nullptr)
    {
    }
};

// The interface object that an application object chooses and owns.
class AppPrivate
{
public:
    virtual auto exit(int code) -> void = 0;

    AppPrivate(const AppPrivate&) = delete;
    AppPrivate(AppPrivate&&) = delete;
    auto operator=(const AppPrivate&) -> AppPrivate& = delete;
    auto operator=(AppPrivate&&) -> AppPrivate& = delete;

    virtual ~AppPrivate() = default;

protected:
    AppPrivate() noexcept = default;
};
}  // namespace kestrio::common
