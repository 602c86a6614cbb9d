#include "lumvex/v2/network/blockchain/address/AddressPrivate.hpp"

#include <boost/asio/ip/address_v4.hpp>
#include <boost/asio/ip/address_v6.hpp>
#include <botan/hash.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/protobuf/BlockchainPeerAddress.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/network/blockchain/Types.internal.hpp"

namespace lumvex::network::blockchain
{
namespace
{
using namespace std::literals;

constexpr auto curve_key_size_ = std::size_t{32};
constexpr auto onion3_version_ = std::byte{0x03};

// The text of a 4- or 16-byte IP address; none for other sizes.
auto ip_text(ReadView bytes) noexcept(false) -> std::optional<std::string>
{
    if (4U == bytes.size()) {
        auto raw = boost::asio::ip::address_v4::bytes_type{};
        std::memcpy(raw.data(), bytes.data(), raw.size());

        return boost::asio::ip::address_v4{raw}.to_string();
    } else if (16U == bytes.size()) {
        auto raw = boost::asio::ip::address_v6::bytes_type{};
        std::memcpy(raw.data(), bytes.data(), raw.size());

        return boost::asio::ip::address_v6{raw}.to_string();
    }

    return std::nullopt;
}

// RFC 4648 base32 in lower case without padding, as Tor writes onion names.
auto base32(ReadView bytes, std::pmr::string& out) noexcept(false) -> void
{
    constexpr auto alphabet = "abcdefghijklmnopqrstuvwxyz234567"sv;
    auto buffer = std::uint32_t{0};
    auto bits = 0U;

    for (const auto c : bytes) {
        buffer = (buffer << 8U) | static_cast<std::uint8_t>(c);
        bits += 8U;

        while (bits >= 5U) {
            bits -= 5U;
            out.push_back(alphabet[(buffer >> bits) & 0x1FU]);
        }
    }

    if (0U < bits) { out.push_back(alphabet[(buffer << (5U - bits)) & 0x1FU]); }
}

// A v3 onion name: the public key, the first two bytes of
// SHA3-256(".onion checksum" | key | version), the version byte.
auto onion3(ReadView key, std::pmr::string& out) noexcept(false) -> void
{
    auto hasher = Botan::HashFunction::create_or_throw("SHA-3(256)");
    constexpr auto prefix = ".onion checksum"sv;
    hasher->update(
        reinterpret_cast<const std::uint8_t*>(prefix.data()), prefix.size());
    hasher->update(
        reinterpret_cast<const std::uint8_t*>(key.data()), key.size());
    hasher->update(static_cast<std::uint8_t>(onion3_version_));
    const auto digest = hasher->final();
    auto name = std::string{key};
    name.push_back(static_cast<char>(digest[0]));
    name.push_back(static_cast<char>(digest[1]));
    name.push_back(static_cast<char>(onion3_version_));
    base32(name, out);
}

// The bytes as characters, each byte outside printable ASCII (and the
// backslash) as \xNN, so that bytes from outside never reach a log raw.
auto escaped(ReadView bytes, std::pmr::string& out) noexcept(false) -> void
{
    constexpr auto hex = "0123456789abcdef"sv;

    for (const auto c : bytes) {
        const auto byte = static_cast<std::uint8_t>(c);

        if ((0x20U <= byte) && (0x7EU >= byte) && ('\\' != c)) {
            out.push_back(c);
        } else {
            out.append("\\x"sv);
            out.push_back(hex[byte >> 4U]);
            out.push_back(hex[byte & 0x0FU]);
        }
    }
}

auto size_error(
    std::size_t expected,
    std::string_view what,
    Transport kind,
    std::size_t actual) noexcept(false) -> void
{
    throw std::runtime_error{
        "expected "s + std::to_string(expected) + " bytes for " +
        std::string{what} + " " + std::string{print(kind)} + " but have " +
        std::to_string(actual)};
}
}  // namespace

AddressPrivate::AddressPrivate(
    const api::Crypto& crypto,
    const api::Factory& factory,
    VersionNumber version,
    Protocol protocol,
    Transport network,
    Transport subtype,
    ReadView key,
    ReadView bytes,
    std::uint16_t port,
    lumvex::blockchain::Type chain,
    Time lastConnected,
    const ServiceSet& services,
    bool incoming,
    ReadView cookie,
    allocator_type alloc) noexcept(false)
    : internal::Address(alloc)
    , crypto_(crypto)
    , version_(version)
    , id_(calculate_id(
          factory,
          version,
          protocol,
          network,
          subtype,
          key,
          bytes,
          port,
          chain,
          alloc))
    , protocol_(protocol)
    , network_(network)
    , subtype_(subtype)
    , key_(key, alloc)
    , bytes_(bytes, alloc)
    , port_(port)
    , chain_(chain)
    , previous_last_connected_(lastConnected)
    , previous_services_(services)
    , cookie_(cookie, alloc)
    , incoming_(incoming)
    , last_connected_(lastConnected)
    , services_(services)
{
    validate(network_, subtype_, key_, bytes_, incoming_);
}

AddressPrivate::AddressPrivate(
    const AddressPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Address(rhs, alloc)
    , crypto_(rhs.crypto_)
    , version_(rhs.version_)
    , id_(rhs.id_, alloc)
    , protocol_(rhs.protocol_)
    , network_(rhs.network_)
    , subtype_(rhs.subtype_)
    , key_(rhs.key_, alloc)
    , bytes_(rhs.bytes_, alloc)
    , port_(rhs.port_)
    , chain_(rhs.chain_)
    , previous_last_connected_(rhs.previous_last_connected_)
    , previous_services_(rhs.previous_services_)
    , cookie_(rhs.cookie_, alloc)
    , incoming_(rhs.incoming_)
    , last_connected_(rhs.last_connected_)
    , services_(rhs.services_)
{
}

auto AddressPrivate::AddService(Service service) noexcept -> void
{
    services_.emplace(service);
}

auto AddressPrivate::Bytes() const noexcept -> base::ByteArray
{
    return base::ByteArray{ReadView{bytes_}};
}

auto AddressPrivate::calculate_id(
    const api::Factory& factory,
    VersionNumber version,
    Protocol protocol,
    Transport network,
    Transport subtype,
    ReadView key,
    ReadView bytes,
    std::uint16_t port,
    lumvex::blockchain::Type chain,
    allocator_type alloc) noexcept(false) -> base::Identifier
{
    auto record = protobuf::BlockchainPeerAddress{};
    record.set_version(version);
    record.set_protocol(static_cast<std::uint32_t>(protocol));
    record.set_network(static_cast<std::uint32_t>(network));
    record.set_chain(static_cast<std::uint32_t>(chain));

    if (false == bytes.empty()) {
        record.set_address(bytes.data(), bytes.size());
    }

    record.set_port(port);
    record.set_time(0);
    record.set_subtype(static_cast<std::uint32_t>(subtype));

    if (false == key.empty()) { record.set_key(key.data(), key.size()); }

    return factory.Internal().IdentifierFromPreimage(record, alloc);
}

auto AddressPrivate::Chain() const noexcept -> lumvex::blockchain::Type
{
    return chain_;
}

auto AddressPrivate::clone(allocator_type alloc) const noexcept(false)
    -> internal::Address*
{
    return util::pmr::construct<AddressPrivate>(alloc, *this, alloc);
}

auto AddressPrivate::Cookie() const noexcept -> ReadView
{
    return cookie_;
}

auto AddressPrivate::display(Transport kind, std::pmr::string& out) const
    noexcept(false) -> bool
{
    switch (kind) {
    case Transport::ipv4:
    case Transport::ipv6:
    case Transport::cjdns: {
        if (const auto text = ip_text(bytes_); text.has_value()) {
            out.append(*text);
        } else {
            out.append("invalid address"sv);
        }
    } break;
    case Transport::onion2: {
        base32(bytes_, out);
        out.append(".onion"sv);
    } break;
    case Transport::onion3: {
        onion3(bytes_, out);
        out.append(".onion"sv);
    } break;
    case Transport::eep: {
        auto text = std::string{};

        if (false ==
            crypto_.Encode().Base64Encode(bytes_, util::writer(text))) {
            throw std::runtime_error{"unable to encode eep address"};
        }

        // The encoder breaks lines and ends with a NUL and a line feed;
        // the name is the Base64 characters alone.
        std::copy_if(
            text.begin(), text.end(), std::back_inserter(out),
            [](char c) { return (0x20 < c) && (0x7F > c); });
        out.append(".i2p"sv);
    } break;
    default: {
        return false;
    }
    }

    return true;
}

auto AddressPrivate::Display(allocator_type alloc) const noexcept(false)
    -> std::pmr::string
{
    auto out = std::pmr::string{alloc};

    if (Transport::zmq == network_) {
        if (Transport::zmq == subtype_) {
            escaped(bytes_, out);

            if (incoming_) { return out; }
        } else if (false == display(subtype_, out)) {
            out.append("invalid address subtype"sv);
        }
    } else if (false == display(network_, out)) {
        out.append("invalid address type"sv);
    }

    out.push_back(':');
    out.append(std::to_string(port_));

    return out;
}

auto AddressPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto AddressPrivate::ID() const noexcept -> const base::Identifier&
{
    return id_;
}

auto AddressPrivate::Incoming() const noexcept -> bool
{
    return incoming_;
}

auto AddressPrivate::Key() const noexcept -> ReadView
{
    return key_;
}

auto AddressPrivate::LastConnected() const noexcept -> Time
{
    return last_connected_;
}

auto AddressPrivate::Port() const noexcept -> std::uint16_t
{
    return port_;
}

auto AddressPrivate::PreviousLastConnected() const noexcept -> Time
{
    return previous_last_connected_;
}

auto AddressPrivate::PreviousServices() const noexcept -> ServiceSet
{
    return previous_services_;
}

auto AddressPrivate::RemoveService(Service service) noexcept -> void
{
    services_.erase(service);
}

auto AddressPrivate::Serialize(protobuf::BlockchainPeerAddress& out) const
    noexcept(false) -> bool
{
    const auto seconds = util::seconds_since_epoch_unsigned(last_connected_);

    if (false == seconds.has_value()) {
        util::LogError()(LVX_LOC)(
            "a last-connected time before the epoch has no record form")
            .Flush();

        return false;
    }

    out.set_version(version_);
    out.set_protocol(static_cast<std::uint32_t>(protocol_));
    out.set_network(static_cast<std::uint32_t>(network_));
    out.set_chain(static_cast<std::uint32_t>(chain_));

    if (false == bytes_.empty()) {
        out.set_address(bytes_.data(), bytes_.size());
    }

    out.set_port(port_);
    out.set_time(*seconds);

    for (const auto service : services_) {
        out.add_service(static_cast<std::uint32_t>(service));
    }

    out.set_subtype(static_cast<std::uint32_t>(subtype_));

    if (false == key_.empty()) { out.set_key(key_.data(), key_.size()); }

    out.set_id(id_.AsBase58(crypto_));

    return true;
}

auto AddressPrivate::Serialize(zeromq::Message& out) const noexcept -> bool
{
    try {
        auto record = protobuf::BlockchainPeerAddress{};

        if (false == Serialize(record)) { return false; }

        return protobuf::write(record, out.AppendBytes());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto AddressPrivate::Serialize(Writer&& out) const noexcept -> bool
{
    try {
        auto record = protobuf::BlockchainPeerAddress{};

        if (false == Serialize(record)) { return false; }

        return protobuf::write(record, std::move(out));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto AddressPrivate::Services() const noexcept -> ServiceSet
{
    return services_;
}

auto AddressPrivate::SetIncoming(bool value) noexcept -> void
{
    incoming_ = value;
}

auto AddressPrivate::SetLastConnected(Time time) noexcept -> void
{
    last_connected_ = time;
}

auto AddressPrivate::SetServices(const ServiceSet& services) noexcept -> void
{
    services_ = services;
}

auto AddressPrivate::Style() const noexcept -> Protocol
{
    return protocol_;
}

auto AddressPrivate::Subtype() const noexcept -> Transport
{
    return subtype_;
}

auto AddressPrivate::Type() const noexcept -> Transport
{
    return network_;
}

auto AddressPrivate::validate(
    Transport network,
    Transport subtype,
    ReadView key,
    ReadView bytes,
    bool incoming) noexcept(false) -> void
{
    const auto check = [&](Transport kind, std::string_view what) {
        const auto expected = expected_address_size(kind);

        if (expected.has_value() && (*expected != bytes.size())) {
            size_error(*expected, what, kind, bytes.size());
        }
    };

    switch (network) {
    case Transport::ipv4:
    case Transport::ipv6:
    case Transport::onion2:
    case Transport::onion3:
    case Transport::eep:
    case Transport::cjdns: {
        check(network, "type"sv);
    } break;
    case Transport::zmq: {
        switch (subtype) {
        case Transport::ipv4:
        case Transport::ipv6: {
            if ((false == incoming) && (curve_key_size_ != key.size())) {
                throw std::runtime_error{
                    "expected "s + std::to_string(curve_key_size_) +
                    " bytes for CurveZMQ key but have " +
                    std::to_string(key.size())};
            }

            check(subtype, "subtype"sv);
        } break;
        case Transport::onion2:
        case Transport::onion3:
        case Transport::eep:
        case Transport::cjdns: {
            check(subtype, "subtype"sv);
        } break;
        case Transport::zmq: {
        } break;
        case Transport::invalid:
        default: {
            throw std::runtime_error{"unhandled subtype"};
        }
        }
    } break;
    case Transport::invalid:
    default: {
        throw std::runtime_error{"unhandled type"};
    }
    }
}

AddressPrivate::~AddressPrivate() = default;
}  // namespace lumvex::network::blockchain
