// The business and land tax tool, without windows: its two modes (business tax "P", land tax "F") over the one
// table TAXE_PRO, the settings of each mode (the dossier's value, else the firm's), the part of a year's tax that
// belongs to the exercise and what of it is still to pay or was paid in advance, the deletion of an establishment
// with its rows of the charge-account analysis, and the year-end entry of both years ("ORI_RTXP", "ORI_RTXF") with
// the land tax's unattended generation. Main thread, dossier open.
#pragma once

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "dossier/context/AssistantsORI.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/KELTypes.h"

namespace kel {

// What tells the two taxes apart.
struct TModeTaxePro {
  TCodeORI Code;
  const char* Lettre;         // TP_TYPE and the letter of the prepaid label
  const char* Reference;      // ECR_REF of the entry, ORC_CODE_ORI of the analysis rows
  const char* FctCode;
  const char* Filtre;         // "TP_TYPE = 'P'"
  const char* TablePar;       // TP_PARAM or TF_PARAM
  const char* ChampPay, *ChampAva, *ChampRac;
  const char* MotTaxe;        // "Taxe pro.", "Taxe Fon."
  const char* SousTitre, *TitreRapprochement, *Titre;
};
// coTaxePro or coTaxeFonciere; any other code is a programming error (EGestion).
const TModeTaxePro& ModeTaxePro(TCodeORI Code);

// A row of TAXE_PRO.
struct TEtablissementTP {
  std::string Code, Type, RaisonSociale, CompteCharge;
  int Prorata = 0;
  Currency MtN, DejPayN, MtN_1, DejPayN_1, Acompte;
};
// The rows of the mode, by code.
std::vector<TEtablissementTP> EtablissementsTP(const TModeTaxePro& Mode);

// The code as shown: "#DOS", the dossier itself, as the open dossier's code.
std::string CodeAffichageTP(const std::string& Code);
// Writes the amounts, months and charge account of the establishment of the mode (its code and type) when one of
// them differs from what is stored; true when written.
bool EnregistrerEtablissementTP(const TModeTaxePro& Mode, const TEtablissementTP& E);
// The entries of the accounting base carrying the mode's reference.
int NbEcrituresTP(const TModeTaxePro& Mode);

// Months × year's tax / 12, rounded to 2 decimals (half away from zero).
Currency PartExerciceTP(Currency MtN, int Prorata);
// The grid's computed columns: the N part minus what was paid, on the side of its sign (the other stays 0).
struct TColonnesTP {
  Currency APayer, ConstAva;
};
TColonnesTP ColonnesTP(const TEtablissementTP& E);
// The N-1 balance: N-1 tax less the earlier instalment less what was paid on it.
Currency SoldeN_1TP(const TEtablissementTP& E);

// The shown figures of an establishment (detail window and print): the part kept to the currency's four decimals,
// N and N-1 split into to pay and paid in advance (0 on the other side).
struct TMontantsTP {
  Currency PartExercice, APayerN, ConstAvaN, APayerN_1, ConstAvaN_1;
};
TMontantsTP MontantsAffichesTP(const TEtablissementTP& E);

// The print: the range's warning when its last code sorts before its first ("" when in order), the rows of the
// mode from Debut to Fin by code, and the messages of an empty selection.
std::string VerifierPlageTP(const std::string& Debut, const std::string& Fin);
std::vector<TEtablissementTP> EtablissementsPlageTP(const TModeTaxePro& Mode, const std::string& Debut, const std::string& Fin);
constexpr const char* AucuneDonneeApercuTP = "Il n'y a aucune donnée à imprimer pour cette sélection.";
constexpr const char* AucuneDonneeImpressionTP = "Il n'y a aucune donnée à éditer !";

// The settings of the mode: the dossier's first row, else the firm's (for the land tax the firm row of the
// dossier's chart). The accounts padded to the dossier's account length; the roots as stored, one a line.
struct TParametresTP {
  std::string ChargesAPayer, ChargesAvance, Racines;
  // The roots separated by ";" as the charge-account analysis takes them.
  std::string ListeRacines() const;
  // The default charge account: the first root padded ("" without root).
  std::string CompteChargeDefaut() const;
};
TParametresTP ParametresTP(const TModeTaxePro& Mode);

// Deletes the establishment of the mode and its rows of the analysis; false when there was no such row.
bool SupprimerEtablissementTP(const TModeTaxePro& Mode, const std::string& Code);

// A new establishment of the mode: the code in upper case (at most 4 characters), the name (at most 30) or the code
// when empty. The refusal's warning, "" when the row was added.
std::string AjouterEtablissementTP(const TModeTaxePro& Mode, const std::string& Code, const std::string& Nom);

// The payroll dossier whose establishments are brought in: TPP_DOS_PAIE of the dossier's settings, trimmed, or the
// open dossier's code when blank.
std::string DossierPaieTP();
// Stores the payroll dossier code of the settings, trimmed and in upper case (a settings row added when there is none).
void EcrireDossierPaieTP(const std::string& Code);
// One establishment of the payroll base.
struct TEtablissementPaieTP {
  std::string Code, RaisonSociale;
};
// The payroll file of the year of the payroll dossier, in the dossier's folder; "" when it is not there, or when
// the code could not name a dossier folder (a path separator or "..": the settings are typed by the user).
std::string FichierPaieTP(const std::string& DossierPaie, int Annee);
// The payroll dossier has a payroll file for one of the exercise's years.
bool BasePaieExerciceTP(const std::string& DossierPaie);
// The establishments of a payroll file (ETA_CODE, ETA_RS), read whole before anything is written; EGestion
// "Erreur de connexion à la base %s !" with the file when it does not open.
std::vector<TEtablissementPaieTP> LireEtablissementsPaieTP(const std::string& Fichier, const std::string& DossierPaie);
// Brings the payroll establishments, already read whole, into the business tax rows: an existing row takes the
// name only, a missing one is added. With Ecraser the business tax rows are deleted first, in the same transaction
// (the land tax rows stay). Answers the number of rows written.
int RecupererEtablissementsPaieTP(const std::vector<TEtablissementPaieTP>& Paie, bool Ecraser);

// Why an entry cannot be made: the revision date, then the revision journal ("" when nothing is missing).
std::string VerificationTP();

// Fills the generator with the entry of the establishments of the mode: for each, the N part when PartN, then
// the N-1 balance when PartN_1. The check of VerificationTP is the caller's. Each line the generator refuses (it has
// said why) is named in Refusees when given, for the window's error list.
void PreparerEcritureTP(TGenererEcritureAssistant& Gen, const TModeTaxePro& Mode, bool PartN, bool PartN_1,
                        std::vector<std::string>* Refusees = nullptr);
// Whether the charge-account analysis lets the N part be booked, as the window's show step reads it.
bool PartNAutoriseeTP(const TModeTaxePro& Mode);
// The mass generation's run of the land tax: the "F" rows only, without preview; the check's message as the
// result's when it refuses.
std::unique_ptr<TORIGenRetour> GenererEcritureTFAuto(bool SaisieAnaAuto);

// ---- The official forms' values (TP_BDX) --------------------------------------------------------------------------
// The merge keys of a page's field codes: what follows the first ";" of each ("" codes left out).
std::vector<std::string> ClesRubriquesTP(const std::vector<std::string>& CodesChamps);
// A row for each key that has none.
void CreerClesTP(const std::vector<std::string>& Cles);
bool CleExisteTP(const std::string& Cle);
// The text or the amount of an existing key (nothing written when the key has no row).
void EcrireTexteTP(const std::string& Cle, const std::string& Texte);
void EcrireValeurTP(const std::string& Cle, Currency Valeur);
// The texts of forms 1003 and 1003-S: the number of communes, today's date, the staff counts entered on the
// booklet groupings "BIC_2058C_YP", "BIC_2058C_YPA" and "BIC_2058C_YPH" (EGestion "Regroupement "%s" inexistant !"
// when the booklet lacks one), the dossier's department and town, and its tax office (PAR_ID_CDI).
void EcrireTextes1003TP();
// The computed pages of form 1327: each grouping named by a field code whose merge field does not begin with "TP_",
// computed over the exercise up to the revision date, its value N stored in TP_BDX under the grouping's code (a row
// added when missing). The groupings the booklet lacks raise the grouping engine's error.
void CalculerRegroupementsTP(const std::vector<std::string>& CodesChamps);
// The amounts of form 1003 from the assets flagged for the business tax, acquired by the revision date, of an
// economic duration under 30, still held: the 30 keys "PR_GB3" to "PL_USINES7" by row of accounts, column and
// lease, and the relief keys "VL_DGVT1" to "VL_DGVT3" and "VL_DGVT_PER". Every key, 0 included.
std::vector<std::pair<std::string, Currency>> Montants1003TP();

}  // namespace kel
