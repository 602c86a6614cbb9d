#include <gtest/gtest.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/protobuf/RPCCommand.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCommand.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
using Record = RPCCommand;

// What a command type asks of its session index, written out from the
// command rules (not read from the validator's rows).
enum class Session
{
    none,       // exactly -1
    required,   // 0 or more, an unset session included
    unchecked,  // any
};

struct TypeCase
{
    RPCCommandType type_;
    // The first command version that admits the type.
    std::uint32_t first_;
    Session session_;
    // The fields besides cookie, type, session, associatenym and
    // integer_param that the type may carry; every other one is excluded.
    std::set<std::string> allowed_;
    // The fields the type must carry.
    std::vector<std::string> required_;
    // The fields (besides associatenym) held to 20 to 116 bytes.
    std::vector<std::string> identifiers_;
};

// Every field after session, in the order the rules test them.
const auto fields_ = std::vector<std::string>{
    "associatenym",
    "owner",
    "notary",
    "unit",
    "identifier",
    "arg",
    "hdseed",
    "createnym",
    "claim",
    "server",
    "createunit",
    "sendpayment",
    "movefunds",
    "addcontact",
    "verifyclaim",
    "sendmessage",
    "acceptverification",
    "acceptpendingpayment",
    "getworkflow",
    "param",
    "modifyaccount",
};

auto cases() -> std::vector<TypeCase>
{
    using enum Session;
    const auto identified = [](RPCCommandType type, std::uint32_t first = 1) {
        return TypeCase{type,           first,          required,
                        {"identifier"}, {"identifier"}, {"identifier"}};
    };
    const auto bare = [](RPCCommandType type, std::uint32_t first = 1) {
        return TypeCase{type, first, required, {}, {}, {}};
    };
    const auto creates = [](RPCCommandType type) {
        return TypeCase{
            type,
            1,
            required,
            {"owner", "notary", "unit", "identifier"},
            {"owner", "notary", "unit"},
            {"owner", "notary", "unit"}};
    };

    return {
        {RPCCOMMAND_ADDCLIENTSESSION, 1, none, {"arg"}, {}, {}},
        {RPCCOMMAND_ADDSERVERSESSION, 1, none, {"arg"}, {}, {}},
        {RPCCOMMAND_LISTCLIENTSESSIONS, 1, none, {}, {}, {}},
        {RPCCOMMAND_LISTSERVERSESSIONS, 1, none, {}, {}, {}},
        {RPCCOMMAND_IMPORTHDSEED, 1, required, {"hdseed"}, {"hdseed"}, {}},
        bare(RPCCOMMAND_LISTHDSEEDS),
        identified(RPCCOMMAND_GETHDSEED),
        {RPCCOMMAND_CREATENYM, 1, required, {"createnym"}, {"createnym"}, {}},
        bare(RPCCOMMAND_LISTNYMS),
        identified(RPCCOMMAND_GETNYM),
        {RPCCOMMAND_ADDCLAIM,
         1,
         required,
         {"owner", "claim"},
         {"owner"},
         {"owner"}},
        {RPCCOMMAND_DELETECLAIM,
         1,
         required,
         {"owner", "identifier"},
         {"owner", "identifier"},
         {"owner", "identifier"}},
        {RPCCOMMAND_IMPORTSERVERCONTRACT,
         1,
         required,
         {"server"},
         {"server"},
         {}},
        bare(RPCCOMMAND_LISTSERVERCONTRACTS),
        {RPCCOMMAND_REGISTERNYM,
         1,
         required,
         {"owner", "notary"},
         {"owner", "notary"},
         {"owner", "notary"}},
        {RPCCOMMAND_CREATEUNITDEFINITION,
         1,
         required,
         {"owner", "createunit"},
         {"owner", "createunit"},
         {"owner"}},
        bare(RPCCOMMAND_LISTUNITDEFINITIONS),
        creates(RPCCOMMAND_ISSUEUNITDEFINITION),
        creates(RPCCOMMAND_CREATEACCOUNT),
        {RPCCOMMAND_LISTACCOUNTS,
         1,
         required,
         {"notary", "unit"},
         {},
         {"notary", "unit"}},
        identified(RPCCOMMAND_GETACCOUNTBALANCE),
        identified(RPCCOMMAND_GETACCOUNTACTIVITY),
        {RPCCOMMAND_SENDPAYMENT,
         1,
         required,
         {"sendpayment"},
         {"sendpayment"},
         {}},
        {RPCCOMMAND_MOVEFUNDS, 1, required, {"movefunds"}, {"movefunds"}, {}},
        {RPCCOMMAND_ADDCONTACT, 1, required, {"addcontact"}, {}, {}},
        bare(RPCCOMMAND_LISTCONTACTS),
        identified(RPCCOMMAND_GETCONTACT),
        {RPCCOMMAND_ADDCONTACTCLAIM,
         1,
         required,
         {"owner", "claim"},
         {"owner"},
         {"owner"}},
        {RPCCOMMAND_DELETECONTACTCLAIM,
         1,
         required,
         {"owner", "identifier"},
         {"owner", "identifier"},
         {"owner", "identifier"}},
        {RPCCOMMAND_VERIFYCLAIM, 1, required, {"verifyclaim"}, {}, {}},
        {RPCCOMMAND_ACCEPTVERIFICATION,
         1,
         required,
         {"owner", "acceptverification"},
         {"owner", "acceptverification"},
         {"owner"}},
        {RPCCOMMAND_SENDCONTACTMESSAGE, 1, required, {"sendmessage"}, {}, {}},
        identified(RPCCOMMAND_GETCONTACTACTIVITY),
        identified(RPCCOMMAND_GETSERVERCONTRACT),
        {RPCCOMMAND_GETPENDINGPAYMENTS, 1, required, {"owner"}, {"owner"}, {}},
        {RPCCOMMAND_ACCEPTPENDINGPAYMENTS,
         1,
         required,
         {"acceptpendingpayment"},
         {},
         {}},
        {RPCCOMMAND_GETCOMPATIBLEACCOUNTS,
         1,
         required,
         {"owner", "identifier"},
         {"owner", "identifier"},
         {"identifier"}},
        {RPCCOMMAND_CREATECOMPATIBLEACCOUNT,
         1,
         required,
         {"owner", "identifier"},
         {"owner", "identifier"},
         {"identifier"}},
        {RPCCOMMAND_GETWORKFLOW, 1, required, {"arg", "getworkflow"}, {}, {}},
        bare(RPCCOMMAND_GETSERVERPASSWORD, 2),
        bare(RPCCOMMAND_GETADMINNYM, 2),
        identified(RPCCOMMAND_GETUNITDEFINITION, 2),
        identified(RPCCOMMAND_GETTRANSACTIONDATA, 2),
        {RPCCOMMAND_LOOKUPACCOUNTID, 2, required, {"param"}, {"param"}, {}},
        {RPCCOMMAND_RENAMEACCOUNT, 2, required, {"modifyaccount"}, {}, {}},
        {RPCCOMMAND_GETDISPLAYSCALES,
         3,
         required,
         {"unit"},
         {"unit"},
         {"unit"}},
        {RPCCOMMAND_STRINGTOAMOUNT,
         3,
         required,
         {"unit", "param"},
         {"unit", "param", "integer_param"},
         {"unit"}},
        {RPCCOMMAND_AMOUNTTOSTRING,
         3,
         required,
         {"unit", "param"},
         {"unit", "param", "integer_param"},
         {"unit"}},
        {RPCCOMMAND_LISTAVAILABLEBLOCKCHAINS, 4, unchecked, {}, {}, {}},
        bare(RPCCOMMAND_LISTACTIVEBLOCKCHAINS, 4),
        {RPCCOMMAND_STARTBLOCKCHAIN,
         4,
         unchecked,
         {"identifier"},
         {},
         {"identifier"}},
        {RPCCOMMAND_STOPBLOCKCHAIN,
         4,
         unchecked,
         {"identifier"},
         {},
         {"identifier"}},
    };
}

