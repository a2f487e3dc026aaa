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
#include <functional>
#include <memory>
#include <string>

#include "foundation/KELTypes.h"

namespace kel {

class TAttente;
class TKELDataBase;

// The payroll databases: the delivered base, the firm's base, the dossier's years N-4 to N-1, N and N+1.
enum class TBasePaie { bpCPaieVR, bpCPaie, bpDPaieNM4, bpDPaieNM3, bpDPaieNM2, bpDPaieNM1, bpDPaie, bpDPaieNP1 };

class TDataModuleBDDPaie {
public:
  TDataModuleBDDPaie();
  ~TDataModuleBDDPaie();
  TDataModuleBDDPaie(const TDataModuleBDDPaie&) = delete;
  TDataModuleBDDPaie& operator=(const TDataModuleBDDPaie&) = delete;

  TKELDataBase& DatabaseC_PAIE() const;
  TKELDataBase& DatabaseC_PAIEVR() const;
  TKELDataBase& DatabaseD_PAIE() const;
  // The following year's base ("DB_D_PAIE_NP1"), connected by OuvrirDossier when its file exists.
  TKELDataBase& DatabaseD_PAIE_NP1() const;
  // The base of year N - N ("DB_D_PAIE_NM1" .. "DB_D_PAIE_NM4"), connected by OuvrirDossier when its file
  // exists; EGestion "Base de données "DB_D_PAIE_NM%d" introuvable !" for N outside 1 to 4.
  TKELDataBase& ObtenirDataBaseNM(int32_t N) const;
  // Whether Base names one of the dossier's payroll bases (year N, N-1 .. N-4, N+1) and it is connected.
  bool BaseDPaieConnecte(const std::string& Base) const;
  // VER_NUM of the base's version table; -1 when it is not connected.
  int32_t ObtenirVersionBase(TBasePaie Base) const;

  // The payroll year of the base being opened or open ("D_PAIE" + year + ".MDB"); set before OuvrirDossier.
  int32_t FMillesime = 0;

  // Connects "C_PAIE.MDB" and "C_PAIEVR.MDB" of the commons folder (each updated to its script's version),
  // then, under the commons' update lock ("C_PAIE.MAJ", "C_PAIE.UTL"), brings the firm's fund parameters up
  // to the delivered ones (MettreAJourParametresCaisses) and, with ExecuterMaj, runs the payroll parameter
  // update (TMajPaie, its report shown). A lock another process holds ends the program (its message shown);
  // a lock left by a run cut short is removed and this opening updates nothing. The layer's errors
  // propagate ("Fichier "%s" absent !" ...). A caller that shows a wait window hands it and the opening runs
  // in it; without one the module shows its own ("Ouverture des communs (Paylora)...").
  void OuvrirCommun(TAttente* AttenteOuverture = nullptr);
  // Whether the commons' opening runs the payroll parameter update; true from the module's creation.
  bool ExecuterMaj = true;
  // The firm's fund types, fund lines, DUCS labels and fund variables brought to the delivered fund version
  // (VER_CAI_NUM of VERSION_CAISSE in the delivered base), when the firm's is lower: new delivered rows are
  // added; a firm row of version 0 equal to the delivered one takes its version, one that differs is the
  // firm's own change and stays; a row of an older version is overwritten; a versioned row the delivered
  // base no longer has is deleted (fund lines: only those of a "#" fund). One write block: a failure leaves
  // the firm's base as it was, its version included.
  void MettreAJourParametresCaisses();
  // Closes both; the per-user copy of the reference base stays for the next opening.
  void FermerCommun();
  // Opens "D_PAIE<FMillesime>.MDB" in the payroll folder (RepPaie) of the open firm's dossier CodeDossier (made from the
  // template "D_PAIE.MDB" of the Base folder when missing) through InitBDDDossier, updated when Script.
  // The base is linked to its dossier on its first opening (PAR_CABDOS), then checked with the dossier's
  // password; in the accounting program a base older than its script is refused ("Récupération impossible !
  // ..."); either refusal closes it again and answers false. The dossier's record gets the payroll application.
  // False when it did not open (the recomputation queue is then dropped); with LeverErreurSiPasOuvert,
  // EGestion "Impossible d'ouvrir le dossier !" instead. EGestion "Millesime de "Paie" non indiqué !
  // Ouverture du dossier impossible !" when no year is set.
  bool OuvrirDossier(const std::string& CodeDossier, bool Script, bool VerifierReparerCompacterSiBesoin,
                     bool LeverErreurSiPasOuvert = false);
  // Closes the year's base and its neighbours, the year back to 0; nothing when no payroll base is connected.
  void FermerDossier();

  // The dossier's current period: the first of 1 to 12 (13 with AppelISolda, the web payroll's calls) not
  // marked "F" or "V" in ETA_AVANC of the dossier's establishment ("#DOS" or the dossier's code), or of the
  // first establishment when neither exists; the last one when every earlier one is done.
  int32_t TrouverPeriodeEnCoursDossier(bool AppelISolda) const;
  // The establishment code the dossier's own settings are stored under: "#DOS" when the dossier code is
  // longer than 4 characters or the payroll base has a "#DOS" establishment, else the dossier code. Read
  // once, kept until ReinitialiserEtaCodeDossierEnCours or the next opening.
  const std::string& EtaCodeDossierEnCours();
  void ReinitialiserEtaCodeDossierEnCours();
  // The alias of the base that holds the grid: "DB_C_PAIE" when the firm's GRILLE has it, else "DB_C_PAIEVR".
  std::string TrouverBDDGrille(const std::string& GriCode) const;

private:
  void OuvrirCommunAvecAttente(TAttente& Attente);
  struct TDonnees;
  std::unique_ptr<TDonnees> D;
};

// The commons' update lock: runs Travail under the lock of the base CheminBase and says whether it ran.
// Installed by the update runner at start-up; without it the update runs unlocked.
using TVerrouMajCommunPaie = std::function<bool(const std::string& CheminBase, const std::function<void()>& Travail)>;
void DefinirVerrouMajCommunPaie(TVerrouMajCommunPaie Verrou);

// The module of the process, created on first call.
TDataModuleBDDPaie& DataModuleBDDPaie();
// Closes what the module holds and frees it; the next call creates it anew.
void LibererDataModuleBDDPaie();

// "D_PAIE<Annee>.MDB" in the payroll folder (RepPaie) of the open firm's dossier CodeDossier (letter case of an
// existing file kept); empty while the configuration names no payroll folder.
std::string FichierPaieDossier(const std::string& CodeDossier, int32_t Annee);
// The payroll year of the module (0 before any is set).
int32_t MillesimePaie();
// The highest year among the "D_PAIE<year>.MDB" files (letter case ignored) of the folder NomRepertoire under
// the payroll folder (RepPaie); 0 when there is none.
int32_t DernierMillesimePaie(const std::string& NomRepertoire);
// The same in the folder Repertoire, given whole.
int32_t DernierMillesimePaieDansRepertoire(const std::string& Repertoire);
// First and last day of a payroll period of the current payroll year, the shift of the open payroll base
// (PAR_PAIE_DECAL) counted; unshifted when no payroll base is open.
void DatesPeriodePaie(int32_t Periode, TDateTime& Debut, TDateTime& Fin);
// First day of period 1 and last day of period 12 of the payroll year Annee, with the same shift.
void DatesAnneePaie(int32_t Annee, TDateTime& Debut, TDateTime& Fin);

}  // namespace kel
