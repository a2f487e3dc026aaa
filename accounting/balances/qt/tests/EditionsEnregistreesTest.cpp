// The trial balances as registered editions on an open dossier: the layout engine creates them by name from the
// preview's entry, prepares them without any window (the master sheet from its parameter text, the balance by
// cycle with the catalogue's defaults), and records their pages.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "accounting/balances/E_EditionBalance.h"
#include "accounting/balances/E_EditionBalanceCycle.h"
#include "accounting/balances/qt/IQREditionBalanceCompte.h"
#include "accounting/balances/qt/IQREditionBalanceCycle.h"
#include "accounting/balances/qt/IQREditionBalanceFeuilleMaitresse.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

// Fills a dossier with two accounts and checks the registered editions in two ways: through the
// layout engine, which finds a class by its name, and through instances built directly. Both ways
// end on the same shared forms, so a report exported after an engine run shows the data that run
// loaded. The reports are read back as PDF text, or as word heights where the font size matters.
// The order of the runs inside a test therefore counts.
class EditionsEnregistrees : public TDossierOuvertMagasinTest {
protected:
  EditionsEnregistrees() {
    // Without an open dossier there is nothing to fill, so no SQL is run.
    if (!Ouvert()) return;
    Sql("DELETE FROM COMPTE");
    Sql("DELETE FROM BALANCE");
    Sql("DELETE FROM CYCLE", "DB_C_COMPTA");
    for (const char* c : {"A", "E"}) Sql(Format("INSERT INTO CYCLE (CYC_CODE, CYC_LIB) VALUES ('%s', 'Cycle %s')", c, c), "DB_C_COMPTA");
    // One account per cycle, each with a debit of 10 and no credit: 512000 in A and 445660 in E. A
    // cycle filter can thus be checked by which code appears.
    for (const auto& [code, cycle] : {std::pair{"512000", "A"}, {"445660", "E"}}) {
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES ('%s', 'Lib %s', 'G', FALSE, 'N')",
                 code, code));
      Sql(Format("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, CYC_CODE, BAL_DEB_N, BAL_CRE_N) VALUES ('%s', 'G', '%s', 10, 0)",
                 code, cycle));
    }
    // The rows above were written directly by SQL, so the module's result is marked as out of date
    // before any edition reads it.
    DataModuleBDDCompta().ResultatAJour = false;
  }
  static void Sql(const std::string& Requete, const std::string& Alias = "DB_D_COMPTA") { KELBdd::ExecuterSQL(Alias, Requete); }
};

TEST_P(EditionsEnregistrees, CreeeParSonNomDepuisLeTexteDuCatalogue) {
  TImpressionVRE moteur;
  // The first two fields limit the sheet to cycles A to A, so 512000 must print and 445660, in
  // cycle E, must not.
  moteur.SetFichierSource("*TIQREditionBalanceFeuilleMaitresse|A|A|FALSE|x|FALSE|FALSE");
  moteur.Charger();
  EXPECT_EQ(moteur.QRPageListVRE()->PageCount(), 1);
  EXPECT_FALSE(moteur.EtatVide());
  const std::string pdf = Chemin("fm.pdf");
  // No new preparation is needed: the engine's own instance loaded this same form in Charger.
  ExporterQuickRepPDF(FormEditionBalance().QuickRepEditionBALANCE(), pdf);
  const std::string t = test::TextePDF(pdf);
  EXPECT_NE(t.find("512000"), std::string::npos) << t;
  EXPECT_EQ(t.find("445660"), std::string::npos);

  // Built directly and given no parameter text, so the A to A range of the first run is not asked
  // for again; two lines are expected on the form.
  TIQREditionBalanceFeuilleMaitresse iqr;
  EXPECT_EQ(iqr.Libelle(), "Révision\\Edition de la balance - Feuille maîtresse");
  iqr.Preparer();
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 1);
  EXPECT_EQ(iqr.TitreEdition(), "Edition de la balance par feuille maitresse");
  EXPECT_EQ(FormEditionBalance().NombreLignes(), 2);
}

