#pragma once

// The editor of one nym's claims. While it lives it holds its owner's
// per-nym lock, so a second editor of the same nym waits; every change acts
// on the shared nym at once, and the owner's save step runs once, when the
// editor is released (Release or destruction).

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/identity/Nym.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class Identifier;
}  // namespace lumvex::base

namespace lumvex::base::web_of_trust
{
class Claim;
}  // namespace lumvex::base::web_of_trust

namespace lumvex::identity::internal
{
class Nym;
}  // namespace lumvex::identity::internal

namespace lumvex
{
class NymData
{
public:
    using Lock = std::unique_lock<std::mutex>;
    // The owner's save step; it is given the held lock and must leave it
    // held.
    using LockedSave = std::function<void(NymData*, Lock&)>;

    auto AddClaim(
        const base::web_of_trust::Claim& claim,
        const PasswordPrompt& reason) -> bool;
    // The unit definition id as Base58 text; false, with an error line,
    // for text that is no id.
    auto AddContract(
        std::string_view id,
        contract::unittype::UnitType type,
        bool primary,
        bool active,
        const PasswordPrompt& reason) -> bool;
    auto AddEmail(
        std::string_view value,
        bool primary,
        bool active,
        const PasswordPrompt& reason) -> bool;
    // The payment code as Base58 text; false, with an error line, for text
    // that is no code.
    auto AddPaymentCode(
        std::string_view code,
        contract::unittype::UnitType type,
        bool primary,
        bool active,
        const PasswordPrompt& reason) -> bool;
    auto AddPhoneNumber(
        std::string_view value,
        bool primary,
        bool active,
        const PasswordPrompt& reason) -> bool;
    // The notary id as Base58 text; false, with an error line, for empty
    // text.
    auto AddPreferredLVServer(
        std::string_view id,
        bool primary,
        const PasswordPrompt& reason) -> bool;
    auto AddSocialMediaProfile(
        std::string_view value,
        base::web_of_trust::claim::Type type,
        bool primary,
        bool active,
        const PasswordPrompt& reason) -> bool;
    auto DeleteClaim(const base::Identifier& id, const PasswordPrompt& reason)
        -> bool;
    [[nodiscard]] auto Nym() const -> const identity::Nym&;
    [[nodiscard]] auto nym() -> identity::Nym&;
    // Saves once and lets the owner's lock go; repeating it does nothing.
    auto Release() -> void;
    auto SetScope(
        base::web_of_trust::claim::Type type,
        std::string_view name,
        bool primary,
        const PasswordPrompt& reason) -> bool;
    // The scope type of the nym's claims.
    [[nodiscard]] auto Type() const -> base::web_of_trust::claim::Type;

    // Locks mutex (waiting for it) and keeps it until release; nym must not
    // be null.
    NymData(
        const api::Session& api,
        std::mutex& mutex,
        const std::shared_ptr<identity::internal::Nym>& nym,
        LockedSave save);
    NymData() = delete;
    NymData(const NymData&) = delete;
    NymData(NymData&& rhs) noexcept;
    auto operator=(const NymData&) -> NymData& = delete;
    auto operator=(NymData&&) -> NymData& = delete;

    ~NymData();

private:
    const api::Session& api_;
    std::unique_ptr<Lock> lock_;
    std::unique_ptr<LockedSave> save_;
    identity::Nym nym_;

    auto nym_internal() -> identity::internal::Nym&;
};
}  // namespace lumvex
