#pragma once

#include <zmq.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <limits>
#include <utility>

#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Expects.hpp"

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

    // A frame larger than an int can count is refused: libzmq and the
    // length fields of callers assume it.
    static constexpr auto max_size_ =
        static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());

private:
    zmq_msg_t message_;

    auto init_copy(const void* data, std::size_t size) noexcept -> void
    {
        init_size(size, nullptr == data);

        if ((nullptr != data) && (0u < size)) {
            std::memcpy(::zmq_msg_data(&message_), data, size);
        }
    }
    auto init_size(std::size_t size, bool zero) noexcept -> void
    {
        util::Expects(size <= max_size_);

        if (0u == size) {
            ::zmq_msg_init(&message_);

            return;
        }

        util::Expects(0 == ::zmq_msg_init_size(&message_, size));

        // Never hand out uninitialised bytes.
        if (zero) { std::memset(::zmq_msg_data(&message_), 0, size); }
    }
};
}  // namespace lumvex::network::zeromq
