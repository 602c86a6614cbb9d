#pragma once

// The credentials of a session's nyms by credential id. A public
// credential never replaces a stored private one of the same id.

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/ItemIndex.hpp"

namespace lumvex::util::storage::tree
{
class Credentials final : public ItemIndex<protobuf::StorageCredentials>
{
public:
    auto Load(
        const base::Identifier& id,
        std::shared_ptr<protobuf::Credential>& out,
        ErrorReporting reporting) const noexcept -> bool;
    auto Store(
        const protobuf::Credential& record,
        std::string_view alias) noexcept -> bool;

    Credentials(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Credentials(const Credentials&) = delete;
    Credentials(Credentials&&) = delete;
    auto operator=(const Credentials&) -> Credentials& = delete;
    auto operator=(Credentials&&) -> Credentials& = delete;

    ~Credentials() final;

private:
    static auto is_private(const protobuf::Credential& record) noexcept -> bool;
};
}  // namespace lumvex::util::storage::tree
