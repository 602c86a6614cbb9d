#include "lumvex/v2/network/blockchain/Types.internal.hpp"

#include <boost/unordered/unordered_flat_map.hpp>

#include <array>
#include <atomic>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/protobuf/ContractEnums.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/Data.hpp"

namespace lumvex::network::blockchain
{
namespace
{
using namespace std::literals;
using Bip44Type = lumvex::blockchain::crypto::Bip44Type;
using Chain = lumvex::blockchain::Type;
using Code = std::pair<std::uint32_t, std::uint8_t>;

constexpr auto protocol_names_ = std::array{"lvdht"sv, "txo"sv, "evm"sv};
constexpr auto transport_names_ =
    std::array{"invalid"sv, "ipv4"sv, "ipv6"sv,  "onion2"sv,
               "onion3"sv,  "eep"sv,  "cjdns"sv, "zmq"sv};
constexpr auto transport_sizes_ =
    std::array<std::size_t, 8>{0, 4, 16, 10, 32, 32, 16, 0};

struct CodeHash
{
    auto operator()(const Code& code) const noexcept -> std::size_t
    {
        return (static_cast<std::size_t>(code.first) << 8U) |
               static_cast<std::size_t>(code.second);
    }
};

using ReverseTable = boost::unordered_flat_map<Code, Chain, CodeHash>;

// Built on the first use (a function-local static, safe against concurrent
// first use); the first chain of the table keeps a shared code.
auto reverse_table() noexcept -> const ReverseTable&
{
    static const auto table = [] {
        auto out = ReverseTable{};

        for (const auto& [chain, row] : lumvex::blockchain::params::Chains()) {
            if (false == row.supported_) { continue; }

            out.try_emplace(row.zmq_, chain);
        }

        return out;
    }();

    return table;
}

std::atomic<int> peer_counter_{-1};
}  // namespace

auto decode(const zeromq::Message& in) noexcept -> Chain
{
    try {
        const auto body = in.Payload();

        if (5U > body.size()) {
            throw std::runtime_error{
                "expected at least 5 frames in payload but only have " +
                std::to_string(body.size())};
        }

        const auto bip44 = static_cast<std::uint32_t>(body[1].As<Bip44Type>());
        const auto subchain = static_cast<std::uint8_t>(body[2].As<Subchain>());
        const auto& table = reverse_table();

        if (const auto i = table.find(Code{bip44, subchain});
            table.end() != i) {
            return i->second;
        }

        throw std::runtime_error{
            "unable to decode combination of bip44 type " +
            std::to_string(bip44) + " and subchain " +
            std::to_string(subchain)};
    } catch (const std::exception& e) {
        util::LogError()(e.what()).Flush();

        return Chain::UnknownBlockchain;
    }
}

auto encode(Chain chain, zeromq::Message& out) noexcept -> void
{
    const auto* row = lumvex::blockchain::params::find(chain);

    if (nullptr == row) {
        util::LogError()(LVX_LOC)("no chain code for chain ")(
            static_cast<std::uint32_t>(chain))
            .Flush();

        return;
    }

    const auto [bip44, subchain] = row->zmq_;
    auto bytes = std::array<std::uint8_t, 4>{};

    for (auto i = 0U; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>((bip44 >> (8U * i)) & 0xFFU);
    }

    out.AddFrame(bytes.data(), bytes.size());
    out.AddFrame(&subchain, sizeof(subchain));
}

auto expected_address_size(Transport value) noexcept
    -> std::optional<std::size_t>
{
    const auto index = static_cast<std::size_t>(value);

    if ((index >= transport_sizes_.size()) || (0U == transport_sizes_[index])) {
        return std::nullopt;
    }

    return transport_sizes_[index];
}

auto next_peer_id() noexcept -> int
{
    return peer_counter_.fetch_add(1, std::memory_order_seq_cst) + 1;
}

auto print(Protocol value) noexcept -> std::string_view
{
    const auto index = static_cast<std::size_t>(value);

    if (index < protocol_names_.size()) { return protocol_names_[index]; }
    if (Protocol::unknown == value) { return "unknown"sv; }

    return "unknown blockchain::Protocol"sv;
}

auto print(Transport value) noexcept -> std::string_view
{
    const auto index = static_cast<std::size_t>(value);

    if (index < transport_names_.size()) { return transport_names_[index]; }

    return "unknown blockchain::Transport"sv;
}
}  // namespace lumvex::network::blockchain

namespace lumvex::network
{
namespace
{
using namespace std::literals;

constexpr auto address_type_names_ =
    std::array{""sv,       "ipv4"sv, "ipv6"sv,   "onion2"sv, "eep"sv,
               "inproc"sv, "unix"sv, "onion3"sv, "LVDHT"sv};
constexpr auto last_address_type_ = std::uint8_t{8};
}  // namespace

auto print(AddressType value) noexcept -> std::string_view
{
    const auto index = static_cast<std::size_t>(value);

    if ((0U == index) || (index >= address_type_names_.size())) {
        return "unknown lumvex::network::AddressType"sv;
    }

    return address_type_names_[index];
}

auto translate(AddressType value) noexcept -> protobuf::AddressType
{
    const auto number = static_cast<std::uint8_t>(value);

    if (number > last_address_type_) { return protobuf::ADDRESSTYPE_ERROR; }

    return static_cast<protobuf::AddressType>(number);
}
}  // namespace lumvex::network

namespace lumvex::protobuf
{
auto translate(AddressType value) noexcept -> network::AddressType
{
    const auto number = static_cast<int>(value);

    if ((0 > number) || (8 < number)) { return network::AddressType::Error; }

    return static_cast<network::AddressType>(number);
}
}  // namespace lumvex::protobuf