// The case as a command of the given version judges it: the account list
// filters by owner from version 3, a new unit or account takes an alias
// from version 2.
auto at(TypeCase out, std::uint32_t version) -> TypeCase
{
    if ((RPCCOMMAND_LISTACCOUNTS == out.type_) && (3u <= version)) {
        out.allowed_.insert("owner");
        out.identifiers_.insert(out.identifiers_.begin(), "owner");
    }

    if (((RPCCOMMAND_ISSUEUNITDEFINITION == out.type_) ||
         (RPCCOMMAND_CREATEACCOUNT == out.type_)) &&
        (1u == version)) {
        out.allowed_.erase("identifier");
    }

    return out;
}

auto field(const std::string& name) -> const google::protobuf::FieldDescriptor*
{
    const auto* out = Record::descriptor()->FindFieldByName(name);
    EXPECT_NE(out, nullptr) << name;

    return out;
}

// Sets a field so that it counts as present with the least content: an
// empty text, an empty entry, an empty child record.
auto set_empty(Record& record, const std::string& name) -> void
{
    const auto* desc = field(name);
    const auto* reflection = record.GetReflection();
    using Type = google::protobuf::FieldDescriptor::CppType;

    if (desc->is_repeated()) {
        if (Type::CPPTYPE_STRING == desc->cpp_type()) {
            reflection->AddString(&record, desc, "");
        } else {
            reflection->AddMessage(&record, desc);
        }
    } else if (Type::CPPTYPE_STRING == desc->cpp_type()) {
        reflection->SetString(&record, desc, "");
    } else if (Type::CPPTYPE_UINT32 == desc->cpp_type()) {
        reflection->SetUInt32(&record, desc, 0u);
    } else {
        reflection->MutableMessage(&record, desc);
    }
}

// A text (or the only entry of a list) of size bytes.
auto set_size(Record& record, const std::string& name, std::size_t size) -> void
{
    const auto* desc = field(name);
    const auto* reflection = record.GetReflection();
    const auto value = std::string(size, 'x');

    if (desc->is_repeated()) {
        reflection->ClearField(&record, desc);
        reflection->AddString(&record, desc, value);
    } else {
        reflection->SetString(&record, desc, value);
    }
}

auto api_argument() -> RPCAPIArgument
{
    auto out = RPCAPIArgument{};
    out.set_version(1);
    out.set_key("key");
    out.add_value("value");

    return out;
}

auto hd_seed() -> RPCHDSeed
{
    auto out = RPCHDSeed{};
    out.set_version(1);
    out.set_words(
        "abandon abandon abandon abandon abandon abandon abandon abandon "
        "abandon abandon abandon about");

    return out;
}

auto create_nym() -> RPCCreateNym
{
    auto out = RPCCreateNym{};
    out.set_version(1);
    out.set_type(CITEMTYPE_INDIVIDUAL);
    out.set_name("Alice");

    return out;
}

auto add_claim(std::uint32_t version) -> RPCAddClaim
{
    auto out = RPCAddClaim{};
    out.set_version(version);
    out.set_sectionversion(1);
    out.set_sectiontype(CONTACTSECTION_SCOPE);
    *out.mutable_item() = contact_item(1);

    return out;
}

auto server_contract() -> ServerContract
{
    auto out = ServerContract{};
    out.set_version(1);
    *out.mutable_id() = identifier('i');
    *out.mutable_nymid() = identifier('n');
    out.set_name("notary");
    auto& address = *out.add_address();
    address.set_version(1);
    address.set_type(ADDRESSTYPE_IPV4);
    address.set_protocol(PROTOCOLVERSION_LEGACY);
    address.set_host("127.0.0.1");
    address.set_port(7085);
    out.set_transportkey(std::string(33, 'k'));
    auto& signature = *out.mutable_signature();
    signature.set_version(1);
    signature.set_role(SIGROLE_SERVERCONTRACT);
    *signature.mutable_credentialid() = identifier('c');
    signature.set_hashtype(HASHTYPE_BLAKE2B256);
    signature.set_signature(std::string(64, 'x'));

    return out;
}

auto create_unit() -> RPCCreateInstrumentDefinition
{
    auto out = RPCCreateInstrumentDefinition{};
    out.set_version(1);
    out.set_name("Bitcoin");
    out.set_symbol("BTC");
    out.set_terms("a unit of account");
    out.set_unitofaccount(CITEMTYPE_BTC);

    return out;
}

