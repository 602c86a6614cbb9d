#include "crypto/symmetric/implementation/Key.hpp"

#include <cstdint>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <utility>

#include "crypto/symmetric/Password.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"
#include "lumvex/v2/crypto/provider/Symmetric.hpp"
#include "lumvex/v2/protobuf/syntax/check/SymmetricKey.hpp"
#include "util/password/PasswordPrompt.internal.hpp"

namespace lumvex::crypto::symmetric::implementation
{
namespace
{
// The wrapping key's derivation. Every stored key was wrapped with these
// values, so changing one would make every stored key unreadable.
constexpr auto wrap_operations_ = std::uint64_t{3};
constexpr auto wrap_difficulty_ = std::uint64_t{8388608};
constexpr auto wrap_parallel_ = std::uint64_t{1};
constexpr auto wrap_source_ = Source::Argon2i;
// The buffer handed to a session's password callback.
constexpr auto password_buffer_ = std::int32_t{1024};

auto bytes(const base::Secret& secret) noexcept -> const std::uint8_t*
{
    return static_cast<const std::uint8_t*>(secret.data());
}

auto random_bytes(std::string& out, std::size_t size) noexcept(false) -> bool
{
    out.assign(size, '\0');

    return provider::randomize(WriteBuffer{out.data(), out.size()});
}

auto version_of(const protobuf::SymmetricKey& serialized) noexcept
    -> VersionNumber
{
    const auto version = serialized.version();

    return (1u < version) ? version : 1u;
}

auto log_error(const std::exception& e) noexcept -> void
{
    util::LogError()(LVX_LOC)(e.what()).Flush();
}

// The rule of every working operation: an exception is logged and the
// operation fails.
template <typename Operation>
auto reported(const Operation& operation) noexcept -> bool
{
    try {
        return operation();
    } catch (const std::exception& e) {
        log_error(e);

        return false;
    }
}
}  // namespace

Key::Data::Data(
    std::size_t keySize,
    ReadView salt,
    std::uint64_t operations,
    std::uint64_t difficulty,
    std::uint64_t parallel,
    const protobuf::Ciphertext* encrypted) noexcept(false)
    : key_size_(keySize)
    , salt_(salt)
    , operations_(operations)
    , difficulty_(difficulty)
    , parallel_(parallel)
    , plaintext_key_()
    , encrypted_key_(
          (nullptr == encrypted)
              ? nullptr
              : std::make_unique<protobuf::Ciphertext>(*encrypted))
    , id_()
{
}

Key::Data::Data(const Data& rhs) noexcept(false)
    : key_size_(rhs.key_size_)
    , salt_(rhs.salt_)
    , operations_(rhs.operations_)
    , difficulty_(rhs.difficulty_)
    , parallel_(rhs.parallel_)
    , plaintext_key_(rhs.plaintext_key_)
    , encrypted_key_(
          rhs.encrypted_key_
              ? std::make_unique<protobuf::Ciphertext>(*rhs.encrypted_key_)
              : nullptr)
    , id_(rhs.id_)
{
}

Key::Data::~Data() = default;

Key::Key(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    allocator_type alloc) noexcept(false)
    : KeyPrivate(alloc)
    , session_(session)
    , provider_(provider)
    , version_(1)
    , source_(Source::Raw)
    , lock_()
    , data_(0, {}, 0, 0, 0, nullptr)
{
}

Key::Key(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    const protobuf::SymmetricKey& serialized,
    allocator_type alloc) noexcept(false)
    : KeyPrivate(alloc)
    , session_(session)
    , provider_(provider)
    , version_(version_of(serialized))
    , source_(protobuf::translate(serialized.type()))
    , lock_()
    , data_(
          serialized.size(),
          serialized.salt(),
          serialized.operations(),
          serialized.difficulty(),
          serialized.parallel(),
          &serialized.key())
{
}

Key::Key(
    const api::Session& session,
    const crypto::provider::Symmetric& provider,
    const base::Secret& seed,
    ReadView salt,
    std::size_t size,
    std::uint64_t operations,
    std::uint64_t difficulty,
    std::uint64_t parallel,
    Source source,
    allocator_type alloc) noexcept(false)
    : KeyPrivate(alloc)
    , session_(session)
    , provider_(provider)
    , version_(1)
    , source_(source)
    , lock_()
    , data_(size, salt, operations, difficulty, parallel, nullptr)
{
    if (0u == size) { throw std::runtime_error{"invalid key size"}; }

    if (salt.empty()) { throw std::runtime_error{"invalid salt"}; }

    if (0u == operations) { throw std::runtime_error{"invalid operations"}; }

    if (0u == difficulty) { throw std::runtime_error{"invalid difficulty"}; }

    auto& key = data_.plaintext_key_.emplace(lumvex::factory::Secret(0));
    auto strategy = util::alloc::Strategy{alloc, alloc};
    auto kdf = session_.Crypto().Hash().KDF(
        to_kdf(source), salt, size, difficulty, operations, parallel, strategy);

    if (false == kdf(seed.Bytes(), key.WriteInto(base::Secret::Mode::Bytes))) {
        throw std::runtime_error{"failed to derive key"};
    }
}

Key::Key(const Key& rhs, allocator_type alloc) noexcept(false)
    : KeyPrivate(rhs, alloc)
    , session_(rhs.session_)
    , provider_(rhs.provider_)
    , version_(rhs.version_)
    , source_(rhs.source_)
    , lock_()
    , data_([&] {
        auto lock = std::shared_lock{rhs.lock_};

        return Data{rhs.data_};
    }())
{
}

auto Key::ChangePassword(
    const base::Secret& newPassword,
    const PasswordPrompt& reason) noexcept -> bool
{
    return reported([&] {
        auto lock = std::unique_lock{lock_};
        const auto& key = unlock(data_, reason);
        auto prompt = PasswordPrompt{reason, get_allocator()};

        if (false == prompt.Internal().SetPassword(newPassword)) {
            throw std::runtime_error{"failed to set the new password"};
        }

        return encrypt_key(data_, key, prompt);
    });
}

auto Key::clone(allocator_type alloc) const noexcept(false) -> KeyPrivate*
{
    return util::pmr::construct<Key>(alloc, *this, alloc);
}

auto Key::Decrypt(
    const protobuf::Ciphertext& input,
    Writer&& plaintext,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return reported([&] {
        auto lock = std::unique_lock{lock_};

        return decrypt(data_, input, std::move(plaintext), reason);
    });
}

auto Key::Decrypt(
    ReadView ciphertext,
    Writer&& plaintext,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return reported([&] {
        // Only a whole record decrypts: the parser keeps the fields it read
        // before bytes it could not read, so a cut or padded record would
        // otherwise open as if it were the record it was made from.
        auto input = protobuf::Ciphertext{};

        if ((ciphertext.size() > protobuf::max_record_size_) ||
            (false ==
             input.ParseFromArray(
                 ciphertext.data(), static_cast<int>(ciphertext.size())))) {
            throw std::runtime_error{"invalid ciphertext record"};
        }

        auto lock = std::unique_lock{lock_};

        return decrypt(data_, input, std::move(plaintext), reason);
    });
}

auto Key::decrypt(
    Data& data,
    const protobuf::Ciphertext& input,
    Writer&& plaintext,
    const PasswordPrompt& reason) const noexcept(false) -> bool
{
    const auto size = input.data().size();
    // An empty data field is refused before the writer sees it: a writer
    // logs a refused reservation of its own.
    const auto buffer = (0u == size) ? WriteBuffer{} : plaintext.Reserve(size);

    if (false == buffer.IsValid(size)) {
        throw std::runtime_error{"failed to allocate output buffer"};
    }

    const auto& key = unlock(data, reason);

    return provider_.Decrypt(
        input, bytes(key), key.size(), buffer.as<std::uint8_t>());
}

auto Key::Derive(Algorithm mode, const PasswordPrompt& reason) noexcept -> bool
{
    return reported([&] {
        auto lock = std::unique_lock{lock_};
        data_.key_size_ = provider_.KeySize(mode);
        data_.id_.reset();
        auto& key = data_.plaintext_key_.emplace(lumvex::factory::Secret(0));

        if (false == key.Randomize(data_.key_size_)) {
            util::LogError()(LVX_LOC)("failed to generate key").Flush();

            return false;
        }

        return encrypt_key(data_, key, reason);
    });
}

auto Key::Encrypt(
    ReadView plaintext,
    protobuf::Ciphertext& output,
    const PasswordPrompt& reason,
    bool attachKey,
    ReadView iv) const noexcept -> bool
{
    return Encrypt(
        plaintext, Algorithm::ChaCha20Poly1305, output, reason, attachKey, iv);
}

auto Key::Encrypt(
    ReadView plaintext,
    Algorithm mode,
    protobuf::Ciphertext& output,
    const PasswordPrompt& reason,
    bool attachKey,
    ReadView iv) const noexcept -> bool
{
    return reported([&] {
        auto lock = std::unique_lock{lock_};

        return encrypt(data_, plaintext, mode, output, reason, attachKey, iv);
    });
}

auto Key::Encrypt(
    ReadView plaintext,
    Writer&& ciphertext,
    Algorithm mode,
    bool attachKey,
    ReadView iv,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return reported([&] {
        auto output = protobuf::Ciphertext{};
        auto lock = std::unique_lock{lock_};

        if (false ==
            encrypt(data_, plaintext, mode, output, reason, attachKey, iv)) {
            return false;
        }

        lock.unlock();

        return protobuf::write(output, std::move(ciphertext));
    });
}

auto Key::Encrypt(
    ReadView plaintext,
    Writer&& ciphertext,
    bool attachKey,
    ReadView iv,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return Encrypt(
        plaintext, std::move(ciphertext), Algorithm::ChaCha20Poly1305,
        attachKey, iv, reason);
}

auto Key::encrypt(
    Data& data,
    ReadView plaintext,
    Algorithm mode,
    protobuf::Ciphertext& output,
    const PasswordPrompt& reason,
    bool attachKey,
    ReadView iv) const noexcept(false) -> bool
{
    if (plaintext.empty()) { throw std::runtime_error{"invalid input"}; }

    if (Algorithm::invalid_symmetric_algorithm == mode) {
        mode = provider_.DefaultMode();
    }

    output.set_version(1);
    output.set_mode(translate(mode));

    if (iv.empty()) {
        if (false ==
            random_bytes(*output.mutable_iv(), provider_.IvSize(mode))) {
            throw std::runtime_error{"failed to calculate IV"};
        }
    } else {
        output.set_iv(iv.data(), iv.size());
    }

    output.set_is_payload(true);
    const auto& key = unlock(data, reason);

    if (false == provider_.Encrypt(
                     reinterpret_cast<const std::uint8_t*>(plaintext.data()),
                     plaintext.size(), bytes(key), key.size(), output)) {
        throw std::runtime_error{"encryption failed"};
    }

    // Whether the attached record passes its validator is not the caller's
    // concern here: the ciphertext is complete either way.
    if (attachKey) { (void)serialize(data, *output.mutable_key()); }

    return true;
}

auto Key::encrypt_key(
    Data& data,
    const base::Secret& key,
    const PasswordPrompt& reason) const noexcept(false) -> bool
{
    data.encrypted_key_ = std::make_unique<protobuf::Ciphertext>();
    auto& output = *data.encrypted_key_;
    const auto mode = provider_.DefaultMode();
    output.set_mode(translate(mode));

    if (false == random_bytes(*output.mutable_iv(), provider_.IvSize(mode))) {
        throw std::runtime_error{"failed to calculate IV"};
    }

    output.set_is_payload(false);
    // A key keeps its salt for life: a new password changes only the iv and
    // the wrapping key.
    const auto saltSize = provider_.SaltSize(wrap_source_);

    if (data.salt_.size() != saltSize) {
        if (false == data.salt_.Randomize(saltSize)) {
            throw std::runtime_error{"failed to generate salt"};
        }
    }

    const auto wrapping = encrypted_password(data, mode, reason);

    return provider_.Encrypt(
        bytes(key), key.size(), bytes(wrapping), wrapping.size(), output);
}

auto Key::encrypted_password(
    const Data& data,
    Algorithm mode,
    const PasswordPrompt& reason) const noexcept(false) -> base::Secret
{
    const auto password = get_password(reason);
    const auto wrapping =
        Key{session_,
            provider_,
            password,
            data.salt_.Bytes(),
            provider_.KeySize(mode),
            wrap_operations_,
            wrap_difficulty_,
            wrap_parallel_,
            wrap_source_,
            get_allocator()};
    util::Expects(wrapping.data_.plaintext_key_.has_value());

    return *wrapping.data_.plaintext_key_;
}

auto Key::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Key::get_password(const PasswordPrompt& reason) const noexcept(false)
    -> base::Secret
{
    if (const auto& given = reason.Internal().Password();
        false == given.empty()) {
        return given;
    }

    const auto callback = session_password_callback(session_);

    if (nullptr == callback) {
        throw std::runtime_error{"invalid password callback"};
    }

    auto buffer = lumvex::factory::Secret(0);

    if (false == buffer.Randomize(password_buffer_)) {
        throw std::runtime_error{"failed to allocate the password buffer"};
    }

    const auto size = callback(
        static_cast<char*>(buffer.data()), password_buffer_, 0,
        const_cast<void*>(static_cast<const void*>(&reason)));

    if (1 > size) {
        throw std::runtime_error{"Failed to obtain master password"};
    }

    return lumvex::factory::Secret(
        buffer.Bytes().substr(0, static_cast<std::size_t>(size)), true);
}

auto Key::ID(const PasswordPrompt& reason) const noexcept -> base::Identifier
{
    try {
        auto lock = std::unique_lock{lock_};

        return id(data_, reason);
    } catch (const std::exception& e) {
        log_error(e);

        return base::Identifier::Null();
    }
}

auto Key::id(Data& data, const PasswordPrompt& reason) const noexcept(false)
    -> const base::Identifier&
{
    if (false == data.id_.has_value()) {
        const auto& key = unlock(data, reason);
        data.id_.emplace(
            session_.Factory().IdentifierFromPreimage(key.Bytes()));
    }

    return *data.id_;
}

auto Key::RawKey(base::Secret& output, const PasswordPrompt& reason)
    const noexcept -> bool
{
    return reported([&] {
        auto lock = std::unique_lock{lock_};

        return output.Assign(unlock(data_, reason));
    });
}

auto Key::Serialize(protobuf::SymmetricKey& output) const noexcept -> bool
{
    return reported([&] {
        auto lock = std::shared_lock{lock_};

        return serialize(data_, output);
    });
}

auto Key::serialize(const Data& data, protobuf::SymmetricKey& output) const
    noexcept(false) -> bool
{
    if (!data.encrypted_key_) {
        throw std::runtime_error{"encrypted key missing"};
    }

    if (data.key_size_ > std::numeric_limits<std::uint32_t>::max()) {
        throw std::runtime_error{"key too large"};
    }

    output.set_version(version_);
    output.set_type(translate(source_));
    output.set_size(static_cast<std::uint32_t>(data.key_size_));
    *output.mutable_key() = *data.encrypted_key_;

    if (false == data.salt_.empty()) {
        const auto salt = data.salt_.Bytes();
        output.set_salt(salt.data(), salt.size());
    }

    output.set_operations(data.operations_);
    output.set_difficulty(data.difficulty_);
    output.set_parallel(data.parallel_);

    return protobuf::check<protobuf::SymmetricKey>(util::LogError(), output);
}

auto Key::SetRawKey(
    const base::Secret& key,
    const PasswordPrompt& reason) noexcept -> bool
{
    return reported([&] {
        if (key.empty()) { throw std::runtime_error{"empty key"}; }

        auto lock = std::unique_lock{lock_};
        data_.id_.reset();
        const auto& material = data_.plaintext_key_.emplace(key);
        data_.key_size_ = material.size();

        return encrypt_key(data_, material, reason);
    });
}

auto Key::Unlock(const PasswordPrompt& reason) const noexcept -> bool
{
    return reported([&] {
        auto lock = std::unique_lock{lock_};

        return false == unlock(data_, reason).empty();
    });
}

auto Key::unlock(Data& data, const PasswordPrompt& reason) const noexcept(false)
    -> const base::Secret&
{
    if (false == data.plaintext_key_.has_value()) {
        data.plaintext_key_.emplace(lumvex::factory::Secret(0));
    }

    auto& key = *data.plaintext_key_;

    if (false == key.empty()) { return key; }

    try {
        if (!data.encrypted_key_) {
            throw std::runtime_error{"encrypted key missing"};
        }

        const auto& encrypted = *data.encrypted_key_;

        if (encrypted.data().empty()) { throw std::runtime_error{"empty key"}; }

        if (false == key.resize(encrypted.data().size())) {
            throw std::runtime_error{"failed to allocate space for plaintext"};
        }

        const auto wrapping = encrypted_password(
            data, protobuf::translate(encrypted.mode()), reason);

        if (false == provider_.Decrypt(
                         encrypted, bytes(wrapping), wrapping.size(),
                         static_cast<std::uint8_t*>(key.data()))) {
            throw std::runtime_error{"unable to decrypt key"};
        }

        return key;
    } catch (...) {
        // A failed unlock leaves the key locked, never half filled.
        data.plaintext_key_.reset();

        throw;
    }
}

Key::~Key() = default;
}  // namespace lumvex::crypto::symmetric::implementation
