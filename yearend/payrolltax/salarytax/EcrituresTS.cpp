// The salary-tax entries and EDI payment hand-off (see EcrituresTS.h).
#include "yearend/payrolltax/salarytax/EcrituresTS.h"

#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "reports/LiaisonExcel.h"
#include "yearend/payrolltax/salarytax/DeclarationsTS.h"
#include "yearend/payrolltax/salarytax/Formulaire2502.h"

namespace kel {

namespace {

// Prepares the accounting entry of a period's salary tax and the values for sending forms 2501 and
// 2502 by EDI. The preparations return an empty string when ready, otherwise the message
// explaining the refusal, and then leave the assistant or the EDI values as they were. EDI amounts
// come from the declaration boxes, found by due date, whereas the entry receives its amount from
// the caller. EnregistrerEDITS is a separate step that marks the ledger row.
std::string ColonneTS(const std::string& Alias, const std::string& Sql, const std::string& Nom) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(Alias, Sql);
  return q->Eof() || q->FieldByName(Nom).IsNull() ? std::string() : Trim(q->FieldByName(Nom).AsString());
}

Currency EurosTS(Currency C) { return Currency::DepuisEntier(KELFormater::Arrondi(C)); }

}  // namespace

std::string JournalTS() { return ColonneTS("DB_D_REVISION", "SELECT TS_JNL_OD FROM TS_PARAM", "TS_JNL_OD"); }

std::string CompteTS(const std::string& Nom, int32_t Annee) {
  // Nom becomes a column name in both queries below, so only these two are accepted; another name
  // gives an empty account.
  if (Nom != "TS_PARAM_CHARGE" && Nom != "TS_PARAM_AUTRE_IMPOT") return "";
  std::string compte = ColonneTS("DB_D_REVISION", "SELECT " + Nom + " FROM TS_PARAM", Nom);
  // The dossier's own account wins; the year's general parameters serve only when it is missing or
  // blank.
  if (compte.empty()) compte = ColonneTS("DB_C_REVISION", Format("SELECT %s FROM TS_PARAM WHERE TS_PARAM_ANNEE = %d", Nom, Annee), Nom);
  // An empty account is not padded with zeros, so it can still be recognised as missing.
  return compte.empty() ? compte : CompleterZerosCompte(compte);
}

std::string PreparerEcritureTS(TGenererEcritureAssistant& Gen, int32_t AnneeLedger, int32_t Annee, int32_t Mois, Currency Declaree) {
  const Currency a = EurosTS(Declaree);
  // The test follows the rounding, so a few cents that round to 0 euro are refused too.
  if (a == Currency()) return "La taxe nette déclarée est de zéro pour cette période, aucune écriture ne sera passée !";
  const std::string reference = ReferenceEcritureTS(Annee, Mois);
  Gen.SetFctCode("RTSA");
  Gen.SousTitre = "Taxe sur les salaires";
  Gen.NumeroEcritureEuro = ChercherEcritureParReference(reference, true);
  Gen.InitEcriture(AnneeLedger, Mois, MonnaieDossier(), JournalTS(), false, reference);
  int aa = 0, mm = 0, jour = 0;
  // The last day of the month is the day before the first of the next one, with December passing
  // to January of the following year: for February 2024, 1 March less one day gives 29.
  DecodeDate(EncodeDate(Mois == 12 ? Annee + 1 : Annee, Mois == 12 ? 1 : Mois + 1, 1) - 1, aa, mm, jour);
  const std::string libelle = Format("Taxe sur les salaires %.2d/%d", Mois, AnneeLedger);
  // Amounts are passed unsigned and a negative tax swaps the columns: -150 puts 150 in the second
  // column of the charge line and in the first of the other, so the two lines still balance.
  const Currency zero, positif = a >= zero ? a : zero - a;
  const bool normal = a >= zero;
  Gen.AjouterLigne(jour, "", libelle, normal ? positif : zero, normal ? zero : positif, CompteTS("TS_PARAM_CHARGE", AnneeLedger), "", 0, "", "", -1);
  Gen.AjouterLigne(jour, "", libelle, normal ? zero : positif, normal ? positif : zero, CompteTS("TS_PARAM_AUTRE_IMPOT", AnneeLedger), "", 0, "",
                   "", -1);
  return "";
}

std::string RefusSirenEDITS() {
  return KELVerificationSignaletique::SirenIDSP(CodeCabinetEnCours(), CodeDossierEnCours())
             ? "L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !"
             : "";
}

