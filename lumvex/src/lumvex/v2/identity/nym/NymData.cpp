#include "lumvex/NymData.hpp"

#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"

namespace lumvex
{
NymData::NymData(
    const api::Session& api,
    std::mutex& mutex,
    const std::shared_ptr<identity::internal::Nym>& nym,
    LockedSave save)
    : api_(api)
    , lock_(std::make_unique<Lock>(mutex))
    , save_(std::make_unique<LockedSave>(std::move(save)))
    , nym_([&] {
        util::Expects(static_cast<bool>(nym));

        return identity::Nym{nym};
    }())
{
    util::Expects(static_cast<bool>(lock_) && lock_->owns_lock());
    util::Expects(static_cast<bool>(save_) && static_cast<bool>(*save_));
}

NymData::NymData(NymData&& rhs) noexcept
    : api_(rhs.api_)
    , lock_(std::move(rhs.lock_))
    , save_(std::move(rhs.save_))
    , nym_(std::exchange(rhs.nym_, identity::Nym{}))
{
}

auto NymData::AddClaim(
    const base::web_of_trust::Claim& claim,
    const PasswordPrompt& reason) -> bool
{
    return nym_internal().AddClaim(claim, reason);
}

auto NymData::AddContract(
    std::string_view id,
    contract::unittype::UnitType type,
    bool primary,
    bool active,
    const PasswordPrompt& reason) -> bool
{
    const auto unit = api_.Factory().UnitIDFromBase58(id);

    if (unit.empty()) {
        util::LogError()(LVX_LOC)("Invalid instrument definition id.").Flush();

        return false;
    }

    return nym_internal().AddContract(unit, type, reason, primary, active);
}

auto NymData::AddEmail(
    std::string_view value,
    bool primary,
    bool active,
    const PasswordPrompt& reason) -> bool
{
    return nym_internal().AddEmail(value, reason, primary, active);
}

auto NymData::AddPaymentCode(
    std::string_view code,
    contract::unittype::UnitType type,
    bool primary,
    bool active,
    const PasswordPrompt& reason) -> bool
{
    const auto paymentCode = api_.Factory().PaymentCodeFromBase58(code);

    if (false == paymentCode.IsValid()) {
        util::LogError()(LVX_LOC)("Invalid payment code.").Flush();

        return false;
    }

    return nym_internal().AddPaymentCode(
        paymentCode, type, reason, primary, active);
}

auto NymData::AddPhoneNumber(
    std::string_view value,
    bool primary,
    bool active,
    const PasswordPrompt& reason) -> bool
{
    return nym_internal().AddPhoneNumber(value, reason, primary, active);
}

auto NymData::AddPreferredLVServer(
    std::string_view id,
    bool primary,
    const PasswordPrompt& reason) -> bool
{
    if (id.empty()) {
        util::LogError()(LVX_LOC)("Invalid server id.").Flush();

        return false;
    }

    return nym_internal().AddPreferredLVServer(
        api_.Factory().NotaryIDFromBase58(id), reason, primary);
}

auto NymData::AddSocialMediaProfile(
    std::string_view value,
    base::web_of_trust::claim::Type type,
    bool primary,
    bool active,
    const PasswordPrompt& reason) -> bool
{
    return nym_internal().AddSocialMediaProfile(
        value, type, reason, primary, active);
}

auto NymData::DeleteClaim(
    const base::Identifier& id,
    const PasswordPrompt& reason) -> bool
{
    return nym_internal().DeleteClaim(id, reason);
}

auto NymData::Nym() const -> const identity::Nym&
{
    util::Expects(nym_.IsValid());

    return nym_;
}

auto NymData::nym() -> identity::Nym&
{
    util::Expects(nym_.IsValid());

    return nym_;
}

auto NymData::nym_internal() -> identity::internal::Nym&
{
    util::Expects(nym_.IsValid());

    return nym_.Internal();
}

auto NymData::Release() -> void
{
    if (save_) {
        util::Expects(static_cast<bool>(lock_));
        (*save_)(this, *lock_);
        save_.reset();
    }

    if (lock_) {
        lock_->unlock();
        lock_.reset();
    }

    nym_ = identity::Nym{};
}

auto NymData::SetScope(
    base::web_of_trust::claim::Type type,
    std::string_view name,
    bool primary,
    const PasswordPrompt& reason) -> bool
{
    return nym_internal().SetScope(type, name, reason, primary);
}

auto NymData::Type() const -> base::web_of_trust::claim::Type
{
    return Nym().Claims().Scope();
}

NymData::~NymData()
{
    Release();
}
}  // namespace lumvex
