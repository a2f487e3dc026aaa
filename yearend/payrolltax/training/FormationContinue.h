// The continuing-training contribution assistant without its windows: the settings of FC_PARAM of each column (the
// dossier's value over the firm's), the amounts of FORMATION_CONTINUE, the computation of the FCP and CPF parts of a
// column with the VAT of the payments to other bodies, and the year-end entry "ORI_RFCP" on the accounts of each
// column's payment mode. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"
#include "reports/U_EditionTableau.h"
#include "yearend/framework/UtilsORI.h"

namespace kel {

inline constexpr const char* ReferenceFC = "ORI_RFCP";

// Payment modes ("Mode libératoire", FCP_LIB_N).
enum TModeLiberatoireFC : int32_t { tmlTresorPublic = 0, tmlAutresOrganismes = 1, tmlInconnu = 2 };

// rate / 100 × amount, and the difference of two amounts, rounded to the dossier's amounts.
Currency AppliquerTaux(Currency Taux, Currency Montant);
Currency DeduireMontant(Currency ADeduire, Currency Montant);
// 0 → 0, 1 → 25, 2 → 50, 3 → 75 percent; any other code 0.
Currency TauxAbattement(int32_t Code);

// ---- Settings ----
struct TParamColonneFC {
  Currency TauxFCP, TauxCIF, TauxTVA;
  int32_t CodeAbattement = 0;
  int32_t ModeLiberatoire = 0;
};
// The rates of the suffix, dossier over firm (0 when set nowhere); the abatement code and payment mode of the
// dossier's row (0 without one).
TParamColonneFC LireParamColonneFC(const std::string& Suffixe);
// FCP_TVA_GEN_ECR and FCP_TVA_GEN_ECR_CIF: the dossier's value, the firm's when the dossier holds -1 or nothing.
bool TVAGenereeFCP();
bool TVAGenereeCIF();
// The dossier's FC_PARAM gets an empty row when it has none.
void AssurerLigneParamFC();

// ---- Settings written by the settings window ----
// A rate as the settings window shows it: the dossier's, else the firm's; nullopt when set nowhere.
std::optional<Currency> LireTauxFC(const std::string& Colonne);
// A VAT choice (FCP_TVA_GEN_ECR, CIF: FCP_TVA_GEN_ECR_CIF), dossier over firm; -1 when set nowhere.
int32_t ChoixTVAFC(bool CIF);
// A rate of the dossier: NULL when empty (nullopt) or equal to the firm's, else the value.
void EcrireTauxFC(const std::string& Colonne, std::optional<Currency> Taux);
// The six rates of both columns emptied, so that the firm's apply (nothing when the dossier has no row).
void RetablirTauxDefautFC(const TSuffixesColonnes& Suffixes);
// "Gestion de la TVA "Autres organismes"" of the FPC (CIF false) or CPF part: 0 "Non", 1 "Oui", written at once.
void EcrireChoixTVAFC(bool CIF, int32_t Choix);
// An abatement code or payment mode of the dossier's row (FCP_ABAT_N, FCP_LIB_N and their suffixes).
void EcrireCodeFC(const std::string& Colonne, int32_t Code);
// Unless both VAT choices are "Oui", the entered VAT of both columns is emptied.
void ViderTVASaisieFC(const TSuffixesColonnes& Suffixes);
// The rate check of the settings window: the message of the edit when it holds more than 100, else empty.
std::string ControlerTauxFC(const std::string& Edit, Currency Taux);

// ---- One column of FORMATION_CONTINUE ----
struct TColonneFC {
  std::optional<Currency> FPC, CIF, DepLib, MtDu, MtTVA, Payer;
  std::string Organisme;
};
TColonneFC LireColonneFC(const std::string& Suffixe);
// Writes one column of the row (created when the table is empty); nullopt stores NULL.
void EcrireChampFC(const std::string& Champ, std::optional<Currency> Valeur);
// The training body of the suffix, at most 50 characters (the row created when the table is empty).
void EcrireOrganismeFC(const std::string& Suffixe, const std::string& Organisme);

struct TResultatColonneFC {
  Currency TxAbat, MtDedAbat, BaseAbat, MtBrut, MtDuFCP, MtDuCIF, TotMtDuCalc, ResteAPayeHT;
  bool TVAApplicable = false, TVAFCPActive = false, TVACIFActive = false;
  Currency TVAFCP, TVACIF, TVA, ResteAPayeTTC;
};
TResultatColonneFC CalculerColonneFC(const TColonneFC& Colonne, const TParamColonneFC& Param, bool TVAGenFCP,
                                     bool TVAGenCIF);

// ---- The assistant as its window computes it ----
struct TEtatAssistantFC {
  TSuffixesColonnes Suffixes;
  bool EnCoursActif = true;
  bool PrecedentFerme = false;
  TColonneFC Precedent, EnCours;
  TParamColonneFC ParamPrecedent, ParamEnCours;
  bool TVAGenFCP = false, TVAGenCIF = false;
  TResultatColonneFC ResultatPrecedent, ResultatEnCours;
};
// The suffixes, the dossier's settings row made when missing, the settings and amounts of both columns and their
// computation. Fenetre: the window's enabled state of the current column and its closed previous column; without,
// both columns stay open as the automatic generation leaves them.
TEtatAssistantFC ChargerAssistantFC(bool Fenetre);

// The charge-account analysis of "ORI_RFCP" rebuilt over the roots of FCP_RAC_CHG (dossier over firm).
void PreparerAnalyseComptesChargeFC();
// The total of the analysis lines ticked for the column of the suffix, as the books hold them.
Currency DejaPayeCocheFC(const std::string& Suffixe);

// ---- Print ----
// "Formation continue" of both columns computed again from what is stored: the bases, discharging expenses and
// entered totals blank when not entered, the computed amounts and the VAT rows 0 when nothing is due; false when
// FORMATION_CONTINUE has no row.
bool EditionFormationContinue(TEditionTableau& Edition);

// ---- Entry ----
// The charge, credited and VAT accounts of a payment mode (padded to the dossier's account length).
struct TComptesFC {
  std::string Charge, Credit, TVA;
};
TComptesFC ComptesSelonModeLiberatoire(int32_t Mode);
struct TColonneEcritureFC {
  Currency A, V;
  int32_t Mode = 0;
  bool TVA = false;  // VAT booked for the column
  bool Actif = true;
};
struct TColonnesEcritureFC {
  TColonneEcritureFC Precedent, EnCours;
};
TColonnesEcritureFC ColonnesEcritureFC(const TEtatAssistantFC& Etat);
bool VerificationPourGenerationAutomatiqueFC(const TColonnesEcritureFC& Colonnes, std::string& Message);
struct TOptionsGenerationFC {
  bool Ecriture = true;
  bool GenAuto = false, SaisieAnaAuto = false;
};
std::unique_ptr<TORIGenRetour> GenererEcritureFC(const TColonnesEcritureFC& Colonnes, const TOptionsGenerationFC& Options);
int32_t EcritureFC();

}  // namespace kel
