#pragma once

// What the index nodes share when they read their records.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/protobuf/Types.hpp"

namespace lumvex::util::storage::tree
{
// The index entries of a repeated record field, for Node::init_map.
template <typename Field>
auto entries(const Field& in) noexcept(false)
    -> std::vector<const protobuf::StorageItemHash*>
{
    auto out = std::vector<const protobuf::StorageItemHash*>{};
    out.reserve(static_cast<std::size_t>(in.size()));

    for (const auto& entry : in) { out.emplace_back(&entry); }

    return out;
}

// The error a node raises when its own record cannot be loaded.
inline auto failed_load(std::string_view where) noexcept(false)
    -> std::runtime_error
{
    return std::runtime_error{
        std::string{"failed to load root object file in "}.append(where)};
}
}  // namespace lumvex::util::storage::tree
