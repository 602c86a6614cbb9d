#include "lumvex/v2/protobuf/contact/Tables.hpp"

#include "lumvex/protobuf/ContactItemAttribute.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"

namespace lumvex::protobuf::contact
{
namespace
{
// An inclusive run of item types admitted in one (section version, section).
struct Run
{
    std::uint32_t version_;
    int section_;
    int first_;
    int last_;
};

constexpr Run item_type_runs_[] = {
    {1, 1, 1, 5},      {2, 1, 1, 5},      {3, 1, 1, 5},      {4, 1, 1, 5},
    {4, 1, 175, 175},  {5, 1, 1, 5},      {5, 1, 175, 175},  {5, 1, 180, 180},
    {6, 1, 1, 5},      {6, 1, 175, 175},  {6, 1, 180, 180},  {1, 2, 6, 20},
    {1, 2, 29, 29},    {1, 2, 31, 31},    {1, 2, 42, 42},    {1, 2, 44, 79},
    {1, 2, 90, 90},    {2, 2, 6, 20},     {2, 2, 29, 29},    {2, 2, 31, 31},
    {2, 2, 42, 42},    {2, 2, 44, 79},    {2, 2, 90, 90},    {3, 2, 6, 20},
    {3, 2, 29, 29},    {3, 2, 31, 31},    {3, 2, 42, 42},    {3, 2, 44, 79},
    {3, 2, 90, 90},    {4, 2, 6, 20},     {4, 2, 29, 29},    {4, 2, 31, 31},
    {4, 2, 42, 42},    {4, 2, 44, 79},    {4, 2, 90, 90},    {5, 2, 6, 20},
    {5, 2, 29, 29},    {5, 2, 31, 31},    {5, 2, 42, 42},    {5, 2, 44, 79},
    {5, 2, 90, 90},    {6, 2, 6, 20},     {6, 2, 29, 29},    {6, 2, 31, 31},
    {6, 2, 42, 42},    {6, 2, 44, 79},    {6, 2, 90, 90},    {6, 2, 429, 429},
    {1, 3, 21, 26},    {1, 3, 115, 134},  {2, 3, 21, 26},    {2, 3, 115, 134},
    {2, 3, 155, 167},  {3, 3, 21, 26},    {3, 3, 115, 134},  {3, 3, 155, 167},
    {4, 3, 21, 26},    {4, 3, 115, 134},  {4, 3, 155, 167},  {4, 3, 176, 177},
    {4, 3, 233, 233},  {4, 3, 237, 237},  {4, 3, 424, 425},  {5, 3, 21, 26},
    {5, 3, 115, 134},  {5, 3, 155, 167},  {5, 3, 176, 177},  {5, 3, 233, 233},
    {5, 3, 237, 237},  {5, 3, 424, 425},  {6, 3, 21, 26},    {6, 3, 115, 134},
    {6, 3, 155, 167},  {6, 3, 176, 177},  {6, 3, 181, 181},  {6, 3, 183, 280},
    {6, 3, 424, 428},  {6, 3, 430, 2308}, {1, 4, 26, 42},    {1, 4, 45, 45},
    {1, 4, 60, 79},    {2, 4, 26, 42},    {2, 4, 45, 45},    {2, 4, 60, 79},
    {3, 4, 26, 42},    {3, 4, 45, 45},    {3, 4, 60, 79},    {4, 4, 26, 42},
    {4, 4, 45, 45},    {4, 4, 60, 79},    {5, 4, 26, 42},    {5, 4, 45, 45},
    {5, 4, 60, 79},    {6, 4, 26, 42},    {6, 4, 45, 45},    {6, 4, 60, 79},
    {1, 5, 39, 60},    {2, 5, 39, 60},    {3, 5, 39, 60},    {4, 5, 39, 60},
    {5, 5, 39, 60},    {6, 5, 39, 60},    {1, 6, 2, 2},      {1, 6, 4, 4},
    {1, 6, 80, 91},    {2, 6, 2, 2},      {2, 6, 4, 4},      {2, 6, 80, 91},
    {2, 6, 169, 172},  {3, 6, 2, 2},      {3, 6, 4, 4},      {3, 6, 80, 91},
    {3, 6, 169, 173},  {4, 6, 2, 2},      {4, 6, 4, 4},      {4, 6, 80, 91},
    {4, 6, 169, 173},  {4, 6, 178, 179},  {5, 6, 2, 2},      {5, 6, 4, 4},
    {5, 6, 80, 91},    {5, 6, 169, 173},  {5, 6, 178, 179},  {6, 6, 2, 2},
    {6, 6, 4, 4},      {6, 6, 80, 91},    {6, 6, 169, 173},  {6, 6, 178, 179},
    {1, 7, 92, 109},   {2, 7, 92, 109},   {2, 7, 168, 168},  {3, 7, 92, 109},
    {3, 7, 168, 168},  {4, 7, 92, 109},   {4, 7, 168, 168},  {5, 7, 92, 109},
    {5, 7, 168, 168},  {6, 7, 92, 109},   {6, 7, 168, 168},  {1, 8, 110, 114},
    {2, 8, 110, 114},  {3, 8, 110, 114},  {3, 8, 174, 174},  {4, 8, 110, 114},
    {4, 8, 174, 174},  {5, 8, 110, 114},  {5, 8, 174, 174},  {6, 8, 110, 114},
    {6, 8, 174, 174},  {1, 9, 115, 154},  {2, 9, 115, 167},  {3, 9, 115, 167},
    {4, 9, 115, 167},  {4, 9, 176, 177},  {4, 9, 233, 233},  {4, 9, 237, 237},
    {4, 9, 424, 425},  {5, 9, 115, 167},  {5, 9, 176, 177},  {5, 9, 233, 233},
    {5, 9, 237, 237},  {5, 9, 424, 425},  {6, 9, 115, 167},  {6, 9, 176, 177},
    {6, 9, 181, 181},  {6, 9, 183, 422},  {6, 9, 424, 428},  {6, 9, 430, 2308},
    {3, 10, 115, 154}, {4, 10, 115, 154}, {4, 10, 176, 176}, {4, 10, 233, 233},
    {4, 10, 237, 237}, {5, 10, 115, 167}, {5, 10, 176, 177}, {5, 10, 233, 233},
    {5, 10, 237, 237}, {5, 10, 424, 425}, {6, 10, 115, 167}, {6, 10, 176, 177},
    {6, 10, 181, 181}, {6, 10, 183, 422}, {6, 10, 424, 428}, {6, 10, 430, 2308},
};
}  // namespace

auto AllowedSectionNames() noexcept -> const AllowedSectionNameTable&
{
    static const auto table = [] {
        auto out = AllowedSectionNameTable{};
        auto& early = out[1u];

        for (auto section = int{CONTACTSECTION_SCOPE};
             section <= int{CONTACTSECTION_CONTRACT}; ++section) {
            early.insert(static_cast<ContactSectionName>(section));
        }

        out[2u] = early;
        auto later = early;
        later.insert(CONTACTSECTION_PROCEDURE);

        for (const auto version : {3u, 4u, 5u, 6u}) { out[version] = later; }

        return out;
    }();

    return table;
}

auto AllowedItemTypes() noexcept -> const AllowedItemTypeTable&
{
    static const auto table = [] {
        auto out = AllowedItemTypeTable{};

        for (const auto& run : item_type_runs_) {
            auto& set = out[{
                run.version_, static_cast<ContactSectionName>(run.section_)}];

            for (auto type = run.first_; type <= run.last_; ++type) {
                set.insert(static_cast<ContactItemType>(type));
            }
        }

        return out;
    }();

    return table;
}

auto AllowedItemAttributes() noexcept -> const AllowedItemAttributeTable&
{
    static const auto table = [] {
        auto out = AllowedItemAttributeTable{};

        for (const auto version : {1u, 2u}) {
            out[version] = {CITEMATTR_ACTIVE, CITEMATTR_PRIMARY};
        }

        for (const auto version : {3u, 4u, 5u, 6u}) {
            out[version] = {
                CITEMATTR_ACTIVE, CITEMATTR_PRIMARY, CITEMATTR_LOCAL};
        }

        return out;
    }();

    return table;
}
}  // namespace lumvex::protobuf::contact
