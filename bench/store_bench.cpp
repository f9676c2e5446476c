// Caption lookup against a plain scan, with a warm and a cold cache; loading and saving against
// the same bytes read and written with the file operations alone.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "posix/host_file_system.h"
#include "store/data_file.h"
#include "store/object_pool.h"
#include "tests/support/memory_stream.h"

extern char** environ;

namespace qm {
namespace {

using Clock = std::chrono::steady_clock;

std::string AppName(int i) {
    char name[32];
    std::snprintf(name, sizeof name, "App %05d", (i * 7919) % 100000);
    return name;
}

std::unique_ptr<CRegList> MakeStore(int apps, int itemsPerList) {
    auto store = std::make_unique<CRegList>();
    for (int i = 0; i < apps; ++i) {
        auto reg = std::make_unique<CRegData>(AppName(i));
        for (int j = 0; j < itemsPerList; ++j) {
            reg->GetItemList(kMiddleButton)
                .AppendItem(
                    std::make_unique<CMenuData>(static_cast<std::uint16_t>(j), "Item title"));
        }
        store->InsertApp(std::move(reg));
    }
    return store;
}

std::vector<std::string> Captions(int apps) {
    std::vector<std::string> captions;
    for (int i = 0; i < 256; ++i) captions.push_back(AppName((i * 31) % apps) + " - document.txt");
    return captions;
}

// The benchmark's number of registrations, and captions that find them in a fixed order.
struct Lookups {
    explicit Lookups(const benchmark::State& state)
        : store(MakeStore(static_cast<int>(state.range(0)), 0)),
          captions(Captions(static_cast<int>(state.range(0)))) {}
    const std::string& NextCaption() { return captions[next++ & 255]; }
    bool FindNext() {
        int length = 0;
        int index = 0;
        return store->FindAppForCaption(NextCaption(), length, index);
    }

