// quikmn-dat: look into, check and build the registration data file.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "platform/file_system.h"
#include "posix/host_file_system.h"
#include "store/errors.h"
#include "store/reg_list_io.h"
#include "tools/quikmn-dat/check_store.h"
#include "tools/quikmn-dat/replace_file.h"
#include "tools/quikmn-dat/store_json.h"

namespace {

namespace fs = std::filesystem;

// Status 1 means that a command failed on its files, 2 that the command line was not understood.
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage: quikmn-dat dump FILE        print the registrations as JSON (UTF-8)\n"
    "       quikmn-dat build JSON OUT   write a data file from such JSON\n"
    "       quikmn-dat check FILE       exit 0 if the program reads and saves FILE, 1 with\n"
    "                                   the cause if not; warnings where a dump of it would\n"
    "                                   not build back to the same bytes\n"
    "       quikmn-dat --help\n";

// Closes the file before handing the store on. Errors are left to WithStore, which turns
// ArchiveError and FileError into a message.
std::unique_ptr<qm::CRegList> ReadStore(const std::string& path) {
    std::unique_ptr<qm::InputFile> file = qm::HostFileSystem().OpenForReading(path);
    std::unique_ptr<qm::CRegList> store = qm::ReadRegList(*file);
    file->Close();
    return store;
}

// Runs a read of FILE, reporting why it is unreadable.
template <class Action>
int WithStore(const std::string& path, Action action) {
    try {
        // The store is a temporary that lives until this full expression ends, so the action may
        // use the reference but must not keep it. The action's result becomes the exit status.
        return action(*ReadStore(path));
    } catch (const qm::ArchiveError& error) {
        std::cerr << "quikmn-dat: " << path << ": " << error.what() << "\n";
    } catch (const qm::FileError& error) {
        std::cerr << "quikmn-dat: " << error.what() << "\n";
    }
    return kExitFailed;
}

// Reads the file twice, once into a store and once as raw bytes, because CheckStore compares the
// two. Warnings alone leave the exit status at 0.
int Check(const std::string& path) {
    return WithStore(path, [&](qm::CRegList& store) {
        std::ifstream in(path, std::ios::binary);
        const qm::tool::Bytes file((std::istreambuf_iterator<char>(in)), {});
        const qm::tool::CheckFindings findings = qm::tool::CheckStore(store, file);
        for (const std::string& warning : findings.warnings) {
            std::cerr << "quikmn-dat: " << path << ": warning: " << warning << "\n";
        }
        if (!findings.error) return 0;
        std::cerr << "quikmn-dat: " << path << ": " << *findings.error << "\n";
        return kExitFailed;
    });
}

// Neither the input nor a file the user keeps read-only is ever written over; root may write
// to any file, so the permission bits count as well as what access() says.
std::optional<std::string> RefuseOut(const std::string& jsonPath, const std::string& out) {
    std::error_code error;
    // Compares the files, not the spelling of the paths, so a.json and ./a.json count as the same,
    // as do two links to one file.
    if (fs::equivalent(jsonPath, out, error)) return out + " is the input";
    // symlink_status looks at the link itself, so a link whose target is gone counts as existing
    // and goes on to the checks below, where access() refuses it.
    if (!fs::exists(fs::symlink_status(out, error))) return std::nullopt;
    const fs::perms writable =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    // A mode of 0444 has no write bit and is refused even for root; 0644 passes here and is left
    // to access().
    const bool readOnly = (fs::status(out, error).permissions() & writable) == fs::perms::none;
    if (readOnly || ::access(out.c_str(), W_OK) != 0) return out + " is read-only";
    return std::nullopt;
}

// The output is replaced only after the JSON has parsed, described a valid store and kept within
// the index limit, so a failure before that leaves an existing file as it was.
int Build(const std::string& jsonPath, const std::string& out) {
    if (std::optional<std::string> refusal = RefuseOut(jsonPath, out)) {
        std::cerr << "quikmn-dat: " << *refusal << "; nothing written\n";
        return kExitFailed;
    }
    std::ifstream input(jsonPath, std::ios::binary);
    if (!input) {
        std::cerr << "quikmn-dat: cannot open " << jsonPath << "\n";
        return kExitFailed;
    }
    try {
        std::unique_ptr<qm::CRegList> store = qm::tool::StoreFromJson(nlohmann::json::parse(input));
        if (const int indexes = store->CountIndexes(); indexes > qm::kMaxFileIndexes) {
            // Thrown as JsonStoreError so that the handler below reports it under the name of the
            // JSON file.
            throw qm::tool::JsonStoreError("needs " + std::to_string(indexes) +
                                           " indexes, a data file holds at most " +
                                           std::to_string(qm::kMaxFileIndexes));
        }
        qm::tool::ReplaceFileWith(out, qm::tool::DataFileBytes(*store));
        return 0;
    } catch (const nlohmann::json::exception& error) {
        std::cerr << "quikmn-dat: " << jsonPath << ": " << error.what() << "\n";
    } catch (const qm::tool::JsonStoreError& error) {
        std::cerr << "quikmn-dat: " << jsonPath << ": " << error.what() << "\n";
    } catch (const std::exception& error) {
        // The two types caught above also derive from std::exception, so this general handler has
        // to come last.
        std::cerr << "quikmn-dat: " << out << ": " << error.what() << "\n";
    }
    return kExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    // argc counts the program name, so dump FILE makes 3 and build JSON OUT makes 4. A wrong
    // number of arguments falls through to the usage text.
    if (command == "dump" && argc == 3) {
        return WithStore(argv[2], [](const qm::CRegList& store) {
            std::cout << qm::tool::StoreToJson(store).dump() << "\n";
            return 0;
        });
    }
    if (command == "check" && argc == 3) return Check(argv[2]);
    if (command == "build" && argc == 4) return Build(argv[2], argv[3]);
    std::cerr << kUsage;
    return kExitUsage;
}
