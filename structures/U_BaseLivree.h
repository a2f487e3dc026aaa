// The delivered "Base" folder, made by the build from the structure files of this folder: every structure
// file is copied, and the databases the program copies or opens from that folder are created from their
// structure file (tables, primary keys, indexes, and the VERSION row holding the structure's version):
//   DB_TEMP -> TEMP.DB, DB_C_GRVR -> C_GRVR.DB, DB_C_PLAQVR -> C_PLAQVR.DB (SQLite files);
//   DB_C_PAIEVR -> C_PAIEVR.MDB and DB_D_<x> -> D_<x>.MDB, the empty dossier templates (Jet files);
//   the commons' structure files (C_COMMUN ...) give no database: the commons are the firm's own.
// A database is created anew each time (an existing file is replaced), through the engine that later opens
// it, so that its column types are the ones that engine reads. Nothing binary lives in the repository.
#pragma once

#include <string>

namespace kel {

// The file name of the database delivered for a structure file ("DB_D_COMPTA.STRUCT" gives "D_COMPTA.MDB"),
// empty when none is delivered.
std::string NomBaseLivree(const std::string& FichierStruct);

// Copies the structure file into Destination and creates its delivered database there; the path of the
// database (empty when none). Raises the layer's errors (a structure file that cannot be read, a statement
// refused).
std::string GenererBaseLivree(const std::string& FichierStruct, const std::string& Destination);

}  // namespace kel
