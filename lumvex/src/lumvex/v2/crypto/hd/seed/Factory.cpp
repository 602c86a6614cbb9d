#include "lumvex/v2/crypto/hd/seed/Factory.hpp"

#include <lumvex/protobuf/Seed.pb.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Soft.internal.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"

namespace lumvex::crypto::hd::seed
{
namespace
{
// Stored times are whole seconds; microsecond ticks hold about 292,000
// years of them.
auto from_seconds(std::uint64_t value) noexcept -> std::optional<util::Time>
{
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    using std::chrono::seconds;
    constexpr auto limit = static_cast<std::uint64_t>(
        duration_cast<seconds>(microseconds::max()).count());

    if (value > limit) { return std::nullopt; }

    return util::Time{
        duration_cast<microseconds>(seconds{static_cast<std::int64_t>(value)})};
}
}  // namespace

// The identifier of a seed: a hash of its entropy, its style and, for
// BIP-39 seeds, its language; the words and passphrase never enter it.
auto seed_id(
    const api::Session& api,
    const base::Secret& entropy,
    Style style,
    Language language) noexcept(false) -> base::identifier::HDSeed
{
    auto preimage = base::ByteArray{entropy.Bytes()};
    preimage.Concatenate(&style, 1);

    if (Style::BIP39 == style) { preimage.Concatenate(&language, 1); }

    return api.Internal().SessionFactory().SeedIDFromPreimage(preimage.Bytes());
}
}  // namespace lumvex::crypto::hd::seed

namespace lumvex::factory
{
using namespace crypto::hd::seed;

auto SoftwareSeed(
    const api::Session& api,
    const base::Secret& entropy,
    util::Time created,
    std::string_view description,
    bool isDefault,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<crypto::hd::internal::Seed>
{
    auto id = seed_id(api, entropy, Style::BIP32, Language::none);
    auto encrypted = protobuf::Ciphertext{};
    Soft::encrypt(
        api, entropy, nullptr, nullptr, encrypted, nullptr, nullptr, reason);

    return std::allocate_shared<Soft>(
        std::pmr::polymorphic_allocator<Soft>{alloc.result}, api, Style::BIP32,
        Language::none, created, std::move(id),
        Secrets{entropy, std::nullopt, std::nullopt}, std::move(encrypted),
        std::nullopt, std::nullopt, description, isDefault);
}

auto SoftwareSeed(
    const api::Session& api,
    const protobuf::Seed& record,
    std::string_view description,
    bool isDefault,
    util::alloc::Strategy& alloc) noexcept(false)
    -> std::shared_ptr<crypto::hd::internal::Seed>
{
    if (false == protobuf::check<protobuf::Seed>(util::LogError(), record)) {
        throw std::invalid_argument{"invalid serialized seed"};
    }

    const auto created = from_seconds(record.created_time());

    if (false == created.has_value()) {
        throw std::invalid_argument{"invalid serialized seed"};
    }

    auto id = api.Internal().SessionFactory().SeedID(record.id());

    if (id.empty()) { throw std::invalid_argument{"invalid serialized seed"}; }

    auto words = std::optional<protobuf::Ciphertext>{};
    auto passphrase = std::optional<protobuf::Ciphertext>{};

    if (record.has_words()) { words.emplace(record.words()); }

    if (record.has_passphrase()) { passphrase.emplace(record.passphrase()); }

    return std::allocate_shared<Soft>(
        std::pmr::polymorphic_allocator<Soft>{alloc.result},
        protobuf::translate(record.type()), protobuf::translate(record.lang()),
        *created, std::move(id), record.raw(), std::move(words),
        std::move(passphrase), record.version(), record.index(), description,
        isDefault);
}
}  // namespace lumvex::factory
