#include "lumvex/util/Bytes.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <memory_resource>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "lumvex/v2/base/Helpers.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::util
{
namespace
{
using namespace std::literals;
using test::stderr_of;

// The text of the exception an action throws, or "" when it throws none.
template <typename Exception, typename F>
auto thrown(F&& action) -> std::string
{
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }

    return {};
}

// A writer that counts how often it is asked to reserve.
struct Counting
{
    int reserves_{0};
    std::string out_{};

    auto make() -> Writer
    {
        return Writer{
            [this](std::size_t n) -> WriteBuffer {
                ++reserves_;
                out_.resize(n);

                return {out_.data(), n};
            },
            {},
            {}};
    }
};

TEST(Bytes, ViewsAndSubsets)
{
    const auto storage = std::array<std::byte, 3>{};

    EXPECT_EQ(
        reader(storage).data(), reinterpret_cast<const char*>(storage.data()));
    EXPECT_EQ(reader(storage).size(), 3u);
    EXPECT_TRUE(valid("a"sv));
    EXPECT_FALSE(valid(ReadView{}));
    EXPECT_FALSE(valid(ReadView{"a", 0}));

    constexpr auto max = std::numeric_limits<std::size_t>::max();
    struct Case
    {
        std::size_t size_, offset_, length_;
        bool expected_;
    };

    for (const auto& c : {
             Case{10, 0, 10, true},
             Case{10, 10, 0, true},
             Case{10, 9, 2, false},
             Case{10, 11, 0, false},
             Case{10, 0, 11, false},
             Case{max, max, 1, false},  // the sum overflows
             Case{max, 1, max, false},
         }) {
        EXPECT_EQ(check_subset(c.size_, c.offset_, c.length_), c.expected_)
            << c.size_ << " " << c.offset_ << " " << c.length_;
    }
}

TEST(Bytes, CopyHonoursNullViewsAndLimits)
{
    auto counting = Counting{};

    EXPECT_TRUE(copy(ReadView{}, counting.make()));
    EXPECT_TRUE(copy("0123456789"sv, counting.make(), 0u));
    EXPECT_EQ(counting.reserves_, 0);

    EXPECT_TRUE(copy("0123456789"sv, counting.make(), 3u));
    EXPECT_EQ(counting.out_, "012");
    EXPECT_TRUE(copy("abc"sv, counting.make(), 30u));
    EXPECT_EQ(counting.out_, "abc");

    auto small = std::array<char, 2>{};
    const auto log = stderr_of([&] {
        EXPECT_FALSE(copy("abc"sv, preallocated(small.size(), small.data())));
    });
    EXPECT_NE(log.find("failed to reserve 3 bytes"), std::string::npos) << log;
    EXPECT_EQ(
        thrown<std::runtime_error>([&] {
            copy_or_throw("abc"sv, preallocated(small.size(), small.data()));
        }),
        "failed to reserve 3 bytes");
}

TEST(Bytes, CopyIntoABufferAdvancesIt)
{
    auto storage = std::string(4, '\0');
    auto buf = WriteBuffer{storage.data(), storage.size()};

    copy("ab"sv, buf, "first");
    EXPECT_EQ(buf.size(), 2u);
    EXPECT_EQ(
        thrown<std::runtime_error>([&] { copy("xyz"sv, buf, "second"); }),
        "failed to write second");
    // The failed field still consumed what was left.
    EXPECT_EQ(buf.size(), 0u);
    EXPECT_EQ(storage.substr(0, 2), "ab");
}

TEST(Bytes, ReserveThrowsOnlyForUnmetNonZeroRequests)
{
    auto storage = std::array<char, 2>{};

    EXPECT_EQ(
        reserve(preallocated(2, storage.data()), 0, "nothing").size(), 0u);
    EXPECT_TRUE(reserve(preallocated(2, storage.data()), 2, "two").IsValid(2));
    EXPECT_EQ(
        thrown<std::runtime_error>(
            [&] { reserve(preallocated(2, storage.data()), 3, "three"); }),
        "failed to reserve space for three");
}

TEST(Bytes, ParsingChecksNameTheField)
{
    struct Case
    {
        std::function<void()> action_;
        std::string expected_;
    };
    auto view = "abc"sv;

    for (const auto& c : {
             Case{[&] { check_at_least(view, 3, "x"); }, ""},
             Case{
                 [&] { check_at_least(view, 4, "nonce"); },
                 "expected 4 bytes for nonce but only have 3 bytes available"},
             Case{
                 [&] { check_at_least(1, 2, "flag"); },
                 "expected 2 bytes for flag but only have 1 bytes available"},
             Case{[&] { check_exactly(view, 3, "x"); }, ""},
             Case{
                 [&] { check_exactly(view, 4, "key"); },
                 "expected 4 bytes for key but have 3 bytes"},
             Case{
                 [&] { check_exactly(view, 2, "key"); },
                 "expected 2 bytes for key but have 3 bytes"},
             Case{[&] { check_finished(WriteBuffer{}); }, ""},
             Case{
                 [&] {
                     auto storage = std::array<std::byte, 2>{};
                     check_finished(WriteBuffer{storage.data(), 2});
                 },
                 "expected empty write buffer but have 2 bytes remaining"},
         }) {
        EXPECT_EQ(thrown<std::runtime_error>(c.action_), c.expected_);
    }

    EXPECT_EQ(view, "abc");
}

TEST(Bytes, ExtractAndDeserializeConsumeFromTheFront)
{
    auto view = "abcdef"sv;

    EXPECT_EQ(extract_prefix(view, 2, "head"), "ab");
    EXPECT_EQ(view, "cdef");
    EXPECT_THROW(extract_prefix(view, 5, "body"), std::runtime_error);
    EXPECT_EQ(view, "cdef");

    auto out = std::string{};
    deserialize(view, writer(out), 3, "field");
    EXPECT_EQ(out, "cde");
    EXPECT_EQ(view, "f");

    // A writer that cannot take the bytes leaves the view where it was.
    auto storage = std::array<char, 1>{};
    static_cast<void>(stderr_of([&] {
        EXPECT_EQ(
            thrown<std::runtime_error>([&] {
                auto two = "gh"sv;
                view = two;
                deserialize(view, preallocated(1, storage.data()), 2, "pair");
            }),
            "failed to read pair");
    }));
    EXPECT_EQ(view, "gh");
}

TEST(Bytes, LeftoverBytesAreLoggedNotThrown)
{
    const auto log =
        stderr_of([] { check_finished_nonfatal("xy"sv, "record"); });

    EXPECT_NE(
        log.find("2 unexpected bytes remaining after parsing record"),
        std::string::npos)
        << log;
    EXPECT_EQ(stderr_of([] { check_finished_nonfatal({}, "record"); }), "");
}

TEST(Bytes, CompactSizeEncodings)
{
    struct Case
    {
        std::uint64_t value_;
        std::string_view hex_;
    };

    for (const auto& c : {
             Case{0, "00"},
             Case{252, "fc"},
             Case{253, "fdfd00"},
             Case{0xffff, "fdffff"},
             Case{0x10000, "fe00000100"},
             Case{0xffffffff, "feffffffff"},
             Case{0x100000000, "ff0000000001000000"},
         }) {
        const auto expected = test::bytes(c.hex_);
        auto storage = std::vector<std::byte>(expected.size() + 1u);
        auto buf = WriteBuffer{storage.data(), storage.size()};

        serialize_compact_size(c.value_, buf, "size");
        EXPECT_EQ(buf.size(), 1u) << c.value_;
        storage.pop_back();
        EXPECT_EQ(storage, expected) << c.value_;

        auto view = ReadView{
            reinterpret_cast<const char*>(expected.data()), expected.size()};
        EXPECT_EQ(decode_compact_size(view, "size"), c.value_);
        EXPECT_TRUE(view.empty());
    }
}

TEST(Bytes, CompactSizeFailures)
{
    auto storage = std::array<std::byte, 2>{};
    auto buf = WriteBuffer{storage.data(), storage.size()};

    static_cast<void>(stderr_of([&] {
        EXPECT_EQ(
            thrown<std::runtime_error>(
                [&] { serialize_compact_size(300u, buf, "count"); }),
            "failed to serialize count");
    }));

    // One byte short: nothing decoded, the short remainder is consumed.
    auto shortView = "\xfd\x01"sv;
    EXPECT_EQ(
        thrown<std::runtime_error>(
            [&] { decode_compact_size(shortView, "count"); }),
        "failed to decode count: too few bytes");
    EXPECT_TRUE(shortView.empty());

    auto empty = ReadView{};
    EXPECT_EQ(
        thrown<std::runtime_error>(
            [&] { decode_compact_size(empty, "count"); }),
        "failed to decode count: no bytes");
}

// Only the shortest encoding of a value is read: any other would be written
// back as other bytes. A refused encoding is consumed all the same.
TEST(Bytes, CompactSizeLongerThanNeededIsRefused)
{
    namespace txo = network::blockchain::txo;

    struct Case
    {
        std::string_view hex_;
        std::optional<std::uint64_t> value_;
    };

    for (const auto& c : {
             Case{"fd0100", std::nullopt},
             Case{"fdfc00", std::nullopt},
             Case{"fdfd00", 253},
             Case{"fe00000000", std::nullopt},
             Case{"feffff0000", std::nullopt},
             Case{"fe00000100", 0x10000},
             Case{"ff0100000000000000", std::nullopt},
             Case{"ffffffffff00000000", std::nullopt},
             Case{"ff0000000001000000", 0x100000000},
             Case{"ffffffffffffffffff", 0xffffffffffffffff},
         }) {
        const auto bytes = test::bytes(c.hex_);
        const auto text =
            std::string{
                reinterpret_cast<const char*>(bytes.data()), bytes.size()} +
            "rest";
        auto view = std::string_view{text};
        auto why = std::string_view{};
        const auto value = txo::DecodeCompactSize(view, why);
        EXPECT_EQ(value, c.value_) << c.hex_;
        EXPECT_EQ(view, "rest") << c.hex_;
        EXPECT_EQ(why, c.value_ ? ""sv : "non-minimal encoding"sv) << c.hex_;

        auto shared = std::string_view{text};

        if (c.value_.has_value()) {
            EXPECT_EQ(decode_compact_size(shared, "count"), *c.value_);
        } else {
            EXPECT_EQ(
                thrown<std::runtime_error>(
                    [&] { decode_compact_size(shared, "count"); }),
                "failed to decode count: non-minimal encoding")
                << c.hex_;
        }
    }
}

TEST(Bytes, SizeConversionsCheckTheirRange)
{
    using Max32 = std::numeric_limits<std::uint32_t>;
    using Max64 = std::numeric_limits<std::int64_t>;
    const auto big = std::size_t{1} << 63u;

    EXPECT_EQ((convert_to_size<std::size_t, std::int64_t>(7)), 7u);
    EXPECT_EQ(
        thrown<std::out_of_range>(
            [] { convert_to_size<std::size_t, std::int64_t>(-1); }),
        "negative size");
    EXPECT_EQ(
        convert_to_size<std::uint32_t>(std::size_t{Max32::max()}),
        Max32::max());
    EXPECT_EQ(
        thrown<std::out_of_range>([] {
            convert_to_size<std::uint32_t>(std::size_t{Max32::max()} + 1u);
        }),
        "input value too large to fit in output");
    EXPECT_EQ(convert_to_size<std::int64_t>(big - 1u), Max64::max());
    EXPECT_EQ(
        thrown<std::out_of_range>([&] { convert_to_size<std::int64_t>(big); }),
        "input value too large to fit in output");
}

TEST(Bytes, RandomBytesFillExactlyWhatWasAsked)
{
    auto a = std::string{};
    auto b = std::string{};

    EXPECT_TRUE(random_bytes_non_crypto(writer(a), 32));
    EXPECT_TRUE(random_bytes_non_crypto(writer(b), 32));
    EXPECT_EQ(a.size(), 32u);
    // Each call seeds afresh; 32 equal bytes by chance is not a concern.
    EXPECT_NE(a, b);

    auto storage = std::array<char, 4>{};
    static_cast<void>(stderr_of([&] {
        EXPECT_FALSE(
            random_bytes_non_crypto(preallocated(4, storage.data()), 8));
    }));
    EXPECT_EQ(storage, (std::array<char, 4>{}));
}

TEST(Bytes, BuffersAndStringsUseTheResultAllocator)
{
    auto arena = std::pmr::monotonic_buffer_resource{};
    const auto strategy = alloc::Strategy{&arena, {}};

    const auto copied = to_buffer("abc"sv, strategy);
    EXPECT_EQ(copied.Bytes(), "abc");
    EXPECT_EQ(copied.get_allocator().resource(), &arena);
    EXPECT_TRUE(to_buffer_or_throw(ReadView{}, strategy).empty());

    const auto made = make_buffer_or_throw(3, strategy);
    EXPECT_EQ(made.Bytes(), "333");
    EXPECT_EQ(made.get_allocator().resource(), &arena);
    EXPECT_TRUE(make_buffer(0, strategy).empty());

    EXPECT_EQ(init_string(strategy).get_allocator().resource(), &arena);

    auto stream = init_stringstream(&arena);
    stream << "text " << 42;
    EXPECT_EQ(stream.str(), "text 42");
    EXPECT_EQ(stream.str().get_allocator().resource(), &arena);
    auto word = std::string{};
    stream >> word;
    EXPECT_EQ(word, "text");
}
}  // namespace
}  // namespace lumvex::util
