#include "lumvex/base/Identifier.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <lumvex/protobuf/Identifier.pb.h>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::base::identifier
{
auto print(AccountSubtype value) noexcept -> std::string_view
{
    switch (value) {
    case AccountSubtype::invalid_subtype:
        return "invalid_subtype";
    case AccountSubtype::custodial_account:
        return "custodial_account";
    case AccountSubtype::blockchain_account:
        return "blockchain_account";
    case AccountSubtype::blockchain_subaccount:
        return "blockchain_subaccount";
    case AccountSubtype::blockchain_subchain:
        return "blockchain_subchain";
    }
    return "invalid_subtype";
}

auto print(Algorithm value) noexcept -> std::string_view
{
    switch (value) {
    case Algorithm::invalid:
        return "invalid";
    case Algorithm::sha256:
        return "sha256";
    case Algorithm::blake2b160:
        return "blake2b160";
    case Algorithm::blake2b256:
        return "blake2b256";
    case Algorithm::obpp5:
        return "obpp5";
    }
    return "unknown";
}

auto print(Type value) noexcept -> std::string_view
{
    switch (value) {
    case Type::invalid:
        return "invalid";
    case Type::generic:
        return "generic";
    case Type::nym:
        return "nym";
    case Type::notary:
        return "notary";
    case Type::unitdefinition:
        return "unit definition";
    case Type::account:
        return "account";
    case Type::hdseed:
        return "hdseed";
    case Type::paymentcode:
        return "paymentcode";
    }
    return "unknown";
}

auto deserialize_account_subtype(std::uint16_t value) noexcept -> AccountSubtype
{
    return (value <= 4U) ? static_cast<AccountSubtype>(value)
                         : AccountSubtype::invalid_subtype;
}

auto deserialize_algorithm(std::uint8_t value) noexcept -> Algorithm
{
    return (value <= 4U) ? static_cast<Algorithm>(value) : Algorithm::invalid;
}

auto deserialize_identifier_type(std::uint16_t value) noexcept -> Type
{
    return (value <= 7U) ? static_cast<Type>(value) : Type::invalid;
}

auto get_hash_type(Algorithm value) noexcept(false) -> crypto::HashType
{
    switch (value) {
    case Algorithm::sha256:
        return crypto::HashType::Sha256;
    case Algorithm::blake2b160:
        return crypto::HashType::Blake2b160;
    case Algorithm::blake2b256:
        return crypto::HashType::Blake2b256;
    case Algorithm::invalid:
    case Algorithm::obpp5:
        break;
    }
    throw std::runtime_error{"unknown algorithm"};
}

auto translate(Type value) noexcept -> std::uint32_t
{
    switch (value) {
    case Type::nym:
        return 1;
    case Type::notary:
        return 2;
    case Type::unitdefinition:
        return 3;
    case Type::invalid:
    case Type::generic:
    case Type::account:
    case Type::hdseed:
    case Type::paymentcode:
        return 0;
    }
    return 0;
}
}  // namespace lumvex::base::identifier

