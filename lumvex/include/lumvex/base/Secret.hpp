#pragma once

// Passwords, seeds and key material. The implementation and the bytes live
// in the secure memory resource (locked pages, wiped when released). In text
// mode the stored bytes are the text and one terminating zero byte, so the
// storage can go to interfaces that want a C string; size() excludes it.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/base/Data.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::base
{
class SecretPrivate;

class Secret
    : virtual public Data
    , virtual public util::alloc::Aware
{
public:
    enum class Mode : std::uint8_t
    {
        Text = 0,
        Bytes = 1,
    };

    // Bytes mode with no bytes, or text mode holding only the terminator.
    static auto Blank(Mode mode) noexcept(false) -> Secret;

    auto AsHex() const -> std::string final;
    auto AsHex(util::alloc::Default alloc) const -> std::pmr::string final;
    auto Bytes() const noexcept -> ReadView final;
    auto data() const -> const void* final;
    auto empty() const -> bool final;
    auto Extract(const std::size_t amount, Data& output, const std::size_t pos)
        const -> bool final;
    auto Extract(std::uint8_t& output, const std::size_t pos) const
        -> bool final;
    auto Extract(std::uint16_t& output, const std::size_t pos) const
        -> bool final;
    auto Extract(std::uint32_t& output, const std::size_t pos) const
        -> bool final;
    auto Extract(std::uint64_t& output, const std::size_t pos) const
        -> bool final;
    // The whole storage, including the terminator of a text secret.
    auto get() const -> std::span<const std::byte> final;
    auto IsNull() const -> bool final;
    // Text mode: the text's length, without the terminator.
    auto size() const -> std::size_t final;

    // Each Assign switches to bytes mode.
    auto Assign(const Data& source) -> bool final;
    auto Assign(ReadView source) -> bool final;
    auto Assign(const void* data, const std::size_t size) -> bool final;
    // Text mode keeps its terminator through the next five operations: the
    // result is a (possibly empty) text.
    auto clear() noexcept -> void final;
    auto Concatenate(ReadView) -> bool final;
    auto Concatenate(const void* data, const std::size_t size) -> bool final;
    auto data() -> void* final;
    auto get() -> std::span<std::byte> final;
    auto DecodeHex(std::string_view hex) -> bool final;
    auto Randomize(const std::size_t size) -> bool final;
    auto resize(const std::size_t size) -> bool final;
    auto WriteInto() noexcept(false) -> Writer final;

    // Switches to text mode and stores the text and a terminator.
    auto AssignText(ReadView source) noexcept(false) -> bool;
    // A Writer that switches the secret to mode when it reserves.
    auto WriteInto(Mode mode) noexcept(false) -> Writer;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    auto swap(Secret& rhs) noexcept -> void;

    // Adopts imp; a null imp is an assertion failure.
    explicit Secret(util::pmr::unique_ptr<SecretPrivate> imp) noexcept;
    Secret(const Secret& rhs) noexcept(false);
    // The source is left without an implementation: it may only be
    // destroyed or assigned to.
    Secret(Secret&& rhs) noexcept;
    auto operator=(const Secret& rhs) noexcept(false) -> Secret&;
    auto operator=(Secret&& rhs) noexcept -> Secret&;

    ~Secret() override;

private:
    util::pmr::unique_ptr<SecretPrivate> imp_{};
};
}  // namespace lumvex::base

namespace lumvex::factory
{
// Bytes mode, size zero bytes.
auto Secret(std::size_t size) noexcept(false) -> base::Secret;
// mode_bytes true: bytes mode with a copy of the bytes; false: text mode, the
// bytes followed by a terminator (the input need not be terminated).
auto Secret(ReadView bytes, bool mode_bytes) noexcept(false) -> base::Secret;
}  // namespace lumvex::factory
