#include "lumvex/util/Allocator.hpp"

#include <sodium.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_map>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/util/alloc/Secure.internal.hpp"

namespace lumvex::util::alloc
{
namespace
{
// The kernel locks whole pages, and a page may hold several secrets (and
// other heap data). Each page is locked when its first secret arrives and
// unlocked when its last one leaves, so freeing one secret never exposes
// another.
class Pages
{
public:
    // Counts the block on every page it touches and locks the pages that
    // are not locked yet. Returns whether all of them are locked. Throws
    // std::bad_alloc, with nothing counted, when the registry cannot grow.
    auto Lock(const void* address, std::size_t bytes) -> bool
    {
        if (0U == bytes) { return true; }

        auto lock = std::lock_guard{lock_};
        const auto begin = first(address);
        const auto end = last(address, bytes);
        auto locked = true;
        auto page = begin;

        try {
            for (; page <= end; page += size_) {
                auto& state = pages_[page];
                ++state.users_;

                if (false == state.locked_) {
                    state.locked_ =
                        (0 ==
                         ::sodium_mlock(reinterpret_cast<void*>(page), size_));
                }

                locked = locked && state.locked_;
            }
        } catch (...) {
            for (auto done = begin; done < page; done += size_) {
                release(done);
            }

            throw std::bad_alloc{};
        }

        return locked;
    }

    auto Unlock(const void* address, std::size_t bytes) noexcept -> void
    {
        if (0U == bytes) { return; }

        auto lock = std::lock_guard{lock_};

        for (auto page = first(address); page <= last(address, bytes);
             page += size_) {
            release(page);
        }
    }

    // Whether every page of the block is locked.
    auto Locked(const void* address, std::size_t bytes) noexcept -> bool
    {
        if (0U == bytes) { return false; }

        auto lock = std::lock_guard{lock_};

        for (auto page = first(address); page <= last(address, bytes);
             page += size_) {
            auto i = pages_.find(page);

            if ((pages_.end() == i) || (false == i->second.locked_)) {
                return false;
            }
        }

        return true;
    }

    auto State(const void* address) noexcept -> internal::PageState
    {
        auto lock = std::lock_guard{lock_};

        if (auto i = pages_.find(first(address)); pages_.end() != i) {
            return i->second;
        }

        return {};
    }

    auto Size() const noexcept -> std::size_t { return size_; }

    Pages() noexcept
        : size_(page_size())
    {
    }

private:
    std::size_t const size_;
    // guards pages_
    std::mutex lock_{};
    std::unordered_map<std::uintptr_t, internal::PageState> pages_{};

    // One block fewer on page; the last one out unlocks it. Caller holds
    // lock_.
    auto release(std::uintptr_t page) noexcept -> void
    {
        auto i = pages_.find(page);

        if (pages_.end() == i) { return; }

        if (0U < --i->second.users_) { return; }

        if (i->second.locked_) {
            // Not sodium_munlock: it would wipe the whole page, and the rest
            // of the page may be live data of someone else. The block itself
            // was wiped already.
            auto* start = reinterpret_cast<void*>(page);
#if defined(MADV_DODUMP)
            ::madvise(start, size_, MADV_DODUMP);
#endif
            ::munlock(start, size_);
        }

        pages_.erase(i);
    }

    static auto page_size() noexcept -> std::size_t
    {
        const auto size = ::sysconf(_SC_PAGESIZE);

        return (0 < size) ? static_cast<std::size_t>(size) : 4096U;
    }

    auto first(const void* address) const noexcept -> std::uintptr_t
    {
        const auto value = reinterpret_cast<std::uintptr_t>(address);

        return value - (value % size_);
    }

    auto last(const void* address, std::size_t bytes) const noexcept
        -> std::uintptr_t
    {
        return first(static_cast<const std::byte*>(address) + bytes - 1U);
    }
};

// Freed blocks of the secure resources, wiped and still counted on their
// locked pages, kept for the next allocation of the same size and alignment
// from the same resource and upstream. Only small blocks on fully locked
// pages are kept; the newest internal::secure_pool_blocks of them stay.
class Pool
{
public:
    struct Block
    {
        const Secure* owner_{nullptr};
        void* pointer_{nullptr};
        std::size_t bytes_{0};
        std::size_t alignment_{0};
    };

