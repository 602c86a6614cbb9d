#include "lumvex/base/Secret.hpp"

#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/base/SecretPrivate.hpp"

namespace lumvex::base
{
namespace
{
auto secure() noexcept -> util::alloc::Default
{
    return util::alloc::Default{util::alloc::Secure::get()};
}

auto make_imp(Secret::Mode mode) noexcept(false)
    -> util::pmr::unique_ptr<SecretPrivate>
{
    const auto alloc = secure();

    return util::pmr::unique_ptr<SecretPrivate>{
        util::pmr::construct<SecretPrivate>(alloc, mode, alloc)};
}

auto copy_imp(const SecretPrivate& rhs) noexcept(false)
    -> util::pmr::unique_ptr<SecretPrivate>
{
    const auto alloc = secure();

    return util::pmr::unique_ptr<SecretPrivate>{
        util::pmr::construct<SecretPrivate>(alloc, rhs, alloc)};
}
}  // namespace

auto Secret::Blank(Mode mode) noexcept(false) -> Secret
{
    return Secret{make_imp(mode)};
}

Secret::Secret(util::pmr::unique_ptr<SecretPrivate> imp) noexcept
    : imp_(std::move(imp))
{
    util::Expects(static_cast<bool>(imp_));
}

Secret::Secret(const Secret& rhs) noexcept(false)
    : Data(rhs)
    , Aware(rhs)
    , imp_(copy_imp(*rhs.imp_))
{
}

Secret::Secret(Secret&& rhs) noexcept
    : Data(rhs)
    , Aware(rhs)
    , imp_(std::move(rhs.imp_))
{
}

auto Secret::operator=(const Secret& rhs) noexcept(false) -> Secret&
{
    if (this != &rhs) { imp_ = copy_imp(*rhs.imp_); }

    return *this;
}

auto Secret::operator=(Secret&& rhs) noexcept -> Secret&
{
    if (this != &rhs) { imp_ = std::move(rhs.imp_); }

    return *this;
}

auto Secret::AsHex() const -> std::string
{
    return imp_->AsHex();
}

auto Secret::AsHex(util::alloc::Default alloc) const -> std::pmr::string
{
    return imp_->AsHex(alloc);
}

auto Secret::Assign(const Data& source) -> bool
{
    return imp_->Assign(source);
}

auto Secret::Assign(ReadView source) -> bool
{
    return imp_->Assign(source);
}

auto Secret::Assign(const void* data, const std::size_t size) -> bool
{
    return imp_->Assign(data, size);
}

auto Secret::AssignText(ReadView source) noexcept(false) -> bool
{
    return imp_->AssignText(source);
}

auto Secret::Bytes() const noexcept -> ReadView
{
    return imp_->Bytes();
}

auto Secret::clear() noexcept -> void
{
    imp_->clear();
}

auto Secret::Concatenate(ReadView source) -> bool
{
    return imp_->Concatenate(source);
}

auto Secret::Concatenate(const void* data, const std::size_t size) -> bool
{
    return imp_->Concatenate(data, size);
}

auto Secret::data() const -> const void*
{
    return imp_->data();
}

auto Secret::data() -> void*
{
    return imp_->data();
}

auto Secret::DecodeHex(std::string_view hex) -> bool
{
    return imp_->DecodeHex(hex);
}

auto Secret::empty() const -> bool
{
    return imp_->empty();
}

auto Secret::Extract(
    const std::size_t amount,
    Data& output,
    const std::size_t pos) const -> bool
{
    return imp_->Extract(amount, output, pos);
}

auto Secret::Extract(std::uint8_t& output, const std::size_t pos) const -> bool
{
    return imp_->Extract(output, pos);
}

auto Secret::Extract(std::uint16_t& output, const std::size_t pos) const -> bool
{
    return imp_->Extract(output, pos);
}

auto Secret::Extract(std::uint32_t& output, const std::size_t pos) const -> bool
{
    return imp_->Extract(output, pos);
}

auto Secret::Extract(std::uint64_t& output, const std::size_t pos) const -> bool
{
    return imp_->Extract(output, pos);
}

auto Secret::get() const -> std::span<const std::byte>
{
    return imp_->get();
}

auto Secret::get() -> std::span<std::byte>
{
    return imp_->get();
}

auto Secret::get_allocator() const noexcept -> allocator_type
{
    return secure();
}

auto Secret::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Secret::IsNull() const -> bool
{
    return imp_->IsNull();
}

auto Secret::Randomize(const std::size_t size) -> bool
{
    return imp_->Randomize(size);
}

auto Secret::resize(const std::size_t size) -> bool
{
    return imp_->resize(size);
}

auto Secret::size() const -> std::size_t
{
    return imp_->size();
}

auto Secret::swap(Secret& rhs) noexcept -> void
{
    imp_.swap(rhs.imp_);
}

auto Secret::WriteInto() noexcept(false) -> Writer
{
    return imp_->WriteInto();
}

auto Secret::WriteInto(Mode mode) noexcept(false) -> Writer
{
    return imp_->WriteInto(mode);
}

Secret::~Secret() = default;
}  // namespace lumvex::base

namespace lumvex::factory
{
auto Secret(std::size_t size) noexcept(false) -> base::Secret
{
    auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
    out.resize(size);

    return out;
}

auto Secret(ReadView bytes, bool mode_bytes) noexcept(false) -> base::Secret
{
    auto out = base::Secret::Blank(
        mode_bytes ? base::Secret::Mode::Bytes : base::Secret::Mode::Text);

    if (mode_bytes) {
        out.Assign(bytes);
    } else {
        out.AssignText(bytes);
    }

    return out;
}
}  // namespace lumvex::factory
