#include "lumvex/v2/blockchain/style/txo/ScriptPrivate.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::blockchain::style::txo
{
namespace
{
using OP = script::OP;
using Pattern = script::Pattern;
using Position = script::Position;

auto as_byte(OP opcode) noexcept -> std::uint8_t
{
    return static_cast<std::uint8_t>(opcode);
}

auto view(const base::ByteArray& bytes) noexcept -> std::string_view
{
    return bytes.Bytes();
}

// The little-endian value of the first up to eight bytes.
auto little_endian(std::string_view bytes) noexcept -> std::uint64_t
{
    auto out = std::uint64_t{0};
    const auto count = std::min<std::size_t>(bytes.size(), 8);

    for (auto i = std::size_t{0}; i < count; ++i) {
        out |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(bytes[i]))
               << (8 * i);
    }

    return out;
}

auto has_data(const script::Element& element, std::size_t size) noexcept -> bool
{
    return element.data.has_value() && (size == element.data->size());
}

auto is_key(const script::Element& element) noexcept -> bool
{
    return ScriptPrivate::validate(element, true) &&
           (has_data(element, 33) || has_data(element, 65));
}

auto element_size(const script::Element& element) noexcept -> std::size_t
{
    auto out = std::size_t{1};

    if (element.bytes.has_value()) { out += element.bytes->size(); }
    if (element.data.has_value()) { out += element.data->size(); }

    return out;
}

auto sum_sizes(std::span<const script::Element> elements) noexcept
    -> std::size_t
{
    auto out = std::size_t{0};

    for (const auto& element : elements) { out += element_size(element); }

    return out;
}

auto copy_elements(
    const ScriptPrivate::Elements& elements,
    ScriptPrivate::allocator_type alloc) noexcept(false)
    -> ScriptPrivate::Elements
{
    auto out = ScriptPrivate::Elements{alloc};
    out.reserve(elements.size());

    for (const auto& element : elements) {
        auto& next = out.emplace_back();
        next.opcode = element.opcode;
        next.invalid = element.invalid;

        if (element.bytes.has_value()) {
            next.bytes.emplace(*element.bytes, alloc);
        }

        if (element.data.has_value()) {
            next.data.emplace(*element.data, alloc);
        }
    }

    return out;
}

// Elements built on another resource are copied, so that every byte of the
// script goes back to the script's own allocator.
auto adopt_elements(
    ScriptPrivate::Elements&& elements,
    ScriptPrivate::allocator_type alloc) noexcept(false)
    -> ScriptPrivate::Elements
{
    if (util::pmr::same_resource(elements.get_allocator(), alloc)) {
        return std::move(elements);
    }

    return copy_elements(elements, alloc);
}

auto classify_multisig(std::span<const script::Element> elements) noexcept
    -> Pattern
{
    const auto n = elements.size();
    const auto keys = ScriptPrivate::SmallInteger(elements[n - 2].opcode);

    if (false == keys.has_value()) { return Pattern::Malformed; }

    const auto count = std::size_t{*keys};

    if (n < count + 3) { return Pattern::Malformed; }

    for (auto i = std::size_t{0}; i < count; ++i) {
        if (false == is_key(elements[n - 3 - i])) { return Pattern::Malformed; }
    }

    const auto m = ScriptPrivate::SmallInteger(elements[n - 3 - count].opcode);

    if ((false == m.has_value()) || (*m > *keys)) { return Pattern::Malformed; }

    return (n == count + 3) ? Pattern::PayToMultisig : Pattern::Custom;
}

auto classify_output(std::span<const script::Element> elements) noexcept
    -> Pattern
{
    const auto n = elements.size();
    const auto first = elements.front().opcode;
    const auto last = elements.back().opcode;

    if ((5 == n) && (OP::CHECKSIG == last)) {
        const auto match = (OP::DUP == elements[0].opcode) &&
                           (OP::HASH160 == elements[1].opcode) &&
                           ScriptPrivate::validate(elements[2], true) &&
                           has_data(elements[2], 20) &&
                           (OP::EQUALVERIFY == elements[3].opcode);

        return match ? Pattern::PayToPubkeyHash : Pattern::Custom;
    }

    if ((OP::HASH160 == first) && (3 == n) && (OP::EQUAL == last)) {
        const auto match = ScriptPrivate::validate(elements[1], true) &&
                           has_data(elements[1], 20) &&
                           (OP::PUSHDATA_20 == elements[1].opcode);

        return match ? Pattern::PayToScriptHash : Pattern::Custom;
    }

    if ((OP::RETURN == first) && (2 <= n)) {
        const auto pushes = std::all_of(
            std::next(elements.begin()), elements.end(),
            [](const auto& e) { return ScriptPrivate::validate(e, true); });

        return pushes ? Pattern::NullData : Pattern::Custom;
    }

    if (2 == n) {
        const auto version = (OP::ZERO == first)
                                 ? std::optional<std::uint8_t>{0}
                                 : ScriptPrivate::SmallInteger(first);
        const auto& program = elements[1].data;

        if (version.has_value() && program.has_value() &&
            (2 <= program->size()) && (40 >= program->size())) {
            const auto size = program->size();

            if ((0 == *version) && (20 == size)) {
                return Pattern::PayToWitnessPubkeyHash;
            }

            if ((0 == *version) && (32 == size)) {
                return Pattern::PayToWitnessScriptHash;
            }

            if ((1 == *version) && (32 == size)) {
                return Pattern::PayToTaproot;
            }

            return Pattern::Custom;
        }

        if (OP::CHECKSIG == last) {
            return is_key(elements[0]) ? Pattern::PayToPubkey : Pattern::Custom;
        }
    }

    if ((3 < n) && (OP::CHECKMULTISIG == last)) {
        return classify_multisig(elements);
    }

    return Pattern::Custom;
}
}  // namespace