    std::unique_ptr<CRegList> store;
    std::vector<std::string> captions;
    std::size_t next = 0;
};

void BM_FindAppForCaption(benchmark::State& state) {
    Lookups lookups(state);
    for (auto _ : state) benchmark::DoNotOptimize(lookups.FindNext());
}
BENCHMARK(BM_FindAppForCaption)->Arg(10)->Arg(1000)->Arg(10000);

// Writes over more than the last-level cache, so that what the next lookup reads comes from
// memory, as on a click after the program has been idle.
void EvictCaches() {
    static std::vector<std::uint8_t> sweep(std::size_t{96} << 20);
    for (std::size_t i = 0; i < sweep.size(); i += 64) ++sweep[i];
    benchmark::ClobberMemory();
}

void BM_FindAppForCaptionCold(benchmark::State& state) {
    Lookups lookups(state);
    for (auto _ : state) {
        EvictCaches();
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(lookups.FindNext());
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
// A fixed count: the sweep takes far longer than the lookup it prepares.
BENCHMARK(BM_FindAppForCaptionCold)
    ->Arg(10)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Iterations(1000);

void BM_LinearLeadingPartScan(benchmark::State& state) {
    Lookups lookups(state);
    const CRegList& store = *lookups.store;
    for (auto _ : state) {
        const std::string& caption = lookups.NextCaption();
        int found = -1;
        for (int r = 0; r < store.GetSize() && found < 0; ++r) {
            if (caption.starts_with(store.GetAt(r)->GetName())) found = r;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LinearLeadingPartScan)->Arg(10)->Arg(1000)->Arg(10000);

// The index counter of the format caps a file at 32765 objects and classes, so 1,400
// registrations of 20 items is about the largest file of that shape there can be.
constexpr int kApps = 1400;
constexpr int kItems = 20;

// A directory of its own, so that runs at the same time cannot use each other's files; with
// `saved`, the data file holds the large store, checked to read back as the bytes written.
struct Files {
    explicit Files(bool saved = false) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quikmn-bench.XXXXXX");
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        paths = {(dir / "QUIKMN.DAT").string(), (dir / "QUIKMN.BAK").string()};
        if (!saved) return;
        if (SaveData(*MakeStore(kApps, kItems), paths, HostFileSystem()) != StoreOutcome::kOk ||
            !Holds(LoadData(paths.data, HostFileSystem()))) {
            std::abort();
        }
    }
    ~Files() { std::filesystem::remove_all(dir); }

    // Whether a load gave the store that was saved.
    bool Holds(const LoadedStore& loaded) const {
        return loaded.outcome == StoreOutcome::kOk && test::WriteStore(*loaded.store) == Expected();
    }
    static const test::Bytes& Expected() {
        static const test::Bytes bytes = test::WriteStore(*MakeStore(kApps, kItems));
        return bytes;
    }

    std::filesystem::path dir;
    DataFilePaths paths;
};

void BM_SaveData(benchmark::State& state) {
    auto store = MakeStore(kApps, kItems);
    Files files;
    for (auto _ : state) {
        if (SaveData(*store, files.paths, HostFileSystem()) != StoreOutcome::kOk) {
            state.SkipWithError("the save failed");
            break;
        }
    }
    if (!files.Holds(LoadData(files.paths.data, HostFileSystem()))) {
        state.SkipWithError("the data file does not hold the store saved");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(Files::Expected().size()));
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond);

// What a save does to the disk with the bytes already made: both files looked at for being
// read-only, the temporary file created, written at once and flushed to the disk, the data file
// read back and copied to the backup's temporary file, flushed too, the two renames.
void BM_SaveFileSteps(benchmark::State& state) {
    const test::Bytes& bytes = Files::Expected();
    Files files;
    FileSystem& host = HostFileSystem();
    const std::string temporary = TemporaryPath(files.paths);
    const std::string backupTemporary = BackupTemporaryPath(files.paths);
    test::Bytes readBack(bytes.size() + 1);
    auto writeToDisk = [&host](const std::string& path, const std::uint8_t* data,
                               std::size_t size) {
        std::unique_ptr<OutputFile> out = host.Create(path);
        out->Write(data, size);
        out->FlushToDisk();
        out->Close();
    };
    for (auto _ : state) {
        benchmark::DoNotOptimize(host.IsReadOnly(files.paths.data));
        benchmark::DoNotOptimize(host.IsReadOnly(files.paths.backup));
        writeToDisk(temporary, bytes.data(), bytes.size());
        if (host.Exists(files.paths.data)) {
            std::unique_ptr<InputFile> in = host.OpenForReading(files.paths.data);
            const std::size_t got = in->Read(readBack.data(), readBack.size());
            in->Close();
            writeToDisk(backupTemporary, readBack.data(), got);
            host.Rename(backupTemporary, files.paths.backup);
        }
        host.Rename(temporary, files.paths.data);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_SaveFileSteps)->Unit(benchmark::kMillisecond);

void BM_LoadData(benchmark::State& state) {
    Files files(true);
    for (auto _ : state) {
        LoadedStore loaded = LoadData(files.paths.data, HostFileSystem());
        state.PauseTiming();
        if (loaded.outcome != StoreOutcome::kOk || loaded.store->GetSize() != kApps) {
            state.SkipWithError("the store loaded is not the one saved");
            break;
        }
        // Freeing the store is not part of loading it, and neither is the clean-up the
        // allocator would otherwise leave for the next load: each load starts on a heap in
        // the state a starting program has.
        loaded.store.reset();
        ::malloc_trim(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

// Memory of the sizes a load of the large file takes, from the same pool and heap, each byte
// written once, on the heap a load starts on: a floor that no faster reading goes below.
void BM_FreshMemoryOfLoad(benchmark::State& state) {
    struct Block {
        std::size_t size;
        int count;
        bool pooled;
    };
    const Block blocks[] = {{sizeof(CMenuData), kApps * kItems, true},
                            {sizeof(CItemArray), kApps * 2, true},
                            {sizeof(CRegData), kApps, true},
                            {kItems * sizeof(void*), kApps, false},
                            {kApps * sizeof(void*), 1, false}};
    std::vector<std::pair<void*, const Block*>> taken;
    taken.reserve(kApps * (kItems + 4));
    for (auto _ : state) {
        for (const Block& block : blocks) {
            for (int i = 0; i < block.count; ++i) {
                void* memory =
                    block.pooled ? object_pool::Allocate(block.size) : ::operator new(block.size);
                std::memset(memory, 0, block.size);
                taken.emplace_back(memory, &block);
            }
        }
        benchmark::ClobberMemory();
        state.PauseTiming();
        for (auto [memory, block] : taken) {
            if (block->pooled) {
                object_pool::Free(memory, block->size);
            } else {
                ::operator delete(memory);
            }
        }
        taken.clear();
        ::malloc_trim(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FreshMemoryOfLoad)->Unit(benchmark::kMillisecond);

// The file into a buffer of its size, as fast as the C library reads it.
void BM_RawRead(benchmark::State& state) {
    Files files(true);
    for (auto _ : state) {
        std::FILE* file = std::fopen(files.paths.data.c_str(), "rb");
        struct stat info {};
        if (file == nullptr || ::fstat(::fileno(file), &info) != 0) std::abort();
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info.st_size));
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

constexpr char kLoadOnce[] = "--load-once";

// In a process started for it: one load, its time in nanoseconds on stdout.
int LoadOnce(const char* path) {
    const Clock::time_point start = Clock::now();
    LoadedStore loaded = LoadData(path, HostFileSystem());
    const auto took = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start);
    if (loaded.outcome != StoreOutcome::kOk || loaded.store->GetSize() != kApps) return 1;
    std::printf("%lld\n", static_cast<long long>(took.count()));
    return 0;
}

// The first load of a program that has just started, each in a fresh process.
void BM_FirstLoadInFreshProcess(benchmark::State& state) {
    Files files(true);
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) std::abort();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string self = "/proc/self/exe";
        std::string flag = kLoadOnce;
        std::string path = files.paths.data;
        char* argv[] = {self.data(), flag.data(), path.data(), nullptr};
        pid_t child = 0;
        const int spawned = ::posix_spawn(&child, self.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        char text[32] = {};
        const ssize_t got = spawned == 0 ? ::read(out[0], text, sizeof text - 1) : -1;
        ::close(out[0]);
        int status = 0;
        if (spawned == 0) ::waitpid(child, &status, 0);
        if (got <= 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the load in a fresh process failed");
            break;
        }
        state.SetIterationTime(std::strtod(text, nullptr) * 1e-9);
    }
}
BENCHMARK(BM_FirstLoadInFreshProcess)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(50);

}  // namespace
}  // namespace qm

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == qm::kLoadOnce) return qm::LoadOnce(argv[2]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
