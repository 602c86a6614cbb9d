#pragma once

// Implementation interfaces behind the hasher handles. The bases answer as
// the blank hasher does: not valid, runs fail, resets succeed.

#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <optional>
#include <string_view>

#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::crypto::hasher::internal
{
class Basic : public util::pmr::Allocated
{
public:
    // A new blank hasher on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Basic>;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<Basic>;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool
    {
        return false;
    }
    virtual auto operator()(ReadView input, Writer&& output) noexcept -> bool;
    // The same into a plain buffer; by default through util::preallocated(),
    // which hashers that know their digest size skip.
    virtual auto Digest(ReadView input, WriteBuffer output) noexcept -> bool;
    virtual auto Reset(std::optional<ReadView> key) noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Basic(allocator_type alloc) noexcept;
    Basic(const Basic&) = delete;
    Basic(Basic&&) = delete;
    auto operator=(const Basic&) -> Basic& = delete;
    auto operator=(Basic&&) -> Basic& = delete;
    ~Basic() override = default;
};

class Streaming : public util::pmr::Allocated
{
public:
    // Where an implementation may collect its input: most inputs fit
    // without an allocation.
    using Buffer = boost::container::small_vector<std::byte, 64>;

    // A new blank hasher on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Streaming>;
    // The buffer's bytes; an empty view for an empty buffer.
    static auto reader(const Buffer& buffer) noexcept -> ReadView;
    // Reserving n bytes resizes the buffer to exactly n (new bytes are zero)
    // and hands out all of it; truncating to n resizes it the same way.
    static auto writer(Buffer& buffer) noexcept(false) -> Writer;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<Streaming>;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool
    {
        return false;
    }
    virtual auto operator()(ReadView input) noexcept -> bool;
    virtual auto operator()(Writer&& output) noexcept -> bool;
    virtual auto Reset(std::optional<ReadView> key) noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Streaming(allocator_type alloc) noexcept;
    Streaming(const Streaming&) = delete;
    Streaming(Streaming&&) = delete;
    auto operator=(const Streaming&) -> Streaming& = delete;
    auto operator=(Streaming&&) -> Streaming& = delete;
    ~Streaming() override = default;
};

// Builds T on alloc and hands it out as an owning pointer to its base.
template <typename Base, typename T, typename... Args>
auto make(util::alloc::Default alloc, Args&&... args)
    -> util::pmr::unique_ptr<Base>
{
    return util::pmr::unique_ptr<Base>{
        util::pmr::construct<T>(alloc, std::forward<Args>(args)..., alloc)};
}
}  // namespace lumvex::crypto::hasher::internal
