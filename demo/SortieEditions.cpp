/*
 * Produces the ledger, the account balance and the analytic balance of the open dossier as PDF
 * files in the output folder, and returns a one-line summary of each. Each function prepares its
 * edition, refuses an empty one with an exception, adds up the prepared rows itself and exports
 * the report. The summary figures therefore come from the work tables or the data module, not from
 * the PDF. Preparation must come first, since both the totals and the report rely on what it
 * leaves behind.
 */
#include "demo/SortieEditions.h"

#include <map>
#include <memory>
#include <set>
#include <string>

#include "accounting/analytic/BalanceAna.h"
#include "accounting/analytic/BalanceAnaRapport.h"
#include "accounting/balances/D_EditionBalanceCompte.h"
#include "accounting/balances/E_EditionBalanceCompte.h"
#include "accounting/ledgers/GrandLivre.h"
#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "demo/OutilsDemo.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/log/U_KELException.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"

namespace kel::demo {

namespace fs = std::filesystem;

namespace {

// The figures of one ledger (customers, suppliers or general accounts) or of one balance.
struct TFigures {
  // Sets, because an account comes back on many rows and must count once. Collectifs and the two
  // row counters are filled only by the ledger.
  std::set<std::string> Comptes, Collectifs;
  long long Lignes = 0, Centralisations = 0;
  Currency Debit, Credit;
};

// The order is shared by both functions that index figures: 0 customers, 1 suppliers, 2 general
// accounts. It must match TRI_CATEG and the choice of k in the balance.
const char* const kGrandsLivres[] = {"clients", "fournisseurs", "généraux"};

}  // namespace

std::string ImprimerGrandLivre(const fs::path& Sorties) {
  TEditionGrandLivre edition;
  edition.Preparer("");
  if (edition.NbLignesTable() == 0) throw EKELException("kel_demo", "Le grand-livre du dossier DEMO n'a aucune ligne");
  // The work table's detail rows by ledger: the entry lines, and the monthly centralisations of the customers'
  // and suppliers' lines on their collective accounts among the general ones.
  TFigures figures[3];
  {
    auto q = KELBdd::CreerRequete("DB_TEMP", "SELECT TRI_CATEG, CPT_CODE, CPT_COL, LE_DEB_PIV, LE_CRE_PIV FROM TMP_EDITIONGL "
                                             "WHERE DETCENTREP = \"D\"");
    for (q->First(); !q->Eof(); q->Next()) {
      const int32_t categ = q->FieldByName("TRI_CATEG").AsInteger();
      // Keeps the index within the three figures; a row of another category enters no total.
      if (categ < 0 || categ > 2) continue;
      TFigures& f = figures[categ];
      const std::string compte = q->FieldByName("CPT_CODE").AsString();
      // A null CPT_COL counts as an ordinary entry line. Both kinds of row add to the same debit
      // and credit below, so the general ledger's totals include the centralisations.
      if (!q->FieldByName("CPT_COL").IsNull() && q->FieldByName("CPT_COL").AsBoolean()) {
        f.Collectifs.insert(compte);
        ++f.Centralisations;
      } else {
        f.Comptes.insert(compte);
        ++f.Lignes;
      }
      f.Debit = f.Debit + Currency::DepuisDouble(q->FieldByName("LE_DEB_PIV").AsFloat());
      f.Credit = f.Credit + Currency::DepuisDouble(q->FieldByName("LE_CRE_PIV").AsFloat());
    }
  }
  ExporterQuickRepPDF(edition.QuickRepGrandLivre(), (Sorties / "grand-livre.pdf").string());
  std::string r;
  for (int i = 0; i < 3; ++i) {
    const TFigures& f = figures[i];
    r += (i ? " ; " : "") + std::string(kGrandsLivres[i]) + " " + std::to_string(f.Comptes.size()) + " comptes";
    if (!f.Collectifs.empty()) r += " et " + std::to_string(f.Collectifs.size()) + " collectifs";
    r += ", " + std::to_string(f.Lignes) + " lignes";
    if (f.Centralisations) r += " et " + std::to_string(f.Centralisations) + " centralisations";
    r += ", débit " + Montant(f.Debit) + ", crédit " + Montant(f.Credit);
  }
  return r + " (grand-livre.pdf)";
}

std::string ImprimerBalance(const fs::path& Sorties) {
  TDataModuleBalanceCompte& balance = DataModuleBalanceCompte();
  // The registered edition's preparation: the current exercise up to the revision date, every account.
  balance.FParametresEdition = TParametresEditionBalCpt();
  FormEditionBalanceCompte().ChargementTIQR(false);
  if (balance.NbLignes() == 0) throw EKELException("kel_demo", "La balance du dossier DEMO n'a aucun compte");
  TFigures figures[3];
  Currency gestion;
  for (int32_t i = 0; i < balance.NbLignes(); ++i) {
    const TLigneBalCpt& l = balance.Ligne(i);
    // Any category other than "C" or "F" falls among the general accounts, so no row is left out.
    const int k = l.CPT_CATEG == "C" ? 0 : l.CPT_CATEG == "F" ? 1 : 2;
    figures[k].Comptes.insert(l.CPT_CODE);
    figures[k].Debit = figures[k].Debit + l.DEB_PER[0];
    figures[k].Credit = figures[k].Credit + l.CRE_PER[0];
    // Only general accounts whose code begins with a character above '5' make up the result, as
    // credit less debit. With 1000 credited on a 7 account and 800 debited on a 6 account, gestion
    // is 200. The empty test guards the access to the first character.
    if (k == 2 && !l.CPT_CODE.empty() && l.CPT_CODE[0] > '5') gestion = gestion + l.CRE_PER[0] - l.DEB_PER[0];
  }
  ExporterQuickRepPDF(FormEditionBalanceCompte().QuickRepEditionBalanceCompte(), (Sorties / "balance.pdf").string());
  std::string r;
  for (int i = 0; i < 3; ++i)
    r += (i ? " ; " : "") + std::string(kGrandsLivres[i]) + " " + std::to_string(figures[i].Comptes.size()) + " comptes, débit " +
         Montant(figures[i].Debit) + ", crédit " + Montant(figures[i].Credit);
  // A loss is written without its sign: -200 gives "perte 200,00". A result of exactly zero is
  // reported as "bénéfice".
  return r + ", " + (gestion < Currency() ? "perte " + Montant(Currency() - gestion) : "bénéfice " + Montant(gestion)) +
         " (balance.pdf)";
}

std::string ImprimerBalanceAnalytique(const fs::path& Sorties) {
  TSelectionBalanceAna selection;
  selection.Groupes[2] = {true, false, "1", "899999999999", ""};
  selection.ParSection = true;
  // Fills the selection's N and Comparaison periods from the exercise's dates and returns a
  // refusal text, empty when they are accepted. It has to run before the build, which takes its
  // periods from the same selection.
  const std::string refus = CalculerPeriodesBalanceAna(DebutExercice(), FinExercice(), false, selection.N, selection.Comparaison);
  if (!refus.empty()) throw EKELException("kel_demo", refus);
  // The callback accepts whatever pair of dates it is given, so the build never stops on an answer
  // from the user.
  ConstruireBalanceAna(selection, nullptr, [](TDateTime, TDateTime) { return true; });
  std::set<std::string> sections;
  long long lignes = 0;
  Currency debit, credit;
  {
    auto q = KELBdd::CreerRequete("DB_TEMP", "SELECT N1, N2, N3, DEBIT, CREDIT FROM TMP_BAL_ANA");
    for (q->First(); !q->Eof(); q->Next()) {
      const Currency d = Currency::DepuisDouble(q->FieldByName("DEBIT").AsFloat());
      const Currency c = Currency::DepuisDouble(q->FieldByName("CREDIT").AsFloat());
      // Rows with neither debit nor credit are passed over before anything is counted, so a
      // section holding only such rows is missing from the number of sections.
      if (d == Currency() && c == Currency()) continue;
      // The three levels joined form the section's key: 1/A/X and 1/B/X count as two sections,
      // while several accounts of 1/A/X add lines but only one section.
      sections.insert(q->FieldByName("N1").AsString() + "/" + q->FieldByName("N2").AsString() + "/" +
                      q->FieldByName("N3").AsString());
      ++lignes;
      debit = debit + d;
      credit = credit + c;
    }
  }
  TRapportBalanceAna rapport(true);
  // Reads with the selection used for the build, and throws before the export when there is
  // nothing to print, so no PDF is written in that case.
  if (!rapport.Lire(selection)) throw EKELException("kel_demo", "La balance analytique du dossier DEMO n'a aucune ligne");
  ExporterQuickRepPDF(rapport.QuickRep(), (Sorties / "balance-analytique.pdf").string());
  return std::to_string(sections.size()) + " sections, " + std::to_string(lignes) + " lignes section et compte, débit " +
         Montant(debit) + ", crédit " + Montant(credit) + " (balance-analytique.pdf)";
}

}  // namespace kel::demo
