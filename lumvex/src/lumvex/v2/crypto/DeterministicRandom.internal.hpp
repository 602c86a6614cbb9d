#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/crypto/DeterministicRandom.hpp"

namespace lumvex
{
using ReadView = std::string_view;
}  // namespace lumvex

namespace lumvex::crypto::provider
{
class StreamCipher;
}  // namespace lumvex::crypto::provider

namespace lumvex::crypto
{
// The blank generator: not valid, filling throws.
class DeterministicRandomPrivate : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<DeterministicRandomPrivate>;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<DeterministicRandomPrivate>;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool
    {
        return false;
    }
    virtual auto operator()(std::span<std::byte> output) noexcept(false)
        -> void;

    explicit DeterministicRandomPrivate(allocator_type alloc) noexcept;
    DeterministicRandomPrivate(const DeterministicRandomPrivate&) = delete;
    DeterministicRandomPrivate(DeterministicRandomPrivate&&) = delete;
    auto operator=(const DeterministicRandomPrivate&)
        -> DeterministicRandomPrivate& = delete;
    auto operator=(DeterministicRandomPrivate&&)
        -> DeterministicRandomPrivate& = delete;
    ~DeterministicRandomPrivate() override = default;
};

// Hands out the cipher's keystream for key and nonce from byte 0. The cipher
// must outlive the generator.
class DeterministicRandom::Stateless final : public DeterministicRandomPrivate
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<DeterministicRandomPrivate> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    auto operator()(std::span<std::byte> output) noexcept(false) -> void final;

    // Fetches block 0 at once, so a key or nonce of the wrong size throws here.
    Stateless(
        const provider::StreamCipher& cipher,
        ReadView key,
        ReadView nonce,
        allocator_type alloc) noexcept(false);
    Stateless(const Stateless& rhs, allocator_type alloc) noexcept(false);
    Stateless(const Stateless&) = delete;
    Stateless(Stateless&&) = delete;
    auto operator=(const Stateless&) -> Stateless& = delete;
    auto operator=(Stateless&&) -> Stateless& = delete;
    ~Stateless() final = default;

private:
    const provider::StreamCipher& cipher_;
    std::pmr::vector<std::byte> key_;
    std::pmr::vector<std::byte> nonce_;
    std::size_t block_size_{};
    // Holds keystream block counter_ - 1.
    std::pmr::vector<std::byte> block_;
    std::uint64_t counter_{0};
    std::size_t position_{0};

    static auto view(const std::pmr::vector<std::byte>& bytes) noexcept
        -> ReadView;
    auto fetch() noexcept(false) -> void;
};
}  // namespace lumvex::crypto
