// The fixed-asset and revision-guide data modules, as far as the dossier opening and closing need them: their
// database objects, their opening and closing with the commons and the dossier, and the few tables other
// features read through them. Their own features live with their subsystems.
//
// Guarantees: one instance of each per process, created on first use after the accounting data module and
// freed before it; main thread only. The revision module's per-user copy of the standard guide lives from
// OuvrirCommun to FermerCommun, which deletes exactly that file.
#pragma once

#include <memory>
#include <string>

namespace kel {

class TKELDataBase;
class TKELTable;

class TDataModuleBDDImmo {
public:
  TDataModuleBDDImmo();
  ~TDataModuleBDDImmo();
  TDataModuleBDDImmo(const TDataModuleBDDImmo&) = delete;
  TDataModuleBDDImmo& operator=(const TDataModuleBDDImmo&) = delete;

  TKELDataBase& DatabaseD_IMMO() const;
  TKELTable* TablePARAMS() const;
  TKELTable* TableIMMOBILISATIONS() const;

  // Opens D_IMMO.MDB of the open dossier (created from its template when missing) and its tables; false
  // when the guarded opening refused it.
  bool OuvrirDossier(bool VerifierReparerCompacterSiBesoin);
  // Closes the database; nothing when it is not connected.
  void FermerDossier();
  // Reloads the module's tables from the database (after statements wrote to it); nothing when the
  // database is not connected.
  void Rafraichir();

private:
  struct TDonnees;
  std::unique_ptr<TDonnees> D;
};
TDataModuleBDDImmo& DataModuleBDDImmo();

class TDataModuleBDDGuideRev {
public:
  TDataModuleBDDGuideRev();
  ~TDataModuleBDDGuideRev();
  TDataModuleBDDGuideRev(const TDataModuleBDDGuideRev&) = delete;
  TDataModuleBDDGuideRev& operator=(const TDataModuleBDDGuideRev&) = delete;

  TKELDataBase& DatabaseC_GRVR() const;
  TKELDataBase& DatabaseC_GRPERS() const;
  TKELDataBase& DatabaseC_REVISION() const;
  TKELDataBase& DatabaseD_REVISION() const;
  TKELTable* TableDESTINATAIRE_NOTE() const;
  TKELTable* TableC_PARAM_TVA() const;
  TKELTable* TableD_PARAM_TVA() const;
  // The per-user working copy of the standard guide made by the last OuvrirCommun; empty when none.
  const std::string& CheminBaseGRVR() const;

  // Connects the three firm-level databases and opens the commons tables.
  void OuvrirCommun();
  // EGestion "Dossier de comptabilité non ouvert !" when no dossier is open.
  void OuvrirDossier(bool VerifierReparerCompacterSiBesoin);
  void FermerCommun();
  // Nothing when no dossier is open.
  void FermerDossier();
  // Reloads the module's open tables from their databases (after statements wrote to them).
  void RafraichirLesTables();

private:
  struct TDonnees;
  std::unique_ptr<TDonnees> D;
};
TDataModuleBDDGuideRev& DataModuleBDDGuideRev();

// Frees the data modules of the process, the revision guide's and the fixed assets' first, then the
// accounting one and the commons, each closing what it holds, as the program's end does; the next call of
// each accessor creates it anew.
void LibererModulesDonnees();

}  // namespace kel
