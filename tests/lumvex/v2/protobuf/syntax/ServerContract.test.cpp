#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/ServerContract.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerContract.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto address(std::uint32_t version) -> ListenAddress
{
    auto out = ListenAddress{};
    out.set_version(version);
    out.set_type(ADDRESSTYPE_IPV4);
    out.set_protocol(PROTOCOLVERSION_LEGACY);
    out.set_host("127.0.0.1");
    out.set_port(7085);

    return out;
}

auto contract(std::uint32_t version) -> ServerContract
{
    auto out = ServerContract{};
    out.set_version(version);
    *out.mutable_id() = identifier('i');
    *out.mutable_nymid() = identifier('n');
    out.set_name("notary");
    *out.add_address() = address(1);
    out.set_transportkey(std::string(33, 'k'));
    auto& signature = *out.mutable_signature();
    signature.set_version(1);
    signature.set_role(SIGROLE_SERVERCONTRACT);
    *signature.mutable_credentialid() = identifier('c');
    signature.set_hashtype(HASHTYPE_BLAKE2B256);
    signature.set_signature(std::string(64, 'x'));

    return out;
}
}  // namespace

TEST(ServerContractValidator, VersionsOneToFour)
{
    using Record = ServerContract;
    auto rows = std::vector<Row<Record>>{
        {"v1 second address of version 2",
         changed(contract(1), [](auto& r) { *r.add_address() = address(2); }),
         outside_range("ListenAddress", 2, "[1, 1]"), 2,
         line<Record>(1, "invalid address")},
        {"v1 nym of version 6",
         changed(
             contract(1),
             [](auto& r) { r.mutable_publicnym()->set_version(6); }),
         outside_range("Nym", 6, "[1, 5]"), 2,
         line<Record>(1, "invalid publicnym")},
        {"v4 nym of version 8",
         changed(
             contract(4),
             [](auto& r) { r.mutable_publicnym()->set_version(8); }),
         outside_range("Nym", 8, "[1, 7]"), 2,
         line<Record>(4, "invalid publicnym")},
        {"v4 address of version 4",
         changed(contract(4), [](auto& r) { *r.add_address() = address(4); }),
         outside_range("ListenAddress", 4, "[1, 3]"), 2,
         line<Record>(4, "invalid address")},
        {"version 5", changed(contract(4), [](auto& r) { r.set_version(5); }),
         line<Record>(5, "undefined version(5)"), 0},
    };

    for (auto v = 1u; v <= 4u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"valid", contract(v), ""},
                {"bounds, any terms",
                 changed(
                     contract(v),
                     [](auto& r) {
                         r.set_name(std::string(512, 'n'));
                         r.set_transportkey(std::string(16, 'k'));
                         r.set_terms(std::string(100000, 't'));
                     }),
                 ""},
                {"8192-byte key",
                 changed(
                     contract(v),
                     [](auto& r) {
                         r.set_transportkey(std::string(8192, 'k'));
                     }),
                 ""},
                {"no id", changed(contract(v), [](auto& r) { r.clear_id(); }),
                 line<Record>(v, "missing id")},
                {"id of version 2",
                 changed(
                     contract(v),
                     [](auto& r) { r.mutable_id()->set_version(2); }),
                 outside_range("Identifier", 2, "[1, 1]"), 2,
                 line<Record>(v, "invalid id")},
                {"no nym",
                 changed(contract(v), [](auto& r) { r.clear_nymid(); }),
                 line<Record>(v, "missing nymid")},
                {"nym id with a 65-byte hash",
                 changed(
                     contract(v),
                     [](auto& r) {
                         r.mutable_nymid()->set_hash(std::string(65, 'h'));
                     }),
                 line<Identifier>(1, "hash too long"), 2,
                 line<Record>(v, "invalid nymid")},
                {"no name",
                 changed(contract(v), [](auto& r) { r.clear_name(); }),
                 line<Record>(v, "missing name")},
                {"empty name",
                 changed(contract(v), [](auto& r) { r.set_name(""); }),
                 line<Record>(v, "missing name")},
                {"513-byte name",
                 changed(
                     contract(v),
                     [](auto& r) { r.set_name(std::string(513, 'n')); }),
                 line<Record>(v, "invalid name size(513)")},
                {"no address",
                 changed(contract(v), [](auto& r) { r.clear_address(); }),
                 line<Record>(v, "missing address")},
                {"no key",
                 changed(contract(v), [](auto& r) { r.clear_transportkey(); }),
                 line<Record>(v, "missing transportkey")},
                {"empty key",
                 changed(contract(v), [](auto& r) { r.set_transportkey(""); }),
                 line<Record>(v, "missing transportkey")},
                {"15-byte key",
                 changed(
                     contract(v),
                     [](auto& r) { r.set_transportkey(std::string(15, 'k')); }),
                 line<Record>(v, "invalid transportkey size(15)")},
                {"8193-byte key",
                 changed(
                     contract(v),
                     [](auto& r) {
                         r.set_transportkey(std::string(8193, 'k'));
                     }),
                 line<Record>(v, "invalid transportkey size(8193)")},
                {"no signature",
                 changed(contract(v), [](auto& r) { r.clear_signature(); }),
                 line<Record>(v, "missing signature")},
                {"signature of version 2",
                 changed(
                     contract(v),
                     [](auto& r) { r.mutable_signature()->set_version(2); }),
                 outside_range("Signature", 2, "[1, 1]"), 2,
                 line<Record>(v, "invalid signature")},
            });
    }

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
