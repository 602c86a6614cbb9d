// Password-protected symmetric keys: the stored record, unlocking,
// changing the password, encryption and the handle.

#include <gtest/gtest.h>

#include <chrono>
#include <memory_resource>
#include <string>
#include <utility>

#include "crypto/symmetric/KeyPrivate.hpp"
#include "crypto/symmetric/implementation/Key.hpp"
#include "lumvex/protobuf/Enums.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "tests/lumvex/crypto/symmetric/Helpers.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test;

constexpr auto password = std::string_view{"correct horse battery staple"};
constexpr auto other = std::string_view{"Tr0ub4dor&3"};

TEST_F(Keys, DerivedKeyRecordHoldsTheMaterialWrappedUnderThePassword)
{
    const auto key = make(password);
    ASSERT_TRUE(key.IsValid());
    const auto stored = record(key);

    EXPECT_EQ(stored.version(), 1u);
    EXPECT_EQ(stored.type(), protobuf::SKEYTYPE_RAW);
    EXPECT_EQ(stored.size(), 32u);
    EXPECT_EQ(stored.salt().size(), 16u);
    EXPECT_TRUE(stored.has_operations());
    EXPECT_EQ(stored.operations(), 0u);
    EXPECT_TRUE(stored.has_difficulty());
    EXPECT_EQ(stored.difficulty(), 0u);
    EXPECT_TRUE(stored.has_parallel());
    EXPECT_EQ(stored.parallel(), 0u);
    const auto& sealed = stored.key();
    EXPECT_EQ(sealed.version(), 1u);
    EXPECT_EQ(sealed.mode(), protobuf::SMODE_CHACHA20POLY1305);
    EXPECT_FALSE(sealed.is_payload());
    EXPECT_EQ(sealed.iv().size(), 12u);
    EXPECT_EQ(sealed.tag().size(), 16u);
    EXPECT_EQ(sealed.data().size(), 32u);
    EXPECT_FALSE(sealed.has_key());
    // libsodium alone, with Argon2i at 3 passes, 8 MiB and one lane over
    // the salt, opens the record to the key's own material.
    const auto opened = open_record(stored, password);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(opened, raw(key));
    EXPECT_FALSE(open_record(stored, other).has_value());
}

TEST_F(Keys, StoredKeyUnlocksWithTheRightPasswordOnly)
{
    const auto original = make(password);
    const auto stored = record(original);
    const auto key = load(stored);
    ASSERT_TRUE(key.IsValid());
    const auto wrong = session.Prompt("unlock", other);

    const auto log = logged([&] { EXPECT_FALSE(key.Unlock(wrong)); });
    EXPECT_NE(log.find("unable to decrypt key"), std::string::npos) << log;
    // Still locked: without a password it asks the session, which refuses.
    EXPECT_FALSE(raw(key).has_value());
    EXPECT_FALSE(key.Unlock(wrong));
    EXPECT_EQ(key.ID(wrong), base::Identifier::Null());

    EXPECT_TRUE(key.Unlock(session.Prompt("unlock", password)));
    EXPECT_EQ(raw(key), raw(original));
    // Unlocked, the key needs no password any more.
    const auto none = session.Prompt("no password");
    EXPECT_EQ(key.ID(none), original.ID(none));
    EXPECT_FALSE(key.ID(none).empty());
    EXPECT_EQ(
        key.ID(none),
        session.ContextFactory().IdentifierFromPreimage(*raw(key)));
    EXPECT_EQ(session.Asked(), 1);
}

TEST_F(Keys, NewPasswordKeepsTheSaltAndRetiresTheOldOne)
{
    auto key = make(password);
    const auto before = record(key);
    const auto material = raw(key);

    ASSERT_TRUE(
        key.ChangePassword(secret(other), session.Prompt("change", password)));
    const auto after = record(key);

    EXPECT_EQ(after.salt(), before.salt());
    EXPECT_NE(after.key().iv(), before.key().iv());
    EXPECT_NE(after.key().tag(), before.key().tag());
    EXPECT_NE(after.key().data(), before.key().data());
    EXPECT_EQ(open_record(after, other), material);
    EXPECT_FALSE(open_record(after, password).has_value());
    EXPECT_FALSE(load(after).Unlock(session.Prompt("old", password)));
    EXPECT_TRUE(load(after).Unlock(session.Prompt("new", other)));
    // The record before the change still opens with the old password.
    EXPECT_TRUE(load(before).Unlock(session.Prompt("old", password)));
}

