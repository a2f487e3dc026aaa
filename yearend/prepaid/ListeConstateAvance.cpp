/*
 * Serves the list of one assistant: checking its items against the ledger, totalling them,
 * filtering them by cycle and keeping their document links. One SQL condition on mode and period
 * selects the rows for the check, the total and the supporting documents. The check changes and
 * deletes rows, so the list and total must be read after it to reflect the result. A link is
 * stored as text of the form "GED;12", in a column that depends on whether the revision date lies
 * after the exercise.
 */
#include "yearend/prepaid/ListeConstateAvance.h"

#include <memory>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/AssistantsORI.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "dossier/context/ContexteDossier.h"
#include "platformlink/U_ServicesGED.h"
#include "ui/TAttente.h"
#include "yearend/prepaid/SaisieConstateAvance.h"

namespace kel {

// The printed worksheet uses this condition too, so a change here alters what is checked, totalled
// and printed together.
std::string ConditionModeConstateAvance(TTypeConstateAvance Mode) {
  return AjouterFiltreRevNP1(Format("(CCA_MODE = %d)", static_cast<int>(Mode)), "CCA_REV_NP1", false);
}

// Brings items tied to an entry line back in step with the ledger. Items with no line (LE_CODE not
// above 0) are left as they are.
void VerifierChargementConstateAvance(TTypeConstateAvance Mode) {
  int32_t nombre = 0;
  {
    std::unique_ptr<TKELQuery> n = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT COUNT(CCA_CODE) AS NB FROM CHARGE_CONSTATE_AVANCE WHERE %s", ConditionModeConstateAvance(Mode)));
    nombre = n->FieldByName("NB").AsInteger();
  }
  if (nombre == 0) return;
  // In its wait window: one step per item tied to a line, out of every item of the list.
  TAttente attente("AttenteChargement");
  attente.SetTitre("Patientez");
  attente.SetTexte("Chargement en cours...");
  attente.SetValeurMax(nombre);
  attente.SurTraitement = [Mode](TAttente* A) {
    // The codes are copied out and the query released first, so no cursor is open on the table
    // while its rows are updated or deleted below.
    std::vector<std::pair<int32_t, int32_t>> lies;
    {
      std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
          "DB_D_REVISION", Format("SELECT CCA_CODE, LE_CODE FROM CHARGE_CONSTATE_AVANCE WHERE %s AND (LE_CODE > 0) ORDER BY CCA_CODE DESC",
                                  ConditionModeConstateAvance(Mode)));
      for (; !q->Eof(); q->Next()) lies.emplace_back(q->FieldByName("CCA_CODE").AsInteger(), q->FieldByName("LE_CODE").AsInteger());
    }
    const char classe = RacineCompteConstateAvance(Mode);
    for (const auto& [code, le] : lies) {
      if (A != nullptr) A->SetPosition(A->Position() + 1);
      std::unique_ptr<TKELQuery> l =
          KELBdd::CreerRequete("DB_D_COMPTA", Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", le));
      // The line is gone from the ledger: the item stays in the list, unselected and at zero, and
      // its previous exercise's amount CCA_MT_SAISIE_NM1 is untouched.
      if (l->Eof()) {
        KELBdd::ExecuterSQL("DB_D_REVISION",
                            Format("UPDATE CHARGE_CONSTATE_AVANCE SET CCA_MT_SAISIE = 0, CCA_COCHER = FALSE WHERE CCA_CODE = %d", code));
        continue;
      }
      const std::string compte = Trim(l->FieldByName("CPT_CODE").AsString());
      // The line exists but its account no longer begins with the digit the mode expects, or is
      // blank: the item has no place in this assistant and is deleted.
      if (compte.empty() || compte[0] != classe)
        KELBdd::ExecuterSQL("DB_D_REVISION", Format("DELETE FROM CHARGE_CONSTATE_AVANCE WHERE CCA_CODE = %d", code));
    }
  };
  attente.Executer();
}

// Unselected items count as well, since the condition does not test CCA_COCHER. Each amount is
// computed item by item because the prorata and percentage differ between items; the sum is
// rounded at the end.
Currency TotalConstateAvance(TTypeConstateAvance Mode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT CCA_MT_SAISIE, CCA_POURCENTAGE, CCA_DIVIDENDE, CCA_DIVISEUR FROM CHARGE_CONSTATE_AVANCE WHERE %s",
                              ConditionModeConstateAvance(Mode)));
  Currency total;
  for (; !q->Eof(); q->Next()) {
    const TProrata p{q->FieldByName("CCA_DIVIDENDE").AsCurrency(), q->FieldByName("CCA_DIVISEUR").AsCurrency()};
    total += CalculerMontantConstateAvance(p, q->FieldByName("CCA_POURCENTAGE").AsCurrency(), q->FieldByName("CCA_MT_SAISIE").AsCurrency());
  }
  return KELFormater::ArrondiMonnetaire(total);
}

