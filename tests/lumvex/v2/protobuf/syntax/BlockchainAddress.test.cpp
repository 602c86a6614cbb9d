#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainAddress.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAddress.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
using Record = BlockchainAddress;

// An imported account's address: a private key of an HD credential.
auto imported_address(std::uint32_t version = 1) -> Record
{
    auto out = blockchain_address(version);
    *out.mutable_key() = address_private_key();

    return out;
}

auto check_imported(const Record& record) -> bool
{
    return check(util::LogError(), record, false, true);
}
}  // namespace

TEST(BlockchainAddressValidator, PublicKeysOfDirectionsAndHDAccounts)
{
    const auto a = blockchain_address();
    const auto contact = [](std::size_t size) {
        return changed(blockchain_address(), [size](auto& r) {
            r.set_contact(std::string(size, 'c'));
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"an address", a, ""},
        {"version 2", blockchain_address(2), ""},
        {"only a key",
         changed(
             a,
             [](auto& r) {
                 const auto key = r.key();
                 r.Clear();
                 r.set_version(1);
                 *r.mutable_key() = key;
             }),
         ""},
        {"label of 512 bytes",
         changed(a, [](auto& r) { r.set_label(std::string(512, 'l')); }), ""},
        {"label of 513 bytes",
         changed(a, [](auto& r) { r.set_label(std::string(513, 'l')); }),
         line<Record>(1, "invalid label")},
        {"empty contact", contact(0), ""},
        {"contact of 20 bytes", contact(20), ""},
        {"contact of 116 bytes", contact(116), ""},
        {"contact of 19 bytes", contact(19),
         line<Record>(1, "invalid contact size(19)")},
        {"contact of 117 bytes", contact(117),
         line<Record>(1, "invalid contact size(117)")},
        {"no key", changed(a, [](auto& r) { r.clear_key(); }),
         line<Record>(1, "missing key")},
        {"version 1 with a key of version 3",
         changed(a, [](auto& r) { r.mutable_key()->set_version(3); }),
         "verify version 3 lumvex.protobuf.AsymmetricKey failed: version "
         "outside "
         "allowed range [2, 2](3)",
         2, line<Record>(1, "invalid key")},
        {"version 2 with a key of version 3",
         changed(
             blockchain_address(2),
             [](auto& r) { r.mutable_key()->set_version(3); }),
         ""},
        {"version 2 with a key of version 1",
         changed(
             blockchain_address(2),
             [](auto& r) { r.mutable_key()->set_version(1); }),
         "verify version 1 lumvex.protobuf.AsymmetricKey failed: version "
         "outside "
         "allowed range [2, 3](1)",
         2, line<Record>(2, "invalid key")},
        {"public key with a chain code",
         changed(
             a,
             [](auto& r) {
                 *r.mutable_key()->mutable_chaincode() = ciphertext();
             }),
         "verify version 2 lumvex::protobuf::AsymmetricKey failed: unexpected "
         "chaincode present",
         2, line<Record>(1, "invalid key")},
        {"a private key", imported_address(),
         "verify version 2 lumvex::protobuf::AsymmetricKey failed: invalid "
         "mode(3) expected (2)",
         2, line<Record>(1, "invalid key")},
        {"version 3", blockchain_address(3),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(BlockchainAddressValidator, PrivateHDKeysOfImportedAccounts)
{
    const auto rows = std::vector<Row<Record>>{
        {"an imported address", imported_address(), ""},
        {"version 2", imported_address(2), ""},
        {"version 2 with a key of version 3",
         changed(
             imported_address(2),
             [](auto& r) { *r.mutable_key() = address_private_key(3); }),
         ""},
        {"no key", changed(imported_address(), [](auto& r) { r.clear_key(); }),
         line<Record>(1, "missing key")},
        {"a public key", blockchain_address(),
         "verify version 2 lumvex::protobuf::AsymmetricKey failed: invalid "
         "mode(2) expected (3)",
         2, line<Record>(1, "invalid key")},
        {"a private key without a path",
         changed(
             imported_address(),
             [](auto& r) { r.mutable_key()->clear_path(); }),
         "verify version 2 lumvex::protobuf::AsymmetricKey failed: missing "
         "path",
         2, line<Record>(1, "invalid key")},
        {"version 3", imported_address(3),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) { expect_row(row, check_imported); }
}

TEST(BlockchainAddressValidator, VersionWithoutARowRefusesTheKey)
{
    const auto row = Row<Record>{
        "version 3 under the version-1 rules", blockchain_address(3),
        line<Record>(3, "allowed key version not defined for version(3)")};

    expect_row(row, [](const auto& record) {
        return version_1(record, util::LogError());
    });
}
}  // namespace lumvex::protobuf::test
