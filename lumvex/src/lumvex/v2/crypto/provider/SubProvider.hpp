#pragma once

// How the libsodium and Botan providers file the sub-providers they own.

#include <stdexcept>
#include <utility>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto::provider
{
// Builds a T on the strategy's result allocator and files it in map under
// algorithm. Throws std::runtime_error with error when the map already holds
// one: the new T is destroyed, the old one stays.
template <typename T, typename Map>
auto register_sub_provider(
    Map& map,
    asymmetric::Algorithm algorithm,
    util::alloc::Strategy& alloc,
    const char* error) noexcept(false) -> void
{
    auto provider = typename Map::mapped_type{
        util::pmr::construct<T>(alloc.result, alloc.result)};
    if (map.contains(algorithm)) { throw std::runtime_error{error}; }
    map.emplace(algorithm, std::move(provider));
}
}  // namespace lumvex::crypto::provider
