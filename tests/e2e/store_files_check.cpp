// Saving through the Win32 file system, run under Wine by the end-to-end tests: the rotation
// of the data file and its backup, a leftover temporary file, read-only files, and a data file
// another program wrote meanwhile, a data file another process holds. Usage: store-files-check
// DIRECTORY; prints one line a check, exit 0 when all pass. `store-files-check hold FILE MS`
// is that other process: it opens FILE without sharing its deletion for MS milliseconds.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "store/data_file.h"
#include "tests/support/memory_stream.h"
#include "win32/cp932_text.h"
#include "win32/win32_file_system.h"

namespace {

// Raised by Check and read once at the end of main, so a failed check is reported without stopping
// the ones after it.
int failures = 0;

void Check(bool passed, const char* what) {
    std::printf("%s - %s\n", passed ? "ok" : "not ok", what);
    if (!passed) ++failures;
}

std::vector<std::string> NamesIn(const std::string& path) {
    qm::LoadedStore loaded = qm::LoadData(path, qm::win32::Win32FileSystem());
    std::vector<std::string> names;
    if (loaded.outcome != qm::StoreOutcome::kOk) return {"(unreadable)"};
    for (int i = 0; i < loaded.store->GetSize(); ++i) {
        names.push_back(loaded.store->GetAt(i)->GetName());
    }
    return names;
}

using Names = std::vector<std::string>;

constexpr wchar_t kHeldEvent[] = L"Local\\QuikmnStoreFilesHeld";

int Hold(const char* path, int milliseconds) {
    const HANDLE file = CreateFileW(qm::win32::PathToWide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 1;
    const HANDLE held = OpenEventW(EVENT_MODIFY_STATE, FALSE, kHeldEvent);
    if (held != nullptr) SetEvent(held);
    Sleep(static_cast<DWORD>(milliseconds));
    CloseHandle(file);
    return 0;
}

// Another process holds `path` for `milliseconds` while `save` runs; false when it could not.
template <class Save>
bool WhileHeld(const std::string& path, int milliseconds, Save save) {
    const HANDLE held = CreateEventW(nullptr, TRUE, FALSE, kHeldEvent);
    wchar_t self[32768];
    const DWORD length = GetModuleFileNameW(nullptr, self, 32768);
    std::wstring command = L"\"" + std::wstring(self, length) + L"\" hold \"" +
                           qm::win32::PathToWide(path) + L"\" " + std::to_wstring(milliseconds);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    bool done = false;
    if (held != nullptr && CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                          nullptr, nullptr, &start, &process)) {
        if (WaitForSingleObject(held, 10000) == WAIT_OBJECT_0) {
            save();
            done = true;
        }
        WaitForSingleObject(process.hProcess, 10000 + static_cast<DWORD>(milliseconds));
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    if (held != nullptr) CloseHandle(held);
    return done;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "hold") return Hold(argv[2], std::atoi(argv[3]));
    if (argc != 2) return 2;
    const std::string dir = argv[1];
    const qm::DataFilePaths paths{dir + "\\QUIKMN.DAT", dir + "\\QUIKMN.BAK"};
    qm::FileSystem& files = qm::win32::Win32FileSystem();
    qm::CRegList store;
    const auto save = [&](const char* name) {
        store.InsertApp(std::make_unique<qm::CRegData>(name));
        return qm::SaveData(store, paths, files);
    };

    Check(save("A") == qm::StoreOutcome::kOk && NamesIn(paths.data) == Names{"A"} &&
              !files.Exists(paths.backup),
          "the first save makes the data file and no backup");
    Check(save("B") == qm::StoreOutcome::kOk && NamesIn(paths.data) == Names{"A", "B"} &&
              NamesIn(paths.backup) == Names{"A"},
          "the second save copies the data file to the backup");
    Check(save("C") == qm::StoreOutcome::kOk && NamesIn(paths.data) == Names{"A", "B", "C"} &&
              NamesIn(paths.backup) == Names{"A", "B"},
          "a later save replaces the backup");

    const std::string temporary = qm::TemporaryPath(paths);
    files.Create(temporary)->Close();
    Check(save("D") == qm::StoreOutcome::kOk && NamesIn(paths.data).size() == 4 &&
              !files.Exists(temporary),
          "a leftover temporary file is written over and renamed");

    for (const auto& [path, name] :
         {std::pair{paths.data, "QUIKMN.DAT"}, std::pair{paths.backup, "QUIKMN.BAK"}}) {
        SetFileAttributesW(qm::win32::PathToWide(path).c_str(), FILE_ATTRIBUTE_READONLY);
        qm::SaveCheck check;
        check.known = files.Stamp(paths.data);
        bool refused = true;
        for (int attempt = 0; attempt < 2; ++attempt) {
            store.InsertApp(std::make_unique<qm::CRegData>("E"));
            refused = refused &&
                      qm::SaveData(store, paths, files, &check) == qm::StoreOutcome::kReadOnly &&
                      check.refusing == name && NamesIn(paths.data).size() == 4 &&
                      NamesIn(paths.backup).size() == 3 && !files.Exists(temporary) &&
                      store.IsModified();
        }
        Check(refused, path == paths.data
                           ? "a read-only data file refuses every save alike, by its name"
                           : "a read-only backup refuses every save alike, by its name");
        SetFileAttributesW(qm::win32::PathToWide(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    }

    {
        qm::SaveCheck check;
        check.known = files.Stamp(paths.data);
        const qm::test::Bytes theirs = qm::test::WriteStore(*std::make_unique<qm::CRegList>());
        std::unique_ptr<qm::OutputFile> other = files.Create(paths.data);
        other->Write(theirs.data(), theirs.size());
        other->Close();
        const bool asked =
            qm::SaveData(store, paths, files, &check) == qm::StoreOutcome::kChangedOnDisk &&
            NamesIn(paths.data).empty();
        check.replaceChanged = true;
        Check(asked && qm::SaveData(store, paths, files, &check) == qm::StoreOutcome::kOk &&
                  NamesIn(paths.backup).empty() &&
                  qm::SaveData(store, paths, files, &check) == qm::StoreOutcome::kOk,
              "a data file written by another program is replaced only when the save is told to");
    }

    {
        const std::size_t before = NamesIn(paths.data).size();
        qm::StoreOutcome briefly = qm::StoreOutcome::kNoMemory;
        Check(WhileHeld(paths.data, 300, [&] { briefly = save("F"); }) &&
                  briefly == qm::StoreOutcome::kOk && NamesIn(paths.data).size() == before + 1,
              "a data file another process holds for a moment is replaced once it lets go");
        qm::StoreOutcome held = qm::StoreOutcome::kOk;
        Check(WhileHeld(paths.data, 4000, [&] { held = save("G"); }) &&
                  held == qm::StoreOutcome::kWriteFailed &&
                  NamesIn(paths.data).size() == before + 1 && !files.Exists(temporary),
              "a data file another process keeps holding fails the save and stays as it was");
    }

    // About 150 KB: more than the file's read and write buffers hold at once.
    qm::CRegList large;
    for (int i = 0; i < 400; ++i) {
        auto reg = std::make_unique<qm::CRegData>("App " + std::to_string(1000 + i));
        for (int j = 0; j < 20; ++j) {
            reg->GetItemList(qm::kMiddleButton)
                .AppendItem(std::make_unique<qm::CMenuData>(static_cast<std::uint16_t>(j),
                                                            "Title " + std::to_string(i * 20 + j)));
        }
        large.InsertApp(std::move(reg));
    }
    const qm::test::Bytes largeBytes = qm::test::WriteStore(large);
    const qm::DataFilePaths largePaths{dir + "\\LARGE.DAT", dir + "\\LARGE.BAK"};
    const auto readsBack = [&](const std::string& path) {
        qm::LoadedStore loaded = qm::LoadData(path, files);
        return loaded.outcome == qm::StoreOutcome::kOk &&
               qm::test::WriteStore(*loaded.store) == largeBytes;
    };
    Check(qm::SaveData(large, largePaths, files) == qm::StoreOutcome::kOk &&
              qm::SaveData(large, largePaths, files) == qm::StoreOutcome::kOk &&
              readsBack(largePaths.data) && readsBack(largePaths.backup),
          "a store larger than the file buffer is saved, moved to the backup and read back");
    {
        std::unique_ptr<qm::OutputFile> cut = files.Create(largePaths.data);
        cut->Write(largeBytes.data(), 100000);
        cut->Close();
    }
    Check(qm::LoadData(largePaths.data, files).outcome == qm::StoreOutcome::kReadFailed,
          "a large data file cut short past the first buffer fails to read");
    return failures == 0 ? 0 : 1;
}
