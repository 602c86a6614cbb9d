#include "lumvex/blockchain/node/Config.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/blockchain/node/Jobs.hpp"

namespace lumvex::blockchain::node
{
auto Config::Blank() noexcept -> const Config&
{
    static const auto blank = Config{};

    return blank;
}

auto Endpoints::Blank() noexcept -> const Endpoints&
{
    static const auto* blank = new Endpoints{};

    return *blank;
}

auto Mempool::Blank() noexcept -> const Mempool&
{
    static const auto blank = Mempool{};

    return blank;
}

auto Wallet::Blank() noexcept -> const Wallet&
{
    static const auto blank = Wallet{};

    return blank;
}
}  // namespace lumvex::blockchain::node
