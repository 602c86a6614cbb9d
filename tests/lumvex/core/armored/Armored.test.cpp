// Armored text: the body written by SetData, the framed text and cutting a
// body back out of a larger text.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core/armored/Armored.hpp"
#include "lumvex/Instance.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"

namespace
{
using namespace lumvex;

struct ArmoredText : public ::testing::Test
{
    test::Service crypto{};

    auto make() const -> util::Pimpl<Armored>
    {
        return Armored::Factory(crypto);
    }

    static auto text(std::string_view value) -> util::Pimpl<lvx::String>
    {
        return lvx::String::Factory(value.data(), value.size());
    }

    // Loads in and returns the body, or nothing when loading fails; the log
    // goes to log.
    auto load(
        std::string_view in,
        bool escaped,
        std::string_view begin,
        std::string& log) const -> std::optional<std::string>
    {
        auto armored = make();
        auto input = text(in);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const auto loaded = armored->LoadFromString(input, escaped, begin);
        log = ::testing::internal::GetCapturedStdout() +
              ::testing::internal::GetCapturedStderr();
        // The input is left ready to be read again from its start.
        EXPECT_EQ(input->Sgetc(), in.empty() ? char(-1) : in.front());
        if (!loaded) { return std::nullopt; }
        return std::string{armored->Get()};
    }

    auto load(
        std::string_view in,
        bool escaped = false,
        std::string_view begin = "-----BEGIN") const
        -> std::optional<std::string>
    {
        std::string log{};
        return load(in, escaped, begin, log);
    }

