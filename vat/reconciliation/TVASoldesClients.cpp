// The collected VAT on customer balances (see TVASoldesClients.h).
#include "vat/reconciliation/TVASoldesClients.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "vat/common/OutilsTVA.h"

namespace kel {

namespace {

// A null amount counts as 0, so the sums and balances below need no null test of their own.
Currency MontantLu(const TField& F) { return F.IsNull() ? Currency() : Currency::DepuisDouble(F.AsFloat()); }
std::string TexteLu(const TField& F) { return F.IsNull() ? std::string() : Trim(F.AsString()); }
std::string Lit(const std::string& V) { return KELValSQLJet::Instance().Texte(V); }
Currency Absolu(Currency C) { return C < Currency() ? -C : C; }

std::unique_ptr<TKELQuery> Temp(const std::string& Sql) {
  return KELBdd::CreerRequete(DataModuleBDDCommun().DatabaseTEMP(), Sql);
}

// The account's label in the chart; empty when it is not there.
std::string LibelleChart(const std::string& Compte) {
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = " + Lit(Compte));
  q->First();
  return q->Eof() ? std::string() : TexteLu(*q->Fields()[0]);
}

// Debit minus credit of the exercise up to the revision date; false without a BALANCE row.
bool SoldeRevise(const std::string& Compte, Currency& Solde) {
  // Without a BALANCE row Solde stays as the caller set it. Both callers pass a fresh zero amount,
  // and RemplirComptesTVA also uses the false result to leave the column without an entry.
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
      "DB_D_COMPTA", "SELECT BAL_DEB_N_REV, BAL_CRE_N_REV FROM BALANCE WHERE CPT_CODE = " + Lit(Compte));
  q->First();
  if (q->Eof()) return false;
  Solde = MontantLu(*q->Fields()[0]) - MontantLu(*q->Fields()[1]);
  return true;
}

// The collected-VAT account of the code's first row in the VAT code table.
std::string CompteCollecteCode(const std::string& Code) {
  // The search is on the code alone, not the rate, so the columns of one code at two rates get the
  // same account. A code absent from the table gives an empty account.
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_COMPTA", "SELECT TVA_CPT_COLLECTEE FROM TVA WHERE TVA_CODE = " + Lit(Code));
  q->First();
  return q->Eof() ? std::string() : TexteLu(*q->Fields()[0]);
}

}  // namespace

int32_t TTVASoldesClients::ColonneCode(const std::string& Code) const {
  // Colonnes is indexed from 0 and the column numbers start at 1, which leaves 0 free to say that
  // the code has no column.
  for (size_t i = 0; i < Colonnes.size(); ++i)
    if (Colonnes[i].Code == Code) return static_cast<int32_t>(i) + 1;
  return 0;
}

// The order matters: the columns come first because the VAT accounts and the parts of each
// customer account are filed under column numbers, and the totals come after all three lists
// because they add them up. The account lists are cleared here since the methods that fill them
// only add, so a second call would otherwise count the parts twice.
void TTVASoldesClients::Remplir() {
  InitialiserColonnes();
  ComptesTVA.clear();
  RemplirComptesTVA();
  ComptesClients.clear();
  RemplirComptes(true);
  AutresComptes.clear();
  RemplirComptes(false);
  CalculerTotaux();
  CompteEnDoublons = ColonneTVAPartagee("TVA_CPT_COLLECTEE");
  ListerEcrituresIgnorees();
}

void TTVASoldesClients::InitialiserColonnes() {
  Colonnes.clear();
  // The three markers share the TVA_CODE field with real codes; left in, each would take one of
  // the limited columns.
  std::unique_ptr<TKELQuery> q = Temp(Format(
      "SELECT TVA_CODE, TVA_TAUX FROM TMP_CLIENT WHERE (TVA_CODE <> %s) AND (TVA_CODE <> %s) AND (TVA_CODE <> %s) GROUP BY "
      "TVA_CODE, TVA_TAUX",
      Lit(MarqueurCompteIgnore), Lit(MarqueurEcritureIgnoree), Lit(MarqueurEcritureANouveau)));
  // Reading stops once the column limit is reached. A code met only after that has no column, and
  // RemplirComptes then passes over its amounts.
  for (q->First(); !q->Eof() && Colonnes.size() < static_cast<size_t>(TListeCodeTVA::Taille); q->Next()) {
    const std::string code = TexteLu(*q->Fields()[0]);
    // A blank code is skipped before anything is added, so it uses up no column number.
    if (code.empty()) continue;
    TColonneSoldesClients c;
    c.Code = code;
    c.Taux = MontantLu(*q->Fields()[1]);
    c.TauxTexte = CurrToStr(c.Taux);
    Colonnes.push_back(c);
  }
}

