#pragma once

// What every signed record shares: the session, the signing nym, version,
// terms, a changeable alias, and the identifier with its name and the
// signatures, each set once and read without a lock afterwards. A concrete
// record says how its identifier is calculated, how it is validated and
// serialised and how its signature is made and checked.
//
// A record whose identifier is still to be calculated (constructor forms
// without one) calls first_time_init from its own constructor; a record
// loaded with its identifier calls init_serialized, which checks it against
// the content. Reading the identifier, the name or the signatures before
// they are set, and setting either twice, end the process.
//
// Header only: a record links lumvex_identity and lumvex_api_session, whose
// nym handle and session it uses.

#include <exception>
#include <functional>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <shared_mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/Signable.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/util/DeferredConstruction.hpp"

namespace google::protobuf
{
class MessageLite;
}  // namespace google::protobuf

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::protobuf
{
class Signature;
}  // namespace lumvex::protobuf

namespace lumvex::contract
{
// One signature of a signed record.
using Signature = std::shared_ptr<protobuf::Signature>;
}  // namespace lumvex::contract

namespace lumvex::base::internal
{
template <typename IDType>
class Signable : virtual public base::Signable<IDType>
{
public:
    using Signatures = std::pmr::vector<contract::Signature>;
    // Turns a freshly calculated identifier into the record's name.
    using GetName = std::function<std::pmr::string(const IDType&)>;
    // Selects the first_time_init whose name is the identifier's text form.
    struct SetNameFromID_t
    {
    };
    static constexpr auto SetNameFromID = SetNameFromID_t{};
    // The identifier and the name, set together once.
    using Calculated = std::pair<IDType, std::pmr::string>;

    [[nodiscard]] auto Alias() const noexcept -> std::string override
    {
        auto lock = std::shared_lock{alias_lock_};

        return std::string{alias_.c_str()};
    }
    [[nodiscard]] auto Alias(util::alloc::Strategy alloc) const
        -> std::pmr::string override
    {
        auto lock = std::shared_lock{alias_lock_};

        return std::pmr::string{alias_, alloc.result};
    }
    [[nodiscard]] auto ID() const noexcept -> const IDType& override
    {
        return calculated().first;
    }
    [[nodiscard]] auto Name() const noexcept -> std::string_view override
    {
        return calculated().second;
    }
    [[nodiscard]] auto Signer() const noexcept -> const identity::Nym& override
    {
        return signer_;
    }
    [[nodiscard]] auto Terms() const noexcept -> std::string_view override
    {
        return terms_;
    }
    [[nodiscard]] auto Validate() const noexcept -> bool override
    {
        return validate();
    }
    [[nodiscard]] auto Version() const noexcept -> VersionNumber override
    {
        return version_;
    }

    ~Signable() override = default;

    virtual auto SetAlias(std::string_view alias) noexcept -> bool
    {
        auto lock = std::unique_lock{alias_lock_};
        alias_.assign(alias);

        return true;
    }

protected:
    const api::Session& api_;

    // The identifier of the record's content without its identifier and
    // signature fields; empty when it cannot be calculated.
    [[nodiscard]] virtual auto calculate_id() const -> IDType = 0;
    [[nodiscard]] virtual auto signatures() const noexcept
        -> std::span<const contract::Signature>
    {
        if (false == signatures_.is_set()) { unset(); }

        return signatures_.get();
    }
    [[nodiscard]] virtual auto validate() const noexcept -> bool = 0;
    // The check every signature starts with: the record has a valid signer.
    // Records go on to check signature against the signer's keys.
    [[nodiscard]] virtual auto verify_signature(
        const protobuf::Signature& signature) const -> bool
    {
        static_cast<void>(signature);

        return has_signer();
    }
    // Checks the identifier the record was loaded with against its content;
    // throws std::runtime_error naming both when they differ.
    virtual auto init_serialized() noexcept(false) -> void
    {
        const auto& loaded = ID();
        const auto calculated = calculate_id();

        if (calculated == loaded) { return; }

        const auto& crypto = api_.Crypto();
        auto message = std::string{"Calculated id ("};
        message.append(calculated.AsBase58(crypto))
            .append(") does not match serialized id (")
            .append(loaded.AsBase58(crypto))
            .append(")");

        throw std::runtime_error{message};
    }
    // The check every signing starts with: the record has a valid signer.
    // Records go on to sign and store the signature with add_signatures.
    virtual auto update_signature(const PasswordPrompt& reason) -> bool
    {
        static_cast<void>(reason);

        return has_signer();
    }

