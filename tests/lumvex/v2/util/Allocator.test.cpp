#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/alloc/Logging.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#include "lumvex/v2/util/alloc/Secure.internal.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::util
{
namespace
{
// Records every call, so tests can pin sizes, alignments and balance.
class Recording final : public std::pmr::memory_resource
{
public:
    struct Call
    {
        void* pointer_{nullptr};
        std::size_t bytes_{0};
        std::size_t alignment_{0};
    };

    std::vector<Call> allocated_{};
    std::vector<Call> deallocated_{};
    bool equal_to_all_{false};

    auto live() const noexcept -> std::ptrdiff_t
    {
        return static_cast<std::ptrdiff_t>(allocated_.size()) -
               static_cast<std::ptrdiff_t>(deallocated_.size());
    }

private:
    auto do_allocate(std::size_t bytes, std::size_t alignment) -> void* final
    {
        auto* p = std::pmr::new_delete_resource()->allocate(bytes, alignment);
        allocated_.push_back({p, bytes, alignment});

        return p;
    }

    auto do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
        -> void final
    {
        deallocated_.push_back({p, bytes, alignment});
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }

    auto do_is_equal(const std::pmr::memory_resource& other) const noexcept
        -> bool final
    {
        return equal_to_all_ || (this == &other);
    }
};

// An over-aligned implementation, so the deleter's alignment shows.
class alignas(64) Widget final : public pmr::Allocated
{
public:
    int value_{0};
    int* destroyed_{nullptr};

    auto get_deleter() noexcept -> alloc::Delete final
    {
        return pmr::Deleter::Factory(this);
    }

    Widget(int value, int* destroyed, allocator_type alloc) noexcept
        : Allocated(std::move(alloc))
        , value_(value)
        , destroyed_(destroyed)
    {
    }
    Widget(const Widget& rhs, allocator_type alloc) noexcept
        : Allocated(std::move(alloc))
        , value_(rhs.value_)
        , destroyed_(rhs.destroyed_)
    {
    }
    Widget(const Widget&) = delete;
    Widget(Widget&&) = delete;
    auto operator=(const Widget&) -> Widget& = delete;
    auto operator=(Widget&&) -> Widget& = delete;

    ~Widget() final
    {
        if (nullptr != destroyed_) { ++*destroyed_; }
    }
};

struct Throws
{
    explicit Throws(int) { throw std::runtime_error{"no"}; }
};

TEST(Allocator, ConstructPlacesTheObjectOnTheResource)
{
    auto resource = Recording{};
    auto destroyed = 0;
    auto* widget = pmr::construct<Widget>(
        &resource, 5, &destroyed, alloc::Default{&resource});

    ASSERT_EQ(resource.allocated_.size(), 1U);
    EXPECT_EQ(resource.allocated_[0].pointer_, widget);
    EXPECT_EQ(resource.allocated_[0].bytes_, sizeof(Widget));
    EXPECT_EQ(resource.allocated_[0].alignment_, alignof(Widget));
    EXPECT_EQ(widget->value_, 5);
    EXPECT_EQ(widget->get_allocator().resource(), &resource);

    pmr::Deleter{}(widget);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(resource.live(), 0);
}

TEST(Allocator, ConstructReturnsStorageWhenTheConstructorThrows)
{
    auto resource = Recording{};

    EXPECT_THROW(pmr::construct<Throws>(&resource, 1), std::runtime_error);
    ASSERT_EQ(resource.deallocated_.size(), 1U);
    EXPECT_EQ(
        resource.deallocated_[0].pointer_, resource.allocated_[0].pointer_);
    EXPECT_EQ(resource.live(), 0);
}

TEST(Allocator, DeleterFreesWithTheRealSizeAndAlignment)
{
    auto resource = Recording{};
    auto destroyed = 0;
    {
        auto widget = pmr::unique_ptr<Widget>{pmr::construct<Widget>(
            &resource, 1, &destroyed, alloc::Default{&resource})};
        // Through the interface, as handles hold their implementations.
        auto aware =
            std::unique_ptr<alloc::Aware, pmr::Deleter>{widget.release()};
    }

    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(resource.deallocated_.size(), 1U);
    EXPECT_EQ(resource.deallocated_[0].bytes_, sizeof(Widget));
    EXPECT_EQ(resource.deallocated_[0].alignment_, 64U);
    pmr::Deleter{}(static_cast<Widget*>(nullptr));

    // A pointer to const frees the same way.
    {
        auto constant = pmr::unique_ptr<const Widget>{pmr::construct<Widget>(
            &resource, 2, &destroyed, alloc::Default{&resource})};
    }
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(resource.live(), 0);
}

TEST(Allocator, AcceptUniqueMovesOrCopies)
{
    struct Case
    {
        const char* name_;
        bool same_resource_;
        bool equal_;
        bool moved_;
    };
    const auto cases = {
        Case{"same resource", true, false, true},
        Case{"equal resources", false, true, true},
        Case{"different resources", false, false, false},
    };

    for (const auto& [name, same, equal, moved] : cases) {
        SCOPED_TRACE(name);
        auto from = Recording{};
        auto to = Recording{};
        from.equal_to_all_ = equal;
        auto* target = same ? &from : &to;
        auto destroyed = 0;
        auto widget = pmr::unique_ptr<Widget>{pmr::construct<Widget>(
            &from, 9, &destroyed, alloc::Default{&from})};
        auto* const original = widget.get();
        auto result = pmr::accept_unique(std::move(widget), target);

        ASSERT_TRUE(result);
        EXPECT_EQ(result->value_, 9);

        if (moved) {
            EXPECT_EQ(result.get(), original);
            EXPECT_EQ(destroyed, 0);
            EXPECT_EQ(from.live(), 1);
        } else {
            EXPECT_NE(result.get(), original);
            EXPECT_EQ(result->get_allocator().resource(), &to);
            // The original went with the pointer it came in.
            EXPECT_EQ(destroyed, 1);
            EXPECT_EQ(from.live(), 0);
            EXPECT_EQ(to.live(), 1);
        }

        result.reset();
        EXPECT_EQ(from.live(), 0);
        EXPECT_EQ(to.live(), 0);
    }
}

// Hands out consecutive slices of one page-aligned buffer, so tests know
// which blocks share a page, and checks that every block comes back wiped.
class Slices final : public std::pmr::memory_resource
{
public:
    std::size_t const page_{alloc::internal::page_size()};
    std::size_t dirty_{0};
    std::size_t returned_{0};

    Slices()
        : buffer_(static_cast<std::byte*>(std::aligned_alloc(page_, 4 * page_)))
    {
    }
    Slices(const Slices&) = delete;
    Slices(Slices&&) = delete;
    auto operator=(const Slices&) -> Slices& = delete;
    auto operator=(Slices&&) -> Slices& = delete;
    ~Slices() final { std::free(buffer_); }

    auto at(std::size_t offset) const noexcept -> std::byte*
    {
        return buffer_ + offset;
    }
    auto next(std::size_t offset) noexcept -> void { next_ = offset; }

private:
    std::byte* buffer_;
    std::size_t next_{0};

    auto do_allocate(std::size_t bytes, std::size_t) -> void* final
    {
        auto* p = buffer_ + next_;
        next_ += bytes;

        return p;
    }

    auto do_deallocate(void* p, std::size_t bytes, std::size_t) -> void final
    {
        const auto* begin = static_cast<const std::byte*>(p);
        dirty_ += static_cast<std::size_t>(std::count_if(
            begin, begin + bytes, [](auto b) { return std::byte{0} != b; }));
        ++returned_;
    }

    auto do_is_equal(const std::pmr::memory_resource& other) const noexcept
        -> bool final
    {
        return this == &other;
    }
};

// The pool keeps only blocks on locked pages; without the right to lock
// memory every block goes upstream at once.
auto secure_locking_works() -> bool
{
    auto secure = alloc::Secure{nullptr};
    auto* p = secure.allocate(16, 8);
    const auto locked = alloc::internal::page_state(p).locked_;
    secure.deallocate(p, 16, 8);

    return locked;
}

TEST(Allocator, SecureMemoryIsWipedWhenFreed)
{
    if (false == secure_locking_works()) {
        GTEST_SKIP() << "memory locking unavailable";
    }

    auto upstream = Slices{};
    const auto large = alloc::internal::secure_pool_largest + 1U;
    {
        auto secure = alloc::Secure{&upstream};
        auto* small = static_cast<std::byte*>(secure.allocate(100, 8));
        std::fill_n(small, 100, std::byte{0xaa});
        secure.deallocate(small, 100, 8);

        // Kept by the pool, already wiped.
        EXPECT_EQ(upstream.returned_, 0U);
        EXPECT_TRUE(std::all_of(
            small, small + 100, [](auto b) { return std::byte{0} == b; }));

        // Too large to keep: wiped and returned at once.
        auto* big = static_cast<std::byte*>(secure.allocate(large, 8));
        std::fill_n(big, large, std::byte{0xbb});
        secure.deallocate(big, large, 8);
        EXPECT_EQ(upstream.returned_, 1U);
    }

    // The resource gives its kept blocks back when it goes.
    EXPECT_EQ(upstream.returned_, 2U);
    EXPECT_EQ(upstream.dirty_, 0U);
}

TEST(Allocator, SecurePoolReusesBlocksOfTheSameSizeAndKeepsTheNewest)
{
    if (false == secure_locking_works()) {
        GTEST_SKIP() << "memory locking unavailable";
    }

    auto upstream = Slices{};
    const auto capacity = alloc::internal::secure_pool_blocks;
    {
        auto secure = alloc::Secure{&upstream};
        auto* first = secure.allocate(32, 8);
        secure.deallocate(first, 32, 8);

        // The same size and alignment get the kept block, other shapes not.
        EXPECT_EQ(secure.allocate(32, 8), first);
        auto* wider = secure.allocate(48, 8);
        EXPECT_NE(wider, first);
        secure.deallocate(wider, 48, 8);
        secure.deallocate(first, 32, 8);

        // Another resource never gets this one's blocks.
        auto other = alloc::Secure{&upstream};
        auto* theirs = other.allocate(32, 8);
        EXPECT_NE(theirs, first);
        other.deallocate(theirs, 32, 8);
        EXPECT_EQ(upstream.returned_, 0U);
    }
    EXPECT_EQ(upstream.returned_, 3U);

    upstream.returned_ = 0U;
    {
        auto secure = alloc::Secure{&upstream};
        auto blocks = std::vector<void*>{};

        for (auto i = std::size_t{0}; i < capacity + 2U; ++i) {
            blocks.emplace_back(secure.allocate(16, 8));
        }
        for (auto* p : blocks) { secure.deallocate(p, 16, 8); }

        // The oldest two left when the pool was full.
        EXPECT_EQ(upstream.returned_, 2U);
    }
    EXPECT_EQ(upstream.returned_, capacity + 2U);
    EXPECT_EQ(upstream.dirty_, 0U);
}

TEST(Allocator, SecurePagesStayLockedWhileAnySecretUsesThem)
{
    auto upstream = Slices{};
    const auto page = upstream.page_;
    auto secure = alloc::Secure{&upstream};
    const auto state = [](const void* p) {
        return alloc::internal::page_state(p);
    };

    // Two secrets on the first page, a third spanning the second and third.
    auto* a = secure.allocate(64, 8);
    auto* b = secure.allocate(64, 8);
    upstream.next(page + page / 2);
    auto* c = secure.allocate(page, 8);
    const auto locked = state(a).locked_;

    EXPECT_EQ(state(a).users_, 2U);
    EXPECT_EQ(state(upstream.at(page)).users_, 1U);
    EXPECT_EQ(state(upstream.at(2 * page)).users_, 1U);
    EXPECT_EQ(state(upstream.at(3 * page)).users_, 0U);

    // A block larger than the pool keeps goes at once: the last one out
    // unlocks its pages.
    secure.deallocate(c, page, 8);
    EXPECT_EQ(state(upstream.at(page)).users_, 0U);
    EXPECT_FALSE(state(upstream.at(page)).locked_);
    EXPECT_EQ(state(upstream.at(2 * page)).users_, 0U);

    // Small blocks stay in the pool, wiped and still counted, so their page
    // stays as locked as it was.
    secure.deallocate(a, 64, 8);
    secure.deallocate(b, 64, 8);
    EXPECT_EQ(state(b).users_, locked ? 2U : 0U);
    EXPECT_EQ(state(b).locked_, locked);
    EXPECT_EQ(upstream.dirty_, 0U);
}

TEST(Allocator, SecurePagesOfKeptBlocksUnlockWhenTheResourceGoes)
{
    if (false == secure_locking_works()) {
        GTEST_SKIP() << "memory locking unavailable";
    }

    auto upstream = Slices{};
    void* a{nullptr};
    {
        auto secure = alloc::Secure{&upstream};
        a = secure.allocate(64, 8);
        secure.deallocate(a, 64, 8);
    }

    EXPECT_EQ(alloc::internal::page_state(a).users_, 0U);
    EXPECT_FALSE(alloc::internal::page_state(a).locked_);
    EXPECT_EQ(upstream.returned_, 1U);
    EXPECT_EQ(upstream.dirty_, 0U);
}

TEST(Allocator, SecureResourceBasics)
{
    auto fallback = alloc::Secure{nullptr};
    auto* p = fallback.allocate(32, 16);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16U, 0U);
    fallback.deallocate(p, 32, 16);

    auto* shared = alloc::Secure::get();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared, alloc::Secure::get());
    EXPECT_TRUE(shared->is_equal(*shared));
    EXPECT_FALSE(shared->is_equal(fallback));

    // Containers of secrets work on it as on any resource.
    auto text =
        std::pmr::string{"a secret longer than the small buffer", shared};
    text.append(text);
    EXPECT_EQ(text.size(), 74U);
    EXPECT_EQ(alloc::System(), std::pmr::new_delete_resource());
}

