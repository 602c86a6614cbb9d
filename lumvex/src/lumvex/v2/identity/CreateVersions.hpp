#pragma once

// The record versions a new nym, and a contact credential added to it, are
// made with: each the highest the record validators allow below the nym
// version (the verification item the lowest), so they follow the nym
// version alone.

#include <cstdint>

namespace lumvex::identity
{
struct CreateVersions
{
    using VersionNumber = std::uint32_t;

    VersionNumber nym_;
    VersionNumber nym_id_source_;
    VersionNumber authority_;
    VersionNumber credential_;
    VersionNumber contact_data_;
    VersionNumber verification_set_;
    VersionNumber verification_item_;
    VersionNumber key_credential_;
    VersionNumber asymmetric_key_;

    // Throws std::invalid_argument when the tables have no row for a
    // version on the way (a nym version above the highest known).
    explicit CreateVersions(VersionNumber nym) noexcept(false);
};
}  // namespace lumvex::identity
