#pragma once

// The implementation interface of chain nodes; an object of exactly this
// class is the null node, which answers false, zero and blank objects.

#include <cstdint>
#include <memory>
#include <optional>

#include "lumvex/blockchain/Node.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::blockchain::internal
{
class Node : virtual public util::pmr::Allocated
{
public:
    // The process-wide null node.
    [[nodiscard]] static auto Null() noexcept -> const std::shared_ptr<Node>&;

    [[nodiscard]] virtual auto BestChain() const noexcept -> block::Position;
    [[nodiscard]] virtual auto Chain() const noexcept -> Type;
    [[nodiscard]] virtual auto GetType() const noexcept -> Type;
    [[nodiscard]] virtual auto Instance() const noexcept -> std::int32_t;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto ShuttingDown() const noexcept -> bool;
    // The node's handle to itself; ends the process before Init.
    [[nodiscard]] auto Self() const noexcept -> const blockchain::Node&;
    virtual auto WaitForStartup() const noexcept -> void;

    // Stores self, the shared pointer that owns this node.
    virtual auto Init(std::shared_ptr<Node> self) noexcept -> void;
    virtual auto Shutdown() noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Node(allocator_type alloc) noexcept;
    Node() = delete;
    Node(const Node&) = delete;
    Node(Node&&) = delete;
    auto operator=(const Node&) -> Node& = delete;
    auto operator=(Node&&) -> Node& = delete;

    ~Node() override;

private:
    std::optional<blockchain::Node> self_;
};
}  // namespace lumvex::blockchain::internal
