#include "lumvex/util/Writer.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory_resource>
#include <string>
#include <vector>

#include "lumvex/v2/base/Helpers.hpp"
#include "util/WriterPrivate.hpp"

namespace lumvex
{
namespace
{
using test::stderr_of;

TEST(WriteBuffer, IsValidOnlyForItsOwnNonZeroSize)
{
    auto storage = std::array<std::byte, 4>{};
    const auto empty = WriteBuffer{};
    const auto four = WriteBuffer{storage.data(), storage.size()};

    EXPECT_FALSE(empty.IsValid(0));
    EXPECT_FALSE(four.IsValid(0));
    EXPECT_FALSE(four.IsValid(3));
    EXPECT_FALSE(four.IsValid(5));
    EXPECT_TRUE(four.IsValid(4));
}

TEST(WriteBuffer, RemovePrefixAndWriteNeverRunPastTheEnd)
{
    auto storage = std::array<std::byte, 4>{};
    auto buf = WriteBuffer{storage.data(), storage.size()};

    EXPECT_TRUE(buf.RemovePrefix(1));
    EXPECT_EQ(buf.data(), storage.data() + 1);
    EXPECT_EQ(buf.size(), 3u);
    EXPECT_FALSE(buf.RemovePrefix(10));
    EXPECT_EQ(buf.size(), 0u);

    buf = WriteBuffer{storage.data(), storage.size()};
    auto sub = buf.Write(10);

    EXPECT_EQ(buf.size(), 0u);

    // The sub-writer covers exactly the four bytes that were left.
    const auto out = sub.Reserve(4);
    EXPECT_TRUE(out.IsValid(4));
    EXPECT_EQ(out.data(), storage.data());
}

TEST(WriteBuffer, WriteSplitsABufferIntoFields)
{
    auto storage = std::string(6, '\0');
    auto buf = WriteBuffer{storage.data(), storage.size()};

    for (auto text : {std::string_view{"ab"}, std::string_view{"cdef"}}) {
        auto field = buf.Write(text.size()).Reserve(text.size());
        ASSERT_TRUE(field.IsValid(text.size()));
        std::memcpy(field.data(), text.data(), text.size());
    }

    EXPECT_EQ(storage, "abcdef");
    EXPECT_EQ(buf.size(), 0u);
}

class StringWriter : public ::testing::Test
{
protected:
    std::string s_{"ab"};
    Writer w_{util::writer(s_)};
};

TEST_F(StringWriter, ReserveGrowsWithThreesAndCoversTheWholeString)
{
    const auto buf = w_.Reserve(5);

    ASSERT_TRUE(buf.IsValid(5));
    EXPECT_EQ(static_cast<void*>(buf.data()), static_cast<void*>(s_.data()));
    EXPECT_EQ(s_, "ab333");
    EXPECT_TRUE(w_.CanTruncate());
}

TEST_F(StringWriter, TruncateStaysWithinTheReservation)
{
    static_cast<void>(w_.Reserve(5));

    EXPECT_TRUE(w_.Truncate(3));
    EXPECT_EQ(s_, "ab3");

    const auto log = stderr_of([&] { EXPECT_FALSE(w_.Truncate(7)); });

    EXPECT_NE(
        log.find("requesting truncation to 7 bytes but only 5 bytes are "
                 "reserved"),
        std::string::npos)
        << log;
    EXPECT_EQ(s_, "ab3");

    // Growing back within the reservation fills with zero.
    EXPECT_TRUE(w_.Truncate(5));
    EXPECT_EQ(s_, std::string("ab3\0\0", 5));
}

TEST_F(StringWriter, SecondReservationIsRefused)
{
    static_cast<void>(w_.Reserve(5));
    auto second = WriteBuffer{};
    const auto log = stderr_of([&] { second = w_.Reserve(2); });

    EXPECT_EQ(second.data(), nullptr);
    EXPECT_EQ(second.size(), 0u);
    EXPECT_NE(log.find("already reserved 5 bytes"), std::string::npos) << log;
    EXPECT_EQ(s_, "ab333");
}

TEST_F(StringWriter, TruncateBeforeReservingReportsNothingReserved)
{
    const auto log = stderr_of([&] { EXPECT_FALSE(w_.Truncate(3)); });

    EXPECT_NE(
        log.find("requesting truncation to 3 bytes but only 0 bytes are "
                 "reserved"),
        std::string::npos)
        << log;
}

TEST(Writers, OtherContainersFollowTheSameRules)
{
    auto pmr = std::pmr::string{"x"};
    auto bytes = std::pmr::vector<std::byte>{};

    {
        auto w = util::writer(pmr);
        EXPECT_TRUE(w.Reserve(3).IsValid(3));
        EXPECT_TRUE(w.Truncate(2));
    }
    {
        auto w = util::writer(bytes);
        EXPECT_TRUE(w.Reserve(2).IsValid(2));
        EXPECT_TRUE(w.Truncate(1));
    }
    {
        auto w = util::writer(bytes);
        static_cast<void>(w.Reserve(3));
    }

    EXPECT_EQ(pmr, "x3");
    EXPECT_EQ(
        bytes, (std::pmr::vector<std::byte>{
                   std::byte{0x33}, std::byte{0x33}, std::byte{0x33}}));
}

TEST(Writers, EmptyWritersRefuseEveryReservation)
{
    for (auto* make :
         {+[] { return Writer{}; }, +[] { return util::writer(nullptr); }}) {
        auto w = make();
        auto buf = WriteBuffer{};
        const auto log = stderr_of([&] { buf = w.Reserve(1); });

        EXPECT_EQ(buf.data(), nullptr);
        EXPECT_FALSE(w.CanTruncate());
        EXPECT_NE(log.find("empty writer"), std::string::npos) << log;
        EXPECT_THROW(
            static_cast<void>(Writer{}.ReserveOrThrow(1)), std::runtime_error);
    }
}

TEST(Writers, PreallocatedHandsOutAtMostItsSize)
{
    auto storage = std::array<char, 4>{};
    auto w = util::preallocated(storage.size(), storage.data());
    auto big = WriteBuffer{};
    const auto log = stderr_of([&] { big = w.Reserve(8); });

    EXPECT_EQ(big.data(), nullptr);
    EXPECT_NE(
        log.find("preallocated(): Requested 8 bytes but only 4 are available"),
        std::string::npos)
        << log;

    auto w2 = util::preallocated(storage.size(), storage.data());
    const auto small = w2.Reserve(2);

    EXPECT_EQ(small.as<char>(), storage.data());
    EXPECT_EQ(small.size(), 2u);
    EXPECT_FALSE(w2.CanTruncate());

    const auto truncated = stderr_of([&] { EXPECT_FALSE(w2.Truncate(1)); });
    EXPECT_NE(
        truncated.find("no truncation method available"), std::string::npos);
}

// A writer over a span keeps it through moves, on its own resource or
// copied onto another, and the moved-from writer is left empty.
TEST(Writers, SpanWritersKeepTheirSpanAcrossMoves)
{
    auto arena = std::pmr::monotonic_buffer_resource{};
    auto storage = std::array<char, 8>{};

    for (auto* resource :
         {std::pmr::get_default_resource(),
          static_cast<std::pmr::memory_resource*>(&arena)}) {
        auto source =
            Writer{WriteBuffer{storage.data(), storage.size()}, resource};
        auto taken = Writer{std::move(source)};
        auto elsewhere = Writer{};
        elsewhere = std::move(taken);

        const auto empty =
            stderr_of([&] { EXPECT_EQ(source.Reserve(1).data(), nullptr); });
        EXPECT_NE(empty.find("empty writer"), std::string::npos) << empty;

        const auto buf = elsewhere.Reserve(3);
        EXPECT_EQ(buf.as<char>(), storage.data());
        EXPECT_EQ(buf.size(), 3u);
        EXPECT_FALSE(elsewhere.CanTruncate());

        const auto again =
            stderr_of([&] { EXPECT_EQ(elsewhere.Reserve(1).data(), nullptr); });
        EXPECT_NE(again.find("already reserved 3 bytes"), std::string::npos)
            << again;
    }
}

// A writer into a container keeps it through moves, within the system heap
// or copied onto another resource, and the moved-from writer is left empty.
TEST(Writers, ContainerWritersKeepTheirContainerAcrossMoves)
{
    auto arena = std::pmr::monotonic_buffer_resource{};

    for (auto* resource :
         {std::pmr::get_default_resource(),
          static_cast<std::pmr::memory_resource*>(&arena)}) {
        auto text = std::string{"ab"};
        auto source = util::writer(text);
        auto taken = Writer{std::move(source)};
        auto elsewhere = Writer{{}, {}, {}, resource};
        elsewhere = std::move(taken);

        const auto empty =
            stderr_of([&] { EXPECT_EQ(source.Reserve(1).data(), nullptr); });
        EXPECT_NE(empty.find("empty writer"), std::string::npos) << empty;
        EXPECT_FALSE(source.CanTruncate());

        const auto buf = elsewhere.Reserve(4);
        ASSERT_TRUE(buf.IsValid(4));
        EXPECT_EQ(buf.as<char>(), text.data());
        EXPECT_EQ(text, "ab33");
        EXPECT_TRUE(elsewhere.CanTruncate());
        EXPECT_TRUE(elsewhere.Truncate(1));
        EXPECT_EQ(text, "a");
        EXPECT_EQ(elsewhere.get_allocator().resource(), resource);

        const auto again =
            stderr_of([&] { EXPECT_EQ(elsewhere.Reserve(1).data(), nullptr); });
        EXPECT_NE(again.find("already reserved 4 bytes"), std::string::npos)
            << again;
    }
}

// A container that can not grow refuses the reservation with its own error
// and is left as it was.
TEST(Writers, ContainersThatCanNotGrowRefuseTheReservation)
{
    auto bytes = std::pmr::vector<std::byte>{std::pmr::null_memory_resource()};
    auto w = util::writer(bytes);
    auto buf = WriteBuffer{};
    const auto log = stderr_of([&] { buf = w.Reserve(4); });

    EXPECT_EQ(buf.data(), nullptr);
    EXPECT_EQ(buf.size(), 0u);
    EXPECT_NE(log.find("bad_alloc"), std::string::npos) << log;
    EXPECT_TRUE(bytes.empty());
}

TEST(Writers, ReserveOrThrowNamesTheSize)
{
    auto storage = std::array<char, 2>{};
    auto w = util::preallocated(storage.size(), storage.data());

    try {
        static_cast<void>(w.ReserveOrThrow(3));
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "failed to reserve 3 bytes");
    }
}

// Counts finalise calls and what they were told.
struct Finalised
{
    int calls_{0};
    bool reserved_{false};

