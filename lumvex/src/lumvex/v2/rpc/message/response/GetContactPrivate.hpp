#pragma once

#include <atomic>
#include <exception>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/rpc/message/ContactClaims.hpp"
#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
// The contacts asked for, as their records, with one JSON text per record
// and the claim data of each, built the first time someone asks with a
// session (a reader may ask from several threads at once).
class GetContactPrivate final : public Typed<GetContact, GetContactPrivate>
{
public:
    using ContactList = std::pmr::vector<protobuf::Contact>;
    using ClaimList = std::pmr::vector<base::web_of_trust::claim::Data>;

    [[nodiscard]] auto ContactJson() const noexcept
        -> std::span<const std::string_view> final
    {
        return views_;
    }
    [[nodiscard]] auto Contacts(const api::Session& api) const noexcept
        -> std::span<const base::web_of_trust::claim::Data> final
    {
        if (contacts_.empty()) { return {}; }

        try {
            // A failure leaves the flag unset: a later call tries again.
            std::call_once(once_, [&] {
                const auto read = internal::contact_claims_.load();

                if (nullptr == read) {
                    throw std::runtime_error{
                        "no reader of contact claims is installed"};
                }

                const auto alloc = get_allocator();
                auto out = ClaimList{alloc};
                out.reserve(contacts_.size());

                for (const auto& contact : contacts_) {
                    out.emplace_back(read(api, contact, alloc));
                }

                claims_.swap(out);
                filled_.store(true, std::memory_order_release);
            });
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return {};
        }

        return claims_;
    }

    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        for (const auto& contact : contacts_) { *out.add_contact() = contact; }

        return true;
    }

    GetContactPrivate(
        const request::GetContact& request,
        Immediate&& results,
        ContactList&& contacts,
        allocator_type alloc) noexcept(false)
        : Typed(request, std::move(results), alloc)
        , contacts_(std::move(contacts), alloc)
        , json_(alloc)
        , views_(alloc)
        , claims_(alloc)
    {
        to_json();
    }
    GetContactPrivate(
        const protobuf::RPCResponse& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
        , contacts_(alloc)
        , json_(alloc)
        , views_(alloc)
        , claims_(alloc)
    {
        contacts_.reserve(static_cast<std::size_t>(in.contact_size()));

        for (const auto& contact : in.contact()) {
            contacts_.emplace_back(contact);
        }

        to_json();
    }
    GetContactPrivate(
        const GetContactPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
        , contacts_(rhs.contacts_, alloc)
        , json_(rhs.json_, alloc)
        , views_(alloc)
        , claims_(alloc)
    {
        make_views();

        if (rhs.filled_.load(std::memory_order_acquire)) {
            claims_ = ClaimList{rhs.claims_, alloc};
            std::call_once(once_, [] {});
            filled_.store(true, std::memory_order_release);
        }
    }
    // Version 0, no cookie, session -1, no contacts.
    explicit GetContactPrivate(allocator_type alloc) noexcept(false)
        : Typed(
              0U,
              std::string_view{},
              CommandType::get_contact,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
        , contacts_(alloc)
        , json_(alloc)
        , views_(alloc)
        , claims_(alloc)
    {
    }
    GetContactPrivate(const GetContactPrivate&) = delete;
    GetContactPrivate(GetContactPrivate&&) = delete;
    auto operator=(const GetContactPrivate&) -> GetContactPrivate& = delete;
    auto operator=(GetContactPrivate&&) -> GetContactPrivate& = delete;

    ~GetContactPrivate() final = default;

private:
    ContactList contacts_;
    Strings json_;
    std::pmr::vector<std::string_view> views_;
    mutable std::once_flag once_;
    mutable std::atomic<bool> filled_{false};
    mutable ClaimList claims_;

    auto make_views() noexcept(false) -> void
    {
        views_.reserve(json_.size());

        for (const auto& text : json_) { views_.emplace_back(text); }
    }
    auto to_json() noexcept(false) -> void
    {
        json_.reserve(contacts_.size());

        for (const auto& contact : contacts_) {
            json_.emplace_back(protobuf::to_json(contact));
        }

        make_views();
    }
};
}  // namespace lumvex::rpc::message::response