auto send_payment() -> RPCSendPayment
{
    auto out = RPCSendPayment{};
    out.set_version(1);
    out.set_type(PAYMENTTYPE_CHEQUE);
    out.set_contact(std::string(20, 'c'));
    out.set_sourceaccount(std::string(20, 's'));
    out.set_amount("100");

    return out;
}

auto move_funds() -> RPCMoveFunds
{
    auto out = RPCMoveFunds{};
    out.set_version(1);
    out.set_type(PAYMENTTYPE_CHEQUE);
    out.set_sourceaccount(std::string(20, 's'));

    return out;
}

// Gives a required field a valid value.
auto fill(Record& record, const std::string& name) -> void
{
    if ("owner" == name) {
        record.set_owner(std::string(20, 'o'));
    } else if ("notary" == name) {
        record.set_notary(std::string(20, 'n'));
    } else if ("unit" == name) {
        record.set_unit(std::string(20, 'u'));
    } else if ("identifier" == name) {
        record.add_identifier(std::string(20, 'i'));
    } else if ("hdseed" == name) {
        *record.mutable_hdseed() = hd_seed();
    } else if ("createnym" == name) {
        *record.mutable_createnym() = create_nym();
    } else if ("server" == name) {
        *record.add_server() = server_contract();
    } else if ("createunit" == name) {
        *record.mutable_createunit() = create_unit();
    } else if ("sendpayment" == name) {
        *record.mutable_sendpayment() = send_payment();
    } else if ("movefunds" == name) {
        *record.mutable_movefunds() = move_funds();
    } else if ("acceptverification" == name) {
        *record.add_acceptverification() = verification_item(true);
    } else if ("param" == name) {
        record.set_param("1.5");
    } else if ("integer_param" == name) {
        record.set_integer_param(0);
    } else {
        ADD_FAILURE() << "no value for " << name;
    }
}

auto envelope(std::uint32_t version, RPCCommandType type) -> Record
{
    auto out = Record{};
    out.set_version(version);
    out.set_cookie(std::string(20, 'k'));
    out.set_type(type);

    return out;
}

// The smallest command of the case that passes: cookie, type, the session
// a session-less command needs, and the required fields.
auto smallest(const TypeCase& type, std::uint32_t version) -> Record
{
    auto out = envelope(version, type.type_);

    if (Session::none == type.session_) { out.set_session(-1); }

    for (const auto& name : type.required_) { fill(out, name); }

    return out;
}

auto checked(const Record& record) -> bool
{
    return check(util::LogError(), record);
}

// The versions a case is run at for its failures: the first that admits it
// and the highest defined one.
auto failing_versions(const TypeCase& type) -> std::vector<std::uint32_t>
{
    return {type.first_, 7u};
}
}  // namespace