TEST_F(Keys, ChangingThePasswordOfALockedKeyNeedsTheCurrentOne)
{
    auto key = load(record(make(password)));

    EXPECT_FALSE(key.ChangePassword(
        secret("anything"), session.Prompt("change", other)));
    EXPECT_TRUE(key.ChangePassword(
        secret("anything"), session.Prompt("change", password)));
    EXPECT_TRUE(load(record(key)).Unlock(session.Prompt("new", "anything")));
}

TEST_F(Keys, EncryptedDataDecryptsOnlyUnderTheSameKey)
{
    const auto key = make(password);
    const auto reason = session.Prompt("encrypt", password);
    const auto plaintext = std::string{"the quick brown fox"};
    auto ciphertext = protobuf::Ciphertext{};
    ASSERT_TRUE(key.Internal().Encrypt(plaintext, ciphertext, reason, false));

    EXPECT_EQ(ciphertext.version(), 1u);
    EXPECT_EQ(ciphertext.mode(), protobuf::SMODE_CHACHA20POLY1305);
    EXPECT_TRUE(ciphertext.is_payload());
    EXPECT_EQ(ciphertext.iv().size(), 12u);
    EXPECT_EQ(ciphertext.tag().size(), 16u);
    EXPECT_NE(ciphertext.data(), plaintext);
    EXPECT_FALSE(ciphertext.has_key());

    auto out = std::string{};
    EXPECT_TRUE(key.Internal().Decrypt(ciphertext, util::writer(out), reason));
    EXPECT_EQ(out, plaintext);

    const auto stranger = make(password);
    auto refused = std::string{};
    EXPECT_FALSE(
        stranger.Internal().Decrypt(ciphertext, util::writer(refused), reason));

    auto tampered = ciphertext;
    (*tampered.mutable_data())[0] ^= 0x01;
    EXPECT_FALSE(
        key.Internal().Decrypt(tampered, util::writer(refused), reason));
}

TEST_F(Keys, SerialisedCiphertextRoundTripsThroughWriters)
{
    const auto key = make(password);
    const auto reason = session.Prompt("encrypt", password);
    auto bytes = std::string{};
    ASSERT_TRUE(key.Internal().Encrypt(
        "attack at dawn", util::writer(bytes), false, {}, reason));

    auto out = std::string{};
    EXPECT_TRUE(key.Internal().Decrypt(bytes, util::writer(out), reason));
    EXPECT_EQ(out, "attack at dawn");
}

TEST_F(Keys, EmptyPlaintextAndEmptyCiphertextAreRefused)
{
    const auto key = make(password);
    const auto reason = session.Prompt("encrypt", password);
    auto ciphertext = protobuf::Ciphertext{};
    auto out = std::string{};

    auto log = logged(
        [&] { EXPECT_FALSE(key.Internal().Encrypt("", ciphertext, reason)); });
    EXPECT_NE(log.find("invalid input"), std::string::npos) << log;

    ASSERT_TRUE(key.Internal().Encrypt("x", ciphertext, reason));
    ciphertext.clear_data();
    log = logged([&] {
        EXPECT_FALSE(
            key.Internal().Decrypt(ciphertext, util::writer(out), reason));
    });
    EXPECT_NE(log.find("failed to allocate output buffer"), std::string::npos)
        << log;
}

TEST_F(Keys, EachEncryptionDrawsAFreshIvUnlessOneIsGiven)
{
    const auto key = make(password);
    const auto reason = session.Prompt("encrypt", password);
    auto first = protobuf::Ciphertext{};
    auto second = protobuf::Ciphertext{};
    ASSERT_TRUE(key.Internal().Encrypt("same", first, reason, false));
    ASSERT_TRUE(key.Internal().Encrypt("same", second, reason, false));
    EXPECT_NE(first.iv(), second.iv());
    EXPECT_NE(first.data(), second.data());

    const auto iv = std::string(12, '\x5a');
    auto given = protobuf::Ciphertext{};
    ASSERT_TRUE(key.Internal().Encrypt("same", given, reason, false, iv));
    EXPECT_EQ(given.iv(), iv);
    auto out = std::string{};
    EXPECT_TRUE(key.Internal().Decrypt(given, util::writer(out), reason));
    EXPECT_EQ(out, "same");
}

