/*
 * Passes the root record through an archive that lives for one call, flushed explicitly after a
 * write.
 */
#include "store/reg_list_io.h"

#include "store/archive.h"

namespace qm {

std::unique_ptr<CRegList> ReadRegList(ByteSource& source) {
    CArchive ar(source);
    return ar.ReadObjectOf<CRegList>({&CRegList::kClass});
}

void WriteRegList(CRegList& store, ByteSink& sink) {
    CArchive ar(sink);
    ar.WriteObject(store);
    ar.Flush();
}

}  // namespace qm
