// The VAT extra-accounting values (see ExtraComptableTVA.h).
#include "vat/returns/ExtraComptableTVA.h"

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "dossier/context/ContexteEcritures.h"

namespace kel {

namespace {

constexpr const char* LibelleCollectee = "Montant de la TVA collectée comptabilisé";
constexpr const char* LibelleDeductible = "Montant de la TVA déductible comptabilisé";

// The generator holding the two values for the revision date.
std::unique_ptr<TGenererEcritureAssistant> PreparerGenerateur(const std::string& CodeCollectee,
                                                              const std::string& CodeDeductible, bool Stocker,
                                                              TTVAComptabilisee& TVA) {
  // Handed back through TVA so that the caller can test the very amounts put in the generator
  // without a second calculation.
  TVA = CalculerTVAComptabilisee();
  auto g = std::make_unique<TGenererEcritureAssistant>();
  // The assistant's code is set only for a run that stores; a preview leaves it unset.
  if (Stocker) g->SetCodeORI(CodeORIRapprochementTVA);
  const TDateTime revision = DateRevision();
  int a = 0, m = 0, j = 0;
  DecodeDate(revision, a, m, j);
  g->DateEdition = revision;
  g->InitEcriture(a, m, MonnaieDossier(), JournalRevision(), false, "");
  const int32_t mois = MoisExtraComptableRapprochement();
  g->_AjouterExtraComptable(CodeCollectee, mois, 0, TVA.Collectee, LibelleCollectee, false, false);
  g->_AjouterExtraComptable(CodeDeductible, mois, 0, TVA.Deductible, LibelleDeductible, false, false);
  return g;
}

}  // namespace

namespace {

// The lines of the booked VAT: journals other than the opening ones, entries other than the VAT settlements
// of the assistant, dated up to the revision date.
std::string ConditionTVAComptabilisee() {
  // The text ends with " AND ", so the caller must append a condition, in parentheses because the
  // account lists are chains of OR. The IS NULL test is needed: NOT (NULL LIKE ...) is not true in
  // SQL and would drop the entries without a reference.
  return " FROM (JOURNAL INNER JOIN ECRITURE ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE) INNER JOIN LIGNE_ECRITURE ON "
         "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE WHERE JOURNAL.JNL_NATURE <> 0 AND (ECRITURE.ECR_REF IS NULL OR NOT "
         "(ECRITURE.ECR_REF LIKE \"ORI_RTVA_DECL*\")) AND DATESERIAL(ECRITURE.ECR_ANNEE, ECRITURE.ECR_MOIS, "
         "LIGNE_ECRITURE.LE_JOUR) <= " +
         KELValSQLJet::Instance().LaDate(DateRevision()) + " AND ";
}

const char* ComptesCollectee =
    "LIGNE_ECRITURE.CPT_CODE LIKE \"44571*\" OR LIGNE_ECRITURE.CPT_CODE LIKE \"44572*\" OR LIGNE_ECRITURE.CPT_CODE LIKE \"4452*\"";
const char* ComptesDeductible = "LIGNE_ECRITURE.CPT_CODE LIKE \"44566*\"";

Currency LireSomme(TKELQuery& Q, int I) {
  // SUM over no line returns a row holding NULL, read here as zero.
  return Q.Eof() || Q.Fields()[static_cast<size_t>(I)]->IsNull() ? Currency()
                                                                 : Currency::DepuisDouble(Q.Fields()[static_cast<size_t>(I)]->AsFloat());
}

}  // namespace

// Month 0 stands for a revision in the closing month: with a close on 31 December, a revision date
// of 31 December gives 0 and one of 30 June gives 6.
int32_t MoisExtraComptableRapprochement() {
  int a = 0, m = 0, j = 0, af = 0, mf = 0, jf = 0;
  DecodeDate(DateRevision(), a, m, j);
  DecodeDate(FinExercice(), af, mf, jf);
  return m == mf ? 0 : m;
}

// Each side is taken in its usual direction so that both normally come out positive: collected VAT
// with 5000 credited and 200 debited gives 4800, deductible VAT with 900 debited and 100 credited
// gives 800. A negative result is kept as it is.
TTVAComptabilisee CalculerTVAComptabilisee() {
  const std::string condition = ConditionTVAComptabilisee();
  const auto somme = [&](const std::string& Comptes) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_COMPTA", "SELECT SUM(LIGNE_ECRITURE.LE_DEB_PIV), SUM(LIGNE_ECRITURE.LE_CRE_PIV)" + condition + "(" + Comptes + ")");
    q->First();
    return std::make_pair(LireSomme(*q, 0), LireSomme(*q, 1));
  };
  const auto collectee = somme(ComptesCollectee);
  const auto deductible = somme(ComptesDeductible);
  return TTVAComptabilisee{collectee.second - collectee.first, deductible.first - deductible.second};
}

// Shares the condition and account lists of CalculerTVAComptabilisee, so the accounts add up to
// its totals; a change to either must stay common to both. No matching line gives an empty list.
std::vector<TTVAComptabiliseeCompte> DetailTVAComptabilisee(bool Collectee) {
  std::vector<TTVAComptabiliseeCompte> detail;
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT LIGNE_ECRITURE.CPT_CODE, SUM(LIGNE_ECRITURE.LE_DEB_PIV), SUM(LIGNE_ECRITURE.LE_CRE_PIV)" +
                         ConditionTVAComptabilisee() + "(" + (Collectee ? ComptesCollectee : ComptesDeductible) +
                         ") GROUP BY LIGNE_ECRITURE.CPT_CODE ORDER BY LIGNE_ECRITURE.CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    TTVAComptabiliseeCompte c;
    c.Compte = q->Fields()[0]->IsNull() ? std::string() : Trim(q->Fields()[0]->AsString());
    c.Intitule = LibelleCompte(c.Compte);
    // Column 0 is the account here, so debit is 1 and credit 2, against 0 and 1 in the totals
    // query.
    c.Montant = Collectee ? LireSomme(*q, 2) - LireSomme(*q, 1) : LireSomme(*q, 1) - LireSomme(*q, 2);
    detail.push_back(c);
  }
  return detail;
}

