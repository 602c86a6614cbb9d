#pragma once

#include <zmq.h>

#include <cstddef>
#include <iosfwd>
#include <utility>

#include "lumvex/network/zeromq/message/Frame.hpp"

namespace lumvex::network::zeromq
{
constexpr auto operator""_uz(unsigned long long value) noexcept -> std::size_t
{
    return static_cast<std::size_t>(value);
}

// The small members are defined here so that messages, which make, move and
// drop frames on every send and receive, need no call for them.
class Frame::Imp final
{
public:
    // Replaces the content with a copy of the bytes (zeros for a null
    // pointer).
    auto Assign(const void* data, std::size_t size) noexcept -> void
    {
        ::zmq_msg_close(&message_);
        init_copy(data, size);
    }
    virtual auto Describe(std::ostream& out) const noexcept -> void;
    virtual auto data() const noexcept -> const void*;
    auto get() noexcept -> zmq_msg_t* { return &message_; }
    // Replaces the content with a fresh zero-filled buffer.
    auto Reset(std::size_t size) noexcept -> void;
    auto size() const noexcept -> std::size_t
    {
        return ::zmq_msg_size(const_cast<zmq_msg_t*>(&message_));
    }
    // Exchanges the two libzmq messages.
    auto swap(Imp& rhs) noexcept -> void { std::swap(message_, rhs.message_); }

    Imp() noexcept { ::zmq_msg_init(&message_); }
    explicit Imp(std::size_t size) noexcept;
    Imp(const void* data, std::size_t size) noexcept;
    Imp(const Imp& rhs) noexcept;
    // Takes the libzmq message; rhs is left empty. A libzmq message holds
    // no pointer into itself: libzmq moves messages by copying their bytes
    // (zmq_msg_move and its pipes do exactly that), so frames move and swap
    // their messages the same way, without a library call.
    Imp(Imp&& rhs) noexcept
        : message_(rhs.message_)
    {
        ::zmq_msg_init(&rhs.message_);
    }
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;

    virtual ~Imp() { ::zmq_msg_close(&message_); }

private:
    zmq_msg_t message_;

    auto init_copy(const void* data, std::size_t size) noexcept -> void;
    auto init_size(std::size_t size, bool zero) noexcept -> void;
};
}  // namespace lumvex::network::zeromq
