// The parents' first checks on eight threads at once: the allowed-version
// tables of envelopes, block-sync hellos, payment events, contexts and
// currency parameters (and of the children they reach) are first built while
// the threads use them.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <latch>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/ConsensusEnums.pb.h"
#include "lumvex/protobuf/Context.pb.h"
#include "lumvex/protobuf/CurrencyParams.pb.h"
#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/protobuf/Envelope.pb.h"
#include "lumvex/protobuf/P2PBlockchainChainState.pb.h"
#include "lumvex/protobuf/P2PBlockchainHello.pb.h"
#include "lumvex/protobuf/PaymentEvent.pb.h"
#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Context.hpp"
#include "lumvex/v2/protobuf/syntax/check/CurrencyParams.hpp"
#include "lumvex/v2/protobuf/syntax/check/Envelope.hpp"
#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainHello.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentEvent.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
struct Parents
{
    Envelope envelope_{};
    P2PBlockchainHello hello_{};
    PaymentEvent event_{};
    Context context_{};
    CurrencyParams currency_{};
};

auto parents() -> Parents
{
    auto out = Parents{};
    out.envelope_.set_version(1);
    auto& key = *out.envelope_.add_dhkey();
    key.set_version(1);
    key.set_type(AKEYTYPE_SECP256K1);
    key.set_mode(KEYMODE_PUBLIC);
    key.set_role(KEYROLE_ENCRYPT);
    key.set_key(std::string(33, 'p'));
    *out.envelope_.mutable_ciphertext() = ciphertext();
    out.hello_.set_version(1);

    for (const auto chain : {1u, 2u}) {
        auto& state = *out.hello_.add_state();
        state.set_version(1);
        state.set_chain(chain);
        state.set_hash(std::string(32, 'h'));
    }

    out.event_.set_version(1);
    out.event_.set_type(PAYMENTEVENTTYPE_CONVEY);
    out.event_.set_method(EVENTTRANSPORTMETHOD_LV);
    out.event_.set_transport(std::string(32, 't'));
    out.context_.set_version(1);
    out.context_.set_type(CONSENSUSTYPE_CLIENT);
    *out.context_.mutable_localnym() = identifier('l');
    *out.context_.mutable_remotenym() = identifier('r');
    out.context_.mutable_clientcontext()->set_version(1);
    auto& signature = *out.context_.mutable_signature();
    signature.set_version(2);
    signature.set_role(SIGROLE_CONTEXT);
    *signature.mutable_credentialid() = identifier('c');
    signature.set_hashtype(HASHTYPE_BLAKE2B256);
    signature.set_signature(std::string(64, 'x'));
    out.currency_.set_version(1);
    out.currency_.set_unit_of_account(CITEMTYPE_BTC);
    out.currency_.set_short_name("BTC");
    auto& scale = *out.currency_.add_scales();
    scale.set_version(1);
    scale.set_name("BTC");
    auto& ratio = *scale.add_ratios();
    ratio.set_version(1);
    ratio.set_base(10);
    ratio.set_power(8);

    return out;
}

// True when every record passes, a broken copy of each fails, and the
// accepted event is counted once.
auto check_all(const Parents& good, const Parents& bad) -> bool
{
    const auto& log = util::LogError();
    const auto& silent = util::LogInsane();
    auto counts = std::map<PaymentEventType, std::uint64_t>{};
    const auto event = [&](const PaymentEvent& record, const util::Logger& to) {
        return check_version(
            record, to, 1, 1, 1u, PAYMENTWORKFLOWTYPE_INCOMINGCHEQUE, counts);
    };
    const auto pass = check(log, good.envelope_) && check(log, good.hello_) &&
                      event(good.event_, log) && check(log, good.context_) &&
                      check(log, good.currency_);
    const auto refuse = (false == check(log, bad.envelope_)) &&
                        (false == check(silent, bad.hello_)) &&
                        (false == event(bad.event_, log)) &&
                        (false == check(silent, bad.context_)) &&
                        (false == check(log, bad.currency_));

    return pass && refuse && (1u == counts.at(PAYMENTEVENTTYPE_CONVEY)) &&
           (1u == counts.size());
}
}  // namespace

TEST(ValidatorThreads, ParentsFirstChecksRunOnEightThreadsAtOnce)
{
    constexpr auto threads = 8;
    const auto good = parents();
    auto bad = good;
    *bad.envelope_.add_dhkey() = bad.envelope_.dhkey(0);
    bad.hello_.mutable_state(1)->set_chain(1);
    bad.event_.set_type(PAYMENTEVENTTYPE_CANCEL);
    bad.context_.mutable_signature()->set_version(3);
    bad.currency_.mutable_scales(0)->mutable_ratios(0)->set_base(1);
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
    EXPECT_EQ(
        count(
            text, "lumvex::protobuf::Envelope failed: Duplicate dh key type\n"),
        8u);
    EXPECT_EQ(
        count(
            text, "lumvex::protobuf::PaymentEvent failed: Invalid type. "
                  "Workflow type: "
                  "(2) Event type: (3)\n"),
        8u);
    EXPECT_EQ(
        count(text, "lumvex::protobuf::ScaleRatio failed: invalid base(1)\n"),
        8u);
    EXPECT_EQ(
        count(
            text, "lumvex::protobuf::CurrencyParams failed: invalid scales\n"),
        8u);
}
}  // namespace lumvex::protobuf::test
