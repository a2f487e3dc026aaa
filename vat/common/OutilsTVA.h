// The VAT toolbox every part of the system calls: the row of a VAT code valid at a date, its rate, accounts and
// form boxes; the dossier's VAT regime, form type and periodicity; the bounds of a return period; account
// classifiers by roots; the dossier's VAT options and transfer settings (PARAM_TVA of the revision bases) with
// the root lists they give; the VAT settlement entries, the per-month return lock, and two small helpers.
//
// Stateless: every routine reads the open dossier where it lives at that moment. The per-line lookups
// (LireTauxTVA, LireComptesTVA, CodeTVACompte, TypeTVACompte and the other account reads) read the accounting
// data module's cached TVA and COMPTE tables: no query per call. A TVA code is looked up under the table's
// TVA_DATE_VALIDITE index; the table's index and current row are put back before returning, also on an error.
// An account missing from the cached chart is asked of the database once more (an account written since the
// opening), so a missing account costs one query.
//
// Texts are compared exactly. Values read from data reach SQL as literals; the column names given to
// LireInfosTVA and ColonneTVAPartagee are the calling code's. RenommerCodeTVA is the only routine that writes
// the dossier (CopierTableEnMemoire writes the caller's memory table). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dossier/context/ParametresDossier.h"  // SaisieEncaissementsClients
#include "foundation/KELCodes.h"                 // EstComptePrestations
#include "foundation/KELTypes.h"
#include "vat/common/TypesTVA.h"

