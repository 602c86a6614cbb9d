#pragma once

// The contexts of one nym: each stored context record under the id of
// its remote nym.

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
class Contexts final : public Node
{
public:
    auto Load(
        const base::identifier::Nym& remoteNym,
        std::shared_ptr<protobuf::Context>& out,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;
    auto Store(const protobuf::Context& record, std::string_view alias) noexcept
        -> bool;

    Contexts(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Contexts(const Contexts&) = delete;
    Contexts(Contexts&&) = delete;
    auto operator=(const Contexts&) -> Contexts& = delete;
    auto operator=(Contexts&&) -> Contexts& = delete;

    ~Contexts() final;

private:
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
