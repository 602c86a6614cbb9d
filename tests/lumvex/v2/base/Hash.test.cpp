#include "lumvex/base/Hash.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Helpers.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/core/FixedByteArray.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex
{
namespace
{
using namespace std::literals;
using test::stderr_of;

// Hash and every FixedByteArray size follow the same rules with their own N.
template <typename T>
class Fixed : public ::testing::Test
{
protected:
    static constexpr auto n_ = T::payload_size_;

    static auto digits(std::size_t count, char c = 'a') -> std::string
    {
        return std::string(count, c);
    }
    static auto filled() -> T
    {
        auto out = T{};
        EXPECT_TRUE(out.DecodeHex(digits(2u * n_, '7')));

        return out;
    }
};

using Types = ::testing::Types<
    base::Hash,
    FixedByteArray<16>,
    FixedByteArray<32>,
    FixedByteArray<41>,
    FixedByteArray<64>>;
TYPED_TEST_SUITE(Fixed, Types);

TYPED_TEST(Fixed, DefaultIsNullButNeverEmpty)
{
    const auto value = TypeParam{};

    EXPECT_TRUE(value.IsNull());
    EXPECT_FALSE(value.empty());
    EXPECT_EQ(value.size(), this->n_);
    EXPECT_EQ(value.AsHex(), this->digits(2u * this->n_, '0'));
}

TYPED_TEST(Fixed, DecodesFullAndOneShortDigitCounts)
{
    auto value = TypeParam{};

    EXPECT_TRUE(value.DecodeHex(this->digits(2u * this->n_)));
    EXPECT_EQ(value.AsHex(), this->digits(2u * this->n_));

    EXPECT_TRUE(value.DecodeHex("0X" + this->digits(2u * this->n_ - 1u, 'b')));
    EXPECT_EQ(value.AsHex(), "0" + this->digits(2u * this->n_ - 1u, 'b'));

    // Nothing to decode keeps the value.
    EXPECT_TRUE(value.DecodeHex(""));
    EXPECT_TRUE(value.DecodeHex("0x"));
    EXPECT_EQ(value.AsHex(), "0" + this->digits(2u * this->n_ - 1u, 'b'));
}

TYPED_TEST(Fixed, RefusesOtherDigitCountsAndReportsTheWholeLength)
{
    const auto before = this->filled();

    for (const auto& text : {
             this->digits(1),
             this->digits(2u * this->n_ - 2u),
             this->digits(2u * this->n_ + 1u),
             "0x" + this->digits(2u * this->n_ + 1u),
         }) {
        auto value = before;
        const auto log =
            stderr_of([&] { EXPECT_FALSE(value.DecodeHex(text)); });

        EXPECT_NE(
            log.find(
                "invalid size for input hex " + std::to_string(text.size())),
            std::string::npos)
            << log;
        EXPECT_TRUE(value == before);
    }
}

TYPED_TEST(Fixed, AssignAndRandomizeTakeExactlyN)
{
    auto value = this->filled();
    const auto before = value;
    const auto shortInput = std::string(this->n_ - 1u, 'x');
    const auto log =
        stderr_of([&] { EXPECT_FALSE(value.Assign(ReadView{shortInput})); });

    EXPECT_NE(
        log.find(
            "wrong input size " + std::to_string(this->n_ - 1u) +
            " vs expected " + std::to_string(this->n_)),
        std::string::npos)
        << log;
    EXPECT_TRUE(value == before);

    static_cast<void>(stderr_of(
        [&] { EXPECT_FALSE(value.Randomize(16u == this->n_ ? 32u : 16u)); }));
    EXPECT_TRUE(value == before);
    EXPECT_TRUE(value.Randomize(this->n_));
    EXPECT_FALSE(value == before);

    const auto exact = std::string(this->n_, 'y');
    EXPECT_TRUE(value.Assign(base::ByteArray{ReadView{exact}}));
    EXPECT_EQ(value.Bytes(), exact);
    // A source inside the value itself.
    EXPECT_TRUE(value.Assign(value.data(), value.size()));
    EXPECT_EQ(value.Bytes(), exact);
}

TYPED_TEST(Fixed, ConstructorFromBytesTakesExactlyN)
{
    const auto exact = std::string(this->n_, 'z');

    EXPECT_EQ(TypeParam{ReadView{exact}}.Bytes(), exact);
}

TYPED_TEST(Fixed, LengthNeverChanges)
{
    auto value = this->filled();
    const auto before = value;

    EXPECT_FALSE(value.Concatenate("ab"sv));
    EXPECT_FALSE(value.Concatenate("ab", 2));
    EXPECT_FALSE(value.resize(this->n_ + 1u));
    EXPECT_FALSE(value.resize(0));
    EXPECT_TRUE(value == before);

    value.clear();
    EXPECT_EQ(value.size(), this->n_);
    EXPECT_TRUE(value.IsNull());
}

TYPED_TEST(Fixed, ExtractAndWriterStayInside)
{
    const auto value = this->filled();
    auto u64 = std::uint64_t{0};

    EXPECT_TRUE(value.Extract(u64, this->n_ - 8u));
    EXPECT_EQ(u64, 0x7777777777777777u);
    EXPECT_FALSE(value.Extract(u64, this->n_ - 7u));

    auto target = TypeParam{};
    {
        auto w = target.WriteInto();
        auto buf = w.Reserve(this->n_);
        ASSERT_TRUE(buf.IsValid(this->n_));
        EXPECT_EQ(buf.data(), target.get().data());
        buf.data()[0] = std::byte{0xab};
    }
    EXPECT_EQ(target.AsHex().substr(0, 4), "ab00");

    auto tooMuch = target.WriteInto();
    static_cast<void>(stderr_of([&] {
        EXPECT_FALSE(tooMuch.Reserve(this->n_ + 1u).IsValid(this->n_ + 1u));
    }));
}

TEST(Hash, SixtyThreeDigitsLeaveTheFirstNibbleZero)
{
    auto hash = base::Hash{};

    ASSERT_TRUE(hash.DecodeHex(std::string(63, 'f')));
    EXPECT_EQ(hash.AsHex(), "0" + std::string(63, 'f'));

    const auto log = stderr_of(
        [&] { EXPECT_FALSE(hash.DecodeHex("0x" + std::string(65, '1'))); });
    EXPECT_NE(log.find("invalid size for input hex 67"), std::string::npos);
}

// One type only: the shared refusal renders a stack trace, which is slow.
TEST(Hash, ConstructorFromBytesThrowsOnOtherLengths)
{
    const auto shortInput = std::string(31, 'z');

    static_cast<void>(stderr_of([&] {
        try {
            static_cast<void>(base::Hash{ReadView{shortInput}});
            ADD_FAILURE() << "no exception";
        } catch (const std::out_of_range& e) {
            const auto expected = "input size 31 vs expected 32\n"s;
            EXPECT_EQ(
                std::string{e.what()}.substr(0, expected.size()), expected);
        }
    }));
}

TEST(Hash, LoggedAsAStorageHash)
{
    using Stored = util::Logger::StorageHash;
    auto hash = base::Hash{};
    ASSERT_TRUE(hash.DecodeHex("ab"s + std::string(62, '0')));

    const auto blank = stderr_of([] { util::LogError()(Stored{}).Flush(); });
    const auto asHash =
        stderr_of([&] { util::LogError()(Stored{hash}).Flush(); });
    const auto asText =
        stderr_of([] { util::LogError()(Stored{"encoded"s}).Flush(); });

    EXPECT_NE(blank.find("blankblankblankblankblank"), std::string::npos);
    EXPECT_NE(asHash.find(hash.AsHex()), std::string::npos) << asHash;
    EXPECT_NE(asText.find("encoded"), std::string::npos);
}

TEST(Hash, UsableAsAnOrderedKey)
{
    auto low = base::Hash{};
    auto high = base::Hash{};
    ASSERT_TRUE(high.DecodeHex("01"s + std::string(62, '0')));

    EXPECT_TRUE(low < high);
    EXPECT_TRUE(low != high);
    EXPECT_TRUE(FixedByteArray<32>{high.Bytes()} == high);
}
}  // namespace
}  // namespace lumvex
