#pragma once

#include <memory_resource>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/v2/rpc/message/Request.internal.hpp"

namespace lumvex::rpc::message
{
// What every typed request holds: version, cookie, type, session, the
// associated nyms (sorted, no duplicates), owner, notary, unit and the
// identifiers (in the given order, duplicates kept).
class RequestPrivate : public internal::Request
{
public:
    using Strings = std::pmr::vector<std::pmr::string>;

    [[nodiscard]] auto AssociatedNyms() const noexcept
        -> message::Identifiers final;
    [[nodiscard]] auto Cookie() const noexcept -> std::string_view final;
    [[nodiscard]] auto Identifiers() const noexcept
        -> message::Identifiers final;
    [[nodiscard]] auto Notary() const noexcept -> std::string_view final;
    [[nodiscard]] auto Owner() const noexcept -> std::string_view final;
    [[nodiscard]] auto Print() const noexcept -> std::string final;
    using internal::Request::Serialize;
    // The common fields 1 to 5; always true.
    auto Serialize(protobuf::RPCCommand& out) const noexcept(false)
        -> bool override;
    [[nodiscard]] auto Session() const noexcept -> SessionIndex final;
    [[nodiscard]] auto Unit() const noexcept -> std::string_view final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final;

    auto SetParent(CommandType type, const message::Request* parent) noexcept
        -> void final;

    RequestPrivate(
        VersionNumber version,
        std::string_view cookie,
        CommandType type,
        int session,
        message::Identifiers associatedNyms,
        std::string_view owner,
        std::string_view notary,
        std::string_view unit,
        message::Identifiers identifiers,
        allocator_type alloc) noexcept(false);
    // A fresh cookie, no owner, notary, unit or identifiers.
    RequestPrivate(
        CommandType type,
        VersionNumber version,
        int session,
        message::Identifiers associatedNyms,
        allocator_type alloc) noexcept(false);
    // A fresh cookie, no owner, notary or unit.
    RequestPrivate(
        CommandType type,
        VersionNumber version,
        int session,
        message::Identifiers identifiers,
        message::Identifiers associatedNyms,
        allocator_type alloc) noexcept(false);
    // A fresh cookie, no identifiers.
    RequestPrivate(
        CommandType type,
        VersionNumber version,
        int session,
        std::string_view owner,
        std::string_view notary,
        std::string_view unit,
        message::Identifiers associatedNyms,
        allocator_type alloc) noexcept(false);
    // Fields 1 to 9 as the record holds them; checks nothing.
    RequestPrivate(
        const protobuf::RPCCommand& in,
        allocator_type alloc) noexcept(false);
    RequestPrivate(const RequestPrivate& rhs, allocator_type alloc) noexcept(
        false);
    RequestPrivate(const RequestPrivate&) = delete;
    RequestPrivate(RequestPrivate&&) = delete;
    auto operator=(const RequestPrivate&) -> RequestPrivate& = delete;
    auto operator=(RequestPrivate&&) -> RequestPrivate& = delete;

    ~RequestPrivate() override;

protected:
    // Throw std::runtime_error "Invalid session", "Empty identifier",
    // "Missing identifier".
    auto check_identifiers() const noexcept(false) -> void;
    auto check_session() const noexcept(false) -> void;
    auto serialize_identifiers(protobuf::RPCCommand& out) const noexcept(false)
        -> void;
    auto serialize_notary(protobuf::RPCCommand& out) const noexcept(false)
        -> void;
    auto serialize_owner(protobuf::RPCCommand& out) const noexcept(false)
        -> void;
    auto serialize_unit(protobuf::RPCCommand& out) const noexcept(false)
        -> void;

private:
    const message::Request* parent_;
    const VersionNumber version_;
    const std::pmr::string cookie_;
    const SessionIndex session_;
    const std::pmr::set<std::pmr::string> associated_nyms_;
    std::pmr::vector<std::string_view> associated_nym_views_;
    const std::pmr::string owner_;
    const std::pmr::string notary_;
    const std::pmr::string unit_;
    const Strings identifiers_;
    std::pmr::vector<std::string_view> identifier_views_;

    static auto fresh_cookie(allocator_type alloc) noexcept(false)
        -> std::pmr::string;
    template <typename Container>
    static auto make_set(const Container& in, allocator_type alloc) noexcept(
        false) -> std::pmr::set<std::pmr::string>;
    template <typename Container>
    static auto make_list(const Container& in, allocator_type alloc) noexcept(
        false) -> Strings;

    auto make_views() noexcept(false) -> void;
};
}  // namespace lumvex::rpc::message
