// Runs in a process of its own, so that the record names, the allowed-version
// tables and the contact item-type table are first built while eight
// threads check RPC records at once.

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/protobuf/ContactEvent.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/RPCAddClaim.pb.h"
#include "lumvex/protobuf/RPCCreateInstrumentDefinition.pb.h"
#include "lumvex/protobuf/RPCCreateNym.pb.h"
#include "lumvex/protobuf/RPCHDSeed.pb.h"
#include "lumvex/protobuf/RPCPush.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCreateInstrumentDefinition.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCreateNym.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCHDSeed.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCPush.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
struct Records
{
    RPCPush push_{};
    RPCCreateNym nym_{};
    RPCCreateInstrumentDefinition unit_{};
    RPCHDSeed seed_{};
};

auto records() -> Records
{
    auto out = Records{};
    out.push_.set_version(5);
    out.push_.set_type(RPCPUSH_CONTACT);
    out.push_.set_id(std::string(32, 'p'));
    auto& event = *out.push_.mutable_contactevent();
    event.set_version(3);
    event.set_id(std::string(32, 'e'));
    event.set_type(CONTACTEVENTTYPE_OUTGOINGMESSAGE);
    event.set_message("hello");
    out.nym_.set_version(2);
    out.nym_.set_type(CITEMTYPE_ORGANIZATION);
    out.nym_.set_name("Acme");
    auto& claim = *out.nym_.add_claims();
    claim.set_version(2);
    claim.set_sectionversion(1);
    claim.set_sectiontype(CONTACTSECTION_SCOPE);
    *claim.mutable_item() = contact_item(6);
    out.unit_.set_version(1);
    out.unit_.set_name("US Dollar");
    out.unit_.set_symbol("$");
    out.unit_.set_terms("Cash");
    out.unit_.set_unitofaccount(CITEMTYPE_USD);
    out.seed_.set_version(1);
    out.seed_.set_words(
        "abandon abandon abandon abandon abandon abandon abandon abandon "
        "abandon abandon abandon about");

    return out;
}

// True when every record passes and a broken copy of each fails.
auto check_all(const Records& good, const Records& bad) -> bool
{
    const auto& log = util::LogError();
    const auto pass = check(log, good.push_) && check(log, good.nym_) &&
                      check(log, good.unit_) && check(log, good.seed_);
    const auto refuse =
        (false == check(log, bad.push_)) && (false == check(log, bad.nym_)) &&
        (false == check(log, bad.unit_)) && (false == check(log, bad.seed_));

    return pass && refuse;
}
}  // namespace

TEST(RPCValidatorThreads, FirstChecksRunOnEightThreadsAtOnce)
{
    constexpr auto threads = 8;
    const auto good = records();
    auto bad = good;
    bad.push_.mutable_contactevent()->set_version(4);
    bad.nym_.mutable_claims(0)->mutable_item()->set_type(CITEMTYPE_BTC);
    bad.unit_.set_unitofaccount(CITEMTYPE_EMAIL);
    bad.seed_.set_words("too short");
    auto start = std::latch{threads};
    auto passed = std::atomic<int>{0};
    auto output = Output{};
    auto workers = std::vector<std::jthread>{};

    for (auto i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            start.arrive_and_wait();

            if (check_all(good, bad)) { ++passed; }
        });
    }

    workers.clear();
    EXPECT_EQ(passed.load(), threads);
    const auto text = output.Text();
    // Each thread's failures are whole entries with the same name text.
    EXPECT_EQ(
        count(text, "lumvex::protobuf::RPCPush failed: invalid contactevent\n"),
        8u);
    EXPECT_EQ(
        count(text, "lumvex::protobuf::ContactItem failed: invalid type\n"),
        8u);
    EXPECT_EQ(
        count(
            text,
            "lumvex::protobuf::RPCCreateInstrumentDefinition failed: Invalid "
            "unit of account\n"),
        8u);
    EXPECT_EQ(
        count(text, "lumvex::protobuf::RPCHDSeed failed: Invalid word list\n"),
        8u);
}
}  // namespace lumvex::protobuf::test
