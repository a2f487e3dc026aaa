// Subscriptions and spreadings of charges and products ("Abonnements et répartitions"), without windows: the
// records (ABO_REPART), their schedule of due dates (ABO_REPART_DET) with the amount of each, the entry template of
// a due date (ABO_REPART_MASQUE), the labels of the generated entries, and the rules that rebuild a schedule. The
// entry form, the template window, the recap and the prints call these routines; the generation of the entries
// is in AboRepartGeneration.h, the prints' work tables in AboRepartEditions.h.
//
// A subscription (type 0) books the same amount before VAT at every period between its start and its optional
// end; a spreading (type 1) splits one global amount into equal quote-parts over the periods between its start
// and its compulsory end, through the accounts 4886 (charges) and 4887 (products).
//
// Everything reads and writes the open dossier: the tables live in "DB_D_REVISION", the entries in "DB_D_COMPTA".
// Values from the data or the user reach SQL as parameters or literals of the data layer. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

// AR_TYPE.
enum TTypeAboRepart : int32_t { tarAbonnement = 0, tarRepartition = 1 };
// AR_PERIODICITE: 0 "Mensuelle", 1 "Bimestrielle", 2 "Trimestrielle", 3 "Semestrielle", 4 "Annuelle".
enum TPeriodiciteAbo : int32_t { tpaMensuelle = 0, tpaBimestrielle = 1, tpaTrimestrielle = 2, tpaSemestrielle = 3, tpaAnnuelle = 4 };

// One row of ABO_REPART. Fin 0: no end date (subscriptions only). Jour: "" or blank = last day of the month.
struct TFicheAboRepart {
  std::string Code, Lib, Tiers;
  int32_t Type = tarAbonnement;
  Currency Montant;
  TDateTime Deb = 0, Fin = 0;
  int32_t Periodicite = tpaMensuelle;
  std::string Jnl, Jour, LibEcr;
  bool PerLib = false;
  int32_t DaaId = -1;
  std::string Commentaire;
};

// One due-date line of ABO_REPART_DET. EcrCode 0: no entry.
struct TEcheanceAbo {
  int32_t ArdCode = 0;
  std::string ArCode;
  TDateTime Date = 0;
  Currency Montant;
  int32_t EcrCode = 0;
};

// One template line of ABO_REPART_MASQUE. Subscription: CptDeb the charge (6...) or product (7...) account and
// CodeTva its VAT code; spreading: CptDeb debited and CptCre credited, no VAT code.
struct TLigneMasqueAbo {
  int32_t ArmCode = 0;
  int32_t ArdCode = 0;
  std::string CptDeb, CptCre, CodeTva;
  Currency Montant;
  // Empty accounts and VAT code with an amount of 0.
  bool Vide() const;
};

// ---- Schedule arithmetic (no data read) ---------------------------------------------------------------------
// Months per period of a periodicity: 1, 2, 3, 6, 12 (monthly for any other value).
int32_t PasPeriodicite(int32_t Periodicite);
// Number of periods of a record: 24 months when Fin is 0, else the months of Deb..Fin (30/360, rounded); a
// monthly record has as many periods as months, another one months / step rounded up.
int32_t NombrePeriodes(int32_t Periodicite, TDateTime Deb, TDateTime Fin);
// Due date of period k (from 1): the month that ends the k-th period counted from the start month, on the day
// Jour (lowered to the month's length) or, Jour blank or 0, on the last day of that month.
TDateTime RecompositionDate(int32_t Periodicite, int32_t k, const std::string& Jour, TDateTime Deb);
// " - 03/2024", " - 02-03/2024", " - TR1/2024", " - SEM1/2024" or " - 2024" for the due date's period.
std::string SuffixePeriode(int32_t Periodicite, TDateTime Date);
// Label of the entry of a due date: LibEcr (Lib when LibEcr is empty), with the period suffix when PerLib.
std::string GestionLibelle(TDateTime Date, const std::string& Lib, const std::string& LibEcr, int32_t Periodicite,
                           bool PerLib);
// Reference of the entry of a due date: code + "_" + yyyymmdd.
std::string ReferenceEcheance(const std::string& ArCode, TDateTime Date);
// The due dates a record's schedule is made of, with their amounts, as AttenteCreationDetailSurTraitement
// stores them: periods before Deb, after Fin (after the end of N+1 without Fin) are left out; those before the
// start of N count in the quote-part of a spreading but get no line. The last line of a spreading carries the
// rounding remainder. Reads the exercise dates and the amount decimals of the open dossier. Progression receives
// "Mise à jour des informations pour le %s" for each period counted.
std::vector<TEcheanceAbo> CalculerEcheances(const TFicheAboRepart& Fiche,
                                            const std::function<void(const std::string&)>& Progression = {});

