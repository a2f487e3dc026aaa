/*
 * Turns the selected rows of TRANSFERT_CHARGE into one accounting entry: a credit per row for its
 * amount before VAT, one credit for the summed VAT, and one debit of the whole to the owner's
 * account. The origin balances are read once, then each row goes through MontantHTChargeMixte and
 * MontantTVAChargeMixte in that order, since the VAT is taken on the rounded HT. The reference
 * "ORI_RCHM" ties the steps together: it marks the entry, keeps it out of the balances and finds
 * it again. The revision date and journal must be set beforehand.
 */
#include "yearend/mixedcharges/ChargesMixtes.h"

#include <vector>

#include "accounting/ValeursRevision.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/EcrituresDossier.h"
#include "entries/assistants/RapprochementAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "foundation/KelMessageDlg.h"

namespace kel {

namespace {

constexpr const char* MessageDate = "La date de révision n'est pas renseignée : \"Fichier\", \"Dossier\", \"Paramètre\" !";
constexpr const char* MessageJournal = "Le journal de révision n'est pas renseigné : \"Fichier\", \"Dossier\", \"Paramètre\" !";

// Packs a date into an integer that sorts like the date, to compare with the same sum built in
// SQL: 31 March 2024 gives 20240331.
int32_t AAAAMMJJ(TDateTime D) {
  int a, m, j;
  DecodeDate(D, a, m, j);
  return a * 10000 + m * 100 + j;
}

Currency Arr(double V) { return KELFormater::ArrondiMonnetaire(V); }

}  // namespace

// An account without lines in the period is missing from the map, which MontantHTChargeMixte reads
// as 0. Keys are trimmed because CptOri is trimmed too. The IS NULL test is needed since <> is not
// true for a null reference, and entries without one would drop out.
std::map<std::string, Currency> SoldesOrigineChargesMixtes() {
  std::string condition = Format("((ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) <= %d)", AAAAMMJJ(DateRevision()));
  if (RevisionApresFinExercice())
    condition += Format(" AND ((ECR_ANNEE * 10000 + ECR_MOIS * 100 + LE_JOUR) > %d)", AAAAMMJJ(FinExercice()));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CPT_CODE, SUM(LE_DEB_PIV - LE_CRE_PIV) AS SOLDE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON "
                     "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE " + condition +
                         " AND ((ECR_REF IS NULL) OR (ECR_REF <> \"ORI_RCHM\")) GROUP BY CPT_CODE");
  std::map<std::string, Currency> soldes;
  for (; !q->Eof(); q->Next())
    if (!q->FieldByName("SOLDE").IsNull()) soldes[Trim(q->FieldByName("CPT_CODE").AsString())] = q->FieldByName("SOLDE").AsCurrency();
  return soldes;
}

Currency MontantHTChargeMixte(const TChargeMixte& C, const std::map<std::string, Currency>& Soldes) {
  if (C.TypeCalcul == 0) return Arr(C.Qte * C.PU);
  double base = C.MtForce;
  if (base == 0) {
    const auto s = Soldes.find(C.CptOri);
    base = s == Soldes.end() ? 0 : s->second.EnDouble();
  }
  return Arr(C.Pourcentage * base / 100);
}

Currency MontantTVAChargeMixte(const TChargeMixte& C, Currency HT) {
  if (C.TxTVA != 0) return Arr(C.TxTVA * HT.EnDouble() / 100);
  return Currency::DepuisDouble(C.MtTVAForce);
}

// Makes the same two tests, date first, as GenererEcritureChargesMixtes, without reading any row.
// Message is left as it was on success.
bool VerificationPourGenerationAutomatique(std::string& Message) {
  if (DateRevision() <= 0) {
    Message = MessageDate;
    return false;
  }
  if (Trim(JournalRevision()).empty()) {
    Message = MessageJournal;
    return false;
  }
  return true;
}

