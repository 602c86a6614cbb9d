#include "lumvex/v2/blockchain/style/txo/block/pkt/Parser.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/endian/conversion.hpp>

#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"

namespace lumvex::blockchain::style::txo::variation::pkt::block::internal
{
auto block_maker_() noexcept -> std::atomic<BlockMaker>&
{
    static auto maker = std::atomic<BlockMaker>{nullptr};

    return maker;
}
}  // namespace lumvex::blockchain::style::txo::variation::pkt::block::internal

namespace lumvex::blockchain::style::txo::variation::pkt::block
{
namespace
{
using Base = style::txo::block::Parser;

// Reads an entries-framed section from the front of view, appending its
// entries to out when there is one; throws with the field that is cut or
// undecodable.
auto read_entries(ReadView& view, Parser::ProofList* out) noexcept(false)
    -> void
{
    auto type = std::byte{0};

    do {
        Base::check(view, "proof type", 1u);
        type = static_cast<std::byte>(view.front());
        view.remove_prefix(1u);
        const auto length = Base::parse_size(view, "proof size");
        // The type-0 entry is followed by the transaction count, so even an
        // empty entry needs a byte after it.
        Base::check(view, "proof", std::max<std::size_t>(length, 1u));

        if (nullptr != out) {
            try {
                out->emplace_back(type, view.substr(0u, length));
            } catch (const std::exception&) {
                throw std::runtime_error{"failed to copy proof"};
            }
        }

        view.remove_prefix(length);
    } while (std::byte{0} != type);
}

// Passes over an announcements-framed section at the front of view; throws
// with the field that is cut or undecodable.
auto read_announcements(ReadView& view) noexcept(false) -> void
{
    constexpr auto announcements = 4u;
    constexpr auto announcement = std::size_t{1024};

    Base::check(view, "proof head", 8u);
    auto trailing = std::uint32_t{};
    std::memcpy(&trailing, view.data() + 4u, sizeof(trailing));
    boost::endian::little_to_native_inplace(trailing);
    view.remove_prefix(8u);

    for (auto i = 0u; i < announcements; ++i) {
        Base::check(view, "announcement", announcement);
        view.remove_prefix(announcement);
        const auto length = Base::parse_size(view, "announcement content size");
        Base::check(view, "announcement content", length);
        view.remove_prefix(length);
    }

    // The transaction count follows.
    Base::check(view, "trailing proof", std::size_t{trailing} + 1u);
    view.remove_prefix(trailing);
}

auto read_section(
    Framing framing,
    ReadView& view,
    Parser::ProofList* out) noexcept(false) -> void
{
    if (Framing::entries == framing) {
        read_entries(view, out);
    } else {
        read_announcements(view);
    }
}

// Why the bytes after a section do not start with a transaction count and
// a generation transaction (its version, the witness marker and flag when
// there are, one input and the null outpoint); empty when they do, and when
// the count is 0 (a header read with its count, or a block the parse then
// refuses for holding no generation transaction).
auto why_no_generation(ReadView view) noexcept -> std::string_view
{
    using network::blockchain::txo::DecodeCompactSize;
    constexpr auto version = std::size_t{4};
    constexpr auto outpoint = std::size_t{36};

    const auto count = DecodeCompactSize(view);

    if (false == count.has_value()) {
        return "failed to decode transaction count";
    }

    if (0u == *count) { return {}; }

    if (view.size() < version) {
        return "input too short: generation transaction";
    }

    view.remove_prefix(version);

    if ((2u <= view.size()) && (0 == view[0]) && (1 == view[1])) {
        view.remove_prefix(2u);
    }

    const auto inputs = DecodeCompactSize(view);

    if ((false == inputs.has_value()) || (1u != *inputs)) {
        return "no generation transaction follows";
    }

    if (view.size() < outpoint) {
        return "input too short: generation transaction";
    }

    constexpr auto null = [] {
        auto out = std::array<char, outpoint>{};
        out.fill(0);

        for (auto i = outpoint - 4u; i < outpoint; ++i) {
            out[i] = static_cast<char>(0xff);
        }

        return out;
    }();

    if (0 != std::memcmp(view.data(), null.data(), outpoint)) {
        return "no generation transaction follows";
    }

    return {};
}

// Why the section at the front of bytes is not in a framing: the field that
// is cut or undecodable, or what the bytes after it lack; empty when it is.
auto why_not(Framing framing, ReadView bytes) noexcept(false) -> std::string
{
    try {
        auto view = bytes;
        read_section(framing, view, nullptr);

        return std::string{why_no_generation(view)};
    } catch (const std::exception& e) {
        return e.what();
    }
}
}  // namespace

Parser::Parser(
    const api::Crypto& crypto,
    blockchain::Type chain,
    std::pmr::vector<EncodedTransaction>* records,
    util::alloc::Strategy alloc) noexcept(false)
    : style::txo::block::Parser(crypto, chain, records, alloc)
    , section_{
          Framing::entries,
          ProofList{std::pmr::get_default_resource()},
          std::pmr::string{std::pmr::get_default_resource()}}
    , proof_bytes_(0)
{
}

auto Parser::construct_block(blockchain::Block& out) noexcept -> bool
{
    const auto makeBlock = internal::block_maker_().load();

    if (nullptr == makeBlock) {
        util::LogError()(LVX_LOC)("no PKT block maker is installed").Flush();

        return false;
    }

    return build_block(out, [&](auto&& transactions) {
        return makeBlock(
            chain_,
            std::move(header_),
            std::move(section_),
            proof_bytes_,
            scratch_.txids_,
            scratch_.wtxids_,
            std::move(transactions),
            size_,
            alloc_);
    });
}

auto Parser::find_payload(ReadView& view, bool readCount) noexcept -> bool
{
    try {
        const auto keep = (nullptr != records_);
        const auto start = view;
        const auto entries = why_not(Framing::entries, view);
        section_.framing_ = Framing::entries;

        if (false == entries.empty()) {
            const auto announcements = why_not(Framing::announcements, view);

            if (false == announcements.empty()) {
                throw std::runtime_error{
                    "PKT proof section fits neither framing: as entries, " +
                    entries + "; as announcements, " + announcements};
            }

            section_.framing_ = Framing::announcements;
        }

        read_section(
            section_.framing_, view, keep ? &section_.proofs_ : nullptr);

        if (keep) {
            proof_bytes_ = start.size() - view.size();

            if (Framing::announcements == section_.framing_) {
                section_.bytes_.assign(start.substr(0u, proof_bytes_));
            }
        }

        return Base::find_payload(view, readCount);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

Parser::~Parser() = default;
}  // namespace lumvex::blockchain::style::txo::variation::pkt::block
