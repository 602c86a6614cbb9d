#pragma once

#include <cstddef>
#include <functional>
#include <memory_resource>
#include <span>
#include <string>
#include <vector>

#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
class WriterPrivate;
struct WriterContainer;

// A writable span handed out by a Writer. It owns nothing; a default or
// failed buffer has a null pointer and size 0.
class WriteBuffer
{
public:
    constexpr WriteBuffer() noexcept = default;
    constexpr WriteBuffer(std::byte* data, std::size_t size) noexcept
        : data_(data)
        , size_(size)
    {
    }
    WriteBuffer(void* data, std::size_t size) noexcept
        : WriteBuffer(static_cast<std::byte*>(data), size)
    {
    }

    [[nodiscard]] auto as_span() const noexcept -> std::span<std::byte>
    {
        return {data_, size_};
    }
    template <typename T>
    [[nodiscard]] auto as() const noexcept -> T*
    {
        return reinterpret_cast<T*>(data_);
    }
    [[nodiscard]] auto data() const noexcept -> std::byte* { return data_; }
    [[nodiscard]] auto size() const noexcept -> std::size_t { return size_; }
    // True only when n is non-zero and equal to the size: a producer checks
    // that it received exactly what it asked for.
    [[nodiscard]] auto IsValid(std::size_t n) const noexcept -> bool
    {
        return (0u != n) && (n == size_);
    }

    // Advances by min(n, size); true when n bytes were there.
    auto RemovePrefix(std::size_t n) noexcept -> bool;
    // A Writer over the next min(n, size) bytes; the buffer advances past
    // them whether or not the Writer is used.
    auto Write(std::size_t n) noexcept(false) -> Writer;

private:
    std::byte* data_{nullptr};
    std::size_t size_{0};
};

// The destination of serialised bytes. A producer reserves exactly what it
// will write, once, fills the returned buffer and lets the Writer go; the
// callbacks decide where the bytes live.
class Writer final : virtual public util::pmr::Allocated
{
public:
    using ReserveFunction = std::function<WriteBuffer(std::size_t)>;
    using TruncateFunction = std::function<bool(std::size_t)>;
    // Called once from the destructor with true when a size was reserved.
    using FinalizeFunction = std::function<void(bool)>;

    // An empty writer on the default memory resource: refuses every
    // reservation.
    Writer() noexcept(false);
    Writer(
        ReserveFunction reserve,
        TruncateFunction truncate,
        FinalizeFunction finalize,
        allocator_type alloc = {}) noexcept(false);
    // A writer over a caller-owned span: hands out at most its size, without
    // callbacks, and cannot truncate.
    explicit Writer(WriteBuffer fixed, allocator_type alloc = {}) noexcept(
        false);
    // A writer that resizes a contiguous container in place (util::writer()
    // builds these).
    explicit Writer(
        const WriterContainer& container,
        allocator_type alloc = {}) noexcept(false);
    // Adopts imp; a null imp is an assertion failure. An imp on another
    // memory resource is copied onto alloc.
    Writer(
        util::pmr::unique_ptr<WriterPrivate> imp,
        allocator_type alloc) noexcept(false);
    Writer(const Writer&) = delete;
    // Leaves rhs an empty writer on its own resource.
    Writer(Writer&& rhs) noexcept(false);
    auto operator=(const Writer&) -> Writer& = delete;
    // The two writers trade contents; across unequal memory resources each
    // side's contents are copied onto the other's resource.
    auto operator=(Writer&& rhs) noexcept(false) -> Writer&;

    // Never throws: a refusal is logged and answered with an empty buffer.
    [[nodiscard]] auto Reserve(std::size_t n) noexcept -> WriteBuffer;
    // Throws std::runtime_error when the result is not valid for n.
    [[nodiscard]] auto ReserveOrThrow(std::size_t n) noexcept(false)
        -> WriteBuffer;
    // Shrinks or grows what was reserved to n (at most the reserved size).
    [[nodiscard]] auto Truncate(std::size_t n) noexcept -> bool;
    [[nodiscard]] auto CanTruncate() const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Runs the finalise callback, then releases the implementation.
    ~Writer() final;

private:
    static constexpr std::size_t local_size_{160};

    // Null until needed (default constructed or moved from: an empty
    // writer), the local storage when the bookkeeping belongs to the system
    // heap, else an object owned through its pmr deleter.
    WriterPrivate* imp_{nullptr};
    alignas(std::max_align_t) std::byte local_[local_size_];

    [[nodiscard]] auto is_local() const noexcept -> bool;
    // The implementation, made empty on first use; throws on allocation
    // failure.
    auto imp() noexcept(false) -> WriterPrivate&;
    auto release() noexcept -> void;
    auto trade(Writer& rhs) noexcept -> void;
};
}  // namespace lumvex

namespace lumvex::util
{
// Ready-made writers. Their bookkeeping lives on the default memory
// resource; none has a finalise callback. Growth on reserve fills with 0x33
// so that unwritten bytes are easy to spot; growth on truncate fills with 0.
auto writer(std::string& out) noexcept(false) -> Writer;
auto writer(std::pmr::string& out) noexcept(false) -> Writer;
// A null pointer gives an empty writer.
auto writer(std::string* out) noexcept(false) -> Writer;
auto writer(std::pmr::vector<std::byte>& out) noexcept(false) -> Writer;
// A writer over a caller-owned buffer of size bytes; it cannot hand out
// more than size bytes and cannot truncate.
auto preallocated(std::size_t size, void* out) noexcept(false) -> Writer;
}  // namespace lumvex::util