void TTVASoldesClients::RemplirComptesTVA() {
  for (size_t n = 1; n <= Colonnes.size(); ++n) {
    const std::string compte = CompteCollecteCode(Colonnes[n - 1].Code);
    // Each account is listed once, whatever the number of columns it serves: if columns 1 and 3
    // share an account, its single entry holds the balance under both 1 and 3.
    auto it = std::find_if(ComptesTVA.begin(), ComptesTVA.end(), [&](const auto& c) { return c.Compte == compte; });
    if (it == ComptesTVA.end()) {
      TCompteTVASoldesClients c;
      c.Compte = compte;
      c.Libelle = LibelleChart(compte);
      ComptesTVA.push_back(c);
      // push_back may move the vector's elements, which invalidates the iterator, so it is taken
      // again before use.
      it = ComptesTVA.end() - 1;
    }
    Currency solde;
    if (SoldeRevise(compte, solde)) it->TVA[static_cast<int32_t>(n)] = Absolu(solde);
  }
  // The accounts listed in their order, like the customers' ones.
  std::sort(ComptesTVA.begin(), ComptesTVA.end(), [](const auto& A, const auto& B) { return A.Compte < B.Compte; });
}

// Finds the account or inserts it at its sorted place, which keeps the list in account order and
// the binary search valid. The reference returned holds only until the next insertion into the
// same list, so callers use it at once.
TCompteSoldesClients& TTVASoldesClients::Compte(std::vector<TCompteSoldesClients>& Liste, const std::string& Code) {
  auto it = std::lower_bound(Liste.begin(), Liste.end(), Code, [](const auto& c, const std::string& v) { return c.Compte < v; });
  if (it != Liste.end() && it->Compte == Code) return *it;
  TCompteSoldesClients c;
  c.Compte = Code;
  c.Libelle = LibelleChart(Code);
  // The result is not tested: an account without a BALANCE row keeps a revised balance of 0 and is
  // still listed.
  SoldeRevise(Code, c.SoldeRevision);
  return *Liste.insert(it, c);
}

void TTVASoldesClients::RemplirComptes(bool Clients) {
  std::vector<TCompteSoldesClients>& liste = Clients ? ComptesClients : AutresComptes;
  std::unique_ptr<TKELQuery> q = Temp(
      Clients ? "SELECT TVA_CODE, TVA_TAUX, CPT_CODE, SUM(ENCAISS) AS MONTANT_ENC, SUM(DEBIT) AS MONTANT_DEB, "
                "SUM(SOLDE_IGNORE) AS MONTANT_IGNORE FROM TMP_CLIENT WHERE CPT_CODE LIKE \"C*\" GROUP BY TVA_CODE, "
                "TVA_TAUX, CPT_CODE"
              : "SELECT TVA_CODE, CPT_CODE, SUM(ENCAISS) AS MONTANT_ENC, SUM(DEBIT) AS MONTANT_DEB, SUM(SOLDE_IGNORE) AS "
                "MONTANT_IGNORE FROM TMP_CLIENT WHERE CPT_CODE LIKE \"416*\" GROUP BY TVA_CODE, CPT_CODE");
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string code = TexteLu(q->FieldByName("TVA_CODE"));
    const std::string compte = TexteLu(q->FieldByName("CPT_CODE"));
    // Ignored items carry their amount in SOLDE_IGNORE and belong to no rate, so they are added to
    // the account's ignored total and never reach a column.
    if (code == MarqueurCompteIgnore || code == MarqueurEcritureIgnoree) {
      Compte(liste, compte).EcrituresIgnorees += MontantLu(q->FieldByName("MONTANT_IGNORE"));
      continue;
    }
    const int32_t n = ColonneCode(code);
    // Tested before Compte is called, so that an account with nothing but such rows is not
    // inserted. Rows marked MarqueurEcritureANouveau leave here too, as InitialiserColonnes gives
    // that marker no column.
    if (n == 0) continue;
    TCompteSoldesClients& c = Compte(liste, compte);
    // Added rather than assigned: the customer query groups by rate as well, while ColonneCode
    // looks at the code alone, so several rows can reach the same cell.
    c.Encaiss[n] += MontantLu(q->FieldByName("MONTANT_ENC"));
    c.Debit[n] += MontantLu(q->FieldByName("MONTANT_DEB"));
  }
}