TEST(RPCCommandValidator, SmallestCommandOfEachTypePassesAtEachAdmittingVersion)
{
    auto rows = std::vector<Row<Record>>{};

    for (const auto& type : cases()) {
        for (auto v = 1u; v <= 7u; ++v) {
            const auto label =
                std::to_string(type.type_) + " at v" + std::to_string(v);
            auto record = smallest(type, v);

            if (v < type.first_) {
                rows.push_back(
                    {label + " (too early)", record,
                     line<Record>(v, "invalid type")});
            } else {
                rows.push_back({label, record, ""});
                // integer_param is never read where it is not required
                record.set_integer_param(77);
                rows.push_back({label + " with integer_param", record, ""});
            }
        }
    }

    for (auto v = 1u; v <= 7u; ++v) {
        rows.push_back(
            {"type 0 at v" + std::to_string(v), envelope(v, RPCCOMMAND_ERROR),
             line<Record>(v, "invalid type")});
    }

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, EnvelopeTestsCookieThenType)
{
    const auto rows = std::vector<Row<Record>>{
        {"cookie of 20", envelope(5, RPCCOMMAND_LISTNYMS), ""},
        {"cookie of 116",
         changed(
             envelope(5, RPCCOMMAND_LISTNYMS),
             [](auto& r) { r.set_cookie(std::string(116, 'k')); }),
         ""},
        {"cookie of 19",
         changed(
             envelope(1, RPCCOMMAND_LISTNYMS),
             [](auto& r) { r.set_cookie(std::string(19, 'k')); }),
         line<Record>(1, "invalid cookie size(19)")},
        {"cookie of 117",
         changed(
             envelope(2, RPCCOMMAND_LISTNYMS),
             [](auto& r) { r.set_cookie(std::string(117, 'k')); }),
         line<Record>(2, "invalid cookie size(117)")},
        {"empty cookie",
         changed(
             envelope(3, RPCCOMMAND_LISTNYMS),
             [](auto& r) { r.set_cookie(""); }),
         line<Record>(3, "missing cookie")},
        {"no cookie",
         changed(
             envelope(4, RPCCOMMAND_LISTNYMS),
             [](auto& r) { r.clear_cookie(); }),
         line<Record>(4, "missing cookie")},
        {"short cookie and no type: the cookie",
         changed(
             envelope(5, RPCCOMMAND_LISTNYMS),
             [](auto& r) {
                 r.set_cookie(std::string(10, 'k'));
                 r.clear_type();
             }),
         line<Record>(5, "invalid cookie size(10)")},
        {"no type at v1",
         changed(
             envelope(1, RPCCOMMAND_LISTNYMS), [](auto& r) { r.clear_type(); }),
         line<Record>(1, "missing type")},
        {"no type at v3",
         changed(
             envelope(3, RPCCOMMAND_LISTNYMS), [](auto& r) { r.clear_type(); }),
         line<Record>(3, "missing type")},
        {"no type at v6",
         changed(
             envelope(6, RPCCOMMAND_LISTNYMS), [](auto& r) { r.clear_type(); }),
         line<Record>(6, "missing type")},
        {"v1 type 40 with a broken session: the type",
         changed(
             envelope(1, RPCCOMMAND_GETSERVERPASSWORD),
             [](auto& r) { r.set_session(-5); }),
         line<Record>(1, "invalid type")},
        {"v2 type 46", envelope(2, RPCCOMMAND_GETDISPLAYSCALES),
         line<Record>(2, "invalid type")},
        {"v3 type 49, by the version 2 rules",
         envelope(3, RPCCOMMAND_LISTAVAILABLEBLOCKCHAINS),
         line<Record>(3, "invalid type")},
        {"v6 type 50", envelope(6, RPCCOMMAND_LISTACTIVEBLOCKCHAINS), ""},
        {"v4 cookie of 117 before the dispatch",
         changed(
             envelope(4, RPCCOMMAND_STARTBLOCKCHAIN),
             [](auto& r) { r.set_cookie(std::string(117, 'k')); }),
         line<Record>(4, "invalid cookie size(117)")},
    };

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, UndefinedVersionsWriteOneLineWithoutDump)
{
    auto rows = std::vector<Row<Record>>{};

    for (auto v = 8u; v <= 20u; ++v) {
        const auto number = std::to_string(v);
        rows.push_back(
            {"v" + number, envelope(v, RPCCOMMAND_LISTNYMS),
             line<Record>(v, "undefined version(" + number + ")"), 0});
    }

    rows.push_back(
        {"v8 with a broken cookie: nothing is read",
         changed(
             envelope(8, RPCCOMMAND_LISTNYMS),
             [](auto& r) { r.clear_cookie(); }),
         line<Record>(8, "undefined version(8)"), 0});

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, SessionRulePerType)
{
    auto rows = std::vector<Row<Record>>{};

    for (const auto& type : cases()) {
        for (const auto v : failing_versions(type)) {
            const auto label =
                std::to_string(type.type_) + " at v" + std::to_string(v);
            const auto base = smallest(type, v);
            const auto refused = line<Record>(v, "invalid session");
            const auto minusOne =
                changed(base, [](auto& r) { r.set_session(-1); });
            const auto zero = changed(base, [](auto& r) { r.set_session(0); });
            const auto unset =
                changed(base, [](auto& r) { r.clear_session(); });
            const auto five = changed(base, [](auto& r) { r.set_session(5); });

            switch (type.session_) {
            case Session::none: {
                rows.push_back({label + " -1", minusOne, ""});
                rows.push_back({label + " 0", zero, refused});
                rows.push_back({label + " unset", unset, refused});
                rows.push_back({label + " 5", five, refused});
                rows.push_back(
                    {label + " -2",
                     changed(base, [](auto& r) { r.set_session(-2); }),
                     refused});
            } break;
            case Session::required: {
                rows.push_back({label + " -1", minusOne, refused});
                rows.push_back({label + " 0", zero, ""});
                rows.push_back({label + " unset", unset, ""});
                rows.push_back({label + " 5", five, ""});
            } break;
            case Session::unchecked: {
                rows.push_back({label + " -1", minusOne, ""});
                rows.push_back({label + " 0", zero, ""});
                rows.push_back({label + " unset", unset, ""});
                rows.push_back(
                    {label + " -7",
                     changed(base, [](auto& r) { r.set_session(-7); }), ""});
            } break;
            }
        }
    }

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, ExcludedFieldEvenEmptyIsUnexpected)
{
    auto rows = std::vector<Row<Record>>{};

    for (const auto& given : cases()) {
        for (const auto v : failing_versions(given)) {
            const auto type = at(given, v);
            const auto base = smallest(type, v);

            for (const auto& name : fields_) {
                if (("associatenym" == name) || type.allowed_.contains(name)) {
                    continue;
                }

                rows.push_back(
                    {std::to_string(type.type_) + " at v" + std::to_string(v) +
                         " with " + name,
                     changed(base, [&](auto& r) { set_empty(r, name); }),
                     line<Record>(v, "unexpected " + name + " present")});
            }
        }
    }

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, RemovedRequiredFieldIsMissing)
{
    auto rows = std::vector<Row<Record>>{};

    for (const auto& type : cases()) {
        for (const auto v : failing_versions(type)) {
            const auto base = smallest(type, v);

            for (const auto& name : type.required_) {
                const auto label = std::to_string(type.type_) + " at v" +
                                   std::to_string(v) + " without " + name;
                const auto missing = line<Record>(v, "missing " + name);
                rows.push_back(
                    {label,
                     changed(
                         base,
                         [&](auto& r) {
                             r.GetReflection()->ClearField(&r, field(name));
                         }),
                     missing});
                const auto* desc = field(name);

                if ((false == desc->is_repeated()) &&
                    (google::protobuf::FieldDescriptor::CPPTYPE_STRING ==
                     desc->cpp_type())) {
                    rows.push_back(
                        {label + " (empty)",
                         changed(
                             base,
                             [&](auto& r) {
                                 r.GetReflection()->SetString(&r, desc, "");
                             }),
                         missing});
                }
            }
        }
    }

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, IdentifiersTakeTwentyToOneHundredSixteenBytes)
{
    auto rows = std::vector<Row<Record>>{};

    for (const auto& given : cases()) {
        for (const auto v : failing_versions(given)) {
            const auto type = at(given, v);
            const auto base = smallest(type, v);
            auto names = type.identifiers_;
            names.insert(names.begin(), "associatenym");

            for (const auto& name : names) {
                const auto label = std::to_string(type.type_) + " at v" +
                                   std::to_string(v) + " " + name + " of ";

                for (const auto size : {19u, 20u, 116u, 117u}) {
                    const auto fits = (20u == size) || (116u == size);
                    rows.push_back(
                        {label + std::to_string(size),
                         changed(
                             base, [&](auto& r) { set_size(r, name, size); }),
                         fits ? std::string{}
                              : line<Record>(
                                    v, "invalid " + name + " size(" +
                                           std::to_string(size) + ")")});
                }
            }
        }
    }

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, RuleDetailsOfSingleTypes)
{
    const auto type = [](RPCCommandType value) {
        for (const auto& out : cases()) {
            if (value == out.type_) { return out; }
        }

        return TypeCase{};
    };
    const auto base = [&](RPCCommandType value, std::uint32_t version) {
        return smallest(type(value), version);
    };
    const auto rows = std::vector<Row<Record>>{
        // An empty entry of an identifier list is a size failure.
        {"empty identifier entry",
         changed(
             base(RPCCOMMAND_GETACCOUNTBALANCE, 2),
             [](auto& r) { r.set_identifier(0, ""); }),
         line<Record>(2, "invalid identifier size(0)")},
        {"empty associatenym entry",
         changed(
             base(RPCCOMMAND_LISTNYMS, 1),
             [](auto& r) { r.add_associatenym(""); }),
         line<Record>(1, "invalid associatenym size(0)")},
        {"three identifiers, no upper bound on the count",
         changed(
             base(RPCCOMMAND_GETCONTACTACTIVITY, 1),
             [](auto& r) {
                 r.add_identifier(std::string(64, 'i'));
                 r.add_identifier(std::string(116, 'i'));
             }),
         ""},
        {"second of three identifiers of 117",
         changed(
             base(RPCCOMMAND_GETCONTACTACTIVITY, 1),
             [](auto& r) {
                 r.add_identifier(std::string(117, 'i'));
                 r.add_identifier(std::string(19, 'i'));
             }),
         line<Record>(1, "invalid identifier size(117)")},
        // Account list filters: empty passes.
        {"v2 list accounts with empty filters",
         changed(
             base(RPCCOMMAND_LISTACCOUNTS, 2),
             [](auto& r) {
                 r.set_notary("");
                 r.set_unit("");
             }),
         ""},
        {"v3 list accounts with empty filters",
         changed(
             base(RPCCOMMAND_LISTACCOUNTS, 3),
             [](auto& r) {
                 r.set_owner("");
                 r.set_notary("");
                 r.set_unit("");
             }),
         ""},
        {"v2 list accounts with an empty owner",
         changed(
             base(RPCCOMMAND_LISTACCOUNTS, 2),
             [](auto& r) { r.set_owner(""); }),
         line<Record>(2, "unexpected owner present")},
        // Owners of any length.
        {"pending payments, owner of 1",
         changed(
             base(RPCCOMMAND_GETPENDINGPAYMENTS, 1),
             [](auto& r) { r.set_owner("o"); }),
         ""},
        {"pending payments, owner of 5000",
         changed(
             base(RPCCOMMAND_GETPENDINGPAYMENTS, 5),
             [](auto& r) { r.set_owner(std::string(5000, 'o')); }),
         ""},
        {"compatible accounts, owner of 117",
         changed(
             base(RPCCOMMAND_GETCOMPATIBLEACCOUNTS, 1),
             [](auto& r) { r.set_owner(std::string(117, 'o')); }),
         ""},
        {"new compatible account, owner of 5",
         changed(
             base(RPCCOMMAND_CREATECOMPATIBLEACCOUNT, 7),
             [](auto& r) { r.set_owner("owner"); }),
         ""},
        // Texts of at most 512 bytes.
        {"lookup, param of 1",
         changed(
             base(RPCCOMMAND_LOOKUPACCOUNTID, 2),
             [](auto& r) { r.set_param("p"); }),
         ""},
        {"lookup, param of 512",
         changed(
             base(RPCCOMMAND_LOOKUPACCOUNTID, 2),
             [](auto& r) { r.set_param(std::string(512, 'p')); }),
         ""},
        {"lookup, param of 513",
         changed(
             base(RPCCOMMAND_LOOKUPACCOUNTID, 2),
             [](auto& r) { r.set_param(std::string(513, 'p')); }),
         line<Record>(2, "invalid param size(513)")},
        {"string to amount, param of 512",
         changed(
             base(RPCCOMMAND_STRINGTOAMOUNT, 3),
             [](auto& r) { r.set_param(std::string(512, 'p')); }),
         ""},
        {"amount to string, param of 513",
         changed(
             base(RPCCOMMAND_AMOUNTTOSTRING, 5),
             [](auto& r) { r.set_param(std::string(513, 'p')); }),
         line<Record>(5, "invalid param size(513)")},
        {"amount to string, no integer_param last",
         changed(
             base(RPCCOMMAND_AMOUNTTOSTRING, 5),
             [](auto& r) {
                 r.clear_integer_param();
                 r.add_modifyaccount();
             }),
         line<Record>(5, "unexpected modifyaccount present")},
        // Aliases of new units and accounts from version 2.
        {"v1 new account with an alias",
         changed(
             base(RPCCOMMAND_CREATEACCOUNT, 1),
             [](auto& r) { r.add_identifier("alias"); }),
         line<Record>(1, "unexpected identifier present")},
        {"v1 new unit with an empty alias",
         changed(
             base(RPCCOMMAND_ISSUEUNITDEFINITION, 1),
             [](auto& r) { r.add_identifier(""); }),
         line<Record>(1, "unexpected identifier present")},
        {"v2 new account with an empty alias",
         changed(
             base(RPCCOMMAND_CREATEACCOUNT, 2),
             [](auto& r) { r.add_identifier(""); }),
         ""},
        {"v5 new unit with an alias of 19",
         changed(
             base(RPCCOMMAND_ISSUEUNITDEFINITION, 5),
             [](auto& r) { r.add_identifier(std::string(19, 'a')); }),
         ""},
        {"v2 new account with an alias of 512",
         changed(
             base(RPCCOMMAND_CREATEACCOUNT, 2),
             [](auto& r) { r.add_identifier(std::string(512, 'a')); }),
         ""},
        {"v2 new account with an alias of 513 and an arg: the alias",
         changed(
             base(RPCCOMMAND_CREATEACCOUNT, 2),
             [](auto& r) {
                 r.add_identifier(std::string(513, 'a'));
                 r.add_arg();
             }),
         line<Record>(2, "invalid alias size(513)")},
        {"v7 new unit with two aliases",
         changed(
             base(RPCCOMMAND_ISSUEUNITDEFINITION, 7),
             [](auto& r) {
                 r.add_identifier(std::string(40, 'a'));
                 r.add_identifier(std::string(40, 'b'));
             }),
         line<Record>(7, "unexpected identifier present (2)")},
        // Type 13: the count of contracts, then createunit, then the
        // contracts themselves.
        {"contracts: none, createunit set: the count",
         changed(
             base(RPCCOMMAND_IMPORTSERVERCONTRACT, 1),
             [](auto& r) {
                 r.clear_server();
                 r.mutable_createunit();
             }),
         line<Record>(1, "missing server")},
        {"contracts: a refused one, createunit set: createunit",
         changed(
             base(RPCCOMMAND_IMPORTSERVERCONTRACT, 2),
             [](auto& r) {
                 r.mutable_server(0)->set_version(9);
                 r.mutable_createunit();
             }),
         line<Record>(2, "unexpected createunit present")},
        {"contracts: three",
         changed(
             base(RPCCOMMAND_IMPORTSERVERCONTRACT, 5),
             [](auto& r) {
                 *r.add_server() = server_contract();
                 *r.add_server() = server_contract();
             }),
         ""},
        {"contracts: the second refused",
         changed(
             base(RPCCOMMAND_IMPORTSERVERCONTRACT, 5),
             [](auto& r) {
                 *r.add_server() = server_contract();
                 r.mutable_server(1)->set_version(6);
             }),
         outside_range("ServerContract", 6, "[1, 2]"), 2,
         line<Record>(5, "invalid server")},
        {"contracts: version 3 admitted at v6",
         changed(
             base(RPCCOMMAND_IMPORTSERVERCONTRACT, 6),
             [](auto& r) { r.mutable_server(0)->set_version(3); }),
         ""},
        {"contracts: an identifier before the contracts",
         changed(
             base(RPCCOMMAND_IMPORTSERVERCONTRACT, 5),
             [](auto& r) {
                 r.mutable_server(0)->set_version(9);
                 r.add_identifier(std::string(20, 'i'));
             }),
         line<Record>(5, "unexpected identifier present")},
        // Verifications to accept must carry their id.
        {"verification without its id",
         changed(
             base(RPCCOMMAND_ACCEPTVERIFICATION, 5),
             [](auto& r) {
                 *r.mutable_acceptverification(0) = verification_item(false);
             }),
         line<VerificationItem>(1, "missing id"), 2,
         line<Record>(5, "invalid acceptverification")},
        // Arguments of a new session, each through its gate in order.
        {"three arguments",
         changed(
             base(RPCCOMMAND_ADDCLIENTSESSION, 1),
             [](auto& r) {
                 *r.add_arg() = api_argument();
                 *r.add_arg() = api_argument();
                 *r.add_arg() = api_argument();
             }),
         ""},
        {"second of three arguments refused",
         changed(
             base(RPCCOMMAND_ADDSERVERSESSION, 2),
             [](auto& r) {
                 *r.add_arg() = api_argument();
                 *r.add_arg() = api_argument();
                 *r.add_arg() = api_argument();
                 r.mutable_arg(1)->set_key("");
                 r.mutable_arg(2)->set_version(5);
             }),
         line<RPCAPIArgument>(1, "missing key"), 2,
         line<Record>(2, "invalid arg")},
        // Block-chain commands.
        {"start chains without identifiers",
         base(RPCCOMMAND_STARTBLOCKCHAIN, 4), ""},
        {"stop two chains",
         changed(
             base(RPCCOMMAND_STOPBLOCKCHAIN, 4),
             [](auto& r) {
                 r.add_identifier(std::string(20, 'c'));
                 r.add_identifier(std::string(116, 'c'));
             }),
         ""},
        {"list available chains with an empty identifier",
         changed(
             base(RPCCOMMAND_LISTAVAILABLEBLOCKCHAINS, 4),
             [](auto& r) { r.add_identifier(""); }),
         line<Record>(4, "unexpected identifier present")},
        {"stop chains with an empty unit",
         changed(
             base(RPCCOMMAND_STOPBLOCKCHAIN, 4),
             [](auto& r) { r.set_unit(""); }),
         line<Record>(4, "unexpected unit present")},
    };

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, EarliestBrokenFieldIsNamed)
{
    const auto rows = std::vector<Row<Record>>{
        {"session before everything",
         changed(
             envelope(2, RPCCOMMAND_IMPORTHDSEED),
             [](auto& r) {
                 r.set_session(-1);
                 r.add_associatenym("short");
                 r.set_owner("");
             }),
         line<Record>(2, "invalid session")},
        {"associatenym before owner",
         changed(
             envelope(1, RPCCOMMAND_DELETECLAIM),
             [](auto& r) {
                 r.add_associatenym(std::string(117, 'a'));
                 r.set_owner(std::string(5, 'o'));
             }),
         line<Record>(1, "invalid associatenym size(117)")},
        {"owner before identifier",
         changed(
             envelope(1, RPCCOMMAND_DELETECLAIM),
             [](auto& r) { r.add_identifier(std::string(5, 'i')); }),
         line<Record>(1, "missing owner")},
        {"notary before identifier",
         changed(
             envelope(2, RPCCOMMAND_GETACCOUNTACTIVITY),
             [](auto& r) {
                 r.add_identifier(std::string(20, 'i'));
                 r.set_notary("");
             }),
         line<Record>(2, "unexpected notary present")},
        {"identifier before createnym",
         changed(
             envelope(2, RPCCOMMAND_CREATENYM),
             [](auto& r) { r.add_identifier(std::string(20, 'i')); }),
         line<Record>(2, "unexpected identifier present")},
        {"owner before notary in compatible accounts",
         changed(
             envelope(1, RPCCOMMAND_CREATECOMPATIBLEACCOUNT),
             [](auto& r) {
                 r.set_owner("");
                 r.set_notary(std::string(20, 'n'));
             }),
         line<Record>(1, "missing owner")},
        {"sendpayment before movefunds",
         changed(
             envelope(5, RPCCOMMAND_MOVEFUNDS),
             [](auto& r) { *r.mutable_sendpayment() = send_payment(); }),
         line<Record>(5, "unexpected sendpayment present")},
        {"param before modifyaccount",
         changed(
             envelope(2, RPCCOMMAND_RENAMEACCOUNT),
             [](auto& r) {
                 r.set_param("");
                 r.add_modifyaccount()->set_version(9);
             }),
         line<Record>(2, "unexpected param present")},
        {"v3 unit before param",
         changed(
             envelope(3, RPCCOMMAND_STRINGTOAMOUNT),
             [](auto& r) { r.set_param(std::string(600, 'p')); }),
         line<Record>(3, "missing unit")},
        {"owner of 117 and no identifier",
         changed(
             envelope(1, RPCCOMMAND_DELETECONTACTCLAIM),
             [](auto& r) { r.set_owner(std::string(117, 'o')); }),
         line<Record>(1, "invalid owner size(117)")},
    };

    expect_checked_rows(rows);
}