    auto make(std::pmr::memory_resource* resource, std::string& target)
        -> Writer
    {
        return Writer{
            [&target](std::size_t n) -> WriteBuffer {
                target.resize(n);

                return {target.data(), n};
            },
            {},
            [this](bool reserved) {
                ++calls_;
                reserved_ = reserved;
            },
            resource};
    }
};

TEST(Writers, FinaliseRunsOnceWithTheReservedFlag)
{
    auto target = std::string{};
    auto unused = Finalised{};
    auto used = Finalised{};

    {
        auto w = unused.make(std::pmr::get_default_resource(), target);
    }
    {
        auto w = used.make(std::pmr::get_default_resource(), target);
        static_cast<void>(w.Reserve(3));
    }

    EXPECT_EQ(unused.calls_, 1);
    EXPECT_FALSE(unused.reserved_);
    EXPECT_EQ(used.calls_, 1);
    EXPECT_TRUE(used.reserved_);
}

TEST(Writers, AdoptedImplementationsMoveOntoTheWritersResource)
{
    auto arena = std::pmr::monotonic_buffer_resource{};
    auto target = std::string{};
    auto make = [&](std::pmr::memory_resource* resource) {
        return util::pmr::unique_ptr<WriterPrivate>{
            util::pmr::construct<WriterPrivate>(
                resource,
                [&target](std::size_t n) -> WriteBuffer {
                    target.assign(n, 'q');

                    return {target.data(), n};
                },
                Writer::TruncateFunction{}, Writer::FinalizeFunction{},
                resource)};
    };

    auto same = Writer{make(&arena), &arena};
    auto other = Writer{make(&arena), std::pmr::get_default_resource()};

    EXPECT_TRUE(same.Reserve(2).IsValid(2));
    EXPECT_TRUE(other.Reserve(3).IsValid(3));
    EXPECT_EQ(target, "qqq");
    EXPECT_EQ(
        other.get_allocator().resource(), std::pmr::get_default_resource());
}

TEST(Writers, MovesKeepStateAcrossMemoryResources)
{
    auto arena = std::pmr::monotonic_buffer_resource{};
    auto target = std::string{};
    auto f = Finalised{};

    {
        auto source = f.make(&arena, target);
        static_cast<void>(source.Reserve(4));
        // A writer on another resource: its implementation is copied over,
        // carrying the reservation, and finalised exactly once.
        auto destination = Writer{};
        destination = std::move(source);
        auto moved = Writer{std::move(destination)};

        const auto log =
            stderr_of([&] { static_cast<void>(moved.Reserve(1)); });
        EXPECT_NE(log.find("already reserved 4 bytes"), std::string::npos);
        EXPECT_EQ(
            moved.get_allocator().resource(), std::pmr::get_default_resource());
    }

    EXPECT_EQ(f.calls_, 1);
    EXPECT_TRUE(f.reserved_);
    EXPECT_EQ(target.size(), 4u);
}

// A moved-from writer is an empty writer: it refuses, records and reports
// exactly as a default-constructed one does, and finalises nothing.
TEST(Writers, MovedFromWritersBehaveAsEmptyWriters)
{
    auto arena = std::pmr::monotonic_buffer_resource{};
    auto target = std::string{};

    for (auto* resource :
         {std::pmr::get_default_resource(),
          static_cast<std::pmr::memory_resource*>(&arena)}) {
        auto f = Finalised{};
        {
            auto source = f.make(resource, target);
            auto taken = Writer{std::move(source)};

            EXPECT_FALSE(source.CanTruncate());
            const auto early =
                stderr_of([&] { EXPECT_FALSE(source.Truncate(1)); });
            EXPECT_NE(
                early.find("requesting truncation to 1 bytes but only 0 "
                           "bytes are reserved"),
                std::string::npos)
                << early;

            auto buf = WriteBuffer{};
            const auto first = stderr_of([&] { buf = source.Reserve(2); });
            EXPECT_EQ(buf.data(), nullptr);
            EXPECT_NE(first.find("empty writer"), std::string::npos) << first;

            // The refused reservation is still recorded, as for Writer{}.
            const auto second =
                stderr_of([&] { static_cast<void>(source.Reserve(1)); });
            EXPECT_NE(
                second.find("already reserved 2 bytes"), std::string::npos)
                << second;
            const auto late =
                stderr_of([&] { EXPECT_FALSE(source.Truncate(1)); });
            EXPECT_NE(
                late.find("no truncation method available"), std::string::npos)
                << late;

            // A writer moved into the emptied one takes over from there.
            source = std::move(taken);
            EXPECT_TRUE(source.Reserve(3).IsValid(3));
            EXPECT_EQ(f.calls_, 0);
        }

        EXPECT_EQ(f.calls_, 1);
        EXPECT_TRUE(f.reserved_);
    }
}

// Move assignment trades contents whether each side was built on the
// default resource, on another one, adopted or emptied by a move: each set
// of callbacks ends up in exactly one writer and is finalised once.
TEST(Writers, MoveAssignmentTradesContents)
{
    auto arena = std::pmr::monotonic_buffer_resource{};
    auto* system = std::pmr::get_default_resource();
    auto* other = static_cast<std::pmr::memory_resource*>(&arena);
    struct Case
    {
        std::pmr::memory_resource* left;
        std::pmr::memory_resource* right;
        bool leftEmpty;
    };

    for (const auto& c :
         {Case{system, system, false}, Case{system, other, false},
          Case{other, system, false}, Case{other, other, false},
          Case{system, system, true}, Case{other, system, true}}) {
        auto a = Finalised{};
        auto b = Finalised{};
        auto left = std::string{};
        auto right = std::string{};
        {
            auto l = a.make(c.left, left);
            auto r = b.make(c.right, right);

            if (c.leftEmpty) { auto gone = Writer{std::move(l)}; }

            static_cast<void>(r.Reserve(2));
            l = std::move(r);

            // l holds what r had, reservation included.
            const auto log =
                stderr_of([&] { static_cast<void>(l.Reserve(1)); });
            EXPECT_NE(log.find("already reserved 2 bytes"), std::string::npos)
                << log;
            EXPECT_EQ(l.get_allocator().resource(), c.left);

            // r holds what l had: unused callbacks, or nothing.
            if (c.leftEmpty) {
                const auto empty =
                    stderr_of([&] { static_cast<void>(r.Reserve(4)); });
                EXPECT_NE(empty.find("empty writer"), std::string::npos)
                    << empty;
                EXPECT_TRUE(left.empty());
            } else {
                EXPECT_TRUE(r.Reserve(4).IsValid(4));
                EXPECT_EQ(left.size(), 4u);
            }
            EXPECT_EQ(right.size(), 2u);
            EXPECT_EQ(r.get_allocator().resource(), c.right);
        }

        EXPECT_EQ(a.calls_, 1);
        EXPECT_EQ(b.calls_, 1);
        EXPECT_TRUE(b.reserved_);
        EXPECT_EQ(a.reserved_, !c.leftEmpty);
    }
}
}  // namespace
}  // namespace lumvex
