// Payment code versions: the HD algorithm of each version and the default
// version of a chain.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(PaymentCodeVersion, HDAlgorithmOfEachVersion)
{
    for (const auto& [version, algorithm] : {
             std::pair{0U, Algorithm::bip32},
             std::pair{1U, Algorithm::bip32},
             std::pair{3U, Algorithm::bip32},
             std::pair{4U, Algorithm::bip32},
             std::pair{5U, Algorithm::kestrio},
             std::pair{6U, Algorithm::invalid_algorithm},
             std::pair{0xFFFFFFFFU, Algorithm::invalid_algorithm},
         }) {
        EXPECT_EQ(base::internal::PaymentCode::HDAlgorithm(version), algorithm)
            << version;
    }
}

TEST(PaymentCodeVersion, KeyAlgorithmAndReferenceChainOfEachVersion)
{
    using blockchain::Type;
    using crypto::asymmetric::Algorithm::ED25519;
    using crypto::asymmetric::Algorithm::invalid_asymmetric_algorithm;
    using crypto::asymmetric::Algorithm::Secp256k1;
    struct Row
    {
        unsigned int version;
        crypto::asymmetric::Algorithm key;
        Type chain;
    };

    for (const auto& row : {
             Row{0U, Secp256k1, Type::UnknownBlockchain},
             Row{1U, Secp256k1, Type::Bitcoin},
             Row{2U, Secp256k1, Type::Bitcoin},
             Row{3U, Secp256k1, Type::Bitcoin},
             Row{4U, Secp256k1, Type::Bitcoin},
             Row{5U, ED25519, Type::Cardano},
             Row{6U, invalid_asymmetric_algorithm, Type::UnknownBlockchain},
             Row{0xFFFFFFFFU, invalid_asymmetric_algorithm,
                 Type::UnknownBlockchain},
         }) {
        EXPECT_EQ(
            base::internal::PaymentCode::KeyAlgorithm(row.version), row.key)
            << row.version;
        EXPECT_EQ(base::PaymentCode::ReferenceChain(row.version), row.chain)
            << row.version;
    }
}

TEST(PaymentCodeVersion, DefaultVersionFollowsTheChainsKeyAlgorithm)
{
    using blockchain::Type;

    for (const auto chain :
         {Type::Bitcoin, Type::Litecoin_testnet4, Type::UnitTest,
          Type::Ethereum}) {
        EXPECT_EQ(base::PaymentCode::DefaultVersion(chain), 3U)
            << static_cast<unsigned>(chain);
    }

    EXPECT_THAT(
        [] {
            (void)base::PaymentCode::DefaultVersion(Type::UnknownBlockchain);
        },
        ThrowsMessage<std::out_of_range>(StrEq("undefined chain 0")));
}

TEST(PaymentCodeVersion, VersionsOfEachKeyAlgorithm)
{
    using crypto::asymmetric::Algorithm;
    using Versions = std::vector<std::uint32_t>;
    const auto all = Versions{1U, 2U, 3U, 4U, 5U};
    const auto cases = std::vector<std::pair<std::vector<Algorithm>, Versions>>{
        {{Algorithm::Secp256k1, Algorithm::ED25519}, all},
        {{Algorithm::ED25519, Algorithm::Secp256k1}, all},
        {{Algorithm::ED25519}, {5U}},
        {{Algorithm::Secp256k1, Algorithm::Secp256k1}, {1U, 2U, 3U, 4U}},
        {{Algorithm::Curve25519, Algorithm::ML_DSA, Algorithm::Legacy}, {}},
        {{}, {}},
    };

    for (const auto& [keys, versions] : cases) {
        EXPECT_EQ(base::internal::PaymentCode::VersionsOf(keys), versions)
            << keys.size();
    }
}

TEST(PaymentCodeVersion, AllowedVersionsFollowTheChainsKeys)
{
    using blockchain::Type;
    using Versions = std::vector<std::uint32_t>;

    for (const auto chain : {Type::Bitcoin, Type::Litecoin_testnet4}) {
        const auto first = base::PaymentCode::AllowedVersions(chain);
        EXPECT_EQ(
            Versions(first.begin(), first.end()), (Versions{1U, 2U, 3U, 4U}));
        // Made once: a later call views the same list.
        EXPECT_EQ(
            base::PaymentCode::AllowedVersions(chain).data(), first.data());
    }

    EXPECT_TRUE(
        base::PaymentCode::AllowedVersions(Type::UnknownBlockchain).empty());
}
}  // namespace

namespace
{
using namespace lumvex;

// An implementation that answers with one text, for what the handle and
// the logger do with it.
class TextCode final : public base::internal::PaymentCode
{
public:
    static constexpr auto text_ = std::string_view{
        "PM8TJTLJbPRGxSbc8EJi42Wrr6QbNSaSSVJ5Y3E4pbCYiTHUskHg13935Ubb7q8tx9GVbh"
        "2UuRnBc3WSyJHhUrw8KhprKnn9eDznYGieTzFcwQRya4GA"};

    [[nodiscard]] auto AsBase58() const noexcept -> std::string_view final
    {
        return text_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<base::internal::PaymentCode> final
    {
        return util::pmr::unique_ptr<base::internal::PaymentCode>{
            util::pmr::construct<TextCode>(alloc, alloc)};
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit TextCode(allocator_type alloc) noexcept
        : base::internal::PaymentCode(alloc)
    {
    }
};

TEST(PaymentCodeHandle, LoggedAsItsText)
{
    auto alloc = util::alloc::Default{};
    const auto code = base::PaymentCode{
        util::pmr::unique_ptr<base::internal::PaymentCode>{
            util::pmr::construct<TextCode>(alloc, alloc)},
        alloc};
    const auto copy = base::PaymentCode{code};
    EXPECT_EQ(copy.AsBase58(), TextCode::text_);
    EXPECT_TRUE(base::PaymentCode::Null().AsBase58().empty());

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    util::LogConsole()("code ")(code)(" end").Flush();
    util::LogConsole()("blank ")(base::PaymentCode::Null())("end").Flush();
    const auto log = ::testing::internal::GetCapturedStderr() +
                     ::testing::internal::GetCapturedStdout();
    EXPECT_NE(
        log.find("code " + std::string{TextCode::text_} + " end\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("blank end\n"), std::string::npos) << log;
}
}  // namespace
