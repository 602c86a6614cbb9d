#include "lumvex/util/EmbeddedData.hpp"

#include <cerrno>
#include <map>
#include <set>
#include <string>
#include <system_error>

#include "EmbeddedTable.hpp"

namespace lumvex_data
{
namespace
{
struct FileSystem
{
    std::map<std::string_view, std::string_view, std::less<>> files_{};
    // Directory path ("" for the root) to the names of its entries.
    std::map<std::string, std::set<std::string>, std::less<>> dirs_{};

    FileSystem()
    {
        for (auto i = std::size_t{0}; i < table::count_; ++i) {
            const auto& entry = table::entries_[i];
            files_.emplace(
                entry.path_,
                std::string_view{
                    reinterpret_cast<const char*>(entry.data_), entry.size_});
            add_parents(entry.path_);
        }
    }

private:
    auto add_parents(std::string_view path) -> void
    {
        while (true) {
            const auto slash = path.rfind('/');
            const auto dir = (std::string_view::npos == slash)
                                 ? std::string_view{}
                                 : path.substr(0, slash);
            const auto name = (std::string_view::npos == slash)
                                  ? path
                                  : path.substr(slash + 1);
            auto& entries = dirs_[std::string{dir}];
            const auto added = entries.emplace(name).second;

            if ((!added) || dir.empty()) { return; }

            path = dir;
        }
    }
};

[[noreturn]] auto missing(const std::filesystem::path& path) noexcept(false)
    -> void
{
    throw std::system_error{
        std::make_error_code(std::errc::no_such_file_or_directory),
        path.generic_string()};
}

auto get() noexcept(false) -> const FileSystem&
{
    static const auto fs = FileSystem{};

    return fs;
}

// The generic text without a trailing separator, so "a/b/" names "a/b".
auto key(const std::filesystem::path& path) -> std::string
{
    auto out = path.generic_string();

    while ((!out.empty()) && ('/' == out.back())) { out.pop_back(); }

    return out;
}
}  // namespace

auto get_embedded_file(const std::filesystem::path& path) noexcept
    -> std::string_view
{
    const auto& files = get().files_;

    if (auto i = files.find(path.generic_string()); files.end() != i) {
        return i->second;
    }

    // Asking for a file that is not built in is a programming error; the
    // exception cannot leave this function, so the process ends.
    missing(path);
}

auto iterate_embedded_directory(
    const std::filesystem::path& path,
    const std::function<void(std::filesystem::path const&)>& callback) noexcept
    -> void
{
    if (!callback) { return; }

    try {
        const auto& dirs = get().dirs_;
        const auto i = dirs.find(key(path));

        if (dirs.end() == i) { return; }

        for (const auto& name : i->second) {
            callback(std::filesystem::path{name});
        }
    } catch (...) {
    }
}
}  // namespace lumvex_data
