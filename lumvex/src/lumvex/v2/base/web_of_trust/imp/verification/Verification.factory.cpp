// The makers of verifications: each catches what building throws, logs it
// and gives the blank verification.

#include <exception>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/protobuf/Verification.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/VerificationPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::factory
{
namespace
{
using Imp = base::web_of_trust::VerificationPrivate;
using Pointer = util::pmr::unique_ptr<wot::internal::Verification>;

auto check_verifier(const identity::Nym& verifier) noexcept(false) -> void
{
    if (false == verifier.IsValid()) {
        throw std::runtime_error{"failed to load verifier nym"};
    }
}

auto blank(util::alloc::Default alloc) noexcept -> Pointer
{
    return wot::internal::Verification::Blank(alloc);
}

// The Verification version a VerificationItem of that version needs.
auto verification_version(wot::VersionNumber item) noexcept(false)
    -> wot::VersionNumber
{
    return protobuf::syntax::minimum_parent_version(
        protobuf::syntax::VerificationAllowedVerificationItem(), item,
        "Verification", "VerificationItem");
}

template <typename Make>
auto build(util::alloc::Default alloc, Make make) noexcept -> Pointer
{
    try {
        return make();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blank(alloc);
    }
}

auto finish(util::pmr::unique_ptr<Imp> out) noexcept(false) -> Pointer
{
    if (false == out->Validate()) {
        throw std::runtime_error{"invalid verification"};
    }

    return out;
}
}  // namespace

auto Verification(
    const api::Session& api,
    const identity::Nym& verifier,
    const PasswordPrompt& reason,
    const wot::ClaimID& claim,
    wot::verification::Type value,
    wot::Time start,
    wot::Time end,
    std::span<const wot::VerificationID> superscedes,
    util::alloc::Strategy alloc) noexcept -> Pointer
{
    return build(alloc.result, [&]() -> Pointer {
        check_verifier(verifier);
        const auto itemVersion = protobuf::syntax::highest_defined_version(
            protobuf::syntax::VerificationItemAllowedIdentifier(),
            "VerificationItem");
        const auto version = verification_version(itemVersion);
        auto item = verification_item(
            api, claim, verifier, reason, value, start, end, itemVersion,
            superscedes, alloc);
        auto out = util::pmr::unique_ptr<Imp>{util::pmr::construct<Imp>(
            alloc.result, api, verifier, version, std::move(item),
            alloc.result)};

        if (false == out->Finish(reason)) {
            throw std::runtime_error{"failed to sign verification"};
        }

        return out;
    });
}

auto Verification(
    const api::Session& api,
    const identity::Nym& verifier,
    const protobuf::Verification& record,
    util::alloc::Strategy alloc) noexcept -> Pointer
{
    return build(alloc.result, [&]() -> Pointer {
        check_verifier(verifier);
        const auto stored = api.Internal().SessionFactory().NymID(
            record.verifier(), alloc.work);

        if (stored != verifier.ID()) {
            throw std::runtime_error{"failed to load verifier nym"};
        }

        return finish(util::pmr::unique_ptr<Imp>{util::pmr::construct<Imp>(
            alloc.result, api, verifier, record.version(), record.item(),
            alloc.result)});
    });
}

auto Verification(
    const api::Session& api,
    const identity::Nym& verifier,
    const protobuf::VerificationItem& item,
    util::alloc::Strategy alloc) noexcept -> Pointer
{
    return build(alloc.result, [&]() -> Pointer {
        check_verifier(verifier);

        return finish(util::pmr::unique_ptr<Imp>{util::pmr::construct<Imp>(
            alloc.result, api, verifier, verification_version(item.version()),
            item, alloc.result)});
    });
}
}  // namespace lumvex::factory
