#pragma once

// The notary contracts a session knows, by notary id.

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
class Servers final : public Node
{
public:
    // Empty when the notary is absent.
    auto Alias(const base::identifier::Notary& id) const noexcept
        -> std::string;
    auto Delete(const base::identifier::Notary& id) noexcept -> bool;
    auto Load(
        const base::identifier::Notary& id,
        std::shared_ptr<protobuf::ServerContract>& out,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;
    auto SetAlias(
        const base::identifier::Notary& id,
        std::string_view alias) noexcept -> bool;
    // bytes receives the stored form of the contract.
    auto Store(
        const protobuf::ServerContract& record,
        std::string_view alias,
        std::string& bytes) noexcept -> bool;

    Servers(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Servers(const Servers&) = delete;
    Servers(Servers&&) = delete;
    auto operator=(const Servers&) -> Servers& = delete;
    auto operator=(Servers&&) -> Servers& = delete;

    ~Servers() final;

private:
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