    // A kept block of owner with exactly bytes and alignment, or null.
    auto Take(
        const Secure* owner,
        std::size_t bytes,
        std::size_t alignment) noexcept -> void*
    {
        auto lock = std::lock_guard{lock_};

        for (auto i = count_; i > 0U; --i) {
            auto& block = blocks_[i - 1U];

            if ((owner == block.owner_) && (bytes == block.bytes_) &&
                (alignment == block.alignment_)) {
                auto* out = block.pointer_;
                std::move(
                    blocks_.begin() + static_cast<std::ptrdiff_t>(i),
                    blocks_.begin() + static_cast<std::ptrdiff_t>(count_),
                    blocks_.begin() + static_cast<std::ptrdiff_t>(i - 1U));
                --count_;

                return out;
            }
        }

        return nullptr;
    }

    // Keeps block; returns the oldest block when the pool was full, which
    // the caller then frees.
    auto Keep(const Block& block) noexcept -> std::optional<Block>
    {
        auto lock = std::lock_guard{lock_};
        auto out = std::optional<Block>{};

        if (blocks_.size() == count_) {
            out = blocks_.front();
            std::move(blocks_.begin() + 1, blocks_.end(), blocks_.begin());
            --count_;
        }

        blocks_[count_++] = block;

        return out;
    }

    // Removes every block of owner and hands each to free.
    template <typename Free>
    auto Drain(const Secure* owner, Free free) noexcept -> void
    {
        auto lock = std::lock_guard{lock_};
        auto kept = std::size_t{0};

        for (auto i = std::size_t{0}; i < count_; ++i) {
            if (owner == blocks_[i].owner_) {
                free(blocks_[i]);
            } else {
                blocks_[kept++] = blocks_[i];
            }
        }

        count_ = kept;
    }

private:
    // guards blocks_ and count_; oldest first
    std::mutex lock_{};
    std::array<Block, internal::secure_pool_blocks> blocks_{};
    std::size_t count_{0};
};

auto pool() noexcept -> Pool&
{
    // Never destroyed, as pages().
    static auto* pool = new Pool{};

    return *pool;
}

auto pages() noexcept -> Pages&
{
    // Never destroyed: secrets held by other statics are freed at exit too.
    static auto* pages = new Pages{};

    return *pages;
}

auto sodium() noexcept -> bool
{
    static const auto ready = (0 <= ::sodium_init());

    return ready;
}

// Set while locking fails, so a run of failures warns once.
constinit auto lock_failed_ = std::atomic<bool>{false};
}  // namespace

Secure::Secure(std::pmr::memory_resource* upstream) noexcept
    : upstream_((nullptr == upstream) ? System() : upstream)
{
    Expects(nullptr != upstream_);

    Expects(sodium());
}

auto Secure::get() noexcept -> Secure*
{
    // Never destroyed: secrets held by other statics are freed at exit too.
    static auto* instance = new Secure{System()};

    return instance;
}

auto Secure::do_allocate(std::size_t bytes, std::size_t alignment) -> void*
{
    if (auto* kept = pool().Take(this, bytes, alignment); nullptr != kept) {
        return kept;
    }

    auto* block = upstream_->allocate(bytes, alignment);
    auto failed = false;

    try {
        failed = (false == pages().Lock(block, bytes));
    } catch (...) {
        upstream_->deallocate(block, bytes, alignment);

        throw;
    }

    if (failed && (false == lock_failed_.load(std::memory_order_relaxed))) {
        LogVerbose()("Unable to lock memory. Passwords and/or secret keys may "
                     "be swapped to disk")
            .Flush();
    }

    lock_failed_.store(failed, std::memory_order_relaxed);

    return block;
}

auto Secure::do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
    -> void
{
    ::sodium_memzero(p, bytes);

    if ((bytes <= internal::secure_pool_largest) && pages().Locked(p, bytes)) {
        const auto out = pool().Keep({this, p, bytes, alignment});

        if (out.has_value()) {
            const auto& [owner, pointer, size, align] = *out;
            // The oldest block may belong to another secure resource.
            pages().Unlock(pointer, size);
            owner->upstream_->deallocate(pointer, size, align);
        }

        return;
    }

    pages().Unlock(p, bytes);
    upstream_->deallocate(p, bytes, alignment);
}

auto Secure::do_is_equal(const std::pmr::memory_resource& other) const noexcept
    -> bool
{
    return this == &other;
}

Secure::~Secure()
{
    pool().Drain(this, [](const Pool::Block& block) {
        pages().Unlock(block.pointer_, block.bytes_);
        block.owner_->upstream_->deallocate(
            block.pointer_, block.bytes_, block.alignment_);
    });
}
}  // namespace lumvex::util::alloc

namespace lumvex::util::alloc::internal
{
auto page_state(const void* address) noexcept -> PageState
{
    return pages().State(address);
}

auto page_size() noexcept -> std::size_t
{
    return pages().Size();
}
}  // namespace lumvex::util::alloc::internal