TEST_F(Keys, AttachedKeyLetsAPasswordHolderDecryptTheCiphertextAlone)
{
    const auto key = make(password);
    auto bytes = std::string{};
    ASSERT_TRUE(key.Internal().Encrypt(
        "for the record", util::writer(bytes), true, {},
        session.Prompt("encrypt", password)));

    const auto rebuilt =
        session.Crypto().Symmetric().Key(bytes, Algorithm::ChaCha20Poly1305);
    ASSERT_TRUE(rebuilt.IsValid());
    EXPECT_FALSE(rebuilt.Unlock(session.Prompt("unlock", other)));
    auto out = std::string{};
    EXPECT_TRUE(rebuilt.Internal().Decrypt(
        bytes, util::writer(out), session.Prompt("decrypt", password)));
    EXPECT_EQ(out, "for the record");
}

TEST_F(Keys, OnlyWholeCiphertextRecordsDecryptOrGiveTheirKey)
{
    const auto key = make(password);
    auto bytes = std::string{};
    ASSERT_TRUE(key.Internal().Encrypt(
        "whole or nothing", util::writer(bytes), true, {},
        session.Prompt("encrypt", password)));
    const auto reason = session.Prompt("decrypt", password);
    ASSERT_TRUE(key.Unlock(reason));

    // The parser keeps every field it read before bytes it cannot read, so
    // each of these would open as the record it was made from.
    struct Row
    {
        const char* name;
        std::string bytes;
    };
    const auto rows = {
        Row{"an unfinished tag after the record", bytes + "\xff"},
        Row{"a field of the wrong wire type after it", bytes + "\x0f"},
        Row{"a field claiming more bytes than follow", bytes + "\x3a\x05" "ab"},
        Row{"the record's last byte cut off",
            bytes.substr(0, bytes.size() - 1)},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto out = std::string{};
        const auto log = logged([&] {
            EXPECT_FALSE(
                key.Internal().Decrypt(row.bytes, util::writer(out), reason));
            EXPECT_FALSE(session.Crypto()
                             .Symmetric()
                             .Key(row.bytes, Algorithm::ChaCha20Poly1305)
                             .IsValid());
        });
        EXPECT_NE(log.find("invalid ciphertext record"), std::string::npos)
            << log;
    }

    auto out = std::string{};
    EXPECT_TRUE(key.Internal().Decrypt(bytes, util::writer(out), reason));
    EXPECT_EQ(out, "whole or nothing");
    EXPECT_TRUE(session.Crypto()
                    .Symmetric()
                    .Key(bytes, Algorithm::ChaCha20Poly1305)
                    .IsValid());
}

TEST_F(Keys, PasswordComesFromThePromptBeforeTheSession)
{
    session.SetCallback(FakeSession::Callback::Answer, other);
    const auto key = load(record(make(password)));

    EXPECT_TRUE(key.Unlock(session.Prompt("unlock", password)));
    EXPECT_EQ(session.Asked(), 0);

    // A prompt without a password asks the session, once per wrap.
    const auto asked = make({});
    ASSERT_TRUE(asked.IsValid());
    EXPECT_EQ(session.Asked(), 1);
    EXPECT_EQ(open_record(record(asked), other), raw(asked));
}

TEST_F(Keys, SessionWithoutAnAnswerLeavesTheKeyLocked)
{
    struct Case
    {
        FakeSession::Callback mode;
        std::string_view error;
    };
    for (const auto& [mode, error] : {
             Case{
                 FakeSession::Callback::Fail,
                 "Failed to obtain master password"},
             Case{
                 FakeSession::Callback::NoCallback,
                 "invalid password callback"},
         }) {
        session.SetCallback(mode);
        const auto key = load(record(make(password)));
        const auto log =
            logged([&] { EXPECT_FALSE(key.Unlock(session.Prompt("unlock"))); });
        EXPECT_NE(log.find(error), std::string::npos) << error << '\n' << log;
        EXPECT_TRUE(key.Unlock(session.Prompt("unlock", password))) << error;
    }
}

