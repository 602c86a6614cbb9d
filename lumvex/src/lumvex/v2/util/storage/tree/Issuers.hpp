#pragma once

// The issuers a nym is paired with, by the issuer's nym id.

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
class Issuers final : public Node
{
public:
    auto Load(
        const base::identifier::Nym& issuer,
        std::shared_ptr<protobuf::Issuer>& out,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;
    auto Store(const protobuf::Issuer& record, std::string_view alias) noexcept
        -> bool;

    Issuers(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Issuers(const Issuers&) = delete;
    Issuers(Issuers&&) = delete;
    auto operator=(const Issuers&) -> Issuers& = delete;
    auto operator=(Issuers&&) -> Issuers& = delete;

    ~Issuers() final;

private:
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
