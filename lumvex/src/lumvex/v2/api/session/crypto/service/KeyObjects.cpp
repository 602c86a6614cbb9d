#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Envelope.pb.h>
#include <lumvex/protobuf/PaymentCode.pb.h>

#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/v2/api/session/KeyObjects.hpp"
#include "lumvex/v2/api/session/crypto/service/Factory.hpp"
#include "lumvex/v2/api/session/crypto/service/Keys.hpp"
#include "lumvex/v2/base/paymentcode/Session.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
using Objects = api::session::internal::KeyObjects;

auto blank_key(util::alloc::Strategy& alloc) noexcept
    -> lumvex::crypto::asymmetric::Key
{
    return {lumvex::crypto::asymmetric::Key::Null(), alloc.result};
}

constexpr auto objects_ = Objects{
    &lumvex::crypto::asymmetric::key::EllipticCurve::DefaultVersion,
    &blank_key,
    &AsymmetricKey,
    &AsymmetricKey,
    &AsymmetricKey,
    &AsymmetricPubkey,
    &Keypair,
    &Keypair,
    &Envelope,
    &Envelope,
    &Envelope,
    &Envelope,
    &lumvex::factory::PaymentCode,
    &lumvex::factory::PaymentCode,
    &lumvex::factory::PaymentCodeFromProtobuf,
    &lumvex::factory::PaymentCode,
    &lumvex::factory::PaymentCode,
    &lumvex::factory::NymIDFromPaymentCode,
};
}  // namespace

auto InstallKeyObjects() noexcept -> void
{
    api::session::internal::key_objects_.store(&objects_);
}
}  // namespace lumvex::api::session::crypto
