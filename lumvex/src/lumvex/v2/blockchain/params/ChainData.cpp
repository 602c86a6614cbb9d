#include "lumvex/v2/blockchain/params/ChainData.hpp"

#include <boost/json.hpp>
#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "lumvex/util/EmbeddedData.hpp"
#include "lumvex/v2/blockchain/params/ChainDataPrivate.hpp"

namespace lumvex::blockchain::params
{
namespace
{
using KeyAlgorithm = ChainData::KeyAlgorithm;

auto undefined(Type chain) noexcept(false) -> std::out_of_range
{
    return std::out_of_range{
        "undefined chain " + std::to_string(static_cast<std::uint32_t>(chain))};
}

auto row(Type chain) noexcept(false) -> const Data&
{
    const auto* out = find(chain);

    if (nullptr == out) {
        throw std::out_of_range{"flat_map::at key not found"};
    }

    return *out;
}

auto invert(const ServiceMap& in) noexcept(false) -> InverseServiceMap
{
    auto out = InverseServiceMap{};

    // The first message value of a library value wins.
    for (const auto& [message, library] : in) {
        out.try_emplace(library, message);
    }

    return out;
}

auto merged_mining(const boost::json::object& json) noexcept(false)
    -> MergeMining
{
    auto out = MergeMining{};
    const auto* array = json.if_contains("merged_mining");

    if (nullptr == array) { return out; }

    for (const auto& value : array->as_array()) {
        const auto& entry = value.as_object();
        const auto start = entry.at("start_block").to_number<std::int64_t>();
        const auto parent = static_cast<Type>(
            entry.at("parent_blockchain").to_number<std::uint32_t>());
        out.insert_or_assign(start, parent);
    }

    return out;
}

auto crypto_json(const boost::json::object& json) noexcept(false)
    -> const boost::json::object&
{
    const auto* crypto = json.if_contains("crypto");

    if ((nullptr == crypto) || (false == crypto->is_object()) ||
        (false == crypto->as_object().contains("default_key_algorithm"))) {
        throw std::invalid_argument{"json missing default key algorithm"};
    }

    return crypto->as_object();
}

auto default_key(const boost::json::object& json) noexcept(false)
    -> KeyAlgorithm
{
    return static_cast<KeyAlgorithm>(crypto_json(json)
                                         .at("default_key_algorithm")
                                         .to_number<std::uint8_t>());
}

auto allowed_keys(const boost::json::object& json) noexcept(false)
    -> std::vector<KeyAlgorithm>
{
    const auto* array = crypto_json(json).if_contains("allowed_key_algorithm");

    if (nullptr == array) {
        throw std::invalid_argument{"json missing allowed key algorithms"};
    }

    auto out = std::vector<KeyAlgorithm>{};

    for (const auto& value : array->as_array()) {
        out.emplace_back(
            static_cast<KeyAlgorithm>(value.to_number<std::uint8_t>()));
    }

    std::ranges::sort(out);

    return out;
}
}  // namespace

ChainDataPrivate::ChainDataPrivate(Type chain) noexcept(false)
    : chain_(chain)
    , row_(row(chain))
    , json_(chain_json(chain))
    , inverse_services_(invert(row_.services_))
    , merged_mining_(merged_mining(json_))
    , default_key_(default_key(json_))
    , allowed_keys_(allowed_keys(json_))
{
}

auto chain_json(Type chain) noexcept(false) -> const boost::json::object&
{
    return builtin_data()
        .at(std::to_string(static_cast<std::uint32_t>(chain)))
        .as_object();
}

auto merge_mining(Type chain) noexcept(false) -> MergeMining
{
    return merged_mining(chain_json(chain));
}

auto builtin_data() noexcept(false) -> const boost::json::object&
{
    static const auto data = [] {
        auto out = boost::json::object{};
        auto options = boost::json::parse_options{};
        options.max_depth = 32;
        auto names = std::vector<std::filesystem::path>{};
        lumvex_data::iterate_embedded_directory(
            builtin_folder_,
            [&](const auto& name) { names.emplace_back(name); });

        for (const auto& name : names) {
            const auto bytes = lumvex_data::get_embedded_file(
                std::filesystem::path{builtin_folder_} / name);
            auto root = boost::json::parse(bytes, {}, options);

            for (auto& [key, value] : root.as_object()) {
                if (false == value.is_object()) {
                    throw std::invalid_argument{
                        "chain data of " + std::string{key} +
                        " is not an object"};
                }

                out.insert_or_assign(key, std::move(value));
            }
        }

        return out;
    }();

    return data;
}

ChainData::ChainData(Type chain) noexcept(false)
    : imp_(std::make_unique<const ChainDataPrivate>(chain))
{
}

auto ChainData::AllowedKeyAlgorithms() const noexcept
    -> std::span<const KeyAlgorithm>
{
    return imp_->allowed_keys_;
}

auto ChainData::AssociatedMainnet() const noexcept -> Type
{
    return imp_->row_.associated_mainnet_;
}

auto ChainData::Bip44Code() const noexcept -> std::uint32_t
{
    return imp_->row_.bip44_code_;
}

auto ChainData::BlockDownloadBatch() const noexcept -> std::size_t
{
    return imp_->row_.block_download_batch_;
}

auto ChainData::CfilterBatchEstimate() const noexcept -> std::size_t
{
    return imp_->row_.cfilter_batch_estimate_;
}

auto ChainData::CurrencyType() const noexcept -> contract::unittype::UnitType
{
    return imp_->row_.currency_type_;
}

auto ChainData::DefaultAddressStyle() const noexcept
    -> std::optional<crypto::AddressStyle>
{
    const auto style = imp_->row_.default_address_style_;

    if (IsAllowed(style)) { return style; }

    return std::nullopt;
}

auto ChainData::DefaultCfilterType() const noexcept -> filter::gcs::Type
{
    return imp_->row_.default_cfilter_type_;
}

auto ChainData::DefaultKeyAlgorithm() const noexcept -> KeyAlgorithm
{
    return imp_->default_key_;
}

auto ChainData::Difficulty() const noexcept -> std::uint32_t
{
    return imp_->row_.difficulty_;
}

auto ChainData::ForkedFrom() const noexcept -> const std::optional<Type>&
{
    return imp_->row_.forked_from_;
}

auto ChainData::IsAllowed(crypto::AddressStyle style) const noexcept -> bool
{
    const auto& styles = imp_->row_.address_styles_;

    if (const auto i = styles.find(style); styles.end() != i) {
        return i->second;
    }

    return false;
}

auto ChainData::IsTestnet() const noexcept -> bool
{
    return imp_->row_.testnet_;
}

auto ChainData::MaturationInterval() const noexcept -> std::int64_t
{
    return imp_->row_.maturation_interval_;
}

auto ChainData::MaxNotifications() const noexcept -> std::size_t
{
    return imp_->row_.max_notifications_;
}

auto ChainData::MergeMiningParent(std::int64_t height) const noexcept
    -> std::optional<Type>
{
    const auto& map = imp_->merged_mining_;
    auto i = map.upper_bound(height);

    if (map.begin() == i) { return std::nullopt; }

    return std::prev(i)->second;
}

auto ChainData::P2PDefaultPort() const noexcept -> std::uint16_t
{
    return imp_->row_.default_port_;
}

auto ChainData::P2PDefaultProtocol() const noexcept
    -> network::blockchain::Protocol
{
    return imp_->row_.p2p_protocol_;
}

auto ChainData::P2PMagicBits() const noexcept -> std::uint32_t
{
    return imp_->row_.p2p_magic_bits_;
}

auto ChainData::P2PSeeds() const noexcept
    -> const std::vector<std::string_view>&
{
    return imp_->row_.dns_seeds_;
}

auto ChainData::P2PVersion() const noexcept -> std::uint32_t
{
    return imp_->row_.p2p_version_;
}

auto ChainData::SegwitScaleFactor() const noexcept -> std::uint32_t
{
    return imp_->row_.segwit_scale_factor_;
}

auto ChainData::SpendUnconfirmed() const noexcept -> bool
{
    return imp_->row_.spend_unconfirmed_;
}

auto ChainData::Style() const noexcept -> std::uint32_t
{
    return imp_->row_.style_;
}

auto ChainData::SupportsCashtoken() const noexcept -> bool
{
    return imp_->row_.cashtoken_;
}

auto ChainData::SupportsSegwit() const noexcept -> bool
{
    return imp_->row_.segwit_;
}

auto ChainData::TranslateBip158(filter::gcs::Type type) const noexcept
    -> std::optional<std::uint8_t>
{
    const auto& map = imp_->row_.bip158_;

    if (const auto i = map.find(type); map.end() != i) { return i->second; }

    return std::nullopt;
}

auto ChainData::TranslateService(MessageService service) const noexcept
    -> std::optional<LibraryService>
{
    const auto& map = imp_->row_.services_;

    if (const auto i = map.find(service); map.end() != i) { return i->second; }

    return std::nullopt;
}

auto ChainData::TranslateService(LibraryService service) const noexcept
    -> std::optional<MessageService>
{
    const auto& map = imp_->inverse_services_;

    if (const auto i = map.find(service); map.end() != i) { return i->second; }

    return std::nullopt;
}

auto ChainData::ZMQ() const noexcept -> std::pair<std::uint32_t, std::uint8_t>
{
    return imp_->row_.zmq_;
}

ChainData::~ChainData() = default;

auto get(Type chain) noexcept(false) -> const ChainData&
{
    static const auto map = [] {
        auto out = std::map<Type, ChainData>{};

        for (const auto type : chains()) {
            out.emplace(
                std::piecewise_construct, std::forward_as_tuple(type),
                std::forward_as_tuple(type));
        }

        return out;
    }();

    if (const auto i = map.find(chain); map.end() != i) { return i->second; }

    throw undefined(chain);
}
}  // namespace lumvex::blockchain::params