// ---- The record and its snapshot ------------------------------------------------------------------------------
// What the entry form compares a record with (EnregAboRepart): the data that drive the schedule.
struct TEnregAboRepart {
  Currency Montant;
  TDateTime DateDeb = 0, DateFin = 0;
  int32_t TypeAboRepart = 0, Periodicite = 0;
  std::string Jour, LibEcr, CptTiers;
  bool PerDansLib = false;
};
TEnregAboRepart MemoriserEnreg(const TFicheAboRepart& Fiche);
// The schedule data changed: amount, start, end, type, periodicity, day or first letter of the third party.
bool CalculModifie(const TEnregAboRepart& Enreg, const TFicheAboRepart& Fiche);
// The record was begun or ended before N (the snapshot's dates) and its amount, type, periodicity, day, start or
// end changed.
bool ModifiePortantSurNX(const TEnregAboRepart& Enreg, const TFicheAboRepart& Fiche);
// Closed on a past exercise: an end date before the start of N (nothing of it may change).
bool FicheCloturee(const TFicheAboRepart& Fiche);

// ---- Checks of a record before it is posted (in the entry form's order) ---------------------------------------------
// The field a failed check puts the focus on.
enum TChampAboRepart : int32_t { cfaAucun = 0, cfaLib, cfaTiers, cfaMontant, cfaDeb, cfaFin, cfaJnl, cfaJour };
// The outcome of ControlerFiche. Erreur: Message is the warning to show. TiersAbsent: the third party is not in
// COMPTE (the form appends it and opens the account window, whose answer decides).
// JournalAbsent: the question "Ce journal n'existe pas. Souhaitez-vous le créer ?" (yes: CreerJournal). QuestionJour:
// the question "Le jour de passage d'écriture indiqué est supérieur au jour de fin, êtes-vous sûr ?". After a
// window or a Yes, the form checks again (JourConfirme true once the day was confirmed).
enum TIssueControleAbo : int32_t { icaOk = 0, icaErreur, icaTiersAbsent, icaJournalAbsent, icaQuestionJour };
struct TControleFicheAbo {
  TIssueControleAbo Issue = icaOk;
  TChampAboRepart Champ = cfaAucun;
  std::string Message;
};
// Checks the record as typed against its snapshot: label, third party, amount, start (before N or after N+1 only
// when changed: an unchanged one skips the checks of the end, journal and day), the end not before the start, the
// month-long span, the end's bound (end of N+5), the spreading's end, the journal (nature 0 or 5 refused), the
// day 0 to 31 and, when the day changed, its question against the end's day. Fiche.Tiers is taken trimmed.
TControleFicheAbo ControlerFiche(const TFicheAboRepart& Fiche, const TEnregAboRepart& Enreg, bool JourConfirme = false);
// The third party's step and the journal's step of ControlerFiche alone, as the entry form checks each field when it
// is left.
TControleFicheAbo ControlerTiers(const std::string& Tiers);
TControleFicheAbo ControlerJournal(const std::string& Jnl);
// Appends the journal (JNL_LIB "Journal :" + code, nature 4, type "B") and refreshes the journals.
void CreerJournal(const std::string& Code);
// The dossier has a VAT code other than "NON_AFFECTE".
bool DossierAvecCodeTVA();
// A subscription can be chosen: the VAT regime is "NI", or the dossier has a VAT code (else only spreadings).
bool AbonnementPossible();

// ---- Data of the records ------------------------------------------------------------------------------------------
// The routines of the entry form that do not need a window. Every method reads or writes the open dossier.
class TAboRepart {
public:
  // The record of that code; false when there is none.
  static bool LireFiche(const std::string& Code, TFicheAboRepart& Fiche);
  // Inserts the record, or updates the row of its code. AR_LIB_ECR takes AR_LIB when left blank. EGestion
  // "Le code doit être renseigné !" for a blank code.
  static void EcrireFiche(const TFicheAboRepart& Fiche);
  // Every record, in code order; Type -1: both kinds.
  static std::vector<TFicheAboRepart> LireFiches(int32_t Type = -1);
  // The due-date lines of a record in due-date order.
  static std::vector<TEcheanceAbo> LireEcheances(const std::string& Code);
  // One due-date line; false when it does not exist.
  static bool LireEcheance(int32_t ArdCode, TEcheanceAbo& Echeance);
  // Sets the amount of one due-date line.
  static void EcrireMontantEcheance(int32_t ArdCode, Currency Montant);

