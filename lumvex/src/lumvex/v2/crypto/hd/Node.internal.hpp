#pragma once

// What an HD node is: the key material at one path below a seed, and the
// derivation of its children. The frame holds the data, answers every
// accessor and drives derivation; a variant fills the hooks of one
// derivation step. The bare frame is the blank node: it holds no key
// material and every hook throws, naming the HD algorithm.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Parameters.hpp"
#include "lumvex/v2/crypto/hd/Root.hpp"
#include "lumvex/v2/crypto/hd/Types.internal.hpp"

namespace lumvex::api::crypto
{
class Hash;
}  // namespace lumvex::api::crypto

namespace lumvex::crypto::hd
{
template <typename T>
using Vector = std::pmr::vector<T>;

// Exactly N bytes of data; throws std::invalid_argument "wrong size for
// input container: <size> vs expected size <N>" for another size.
template <std::size_t N>
auto read(const base::Data& data) noexcept(false)
    -> std::span<const std::byte, N>
{
    if (const auto size = data.size(); N != size) {
        throw std::invalid_argument{
            "wrong size for input container: " + std::to_string(size) +
            " vs expected size " + std::to_string(N)};
    }

    return std::span<const std::byte, N>{
        static_cast<const std::byte*>(data.data()), N};
}
}  // namespace lumvex::crypto::hd

namespace lumvex::crypto::hd::internal
{
class Node : public util::pmr::Allocated
{
public:
    // The variants; each fills the hooks below.
    class Bip32;
    class CPRNG;
    class Evernym;
    class QBip32;
    class Sodium;

    using Hash = api::crypto::Hash;
    using Strategy = util::alloc::Strategy;
    using OptionalSecret = std::optional<base::Secret>;
    using OptionalBytes = std::optional<base::ByteArray>;
    using OptionalHasher = std::optional<hasher::Basic>;

    // A frame node with the null seed, the parameters (the library's
    // defaults when null) and no key material: derivation throws.
    static auto Blank(
        Algorithm algorithm,
        const crypto::Parameters* parameters,
        allocator_type alloc) noexcept(false) -> util::pmr::unique_ptr<Node>;

    // The bytes, or an empty view when the item is absent.
    [[nodiscard]] auto Chaincode() const noexcept -> ReadView;
    [[nodiscard]] auto HasSecret() const noexcept -> bool;
    [[nodiscard]] auto KeyStrength() const noexcept -> std::int32_t;
    // The parameters the node was made with; null only for a node made
    // before the parameters library installed its hook.
    [[nodiscard]] auto Parameters() const noexcept -> const crypto::Parameters*;
    // The fingerprint of the parent's public key: 0 for a root made from a
    // seed root, that of the given public key for an imported node.
    [[nodiscard]] auto Parent() const noexcept -> Fingerprint;
    [[nodiscard]] auto Path() const noexcept -> const hd::Path&;
    // The cached public key; computes nothing.
    [[nodiscard]] auto PublicKey() const noexcept -> ReadView;
    // Computes the public key when it is not cached yet.
    [[nodiscard]] auto PublicKey(const api::Crypto& crypto) const
        noexcept(false) -> ReadView;
    [[nodiscard]] auto Scalar() const noexcept -> ReadView;
    [[nodiscard]] auto SecretKey() const noexcept -> ReadView;
    [[nodiscard]] auto Seed() const noexcept -> const hd::Seed&;
    [[nodiscard]] auto Subtype() const noexcept -> asymmetric::Subtype;
    [[nodiscard]] auto Type() const noexcept -> asymmetric::Algorithm;
    [[nodiscard]] auto Witness() const noexcept -> ReadView;

    // The child at index, a new node on the strategy's result allocator.
    [[nodiscard]] auto DerivePrivate(
        const api::Crypto& crypto,
        Index index,
        Strategy& alloc) const noexcept(false) -> hd::Node;
    [[nodiscard]] auto DerivePublic(
        const api::Crypto& crypto,
        Index index,
        Strategy& alloc) const noexcept(false) -> hd::Node;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Writes the secret key (nothing when absent) and the public key.
    virtual auto BuildKey(
        const api::Crypto& crypto,
        Writer&& secretKey,
        Writer&& publicKey,
        Strategy& alloc) const noexcept(false) -> void;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> Node*;
    [[nodiscard]] virtual auto MinimumKeyVersion() const noexcept
        -> VersionNumber;

