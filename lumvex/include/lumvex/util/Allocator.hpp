#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace lumvex::util::alloc
{
using Default = std::pmr::polymorphic_allocator<std::byte>;

// The two allocators handed to work functions: result for what outlives the
// call, work for scratch that dies with it.
struct Strategy
{
    Default result{};
    Default work{};
};

// A call, bound to one object, that destroys it and frees its storage.
class Delete
{
public:
    using Function = void (*)(void*) noexcept;

    constexpr Delete() noexcept = default;
    constexpr Delete(Function function, void* object) noexcept
        : function_(function)
        , object_(object)
    {
    }

    auto operator()() const noexcept -> void
    {
        if (nullptr != function_) { function_(object_); }
    }

private:
    Function function_{nullptr};
    void* object_{nullptr};
};

// An object that remembers its allocator and can destroy itself through it.
class Aware
{
public:
    using allocator_type = Default;

    [[nodiscard]] virtual auto get_allocator() const noexcept
        -> allocator_type = 0;
    [[nodiscard]] virtual auto get_deleter() noexcept -> Delete = 0;

    Aware() = default;
    Aware(const Aware&) = default;
    Aware(Aware&&) = default;
    auto operator=(const Aware&) -> Aware& = default;
    auto operator=(Aware&&) -> Aware& = default;
    virtual ~Aware() = default;
};

// The standard new/delete resource.
auto System() noexcept -> std::pmr::memory_resource*;

// Keeps secrets in memory locked against swapping; every block is wiped
// when it is freed. Pages are locked once and counted, so freeing one secret
// never unlocks a page another live secret still uses. A few small freed
// blocks stay with the resource, wiped and still counted on their locked
// pages, for the next secret of the same size and alignment: a short-lived
// secret then costs no system call. Such a block goes upstream (and its
// page may be unlocked) when a newer one takes its place in the pool or the
// resource is destroyed; memory the resource holds is never handed to
// anyone else, so a pooled block's page cannot change hands while counted.
class Secure final : public std::pmr::memory_resource
{
public:
    // The process-wide instance over System().
    static auto get() noexcept -> Secure*;

    // A null upstream falls back to System().
    explicit Secure(std::pmr::memory_resource* upstream) noexcept;
    Secure(const Secure&) = delete;
    Secure(Secure&&) = delete;
    auto operator=(const Secure&) -> Secure& = delete;
    auto operator=(Secure&&) -> Secure& = delete;
    ~Secure() final;

private:
    std::pmr::memory_resource* upstream_{nullptr};

    auto do_allocate(std::size_t bytes, std::size_t alignment) -> void* final;
    auto do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
        -> void final;
    auto do_is_equal(const std::pmr::memory_resource& other) const noexcept
        -> bool final;
};
}  // namespace lumvex::util::alloc

namespace lumvex::util::pmr
{
// The deleter of the library's owning pointers: asks the object for its own
// deleter, so memory goes back to the resource it came from.
class Deleter
{
public:
    // The deleter of a concrete class T, bound to self: runs ~T() and frees
    // sizeof(T) bytes with T's own alignment on the object's resource.
    template <typename T>
    static auto Factory(T* self) noexcept -> alloc::Delete
    {
        return alloc::Delete{&destroy<T>, self};
    }

    // Also for pointers to const, as delete allows.
    template <typename T>
    auto operator()(T* object) const noexcept -> void
    {
        if (nullptr != object) {
            const_cast<std::remove_const_t<T>*>(object)->get_deleter()();
        }
    }

private:
    template <typename T>
    static auto destroy(void* pointer) noexcept -> void
    {
        auto* object = static_cast<T*>(pointer);
        auto* resource = object->get_allocator().resource();
        object->~T();
        resource->deallocate(pointer, sizeof(T), alignof(T));
    }
};

template <typename T>
using unique_ptr = std::unique_ptr<T, Deleter>;

// Common base of allocator-aware implementations: stores the allocator.
// get_deleter() stays for every concrete class to supply.
class Allocated : virtual public alloc::Aware
{
public:
    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type override
    {
        return allocator_;
    }

    auto operator=(const Allocated&) -> Allocated& = delete;
    auto operator=(Allocated&&) -> Allocated& = delete;
    ~Allocated() override = default;

protected:
    allocator_type allocator_;

    explicit Allocated(allocator_type alloc) noexcept
        : allocator_(std::move(alloc))
    {
    }
    Allocated(const Allocated&) = default;
    Allocated(Allocated&&) = default;
};

// Allocates one T on the allocator's resource and constructs it with args;
// if the constructor throws, the storage is returned and the exception
// propagates.
template <typename T, typename... Args>
auto construct(alloc::Default alloc, Args&&... args) -> T*
{
    auto* resource = alloc.resource();
    auto* storage = resource->allocate(sizeof(T), alignof(T));

    try {
        return ::new (storage) T(std::forward<Args>(args)...);
    } catch (...) {
        resource->deallocate(storage, sizeof(T), alignof(T));

        throw;
    }
}

// Whether memory taken from one resource may be given back to the other.
inline auto same_resource(
    const std::pmr::memory_resource* lhs,
    const std::pmr::memory_resource* rhs) noexcept -> bool
{
    return (lhs == rhs) || lhs->is_equal(*rhs);
}

template <typename L, typename R>
auto same_resource(
    const std::pmr::polymorphic_allocator<L>& lhs,
    const std::pmr::polymorphic_allocator<R>& rhs) noexcept -> bool
{
    return same_resource(lhs.resource(), rhs.resource());
}

namespace detail
{
[[noreturn]] auto accept_null() noexcept -> void;
}  // namespace detail

// Adopts an implementation into an object on target: ownership moves when
// the resources are the same or compare equal; otherwise a copy is made on
// target (T(T const&, allocator)) and the original is freed with its pointer.
// A null pointer is an assertion failure.
template <typename T>
auto accept_unique(unique_ptr<T> object, alloc::Default target) -> unique_ptr<T>
{
    if (!object) { detail::accept_null(); }

    if (same_resource(object->get_allocator(), target)) { return object; }

    return unique_ptr<T>{construct<T>(target, *object, target)};
}
}  // namespace lumvex::util::pmr
