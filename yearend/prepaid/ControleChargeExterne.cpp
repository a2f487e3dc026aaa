/*
 * Builds the control's rows in two passes over two databases. The selected accounts are first
 * gathered from the assistants' tables in DB_D_REVISION into one distinct, sorted list. Each
 * account is then looked up in DB_D_COMPTA for its booked regularisations at two dates and its
 * revised balance, and the payments are worked out from those figures. The second function calls
 * the first inside the wait window's callback, so the rows are complete once that window has run.
 */
#include "yearend/prepaid/ControleChargeExterne.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFormater.h"
#include "foundation/KELValSQL.h"
#include "ui/TAttente.h"
#include "yearend/leasing/CreditBail.h"

namespace kel {

namespace {

// Comparison is on the trimmed text, so "613200 " from one table and "613200" from another give a
// single entry. Blank accounts are dropped here, which spares the callers a test.
void Ajouter(std::vector<std::string>& Liste, const std::string& Compte) {
  const std::string c = Trim(Compte);
  if (!c.empty() && std::find(Liste.begin(), Liste.end(), c) == Liste.end()) Liste.push_back(c);
}

// The debit and credit sums of the account's lines of situation journals dated D.
void Sommes(const std::string& Compte, TDateTime D, Currency& Debit, Currency& Credit) {
  int a = 0, m = 0, j = 0;
  DecodeDate(D, a, m, j);
  // Entries store their date as year, month and day in separate columns, hence the split of D
  // before the query.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA",
      Format("SELECT SUM(LE_DEB_PIV) AS DEB, SUM(LE_CRE_PIV) AS CRE FROM JOURNAL INNER JOIN (ECRITURE INNER JOIN LIGNE_ECRITURE ON "
             "ECRITURE.ECR_CODE = LIGNE_ECRITURE.ECR_CODE) ON JOURNAL.JNL_CODE = ECRITURE.JNL_CODE WHERE (LIGNE_ECRITURE.CPT_CODE = %s) "
             "AND (JNL_NATURE = 5) AND (ECR_ANNEE = %d) AND (ECR_MOIS = %d) AND (LE_JOUR = %d)",
             KELValSQLJet::Instance().Texte(Compte), a, m, j));
  // A SUM over no line still returns one row, holding NULL, so the null test is what turns an
  // account without such entries into zero.
  Debit = q->Eof() || q->FieldByName("DEB").IsNull() ? Currency() : KELFormater::ArrondiMonnetaire(q->FieldByName("DEB").AsCurrency());
  Credit = q->Eof() || q->FieldByName("CRE").IsNull() ? Currency() : KELFormater::ArrondiMonnetaire(q->FieldByName("CRE").AsCurrency());
}

}  // namespace

std::vector<std::string> ComptesControleChargeExterne() {
  std::vector<std::string> liste;
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT DISTINCT CHARGE_PERIODIQUE.CPT_CODE FROM CHARGE_PERIODIQUE INNER JOIN CHARGE_LISTE ON "
                         "CHARGE_PERIODIQUE.CPT_CODE = CHARGE_LISTE.CPT_CODE WHERE (CPER_COCHER = TRUE) AND (CLST_COCHER = TRUE)");
    for (; !q->Eof(); q->Next()) Ajouter(liste, q->FieldByName("CPT_CODE").AsString());
  }
  {
    // The two charge modes only, limited by CCA_REV_NP1 to the items of the period the revision
    // date lies in.
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", Format("SELECT DISTINCT CPT_CODE FROM CHARGE_CONSTATE_AVANCE WHERE (CCA_COCHER = TRUE) AND ((CCA_MODE = 0) OR "
                                "(CCA_MODE = 2)) AND (CCA_REV_NP1 = %s)",
                                RevisionApresFinExercice() ? "TRUE" : "FALSE"));
    for (; !q->Eof(); q->Next()) Ajouter(liste, q->FieldByName("CPT_CODE").AsString());
  }
  {
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        "DB_D_REVISION", "SELECT CPT_CODE, CB_ASSUR_CPT_CODE, CB_TYPE_FINANCEMENT FROM CREDIT_BAIL WHERE (CB_COCHER = TRUE) AND "
                         "((CB_TYPE_FINANCEMENT = 0) OR (CB_TYPE_FINANCEMENT = 1))");
    for (; !q->Eof(); q->Next()) {
      Ajouter(liste, q->FieldByName("CPT_CODE").AsString());
      // A contract without its own insurance account takes the default one of its financing type.
      // The WHERE clause keeps types 0 and 1, so the cast sees no other value.
      const std::string assurance = Trim(q->FieldByName("CB_ASSUR_CPT_CODE").AsString());
      Ajouter(liste, !assurance.empty() ? assurance
                                        : CompteAssuranceCreditBail(static_cast<TTypeFinancement>(q->FieldByName("CB_TYPE_FINANCEMENT").AsInteger())));
    }
  }
  // The order is that of text, not of numbers: "61310" comes before "6132".
  std::sort(liste.begin(), liste.end());
  return liste;
}

std::vector<TLigneControleChargeExterne> LireControleChargeExterne() {
  std::vector<TLigneControleChargeExterne> r;
  // A revision dated after the exercise takes the end of the exercise as its opening date instead
  // of the start.
  const TDateTime debut = std::floor(RevisionApresFinExercice() ? FinExercice() : DebutExercice());
  const TDateTime revision = std::floor(DateRevision());
  TAttente attente("AttenteControle");
  attente.SetTitre("Patientez");
  attente.SetTexte("Traitement en cours...");
  attente.SurTraitement = [&](TAttente* A) {
    const auto texte = [A](const std::string& Texte) {
      if (A != nullptr) A->SetTexte(Texte);
    };
    texte("Chargement de la liste des comptes");
    const std::vector<std::string> comptes = ComptesControleChargeExterne();
    if (comptes.empty()) return;
    texte("Création de la table temporaire");
    if (A != nullptr) A->SetValeurMax(static_cast<int>(comptes.size()));
    for (size_t i = 0; i < comptes.size(); ++i) {
      const std::string& c = comptes[i];
      TLigneControleChargeExterne l;
      l.Compte = c;
      l.Libelle = c + " " + LibelleCompte(c);
      texte(l.Libelle);
      if (A != nullptr) A->SetPosition(static_cast<int>(i));
      // The sides swap between the two calls. At the opening, a prepaid charge brought forward
      // debits the account and the reversal of an accrued one credits it; at the revision date an
      // accrued charge debits it and a prepaid one credits it.
      Sommes(c, debut, l.CCADebut, l.CAPDebut);
      Sommes(c, revision, l.CAPFin, l.CCAFin);
      std::unique_ptr<TKELQuery> b = KELBdd::CreerRequete(
          "DB_D_COMPTA", "SELECT BAL_DEB_N_REV, BAL_CRE_N_REV FROM BALANCE WHERE CPT_CODE = " + KELValSQLJet::Instance().Texte(c));
      // An account missing from the balance keeps a zero charge, and its row is still listed.
      if (!b->Eof()) l.Charge = b->FieldByName("BAL_DEB_N_REV").AsCurrency() - b->FieldByName("BAL_CRE_N_REV").AsCurrency();
      // With a charge of 1200, opening accrued 100 and prepaid 50, closing accrued 200 and prepaid
      // 80, the payments are 1200 + 100 - 50 - 200 + 80 = 1130.
      l.Reglement = l.Charge + l.CAPDebut - l.CCADebut - l.CAPFin + l.CCAFin;
      r.push_back(std::move(l));
    }
  };
  attente.Executer();
  return r;
}

}  // namespace kel
