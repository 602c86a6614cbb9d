#pragma once

#include <cstddef>
#include <string_view>

#include "lumvex/base/Secret.hpp"
#include "lumvex/v2/base/ByteArrayPrivate.hpp"

namespace lumvex::base
{
// The storage of a Secret, always on the secure memory resource. In text
// mode the storage holds at least one byte and the last one is zero; every
// operation below keeps that true.
class SecretPrivate final : public ByteArrayPrivate
{
public:
    using ByteArrayPrivate::Assign;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // Text mode: the text's length, without the terminator.
    auto size() const noexcept -> std::size_t final;
    // Switches to bytes mode.
    auto Assign(const void* data, std::size_t size) noexcept(false)
        -> bool final;
    auto WriteInto() noexcept(false) -> Writer final;

    auto AssignText(ReadView text) noexcept(false) -> bool;
    auto WriteInto(Secret::Mode mode) noexcept(false) -> Writer;
    auto Mode() const noexcept -> Secret::Mode { return mode_; }

    // The shared operations, keeping the terminator of a text secret and
    // keeping scratch copies on the secure resource.
    auto clear() noexcept -> void;
    auto Concatenate(const void* data, const std::size_t size) noexcept(false)
        -> bool;
    auto Concatenate(ReadView source) noexcept(false) -> bool;
    auto DecodeHex(std::string_view hex) noexcept(false) -> bool;
    auto Randomize(const std::size_t size) noexcept(false) -> bool;
    auto resize(const std::size_t size) noexcept(false) -> bool;

    // Empty bytes, or the empty text.
    SecretPrivate(Secret::Mode mode, allocator_type alloc) noexcept(false);
    SecretPrivate(const SecretPrivate& rhs, allocator_type alloc) noexcept(
        false);
    SecretPrivate(const SecretPrivate&) = delete;
    SecretPrivate(SecretPrivate&&) = delete;
    auto operator=(const SecretPrivate&) -> SecretPrivate& = delete;
    auto operator=(SecretPrivate&&) -> SecretPrivate& = delete;

    ~SecretPrivate() final;

private:
    Secret::Mode mode_{Secret::Mode::Bytes};

    auto is_text() const noexcept -> bool
    {
        return Secret::Mode::Text == mode_;
    }
    auto append(const void* data, std::size_t size) noexcept(false) -> void;
    auto store(const void* data, std::size_t length) noexcept(false) -> void;
    auto terminate() noexcept(false) -> void;
};
}  // namespace lumvex::base
