#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/ListenAddress.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ListenAddress.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto address(std::uint32_t version, AddressType type) -> ListenAddress
{
    auto out = ListenAddress{};
    out.set_version(version);
    out.set_type(type);
    out.set_protocol(PROTOCOLVERSION_LEGACY);
    out.set_host("notary.example.org");
    out.set_port(8080);

    return out;
}

auto portless(std::uint32_t version, AddressType type) -> ListenAddress
{
    auto out = address(version, type);
    out.clear_port();

    return out;
}

auto expect_rows(const std::vector<Row<ListenAddress>>& rows) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace

TEST(ListenAddressValidator, VersionsOneAndTwoNeedASixteenBitPort)
{
    const auto l = [](std::uint32_t version, const char* text) {
        return line<ListenAddress>(version, text);
    };
    const auto rows = std::vector<Row<ListenAddress>>{
        {"v1 ipv4", address(1, ADDRESSTYPE_IPV4), ""},
        {"v1 eep", address(1, ADDRESSTYPE_EEP), ""},
        {"v1 notify protocol",
         changed(
             address(1, ADDRESSTYPE_IPV6),
             [](auto& r) { r.set_protocol(PROTOCOLVERSION_NOTIFY); }),
         ""},
        {"v1 in-process", address(1, ADDRESSTYPE_INPROC), l(1, "invalid type")},
        {"v2 in-process", address(2, ADDRESSTYPE_INPROC), ""},
        {"v2 unix", address(2, ADDRESSTYPE_UNIX), l(2, "invalid type")},
        {"v2 error type", address(2, ADDRESSTYPE_ERROR), l(2, "invalid type")},
        {"v1 no type nor protocol",
         changed(
             address(1, ADDRESSTYPE_IPV4),
             [](auto& r) {
                 r.clear_type();
                 r.clear_protocol();
             }),
         l(1, "missing type")},
        {"v1 no protocol",
         changed(
             address(1, ADDRESSTYPE_IPV4), [](auto& r) { r.clear_protocol(); }),
         l(1, "missing protocol")},
        {"v2 error protocol",
         changed(
             address(2, ADDRESSTYPE_IPV4),
             [](auto& r) { r.set_protocol(PROTOCOLVERSION_ERROR); }),
         l(2, "invalid protocol")},
        {"v1 empty host",
         changed(address(1, ADDRESSTYPE_IPV4), [](auto& r) { r.set_host(""); }),
         ""},
        {"v1 no host",
         changed(address(1, ADDRESSTYPE_IPV4), [](auto& r) { r.clear_host(); }),
         l(1, "missing host")},
        {"v2 no port", portless(2, ADDRESSTYPE_IPV4), l(2, "missing port")},
        {"v1 port 0",
         changed(address(1, ADDRESSTYPE_IPV4), [](auto& r) { r.set_port(0); }),
         ""},
        {"v2 port 65535",
         changed(
             address(2, ADDRESSTYPE_IPV4), [](auto& r) { r.set_port(65535); }),
         ""},
        {"v1 port 65536",
         changed(
             address(1, ADDRESSTYPE_IPV4), [](auto& r) { r.set_port(65536); }),
         l(1, "invalid port")},
        {"v2 port 65536",
         changed(
             address(2, ADDRESSTYPE_IPV4), [](auto& r) { r.set_port(65536); }),
         l(2, "invalid port")},
    };

    expect_rows(rows);
}

// Version 3 ties the port to the kind of address; a port that does not fit
// in 16 bits is refused, whatever the contract that lists it.
TEST(ListenAddressValidator, VersionThreeTiesThePortToTheAddressType)
{
    const auto l = [](const char* text) {
        return line<ListenAddress>(3, text);
    };
    const auto rows = std::vector<Row<ListenAddress>>{
        {"ipv4", address(3, ADDRESSTYPE_IPV4), ""},
        {"onion3", address(3, ADDRESSTYPE_ONION3), ""},
        {"in-process", address(3, ADDRESSTYPE_INPROC), ""},
        {"unix without port", portless(3, ADDRESSTYPE_UNIX), ""},
        {"dht without port", portless(3, ADDRESSTYPE_LVDHT), ""},
        {"ipv4 port 65535",
         changed(
             address(3, ADDRESSTYPE_IPV4), [](auto& r) { r.set_port(65535); }),
         ""},
        {"ipv4 port 70000",
         changed(
             address(3, ADDRESSTYPE_IPV4), [](auto& r) { r.set_port(70000); }),
         l("invalid port")},
        {"ipv6 port 65536",
         changed(
             address(3, ADDRESSTYPE_IPV6), [](auto& r) { r.set_port(65536); }),
         l("invalid port")},
        {"error type", address(3, ADDRESSTYPE_ERROR), l("invalid type")},
        {"no type",
         changed(address(3, ADDRESSTYPE_IPV4), [](auto& r) { r.clear_type(); }),
         l("missing type")},
        {"error protocol",
         changed(
             address(3, ADDRESSTYPE_IPV4),
             [](auto& r) { r.set_protocol(PROTOCOLVERSION_ERROR); }),
         l("invalid protocol")},
        {"no host",
         changed(address(3, ADDRESSTYPE_IPV4), [](auto& r) { r.clear_host(); }),
         l("missing host")},
        {"onion3 without port", portless(3, ADDRESSTYPE_ONION3),
         l("missing port")},
        {"dht with port", address(3, ADDRESSTYPE_LVDHT),
         l("unexpected port present")},
        {"unix with port", address(3, ADDRESSTYPE_UNIX),
         l("unexpected port present")},
        {"version 4", address(4, ADDRESSTYPE_IPV4),
         line<ListenAddress>(4, "undefined version(4)"), 0},
        {"version 20", address(20, ADDRESSTYPE_IPV4),
         line<ListenAddress>(20, "undefined version(20)"), 0},
    };

    expect_rows(rows);
}

TEST(ListenAddressValidator, ContractWindowKeepsVersionFourOut)
{
    auto output = Output{};
    EXPECT_FALSE(
        check_version(address(4, ADDRESSTYPE_IPV4), util::LogError(), 1, 3));
    EXPECT_NE(
        output.Text().find("version outside allowed range"), std::string::npos)
        << output.Text();
}
}  // namespace lumvex::protobuf::test
