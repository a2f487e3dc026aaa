// The payroll data module, as far as the dossier opening, the update steps of the payroll bases and the
// assistants built on payroll need it: its three database objects ("DB_C_PAIE", the firm's payroll commons;
// "DB_C_PAIEVR", the delivered payroll reference base, used through a per-user copy like every "VR" base;
// "DB_D_PAIE", the payroll base of one year of the open dossier), their opening and closing, and the current
// payroll year. The payroll features themselves live with their subsystem.
//
// Guarantees: one instance per process, created on first use, freed by LibererDataModuleBDDPaie; main thread
// only. The dossier base is opened through the guarded opening with the version check, so the update of an
// older base runs while it opens and its steps reach it under "DB_D_PAIE". A failed opening drops the
// payslip recomputation queue of the temporary database, whose rows belonged to the base that did not open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TKELDataBase;

class TDataModuleBDDPaie {
public:
  TDataModuleBDDPaie();
  ~TDataModuleBDDPaie();
  TDataModuleBDDPaie(const TDataModuleBDDPaie&) = delete;
  TDataModuleBDDPaie& operator=(const TDataModuleBDDPaie&) = delete;

  TKELDataBase& DatabaseC_PAIE() const;
  TKELDataBase& DatabaseC_PAIEVR() const;
  TKELDataBase& DatabaseD_PAIE() const;

  // The payroll year of the base being opened or open ("D_PAIE" + year + ".MDB"); set before OuvrirDossier.
  int32_t FMillesime = 0;

  // Connects "C_PAIE.MDB" and "C_PAIEVR.MDB" of the commons folder (each updated to its script's version).
  // The layer's errors propagate ("Fichier "%s" absent !" ...).
  void OuvrirCommun();
  // Closes both; the per-user copy of the reference base stays for the next opening.
  void FermerCommun();
  // Opens "D_PAIE<FMillesime>.MDB" in the folder of the open firm's dossier CodeDossier (made from the
  // template "D_PAIE.MDB" of the Base folder when missing) through InitBDDDossier, updated when Script.
  // False when it did not open (the recomputation queue is then dropped); with LeverErreurSiPasOuvert,
  // EGestion "Impossible d'ouvrir le dossier !" instead. EGestion "Millesime de "Paie" non indiqué !
  // Ouverture du dossier impossible !" when no year is set.
  bool OuvrirDossier(const std::string& CodeDossier, bool Script, bool VerifierReparerCompacterSiBesoin,
                     bool LeverErreurSiPasOuvert = false);
  // Nothing when no payroll base is connected.
  void FermerDossier();

private:
  struct TDonnees;
  std::unique_ptr<TDonnees> D;
};

// The module of the process, created on first call.
TDataModuleBDDPaie& DataModuleBDDPaie();
// Closes what the module holds and frees it; the next call creates it anew.
void LibererDataModuleBDDPaie();

// The payroll year of the module (0 before any is set).
int32_t MillesimePaie();
// The highest year among the "D_PAIE<year>.MDB" files (letter case ignored) of the folder NomRepertoire under
// the dossiers' root folder; 0 when there is none.
int32_t DernierMillesimePaie(const std::string& NomRepertoire);
// The same in the folder Repertoire, given whole.
int32_t DernierMillesimePaieDansRepertoire(const std::string& Repertoire);
// First and last day of a payroll period of the current payroll year, the shift of the open payroll base
// (PAR_PAIE_DECAL) counted; unshifted when no payroll base is open.
void DatesPeriodePaie(int32_t Periode, TDateTime& Debut, TDateTime& Fin);
// First day of period 1 and last day of period 12 of the payroll year Annee, with the same shift.
void DatesAnneePaie(int32_t Annee, TDateTime& Debut, TDateTime& Fin);

}  // namespace kel
