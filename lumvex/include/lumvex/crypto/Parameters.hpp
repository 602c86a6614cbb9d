#pragma once

// How a nym and its keys are to be made: the key family of its credentials,
// legacy random keys or keys derived from an HD seed, the nym id source and
// its proof, the algorithm of each key role, the HD algorithm of each key
// algorithm, which credential types get key credentials, a key strength per
// algorithm, the seed settings and seed, the nym, authority and credential
// indices and the payment-code versions to make per chain. A value: copies
// are deep; it is used by one thread at a time.

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/identity/Types.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto::hd
{
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::util::alloc
{
class Strategy;
}  // namespace lumvex::util::alloc

namespace lumvex::crypto::internal
{
class Parameters;
}  // namespace lumvex::crypto::internal

namespace lumvex::crypto
{
class Parameters
{
public:
    class Imp;

    using Chains = std::span<const blockchain::Type>;
    // A payment-code version and the chains to make a code of it for.
    using PaymentCodeVersion = std::pair<std::uint32_t, Chains>;
    using PaymentCodeVersions = std::span<const PaymentCodeVersion>;
    using HDAlgorithm = std::pair<asymmetric::Algorithm, hd::Algorithm>;
    using HDAlgorithms = std::span<const HDAlgorithm>;
    using KeyAssignment = std::pair<asymmetric::Role, asymmetric::Algorithm>;
    using KeyAssignments = std::span<const KeyAssignment>;
    using Strength = std::pair<asymmetric::Algorithm, int>;
    using Strengths = std::span<const Strength>;
    using ParameterTypes = std::span<const ParameterType>;

    // The library defaults; every view lives as long as the process.
    static auto DefaultCredential() noexcept -> identity::CredentialType;
    static auto DefaultHD() noexcept -> HDAlgorithms;
    static auto DefaultKeyCredentials() noexcept -> ParameterTypes;
    static auto DefaultKeyStrengths() noexcept -> Strengths;
    static auto DefaultPaymentCodes() noexcept -> PaymentCodeVersions;
    static auto DefaultPaymentCodesV3() noexcept -> PaymentCodeVersions;
    static auto DefaultSource() noexcept -> identity::SourceType;
    static auto DefaultType() noexcept -> ParameterType;

    // Reads the JSON form WriteJson writes, importing its seed words into
    // the session's seed service. Throws on malformed text, a missing
    // member, a number out of range (std::out_of_range) and a number no
    // enumeration defines (std::bad_optional_access).
    static auto FromJson(
        const api::Session& api,
        std::istream& in,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) noexcept(false) -> Parameters;
    // Parameters of type secp256k1 with HD credentials and a payment-code
    // source, the given key assignments and the library's other defaults.
    static auto Key(KeyAssignments roles) noexcept(false) -> Parameters;
    // Key() with the algorithm for role Unspecified and, when strength is
    // not 0, that algorithm's key strength set to it.
    static auto HDKey(asymmetric::Algorithm algorithm, int strength) noexcept(
        false) -> Parameters;

    [[nodiscard]] auto Authority() const noexcept -> std::uint32_t;
    [[nodiscard]] auto Credential() const noexcept -> std::uint32_t;
    [[nodiscard]] auto CredentialType() const noexcept
        -> identity::CredentialType;
    // The algorithm of role Unspecified, else of role Sign, else invalid.
    [[nodiscard]] auto DefaultKey() const noexcept -> asymmetric::Algorithm;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Parameters&;
    [[nodiscard]] auto Internal() noexcept -> internal::Parameters&;
    // Invalid for a role without an algorithm.
    [[nodiscard]] auto KeyAlgorithm(asymmetric::Role role) const noexcept
        -> asymmetric::Algorithm;
    // Ascending, without duplicates; always holds the parameters' own type.
    [[nodiscard]] auto KeyCredentialTypes() const noexcept -> ParameterTypes;
    // Throws std::out_of_range for an algorithm without a strength.
    [[nodiscard]] auto KeyStrength(asymmetric::Algorithm algorithm) const
        noexcept(false) -> int;
    [[nodiscard]] auto Nym() const noexcept -> std::uint32_t;
    [[nodiscard]] auto NymVersion() const noexcept -> std::uint32_t;
    // Ascending by version; views into this object.
    [[nodiscard]] auto PaymentCodes() const noexcept -> PaymentCodeVersions;
    [[nodiscard]] auto Seed() const noexcept -> const hd::Seed&;
    [[nodiscard]] auto SourceProofType() const noexcept
        -> identity::SourceProofType;
    [[nodiscard]] auto SourceType() const noexcept -> identity::SourceType;
    // Whether nym creation picks the seed's next free nym index.
    [[nodiscard]] auto UseAutoIndex() const noexcept -> bool;

    // A copy of this object with another type: its three key roles from
    // that type's defaults, and for rsa legacy credentials with a public key
    // source. Throws std::invalid_argument as the constructor does.
    [[nodiscard]] auto ChangeType(ParameterType type) const noexcept(false)
        -> Parameters;

    // The three index setters store the index without its top bit.
    auto SetAuthority(std::uint32_t index) noexcept -> void;
    auto SetCredential(std::uint32_t index) noexcept -> void;
    auto SetDHParams(std::string_view text) noexcept(false) -> Parameters&;
    auto SetKeyStrength(asymmetric::Algorithm algorithm, int strength) noexcept(
        false) -> Parameters&;
    // Also turns the automatic index off.
    auto SetNym(std::uint32_t index) noexcept -> void;
    auto SetNymVersion(std::uint32_t version) noexcept -> void;
    auto SetSeed(hd::Seed seed) noexcept -> Parameters&;
    // The stored seed; when it is not valid, the session's default seed
    // (made with the stored seed settings when the session has none) is
    // stored first. A seed the session cannot give is stored and returned
    // as it comes: callers test IsValid().
    auto Seed(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) noexcept(false) -> const hd::Seed&;
    // The JSON form: every member that says how the nym is made and, for HD
    // credentials, the seed settings with the seed's words and passphrase
    // (obtaining the session's default seed first when none is stored).
    // False, after an error line and with nothing written, on failure.
    auto WriteJson(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::ostream& out) noexcept -> bool;
    // The same form as a file readable by its owner only (mode 0600),
    // replacing any file of that name only once the new one is complete;
    // the text passes only through memory that is wiped when freed. False,
    // after an error line, on failure, with the old file left as it was.
    auto WriteJson(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        const std::filesystem::path& file) noexcept -> bool;

    // Throws std::invalid_argument "key assignments not defined for <type>"
    // for a type other than rsa, secp256k1, ed25519, pqc_lattice and
    // djb_ecc. An empty paymentCodes means DefaultPaymentCodesV3(); legacy
    // credentials (always for rsa) make no payment codes. The first pair for
    // an algorithm in hd wins.
    Parameters(
        ParameterType type = DefaultType(),
        identity::CredentialType credential = DefaultCredential(),
        identity::SourceType source = DefaultSource(),
        PaymentCodeVersions paymentCodes = DefaultPaymentCodes(),
        HDAlgorithms hd = DefaultHD(),
        ParameterTypes keyCredentials =
            DefaultKeyCredentials()) noexcept(false);
    // HD credentials with a payment-code source from seed (kept when valid).
    // A negative index leaves the nym index to nym creation; otherwise its
    // low 31 bits are the nym index.
    Parameters(
        hd::Seed seed,
        std::int64_t index,
        PaymentCodeVersions paymentCodes = DefaultPaymentCodes(),
        HDAlgorithms hd = DefaultHD(),
        ParameterType type = DefaultType(),
        ParameterTypes keyCredentials =
            DefaultKeyCredentials()) noexcept(false);
    Parameters(const Parameters& rhs) noexcept(false);
    auto operator=(const Parameters& rhs) noexcept(false) -> Parameters&;
    // Swaps, so that neither object is ever left without an implementation.
    auto operator=(Parameters&& rhs) noexcept -> Parameters&;

    virtual ~Parameters();

private:
    std::unique_ptr<Imp> imp_;

    explicit Parameters(std::unique_ptr<Imp> imp) noexcept;
};
}  // namespace lumvex::crypto