// Any mode other than the first three gets the last wording. The warning about N-1 holds because
// one row carries both the current and the previous exercise's amounts.
std::string QuestionSuppressionConstateAvance(TTypeConstateAvance Mode) {
  const char* quoi = Mode == tcaChargeConstateAvance   ? "cette charge constatée d'avance"
                     : Mode == tcaProduitConstateAvance ? "ce produit constaté d'avance"
                     : Mode == tcaChargeAPayer          ? "cette charge à payer"
                                                        : "ce produit à recevoir";
  return std::string("Etes-vous sûr de vouloir supprimer ") + quoi +
         " ?\r\n Attention cela supprimera également le comparatif avec N-1 !";
}

// Each character of the assistant's cycles is one choice: "AB" gives "Tous", "A", "B". An unknown
// mode offers "Tous" alone.
std::vector<std::string> FiltreCyclesConstateAvance(TTypeConstateAvance Mode) {
  std::vector<std::string> r{"Tous"};
  const TModeConstateAvance* m = ModeConstateAvance(Mode);
  if (m == nullptr) return r;
  TEnregORI ori;
  ObtenirORI(m->CodeORI, ori);
  for (char c : ori.Cycles) r.emplace_back(1, c);
  return r;
}

std::string CycleAffichageConstateAvance(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT CYC_CODE FROM BALANCE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(Compte));
  return q->Eof() ? std::string() : Trim(q->FieldByName("CYC_CODE").AsString());
}

// An item whose account is not in the balance has an empty cycle, so it shows under "Tous" and
// under no letter.
bool CyclePasseFiltre(const std::string& Cycle, const std::string& Choisi) { return Choisi == "Tous" || Cycle == Choisi; }

namespace {
// The columns of the item's links of the exercise and of the previous one, as the item record reads them.
const char* ColonneLienExercice() { return RevisionApresFinExercice() ? "ECR_GED_NP1" : "ECR_GED"; }
// The columns shift by one period: ECR_GED holds the current link during the exercise, and becomes
// the previous one when the revision date lies after it.
const char* ColonneLienPrecedent() { return RevisionApresFinExercice() ? "ECR_GED" : "ECR_GED_NM1"; }
std::string LienTexte(const std::string& Lien) { return KELValSQLJet::Instance().Texte(Lien); }
}  // namespace

// The exercise's document wins over the previous one; -1 means neither link gives a document.
int32_t DocumentConstateAvance(const TypeEnregChargeConstateAvance& Enreg) {
  const int32_t n = IdDocumentLienGED(Enreg.ECRGed);
  if (n > 0) return n;
  const int32_t p = IdDocumentLienGED(Enreg.EcrGedNM1);
  return p > 0 ? p : -1;
}

// The column asked for comes first. When it has no document, the general choice applies, so asking
// for the previous exercise can return the current one's document.
int32_t DocumentColonneConstateAvance(const TypeEnregChargeConstateAvance& Enreg, bool Precedent) {
  const std::string& lien = Precedent ? Enreg.EcrGedNM1 : Enreg.ECRGed;
  if (EstLienGEDDocument(lien)) {
    const int32_t n = IdDocumentLienGED(lien);
    if (n > 0) return n;
  }
  return DocumentConstateAvance(Enreg);
}

