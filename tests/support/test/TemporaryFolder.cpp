#include "test/TemporaryFolder.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace lumvex::test
{
namespace
{
// Names the root of the running program's folders to its child processes.
constexpr auto root_variable = "LUMVEX_TEST_SCRATCH";

// A name made from a template ending in XXXXXX, created as a folder.
auto make_unique_folder(const std::filesystem::path& templ)
    -> std::filesystem::path
{
    auto name = templ.native();

    if (nullptr == ::mkdtemp(name.data())) {
        ADD_FAILURE() << "cannot create a temporary folder like " << templ;
    }

    return name;
}

// The root of this program's temporary folders: made before main (so the
// environment is changed before any thread reads it), inherited by child
// processes, removed at exit by the process that made it.
class Root
{
    bool made_here_{false};
    const pid_t owner_{::getpid()};

public:
    const std::filesystem::path path_{make()};

    Root() = default;
    Root(const Root&) = delete;
    auto operator=(const Root&) -> Root& = delete;
    ~Root()
    {
        // A forked child that exits normally must not take its parent's
        // folders with it.
        if (made_here_ && (::getpid() == owner_)) { RemoveTree(path_); }
    }

private:
    auto make() -> std::filesystem::path
    {
        if (const auto* inherited = std::getenv(root_variable);
            (nullptr != inherited) && ('\0' != *inherited)) {
            auto out = std::filesystem::path{inherited};
            auto ec = std::error_code{};
            std::filesystem::create_directories(out, ec);

            return out;
        }

        auto ec = std::error_code{};
        const auto system = std::filesystem::temp_directory_path(ec);
        auto out = make_unique_folder(
            (ec ? std::filesystem::path{"/tmp"} : system) /
            ("lumvex-test-" + std::to_string(::getpid()) + "-XXXXXX"));
        // Others may pass through (a test that gives up its rights reaches
        // a folder it opened up) but not list it; each folder inside is the
        // owner's alone until a test opens it.
        std::filesystem::permissions(
            out,
            std::filesystem::perms::owner_all |
                std::filesystem::perms::group_exec |
                std::filesystem::perms::others_exec,
            ec);
        ::setenv(root_variable, out.c_str(), 1);
        made_here_ = true;

        return out;
    }
};

const auto root = Root{};

auto label_or_test_name(std::string_view label) -> std::string
{
    auto out = std::string{label};

    if (out.empty()) {
        const auto* info =
            ::testing::UnitTest::GetInstance()->current_test_info();
        out = (nullptr == info)
                  ? std::string{"folder"}
                  : std::string{info->test_suite_name()} + "." + info->name();
    }

    for (auto& c : out) {
        const auto plain = (('a' <= c) && (c <= 'z')) ||
                           (('A' <= c) && (c <= 'Z')) ||
                           (('0' <= c) && (c <= '9')) || ('-' == c) ||
                           ('_' == c) || ('.' == c);

        if (!plain) { c = '_'; }
    }

    return out;
}
}  // namespace

TemporaryFolder::TemporaryFolder(std::string_view label)
    : path_(make_unique_folder(
          root.path_ / (label_or_test_name(label) + "-XXXXXX")))
{
}

TemporaryFolder::~TemporaryFolder()
{
    RemoveTree(path_);
}

auto RemoveTree(const std::filesystem::path& path) noexcept -> void
{
    auto ec = std::error_code{};

    if (std::filesystem::remove_all(path, ec); !ec) { return; }

    // Give back what a test took away, then try again.
    using std::filesystem::perm_options;
    using std::filesystem::perms;
    std::filesystem::permissions(path, perms::owner_all, perm_options::add, ec);

    for (auto it =
             std::filesystem::recursive_directory_iterator{
                 path,
                 std::filesystem::directory_options::skip_permission_denied,
                 ec};
         it != std::filesystem::recursive_directory_iterator{};
         it.increment(ec)) {
        if (ec) { break; }

        if (it->is_directory(ec) && !it->is_symlink(ec)) {
            std::filesystem::permissions(
                it->path(), perms::owner_all, perm_options::add, ec);
        }
    }

    std::filesystem::remove_all(path, ec);
}
}  // namespace lumvex::test