void TTVASoldesClients::CalculerTotaux() {
  const size_t nb = Colonnes.size();
  // Every per-column vector is sized to the current columns and set to 0, since the loops below
  // index them directly and add to them.
  for (auto* v : {&TotalEncaiss, &TotalDebit, &HTEncaiss, &HTDebit, &TVAEncaiss, &Ecart}) v->assign(nb, Currency());
  TotalTTC = TotalIgnorees = CreanceTTC = TotalHT = CreanceHT = TVATheorique = Currency();
  for (const auto* liste : {&ComptesClients, &AutresComptes})
    for (const TCompteSoldesClients& c : *liste) {
      TotalTTC += c.SoldeRevision;
      TotalIgnorees += c.EcrituresIgnorees;
      for (const auto& [n, m] : c.Encaiss) TotalEncaiss[static_cast<size_t>(n - 1)] += m;
      for (const auto& [n, m] : c.Debit) TotalDebit[static_cast<size_t>(n - 1)] += m;
    }
  for (size_t i = 0; i < nb; ++i) {
    // The balances include VAT, so the base is found by division. At a rate of 20 the divisor is
    // 1.2: 120 on receipts gives a base of 100, then a VAT of 20. A zero rate divides by 1 and
    // leaves the amount unchanged.
    const double diviseur = 1 + Colonnes[i].Taux.EnDouble() / 100;
    HTEncaiss[i] = Currency::DepuisDouble(TotalEncaiss[i].EnDouble() / diviseur);
    HTDebit[i] = Currency::DepuisDouble(TotalDebit[i].EnDouble() / diviseur);
    TVAEncaiss[i] = Currency::DepuisDouble(HTEncaiss[i].EnDouble() * Colonnes[i].Taux.EnDouble() / 100);
    CreanceTTC += TotalEncaiss[i];
    CreanceHT += HTEncaiss[i];
    // The pre-tax total covers both parts, on receipts and on debits, whereas the receivable
    // totals and the theoretical VAT take the receipts part only.
    TotalHT += HTEncaiss[i] + HTDebit[i];
    TVATheorique += TVAEncaiss[i];
    const std::string compte = CompteCollecteCode(Colonnes[i].Code);
    const auto it = std::find_if(ComptesTVA.begin(), ComptesTVA.end(), [&](const auto& c) { return c.Compte == compte; });
    if (it == ComptesTVA.end()) continue;
    const auto tva = it->TVA.find(static_cast<int32_t>(i + 1));
    // Both sides are compared without sign and the gap is positive too: a VAT of 20 against a
    // balance of 18 or of 22 gives 2. A column without a balance entry is compared with 0.
    Ecart[i] = Absolu(Absolu(TVAEncaiss[i]) - (tva == it->TVA.end() ? Currency() : tva->second));
  }
}

