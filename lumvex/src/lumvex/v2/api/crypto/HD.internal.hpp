#pragma once

#include <cstdint>
#include <memory>

#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::api::crypto::internal
{
// The implementation interface; the bare class is a working null object.
class HD : public util::pmr::Allocated
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<HD>;
    [[nodiscard]] virtual auto SerializePrivate(
        std::uint32_t version,
        std::uint8_t depth,
        std::uint32_t parent,
        std::uint32_t index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept -> bool;
    [[nodiscard]] virtual auto SerializePublic(
        std::uint32_t version,
        std::uint8_t depth,
        std::uint32_t parent,
        std::uint32_t index,
        ReadView chaincode,
        ReadView key,
        Writer&& out) const noexcept -> bool;
    // Hands over the object factory once it exists.
    virtual auto Init(
        const std::shared_ptr<const api::internal::Factory>& factory) noexcept
        -> void;

    explicit HD(allocator_type alloc) noexcept;
    HD(const HD&) = delete;
    HD(HD&&) = delete;
    auto operator=(const HD&) -> HD& = delete;
    auto operator=(HD&&) -> HD& = delete;
    ~HD() override = default;
};
}  // namespace lumvex::api::crypto::internal

namespace lumvex::factory
{
// Bound to crypto, which must outlive the result; no factory until Init.
auto HDApi(const api::Crypto& crypto, util::alloc::Strategy& alloc) noexcept
    -> util::pmr::unique_ptr<api::crypto::internal::HD>;
}  // namespace lumvex::factory
