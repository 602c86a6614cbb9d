#include "lumvex/v2/crypto/provider/curve25519/Curve25519.hpp"

#include <stdexcept>
#include <string>

#include "lumvex/base/Data.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::crypto::provider::curve25519
{
namespace
{
auto size_error(std::string_view prefix, std::size_t found)
    -> std::invalid_argument
{
    auto text = std::string{prefix};
    text.append(std::to_string(found));
    text.append(" vs required size: ");
    text.append(std::to_string(key_size_));

    return std::invalid_argument{text};
}

auto check(ReadView in, std::string_view prefix) noexcept(false) -> KeyView
{
    if (key_size_ != in.size()) { throw size_error(prefix, in.size()); }

    return KeyView{reinterpret_cast<const std::byte*>(in.data()), key_size_};
}

auto write(std::span<std::byte> out, std::string_view prefix) noexcept(false)
    -> KeyWrite
{
    if (key_size_ != out.size()) { throw size_error(prefix, out.size()); }

    return out.first<key_size_>();
}
}  // namespace

auto check_pubkey(ReadView in) noexcept(false) -> KeyView
{
    return check(in, "incorrect public key size: ");
}

auto check_seckey(ReadView in) noexcept(false) -> KeyView
{
    return check(in, "incorrect secret key size: ");
}

auto check_scalar(std::span<const std::byte> in) noexcept(false) -> KeyView
{
    return check_seckey(
        ReadView{reinterpret_cast<const char*>(in.data()), in.size()});
}

auto write_pubkey(base::Data& out) noexcept(false) -> KeyWrite
{
    return write_pubkey(out.get());
}

auto write_pubkey(WriteBuffer& out) noexcept(false) -> KeyWrite
{
    return write_pubkey(out.as_span());
}

auto write_pubkey(std::span<std::byte> out) noexcept(false) -> KeyWrite
{
    return write(out, "incorrect pubkey size: ");
}

auto write_scalar(WriteBuffer& out) noexcept(false) -> KeyWrite
{
    return write_scalar(out.as_span());
}

auto write_scalar(std::span<std::byte> out) noexcept(false) -> KeyWrite
{
    return write(out, "incorrect scalar size: ");
}

auto write_seckey(std::span<std::byte> out) noexcept(false) -> KeyWrite
{
    return write(out, "incorrect seckey size: ");
}
}  // namespace lumvex::crypto::provider::curve25519
