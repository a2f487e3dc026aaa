// The payroll helpers shared by the payroll data module and the update steps of the payroll bases: the
// payroll year of a base from its file name and the previous year's file, the periods of a payroll year
// (shifted or not), the current period of an establishment, the movable public holidays, the families of a
// rubric, the writer of payroll variables and the payslip recomputation queue of the temporary database.
//
// Everything here works on an alias given by the caller (or the module's own, as said), keeps no state and
// runs on the caller's thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/FormatSettings.h"
#include "foundation/KELTypes.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELException.h"

namespace kel {

class TKELQuery;

// ---- Years and periods ----------------------------------------------------------------------------------
// The integer formed by the four characters that precede the first "." of the file name of Fichier
// ("D_PAIE2019.MDB" gives 2019). EConvertError when they are not a number, before anything is written.
int32_t MillesimeFichierPaie(const std::string& Fichier);
// The previous year's file: the same folder, every occurrence of the year in the name replaced by the year
// minus one ("D_PAIE2016.MDB" gives "D_PAIE2015.MDB").
std::string FichierPaieAnneePrecedente(const std::string& Fichier);

// Year and month of a period: unshifted (Annee, Periode); shifted, period 1 is December of Annee - 1 and
// period p the month p - 1 of Annee.
void AnneeMoisPeriode(int32_t Periode, int32_t Annee, bool Decale, int32_t& AnneeMois, int32_t& Mois);
// The period of a month: the month, or in a shifted year the month plus one, December giving 1.
int32_t PeriodeDuMois(int32_t Mois, bool Decale);
// First and last day of a period of a payroll year.
void DatesPeriode(int32_t Periode, int32_t Annee, bool Decale, TDateTime& Debut, TDateTime& Fin);
// The first and the last period (1 to 12) an activity covers in the payroll year, -1 when it falls outside:
// a zero Sortie means no end.
void PeriodesActivite(TDateTime Sortie, TDateTime Entree, int32_t Annee, bool Decale, int32_t& Premiere,
                      int32_t& Derniere);

// The current payroll period given the progress marks (one letter per period): the period after the last
// one marked "F" or "V", 1 when none is, 0 after December.
int32_t PeriodeEnCours(const std::string& Avancement);
// The last period (1 to 12) the establishment of the payroll base of Alias has marked "F" or "V", 0 when none;
// EGestion "Etablissement "%s" non trouvé !" when it does not exist.
int32_t DernierePeriodeCloturee(const std::string& EtaCode, const std::string& Alias = "DB_D_PAIE");
// The period after it, 0 once December is done; the same error.
int32_t PeriodeEnCoursEtablissement(const std::string& EtaCode, const std::string& Alias = "DB_D_PAIE");

// PAR_PAIE_DECAL of the first row of the parameter table of the base of Alias (false without row).
bool PaieDecalee(const std::string& Alias);

// ---- Public holidays ------------------------------------------------------------------------------------
KEL_CLASSE_EXCEPTION(EGestJourFerie, EGestion);

// The public holidays of payroll: the standard list (JOUR_FERIE of the delivered base, "S"), the firm's
// ("DB_C_PAIE", "P") and the dossier's ("DB_D_PAIE", "D", while loaded). A holiday of year 0 falls on its day
// every year. The Easter-based dates need no instance.
// The sources of the holidays: the delivered list, the firm's, the dossier's.
enum TSourceJF { sjfStandard, sjfPerso, sjfDossier };
// A view shows the holidays of one source; vjfAucune: every holiday, and no editing.
enum TVueJF { vjfAucune, vjfStandard, vjfPerso, vjfDossier };
struct TInfosJourFerie {
  TDateTime DateJour = 0;
  std::string Libelle;
  bool Actif = false, Repete = false;
  TSourceJF Source = sjfStandard;
};

class TGestJourFerie {
public:
  static TDateTime ObtenirDatePaques(int32_t Annee);
  static TDateTime ObtenirDateVendrediSaint(int32_t Annee);
  static TDateTime ObtenirDateLundiPaques(int32_t Annee);
  static TDateTime ObtenirDateJeudiAscension(int32_t Annee);
  static TDateTime ObtenirDateLundiPentecote(int32_t Annee);

