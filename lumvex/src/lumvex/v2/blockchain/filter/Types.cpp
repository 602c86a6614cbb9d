#include "lumvex/blockchain/filter/Types.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace lumvex::blockchain::filter::gcs
{
namespace
{
struct Row
{
    Type type_;
    std::string_view name_;
    std::uint8_t bits_;
    std::uint32_t fp_rate_;
};

// Sorted by type.
constexpr auto rows_ = std::array<Row, 4>{{
    {Type::Basic_BIP158, "Basic_BIP158", 19, 784931},
    {Type::Basic_BCHVariant, "Basic_BCHVariant", 19, 784931},
    {Type::ES, "ES", 23, 12558895},
    {Type::Unknown, "Unknown", 0, 0},
}};

constexpr auto find(Type type) noexcept -> const Row*
{
    const auto* i = std::lower_bound(
        rows_.begin(), rows_.end(), type,
        [](const auto& row, auto value) { return row.type_ < value; });

    if ((rows_.end() == i) || (i->type_ != type)) { return nullptr; }

    return i;
}
}  // namespace

auto key(std::string_view blockHash) noexcept -> std::string_view
{
    return blockHash.substr(0, 16);
}

auto params(Type type) noexcept(false) -> std::pair<std::uint8_t, std::uint32_t>
{
    const auto* row = find(type);

    if ((nullptr == row) || (Type::Unknown == type)) {
        throw std::out_of_range{"invalid type"};
    }

    return {row->bits_, row->fp_rate_};
}

auto print(Type type) noexcept -> std::string_view
{
    if (const auto* row = find(type); nullptr != row) { return row->name_; }

    return "unknown filter::gcs::Type";
}
}  // namespace lumvex::blockchain::filter::gcs
