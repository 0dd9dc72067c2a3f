// Runs a fuzz target without libFuzzer: every file of the seed corpus, then a
// fixed, repeatable set of truncations and byte flips of each seed.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional, as in libFuzzer: a target's one-time set-up.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<uint8_t> readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

void run(const std::vector<uint8_t>& input)
{
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s CORPUS_FOLDER...\n", argv[0]);
        return 1;
    }
    if (LLVMFuzzerInitialize && LLVMFuzzerInitialize(&argc, &argv) != 0) {
        std::fprintf(stderr, "Fuzz target set-up failed\n");
        return 1;
    }
    std::vector<std::vector<uint8_t>> seeds { {} };
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path dir(argv[i]);
        // A missing corpus would leave only the empty input: fail rather than pass on nothing.
        if (!std::filesystem::is_directory(dir)) {
            std::fprintf(stderr, "No seed corpus folder: %s\n", dir.c_str());
            return 1;
        }
        for (auto& entry : std::filesystem::directory_iterator(dir)) {
            if (entry.is_regular_file())
                seeds.push_back(readFile(entry.path()));
        }
    }

    std::mt19937 random(1234);
    size_t runs = 0;
    for (auto& seed : seeds) {
        run(seed);
        ++runs;
        for (size_t length = 0; length < seed.size(); length += 1 + seed.size() / 64) {
            run(std::vector<uint8_t>(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(length)));
            ++runs;
        }
        if (seed.empty())
            continue;
        for (int round = 0; round < 256; ++round) {
            auto mutated = seed;
            int flips = 1 + static_cast<int>(random() % 4);
            for (int f = 0; f < flips; ++f)
                mutated[random() % mutated.size()] = static_cast<uint8_t>(random());
            run(mutated);
            ++runs;
        }
    }
    std::printf("%zu inputs replayed from %zu seeds\n", runs, seeds.size());
    return 0;
}
