// Caption lookup against a plain scan; loading and saving against raw file I/O.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/data_file.h"
#include "tests/support/memory_stream.h"

namespace qm {
namespace {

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
            reg->m_pMiddleItems->AppendItem(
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

void BM_FindAppForCaption(benchmark::State& state) {
    const auto apps = static_cast<int>(state.range(0));
    auto store = MakeStore(apps, 0);
    const auto captions = Captions(apps);
    std::size_t i = 0;
    for (auto _ : state) {
        int length = 0;
        int index = 0;
        benchmark::DoNotOptimize(
            store->FindAppForCaption(captions[i++ & 255], length, index));
    }
}
BENCHMARK(BM_FindAppForCaption)->Arg(10)->Arg(1000)->Arg(10000);

void BM_LinearLeadingPartScan(benchmark::State& state) {
    const auto apps = static_cast<int>(state.range(0));
    auto store = MakeStore(apps, 0);
    const auto captions = Captions(apps);
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string& caption = captions[i++ & 255];
        int found = -1;
        for (int r = 0; r < store->GetSize() && found < 0; ++r) {
            if (caption.starts_with(store->GetAt(r)->m_strName)) found = r;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LinearLeadingPartScan)->Arg(10)->Arg(1000)->Arg(10000);

// The index counter of the format caps a file at 32765 objects and classes, so 1,400
// registrations of 20 items is about the largest file of that shape there can be.
constexpr int kApps = 1400;
constexpr int kItems = 20;

// A benchmark of a failing save or load would measure nothing.
void Expect(StoreOutcome outcome) {
    if (outcome != StoreOutcome::kOk) std::abort();
}

struct Files {
    // With `saved`, the data file already holds the large store.
    explicit Files(bool saved = false) {
        const auto dir = std::filesystem::temp_directory_path();
        paths = {(dir / "quikmn-bench.DAT").string(), (dir / "quikmn-bench.BAK").string()};
        raw = (dir / "quikmn-bench.raw").string();
        if (saved) Expect(SaveData(*MakeStore(kApps, kItems), paths, HostFileSystem()));
    }
    ~Files() {
        for (const auto& p : {paths.data, paths.backup, raw}) std::filesystem::remove(p);
    }
    DataFilePaths paths;
    std::string raw;
};

void BM_SaveData(benchmark::State& state) {
    auto store = MakeStore(kApps, kItems);
    Files files;
    for (auto _ : state) Expect(SaveData(*store, files.paths, HostFileSystem()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(files.paths.data)));
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMillisecond);

void BM_RawWrite(benchmark::State& state) {
    auto store = MakeStore(kApps, kItems);
    const test::Bytes bytes = test::WriteStore(*store);
    Files files;
    for (auto _ : state) {
        std::filesystem::remove(files.paths.backup);
        std::ofstream out(files.raw, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_RawWrite)->Unit(benchmark::kMillisecond);

void BM_LoadData(benchmark::State& state) {
    Files files(true);
    for (auto _ : state) {
        LoadedStore loaded = LoadData(files.paths.data, HostFileSystem());
        Expect(loaded.outcome);
        state.PauseTiming();  // freeing the store is not part of loading it
        loaded.store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadData)->Unit(benchmark::kMillisecond);

void BM_RawRead(benchmark::State& state) {
    Files files(true);
    for (auto _ : state) {
        std::ifstream in(files.paths.data, std::ios::binary);
        test::Bytes bytes((std::istreambuf_iterator<char>(in)), {});
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qm
