#include "lumvex/blockchain/style/txo/Outpoint.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
constexpr auto txid_size_ = std::size_t{32};
}  // namespace

Outpoint::Outpoint() noexcept = default;

Outpoint::Outpoint(std::string_view bytes) noexcept(false)
{
    if (bytes.size() < size_) { throw std::runtime_error{"Invalid bytes"}; }

    std::memcpy(bytes_.data(), bytes.data(), size_);
}

Outpoint::Outpoint(
    const blockchain::transaction::Hash& txid,
    std::uint32_t index) noexcept(false)
{
    const auto id = txid.Bytes();

    if (txid_size_ != id.size()) { throw std::runtime_error{"Invalid txid"}; }

    std::memcpy(bytes_.data(), id.data(), txid_size_);

    for (auto i = std::size_t{0}; i < 4; ++i) {
        bytes_[txid_size_ + i] = static_cast<std::byte>(index >> (8 * i));
    }
}

auto Outpoint::Bytes() const noexcept -> std::string_view
{
    return {reinterpret_cast<const char*>(bytes_.data()), size_};
}

auto Outpoint::Index() const noexcept -> std::uint32_t
{
    auto out = std::uint32_t{0};

    for (auto i = std::size_t{0}; i < 4; ++i) {
        out |= std::to_integer<std::uint32_t>(bytes_[txid_size_ + i])
               << (8 * i);
    }

    return out;
}

auto Outpoint::operator<=>(const Outpoint& rhs) const noexcept
    -> std::strong_ordering
{
    const auto result = std::memcmp(bytes_.data(), rhs.bytes_.data(), size_);

    if (result < 0) { return std::strong_ordering::less; }
    if (result > 0) { return std::strong_ordering::greater; }

    return std::strong_ordering::equal;
}

auto Outpoint::operator==(const Outpoint& rhs) const noexcept -> bool
{
    return 0 == std::memcmp(bytes_.data(), rhs.bytes_.data(), size_);
}

auto Outpoint::Str() const noexcept(false) -> std::string
{
    static constexpr auto digits = std::string_view{"0123456789abcdef"};
    auto out = std::string{};
    out.reserve(2 * txid_size_ + 11);

    for (auto i = std::size_t{0}; i < txid_size_; ++i) {
        const auto byte = std::to_integer<unsigned>(bytes_[i]);
        out.push_back(digits[byte >> 4]);
        out.push_back(digits[byte & 0x0f]);
    }

    out.push_back(':');
    out.append(std::to_string(Index()));

    return out;
}

auto Outpoint::Txid() const noexcept -> std::string_view
{
    return Bytes().substr(0, txid_size_);
}
}  // namespace lumvex::blockchain::style::txo

auto std::hash<lumvex::blockchain::style::txo::Outpoint>::operator()(
    const lumvex::blockchain::style::txo::Outpoint& data) const noexcept
    -> std::size_t
{
    namespace provider = lumvex::crypto::provider;
    const auto bytes = data.Bytes();

    return static_cast<std::size_t>(provider::siphash_2_4(
        provider::to_siphash_key(bytes.substr(32, 4)), data.Txid()));
}

namespace lumvex::util
{
auto Logger::operator()(const blockchain::style::txo::Outpoint& outpoint)
    const noexcept -> const Logger&
{
    if (false == IsActive()) { return *this; }

    try {
        return (*this)(outpoint.Str());
    } catch (...) {
        return *this;
    }
}
}  // namespace lumvex::util
