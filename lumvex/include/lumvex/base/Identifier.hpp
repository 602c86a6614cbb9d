#pragma once

// Typed hash identifiers: a hash of an object's defining data, with the
// algorithm that made it, the kind of object it names and, for accounts, a
// subtype. Every Data operation works on the hash bytes alone; equality,
// ordering and std::hash look only at those bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/base/Data.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::lvx
{
class String;
}  // namespace lumvex::lvx

namespace lumvex::network::zeromq
{
class Message;
}  // namespace lumvex::network::zeromq

namespace lumvex::base::identifier
{
enum class Type : std::uint16_t
{
    invalid = 0,
    generic = 1,
    nym = 2,
    notary = 3,
    unitdefinition = 4,
    account = 5,
    hdseed = 6,
    paymentcode = 7,
};

enum class Algorithm : std::uint8_t
{
    invalid = 0,
    sha256 = 1,
    blake2b160 = 2,
    blake2b256 = 3,
    obpp5 = 4,
};

enum class AccountSubtype : std::uint16_t
{
    invalid_subtype = 0,
    custodial_account = 1,
    blockchain_account = 2,
    blockchain_subaccount = 3,
    blockchain_subchain = 4,
};

// Unknown values print as "invalid_subtype", "unknown" and "unknown".
auto print(AccountSubtype value) noexcept -> std::string_view;
auto print(Algorithm value) noexcept -> std::string_view;
auto print(Type value) noexcept -> std::string_view;
// The only way raw numbers become enumerators: unknown numbers give 0.
auto deserialize_account_subtype(std::uint16_t value) noexcept
    -> AccountSubtype;
auto deserialize_algorithm(std::uint8_t value) noexcept -> Algorithm;
auto deserialize_identifier_type(std::uint16_t value) noexcept -> Type;
// The hash that computes identifiers of the algorithm; throws
// std::runtime_error "unknown algorithm" for invalid, obpp5 and others.
auto get_hash_type(Algorithm value) noexcept(false) -> crypto::HashType;
// The contract kind of the block-sync contract query.
auto translate(Type value) noexcept -> std::uint32_t;
}  // namespace lumvex::base::identifier

namespace lumvex::base
{
enum class AccountType : std::uint8_t
{
    blockchain = 1,
    custodial = 2,
};

auto print(AccountType value) noexcept -> std::string_view;
// Hash bytes an algorithm's identifiers carry (0 for unknown algorithms).
auto identifier_expected_hash_bytes(identifier::Algorithm algorithm) noexcept
    -> std::size_t;
auto default_identifier_algorithm() noexcept -> identifier::Algorithm;

class IdentifierPrivate;

namespace internal
{
class Identifier;
}  // namespace internal

class Identifier
    : virtual public Data
    , public util::pmr::Allocated
{
public:
    // A process-wide blank generic identifier.
    static auto Null() noexcept -> const Identifier&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    auto AsHex() const -> std::string final;
    auto AsHex(util::alloc::Default alloc) const -> std::pmr::string final;
    auto Bytes() const noexcept -> ReadView final;
    auto data() const -> const void* final;
    auto empty() const -> bool final;
    auto Extract(const std::size_t amount, Data& output, const std::size_t pos)
        const -> bool final;
    auto Extract(std::uint8_t& output, const std::size_t pos) const
        -> bool final;
    auto Extract(std::uint16_t& output, const std::size_t pos) const
        -> bool final;
    auto Extract(std::uint32_t& output, const std::size_t pos) const
        -> bool final;
    auto Extract(std::uint64_t& output, const std::size_t pos) const
        -> bool final;
    auto get() const -> std::span<const std::byte> final;
    auto IsNull() const -> bool final;
    auto size() const -> std::size_t final;
    auto Assign(const Data& source) -> bool final;
    auto Assign(ReadView source) -> bool final;
    auto Assign(const void* data, const std::size_t size) -> bool final;
    auto clear() noexcept -> void final;
    auto Concatenate(ReadView) -> bool final;
    auto Concatenate(const void* data, const std::size_t size) -> bool final;
    auto data() -> void* final;
    auto get() -> std::span<std::byte> final;
    auto DecodeHex(std::string_view hex) -> bool final;
    auto Randomize(const std::size_t size) -> bool final;
    auto resize(const std::size_t size) -> bool final;
    auto WriteInto() noexcept(false) -> Writer final;

    [[nodiscard]] auto Algorithm() const noexcept -> identifier::Algorithm;
    [[nodiscard]] auto Type() const noexcept -> identifier::Type;
    // The text form: "lv" and the Base58Check of algorithm, type
    // (little-endian), hash and, for an account with a subtype, the subtype.
    // Empty when the hash does not fit the algorithm or the encoder fails.
    [[nodiscard]] auto AsBase58(const api::Crypto& crypto) const -> std::string;
    [[nodiscard]] auto AsBase58(const api::Crypto& crypto, allocator_type alloc)
        const -> std::pmr::string;
    // Replaces the content of out with the text form.
    auto GetString(const api::Crypto& crypto, lvx::String& out) const -> void;
    // The frame form: the record form appended as one new frame; true.
    auto Serialize(network::zeromq::Message& out) const noexcept(false) -> bool;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Identifier&;
    [[nodiscard]] auto Internal() noexcept -> internal::Identifier&;
    // Both identifiers must sit on equal memory resources.
    auto swap(Identifier& rhs) noexcept -> void;

    // Blank: generic, default algorithm, no hash, no subtype.
    explicit Identifier(allocator_type alloc = {}) noexcept(false);
    // Adopts imp (copied when it lives on another resource); null aborts.
    Identifier(
        util::pmr::unique_ptr<IdentifierPrivate> imp,
        allocator_type alloc) noexcept(false);
    Identifier(const Identifier& rhs, allocator_type alloc = {}) noexcept(
        false);
    Identifier(Identifier&& rhs) noexcept(false);
    Identifier(Identifier&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Identifier& rhs) noexcept(false) -> Identifier&;
    auto operator=(Identifier&& rhs) noexcept(false) -> Identifier&;
    ~Identifier() override;

protected:
    util::pmr::unique_ptr<internal::Identifier> imp_;

    Identifier(identifier::Type type, allocator_type alloc) noexcept(false);
};
}  // namespace lumvex::base