namespace kel {

class TKELTable;
class TMemTable;

// The row of a VAT code taken by LireInfosTVA.
struct TInfosTVA {
  std::string Code, CompteDeductible, CompteCollecte, CA3Ded, CA12Ded, CA3Col, CA12Col;
  Currency Taux;
};

// ---- VAT code lookups -----------------------------------------------------------------------------------
// The TVA row whose column Champ equals Valeur and that is valid at Date: among the rows whose
// TVA_DATE_VALIDITE is not before the date, the earliest; else the undated row. True when a row was taken
// (its columns copied into Infos); false with Infos.Taux 0 and the texts left as they were. A zero date
// raises EGestion "Erreur Informations TVA : date non renseignée !".
bool LireInfosTVA(const std::string& Champ, const std::string& Valeur, TDateTime Date, TInfosTVA& Infos);
// LireInfosTVA on TVA_CODE: the rate (0 when not found) / the accounts (empty when not found) and rate.
bool LireTauxTVA(const std::string& CodeTVA, Currency& Taux, TDateTime Date);
bool LireComptesTVA(const std::string& CodeTVA, std::string& CompteDeductible, std::string& CompteCollecte,
                    TDateTime Date, Currency& Taux);
// The collected and deductible boxes of the code on the dossier's form (CA3 columns for a CA3 dossier, the
// CA12 ones otherwise); empty when the code is not found. EGestion for a zero date.
void LireColonnesCerfa(const std::string& CodeTVA, TDateTime Date, std::string& ColonneCollectee,
                       std::string& ColonneDeductible);
// Among the rows of the code with exactly that rate: the earliest validity date not before Date, else the
// latest one (before Date), 0 without a dated row. EGestion for a zero date.
TDateTime DateValiditeTVA(const std::string& CodeTVA, Currency Taux, TDateTime Date);
// The collected (1) or deductible (2) account of the first row (table order) with that code and rate; empty
// when none. Another side raises EGestion "Seuls des comptes de TVA déductibles et collectées sont
// autorisés !" (only when a row was found).
std::string ObtenirCompteTVA(const std::string& CodeTVA, int32_t Sens, Currency Taux);
// The account's TVA_CODE / CPT_TYPE_TVA; empty when the account is not in COMPTE.
std::string CodeTVACompte(const std::string& Compte);
std::string LireTypeTVACompte(const std::string& Compte);
// The first letter of the account's CPT_TYPE_TVA; a blank when absent or empty.
char TypeTVACompte(const std::string& Compte);
// The TVA_CODE of the first TVA row (table order) whose collected or deductible account is Compte.
std::string CodeTVACompteTVA(const std::string& Compte);
// CPT_INTRA_COMM of the account; false when the account is not in COMPTE.
bool EstCompteIntraCommunautaire(const std::string& Compte);
// The code has a row in TVA (any validity).
bool ExisteCodeTVA(const std::string& CodeTVA);
// The code occurs in COMPTE, LIGNE_ECRITURE, SAISIE_HT, LIGNE_TVA_ENCAISSEMENT or LIGNE_TVA_DECAISSEMENT.
bool EstCodeTVAUtilise(const std::string& CodeTVA);
// The duplicate check of the VAT codes window: a row with the new code and exactly the new validity date
// exists (Mode 0, creation; Mode 1, modification, only when the code or the date changed); any other mode
// false.
bool CodeTVADateExiste(const std::string& NouveauCode, const std::string& AncienCode, int32_t Mode,
                       TDateTime AncienneDate, TDateTime NouvelleDate);
// Two different codes carry the same value (neither empty nor "ONI") in the column.
bool ColonneTVAPartagee(const std::string& Colonne);
// One collected (1) or deductible (2) account is carried by more than one TVA row.
bool CompteTVAPartage(int32_t Sens);
// The used (code, rate) pairs of a side (1 collected, 2 deductible, other: all), codes in order, the first 20;
// the other entries emptied.
void ChargerTauxTVA(int32_t Sens, TListeCodeTVA& Liste);
// The used codes of both sides in parallel positions (one position per TVA row, the first 20); positions not
// written keep what they held.
void ChargerCodesTVAUtilises(TListeCodeTVA& Collectee, TListeCodeTVA& Deductible);
// Position 1..20 of the pair, -1 when absent.
int32_t IndiceTauxTVA(const std::string& CodeTVA, const TListeCodeTVA& Liste, Currency Taux);
bool EstTaux10Ou20(Currency Taux);
// Rewrites the code in TVA, LIGNE_ECRITURE, COMPTE, DUS_TVA, ENC_TVA, DEC_TVA, REGUL_TVA,
// LIGNE_TVA_ENCAISSEMENT, LIGNE_TVA_DECAISSEMENT, SAISIE_HT and HISTO_LIGNE_ECRITURE, one update after the
// other: a failure leaves the tables already done as they are, and running it again completes the rest. The
// cached TVA and COMPTE tables are read again afterwards.
void RenommerCodeTVA(const std::string& AncienCode, const std::string& NouveauCode);

// A rich-text comment of the dossier's PARAM_TVA (column Colonne), its trailing NUL removed; empty when the
// column holds no words.
std::string CommentaireParamTVA(const std::string& Colonne);

// ---- Dossier VAT regime ------------------------------------------------------------------------------------
// "ST" CA12, "AST" or "ADT" CA12A, anything else CA3; the dossier's DOS_REG trimmed / the code unchanged.
TTypeTVA TypeTVADossier();
TTypeTVA TypeTVARegime(const std::string& Regime);
// "CA12" for a CA12 or CA12A dossier, else "CA3".
std::string TypeCerfaTexte();
// 0 monthly, 1 quarterly, 2 annual, from DOS_REG as stored (and PAR_CERFA_TVA_TM "M" for ES, RS, EO).
int32_t PeriodiciteTVA();
bool CadrerSurExercice();
// DOS_ARRET_ACTIVITE is 1, 2 or 3.
bool ActiviteArretee();
bool GroupeTVA();
bool GroupeTVAFiliale();
bool GroupeTVAMere();
bool AcompteCongesPayesPossible(TTypeTVA Type = TTypeTVA::ttvaNull);
bool EstMoisAcompteCongesPayes(int32_t Mois);

// ---- Return periods ------------------------------------------------------------------------------------------
// The first and last day of the return period that holds the date.
void CalculerPeriodeTVA(TDateTime Date, TDateTime& Debut, TDateTime& Fin);
// The first day of the exercise of the date: the day after the current exercise's end for a later date when
// that end is a month end, else the current exercise's start.
TDateTime DebutExerciceDeDate(TDateTime Date);
// The next period to declare as "mm/yyyy".
std::string ProchainePeriodeDeclaration(int32_t AnneeDebut, int32_t MoisDebut, int32_t JourDebut, int32_t AnneeFin,
                                        int32_t MoisFin, int32_t JourFin, int32_t Assujetti, bool Groupe);
// The dates stored (as day numbers) in "DATE_DEB_N" and "DATE_DECL" of the regular annual return of the
// month; each 0 when absent.
void LireDatesDeclarationAnnuelle(int32_t Annee, int32_t Mois, TDateTime& Debut, TDateTime& Declaration);
// The month is the first of its exercise and no regular return of that month holds lines.
bool EstDebutExerciceSansDeclaration(int32_t Annee, int32_t Mois);
bool DateAutreQue31Decembre(TDateTime Date);

// ---- Account classifiers by roots ------------------------------------------------------------------------------
// 1 for 4457 and 4452, 2 for 4456, else 0.
int32_t SensCompteTVA(const std::string& Compte);
// 1 for class 7, 2 for class 6 (and, with the flag, fixed assets 20 to 27), else 0.
int32_t SensCompteHT(const std::string& Compte, bool AvecImmobilisations);
bool EstCompteAcompteClient(const std::string& Compte);       // 4191
bool EstCompteAcompteFournisseur(const std::string& Compte);  // 4091
bool EstCompteAchatPrestations(const std::string& Compte);    // 604, 61, 62
// False for 603, 63, 64, 66, 67, 68, 69 unless the account also begins with 633, 6475 or 665.
bool EstCompteSoumisTVA(const std::string& Compte);
// A receipt (payment) of a customer (supplier) on VAT due on receipts is to be entered: the dossier option,
// the line's VAT type "E", a treasury journal, a customer (supplier) or advance account of type "E".
bool SaisieEncaissementClientRequise(const std::string& TypeTVALigne, const std::string& Journal,
                                     const std::string& Compte);
bool SaisieDecaissementFournisseurRequise(const std::string& TypeTVALigne, const std::string& Journal,
                                          const std::string& Compte);
// An active account of VAT type "E" begins with C, 704, 706, 7094, 7096 or 44589 (suppliers: F, 604, 61, 62).
bool ExisteClientTVAEncaissement();
bool ExisteFournisseurTVAEncaissement();

// ---- Dossier options and VAT transfer settings -------------------------------------------------------------------
Currency EcartTVA();
bool AnnexeTVA();
// PAR_SAISIE_ENC_FOURN (the customer side is SaisieEncaissementsClients, dossier/context/ParametresDossier.h).
bool SaisieDecaissementsFournisseurs();
// The first PARAM_TVA row of the dossier's / the firm's revision base; empty fields without a row.
TEnregParamTVADossier LireParamTVADossier();
TEnregParamTVACommun LireParamTVACommun();
// The dossier's value of the setting when not empty, else the firm's; trimmed. A name outside the eleven
// TP_ settings raises EGestion "Le paramètre de TVA n'a pas été retrouvé".
std::string ObtenirParamTVA(const std::string& Nom, const TEnregParamTVADossier& Dossier,
                            const TEnregParamTVACommun& Cabinet);
// ";"-separated root lists, empty unless the year-end assistants run in the process (aORI): the given list,
// else the setting (dossier, firm fallback; the given datasets when set), line breaks made ";".
std::string RacinesComptesTTC(const std::string& Liste = std::string(), TMemTable* DataSetDossier = nullptr,
                              TMemTable* DataSetCabinet = nullptr);
// Only the roots of TP_RAC_INV6 beginning with "6" / with 765 or 709.
std::string RacinesEscomptesCreancesClasse6(const std::string& Liste = std::string(), TMemTable* DataSetDossier = nullptr,
                                            TMemTable* DataSetCabinet = nullptr);
std::string RacinesEscomptesRRRObtenus(const std::string& Liste = std::string());
std::string RacinesAchatsFranchise(const std::string& Liste = std::string(), TMemTable* DataSetDossier = nullptr,
                                   TMemTable* DataSetCabinet = nullptr);
// TP_RAC_TTC, the class-6 roots of TP_RAC_INV6 and TP_RAC_ACH_FRAN at once: the dossier's values, each empty
// one filled from the firm's; all empty unless aORI runs and the dossier's revision base is connected.
void ChargerRacinesParamTVA(std::string& RacinesTTC, std::string& RacinesInv6, std::string& RacinesAchatsFranchise,
                            TMemTable* DataSetCabinet = nullptr, TMemTable* DataSetDossier = nullptr);
// ColonneTVACompteBloquee (accounting/ReglesCompte.h) for the accounts table's current row: a root list given
// as "#" is read from the VAT settings (through the PARAM_TVA datasets given, which may be absent); an empty
// code is the row's CPT_CODE; the reverse charge is always the row's CPT_INTRA_COMM.
bool ColonneTVACompteBloquee(TMemTable& Comptes, int Colonne, const std::string& RacinesTTC, const std::string& RacinesInv6,
                             const std::string& RacinesFranchise, const std::string& Code, TMemTable* DataSetDossier = nullptr,
                             TMemTable* DataSetCabinet = nullptr);

// ---- Other routines --------------------------------------------------------------------------------------------
// The codes of the VAT settlement entries; an empty root is taken from the dossier's settings (TP_CPT_A_PAYER,
// TP_CPT_A_REPORTER, TP_CPT_DEMANDE_REMB) without its trailing zeros.
void ChargerEcrituresReglementTVA(std::vector<int32_t>& Liste, std::string RacineAPayer = std::string(),
                                  std::string RacineAReporter = std::string(),
                                  std::string RacineDemandeRemb = std::string());
// Another user holds the return (or instalment) of that month: the module semaphore "DECL_TVA_m/yyyy"
// ("DECL_ACOMPTE_m/yyyy") is not available.
bool EstDeclarationTVAVerrouillee(int32_t Mois, int32_t Annee, bool Acompte, bool AfficherMessage);
// Every row of the table (refreshed, opened, its filter lifted meanwhile and put back) copied with its
// structure into the memory table, which is opened.
void CopierTableEnMemoire(TKELTable& Table, TMemTable& Memoire);
// The opening-entry key "date -journal- label£¤rest": day, month and year of the date part (0 for a part that
// is no number), journal code and label.
void DecomposerLibelleANouveau(const std::string& Cle, int32_t& Jour, int32_t& Mois, int32_t& Annee,
                               std::string& Journal, std::string& Libelle);

}  // namespace kel