    // Stores the signatures; setting them a second time ends the process.
    auto add_signatures(Signatures signatures) noexcept -> void
    {
        if (signatures_.is_set()) { unset(); }

        signatures_.set_value(std::move(signatures));
    }
    // Whether the signatures are set; never waits.
    [[nodiscard]] auto has_signatures() const noexcept -> bool
    {
        return signatures_.is_set();
    }
    [[nodiscard]] auto check_id() const -> bool
    {
        return calculate_id() == ID();
    }
    // Calculates the identifier, with an empty name.
    auto first_time_init() noexcept(false) -> void
    {
        first_time_init(
            GetName{[](const IDType&) -> std::pmr::string { return {}; }});
    }
    // Calculates the identifier, named by its text form.
    auto first_time_init(SetNameFromID_t) noexcept(false) -> void
    {
        first_time_init(GetName{[this](const IDType& id) -> std::pmr::string {
            return id.AsBase58(api_.Crypto(), {});
        }});
    }
    // Calculates the identifier and its name. Throws std::runtime_error when
    // no identifier can be calculated or getName is empty, and passes on
    // what calculate_id or getName throw; the identifier stays unset then.
    // A record whose identifier is already set ends the process.
    auto first_time_init(GetName getName) noexcept(false) -> void
    {
        auto id = calculate_id();

        if (id.empty()) { throw std::runtime_error{"Failed to calculate id"}; }

        if (!getName) { throw std::runtime_error{"invalid name callback"}; }

        auto name = getName(id);
        calculated_.set_value(std::move(id), std::move(name));
    }
    // The record's bytes through the record writer.
    [[nodiscard]] auto serialize(
        const google::protobuf::MessageLite& message,
        Writer&& destination) const noexcept -> bool
    {
        return protobuf::write(message, std::move(destination));
    }

    Signable(
        const api::Session& api,
        identity::Nym nym,
        VersionNumber version,
        std::string_view terms,
        std::string_view alias)
        : Signable(api, std::move(nym), version, terms, alias, Signatures{})
    {
    }
    // An empty signatures list leaves the signatures unset.
    Signable(
        const api::Session& api,
        identity::Nym nym,
        VersionNumber version,
        std::string_view terms,
        std::string_view alias,
        Signatures&& signatures)
        : api_(api)
        , signer_(std::move(nym))
        , version_(version)
        , terms_(terms)
        , alias_lock_()
        , alias_(alias)
        , signatures_()
        , calculated_()
    {
        if (false == signatures.empty()) {
            signatures_.set_value(std::move(signatures));
        }
    }
    // A record loaded with its identifier and name.
    Signable(
        const api::Session& api,
        identity::Nym nym,
        VersionNumber version,
        std::string_view terms,
        std::string_view alias,
        std::string_view name,
        IDType id,
        Signatures&& signatures)
        : Signable(
              api,
              std::move(nym),
              version,
              terms,
              alias,
              std::move(signatures))
    {
        calculated_.set_value(std::move(id), std::pmr::string{name});
    }
    // A record loaded with its identifier, named by its text form.
    Signable(
        const api::Session& api,
        identity::Nym nym,
        VersionNumber version,
        std::string_view terms,
        std::string_view alias,
        IDType id,
        Signatures&& signatures)
        : Signable(
              api,
              std::move(nym),
              version,
              terms,
              alias,
              std::move(signatures))
    {
        auto name = id.AsBase58(api_.Crypto(), {});
        calculated_.set_value(std::move(id), std::move(name));
    }
    // The identifier and signatures are copied when rhs has them now; a copy
    // made earlier stays without them.
    Signable(const Signable& rhs)
        : base::Signable<IDType>()
        , api_(rhs.api_)
        , signer_(rhs.signer_)
        , version_(rhs.version_)
        , terms_(rhs.terms_)
        , alias_lock_()
        , alias_(rhs.Alias(util::alloc::Strategy{}))
        , signatures_(rhs.signatures_)
        , calculated_(rhs.calculated_)
    {
    }
    Signable(Signable&&) = delete;
    auto operator=(const Signable&) -> Signable& = delete;
    auto operator=(Signable&&) -> Signable& = delete;

private:
    const identity::Nym signer_;
    const VersionNumber version_;
    const std::pmr::string terms_;
    mutable std::shared_mutex alias_lock_;  // guards alias_
    std::pmr::string alias_;
    util::DeferredConstruction<Signatures> signatures_;
    util::DeferredConstruction<Calculated> calculated_;

    [[noreturn]] static auto unset() noexcept -> void
    {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    [[nodiscard]] auto calculated() const noexcept -> const Calculated&
    {
        if (false == calculated_.is_set()) { unset(); }

        return calculated_.get();
    }
    [[nodiscard]] auto has_signer() const noexcept -> bool
    {
        if (signer_.IsValid()) { return true; }

        util::LogError()(LVX_LOC)("Missing nym.").Flush();

        return false;
    }
};
}  // namespace lumvex::base::internal
