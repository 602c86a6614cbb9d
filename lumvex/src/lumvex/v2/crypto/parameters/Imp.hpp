#pragma once

// The implementation of crypto parameters: every field, the built-in tables
// and the copy that keeps the payment-code view on the copy's own storage.

#include <boost/unordered/unordered_flat_map.hpp>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/v2/crypto/parameters/Keypair.hpp"
#include "lumvex/v2/crypto/parameters/Parameters.internal.hpp"

namespace boost::json
{
class object;
}  // namespace boost::json

namespace lumvex::crypto
{
class Parameters::Imp final : public internal::Parameters
{
public:
    template <typename Key, typename Value>
    using FlatMap = boost::unordered_flat_map<
        Key,
        Value,
        boost::hash<Key>,
        std::equal_to<Key>,
        std::pmr::polymorphic_allocator<std::pair<const Key, Value>>>;
    using ChainList = std::pmr::vector<blockchain::Type>;
    // Sorted by version, one entry per version.
    using VersionMap = std::pmr::vector<std::pair<std::uint32_t, ChainList>>;
    using VersionIndex = std::pmr::vector<PaymentCodeVersion>;

    // The nym record version new nyms get.
    static constexpr std::uint32_t default_nym_version_{6};
    static constexpr auto default_chains_v3_ =
        std::array<blockchain::Type, 1>{blockchain::Type::Bitcoin};

    // Throws std::invalid_argument "key assignments not defined for <type>"
    // for a type without a row.
    static auto DefaultKeys(ParameterType type) noexcept(false)
        -> KeyAssignments;
    // An empty input gives DefaultPaymentCodesV3(). A version listed twice
    // gets both chain lists one after the other.
    static auto copy(PaymentCodeVersions input) noexcept(false) -> VersionMap;
    static auto index(const VersionMap& versions) noexcept(false)
        -> VersionIndex;

    ParameterType type_;
    identity::CredentialType credential_;
    identity::SourceType source_;
    identity::SourceProofType proof_;
    FlatMap<asymmetric::Algorithm, hd::Algorithm> hd_;
    FlatMap<asymmetric::Role, asymmetric::Algorithm> keys_;
    // Sorted ascending, no duplicates.
    std::pmr::vector<ParameterType> key_credentials_;
    hd::seed::Style seed_style_;
    hd::seed::Language seed_language_;
    hd::seed::Strength seed_strength_;
    std::uint32_t nym_version_;
    std::uint32_t nym_;
    std::uint32_t authority_;
    std::uint32_t credential_index_;
    bool use_auto_index_;
    FlatMap<asymmetric::Algorithm, int> strengths_;
    base::ByteArray dh_params_;
    // Empty until the pair is first reached for change, or copied from
    // parameters that hold one.
    internal::KeypairOwner keypair_;
    std::optional<Claims> claims_;
    std::optional<Verifications> verifications_;
    PaymentCodeMap payment_codes_;
    VersionMap versions_;
    // One entry per versions_ entry, viewing its chains; rebuilt whenever
    // versions_ is built or copied.
    VersionIndex assignments_;
    hd::Seed seed_;

    [[nodiscard]] auto clone() const noexcept(false) -> std::unique_ptr<Imp>;
    [[nodiscard]] auto GetClaims() const noexcept -> const Claims& final;
    [[nodiscard]] auto GetVerifications() const noexcept
        -> const Verifications& final;
    [[nodiscard]] auto Keypair() const noexcept
        -> const asymmetric::Keypair& final;
    [[nodiscard]] auto NymPath(
        asymmetric::Algorithm algorithm,
        util::alloc::Strategy& alloc) const noexcept(false) -> hd::Path final;
    [[nodiscard]] auto PaymentCodes() const noexcept
        -> const PaymentCodeMap& final;

    [[nodiscard]] auto GetClaims() noexcept -> Claims& final;
    [[nodiscard]] auto GetVerifications() noexcept -> Verifications& final;
    auto InitClaims(const Claims& data, util::alloc::Strategy& alloc) noexcept(
        false) -> void final;
    auto InitVerifications(
        const Verifications& data,
        util::alloc::Strategy& alloc) noexcept(false) -> void final;
    [[nodiscard]] auto Keypair() noexcept(false) -> asymmetric::Keypair& final;
    [[nodiscard]] auto PaymentCodes() noexcept -> PaymentCodeMap& final;
    // Logs the replacement at console level.
    auto SetSeed(hd::Seed seed) noexcept -> void;
    auto Seed(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) noexcept(false) -> const hd::Seed&;
    // Writes the JSON form; nothing reaches out unless all of it was built.
    auto ToJson(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc,
        std::ostream& out) noexcept(false) -> void;

    Imp(ParameterType type,
        identity::CredentialType credential,
        identity::SourceType source,
        PaymentCodeVersions paymentCodes,
        HDAlgorithms hd,
        KeyAssignments keys,
        ParameterTypes keyCredentials) noexcept(false);
    // From the "nym_parameters" object of the JSON form.
    Imp(const api::Session& api,
        const boost::json::object& in,
        const PasswordPrompt& reason) noexcept(false);
    Imp(const Imp& rhs) noexcept(false);
    Imp(Imp&&) = delete;
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;

    ~Imp() final;
};
}  // namespace lumvex::crypto
