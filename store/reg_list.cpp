#include "store/reg_list.h"

#include <algorithm>
#include <vector>

#include "store/errors.h"
#include "text/cp932_chars.h"
#include "text/program_names.h"

namespace qm {

const ClassInfo CRegList::kClass{"CRegList", kSchema, &kObArrayClass, &CreateObject<CRegList>};

// std::string_view compares through char_traits<char>, which orders bytes as unsigned values.
bool CRegList::FindApp(std::string_view name, int& index) const {
    if (GetSize() == 0) {
        index = 0;
        return false;
    }
    int low = 0;
    int high = GetSize() - 1;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (std::string_view(GetAt(mid)->GetName()) < name) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    const std::string_view found = GetAt(low)->GetName();
    index = low;
    if (found == name) return true;
    if (found < name) index = low + 1;
    return false;
}

bool CRegList::FindAppForCaption(std::string_view caption, int& nameLength, int& index) const {
    int insertAt = 0;
    if (FindApp(caption, insertAt)) {
        nameLength = static_cast<int>(caption.size());
        index = insertAt;
        return true;
    }
    if (insertAt == 0) return false;
    // Only the greatest name below the caption can be a leading part of it.
    const std::string& name = GetAt(insertAt - 1)->GetName();
    if (!caption.starts_with(name)) return false;
    nameLength = static_cast<int>(name.size());
    index = insertAt - 1;
    return true;
}

bool CRegList::FindAppStartingWith(std::string_view text, int& index) const {
    int insertAt = 0;
    if (FindApp(text, insertAt)) {
        index = insertAt;
        return true;
    }
    if (insertAt == GetSize()) return false;
    if (!std::string_view(GetAt(insertAt)->GetName()).starts_with(text)) return false;
    index = insertAt;
    return true;
}

namespace {

// Registrations [begin, end) that all begin with the same text.
struct NameRun {
    int begin;
    int end;
};

// The first index of [low, high) for which `before` is false, where it is true up to there.
template <typename Before>
int PartitionPoint(int low, int high, Before before) {
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (before(mid)) {
            low = mid + 1;
        } else {
            high = mid;
        }
    }
    return low;
}

// The part of `run` whose byte at `pos` is `wanted`: names that begin with that text are in
// byte order, so by their byte at `pos`, a name that ends there first.
NameRun GoingOnWith(const CRegList& list, NameRun run, std::size_t pos, unsigned char wanted) {
    const auto byteAt = [&list, pos](int i) {
        const std::string& name = list.GetAt(i)->GetName();
        return pos < name.size() ? static_cast<int>(static_cast<unsigned char>(name[pos])) : -1;
    };
    const int first = PartitionPoint(run.begin, run.end, [&](int i) { return byteAt(i) < wanted; });
    return {first, PartitionPoint(first, run.end, [&](int i) { return byteAt(i) == wanted; })};
}

}  // namespace

bool CRegList::FindAppForProgram(std::string_view programFile, int& index) const {
    if (!IsProgramFileName(programFile)) return false;
    // Every spelling of the program file so far is one run; each byte narrows the runs to the
    // names that go on with it, in both cases where it begins a character and is a letter.
    std::vector<NameRun> runs{{0, GetSize()}};
    std::vector<NameRun> narrowed;
    for (std::size_t pos = 0; pos < programFile.size() && !runs.empty();) {
        const std::size_t next = Cp932Next(programFile, pos);
        const bool singleByte = next - pos == 1;
        for (; pos < next; ++pos) {
            const auto byte = static_cast<unsigned char>(programFile[pos]);
            const unsigned char upper = singleByte ? FoldedFileNameByte(byte) : byte;
            const unsigned char lower = singleByte && upper >= 'A' && upper <= 'Z'
                                            ? static_cast<unsigned char>(upper - 'A' + 'a')
                                            : upper;
            narrowed.clear();
            for (const NameRun& run : runs) {
                for (const unsigned char wanted : {upper, lower}) {
                    const NameRun part = GoingOnWith(*this, run, pos, wanted);
                    if (part.begin < part.end) narrowed.push_back(part);
                    if (lower == upper) break;
                }
            }
            runs.swap(narrowed);
        }
    }
    // A run's names begin with the program file; one of its length would be the run's first.
    for (const NameRun& run : runs) {
        if (GetAt(run.begin)->GetName().size() == programFile.size()) {
            index = run.begin;
            return true;
        }
    }
    return false;
}

void CRegList::InsertApp(std::unique_ptr<CRegData> reg) {
    int index = 0;
    FindApp(reg->GetName(), index);
    InsertAt(index, std::move(reg));
    m_bModified = true;
}

