#pragma once

// Well-formed records of the kinds the index nodes store, each carrying the
// identifier the node files it under.

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "lumvex/protobuf/ConnectionInfo.pb.h"
#include "lumvex/protobuf/ConnectionInfoReply.pb.h"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/Context.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/Issuer.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/PeerReply.pb.h"
#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/protobuf/ServerContract.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/UnitDefinition.pb.h"
#include "tests/lumvex/v2/protobuf/syntax/BlockchainRecords.hpp"
#include "tests/lumvex/v2/protobuf/syntax/CredentialRecords.hpp"
#include "tests/lumvex/v2/protobuf/syntax/Records.hpp"

namespace lumvex::test::storage::records
{
using namespace lumvex::protobuf;
using lumvex::protobuf::test::identifier;

inline auto signature(SignatureRole role) -> protobuf::Signature
{
    return lumvex::protobuf::test::credential_signature(role, 'c');
}

// A notary context between two nyms.
inline auto context(
    const Identifier& local,
    const Identifier& remote,
    std::uint32_t version = 3) -> Context
{
    auto out = Context{};
    out.set_version(version);
    out.set_type(CONSENSUSTYPE_SERVER);
    *out.mutable_localnym() = local;
    *out.mutable_remotenym() = remote;
    out.set_requestnumber(12);
    auto& server = *out.mutable_servercontext();
    server.set_version(version);
    *server.mutable_serverid() = identifier('s');
    server.set_highesttransactionnumber(9);
    server.set_revision(4);
    server.set_state(DELIVERTYSTATE_IDLE);
    server.set_laststatus(LASTREPLYSTATUS_NONE);
    auto& sig = *out.mutable_signature();
    sig = signature(SIGROLE_CONTEXT);
    sig.set_version(2);

    return out;
}

// A master credential; its self-signatures name id.
inline auto credential(const Identifier& id, KeyMode mode) -> Credential
{
    auto out = lumvex::protobuf::test::master_credential(1, mode);

    for (auto& sig : *out.mutable_signature()) {
        if (sig.credentialid().SerializeAsString() ==
            out.id().SerializeAsString()) {
            *sig.mutable_credentialid() = id;
        }
    }

    *out.mutable_id() = id;

    return out;
}

inline auto issuer(const std::string& id) -> Issuer
{
    auto out = Issuer{};
    out.set_version(1);
    out.set_id(id);
    out.set_paired(true);

    return out;
}

// A reply to request.
inline auto peer_reply(const Identifier& id, const Identifier& request)
    -> PeerReply
{
    auto out = PeerReply{};
    out.set_version(3);
    *out.mutable_id() = id;
    *out.mutable_initiator() = identifier('a');
    *out.mutable_recipient() = identifier('b');
    out.set_type(PEERREQUEST_CONNECTIONINFO);
    *out.mutable_cookie() = request;
    *out.mutable_signature() = signature(SIGROLE_PEERREPLY);
    *out.mutable_server() = identifier('s');
    auto& body = *out.mutable_connectioninfo();
    body.set_version(3);
    body.set_success(false);

    return out;
}

inline auto peer_request(const Identifier& id) -> PeerRequest
{
    auto out = PeerRequest{};
    out.set_version(3);
    *out.mutable_id() = id;
    *out.mutable_initiator() = identifier('a');
    *out.mutable_recipient() = identifier('b');
    out.set_type(PEERREQUEST_CONNECTIONINFO);
    *out.mutable_cookie() = identifier('k');
    *out.mutable_signature() = signature(SIGROLE_PEERREQUEST);
    *out.mutable_server() = identifier('s');
    auto& body = *out.mutable_connectioninfo();
    body.set_version(3);
    body.set_type(CONNECTIONINFO_BITCOIN);

    return out;
}

// A raw seed of the given revision.
inline auto seed(std::uint32_t revision, char fill = 'i') -> Seed
{
    auto out = Seed{};
    out.set_version(1);
    *out.mutable_id() = identifier(fill);
    out.set_index(revision);
    *out.mutable_raw() = lumvex::protobuf::test::ciphertext();
    out.set_type(SEEDTYPE_RAW);
    out.set_lang(SEEDLANG_NONE);

    return out;
}

inline auto server_contract(const Identifier& id) -> ServerContract
{
    auto out = ServerContract{};
    out.set_version(1);
    *out.mutable_id() = id;
    *out.mutable_nymid() = identifier('n');
    out.set_name("notary");
    auto& address = *out.add_address();
    address.set_version(1);
    address.set_type(ADDRESSTYPE_IPV4);
    address.set_protocol(PROTOCOLVERSION_LEGACY);
    address.set_host("127.0.0.1");
    address.set_port(7085);
    out.set_transportkey(std::string(33, 'k'));
    *out.mutable_signature() = signature(SIGROLE_SERVERCONTRACT);

    return out;
}

inline auto unit_definition(const Identifier& id) -> UnitDefinition
{
    using lumvex::protobuf::test::child_id_;
    using lumvex::protobuf::test::key_source;
    using lumvex::protobuf::test::master_id_;
    auto out = UnitDefinition{};
    out.set_version(1);
    *out.mutable_id() = id;
    *out.mutable_issuer() = identifier('n');
    out.set_terms("");
    out.set_name("");
    out.set_type(UNITTYPE_CURRENCY);
    auto& params = *out.mutable_params();
    params.set_version(1);
    params.set_unit_of_account(CITEMTYPE_BTC);
    params.set_short_name("BTC");
    auto& scale = *params.add_scales();
    scale.set_version(1);
    scale.set_name("BTC");
    auto& ratio = *scale.add_ratios();
    ratio.set_version(1);
    ratio.set_base(10);
    ratio.set_power(3);
    auto& nym = *out.mutable_issuer_nym();
    nym.set_version(1);
    *nym.mutable_id() = identifier('n');
    nym.set_mode(NYM_PRIVATE);
    nym.set_revision(1);
    *nym.mutable_source() = key_source(1);
    auto& authority = *nym.add_activecredentials();
    authority.set_version(1);
    *authority.mutable_nymid() = identifier('n');
    *authority.mutable_masterid() = identifier(master_id_);
    authority.set_mode(AUTHORITYMODE_INDEX);
    authority.set_index(1);
    *authority.add_activechildids() = identifier(child_id_);
    *out.mutable_signature() = signature(SIGROLE_UNITDEFINITION);

    return out;
}

// A contact of the given revision whose relationship section names nyms
// (after a scope section when scopeFirst).
inline auto contact(
    const std::string& id,
    std::uint64_t revision,
    const std::string& label = {},
    const std::vector<std::string>& nyms = {},
    bool scopeFirst = false) -> protobuf::Contact
{
    constexpr auto version = 6u;
    auto out = protobuf::Contact{};
    out.set_version(3);
    out.set_id(id);
    out.set_revision(revision);
    out.set_label(label);
    auto& data = *out.mutable_contactdata();
    data.set_version(version);

    if (scopeFirst) {
        *data.add_section() = lumvex::protobuf::test::contact_section(version);
    }

    if (false == nyms.empty()) {
        auto& section = *data.add_section();
        section.set_version(version);
        section.set_name(CONTACTSECTION_RELATIONSHIP);

        for (const auto& nym : nyms) {
            auto& item = *section.add_item();
            item.set_version(version);
            item.set_type(CITEMTYPE_CONTACT);
            item.set_value(nym);
            item.add_attribute(CITEMATTR_ACTIVE);
        }
    }

    return out;
}

// A channel on the chain of the given claim type.
inline auto channel(ContactItemType chain) -> Bip47Channel
{
    auto out = lumvex::protobuf::test::bip47_channel(1);
    out.mutable_deterministic()->mutable_common()->set_chain(chain);

    return out;
}
}  // namespace lumvex::test::storage::records