// Each child goes through its gate with the window its table gives for the
// command's own version; a refused child leaves its gate's report first.
TEST(RPCCommandValidator, ChildRecordsGoThroughTheirGates)
{
    struct Child
    {
        RPCCommandType type_;
        std::string field_;
        std::string record_;
        std::string window_;
    };
    const auto children = std::vector<Child>{
        {RPCCOMMAND_ADDCLIENTSESSION, "arg", "RPCAPIArgument", "[1, 1]"},
        {RPCCOMMAND_IMPORTHDSEED, "hdseed", "RPCHDSeed", "[1, 1]"},
        {RPCCOMMAND_CREATENYM, "createnym", "RPCCreateNym", "[1, 2]"},
        {RPCCOMMAND_ADDCLAIM, "claim", "RPCAddClaim", "[1, 2]"},
        {RPCCOMMAND_IMPORTSERVERCONTRACT, "server", "ServerContract", "[1, 2]"},
        {RPCCOMMAND_CREATEUNITDEFINITION, "createunit",
         "RPCCreateInstrumentDefinition", "[1, 1]"},
        {RPCCOMMAND_SENDPAYMENT, "sendpayment", "RPCSendPayment", "[1, 1]"},
        {RPCCOMMAND_MOVEFUNDS, "movefunds", "RPCMoveFunds", "[1, 1]"},
        {RPCCOMMAND_ADDCONTACT, "addcontact", "RPCAddContact", "[1, 1]"},
        {RPCCOMMAND_ADDCONTACTCLAIM, "claim", "RPCAddClaim", "[1, 2]"},
        {RPCCOMMAND_VERIFYCLAIM, "verifyclaim", "RPCVerifyClaim", "[1, 1]"},
        {RPCCOMMAND_ACCEPTVERIFICATION, "acceptverification",
         "VerificationItem", "[1, 1]"},
        {RPCCOMMAND_SENDCONTACTMESSAGE, "sendmessage", "RPCSendMessage",
         "[1, 1]"},
        {RPCCOMMAND_ACCEPTPENDINGPAYMENTS, "acceptpendingpayment",
         "RPCAcceptPendingPayment", "[1, 1]"},
        {RPCCOMMAND_GETWORKFLOW, "arg", "RPCAPIArgument", "[1, 1]"},
        {RPCCOMMAND_GETWORKFLOW, "getworkflow", "RPCGetWorkflow", "[1, 1]"},
        {RPCCOMMAND_RENAMEACCOUNT, "modifyaccount", "RPCModifyAccount",
         "[1, 1]"},
    };
    const auto all = cases();
    auto rows = std::vector<Row<Record>>{};
    auto direct = std::vector<Row<Record>>{};

    for (const auto& child : children) {
        const auto& type =
            *std::find_if(all.begin(), all.end(), [&](const auto& c) {
                return child.type_ == c.type_;
            });
        const auto v = std::max(type.first_, 2u);
        const auto label = child.field_ + " of " + std::to_string(child.type_);
        const auto base = smallest(type, v);
        const auto with = [&](std::uint32_t version) {
            return changed(base, [&](auto& r) {
                const auto* desc = field(child.field_);
                const auto* reflection = r.GetReflection();
                auto* message = desc->is_repeated()
                                    ? (0 == reflection->FieldSize(r, desc)
                                           ? reflection->AddMessage(&r, desc)
                                           : reflection->MutableRepeatedMessage(
                                                 &r, desc, 0))
                                    : reflection->MutableMessage(&r, desc);
                message->GetReflection()->SetUInt32(
                    message,
                    message->GetDescriptor()->FindFieldByName("version"),
                    version);
            });
        };
        rows.push_back(
            {label + " of version 9", with(9),
             outside_range(child.record_, 9, child.window_), 2,
             line<Record>(v, "invalid " + child.field_)});
        rows.push_back(
            {label + " without a version",
             changed(
                 with(1),
                 [&](auto& r) {
                     const auto* desc = field(child.field_);
                     auto* message =
                         desc->is_repeated()
                             ? r.GetReflection()->MutableRepeatedMessage(
                                   &r, desc, 0)
                             : r.GetReflection()->MutableMessage(&r, desc);
                     message->GetReflection()->ClearField(
                         message,
                         message->GetDescriptor()->FindFieldByName("version"));
                 }),
             "missing version for lumvex.protobuf." + child.record_, 2,
             line<Record>(v, "invalid " + child.field_)});
        // A version without table rows, reached by calling the rules of
        // version 2 directly.
        direct.push_back(
            {label + " under a command of version 9",
             changed(with(1), [](auto& r) { r.set_version(9); }),
             line<Record>(
                 9, "allowed " + child.field_ +
                        " version not defined for version(9)")});
    }

    direct.push_back(
        {"rename under a command of version 1: the table has no row",
         changed(
             envelope(1, RPCCOMMAND_RENAMEACCOUNT),
             [](auto& r) { r.add_modifyaccount()->set_version(1); }),
         line<Record>(
             1, "allowed modifyaccount version not defined for version(1)")});
    direct.push_back(
        {"rename without entries consults no table",
         envelope(1, RPCCOMMAND_RENAMEACCOUNT), ""});

    expect_checked_rows(rows);

    for (const auto& row : direct) {
        expect_row(row, [](const auto& record) {
            return version_2(record, util::LogError());
        });
    }
}

