// The main of a fuzz target outside the libFuzzer tree: feeds each input
// named on the command line (a file, or every regular file below a folder,
// in name order) to LLVMFuzzerTestOneInput once, so that CTest replays a
// target's corpus and the inputs that once found a fault. A folder that does
// not exist holds no input; a run that found no input at all fails, so a
// corpus that went missing is noticed.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace
{
namespace fs = std::filesystem;

auto collect(const fs::path& where, std::vector<fs::path>& out) -> bool
{
    auto ec = std::error_code{};
    if (fs::is_regular_file(where, ec)) {
        out.emplace_back(where);

        return true;
    }
    if (false == fs::is_directory(where, ec)) { return true; }
    auto found = std::vector<fs::path>{};
    for (auto it = fs::recursive_directory_iterator{where, ec};
         (false == ec.operator bool()) && (it != fs::recursive_directory_iterator{});
         it.increment(ec)) {
        if (it->is_regular_file(ec)) { found.emplace_back(it->path()); }
    }
    if (ec) {
        std::fprintf(stderr, "replay: cannot read %s: %s\n", where.c_str(), ec.message().c_str());

        return false;
    }
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());

    return true;
}

auto read(const fs::path& file, std::vector<std::uint8_t>& out) -> bool
{
    auto in = std::ifstream{file, std::ios::binary};
    if (false == in.good()) { return false; }
    out.assign(std::istreambuf_iterator<char>{in}, std::istreambuf_iterator<char>{});

    return false == in.bad();
}
}  // namespace

int main(int argc, char** argv)
{
    if (nullptr != LLVMFuzzerInitialize) { LLVMFuzzerInitialize(&argc, &argv); }
    auto inputs = std::vector<fs::path>{};
    for (auto i = 1; i < argc; ++i) {
        if (false == collect(argv[i], inputs)) { return 1; }
    }
    if (inputs.empty()) {
        std::fprintf(stderr, "replay: no input found\n");

        return 1;
    }
    auto bytes = std::vector<std::uint8_t>{};
    for (const auto& file : inputs) {
        if (false == read(file, bytes)) {
            std::fprintf(stderr, "replay: cannot read %s\n", file.c_str());

            return 1;
        }
        std::fprintf(stderr, "replay: %s (%zu bytes)\n", file.c_str(), bytes.size());
        // An allocation of exactly the input's size, so that the address
        // sanitizer sees a read past its end.
        const auto size = bytes.size();
        auto copy = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(size, 1));
        std::copy(bytes.begin(), bytes.end(), copy.get());
        LLVMFuzzerTestOneInput(copy.get(), size);
    }
    std::fprintf(stderr, "replay: %zu inputs passed\n", inputs.size());

    return 0;
}
