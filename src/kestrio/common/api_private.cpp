#include "kestrio/common/api_private.hpp"

#include <QDebug>
#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <system_error>

#include "kestrio/common/api.hpp"

namespace kestrio::common
{
namespace fs = std::filesystem;

namespace
{
// The wallet's data folder as last fixed by make_args.
class RootPath
{
public:
    auto get() const noexcept -> fs::path
    {
        auto lock = std::lock_guard{lock_};

        return path_;
    }
    auto set(const fs::path& path) noexcept -> void
    {
        auto lock = std::lock_guard{lock_};
        path_ = path;
    }

private:
    mutable std::mutex lock_{};  // guards path_
    fs::path path_{};
};

auto root_path() noexcept -> RootPath&
{
    static auto path = RootPath{};

    return path;
}

auto log_path(const fs::path& path) -> QString
{
    return QString::fromStdString(path.string());
}

// Names that the wallet and its core library write at the top of a data
// folder: the settings and lock files and the client data.
auto is_wallet_folder(const fs::path& folder) noexcept -> bool
{
    static constexpr auto markers = std::array<std::string_view, 4>{
        "lumvex.cfg", "lumvex.lock", "client.cfg", "client_data"};
    auto ec = std::error_code{};

    if (fs::is_empty(folder, ec) && !ec) { return true; }

    for (const auto& name : markers) {
        ec.clear();
        const auto status = fs::symlink_status(folder / name, ec);

        if (!ec && fs::exists(status)) { return true; }
    }

    return false;
}

// True when folder is the home folder, the root, or one of their ancestors.
auto is_protected(const fs::path& folder) noexcept -> bool
{
    auto ec = std::error_code{};
    const auto target = fs::canonical(folder, ec);

    if (ec) { return true; }
    if (target == target.root_path()) { return true; }

    auto homes = std::array<QString, 2>{
        QDir::homePath(), QString::fromLocal8Bit(std::getenv("HOME"))};

    for (const auto& home : homes) {
        if (home.isEmpty()) { continue; }

        ec.clear();
        const auto canonical_home = fs::canonical(home.toStdString(), ec);

        if (ec) { continue; }

        // folder is home or lies above it when home starts with folder
        auto [f, h] = std::mismatch(
            target.begin(), target.end(), canonical_home.begin(),
            canonical_home.end());

        if (target.end() == f) { return true; }
    }

    return false;
}

// Removes path and, for a real directory, everything below it; symbolic
// links are removed as links and never followed. Goes on past failures.
auto remove_tree(const fs::path& path) noexcept -> bool
{
    auto ec = std::error_code{};
    const auto status = fs::symlink_status(path, ec);

    if (ec) {
        qWarning().noquote()
            << "Failed to examine" << log_path(path) << ec.message().c_str();

        return false;
    }

    auto ok = true;

    if (fs::is_directory(status)) {
        auto it = fs::directory_iterator{path, ec};

        if (ec) {
            qWarning().noquote()
                << "Failed to list" << log_path(path) << ec.message().c_str();

            return false;
        }

        for (const auto end = fs::directory_iterator{}; end != it;
             it.increment(ec)) {
            ok &= remove_tree(it->path());
        }

        if (ec) {
            qWarning().noquote()
                << "Failed to list" << log_path(path) << ec.message().c_str();
            ok = false;
        }
    }

    ec.clear();

    if (false == fs::remove(path, ec)) {
        if (ec) {
            qWarning().noquote()
                << "Failed to remove" << log_path(path) << ec.message().c_str();
        }

        return false;
    }

    return ok;
}
}  // namespace

auto ApiPrivate::UsedDataDirs::add(const fs::path& folder) noexcept -> void
{
    try {
        auto lock = std::lock_guard{lock_};
        folders_.emplace(folder);
    } catch (...) {
    }
}

auto ApiPrivate::UsedDataDirs::copy() const noexcept -> std::set<fs::path>
{
    auto lock = std::lock_guard{lock_};

    return folders_;
}

auto ApiPrivate::default_root_folder() noexcept -> fs::path
{
    return fs::path{QStandardPaths::writableLocation(
                        QStandardPaths::AppLocalDataLocation)
                        .toStdString()} /
           "lumvex";
}

auto ApiPrivate::usedDataDirs() noexcept -> UsedDataDirs&
{
    static auto dirs = UsedDataDirs{};

    return dirs;
}

auto ApiPrivate::make_args(QGuiApplication&, int&, char**) noexcept -> void
{
    QCoreApplication::setOrganizationDomain(Api::Domain());
    QCoreApplication::setApplicationName(Api::Name());
    // Until the core library's options are parsed here, the data folder is
    // always the default one.
    root_path().set(default_root_folder());
    const auto root = root_path().get();
    usedDataDirs().add(root);
    const auto text = QString::fromStdString(root.string());

    if (text.isEmpty()) { qCritical() << "Invalid app data folder"; }

    const auto dir = QDir{text};

    if (false == QDir{}.mkpath(dir.absolutePath())) {
        qCritical() << "Failed to create lumvex data folder";
    }

    qInfo().noquote() << QString{"Using %1 for lumvex data folder"}.arg(
        dir.absolutePath());
    usedDataDirs().add(fs::path{dir.absolutePath().toStdString()});
}

auto ApiPrivate::remove_data_folder(const fs::path& folder) noexcept -> bool
{
    try {
        if (folder.empty()) { return false; }

        auto ec = std::error_code{};
        const auto path = fs::absolute(folder, ec).lexically_normal();

        if (ec) { return false; }

        const auto status = fs::symlink_status(path, ec);

        if (ec || (fs::file_type::not_found == status.type())) {
            return fs::file_type::not_found == status.type();
        }

        if (fs::is_symlink(status)) {
            qWarning().noquote() << "Not removing" << log_path(path)
                                 << ": it is a symbolic link";

            return false;
        }

        if (false == fs::is_directory(status)) {
            qWarning().noquote()
                << "Not removing" << log_path(path) << ": not a folder";

            return false;
        }

        if (is_protected(path)) {
            qWarning().noquote()
                << "Not removing" << log_path(path)
                << ": it is the home or root folder or lies above them";

            return false;
        }

        if (false == is_wallet_folder(path)) {
            qWarning().noquote() << "Not removing" << log_path(path)
                                 << ": not a data folder of this wallet";

            return false;
        }

        return remove_tree(path);
    } catch (...) {
        return false;
    }
}

auto ApiPrivate::rootFolder() const noexcept -> fs::path
{
    return root_path().get();
}

ApiPrivate::ApiPrivate(
    QGuiApplication& app,
    App&,
    Api& api,
    const api::SerializedContracts&,
    int& argc,
    char** argv) noexcept
    : QObject(nullptr)
    , api_(api)
    , app_(app)
{
    make_args(app_, argc, argv);
}

ApiPrivate::~ApiPrivate() = default;
}  // namespace kestrio::common
