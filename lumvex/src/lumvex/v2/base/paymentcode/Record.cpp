#include "lumvex/v2/base/paymentcode/Record.hpp"

#include <lumvex/protobuf/PaymentCode.pb.h>

#include <string>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentCode.hpp"

namespace lumvex::base::paymentcode
{
auto SerializePublic(
    Version version,
    ReadView key,
    ReadView chaincode,
    std::optional<bool> bitmessage,
    std::optional<std::uint8_t> bitmessageVersion,
    std::optional<std::uint8_t> bitmessageStream,
    protobuf::PaymentCode& out) noexcept -> void
{
    constexpr auto ed25519 = Version{5};
    out.set_version(version);
    out.set_key(key.data(), key.size());

    if (ed25519 == version) {
        out.clear_chaincode();
        out.clear_bitmessage();
        out.clear_bitmessageversion();
        out.clear_bitmessagestream();

        return;
    }

    out.set_chaincode(chaincode.data(), chaincode.size());
    out.set_bitmessageversion(bitmessageVersion.value_or(0));
    out.set_bitmessagestream(bitmessageStream.value_or(0));

    if (bitmessage.value_or(false)) {
        out.set_bitmessage(true);
    } else {
        out.clear_bitmessage();
    }
}

auto CheckRecord(const protobuf::PaymentCode& record) noexcept -> bool
{
    return protobuf::check(util::LogTrace(), record);
}
}  // namespace lumvex::base::paymentcode
