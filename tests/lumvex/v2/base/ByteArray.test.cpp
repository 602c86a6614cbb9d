#include "lumvex/base/ByteArray.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory_resource>
#include <stdexcept>
#include <string>

#include "Helpers.hpp"
#include "lumvex/base/Hash.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/v2/base/Hex.hpp"

namespace lumvex::base
{
namespace
{
using namespace std::literals;
using test::as_vector;
using test::bytes;

auto array(std::string_view hex) -> ByteArray
{
    const auto b = bytes(hex);

    return ByteArray{b.size(), b.data()};
}

TEST(Hex, EncodesLowerCaseTwoDigitsPerByte)
{
    const auto in = bytes("00ff10abcdef");

    EXPECT_EQ(to_hex(in.data(), in.size()), "00ff10abcdef");
    EXPECT_EQ(to_hex(in.data(), 2), "00ff");
    EXPECT_EQ(to_hex(in.data(), 0), "");
    EXPECT_EQ(to_hex(nullptr, 4), "");

    auto arena = std::pmr::monotonic_buffer_resource{};
    const auto onArena = to_hex(in.data(), 2, &arena);
    EXPECT_EQ(onArena, "00ff");
    EXPECT_EQ(onArena.get_allocator().resource(), &arena);
}

TEST(Hex, DecodingIsAsLenientAsDocumented)
{
    struct Case
    {
        std::string_view text_;
        bool result_;
        std::string_view hex_;
    };

    for (const auto& c : {
             Case{"", true, ""},
             Case{"a", false, ""},
             Case{"0", false, ""},
             Case{"0x", true, ""},
             Case{"0x1", true, "01"},
             Case{"abc", true, "0abc"},
             Case{"0X0A", true, "0a"},
             Case{"DEADbeef", true, "deadbeef"},
             Case{"zz", true, "00"},
             Case{"1z", true, "01"},
             Case{"-1", true, "ff"},
             Case{" 7", true, "07"},
             Case{"0x0x", true, "00"},
         }) {
        auto out = array("99");

        EXPECT_EQ(out.DecodeHex(c.text_), c.result_) << c.text_;
        EXPECT_EQ(out.AsHex(), c.hex_) << c.text_;
    }
}

TEST(Hex, EveryPairReadsAsStrtolReadsIt)
{
    for (auto h = 0; h < 256; ++h) {
        for (auto l = 0; l < 256; ++l) {
            const char pair[3]{
                static_cast<char>(h), static_cast<char>(l), '\0'};
            const auto expected =
                static_cast<unsigned char>(std::strtol(pair, nullptr, 16));

            ASSERT_EQ(
                std::to_integer<unsigned char>(hex_pair(pair[0], pair[1])),
                expected)
                << h << " " << l;
        }
    }
}

TEST(ByteArray, HexConstructorRejectsOnlyASingleCharacter)
{
    EXPECT_EQ(ByteArray(util::is_hex_, "0x0102").AsHex(), "0102");
    EXPECT_EQ(ByteArray(util::is_hex_, "q!").AsHex(), "00");

    try {
        ByteArray(util::is_hex_, "f");
        FAIL() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "unable to decode input as hex");
    }
}

TEST(ByteArray, IntegersAreBigEndian)
{
    auto a = ByteArray{std::uint32_t{258}};

    EXPECT_EQ(a.AsHex(), "00000102");
    a += std::uint32_t{1};
    EXPECT_EQ(a.AsHex(), "0000010200000001");
    a += std::uint8_t{0xab};
    EXPECT_EQ(a.AsHex(), "0000010200000001ab");
    EXPECT_EQ(ByteArray{std::uint8_t{7}}.AsHex(), "07");
    EXPECT_EQ(
        ByteArray::FromBytes({std::byte{1}, std::byte{2}}).AsHex(), "0102");
    EXPECT_EQ(ByteArray{"ab"sv}.AsHex(), "6162");
}

TEST(ByteArray, ExtractReadsInsideTheDataOnly)
{
    const auto a = array("123456789abcdef001");
    auto u8 = std::uint8_t{0};
    auto u16 = std::uint16_t{0};
    auto u32 = std::uint32_t{0};
    auto u64 = std::uint64_t{0};

    EXPECT_TRUE(a.Extract(u16, 0));
    EXPECT_EQ(u16, 0x1234u);
    EXPECT_TRUE(a.Extract(u32, 1));
    EXPECT_EQ(u32, 0x3456789au);
    EXPECT_TRUE(a.Extract(u64, 1));
    EXPECT_EQ(u64, 0x3456789abcdef001u);
    EXPECT_TRUE(a.Extract(u8, 8));
    EXPECT_EQ(u8, 0x01u);

    // Out of range: false, output untouched.
    u16 = 7;
    EXPECT_FALSE(array("1234").Extract(u16, 1));
    EXPECT_EQ(u16, 7u);
    EXPECT_FALSE(a.Extract(u64, 2));
    EXPECT_FALSE(a.Extract(u8, 9));

    auto out = array("ff");
    EXPECT_TRUE(a.Extract(2, out, 7));
    EXPECT_EQ(out.AsHex(), "f001");
    EXPECT_TRUE(a.Extract(0, out, a.size()));
    EXPECT_TRUE(out.empty());
    out = array("ff");
    EXPECT_FALSE(a.Extract(1, out, a.size()));
    EXPECT_FALSE(a.Extract(std::numeric_limits<std::size_t>::max(), out, 1));
    EXPECT_EQ(out.AsHex(), "ff");
}

TEST(Data, ComparesBytesOnlyWhateverTheType)
{
    struct Case
    {
        std::string_view lhs_;
        std::string_view rhs_;
        std::strong_ordering expected_;
    };

    for (const auto& c : {
             Case{"", "", std::strong_ordering::equal},
             Case{"", "00", std::strong_ordering::less},
             Case{"01", "0100", std::strong_ordering::less},
             Case{"02", "01ff", std::strong_ordering::greater},
             Case{"ff", "7f", std::strong_ordering::greater},
             Case{"0102", "0102", std::strong_ordering::equal},
         }) {
        const auto l = array(c.lhs_);
        const auto r = array(c.rhs_);

        EXPECT_EQ(l <=> r, c.expected_) << c.lhs_ << " " << c.rhs_;
        EXPECT_EQ(r <=> l, 0 <=> (l <=> r)) << c.lhs_ << " " << c.rhs_;
        EXPECT_EQ(l == r, std::strong_ordering::equal == c.expected_);
    }

    const auto zeros =
        ByteArray{std::size_t{32}, bytes(std::string(64, '0')).data()};
    auto text = factory::Secret("abc"sv, false);
    EXPECT_TRUE(Hash{} == zeros);
    EXPECT_TRUE(text == ByteArray{"abc"sv});
    EXPECT_FALSE(Hash{} == ByteArray{});
}

TEST(ByteArray, ResizeRandomizeAndClearReplaceTheContent)
{
    auto a = ByteArray{"abc"sv};

    EXPECT_TRUE(a.resize(3));
    EXPECT_EQ(a.AsHex(), "000000");
    EXPECT_TRUE(a.resize(0));
    EXPECT_TRUE(a.empty());

    a = ByteArray{"abc"sv};
    EXPECT_FALSE(a.Randomize(0));
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(a.Randomize(16));
    EXPECT_EQ(a.size(), 16u);
    EXPECT_FALSE(a.IsNull());
}

TEST(ByteArray, ClearWipesTheBytesItLetsGo)
{
    auto a = ByteArray{"secret"sv};
    const auto* storage = static_cast<const unsigned char*>(a.data());

    a.clear();

    // The capacity stays, so the old block is still ours to inspect.
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(
        std::string(reinterpret_cast<const char*>(storage), 6),
        std::string(6, '\0'));
}

TEST(ByteArray, ConcatenateAndAssignAreSafeOnThemselves)
{
    auto a = ByteArray{"ab"sv};

    EXPECT_FALSE(a.Concatenate(nullptr, 5));
    EXPECT_FALSE(a.Concatenate("x", 0));
    EXPECT_EQ(a.Bytes(), "ab");

    // Appending to itself: the input lives in storage that may move.
    for (auto i = 0; i < 6; ++i) { EXPECT_TRUE(a.Concatenate(a.Bytes())); }
    EXPECT_EQ(a.size(), 128u);
    EXPECT_EQ(a.Bytes().substr(0, 6), "ababab");

    EXPECT_TRUE(a.Assign(a.Bytes().substr(1, 3)));
    EXPECT_EQ(a.Bytes(), "bab");
    EXPECT_TRUE(a.Assign(nullptr, 3));
    EXPECT_TRUE(a.empty());

    a += ByteArray{"xy"sv};
    a += "z"sv;
    EXPECT_EQ(a.Bytes(), "xyz");
}

TEST(ByteArray, IsNullMeansEmptyOrAllZero)
{
    EXPECT_TRUE(ByteArray{}.IsNull());
    EXPECT_TRUE(array("0000").IsNull());
    EXPECT_FALSE(array("0001").IsNull());
}

TEST(ByteArray, WriterReplacesTheContent)
{
    auto a = ByteArray{"old"sv};

    {
        auto w = a.WriteInto();
        EXPECT_TRUE(w.Reserve(4).IsValid(4));
    }
    EXPECT_EQ(a.AsHex(), "33333333");

    {
        auto w = a.WriteInto();
        auto buf = w.Reserve(2);
        buf.data()[0] = std::byte{1};
        buf.data()[1] = std::byte{2};
        EXPECT_TRUE(w.Truncate(1));
    }
    EXPECT_EQ(a.AsHex(), "01");
}

// Counts the bytes handed out, to see which resource a copy or move uses.
class Counting final : public std::pmr::memory_resource
{
public:
    std::size_t allocations_{0};

private:
    auto do_allocate(std::size_t bytes, std::size_t align) -> void* final
    {
        ++allocations_;

        return std::pmr::new_delete_resource()->allocate(bytes, align);
    }
    auto do_deallocate(void* p, std::size_t bytes, std::size_t align)
        -> void final
    {
        std::pmr::new_delete_resource()->deallocate(p, bytes, align);
    }
    auto do_is_equal(const memory_resource& other) const noexcept -> bool final
    {
        return this == &other;
    }
};

TEST(ByteArray, MovesExchangeOnEqualResourcesAndCopyOtherwise)
{
    auto left = Counting{};
    auto right = Counting{};
    auto source = ByteArray{"payload"sv, &left};
    const auto* storage = source.data();

    EXPECT_EQ(source.get_allocator().resource(), &left);

    auto same = ByteArray{std::move(source), &left};
    EXPECT_EQ(same.data(), storage);
    EXPECT_TRUE(source.empty());

    auto other = ByteArray{std::move(same), &right};
    EXPECT_NE(other.data(), storage);
    EXPECT_EQ(other.Bytes(), "payload");
    EXPECT_EQ(other.get_allocator().resource(), &right);

    auto target = ByteArray{"x"sv, &right};
    target = std::move(other);
    EXPECT_EQ(target.Bytes(), "payload");
    EXPECT_EQ(other.Bytes(), "x");

    auto copyOnLeft = ByteArray{target, &left};
    EXPECT_EQ(copyOnLeft.Bytes(), "payload");
    EXPECT_EQ(copyOnLeft.get_allocator().resource(), &left);
    copyOnLeft = copyOnLeft;
    EXPECT_EQ(copyOnLeft.Bytes(), "payload");

    auto a = ByteArray{"a"sv, &left};
    auto b = ByteArray{"b"sv, &left};
    a.swap(b);
    EXPECT_EQ(a.Bytes(), "b");
    EXPECT_EQ(b.Bytes(), "a");

    EXPECT_LT(0u, left.allocations_);
    EXPECT_LT(0u, right.allocations_);
}
}  // namespace
}  // namespace lumvex::base