class AllocationLog : public ::testing::Test
{
protected:
    lumvex::test::TemporaryFolder const scratch_{};
    const std::filesystem::path& folder_{scratch_.path()};
    std::filesystem::path const file_{folder_ / "7.csv"};

    auto read(const std::filesystem::path& path) const -> std::string
    {
        auto in = std::ifstream{path};

        return {std::istreambuf_iterator<char>{in}, {}};
    }
};

TEST_F(AllocationLog, RecordsEveryAllocation)
{
    auto log = alloc::Logging{file_, true, alloc::System()};
    EXPECT_EQ(read(file_), "action,change,current,max,total\n");

    auto* a = log.allocate(10, 8);
    auto* b = log.allocate(5, 1);
    log.deallocate(a, 10, 8);
    log.Close();
    log.Close();
    // Closed: no more lines, but memory still flows.
    log.deallocate(b, 5, 1);

    EXPECT_EQ(
        read(file_), "action,change,current,max,total\n"
                     "allocate,10,10,10,10\n"
                     "allocate,5,15,15,15\n"
                     "deallocate,10,5,15,15\n"
                     "closed,0,5,15,15\n");
}

TEST_F(AllocationLog, UnusedLogHasHeaderAndClosingLine)
{
    {
        auto log = alloc::Logging{file_, true, alloc::System()};
    }

    EXPECT_EQ(
        read(file_), "action,change,current,max,total\n"
                     "closed,0,0,0,0\n");
}

