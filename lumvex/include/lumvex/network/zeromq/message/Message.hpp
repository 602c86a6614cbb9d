#pragma once

// A multipart message: frames before the first empty frame (the delimiter)
// are the envelope, frames after it the body. The body of an internal message
// begins with a 2-byte work type, least significant byte first.

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Allocator.hpp"

namespace google::protobuf
{
class Message;
}  // namespace google::protobuf

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::network::zeromq
{
class Envelope;

namespace internal
{
class Message;
}  // namespace internal

class Message
{
public:
    class Imp;

    // Every append applies the delimiter rule: the first empty frame added
    // while no delimiter is recorded becomes the delimiter.
    auto AddFrame() noexcept -> Frame&;
    auto AddFrame(const void* input, std::size_t size) noexcept -> Frame&;
    // The text's bytes without the terminator; text must not be null.
    auto AddFrame(const char* text) noexcept -> Frame&;
    auto AddFrame(Frame&& frame) noexcept -> Frame&;
    // A record's serialisation; a record that fails to serialise gives an
    // empty frame and a logged error.
    auto AddFrame(const google::protobuf::Message& record) noexcept -> Frame&;
    template <typename T>
    requires(
        std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> &&
        !std::is_array_v<T>) auto AddFrame(const T& value) noexcept -> Frame&
    {
        return AddFrame(
            static_cast<const void*>(std::addressof(value)), sizeof(T));
    }
    // Appends one frame per reservation.
    auto AppendBytes() noexcept -> Writer;
    auto CopyFrames(std::span<const Frame> frames) noexcept -> void;
    auto MoveFrames(std::span<Frame> frames) noexcept -> void;
    // Appends the delimiter when the message has none.
    auto StartBody() noexcept -> void;
    auto ExtractFront() noexcept -> Frame;

    auto get() const noexcept -> std::span<const Frame>;
    auto get() noexcept -> std::span<Frame>;
    auto Payload() const noexcept -> std::span<const Frame>;
    auto Payload() noexcept -> std::span<Frame>;
    auto Envelope() const& noexcept -> zeromq::Envelope;
    auto Envelope() && noexcept -> zeromq::Envelope;
    // Total bytes in all frames; the frame count is get().size().
    auto size() const noexcept -> std::size_t;
    auto Internal() const noexcept -> const internal::Message&;
    auto Internal() noexcept -> internal::Message&;

    auto operator=(const Message&) -> Message& = delete;
    auto operator=(Message&& rhs) noexcept -> Message&;
    virtual auto swap(Message& rhs) noexcept -> void;

    Message() noexcept;
    Message(const Message& rhs) noexcept;
    Message(Message&& rhs) noexcept;

    virtual ~Message();

private:
    // Null only in a moved-from message, which reads as empty and makes a
    // new implementation when it is next written to.
    util::pmr::unique_ptr<Imp> imp_;

    auto imp() const noexcept -> const Imp&;
    auto imp() noexcept -> Imp&;
};

// The head of a new message: the delimiter when requested, then the bytes
// (normally the address and size of a 2-byte work type).
auto tagged_message(
    const void* tag,
    std::size_t size,
    bool withDelimiter) noexcept -> Message;
template <typename T>
requires(
    std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> &&
    !std::is_array_v<
        T>) auto tagged_message(const T& tag, bool withDelimiter) noexcept
    -> Message
{
    return tagged_message(std::addressof(tag), sizeof(T), withDelimiter);
}
auto reply_to_message(const Envelope& envelope, bool withDelimiter) noexcept
    -> Message;
auto reply_to_message(Envelope&& envelope, bool withDelimiter) noexcept
    -> Message;
auto reply_to_message(
    const Envelope& envelope,
    const void* tag,
    std::size_t size,
    bool withDelimiter) noexcept -> Message;
auto reply_to_message(
    Envelope&& envelope,
    const void* tag,
    std::size_t size,
    bool withDelimiter) noexcept -> Message;
auto reply_to_message(const Message& request) noexcept -> Message;
auto reply_to_message(Message&& request) noexcept -> Message;
auto reply_to_message(
    const Message& request,
    const void* tag,
    std::size_t size) noexcept -> Message;
}  // namespace lumvex::network::zeromq

namespace lumvex::factory
{
auto ZMQFrame(const google::protobuf::Message& record) noexcept
    -> network::zeromq::Frame;
}  // namespace lumvex::factory
