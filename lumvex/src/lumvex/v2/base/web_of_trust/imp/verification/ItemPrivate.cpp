#include "lumvex/v2/base/web_of_trust/imp/verification/ItemPrivate.hpp"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/Verification.internal.hpp"

namespace lumvex::base::web_of_trust::verification
{
namespace
{
using Routines = web_of_trust::internal::Verification;

// A stored time: whole seconds, never before the epoch.
auto read_time(std::int64_t seconds, std::string_view field) noexcept(false)
    -> Time
{
    const auto out = (0 > seconds) ? std::nullopt
                                   : util::seconds_since_epoch_unsigned(
                                         static_cast<std::uint64_t>(seconds));

    if (false == out.has_value()) {
        throw std::invalid_argument{
            std::string{"invalid "}.append(field).append(" time ").append(
                std::to_string(seconds))};
    }

    return *out;
}
}  // namespace

ItemPrivate::ItemPrivate(
    VersionNumber version,
    const ClaimID& claim,
    Type value,
    Time start,
    Time end,
    std::span<const VerificationID> superscedes,
    allocator_type self) noexcept(false)
    : internal::Item(self)
    , version_(version)
    , claim_(claim, self)
    , value_(value)
    , start_(start)
    , end_(end)
    , superscedes_(self)
    , id_(self)
    , signature_()
{
    superscedes_.reserve(superscedes.size());

    for (const auto& id : superscedes) { superscedes_.emplace_back(id); }
}

ItemPrivate::ItemPrivate(
    const api::Session& api,
    const ClaimID& claim,
    const identity::Nym& signer,
    const PasswordPrompt& reason,
    Type value,
    Time start,
    Time end,
    VersionNumber version,
    std::span<const VerificationID> superscedes,
    util::alloc::Strategy alloc,
    allocator_type self) noexcept(false)
    : ItemPrivate(version, claim, value, start, end, superscedes, self)
{
    id_ = Routines::CalculateID(
        api, signer.ID(), claim_, version_, value_, start_, end_, superscedes_,
        alloc);
    signature_ = Routines::Sign(
        signer, reason, id_, claim_, version_, value_, start_, end_,
        superscedes_);
}

ItemPrivate::ItemPrivate(
    const api::Session& api,
    const base::identifier::Nym& verifier,
    const ClaimID& claim,
    const base::PaymentCode& code,
    const PasswordPrompt& reason,
    Type value,
    Time start,
    Time end,
    VersionNumber version,
    util::alloc::Strategy alloc,
    allocator_type self) noexcept(false)
    : ItemPrivate(version, claim, value, start, end, {}, self)
{
    id_ = Routines::CalculateID(
        api, verifier, claim_, version_, value_, start_, end_, superscedes_,
        alloc);
    signature_ = Routines::Sign(
        verifier, code, reason, id_, claim_, version_, value_, start_, end_,
        superscedes_);
}

ItemPrivate::ItemPrivate(
    const api::Session& api,
    const base::identifier::Nym& verifier,
    const protobuf::VerificationItem& record,
    util::alloc::Strategy alloc,
    allocator_type self) noexcept(false)
    : internal::Item(self)
    , version_(record.version())
    , claim_(api.Internal().SessionFactory().Identifier(record.claim(), self))
    , value_(protobuf::translate(record.kind()))
    , start_(read_time(record.start(), "start"))
    , end_(read_time(record.end(), "end"))
    , superscedes_(self)
    , id_(self)
    , signature_(record.sig())
{
    const auto& factory = api.Internal().SessionFactory();
    superscedes_.reserve(static_cast<std::size_t>(record.superscedes_size()));

    for (const auto& id : record.superscedes()) {
        superscedes_.emplace_back(factory.Identifier(id, self));
    }

    auto calculated = Routines::CalculateID(
        api, verifier, claim_, version_, value_, start_, end_, superscedes_,
        {alloc.work, alloc.work});

    if (record.has_id()) {
        const auto stored = factory.Identifier(record.id(), alloc.work);

        if (stored.Bytes() != calculated.Bytes()) {
            throw std::runtime_error{
                std::string{"serialized verification id "}
                    .append(stored.AsHex())
                    .append(" does not match calculated id ")
                    .append(calculated.AsHex())};
        }

        id_ = stored;
    } else {
        id_ = calculated;
    }
}

ItemPrivate::ItemPrivate(const ItemPrivate& rhs, allocator_type alloc) noexcept(
    false)
    : ItemPrivate(
          rhs.version_,
          rhs.claim_,
          rhs.value_,
          rhs.start_,
          rhs.end_,
          rhs.superscedes_,
          alloc)
{
    id_ = rhs.id_;
    signature_ = rhs.signature_;
}

auto ItemPrivate::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::Item>
{
    return util::pmr::unique_ptr<internal::Item>{
        util::pmr::construct<ItemPrivate>(alloc, *this, alloc)};
}

auto ItemPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ItemPrivate::Serialize(bool withID, protobuf::VerificationItem& record)
    const noexcept(false) -> void
{
    if (withID) {
        sig_form(
            id_, claim_, version_, value_, start_, end_, superscedes_, record);
    } else {
        record = Routines::Serialize(
            claim_, version_, value_, start_, end_, superscedes_);
    }

    *record.mutable_sig() = signature_;
}

auto ItemPrivate::sig_form(
    const VerificationID& id,
    const ClaimID& claim,
    VersionNumber version,
    Type value,
    Time start,
    Time end,
    std::span<const VerificationID> superscedes,
    protobuf::VerificationItem& record) noexcept(false) -> void
{
    record =
        Routines::Serialize(claim, version, value, start, end, superscedes);
    id.Internal().Serialize(*record.mutable_id());
}

auto ItemPrivate::SigningCredential(
    const api::Session& api,
    util::alloc::Strategy alloc) const noexcept(false) -> base::Identifier
{
    return api.Internal().SessionFactory().Identifier(
        signature_.credentialid(), alloc.result);
}

auto ItemPrivate::Verify(
    const base::identifier::Nym& verifier,
    const crypto::asymmetric::Key& key,
    util::alloc::Strategy alloc) const noexcept(false) -> void
{
    Routines::Verify(
        verifier, id_, claim_, version_, value_, start_, end_, superscedes_,
        key, signature_, alloc);
}

ItemPrivate::~ItemPrivate() = default;
}  // namespace lumvex::base::web_of_trust::verification
