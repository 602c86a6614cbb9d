#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"

namespace lumvex::protobuf
{
class Ciphertext;
}  // namespace lumvex::protobuf

namespace lumvex::crypto
{
class EnvelopePrivate final : public Envelope
{
public:
    using Algorithm = asymmetric::Algorithm;
    using DHKeys = std::map<Algorithm, std::vector<asymmetric::Key>>;
    using SessionKey = std::tuple<std::uint32_t, Algorithm, symmetric::Key>;
    using SessionKeys = std::vector<SessionKey>;
    // Per nym, per authority's primary credential: the algorithm chosen.
    using Solution =
        std::map<base::Identifier, std::map<base::Identifier, Algorithm>>;
    using Requirements = std::vector<identity::NymKeys>;

    // The algorithms an envelope can be sealed with, ascending; and per total
    // weight the first set of them with that weight.
    static auto Supported() noexcept -> const std::vector<Algorithm>&;
    static auto Solutions() noexcept
        -> const std::map<unsigned, std::vector<Algorithm>>&;

    auto Armored(lumvex::Armored& output) const noexcept -> bool final;
    auto Open(
        const identity::Nym& nym,
        Writer&& plaintext,
        const PasswordPrompt& reason) const noexcept -> bool final;
    auto Serialize(Writer&& output) const noexcept -> bool final;
    auto Serialize(protobuf::Envelope& output) const noexcept -> bool final;
    auto Seal(
        const Recipients& recipients,
        ReadView plaintext,
        const PasswordPrompt& reason) noexcept -> bool final;
    auto Seal(
        const identity::Nym& recipient,
        ReadView plaintext,
        const PasswordPrompt& reason) noexcept -> bool final;

    [[nodiscard]] auto clone() const noexcept
        -> std::unique_ptr<Envelope> final;

    explicit EnvelopePrivate(const api::Session& api) noexcept;
    EnvelopePrivate(
        const api::Session& api,
        const protobuf::Envelope& record) noexcept(false);
    EnvelopePrivate(const EnvelopePrivate& rhs) noexcept;
    EnvelopePrivate(EnvelopePrivate&&) = delete;
    auto operator=(const EnvelopePrivate&) -> EnvelopePrivate& = delete;
    auto operator=(EnvelopePrivate&&) -> EnvelopePrivate& = delete;

    ~EnvelopePrivate() final;

private:
    const api::Session& api_;
    VersionNumber version_;
    DHKeys dh_keys_;
    SessionKeys session_keys_;
    std::unique_ptr<protobuf::Ciphertext> ciphertext_;

    static auto find_solution(
        const std::vector<const identity::Nym*>& nyms,
        Solution& solution) noexcept -> const std::vector<Algorithm>*;
    static auto test_solution(
        const std::vector<Algorithm>& candidate,
        const Requirements& requirements,
        Solution& solution) noexcept -> bool;

    auto attach_session_keys(
        const identity::Nym& nym,
        const Solution& solution,
        const PasswordPrompt& prompt,
        const symmetric::Key& sessionKey,
        const PasswordPrompt& reason) noexcept -> bool;
    auto empty() noexcept -> void;
    auto make_dh_key(Algorithm type, const PasswordPrompt& reason) noexcept
        -> bool;
    auto raise_version(VersionNumber version) noexcept -> void;
    auto seal(
        const std::vector<const identity::Nym*>& nyms,
        ReadView plaintext,
        const PasswordPrompt& reason) noexcept -> bool;
    auto unlock_session_key(
        const identity::Nym& nym,
        PasswordPrompt& prompt) const noexcept(false) -> const symmetric::Key&;
};
}  // namespace lumvex::crypto
