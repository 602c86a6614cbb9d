#include "lumvex/v2/api/session/crypto/service/SeedPrivate.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"
#include "lumvex/v2/api/session/crypto/Services.hpp"
#include "lumvex/v2/api/session/crypto/service/Factory.hpp"
#include "lumvex/v2/crypto/parameters/SeedService.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
auto system_strategy() noexcept -> util::alloc::Strategy
{
    return {util::alloc::System(), util::alloc::System()};
}

// Only the word schemes this service makes and imports.
auto supported(lumvex::crypto::hd::seed::Style style) noexcept -> bool
{
    using enum lumvex::crypto::hd::seed::Style;

    switch (style) {
    case BIP39:
    case BASTREL_LEGACY:
    case BASTREL_QUANTUM: {
        return true;
    }
    case BIP32:
    case Error: {
        return false;
    }
    }

    return false;
}

auto default_seed(
    const api::Session& api,
    lumvex::crypto::hd::seed::Style style,
    lumvex::crypto::hd::seed::Language language,
    lumvex::crypto::hd::seed::Strength strength,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> lumvex::crypto::hd::Seed
{
    auto id = base::identifier::HDSeed{};

    return api.Crypto().Seed().Internal().GetOrCreateDefaultSeed(
        style, language, strength, id, reason, alloc);
}

auto import_words(
    const api::Session& api,
    const base::Secret& words,
    const base::Secret& password,
    lumvex::crypto::hd::seed::Style style,
    lumvex::crypto::hd::seed::Language language,
    const PasswordPrompt& reason,
    std::string_view comment,
    util::Time created) noexcept -> lumvex::crypto::hd::Seed
{
    return api.Crypto().Seed().ImportWords(
        words, password, style, language, reason, comment, created);
}

// What this library installs while the program starts.
constexpr auto seed_hooks_ =
    lumvex::crypto::internal::SeedService{&default_seed, &import_words};
constexpr auto makers_ = internal::ServiceMakers{
    &lumvex::factory::SeedAPI, &lumvex::factory::AsymmetricAPI};

const auto installed_ = [] {
    lumvex::crypto::internal::seed_service_.store(&seed_hooks_);
    internal::service_makers_.store(&makers_);

    return true;
}();
}  // namespace
}  // namespace lumvex::api::session::crypto

// What a program linking this library is made to need (CMakeLists.txt), so
// that the linker keeps this file and its initialiser even when nothing
// else here is called by name.
extern "C"
{
    extern const bool lumvex_session_key_services;
    const bool lumvex_session_key_services = true;
}

