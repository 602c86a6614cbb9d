#pragma once

#include <zmq.h>

#include <cstddef>
#include <iosfwd>

#include "lumvex/network/zeromq/message/Frame.hpp"

namespace lumvex::network::zeromq
{
constexpr auto operator""_uz(unsigned long long value) noexcept -> std::size_t
{
    return static_cast<std::size_t>(value);
}

class Frame::Imp
{
public:
    virtual auto Describe(std::ostream& out) const noexcept -> void;
    virtual auto data() const noexcept -> const void*;
    auto get() noexcept -> zmq_msg_t* { return &message_; }
    // Replaces the content with a fresh zero-filled buffer.
    auto Reset(std::size_t size) noexcept -> void;
    auto size() const noexcept -> std::size_t;

    Imp() noexcept;
    explicit Imp(std::size_t size) noexcept;
    Imp(const void* data, std::size_t size) noexcept;
    Imp(const Imp& rhs) noexcept;
    Imp(Imp&&) = delete;
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;

    virtual ~Imp();

private:
    zmq_msg_t message_{};

    auto init_size(std::size_t size, bool zero) noexcept -> void;
};
}  // namespace lumvex::network::zeromq
