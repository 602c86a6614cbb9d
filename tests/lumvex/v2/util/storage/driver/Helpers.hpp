#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/base/Hash.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/driver/Driver.hpp"
#include "test/TemporaryFolder.hpp"
#include "tests/lumvex/v2/api/crypto/Library.hpp"

namespace lumvex::test::storage
{
using util::storage::Hash;

// One session's data folder, settings file and storage configuration for
// the given plugin.
struct Session
{
    const TemporaryFolder scratch_{};
    const api::internal::Paths paths_{factory::Paths(scratch_.path())};
    // The drivers keep the crypto service without using it.
    const NoCrypto crypto_{};
    const util::storage::driver::Config config_;

    explicit Session(std::string_view plugin)
        : config_(make(plugin))
    {
    }

private:
    auto make(std::string_view plugin) const -> util::storage::driver::Config
    {
        auto options = api::Options{};
        options.ImportOption("lv_storage_plugin", plugin);
        const auto settings = api::Settings{
            factory::Settings(paths_, scratch_.path() / "client.cfg-0")};

        return {paths_, settings, options, scratch_.path() / "client_data-0"};
    }
};

// The 32-byte hash whose bytes are all c.
inline auto hash_of(char c) -> Hash
{
    return base::Hash{std::string(base::Hash::payload_size_, c)};
}

// Keys and values in the form a driver takes them.
class Items
{
public:
    auto Add(const Hash& key, std::string value) -> void
    {
        keys_.push_back(key);
        values_.push_back(std::move(value));
        views_.emplace_back(values_.back());
    }
    auto Keys() const -> std::span<const Hash> { return keys_; }
    auto Values() const -> std::span<const std::string_view> { return views_; }

private:
    std::vector<Hash> keys_{};
    std::deque<std::string> values_{};
    std::vector<std::string_view> views_{};
};

// A driver under test: its configuration name, whether it keeps its
// objects when reopened, and its factory.
struct Kind
{
    const char* name;
    const char* plugin;
    bool persistent;
    std::function<std::shared_ptr<const util::storage::Driver>(
        const api::Crypto&,
        const util::storage::driver::Config&)>
        make;

    friend auto PrintTo(const Kind& kind, std::ostream* out) -> void
    {
        *out << kind.name;
    }
};
}  // namespace lumvex::test::storage
