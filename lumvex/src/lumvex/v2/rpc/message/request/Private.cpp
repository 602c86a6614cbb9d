#include "lumvex/v2/rpc/message/request/Private.hpp"

#include "lumvex/protobuf/RPCSendPayment.pb.h"
#include "lumvex/util/Writer.hpp"

namespace lumvex::rpc::message::request
{
namespace
{
auto payment(const protobuf::RPCCommand& in) noexcept
    -> const protobuf::RPCSendPayment&
{
    return in.sendpayment();
}
}  // namespace

SendPaymentPrivate::SendPaymentPrivate(
    VersionNumber version,
    int session,
    std::string_view source,
    std::string_view destination,
    base::Amount amount,
    std::string_view recipient,
    std::string_view memo,
    message::Identifiers nyms,
    allocator_type alloc) noexcept(false)
    : Typed(CommandType::send_payment, version, session, nyms, alloc)
    , payment_version_(1U)
    , payment_type_(base::activity::PaymentType::Blockchain)
    , recipient_(recipient, alloc)
    , source_(source, alloc)
    , destination_(destination, alloc)
    , memo_(memo, alloc)
    , amount_(std::move(amount))
{
    check_session();
}

SendPaymentPrivate::SendPaymentPrivate(
    const protobuf::RPCCommand& in,
    allocator_type alloc) noexcept(false)
    : Typed(in, alloc)
    , payment_version_(payment(in).version())
    , payment_type_(protobuf::translate(payment(in).type()))
    , recipient_(payment(in).contact(), alloc)
    , source_(payment(in).sourceaccount(), alloc)
    , destination_(payment(in).destinationaccount(), alloc)
    , memo_(payment(in).memo(), alloc)
    , amount_(factory::AmountFromSerialized(payment(in).amount()))
{
    check_session();
}

SendPaymentPrivate::SendPaymentPrivate(
    const SendPaymentPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : Typed(rhs, alloc)
    , payment_version_(rhs.payment_version_)
    , payment_type_(rhs.payment_type_)
    , recipient_(rhs.recipient_, alloc)
    , source_(rhs.source_, alloc)
    , destination_(rhs.destination_, alloc)
    , memo_(rhs.memo_, alloc)
    , amount_(rhs.amount_)
{
}

SendPaymentPrivate::SendPaymentPrivate(allocator_type alloc) noexcept(false)
    : Typed(CommandType::send_payment, 0U, -1, message::Identifiers{}, alloc)
    , payment_version_(1U)
    , payment_type_(base::activity::PaymentType::Error)
    , recipient_(alloc)
    , source_(alloc)
    , destination_(alloc)
    , memo_(alloc)
    , amount_()
{
}

auto SendPaymentPrivate::Serialize(protobuf::RPCCommand& out) const
    noexcept(false) -> bool
{
    RequestPrivate::Serialize(out);
    auto& payment = *out.mutable_sendpayment();
    payment.set_version(payment_version_);
    payment.set_type(base::activity::translate(payment_type_));

    if (false == recipient_.empty()) {
        payment.set_contact(recipient_.data(), recipient_.size());
    }

    if (false == source_.empty()) {
        payment.set_sourceaccount(source_.data(), source_.size());
    }

    if (false == destination_.empty()) {
        payment.set_destinationaccount(
            destination_.data(), destination_.size());
    }

    if (false == memo_.empty()) {
        payment.set_memo(memo_.data(), memo_.size());
    }

    return amount_.Serialize(util::writer(payment.mutable_amount()));
}

SendPaymentPrivate::~SendPaymentPrivate() = default;
}  // namespace lumvex::rpc::message::request
