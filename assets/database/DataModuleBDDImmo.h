// The fixed-asset data module: the process's single access to the dossier's fixed-asset database D_IMMO.MDB
// (alias DB_D_IMMO): its connection, one table object per table, the bounds every fixed-asset selection offers
// (TMasquesImmo), and a memory copy of the dossier's class-2 accounts. The dossier opening and closing reach it
// through the dossier layer's services (TServicesModuleImmo, dossier/ModulesAnnexes.h), which InstallerModuleImmo
// fills; the fixed-asset engine, importers and windows use its tables directly.
//
// Guarantees:
//   - one instance per process, created on the first call of DataModuleBDDImmo after the accounting module
//     (whose connection its engine may share) and freed before it;
//   - OuvrirDossier raises EGestion "Dossier de comptabilité non ouvert !" and opens nothing without an open
//     dossier; a table that fails to open is logged and the others still open;
//   - PARAMS holds one row once the module is open; the disposal accounts follow the 2025 chart once, the first
//     opening of an exercise starting from 01/01/2025 (a blank account stays blank);
//   - MasquesImmo is valid after OuvrirDossier or Rafraichir and follows the rows posted and deleted through
//     TableIMMOBILISATIONS.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace kel {

class TDataSource;
class TKELDataBase;
class TKELQuery;
class TKELTable;
class TMemTable;

// The bounds of the fixed-asset selections: lowest and highest number, asset account, section, grouping, and
// the latest and earliest acquisition dates as short date texts (empty when there is no date).
struct TMasquesImmo {
  std::string NumMin, NumMax;
  std::string NpciMin, NpciMax;
  std::string SecMin, SecMax;
  std::string RegMin, RegMax;
  std::string DateMax, DateMin;
};

class TDataModuleBDDImmo {
public:
  TDataModuleBDDImmo();
  ~TDataModuleBDDImmo();
  TDataModuleBDDImmo(const TDataModuleBDDImmo&) = delete;
  TDataModuleBDDImmo& operator=(const TDataModuleBDDImmo&) = delete;

  TKELDataBase& DatabaseD_IMMO() const;
  // One object per table, alive as long as the module (TableCESSIONS is the table CESSION).
  TKELTable* TableIMMOBILISATIONS() const;
  TKELTable* TableCESSIONS() const;
  TKELTable* TableIMMO_MANUELLES() const;
  TKELTable* TableIMMO_MANUELLES_FIS() const;
  TKELTable* TableARCHIVAGE_IMMO() const;
  TKELTable* TablePARAMS() const;
  TKELTable* TablePLAFOND_VEH_PART() const;
  TKELTable* TableSECTION() const;
  TKELTable* TableREGROUPEMENT_IMMO() const;
  // Bound to IMMOBILISATIONS; ARCHIVAGE_IMMO is its detail on IM_NUM.
  TDataSource& DataSourceIMMOBILISATIONS() const;
  // The class-2 accounts of DB_D_COMPTA (CPT_CODE "Numéro", CPT_LIB "Libellé") and their memory copy, keyed on
  // CPT_CODE, reloaded whenever the query opens or refreshes.
  TKELQuery* QueryCOMPTE_IMMO() const;
  TMemTable& kbmMemTableCOMPTE_IMMO() const;

  const TMasquesImmo& MasquesImmo() const;
  // The bounds must be reloaded after the delete under way (set before a delete, cleared by ChargementMasque).
  bool RechargerMasque() const;

  // Opens the fixed-asset database of the open dossier (created from its template when missing), its tables,
  // the bounds, PARAMS's row and the accounts; false when the guarded opening of the file refused it.
  bool OuvrirDossier(bool VerifierReparerCompacterSiBesoin);
  // Closes the database; nothing when it is not connected.
  void FermerDossier();
  // Every table object re-read from the database (the accounts query aside), then the bounds; nothing when
  // the database is not connected.
  void Rafraichir();
  // Reloads MasquesImmo from the stored assets.
  void ChargementMasque();
  // Posts every table in edit or insert state.
  void ToutValider();
  // Attaches again the module's handlers on IMMOBILISATIONS (the bounds' followers), which a window that
  // replaced them calls when it closes.
  void BrancherEvenementImmo();
  // Row counts of IMMOBILISATIONS, IMMO_MANUELLES and IMMO_MANUELLES_FIS.
  int32_t NBImmo() const;
  int32_t NBManuelle() const;
  int32_t NBManuelleFis() const;

private:
  struct TDonnees;
  std::unique_ptr<TDonnees> D;
};

// The module, created on first call.
TDataModuleBDDImmo& DataModuleBDDImmo();
// Closes and frees the module when it exists; the next DataModuleBDDImmo makes it anew.
void LibererDataModuleBDDImmo();

// Fills the dossier layer's fixed-asset services with this module's opening, closing and release; the program
// calls it at start-up (and the tests' fixtures, as the program does).
void InstallerModuleImmo();

}  // namespace kel
