#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/api/Settings.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/api/settings/SettingsPrivate.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lvx/common/String.internal.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::api
{
namespace
{
// "k<thread>_<index>", built piecewise: the one-expression form trips a
// false -Wrestrict warning of g++ 12 in optimised builds.
auto thread_key(int thread, int index) -> std::string
{
    auto out = std::string{"k"};
    out.append(std::to_string(thread))
        .append(1, '_')
        .append(std::to_string(index));

    return out;
}

namespace fs = std::filesystem;

auto S(const char* text) -> util::Pimpl<lvx::String>
{
    return lvx::String::Factory(text);
}

auto read_file(const fs::path& path) -> std::string
{
    auto file = std::ifstream{path, std::ios::binary};

    return {std::istreambuf_iterator<char>{file}, {}};
}

auto write_file(const fs::path& path, const std::string& text) -> void
{
    fs::create_directories(path.parent_path());
    std::ofstream{path, std::ios::binary} << text;
}

class SettingsTest : public ::testing::Test
{
protected:
    const lumvex::test::TemporaryFolder scratch_{};
    fs::path folder_;
    fs::path file_;
    internal::Paths paths_;

    SettingsTest()
        : folder_(scratch_.path())
        , file_(folder_ / "sub" / "lumvex.cfg-0")
        , paths_(factory::Paths(folder_))
    {
    }
    ~SettingsTest() override { util::log::Buffer::SetVerbosity(0); }

    auto open(const fs::path& file) const -> std::unique_ptr<Settings>
    {
        return std::make_unique<Settings>(factory::Settings(paths_, file));
    }
    auto open() const -> std::unique_ptr<Settings> { return open(file_); }
};

TEST_F(SettingsTest, FirstStartCreatesFolderAndEmptyFile)
{
    ASSERT_FALSE(fs::exists(file_.parent_path()));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    auto settings = open();
    const auto out = testing::internal::GetCapturedStdout() +
                     testing::internal::GetCapturedStderr();

    EXPECT_EQ(out.find("No existing configuration"), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(file_));
    EXPECT_EQ(fs::file_size(file_), 0U);
    // Settings may name secrets' locations: a new file is its owner's alone.
    struct stat st
    {
    };
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600U);
    const auto& imp = settings->Internal();
    EXPECT_TRUE(imp.IsLoaded());
    EXPECT_TRUE(imp.IsEmpty());
    EXPECT_TRUE(imp.HasConfigFilePath());
}

TEST_F(SettingsTest, CheckSetLongStoresDefaultOnce)
{
    {
        auto settings = open();
        const auto& imp = settings->Internal();
        auto value = std::int64_t{-9};
        auto changed{false};
        ASSERT_TRUE(
            imp.CheckSetLong(S("crypto"), S("count"), 0, value, changed));
        EXPECT_TRUE(changed);
        EXPECT_EQ(value, 0);
        auto stored = lvx::String::Factory();
        auto exists{false};
        imp.CheckStr(S("crypto"), S("count"), stored, exists);
        EXPECT_TRUE(exists);
        EXPECT_STREQ(stored->Get(), "0");
        // In the store only until the next save.
        EXPECT_EQ(read_file(file_), "");

        ASSERT_TRUE(
            imp.CheckSetLong(S("crypto"), S("count"), 5, value, changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(value, 0);
    }

    EXPECT_NE(
        read_file(file_).find("[crypto]\ncount = 0\n"), std::string::npos);
}

// The check-and-set of each kind of value, side by side: a stored entry is
// answered and nothing changes; a missing one is written with the default,
// which is answered; a name the file could not hold is refused before
// anything is written or answered.
TEST_F(SettingsTest, CheckAndSetOfEachKind)
{
    auto settings = open();
    const auto& imp = settings->Internal();
    ASSERT_TRUE(settings->WriteString("s", "stored", "77"));
    ASSERT_TRUE(settings->WriteString("s", "flag", "false"));
    using Run = std::function<bool(const char*, std::string&, bool&)>;
    struct Kind
    {
        const char* name;
        const char* stored_key;
        std::string stored;
        std::string fallback;
        Run run;
    };
    for (const auto& kind : std::vector<Kind>{
             {"bool", "flag", "0", "0",
              [&](const char*key, std::string&answer, bool&changed) {
                  auto value = ("0" != answer);
                  const auto out =
                      imp.CheckSetBool(S("s"), S(key), false, value, changed);
                  answer = value ? "1" : "0";

                  return out;
              }},
             {"long", "stored", "77", "-5",
              [&](const char*key, std::string&answer, bool&changed) {
                  auto value = std::int64_t{std::stoll(answer)};
                  const auto out =
                      imp.CheckSetLong(S("s"), S(key), -5, value, changed);
                  answer = std::to_string(value);

                  return out;
              }},
             {"text", "stored", "77", "fallback",
              [&](const char*key, std::string&answer, bool&changed) {
                  return imp.CheckSetStr(
                      S("s"), S(key), S("fallback"), answer, changed);
              }},
         }) {
        SCOPED_TRACE(kind.name);
        auto changed{true};
        auto answer = std::string{"1"};
        EXPECT_TRUE(kind.run(kind.stored_key, answer, changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(answer, kind.stored);

        const auto missing = std::string{"missing_"} + kind.name;
        changed = false;
        answer = "1";
        EXPECT_TRUE(kind.run(missing.c_str(), answer, changed));
        EXPECT_TRUE(changed);
        EXPECT_EQ(answer, kind.fallback);
        changed = true;
        answer = "1";
        EXPECT_TRUE(kind.run(missing.c_str(), answer, changed));
        EXPECT_FALSE(changed);
        EXPECT_EQ(answer, kind.fallback);

        testing::internal::CaptureStderr();
        changed = false;
        answer = "1";
        EXPECT_FALSE(kind.run("a=b", answer, changed));
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(changed);
        EXPECT_EQ(answer, "1");
        auto exists{true};
        auto stored = lvx::String::Factory();
        imp.CheckStr(S("s"), S("a=b"), stored, exists);
        EXPECT_FALSE(exists);
    }
}

TEST_F(SettingsTest, NumbersAsStoredText)
{
    write_file(
        file_,
        "[n]\nhex = 0x1f\ntrailing = 12abc\nblank =\nneg = -5\n"
        "big = 9000000000\nlong = 0000000000000000000000000000000000000000000"
        "0000000000000000000001\n");
    auto settings = open();
    const auto& imp = settings->Internal();
    struct Case
    {
        const char* key;
        std::int64_t value;
        bool exists;
    };
    for (const auto& c : {
             Case{"hex", 31, true},
             Case{"trailing", 0, true},
             Case{"blank", 0, false},
             Case{"missing", 0, false},
             Case{"neg", -5, true},
             Case{"big", 9000000000, true},
             Case{"long", 0, true},
         }) {
        auto value = std::int64_t{77};
        auto exists{!c.exists};
        EXPECT_TRUE(imp.CheckLong(S("n"), S(c.key), value, exists));
        EXPECT_EQ(value, c.value) << c.key;
        EXPECT_EQ(exists, c.exists) << c.key;
    }

    auto changed{false};
    EXPECT_TRUE(imp.SetLong(S("n"), S("neg"), -1, changed));
    EXPECT_TRUE(changed);
    auto value = std::int64_t{};
    auto exists{false};
    imp.CheckLong(S("n"), S("neg"), value, exists);
    EXPECT_EQ(value, -1);
}

TEST_F(SettingsTest, BooleansAreExactWords)
{
    write_file(file_, "[b]\ncap = True\nyes = yes\non = true\noff = false\n");
    auto settings = open();
    const auto& imp = settings->Internal();
    struct Case
    {
        const char* key;
        bool value;
        bool exists;
    };
    for (const auto& c : {
             Case{"cap", false, false},
             Case{"yes", false, false},
             Case{"on", true, true},
             Case{"off", false, true},
             Case{"missing", false, false},
         }) {
        auto value{!c.value};
        auto exists{!c.exists};
        EXPECT_TRUE(imp.CheckBool(S("b"), S(c.key), value, exists));
        EXPECT_EQ(value, c.value) << c.key;
        EXPECT_EQ(exists, c.exists) << c.key;
    }

    auto value{false};
    auto changed{false};
    EXPECT_TRUE(imp.CheckSetBool(S("b"), S("cap"), true, value, changed));
    EXPECT_TRUE(value);
    EXPECT_TRUE(changed);
    auto exists{false};
    imp.CheckBool(S("b"), S("cap"), value, exists);
    EXPECT_TRUE(exists);

    auto flag{false};
    EXPECT_TRUE(imp.SetOptionBool(S("b"), S("on"), flag));
    EXPECT_TRUE(flag);
    flag = true;
    EXPECT_TRUE(imp.SetOptionBool(S("b"), S("new"), flag));
    EXPECT_TRUE(flag);
    imp.CheckBool(S("b"), S("new"), value, exists);
    EXPECT_TRUE(exists && value);
}

TEST_F(SettingsTest, SetStrReportsChangesAndLogsThem)
{
    util::log::Buffer::SetVerbosity(1);
    auto settings = open();
    const auto& imp = settings->Internal();
    auto changed{false};
    ASSERT_TRUE(imp.SetStr(S("s"), S("k"), S("100"), changed));
    EXPECT_TRUE(changed);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(imp.SetStr(S("s"), S("k"), S("10"), changed));
    EXPECT_TRUE(changed);
    const auto first = testing::internal::GetCapturedStderr();
    EXPECT_NE(first.find("Setting "), std::string::npos);

    testing::internal::CaptureStderr();
    EXPECT_TRUE(imp.SetStr(S("s"), S("k"), S("10"), changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    EXPECT_TRUE(imp.SetLong(S("logging"), S("log_level"), 2, changed));
    const auto line = testing::internal::GetCapturedStderr();
    const auto expected = std::string{"Setting logging      log_level to:"} +
                          std::string(17, ' ') + " 2\n";
    EXPECT_NE(line.find(expected), std::string::npos) << line;
}

TEST_F(SettingsTest, EmptyValues)
{
    util::log::Buffer::SetVerbosity(1);
    auto settings = open();
    const auto& imp = settings->Internal();
    auto changed{true};
    testing::internal::CaptureStderr();
    EXPECT_TRUE(imp.SetStr(S("only"), S("k"), S(""), changed));
    const auto line = testing::internal::GetCapturedStderr();
    const auto expected = std::string{"Setting only         k to:"} +
                          std::string(25, ' ') + " nullptr\n";
    EXPECT_NE(line.find(expected), std::string::npos) << line;
    EXPECT_FALSE(changed);
    EXPECT_FALSE(imp.IsEmpty());
    auto value = lvx::String::Factory();
    auto exists{true};
    imp.CheckStr(S("only"), S("k"), value, exists);
    EXPECT_FALSE(exists);

    EXPECT_TRUE(imp.SetStr(S("only"), S("k"), S("v"), changed));
    EXPECT_TRUE(imp.SetStr(S("only"), S("k"), S(""), changed));
    EXPECT_TRUE(changed);
    imp.CheckStr(S("only"), S("k"), value, exists);
    EXPECT_STREQ(value->Get(), "v");

    auto out = std::string{"x"};
    EXPECT_TRUE(imp.CheckSetStr(S("only"), S("none"), S(""), out, changed));
    EXPECT_EQ(out, "");
    EXPECT_FALSE(changed);
    EXPECT_TRUE(imp.CheckSetStr(S("only"), S("text"), S("abc"), out, changed));
    EXPECT_EQ(out, "abc");
    EXPECT_TRUE(changed);
    EXPECT_TRUE(
        imp.CheckSetStr(S("only"), S("text"), S("xyz"), value, changed));
    EXPECT_STREQ(value->Get(), "abc");
    EXPECT_FALSE(changed);
}

TEST_F(SettingsTest, NamesIgnoreLetterCase)
{
    auto settings = open();
    const auto& imp = settings->Internal();
    auto changed{false};
    ASSERT_TRUE(imp.SetStr(S("Logging"), S("Log_Level"), S("3"), changed));
    auto value = std::int64_t{};
    auto exists{false};
    imp.CheckLong(S("logging"), S("LOG_LEVEL"), value, exists);
    EXPECT_TRUE(exists);
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(imp.SetStr(S("LOGGING"), S("log_level"), S("3"), changed));
    EXPECT_FALSE(changed);
}

TEST_F(SettingsTest, RepeatedKeyLastWins)
{
    write_file(file_, "[s]\nk = 1\nk = 2\n[S]\nk = 3\n");
    auto settings = open();
    auto value = std::int64_t{};
    EXPECT_TRUE(settings->Internal().ReadNumber("s", "k", value));
    EXPECT_EQ(value, 3);
}

TEST_F(SettingsTest, SaveReloadAndFormat)
{
    {
        auto settings = open();
        EXPECT_TRUE(settings->WriteString("zeta", "b", "two words"));
        EXPECT_TRUE(settings->WriteString("alpha", "a", "1"));
        EXPECT_TRUE(settings->WriteString("zeta", "a", "x=y"));
        EXPECT_TRUE(settings->Internal().WriteBool("alpha", "flag", true));
        EXPECT_TRUE(settings->Internal().WriteNumber("alpha", "n", -3));
        EXPECT_TRUE(settings->Save());
    }

    const auto text = read_file(file_);
    const auto zeta = text.find("[zeta]\nb = two words\na = x=y\n");
    const auto alpha = text.find("[alpha]\na = 1\nflag = true\nn = -3\n");
    EXPECT_NE(zeta, std::string::npos) << text;
    EXPECT_NE(alpha, std::string::npos) << text;
    EXPECT_LT(zeta, alpha);

    auto settings = open();
    auto out = std::string{};
    EXPECT_TRUE(settings->ReadString("zeta", "a", util::writer(out)));
    EXPECT_EQ(out, "x=y");
    auto missing = std::string{"untouched"};
    EXPECT_TRUE(settings->ReadString("zeta", "none", util::writer(missing)));
    EXPECT_EQ(missing, "untouched");

    auto& imp = settings->Internal();
    auto flag{false};
    EXPECT_TRUE(imp.ReadBool("alpha", "flag", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(imp.ReadBool("alpha", "nothing", flag));
    EXPECT_FALSE(flag);

    // Reset empties the store; Load reads the file again.
    EXPECT_TRUE(imp.Reset());
    EXPECT_TRUE(imp.IsEmpty());
    EXPECT_FALSE(imp.IsLoaded());
    write_file(file_, "[fresh]\nk = v\n");
    EXPECT_TRUE(imp.Load());
    EXPECT_TRUE(imp.IsLoaded());
    out.clear();
    EXPECT_TRUE(settings->ReadString("fresh", "k", util::writer(out)));
    EXPECT_EQ(out, "v");
}

// Settings files written or damaged by hand. What a user may expect:
// - a line without '=' is not an entry and is ignored; the rest loads;
// - a section header without its ']' names no section: it is reported and
//   ignored with the entries under it, which never join another section;
// - a NUL byte makes its line unreadable: reported and ignored, the rest of
//   the file loads (the reader would stop there and the save lose the rest);
// - a UTF-8 byte-order mark and CRLF or CR line ends read as plain text does
//   (the file is saved without the mark, with LF);
// - a very long line loads; a value longer than the text type holds is
//   reported and reads as missing, and the file keeps it whole.
// Bad lines never stop the wallet and never cost the other entries.
TEST_F(SettingsTest, HandWrittenFileSyntax)
{
    using namespace std::literals;
    const auto huge = std::string(lvx::String::max_length_ + 1U, 'v');
    struct Case
    {
        std::string name;
        std::string text;
        // "section.key" to the value read, or to "-" when missing.
        std::vector<std::pair<std::string, std::string>> reads;
        std::string log;
    };
    for (const auto& c : std::vector<Case>{
             {"no equals sign",
              "[a]\nx = 1\nnoequals\ny = 2\n",
              {{"a.x", "1"}, {"a.y", "2"}},
              ""},
             {"unterminated section",
              "[a]\nx = 1\n[b\ny = 2\n# note\n[c]\nz = 3\n",
              {{"a.x", "1"}, {"a.y", "-"}, {"b.y", "-"}, {"c.z", "3"}},
              "line 3: a section header without ']', ignored with the entries "
              "under it"},
             {"unterminated last section",
              "[a]\nx = 1\n  [b c\ny = 2",
              {{"a.x", "1"}, {"a.y", "-"}},
              "line 3: a section header without ']'"},
             {"NUL in a value",
              "[a]\nx = 1\0junk\ny = 2\n"s,
              {{"a.x", "-"}, {"a.y", "2"}},
              "line 2: a NUL byte, the line is ignored"},
             {"NUL in a header",
              "[a]\nx = 1\n[b\0]\ny = 2\n[c]\nz = 3\n"s,
              {{"a.x", "1"}, {"a.y", "-"}, {"c.z", "3"}},
              "line 3: a section header holding a NUL byte, ignored with the "
              "entries under it"},
             {"byte-order mark",
              "\xEF\xBB\xBF[a]\nx = 1\n",
              {{"a.x", "1"}},
              ""},
             // A mark where a line begins (files joined, or an editor that
             // wrote one at each save) is no part of the key or header.
             {"byte-order marks at the start of lines",
              "[a]\nx = 1\n\xEF\xBB\xBFy = 2\n \xEF\xBB\xBF\xEF\xBB\xBF z = 3\n"
              "\xEF\xBB\xBF[b]\nw = \xEF\xBB\xBF"
              "4\n",
              {{"a.x", "1"},
               {"a.y", "2"},
               {"a.z", "3"},
               {"b.w", "\xEF\xBB\xBF"
                       "4"}},
              ""},
             // Saved, the entries under a nameless header would come out
             // without a header and join the section before them.
             {"nameless section",
              "[a]\nx = 1\n[]\ny = 2\n[ \t]\nz = 3\n[c]\nw = 4\n",
              {{"a.x", "1"}, {"a.y", "-"}, {"a.z", "-"}, {"c.w", "4"}},
              "line 3: a section header without a name, ignored with the "
              "entries under it"},
             {"byte-order mark and unterminated section",
              "\xEF\xBB\xBF[a\nx = 1\n[c]\nz = 3\n",
              {{"a.x", "-"}, {"c.z", "3"}},
              "line 1: a section header without ']'"},
             {"CRLF",
              "[a]\r\nx = 1\r\ny = two words \r\n\r\n[b\r\nz = 3\r\n",
              {{"a.x", "1"}, {"a.y", "two words"}, {"a.z", "-"}},
              "line 5: a section header without ']'"},
             {"CR", "[a]\rx = 1\ry = 2\r", {{"a.x", "1"}, {"a.y", "2"}}, ""},
             {"long line",
              "[a]\nx = " + std::string(100000, 'v') + "\ny = 2\n",
              {{"a.x", std::string(100000, 'v')}, {"a.y", "2"}},
              ""},
             {"line too long for a value",
              "[a]\nx = " + huge + "\ny = 2\n",
              {{"a.x", "-"}, {"a.y", "2"}},
              "Exceeded max_length_"},
         }) {
        SCOPED_TRACE(c.name);
        write_file(file_, c.text);
        // Opens the file, reads every key of the case (the log is kept
        // apart) and saves the file when done.
        const auto load = [&](std::string& log) {
            auto out = std::vector<std::string>{};
            testing::internal::CaptureStdout();
            testing::internal::CaptureStderr();
            {
                auto settings = open();

                for (const auto& read : c.reads) {
                    const auto dot = read.first.find('.');
                    auto& value = out.emplace_back("-");
                    settings->ReadString(
                        read.first.substr(0, dot), read.first.substr(dot + 1U),
                        util::writer(value));
                }
            }
            log = testing::internal::GetCapturedStdout() +
                  testing::internal::GetCapturedStderr();

            return out;
        };
        const auto check = [&](const std::vector<std::string>& values) {
            ASSERT_EQ(values.size(), c.reads.size());

            for (auto i = std::size_t{0}; i < values.size(); ++i) {
                // Long texts are compared by their size only.
                EXPECT_EQ(values[i].size(), c.reads[i].second.size())
                    << c.reads[i].first;
                EXPECT_EQ(
                    values[i].substr(0, 100U),
                    c.reads[i].second.substr(0, 100U))
                    << c.reads[i].first;
            }
        };
        auto log = std::string{};
        check(load(log));

        if (c.log.empty()) {
            EXPECT_EQ(log, "");
        } else {
            EXPECT_NE(log.find(c.log), std::string::npos)
                << log.substr(0, 2000);
        }

        // Saved and read again, the file gives the same answers and no more
        // complaints about its syntax.
        const auto saved = read_file(file_);
        EXPECT_FALSE(saved.starts_with("\xEF\xBB\xBF"));
        EXPECT_EQ(saved.find_first_of("\r"s + '\0'), std::string::npos);
        check(load(log));
        EXPECT_EQ(log.find("settings file"), std::string::npos)
            << log.substr(0, 2000);
    }
}

TEST_F(SettingsTest, DestructionWritesTheFile)
{
    write_file(file_, "[s]\nk = kept\n");
    {
        auto settings = open();
        // Changed behind the object's back: the object's view wins.
        write_file(file_, "[other]\nx = 1\n");
    }
    EXPECT_EQ(read_file(file_), "[s]\nk = kept\n");

    {
        auto settings = open();
        fs::remove(file_);
    }
    EXPECT_TRUE(fs::exists(file_));
}

TEST_F(SettingsTest, SectionsAndComments)
{
    {
        auto settings = open();
        const auto& imp = settings->Internal();
        auto created{false};
        EXPECT_TRUE(imp.CheckSetSection(
            S("storage"), S("; where records live"), created));
        EXPECT_TRUE(created);
        // Still without a key: reported as created again; the first comment
        // stays.
        created = false;
        EXPECT_TRUE(imp.CheckSetSection(S("storage"), S("; second"), created));
        EXPECT_TRUE(created);
        auto changed{false};
        auto value = std::int64_t{};
        EXPECT_TRUE(imp.CheckSetLong(
            S("storage"), S("gc"), 1, value, changed,
            S("collection interval")));
        EXPECT_TRUE(imp.CheckSetSection(S("storage"), S("; again"), created));
        EXPECT_FALSE(created);
    }

    const auto text = read_file(file_);
    EXPECT_NE(text.find("; where records live\n[storage]\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("; collection interval\ngc = 1\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("again"), std::string::npos);
    EXPECT_EQ(text.find("second"), std::string::npos);

    // Comments read back as comments, not entries.
    auto settings = open();
    EXPECT_EQ(settings->Internal().IsEmpty(), false);
    auto value = std::int64_t{};
    EXPECT_TRUE(settings->Internal().ReadNumber("storage", "gc", value));
    EXPECT_EQ(value, 1);
}

// Every line of a comment is written as a comment, whatever ends it: the
// reader ends lines at a carriage return too.
TEST_F(SettingsTest, CommentLinesNeverReadBackAsEntries)
{
    {
        auto settings = open();
        auto changed{false};
        ASSERT_TRUE(settings->Internal().SetStr(
            S("s"), S("k"), S("v"), changed,
            S("one\revil = 1\r\ntwo = 2\nthree = 3")));
    }

    const auto text = read_file(file_);
    EXPECT_NE(
        text.find("; one\n; evil = 1\n; two = 2\n; three = 3\nk = v\n"),
        std::string::npos)
        << text;
    auto settings = open();

    for (const auto* key : {"evil", "two", "three"}) {
        auto out = std::string{};
        EXPECT_TRUE(settings->ReadString("s", key, util::writer(out)));
        EXPECT_EQ(out, "") << key;
    }
}

TEST_F(SettingsTest, EntriesThatWouldNotReadBackAreRefused)
{
    {
        auto settings = open();
        struct Case
        {
            const char* section;
            const char* key;
            const char* value;
        };
        for (const auto& c : {
                 Case{"s", "k", "v\n[crypto]\nevil = 1"},
                 Case{"s", "k", "v\revil"},
                 Case{"s]x", "k", "v"},
                 Case{"s\nx", "k", "v"},
                 Case{"s", "a=b", "v"},
                 Case{"s", "a\nb", "v"},
                 Case{"s", ";k", "v"},
                 Case{"s", "#k", "v"},
                 Case{"s", "[k", "v"},
                 // The reader drops a byte-order mark where a line begins.
                 Case{"s", "\xEF\xBB\xBFk", "v"},
                 // The reader drops blanks around names and values.
                 Case{"s", "k", " v"},
                 Case{"s", "k", "v "},
                 Case{"s", "k", "\tv"},
                 Case{"s", "k", "v\t"},
                 Case{"s", "k", " "},
                 Case{"s", " k", "v"},
                 Case{"s", "k ", "v"},
                 Case{"s", "k\t", "v"},
                 Case{" s", "k", "v"},
                 Case{"s ", "k", "v"},
                 Case{"\ts", "k", "v"},
             }) {
            testing::internal::CaptureStderr();
            EXPECT_FALSE(settings->WriteString(c.section, c.key, c.value))
                << c.section << " / " << c.key << " / " << c.value;
            const auto log = testing::internal::GetCapturedStderr();
            EXPECT_NE(
                log.find("refused to store an entry of section "),
                std::string::npos)
                << c.section << " / " << c.key << " / " << c.value;
        }

        // Refused before anything is stored: the outputs stay as they were.
        auto out = std::string{"before"};
        auto changed{true};
        EXPECT_FALSE(settings->Internal().CheckSetStr(
            S("s"), S("k"), S("a\nb = c"), out, changed));
        EXPECT_EQ(out, "before");
        EXPECT_TRUE(changed);
        auto created{false};
        EXPECT_FALSE(
            settings->Internal().CheckSetSection(S("bad]"), S("; c"), created));
        EXPECT_TRUE(settings->Internal().IsEmpty());

        // Values the text type would cut short or drop.
        using namespace std::literals;
        EXPECT_FALSE(settings->WriteString("s", "k", "a\0b"sv));
        EXPECT_FALSE(settings->WriteString(
            "s", "k", std::string(lvx::String::max_length_ + 1U, 'v')));
        EXPECT_TRUE(settings->Internal().IsEmpty());

        EXPECT_TRUE(settings->WriteString("s", "k", "plain"));
        // Inside a name or value these characters are harmless.
        EXPECT_TRUE(settings->WriteString("s", "k;#[", "a;b#c[d]=e"));
        EXPECT_TRUE(settings->WriteString("s t", "a\tb c", "d e\tf"));
    }

    auto settings = open();
    auto value = std::int64_t{7};
    settings->Internal().ReadNumber("crypto", "evil", value);
    EXPECT_EQ(value, 0);
    auto out = std::string{};
    EXPECT_TRUE(settings->ReadString("s", "k", util::writer(out)));
    EXPECT_EQ(out, "plain");
    out.clear();
    EXPECT_TRUE(settings->ReadString("s", "k;#[", util::writer(out)));
    EXPECT_EQ(out, "a;b#c[d]=e");
    out.clear();
    EXPECT_TRUE(settings->ReadString("s t", "a\tb c", util::writer(out)));
    EXPECT_EQ(out, "d e\tf");
}

TEST_F(SettingsTest, ExistingKeyKeepsItsPlaceAndComment)
{
    {
        auto settings = open();
        const auto& imp = settings->Internal();
        auto changed{false};
        ASSERT_TRUE(imp.SetStr(S("s"), S("first"), S("1"), changed, S("one")));
        ASSERT_TRUE(imp.SetStr(S("s"), S("second"), S("2"), changed));
        ASSERT_TRUE(imp.SetStr(S("s"), S("first"), S("3"), changed, S("new")));
        EXPECT_TRUE(changed);
    }

    const auto text = read_file(file_);
    EXPECT_NE(text.find("; one\nfirst = 3\nsecond = 2\n"), std::string::npos)
        << text;
    EXPECT_EQ(text.find("new"), std::string::npos) << text;
}

TEST_F(SettingsTest, ReadStringReportsAWriterWithoutSpace)
{
    auto settings = open();
    ASSERT_TRUE(settings->WriteString("s", "k", "four"));
    char small[2]{};
    EXPECT_FALSE(settings->ReadString(
        "s", "k", util::preallocated(sizeof(small), small)));
    char fits[4]{};
    EXPECT_TRUE(
        settings->ReadString("s", "k", util::preallocated(sizeof(fits), fits)));
    EXPECT_EQ(std::string(fits, sizeof(fits)), "four");
}

TEST_F(SettingsTest, BareFileNameLivesInTheCurrentFolder)
{
    const auto previous = fs::current_path();
    fs::current_path(folder_);
    {
        auto settings = open(fs::path{"bare.cfg"});
        EXPECT_TRUE(settings->WriteString("s", "k", "v"));
    }
    fs::current_path(previous);
    EXPECT_EQ(read_file(folder_ / "bare.cfg"), "[s]\nk = v\n");
}

TEST_F(SettingsTest, ALinkAtTheFileIsNotFollowedToCreateIt)
{
    const auto target = folder_ / "elsewhere.cfg";
    fs::create_directories(file_.parent_path());
    fs::create_symlink(target, file_);
    {
        auto settings = open();
        EXPECT_TRUE(settings->Internal().IsLoaded());
        EXPECT_TRUE(settings->WriteString("s", "k", "v"));
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
    EXPECT_EQ(read_file(file_), "[s]\nk = v\n");
}

TEST_F(SettingsTest, SaveReplacesTheFileWhole)
{
    write_file(file_, "[s]\nk = old\n");
    ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
    auto settings = open();
    EXPECT_TRUE(settings->WriteString("s", "k", "new"));
    EXPECT_TRUE(settings->Save());

    struct stat st
    {
    };
    ASSERT_EQ(::stat(file_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640U);
    EXPECT_EQ(read_file(file_), "[s]\nk = new\n");
    auto entries = std::vector<fs::path>{};

    for (const auto& entry : fs::directory_iterator{file_.parent_path()}) {
        entries.push_back(entry.path());
    }

    EXPECT_EQ(entries, std::vector<fs::path>{file_});

    // A path that cannot be written fails without touching the real file.
    const auto& imp = settings->Internal();
    imp.SetConfigFilePath(S((folder_ / "gone" / "x.cfg").c_str()));
    EXPECT_FALSE(imp.Save());
    imp.SetConfigFilePath(S(file_.c_str()));
    EXPECT_TRUE(imp.Save());
}

TEST_F(SettingsTest, LoadAndSaveFailuresAreReported)
{
    auto settings = open();
    auto& imp = settings->Internal();
    ASSERT_TRUE(settings->WriteString("s", "k", "v"));
    ASSERT_TRUE(imp.Save());

    imp.SetConfigFilePath(S(""));
    EXPECT_FALSE(imp.HasConfigFilePath());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(imp.Save());
    const auto saving = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        saving.find("Error: strConfigurationFileExactPath is empty!"),
        std::string::npos)
        << saving;
    EXPECT_TRUE(imp.Reset());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(imp.Load());
    const auto loading = testing::internal::GetCapturedStderr();
    EXPECT_NE(
        loading.find("strConfigurationFileExactPath is empty!"),
        std::string::npos)
        << loading;
    EXPECT_EQ(loading.find("Error: "), std::string::npos) << loading;
    EXPECT_FALSE(imp.IsLoaded());

    // A folder where the file should be cannot be read as one.
    imp.SetConfigFilePath(S(folder_.c_str()));
    EXPECT_TRUE(imp.HasConfigFilePath());
    EXPECT_FALSE(imp.Load());
    EXPECT_FALSE(imp.IsLoaded());

    imp.SetConfigFilePath(S(file_.c_str()));
    EXPECT_TRUE(imp.Reset());
    EXPECT_TRUE(imp.Load());
    EXPECT_TRUE(imp.IsLoaded());
    auto out = std::string{};
    EXPECT_TRUE(settings->ReadString("s", "k", util::writer(out)));
    EXPECT_EQ(out, "v");
}

TEST_F(SettingsTest, ConcurrentWritersKeepEveryValue)
{
    auto settings = open();
    const auto& imp = settings->Internal();
    auto threads = std::vector<std::thread>{};

    for (auto t = 0; t < 4; ++t) {
        threads.emplace_back([&imp, t] {
            for (auto i = 0; i < 50; ++i) {
                auto value = std::int64_t{};
                auto changed{false};
                const auto key = thread_key(t, i);
                imp.CheckSetLong(
                    S("threads"), S(key.c_str()), i, value, changed);
            }
        });
    }

    for (auto& thread : threads) { thread.join(); }

    for (auto t = 0; t < 4; ++t) {
        for (auto i = 0; i < 50; ++i) {
            const auto key = thread_key(t, i);
            auto value = std::int64_t{-1};
            imp.ReadNumber("threads", key, value);
            EXPECT_EQ(value, i);
        }
    }
}

TEST(StringFill, PadsWithoutCutting)
{
    struct Case
    {
        const char* text;
        std::int32_t width;
        const char* suffix;
        const char* expected;
    };
    for (const auto& c : {
             Case{"ab", 5, nullptr, "ab   "},
             Case{"ab", 5, ":", "ab:  "},
             Case{"abcdef", 3, nullptr, "abcdef"},
             Case{"ab", -4, nullptr, "ab"},
         }) {
        auto out = lvx::String::Factory();
        StringFill(out, c.text, c.width, c.suffix);
        EXPECT_STREQ(out->Get(), c.expected);
    }
}

using SettingsDeath = SettingsTest;

// Whether a child process may switch to the unprivileged user 65534.
auto can_become_nobody() -> bool
{
    const auto child = ::fork();

    if (0 == child) {
        ::_exit(((0 == ::setgid(65534)) && (0 == ::setuid(65534))) ? 0 : 1);
    }

    if (0 > child) { return false; }

    auto status = 0;

    if (child != ::waitpid(child, &status, 0)) { return false; }

    return WIFEXITED(status) && (0 == WEXITSTATUS(status));
}

TEST_F(SettingsDeath, EmptyNamesEndTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay({});
    using Call = std::function<void(const internal::Settings&)>;
    struct Case
    {
        Call call;
        const char* message;
    };
    const auto cases = std::vector<Case>{
        {[](const auto& s) {
             bool a{}, b{};
             s.CheckBool(S(""), S("k"), a, b);
         },
         "strSection is empty!"},
        {[](const auto& s) {
             bool a{}, b{};
             s.CheckBool(S("s"), S(""), a, b);
         },
         "strKey is empty!"},
        {[](const auto& s) {
             std::int64_t a{};
             bool b{};
             s.SetLong(S(""), S("k"), 1, b);
             (void)a;
         },
         "strSection is empty!"},
        {[](const auto& s) {
             bool b{};
             s.SetBool(S(""), S("k"), true, b);
         },
         "strSection is empty!"},
        {[](const auto& s) {
             bool b{}, v{};
             s.CheckSetBool(S(""), S("k"), true, v, b);
         },
         "strSection is empty!"},
        {[](const auto& s) {
             bool b{};
             s.SetStr(S(""), S("k"), S("v"), b);
         },
         "strSection  is empty!"},
        {[](const auto& s) {
             bool b{};
             s.SetStr(S("s"), S(""), S("v"), b);
         },
         "strKey is empty!"},
        {[](const auto& s) {
             bool b{};
             std::string out{};
             s.CheckSetStr(S(""), S("k"), S("v"), out, b);
         },
         "strSection  is empty!"},
        {[](const auto& s) {
             bool b{};
             std::int64_t v{};
             s.CheckSetLong(S(""), S("k"), 1, v, b);
         },
         "strSection  is empty!"},
        {[](const auto& s) {
             bool b{};
             s.CheckSetSection(S(""), S("; c"), b);
         },
         "strSection is empty!"},
        {[](const auto& s) {
             bool b{};
             s.CheckSetSection(S("s"), S(""), b);
         },
         "strComment is empty!"},
        {[](const auto& s) { s.WriteString("", "k", "v"); },
         "strSection  is empty!"},
    };

    for (const auto& c : cases) {
        EXPECT_DEATH(
            {
                auto settings = open();
                c.call(settings->Internal());
            },
            c.message);
    }
}

// The save at destruction fails here because the new file may not grow past
// a size limit that the old file already exceeds (a limit binds the
// superuser too, unlike permissions).
TEST_F(SettingsTest, UnwritableFileAtDestructionLogsAndKeepsTheOldFile)
{
    const auto old = "[s]\nk = " + std::string(16384, 'o') + "\n";
    write_file(file_, old);
    auto settings = open();
    auto changed = false;
    ASSERT_TRUE(settings->Internal().SetStr(
        S("s"), S("k"), S(std::string(16384, 'n').c_str()), changed));
    ASSERT_TRUE(changed);

    auto limit = rlimit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    auto lowered = limit;
    lowered.rlim_cur = 4096;
    const auto handler = ::signal(SIGXFSZ, SIG_IGN);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &lowered), 0);
    settings.reset();
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, handler);
    const auto out = testing::internal::GetCapturedStdout() +
                     testing::internal::GetCapturedStderr();

    auto lines = std::istringstream{out};
    auto errors = 0;

    for (auto line = std::string{}; std::getline(lines, line);) {
        if (std::string::npos != line.find("failed to save config file")) {
            ++errors;
            EXPECT_NE(line.find(file_.native()), std::string::npos) << line;
        }
    }

    EXPECT_EQ(errors, 1) << out;
    EXPECT_EQ(read_file(file_), old);
    // Nothing of the failed attempt stays beside the file.
    EXPECT_EQ(
        std::distance(fs::directory_iterator{file_.parent_path()}, {}), 1);
}
TEST_F(SettingsDeath, LoadIntoAFullStoreEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay({});
    write_file(file_, "[s]\nk = v\n");
    EXPECT_DEATH(
        {
            auto settings = open();
            settings->Internal().Load();
        },
        "p_Settings is not empty!");
}

TEST_F(SettingsDeath, AFileThatCanNeitherBeReadNorWrittenIsNotReplaced)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay({});
    // The superuser passes every permission check, so the statement runs as
    // an unprivileged user that may still write the folder.
    if ((0 == ::geteuid()) && (false == can_become_nobody())) {
        GTEST_SKIP() << "the superuser here can not give up its rights";
    }

    write_file(file_, "[s]\nk = kept\n");
    ASSERT_EQ(::chmod(folder_.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(file_.parent_path().c_str(), 0777), 0);
    ASSERT_EQ(::chmod(file_.c_str(), 0), 0);
    EXPECT_DEATH(
        {
            if (0 == ::geteuid()) {
                if ((0 != ::setgid(65534)) || (0 != ::setuid(65534))) {
                    std::abort();
                }
            }

            auto settings = open();
        },
        "failed to open the settings file");
}

TEST_F(SettingsDeath, EmptyFilePathEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay({});
    EXPECT_DEATH(
        { auto settings = open(fs::path{}); },
        "configuration_file_exact_path_ is empty!");
}
}  // namespace
}  // namespace lumvex::api