std::unique_ptr<TORIGenRetour> GenererEcritureChargesMixtes(bool Ecriture, bool GenAuto, bool SaisieAnaAuto, std::string& Message,
                                                            bool* Transfert) {
  // Set before the first possible return, so a refusal leaves false and not the caller's old
  // value.
  if (Transfert) *Transfert = false;
  // In interactive use the text goes to the dialog and Message stays untouched.
  const auto refus = [&](const char* Texte) {
    if (GenAuto) Message = Texte;
    else KelMessageDlg::Afficher(Texte, mtWarning, mbOKSeul);
  };
  if (DateRevision() <= 0) {
    refus(MessageDate);
    return nullptr;
  }
  if (Trim(JournalRevision()).empty()) {
    refus(MessageJournal);
    return nullptr;
  }
  std::vector<TChargeMixte> charges;
  {
    const KELValSQL& l = KELValSQLJet::Instance();
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION",
        "SELECT TC_LIB, TC_SELECTION, TC_CPT_CRE, TC_QTE, TC_PU, TC_CPT_ORI, TC_MT_FORCE, TC_POURCENTAGE, TC_TX_TVA, TC_TYPE_CALCUL, "
        "TC_MT_TVA_FORCE FROM TRANSFERT_CHARGE WHERE (TC_SELECTION = TRUE) AND (TC_CPT_CRE <> \"\") AND (TC_CPT_CRE IS NOT NULL) AND "
        "(TC_NP1 = " + l.Booleen(RevisionApresFinExercice()) + ") ORDER BY TC_CODE");
    for (; !q->Eof(); q->Next()) {
      TChargeMixte c;
      c.Lib = q->FieldByName("TC_LIB").AsString();
      c.CptCre = Trim(q->FieldByName("TC_CPT_CRE").AsString());
      c.CptOri = Trim(q->FieldByName("TC_CPT_ORI").AsString());
      c.TypeCalcul = q->FieldByName("TC_TYPE_CALCUL").AsInteger();
      c.Qte = q->FieldByName("TC_QTE").AsFloat();
      c.PU = q->FieldByName("TC_PU").AsFloat();
      c.MtForce = q->FieldByName("TC_MT_FORCE").AsFloat();
      c.Pourcentage = q->FieldByName("TC_POURCENTAGE").AsFloat();
      c.TxTVA = q->FieldByName("TC_TX_TVA").AsFloat();
      c.MtTVAForce = q->FieldByName("TC_MT_TVA_FORCE").AsFloat();
      // A credit account made of spaces passes the SQL test but is empty once trimmed.
      if (!c.CptCre.empty()) charges.push_back(std::move(c));
    }
  }
  const char* rien = GenAuto ? "Il n'y a pas d'écriture à générer !" : "Aucune écriture à générer !";
  if (charges.empty()) {
    refus(rien);
    return nullptr;
  }
  const std::string cptTVA = CompleterZerosCompte(Trim(LireValeurDossierTexte("TC_PARAM", "TCP_TVA_DEDUC")));
  const std::string cptExp = CompleterZerosCompte(Trim(LireValeurDossierTexte("TC_PARAM", "TCP_CPT_EXP")));
  int a, mois, jour;
  DecodeDate(DateRevision(), a, mois, jour);
  TGenererEcritureAssistant gen;
  gen.SetCodeORI(coChargeMixte);
  // The entry carries year and month; the day goes on each line.
  gen.InitEcriture(a, mois, MonnaieDossier(), JournalRevision(), false, "ORI_RCHM");
  const std::map<std::string, Currency> soldes = SoldesOrigineChargesMixtes();
  Currency totalTVA, totalTTC;
  int32_t nombre = 0;
  for (const TChargeMixte& c : charges) {
    const Currency ht = MontantHTChargeMixte(c, soldes);
    if (ht != Currency()) {
      gen.AjouterLigne(jour, "", c.Lib, Currency(), ht, c.CptCre, "", 0, "", "", -1);
      ++nombre;
    }
    const Currency tva = MontantTVAChargeMixte(c, ht);
    totalTVA += tva;
    // Summed row by row from the same amounts as the credits, so the entry balances: HT 100 and 50
    // with VAT 20 and 0 give credits of 170 and a debit of 170.
    totalTTC += ht + tva;
  }
  // The forced VAT of a row without amount before VAT goes to the VAT and owner's accounts with the other rows'.
  if (nombre == 0) {
    refus(rien);
    return nullptr;
  }
  if (totalTVA != Currency()) gen.AjouterLigne(jour, "", "Charges mixtes", Currency(), totalTVA, cptTVA, "", 0, "", "", -1);
  gen.AjouterLigne(jour, "", "Charges mixtes", totalTTC, Currency(), cptExp, "", 0, "", "", -1);
  // Hands the generator the entry found under the same reference.
  gen.NumeroEcritureEuro = ChercherEcritureParReference("ORI_RCHM", true);
  gen.SousTitre = "Charges mixtes";
  gen.SetFctCode("RCHM");
  gen.SetTitreRapprochement("Rapprochement charges mixtes");
  std::unique_ptr<TORIGenRetour> retour;
  // Only the automatic path fills the result; after a preview or a reconciliation null is returned
  // too, and does not mean a refusal.
  if (GenAuto) retour = gen.GenererSansPrevisualisation(SaisieAnaAuto);
  else if (Ecriture) gen.Previsualiser();
  else gen.Rapprocher(nroEcriture, static_cast<TCodeORI>(0));
  if (Transfert) *Transfert = gen.Transfert();
  return retour;
}

}  // namespace kel
