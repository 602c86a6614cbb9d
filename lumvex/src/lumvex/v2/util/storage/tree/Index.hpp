#pragma once

// What the index nodes share when they read their records.

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Identifier.hpp"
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

// The text forms of identifiers, each computed once: a node that writes
// identifiers as text into its record on every save reads them from here.
// Guarded by the node's write lock.
class TextCache
{
public:
    auto operator()(
        const base::Identifier& id,
        const api::Crypto& crypto) noexcept(false) -> const std::string&
    {
        auto i = map_.find(id);

        if (map_.end() == i) {
            i = map_.emplace(id, id.AsBase58(crypto)).first;
        }

        return i->second;
    }

private:
    std::map<base::Identifier, std::string> map_{};
};

// The error a node raises when its own record cannot be loaded.
inline auto failed_load(std::string_view where) noexcept(false)
    -> std::runtime_error
{
    return std::runtime_error{
        std::string{"failed to load root object file in "}.append(where)};
}
}  // namespace lumvex::util::storage::tree
