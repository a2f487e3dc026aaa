// The revision-guide data module, as far as the dossier opening and closing need it: its database objects, its
// opening and closing with the commons and the dossier, and the few tables other features read through it; and
// the services through which the dossier reaches the fixed-asset data module. Their own features live with
// their subsystems.
//
// Guarantees: one instance of each module per process, created on first use after the accounting data module
// and freed before it; main thread only. The revision module's per-user copy of the standard guide lives from
// OuvrirCommun to FermerCommun, which deletes exactly that file.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace kel {

class TKELDataBase;
class TKELTable;

// The fixed-asset data module lives with the fixed assets, above this layer; the dossier opening, closing and
// the end of the program reach it through these services, which that library installs at start-up
// (InstallerModuleImmo, assets/database/DataModuleBDDImmo.h). An empty member does nothing.
struct TServicesModuleImmo {
  // Opens the fixed-asset database of the open dossier.
  std::function<void(bool VerifierReparerCompacterSiBesoin)> OuvrirDossier;
  // Closes it; nothing when it is not open.
  std::function<void()> FermerDossier;
  // Closes it and frees the module (the program's end, LibererModulesDonnees).
  std::function<void()> Liberer;
};
void DefinirServicesModuleImmo(TServicesModuleImmo Services);
const TServicesModuleImmo& ServicesModuleImmo();

// Makes the engine of a dossier database (Alias): of the class of the accounting database's engine, sharing
// its connection, else of the class the dossier's location calls for; and names its version table (suffixed
// with the alias on a MySQL server, "VERSION" elsewhere).
void PreparerBaseDossier(TKELDataBase& Base, const std::string& Alias);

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
  // The two guides' chapters, questions, letters and the letters' questions (same layout in both), opened with
  // the commons; null never.
  TKELTable* TableChapitreVR() const;
  TKELTable* TableChapitrePERS() const;
  TKELTable* TableQuestionVR() const;
  TKELTable* TableQuestionPERS() const;
  TKELTable* TableLettreVR() const;
  TKELTable* TableLettrePERS() const;
  TKELTable* TableQuestionLettreVR() const;
  TKELTable* TableQuestionLettrePERS() const;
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

// Frees the data modules of the process, the revision guide's and the fixed assets' (ServicesModuleImmo().
// Liberer) first, then the accounting one and the commons, each closing what it holds, as the program's end does; the next call of
// each accessor creates it anew.
void LibererModulesDonnees();

}  // namespace kel
