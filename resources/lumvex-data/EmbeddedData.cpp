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
struct FileSystem {
    std::map<std::string_view, std::string_view, std::less<>> files_{};
    // Directory path ("" for the root) to the names of its entries.
    std::map<std::string, std::set<std::string>, std::less<>> dirs_{};

    FileSystem()
    {
        for (auto i = std::size_t{0}; i < table::count_; ++i) {
            auto const& entry = table::entries_[i];
            files_.emplace(
                entry.path_,
                std::string_view{
                    reinterpret_cast<char const*>(entry.data_), entry.size_});
            add_parents(entry.path_);
        }
    }

private:
    auto add_parents(std::string_view path) -> void
    {
        while (true) {
            auto const slash = path.rfind('/');
            auto const dir = (std::string_view::npos == slash)
                                 ? std::string_view{}
                                 : path.substr(0, slash);
            auto const name = (std::string_view::npos == slash)
                                  ? path
                                  : path.substr(slash + 1);
            auto& entries = dirs_[std::string{dir}];
            auto const added = entries.emplace(name).second;

            if ((!added) || dir.empty()) { return; }

            path = dir;
        }
    }
};

[[noreturn]] auto missing(std::filesystem::path const& path) noexcept(false)
    -> void
{
    throw std::system_error{
        std::make_error_code(std::errc::no_such_file_or_directory),
        path.generic_string()};
}

auto get() noexcept(false) -> FileSystem const&
{
    static auto const fs = FileSystem{};

    return fs;
}

// The generic text without a trailing separator, so "a/b/" names "a/b".
auto key(std::filesystem::path const& path) -> std::string
{
    auto out = path.generic_string();

    while ((!out.empty()) && ('/' == out.back())) { out.pop_back(); }

    return out;
}
}  // namespace

auto get_embedded_file(std::filesystem::path const& path) noexcept
    -> std::string_view
{
    auto const& files = get().files_;

    if (auto i = files.find(path.generic_string()); files.end() != i) {
        return i->second;
    }

    // Asking for a file that is not built in is a programming error; the
    // exception cannot leave this function, so the process ends.
    missing(path);
}

auto iterate_embedded_directory(
    std::filesystem::path const& path,
    std::function<void(std::filesystem::path const&)> const& callback) noexcept
    -> void
{
    if (!callback) { return; }

    try {
        auto const& dirs = get().dirs_;
        auto const i = dirs.find(key(path));

        if (dirs.end() == i) { return; }

        for (auto const& name : i->second) {
            callback(std::filesystem::path{name});
        }
    } catch (...) {
    }
}
}  // namespace lumvex_data
