#include "lumvex/v2/api/crypto/HashPrivate.hpp"

#include <array>
#include <cstring>
#include <stdexcept>
#include <string>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"

namespace lumvex::api::crypto
{
namespace
{
using lumvex::crypto::HashType;
using KDFType = lumvex::crypto::KDF;
using Basic = lumvex::crypto::hasher::Basic;
using Streaming = lumvex::crypto::hasher::Streaming;
namespace hasher = lumvex::crypto::hasher;

constexpr std::string_view no_provider{"no provider"};
constexpr std::string_view own_name{"lumvex"};

using Table = HashPrivate::Table;

auto make_table(std::initializer_list<unsigned> keys) noexcept -> Table
{
    Table out{};
    for (const auto key : keys) { out.keys[key] = true; }
    return out;
}

auto index(HashType type) noexcept -> unsigned
{
    return static_cast<unsigned>(type);
}
auto index(KDFType kdf) noexcept -> unsigned
{
    return static_cast<unsigned>(kdf);
}

template <typename Key>
auto entry(const Table& table, Key key) noexcept -> const HashProviders*
{
    const auto i = index(key);
    if ((i >= table.keys.size()) || !table.keys[i]) { return nullptr; }
    return &table.entries[i];
}

// The default provider of a value: slot 0, when the value is a key and its
// entry holds a non-null pointer.
template <typename Key>
auto first(const Table& table, Key key) noexcept -> HashProviderRef
{
    const auto* e = entry(table, key);
    if ((nullptr == e) || (0U == e->count)) { return nullptr; }
    return e->slots[0];
}

template <typename Key>
auto add(Table& table, Key key, HashProviderRef provider) -> void
{
    const auto i = index(key);
    if ((i >= table.keys.size()) || !table.keys[i]) {
        throw std::out_of_range{"unknown key"};
    }
    emplace_back(table.entries[i], provider);
}

template <typename Key>
auto view(const Table& table, Key key) noexcept -> HashProviderView
{
    const auto* e = entry(table, key);
    if (nullptr == e) { return {}; }
    return all(*e);
}

auto name_or(HashProviderRef provider, std::string_view otherwise) noexcept
    -> std::string_view
{
    return (nullptr == provider) ? otherwise : provider->Name();
}

constexpr unsigned Sha256 = 2, Sha512 = 3, Blake2b160 = 4, Blake2b256 = 5,
                   Blake2b512 = 6, Ripemd160 = 7, Sha1 = 8, SipHash24 = 12,
                   X11 = 13, Keccak256 = 14, MurmurHash3_32 = 16, KMAC_128 = 17,
                   KMAC_256 = 18, Sha3_256 = 19;

// The first size bytes (at most 32) of SHA-256 over the SHA-256 of input,
// into the front of output (at least size bytes), with
// sha256(ReadView, WriteBuffer) as the hash.
template <typename Sha256>
auto double_sha256(
    ReadView input,
    WriteBuffer output,
    std::size_t size,
    const Sha256& sha256) noexcept -> bool
{
    try {
        auto first = std::array<char, 32>{};
        auto second = std::array<char, 32>{};
        if (!sha256(input, WriteBuffer{first.data(), first.size()})) {
            throw std::runtime_error{"error calculating first sha-256 step"};
        }
        if (!sha256(
                ReadView{first.data(), first.size()},
                WriteBuffer{second.data(), second.size()})) {
            throw std::runtime_error{"error calculating second sha-256 step"};
        }
        std::memcpy(output.data(), second.data(), size);
        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

// How many bytes of a double SHA-256 a type keeps; 0 for other types.
constexpr auto double_sha256_size(HashType type) noexcept -> std::size_t
{
    if (HashType::Sha256D == type) { return 32U; }
    if (HashType::Sha256DC == type) { return 4U; }
    return 0U;
}
}  // namespace

auto all(const HashProviders& e) noexcept -> HashProviderView
{
    util::Expects(e.count <= e.slots.size());
    return {e.slots.data(), e.count};
}

auto emplace_back(HashProviders& e, HashProviderRef provider) noexcept -> void
{
    util::Expects(e.count < e.slots.size());
    e.slots[e.count++] = provider;
}

HashPrivate::HashPrivate(
    std::span<const lumvex::crypto::Provider* const> providers,
    allocator_type alloc) noexcept
    : Hash(std::move(alloc))
    , non_keyed_streaming_(make_table(
          {Sha256, Sha512, Sha3_256, Blake2b160, Blake2b256, Blake2b512,
           Ripemd160, Sha1, X11, Keccak256}))
    , keyed_streaming_(make_table(
          {Blake2b160, Blake2b256, Blake2b512, SipHash24, KMAC_128, KMAC_256}))
    , non_keyed_basic_(make_table(
          {Sha256, Sha512, Sha3_256, Blake2b160, Blake2b256, Blake2b512,
           Ripemd160, Sha1, X11, Keccak256}))
    , keyed_basic_(make_table(
          {Blake2b160, Blake2b256, Blake2b512, SipHash24, MurmurHash3_32}))
    , hmac_(make_table({Sha256, Sha512}))
    , kdf_(make_table({1, 2, 3, 4}))
{
    // A value outside a table is a provider fault: the exception ends the
    // process through this noexcept constructor.
    for (const auto* provider : providers) {
        util::Expects(nullptr != provider);
        for (const auto type : provider->SupportedStreamingHash()) {
            add(non_keyed_streaming_, type, provider->GetStreamingHash(type));
        }
        for (const auto type : provider->SupportedStreamingKeyedHash()) {
            add(keyed_streaming_, type, provider->GetStreamingKeyedHash(type));
        }
        for (const auto type : provider->SupportedBasicHash()) {
            add(non_keyed_basic_, type, provider->GetBasicHash(type));
        }
        for (const auto type : provider->SupportedBasicKeyedHash()) {
            add(keyed_basic_, type, provider->GetBasicKeyedHash(type));
        }
        for (const auto kdf : provider->SupportedKDF()) {
            add(kdf_, kdf, provider->GetKDF(kdf));
        }
        if (const auto* hash = provider->GetHash(); nullptr != hash) {
            for (const auto type : hash->CanHMAC()) { add(hmac_, type, hash); }
        }
    }
    report();
}

auto HashPrivate::report() const noexcept -> void
{
    struct Group
    {
        const Table& basic;
        const Table& streaming;
        std::string_view name;
        std::initializer_list<unsigned> types;
    };
    const Group groups[]{
        {non_keyed_basic_,
         non_keyed_streaming_,
         "hash",
         {Sha256, Sha512, Blake2b160, Blake2b256, Blake2b512, Ripemd160, Sha1,
          X11, Keccak256, Sha3_256}},
        {keyed_basic_,
         keyed_streaming_,
         "mac",
         {Blake2b160, Blake2b256, Blake2b512, SipHash24, MurmurHash3_32,
          KMAC_128, KMAC_256}},
    };
    for (const auto& group : groups) {
        for (const auto value : group.types) {
            const auto type = static_cast<HashType>(value);
            const auto* b = first(group.basic, type);
            const auto* s = first(group.streaming, type);
            const auto printed = lumvex::crypto::print(type);
            if (nullptr != b) {
                util::LogConsole()(" * using provider ")(b->Name())(
                    " for type ")(printed)(" ")(group.name)(
                    " in non-streaming mode")
                    .Flush();
                if (nullptr != s) {
                    util::LogConsole()(" * using provider ")(s->Name())(
                        " for type ")(printed)(" ")(group.name)(
                        " in streaming mode")
                        .Flush();
                } else {
                    util::LogError()(" * no provider found for type ")(
                        printed)(" ")(group.name)(" in streaming mode")
                        .Flush();
                }
            } else if (nullptr != s) {
                util::LogConsole()(" * using fallback streaming provider ")(
                    s->Name())(" for type ")(printed)(" ")(group.name)(
                    " in non-streaming mode")
                    .Flush();
            } else {
                util::LogError()(" * no provider found for type ")(
                    printed)(" ")(group.name)(" in any mode")
                    .Flush();
            }
        }
    }
    for (const auto type : {HashType::Sha256, HashType::Sha512}) {
        if (const auto* p = first(hmac_, type); nullptr != p) {
            util::LogConsole()(" * using provider ")(p->Name())(" for type ")(
                lumvex::crypto::print(type))(" hmac")
                .Flush();
        } else {
            util::LogError()(" * no provider found for hmac type ")(
                lumvex::crypto::print(type))
                .Flush();
        }
    }
    for (const auto kdf :
         {KDFType::pkcs5_pbkdf2_hmac, KDFType::scrypt, KDFType::argon2i,
          KDFType::argon2id}) {
        if (const auto* p = first(kdf_, kdf); nullptr != p) {
            util::LogConsole()(" * using provider ")(p->Name())(" for type ")(
                lumvex::crypto::print(kdf))(" kdf")
                .Flush();
        } else {
            util::LogError()(" * no provider found for kdf type ")(
                lumvex::crypto::print(kdf))
                .Flush();
        }
    }
}

auto HashPrivate::clone(allocator_type) const noexcept
    -> util::pmr::unique_ptr<internal::Hash>
{
    util::LogAbort()(LVX_LOC)("constructed with wrong allocator").Abort();
}

auto HashPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HashPrivate::DefaultKDFProviderName(KDFType kdf) const noexcept
    -> std::string_view
{
    return name_or(first(kdf_, kdf), no_provider);
}

auto HashPrivate::DefaultKeyedBasicProviderName(HashType type) const noexcept
    -> std::string_view
{
    return name_or(
        first(keyed_basic_, type), DefaultKeyedStreamingProviderName(type));
}

auto HashPrivate::DefaultKeyedStreamingProviderName(
    HashType type) const noexcept -> std::string_view
{
    return name_or(first(keyed_streaming_, type), no_provider);
}

auto HashPrivate::DefaultNonKeyedBasicProviderName(HashType type) const noexcept
    -> std::string_view
{
    return name_or(
        first(non_keyed_basic_, type),
        DefaultNonKeyedStreamingProviderName(type));
}

auto HashPrivate::DefaultNonKeyedStreamingProviderName(
    HashType type) const noexcept -> std::string_view
{
    switch (type) {
    case HashType::Sha256D:
    case HashType::Sha256DC:
    case HashType::Bitcoin:
    case HashType::Ethereum:
        return own_name;
    case HashType::invalid:
    case HashType::none:
        return no_provider;
    case HashType::Sha256:
    case HashType::Sha512:
    case HashType::Blake2b160:
    case HashType::Blake2b256:
    case HashType::Blake2b512:
    case HashType::Ripemd160:
    case HashType::Sha1:
    case HashType::SipHash24:
    case HashType::X11:
    case HashType::Keccak256:
    case HashType::MurmurHash3_32:
    case HashType::KMAC_128:
    case HashType::KMAC_256:
    case HashType::Sha3_256:
        break;
    }
    return name_or(first(non_keyed_streaming_, type), no_provider);
}

auto HashPrivate::Digest(HashType type, ReadView input, WriteBuffer output)
    const noexcept -> bool
{
    if (const auto* p = first(non_keyed_basic_, type); nullptr != p) {
        return p->Digest(type, input, output);
    }
    if (const auto size = double_sha256_size(type);
        (0U != size) && (nullptr != output.data()) && (output.size() >= size)) {
        if (const auto* p = first(non_keyed_basic_, HashType::Sha256);
            nullptr != p) {
            return double_sha256(
                input, output, size, [p](ReadView in, WriteBuffer out) {
                    return p->Digest(HashType::Sha256, in, out);
                });
        }
    }
    auto system = util::alloc::Strategy{
        util::alloc::Default{util::alloc::System()},
        util::alloc::Default{util::alloc::System()}};
    auto hasher = HasherBasic(type, system);
    return hasher(input, output);
}

auto HashPrivate::HMAC(HashType type, ReadView key, ReadView data, Writer&& out)
    const noexcept -> bool
{
    const auto* p = first(hmac_, type);
    return (nullptr != p) && p->HMAC(type, key, data, std::move(out));
}

auto HashPrivate::Hasher(HashType type, util::alloc::Strategy& alloc)
    const noexcept -> Streaming
{
    const auto& result = alloc.result;
    const auto inner = [&](HashType t) { return Hasher(t, alloc); };
    const auto compound = [&](HashType first_step, HashType second_step) {
        const auto a = inner(first_step);
        const auto b = inner(second_step);
        return Streaming{
            hasher::internal::make<hasher::internal::Streaming, Compound>(
                result, std::initializer_list<const Streaming*>{&a, &b}),
            result};
    };
    switch (type) {
    case HashType::invalid:
    case HashType::none:
        return Streaming{result};
    case HashType::Sha256D:
        return compound(HashType::Sha256, HashType::Sha256);
    case HashType::Bitcoin:
        return compound(HashType::Sha256, HashType::Ripemd160);
    case HashType::Sha256DC:
        return Streaming{
            hasher::internal::make<hasher::internal::Streaming, SHA256DC>(
                result, inner(HashType::Sha256)),
            result};
    case HashType::Ethereum:
        return Streaming{
            hasher::internal::make<hasher::internal::Streaming, Ethereum>(
                result, inner(HashType::Keccak256)),
            result};
    case HashType::Sha256:
    case HashType::Sha512:
    case HashType::Blake2b160:
    case HashType::Blake2b256:
    case HashType::Blake2b512:
    case HashType::Ripemd160:
    case HashType::Sha1:
    case HashType::SipHash24:
    case HashType::X11:
    case HashType::Keccak256:
    case HashType::MurmurHash3_32:
    case HashType::KMAC_128:
    case HashType::KMAC_256:
    case HashType::Sha3_256:
        break;
    }
    if (const auto* p = first(non_keyed_streaming_, type); nullptr != p) {
        return p->Hasher(type);
    }
    return Streaming{result};
}

auto HashPrivate::Hasher(
    HashType type,
    ReadView key,
    std::size_t size,
    util::alloc::Strategy& alloc) const noexcept -> Streaming
{
    if (const auto* p = first(keyed_streaming_, type); nullptr != p) {
        return p->Hasher(type, key, size);
    }
    return Streaming{alloc.result};
}

auto HashPrivate::HasherBasic(HashType type, util::alloc::Strategy& alloc)
    const noexcept -> Basic
{
    if (const auto* p = first(non_keyed_basic_, type); nullptr != p) {
        return p->HasherBasic(type);
    }
    if (const auto size = double_sha256_size(type); 0U != size) {
        if (const auto* p = first(non_keyed_basic_, HashType::Sha256);
            nullptr != p) {
            return Basic{
                hasher::internal::
                    make<hasher::internal::Basic, BasicDoubleSHA256>(
                        alloc.result, p->HasherBasic(HashType::Sha256), size),
                alloc.result};
        }
    }
    return Basic{
        hasher::internal::make<hasher::internal::Basic, StreamingToBasic>(
            alloc.result, Hasher(type, alloc)),
        alloc.result};
}

auto HashPrivate::HasherBasic(
    HashType type,
    ReadView key,
    std::size_t size,
    util::alloc::Strategy& alloc) const noexcept -> Basic
{
    if (const auto* p = first(keyed_basic_, type); nullptr != p) {
        return p->HasherBasic(type, key, size);
    }
    return Basic{
        hasher::internal::make<hasher::internal::Basic, StreamingToBasic>(
            alloc.result, Hasher(type, key, size, alloc)),
        alloc.result};
}

auto HashPrivate::KDF(
    KDFType kdf,
    ReadView salt,
    std::uint64_t bytes,
    std::uint64_t N,
    std::uint64_t r,
    std::uint64_t p,
    util::alloc::Strategy& alloc) const noexcept -> Basic
{
    if (const auto* provider = first(kdf_, kdf); nullptr != provider) {
        return provider->KDF(
            kdf, salt, static_cast<std::size_t>(bytes), N, r, p, alloc);
    }
    return Basic{alloc.result};
}

auto HashPrivate::KDF(
    KDFType kdf,
    HashType hash,
    ReadView salt,
    std::uint64_t bytes,
    std::uint64_t iterations,
    util::alloc::Strategy& alloc) const noexcept -> Basic
{
    if (const auto* provider = first(kdf_, kdf); nullptr != provider) {
        return provider->KDF(
            kdf, hash, salt, static_cast<std::size_t>(bytes), iterations,
            alloc);
    }
    return Basic{alloc.result};
}

auto HashPrivate::KDFProviders(KDFType kdf) const noexcept -> HashProviderView
{
    return view(kdf_, kdf);
}

auto HashPrivate::KeyedBasicProviders(HashType type) const noexcept
    -> HashProviderView
{
    return view(keyed_basic_, type);
}

auto HashPrivate::KeyedStreamingProviders(HashType type) const noexcept
    -> HashProviderView
{
    return view(keyed_streaming_, type);
}

auto HashPrivate::NonKeyedBasicProviders(HashType type) const noexcept
    -> HashProviderView
{
    return view(non_keyed_basic_, type);
}

auto HashPrivate::NonKeyedStreamingProviders(HashType type) const noexcept
    -> HashProviderView
{
    return view(non_keyed_streaming_, type);
}

// Adapters.

HashPrivate::Compound::Compound(
    std::initializer_list<const lumvex::crypto::hasher::Streaming*> steps,
    allocator_type alloc) noexcept
    : Streaming(alloc)
    , steps_(alloc)
{
    steps_.reserve(steps.size());
    for (const auto* step : steps) {
        steps_.push_back(Step{lumvex::crypto::hasher::Streaming{*step, alloc}});
    }
}

HashPrivate::Compound::Compound(
    const Compound& rhs,
    allocator_type alloc) noexcept
    : Streaming(alloc)
    , steps_(alloc)
{
    steps_.reserve(rhs.steps_.size());
    for (const auto& step : rhs.steps_) {
        steps_.push_back(
            Step{lumvex::crypto::hasher::Streaming{step.hasher, alloc}});
    }
}

auto HashPrivate::Compound::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<hasher::internal::Streaming>
{
    return util::pmr::unique_ptr<hasher::internal::Streaming>{
        util::pmr::construct<Compound>(alloc, *this, alloc)};
}

auto HashPrivate::Compound::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HashPrivate::Compound::IsValid() const noexcept -> bool
{
    for (const auto& step : steps_) {
        if (!step.hasher.IsValid()) { return false; }
    }
    return true;
}

auto HashPrivate::Compound::operator()(ReadView input) noexcept -> bool
{
    if (steps_.empty()) {
        util::LogError()(LVX_LOC)("no algorithms defined").Flush();
        return false;
    }
    return steps_.front().hasher(input);
}

auto HashPrivate::Compound::operator()(Writer&& output) noexcept -> bool
{
    auto ok = false;
    try {
        if (steps_.empty()) {
            ok = false;
        } else {
            const auto n = steps_.size();
            std::string previous{};
            std::string next{};
            for (std::size_t i = 0; i < n; ++i) {
                if (0U < i) {
                    if (!steps_[i].hasher(previous)) {
                        throw std::runtime_error{
                            "step " + std::to_string(i) +
                            " hash failed update"};
                    }
                }
                const auto done =
                    (i + 1U == n)
                        ? steps_[i].hasher(std::move(output))
                        : (next.clear(), steps_[i].hasher(util::writer(next)));
                if (!done) {
                    throw std::runtime_error{
                        "step " + std::to_string(i) + " hash failed finalize"};
                }
                std::swap(previous, next);
            }
            ok = true;
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        ok = false;
    }
    for (auto& step : steps_) { (void)step.hasher.Reset(); }
    return ok;
}

auto HashPrivate::Compound::Reset(std::optional<ReadView>) noexcept -> bool
{
    for (auto& step : steps_) {
        if (!step.hasher.Reset()) { return false; }
    }
    return true;
}

HashPrivate::SHA256DC::SHA256DC(
    lumvex::crypto::hasher::Streaming&& sha256,
    allocator_type alloc) noexcept
    : WrappedStreaming(sha256, alloc)
{
}

HashPrivate::SHA256DC::SHA256DC(
    const SHA256DC& rhs,
    allocator_type alloc) noexcept
    : WrappedStreaming(rhs.hasher_, alloc)
{
}

auto HashPrivate::SHA256DC::operator()(Writer&& output) noexcept -> bool
{
    try {
        std::string a{};
        std::string b{};
        if (!hasher_(util::writer(a))) {
            throw std::runtime_error{"error finalizing first sha-265 step"};
        }
        if (!hasher_(a)) {
            throw std::runtime_error{"error initializing second sha-265 step"};
        }
        if (!hasher_(util::writer(b))) {
            throw std::runtime_error{"error finalizing second sha-265 step"};
        }
        return util::copy(b, std::move(output), 4U);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        return false;
    }
}

HashPrivate::BasicDoubleSHA256::BasicDoubleSHA256(
    lumvex::crypto::hasher::Basic&& sha256,
    std::size_t size,
    allocator_type alloc) noexcept
    : Basic(alloc)
    , sha256_(sha256, alloc)
    , size_(size)
{
}

HashPrivate::BasicDoubleSHA256::BasicDoubleSHA256(
    const BasicDoubleSHA256& rhs,
    allocator_type alloc) noexcept
    : Basic(alloc)
    , sha256_(rhs.sha256_, alloc)
    , size_(rhs.size_)
{
}

auto HashPrivate::BasicDoubleSHA256::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<hasher::internal::Basic>
{
    return util::pmr::unique_ptr<hasher::internal::Basic>{
        util::pmr::construct<BasicDoubleSHA256>(alloc, *this, alloc)};
}

auto HashPrivate::BasicDoubleSHA256::get_deleter() noexcept
    -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HashPrivate::BasicDoubleSHA256::operator()(
    ReadView input,
    Writer&& output) noexcept -> bool
{
    auto sum = std::array<char, 32>{};
    if (!Digest(input, WriteBuffer{sum.data(), size_})) { return false; }
    return util::copy(ReadView{sum.data(), size_}, std::move(output));
}

auto HashPrivate::BasicDoubleSHA256::Digest(
    ReadView input,
    WriteBuffer output) noexcept -> bool
{
    // A short buffer fails with the Writer's own log lines.
    if ((nullptr == output.data()) || (output.size() < size_)) {
        return Basic::Digest(input, output);
    }
    return double_sha256(
        input, output, size_, [this](ReadView in, WriteBuffer out) {
            return sha256_(in, out);
        });
}

HashPrivate::Ethereum::Ethereum(
    lumvex::crypto::hasher::Streaming&& keccak256,
    allocator_type alloc) noexcept
    : WrappedStreaming(keccak256, alloc)
{
}

HashPrivate::Ethereum::Ethereum(
    const Ethereum& rhs,
    allocator_type alloc) noexcept
    : WrappedStreaming(rhs.hasher_, alloc)
{
}

auto HashPrivate::Ethereum::operator()(Writer&& output) noexcept -> bool
{
    std::string digest{};
    if (!hasher_(util::writer(digest)) || (32U != digest.size())) {
        return false;
    }
    return util::copy(ReadView{digest}.substr(12), std::move(output));
}

HashPrivate::StreamingToBasic::StreamingToBasic(
    lumvex::crypto::hasher::Streaming&& hasher,
    allocator_type alloc) noexcept
    : Basic(alloc)
    , hasher_(lumvex::crypto::hasher::Streaming{hasher, alloc})
{
}

HashPrivate::StreamingToBasic::StreamingToBasic(
    const StreamingToBasic& rhs,
    allocator_type alloc) noexcept
    : Basic(alloc)
    , hasher_(rhs.hasher_, alloc)
{
}

auto HashPrivate::StreamingToBasic::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<hasher::internal::Basic>
{
    return util::pmr::unique_ptr<hasher::internal::Basic>{
        util::pmr::construct<StreamingToBasic>(alloc, *this, alloc)};
}

auto HashPrivate::StreamingToBasic::get_deleter() noexcept
    -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto HashPrivate::StreamingToBasic::operator()(
    ReadView input,
    Writer&& output) noexcept -> bool
{
    const auto ok = hasher_(input) && hasher_(std::move(output));
    (void)hasher_.Reset();
    return ok;
}
}  // namespace lumvex::api::crypto
