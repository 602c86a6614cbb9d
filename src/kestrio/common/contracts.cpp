#include "kestrio/common/contracts.hpp"

#include <string_view>

#include "kestrio/skins/tarnhold/skin/embedded.hpp"
#include "lumvex/util/Logger.hpp"

namespace kestrio::common::api
{
namespace
{
constexpr auto notary_folder_ = std::string_view{"contracts/beta/notary/"};
constexpr auto nym_folder_ = std::string_view{"contracts/beta/nym/"};
constexpr auto name_oracle_endpoint_ =
    std::string_view{"tcp://oracle.tarnhold.app:8816"};

auto log_use(const std::string& path, std::string_view role) -> void
{
    lumvex::util::LogConsole()("using ")(path)(" ")(role).Flush();
}

auto build() -> SerializedContracts
{
    auto out = SerializedContracts{};
    out.name_oracle_endpoint = name_oracle_endpoint_;
    ulmora::iterate_embedded_directory(
        notary_folder_, [&](std::string_view name) {
            const auto path = std::string{notary_folder_}.append(name);
            const auto bytes = ulmora::get_embedded_file(path);

            if ("default.lvc" == name) {
                out.introduction_notary = bytes;
                log_use(path, "for introduction notary");
            } else if ("message.lvc" == name) {
                out.messaging_notary = bytes;
                log_use(path, "for messaging notary");
            } else {
                out.auxiliary_notaries.emplace_back(bytes);
                log_use(path, "for auxiliary notary");
            }
        });
    ulmora::iterate_embedded_directory(nym_folder_, [&](std::string_view name) {
        const auto path = std::string{nym_folder_}.append(name);
        const auto bytes = ulmora::get_embedded_file(path);

        if ("faucet.lvc" == name) {
            out.faucet_nym = bytes;
            log_use(path, "for faucet nym");
        } else if ("name_oracle.lvc" == name) {
            out.name_oracle_nym = bytes;
            log_use(path, "for name oracle nymy");
        } else {
            out.auxiliary_nyms.emplace_back(bytes);
            log_use(path, "for auxiliary nym");
        }
    });

    return out;
}
}  // namespace

auto SerializedContracts::Beta() noexcept -> const SerializedContracts&
{
    static const auto contracts = build();

    return contracts;
}
}  // namespace kestrio::common::api
