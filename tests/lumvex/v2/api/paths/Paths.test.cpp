#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::api::internal
{
namespace
{
namespace fs = std::filesystem;

// Sets an environment variable (or unsets it, for a null value) for the
// lifetime of the object and restores it afterwards.
class ScopedVariable
{
public:
    ScopedVariable(const char* name, const char* value)
        : name_(name)
    {
        if (const auto* old = ::getenv(name); nullptr != old) { old_ = old; }

        if (nullptr == value) {
            ::unsetenv(name);
        } else {
            ::setenv(name, value, 1);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    auto operator=(const ScopedVariable&) -> ScopedVariable& = delete;
    ~ScopedVariable()
    {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_{};
};

// HOME, with XDG_DATA_HOME unset unless a test sets it.
struct ScopedHome
{
    ScopedVariable home;
    ScopedVariable data{"XDG_DATA_HOME", nullptr};

    explicit ScopedHome(const char* value)
        : home("HOME", value)
    {
    }
};

// The home directory the password database gives the current user.
auto database_home() -> std::optional<std::string>
{
    const auto* entry = ::getpwuid(::getuid());

    if ((nullptr == entry) || (nullptr == entry->pw_dir) ||
        ('\0' == *entry->pw_dir)) {
        return std::nullopt;
    }

    return std::string{entry->pw_dir};
}

TEST(Paths, DefaultDataFolderFollowsHome)
{
    const auto home = ScopedHome{"/Users/a"};
    const auto options = api::Options{};
    const auto folder = Paths::Home(options);
    EXPECT_EQ(folder.native(), "/Users/a/.local/share/Lumvex/");

    const auto paths = factory::Paths(options.Home());
    EXPECT_EQ(
        paths.LumvexConfigFilePath().native(),
        "/Users/a/.local/share/Lumvex/lumvex.cfg-0");
    EXPECT_EQ(
        paths.PIDFilePath().native(),
        "/Users/a/.local/share/Lumvex/lumvex.lock-0");
}

TEST(Paths, DefaultDataFolderFollowsXdgDataHome)
{
    const auto home = ScopedHome{"/Users/a"};
    struct Case
    {
        const char* data;
        const char* expected;
    };
    // The convention ignores a relative or empty XDG_DATA_HOME.
    for (const auto& c : {
             Case{"/xdg/data", "/xdg/data/Lumvex/"},
             Case{"/xdg/data/", "/xdg/data/Lumvex/"},
             Case{"relative/data", "/Users/a/.local/share/Lumvex/"},
             Case{"", "/Users/a/.local/share/Lumvex/"},
         }) {
        const auto data = ScopedVariable{"XDG_DATA_HOME", c.data};
        EXPECT_EQ(Paths::Home(api::Options{}).native(), c.expected) << c.data;
    }
}

// An empty HOME counts as unset: a relative data folder would move with the
// working directory.
TEST(Paths, EmptyHomeGivesThePasswordDatabaseHome)
{
    const auto expected = database_home();

    if (false == expected.has_value()) {
        GTEST_SKIP() << "the current user has no home in the password database";
    }

    const auto home = ScopedHome{""};
    const auto folder = Paths::Home(api::Options{});
    EXPECT_TRUE(folder.is_absolute()) << folder;
    EXPECT_EQ(folder, fs::path{*expected} / ".local/share/Lumvex/");
}

TEST(Paths, WithoutHomeTheUserEntryIsUsed)
{
    const auto expected = database_home();

    if (false == expected.has_value()) {
        GTEST_SKIP() << "the current user has no home in the password database";
    }

    auto home = ScopedHome{""};
    ::unsetenv("HOME");
    EXPECT_EQ(
        Paths::Home(api::Options{}),
        fs::path{*expected} / ".local/share/Lumvex/");
}

TEST(Paths, HomeOptionIsTakenUnchanged)
{
    auto options = api::Options{};
    options.SetHome("/data/x/");
    EXPECT_EQ(Paths::Home(options).native(), "/data/x/");
}

TEST(Paths, SessionFoldersAndFiles)
{
    const auto paths = factory::Paths("/data/x/");
    struct Case
    {
        fs::path actual;
        const char* expected;
    };
    for (const auto& c : {
             Case{paths.ClientDataFolder(0, false), "/data/x/client_data-0/"},
             Case{paths.ClientDataFolder(0, true), "/data/x/client_data/"},
             Case{paths.ClientDataFolder(2, false), "/data/x/client_data-2/"},
             Case{paths.ClientDataFolder(2, true), "/data/x/client_data-2/"},
             Case{paths.ClientConfigFilePath(1), "/data/x/client.cfg-1"},
             Case{paths.ServerDataFolder(0, true), "/data/x/server_data/"},
             Case{paths.ServerDataFolder(3, false), "/data/x/server_data-3/"},
             Case{paths.ServerConfigFilePath(0), "/data/x/server.cfg-0"},
             Case{paths.LumvexConfigFilePath(), "/data/x/lumvex.cfg-0"},
             Case{paths.PIDFilePath(), "/data/x/lumvex.lock-0"},
             Case{paths.BlockchainCheckpoints(), "blockchain/checkpoints"},
         }) {
        EXPECT_EQ(c.actual.native(), c.expected);
    }
}

TEST(Paths, Join)
{
    const auto paths = factory::Paths("/data/x");
    struct Case
    {
        const char* base;
        const char* other;
        const char* folder;
        const char* file;
    };
    for (const auto& c : {
             Case{"a//", "b/", "a/b/", "a/b"},
             Case{"a", "/abs", "/abs/", "/abs"},
             Case{"/", "b", "b/", "b"},
         }) {
        auto out = fs::path{};
        EXPECT_TRUE(paths.AppendFolder(out, c.base, c.other));
        EXPECT_EQ(out.native(), c.folder) << c.base << " + " << c.other;
        EXPECT_TRUE(paths.AppendFile(out, c.base, c.other));
        EXPECT_EQ(out.native(), c.file) << c.base << " + " << c.other;
    }
}

TEST(Paths, FileNames)
{
    struct Case
    {
        std::function<std::string()> call;
        const char* expected;
        // The error line a refused name leaves; null when none is expected.
        const char* logged;
    };
    const auto cases = std::vector<Case>{
        {[] { return Paths::GetFilenameCrn(12); }, "12.crn", nullptr},
        {[] { return Paths::GetFilenameRct(7); }, "7.rct", nullptr},
        {[] { return Paths::GetFilenameCrn(-3); }, "",
         "received negative number -3"},
        {[] { return Paths::GetFilenameRct(-1); }, "",
         "received negative number -1"},
        {[] { return Paths::GetFilenameR("-x"); }, "",
         "received negative number -x"},
        {[] { return Paths::GetFilenameA(""); }, "", "received nullptr"},
        {[] { return Paths::GetFilenameA(nullptr); }, "", "received nullptr"},
        {[] { return Paths::GetFilenameLst(std::string{}); }, "",
         "received nullptr"},
        {[] { return Paths::GetFilenameA("x"); }, "x.a", nullptr},
        {[] { return Paths::GetFilenameBin("x"); }, "x.bin", nullptr},
        {[] { return Paths::GetFilenameError("x"); }, "x.error", nullptr},
        {[] { return Paths::GetFilenameFail("x"); }, "x.fail", nullptr},
        {[] { return Paths::GetFilenameLst(std::string{"x"}); }, "x.lst",
         nullptr},
        {[] { return Paths::GetFilenameR("x"); }, "x.r", nullptr},
        {[] { return Paths::GetFilenameSuccess("x"); }, "x.success", nullptr},
    };

    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const auto name = c.call();
        const auto log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(name, c.expected);

        if (nullptr == c.logged) {
            EXPECT_EQ(log, "") << c.expected;
        } else {
            EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        }
    }
}

TEST(Paths, LegacyFolderNames)
{
    const auto paths = factory::Paths("/data/x");
    EXPECT_STREQ(paths.Account(), "account");
    EXPECT_STREQ(paths.Common(), "storage");
    EXPECT_STREQ(paths.Contract(), "contract");
    EXPECT_STREQ(paths.Cron(), "cron");
    EXPECT_STREQ(paths.ExpiredBox(), "expiredbox");
    EXPECT_STREQ(paths.Inbox(), "inbox");
    EXPECT_STREQ(paths.Market(), "market");
    EXPECT_STREQ(paths.Mint(), "mint");
    EXPECT_STREQ(paths.Nym(), "nyms");
    EXPECT_STREQ(paths.Nymbox(), "nymbox");
    EXPECT_STREQ(paths.Outbox(), "outbox");
    EXPECT_STREQ(paths.PaymentInbox(), "paymentinbox");
    EXPECT_STREQ(paths.Receipt(), "receipt");
    EXPECT_STREQ(paths.RecordBox(), "recordbox");
}

TEST(Paths, FoldersAndFileSizes)
{
    const auto temp = lumvex::test::TemporaryFolder{};
    const auto paths = factory::Paths(temp.path());

    const auto deep = temp.path() / "a" / "b" / "c";
    EXPECT_TRUE(paths.BuildFolderPath(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(paths.ConfirmCreateFolder(deep));

    const auto file = temp.path() / "d" / "e" / "f.cfg";
    EXPECT_TRUE(paths.BuildFilePath(file));
    EXPECT_TRUE(fs::is_directory(file.parent_path()));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_FALSE(paths.BuildFilePath("no-folder"));

    auto size = std::size_t{99};
    EXPECT_FALSE(paths.FileExists(file, size));
    EXPECT_EQ(size, 0U);

    std::ofstream{file, std::ios::binary} << "0123456789";
    EXPECT_TRUE(paths.FileExists(file, size));
    EXPECT_EQ(size, 10U);

    size = 99;
    EXPECT_FALSE(paths.FileExists(deep, size));
    EXPECT_EQ(size, 0U);

    // A file where a folder should be cannot become a folder.
    EXPECT_FALSE(paths.BuildFolderPath(file / "sub"));
    EXPECT_FALSE(paths.BuildFolderPath(file));
    EXPECT_FALSE(paths.ConfirmCreateFolder(file));
    EXPECT_FALSE(paths.BuildFilePath(file / "g.cfg"));
    EXPECT_FALSE(paths.BuildFolderPath(""));
    // A folder named with its trailing separator, as the session folders are.
    EXPECT_TRUE(paths.BuildFolderPath(temp.path() / "h" / "i/"));
    EXPECT_TRUE(fs::is_directory(temp.path() / "h" / "i"));
}

// The data folder holds keys and seeds: every folder made is its owner's
// alone, whatever the umask, while a folder that exists keeps its mode.
TEST(Paths, NewFoldersAreOwnerOnly)
{
    const auto temp = lumvex::test::TemporaryFolder{};
    const auto paths = factory::Paths(temp.path());
    const auto mode = [](const fs::path& path) {
        struct stat st
        {
        };
        EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    };
    const auto existing = temp.path() / "shared";
    ASSERT_TRUE(fs::create_directory(existing));
    ASSERT_EQ(::chmod(existing.c_str(), 0755), 0);
    const auto mask = ::umask(0);

    EXPECT_TRUE(paths.BuildFolderPath(existing / "a" / "b/"));
    EXPECT_TRUE(paths.ConfirmCreateFolder(temp.path() / "c"));
    EXPECT_TRUE(paths.BuildFilePath(temp.path() / "d" / "e" / "f.cfg"));
    ::umask(mask);

    EXPECT_EQ(mode(existing), 0755U);
    for (const auto& made : {
             existing / "a",
             existing / "a" / "b",
             temp.path() / "c",
             temp.path() / "d",
             temp.path() / "d" / "e",
         }) {
        EXPECT_EQ(mode(made), 0700U) << made;
    }
}

// Never asked for anything: the tests only check that Paths lets go of it.
class UnusedCrypto final : public api::Crypto
{
public:
    [[noreturn]] static auto fail() -> void { std::abort(); }
    auto Config() const noexcept -> const crypto::Config& final { fail(); }
    auto Encode() const noexcept -> const crypto::Encode& final { fail(); }
    auto Hash() const noexcept -> const crypto::Hash& final { fail(); }
    auto HD() const noexcept -> const crypto::HD& final { fail(); }
    auto Internal() const noexcept -> const internal::Crypto& final { fail(); }
    auto Util() const noexcept -> const crypto::Util& final { fail(); }
    auto Internal() noexcept -> internal::Crypto& final { fail(); }
};

TEST(Paths, LedgerFileNameNeedsLiveCrypto)
{
    auto paths = factory::Paths("/data/x");
    const auto& notary = base::identifier::Notary::Null();
    const auto& account = base::identifier::Account::Null();
    EXPECT_TRUE(paths.LedgerFileName(notary, account).empty());

    {
        auto crypto = std::make_shared<const UnusedCrypto>();
        paths.Init(crypto);
    }

    EXPECT_TRUE(paths.LedgerFileName(notary, account).empty());
}
}  // namespace
}  // namespace lumvex::api::internal
