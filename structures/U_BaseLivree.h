// The delivered "Base" folder, made by the build from the structure files of this folder: every structure
// file is copied with its update script (each declares its structure file's "#STRUCTURE VERSION": a later
// structure change raises both and adds the script section an existing file base needs), and the databases the program copies or opens from that folder are created from their
// structure file (tables, primary keys, indexes, and the VERSION row holding the structure's version):
//   DB_TEMP -> TEMP.DB, DB_C_GRVR -> C_GRVR.DB, DB_C_PLAQVR -> C_PLAQVR.DB (SQLite files);
//   DB_C_PAIEVR -> C_PAIEVR.MDB and DB_D_<x> -> D_<x>.MDB, the empty dossier templates (Jet files), but for
//   the web copy DB_D_IVOLTA;
//   the commons' structure files (C_COMMUN ...) give no database: the commons are the firm's own;
//   beside C_PAIEVR.MDB, the payroll rubric caches made from it, "CacheRUBRIQUE.KEL" (its RUBRIQUE rows by
//   code) and "CacheLIGNE_RUBRIQUE.KEL" (its LIGNE_RUBRIQUE rows by rubric and order), in the form of
//   data/KELFichierCache.h; they go into the commons folder with the reference base.
// A database is created anew each time (an existing file is replaced), through the engine that later opens
// it, so that its column types are the ones that engine reads. Nothing binary lives in the repository.
//
// The structure-file format has no comment lines (every line of the column section is a column), so what
// each file of this folder holds is said here:
//   DB_D_COMPTA   the dossier's accounting: accounts, balance and archives, journals, entries with their
//                 lines, due dates and analytic splits, VAT, parameters, sessions and semaphores;
//   DB_D_IMMO     the dossier's fixed assets: assets, disposals, manual plans, sections, groupings;
//   DB_D_REVISION the dossier's revision: the generated guide and the year-end assistants' data;
//   DB_C_COMPTA   the firm's accounting settings: firm parameters, cycles and roots, note recipients,
//                 models, interfaces, the log of user actions;
//   DB_C_REVISION the firm's revision and tax-assistant settings;
//   DB_C_GRVR, DB_C_GRPERS  the standard and the firm's own revision guide (same layout);
//   DB_C_PLAQVR   the booklets' delivered tables: EDI code lists (legal forms, titles ...), statements, their
//                 groupings, controls and chains, TDFC parameters and rejections;
//   DB_C_PLAQPERS the firm's own booklet statements, groupings, controls and chains (its update script is
//                 DB_C_PLAQ.ver, the one of every "C_PLAQ<radical>" base);
//   DB_D_PAIE     the dossier's payroll base of one year ("D_PAIE<year>.MDB", made from the D_PAIE.MDB
//                 template): establishments, employees, activities, payslips and lines, variables, bordereaux and
//                 fund lines, declaration generations, parameter sheets, holidays;
//   DB_C_PAIE     the firm's payroll commons: rubrics and lines, plans, dated variables, bordereau types and fund
//                 lines, posting parameters, DUCS labels, grids, holidays, the log of generated declarations;
//   DB_C_PAIEVR   the delivered payroll reference base: rubrics and families, fund lines, DUCS labels, URSSAF
//                 list, grids, plans, holidays;
//   DB_D_IVOLTA   the web copy of a published dossier: DB_D_COMPTA with the links to the local rows
//                 (ECR_CODE_MDB, LE_CODE_MDB, ECH_CODE_MDB), PARAMETRE.PAR_IVOLTA, the web user's rights
//                 (FONCTION, WUSER_DROIT) and the journal of the work done on the web (SYNCHRO_ENREG); no
//                 file is delivered for it;
//   DB_C_IVOLTA   the web copy of the firm's accounting settings: the tables of DB_C_COMPTA.
// Every primary key is named "PrimaryKey"; an auto-increment column is always its table's whole key, the
// only form in which every store numbers it.
#pragma once

#include <string>

namespace kel {

// The file name of the database delivered for a structure file ("DB_D_COMPTA.STRUCT" gives "D_COMPTA.MDB"),
// empty when none is delivered.
std::string NomBaseLivree(const std::string& FichierStruct);

// Copies the structure file into Destination, with the base's update script ("DB_<name>.ver") and the
// scripts' data file ("donnees.ver") found beside it, and creates its delivered database there; the path of
// the database (empty when none). Raises the layer's errors (a structure file that cannot be read, a statement
// refused). Creer makes the database (CreerBaseDepuisStructure; the tests lay a copy of the same database).
void CreerBaseDepuisStructure(const std::string& FichierStruct, const std::string& FichierBase);
std::string GenererBaseLivree(const std::string& FichierStruct, const std::string& Destination,
                              void (*Creer)(const std::string&, const std::string&) = CreerBaseDepuisStructure);

// CreerBaseDepuisStructure creates the database file FichierBase anew from the structure file (read from its
// own folder): a ".DB" file through the SQLite engine, any other through the Jet-file engine, as the program
// opens them. Tables with their primary keys, then the other indexes, then the VERSION row when the file
// declares that table.

}  // namespace kel
