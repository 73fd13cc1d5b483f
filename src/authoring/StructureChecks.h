#pragma once

namespace vg {

class CheckContext;

// Checks the three content files as containers, below what the tables say: each record list
// (inside the file, ascending, not overlapping the header or passing the end), the descriptors
// of Struct.pdb (one per catalog table, none for a table the catalog lacks, known column types,
// label texts that exist) and each table's rows record in Data.pdb (one table per record, the
// rows filling it exactly). What the reader would silently read as zeros, empty texts or another
// table's rows is reported here.
void CheckStructure(CheckContext& context);

}  // namespace vg
