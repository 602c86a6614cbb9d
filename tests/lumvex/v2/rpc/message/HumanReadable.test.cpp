#include "lumvex/rpc/message/HumanReadable.hpp"

#include <gtest/gtest.h>

#include <memory_resource>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/protobuf/RPCSendMessage.pb.h"
#include "lumvex/v2/rpc/message/HumanReadable.internal.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::rpc::message
{
namespace
{
using namespace std::literals;

auto recipients(const HumanReadable& in) -> std::vector<std::string_view>
{
    const auto views = in.Recipients();

    return {views.begin(), views.end()};
}

auto serialize(const HumanReadable& in) -> protobuf::RPCSendMessage
{
    auto out = protobuf::RPCSendMessage{};
    EXPECT_TRUE(in.Internal().Serialize(out));

    return out;
}

TEST(HumanReadable, RecipientsKeepOrderAndDuplicatesThroughTheRecord)
{
    const std::string_view to[] = {"lvB"sv, "lvA"sv, "lvB"sv};
    const auto message = HumanReadable{"lvSender"sv, to, "hello"sv, 1U};
    const auto record = serialize(message);

    ASSERT_EQ(record.contact_size(), 3);
    EXPECT_EQ(record.contact(0), "lvB");
    EXPECT_EQ(record.contact(1), "lvA");
    EXPECT_EQ(record.contact(2), "lvB");
    EXPECT_EQ(record.version(), 1U);
    EXPECT_EQ(record.sender(), "lvSender");
    EXPECT_EQ(record.message(), "hello");

    auto alloc = std::pmr::polymorphic_allocator<std::byte>{};
    const auto back = HumanReadable{
        std::unique_ptr<internal::HumanReadable, util::pmr::Deleter>{
            util::pmr::construct<internal::HumanReadable>(
                alloc, record, alloc)},
        alloc};

    EXPECT_EQ(back.Sender(), "lvSender");
    EXPECT_EQ(back.Text(), "hello");
    EXPECT_EQ(recipients(back), (std::vector{"lvB"sv, "lvA"sv, "lvB"sv}));
    EXPECT_EQ(serialize(back).SerializeAsString(), record.SerializeAsString());
}

TEST(HumanReadable, EmptyFieldsAreWrittenPresent)
{
    // A record without a sender reads as empty and writes it back present;
    // no recipient writes no contact.
    auto in = protobuf::RPCSendMessage{};
    in.set_version(1U);
    auto alloc = std::pmr::polymorphic_allocator<std::byte>{};
    const auto message = HumanReadable{
        std::unique_ptr<internal::HumanReadable, util::pmr::Deleter>{
            util::pmr::construct<internal::HumanReadable>(alloc, in, alloc)},
        alloc};
    const auto out = serialize(message);

    EXPECT_TRUE(out.has_sender());
    EXPECT_TRUE(out.has_message());
    EXPECT_EQ(out.sender(), "");
    EXPECT_EQ(out.contact_size(), 0);

    const auto blank = internal::HumanReadable::Blank(alloc);
    auto record = protobuf::RPCSendMessage{};
    EXPECT_TRUE(blank->Serialize(record));
    EXPECT_TRUE(record.has_version());
    EXPECT_EQ(record.version(), 0U);
    EXPECT_TRUE(record.has_sender());
    EXPECT_TRUE(record.has_message());
}

TEST(HumanReadable, MovesAndCopiesAcrossResources)
{
    auto one = test::CountingResource{};
    auto two = test::CountingResource{};
    const std::string_view to[] = {"lvC"sv};

    {
        auto a = HumanReadable{"lvS"sv, to, "text"sv, 1U, &one};
        const auto b = HumanReadable{std::move(a), &two};

        // Move construction always leaves the source blank.
        EXPECT_EQ(a.Sender(), "");
        EXPECT_EQ(a.Text(), "");
        EXPECT_TRUE(a.Recipients().empty());
        EXPECT_EQ(b.Sender(), "lvS");
        EXPECT_EQ(recipients(b), (std::vector{"lvC"sv}));
        EXPECT_EQ(b.get_allocator().resource(), &two);

        // Move assignment between unequal resources copies; the source keeps
        // its content.
        auto c = HumanReadable{"lvX"sv, {}, "other"sv, 1U, &one};
        auto d = HumanReadable{"lvY"sv, to, "kept"sv, 1U, &two};
        c = std::move(d);
        EXPECT_EQ(c.Text(), "kept");
        EXPECT_EQ(d.Text(), "kept");

        // Between equal resources it swaps.
        auto e = HumanReadable{"lvE"sv, {}, "e"sv, 1U, &one};
        c = std::move(e);
        EXPECT_EQ(c.Text(), "e");
        EXPECT_EQ(e.Text(), "kept");

        const auto f = HumanReadable{b, &one};
        EXPECT_EQ(f.Text(), "text");
        EXPECT_NE(f.Text().data(), b.Text().data());
    }

    EXPECT_EQ(one.live(), 0U);
    EXPECT_EQ(two.live(), 0U);
    EXPECT_EQ(one.mismatched_, 0U);
    EXPECT_EQ(two.mismatched_, 0U);
}
}  // namespace
}  // namespace lumvex::rpc::message
