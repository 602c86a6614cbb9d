#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlindedSeriesList.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlindedSeriesList.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
using Record = BlindedSeriesList;

const auto notary = std::string(32, 'n');

auto series(std::uint32_t version) -> StorageItemHash
{
    auto out = StorageItemHash{};
    out.set_version(version);
    out.set_item_id_base58(
        "lv2xuUXFGTfoNSsKTCUqLve11r2dZhHoDnkMAfMrmmu5TK3otBSwJQi");
    out.set_hash(std::string(32, 'h'));
    out.set_alias("");

    if (2u == version) {
        out.set_type(STORAGEHASH_PROTO);
        out.mutable_id()->set_version(1);
        out.mutable_id()->set_hash(std::string(32, 'i'));
    }

    return out;
}

auto series_list() -> Record
{
    auto out = Record{};
    out.set_version(1);
    out.set_notary(notary);
    out.set_unit(std::string(32, 'u'));
    *out.add_series() = series(1);
    *out.add_series() = series(2);

    return out;
}

auto with_notary(std::string value) -> Record
{
    auto out = series_list();
    out.set_notary(std::move(value));

    return out;
}
}  // namespace

TEST(BlindedSeriesListValidator, NotaryUnitAndSeries)
{
    struct Case
    {
        Row<Record> row_;
        std::string expected_{notary};
    };
    const auto cases = std::vector<Case>{
        {{"a list", series_list(), ""}},
        {{"no series",
          changed(series_list(), [](auto& r) { r.clear_series(); }), ""}},
        {{"notary of 20 bytes", with_notary(std::string(20, 'n')), ""},
         std::string(20, 'n')},
        {{"notary of 116 bytes", with_notary(std::string(116, 'n')), ""},
         std::string(116, 'n')},
        {{"no notary",
          changed(series_list(), [](auto& r) { r.clear_notary(); }),
          line<Record>(1, "missing notary")}},
        {{"empty notary", with_notary(""), line<Record>(1, "missing notary")},
         ""},
        {{"notary of 19 bytes", with_notary(std::string(19, 'n')),
          line<Record>(1, "invalid notary size(19)")}},
        {{"notary of 117 bytes", with_notary(std::string(117, 'n')),
          line<Record>(1, "invalid notary size(117)")}},
        // The size comes before the comparison.
        {{"notary of 10 bytes, expected", with_notary("0123456789"),
          line<Record>(1, "invalid notary size(10)")},
         "0123456789"},
        {{"another notary", with_notary(std::string(31, 'n') + "m"),
          line<Record>(
              1, "Incorrect notary (" + std::string(31, 'n') + "m) expected (" +
                     notary + ")\ninput object:")}},
        {{"a longer notary", with_notary(notary + "n"),
          line<Record>(
              1, "Incorrect notary (" + notary + "n) expected (" + notary +
                     ")\ninput object:")}},
        {{"no unit", changed(series_list(), [](auto& r) { r.clear_unit(); }),
          line<Record>(1, "missing unit")}},
        {{"unit of 19 bytes",
          changed(
              series_list(), [](auto& r) { r.set_unit(std::string(19, 'u')); }),
          line<Record>(1, "invalid unit size(19)")}},
        {{"unit of 117 bytes",
          changed(
              series_list(),
              [](auto& r) { r.set_unit(std::string(117, 'u')); }),
          line<Record>(1, "invalid unit size(117)")}},
        {{"series of version 3",
          changed(
              series_list(), [](auto& r) { *r.mutable_series(1) = series(3); }),
          "verify version 3 lumvex.protobuf.StorageItemHash failed: version "
          "outside "
          "allowed range [1, 2](3)",
          2, line<Record>(1, "invalid series")}},
        {{"series without a hash",
          changed(
              series_list(),
              [](auto& r) { r.mutable_series(0)->clear_hash(); }),
          "verify version 1 lumvex::protobuf::StorageItemHash failed: missing "
          "hash",
          2, line<Record>(1, "invalid series")}},
        {{"version 2",
          changed(series_list(), [](auto& r) { r.set_version(2); }),
          line<Record>(2, "undefined version(2)"), 0}},
    };

    for (const auto& [row, expected] : cases) {
        expect_row(row, [&](const auto& record) {
            return check(util::LogError(), record, expected);
        });
    }
}
}  // namespace lumvex::protobuf::test