void CRegList::RenameApp(int index, std::string_view newName) {
    // Made before the registration leaves the array: once out, a failure would lose it. Putting
    // it back cannot fail, the array keeps the room it had.
    std::string name(newName);
    std::unique_ptr<CRegData> reg = RemoveAt(index);
    int insertAt = 0;
    FindApp(name, insertAt);
    reg->m_strName = std::move(name);
    InsertAt(insertAt, std::move(reg));
    m_bModified = true;
}

bool CRegList::RemoveApp(std::string_view name) {
    int index = 0;
    if (!FindApp(name, index)) return false;
    RemoveAt(index);
    m_bModified = true;
    return true;
}

void CRegList::RemoveAllApps() {
    DeleteAll();
    m_bModified = true;
}

bool CRegList::IsModified() const {
    if (m_bModified) return true;
    for (int i = 0; i < GetSize(); ++i) {
        const CRegData* reg = GetAt(i);
        if (reg->GetItemList(kRightButton).IsModified() ||
            reg->GetItemList(kMiddleButton).IsModified())
            return true;
    }
    return false;
}

// This program never writes an unsorted file or one that repeats a name, but the searches need
// both, so a file edited by hand is put in order, and a name that comes again gives its items
// to the first registration of that name (in the file's order), instead of entries being
// silently missed.
void CRegList::PutInOrder() {
    auto& regs = Elements();
    // The files this program writes are in order already: one pass tells.
    const auto notAbove = [](const auto& a, const auto& b) {
        return !(std::string_view(a->GetName()) < std::string_view(b->GetName()));
    };
    if (std::adjacent_find(regs.begin(), regs.end(), notAbove) == regs.end()) return;
    std::stable_sort(regs.begin(), regs.end(), [](const auto& a, const auto& b) {
        return std::string_view(a->GetName()) < std::string_view(b->GetName());
    });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < regs.size(); ++i) {
        if (kept > 0 && regs[kept - 1]->GetName() == regs[i]->GetName()) {
            regs[kept - 1]
                ->GetItemList(kRightButton)
                .TakeItemsOf(regs[i]->GetItemList(kRightButton));
            regs[kept - 1]
                ->GetItemList(kMiddleButton)
                .TakeItemsOf(regs[i]->GetItemList(kMiddleButton));
            regs[i].reset();
        } else {
            if (kept != i) regs[kept] = std::move(regs[i]);
            ++kept;
        }
    }
    regs.resize(kept);
}

namespace {

// What the store holds, in the terms of the index counter.
struct IndexTally {
    int registrations = 0;
    int items = 0;
    bool commands = false;
    bool separators = false;
    bool keys = false;

    int Indexes() const {
        const int itemClasses = (commands ? 1 : 0) + (separators ? 1 : 0) + (keys ? 1 : 0);
        const int classes = 1 + (registrations > 0 ? 2 : 0) + itemClasses;
        // The store, each registration with its two lists, each item.
        return classes + 1 + 3 * registrations + items;
    }
};

IndexTally Tally(const CRegList& store) {
    IndexTally tally;
    tally.registrations = store.GetSize();
    for (int i = 0; i < store.GetSize(); ++i) {
        for (const CItemArray* list : {&store.GetAt(i)->GetItemList(kRightButton),
                                       &store.GetAt(i)->GetItemList(kMiddleButton)}) {
            tally.items += list->GetSize();
            for (int j = 0;
                 j < list->GetSize() && !(tally.commands && tally.separators && tally.keys); ++j) {
                const CItemData* item = list->GetAt(j);
                if (item->IsKindOf(CSeparateBar::kClass)) {
                    tally.separators = true;
                } else if (item->IsKindOf(CKeyData::kClass)) {
                    tally.keys = true;
                } else {
                    tally.commands = true;
                }
            }
        }
    }
    return tally;
}

}  // namespace

int CRegList::CountIndexes() const { return Tally(*this).Indexes(); }

void CRegList::CheckRoomFor(const StoreGrowth& growth) const {
    IndexTally grown = Tally(*this);
    const int before = grown.Indexes();
    grown.registrations += growth.registrations;
    grown.items += growth.commands + growth.separators + growth.keys;
    grown.commands = grown.commands || growth.commands > 0;
    grown.separators = grown.separators || growth.separators > 0;
    grown.keys = grown.keys || growth.keys > 0;
    if (grown.Indexes() > kMaxFileIndexes && grown.Indexes() > before) throw StoreFullError();
}

void CRegList::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar.WriteWord(m_wVersion);
    } else {
        m_wVersion = ar.ReadWord();
    }
    SerializeElements<CRegData>(ar);
    if (!ar.IsStoring()) PutInOrder();
    m_bModified = false;
}

}  // namespace qm
