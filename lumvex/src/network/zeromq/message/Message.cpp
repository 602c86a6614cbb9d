#include "lumvex/network/zeromq/message/Message.hpp"

#include <google/protobuf/message.h>
#include <zmq.h>

#include <cerrno>
#include <limits>
#include <utility>

#include "lumvex/network/zeromq/message/Envelope.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "network/zeromq/message/Frame.imp.hpp"
#include "network/zeromq/message/Envelope.imp.hpp"
#include "network/zeromq/message/Message.imp.hpp"

namespace lumvex::network::zeromq
{
namespace
{
// Messages live on the system resource.
auto make_imp() noexcept -> util::pmr::unique_ptr<Message::Imp>
{
    auto alloc = util::alloc::Default{util::alloc::System()};

    return util::pmr::unique_ptr<Message::Imp>{
        util::pmr::construct<Message::Imp>(alloc, alloc)};
}

auto make_imp(const Message::Imp& rhs) noexcept
    -> util::pmr::unique_ptr<Message::Imp>
{
    auto alloc = util::alloc::Default{util::alloc::System()};

    return util::pmr::unique_ptr<Message::Imp>{
        util::pmr::construct<Message::Imp>(alloc, rhs, alloc)};
}
}  // namespace

Message::Imp::Imp(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

Message::Imp::Imp(const Imp& rhs, allocator_type alloc) noexcept
    : internal::Message()
    , Allocated(std::move(alloc))
    , delimiter_(rhs.delimiter_)
{
    const auto frames = rhs.All();
    frames_.reserve(frames.size());

    for (const auto& frame : frames) { frames_.emplace_back(frame); }
}

auto Message::Imp::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Message::Imp::add(Frame&& frame) noexcept -> Frame&
{
    // Making room moves the frames before the new one is made from the
    // given one, which may be one of them: then it is taken out first.
    auto& out = [&]() -> Frame& {
        if (frames_.size() < frames_.capacity()) {
            return frames_.emplace_back(std::move(frame));
        }

        auto taken = Frame{std::move(frame)};

        return frames_.emplace_back(std::move(taken));
    }();
    added(out.Internal().size());

    return out;
}

auto Message::Imp::add(const void* data, std::size_t size) noexcept -> Frame&
{
    // Making room moves the frames, and with them bytes kept inside a frame,
    // which may be the ones given: then the copy is made first.
    if (frames_.size() == frames_.capacity()) {
        return add(factory::ZMQFrame(data, size));
    }

    // Filled where it stays: no frame to move in and drop.
    auto& out = frames_.emplace_back();

    if (0u < size) { out.Internal().Assign(data, size); }

    added(size);

    return out;
}

auto Message::Imp::Envelope() const noexcept -> std::span<const Frame>
{
    if (false == delimiter_.has_value()) { return {}; }

    return All().first(*delimiter_);
}

auto Message::Imp::Envelope() noexcept -> std::span<Frame>
{
    if (false == delimiter_.has_value()) { return {}; }

    return All().first(*delimiter_);
}

auto Message::Imp::EnsureDelimiter() noexcept -> void
{
    if (delimiter_.has_value()) { return; }

    const auto front =
        std::next(frames_.begin(), static_cast<std::ptrdiff_t>(first_));

    switch (All().size()) {
    case 0u: {
        frames_.emplace_back();
        delimiter_ = 0u;
    } break;
    case 1u: {
        if (0u < first_) {
            --first_;  // a spare frame is empty
        } else {
            frames_.emplace(front);
        }

        delimiter_ = 0u;
    } break;
    default: {
        frames_.emplace(std::next(front));
        delimiter_ = 1u;
    }
    }
}

auto Message::Imp::ExtractFront() noexcept -> Frame
{
    if (All().empty()) { return {}; }

    // Its place becomes a spare frame.
    auto out = std::move(frames_[first_]);
    ++first_;

    if (All().empty()) {
        frames_.clear();
        first_ = 0u;
    }

    if (delimiter_.has_value()) {
        if (0u == *delimiter_) {
            delimiter_.reset();
        } else {
            --(*delimiter_);
        }
    }

    return out;
}

auto Message::Imp::Payload() const noexcept -> std::span<const Frame>
{
    if (false == delimiter_.has_value()) { return All(); }

    return All().subspan(*delimiter_ + 1u);
}

auto Message::Imp::Payload() noexcept -> std::span<Frame>
{
    if (false == delimiter_.has_value()) { return All(); }

    return All().subspan(*delimiter_ + 1u);
}

auto Message::Imp::Prepend(socket::ID id) noexcept -> Frame&
{
    if (All().empty()) {
        add(std::addressof(id), sizeof(id));

        if (false == delimiter_.has_value()) { add(nullptr, 0u); }

        return All().front();
    }

    // The identifier and, without a delimiter, an empty frame in front of
    // the former message, which becomes the payload. Spare frames serve
    // first.
    const auto needed = delimiter_.has_value() ? 1_uz : 2_uz;

    while (first_ < needed) {
        frames_.emplace(frames_.begin());
        ++first_;
    }

    first_ -= needed;

    if (delimiter_.has_value()) {
        ++(*delimiter_);
    } else {
        delimiter_ = 1u;
    }

    auto& out = frames_[first_];
    out.Internal().Assign(std::addressof(id), sizeof(id));

    return out;
}

namespace
{
// What a message without an implementation (a moved-from one) shows to
// readers. Never destroyed: messages may still be read at exit.
auto empty_message() noexcept -> const Message::Imp&
{
    static const auto* const empty = make_imp().release();

    return *empty;
}
}  // namespace

auto Message::Imp::Receive(void* socket, int flags, bool& more) noexcept -> bool
{
    // A received message mostly gets an identifier put in front (a pipeline
    // does it to every message it delivers): a spare frame for it.
    if (frames_.empty()) {
        frames_.emplace_back();
        first_ = 1u;
    }

    auto& part = frames_.emplace_back().Internal();
    auto rc = -1;

    // A signal can interrupt libzmq before it takes the next frame, also
    // between the frames of one message; giving up there would leave the rest
    // of the message to be read as a message of its own. The frame waits.
    do {
        rc = ::zmq_msg_recv(part.get(), socket, flags);
    } while ((-1 == rc) && (EINTR == ::zmq_errno()));

    if (-1 == rc) {
        frames_.pop_back();

        return false;
    }

    more = (0 != ::zmq_msg_more(part.get()));
    added(part.size());

    return true;
}

Message::Message() noexcept
    : imp_(make_imp())
{
}

Message::Message(const Message& rhs) noexcept
    : imp_((nullptr == rhs.imp_) ? nullptr : make_imp(*rhs.imp_))
{
}

// The source keeps no implementation; it makes a new one when it is next
// written to, so a move allocates nothing.
Message::Message(Message&& rhs) noexcept
    : imp_(std::move(rhs.imp_))
{
}

auto Message::operator=(Message&& rhs) noexcept -> Message&
{
    swap(rhs);

    return *this;
}

auto Message::AddFrame() noexcept -> Frame&
{
    return imp().add(nullptr, 0u);
}

auto Message::AddFrame(const void* input, std::size_t size) noexcept -> Frame&
{
    return imp().add(input, size);
}

auto Message::AddFrame(const char* text) noexcept -> Frame&
{
    util::Expects(nullptr != text);

    return AddFrame(text, std::char_traits<char>::length(text));
}

auto Message::AddFrame(Frame&& frame) noexcept -> Frame&
{
    return imp().add(std::move(frame));
}

auto Message::AddFrame(const google::protobuf::Message& record) noexcept
    -> Frame&
{
    return imp().add(factory::ZMQFrame(record));
}

auto Message::AppendBytes() noexcept -> Writer
{
    return {
        [this](auto size) -> WriteBuffer {
            if (size > std::numeric_limits<std::int32_t>::max()) { return {}; }

            auto& frame = imp().add(factory::ZMQFrame(size));

            return {static_cast<std::byte*>(::zmq_msg_data(frame)), size};
        },
        {},
        {},
        {}};
}

auto Message::CopyFrames(std::span<const Frame> frames) noexcept -> void
{
    auto& imp = this->imp();
    imp.frames_.reserve(imp.frames_.size() + frames.size());

    for (const auto& frame : frames) { imp.add(Frame{frame}); }
}

auto Message::Envelope() const& noexcept -> zeromq::Envelope
{
    return zeromq::Envelope{EnvelopePrivate::Make(imp().Envelope(), {})};
}

auto Message::Envelope() && noexcept -> zeromq::Envelope
{
    return zeromq::Envelope{EnvelopePrivate::Make(imp().Envelope(), true, {})};
}

auto Message::ExtractFront() noexcept -> Frame
{
    if (nullptr == imp_) { return {}; }

    return imp_->ExtractFront();
}

auto Message::get() const noexcept -> std::span<const Frame>
{
    return imp().All();
}

auto Message::get() noexcept -> std::span<Frame>
{
    if (nullptr == imp_) { return {}; }

    return imp_->All();
}

auto Message::imp() const noexcept -> const Imp&
{
    return (nullptr == imp_) ? empty_message() : *imp_;
}

auto Message::imp() noexcept -> Imp&
{
    if (nullptr == imp_) { imp_ = make_imp(); }

    return *imp_;
}

auto Message::Internal() const noexcept -> const internal::Message&
{
    return imp();
}

auto Message::Internal() noexcept -> internal::Message&
{
    return imp();
}

auto Message::MoveFrames(std::span<Frame> frames) noexcept -> void
{
    auto& imp = this->imp();
    imp.frames_.reserve(imp.frames_.size() + frames.size());

    for (auto& frame : frames) { imp.add(std::move(frame)); }
}

auto Message::Payload() const noexcept -> std::span<const Frame>
{
    return imp().Payload();
}

auto Message::Payload() noexcept -> std::span<Frame>
{
    if (nullptr == imp_) { return {}; }

    return imp_->Payload();
}

auto Message::size() const noexcept -> std::size_t
{
    auto out = 0_uz;

    for (const auto& frame : imp().All()) { out += frame.size(); }

    return out;
}

auto Message::StartBody() noexcept -> void
{
    if (false == imp().delimiter_.has_value()) { AddFrame(); }
}

auto Message::swap(Message& rhs) noexcept -> void
{
    std::swap(imp_, rhs.imp_);
}

Message::~Message() = default;

auto tagged_message(
    const void* tag,
    std::size_t size,
    bool withDelimiter) noexcept -> Message
{
    auto out = Message{};

    if (withDelimiter) { out.StartBody(); }

    out.AddFrame(tag, size);

    return out;
}

auto reply_to_message(const Envelope& envelope, bool withDelimiter) noexcept
    -> Message
{
    auto out = Message{};
    out.CopyFrames(envelope.get());

    if (withDelimiter) { out.StartBody(); }

    return out;
}

auto reply_to_message(Envelope&& envelope, bool withDelimiter) noexcept
    -> Message
{
    auto out = Message{};
    out.MoveFrames(envelope.get());

    if (withDelimiter) { out.StartBody(); }

    return out;
}

auto reply_to_message(
    const Envelope& envelope,
    const void* tag,
    std::size_t size,
    bool withDelimiter) noexcept -> Message
{
    auto out = reply_to_message(envelope, withDelimiter);
    out.AddFrame(tag, size);

    return out;
}

auto reply_to_message(
    Envelope&& envelope,
    const void* tag,
    std::size_t size,
    bool withDelimiter) noexcept -> Message
{
    auto out = reply_to_message(std::move(envelope), withDelimiter);
    out.AddFrame(tag, size);

    return out;
}

auto reply_to_message(const Message& request) noexcept -> Message
{
    const auto routing = request.Internal().Envelope();
    auto out = Message{};
    out.CopyFrames(routing);

    if (false == routing.empty()) { out.StartBody(); }

    return out;
}

auto reply_to_message(Message&& request) noexcept -> Message
{
    auto routing = request.Internal().Envelope();
    const auto any = (false == routing.empty());
    auto out = Message{};
    out.MoveFrames(routing);

    if (any) { out.StartBody(); }

    return out;
}

auto reply_to_message(
    const Message& request,
    const void* tag,
    std::size_t size) noexcept -> Message
{
    auto out = reply_to_message(request);
    out.AddFrame(tag, size);

    return out;
}
}  // namespace lumvex::network::zeromq

namespace lumvex::factory
{
auto ZMQFrame(const google::protobuf::Message& record) noexcept
    -> network::zeromq::Frame
{
    const auto size = record.ByteSizeLong();

    // Protobuf cannot serialise past this, and the size must fit an int.
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        util::LogError()(LVX_LOC)("failed to serialize record").Flush();

        return {};
    }

    auto out = ZMQFrame(size);

    if (0u == size) { return out; }

    if (false == record.SerializeToArray(
                     const_cast<void*>(out.data()), static_cast<int>(size))) {
        util::LogError()(LVX_LOC)("failed to serialize record").Flush();

        return {};
    }

    return out;
}
}  // namespace lumvex::factory
