// Feeds notifications as they come from transactions to the payment codes of
// one recipient with his private keys (the BIP-47 vectors' Bob, at versions
// 1, 3 and 5), chosen by the first byte: the three elements A, F and G of a
// notification to his version 3 or 5 code under the version they claim (the
// second byte), or the 80 blinded bytes, sender's key and outpoint of a
// BIP-47 notification to his version 1 code. F, the element that names the
// recipient, is his own locator when the third byte says so, so that the
// rest reaches the unblinding. What must hold: a valid code found is the
// code its own text and record read back as (so a version 3 code found in an
// 80-byte payload holds the chain code its key implies); nothing throws or
// aborts.

#include <lumvex/protobuf/PaymentCode.pb.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "Common.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using crypto::hd::Index;
using Version = base::PaymentCode::VersionNumber;

constexpr auto hardened = Index{0x80000000U};
constexpr auto password = std::string_view{"the session's password"};
// Bob's BIP-39 words in the BIP-47 test vectors.
constexpr auto words = std::string_view{
    "reward upper indicate eight swift arch injury crystal super wrestle "
    "already dentist"};

struct Recipient
{
    std::shared_ptr<network::zeromq::internal::Context> context{
        lumvex::factory::ZMQContext(
            api::Options{},
            nullptr,
            {util::alloc::System(), util::alloc::System()})};
    network::zeromq::Context zmq{context, util::alloc::System()};
    test::FakeSession session{};
    util::alloc::Strategy alloc{};
    crypto::hd::Seed seed{};
    base::PaymentCode v1{};
    base::PaymentCode v3{};
    base::PaymentCode v5{};

    auto Reason() const -> PasswordPrompt
    {
        return session.Prompt("notification", password);
    }
    auto Make(Version version, Algorithm algorithm) -> base::PaymentCode
    {
        const auto account =
            std::vector<Index>{47U | hardened, 0U | hardened, 0U | hardened};

        return lumvex::factory::PaymentCode(
            session.Self(), seed,
            seed.MakePath(algorithm, alloc).Extend(account, alloc), version,
            false, 0, 0, Reason());
    }
    auto Codes() const -> fuzz::PaymentCodes
    {
        return {session.Self().Crypto(), session.SessionFactory()};
    }

    Recipient()
    {
        session.StartKeyServices(zmq);
        seed = crypto::hd::Seed{lumvex::factory::SoftwareSeed(
            session.Self(), crypto::hd::seed::Style::BIP39,
            crypto::hd::seed::Language::en, factory::Secret(words, false),
            factory::Secret("", false), util::Time{}, "bob", false,
            session.Prompt("import"), alloc)};
        v1 = Make(1, Algorithm::bip32);
        v3 = Make(3, Algorithm::bip32);
        v5 = Make(5, Algorithm::kestrio);
        LUMVEX_FUZZ_CHECK(v1.IsValid() && v3.IsValid() && v5.IsValid());
    }
};

auto recipient() -> Recipient&
{
    // Reachable for the whole run, so never reported as a leak.
    static auto* const out = new Recipient{};

    return *out;
}

auto locator(const base::PaymentCode& code, Version version) -> std::string
{
    auto out = std::string{};

    if (false ==
        code.Internal().Locator(
            recipient().session.Self().Crypto(), util::writer(out), version)) {
        return {};
    }

    return out;
}

auto elements(fuzz::Input& input) -> base::PaymentCode
{
    auto& bob = recipient();
    const auto& code = (0U == (input.Byte() % 2U)) ? bob.v3 : bob.v5;
    const auto version = input.Byte();
    const auto named = (0U != (input.Byte() % 2U));
    auto list = std::pmr::vector<std::pmr::string>{};
    list.emplace_back(input.Text(input.Byte()));

    if (named) {
        // As a sender writes it: for versions other than 5 a prefix byte
        // before the locator, and for versions 1 and 2 the first blinded
        // bytes after it.
        auto F = std::pmr::string{};

        if (5U != version) { F += static_cast<char>(input.Byte()); }

        F += locator(code, version);
        F += input.Text(input.Byte());
        list.emplace_back(F);
    } else {
        list.emplace_back(input.Text(input.Byte()));
    }

    list.emplace_back(input.RestText());

    return code.DecodeNotificationElements(
        bob.session.Self(), version, list, bob.Reason());
}

auto blinded(fuzz::Input& input) -> base::PaymentCode
{
    using crypto::asymmetric::Algorithm;
    using crypto::asymmetric::Subtype;
    auto& bob = recipient();
    const auto payload = input.Text(80U);
    const auto key = input.Text(33U);
    const auto outpoint = input.RestText();
    auto strategy = util::alloc::Strategy{};
    const auto& session = bob.session.Self();
    const auto sender = lumvex::factory::Secp256k1Key(
        session,
        session.Internal().SessionCrypto().EllipticProvider(
            Algorithm::Secp256k1, Subtype::none),
        {}, key, {}, {}, {}, Subtype::none, crypto::asymmetric::Role::Sign,
        crypto::asymmetric::Key::MaxVersion(), bob.Reason(), strategy);

    if (false == sender.IsValid()) { return base::PaymentCode::Null(); }

    return bob.v1.Internal().UnblindBIP(
        session, payload, sender, outpoint, bob.Reason());
}
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = fuzz::Input{data, size};
    const auto found =
        (0U == (input.Byte() % 2U)) ? elements(input) : blinded(input);

    if (found.IsValid()) { recipient().Codes().CheckReadsBack(found); }

    return 0;
}
