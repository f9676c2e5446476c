#pragma once

#include <memory>

#include "platform/byte_stream.h"
#include "store/reg_list.h"

namespace qm {

// The whole store as the data file holds it: one object record, the root `CRegList`.
// A malformed stream throws ArchiveError; the source's or sink's own failures pass through.
std::unique_ptr<CRegList> ReadRegList(ByteSource& source);
// Every byte has reached the sink when it returns.
void WriteRegList(CRegList& store, ByteSink& sink);

}  // namespace qm