// The regime counts only for the BIC and AGR plans. When no pair fits, the result is false and
// both strings keep what they held, so the callers use them only on true.
bool CodesExtraComptableTVA(std::string& CodeCollectee, std::string& CodeDeductible) {
  const std::string plan = PlanReferenceDossier();
  const std::string regime = RegimeFiscalDossier();
  const auto choisir = [&](const char* Col, const char* Ded) {
    CodeCollectee = Col;
    CodeDeductible = Ded;
    return true;
  };
  if (plan == "BIC" && regime == "RN") return choisir("SYY", "SYZ");
  if (plan == "BIC" && regime == "RS") return choisir("SRS374", "SRS378");
  if (plan == "BNC" || plan == "BNA" || plan == "NOT") return choisir("SCX", "SCY");
  if (plan == "AGR" && regime == "RN") return choisir("SZY", "SZZ");
  if (plan == "AGR" && regime == "RS") return choisir("SGA", "SGB");
  return false;
}

// Found (code, month 0): reset to 0 and no label, or the amount added and the label set. Not found: a row
// (code, 0, label, amount), unless an amount item of 0 or another item without label. Then posted.
void EcrireExtraComptable(const std::string& Code, const std::string& Libelle, bool ArticleMontant, bool Raz,
                          Currency Montant) {
  TKELTable& t = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  // Only the row of month 0 is looked up; rows of the same code for other months are neither read
  // nor changed.
  if (t.FindKey({Variant(Code), Variant(0)})) {
    KELBdd::EditerEnreg(t);
    if (Raz) {
      t.FieldByName("EC_V0").SetAsCurrency(Currency());
      t.FieldByName("EC_LIB").SetAsString("");
    } else {
      // Adds to the stored amount and doesn't replace it: 100 already there and 50 passed give
      // 150, and a second identical call gives 200. A caller that wants a fresh figure resets the
      // row with Raz first.
      t.FieldByName("EC_V0").SetAsCurrency(t.FieldByName("EC_V0").AsCurrency() + Montant);
      t.FieldByName("EC_LIB").SetAsString(Libelle);
    }
  } else {
    if ((ArticleMontant && Montant == Currency()) || (!ArticleMontant && Libelle.empty())) return;
    KELBdd::AjouterEnreg(t);
    t.FieldByName("EC_CODE").SetAsString(Code);
    t.FieldByName("EC_MOIS").SetAsInteger(0);
    t.FieldByName("EC_LIB").SetAsString(Libelle);
    t.FieldByName("EC_V0").SetAsCurrency(Montant);
  }
  KELBdd::ValiderOuAnnulerEnreg(t);
}

void PrevisualiserExtraComptableTVA(const std::string& CodeCollectee, const std::string& CodeDeductible) {
  TTVAComptabilisee tva;
  PreparerGenerateur(CodeCollectee, CodeDeductible, false, tva)->Previsualiser();
}

// True needs both a successful generation and at least one amount other than zero. With both at
// zero the generator still runs, then the control row is cleared and the result is false.
bool GenererExtraComptableTVA(const std::string& CodeCollectee, const std::string& CodeDeductible) {
  TTVAComptabilisee tva;
  std::unique_ptr<TGenererEcritureAssistant> g = PreparerGenerateur(CodeCollectee, CodeDeductible, true, tva);
  const bool generee = g->GenererSansPrevisualisation(false)->Generee;
  // One amount other than zero is enough to keep the generation, so collected VAT of 0 with
  // deductible VAT of 800 still counts.
  if (tva.Collectee != Currency() || tva.Deductible != Currency()) return generee;
  // Nothing booked: the assistant counts as not generated for the period of the revision date.
  KELBdd::ExecuterSQL("DB_D_REVISION",
                      Format("UPDATE CONTROLE_ORI_GEN SET COG_COLLAB_GEN = \"\", COG_COLLAB_VISA = \"\", COG_DATE_GEN = "
                             "0, COG_DATE_VISA = 0 WHERE COG_CODE_ORI = %d AND COG_PERIODE_N = %s",
                             CodeORIRapprochementTVA, FinExercice() >= DateRevision() ? "TRUE" : "FALSE"));
  return false;
}

void CreerExtraComptableTVA() {
  // The revision parameters are checked before anything is calculated, as the amounts, the month
  // and the entry all depend on the revision date.
  if (!VerifierParametresRevision()) return;
  std::string collectee, deductible;
  if (CodesExtraComptableTVA(collectee, deductible)) PrevisualiserExtraComptableTVA(collectee, deductible);
}

bool GenererExtraComptableTVARegime() {
  if (!VerifierParametresRevision()) return false;
  std::string collectee, deductible;
  // The codes must be chosen first, since the second call uses the strings the first one fills; &&
  // ensures that and skips the generation when no pair fits. False may therefore mean parameters
  // refused, no codes for the plan, nothing booked or a generation that did not complete.
  return CodesExtraComptableTVA(collectee, deductible) && GenererExtraComptableTVA(collectee, deductible);
}

}  // namespace kel
