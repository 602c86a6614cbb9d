#include "lumvex/v2/api/crypto/Config.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "lumvex/api/Settings.hpp"
#include "lumvex/util/Expects.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::api::crypto
{
class ConfigPrivate final : public internal::Config
{
public:
    [[nodiscard]] auto IterationCount() const noexcept -> std::int32_t final
    {
        return values_[0];
    }
    [[nodiscard]] auto SymmetricSaltSize() const noexcept -> std::int32_t final
    {
        return values_[1];
    }
    [[nodiscard]] auto SymmetricKeySize() const noexcept -> std::int32_t final
    {
        return values_[2];
    }
    [[nodiscard]] auto SymmetricKeySizeMax() const noexcept
        -> std::int32_t final
    {
        return values_[3];
    }
    [[nodiscard]] auto SymmetricIvSize() const noexcept -> std::int32_t final
    {
        return values_[4];
    }
    [[nodiscard]] auto SymmetricBufferSize() const noexcept
        -> std::int32_t final
    {
        return values_[5];
    }
    [[nodiscard]] auto PublicKeysize() const noexcept -> std::int32_t final
    {
        return values_[6];
    }
    [[nodiscard]] auto PublicKeysizeMax() const noexcept -> std::int32_t final
    {
        return values_[7];
    }

    explicit ConfigPrivate(const api::Settings& settings) noexcept
        : settings_(settings)
    {
        struct Entry
        {
            const char* key;
            std::int64_t fallback;
            // A stored value outside 1 to 2^31 - 1 is refused and the
            // default used instead.
            bool positive;
        };
        static constexpr std::array<Entry, 8> entries{{
            {"iteration_count", 65535, true},
            {"symmetric_salt_size", 8, false},
            {"symmetric_key_size", 32, false},
            {"symmetric_key_size_max", 64, false},
            {"symmetric_iv_size", 32, false},
            {"symmetric_buffer_size", 4096, false},
            {"public_keysize", 128, false},
            {"public_keysize_max", 512, false},
        }};
        constexpr auto max =
            std::int64_t{std::numeric_limits<std::int32_t>::max()};
        const auto section = lvx::String::Factory("crypto");
        const auto& store = settings_.Internal();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            util::Expects(std::string_view{entries[i].key}.size() >= 3U);
            std::int64_t value{};
            bool is_new{false};
            store.CheckSetLong(
                section, lvx::String::Factory(entries[i].key),
                entries[i].fallback, value, is_new);

            if (entries[i].positive && ((1 > value) || (max < value))) {
                // The file is left as it is: the user may correct it.
                util::LogError()(LVX_LOC)("the crypto setting ")(
                    entries[i].key)(" of ")(value)(" is outside 1 to ")(
                    max)(", so the default of ")(entries[i].fallback)(
                    " is used")
                    .Flush();
                value = entries[i].fallback;
            }

            // Other values beyond 32 bits are truncated, as the stored form
            // is 32-bit.
            values_[i] = static_cast<std::int32_t>(value);
        }
        (void)settings_.Save();
    }
    ~ConfigPrivate() final = default;

private:
    const api::Settings& settings_;
    std::array<std::int32_t, 8> values_{};
};
}  // namespace lumvex::api::crypto

namespace lumvex::factory
{
auto CryptoConfig(const api::Settings& settings)
    -> std::unique_ptr<api::crypto::Config>
{
    return std::make_unique<api::crypto::ConfigPrivate>(settings);
}
}  // namespace lumvex::factory
