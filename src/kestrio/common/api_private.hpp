#pragma once

#include <QObject>
#include <filesystem>
#include <mutex>
#include <set>

class QGuiApplication;

namespace kestrio::common
{
namespace api
{
struct SerializedContracts;
}  // namespace api

class Api;
class App;

class ApiPrivate final : public QObject
{
    Q_OBJECT

public:
    // The process-wide set of data folders used by facades of this process,
    // kept across in-process restarts for a factory reset.
    class UsedDataDirs
    {
    public:
        auto add(const std::filesystem::path& folder) noexcept -> void;
        auto copy() const noexcept -> std::set<std::filesystem::path>;

    private:
        mutable std::mutex lock_{};  // guards folders_
        std::set<std::filesystem::path> folders_{};
    };

    static auto default_root_folder() noexcept -> std::filesystem::path;
    static auto usedDataDirs() noexcept -> UsedDataDirs&;
    // Fixes the Qt application identity and the wallet's data folder.
    static auto make_args(QGuiApplication& app, int& argc, char** argv) noexcept
        -> void;
    // Deletes one data folder with everything below it, but only a folder
    // that is recognisably the wallet's own: never a home or root folder or
    // one above them, never through a symbolic link. What cannot be removed
    // is logged. False when the folder was refused or not fully removed.
    static auto remove_data_folder(const std::filesystem::path& folder) noexcept
        -> bool;

    auto rootFolder() const noexcept -> std::filesystem::path;

    ApiPrivate(
        QGuiApplication& app,
        App& owner,
        Api& api,
        const api::SerializedContracts& contracts,
        int& argc,
        char** argv) noexcept;
    ApiPrivate(const ApiPrivate&) = delete;
    ApiPrivate(ApiPrivate&&) = delete;
    auto operator=(const ApiPrivate&) -> ApiPrivate& = delete;
    auto operator=(ApiPrivate&&) -> ApiPrivate& = delete;

    ~ApiPrivate() final;

private:
    Api& api_;
    QGuiApplication& app_;
};
}  // namespace kestrio::common
