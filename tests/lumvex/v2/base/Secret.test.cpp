#include "lumvex/base/Secret.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Helpers.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex::base
{
namespace
{
using namespace std::literals;
using test::as_vector;
using test::bytes;
using test::stderr_of;

auto stored(const Secret& s) -> std::string
{
    const auto all = s.get();

    return {reinterpret_cast<const char*>(all.data()), all.size()};
}

TEST(Secret, EmptyBytesSecret)
{
    const auto s = factory::Secret(0);

    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(s.IsNull());
    EXPECT_EQ(factory::Secret(4).AsHex(), "00000000");
}

TEST(Secret, TextModeStoresATerminatorThatSizeExcludes)
{
    auto s = Secret::Blank(Secret::Mode::Text);

    EXPECT_EQ(s.size(), 0u);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(stored(s), "\0"s);
    EXPECT_TRUE(s.IsNull());

    EXPECT_TRUE(s.AssignText("abc"sv));
    EXPECT_EQ(s.size(), 3u);
    EXPECT_FALSE(s.empty());
    EXPECT_EQ(s.Bytes(), "abc");
    EXPECT_EQ(s.AsHex(), "616263");
    EXPECT_EQ(stored(s), "abc\0"s);
    EXPECT_STREQ(static_cast<const char*>(s.data()), "abc");

    // The terminator is never part of an extraction.
    auto last = std::uint8_t{0};
    EXPECT_TRUE(s.Extract(last, 2));
    EXPECT_FALSE(s.Extract(last, 3));

    EXPECT_TRUE(s.Assign("abc"sv));
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(stored(s), "abc");
}

TEST(Secret, FactoryTerminatesUnterminatedInput)
{
    const auto source = "abcdef"sv;
    const auto text = factory::Secret(source.substr(0, 3), false);
    const auto raw = factory::Secret(source.substr(0, 3), true);

    EXPECT_EQ(as_vector(text.get()), bytes("61626300"));
    EXPECT_EQ(as_vector(raw.get()), bytes("616263"));
    EXPECT_TRUE(text == raw);
}

TEST(Secret, TextWriterKeepsTheTerminator)
{
    auto s = factory::Secret(0);
    auto w = s.WriteInto(Secret::Mode::Text);
    const auto buf = w.Reserve(5);

    ASSERT_TRUE(buf.IsValid(5));
    EXPECT_EQ(s.get().size(), 6u);
    std::memcpy(buf.data(), "hello", 5);
    EXPECT_EQ(stored(s), "hello\0"s);

    EXPECT_TRUE(w.Truncate(2));
    EXPECT_EQ(stored(s), "he\0"s);
    EXPECT_EQ(s.size(), 2u);

    // A bytes-mode writer switches back and stores no terminator.
    {
        auto bytesWriter = s.WriteInto(Secret::Mode::Bytes);
        EXPECT_TRUE(bytesWriter.Reserve(3).IsValid(3));
    }
    EXPECT_EQ(stored(s), "\0\0\0"s);
    EXPECT_EQ(s.size(), 3u);
}

TEST(Secret, SharedOperationsKeepTextModeValid)
{
    struct Case
    {
        std::string_view name_;
        std::function<void(Secret&)> action_;
        std::string stored_;
    };

    for (const auto& c : {
             Case{"clear", [](Secret& s) { s.clear(); }, "\0"s},
             Case{"resize", [](Secret& s) { s.resize(2); }, "\0\0\0"s},
             Case{"decode", [](Secret& s) { s.DecodeHex("0x4142"); }, "AB\0"s},
             Case{
                 "concatenate", [](Secret& s) { s.Concatenate("de"sv); },
                 "abcde\0"s},
             Case{
                 "self", [](Secret& s) { s.Concatenate(s.Bytes()); },
                 "abcabc\0"s},
             Case{"no input", [](Secret& s) { s.Concatenate(""sv); }, "abc\0"s},
         }) {
        auto s = factory::Secret("abc"sv, false);
        c.action_(s);

        EXPECT_EQ(stored(s), c.stored_) << c.name_;
        EXPECT_EQ(s.size(), c.stored_.size() - 1u) << c.name_;
    }

    auto random = factory::Secret("abc"sv, false);
    EXPECT_FALSE(random.Randomize(0));
    EXPECT_EQ(stored(random), "\0"s);
    EXPECT_TRUE(random.Randomize(16));
    EXPECT_EQ(random.size(), 16u);
    EXPECT_EQ(random.get().back(), std::byte{0});
}

TEST(Secret, ReplacedContentIsWipedInPlace)
{
    struct Case
    {
        std::string_view name_;
        std::function<void(Secret&)> action_;
    };

    for (const auto& c : {
             Case{"clear", [](Secret& s) { s.clear(); }},
             Case{"resize", [](Secret& s) { s.resize(1); }},
             Case{"decode", [](Secret& s) { s.DecodeHex("0x00"); }},
             Case{
                 "truncate",
                 [](Secret& s) {
                     auto w = s.WriteInto();
                     std::memcpy(w.Reserve(3).data(), "xyz", 3);
                     EXPECT_TRUE(w.Truncate(0));
                 }},
         }) {
        auto s = factory::Secret("key"sv, false);
        const auto* block = static_cast<const char*>(s.data());
        c.action_(s);

        // Every operation above fits in the old block, which must now hold
        // no trace of the key.
        ASSERT_EQ(static_cast<const char*>(s.data()), block) << c.name_;
        EXPECT_EQ(std::string(block, 4), std::string(4, '\0')) << c.name_;
    }
}

TEST(Secret, CopiesAndMovesKeepModeAndSecureMemory)
{
    auto text = factory::Secret("pw"sv, false);
    const auto copy = text;

    EXPECT_EQ(stored(copy), "pw\0"s);
    EXPECT_EQ(copy.size(), 2u);
    EXPECT_NE(copy.data(), text.data());
    EXPECT_EQ(copy.get_allocator().resource(), util::alloc::Secure::get());

    auto assigned = factory::Secret(8);
    assigned = copy;
    EXPECT_EQ(stored(assigned), "pw\0"s);

    const auto* storage = text.data();
    auto moved = Secret{std::move(text)};
    EXPECT_EQ(moved.data(), storage);
    // The moved-from secret may be assigned to again.
    text = factory::Secret("next"sv, true);
    EXPECT_EQ(text.Bytes(), "next");

    moved.swap(text);
    EXPECT_EQ(moved.Bytes(), "next");
    EXPECT_EQ(text.Bytes(), "pw");
}

TEST(Secret, NeverLoggedAsHex)
{
    const auto s = factory::Secret("hunter2"sv, false);
    const auto log = stderr_of([&] { util::LogError().AsHex(s).Flush(); });

    EXPECT_EQ(log.find(s.AsHex()), std::string::npos) << log;
    EXPECT_NE(log.find("[secret]"), std::string::npos) << log;

    const auto plain = ByteArray{"hunter2"sv};
    const auto shown =
        stderr_of([&] { util::LogError().AsHex(plain).Flush(); });
    EXPECT_NE(shown.find(plain.AsHex()), std::string::npos) << shown;
}
}  // namespace
}  // namespace lumvex::base
