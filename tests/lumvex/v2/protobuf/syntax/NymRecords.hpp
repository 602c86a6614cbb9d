#pragma once

// Valid nyms for the validator tests and benchmarks: a public nym holds its
// authorities with their credentials in full, a private one names them.

#include <cstdint>

#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "CredentialRecords.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
// The nym's id is the one its credentials name.
inline constexpr auto nym_ = 'n';

inline auto authority_head(std::uint32_t version, AuthorityMode mode)
    -> Authority
{
    auto out = Authority{};
    out.set_version(version);
    *out.mutable_nymid() = identifier(nym_);
    *out.mutable_masterid() = identifier(master_id_);
    out.set_mode(mode);

    return out;
}

// A public nym's authority, its credentials in full.
inline auto full_authority(std::uint32_t version = 1) -> Authority
{
    auto out = authority_head(version, AUTHORITYMODE_FULL);
    *out.mutable_mastercredential() = master_credential();
    *out.add_activechildren() = child_credential();

    return out;
}

// A private nym's authority, naming its credentials.
inline auto indexed_authority(std::uint32_t version = 1) -> Authority
{
    auto out = authority_head(version, AUTHORITYMODE_INDEX);
    out.set_index(1);
    *out.add_activechildids() = identifier(child_id_);

    return out;
}

inline auto nym(std::uint32_t version, NymMode mode = NYM_PUBLIC) -> Nym
{
    auto out = Nym{};
    out.set_version(version);
    *out.mutable_id() = identifier(nym_);
    out.set_mode(mode);
    out.set_revision(1);
    *out.mutable_source() = key_source(1);

    if (NYM_PRIVATE == mode) {
        *out.add_activecredentials() = indexed_authority();
        *out.add_revokedcredentials() = indexed_authority();
    } else {
        *out.add_activecredentials() = full_authority();
        *out.add_revokedcredentials() = full_authority();
    }

    return out;
}
}  // namespace lumvex::protobuf::test
