// The small vocabulary shared by the memory table, its fields and its index definitions: dataset states,
// field kinds, option sets (index, locate, filter, copy), fetch modes, error actions, and the exception of
// the data classes (EDatabaseError for a refused dataset operation; the silent abandon EAbort is one of the
// base exceptions). Names are the class library's, so code written against the original datasets reads
// the same.
// Header-only and light: every dataset of the data layer includes it.
#pragma once

#include <cstdint>

#include "foundation/KELTypes.h"
#include "foundation/log/U_KELException.h"

namespace kel {

class TField;
class TMemTable;
class TDataSource;
struct TEnregistrement;

// A refused dataset operation: dataset closed or not in edit mode, field or index not found, read-only
// field, required field empty, bad filter text ... The message is French and, when the dataset has a
// name, starts with that name and ": ".
KEL_CLASSE_EXCEPTION(EDatabaseError, Exception);

// What the dataset is doing. dsCalcFields and dsFilter are entered only for the duration of a
// calculated-fields handler and a record-filter handler; the fields then read the record being computed or
// filtered.
enum TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsSetKey, dsCalcFields, dsFilter };

// Stored data, computed by OnCalcFields, or looked up in another table.
enum TFieldKind { fkData, fkCalculated, fkLookup };

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Index options. A table refuses to post a record whose key, under an ixPrimary or ixUnique definition, equals
// the key of another stored record (compared as the index compares: descending and case-insensitive fields
// as the definition says, two NULLs equal), while its indexes are enabled. ixDescending sorts every field
// downwards unless the definition lists its descending fields; ixCaseInsensitive compares every text field of
// the index without regard to letter case unless the definition lists its case-insensitive fields.
enum TIndexOption : unsigned {
  ixPrimary = 1, ixUnique = 2, ixDescending = 4, ixCaseInsensitive = 8, ixExpression = 16, ixNonMaintained = 32
};
using TIndexOptions = unsigned;

enum TLocateOption : unsigned { loCaseInsensitive = 1, loPartialKey = 2 };
using TLocateOptions = unsigned;

// foCaseInsensitive: text comparisons of the filter text ignore letter case. foNoPartialCompare: a "*" at the
// end of a text literal is an ordinary character instead of "starts with".
enum TFilterOption : unsigned { foCaseInsensitive = 1, foNoPartialCompare = 2 };
using TFilterOptions = unsigned;

// Options of TMemTable::LoadFromDataSet.
enum TCopyOption : unsigned {
  mtcpoStructure = 1,          // the table takes the source's field structure first (closed and reopened)
  mtcpoOnlyActiveFields = 2,   // with mtcpoStructure: only the source's visible fields
  mtcpoProperties = 4,         // with mtcpoStructure: labels, visibility, read-only, required, width, alignment
  mtcpoLookup = 8,             // with mtcpoStructure: lookup fields of the source become data fields
  mtcpoCalculated = 16,        // with mtcpoStructure: calculated fields of the source become data fields
  mtcpoAppend = 32,            // keep the rows already there (otherwise the table is emptied first)
  mtcpoFieldIndex = 64,        // match fields by position instead of by name
  mtcpoIgnoreErrors = 128,     // a value that does not convert is left empty instead of failing the load
  mtcpoDontDisableIndexes = 256
};
using TCopyOptions = unsigned;

// The memory-table pack's tuning setting; kept for the callers that set it, it changes nothing here.
enum TMemTablePerformance { mtpfFast, mtpfBalanced, mtpfSmall };

// Direction of a record fetch (GetRecord) and its outcome.
enum TGetMode { gmCurrent, gmNext, gmPrior };
enum TGetResult { grOK, grBOF, grEOF, grError };

// What happened to a record since the table's last CheckPoint, while versions are kept (EnableVersioning).
enum TUpdateStatus { usUnmodified, usModified, usInserted, usDeleted };

// Answer of an error handler (OnPostError, OnEditError, OnDeleteError).
enum TDataAction { daFail, daAbort, daRetry };

}  // namespace kel
