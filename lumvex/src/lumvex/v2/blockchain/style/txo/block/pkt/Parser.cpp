#include "lumvex/v2/blockchain/style/txo/block/pkt/Parser.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>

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

// Where the section at the front of bytes ends in a framing; no value when
// it does not fit.
auto section_end(Framing framing, ReadView bytes) noexcept
    -> std::optional<std::size_t>
{
    try {
        auto view = bytes;

        if (Framing::entries == framing) {
            read_entries(view, nullptr);
        } else {
            read_announcements(view);
        }

        return bytes.size() - view.size();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Whether the bytes after a section start with a transaction count and a
// generation transaction: its version, the witness marker and flag when
// there are, one input and the null outpoint.
auto leads_to_generation(ReadView view) noexcept -> bool
{
    using network::blockchain::txo::DecodeCompactSize;
    constexpr auto version = std::size_t{4};
    constexpr auto outpoint = std::size_t{36};

    const auto count = DecodeCompactSize(view);

    if ((false == count.has_value()) || (0u == *count)) { return false; }
    if (view.size() < version) { return false; }

    view.remove_prefix(version);

    if ((2u <= view.size()) && (0 == view[0]) && (1 == view[1])) {
        view.remove_prefix(2u);
    }

    const auto inputs = DecodeCompactSize(view);

    if ((false == inputs.has_value()) || (1u != *inputs)) { return false; }
    if (view.size() < outpoint) { return false; }

    constexpr auto null = [] {
        auto out = std::array<char, outpoint>{};
        out.fill(0);

        for (auto i = outpoint - 4u; i < outpoint; ++i) {
            out[i] = static_cast<char>(0xff);
        }

        return out;
    }();

    return 0 == std::memcmp(view.data(), null.data(), outpoint);
}

auto choose_framing(ReadView view) noexcept -> Framing
{
    for (const auto framing : {Framing::entries, Framing::announcements}) {
        const auto end = section_end(framing, view);

        if (end.has_value() && leads_to_generation(view.substr(*end))) {
            return framing;
        }
    }

    return Framing::entries;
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
        section_.framing_ = choose_framing(view);

        if (Framing::entries == section_.framing_) {
            read_entries(view, keep ? &section_.proofs_ : nullptr);
        } else {
            read_announcements(view);
        }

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