    static auto frame(
        std::string_view body,
        std::string_view type,
        bool escaped) -> std::string
    {
        const auto prefix = std::string{escaped ? "- " : ""};
        return prefix + "-----BEGIN LV ARMORED " + std::string{type} +
               "-----\nVersion: Lumvex " + util::version_string() +
               "\nComment: https://lumvex.org\n\n" + std::string{body} + "\n" +
               prefix + "-----END LV ARMORED " + std::string{type} +
               "-----\n\n";
    }
};

TEST_F(ArmoredText, SetDataBodyLines)
{
    struct Case
    {
        std::size_t size;
        std::string body;
    };
    const auto cases = {
        Case{0, ""},
        Case{3, "AAAA"},
        Case{54, std::string(72, 'A') + "\n"},
        Case{57, std::string(72, 'A') + "\nAAAA"},
    };
    for (const auto& c : cases) {
        auto armored = make();
        const auto bytes = base::ByteArray{ReadView{std::string(c.size, '\0')}};
        EXPECT_TRUE(armored->SetData(bytes, true)) << c.size;
        EXPECT_EQ(std::string{armored->Get()}, c.body) << c.size;
        EXPECT_EQ(armored->Exists(), 0 != c.size) << c.size;
        auto back = base::ByteArray{};
        EXPECT_TRUE(armored->GetData(back, true)) << c.size;
        EXPECT_EQ(back.size(), c.size);
    }
}

TEST_F(ArmoredText, BytesRoundTripAndClone)
{
    std::string bytes{};
    for (int i = 0; i < 300; ++i) {
        bytes += static_cast<char>((i * 37) & 0xff);
    }
    auto armored = make();
    ASSERT_TRUE(armored->SetData(base::ByteArray{ReadView{bytes}}, false));
    const util::Pimpl<Armored> copy{armored};
    auto out = base::ByteArray{};
    ASSERT_TRUE(copy->GetData(out, false));
    EXPECT_EQ(std::string{out.Bytes()}, bytes);
    // Setting fresh data replaces the old body; empty data empties it.
    ASSERT_TRUE(armored->SetData(base::ByteArray{}, true));
    EXPECT_FALSE(armored->Exists());
    ASSERT_TRUE(armored->GetData(out, true));
    EXPECT_TRUE(out.empty());
}

TEST_F(ArmoredText, GetDataOfBodyThatDecodesToNothing)
{
    auto armored = make();
    auto input = text("-----BEGIN X-----\n====\n-----END X-----\n");
    ASSERT_TRUE(armored->LoadFromString(input, false, "-----BEGIN"));
    auto out = base::ByteArray{ReadView{"stale"}};
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(armored->GetData(out, true));
    const auto log = ::testing::internal::GetCapturedStdout() +
                     ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Base64Decode failed."), std::string::npos);
    EXPECT_TRUE(out.empty());
}

// A body from outside with characters the decoder would drop silently is
// refused whole; blanks and line ends only lay the text out.
TEST_F(ArmoredText, GetDataRefusesCharactersOutsideBase64)
{
    struct Case
    {
        std::string_view name;
        std::string body;
        std::optional<std::string> bytes;
    };
    const auto cases = {
        Case{"plain lines", "QUJD\nRUZH\n", "ABCEFG"},
        Case{
            "line ends of CR LF, blanks and tabs", "QUJD\r\n RU\tZH\r\n",
            "ABCEFG"},
        Case{"a dash line", "QUJD\n-x-\nRUZH\n", std::nullopt},
        Case{"URL-safe characters", "QU_D\nRU-H\n", std::nullopt},
        Case{"punctuation", "QUJD.RUZH\n", std::nullopt},
        Case{"a byte outside ASCII", "QUJD\xc3\xa9RUZH\n", std::nullopt},
        Case{"a control character", "QUJD\x01RUZH\n", std::nullopt},
        Case{"a stray asterisk at the end", "QUJDRUZH*\n", std::nullopt},
    };
    for (const auto& c : cases) {
        auto armored = make();
        auto input = text(
            "-----BEGIN LV ARMORED X-----\n" + c.body +
            "-----END LV ARMORED X-----\n");
        ASSERT_TRUE(armored->LoadFromString(input, false, "-----BEGIN"))
            << c.name;
        auto out = base::ByteArray{ReadView{"stale"}};
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const auto got = armored->GetData(out, true);
        const auto log = ::testing::internal::GetCapturedStdout() +
                         ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(got, c.bytes.has_value()) << c.name;
        if (c.bytes.has_value()) {
            EXPECT_EQ(std::string{out.Bytes()}, *c.bytes) << c.name;
        } else {
            EXPECT_TRUE(out.empty()) << c.name;
            EXPECT_NE(
                log.find(") outside Base64 at position "), std::string::npos)
                << c.name << ": " << log;
        }
    }
}

TEST_F(ArmoredText, WriteArmoredStringFrames)
{
    auto armored = make();
    auto out = lvx::String::Factory("previous text");
    // An empty object still writes all seven lines.
    EXPECT_TRUE(armored->WriteArmoredString(out, "DATA", false));
    EXPECT_EQ(std::string{out->Get()}, frame("", "DATA", false));

    ASSERT_TRUE(armored->SetData(base::ByteArray{ReadView{"abc"}}, true));
    EXPECT_TRUE(armored->WriteArmoredString(out, "PEER OBJECT", true));
    EXPECT_EQ(std::string{out->Get()}, frame("YWJj", "PEER OBJECT", true));

    // A body that ends in a line feed shows an empty line before the end.
    ASSERT_TRUE(armored->SetData(
        base::ByteArray{ReadView{std::string(54, 'x')}}, true));
    EXPECT_TRUE(armored->WriteArmoredString(out, "DATA", false));
    EXPECT_NE(
        std::string{out->Get()}.find("\n\n-----END LV ARMORED DATA-----\n\n"),
        std::string::npos);
}

TEST_F(ArmoredText, WriteThenLoadGivesTheBodyLinesBack)
{
    for (const auto escaped : {false, true}) {
        for (const auto size : {3U, 54U, 100U}) {
            auto armored = make();
            ASSERT_TRUE(armored->SetData(
                base::ByteArray{ReadView{std::string(size, 'q')}}, true));
            auto body = std::string{armored->Get()};
            auto framed = lvx::String::Factory();
            ASSERT_TRUE(armored->WriteArmoredString(framed, "DATA", escaped));
            const auto loaded = load(framed->Get(), escaped, "-----BEGIN");
            ASSERT_TRUE(loaded.has_value()) << size;
            if (body.back() != '\n') { body += '\n'; }
            EXPECT_EQ(*loaded, body) << size << ' ' << escaped;
        }
    }
}

TEST_F(ArmoredText, LoadFromStringMarkers)
{
    struct Case
    {
        std::string_view name;
        std::string in;
        bool escaped;
        std::string_view begin;
        std::optional<std::string> body;
    };
    const auto cases = {
        Case{
            "header lines dropped anywhere in the body",
            "-----BEGIN LV ARMORED DATA-----\nVersion: 1\nAAAA\nComment: "
            "x\nBBBB\n"
            "Version: 2\n-----END LV ARMORED DATA-----\n",
            false, "-----BEGIN", "AAAA\nBBBB\n"},
        Case{
            "other markers before the armored one are ignored",
            "junk\n-----BEGIN SIGNED MESSAGE-----\nnot body\n-----BEGIN LV "
            "ARMORED X-----\n"
            "QUJD\n-----END LV ARMORED X-----\nafter\n",
            false, "-----BEGIN LV ARMORED", "QUJD\n"},
        Case{
            "an empty begin text matches the first marker line",
            "-----ANYTHING-----\nQUJD\n-----END-----\n", false, "", "QUJD\n"},
        Case{
            "short dash lines are body lines; single characters are dropped",
            "----BEGIN\n-----BEGIN x-----\n--\n-x-\nx\n\r\nQQ\n-----END "
            "x-----\n",
            false, "-----BEGIN", "--\n-x-\nQQ\n"},
        Case{
            "a second begin marker inside the body is a body line",
            "-----BEGIN a-----\nAA\n-----BEGIN b-----\n-----END a-----\n",
            false, "-----BEGIN", "AA\n-----BEGIN b-----\n"},
        Case{
            "escaped markers open the body only when escaped",
            "- -----BEGIN LV ARMORED A-----\nQUJD\n- -----END LV ARMORED "
            "A-----\n",
            true, "-----BEGIN", "QUJD\n"},
        Case{
            "escaped markers are ordinary lines when not escaped",
            "- -----BEGIN LV ARMORED A-----\nQUJD\n- -----END LV ARMORED "
            "A-----\n",
            false, "-----BEGIN", std::nullopt},
        Case{
            "unescaped markers are ordinary lines when escaped",
            "-----BEGIN LV ARMORED A-----\nQUJD\n-----END LV ARMORED A-----\n",
            true, "-----BEGIN", std::nullopt},
        Case{
            "the end line needs no line feed",
            "-----BEGIN a-----\nQUJD\n-----END a-----", false, "-----BEGIN",
            "QUJD\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(load(c.in, c.escaped, c.begin), c.body) << c.name;
    }
}

TEST_F(ArmoredText, LoadFromStringFailures)
{
    std::string log{};
    EXPECT_FALSE(load("no markers here\nat all\n", false, "-----BEGIN", log)
                     .has_value());
    EXPECT_NE(
        log.find("Error in Armored::LoadFromString: EOF before ascii-armored "
                 "content found, in: "
                 "no markers here\nat all\n."),
        std::string::npos);

    EXPECT_FALSE(load("", false, "-----BEGIN", log).has_value());
    EXPECT_NE(
        log.find("EOF before ascii-armored content found"), std::string::npos);

    EXPECT_FALSE(
        load("-----BEGIN a-----\nQUJD\nRUZH\n", false, "-----BEGIN", log)
            .has_value());
    EXPECT_NE(
        log.find("Error in Armored::LoadFromString: EOF while still reading "
                 "content, in: "
                 "-----BEGIN a-----\nQUJD\nRUZH\n."),
        std::string::npos);

    // The body keeps what was gathered before the text ran out.
    auto armored = make();
    auto input = text("-----BEGIN a-----\nQUJD\n");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(armored->LoadFromString(input, false, "-----BEGIN"));
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::string{armored->Get()}, "QUJD\n");
}

TEST_F(ArmoredText, LongLinesArriveInPieces)
{
    const auto line = std::string(3000, 'A');
    const auto body =
        load("-----BEGIN a-----\n" + line + "\n-----END a-----\n");
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(
        *body, std::string(2047, 'A') + "\n" + std::string(953, 'A') + "\n");
    auto armored = make();
    auto input = text("-----BEGIN a-----\n" + line + "\n-----END a-----\n");
    ASSERT_TRUE(armored->LoadFromString(input, false, "-----BEGIN"));
    auto out = base::ByteArray{};
    ASSERT_TRUE(armored->GetData(out, true));
    EXPECT_EQ(out.size(), 2250U);
}

TEST_F(ArmoredText, LargeTextReadsBack)
{
    // About 19,000 body lines: each is added once, not by copying the body.
    std::string bytes(1U << 20U, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((i * 7919U) >> 3U);
    }
    auto armored = make();
    ASSERT_TRUE(armored->SetData(base::ByteArray{ReadView{bytes}}, true));
    auto framed = lvx::String::Factory();
    ASSERT_TRUE(armored->WriteArmoredString(framed, "DATA", false));
    auto loaded = make();
    ASSERT_TRUE(loaded->LoadFromString(framed, false, "-----BEGIN"));
    // Compared whole, not printed: a failure would print megabytes.
    EXPECT_TRUE(
        std::string{loaded->Get()} == std::string{armored->Get()} + "\n");
    auto out = base::ByteArray{};
    ASSERT_TRUE(loaded->GetData(out, true));
    EXPECT_TRUE(out.Bytes() == ReadView{bytes});
}

TEST_F(ArmoredText, BodyLongerThanAStringHoldsFails)
{
    // One line just short of the input limit: the line feeds added to its
    // 2,047-character pieces make the body longer than a string holds. Only
    // the pieces that still fitted must not pass for the body.
    const auto in = "-----BEGIN a-----\n" +
                    std::string(lvx::String::max_length_ - 100U, 'A') +
                    "\n-----END a-----\n";
    ASSERT_LE(in.size(), lvx::String::max_length_);
    std::string log{};
    EXPECT_FALSE(load(in, false, "-----BEGIN", log).has_value());
    EXPECT_NE(log.find("is longer than the body holds"), std::string::npos)
        << log.substr(0, 300);
    auto armored = make();
    ASSERT_TRUE(armored->SetData(base::ByteArray{ReadView{"abc"}}, true));
    auto input = text(in);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(armored->LoadFromString(input, false, "-----BEGIN"));
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(armored->Exists());
}

TEST_F(ArmoredText, BytesBeyondTheBodyLimitAreNotReportedAsStored)
{
    // 6 MiB encode to more than the longest text a string holds.
    auto armored = make();
    ASSERT_TRUE(armored->SetData(base::ByteArray{ReadView{"abc"}}, true));
    const auto big = base::ByteArray{ReadView{std::string(6U << 20U, 'z')}};
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(armored->SetData(big, true));
    const auto log = ::testing::internal::GetCapturedStdout() +
                     ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Base64Encode failed."), std::string::npos);
    EXPECT_FALSE(armored->Exists());
}

TEST_F(ArmoredText, FrameThatDoesNotFitIsNotReportedAsWritten)
{
    // A body of the longest text a string holds leaves no room for the frame.
    auto armored = make();
    auto body = text(std::string(lvx::String::max_length_, 'A'));
    armored->Set(body);
    ASSERT_EQ(armored->GetLength(), lvx::String::max_length_);
    auto out = lvx::String::Factory("previous");
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(armored->WriteArmoredString(out, "DATA", false));
    (void)::testing::internal::GetCapturedStdout();
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(out->Exists());
}

TEST_F(ArmoredText, FrameWithANulInItsTypeIsNotReportedAsWritten)
{
    // The string would keep only the text before the NUL: half a begin line.
    auto armored = make();
    ASSERT_TRUE(armored->SetData(base::ByteArray{ReadView{"abc"}}, true));
    auto out = lvx::String::Factory("previous");
    EXPECT_FALSE(
        armored->WriteArmoredString(out, std::string_view{"DA\0TA", 5}, false));
    EXPECT_FALSE(out->Exists());
}
}  // namespace
