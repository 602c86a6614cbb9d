#include <exception>
#include <stdexcept>

#include "lumvex/Instance.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/protobuf/BlockchainPeerAddress.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/factory/BlockchainAddress.hpp"
#include "lumvex/v2/network/blockchain/address/AddressPrivate.hpp"
#include "lumvex/v2/network/blockchain/address/Factory.hpp"

namespace lumvex::factory
{
namespace
{
using network::blockchain::Address;
using network::blockchain::AddressPrivate;
using network::blockchain::Protocol;
using network::blockchain::Transport;
using Imp = network::blockchain::internal::Address;

// A new implementation on the result allocator, the blank one when building
// fails.
template <typename Build>
auto make(util::alloc::Strategy alloc, Build build) noexcept -> Imp*
{
    try {
        return build();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    try {
        return Imp::Blank(alloc.result);
    } catch (...) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto from_record(
    const api::Crypto& crypto,
    const api::Factory& factory,
    const protobuf::BlockchainPeerAddress& in,
    util::alloc::Strategy alloc) noexcept -> Imp*
{
    return make(alloc, [&] {
        const auto time = util::seconds_since_epoch_unsigned(in.time());

        if (false == time.has_value()) {
            throw std::out_of_range{"last-connected time out of range"};
        }

        auto services = AddressServices{};

        for (const auto service : in.service()) {
            services.emplace(static_cast<network::blockchain::txo::Service>(
                static_cast<std::uint8_t>(service & 0xFFU)));
        }

        return util::pmr::construct<AddressPrivate>(
            alloc.result, crypto, factory, in.version(),
            static_cast<Protocol>(static_cast<std::uint8_t>(in.protocol())),
            static_cast<Transport>(static_cast<std::uint8_t>(in.network())),
            static_cast<Transport>(static_cast<std::uint8_t>(in.subtype())),
            in.key(), in.address(),
            static_cast<std::uint16_t>(in.port() & 0xFFFFU),
            static_cast<blockchain::Type>(in.chain()), *time, services, false,
            ReadView{}, alloc.result);
    });
}

auto from_bytes(
    const api::Crypto& crypto,
    const api::Factory& factory,
    ReadView serialized,
    util::alloc::Strategy alloc) noexcept -> Imp*
{
    if (serialized.size() > protobuf::max_record_size_) {
        util::LogError()(LVX_LOC)("a peer address record of ")(
            serialized.size())(" bytes is refused")
            .Flush();

        return make(alloc, [&]() -> Imp* {
            throw std::length_error{"peer address record too large"};
        });
    }

    const auto record = protobuf::Factory<protobuf::BlockchainPeerAddress>(
        serialized.data(), serialized.size());

    return from_record(crypto, factory, record, alloc);
}

// The object factory sits below this library and reaches the makers through
// this hook, set while the program starts.
const auto installed_ = [] {
    api::internal::blockchain_address_.store(&from_bytes);

    return true;
}();
}  // namespace

auto BlockchainAddress(
    const api::Crypto& crypto,
    const api::Factory& factory,
    Protocol protocol,
    Transport network,
    Transport subtype,
    ReadView bytes,
    std::uint16_t port,
    blockchain::Type chain,
    AddressTime lastConnected,
    const AddressServices& services,
    bool incoming,
    ReadView cookie,
    util::alloc::Strategy alloc) noexcept -> Address
{
    return BlockchainAddress(
        crypto, factory, protocol, network, subtype, ReadView{}, bytes, port,
        chain, lastConnected, services, incoming, cookie, alloc);
}

auto BlockchainAddress(
    const api::Crypto& crypto,
    const api::Factory& factory,
    Protocol protocol,
    Transport network,
    Transport subtype,
    ReadView key,
    ReadView bytes,
    std::uint16_t port,
    blockchain::Type chain,
    AddressTime lastConnected,
    const AddressServices& services,
    bool incoming,
    ReadView cookie,
    util::alloc::Strategy alloc) noexcept -> Address
{
    auto* imp = make(alloc, [&] {
        return util::pmr::construct<AddressPrivate>(
            alloc.result, crypto, factory, 1U, protocol, network, subtype, key,
            bytes, port, chain, lastConnected, services, incoming, cookie,
            alloc.result);
    });

    return Address{imp, alloc.result};
}

auto BlockchainAddress(
    const api::Crypto& crypto,
    const api::Factory& factory,
    const protobuf::BlockchainPeerAddress& record,
    util::alloc::Strategy alloc) noexcept -> Address
{
    return Address{from_record(crypto, factory, record, alloc), alloc.result};
}
}  // namespace lumvex::factory

// What a program linking this library is made to need (CMakeLists.txt), so
// that the linker keeps this file and its initialiser even when the object
// factory is the only caller of the makers.
extern "C"
{
    extern const bool lumvex_network_blockchain_address_maker;
    const bool lumvex_network_blockchain_address_maker = true;
}