TEST_F(AllocationLog, DisabledLogWritesNoFile)
{
    {
        auto log = alloc::Logging{file_, false, alloc::System()};
        log.deallocate(log.allocate(10, 8), 10, 8);
        log.SetName("name");
        log.Close();
    }

    EXPECT_TRUE(std::filesystem::is_empty(folder_));
}

TEST_F(AllocationLog, NamesAreLinksBesideTheLog)
{
    auto log = alloc::Logging{file_, true, alloc::System()};
    const auto link = folder_ / "a_b_c_d_e_f_g_h_i_j.csv";

    log.SetName("a/b:c<d>e\"f\\g|h?i*j");
    ASSERT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(
        std::filesystem::canonical(link), std::filesystem::canonical(file_));

    // Naming again replaces whatever is there.
    std::filesystem::remove(link);
    std::filesystem::create_directories(link / "inside");
    log.SetName("a/b:c<d>e\"f\\g|h?i*j");
    EXPECT_TRUE(std::filesystem::is_symlink(link));

    // A name that would be the log itself, or a folder above it, is refused
    // and the log survives.
    EXPECT_THROW(log.SetName("7"), std::invalid_argument);
    EXPECT_TRUE(std::filesystem::is_regular_file(
        std::filesystem::symlink_status(file_)));

    auto bare = alloc::Logging{folder_ / "plain", true, alloc::System()};
    EXPECT_THROW(bare.SetName(".."), std::invalid_argument);
    EXPECT_THROW(bare.SetName(""), std::invalid_argument);
    EXPECT_TRUE(std::filesystem::exists(folder_));
}
}  // namespace
}  // namespace lumvex::util
