#include "lumvex/v2/util/storage/Types.hpp"

#include <string>

namespace lumvex::util::storage
{
auto print(Bucket bucket) noexcept -> std::string_view
{
    switch (bucket) {
    case Bucket::Left: {
        return "left";
    }
    case Bucket::Right: {
        return "right";
    }
    }

    return "unknown";
}

auto next(Bucket bucket) noexcept -> Bucket
{
    return (Bucket::Left == bucket) ? Bucket::Right : Bucket::Left;
}

auto get_search_order(Bucket bucket) noexcept -> Search
{
    return static_cast<Search>(static_cast<std::uint8_t>(bucket));
}

auto unencoded_view(const Hash& hash) noexcept -> ReadView
{
    struct Visitor
    {
        auto operator()(const std::monostate&) const noexcept -> ReadView
        {
            return {};
        }
        auto operator()(const base::Hash& value) const noexcept -> ReadView
        {
            return value.Bytes();
        }
        auto operator()(const std::string& text) const noexcept -> ReadView
        {
            return text;
        }
    };

    return std::visit(Visitor{}, hash);
}

auto is_valid(const Hash& hash) noexcept -> bool
{
    struct Visitor
    {
        auto operator()(const std::monostate&) const noexcept -> bool
        {
            return false;
        }
        auto operator()(const base::Hash& value) const noexcept -> bool
        {
            return (false == value.IsNull()) &&
                   (value.Bytes() != blank_hash_text_);
        }
        auto operator()(const std::string& text) const noexcept -> bool
        {
            return (false == text.empty()) && (text != blank_hash_text_);
        }
    };

    return std::visit(Visitor{}, hash);
}

auto to_string(const Hash& hash) noexcept -> std::string
{
    struct Visitor
    {
        auto operator()(const std::monostate&) const -> std::string
        {
            return std::string{blank_hash_text_};
        }
        auto operator()(const base::Hash& value) const -> std::string
        {
            return value.AsHex();
        }
        auto operator()(const std::string& text) const -> std::string
        {
            return text;
        }
    };

    try {
        return std::visit(Visitor{}, hash);
    } catch (...) {
        return {};
    }
}

auto write(const Hash& hash, std::string& out) noexcept -> void
{
    try {
        if (std::holds_alternative<std::monostate>(hash)) {
            out.assign(blank_hash_text_);
        } else {
            out.assign(unencoded_view(hash));
        }
    } catch (...) {
        out.clear();
    }
}

auto read(ReadView bytes) noexcept -> Hash
{
    constexpr auto raw = base::Hash::payload_size_;
    constexpr auto hex = 2u * raw;

    try {
        if (bytes.size() < raw) { return std::monostate{}; }

        if (raw == bytes.size()) {
            auto out = base::Hash{};
            out.Assign(bytes);

            return out;
        }

        if (hex == bytes.size()) {
            const auto isHex = [](char c) {
                return (('0' <= c) && (c <= '9')) ||
                       (('a' <= c) && (c <= 'f')) || (('A' <= c) && (c <= 'F'));
            };
            auto allHex = true;

            for (const auto c : bytes) { allHex = allHex && isHex(c); }

            if (allHex) {
                auto out = base::Hash{};

                if (out.DecodeHex(bytes)) { return out; }
            }
        }

        return std::string{bytes};
    } catch (...) {
        return std::monostate{};
    }
}
}  // namespace lumvex::util::storage