// Every cycle of the current exercise up to the revision date; the recapitulation prepared by its own class shows
// the edition's period.
TEST_P(EditionsEnregistrees, BalanceParCycleDuCatalogue) {
  const std::string periode = "Du " + DateToStr(DebutExercice()) + " au " + DateToStr(DateRevision());
  // The recapitulation with opening balances comes last, so both exports below read what its
  // Preparer loaded into the shared edition form.
  for (const char* classe : {"TIQREditionBalanceCycle", "TIQRRecapBalanceCycleAN"}) {
    TImpressionVRE moteur;
    moteur.SetFichierSource(std::string("*") + classe);
    moteur.Charger();
    EXPECT_EQ(moteur.QRPageListVRE()->PageCount(), 1) << classe;
  }
  const std::string pdf = Chemin("recap.pdf");
  ExporterQuickRepPDF(FormRecapBalanceCycle().QuickRepRecapBalanceCycle_(), pdf);
  std::string t = test::TextePDF(pdf);
  EXPECT_NE(t.find("Total Cycle A"), std::string::npos) << t;
  EXPECT_NE(t.find("Total Cycle E"), std::string::npos);
  EXPECT_NE(t.find(periode), std::string::npos);
  ExporterQuickRepPDF(FormEditionBalanceCycle().QuickRepEditionBalanceCycle(), pdf);
  t = test::TextePDF(pdf);
  EXPECT_NE(t.find(periode), std::string::npos) << t;
  EXPECT_NE(t.find("Cumul"), std::string::npos);

  TIQRRecapBalanceCycle recap;
  EXPECT_EQ(recap.Libelle(), "Compta\\Edition de la récapitulation de la balance - Tri par cycle");
  recap.Preparer();
  recap.Executer();
  EXPECT_EQ(recap.NbPagesEdition(), 1);
  EXPECT_EQ(recap.TitreEdition(), "Edition des balances par cycle");
}

// The balance by account from the catalogue: the current exercise up to the revision date, cumulative columns.
TEST_P(EditionsEnregistrees, BalanceParCompteDuCatalogue) {
  TImpressionVRE moteur;
  moteur.SetFichierSource("*TIQREditionBalanceCompte");
  moteur.Charger();
  EXPECT_EQ(moteur.QRPageListVRE()->PageCount(), 1);
  TIQREditionBalanceCompte iqr;
  EXPECT_EQ(iqr.Libelle(), "Compta\\Edition de la balance - Tri par compte");
  iqr.Preparer();
  const std::string pdf = Chemin("compte.pdf");
  ExporterQuickRepPDF(iqr.QuickRep(), pdf);
  const std::string t = test::TextePDF(pdf);
  EXPECT_NE(t.find("Du " + DateToStr(DebutExercice()) + " au " + DateToStr(DateRevision())), std::string::npos) << t;
  EXPECT_NE(t.find("Cumul"), std::string::npos);
  EXPECT_NE(t.find("445660"), std::string::npos);
  // The variation takes its other parameters from the last balance, here the plain one prepared
  // just above, so this order matters.
  TIQREditionBalanceCompteVarNm1 variation;
  variation.Preparer();
  variation.Executer();
  EXPECT_EQ(variation.NbPagesEdition(), 1);
  EXPECT_EQ(variation.TitreEdition(), "Edition de la balance par compte");

  // The recap with the opening balances prints the recap's opening layout.
  TImpressionVRE recap;
  recap.SetFichierSource("*TIQRRecapBalanceCompteAN");
  recap.Charger();
  EXPECT_EQ(recap.QRPageListVRE()->PageCount(), 1);
  // This instance is never prepared: it only gives access to the shared report, which the engine's
  // Charger has just filled.
  TIQRRecapBalanceCompteAN iqrRecap;
  EXPECT_EQ(iqrRecap.QuickRep().Name, "QuickRepRecapBalanceCompte_");
  ExporterQuickRepPDF(iqrRecap.QuickRep(), pdf);
  const std::string r = test::TextePDF(pdf);
  EXPECT_NE(r.find("Récapitulation de la Balance"), std::string::npos) << r;
  EXPECT_NE(r.find("Cumul Hors AN"), std::string::npos);
  // Class 4 comes from 445660, the one account whose code starts with 4.
  EXPECT_NE(r.find("Total Classe 4"), std::string::npos);
}

