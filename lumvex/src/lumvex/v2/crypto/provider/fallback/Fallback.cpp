#include "lumvex/v2/crypto/provider/fallback/Fallback.hpp"

#include <array>
#include <limits>
#include <stdexcept>
#include <string>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/fallback/MurmurHash3.hpp"

namespace lumvex::crypto::provider
{
namespace
{
constexpr std::array<HashType, 1> basic_keyed{HashType::MurmurHash3_32};

auto read_seed(ReadView key) noexcept(false) -> std::uint32_t
{
    if (4 != key.size()) { throw std::runtime_error{"invalid key size"}; }
    std::uint32_t seed{};
    for (int i = 3; i >= 0; --i) {
        seed = (seed << 8) |
               static_cast<unsigned char>(key[static_cast<std::size_t>(i)]);
    }
    return seed;
}
}  // namespace

class FallbackPrivate final : public HashPrivate
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    [[nodiscard]] auto HasherBasic(HashType type, ReadView key, std::size_t)
        const noexcept -> hasher::Basic final
    {
        try {
            if (HashType::MurmurHash3_32 != type) {
                throw std::runtime_error{
                    "hash type " + std::string{print(type)} +
                    " not supported by this provider"};
            }
            const auto system = util::alloc::Default{util::alloc::System()};
            return hasher::Basic{
                hasher::internal::make<
                    hasher::internal::Basic, fallback::Murmur3>(system, key),
                system};
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();
            return Hash::HasherBasic(type, key, 0);
        }
    }

    [[nodiscard]] auto SupportedBasicKeyedHash() const noexcept
        -> List<HashType> final
    {
        return basic_keyed;
    }

    explicit FallbackPrivate(allocator_type alloc) noexcept
        : Provider(std::move(alloc))
    {
    }
    ~FallbackPrivate() final = default;
};

Fallback::Fallback(allocator_type alloc) noexcept
    : Provider(alloc)
    , imp_(util::pmr::construct<FallbackPrivate>(alloc, alloc))
{
}

Fallback::~Fallback() = default;

auto Fallback::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Fallback::Hasher(HashType type) const noexcept -> hasher::Streaming
{
    return imp_->Hasher(type);
}

auto Fallback::HasherBasic(HashType type, ReadView key, std::size_t size)
    const noexcept -> hasher::Basic
{
    return imp_->HasherBasic(type, key, size);
}

auto Fallback::SupportedBasicHash() const noexcept -> List<HashType>
{
    return imp_->SupportedBasicHash();
}

auto Fallback::SupportedBasicKeyedHash() const noexcept -> List<HashType>
{
    return imp_->SupportedBasicKeyedHash();
}

auto Fallback::SupportedStreamingHash() const noexcept -> List<HashType>
{
    return imp_->SupportedStreamingHash();
}

auto Fallback::SupportedStreamingKeyedHash() const noexcept -> List<HashType>
{
    return imp_->SupportedStreamingKeyedHash();
}
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::provider::fallback
{
Murmur3::Murmur3(ReadView key, allocator_type alloc) noexcept(false)
    : Basic(std::move(alloc))
    , seed_(read_seed(key))
{
}

Murmur3::Murmur3(std::uint32_t seed, allocator_type alloc) noexcept
    : Basic(std::move(alloc))
    , seed_(seed)
{
}

auto Murmur3::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<hasher::internal::Basic>
{
    return util::pmr::unique_ptr<hasher::internal::Basic>{
        util::pmr::construct<Murmur3>(alloc, seed_, alloc)};
}

auto Murmur3::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Murmur3::operator()(ReadView input, Writer&& output) noexcept -> bool
{
    try {
        if (input.size() >
            static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            throw std::out_of_range{"input too large"};
        }
        auto buffer = output.ReserveOrThrow(4);
        MurmurHash3_x86_32(
            input.data(), static_cast<int>(input.size()), seed_, buffer.data());
        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

auto Murmur3::Reset(std::optional<ReadView> key) noexcept -> bool
{
    seed_ = 0;
    if (!key.has_value()) { return true; }
    try {
        seed_ = read_seed(*key);
        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}
}  // namespace lumvex::crypto::provider::fallback

namespace lumvex::factory
{
auto FallbackProvider(util::alloc::Strategy& alloc) noexcept -> CryptoProvider
{
    return CryptoProvider{util::pmr::construct<crypto::provider::Fallback>(
        alloc.result, alloc.result)};
}

auto OpenSSLProvider(util::alloc::Strategy&) noexcept -> CryptoProvider
{
    return {};
}
}  // namespace lumvex::factory
