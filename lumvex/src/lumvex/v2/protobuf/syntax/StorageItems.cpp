#include "lumvex/v2/protobuf/syntax/check/StorageItems.hpp"

#include <array>
#include <cstdint>
#include <string>

#include "lumvex/protobuf/StorageItems.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Ciphertext.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The hash of one top-level index node and the first version that stores it.
struct RootNode
{
    bool present_;
    const std::string& hash_;
    const char* invalid_;
    const char* unexpected_;
    std::uint32_t since_;
};

// The rules of versions 1 to 6, which differ only in the nodes each version
// admits: a node hash is optional, empty or 20 to 116 bytes, and forbidden
// before its version; the master secret is a child from version 6.
auto check_items(
    const StorageItems& input,
    const util::Logger& log,
    const std::uint32_t rules) noexcept -> bool
{
    const auto nodes = std::array<RootNode, 9>{{
        {input.has_creds(), input.creds(), "invalid creds size",
         "unexpected creds present", 1u},
        {input.has_nyms(), input.nyms(), "invalid nyms size",
         "unexpected nyms present", 1u},
        {input.has_servers(), input.servers(), "invalid servers size",
         "unexpected servers present", 1u},
        {input.has_units(), input.units(), "invalid units size",
         "unexpected units present", 1u},
        {input.has_seeds(), input.seeds(), "invalid seeds size",
         "unexpected seeds present", 1u},
        {input.has_contacts(), input.contacts(), "invalid contacts size",
         "unexpected contacts present", 2u},
        {input.has_blockchaintransactions(), input.blockchaintransactions(),
         "invalid blockchaintransactions size",
         "unexpected blockchaintransactions present", 3u},
        {input.has_accounts(), input.accounts(), "invalid accounts size",
         "unexpected accounts present", 4u},
        {input.has_notary(), input.notary(), "invalid notary size",
         "unexpected notary present", 5u},
    }};

    for (const auto& node : nodes) {
        if (false == node.present_) { continue; }

        if (rules < node.since_) { return fail(input, log, node.unexpected_); }

        const auto size = node.hash_.size();

        if ((0u < size) && (false == in_identifier_bounds(size))) {
            return fail(
                input, log, node.invalid_, static_cast<std::int64_t>(size));
        }
    }

    if (false == input.has_master_secret()) { return true; }

    if (rules < 6u) {
        return fail(input, log, "unexpected master_secret present");
    }

    return check_child(
        input, log, StorageItemsAllowedSymmetricKey(), "master_secret",
        input.master_secret(), false);
}
}  // namespace

auto version_1(const StorageItems& input, const util::Logger& log) -> bool
{
    return check_items(input, log, 1u);
}

// The contact index.
auto version_2(const StorageItems& input, const util::Logger& log) -> bool
{
    return check_items(input, log, 2u);
}

// The block-chain transaction index.
auto version_3(const StorageItems& input, const util::Logger& log) -> bool
{
    return check_items(input, log, 3u);
}

// The account index.
auto version_4(const StorageItems& input, const util::Logger& log) -> bool
{
    return check_items(input, log, 4u);
}

// The notary's own store.
auto version_5(const StorageItems& input, const util::Logger& log) -> bool
{
    return check_items(input, log, 5u);
}

// The encrypted master secret.
auto version_6(const StorageItems& input, const util::Logger& log) -> bool
{
    return check_items(input, log, 6u);
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageItems, (), 7, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageItems)
}  // namespace syntax
}  // namespace lumvex::protobuf
