#include "lumvex/v2/api/settings/SettingsPrivate.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/api/settings/Store.hpp"

namespace lumvex::api
{
namespace
{
constexpr const char* section_empty_{"strSection is empty!"};
constexpr const char* section_empty_padded_{"strSection  is empty!"};
constexpr const char* key_empty_{"strKey is empty!"};
constexpr const char* comment_empty_{"strComment is empty!"};

auto is_empty(const lvx::String& text) noexcept -> bool
{
    return '\0' == *text.Get();
}

// An empty required argument is a programming error, reported at the
// caller's line.
auto require(
    const lvx::String& text,
    const char* message,
    const std::source_location& location =
        std::source_location::current()) noexcept -> void
{
    util::Expects(false == is_empty(text), message, location);
}

auto require(
    const lvx::String& section,
    const char* sectionMessage,
    const lvx::String& key,
    const std::source_location& location =
        std::source_location::current()) noexcept -> void
{
    require(section, sectionMessage, location);
    require(key, key_empty_, location);
}

auto text(std::string_view in) noexcept -> util::Pimpl<lvx::String>
{
    return lvx::String::Factory(in.data(), in.size());
}

// Whether text() keeps every byte of in: the text type ends at a NUL and
// holds at most lvx::String::max_length_ characters. Anything else would be
// stored cut short, or not at all, while the write reported success.
auto carried_whole(std::string_view in) noexcept -> bool
{
    return (in.size() <= lvx::String::max_length_) &&
           (std::string_view::npos == in.find('\0'));
}

// Names and values that would not read back from the file as they were
// written are refused, with an error line.
auto reads_back(
    const lvx::String& section,
    const lvx::String& key,
    const lvx::String& value) noexcept -> bool
{
    const auto s = std::string_view{section.Get()};
    const auto good = SettingsEntryReadsBack(s, key.Get(), value.Get());

    if (false == good) {
        util::LogError()(LVX_LOC)("refused to store an entry of section ")(
            s)(" that would not read back from the file")
            .Flush();
    }

    return good;
}

// A comment as the INI writer needs it: every line starts with a comment
// character, so it never reads back as an entry. A carriage return ends a
// line for the reader as a line feed does, alone or before one.
auto comment_text(const lvx::String& comment) noexcept -> std::string
{
    auto out = std::string{};
    auto in = std::string_view{comment.Get()};

    while (false == in.empty()) {
        const auto end = std::min(in.find_first_of("\r\n"), in.size());
        const auto line = in.substr(0, end);
        auto next = end;

        if (next < in.size()) {
            const auto crlf = in.substr(next).starts_with("\r\n");
            next += crlf ? 2U : 1U;
        }

        if (false == out.empty()) { out.append("\n"); }
        if (line.empty() || (';' != line.front() && '#' != line.front())) {
            out.append("; ");
        }

        out.append(line);
        in.remove_prefix(next);
    }

    return out;
}

// Writes bytes to a new file next to path, then renames it over path, so a
// failed write leaves the old file as it was. Only what this process may open
// for writing is replaced: the rename needs no permission on the old file, so
// without the check a file we can neither read nor write (and so failed to
// load) would be overwritten by an empty store.
auto replace_file(
    const std::filesystem::path& path,
    std::string_view bytes) noexcept -> bool
{
    if (const auto old =
            ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        0 <= old) {
        ::close(old);
    } else if (ENOENT != errno) {
        return false;
    }

    auto name = path.native() + ".tmp-XXXXXX";
    const auto fd = ::mkostemp(name.data(), O_CLOEXEC);

    if (0 > fd) { return false; }

    auto good = true;

    // Keep the permissions of the file being replaced; a new file stays
    // readable by its owner only.
    if (struct stat st{};
        (0 == ::stat(path.c_str(), &st)) && S_ISREG(st.st_mode)) {
        good = (0 == ::fchmod(fd, st.st_mode & 07777));
    }

    for (auto rest = bytes; good && (false == rest.empty());) {
        const auto n = ::write(fd, rest.data(), rest.size());

        if (0 > n) {
            if (EINTR == errno) { continue; }

            good = false;
        } else {
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    good = good && (0 == ::fsync(fd));
    good = (0 == ::close(fd)) && good;
    good = good && (0 == ::rename(name.c_str(), path.c_str()));

    if (false == good) {
        ::unlink(name.c_str());

        return false;
    }

    const auto folder = path.has_parent_path() ? path.parent_path()
                                               : std::filesystem::path{"."};

    if (const auto dir =
            ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        0 <= dir) {
        ::fsync(dir);
        ::close(dir);
    }

    return true;
}

// Creates path as a new file holding bytes; never touches an existing file.
auto create_file(
    const std::filesystem::path& path,
    std::string_view bytes) noexcept -> bool
{
    const auto fd = ::open(
        path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
        0600);

    if (0 > fd) {
        // Someone else made it first: it will be read as it is.
        return EEXIST == errno;
    }

    auto good = true;

    for (auto rest = bytes; good && (false == rest.empty());) {
        const auto n = ::write(fd, rest.data(), rest.size());

        if (0 > n) {
            if (EINTR == errno) { continue; }

            good = false;
        } else {
            rest.remove_prefix(static_cast<std::size_t>(n));
        }
    }

    good = (0 == ::close(fd)) && good;

    return good;
}

// What the check-and-set does with each kind of value: how it is read and
// written, and how the answer is given (adopt for a stored value,
// adopt_default for the default, whose answer says whether that counts as a
// change).
template <typename Value>
struct Kind;

template <>
struct Kind<bool>
{
    static auto blank() noexcept -> bool { return false; }
    static auto check(
        const SettingsPrivate& settings,
        const lvx::String& section,
        const lvx::String& key,
        bool& out,
        bool& exists) noexcept -> void
    {
        settings.CheckBool(section, key, out, exists);
    }
    static auto set(
        const SettingsPrivate& settings,
        const lvx::String& section,
        const lvx::String& key,
        const bool value,
        bool& changed,
        const lvx::String& comment) noexcept -> bool
    {
        return settings.SetBool(section, key, value, changed, comment);
    }
    static auto adopt(bool& out, const bool value) noexcept -> void
    {
        out = value;
    }
    static auto adopt_default(bool& out, const bool value) noexcept -> bool
    {
        out = value;

        return true;
    }
};

template <>
struct Kind<std::int64_t>
{
    static auto blank() noexcept -> std::int64_t { return 0; }
    static auto check(
        const SettingsPrivate& settings,
        const lvx::String& section,
        const lvx::String& key,
        std::int64_t& out,
        bool& exists) noexcept -> void
    {
        settings.CheckLong(section, key, out, exists);
    }
    static auto set(
        const SettingsPrivate& settings,
        const lvx::String& section,
        const lvx::String& key,
        const std::int64_t value,
        bool& changed,
        const lvx::String& comment) noexcept -> bool
    {
        return settings.SetLong(section, key, value, changed, comment);
    }
    static auto adopt(std::int64_t& out, const std::int64_t value) noexcept
        -> void
    {
        out = value;
    }
    static auto adopt_default(
        std::int64_t& out,
        const std::int64_t value) noexcept -> bool
    {
        out = value;

        return true;
    }
};

template <>
struct Kind<lvx::String>
{
    static auto blank() noexcept -> util::Pimpl<lvx::String>
    {
        return lvx::String::Factory();
    }
    static auto check(
        const SettingsPrivate& settings,
        const lvx::String& section,
        const lvx::String& key,
        lvx::String& out,
        bool& exists) noexcept -> void
    {
        settings.CheckStr(section, key, out, exists);
    }
    static auto set(
        const SettingsPrivate& settings,
        const lvx::String& section,
        const lvx::String& key,
        const lvx::String& value,
        bool& changed,
        const lvx::String& comment) noexcept -> bool
    {
        return settings.SetStr(section, key, value, changed, comment);
    }
    static auto adopt(lvx::String& out, const lvx::String& value) noexcept
        -> void
    {
        out.Set(value);
    }
    // An empty default only makes sure of the section: nothing is answered.
    static auto adopt_default(
        lvx::String& out,
        const lvx::String& value) noexcept -> bool
    {
        if (is_empty(value)) {
            out.Release();

            return false;
        }

        out.Set(value.Get());

        return true;
    }
};
}  // namespace

template <typename Value>
auto SettingsPrivate::check_set(
    const char* sectionMessage,
    const lvx::String& section,
    const lvx::String& key,
    const Value& defaultValue,
    Value& value,
    bool& changed,
    const lvx::String& comment) const noexcept -> bool
{
    require(section, sectionMessage, key);
    auto lock = std::lock_guard{lock_};
    auto found = Kind<Value>::blank();
    auto exists{false};
    Kind<Value>::check(*this, section, key, found, exists);

    if (exists) {
        Kind<Value>::adopt(value, found);
        changed = false;

        return true;
    }

    auto written{false};

    if (false ==
        Kind<Value>::set(*this, section, key, defaultValue, written, comment)) {
        return false;
    }

    changed = Kind<Value>::adopt_default(value, defaultValue);

    return true;
}

class SettingsPrivate::SettingsPvt final : public SettingsStore
{
};

const util::Pimpl<lvx::String> SettingsPrivate::blank_{lvx::String::Factory()};

auto StringFill(
    lvx::String& out,
    const char* text,
    std::int32_t width,
    const char* suffix) noexcept -> void
{
    auto filled = std::string{(nullptr == text) ? "" : text};

    if (nullptr != suffix) { filled.append(suffix); }

    if (0 < width) {
        const auto target = static_cast<std::size_t>(width);

        if (filled.size() < target) {
            filled.append(target - filled.size(), ' ');
        }
    }

    out.Set(filled.c_str());
}

SettingsPrivate::SettingsPrivate(
    const internal::Paths& paths,
    const std::filesystem::path& file,
    allocator_type alloc) noexcept(false)
    : Allocated(std::move(alloc))
    , paths_(paths)
    , ini_(std::make_unique<SettingsPvt>())
    , loaded_(Flag::Factory(false))
    , lock_()
    , file_(file)
{
    if (file_.empty()) {
        util::LogAbort()(LVX_LOC)("configuration_file_exact_path_ is empty!")
            .Abort();
    }

    if (false == init()) {
        util::LogAbort()(LVX_LOC)("failed to open the settings file ")(file_)
            .Abort();
    }
}

auto SettingsPrivate::CheckBool(
    const lvx::String& section,
    const lvx::String& key,
    bool& value,
    bool& exists) const noexcept -> bool
{
    require(section, section_empty_, key);
    auto lock = std::lock_guard{lock_};
    const auto* stored = ini_->GetValue(section.Get(), key.Get(), nullptr);
    const auto found = std::string_view{(nullptr == stored) ? "" : stored};

    if ("true" == found) {
        exists = true;
        value = true;
    } else if ("false" == found) {
        exists = true;
        value = false;
    } else {
        exists = false;
        value = false;
    }

    return true;
}

auto SettingsPrivate::CheckLong(
    const lvx::String& section,
    const lvx::String& key,
    std::int64_t& value,
    bool& exists) const noexcept -> bool
{
    require(section, section_empty_, key);
    auto lock = std::lock_guard{lock_};
    const auto* stored = ini_->GetValue(section.Get(), key.Get(), nullptr);

    if ((nullptr == stored) || ('\0' == *stored)) {
        exists = false;
        value = 0;
    } else {
        exists = true;
        value = static_cast<std::int64_t>(
            ini_->GetLongValue(section.Get(), key.Get(), 0));
    }

    return true;
}

auto SettingsPrivate::CheckSetBool(
    const lvx::String& section,
    const lvx::String& key,
    const bool defaultValue,
    bool& value,
    bool& changed) const noexcept -> bool
{
    return CheckSetBool(section, key, defaultValue, value, changed, blank_);
}

auto SettingsPrivate::CheckSetBool(
    const lvx::String& section,
    const lvx::String& key,
    const bool defaultValue,
    bool& value,
    bool& changed,
    const lvx::String& comment) const noexcept -> bool
{
    return check_set<bool>(
        section_empty_, section, key, defaultValue, value, changed, comment);
}

auto SettingsPrivate::CheckSetLong(
    const lvx::String& section,
    const lvx::String& key,
    const std::int64_t defaultValue,
    std::int64_t& value,
    bool& changed) const noexcept -> bool
{
    return CheckSetLong(section, key, defaultValue, value, changed, blank_);
}

auto SettingsPrivate::CheckSetLong(
    const lvx::String& section,
    const lvx::String& key,
    const std::int64_t defaultValue,
    std::int64_t& value,
    bool& changed,
    const lvx::String& comment) const noexcept -> bool
{
    return check_set<std::int64_t>(
        section_empty_padded_, section, key, defaultValue, value, changed,
        comment);
}

auto SettingsPrivate::CheckSetStr(
    const lvx::String& section,
    const lvx::String& key,
    const lvx::String& defaultValue,
    lvx::String& value,
    bool& changed) const noexcept -> bool
{
    return check_set<lvx::String>(
        section_empty_padded_, section, key, defaultValue, value, changed,
        blank_);
}

auto SettingsPrivate::CheckSetStr(
    const lvx::String& section,
    const lvx::String& key,
    const lvx::String& defaultValue,
    lvx::String& value,
    bool& changed,
    const lvx::String& comment) const noexcept -> bool
{
    return check_set<lvx::String>(
        section_empty_padded_, section, key, defaultValue, value, changed,
        comment);
}

auto SettingsPrivate::CheckSetStr(
    const lvx::String& section,
    const lvx::String& key,
    const lvx::String& defaultValue,
    std::string& value,
    bool& changed) const noexcept -> bool
{
    return CheckSetStr(section, key, defaultValue, value, changed, blank_);
}

auto SettingsPrivate::CheckSetStr(
    const lvx::String& section,
    const lvx::String& key,
    const lvx::String& defaultValue,
    std::string& value,
    bool& changed,
    const lvx::String& comment) const noexcept -> bool
{
    auto out = lvx::String::Factory();

    if (false == check_set<lvx::String>(
                     section_empty_padded_, section, key, defaultValue, out,
                     changed, comment)) {
        return false;
    }

    value = out->Get();

    return true;
}

auto SettingsPrivate::CheckSetSection(
    const lvx::String& section,
    const lvx::String& comment,
    bool& created) const noexcept -> bool
{
    require(section, section_empty_);
    require(comment, comment_empty_);
    auto lock = std::lock_guard{lock_};

    if (0 < ini_->GetSectionSize(section.Get())) {
        created = false;

        return true;
    }

    if (false == reads_back(section, blank_, blank_)) { return false; }

    const auto note = comment_text(comment);
    const auto rc =
        ini_->SetValue(section.Get(), nullptr, nullptr, note.c_str());
    created = true;

    return 0 <= rc;
}

auto SettingsPrivate::CheckStr(
    const lvx::String& section,
    const lvx::String& key,
    lvx::String& value,
    bool& exists) const noexcept -> bool
{
    require(section, section_empty_, key);
    auto lock = std::lock_guard{lock_};
    const auto* stored = ini_->GetValue(section.Get(), key.Get(), nullptr);

    if ((nullptr == stored) || ('\0' == *stored)) {
        exists = false;
        value.Release();
    } else {
        exists = true;
        value.Set(stored);
    }

    return true;
}

auto SettingsPrivate::HasConfigFilePath() const noexcept -> bool
{
    auto lock = std::lock_guard{lock_};

    return false == file_.empty();
}

auto SettingsPrivate::init() noexcept -> bool
{
    {
        auto lock = std::lock_guard{lock_};
        loaded_->Off();

        if (load(file_)) { loaded_->On(); }
    }

    if (false == static_cast<bool>(*loaded_)) {
        util::LogConsole()("No existing configuration. Creating a new file.")
            .Flush();
        loaded_->Off();
        ini_->Reset();
        auto lock = std::lock_guard{lock_};

        if (false == save(file_)) { return false; }
    }

    loaded_->Off();
    ini_->Reset();
    auto lock = std::lock_guard{lock_};

    if (load(file_)) {
        loaded_->On();

        return true;
    }

    util::LogError()(LVX_LOC)(
        "Unable to load config file. It should exist, as we just saved it!")
        .Flush();
    util::LogAbort()(LVX_LOC)(
        "Unable to load config file. It should exist, as we just saved it!")
        .Abort();
}

auto SettingsPrivate::IsEmpty() const noexcept -> bool
{
    auto lock = std::lock_guard{lock_};

    return ini_->IsEmpty();
}

auto SettingsPrivate::IsLoaded() const noexcept -> bool
{
    return static_cast<bool>(*loaded_);
}

auto SettingsPrivate::Load() const noexcept -> bool
{
    auto lock = std::lock_guard{lock_};
    loaded_->Off();

    if (load(file_)) {
        loaded_->On();

        return true;
    }

    return false;
}

auto SettingsPrivate::load(const std::filesystem::path& path) const noexcept
    -> bool
{
    if (path.empty()) {
        util::LogError()(LVX_LOC)("strConfigurationFileExactPath is empty!")
            .Flush();

        return false;
    }

    // A bare file name lives in the current folder, which exists.
    if (path.has_parent_path() && (false == paths_.BuildFilePath(path))) {
        util::LogError()(LVX_LOC)("Failed to construct path ")(path).Flush();
        util::LogAbort()(LVX_LOC)("Failed to construct path ")(path).Abort();
    }

    if (false == ini_->IsEmpty()) {
        util::LogError()(LVX_LOC)("p_Settings is not empty!").Flush();
        util::LogAbort()(LVX_LOC)("p_Settings is not empty!").Abort();
    }

    auto size = std::size_t{0};

    if (false == paths_.FileExists(path, size)) {
        ini_->Reset();
        auto bytes = std::string{};

        if (0 > ini_->Save(bytes, false)) { return false; }
        if (false == create_file(path, bytes)) { return false; }

        ini_->Reset();
    }

    try {
        auto file = std::ifstream{path, std::ios::in | std::ios::binary};

        if (false == file.is_open()) { return false; }

        const auto bytes = std::string{
            std::istreambuf_iterator<char>{file},
            std::istreambuf_iterator<char>{}};

        if (file.bad()) { return false; }

        return 0 <= ini_->LoadData(SettingsReadable(bytes, path));
    } catch (...) {
        return false;
    }
}

auto SettingsPrivate::log_change_str(
    const lvx::String& section,
    const lvx::String& key,
    const lvx::String& value) const noexcept -> void
{
    require(section, section_empty_padded_, key);
    const auto& log = util::LogDetail();

    if (false == log.IsActive()) { return; }

    auto sec = lvx::String::Factory();
    auto k = lvx::String::Factory();
    StringFill(sec, section.Get(), 12);
    StringFill(k, key.Get(), 30, " to:");
    log("Setting ")(sec.get())(" ")(k.get())(" ")(
        is_empty(value) ? "nullptr" : value.Get())
        .Flush();
}

auto SettingsPrivate::ReadBool(
    const std::string_view section,
    const std::string_view key,
    bool& value) const noexcept -> bool
{
    auto exists{false};
    CheckBool(text(section), text(key), value, exists);

    return true;
}

auto SettingsPrivate::ReadNumber(
    const std::string_view section,
    const std::string_view key,
    std::int64_t& value) const noexcept -> bool
{
    auto exists{false};
    CheckLong(text(section), text(key), value, exists);

    return true;
}

auto SettingsPrivate::ReadString(
    const std::string_view section,
    const std::string_view key,
    Writer&& value) const noexcept -> bool
{
    auto found = lvx::String::Factory();
    auto exists{false};
    CheckStr(text(section), text(key), found, exists);

    return util::copy(
        ReadView{found->Get(), found->GetLength()}, std::move(value));
}

auto SettingsPrivate::Reset() noexcept -> bool
{
    // Taken here too so that a reset never races a reader.
    auto lock = std::lock_guard{lock_};
    loaded_->Off();
    ini_->Reset();

    return true;
}

auto SettingsPrivate::Save() const noexcept -> bool
{
    auto lock = std::lock_guard{lock_};

    return save(file_);
}

auto SettingsPrivate::save(const std::filesystem::path& path) const noexcept
    -> bool
{
    if (path.empty()) {
        util::LogError()(LVX_LOC)(
            "Error: strConfigurationFileExactPath is empty!")
            .Flush();

        return false;
    }

    auto bytes = std::string{};

    try {
        if (0 > ini_->Save(bytes, false)) { return false; }
    } catch (...) {
        return false;
    }

    return replace_file(path, bytes);
}

auto SettingsPrivate::SetBool(
    const lvx::String& section,
    const lvx::String& key,
    const bool value,
    bool& changed) const noexcept -> bool
{
    return SetBool(section, key, value, changed, blank_);
}

auto SettingsPrivate::SetBool(
    const lvx::String& section,
    const lvx::String& key,
    const bool value,
    bool& changed,
    const lvx::String& comment) const noexcept -> bool
{
    require(section, section_empty_, key);

    return SetStr(
        section, key, text(value ? "true" : "false"), changed, comment);
}

auto SettingsPrivate::SetConfigFilePath(const lvx::String& path) const noexcept
    -> void
{
    auto lock = std::lock_guard{lock_};
    file_ = path.Get();
}

auto SettingsPrivate::SetLong(
    const lvx::String& section,
    const lvx::String& key,
    const std::int64_t value,
    bool& changed) const noexcept -> bool
{
    return SetLong(section, key, value, changed, blank_);
}

auto SettingsPrivate::SetLong(
    const lvx::String& section,
    const lvx::String& key,
    const std::int64_t value,
    bool& changed,
    const lvx::String& comment) const noexcept -> bool
{
    require(section, section_empty_, key);

    return set_text(
        section, key, text(std::to_string(value)), changed, comment, false);
}

auto SettingsPrivate::SetOptionBool(
    const lvx::String& section,
    const lvx::String& key,
    bool& value) const noexcept -> bool
{
    auto changed{false};

    return CheckSetBool(section, key, value, value, changed);
}

auto SettingsPrivate::SetStr(
    const lvx::String& section,
    const lvx::String& key,
    const lvx::String& value,
    bool& changed) const noexcept -> bool
{
    return SetStr(section, key, value, changed, blank_);
}

auto SettingsPrivate::SetStr(
    const lvx::String& section,
    const lvx::String& key,
    const lvx::String& value,
    bool& changed,
    const lvx::String& comment) const noexcept -> bool
{
    require(section, section_empty_padded_, key);

    return set_text(section, key, value, changed, comment, true);
}

auto SettingsPrivate::set_text(
    const lvx::String& section,
    const lvx::String& key,
    const lvx::String& value,
    bool& changed,
    const lvx::String& comment,
    const bool emptyMeansSection) const noexcept -> bool
{
    auto lock = std::lock_guard{lock_};
    auto old = lvx::String::Factory();
    auto exists{false};
    CheckStr(section, key, old, exists);

    if (exists && (0 == std::strcmp(old->Get(), value.Get()))) {
        changed = false;

        return true;
    }

    if (false == reads_back(section, key, value)) { return false; }

    log_change_str(section, key, value);

    if (emptyMeansSection && is_empty(value)) {
        // Only the section is made sure of; an existing key keeps its text.
        if (0 > ini_->SetValue(section.Get(), nullptr, nullptr)) {
            return false;
        }

        changed = exists;

        return true;
    }

    const auto note = comment_text(comment);
    const auto rc = ini_->SetValue(
        section.Get(), key.Get(), value.Get(),
        note.empty() ? nullptr : note.c_str());

    if (0 > rc) { return false; }

    changed = true;

    return true;
}

auto SettingsPrivate::WriteBool(
    const std::string_view section,
    const std::string_view key,
    const bool value) const noexcept -> bool
{
    auto changed{false};

    return SetBool(text(section), text(key), value, changed);
}

auto SettingsPrivate::WriteNumber(
    const std::string_view section,
    const std::string_view key,
    const std::int64_t value) const noexcept -> bool
{
    auto changed{false};

    return SetLong(text(section), text(key), value, changed);
}

auto SettingsPrivate::WriteString(
    const std::string_view section,
    const std::string_view key,
    const std::string_view value) const noexcept -> bool
{
    if (false == carried_whole(value)) {
        util::LogError()(LVX_LOC)("refused to store a value of section ")(
            section)(" that the settings text can not hold")
            .Flush();

        return false;
    }

    auto changed{false};

    return SetStr(text(section), text(key), text(value), changed);
}

auto SettingsPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

SettingsPrivate::~SettingsPrivate()
{
    auto lock = std::lock_guard{lock_};

    // The file is replaced whole or not at all, so a failed save leaves the
    // last saved settings; the process goes on.
    if (false == save(file_)) {
        util::LogError()(LVX_LOC)("failed to save config file ")(file_).Flush();
    }

    loaded_->Off();
    ini_->Reset();
}
}  // namespace lumvex::api

namespace lumvex::api
{
Settings::Settings(util::pmr::unique_ptr<internal::Settings> imp) noexcept
    : imp_(std::move(imp))
{
    if (!imp_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }
}

auto Settings::Internal() const noexcept -> const internal::Settings&
{
    return *imp_;
}

auto Settings::Internal() noexcept -> internal::Settings&
{
    return *imp_;
}

auto Settings::ReadString(
    const std::string_view section,
    const std::string_view key,
    Writer&& value) const noexcept -> bool
{
    return imp_->ReadString(section, key, std::move(value));
}

auto Settings::Save() const noexcept -> bool
{
    return imp_->Save();
}

auto Settings::WriteString(
    const std::string_view section,
    const std::string_view key,
    const std::string_view value) const noexcept -> bool
{
    return imp_->WriteString(section, key, value);
}

Settings::~Settings() = default;
}  // namespace lumvex::api

namespace lumvex::factory
{
auto Settings(
    const api::internal::Paths& paths,
    const std::filesystem::path& file) noexcept
    -> util::pmr::unique_ptr<api::internal::Settings>
{
    try {
        return util::pmr::unique_ptr<api::internal::Settings>{
            util::pmr::construct<api::SettingsPrivate>(
                util::alloc::System(), paths, file, util::alloc::System())};
    } catch (const std::exception& e) {
        util::LogAbort()(LVX_LOC)(e.what()).Abort();
    } catch (...) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}
}  // namespace lumvex::factory