  // Loads the standard and the firm's lists (the payroll commons open), adds to the standard list the
  // Easter Monday, Whit Monday and Ascension Thursday of AnneeEnCours - 2 to AnneeEnCours + 1 it lacks, and
  // deletes its dated holidays of AnneeEnCours - 5 and before. AnneeEnCours 0: the current year. A failure
  // of the movable holidays is reported, not raised.
  explicit TGestJourFerie(int32_t AnneeEnCours = 0);
  int32_t AnneeEnCours() const { return FAnneeEnCours; }
  void ChargerListeDossier();
  void DechargerListeDossier();
  bool ListeDossierChargee() const { return FDossierCharge; }
  void RafraichirListe();
  // The first holiday of the day in the dossier's, the firm's, then the standard list (its own year, then
  // year 0): its activity and label. With EstAlsaceMoselle, Good Friday and 26 December are holidays.
  // EGestJourFerie while the dossier's list is not loaded.
  bool EstFerie(TDateTime DateJour, std::string& Libelle, bool EstAlsaceMoselle) const;
  bool EstFerie(TDateTime DateJour, bool EstAlsaceMoselle) const;

  // ---- Browsing and editing one source through a view ----
  // Switching goes to the view's first holiday (ApresDefilementListe not called). EGestJourFerie for the
  // dossier's view while its list is not loaded.
  TVueJF Vue() const { return FVue; }
  void SetVue(TVueJF Vue);
  // EGestJourFerie without a view.
  TSourceJF SourceVue() const;
  bool PossedeDesEnregs() const;
  // The view's first holiday, the next one (in year, month, day order); each then calls ApresDefilementListe.
  void Premier();
  void Suivant();
  bool FinVue() const { return !FCourant.has_value(); }
  // The current holiday of the view (its date in AnneeEnCours when repeated every year); 0, empty or false on an
  // empty view; EGestJourFerie without a view.
  TDateTime DateJour() const;
  std::string DateJourTexte() const;
  std::string Libelle() const;
  bool Actif() const;
  bool Repete() const;
  TInfosJourFerie JourEnCours() const;
  // Writes the holiday into the view's source (its list and its table): an existing one of that day (dated, else
  // repeated) only when the user confirms (false otherwise). Repete stores year 0; the standard table keeps no
  // activity. EGestJourFerie without a view.
  bool ValiderJour(TDateTime DateJour, const std::string& Libelle, bool Repete, bool Actif);
  // Deletes the current holiday of the view once the user confirms; an empty view says so and gives false.
  // EGestJourFerie without a view, or when its table no longer holds it.
  bool SupprimerJour();
  std::function<void()> ApresDefilementListe;
  std::function<void(const TInfosJourFerie&)> ApresValidation;
  std::function<void(int32_t Annee, int32_t Mois, int32_t Jour)> ApresSuppression;

private:
  struct TJour {
    std::string Libelle;
    bool Actif = true;
  };
  void AjouterJoursFeriesNationaux();
  // Source, year, month, day.
  std::map<std::tuple<char, int32_t, int32_t, int32_t>, TJour> FListe;
  int32_t FAnneeEnCours = 0;
  bool FDossierCharge = false;
  using TCle = std::tuple<char, int32_t, int32_t, int32_t>;
  TVueJF FVue = vjfAucune;
  std::optional<TCle> FCourant;
  char CodeVue(const char* Erreur) const;
  // The first holiday of the view from Depuis on (the first one without).
  std::optional<TCle> Chercher(std::optional<TCle> Apres) const;
};

// The shared manager of the payroll commons, null while they are closed.
TGestJourFerie* GestJourFerie();
// Replaces it (created at each commons opening) or frees it (null).
void DefinirGestJourFerie(std::unique_ptr<TGestJourFerie> Gestionnaire);

// ---- Rubric families ------------------------------------------------------------------------------------
class TParamPaie {
public:
  // Familles is a family code, "=" and a value ("TYPCAISSE=PREVOYANCE"): the rubric carries that value in
  // FAMILLE_RUBRIQUE of the delivered reference base ("DB_C_PAIEVR", which must be open).
  static bool TypeRubrique(int32_t RubCode, const std::string& Familles);
  // The rubric's families and the rubrics of the family conditions, from the shared variables-information
  // module (created on first use).
  static std::string FamillesRubrique(int32_t RubCode);
  static std::string ListeRubriques(const std::string& Familles);
};

// ---- Payroll variables ----------------------------------------------------------------------------------
// Writes the VARIABLE rows of the payroll base of its alias ("DB_D_PAIE", the open dossier's, by default).
class TGestionVariable {
public:
  explicit TGestionVariable(const std::string& Alias = "DB_D_PAIE");
  ~TGestionVariable();
  TGestionVariable(const TGestionVariable&) = delete;
  TGestionVariable& operator=(const TGestionVariable&) = delete;
  bool FSaisieRapide = false;
  // One element of the variable of the activity (ActCode not 0; its establishment is EtaCode) or of the
  // establishment EtaCode (ActCode 0), from the period to the year's end (to the period alone when Nature is
  // "T"): 0 label, 1 to 6 base, rate and amount of the employee's then the employer's part (a grid,
  // "@ORIGINE" keeping the stored one, or for 1 and 2 a rubric list, instead of the value), 11 and 12 the
  // tenth and maintenance rules ("TRUE"), 13 the memo. A value equal to the level above's (the
  // establishment's for an activity, the fund's for an establishment, read through the variables module on
  // the open dossier's base) is not stored. The later periods' rows are replaced in one write block: a
  // failure leaves them as they were. EGestion "L'établissement "%s" n'existe pas !", "Valeur numérique
  // attendu "%s"" and, unless IgnorerErreur (then false), "L'établissement "%s" est validé pour la période %d
  // !". True once written.
  bool MAJVariable(int32_t ActCode, int32_t RubCode, int32_t Periode, int32_t Element, const std::string& EtabCode,
                   const std::string& Nature, const std::string& GrilleEntree, const std::string& ValeurEntree,
                   bool IgnorerErreur, char Origine, const std::string& ListeEntree);

private:
  struct TNiveauSuperieur;
  const TNiveauSuperieur& NiveauSuperieur(const std::string& EtabCode, int32_t RubCode, int32_t ActCode, int32_t Periode);
  std::string FAlias;
  std::map<std::string, std::unique_ptr<TNiveauSuperieur>> FListeVarSup;
  std::map<std::string, std::string> FListeActEtab;
};

// ---- Payslip recomputation queue ------------------------------------------------------------------------
// The two statements that create TMP_RECALCUL in "DB_TEMP".
extern const char* const SQLCreationTMP_RECALCUL;
extern const char* const SQLIndexTMP_RECALCUL;
// Queues every row of Requete (columns BUL_CODE, BUL_PERIODE, BUL_DEB, BUL_FIN, BUL_DATE_REGL, ACT_CODE,
// ETA_CODE), from its current row on, with the year and the formula text, RUB_BORNE 0. The table is created
// when "DB_TEMP" has none (so that several producers of one run add to one list), then the temporary
// database is refreshed; each row is written when added.
void AjouterFileRecalcul(TKELQuery& Requete, int32_t Millesime, const std::string& Formule);
// The same with a formula text chosen for each row (Formule reads the query's current row).
void AjouterFileRecalcul(TKELQuery& Requete, int32_t Millesime,
                         const std::function<std::string(TKELQuery&)>& Formule);

// The fields of a line of a payroll exchange file, separated by ";", its line end left out.
std::vector<std::string> ChampsLignePaie(const std::string& Ligne);

// An amount of a payroll file as text to read with ReglagesMontantPaie(): the process's decimal separator made
// ".", the blanks (the non-breaking one too) and the thousands separator dropped ("" for an empty amount).
std::string TexteMontantPaie(const std::string& Texte);
// The process's settings with "." as the decimal separator.
TFormatSettings ReglagesMontantPaie();

}  // namespace kel
