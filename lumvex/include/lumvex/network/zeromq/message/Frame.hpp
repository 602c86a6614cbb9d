#pragma once

// One part of a multipart message. A frame owns one libzmq message buffer so
// that sending hands the buffer to libzmq without a copy. The implementation
// lives inside the frame, so making, moving and dropping frames allocates
// nothing (libzmq keeps parts of up to 33 bytes in the message itself).
// Moving a frame moves those small contents too: a pointer from data() or
// Bytes() stays valid only while the frame stays where it is.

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
    // Takes the content of an implementation made with new, which must not
    // be null, and deletes it.
    explicit Frame(Imp* imp) noexcept;
    Frame(const Frame& rhs) noexcept;
    Frame(Frame&& rhs) noexcept;

    virtual ~Frame();

private:
    // Room for Frame::Imp: its vtable pointer and one libzmq message
    // (zmq_msg_t, 64 bytes aligned like a pointer). Frame.cpp checks that
    // the implementation fits.
    static constexpr auto imp_size_ = sizeof(void*) + 64u;

    alignas(void*) std::byte imp_[imp_size_];

    auto imp() const noexcept -> const Imp&;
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
auto operator<=>(
    std::span<const Frame> lhs,
    std::span<const Frame> rhs) noexcept -> std::strong_ordering;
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
