#include "lumvex/v2/base/web_of_trust/imp/verification/VerificationPrivate.hpp"

#include <exception>
#include <string>
#include <utility>

#include "lumvex/identity/Nym.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/Verification.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Verification.hpp"

namespace lumvex::base::web_of_trust
{
namespace
{
auto signatures_of(
    const protobuf::VerificationItem& item,
    util::alloc::Default alloc)
    -> base::internal::Signable<base::Identifier>::Signatures
{
    auto out = base::internal::Signable<base::Identifier>::Signatures{alloc};
    out.emplace_back(std::make_shared<protobuf::Signature>(item.sig()));

    return out;
}

auto item_of(
    const api::Session& api,
    const identity::Nym& signer,
    const protobuf::VerificationItem& item,
    util::alloc::Default alloc) noexcept(false) -> verification::Item
{
    auto strategy = util::alloc::Strategy{alloc, alloc};

    return factory::verification_item(api, signer.ID(), item, strategy);
}
}  // namespace

VerificationPrivate::VerificationPrivate(
    const api::Session& api,
    const identity::Nym& signer,
    VersionNumber version,
    verification::Item item,
    allocator_type alloc) noexcept(false)
    : internal::Verification(alloc)
    , Base(api, signer, version, {}, {})
    , item_(std::move(item), alloc)
{
    first_time_init();
}

VerificationPrivate::VerificationPrivate(
    const api::Session& api,
    const identity::Nym& signer,
    VersionNumber version,
    const protobuf::VerificationItem& item,
    allocator_type alloc) noexcept(false)
    : internal::Verification(alloc)
    , Base(
          api,
          signer,
          version,
          {},
          {},
          api.Internal().SessionFactory().Identifier(item.id()),
          signatures_of(item, alloc))
    , item_(item_of(api, signer, item, alloc), alloc)
{
    init_serialized();
}

VerificationPrivate::VerificationPrivate(
    const VerificationPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Verification(alloc)
    , Base(rhs)
    , item_(rhs.item_, alloc)
{
}

auto VerificationPrivate::calculate_id() const noexcept(false)
    -> base::Identifier
{
    return CalculateID(
        api_, Signer().ID(), item_.Claim(), Version(), item_.Value(),
        item_.Begin(), item_.End(), item_.Superscedes(), {});
}

auto VerificationPrivate::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::Verification>
{
    return util::pmr::unique_ptr<internal::Verification>{
        util::pmr::construct<VerificationPrivate>(alloc, *this, alloc)};
}

auto VerificationPrivate::final_form() const noexcept(false)
    -> protobuf::Verification
{
    auto out = make_signing_preimage(
        ID(), Signer().ID(), item_.Claim(), Version(), item_.Value(),
        item_.Begin(), item_.End(), item_.Superscedes());
    const auto sigs = signatures();

    if ((false == sigs.empty()) && sigs.front()) {
        *out.mutable_item()->mutable_sig() = *sigs.front();
    }

    return out;
}

auto VerificationPrivate::Finish(const PasswordPrompt& reason) noexcept -> bool
{
    try {
        return update_signature(reason) && validate();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto VerificationPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto VerificationPrivate::ID() const noexcept -> const VerificationID&
{
    return Base::ID();
}

auto VerificationPrivate::Serialize(Writer&& out) const noexcept -> bool
{
    try {
        return serialize(final_form(), std::move(out));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto VerificationPrivate::Serialize(protobuf::Verification& out) const
    noexcept(false) -> void
{
    out = final_form();
}

auto VerificationPrivate::update_signature(
    const PasswordPrompt& reason) noexcept(false) -> bool
{
    if (false == Base::update_signature(reason)) { return false; }

    try {
        auto sigs = Signatures{get_allocator()};
        sigs.emplace_back(std::make_shared<protobuf::Signature>(Sign(
            Signer(), reason, ID(), item_.Claim(), Version(), item_.Value(),
            item_.Begin(), item_.End(), item_.Superscedes())));
        add_signatures(std::move(sigs));

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto VerificationPrivate::validate() const noexcept -> bool
{
    try {
        return check();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto VerificationPrivate::check() const noexcept(false) -> bool
{
    if (calculate_id() != ID()) {
        util::LogError()(LVX_LOC)("id mismatch").Flush();

        return false;
    }

    if (false == protobuf::syntax::check<protobuf::Verification>(
                     util::LogError(), final_form())) {
        util::LogError()(LVX_LOC)("invalid syntax").Flush();

        return false;
    }

    const auto sigs = signatures();

    if (sigs.empty()) {
        util::LogError()(LVX_LOC)("missing signature").Flush();

        return false;
    }

    if (false == static_cast<bool>(sigs.front())) {
        util::LogError()(LVX_LOC)("null signature").Flush();

        return false;
    }

    if (false == verify_signature(*sigs.front())) {
        util::LogError()(LVX_LOC)("invalid signature").Flush();

        return false;
    }

    return true;
}

auto VerificationPrivate::Verifier() const noexcept
    -> const base::identifier::Nym&
{
    return Signer().ID();
}

auto VerificationPrivate::verify_signature(
    const protobuf::Signature& signature) const noexcept(false) -> bool
{
    if (false == Base::verify_signature(signature)) { return false; }

    auto form = make_signing_preimage(
        ID(), Signer().ID(), item_.Claim(), Version(), item_.Value(),
        item_.Begin(), item_.End(), item_.Superscedes());
    auto& sig = *form.mutable_item()->mutable_sig();
    sig = signature;

    return Signer().Internal().Verify(form, sig);
}

VerificationPrivate::~VerificationPrivate() = default;
}  // namespace lumvex::base::web_of_trust
