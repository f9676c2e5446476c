// quikmn-dat: look into, check and build the registration data file.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "store/errors.h"
#include "store/file_system.h"
#include "store/reg_list_io.h"
#include "tools/quikmn-dat/store_json.h"

namespace {

constexpr int kExitUnreadable = 1;
constexpr int kExitUsage = 2;

constexpr char kUsage[] =
    "usage: quikmn-dat dump FILE        print the registrations as JSON (UTF-8)\n"
    "       quikmn-dat build JSON OUT   write a data file from such JSON\n"
    "       quikmn-dat check FILE       exit 0 if FILE reads, 1 with the error if not\n"
    "       quikmn-dat --help\n";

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
        action(*ReadStore(path));
        return 0;
    } catch (const qm::ArchiveError& error) {
        std::cerr << "quikmn-dat: " << path << ": " << error.what() << "\n";
    } catch (const qm::FileError& error) {
        std::cerr << "quikmn-dat: " << error.what() << "\n";
    }
    return kExitUnreadable;
}

// Writes beside OUT and renames at the end, so OUT is never left half written.
void WriteStore(qm::CRegList& store, const std::string& out) {
    const std::string temporary = out + ".tmp";
    try {
        std::unique_ptr<qm::OutputFile> file = qm::HostFileSystem().Create(temporary);
        qm::WriteRegList(store, *file);
        file->Close();
        std::filesystem::rename(temporary, out);
    } catch (...) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw;
    }
}

int Build(const std::string& jsonPath, const std::string& out) {
    std::ifstream input(jsonPath, std::ios::binary);
    if (!input) {
        std::cerr << "quikmn-dat: cannot open " << jsonPath << "\n";
        return kExitUnreadable;
    }
    try {
        std::unique_ptr<qm::CRegList> store =
            qm::tool::StoreFromJson(nlohmann::json::parse(input));
        WriteStore(*store, out);
        return 0;
    } catch (const nlohmann::json::exception& error) {
        std::cerr << "quikmn-dat: " << jsonPath << ": " << error.what() << "\n";
    } catch (const qm::tool::JsonStoreError& error) {
        std::cerr << "quikmn-dat: " << jsonPath << ": " << error.what() << "\n";
    } catch (const std::exception& error) {
        std::cerr << "quikmn-dat: " << out << ": " << error.what() << "\n";
    }
    return kExitUnreadable;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "--help" || command == "-h") {
        std::cout << kUsage;
        return 0;
    }
    if (command == "dump" && argc == 3) {
        return WithStore(argv[2], [](const qm::CRegList& store) {
            std::cout << qm::tool::StoreToJson(store).dump() << "\n";
        });
    }
    if (command == "check" && argc == 3) {
        return WithStore(argv[2], [](const qm::CRegList&) {});
    }
    if (command == "build" && argc == 4) return Build(argv[2], argv[3]);
    std::cerr << kUsage;
    return kExitUsage;
}