// The words of a PDF with their height in points (pdftotext -bbox).
std::vector<std::pair<std::string, double>> MotsPDF(const std::string& Fichier) {
  std::vector<std::pair<std::string, double>> mots;
  // The deleter closes the pipe on every way out. If popen fails, the pointer is null and the loop
  // is skipped; a missing tool gives empty output. Either way the list comes back empty.
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdftotext -bbox '" + Fichier + "' - 2>/dev/null").c_str(), "r"), pclose);
  std::string xml;
  std::array<char, 4096> t;
  size_t n;
  while (f && (n = fread(t.data(), 1, t.size(), f.get())) > 0) xml.append(t.data(), n);
  // The groups are the top, the bottom and the text of a word; a word from 100.0 to 109.5 is 9.5
  // points high.
  const std::regex mot(R"re(<word xMin="[0-9.]+" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="([0-9.]+)">([^<]*)</word>)re");
  for (auto i = std::sregex_iterator(xml.begin(), xml.end(), mot); i != std::sregex_iterator(); ++i)
    mots.emplace_back((*i)[3].str(), std::stod((*i)[2].str()) - std::stod((*i)[1].str()));
  return mots;
}

// An amount too wide for its column prints smaller than its neighbours in the plain, opening-balance and
// N-1/N-2 variation reports; the N-1 variation report keeps its size.
TEST_P(EditionsEnregistrees, MontantTropLargeAjuste) {
  // Twelve digits before the decimals overflow the column, while the account code beside it keeps
  // its normal size and serves as the reference.
  Sql("UPDATE BALANCE SET BAL_DEB_N = 999999999999.99 WHERE CPT_CODE = '512000'");
  DataModuleBDDCompta().ResultatAJour = false;
  std::string Texte;
  // Takes the base class so that one routine serves all the layouts, and returns the height of the
  // amount, then that of the code.
  auto hauteurs = [this, &Texte](TIQRBalanceCompte& Iqr) {
    Iqr.Preparer();
    const std::string pdf = Chemin("large.pdf");
    ExporterQuickRepPDF(Iqr.QuickRep(), pdf);
    double montant = 0, code = 0;
    Texte = test::TextePDF(pdf);
    for (const auto& [m, h] : MotsPDF(pdf)) {
      // Searches for the tail only: the amount may be split at its blanks into several words, or
      // printed as one word once they are removed. The last match wins.
      if (m.find("999,99") != std::string::npos) montant = h;
      if (m == "512000") code = h;
    }
    // A height of 0 means the word was not found. Callers assert that the amount is above 0 first,
    // since a missing amount would otherwise pass as smaller than the code.
    return std::pair{montant, code};
  };
  TIQREditionBalanceCompte plain;
  TIQREditionBalanceCompteAN an;
  TIQREditionBalanceCompteVarNm1Nm2 var2;
  for (TIQRBalanceCompte* iqr : std::initializer_list<TIQRBalanceCompte*>{&plain, &an, &var2}) {
    const auto [montant, code] = hauteurs(*iqr);
    ASSERT_GT(montant, 0) << iqr->ClassName() << Texte;
    EXPECT_LT(montant, code) << iqr->ClassName();
  }
  // Runs after the three others, whose Preparer has already wired the fitting. Equal heights
  // therefore show that this report is left out of it, and not that the wiring had yet to happen.
  TIQREditionBalanceCompteVarNm1 var1;
  const auto [montant, code] = hauteurs(var1);
  ASSERT_GT(montant, 0) << Texte;
  EXPECT_DOUBLE_EQ(montant, code);
}

KEL_INSTANCIER_MAGASINS(EditionsEnregistrees);

}  // namespace
}  // namespace kel