TEST(RPCCommandValidator, LaterVersionsPrintTheirOwnVersion)
{
    const auto seed = [](std::uint32_t v) {
        auto out = envelope(v, RPCCOMMAND_IMPORTHDSEED);
        *out.mutable_hdseed() = hd_seed();
        *out.add_claim() = add_claim(1);

        return out;
    };
    const auto rows = std::vector<Row<Record>>{
        {"v3", seed(3), line<Record>(3, "unexpected claim present")},
        {"v4", seed(4), line<Record>(4, "unexpected claim present")},
        {"v5", seed(5), line<Record>(5, "unexpected claim present")},
        {"v6", seed(6), line<Record>(6, "unexpected claim present")},
        {"v7", seed(7), line<Record>(7, "unexpected claim present")},
        {"v5 type 0", envelope(5, RPCCOMMAND_ERROR),
         line<Record>(5, "invalid type")},
        {"v6 type 50 with session -1",
         changed(
             envelope(6, RPCCOMMAND_LISTACTIVEBLOCKCHAINS),
             [](auto& r) { r.set_session(-1); }),
         line<Record>(6, "invalid session")},
    };

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, ListNymsBytesOfVersionFive)
{
    const auto cookie = std::string(20, '\x5a');
    const auto bytes = [&](std::string_view rest) {
        return std::string{"\x08\x05\x12\x14"} + cookie + std::string{rest};
    };
    const auto parsed = [](const std::string& wire) {
        auto out = Record{};
        EXPECT_TRUE(out.ParseFromString(wire));

        return out;
    };
    const auto rows = std::vector<Row<Record>>{
        {"list nyms, session 0",
         parsed(bytes(std::string{"\x18\x09\x20\x00", 4})), ""},
        {"list nyms, session -1",
         parsed(bytes(std::string{
             "\x18\x09\x20\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01", 13})),
         line<Record>(5, "invalid session")},
        // Values outside the enumeration never become a type.
        {"type 53", parsed(bytes(std::string{"\x18\x35", 2})),
         line<Record>(5, "missing type")},
        {"type 77", parsed(bytes(std::string{"\x18\x4d", 2})),
         line<Record>(5, "missing type")},
    };

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, SeedCommandsLogNoSecret)
{
    const auto words = std::string{
        "zebra-secret zebra zebra zebra zebra zebra zebra zebra zebra zebra "
        "zebra wrong"};
    const auto passphrase = std::string{"hunter2-passphrase"};
    const auto seed = [&](std::uint32_t version) {
        auto out = envelope(5, RPCCOMMAND_IMPORTHDSEED);
        auto& hdseed = *out.mutable_hdseed();
        hdseed.set_version(version);
        hdseed.set_words(words);
        hdseed.set_passphrase(passphrase);

        return out;
    };
    const auto rows = std::vector<Row<Record>>{
        {"the command refused after the seed passed",
         changed(seed(1), [](auto& r) { r.add_claim(); }),
         line<Record>(5, "unexpected claim present")},
        {"the command refused before the seed",
         changed(seed(1), [](auto& r) { r.set_session(-1); }),
         line<Record>(5, "invalid session")},
        {"the seed refused at its version", seed(2),
         outside_range("RPCHDSeed", 2, "[1, 1]"), 2,
         line<Record>(5, "invalid hdseed")},
        {"the seed refused by its own rules",
         changed(seed(1), [](auto& r) { r.mutable_hdseed()->set_words("x"); }),
         line<RPCHDSeed>(1, "Invalid word list"), 2,
         line<Record>(5, "invalid hdseed")},
    };

    for (const auto& row : rows) {
        auto output = Output{};
        EXPECT_FALSE(checked(row.record_));
        const auto text = output.Text();
        EXPECT_EQ(text.find("zebra"), std::string::npos) << text;
        EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    }

    expect_checked_rows(rows);
}