  // Rebuilds the schedule of the record (as stored): deletes the generated entries of its lines (through the
  // entry deletion and its checks), its masks and lines, then creates its lines afresh (CalculerEcheances). EGestion,
  // nothing deleted, when one of its entries is validated; EGestion when the deletion refuses an entry (the lines
  // stay).
  // Progression receives "Mise à jour des informations pour le %s" for each period counted. The number of lines
  // created.
  static int32_t AttenteCreationDetailSurTraitement(const std::string& Code,
                                                    const std::function<void(const std::string&)>& Progression = {});
  // Every line of any record whose ECR_CODE names no entry of the accounting database gets 0. The number reset.
  static int32_t RemettreAZeroLiensEcritures();
  // The template lines of the whole table that are blank (Vide) are deleted.
  static void SupprimerMasquesVides();
  // Deletes the record with its lines and their masks (the entries stay in the books).
  static void SupprimerFiche(const std::string& Code);
  // The entries the record's lines name (ECR_CODE not 0), in due-date order; the recap offers to delete them with
  // the record.
  static std::vector<int32_t> EcrituresLiees(const std::string& Code);
  // One of those entries is validated (ECR_DATE_VAL set): the record may not be deleted.
  static bool EcritureLieeValidee(const std::string& Code);

  // ---- Entry state of the lines (the entry form's "Suivi de la comptabilisation") ----
  // The latest due date of the record that has an entry; 0 when none.
  static TDateTime DerniereEcheanceGeneree(const std::string& Code);
  // The state of one line as the entry form shows it.
  struct TEtatLigne {
    int32_t ArdCode = 0;
    std::string Lib;          // label of the first line of its entry, or GestionLibelle when it has none
    TDateTime DateGen = 0;    // ECR_DATE_SAI of its entry
    std::string CollabGen;    // ECR_COL_SAI of its entry
    bool SaisieImpossible = false;  // frozen: generated, or before the latest generated due date
    bool LigneValidee = false;
    bool AvecEcriture = false;  // its label is its entry's
  };
  // The states of the record's lines in due-date order; PerLib is the entry form's current tick of the period in
  // the label (for the lines without an entry).
  static std::vector<TEtatLigne> EtatsLignes(const std::string& Code, bool PerLib);
  // 0 when no entry of the record's lines is locked; else, for the first locked one: 1 validated, 2 blocked by a
  // collaborator, 3 its journal blocked at its date, 4 one of its accounts supervised. EcrituresSaisies: some line
  // has an entry.
  static int32_t EtatEcrituresAbo(const std::string& Code, bool& EcrituresSaisies);
  // The message of a non-zero EtatEcrituresAbo ("Modification impossible, ..."), empty for 0.
  static std::string MessageEtatEcritures(int32_t Etat);
  // Deletes every generated entry of the record (entry deletion with its checks; a validated one stays) and sets
  // ECR_CODE 0 on its lines whose entry is gone. False when an entry stays.
  static bool SupprimerEcrituresFiche(const std::string& Code);

  // ---- Entry templates ----
  // The template lines of a due date in ARM_CODE order.
  static std::vector<TLigneMasqueAbo> LireMasque(int32_t ArdCode);
  // Appends a template line to the due date (its ARM_CODE the next free one); its ARM_CODE.
  static int32_t AjouterLigneMasque(const TLigneMasqueAbo& Ligne);
  // Rewrites the accounts, VAT code and amount of the template line of that ARM_CODE.
  static void ModifierLigneMasque(const TLigneMasqueAbo& Ligne);
  static void SupprimerLigneMasque(int32_t ArmCode);
  // SUM(ARM_MONTANT) of the due date's template.
  static Currency CalculerTotal(int32_t ArdCode);
  // The first due date of the record when it has no template line (ParametrerPremiereEcheance opens the window
  // on it); 0 when it has one or the record has no line.
  static int32_t PremiereEcheanceSansMasque(const std::string& Code);
  // Copies the template of ArdCode to every following due date of its record, in one write block: a
  // subscription's later lines take the source line's amount, a spreading's keep their own; the last template
  // line of each copy takes what makes the copy add up to its line.
  static void AppliquerMasqueSuivantes(int32_t ArdCode);
};

}  // namespace kel
