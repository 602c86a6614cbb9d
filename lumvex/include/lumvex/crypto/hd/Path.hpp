#pragma once

// An HD path: the seed a key descends from, the derivation algorithm and the
// child indices from the seed's root, at most 255 of them. A value: every
// change through the handle returns a new path.

#include <span>
#include <string>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Factory;
}  // namespace lumvex::api

namespace lumvex::crypto::hd::internal
{
class Path;
}  // namespace lumvex::crypto::hd::internal

namespace lumvex::crypto::hd
{
class Path : public util::pmr::Allocated
{
public:
    // One process-wide blank path: the null seed, invalid_algorithm,
    // version 0, no children.
    static auto Null() noexcept -> const Path&;

    // A copy with index appended; when the path already has 255 children
    // the failure is logged and a copy of Null() is returned.
    [[nodiscard]] auto AddChild(Index index) const noexcept -> Path;
    [[nodiscard]] auto AddChild(Index index, util::alloc::Strategy& alloc)
        const noexcept -> Path;
    // Root first.
    [[nodiscard]] auto Children() const noexcept -> std::span<const Index>;
    [[nodiscard]] auto Depth() const noexcept -> hd::Depth;
    [[nodiscard]] auto DerivedFrom() const noexcept
        -> const base::identifier::HDSeed&;
    // A copy with children appended in order. Throws std::invalid_argument
    // "maximum depth exceeded" when they would make more than 255.
    [[nodiscard]] auto Extend(
        std::span<const Index> children,
        util::alloc::Strategy& alloc) const noexcept(false) -> Path;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Path&;
    [[nodiscard]] auto Internal() noexcept -> internal::Path&;
    // Whether the version is not 0.
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto Type() const noexcept -> Algorithm;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc.
    Path(
        util::pmr::unique_ptr<internal::Path> imp,
        allocator_type alloc) noexcept(false);
    Path(const Path& rhs, allocator_type alloc = {}) noexcept(false);
    // Takes the implementation over; rhs may then only be destroyed.
    Path(Path&& rhs) noexcept;
    // Takes the implementation over when the resources match, else copies.
    Path(Path&& rhs, allocator_type alloc) noexcept(false);
    Path() = delete;
    auto operator=(const Path& rhs) noexcept(false) -> Path&;
    auto operator=(Path&& rhs) noexcept(false) -> Path&;

    ~Path() override;

private:
    util::pmr::unique_ptr<internal::Path> imp_;
};

// "m" (or the seed id in lower-case hex when showSeed), then " / " and each
// index in decimal, a hardened one as its low 31 bits followed by "'".
auto print(const Path& path, bool showSeed = true) noexcept(false)
    -> std::string;
}  // namespace lumvex::crypto::hd

namespace lumvex::factory
{
// Version 1, no children.
auto HDPath(
    const base::identifier::HDSeed& seed,
    crypto::hd::Algorithm algorithm,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Path;
// Version 1; throws std::invalid_argument "maximum depth exceeded" for more
// than 255 children.
auto HDPath(
    const base::identifier::HDSeed& seed,
    crypto::hd::Algorithm algorithm,
    std::span<const crypto::hd::Index> children,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Path;
// The path of a record, its seed identifier built by factory (a session
// passes its own). Throws std::invalid_argument for more than 255 children
// or an algorithm value outside the enumeration.
auto HDPath(
    const api::Factory& factory,
    const protobuf::HDPath& record,
    util::alloc::Strategy& alloc) noexcept(false) -> crypto::hd::Path;
}  // namespace lumvex::factory