TEST(RPCCommandValidator, PaymentsAndFundMoves)
{
    const auto payment = [](auto change) {
        auto out = envelope(5, RPCCOMMAND_SENDPAYMENT);
        *out.mutable_sendpayment() = send_payment();
        change(*out.mutable_sendpayment());

        return out;
    };
    const auto rows = std::vector<Row<Record>>{
        {"block-chain payment without a recipient", payment([](auto& p) {
             p.set_type(PAYMENTTYPE_BLOCKCHAIN);
             p.clear_contact();
         }),
         ""},
        {"payment with a movefunds after the accepted child",
         changed(payment([](auto&) {}), [](auto& r) { r.mutable_movefunds(); }),
         line<Record>(5, "unexpected movefunds present")},
        {"payment refused by its own rules",
         payment([](auto& p) { p.set_type(PAYMENTTYPE_ERROR); }),
         line<RPCSendPayment>(1, "Invalid type(0)"), 2,
         line<Record>(5, "invalid sendpayment")},
        {"fund move of version 2, ranged as a payment",
         changed(
             envelope(1, RPCCOMMAND_MOVEFUNDS),
             [](auto& r) {
                 *r.mutable_movefunds() = move_funds();
                 r.mutable_movefunds()->set_version(2);
             }),
         outside_range("RPCMoveFunds", 2, "[1, 1]"), 2,
         line<Record>(1, "invalid movefunds")},
    };

    expect_checked_rows(rows);
}

// A claim refused three levels down leaves four reports, the innermost
// first, each followed by its record's dump.
TEST(RPCCommandValidator, RefusedClaimOfNewNymReportsEveryLevel)
{
    auto record = envelope(5, RPCCOMMAND_CREATENYM);
    *record.mutable_createnym() = create_nym();
    auto& claim = *record.mutable_createnym()->add_claims();
    claim = add_claim(1);
    *claim.mutable_item()->mutable_id() = identifier('c');
    auto output = Output{};

    EXPECT_FALSE(checked(record));

    const auto text = output.Text();
    const auto lines = std::vector<std::string>{
        line<ContactItem>(1, "unexpected id present"),
        line<RPCAddClaim>(1, "invalid item"),
        line<RPCCreateNym>(1, "invalid claims"),
        line<Record>(5, "invalid createnym"),
    };
    auto at = std::size_t{0};

    for (const auto& expected : lines) {
        const auto found = text.find(" * " + expected + "\n", at);
        ASSERT_NE(found, std::string::npos) << expected << "\n" << text;
        at = found + 1u;
    }

    EXPECT_EQ(count(text, "input object:\n"), 4u) << text;
}
}  // namespace lumvex::protobuf::test
