#include "lumvex/api/crypto/HD.hpp"

#include <array>
#include <stdexcept>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/HD.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::api::crypto::internal
{
HD::HD(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto HD::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HD::clone(allocator_type alloc) const noexcept -> util::pmr::unique_ptr<HD>
{
    return util::pmr::unique_ptr<HD>{util::pmr::construct<HD>(alloc, alloc)};
}

auto HD::Init(const std::shared_ptr<const api::internal::Factory>&) noexcept
    -> void
{
}

auto HD::SerializePrivate(
    std::uint32_t,
    std::uint8_t,
    std::uint32_t,
    std::uint32_t,
    ReadView,
    ReadView,
    Writer&&) const noexcept -> bool
{
    return false;
}

auto HD::SerializePublic(
    std::uint32_t,
    std::uint8_t,
    std::uint32_t,
    std::uint32_t,
    ReadView,
    ReadView,
    Writer&&) const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api::crypto
{
namespace
{
class HDPrivate final : public internal::HD
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<internal::HD> final
    {
        return util::pmr::unique_ptr<internal::HD>{
            util::pmr::construct<HDPrivate>(alloc, crypto_, factory_, alloc)};
    }
    auto Init(
        const std::shared_ptr<const api::internal::Factory>& factory) noexcept
        -> void final
    {
        util::Expects(nullptr != factory);
        factory_ = factory;
    }

    [[nodiscard]] auto SerializePrivate(
        std::uint32_t version,
        std::uint8_t depth,
        std::uint32_t parent,
        std::uint32_t index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept -> bool final
    {
        try {
            if (key.empty()) { throw std::runtime_error{"missing key"}; }

            if (key.size() > 32) {
                return serialize(
                    version, depth, parent, index, chaincode, key,
                    std::move(out));
            }

            // Short keys are written after one zero byte.
            auto padded = factory::Secret(1);
            padded.Concatenate(key);

            return serialize(
                version, depth, parent, index, chaincode, padded.Bytes(),
                std::move(out));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }
    [[nodiscard]] auto SerializePublic(
        std::uint32_t version,
        std::uint8_t depth,
        std::uint32_t parent,
        std::uint32_t index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept -> bool final
    {
        try {
            return serialize(
                version, depth, parent, index, chaincode, key, std::move(out));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }

    HDPrivate(
        const api::Crypto& crypto,
        std::weak_ptr<const api::internal::Factory> factory,
        allocator_type alloc) noexcept
        : internal::HD(std::move(alloc))
        , crypto_(crypto)
        , factory_(std::move(factory))
    {
    }
    ~HDPrivate() final = default;

private:
    // The owning crypto service, through which the encoding front end is
    // reached.
    const api::Crypto& crypto_;
    // Held weakly so this front end never keeps the factory alive.
    std::weak_ptr<const api::internal::Factory> factory_;

    // Throws for a missing chain code or key.
    auto serialize(
        std::uint32_t version,
        std::uint8_t depth,
        std::uint32_t parent,
        std::uint32_t index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept(false) -> bool
    {
        if (chaincode.empty()) {
            throw std::runtime_error{"missing chain code"};
        }

        if (key.empty()) { throw std::runtime_error{"missing key"}; }

        // The key may be private: the whole payload is kept as a secret.
        auto payload = factory::Secret(0);
        const auto be32 = [&](std::uint32_t value) {
            const auto bytes = std::array<std::uint8_t, 4>{
                static_cast<std::uint8_t>(value >> 24),
                static_cast<std::uint8_t>(value >> 16),
                static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value)};
            payload.Concatenate(bytes.data(), bytes.size());
        };
        be32(version);
        payload.Concatenate(&depth, sizeof(depth));
        be32(parent);
        be32(index);
        payload.Concatenate(chaincode);
        payload.Concatenate(key);

        return crypto_.Encode().Base58CheckEncode(
            payload.Bytes(), std::move(out));
    }
};

}  // namespace

HD::HD(util::pmr::unique_ptr<internal::HD> imp, allocator_type alloc) noexcept
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

HD::~HD() = default;

auto HD::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HD::SerializePrivate(
    std::uint32_t version,
    std::uint8_t depth,
    std::uint32_t parent,
    std::uint32_t index,
    ReadView chaincode,
    ReadView key,
    Writer&& out) const noexcept -> bool
{
    return imp_->SerializePrivate(
        version, depth, parent, index, chaincode, key, std::move(out));
}

auto HD::SerializePublic(
    std::uint32_t version,
    std::uint8_t depth,
    std::uint32_t parent,
    std::uint32_t index,
    ReadView chaincode,
    ReadView key,
    Writer&& out) const noexcept -> bool
{
    return imp_->SerializePublic(
        version, depth, parent, index, chaincode, key, std::move(out));
}
}  // namespace lumvex::api::crypto

namespace lumvex::factory
{
auto HDApi(const api::Crypto& crypto, util::alloc::Strategy& alloc) noexcept
    -> util::pmr::unique_ptr<api::crypto::internal::HD>
{
    return util::pmr::unique_ptr<api::crypto::internal::HD>{
        util::pmr::construct<api::crypto::HDPrivate>(
            alloc.result, crypto, std::weak_ptr<const api::internal::Factory>{},
            alloc.result)};
}
}  // namespace lumvex::factory
