#include "kestrio/skins/tarnhold/skin/embedded.hpp"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QResource>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <exception>
#include <map>
#include <mutex>
#include <string>

namespace ulmora
{
namespace
{
// Where the build puts the tree among the program's resources.
constexpr auto root_ = std::string_view{":/ulmora/"};

auto resource_path(std::string_view path) -> QString
{
    return QString::fromUtf8(
               root_.data(), static_cast<qsizetype>(root_.size())) +
           QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

// Files that the build stored compressed are expanded once and kept, so
// that every caller gets a view that stays valid.
class Expanded
{
public:
    auto get(const QResource& file) noexcept -> std::string_view
    {
        auto lock = std::lock_guard{lock_};
        auto [i, added] =
            files_.try_emplace(file.absoluteFilePath().toStdString());

        if (added) { i->second = file.uncompressedData(); }

        return {
            i->second.constData(), static_cast<std::size_t>(i->second.size())};
    }

private:
    std::mutex lock_{};  // guards files_
    std::map<std::string, QByteArray> files_{};
};
}  // namespace

auto get_embedded_file(std::string_view path) noexcept -> std::string_view
{
    const auto name = resource_path(path);
    const auto file = QResource{name};

    if ((false == file.isValid()) || (false == QFileInfo{name}.isFile())) {
        qFatal(
            "built-in file %.*s does not exist", static_cast<int>(path.size()),
            path.data());
    }

    if (QResource::NoCompression == file.compressionAlgorithm()) {
        return {
            reinterpret_cast<const char*>(file.data()),
            static_cast<std::size_t>(file.size())};
    }

    static auto expanded = Expanded{};

    return expanded.get(file);
}

auto iterate_embedded_directory(
    std::string_view path,
    const std::function<void(std::string_view)>& cb) noexcept -> void
{
    if (false == static_cast<bool>(cb)) { return; }

    try {
        const auto dir = QDir{resource_path(path)};

        if (false == dir.exists()) { return; }

        const auto entries = dir.entryList(
            QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
            QDir::Unsorted);

        for (const auto& entry : entries) {
            const auto name = entry.toStdString();
            cb(name);
        }
    } catch (const std::exception&) {
    }
}
}  // namespace ulmora