namespace lumvex::api::session::crypto
{

SeedPrivate::SeedPrivate(
    const api::internal::Session& session,
    std::string_view endpoint,
    const api::session::internal::Storage& storage,
    const network::zeromq::Context& zmq) noexcept
    : session_(session)
    , storage_(storage)
    , socket_(zmq.Internal().PublishSocket())
    , lock_()
    , cache_(std::pmr::get_default_resource())
{
    if (false == socket_->Start(endpoint)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto SeedPrivate::Create(
    Style style,
    Language language,
    Strength strength,
    const PasswordPrompt& reason,
    std::string_view comment) const noexcept -> HDSeed
{
    auto alloc = system_strategy();

    return Create(style, language, strength, reason, alloc, comment);
}

auto SeedPrivate::Create(
    Style style,
    Language language,
    Strength strength,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc,
    std::string_view comment) const noexcept -> HDSeed
{
    try {
        const auto passphrase = session_.Self().Factory().Secret(0);

        return Create(
            style, language, strength, passphrase, reason, alloc, comment);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return HDSeed::Null();
    }
}

auto SeedPrivate::Create(
    Style style,
    Language language,
    Strength strength,
    const base::Secret& passphrase,
    const PasswordPrompt& reason,
    std::string_view comment) const noexcept -> HDSeed
{
    auto alloc = system_strategy();

    return Create(
        style, language, strength, passphrase, reason, alloc, comment);
}

auto SeedPrivate::Create(
    Style style,
    Language language,
    Strength strength,
    const base::Secret& passphrase,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc,
    std::string_view comment) const noexcept -> HDSeed
{
    try {
        const auto lock = Lock{lock_};

        return new_seed(
            lock, style, language, strength, comment, passphrase, reason,
            alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return HDSeed::Null();
    }
}

auto SeedPrivate::DefaultSeed() const noexcept
    -> std::pair<base::identifier::HDSeed, std::size_t>
{
    const auto lock = Lock{lock_};
    const auto list = storage_.SeedList();

    return std::make_pair(storage_.DefaultSeed(), list.size());
}

auto SeedPrivate::GetOrCreateDefaultSeed(
    Style style,
    Language language,
    Strength strength,
    base::identifier::HDSeed& id,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept -> HDSeed
{
    try {
        const auto passphrase = session_.Self().Factory().Secret(0);
        const auto lock = Lock{lock_};
        id = storage_.DefaultSeed();

        if (id.empty()) {
            auto out = new_seed(
                lock, style, language, strength, {}, passphrase, reason, alloc);
            id = out.ID();

            return out;
        }

        return get_seed(lock, id, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return HDSeed::Null();
    }
}

auto SeedPrivate::get_seed(
    const Lock&,
    const base::identifier::HDSeed& id,
    util::alloc::Strategy& alloc) const noexcept(false) -> HDSeed
{
    if (id.empty()) { throw std::runtime_error{"empty seed id"}; }

    if (auto i = cache_.find(id); cache_.end() != i) {
        return HDSeed{i->second};
    }

    auto record = protobuf::Seed{};
    auto alias = std::string{};

    if (false ==
        storage_.Load(
            id, record, alias, util::storage::ErrorReporting::silent)) {
        throw std::runtime_error{
            "Failed to load seed " + id.AsBase58(session_.Self().Crypto())};
    }

    const auto isDefault = (storage_.DefaultSeed() == id);
    auto scratch = util::alloc::Strategy{resource(), alloc.work};
    auto seed = lumvex::factory::SoftwareSeed(
        session_.Self(), record, alias, isDefault, scratch);

    if ((!seed) || (seed->ID() != id)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto [i, added] = cache_.try_emplace(id, std::move(seed));

    if (false == added) {
        throw std::runtime_error{"failed to instantiate seed"};
    }

    return HDSeed{i->second};
}

auto SeedPrivate::ImportRaw(
    const base::Secret& entropy,
    const PasswordPrompt& reason,
    std::string_view comment,
    util::Time created) const noexcept -> HDSeed
{
    auto alloc = system_strategy();

    return ImportRaw(entropy, reason, alloc, comment, created);
}

auto SeedPrivate::ImportRaw(
    const base::Secret& entropy,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc,
    std::string_view comment,
    util::Time created) const noexcept -> HDSeed
{
    try {
        const auto lock = Lock{lock_};
        const auto isDefault = storage_.DefaultSeed().empty();
        auto scratch = util::alloc::Strategy{resource(), alloc.work};

        return new_seed(
            lock, lumvex::factory::SoftwareSeed(
                      session_.Self(), entropy, created, comment, isDefault,
                      reason, scratch));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return HDSeed::Null();
    }
}

auto SeedPrivate::ImportWords(
    const base::Secret& words,
    const base::Secret& passphrase,
    Style style,
    Language language,
    const PasswordPrompt& reason,
    std::string_view comment,
    util::Time created) const noexcept -> HDSeed
{
    auto alloc = system_strategy();

    return ImportWords(
        words, passphrase, style, language, reason, alloc, comment, created);
}

auto SeedPrivate::ImportWords(
    const base::Secret& words,
    const base::Secret& passphrase,
    Style style,
    Language language,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc,
    std::string_view comment,
    util::Time created) const noexcept -> HDSeed
{
    try {
        if (false == supported(style)) {
            throw std::runtime_error{"unsupported seed type"};
        }

        const auto lock = Lock{lock_};
        const auto isDefault = storage_.DefaultSeed().empty();
        auto scratch = util::alloc::Strategy{resource(), alloc.work};

        return new_seed(
            lock, lumvex::factory::SoftwareSeed(
                      session_.Self(), style, language, words, passphrase,
                      created, comment, isDefault, reason, scratch));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return HDSeed::Null();
    }
}

auto SeedPrivate::Load(const base::identifier::HDSeed& id) const noexcept
    -> HDSeed
{
    auto alloc = system_strategy();

    return Load(id, alloc);
}

auto SeedPrivate::Load(
    const base::identifier::HDSeed& id,
    util::alloc::Strategy& alloc) const noexcept -> HDSeed
{
    try {
        const auto lock = Lock{lock_};

        return get_seed(lock, id, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what())(" for ")(
            id.AsBase58(session_.Self().Crypto()))
            .Flush();

        return HDSeed::Null();
    }
}

auto SeedPrivate::new_seed(
    const Lock& lock,
    Style style,
    Language language,
    Strength strength,
    std::string_view comment,
    const base::Secret& passphrase,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) const noexcept(false) -> HDSeed
{
    if (false == supported(style)) {
        throw std::runtime_error{"unsupported seed type"};
    }

    // The store makes the first seed it keeps its default; the new seed
    // knows it is that one exactly when the store has none yet.
    const auto isDefault = storage_.DefaultSeed().empty();
    auto scratch = util::alloc::Strategy{resource(), alloc.work};

    return new_seed(
        lock, lumvex::factory::SoftwareSeed(
                  session_.Self(), style, language, strength, comment,
                  isDefault, passphrase, reason, scratch));
}

auto SeedPrivate::new_seed(const Lock&, Object&& seed) const noexcept(false)
    -> HDSeed
{
    if (!seed) { throw std::runtime_error{"failed to instantiate seed"}; }

    const auto id = base::identifier::HDSeed{seed->ID()};
    // A seed the cache knows keeps its object: every handle shares it.
    const auto [i, added] = cache_.try_emplace(id, std::move(seed));

    return HDSeed{i->second};
}

auto SeedPrivate::publish(const base::identifier::HDSeed& id) const noexcept
    -> void
{
    auto message =
        network::zeromq::tagged_message(util::WorkType::SeedUpdated, true);
    message.AddFrame(id.data(), id.size());

    if (false == socket_->Send(std::move(message))) {
        util::LogError()(LVX_LOC)("failed to announce seed ")(
            id.AsBase58(session_.Self().Crypto()))
            .Flush();
    }
}

auto SeedPrivate::resource() const noexcept -> std::pmr::memory_resource*
{
    return cache_.get_allocator().resource();
}

auto SeedPrivate::SeedUpdated(const base::identifier::HDSeed& id) const noexcept
    -> void
{
    publish(id);
}

auto SeedPrivate::SetDefault(const base::identifier::HDSeed& id) const noexcept
    -> bool
{
    try {
        if (id.empty()) {
            util::LogError()(LVX_LOC)("Invalid id").Flush();

            return false;
        }

        const auto text = id.AsBase58(session_.Self().Crypto());
        const auto list = storage_.SeedList();
        const auto stored =
            std::any_of(list.begin(), list.end(), [&](const auto& item) {
                return item.first == text;
            });

        if (false == stored) {
            util::LogError()(LVX_LOC)("SeedPrivate ")(text)(" does not exist")
                .Flush();

            return false;
        }

        const auto lock = Lock{lock_};
        auto alloc = system_strategy();
        auto previous = HDSeed::Null();

        if (const auto current = storage_.DefaultSeed();
            (false == current.empty()) && (current != id)) {
            previous = get_seed(lock, current, alloc);
        }

        auto seed = get_seed(lock, id, alloc);

        if (false == storage_.SetDefaultSeed(id)) {
            throw std::runtime_error{"failed to save new default seed"};
        }

        seed.Internal().SetDefault(true);
        publish(id);

        if (previous.IsValid()) {
            previous.Internal().SetDefault(false);
            publish(previous.ID());
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

SeedPrivate::~SeedPrivate()
{
    auto lock = Lock{lock_};
    cache_.clear();
}
}  // namespace lumvex::api::session::crypto

namespace lumvex::factory
{
auto SeedAPI(
    const api::internal::Session& session,
    std::string_view endpoint,
    const api::session::internal::Storage& storage,
    const network::zeromq::Context& zmq) noexcept
    -> std::unique_ptr<api::session::crypto::internal::Seed>
{
    try {
        return std::make_unique<api::session::crypto::SeedPrivate>(
            session, endpoint, storage, zmq);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory
