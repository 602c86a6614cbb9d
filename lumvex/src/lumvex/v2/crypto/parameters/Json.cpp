// The JSON form of crypto parameters: the backup a nym can be made again
// from, seed words included. Documents that hold seed words live only in
// memory that is wiped when freed.

#include "lumvex/v2/crypto/parameters/Json.hpp"

#include <boost/json.hpp>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <istream>
#include <iterator>
#include <limits>
#include <memory_resource>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>

#include "lumvex/base/Secret.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/JSON.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/parameters/Imp.hpp"
#include "lumvex/v2/crypto/parameters/SeedService.hpp"

namespace lumvex
{
template <typename T>
auto as_number(const boost::json::value& in) noexcept(false) -> T
{
    const auto fail = [] {
        return std::out_of_range{"value can not fit in requested numeric type"};
    };

    if (in.is_int64()) {
        const auto value = in.get_int64();

        if (false == std::in_range<T>(value)) { throw fail(); }

        return static_cast<T>(value);
    }

    const auto value = in.as_uint64();

    if (false == std::in_range<T>(value)) { throw fail(); }

    return static_cast<T>(value);
}

template auto as_number<unsigned char>(const boost::json::value&)
    -> unsigned char;
template auto as_number<unsigned int>(const boost::json::value&)
    -> unsigned int;
template auto as_number<unsigned long>(const boost::json::value&)
    -> unsigned long;
template auto as_number<unsigned long long>(const boost::json::value&)
    -> unsigned long long;
template auto as_number<int>(const boost::json::value&) -> int;
}  // namespace lumvex

namespace lumvex::crypto
{
namespace
{
namespace json = boost::json;
using Algorithm = asymmetric::Algorithm;
using Role = asymmetric::Role;
using Style = hd::seed::Style;
using Language = hd::seed::Language;
using SeedStrength = hd::seed::Strength;

// Hands Boost.JSON the secure resource, so every string and container of a
// document is wiped when the document frees it. Boost.JSON does not always
// free a block with the alignment it asked for, so every block gets the
// fundamental alignment, which covers all it asks.
class WipedResource final : public json::memory_resource
{
private:
    static constexpr auto align_ = alignof(std::max_align_t);

    auto do_allocate(std::size_t bytes, std::size_t) -> void* final
    {
        return util::alloc::Secure::get()->allocate(bytes, align_);
    }
    auto do_deallocate(void* p, std::size_t bytes, std::size_t) -> void final
    {
        util::alloc::Secure::get()->deallocate(p, bytes, align_);
    }
    auto do_is_equal(const json::memory_resource& other) const noexcept
        -> bool final
    {
        return this == &other;
    }
};

auto wiped() noexcept -> json::storage_ptr
{
    static auto resource = WipedResource{};

    return json::storage_ptr{&resource};
}

using WipedText = std::pmr::string;

auto wiped_text() noexcept -> WipedText
{
    return WipedText{util::alloc::Secure::get()};
}

// An output buffer whose storage is wiped as it grows and when it goes.
class WipedBuffer final : public std::streambuf
{
public:
    WipedText text_{wiped_text()};

private:
    auto overflow(int_type ch) -> int_type final
    {
        if (traits_type::eq_int_type(ch, traits_type::eof())) { return 0; }

        text_.push_back(traits_type::to_char_type(ch));

        return ch;
    }
    auto xsputn(const char* s, std::streamsize n) -> std::streamsize final
    {
        text_.append(s, static_cast<std::size_t>(n));

        return n;
    }
};

// The decoders below accept exactly the numbers the enumerations define and
// throw std::bad_optional_access for any other.
template <typename Enum>
auto require(std::optional<Enum> value) noexcept(false) -> Enum
{
    return value.value();
}

auto to_parameter_type(const json::value& in) noexcept(false) -> ParameterType
{
    return require(decode_parameter_type(as_number<unsigned char>(in)));
}

template <typename Enum>
auto to_identity(const json::value& in) noexcept(false) -> Enum
{
    // Credential, source and source proof types all number 0 to 2.
    const auto value = as_number<unsigned int>(in);

    return require(
        (value <= 2U) ? std::optional<Enum>{static_cast<Enum>(value)}
                      : std::nullopt);
}

auto to_style(const json::value& in) noexcept(false) -> Style
{
    return require(hd::seed::decode_style(as_number<unsigned char>(in)));
}

auto to_language(const json::value& in) noexcept(false) -> Language
{
    return require(hd::seed::decode_language(as_number<unsigned char>(in)));
}

auto to_strength(const json::value& in) noexcept(false) -> SeedStrength
{
    return require(
        hd::seed::decode_strength(as_number<unsigned long long>(in)));
}

auto to_chain(const json::value& in) noexcept(false) -> blockchain::Type
{
    const auto value =
        static_cast<blockchain::Type>(as_number<unsigned int>(in));

    if (blockchain::Type::UnknownBlockchain == value) { return value; }

    for (const auto chain : blockchain::defined_chains()) {
        if (chain == value) { return value; }
    }

    return require(std::optional<blockchain::Type>{});
}

// Member names that stand for numbers: decimal text, leading blanks and a
// sign allowed, trailing characters ignored.
auto name_number(json::string_view name) noexcept(false) -> long long
{
    return std::stoll(std::string{name.data(), name.size()}, nullptr, 10);
}

auto name_byte(json::string_view name) noexcept(false) -> std::uint8_t
{
    return static_cast<std::uint8_t>(name_number(name));
}

template <typename Enum>
auto number_name(Enum value) noexcept(false) -> std::string
{
    return std::to_string(static_cast<std::uint64_t>(value));
}

template <typename Enum>
auto unsigned_value(Enum value) noexcept -> std::uint64_t
{
    return static_cast<std::uint64_t>(value);
}

auto text_of(const base::Secret& secret) noexcept -> std::string_view
{
    const auto bytes = secret.Bytes();

    return {bytes.data(), bytes.size()};
}
}  // namespace

auto Parameters::Imp::ToJson(
    const api::Session& api,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc,
    std::ostream& out) noexcept(false) -> void
{
    const auto storage = wiped();
    auto inner = json::object(storage);
    inner.emplace("nym_version", nym_version_);
    inner.emplace("nym_index", nym_);
    inner.emplace("type", unsigned_value(type_));
    inner.emplace("credential_type", unsigned_value(credential_));
    inner.emplace("source_type", unsigned_value(source_));
    inner.emplace("source_proof_type", unsigned_value(proof_));

    if (false == assignments_.empty()) {
        auto codes = json::object(storage);

        for (const auto& [version, chains] : assignments_) {
            auto entry = json::object(storage);
            entry.emplace("version", version);
            auto currencies = json::array(storage);

            for (const auto chain : chains) {
                currencies.emplace_back(unsigned_value(chain));
            }

            entry.emplace("currencies", std::move(currencies));
            codes.emplace(number_name(version), std::move(entry));
        }

        inner.emplace("payment_codes", std::move(codes));
    }

    const auto add_map = [&](std::string_view name, const auto& map) {
        if (map.empty()) { return; }

        auto object = json::object(storage);

        for (const auto& [key, value] : map) {
            if constexpr (std::is_same_v<
                              std::remove_cvref_t<decltype(value)>, int>) {
                object.emplace(number_name(key), std::int64_t{value});
            } else {
                object.emplace(number_name(key), unsigned_value(value));
            }
        }

        inner.emplace(name, std::move(object));
    };
    add_map("hd_algorithms", hd_);
    add_map("key_assignments", keys_);

    if (false == key_credentials_.empty()) {
        auto list = json::array(storage);

        for (const auto type : key_credentials_) {
            list.emplace_back(unsigned_value(type));
        }

        inner.emplace("key_credentials", std::move(list));
    }

    add_map("key_strength", strengths_);

    if (identity::CredentialType::HD == credential_) {
        const auto& seed = Seed(api, reason, alloc);
        const auto& words = seed.Words(api, reason);
        const auto& password = seed.Password(api, reason);
        const auto birthdate =
            util::seconds_since_epoch(seed.CreatedTime()).value();
        const auto description = seed.Description();
        auto object = json::object(storage);
        object.emplace("style", unsigned_value(seed_style_));
        object.emplace("language", unsigned_value(seed_language_));
        object.emplace("strength", unsigned_value(seed_strength_));
        object.emplace("birthdate", birthdate);

        if (false == words.empty()) { object.emplace("words", text_of(words)); }

        if (false == password.empty()) {
            object.emplace("password", text_of(password));
        }

        if (false == description.empty()) {
            object.emplace("description", description);
        }

        inner.emplace("seed", std::move(object));
    }

    auto root = json::object(storage);
    root.emplace("nym_parameters", std::move(inner));

    if (false == util::print(json::value(std::move(root)), out, nullptr)) {
        throw std::runtime_error{"the JSON text could not be written"};
    }
}

Parameters::Imp::Imp(
    const api::Session& api,
    const json::object& in,
    const PasswordPrompt& reason) noexcept(false)
    : type_(to_parameter_type(in.at("type")))
    , credential_(
          to_identity<identity::CredentialType>(in.at("credential_type")))
    , source_(to_identity<identity::SourceType>(in.at("source_type")))
    , proof_(to_identity<identity::SourceProofType>(in.at("source_proof_type")))
    , hd_()
    , keys_()
    , key_credentials_()
    , seed_style_(Style::BIP39)
    , seed_language_(Language::en)
    , seed_strength_(SeedStrength::TwentyFour)
    , nym_version_(0)
    , nym_(0)
    , authority_(0)
    , credential_index_(0)
    , use_auto_index_(true)
    , strengths_()
    , dh_params_()
    , claims_()
    , verifications_()
    , payment_codes_()
    , versions_()
    , assignments_()
    , seed_(hd::Seed::Null())
{
    if (const auto* i = in.if_contains("hd_algorithms"); nullptr != i) {
        for (const auto& member : i->as_object()) {
            const auto algorithm =
                require(asymmetric::decode_algorithm(name_byte(member.key())));
            const auto hd = require(
                hd::decode_algorithm(as_number<unsigned char>(member.value())));
            hd_.emplace(algorithm, hd);
        }
    }

    if (const auto* i = in.if_contains("key_assignments"); nullptr != i) {
        for (const auto& member : i->as_object()) {
            const auto role =
                require(asymmetric::decode_role(name_byte(member.key())));
            const auto algorithm = require(asymmetric::decode_algorithm(
                as_number<unsigned char>(member.value())));
            keys_.emplace(role, algorithm);
        }
    }

    if (const auto* i = in.if_contains("key_credentials"); nullptr != i) {
        for (const auto& element : i->as_array()) {
            const auto type = to_parameter_type(element);
            const auto at = std::lower_bound(
                key_credentials_.begin(), key_credentials_.end(), type);

            if ((key_credentials_.end() == at) || (*at != type)) {
                key_credentials_.insert(at, type);
            }
        }
    }

    const auto* seed = in.if_contains("seed");

    if (nullptr != seed) {
        const auto& settings = seed->as_object();
        seed_style_ = to_style(settings.at("style"));
        seed_language_ = to_language(settings.at("language"));
        seed_strength_ = to_strength(settings.at("strength"));
    }

    nym_version_ = as_number<std::uint32_t>(in.at("nym_version"));
    nym_ = as_number<std::uint32_t>(in.at("nym_index"));

    if (const auto* i = in.if_contains("key_strength"); nullptr != i) {
        for (const auto& member : i->as_object()) {
            const auto algorithm =
                require(asymmetric::decode_algorithm(name_byte(member.key())));
            strengths_.emplace(algorithm, as_number<int>(member.value()));
        }
    }

    for (const auto& [algorithm, strength] : DefaultKeyStrengths()) {
        strengths_.emplace(algorithm, strength);
    }

    if (const auto* i = in.if_contains("payment_codes"); nullptr != i) {
        for (const auto& member : i->as_object()) {
            const auto version =
                static_cast<std::uint32_t>(name_number(member.key()));
            auto at = std::lower_bound(
                versions_.begin(), versions_.end(), version,
                [](const auto& entry, auto v) { return entry.first < v; });

            if ((versions_.end() == at) || (at->first != version)) {
                at = versions_.emplace(at, version, ChainList{});
            }

            for (const auto& chain :
                 member.value().as_object().at("currencies").as_array()) {
                at->second.emplace_back(to_chain(chain));
            }
        }
    }

    assignments_ = index(versions_);

    if (nullptr != seed) {
        const auto& settings = seed->as_object();
        const auto secret = [&](std::string_view name) {
            if (const auto* i = settings.if_contains(name); nullptr != i) {
                const auto& text = i->as_string();

                return factory::Secret({text.data(), text.size()}, true);
            }

            return factory::Secret(0);
        };
        const auto words = secret("words");
        const auto password = secret("password");
        auto description = std::string{};

        if (const auto* i = settings.if_contains("description"); nullptr != i) {
            description = i->as_string();
        }

        auto birthdate = util::Time{};

        if (const auto* i = settings.if_contains("birthdate"); nullptr != i) {
            birthdate =
                util::seconds_since_epoch_unsigned(as_number<std::uint64_t>(*i))
                    .value();
        }

        const auto* service = internal::seed_service_.load();

        if (nullptr == service) {
            throw std::runtime_error{"no seed service is installed"};
        }

        seed_ = service->import_words_(
            api, words, password, seed_style_, seed_language_, reason,
            description, birthdate);
    }
}

auto Parameters::FromJson(
    const api::Session& api,
    std::istream& in,
    const PasswordPrompt& reason,
    util::alloc::Strategy&) noexcept(false) -> Parameters
{
    auto text = wiped_text();
    text.assign(
        std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{});
    const auto root = json::parse(text, wiped());

    return Parameters{std::make_unique<Imp>(
        api, root.as_object().at("nym_parameters").as_object(), reason)};
}

auto Parameters::WriteJson(
    const api::Session& api,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc,
    std::ostream& out) noexcept -> bool
{
    try {
        imp_->ToJson(api, reason, alloc, out);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Parameters::WriteJson(
    const api::Session& api,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc,
    const std::filesystem::path& file) noexcept -> bool
{
    try {
        auto buffer = WipedBuffer{};
        auto stream = std::ostream{&buffer};
        imp_->ToJson(api, reason, alloc, stream);
        // Written beside the file, readable by its owner alone, and renamed
        // over it only when complete: a failure never leaves a backup cut
        // short in place of the one that was there.
        auto partial = file;
        partial += ".partial";
        const auto fd = ::open(
            partial.c_str(),
            O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);

        if (0 > fd) {
            throw std::system_error{
                errno, std::generic_category(), "cannot open " + file.string()};
        }

        auto error = (0 != ::fchmod(fd, 0600)) ? errno : 0;
        const auto* data = buffer.text_.data();
        auto left = buffer.text_.size();

        while ((0 == error) && (0U < left)) {
            const auto wrote = ::write(fd, data, left);

            if (0 > wrote) {
                if (EINTR == errno) { continue; }

                error = errno;
            } else {
                data += wrote;
                left -= static_cast<std::size_t>(wrote);
            }
        }

        if ((0 == error) && (0 != ::fsync(fd))) { error = errno; }
        if ((0 != ::close(fd)) && (0 == error)) { error = errno; }
        if ((0 == error) && (0 != ::rename(partial.c_str(), file.c_str()))) {
            error = errno;
        }

        if (0 != error) {
            ::unlink(partial.c_str());

            throw std::system_error{
                error, std::generic_category(),
                "cannot write " + file.string()};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}
}  // namespace lumvex::crypto
