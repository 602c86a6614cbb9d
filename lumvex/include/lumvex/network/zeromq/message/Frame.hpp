#pragma once

// One part of a multipart message. A frame owns one libzmq message buffer so
// that sending hands the buffer to libzmq without a copy.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

struct zmq_msg_t;

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::network::zeromq
{
class Frame
{
public:
    class Imp;

    auto Bytes() const noexcept -> std::string_view;
    auto data() const noexcept -> const void*;
    auto size() const noexcept -> std::size_t;
    // The bytes as a fixed-width value in host order. Throws
    // std::runtime_error when the size is not sizeof(T).
    template <typename T>
    auto As() const noexcept(false) -> T
    {
        static_assert(std::is_trivially_copyable_v<T>);
        if (size() != sizeof(T)) { throw_size_error(sizeof(T)); }
        T out{};
        std::memcpy(std::addressof(out), data(), sizeof(T));
        return out;
    }
    auto Internal() const noexcept -> const Imp&;
    auto Internal() noexcept -> Imp&;
    // Refills the frame: each reservation replaces its content.
    auto WriteInto() noexcept -> Writer;
    operator zmq_msg_t*() noexcept;

    auto operator=(const Frame&) -> Frame& = delete;
    auto operator=(Frame&& rhs) noexcept -> Frame&;
    virtual auto swap(Frame& rhs) noexcept -> void;

    Frame() noexcept;
    explicit Frame(Imp* imp) noexcept;
    Frame(const Frame& rhs) noexcept;
    Frame(Frame&& rhs) noexcept;

    virtual ~Frame();

private:
    // Null for an empty frame that nothing has written yet (a new or a
    // moved-from frame), so that making and moving frames allocates nothing.
    Imp* imp_;

    auto imp() noexcept -> Imp&;

    [[noreturn]] auto throw_size_error(std::size_t expected) const
        noexcept(false) -> void;
};

auto operator==(const Frame& lhs, const Frame& rhs) noexcept -> bool;
auto operator<=>(const Frame& lhs, const Frame& rhs) noexcept
    -> std::strong_ordering;
// Each frame as "[" + lowercase hex + "]", no separator.
auto describe(std::span<const Frame> frames) noexcept -> std::string;
// Frame sequences: fewer frames order first, then frame by frame.
auto operator==(std::span<const Frame> lhs, std::span<const Frame> rhs) noexcept
    -> bool;
auto operator<=>(std::span<const Frame> lhs, std::span<const Frame> rhs) noexcept
    -> std::strong_ordering;
}  // namespace lumvex::network::zeromq

namespace lumvex::factory
{
// A frame of that many bytes. Bytes are zero-filled: a frame never carries
// uninitialised memory.
auto ZMQFrame(std::size_t size) noexcept -> network::zeromq::Frame;
// A copy of the bytes; a null pointer with a non-zero size gives zeros.
auto ZMQFrame(const void* data, std::size_t size) noexcept
    -> network::zeromq::Frame;
}  // namespace lumvex::factory