namespace lumvex::base
{
auto print(AccountType value) noexcept -> std::string_view
{
    switch (value) {
    case AccountType::blockchain:
        return "blockchain";
    case AccountType::custodial:
        return "custodial";
    }
    return "unknown";
}

auto identifier_expected_hash_bytes(identifier::Algorithm algorithm) noexcept
    -> std::size_t
{
    switch (algorithm) {
    case identifier::Algorithm::sha256:
    case identifier::Algorithm::blake2b256:
    case identifier::Algorithm::obpp5:
        return 32;
    case identifier::Algorithm::blake2b160:
        return 20;
    case identifier::Algorithm::invalid:
        return 0;
    }
    return 0;
}

auto default_identifier_algorithm() noexcept -> identifier::Algorithm
{
    return identifier::Algorithm::blake2b256;
}

IdentifierPrivate::IdentifierPrivate(
    identifier::Algorithm algorithm,
    identifier::Type type,
    ReadView hash,
    identifier::AccountSubtype subtype,
    allocator_type alloc) noexcept(false)
    : ByteArrayPrivate(hash.data(), hash.size(), alloc)
    , algorithm_(algorithm)
    , type_(type)
    , subtype_(subtype)
{
}

IdentifierPrivate::IdentifierPrivate(
    const IdentifierPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : ByteArrayPrivate(rhs, alloc)
    , algorithm_(rhs.algorithm_)
    , type_(rhs.type_)
    , subtype_(rhs.subtype_)
{
}

auto IdentifierPrivate::Blank(
    identifier::Type type,
    allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<IdentifierPrivate>
{
    return util::pmr::unique_ptr<IdentifierPrivate>{
        util::pmr::construct<IdentifierPrivate>(
            alloc, default_identifier_algorithm(), type, ReadView{},
            identifier::AccountSubtype::invalid_subtype, alloc)};
}

auto IdentifierPrivate::AccountType() const noexcept -> std::uint8_t
{
    switch (subtype_) {
    case identifier::AccountSubtype::custodial_account:
        return 2;
    case identifier::AccountSubtype::blockchain_account:
    case identifier::AccountSubtype::blockchain_subaccount:
    case identifier::AccountSubtype::blockchain_subchain:
        return 1;
    case identifier::AccountSubtype::invalid_subtype:
        return 0;
    }
    return 0;
}

auto IdentifierPrivate::Serialize(protobuf::Identifier& out) const
    noexcept(false) -> bool
{
    out.set_version(1U);

    if ((identifier::Algorithm::invalid != algorithm_) &&
        (identifier::Type::invalid != type_)) {
        const auto bytes = Bytes();
        // Set even when empty: a blank identifier's record has a hash field.
        // Written in place, without the setter's temporary string.
        out.mutable_hash()->assign(
            static_cast<const char*>(bytes.data()), bytes.size());
        out.set_algorithm(static_cast<std::uint32_t>(algorithm_));
        out.set_type(static_cast<std::uint32_t>(type_));

        if (identifier::AccountSubtype::invalid_subtype != subtype_) {
            out.set_account_subtype(static_cast<std::uint32_t>(subtype_));
        }
    } else {
        out.clear_hash();
        out.set_algorithm(0U);
        out.set_type(0U);
    }

    return true;
}

namespace
{
using util::pmr::same_resource;

auto adopt(
    util::pmr::unique_ptr<IdentifierPrivate> imp,
    util::alloc::Default alloc) noexcept(false)
    -> util::pmr::unique_ptr<internal::Identifier>
{
    util::Expects(nullptr != imp);
    if (same_resource(imp->get_allocator(), alloc)) {
        return util::pmr::unique_ptr<internal::Identifier>{imp.release()};
    }
    return util::pmr::unique_ptr<internal::Identifier>{
        util::pmr::construct<IdentifierPrivate>(alloc, *imp, alloc)};
}

auto copy_of(
    const internal::Identifier& imp,
    util::alloc::Default alloc) noexcept(false)
    -> util::pmr::unique_ptr<internal::Identifier>
{
    return util::pmr::unique_ptr<internal::Identifier>{
        util::pmr::construct<IdentifierPrivate>(alloc, imp.Get(), alloc)};
}

auto mutable_imp(util::pmr::unique_ptr<internal::Identifier>& imp) noexcept
    -> IdentifierPrivate&
{
    return static_cast<IdentifierPrivate&>(*imp);
}
}  // namespace

auto Identifier::Null() noexcept -> const Identifier&
{
    static const auto null = Identifier{};
    return null;
}

Identifier::Identifier(allocator_type alloc) noexcept(false)
    : Identifier(identifier::Type::generic, alloc)
{
}

Identifier::Identifier(identifier::Type type, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
    , imp_(adopt(IdentifierPrivate::Blank(type, alloc), alloc))
{
}

Identifier::Identifier(
    util::pmr::unique_ptr<IdentifierPrivate> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

Identifier::Identifier(const Identifier& rhs, allocator_type alloc) noexcept(
    false)
    : Allocated(alloc)
    , imp_(copy_of(*rhs.imp_, alloc))
{
}

Identifier::Identifier(Identifier&& rhs) noexcept(false)
    : Identifier(rhs.get_allocator())
{
    operator=(std::move(rhs));
}

Identifier::Identifier(Identifier&& rhs, allocator_type alloc) noexcept(false)
    : Identifier(alloc)
{
    operator=(std::move(rhs));
}

auto Identifier::operator=(const Identifier& rhs) noexcept(false) -> Identifier&
{
    if (this != &rhs) { imp_ = copy_of(*rhs.imp_, get_allocator()); }
    return *this;
}

auto Identifier::operator=(Identifier&& rhs) noexcept(false) -> Identifier&
{
    if (this == &rhs) { return *this; }
    if (same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = copy_of(*rhs.imp_, get_allocator());
    }
    return *this;
}

Identifier::~Identifier() = default;

auto Identifier::swap(Identifier& rhs) noexcept -> void
{
    util::Expects(same_resource(get_allocator(), rhs.get_allocator()));
    std::swap(imp_, rhs.imp_);
}

auto Identifier::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Identifier::AsHex() const -> std::string
{
    return imp_->Get().AsHex();
}
auto Identifier::AsHex(util::alloc::Default alloc) const -> std::pmr::string
{
    return imp_->Get().AsHex(alloc);
}
auto Identifier::Bytes() const noexcept -> ReadView
{
    return imp_->Get().Bytes();
}
auto Identifier::data() const -> const void*
{
    return imp_->Get().data();
}
auto Identifier::empty() const -> bool
{
    return imp_->Get().empty();
}
auto Identifier::Extract(
    const std::size_t amount,
    Data& output,
    const std::size_t pos) const -> bool
{
    return imp_->Get().Extract(amount, output, pos);
}
auto Identifier::Extract(std::uint8_t& output, const std::size_t pos) const
    -> bool
{
    return imp_->Get().Extract(output, pos);
}
auto Identifier::Extract(std::uint16_t& output, const std::size_t pos) const
    -> bool
{
    return imp_->Get().Extract(output, pos);
}
auto Identifier::Extract(std::uint32_t& output, const std::size_t pos) const
    -> bool
{
    return imp_->Get().Extract(output, pos);
}
auto Identifier::Extract(std::uint64_t& output, const std::size_t pos) const
    -> bool
{
    return imp_->Get().Extract(output, pos);
}
auto Identifier::get() const -> std::span<const std::byte>
{
    return imp_->Get().get();
}
auto Identifier::IsNull() const -> bool
{
    return imp_->Get().IsNull();
}
auto Identifier::size() const -> std::size_t
{
    return imp_->Get().size();
}
auto Identifier::Assign(const Data& source) -> bool
{
    return mutable_imp(imp_).Assign(source);
}
auto Identifier::Assign(ReadView source) -> bool
{
    return mutable_imp(imp_).Assign(source);
}
auto Identifier::Assign(const void* data, const std::size_t size) -> bool
{
    return mutable_imp(imp_).Assign(data, size);
}
auto Identifier::clear() noexcept -> void
{
    mutable_imp(imp_).clear();
}
auto Identifier::Concatenate(ReadView in) -> bool
{
    return mutable_imp(imp_).Concatenate(in);
}
auto Identifier::Concatenate(const void* data, const std::size_t size) -> bool
{
    return mutable_imp(imp_).Concatenate(data, size);
}
auto Identifier::data() -> void*
{
    return mutable_imp(imp_).data();
}
auto Identifier::get() -> std::span<std::byte>
{
    return mutable_imp(imp_).get();
}
auto Identifier::DecodeHex(std::string_view hex) -> bool
{
    return mutable_imp(imp_).DecodeHex(hex);
}
auto Identifier::Randomize(const std::size_t size) -> bool
{
    return mutable_imp(imp_).Randomize(size);
}
auto Identifier::resize(const std::size_t size) -> bool
{
    return mutable_imp(imp_).resize(size);
}
auto Identifier::WriteInto() noexcept(false) -> Writer
{
    return mutable_imp(imp_).WriteInto();
}

auto Identifier::Algorithm() const noexcept -> identifier::Algorithm
{
    return imp_->Get().algorithm_;
}
auto Identifier::Type() const noexcept -> identifier::Type
{
    return imp_->Get().type_;
}
auto Identifier::Internal() const noexcept -> const internal::Identifier&
{
    return *imp_;
}
auto Identifier::Internal() noexcept -> internal::Identifier&
{
    return *imp_;
}

auto Identifier::AsBase58(const api::Crypto& crypto) const -> std::string
{
    const auto& id = imp_->Get();
    const auto n = identifier_expected_hash_bytes(id.algorithm_);
    const auto hash = id.Bytes();
    if (hash.size() != n) {
        if (!hash.empty()) {
            util::LogError()(LVX_LOC)("Incorrect hash size (")(hash.size())(
                ") vs required (")(n)(")")
                .Flush();
        }
        return {};
    }
    if (hash.empty()) { return {}; }
    std::string preimage{};
    preimage.reserve(1U + 2U + n + 2U);
    const auto type = static_cast<std::uint16_t>(id.type_);
    preimage += static_cast<char>(id.algorithm_);
    preimage += static_cast<char>(type & 0xFFU);
    preimage += static_cast<char>(type >> 8);
    preimage.append(hash);
    if ((identifier::Type::account == id.type_) &&
        (identifier::AccountSubtype::invalid_subtype != id.subtype_)) {
        const auto subtype = static_cast<std::uint16_t>(id.subtype_);
        preimage += static_cast<char>(subtype & 0xFFU);
        preimage += static_cast<char>(subtype >> 8);
    }
    std::string text{};
    if (!crypto.Encode().Base58CheckEncode(preimage, util::writer(text))) {
        return {};
    }
    return "lv" + text;
}

auto Identifier::AsBase58(const api::Crypto& crypto, allocator_type alloc) const
    -> std::pmr::string
{
    const auto text = AsBase58(crypto);
    return std::pmr::string{text, alloc};
}

auto Identifier::GetString(const api::Crypto& crypto, lvx::String& out) const
    -> void
{
    out.Release();
    out.Concatenate(AsBase58(crypto));
}

auto Identifier::Serialize(network::zeromq::Message& out) const noexcept(false)
    -> bool
{
    auto record = protobuf::Identifier{};
    imp_->Serialize(record);
    out.AddFrame(record);

    return true;
}
}  // namespace lumvex::base

namespace lumvex::base::identifier
{
#define LUMVEX_TYPED_IDENTIFIER_DEFINE(Name, kind)                             \
    auto Name::Null() noexcept->const Name&                                    \
    {                                                                          \
        static const auto null = Name{};                                       \
        return null;                                                           \
    }                                                                          \
    Name::Name(                                                                \
        util::pmr::unique_ptr<IdentifierPrivate> imp,                          \
        allocator_type alloc) noexcept(false)                                  \
        : Identifier(std::move(imp), alloc)                                    \
    {                                                                          \
    }                                                                          \
    Name::Name(allocator_type alloc) noexcept(false)                           \
        : Identifier(Type::kind, alloc)                                        \
    {                                                                          \
    }                                                                          \
    Name::Name(const Name& rhs, allocator_type alloc) noexcept(false)          \
        : Identifier(rhs, alloc)                                               \
    {                                                                          \
    }                                                                          \
    Name::Name(Name&& rhs) noexcept(false)                                     \
        : Identifier(std::move(rhs))                                           \
    {                                                                          \
    }                                                                          \
    Name::Name(Name&& rhs, allocator_type alloc) noexcept(false)               \
        : Identifier(std::move(rhs), alloc)                                    \
    {                                                                          \
    }                                                                          \
    auto Name::operator=(const Name& rhs) noexcept(false)->Name&               \
    {                                                                          \
        Identifier::operator=(rhs);                                            \
        return *this;                                                          \
    }                                                                          \
    auto Name::operator=(Name&& rhs) noexcept(false)->Name&                    \
    {                                                                          \
        Identifier::operator=(std::move(rhs));                                 \
        return *this;                                                          \
    }                                                                          \
    Name::~Name() = default

LUMVEX_TYPED_IDENTIFIER_DEFINE(Nym, nym);
LUMVEX_TYPED_IDENTIFIER_DEFINE(Notary, notary);
LUMVEX_TYPED_IDENTIFIER_DEFINE(UnitDefinition, unitdefinition);
LUMVEX_TYPED_IDENTIFIER_DEFINE(Account, account);
LUMVEX_TYPED_IDENTIFIER_DEFINE(HDSeed, hdseed);
LUMVEX_TYPED_IDENTIFIER_DEFINE(PaymentCode, paymentcode);
#undef LUMVEX_TYPED_IDENTIFIER_DEFINE

auto Account::Subtype() const noexcept -> AccountSubtype
{
    return Internal().Get().subtype_;
}

auto Account::AccountType() const noexcept -> base::AccountType
{
    return static_cast<base::AccountType>(Internal().Get().AccountType());
}
}  // namespace lumvex::base::identifier

namespace lumvex::util
{
auto Logger::operator()(const base::Identifier& id, const api::Crypto& crypto)
    const noexcept -> const Logger&
{
    if (IsActive()) {
        try {
            return (*this)(id.AsBase58(crypto));
        } catch (...) {
        }
    }

    return *this;
}

// The hex of the hash bytes; the "lv" text form needs the crypto API.
auto Logger::operator()(const base::Identifier& id) const noexcept
    -> const Logger&
{
    if (IsActive()) { AsHex(id); }

    return *this;
}
}  // namespace lumvex::util

auto std::hash<lumvex::base::Identifier>::operator()(
    const lumvex::base::Identifier& id) const noexcept -> std::size_t
{
    const auto bytes = id.Bytes();
    std::uint64_t out{0};
    const auto n = std::min<std::size_t>(8U, bytes.size());
    for (std::size_t i = 0; i < n; ++i) {
        out |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i]))
               << (8U * i);
    }
    return static_cast<std::size_t>(out);
}

namespace lumvex::factory
{
auto Identifier(
    base::identifier::Type type,
    base::identifier::AccountSubtype subtype,
    util::alloc::Strategy& alloc) noexcept(false) -> IdentifierPointer
{
    return Identifier(
        type, base::default_identifier_algorithm(), subtype, alloc);
}

auto Identifier(
    base::identifier::Type type,
    base::identifier::Algorithm algorithm,
    base::identifier::AccountSubtype subtype,
    util::alloc::Strategy& alloc) noexcept(false) -> IdentifierPointer
{
    return Identifier(type, algorithm, ReadView{}, subtype, alloc);
}

auto Identifier(
    base::identifier::Type type,
    base::identifier::Algorithm algorithm,
    ReadView hash,
    base::identifier::AccountSubtype subtype,
    util::alloc::Strategy& alloc) noexcept(false) -> IdentifierPointer
{
    return IdentifierPointer{util::pmr::construct<base::IdentifierPrivate>(
        alloc.result, algorithm, type, hash, subtype, alloc.result)};
}

auto IdentifierInvalid(util::alloc::Strategy& alloc) noexcept(false)
    -> IdentifierPointer
{
    return Identifier(
        base::identifier::Type::invalid, base::identifier::Algorithm::invalid,
        ReadView{}, base::identifier::AccountSubtype::invalid_subtype, alloc);
}
}  // namespace lumvex::factory
