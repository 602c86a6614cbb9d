#pragma once

// A non-owning handle of a running chain node. Each call takes a strong
// reference for its duration; once the node is gone the handle answers as
// the null node (not valid, chain UnknownBlockchain). What it hands out
// from inside the node keeps the node alive for as long as it is held.

#include <memory>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain::internal
{
class Node;
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain::node
{
class HeaderOracle;
class Wallet;
}  // namespace lumvex::blockchain::node

namespace lumvex::blockchain
{
class Node final : public util::pmr::Allocated
{
public:
    // A handle on the process-wide null node.
    [[nodiscard]] static auto Blank() noexcept -> const Node&;

    [[nodiscard]] auto GetType() const noexcept -> Type;
    // The node's header oracle; the blank one once the node is gone.
    [[nodiscard]] auto HeaderOracle() const noexcept
        -> std::shared_ptr<node::HeaderOracle>;
    // The live node, or the null node once it is gone.
    [[nodiscard]] auto Internal() const noexcept
        -> std::shared_ptr<const internal::Node>;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // The node's wallet; the blank one once the node is gone.
    [[nodiscard]] auto Wallet() const noexcept
        -> std::shared_ptr<const node::Wallet>;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto Internal() noexcept -> std::shared_ptr<internal::Node>;

    explicit Node(const std::shared_ptr<internal::Node>& node) noexcept;
    Node(const Node& rhs) noexcept;
    Node(Node&&) = delete;
    auto operator=(const Node&) -> Node& = delete;
    auto operator=(Node&&) -> Node& = delete;

    ~Node() final;

private:
    std::weak_ptr<internal::Node> node_;
};
}  // namespace lumvex::blockchain