std::string PreparerEDI2501(const TDeclarationsTS& Declarations, TValeursEDITS& Valeurs) {
  const std::string siren = RefusSirenEDITS();
  if (!siren.empty()) return siren;
  const int32_t m = Declarations.MoisSelectionne, y = Declarations.fAnnee;
  if (m == 0) return "Veuillez choisir une période en sélectionnant une déclaration dans la grille !";
  const std::string d = TexteDateTS(EcheanceMoisTS(y, m));
  const Currency due = ValeurBoiteTS("2501", d + "_MT_TAXE_DUE");
  // The test bears on the tax before deductions: 500 due with a REPORT of 500 passes and gives an
  // APayer of 0.
  if (KELFormater::Arrondi(due) == 0) return "La taxe est nulle pour cette période, pas d'envoi en EDI !";
  Valeurs = TValeursEDITS();
  Valeurs.TypGen = "TS";
  Valeurs.MilEtat = MillesimeEtats("2501_P1");
  // A quarter is numbered by its last month, so 9 gives 3; otherwise the month itself is the
  // number.
  Valeurs.NumAc = std::to_string(Declarations.fRythmeDeclaration == rdTrimestrielle ? m / 3 : m);
  Valeurs.APayer = EurosTS(due - ValeurBoiteTS("2501", d + "_REPORT") - ValeurBoiteTS("2501", d + "_REPORT_CI"));
  Valeurs.DateGen = d;
  Valeurs.DateFin = TexteDateTS(EncodeDate(y, m, 1));
  return "";
}

std::string PreparerEDI2502(const TDeclarationsTS& Declarations, const TFormulaire2502& Formulaire, TValeursEDITS& Valeurs,
                            std::string& Avertissement) {
  // Cleared before the first refusal, so that no warning from an earlier call remains.
  Avertissement.clear();
  const std::string siren = RefusSirenEDITS();
  if (!siren.empty()) return siren;
  if (!Formulaire.ExcedentAffecte())
    return "La présence d'un excédent en ligne 21 (case Q) nécessite obligatoirement de compléter les lignes  :\r\n22 (case R) \"Remboursement "
           "demandé\"\r\nou 22 bis (case R) \"Demande d'imputation sur échéance future\"\r\net/ou 23 (case S) \"Report année suivante sur "
           "versement provisionnel 2501\"\r\nVeuillez re-générer et modifier l'imprimé 2502 pour permettre la génération EDI.";
  if (!Declarations.EstRegularisation())
    return "Vous n'êtes pas en situation de régularisation annuelle, vous devez déclarer avec l'EDI 2501 !";
  const std::string d = TexteDateTS(Declarations.DateEcheance2502());
  Valeurs = TValeursEDITS();
  Valeurs.TypGen = "TSS";
  Valeurs.MilEtat = MillesimeEtats("2502_P2");
  // Without a due date there is no box key, and the amount is 0.
  Valeurs.APayer = EurosTS(d.empty() ? Currency() : ValeurBoiteTS("2502", d + "_TAXE_VRST"));
  Valeurs.DateGen = d;
  Valeurs.DateDeb = TexteDateTS(EncodeDate(Declarations.fAnnee, 1, 1));
  Valeurs.DateFin = TexteDateTS(FinExercice());
  int32_t h = 0;
  // The year is cut from "dd/mm/yyyy", and the length test skips an empty date. With a MilEtat of
  // 2024, a due date in 2022 gives 2021 < 2022, hence the warning; one in 2023 gives 2022 and
  // passes. The values stay filled and the function still returns an empty string: only Ouvrir and
  // Avertissement tell the caller.
  if (d.size() >= 10 && TryStrToInt(d.substr(6, 4), h) && h - 1 < Valeurs.MilEtat - 2) {
    Valeurs.Ouvrir = false;
    Avertissement = "La déclaration 2502 sur un millésime inférieur à 2 ans est interdite !";
  }
  return "";
}

// TTD_EDI receives the 2502 due date whatever Mois is; without a date, NULL erases the earlier
// value. A month that has no ledger row changes nothing.
void EnregistrerEDITS(const TDeclarationsTS& Declarations, int32_t Mois) {
  const TDateTime d = Declarations.DateEcheance2502();
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE TS_TAXE_DOSSIER SET TTD_EDI = %s WHERE TTD_HIST_DOS_ANNEE = %d AND TTD_MOIS = %d",
                                              d == 0 ? std::string("NULL") : KELValSQLJet::Instance().LaDate(d), Declarations.fAnnee, Mois));
}

}  // namespace kel