namespace lumvex::base::identifier
{
#define LUMVEX_TYPED_IDENTIFIER(Name)                                          \
    class Name : virtual public base::Identifier                               \
    {                                                                          \
    public:                                                                    \
        static auto Null() noexcept -> const Name&;                            \
                                                                               \
        Name(                                                                  \
            util::pmr::unique_ptr<IdentifierPrivate> imp,                      \
            allocator_type alloc) noexcept(false);                             \
        explicit Name(allocator_type alloc = {}) noexcept(false);              \
        Name(const Name& rhs, allocator_type alloc = {}) noexcept(false);      \
        Name(Name&& rhs) noexcept(false);                                      \
        Name(Name&& rhs, allocator_type alloc) noexcept(false);                \
        auto operator=(const Name& rhs) noexcept(false) -> Name&;              \
        auto operator=(Name&& rhs) noexcept(false) -> Name&;                   \
        ~Name() override;                                                      \
        LUMVEX_TYPED_IDENTIFIER_EXTRA                                          \
    }

#define LUMVEX_TYPED_IDENTIFIER_EXTRA
LUMVEX_TYPED_IDENTIFIER(Nym);
LUMVEX_TYPED_IDENTIFIER(Notary);
LUMVEX_TYPED_IDENTIFIER(UnitDefinition);
LUMVEX_TYPED_IDENTIFIER(HDSeed);
LUMVEX_TYPED_IDENTIFIER(PaymentCode);
#undef LUMVEX_TYPED_IDENTIFIER_EXTRA
#define LUMVEX_TYPED_IDENTIFIER_EXTRA                                          \
    [[nodiscard]] auto Subtype() const noexcept->AccountSubtype;               \
    /* 0 when the subtype implies no account kind. */                          \
    [[nodiscard]] auto AccountType() const noexcept->base::AccountType;
LUMVEX_TYPED_IDENTIFIER(Account);
#undef LUMVEX_TYPED_IDENTIFIER_EXTRA
#undef LUMVEX_TYPED_IDENTIFIER
}  // namespace lumvex::base::identifier

template <>
struct std::hash<lumvex::base::Identifier>
{
    // The first eight hash bytes, little-endian; type and algorithm ignored.
    auto operator()(const lumvex::base::Identifier& id) const noexcept
        -> std::size_t;
};

#define LUMVEX_IDENTIFIER_HASH(Name)                                           \
    template <>                                                                \
    struct std::hash<lumvex::base::identifier::Name>                           \
    {                                                                          \
        auto operator()(const lumvex::base::Identifier& id) const noexcept     \
            -> std::size_t                                                     \
        {                                                                      \
            return std::hash<lumvex::base::Identifier>{}(id);                  \
        }                                                                      \
    }
LUMVEX_IDENTIFIER_HASH(Nym);
LUMVEX_IDENTIFIER_HASH(Notary);
LUMVEX_IDENTIFIER_HASH(UnitDefinition);
LUMVEX_IDENTIFIER_HASH(Account);
LUMVEX_IDENTIFIER_HASH(HDSeed);
LUMVEX_IDENTIFIER_HASH(PaymentCode);
#undef LUMVEX_IDENTIFIER_HASH
