// The current context: which firm, dossier, collaborator and exercise every feature works on, asked through
// free functions rather than by reaching into the data modules.
//
// The functions keep no state of their own: each call reads the value where it lives at that moment (the
// firm and dossier records and the collaborator held by the commons data module, the settings of the
// start-up configuration, the dossier's PARAMETRE table lent by the accounting data module). A dossier is
// open exactly when the held dossier record has a code.
//
// The accounting data module lends its tables through DefinirTablesDossier while a dossier is open; a
// getter of PARAMETRE fails as the data layer fails on a closed table when the table is not lent or is
// closed, except DateBlocageEntreprise (0).
//
// Main thread only, like the records they read; nothing is locked.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELDateHeure.h"
#include "foundation/KELTypes.h"
#include "foundation/log/EGestion.h"

namespace kel {

class TMemTable;

// Exercises N .. N-4, or the revision situation followed by exercises. TPeriode (KELDateHeure.h): Deb and
// Fin both included, (0, 0) for no period.
using TPeriodes = std::array<TPeriode, 5>;

// ---- What the accounting data module lends ------------------------------------------------------------------
// Tables of the open dossier and of the accounting commons; null while not open. The module keeps
// CABINET_PARAMETRE on the open firm's row (it filters the table on the firm).
struct TTablesDossier {
  TMemTable* PARAMETRE = nullptr;
  TMemTable* CABINET_PARAMETRE = nullptr;
  TMemTable* JOURNAL = nullptr;  // searched by key: its current index is JNL_CODE
};
void DefinirTablesDossier(const TTablesDossier& Tables);
const TTablesDossier& TablesDossier();
// The lent table itself when it is open; EDatabaseError, as on a closed dataset, otherwise.
TMemTable& TableContexte(TMemTable* Table);

// Whether document management puts the firm code into the dossier folders for this firm and dossier
// (ForcerCodeCabinetGED of the dossier settings readers, ReglagesDossier.h, when none is set).
void DefinirForcerCodeCabinetGED(std::function<bool(const std::string& CodeCab, const std::string& CodeDos)> Fonction);

// ---- Identity of the open firm, dossier and collaborator --------------------------------------------------------
std::string CodeDossierEnCours();
bool DossierOuvert();
std::string CodeCabinetEnCours();
bool CabinetOuvert();
std::string RaisonSocialeCabinet();
std::string CodeCollaborateur();
std::string PlanReferenceDossier();
// DOS_IMP; '\0' when no dossier is open.
char ImpositionDossier();
std::string RegimeFiscalDossier();
std::string RegimeDossier();
bool EstFilialeGroupe();
bool EstFilialeIntegree();
bool EstMereGroupe();
bool EstMereIntegree();
bool EstMereGroupeTypeAU();
// Title and name (and first name of a natural person), trimmed; empty when no dossier is open.
std::string NomDossier();
std::string NomCompletDossier();
std::string TitreDossier();
// NomDossier's composition from the commons DOSSIER row (CodeCab, CodeDos); empty when there is no row.
std::string NomDossierCode(const std::string& CodeCab, const std::string& CodeDos);
// ADR_CODE when set, else the dossier's folder name when document management forces the firm code, else
// the dossier code.
std::string IdentifiantDossierGED();
// The dossier's address (the payroll one for a payroll program when set) / the firm's, from the commons
// rows; empty when no dossier is open. EGestion "Dossier "%s" non trouvé !" / "Cabinet "%s" non trouvé !"
// when the row is missing.
std::string EmailDossier();
std::string EmailCabinet();
// "FR" + the key on two digits + Siren; Cle 0: the key is computed, "00" for an invalid SIREN.
std::string NumeroTVAIntracom(const std::string& Siren, int32_t Cle);
// Nine digits whose Luhn sum is a multiple of 10.
bool SirenValide(const std::string& S);

// ---- Folders ----------------------------------------------------------------------------------------------
// The firm and dossier codes joined directly when the firm code is one character, else with a blank.
std::string NomRepertoireDossier(const std::string& CodeCab, const std::string& CodeDos);
std::string RepertoireDossierEnCours();
// RepCompta/<folder of the open dossier>, "%AppData%" replaced by the per-user data folder.
std::string RepDossierCompta();
// RepPaie/<folder of the dossier>, the open one when both codes are empty; one code alone raises EGestion.
// The dossier's payroll folder; EGestion "Le répertoire des dossiers de paie n'est pas renseigné dans la
// configuration !" while the firm's payroll folder is empty.
std::string RepDossierPaie(const std::string& CodeCab = std::string(), const std::string& CodeDos = std::string());
std::string CheminBaseTemp();

// ---- Exercise calendar (0: no date) ---------------------------------------------------------------------
TDateTime DebutExercice();
TDateTime FinExercice();
// The years from the exercise's start year to its end year, then the next one.
std::vector<int32_t> AnneesExerciceEtSuivante();
// i = 0: exercise N; 1 .. 9: N-i from PARAMETRE; any other i: 0.
TDateTime DebutExerciceNMoins(int32_t i);
TDateTime FinExerciceNMoins(int32_t i);
// Exercise N+n computed from N (n = 0: N; negative n by the same formulas).
TDateTime DebutExerciceNPlus(int32_t n);
TDateTime FinExerciceNPlus(int32_t n);
// 0 for a date from the start of N on (later dates included), i for exercise N-i, -1 for 0 or no exercise.
int32_t IndiceExerciceDate(TDateTime D);
void RemplirPeriodesExercices(TPeriodes& P);
void RemplirPeriodesRevision(TPeriodes& P);
// 0 exercise N, 1 a situation of N, 2 another period, 3 a situation of N-i, 4 exercise N-i, 5 an earlier
// period matching no exercise, 6 a period starting the day after N.
int32_t NaturePeriode(const TPeriode& P);
// PARAMETRE with "PAR", or the commons DOSSIER table with "DOS" (callers build column names on it).
TMemTable* TableDatesExercice(bool DuDossier, std::string& Prefixe);
// Last day of the month of the latest archive of DB_D_COMPTA, or of the month before N when N starts later.
TDateTime DateFinDerniereArchive();

// The date services, with the arguments in the context's order.
inline TDateTime DatePlusNJour(int32_t n, TDateTime D) { return KELDateHeure::DatePlusNJour(D, n); }
inline TDateTime DatePlusNMois(int32_t n, TDateTime D) { return KELDateHeure::DatePlusNMois(D, n); }
inline TDateTime DatePlusNAnnee(int32_t n, TDateTime D) { return KELDateHeure::DatePlusNAnnee(D, n); }
inline TDateTime DatePlusUnAn(bool JourInclu, TDateTime D) { return KELDateHeure::DatePlusUnAn(D, JourInclu); }
// 30/360 days from Deb to Fin, both included.
inline int32_t NbJoursEntre(TDateTime Fin, TDateTime Deb) { return KELDateHeure::NbJours(Deb, Fin); }
// Months of the period D1 .. D2.
inline int32_t NbMoisEntre(TDateTime D2, TDateTime D1) { return KELDateHeure::NbMoisPeriode(D1, D2); }

// ---- Currency of the exercises ------------------------------------------------------------------------------
char MonnaieDossier();
// An empty stored letter gives the dossier's currency.
char MonnaieExercice(int32_t i);
char MonnaieExerciceDate(TDateTime D);

// ---- Revision, locks and definitive editions ------------------------------------------------------------------
TDateTime DateRevision();
std::string JournalRevision();
TDateTime DateEditionDefinitive();
TDateTime DateBlocageEntreprise();
// The process works with the web management service's link: false at start-up, set by the program that runs
// the link.
bool LiaisonJafoActive();
void DefinirLiaisonJafoActive(bool Active);
bool BlocageEntrepriseActif();
bool EstSituationIntermediaire();
bool RevisionApresFinExercice();
std::string LibellePeriodeTraitement();
// False, after a warning, when the revision date or journal is missing or the date is not after the start
// of N.
bool VerifierParametresRevision();
// False when the dossier is locked for accounting (Compta) or payroll; the warning when Afficher.
bool VerifierDossierNonBloque(bool Compta, bool Afficher);

}  // namespace kel
