#include "lumvex/base/Hash.hpp"

#include <variant>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/FixedBytes.hpp"

namespace lumvex::base
{
Hash::Hash() noexcept = default;

Hash::Hash(const ReadView bytes) noexcept(false)
    : Hash()
{
    if (false == Assign(bytes)) { fixed::ThrowSize(bytes.size(), size()); }
}

Hash::Hash(const Hash& rhs) noexcept
    : Data(rhs)
    , buf_(rhs.buf_)
{
}

auto Hash::operator=(const Hash& rhs) noexcept -> Hash&
{
    buf_ = rhs.buf_;

    return *this;
}

auto Hash::operator=(Hash&& rhs) noexcept -> Hash&
{
    buf_ = rhs.buf_;

    return *this;
}

auto Hash::AsHex() const -> std::string
{
    return to_hex(buf_.data(), buf_.size());
}

auto Hash::AsHex(util::alloc::Default alloc) const -> std::pmr::string
{
    return to_hex(buf_.data(), buf_.size(), alloc);
}

auto Hash::Assign(const Data& source) -> bool
{
    return fixed::Assign(buf_, source.data(), source.size());
}

auto Hash::Assign(ReadView source) -> bool
{
    return fixed::Assign(buf_, source.data(), source.size());
}

auto Hash::Assign(const void* data, const std::size_t size) -> bool
{
    return fixed::Assign(buf_, data, size);
}

auto Hash::Bytes() const noexcept -> ReadView
{
    return util::reader(buf_);
}

auto Hash::clear() noexcept -> void
{
    fixed::Wipe(buf_);
}

auto Hash::Concatenate(ReadView) -> bool
{
    return false;
}

auto Hash::Concatenate(const void*, const std::size_t) -> bool
{
    return false;
}

auto Hash::data() const -> const void*
{
    return buf_.data();
}

auto Hash::data() -> void*
{
    return buf_.data();
}

auto Hash::DecodeHex(std::string_view hex) -> bool
{
    return fixed::DecodeHex(buf_, hex);
}

auto Hash::empty() const -> bool
{
    return false;
}

auto Hash::Extract(
    const std::size_t amount,
    Data& output,
    const std::size_t pos) const -> bool
{
    return fixed::Extract(buf_, amount, output, pos);
}

auto Hash::Extract(std::uint8_t& output, const std::size_t pos) const -> bool
{
    return fixed::Extract(buf_, output, pos);
}

auto Hash::Extract(std::uint16_t& output, const std::size_t pos) const -> bool
{
    return fixed::Extract(buf_, output, pos);
}

auto Hash::Extract(std::uint32_t& output, const std::size_t pos) const -> bool
{
    return fixed::Extract(buf_, output, pos);
}

auto Hash::Extract(std::uint64_t& output, const std::size_t pos) const -> bool
{
    return fixed::Extract(buf_, output, pos);
}

auto Hash::get() const -> std::span<const std::byte>
{
    return buf_;
}

auto Hash::get() -> std::span<std::byte>
{
    return buf_;
}

auto Hash::IsNull() const -> bool
{
    return fixed::IsNull(buf_);
}

auto Hash::Randomize(const std::size_t size) -> bool
{
    return fixed::Randomize(buf_, size);
}

auto Hash::resize(const std::size_t) -> bool
{
    return false;
}

auto Hash::size() const -> std::size_t
{
    return payload_size_;
}

auto Hash::WriteInto() noexcept(false) -> Writer
{
    return util::preallocated(buf_.size(), buf_.data());
}

Hash::~Hash() = default;
}  // namespace lumvex::base

namespace lumvex::util
{
auto Logger::storage_hash(const StorageHash& hash) const noexcept
    -> const Logger&
{
    if (false == IsActive()) { return *this; }

    struct Visitor
    {
        const Logger& log_;

        auto operator()(const std::monostate&) const noexcept -> const Logger&
        {
            return log_("blankblankblankblankblank");
        }
        auto operator()(const base::Hash& hash) const noexcept -> const Logger&
        {
            return log_.AsHex(hash);
        }
        auto operator()(const std::string& text) const noexcept -> const Logger&
        {
            return log_(text);
        }
    };

    return std::visit(Visitor{*this}, hash);
}
}  // namespace lumvex::util
