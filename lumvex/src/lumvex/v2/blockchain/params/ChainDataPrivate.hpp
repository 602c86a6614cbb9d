#pragma once

// What a ChainData holds; for the libraries that define the ChainData
// members built on higher libraries.

#include <boost/container/flat_map.hpp>
#include <boost/json/object.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/Data.hpp"

namespace lumvex::blockchain::params
{
using InverseServiceMap = boost::container::flat_map<
    network::blockchain::txo::Service,
    network::blockchain::txo::message::Service>;
using MergeMining = boost::container::flat_map<std::int64_t, Type>;

class ChainDataPrivate
{
public:
    const Type chain_;
    const Data& row_;
    // The chain's member of the built-in data ("crypto", "merged_mining",
    // "blocks"); lives until the process ends.
    const boost::json::object& json_;
    const InverseServiceMap inverse_services_;
    const MergeMining merged_mining_;
    const ChainData::KeyAlgorithm default_key_;
    const std::vector<ChainData::KeyAlgorithm> allowed_keys_;

    explicit ChainDataPrivate(Type chain) noexcept(false);
};

// Every built-in chain data file merged into one object keyed by chain number
// in decimal text. Built on the first successful call; an unparsable file or
// a member that is not an object throws and leaves it unbuilt.
auto builtin_data() noexcept(false) -> const boost::json::object&;
// The chain's member of the built-in data. Throws when the data cannot be
// read or has no object for the chain.
auto chain_json(Type chain) noexcept(false) -> const boost::json::object&;
// The merge-mining parents the chain's built-in data names, by start height.
auto merge_mining(Type chain) noexcept(false) -> MergeMining;
// The folder of the built-in chain data files.
constexpr auto builtin_folder_ =
    std::string_view{"lumvex/blockchain/params/checkpoints"};
// The name of the chain's built-in data file, e.g. "BTC.json"; empty for a
// chain without a parameter row. Chains that share a ticker have files of
// their own ("BASE.json", "ARB.json").
auto data_file(Type chain) noexcept -> std::string_view;
}  // namespace lumvex::blockchain::params
