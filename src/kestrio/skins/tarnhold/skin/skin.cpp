#include "kestrio/skins/tarnhold/skin/skin.hpp"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QtGlobal>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrio::skins::tarnhold
{
auto qml_default_size() noexcept -> QSize
{
    return {1230, 800};
}

auto qml_minimum_size() noexcept -> QSize
{
    return {1230, 800};
}

auto qml_maximum_size() noexcept -> QSize
{
    return {1920, 1080};
}
}  // namespace kestrio::skins::tarnhold

namespace ulmora::common::cli
{
namespace
{
// Whoever can enter the socket folder can send commands to the wallet, so the
// folder must be ours alone and must not lead elsewhere.
auto make_socket_folder(const QString& path) noexcept -> bool
{
    const auto native = QFile::encodeName(path);

    if (0 != ::mkdir(native.constData(), S_IRWXU)) {
        if (EEXIST != errno) { return false; }
    }

    struct stat info
    {
    };

    if (0 != ::lstat(native.constData(), &info)) { return false; }
    if (false == S_ISDIR(info.st_mode)) {
        return false;
    }  // also a symbolic link
    if (info.st_uid != ::geteuid()) { return false; }
    if (0 != (info.st_mode & (S_IRWXG | S_IRWXO))) {
        if (0 != ::chmod(native.constData(), S_IRWXU)) { return false; }
    }

    return true;
}
}  // namespace

auto rpc_endpoint() noexcept -> std::string
{
    const auto folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
        "/lvrpc/";
    const auto dir = QDir{folder};
    const auto path = dir.absolutePath();

    if ((false == QDir{}.mkpath(QFileInfo{path}.absolutePath())) ||
        (false == make_socket_folder(path))) {
        qFatal("Failed to create RPC socket folder");
    }

    return QString{"ipc://" + path + "/" + "Tarnhold" + ".sock"}.toStdString();
}
}  // namespace ulmora::common::cli
