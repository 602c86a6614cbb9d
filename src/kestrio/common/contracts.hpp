#pragma once

#include <memory_resource>
#include <string>
#include <vector>

namespace kestrio::common::api
{
// The built-in contracts the wallet imports at start, as serialized bytes.
struct SerializedContracts
{
    std::pmr::string introduction_notary{};
    std::pmr::string messaging_notary{};  // may be empty
    std::pmr::string faucet_nym{};
    std::pmr::string name_oracle_nym{};
    std::pmr::string name_oracle_endpoint{};  // "tcp://" host ":8816"
    std::pmr::vector<std::pmr::string> auxiliary_notaries{};
    std::pmr::vector<std::pmr::string> auxiliary_nyms{};

    // The process-wide set, read from the built-in files on first use.
    static auto Beta() noexcept -> const SerializedContracts&;
};
}  // namespace kestrio::common::api
