#include "lumvex/blockchain/crypto/Types.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Logger.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
template <typename Enum, std::size_t N>
using Names = std::array<std::pair<Enum, std::string_view>, N>;

// Each table is sorted by value and holds value 0.
constexpr auto address_styles_ = Names<AddressStyle, 7>{{
    {AddressStyle::Unknown, "Unknown"},
    {AddressStyle::P2PKH, "P2PKH"},
    {AddressStyle::P2SH, "P2SH"},
    {AddressStyle::P2WPKH, "P2WPKH"},
    {AddressStyle::P2WSH, "P2WSH"},
    {AddressStyle::P2TR, "P2TR"},
    {AddressStyle::Ethereum, "Ethereum"},
}};
constexpr auto hd_protocols_ = Names<HDProtocol, 5>{{
    {HDProtocol::Invalid, "invalid"},
    {HDProtocol::BIP32, "BIP-32"},
    {HDProtocol::BIP44, "BIP-44"},
    {HDProtocol::BIP49, "BIP-49"},
    {HDProtocol::BIP84, "BIP-84"},
}};
constexpr auto subaccount_types_ = Names<SubaccountType, 5>{{
    {SubaccountType::Invalid, "invalid"},
    {SubaccountType::HD, "HD"},
    {SubaccountType::PaymentCode, "payment code"},
    {SubaccountType::Imported, "single key"},
    {SubaccountType::Notification, "payment code notification"},
}};
constexpr auto subchains_ = Names<Subchain, 10>{{
    {Subchain::Invalid, "invalid"},
    {Subchain::Internal, "internal"},
    {Subchain::External, "external"},
    {Subchain::Incoming, "incoming"},
    {Subchain::Outgoing, "outgoing"},
    {Subchain::NotificationV3, "version 3"},
    {Subchain::NotificationV1, "version 1"},
    {Subchain::NotificationV2, "version 2"},
    {Subchain::NotificationV4, "version 4"},
    {Subchain::None, "none"},
}};

template <typename Enum, std::size_t N>
constexpr auto lookup(const Names<Enum, N>& names, Enum value) noexcept
    -> std::string_view
{
    const auto* i = std::lower_bound(
        names.begin(), names.end(), value,
        [](const auto& row, auto key) { return row.first < key; });

    if ((names.end() != i) && (i->first == value)) { return i->second; }

    return names.front().second;
}

auto append_le32(std::uint32_t value, std::string& out) noexcept -> void
{
    for (auto i = 0u; i < 4u; ++i) {
        out.push_back(static_cast<char>((value >> (8u * i)) & 0xffu));
    }
}

auto le32(std::string_view bytes) noexcept -> std::uint32_t
{
    auto out = std::uint32_t{0};

    for (auto i = 0u; i < 4u; ++i) {
        out |= std::uint32_t{static_cast<unsigned char>(bytes[i])} << (8u * i);
    }

    return out;
}

auto read_le32(const network::zeromq::Frame& frame) noexcept(false)
    -> std::uint32_t
{
    const auto bytes = frame.Bytes();

    if (4u != bytes.size()) {
        throw std::runtime_error{
            "Invalid frame size: " + std::to_string(bytes.size()) +
            " expected: 4"};
    }

    return le32(bytes);
}
}  // namespace

auto base_chain(const Target& target) noexcept -> blockchain::Type
{
    if (const auto* chain = std::get_if<blockchain::Type>(&target)) {
        return *chain;
    }

    return std::get<blockchain::token::Descriptor>(target).host_;
}

auto deserialize(std::span<const network::zeromq::Frame> frames) noexcept(false)
    -> Target
{
    if (3u != frames.size()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto chain = static_cast<blockchain::Type>(read_le32(frames[0]));
    const auto id = frames[2].Bytes();

    if (32u == id.size()) {
        auto out = blockchain::token::Descriptor{};
        out.host_ = chain;
        out.type_ = static_cast<blockchain::token::Type>(read_le32(frames[1]));
        std::copy(
            id.begin(), id.end(), reinterpret_cast<char*>(out.id_.data()));

        return out;
    }

    return chain;
}

auto is_notification(Subchain value) noexcept -> bool
{
    switch (value) {
    case Subchain::NotificationV1:
    case Subchain::NotificationV2:
    case Subchain::NotificationV3:
    case Subchain::NotificationV4: {
        return true;
    }
    case Subchain::Invalid:
    case Subchain::Internal:
    case Subchain::External:
    case Subchain::Incoming:
    case Subchain::Outgoing:
    case Subchain::None: {
        return false;
    }
    }

    return false;
}

auto print(AddressStyle value) noexcept -> std::string_view
{
    return lookup(address_styles_, value);
}

auto print(HDProtocol value) noexcept -> std::string_view
{
    return lookup(hd_protocols_, value);
}

auto print(SubaccountType value) noexcept -> std::string_view
{
    return lookup(subaccount_types_, value);
}

auto print(Subchain value) noexcept -> std::string_view
{
    return lookup(subchains_, value);
}

auto serialize(const Target& target, std::string& out) noexcept -> void
{
    append_le32(static_cast<std::uint32_t>(base_chain(target)), out);

    if (const auto* token =
            std::get_if<blockchain::token::Descriptor>(&target)) {
        append_le32(static_cast<std::uint32_t>(token->type_), out);
        out.append(
            reinterpret_cast<const char*>(token->id_.data()),
            token->id_.size());
    }
}

auto serialize(const Target& target, network::zeromq::Message& out) noexcept
    -> void
{
    auto chain = std::string{};
    append_le32(static_cast<std::uint32_t>(base_chain(target)), chain);
    out.AddFrame(chain.data(), chain.size());

    if (const auto* token =
            std::get_if<blockchain::token::Descriptor>(&target)) {
        auto type = std::string{};
        append_le32(static_cast<std::uint32_t>(token->type_), type);
        out.AddFrame(type.data(), type.size());
        out.AddFrame(token->id_.data(), token->id_.size());
    } else {
        out.AddFrame();
        out.AddFrame();
    }
}
}  // namespace lumvex::blockchain::crypto
