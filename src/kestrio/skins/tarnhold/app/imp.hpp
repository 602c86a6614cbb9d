#pragma once

#include <QString>
#include <atomic>
#include <future>
#include <memory>
#include <mutex>

#include "kestrio/common/app.hpp"
#include "kestrio/skins/tarnhold/app/app.hpp"

namespace kestrio::skins::tarnhold
{
// An interface object: chosen and owned by the application object.
class App::Imp : public common::AppPrivate
{
public:
    static std::unique_ptr<App> singleton_;

    static auto factory(App& parent, int& argc, char** argv) noexcept
        -> std::unique_ptr<Imp>;
    static auto choose_interface(
        App& parent,
        int& argc,
        char** argv,
        bool advanced) noexcept -> std::unique_ptr<Imp>;

    auto exit(int code) -> void override = 0;
    virtual auto displayBlockchainChooser() -> void = 0;
    virtual auto displayFirstRun() -> void = 0;
    virtual auto displayMainWindow() -> void = 0;
    virtual auto displayNamePrompt() -> void = 0;
    virtual auto displayPasswordPrompt(QString prompt, bool once) -> void = 0;
    virtual auto confirmPassword(QString prompt, QString key) -> QString = 0;
    virtual auto getPassword(QString prompt, QString key) -> QString = 0;
    virtual auto init(
        const common::api::SerializedContracts& contracts,
        int& argc,
        char** argv) -> void = 0;
    virtual auto run() -> int = 0;
    virtual auto api() noexcept -> common::Api& = 0;

    // Records that the main window is shown; true only the first time.
    auto set_main_window() noexcept -> bool;
    auto main_window_shown() const noexcept -> bool;
    auto wait_for_main_window() const noexcept -> void;

    Imp(const Imp&) = delete;
    Imp(Imp&&) = delete;
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;

    ~Imp() override = default;

protected:
    Imp() noexcept = default;

private:
    std::atomic<bool> main_window_{false};
    std::promise<void> main_window_promise_{};
    std::shared_future<void> main_window_future_{
        main_window_promise_.get_future().share()};
};
}  // namespace kestrio::skins::tarnhold
