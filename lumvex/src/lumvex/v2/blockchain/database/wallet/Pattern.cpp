#include "lumvex/v2/blockchain/database/wallet/Pattern.hpp"

#include <stdexcept>

#include "lumvex/v2/crypto/provider/Functions.hpp"

namespace lumvex::blockchain::database::wallet::db
{
namespace
{
constexpr auto index_size_ = sizeof(std::uint32_t);

auto checked(ReadView bytes) -> ReadView
{
    if (bytes.size() <= index_size_) {
        throw std::runtime_error{"Input byte range too small for Pattern"};
    }

    return bytes;
}
}  // namespace

Pattern::Pattern(ReadView bytes) noexcept(false)
    : data_(checked(bytes))
{
}

Pattern::Pattern(Pattern&& rhs) noexcept(false)
    : data_(std::move(rhs.data_))
{
}

auto Pattern::Bytes() const noexcept -> ReadView
{
    return data_.Bytes();
}

auto Pattern::Index() const noexcept -> std::uint32_t
{
    const auto bytes = data_.Bytes();
    auto out = std::uint32_t{0};

    for (auto i = std::size_t{0}; i < index_size_; ++i) {
        out |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i]))
               << (8U * i);
    }

    return out;
}

auto Pattern::operator==(const Pattern& rhs) const noexcept -> bool
{
    return Bytes() == rhs.Bytes();
}

Pattern::~Pattern() = default;

auto to_element(const Pattern& pattern, util::alloc::Default alloc)
    -> std::pmr::vector<std::byte>
{
    const auto element = pattern.Bytes().substr(index_size_);
    const auto* start = reinterpret_cast<const std::byte*>(element.data());

    return {start, start + element.size(), alloc};
}
}  // namespace lumvex::blockchain::database::wallet::db

auto std::hash<lumvex::blockchain::database::wallet::db::Pattern>::operator()(
    const lumvex::blockchain::database::wallet::db::Pattern& pattern)
    const noexcept -> std::size_t
{
    namespace provider = lumvex::crypto::provider;

    return static_cast<std::size_t>(
        provider::siphash_2_4(provider::blank_siphash_key(), pattern.Bytes()));
}
