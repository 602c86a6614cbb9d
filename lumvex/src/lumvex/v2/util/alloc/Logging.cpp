#include "lumvex/util/alloc/Logging.hpp"

#include <atomic>
#include <cstdint>
#include <exception>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <string>
#include <system_error>

namespace lumvex::util::alloc
{
class Logging::Imp
{
public:
    std::filesystem::path const file_;
    std::pmr::memory_resource* const upstream_;
    std::atomic<bool> enabled_;

    auto Allocate(std::size_t bytes) noexcept -> void
    {
        auto lock = std::lock_guard{lock_};
        const auto change = static_cast<std::int64_t>(bytes);
        total_ += change;
        current_ += change;

        if (max_ < current_) { max_ = current_; }

        write("allocate", bytes);
    }

    auto Deallocate(std::size_t bytes) noexcept -> void
    {
        auto lock = std::lock_guard{lock_};
        current_ -= static_cast<std::int64_t>(bytes);
        write("deallocate", bytes);
    }

    auto Close() noexcept -> void
    {
        if (false == enabled_.exchange(false)) { return; }

        auto lock = std::lock_guard{lock_};
        write("closed", 0U);

        try {
            if (open_) { out_.close(); }
        } catch (...) {
            // A failed close leaves the stream failed; nothing else to do.
        }
    }

    auto Open() noexcept -> void
    {
        auto lock = std::lock_guard{lock_};
        open();
    }

    Imp(std::filesystem::path file,
        bool enabled,
        std::pmr::memory_resource* upstream) noexcept
        : file_(std::move(file))
        , upstream_(upstream)
        , enabled_(enabled)
    {
    }

private:
    // guards total_, current_, max_, out_ and open_
    std::mutex lock_{};
    std::int64_t total_{0};
    std::int64_t current_{0};
    std::int64_t max_{0};
    std::ofstream out_{};
    bool open_{false};

    auto open() noexcept -> void
    {
        if (open_) { return; }

        try {
            out_.open(file_, std::ios::out | std::ios::trunc);
            out_ << "action,change,current,max,total\n";
            out_.flush();
        } catch (...) {
        }

        open_ = true;
    }

    auto write(const char* action, std::size_t change) noexcept -> void
    {
        open();

        try {
            out_ << action << ',' << change << ',' << current_ << ',' << max_
                 << ',' << total_ << '\n';
            out_.flush();
        } catch (...) {
            // A debugging aid must not fail the allocation it records.
        }
    }
};

Logging::Logging(
    const std::filesystem::path& file,
    bool enabled,
    std::pmr::memory_resource* upstream) noexcept
    : imp_()
{
    if (nullptr == upstream) { std::terminate(); }

    try {
        imp_ = std::make_unique<Imp>(file, enabled, upstream);
    } catch (...) {
        std::terminate();
    }

    if (enabled) { imp_->Open(); }
}

auto Logging::SetName(std::string_view name) noexcept(false) -> void
{
    if (false == imp_->enabled_.load()) { return; }

    auto text = std::string{name};

    for (auto& c : text) {
        switch (c) {
        case '<':
        case '>':
        case ':':
        case '"':
        case '/':
        case '\\':
        case '|':
        case '?':
        case '*': {
            c = '_';
        } break;
        default: {
        }
        }
    }

    const auto& file = imp_->file_;
    const auto leaf = std::filesystem::path{text + file.extension().string()};

    // The link must be a new name beside the log, never the log itself or a
    // folder above it.
    if (leaf.empty() || (leaf == ".") || (leaf == "..") ||
        (leaf == file.filename())) {
        throw std::invalid_argument{"invalid allocation log name: " + text};
    }

    const auto link = file.parent_path() / leaf;
    std::filesystem::remove_all(link);
    std::filesystem::create_symlink(file.filename(), link);
}

auto Logging::Close() noexcept -> void
{
    imp_->Close();
}

auto Logging::do_allocate(std::size_t bytes, std::size_t alignment) -> void*
{
    if (imp_->enabled_.load()) { imp_->Allocate(bytes); }

    return imp_->upstream_->allocate(bytes, alignment);
}

auto Logging::do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
    -> void
{
    if (imp_->enabled_.load()) { imp_->Deallocate(bytes); }

    imp_->upstream_->deallocate(p, bytes, alignment);
}

auto Logging::do_is_equal(const std::pmr::memory_resource& other) const noexcept
    -> bool
{
    return this == &other;
}

Logging::~Logging()
{
    Close();
}
}  // namespace lumvex::util::alloc
