#pragma once

// One mail box of a nym: mail messages stored as given, unparsed, under
// the ids their callers choose.

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/ItemIndex.hpp"

namespace lumvex::util::storage::tree
{
class Mailbox final : public ItemIndex<protobuf::StorageNymList, true>
{
public:
    auto Delete(const base::Identifier& id) noexcept -> bool;
    auto Load(
        const base::Identifier& id,
        std::string& out,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;
    auto Store(
        const base::Identifier& id,
        std::string_view bytes,
        std::string_view alias) noexcept -> bool;

    Mailbox(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Mailbox(const Mailbox&) = delete;
    Mailbox(Mailbox&&) = delete;
    auto operator=(const Mailbox&) -> Mailbox& = delete;
    auto operator=(Mailbox&&) -> Mailbox& = delete;

    ~Mailbox() final;
};
}  // namespace lumvex::util::storage::tree