// -1 stands for no document and leaves the existing link in place; any other value replaces the
// exercise's link.
void LierDocumentConstateAvance(int32_t CcaCode, int32_t DaaId) {
  if (DaaId == -1) return;
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CHARGE_CONSTATE_AVANCE SET %s = %s WHERE CCA_CODE = %d", ColonneLienExercice(),
                                              LienTexte(Format("GED;%d", DaaId)), CcaCode));
}

// Clears one link per call: the exercise's when it is filled, otherwise the previous one's. With
// both filled, a second call is needed to remove the other.
void SupprimerLienConstateAvance(int32_t CcaCode) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_REVISION", Format("SELECT %s AS LIEN FROM CHARGE_CONSTATE_AVANCE WHERE CCA_CODE = %d", ColonneLienExercice(), CcaCode));
  if (q->Eof()) return;
  const char* colonne = q->FieldByName("LIEN").AsString().empty() ? ColonneLienPrecedent() : ColonneLienExercice();
  KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CHARGE_CONSTATE_AVANCE SET %s = '' WHERE CCA_CODE = %d", colonne, CcaCode));
}

std::string QuestionSuppressionLienConstateAvance(const std::string& LibelleLien) {
  return "Etes-vous sûr de vouloir supprimer le lien entre " + LibelleLien + " et le document ?\r\n\r\n"
         "Remarque : Cela ne supprimera pas le document stocké dans KEL GED.";
}

// A positive DaaId takes precedence over ValeurGED. The updates cover the items of all modes and
// periods, and each column is cleared only where it holds exactly this link.
void SupprimerLienDossierGedEnDoublon(const std::string& ValeurGED, int32_t DaaId) {
  const std::string lien = DaaId > 0 ? Format("GED;%d", DaaId) : ValeurGED;
  if (lien.empty()) return;
  // The period's own link column too: the window links the items of a revision after the exercise there.
  for (const char* colonne : {"ECR_GED", "ECR_GED_NM1", "ECR_GED_NP1"})
    KELBdd::ExecuterSQL("DB_D_REVISION", Format("UPDATE CHARGE_CONSTATE_AVANCE SET %s = '' WHERE %s = %s", colonne, colonne, LienTexte(lien)));
}

// The item's own link must go first. With "GED;12" for the exercise and "GED;9" for the previous
// one, clearing document 12 everywhere beforehand would leave the exercise's column empty, and the
// item step would then erase "GED;9".
void DocumentSupprimeConstateAvance(int32_t CcaCode, int32_t DaaId) {
  SupprimerLienConstateAvance(CcaCode);
  if (DaaId <= 0) return;
  SupprimerLienDossierGedEnDoublon("", DaaId);
  const std::string lien = LienTexte(Format("GED;%d", DaaId));
  // The ledger keeps the same link text on entries and lines, and in their history tables, so all
  // four are cleared to leave no reference to the document.
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE ECRITURE SET ECR_GED = '' WHERE ECR_GED = %s;", lien));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE HISTO_ECRITURE SET HE_GED = '' WHERE HE_GED = %s;", lien));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE LIGNE_ECRITURE SET LE_GED = '' WHERE LE_GED = %s;", lien));
  KELBdd::ExecuterSQL("DB_D_COMPTA", Format("UPDATE HISTO_LIGNE_ECRITURE SET HLE_GED = '' WHERE HLE_GED = %s;", lien));
}

// The exercise's links come first, then the previous one's, each in item order. A document linked
// to several items, or in both columns, appears once per link.
std::vector<std::string> DocumentsJustificatifsConstateAvance(TTypeConstateAvance Mode) {
  std::vector<std::string> r;
  const std::string condition = ConditionModeConstateAvance(Mode);
  for (const char* colonne : {ColonneLienExercice(), ColonneLienPrecedent()}) {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT %s AS LIEN FROM CHARGE_CONSTATE_AVANCE WHERE (%s <> '') AND %s ORDER BY CCA_CODE", colonne, colonne, condition));
    for (; !q->Eof(); q->Next()) r.push_back(q->FieldByName("LIEN").AsString());
  }
  return r;
}

}  // namespace kel