    // Root: no key material yet, parent 0, the seed's path of the algorithm
    // without children. Without a subtype (or with nullopt), that of the
    // algorithm and the parameters' key.
    Node(
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Node(
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        std::optional<asymmetric::Subtype> subtype,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // Import of a public node: std::invalid_argument "invalid chain code
    // size in public key constructor: <n>" for a chain code that is not 32
    // bytes.
    Node(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        ReadView publicKey,
        ReadView chaincode,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Node(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        std::optional<asymmetric::Subtype> subtype,
        ReadView publicKey,
        ReadView chaincode,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // Import of a secret node: "invalid chain code size in secret key
    // constructor: <n>"; the secret key must pass validate_scalar.
    Node(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        ReadView scalar,
        ReadView secretKey,
        ReadView witness,
        ReadView chaincode,
        ReadView publicKey,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Node(
        const api::Crypto& crypto,
        const hd::Seed& seed,
        const crypto::Parameters& parameters,
        Algorithm algorithm,
        std::optional<asymmetric::Subtype> subtype,
        ReadView scalar,
        ReadView secretKey,
        ReadView witness,
        ReadView chaincode,
        ReadView publicKey,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // Children: parameters, algorithm, subtype, seed and fingerprint hasher
    // from parent; the path is parent's extended by indices
    // (std::invalid_argument "maximum depth exceeded" past 255).
    Node(
        const Node& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Node(
        const Node& parent,
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        base::ByteArray&& publicKey,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    Node(
        const Node& parent,
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint fingerprint,
        std::span<const Index> indices,
        Strategy& alloc,
        allocator_type resource) noexcept(false);
    // Every item, the caches included.
    Node(const Node& rhs, allocator_type resource) noexcept(false);

    // The blank form, and the base of the others.
    Node(
        NodeParameters parameters,
        const hd::Seed& seed,
        Algorithm algorithm,
        std::optional<asymmetric::Subtype> subtype,
        hd::Path&& path,
        allocator_type resource) noexcept(false);
    Node(const Node&) = delete;
    Node(Node&&) = delete;
    auto operator=(const Node&) -> Node& = delete;
    auto operator=(Node&&) -> Node& = delete;

    ~Node() override;

protected:
    const NodeParameters parameters_;
    const Algorithm algorithm_;
    const asymmetric::Subtype subtype_;
    const hd::Seed seed_;
    const hd::Path path_;
    OptionalSecret scalar_;
    OptionalSecret secret_key_;
    OptionalSecret witness_;
    OptionalSecret chain_code_;
    // Filled on first demand, also on a const node.
    mutable OptionalBytes public_key_;
    mutable OptionalHasher fingerprint_hasher_;
    Fingerprint parent_;

    // HMAC-SHA512 of data under key into out; std::runtime_error "failed
    // to calculate node" on failure.
    virtual auto ckd(
        const Hash& hash,
        ReadView key,
        ReadView data,
        Buffer out,
        Strategy& alloc) const noexcept(false) -> void;
    // The virtual form keyed with chain_code_checked().
    auto ckd(const Hash& hash, ReadView data, Buffer out, Strategy& alloc) const
        noexcept(false) -> void;
    // std::runtime_error "secret key not present", or "invalid <key
    // algorithm> secret key size: <n>" when secret_key_size() is not 0.
    [[nodiscard]] virtual auto secret_key_checked() const noexcept(false)
        -> ReadView;
    virtual auto validate_entropy(ReadView entropy) const noexcept(false)
        -> void;
    virtual auto calculate_root_node(
        const Hash& hash,
        const Provider& provider,
        ReadView entropy,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        OptionalSecret& chaincode,
        OptionalSecret& secretKey,
        OptionalBytes& publicKey,
        Strategy& alloc) const noexcept(false) -> void;
    // Appends to indices the indices by which the child's path extends this
    // node's; chaincode is exactly 32 bytes.
    virtual auto ckd_private(
        const Hash& hash,
        const Provider& provider,
        Destination& secretKey,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        Buffer chaincode,
        OptionalBytes& publicKey,
        Vector<Index>& indices,
        Index index,
        Strategy& alloc) const noexcept(false) -> void;
    virtual auto ckd_public(
        const Hash& hash,
        const Provider& provider,
        Destination& publicKey,
        Buffer chaincode,
        Vector<Index>& indices,
        Index index,
        Strategy& alloc) const noexcept(false) -> void;
    virtual auto import_root_node(
        const Hash& hash,
        const Provider& provider,
        ReadView masterSecret,
        OptionalSecret& scalar,
        OptionalSecret& witness,
        OptionalSecret& chaincode,
        OptionalSecret& secretKey,
        OptionalBytes& publicKey,
        Strategy& alloc) const noexcept(false) -> void;
    // Children of the variant's own class, built with its child
    // constructors. The frame's give frame nodes.
    [[nodiscard]] virtual auto make_child(
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        Fingerprint parent,
        std::span<const Index> indices,
        Strategy& alloc) const noexcept(false) -> Node*;
    [[nodiscard]] virtual auto make_child(
        base::ByteArray&& publicKey,
        base::Secret&& chaincode,
        Fingerprint parent,
        std::span<const Index> indices,
        Strategy& alloc) const noexcept(false) -> Node*;
    [[nodiscard]] virtual auto make_child(
        base::Secret&& secretKey,
        OptionalSecret&& scalar,
        OptionalSecret&& witness,
        base::Secret&& chaincode,
        base::ByteArray&& publicKey,
        Fingerprint parent,
        std::span<const Index> indices,
        Strategy& alloc) const noexcept(false) -> Node*;
    // 0: no fixed size.
    [[nodiscard]] virtual auto public_key_size() const noexcept -> std::size_t;
    [[nodiscard]] virtual auto secret_key_size() const noexcept -> std::size_t;

    // The provider of the key algorithm: the elliptic-curve provider for
    // Secp256k1 and ED25519, the asymmetric one for Legacy, ML-DSA, ML-KEM
    // and Curve25519; std::invalid_argument "unknown asymmetric algorithm:
    // <name>" for any other.
    [[nodiscard]] auto provider(const api::Crypto& crypto) const noexcept(false)
        -> Provider;
    [[nodiscard]] auto public_key(const Provider& provider) const
        noexcept(false) -> ReadView;
    [[nodiscard]] auto public_key_checked(const Provider& provider) const
        noexcept(false) -> ReadView;
    [[nodiscard]] auto secret_key() const noexcept(false) -> ReadView;
    [[nodiscard]] auto chain_code_checked() const noexcept(false) -> ReadView;
    // std::out_of_range when absent or of another size.
    [[nodiscard]] auto scalar_checked(std::size_t size) const noexcept(false)
        -> ReadView;
    [[nodiscard]] auto witness_checked(std::size_t size) const noexcept(false)
        -> ReadView;
    // std::runtime_error "invalid <key algorithm> scalar value" when no
    // byte is non-zero.
    auto validate_scalar(ReadView bytes) const noexcept(false) -> void;
    auto validate_secret_key(const Provider& provider, ReadView bytes) const
        noexcept(false) -> void;
    // Zero-filled.
    [[nodiscard]] static auto workspace(std::size_t size) noexcept(false)
        -> base::Secret;
    // For the root constructor of a variant, once its own members exist.
    auto init_root_node(
        const api::Crypto& crypto,
        const seed::Root& root,
        Strategy& alloc) noexcept(false) -> void;

    // std::invalid_argument "invalid entropy size (<n>)".
    static auto validate_entropy(
        ReadView entropy,
        std::size_t minimum,
        std::size_t maximum) noexcept(false) -> void;
    // Size 0: a writer into data; otherwise data resized to size
    // (std::runtime_error "failed to reserve buffer") and a span over it.
    [[nodiscard]] static auto get_destination(
        std::size_t size,
        base::Data& data) noexcept(false) -> Destination;
    [[nodiscard]] static auto write(base::Data& data) noexcept -> Buffer;
    // Exactly N bytes of data, as hd::read.
    template <std::size_t N>
    [[nodiscard]] static auto write(base::Data& data) noexcept(false)
        -> std::span<std::byte, N>
    {
        if (const auto size = data.size(); N != size) {
            throw std::invalid_argument{
                "wrong size for input container: " + std::to_string(size) +
                " vs expected size " + std::to_string(N)};
        }

        return std::span<std::byte, N>{static_cast<std::byte*>(data.data()), N};
    }
    // The first 4 bytes, big-endian, of RIPEMD-160(SHA-256(bytes)); the
    // hasher is made on first use and reused.
    [[nodiscard]] static auto fingerprint(
        const Hash& hash,
        ReadView bytes,
        OptionalHasher& hasher,
        Strategy& alloc) noexcept(false) -> Fingerprint;
    static auto fingerprint_hasher(
        const Hash& hash,
        OptionalHasher& hasher,
        Strategy& alloc) noexcept(false) -> hasher::Basic&;
};
}  // namespace lumvex::crypto::hd::internal
