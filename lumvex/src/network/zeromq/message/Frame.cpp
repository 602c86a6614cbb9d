#include "lumvex/network/zeromq/message/Frame.hpp"

#include <zmq.h>

#include <algorithm>
#include <iomanip>
#include <limits>
#include <new>
#include <ostream>
#include <sstream>
#include <utility>

#include "lumvex/util/Expects.hpp"
#include "network/zeromq/message/Frame.imp.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::network::zeromq
{

Frame::Imp::Imp(std::size_t size) noexcept
{
    init_size(size, true);
}

Frame::Imp::Imp(const void* data, std::size_t size) noexcept
{
    init_copy(data, size);
}

Frame::Imp::Imp(const Imp& rhs) noexcept
    : Imp(rhs.data(), rhs.size())
{
}

auto Frame::Imp::data() const noexcept -> const void*
{
    return ::zmq_msg_data(const_cast<zmq_msg_t*>(&message_));
}

auto Frame::Imp::Describe(std::ostream& out) const noexcept -> void
{
    static constexpr char hex[] = "0123456789abcdef";
    const auto* p = static_cast<const unsigned char*>(data());
    const auto count = size();
    out << '[';

    for (auto i = 0_uz; i < count; ++i) {
        out << hex[p[i] >> 4] << hex[p[i] & 0x0f];
    }

    out << ']';
}

auto Frame::Imp::Reset(std::size_t size) noexcept -> void
{
    ::zmq_msg_close(&message_);
    init_size(size, true);
}

Frame::Frame(Imp* imp) noexcept
{
    util::Expects(nullptr != imp);

    new (imp_) Imp{std::move(*imp)};
    delete imp;
}

Frame::Frame() noexcept
{
    static_assert(sizeof(Imp) <= imp_size_);
    static_assert(alignof(Imp) <= alignof(void*));

    new (imp_) Imp{};
}

Frame::Frame(const Frame& rhs) noexcept
{
    new (imp_) Imp{rhs.imp()};
}

Frame::Frame(Frame&& rhs) noexcept
{
    new (imp_) Imp{std::move(rhs.imp())};
}

auto Frame::operator=(Frame&& rhs) noexcept -> Frame&
{
    swap(rhs);

    return *this;
}

auto Frame::Bytes() const noexcept -> std::string_view
{
    return {static_cast<const char*>(data()), size()};
}

auto Frame::data() const noexcept -> const void*
{
    return Internal().data();
}

auto Frame::imp() const noexcept -> const Imp&
{
    return *std::launder(reinterpret_cast<const Imp*>(imp_));
}

auto Frame::imp() noexcept -> Imp&
{
    return *std::launder(reinterpret_cast<Imp*>(imp_));
}

auto Frame::Internal() const noexcept -> const Imp&
{
    return imp();
}

auto Frame::Internal() noexcept -> Imp&
{
    return imp();
}

Frame::operator zmq_msg_t*() noexcept
{
    return imp().get();
}

auto Frame::size() const noexcept -> std::size_t
{
    return imp().size();
}

auto Frame::swap(Frame& rhs) noexcept -> void
{
    imp().swap(rhs.imp());
}

auto Frame::throw_size_error(std::size_t expected) const noexcept(false) -> void
{
    throw std::runtime_error{
        "Invalid frame size: " + std::to_string(size()) +
        " expected: " + std::to_string(expected)};
}

auto Frame::WriteInto() noexcept -> Writer
{
    return {
        [this](auto size) -> WriteBuffer {
            if (size > Imp::max_size_) { return {}; }

            auto& imp = this->imp();
            imp.Reset(size);

            return {static_cast<std::byte*>(::zmq_msg_data(imp.get())), size};
        },
        {},
        {},
        {}};
}

Frame::~Frame()
{
    imp().~Imp();
}

auto operator==(const Frame& lhs, const Frame& rhs) noexcept -> bool
{
    return lhs.Bytes() == rhs.Bytes();
}

auto operator<=>(const Frame& lhs, const Frame& rhs) noexcept
    -> std::strong_ordering
{
    // string_view compares as unsigned bytes (char_traits<char>::compare
    // uses memcmp semantics), the shorter first on an equal prefix.
    const auto a = lhs.Bytes();
    const auto b = rhs.Bytes();
    const auto common = std::min(a.size(), b.size());

    if (0u < common) {
        const auto rc = std::memcmp(a.data(), b.data(), common);

        if (rc < 0) { return std::strong_ordering::less; }
        if (rc > 0) { return std::strong_ordering::greater; }
    }

    return a.size() <=> b.size();
}

auto describe(std::span<const Frame> frames) noexcept -> std::string
{
    auto out = std::stringstream{};

    for (const auto& frame : frames) { frame.Internal().Describe(out); }

    return out.str();
}

auto operator==(std::span<const Frame> lhs, std::span<const Frame> rhs) noexcept
    -> bool
{
    return std::equal(lhs.begin(), lhs.end(), rhs.begin(), rhs.end());
}

auto operator<=>(
    std::span<const Frame> lhs,
    std::span<const Frame> rhs) noexcept -> std::strong_ordering
{
    if (lhs.size() != rhs.size()) { return lhs.size() <=> rhs.size(); }

    for (auto i = 0_uz; i < lhs.size(); ++i) {
        if (const auto rc = lhs[i] <=> rhs[i]; rc != 0) { return rc; }
    }

    return std::strong_ordering::equal;
}
}  // namespace lumvex::network::zeromq

namespace lumvex::util
{
auto Logger::operator()(const network::zeromq::Frame& frame) const noexcept
    -> const Logger&
{
    if (IsActive()) {
        (*this)(network::zeromq::describe(std::span{&frame, 1}));
    }

    return *this;
}
}  // namespace lumvex::util

namespace lumvex::factory
{
using network::zeromq::Frame;

auto ZMQFrame(std::size_t size) noexcept -> Frame
{
    auto out = Frame{};
    out.Internal().Reset(size);

    return out;
}

auto ZMQFrame(const void* data, std::size_t size) noexcept -> Frame
{
    auto out = Frame{};
    out.Internal().Assign(data, size);

    return out;
}
}  // namespace lumvex::factory
