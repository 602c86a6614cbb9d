// Hasher handles over blank implementations, and the inline buffer that
// streaming implementations collect their input in.

#include <gtest/gtest.h>

#include <cstddef>
#include <memory_resource>
#include <string>
#include <utility>

#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/Hasher.internal.hpp"
#include "test/CountingResource.hpp"

namespace
{
using namespace lumvex::crypto;

TEST(Hasher, BlankRefusesToHashAndResets)
{
    auto resource = lumvex::test::CountingResource{};
    {
        auto basic =
            hasher::Basic{hasher::internal::Basic::Blank(&resource), &resource};
        auto streaming = hasher::Streaming{&resource};
        auto out = std::string{};
        EXPECT_FALSE(basic.IsValid());
        EXPECT_FALSE(basic("input", lumvex::util::writer(out)));
        EXPECT_TRUE(basic.Reset());
        EXPECT_FALSE(streaming.IsValid());
        EXPECT_FALSE(streaming("input"));
        EXPECT_FALSE(streaming(lumvex::util::writer(out)));
        EXPECT_TRUE(streaming.Reset("key"));
        EXPECT_TRUE(out.empty());
    }
    EXPECT_EQ(resource.live(), 0U);
}

// A hasher that only says whether it is valid.
class Marked final : public hasher::internal::Streaming
{
public:
    const bool valid_;

    [[nodiscard]] auto IsValid() const noexcept -> bool final { return valid_; }
    [[nodiscard]] auto get_deleter() noexcept
        -> lumvex::util::alloc::Delete final
    {
        return lumvex::util::pmr::Deleter::Factory(this);
    }

    Marked(bool valid, allocator_type alloc)
        : Streaming(alloc)
        , valid_(valid)
    {
    }
};

auto marked(bool valid, std::pmr::memory_resource* resource)
    -> hasher::Streaming
{
    return hasher::Streaming{
        hasher::internal::make<hasher::internal::Streaming, Marked>(
            resource, valid),
        resource};
}

TEST(Hasher, MoveAssignmentOnOneResourceSwaps)
{
    auto resource = lumvex::test::CountingResource{};
    {
        auto valid = marked(true, &resource);
        auto blank = marked(false, &resource);
        blank = std::move(valid);
        EXPECT_TRUE(blank.IsValid());
        EXPECT_FALSE(valid.IsValid()) << "it holds the other's implementation";
        EXPECT_EQ(resource.live(), 2U);
    }
    EXPECT_EQ(resource.live(), 0U);
}

TEST(Hasher, InlineBufferWriterAndReader)
{
    using hasher::internal::Streaming;
    auto buffer = Streaming::Buffer{};
    EXPECT_TRUE(Streaming::reader(buffer).empty());
    {
        auto writer = Streaming::writer(buffer);
        const auto out = writer.Reserve(32);
        ASSERT_TRUE(out.IsValid(32));
        EXPECT_EQ(buffer.size(), 32U);
        for (const auto byte : buffer) { EXPECT_EQ(byte, std::byte{0}); }
        out.data()[0] = std::byte{0x61};
        EXPECT_TRUE(writer.Truncate(20));
    }
    EXPECT_EQ(buffer.size(), 20U);
    EXPECT_EQ(Streaming::reader(buffer).size(), 20U);
    EXPECT_EQ(Streaming::reader(buffer).front(), 'a');
}
}  // namespace
