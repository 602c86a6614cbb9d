#pragma once

// Handles of one-shot and streaming hashers. A default-built handle is the
// blank hasher: not valid, every run fails, a reset succeeds.

#include <optional>
#include <string_view>

#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
using ReadView = std::string_view;
class WriteBuffer;
class Writer;
}  // namespace lumvex

namespace lumvex::crypto::hasher::internal
{
class Basic;
class Streaming;
}  // namespace lumvex::crypto::hasher::internal

namespace lumvex::crypto::hasher
{
class Basic
{
public:
    using allocator_type = util::alloc::Default;

    // Adopts imp; an implementation on another memory resource is cloned onto
    // alloc. A null imp (or a failed clone) is an assertion failure.
    Basic(
        util::pmr::unique_ptr<internal::Basic> imp,
        allocator_type alloc) noexcept;
    // The blank hasher.
    explicit Basic(allocator_type alloc = {}) noexcept;
    Basic(const Basic& rhs, allocator_type alloc) noexcept;
    Basic(Basic&& rhs) noexcept;
    auto operator=(const Basic&) -> Basic& = delete;
    auto operator=(Basic&& rhs) noexcept -> Basic&;
    ~Basic();

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type
    {
        return alloc_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // Hashes one whole input into out.
    auto operator()(ReadView input, Writer&& output) noexcept -> bool;
    // Hashes one whole input into the front of a plain buffer, without a
    // Writer's callbacks; a buffer shorter than the digest fails as
    // util::preallocated() over it would.
    auto operator()(ReadView input, WriteBuffer output) noexcept -> bool;
    // Starts over, with a new key when one is given.
    auto Reset(std::optional<ReadView> key = std::nullopt) noexcept -> bool;

private:
    allocator_type alloc_;
    util::pmr::unique_ptr<internal::Basic> imp_;
};

class Streaming
{
public:
    using allocator_type = util::alloc::Default;

    Streaming(
        util::pmr::unique_ptr<internal::Streaming> imp,
        allocator_type alloc) noexcept;
    explicit Streaming(allocator_type alloc = {}) noexcept;
    Streaming(const Streaming& rhs, allocator_type alloc) noexcept;
    Streaming(Streaming&& rhs) noexcept;
    auto operator=(const Streaming&) -> Streaming& = delete;
    auto operator=(Streaming&& rhs) noexcept -> Streaming&;
    ~Streaming();

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type
    {
        return alloc_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // Feeds a piece of input.
    auto operator()(ReadView input) noexcept -> bool;
    // Writes the digest of everything fed since the last digest or reset.
    auto operator()(Writer&& output) noexcept -> bool;
    auto Reset(std::optional<ReadView> key = std::nullopt) noexcept -> bool;

private:
    allocator_type alloc_;
    util::pmr::unique_ptr<internal::Streaming> imp_;
};
}  // namespace lumvex::crypto::hasher