TEST_F(Keys, SeedDerivationRefusesZeroParametersInOrder)
{
    using Imp = crypto::symmetric::implementation::Key;
    const auto seed = secret("seed");
    const auto salt = std::string(16, '\x01');
    struct Case
    {
        std::size_t size;
        std::string_view salt;
        std::uint64_t operations;
        std::uint64_t difficulty;
        std::string_view error;
    };
    for (const auto& c : {
             Case{0, {}, 0, 0, "invalid key size"},
             Case{32, {}, 0, 0, "invalid salt"},
             Case{32, salt, 0, 0, "invalid operations"},
             Case{32, salt, 3, 0, "invalid difficulty"},
         }) {
        try {
            const auto key =
                Imp{session.Self(), provider,     seed, c.salt,          c.size,
                    c.operations,   c.difficulty, 1,    Source::Argon2i, {}};
            ADD_FAILURE() << c.error;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string_view{e.what()}, c.error);
        }
    }
}

TEST_F(Keys, SeedDerivedKeyHasNoRecord)
{
    const auto key = SymmetricKey{lumvex::factory::SymmetricKey(
        session.Self(), provider, secret("seed"), std::string(16, '\x02'), 3,
        8388608, 1, 32, Algorithm::ChaCha20Poly1305, Source::Argon2i, {})};
    ASSERT_TRUE(key.IsValid());
    EXPECT_EQ(raw(key)->size(), 32u);

    auto out = protobuf::SymmetricKey{};
    const auto log =
        logged([&] { EXPECT_FALSE(key.Internal().Serialize(out)); });
    EXPECT_NE(log.find("encrypted key missing"), std::string::npos) << log;
}

TEST_F(Keys, BlankKeyRefusesEverythingQuietly)
{
    auto key = SymmetricKey{};
    const auto reason = session.Prompt("blank", password);
    auto ciphertext = protobuf::Ciphertext{};
    auto record = protobuf::SymmetricKey{};
    auto out = std::string{};
    auto material = lumvex::factory::Secret(0);

    const auto log = logged([&] {
        EXPECT_FALSE(key.IsValid());
        EXPECT_EQ(key.Version(), 0u);
        EXPECT_FALSE(key.Unlock(reason));
        EXPECT_EQ(key.ID(reason), base::Identifier::Null());
        EXPECT_FALSE(key.ChangePassword(secret(other), reason));
        EXPECT_FALSE(key.Internal().Encrypt("x", ciphertext, reason));
        EXPECT_FALSE(
            key.Internal().Encrypt("x", util::writer(out), true, {}, reason));
        EXPECT_FALSE(
            key.Internal().Decrypt(ciphertext, util::writer(out), reason));
        EXPECT_FALSE(key.Internal().Decrypt("x", util::writer(out), reason));
        EXPECT_FALSE(key.Internal().RawKey(material, reason));
        EXPECT_FALSE(key.Internal().Serialize(record));
    });
    EXPECT_TRUE(log.empty()) << log;
}

TEST_F(Keys, CopiesKeepTheUnlockedMaterialOnTheirOwnAllocator)
{
    auto arena = std::pmr::monotonic_buffer_resource{};
    const auto key = make(password);
    const auto material = raw(key);

    const auto copy = SymmetricKey{key, &arena};
    EXPECT_EQ(copy.get_allocator().resource(), &arena);
    EXPECT_EQ(raw(copy), material);

    // Moving across resources copies onto the target's resource.
    auto target =
        SymmetricKey{std::pmr::polymorphic_allocator<std::byte>{&arena}};
    target = make(password);
    EXPECT_EQ(target.get_allocator().resource(), &arena);
    EXPECT_TRUE(target.IsValid());

    auto moved = SymmetricKey{std::move(target)};
    EXPECT_EQ(moved.get_allocator().resource(), &arena);
    auto blank = SymmetricKey{};
    blank = copy;
    EXPECT_EQ(raw(blank), material);
    moved.swap(blank);
    EXPECT_EQ(raw(moved), material);
}

TEST(SymmetricKeyHandle, KeyWithoutImplementationIsAnImpossibleState)
{
    util::log::internal::set_fatal_delay(std::chrono::microseconds{0});

    EXPECT_DEATH(
        {
            const auto key = SymmetricKey{
                static_cast<crypto::symmetric::KeyPrivate*>(nullptr)};
        },
        "assertion failure");
    EXPECT_DEATH(
        {
            auto from = SymmetricKey{};
            const auto to = SymmetricKey{std::move(from)};
            const auto again = SymmetricKey{std::move(from)};
        },
        "assertion failure");
}
}  // namespace
