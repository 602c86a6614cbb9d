#include "lumvex/network/zeromq/message/Envelope.hpp"

#include <sodium.h>

#include <array>
#include <cstring>
#include <utility>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "network/zeromq/message/Envelope.imp.hpp"

namespace lumvex::network::zeromq
{
namespace
{
using util::pmr::same_resource;
}  // namespace

auto EnvelopePrivate::Make(
    std::span<Frame> frames,
    bool move,
    allocator_type alloc) -> util::pmr::unique_ptr<EnvelopePrivate>
{
    auto out = Make(alloc);
    out->frames_.reserve(frames.size());

    for (auto& frame : frames) {
        if (move) {
            out->frames_.emplace_back(std::move(frame));
        } else {
            out->frames_.emplace_back(frame);
        }
    }

    return out;
}

auto EnvelopePrivate::Make(std::span<const Frame> frames, allocator_type alloc)
    -> util::pmr::unique_ptr<EnvelopePrivate>
{
    auto out = Make(alloc);
    out->frames_.reserve(frames.size());

    for (const auto& frame : frames) { out->frames_.emplace_back(frame); }

    return out;
}

auto EnvelopePrivate::Make(allocator_type alloc)
    -> util::pmr::unique_ptr<EnvelopePrivate>
{
    return util::pmr::unique_ptr<EnvelopePrivate>{
        util::pmr::construct<EnvelopePrivate>(alloc, alloc)};
}

Envelope::Envelope(util::pmr::unique_ptr<EnvelopePrivate> imp) noexcept
    : imp_(std::move(imp))
{
    util::Expects(nullptr != imp_);
}

Envelope::Envelope(std::span<Frame> frames, allocator_type alloc) noexcept
    : Envelope(EnvelopePrivate::Make(frames, true, alloc))
{
}

Envelope::Envelope(allocator_type alloc) noexcept
    : Envelope(EnvelopePrivate::Make(alloc))
{
}

Envelope::Envelope() noexcept
    : Envelope(allocator_type{})
{
}

Envelope::Envelope(const Envelope& rhs, allocator_type alloc) noexcept
    : Envelope(EnvelopePrivate::Make(rhs.get(), alloc))
{
}

Envelope::Envelope(Envelope&& rhs) noexcept
    : imp_(std::move(rhs.imp_))
{
}

Envelope::Envelope(Envelope&& rhs, allocator_type alloc) noexcept
    : imp_(nullptr)
{
    if ((nullptr != rhs.imp_) && same_resource(rhs.get_allocator(), alloc)) {
        imp_ = std::move(rhs.imp_);
    } else {
        imp_ = EnvelopePrivate::Make(rhs.get(), alloc);
    }
}

auto Envelope::operator=(const Envelope& rhs) noexcept -> Envelope&
{
    if (imp_ == rhs.imp_) { return *this; }

    auto alloc =
        (nullptr != imp_) ? imp_->get_allocator() : rhs.get_allocator();
    imp_ = EnvelopePrivate::Make(rhs.get(), alloc);

    return *this;
}

auto Envelope::operator=(Envelope&& rhs) noexcept -> Envelope&
{
    if ((nullptr != imp_) && (nullptr != rhs.imp_) &&
        (false == same_resource(get_allocator(), rhs.get_allocator()))) {
        return operator=(static_cast<const Envelope&>(rhs));
    }

    std::swap(imp_, rhs.imp_);

    return *this;
}

auto Envelope::get() const noexcept -> std::span<const Frame>
{
    if (nullptr == imp_) { return {}; }

    return imp_->frames_;
}

auto Envelope::get() noexcept -> std::span<Frame>
{
    if (nullptr == imp_) { return {}; }

    return imp_->frames_;
}

auto Envelope::get_allocator() const noexcept -> allocator_type
{
    if (nullptr == imp_) { return {}; }

    return imp_->get_allocator();
}

auto Envelope::IsValid() const noexcept -> bool
{
    return false == get().empty();
}

Envelope::~Envelope() = default;

auto operator==(const Envelope& lhs, const Envelope& rhs) noexcept -> bool
{
    return lhs.get() == rhs.get();
}

auto operator<=>(const Envelope& lhs, const Envelope& rhs) noexcept
    -> std::strong_ordering
{
    return lhs.get() <=> rhs.get();
}
}  // namespace lumvex::network::zeromq

namespace lumvex::util
{
auto Logger::operator()(
    const network::zeromq::Envelope& envelope) const noexcept -> const Logger&
{
    if (IsActive()) { (*this)(network::zeromq::describe(envelope.get())); }

    return *this;
}
}  // namespace lumvex::util

auto std::hash<lumvex::network::zeromq::Envelope>::operator()(
    const lumvex::network::zeromq::Envelope& data) const noexcept -> std::size_t
{
    // SipHash-2-4 chained over the frames: each frame's hash becomes the
    // first half of the next frame's key. Internal use only.
    static constexpr auto text = std::string_view{"pru_lkj_drcxebkw"};
    static_assert(crypto_shorthash_siphash24_KEYBYTES == text.size());
    auto key = std::array<unsigned char, crypto_shorthash_siphash24_KEYBYTES>{};
    std::memcpy(key.data(), text.data(), key.size());
    const auto hash = [&](std::string_view bytes) {
        auto out =
            std::array<unsigned char, crypto_shorthash_siphash24_BYTES>{};
        ::crypto_shorthash_siphash24(
            out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
            bytes.size(), key.data());
        auto value = std::uint64_t{};
        std::memcpy(&value, out.data(), sizeof(value));

        return value;
    };
    const auto frames = data.get();

    if (frames.empty()) { return static_cast<std::size_t>(hash({})); }

    auto h = hash(frames.front().Bytes());

    for (const auto& frame : frames.subspan(1)) {
        std::memcpy(key.data(), &h, sizeof(h));
        h = hash(frame.Bytes());
    }

    return static_cast<std::size_t>(h);
}
