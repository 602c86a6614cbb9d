#pragma once

// The chain table: one row of fixed parameters for every chain the library
// knows. Built once from constants; rows never change.

#include <boost/container/flat_map.hpp>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/network/blockchain/Types.hpp"

namespace lumvex::blockchain::params
{
using AddressStyles = boost::container::flat_map<crypto::AddressStyle, bool>;
using ServiceMap = boost::container::flat_map<
    network::blockchain::txo::message::Service,
    network::blockchain::txo::Service>;
using Bip158Map = boost::container::flat_map<filter::gcs::Type, std::uint8_t>;
// BIP-44 coin type of the associated main network, and a network byte: 1 on
// main networks, 128 to 135 or 255 on test networks.
using ZMQParams = std::pair<std::uint32_t, std::uint8_t>;

// One row. A plain value: it owns no text (the seeds are views of static
// text).
struct Data
{
    bool supported_{};
    bool testnet_{};
    bool segwit_{};
    bool cashtoken_{};
    bool spend_unconfirmed_{};
    // Weight units per virtual byte: 4 on segwit chains, else 0.
    std::uint32_t segwit_scale_factor_{};
    Type associated_mainnet_{};
    // 1 for the Bitcoin-family chains whose blocks this library parses, 2
    // for every other chain.
    std::uint32_t style_{};
    std::optional<Type> forked_from_{};
    contract::unittype::UnitType currency_type_{};
    std::uint32_t bip44_code_{};
    ZMQParams zmq_{};
    // Proof-of-work limit in compact (nBits) form.
    std::uint32_t difficulty_{};
    filter::gcs::Type default_cfilter_type_{};
    network::blockchain::Protocol p2p_protocol_{};
    std::uint32_t p2p_version_{};
    // Its little-endian bytes open every peer message.
    std::uint32_t p2p_magic_bits_{};
    std::uint16_t default_port_{};
    std::vector<std::string_view> dns_seeds_{};
    // The whole number of the chain's minimum fee rate.
    std::int64_t fallback_fee_rate_{};
    std::size_t block_download_batch_{};
    AddressStyles address_styles_{};
    crypto::AddressStyle default_address_style_{};
    // Blocks after which a generated output matures.
    std::int64_t maturation_interval_{};
    std::size_t cfilter_batch_estimate_{};
    ServiceMap services_{};
    Bip158Map bip158_{};
    std::size_t max_notifications_{};
};

using ChainTable = boost::container::flat_map<Type, Data>;

// The table, sorted by chain number: 114 rows, every chain but
// UnknownBlockchain. Built on the first call; lives until the process ends.
auto Chains() noexcept -> const ChainTable&;
// Every chain of the table (114 members).
auto chains() noexcept -> const std::set<Type>&;
// The chains that can be enabled in this build (16 members).
auto supported() noexcept -> const std::set<Type>&;
// The row of a chain; nullptr for a chain without one.
auto find(Type chain) noexcept -> const Data*;
}  // namespace lumvex::blockchain::params
