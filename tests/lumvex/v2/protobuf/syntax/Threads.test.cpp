// Runs in a process of its own, so that the record names and allowed-version
// tables are first built while eight threads check records at once.

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactData.hpp"
#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentCode.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"
#include "lumvex/v2/protobuf/syntax/check/SymmetricKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationSet.hpp"
#include "CredentialRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
struct Records
{
    PaymentCode code_{};
    SymmetricKey key_{symmetric_key(2)};
    AsymmetricKey public_{};
    Seed seed_{};
    StorageItemHash item_{};
    VerificationSet set_{};
    ContactData profile_{contact_data(6)};
    Credential master_{master_credential(6, KEYMODE_PRIVATE)};
};

auto records() -> Records
{
    auto out = Records{};
    out.code_.set_version(5);
    out.code_.set_key(std::string(32, 'k'));
    *out.code_.mutable_path() = hd_path(2);
    out.public_.set_version(3);
    out.public_.set_type(AKEYTYPE_ED25519);
    out.public_.set_mode(KEYMODE_PUBLIC);
    out.public_.set_role(KEYROLE_SIGN);
    out.public_.set_key(std::string(32, 'p'));
    out.seed_.set_version(1);
    *out.seed_.mutable_id() = identifier('i');
    out.seed_.set_index(0);
    *out.seed_.mutable_raw() = ciphertext();
    out.seed_.set_type(SEEDTYPE_RAW);
    out.seed_.set_lang(SEEDLANG_NONE);
    out.item_.set_version(2);
    out.item_.set_hash(std::string(32, 'h'));
    out.item_.set_type(STORAGEHASH_PROTO);
    *out.item_.mutable_id() = identifier('n');
    out.set_.set_version(1);
    auto& identity = *out.set_.mutable_internal()->add_identity();
    out.set_.mutable_internal()->set_version(1);
    identity.set_version(1);
    *identity.mutable_nym() = identifier('a');
    auto& item = *identity.add_verification();
    item.set_version(1);
    *item.mutable_claim() = identifier('c');
    item.set_kind(VERIFICATIONKIND_AFFIRM);
    auto& sig = *item.mutable_sig();
    sig.set_version(1);
    sig.set_role(SIGROLE_CLAIM);
    *sig.mutable_credentialid() = identifier('k');
    sig.set_hashtype(HASHTYPE_SHA256);
    sig.set_signature(std::string(64, 'x'));

    return out;
}

// True when every record passes and a broken copy of each fails.
auto check_all(const Records& good, const Records& bad) -> bool
{
    const auto& log = util::LogError();
    const auto& silent = util::LogInsane();
    constexpr auto none = VerificationCheckType::WithoutId;
    const auto pass =
        check(log, good.code_) && check(log, good.key_) &&
        check(log, good.public_, CREDTYPE_HD, KEYMODE_PUBLIC, KEYROLE_SIGN) &&
        check(log, good.seed_) && check(log, good.item_) &&
        check(log, good.set_, none) &&
        check(log, good.profile_, ClaimCheckType::WithoutId) &&
        check(log, good.master_);
    const auto refuse =
        (false == check(silent, bad.code_)) &&
        (false == check(log, bad.key_)) &&
        (false ==
         check(
             silent, bad.public_, CREDTYPE_HD, KEYMODE_PUBLIC, KEYROLE_SIGN)) &&
        (false == check(log, bad.seed_)) &&
        (false == check(silent, bad.item_)) &&
        (false == check(log, bad.set_, none)) &&
        (false == check(log, bad.profile_, ClaimCheckType::WithoutId)) &&
        (false == check(silent, bad.master_));

    return pass && refuse;
}
}  // namespace

TEST(ValidatorThreads, FirstChecksRunOnEightThreadsAtOnce)
{
    constexpr auto threads = 8;
    const auto good = records();
    auto bad = good;
    bad.code_.mutable_path()->clear_algorithm();
    bad.key_.mutable_key()->set_version(3);
    bad.public_.set_type(AKEYTYPE_NULL);
    bad.seed_.clear_lang();
    bad.item_.mutable_id()->set_hash(std::string(65, 'h'));
    bad.set_.mutable_internal()->mutable_identity(0)->clear_nym();
    bad.profile_.mutable_section(0)->mutable_item(0)->set_attribute(
        0, CITEMATTR_ERROR);
    bad.master_.mutable_signature(1)->set_role(SIGROLE_PUBCREDENTIAL);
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
        count(text, "lumvex::protobuf::SymmetricKey failed: invalid key\n"),
        8u);
    EXPECT_EQ(
        count(
            text,
            "lumvex::protobuf::Seed failed: Invalid language for raw seed\n"),
        8u);
    EXPECT_EQ(
        count(
            text,
            "lumvex::protobuf::VerificationIdentity failed: missing nym\n"),
        8u);
    EXPECT_EQ(
        count(
            text, "lumvex::protobuf::ContactItem failed: invalid attribute\n"),
        8u);
}
}  // namespace lumvex::protobuf::test
