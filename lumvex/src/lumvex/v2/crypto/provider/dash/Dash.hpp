#pragma once

#include <optional>

#include "lumvex/v2/crypto/Hasher.internal.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/v2/crypto/sph/sph.hpp"

namespace lumvex::crypto::provider
{
// Offers X11 as a streaming hash.
class Dash final : public HashPrivate
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto Hasher(HashType type) const noexcept
        -> hasher::Streaming final;
    [[nodiscard]] auto Name() const noexcept -> std::string_view final
    {
        return "dash";
    }
    [[nodiscard]] auto SupportedStreamingHash() const noexcept
        -> List<HashType> final;

    explicit Dash(allocator_type alloc) noexcept;
    ~Dash() final = default;
};
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto::provider::dash
{
// BLAKE-512 over the input, then ten more 512-bit stages each over the
// previous 64-byte digest; the result is the first 32 bytes of the last.
class X11 final : public hasher::internal::Streaming
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<hasher::internal::Streaming> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto operator()(ReadView input) noexcept -> bool final;
    auto operator()(Writer&& output) noexcept -> bool final;
    auto Reset(std::optional<ReadView> key) noexcept -> bool final;

    explicit X11(allocator_type alloc) noexcept;
    X11(const X11& rhs, allocator_type alloc) noexcept;
    ~X11() final = default;

    // The 32-byte X11 digest of everything absorbed, leaving the hasher idle.
    auto Finish(unsigned char* out32) noexcept -> void;

private:
    // Empty when no input has been taken since the last result or reset.
    std::optional<sph::blake512_context> blake_{};
};
}  // namespace lumvex::crypto::provider::dash