ScriptPrivate::ScriptPrivate(
    type::Type chain,
    script::Position role,
    Elements&& elements,
    std::optional<std::size_t> size,
    allocator_type alloc) noexcept(false)
    : internal::Script(alloc)
    , chain_(chain)
    , role_(role)
    , elements_(adopt_elements(std::move(elements), alloc))
    , type_(get_type(role_, elements_))
    , size_(size.value_or(sum_sizes(elements_)))
{
}

ScriptPrivate::ScriptPrivate(
    const ScriptPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::Script(rhs, alloc)
    , chain_(rhs.chain_)
    , role_(rhs.role_)
    , elements_(copy_elements(rhs.elements_, alloc))
    , type_(rhs.type_)
    , size_(rhs.size_)
{
}

auto ScriptPrivate::CalculateSize() const noexcept -> std::size_t
{
    return size_;
}

auto ScriptPrivate::clone(allocator_type alloc) const noexcept(false)
    -> internal::Script*
{
    return util::pmr::construct<ScriptPrivate>(alloc, *this, alloc);
}

auto ScriptPrivate::data_at(std::size_t position) const noexcept
    -> std::optional<std::string_view>
{
    // The classification guarantees the data; a script that breaks it
    // answers nothing rather than reading past its elements.
    if ((position >= elements_.size()) ||
        (false == elements_[position].data.has_value())) {
        util::LogError()(LVX_LOC)("No data at specified script position")
            .Flush();

        return std::nullopt;
    }

    return view(*elements_[position].data);
}

auto ScriptPrivate::Decode(std::byte in) noexcept -> std::optional<script::OP>
{
    const auto value = std::to_integer<std::uint8_t>(in);

    if ((0xba <= value) && (0xfc >= value)) { return std::nullopt; }

    return static_cast<script::OP>(value);
}

auto ScriptPrivate::get() const noexcept -> std::span<const script::Element>
{
    return elements_;
}

auto ScriptPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ScriptPrivate::get_type(
    script::Position role,
    std::span<const script::Element> elements) noexcept -> script::Pattern
{
    if (elements.empty()) { return Pattern::Empty; }

    switch (role) {
    case Position::Coinbase: {
        return Pattern::Coinbase;
    }
    case Position::Input: {
        return Pattern::Input;
    }
    case Position::Output:
    case Position::Redeem: {
        return classify_output(elements);
    }
    }

    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto ScriptPrivate::IsDirectPush(script::OP opcode) noexcept
    -> std::optional<std::size_t>
{
    const auto value = as_byte(opcode);

    if ((0x01 <= value) && (0x4b >= value)) { return value; }

    return std::nullopt;
}

auto ScriptPrivate::IsPush(script::OP opcode) noexcept
    -> std::optional<std::size_t>
{
    const auto value = as_byte(opcode);

    if ((as_byte(OP::PUSHDATA1) <= value) &&
        (as_byte(OP::PUSHDATA4) >= value)) {
        return std::size_t{1} << (value - as_byte(OP::PUSHDATA1));
    }

    return std::nullopt;
}

auto ScriptPrivate::M() const noexcept -> std::optional<std::uint8_t>
{
    if (Pattern::PayToMultisig != type_) { return std::nullopt; }

    return SmallInteger(elements_.front().opcode);
}

auto ScriptPrivate::MultisigPubkey(std::size_t position) const noexcept
    -> std::optional<std::string_view>
{
    const auto n = N();

    if ((false == n.has_value()) || (position >= *n)) { return std::nullopt; }

    return data_at(position + 1);
}

auto ScriptPrivate::N() const noexcept -> std::optional<std::uint8_t>
{
    if (Pattern::PayToMultisig != type_) { return std::nullopt; }

    return SmallInteger(elements_[elements_.size() - 2].opcode);
}

auto ScriptPrivate::Print() const noexcept(false) -> std::string
{
    const auto out = Print(allocator_type{});

    return std::string{out};
}

auto ScriptPrivate::Print(allocator_type alloc) const noexcept(false)
    -> std::pmr::string
{
    static constexpr auto digits = std::string_view{"0123456789abcdef"};
    auto out = std::pmr::string{alloc};

    for (const auto& element : elements_) {
        out.append("      op: ");
        out.append(std::to_string(as_byte(element.opcode)));

        if (element.invalid.has_value()) {
            out.append(" invalid: ");
            out.append(
                std::to_string(std::to_integer<unsigned>(*element.invalid)));
        }

        if (element.bytes.has_value()) {
            out.append(" push bytes: ");
            out.append(std::to_string(little_endian(view(*element.bytes))));
        }

        if (element.data.has_value()) {
            const auto data = view(*element.data);
            out.append(" (");
            out.append(std::to_string(data.size()));
            out.append(") bytes : ");

            for (const auto c : data) {
                const auto byte = static_cast<std::uint8_t>(c);
                out.push_back(digits[byte >> 4]);
                out.push_back(digits[byte & 0x0f]);
            }
        }

        out.push_back('\n');
    }

    return out;
}

auto ScriptPrivate::Pubkey() const noexcept -> std::optional<std::string_view>
{
    if (Pattern::PayToPubkey == type_) { return data_at(0); }
    if (Pattern::PayToTaproot == type_) { return data_at(1); }

    return std::nullopt;
}

auto ScriptPrivate::PubkeyHash() const noexcept
    -> std::optional<std::string_view>
{
    if (Pattern::PayToPubkeyHash == type_) { return data_at(2); }
    if (Pattern::PayToWitnessPubkeyHash == type_) { return data_at(1); }

    return std::nullopt;
}

auto ScriptPrivate::RedeemScript(allocator_type alloc) const noexcept(false)
    -> txo::Script
{
    if ((Position::Input != role_) || elements_.empty() ||
        (false == validate(elements_.back(), true))) {
        return txo::Script{alloc};
    }

    return factory::BitcoinScript(
        chain_, view(*elements_.back().data), Position::Redeem, true, true,
        {alloc, alloc});
}

auto ScriptPrivate::ScriptHash() const noexcept
    -> std::optional<std::string_view>
{
    if ((Pattern::PayToScriptHash == type_) ||
        (Pattern::PayToWitnessScriptHash == type_)) {
        return data_at(1);
    }

    return std::nullopt;
}

auto ScriptPrivate::Serialize(Writer&& out) const noexcept -> bool
{
    try {
        if (0 == size_) { return true; }

        auto buf = util::reserve(std::move(out), size_, "script");

        for (const auto& element : elements_) {
            const auto byte = element.invalid.has_value()
                                  ? *element.invalid
                                  : std::byte{as_byte(element.opcode)};
            util::copy(
                std::string_view{reinterpret_cast<const char*>(&byte), 1}, buf,
                "opcode");

            if (element.bytes.has_value()) {
                util::copy(view(*element.bytes), buf, "argument");
            }

            if (element.data.has_value()) {
                util::copy(view(*element.data), buf, "data");
            }
        }

        util::check_finished(buf);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto ScriptPrivate::SmallInteger(script::OP opcode) noexcept
    -> std::optional<std::uint8_t>
{
    const auto value = as_byte(opcode);

    if ((as_byte(OP::ONE) <= value) && (as_byte(OP::SIXTEEN) >= value)) {
        return static_cast<std::uint8_t>(value - as_byte(OP::ONE) + 1);
    }

    return std::nullopt;
}

auto ScriptPrivate::validate(
    const script::Element& element,
    bool requirePush) noexcept -> bool
{
    if (element.invalid.has_value()) { return false == requirePush; }

    if (const auto direct = IsDirectPush(element.opcode); direct.has_value()) {
        return (false == element.bytes.has_value()) &&
               has_data(element, *direct);
    }

    if (const auto width = IsPush(element.opcode); width.has_value()) {
        return element.bytes.has_value() && element.data.has_value() &&
               (*width == element.bytes->size()) &&
               (little_endian(view(*element.bytes)) == element.data->size());
    }

    return false == requirePush;
}

auto ScriptPrivate::Validate(std::span<const script::Element> elements) noexcept
    -> bool
{
    return std::all_of(elements.begin(), elements.end(), [](const auto& e) {
        return validate(e, false);
    });
}

auto ScriptPrivate::Value(std::size_t position) const noexcept
    -> std::optional<std::string_view>
{
    if ((Pattern::NullData != type_) || (position + 1 >= elements_.size())) {
        return std::nullopt;
    }

    return data_at(position + 1);
}

ScriptPrivate::~ScriptPrivate() = default;
}  // namespace lumvex::blockchain::style::txo