void TTVASoldesClients::ListerEcrituresIgnorees() {
  EcrituresIgnorees.clear();
  std::unique_ptr<TKELQuery> comptes =
      Temp(Format("SELECT CPT_CODE FROM TMP_CLIENT WHERE (TVA_CODE = %s) GROUP BY CPT_CODE", Lit(MarqueurCompteIgnore)));
  comptes->First();
  if (!comptes->Eof()) EcrituresIgnorees.push_back("Liste des comptes ayant été ignorés :");
  for (; !comptes->Eof(); comptes->Next())
    EcrituresIgnorees.push_back(
        Format("- Le compte %s a été ignoré, sa codification est Débit", TexteLu(*comptes->Fields()[0])));
  // The dashes close the list of accounts, so they appear only when that list has been started.
  if (!EcrituresIgnorees.empty()) EcrituresIgnorees.push_back(std::string(59, '-'));

  // The grouping acts as a distinct: the same entry, account and amount stored on several rows is
  // reported once.
  std::unique_ptr<TKELQuery> ecritures = Temp(Format(
      "SELECT ECR_CODE, CPT_CODE, SOLDE_IGNORE AS SOLDE FROM TMP_CLIENT WHERE (TVA_CODE = %s) GROUP BY ECR_CODE, CPT_CODE, "
      "SOLDE_IGNORE",
      Lit(MarqueurEcritureIgnoree)));
  ecritures->First();
  if (!ecritures->Eof()) EcrituresIgnorees.push_back("Liste des écritures ayant été ignorées : ");
  for (; !ecritures->Eof(); ecritures->Next()) {
    const int32_t ecr = ecritures->Fields()[0]->IsNull() ? 0 : ecritures->Fields()[0]->AsInteger();
    const std::string compte = TexteLu(*ecritures->Fields()[1]);
    const std::string montant = CurrToStr(MontantLu(*ecritures->Fields()[2]));
    std::unique_ptr<TKELQuery> e = KELBdd::CreerRequete(
        "DB_D_COMPTA", Format("SELECT LIGNE_ECRITURE.LE_JOUR, ECRITURE.ECR_MOIS, ECRITURE.ECR_ANNEE, ECRITURE.JNL_CODE, "
                              "LIGNE_ECRITURE.LE_PIECE FROM ECRITURE INNER JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
                              "LIGNE_ECRITURE.ECR_CODE WHERE ECRITURE.ECR_CODE = %d ORDER BY LIGNE_ECRITURE.LE_ORDRE, "
                              "LIGNE_ECRITURE.LE_CODE",
                              ecr));
    e->First();
    // An entry not found among the current ones is looked up in the history tables. That query
    // returns its fields in the same order, so the line below is built the same way from either;
    // an entry in neither is left out of the report.
    if (e->Eof()) {
      e = KELBdd::CreerRequete(
          "DB_D_COMPTA",
          Format("SELECT HISTO_LIGNE_ECRITURE.HLE_JOUR, HISTO_ECRITURE.HE_MOIS, HISTO_ECRITURE.HE_ANNEE, HISTO_ECRITURE.JNL_CODE, "
                 "HISTO_LIGNE_ECRITURE.HLE_PIECE FROM HISTO_ECRITURE INNER JOIN HISTO_LIGNE_ECRITURE ON HISTO_ECRITURE.HE_CODE = "
                 "HISTO_LIGNE_ECRITURE.HE_CODE WHERE HISTO_ECRITURE.HE_CODE = %d ORDER BY HISTO_LIGNE_ECRITURE.HLE_ORDRE, "
                 "HISTO_LIGNE_ECRITURE.HLE_CODE",
                 ecr));
      e->First();
      if (e->Eof()) continue;
    }
    // Reads through e at the time of the call, hence from whichever query was kept. The rows are
    // sorted by line order, so the day and the document number are those of the entry's first
    // line, even if the ignored account is on another.
    const auto entier = [&](int i) { return e->Fields()[static_cast<size_t>(i)]->IsNull() ? 0 : e->Fields()[static_cast<size_t>(i)]->AsInteger(); };
    EcrituresIgnorees.push_back(Format("- L'écriture du %02d/%02d/%d sur le compte %s, journal %s avec la pièce \"%s\" pour %s "
                                       "a été ignorée",
                                       entier(0), entier(1), entier(2), compte, TexteLu(*e->Fields()[3]),
                                       TexteLu(*e->Fields()[4]), montant));
  }
}

}  // namespace kel
