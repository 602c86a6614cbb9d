#include "lumvex/crypto/DeterministicRandom.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/DeterministicRandom.internal.hpp"
#include "lumvex/v2/crypto/provider/StreamCipher.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::crypto
{
DeterministicRandomPrivate::DeterministicRandomPrivate(
    allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto DeterministicRandomPrivate::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<DeterministicRandomPrivate>
{
    return util::pmr::unique_ptr<DeterministicRandomPrivate>{
        util::pmr::construct<DeterministicRandomPrivate>(alloc, alloc)};
}

auto DeterministicRandomPrivate::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<DeterministicRandomPrivate>
{
    return Blank(alloc);
}

auto DeterministicRandomPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto DeterministicRandomPrivate::operator()(std::span<std::byte>) noexcept(
    false) -> void
{
    throw std::runtime_error{"invalid random generator"};
}

namespace
{
// Key, nonce and keystream live in locked memory that is wiped when freed.
auto secure() noexcept -> std::pmr::polymorphic_allocator<std::byte>
{
    return std::pmr::polymorphic_allocator<std::byte>{
        util::alloc::Secure::get()};
}

auto secure_copy(ReadView in) -> std::pmr::vector<std::byte>
{
    const auto* p = reinterpret_cast<const std::byte*>(in.data());
    return std::pmr::vector<std::byte>(p, p + in.size(), secure());
}
}  // namespace

DeterministicRandom::Stateless::Stateless(
    const provider::StreamCipher& cipher,
    ReadView key,
    ReadView nonce,
    allocator_type alloc) noexcept(false)
    : DeterministicRandomPrivate(std::move(alloc))
    , cipher_(cipher)
    , key_(secure_copy(key))
    , nonce_(secure_copy(nonce))
    , block_size_(cipher.BlockSize())
    , block_(block_size_, std::byte{0}, secure())
{
    if (block_.size() != block_size_) {
        throw std::runtime_error{"failed to allocate block"};
    }
    fetch();
}

DeterministicRandom::Stateless::Stateless(
    const Stateless& rhs,
    allocator_type alloc) noexcept(false)
    : DeterministicRandomPrivate(std::move(alloc))
    , cipher_(rhs.cipher_)
    , key_(rhs.key_, secure())
    , nonce_(rhs.nonce_, secure())
    , block_size_(rhs.block_size_)
    , block_(rhs.block_, secure())
    , counter_(rhs.counter_)
    , position_(rhs.position_)
{
}

auto DeterministicRandom::Stateless::view(
    const std::pmr::vector<std::byte>& bytes) noexcept -> ReadView
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

auto DeterministicRandom::Stateless::fetch() noexcept(false) -> void
{
    cipher_.GetBlock(view(key_), view(nonce_), counter_, block_);
    ++counter_;
    position_ = 0;
}

auto DeterministicRandom::Stateless::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<DeterministicRandomPrivate>
{
    try {
        return util::pmr::unique_ptr<DeterministicRandomPrivate>{
            util::pmr::construct<Stateless>(alloc, *this, alloc)};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return {};
    }
}

auto DeterministicRandom::Stateless::get_deleter() noexcept
    -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto DeterministicRandom::Stateless::operator()(
    std::span<std::byte> output) noexcept(false) -> void
{
    while (!output.empty()) {
        const auto k = std::min(output.size(), block_size_ - position_);
        std::memcpy(output.data(), block_.data() + position_, k);
        position_ += k;
        util::Expects(position_ <= block_size_);
        if (position_ == block_size_) { fetch(); }
        output = output.subspan(k);
    }
}

auto DeterministicRandom::Null(allocator_type alloc) noexcept
    -> DeterministicRandom
{
    return DeterministicRandom{alloc};
}

DeterministicRandom::DeterministicRandom(
    util::pmr::unique_ptr<DeterministicRandomPrivate> imp,
    allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

DeterministicRandom::DeterministicRandom(allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(DeterministicRandomPrivate::Blank(alloc))
{
}

DeterministicRandom::DeterministicRandom(
    const DeterministicRandom& rhs,
    allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
    util::Expects(nullptr != imp_);
}

DeterministicRandom::DeterministicRandom(DeterministicRandom&& rhs) noexcept
    : Allocated(rhs.get_allocator())
{
    std::swap(imp_, rhs.imp_);
}

auto DeterministicRandom::operator=(const DeterministicRandom& rhs) noexcept
    -> DeterministicRandom&
{
    if (this != &rhs) {
        auto copy = rhs.imp_->clone(get_allocator());
        util::Expects(nullptr != copy);
        imp_ = std::move(copy);
    }
    return *this;
}

auto DeterministicRandom::operator=(DeterministicRandom&& rhs) noexcept
    -> DeterministicRandom&
{
    if (util::pmr::same_resource(rhs.get_allocator(), get_allocator())) {
        std::swap(imp_, rhs.imp_);
        return *this;
    }
    return operator=(static_cast<const DeterministicRandom&>(rhs));
}

DeterministicRandom::~DeterministicRandom() = default;

auto DeterministicRandom::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto DeterministicRandom::IsValid() const noexcept -> bool
{
    return (nullptr != imp_) && imp_->IsValid();
}

auto DeterministicRandom::operator()(std::span<std::byte> output) noexcept(
    false) -> void
{
    if (nullptr == imp_) {
        throw std::runtime_error{"invalid random generator"};
    }
    (*imp_)(output);
}
}  // namespace lumvex::crypto
