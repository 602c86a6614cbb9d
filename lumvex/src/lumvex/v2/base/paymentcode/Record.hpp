#pragma once

// The record form of a payment code (protobuf::PaymentCode).

#include <cstdint>
#include <optional>
#include <string_view>

#include "lumvex/v2/base/paymentcode/Preimage.hpp"

namespace lumvex::protobuf
{
class PaymentCode;
}  // namespace lumvex::protobuf

namespace lumvex::base::paymentcode
{
// Writes version and key; for versions 1 to 4 also the chain code, the
// bitmessage version and stream (0 when unknown) and the bitmessage flag
// only when it is known and true. Version 5 clears the chain code and the
// three bitmessage fields. Other fields of out stay as they are.
auto SerializePublic(
    Version version,
    ReadView key,
    ReadView chaincode,
    std::optional<bool> bitmessage,
    std::optional<std::uint8_t> bitmessageVersion,
    std::optional<std::uint8_t> bitmessageStream,
    protobuf::PaymentCode& out) noexcept -> void;

// Whether the record passes the payment code rules; what fails is logged at
// trace level.
auto CheckRecord(const protobuf::PaymentCode& record) noexcept -> bool;
}  // namespace lumvex::base::paymentcode
