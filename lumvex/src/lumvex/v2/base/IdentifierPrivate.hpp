#pragma once

#include <cstdint>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/ByteArrayPrivate.hpp"

namespace lumvex::base::internal
{
class Identifier : virtual public util::alloc::Aware
{
public:
    [[nodiscard]] virtual auto Get() const noexcept
        -> const IdentifierPrivate& = 0;
    // The record form (lumvex.protobuf.Identifier); always true.
    virtual auto Serialize(protobuf::Identifier& out) const noexcept(false)
        -> bool = 0;
    // Replaces the hash bytes; an implementation without bytes ignores it.
    virtual auto SetBytes(ReadView) noexcept(false) -> void {}

    Identifier() = default;
    Identifier(const Identifier&) = delete;
    Identifier(Identifier&&) = delete;
    auto operator=(const Identifier&) -> Identifier& = delete;
    auto operator=(Identifier&&) -> Identifier& = delete;
    ~Identifier() override = default;
};
}  // namespace lumvex::base::internal

namespace lumvex::base
{
// The hash bytes live in the ByteArrayPrivate base; their length is not tied
// to the algorithm (only the text form checks it).
class IdentifierPrivate final
    : public internal::Identifier
    , public ByteArrayPrivate
{
public:
    static auto Blank(identifier::Type type, allocator_type alloc) noexcept(
        false) -> util::pmr::unique_ptr<IdentifierPrivate>;

    const identifier::Algorithm algorithm_;
    const identifier::Type type_;
    const identifier::AccountSubtype subtype_;

    [[nodiscard]] auto AccountType() const noexcept -> std::uint8_t;
    [[nodiscard]] auto Get() const noexcept -> const IdentifierPrivate& final
    {
        return *this;
    }
    // Version 1; a valid identifier carries its hash (even when empty),
    // algorithm, type and any non-zero subtype; an invalid one has no hash
    // and explicit zeros for algorithm and type.
    auto Serialize(protobuf::Identifier& out) const noexcept(false)
        -> bool final;
    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final
    {
        return ByteArrayPrivate::get_allocator();
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    auto SetBytes(ReadView bytes) noexcept(false) -> void final
    {
        Assign(bytes);
    }

    IdentifierPrivate(
        identifier::Algorithm algorithm,
        identifier::Type type,
        ReadView hash,
        identifier::AccountSubtype subtype,
        allocator_type alloc) noexcept(false);
    IdentifierPrivate(
        const IdentifierPrivate& rhs,
        allocator_type alloc) noexcept(false);
    ~IdentifierPrivate() final = default;
};
}  // namespace lumvex::base

namespace lumvex::factory
{
using IdentifierPointer = util::pmr::unique_ptr<base::IdentifierPrivate>;

auto Identifier(
    base::identifier::Type type,
    base::identifier::AccountSubtype subtype,
    util::alloc::Strategy& alloc) noexcept(false) -> IdentifierPointer;
auto Identifier(
    base::identifier::Type type,
    base::identifier::Algorithm algorithm,
    base::identifier::AccountSubtype subtype,
    util::alloc::Strategy& alloc) noexcept(false) -> IdentifierPointer;
auto Identifier(
    base::identifier::Type type,
    base::identifier::Algorithm algorithm,
    ReadView hash,
    base::identifier::AccountSubtype subtype,
    util::alloc::Strategy& alloc) noexcept(false) -> IdentifierPointer;
auto IdentifierInvalid(util::alloc::Strategy& alloc) noexcept(false)
    -> IdentifierPointer;
}  // namespace lumvex::factory
