// The control print of the settlements without VAT split, on a SQLite dossier, read back by pdftotext: only the
// lines of "E" customers and suppliers in treasury journals with no split on either side, grouped by account,
// a credit-only line with its debit cell blank, a line with an impossible day printed without its date;
// nothing to print says so and opens no preview.
#include <QDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_EditionControleEncaissementTVA.h"

namespace kel {
namespace {

class EditionControleEncaissementTVA : public TDossierOuvertTest {
protected:
  EditionControleEncaissementTVA() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"CA\", \"Caisse\", 3)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 1)");
    for (const char* c : {"411E|C|E|Client E", "401E|F|E|Fournisseur E", "411D|C|D|Client débits", "512E|G|E|Banque"}) {
      const std::vector<std::string> v = Champs(c);
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_TYPE_TVA, CPT_LIB, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", "
                 "\"%s\", FALSE)",
                 v[0], v[1], v[2], v[3]));
    }
  }
  ~EditionControleEncaissementTVA() override { test::RetirerFenetresQt(); }
  static std::vector<std::string> Champs(std::string S) {
    std::vector<std::string> v;
    for (size_t p; (p = S.find('|')) != std::string::npos; S.erase(0, p + 1)) v.push_back(S.substr(0, p));
    v.push_back(S);
    return v;
  }
  static void Ligne(int Code, const char* Journal, int Mois, int Jour, const char* Compte, double Debit, double Credit,
                    const char* Piece, const char* Libelle) {
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (%d, \"%s\", 2024, %d, \"E\")",
               Code, Journal, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, "
               "LE_LIB) VALUES (%d, %d, 1, %d, \"%s\", %.2f, %.2f, \"%s\", \"%s\")",
               Code * 10, Code, Jour, Compte, Debit, Credit, Piece, Libelle));
  }
};

TEST_F(EditionControleEncaissementTVA, LignesSansVentilationParCompte) {
  Ligne(1, "CA", 2, 3, "411E", 0, 1200, "P2", "Reglement Martin");
  Ligne(2, "BQ", 1, 10, "411E", 0, 500, "P1", "Reglement Durand");
  Ligne(3, "BQ", 1, 12, "411E", 0, 800, "P3", "Reglement reparti");  // split on the receipts side
  Ligne(4, "BQ", 1, 15, "401E", 300, 0, "P4", "Paiement Dupont");
  Ligne(5, "BQ", 1, 16, "401E", 90, 0, "P5", "Paiement reparti");  // split on the payments side
  Ligne(6, "BQ", 1, 17, "411D", 0, 700, "P6", "Client sur les debits");
  Ligne(7, "VT", 1, 18, "411E", 600, 0, "P7", "Facture");
  Ligne(8, "BQ", 1, 19, "512E", 50, 0, "P8", "Compte general");
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP) VALUES (1, 30, \"N\", 800, \"A1\")");
  Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_CODE, LE_CODE, TVA_CODE, LTD_MT, LTD_OP) VALUES (1, 50, \"N\", 90, \"20\")");

  TFormEditionControleEncaissementTVA f;
  ASSERT_TRUE(f.Selectionner());
  const std::string pdf = Chemin("controle.pdf");
  ExporterQuickRepPDF(f.Rapport(), pdf);
  const test::TInfosPDF infos = test::InfosPDF(pdf);
  EXPECT_NEAR(infos.Largeur, 595, 2);
  EXPECT_NEAR(infos.Hauteur, 842, 2);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  // By account, then journal and date.
  EXPECT_NE(pages[0].find("Journal Date Pièce Libellé de l'écriture Débit Crédit\n"
                          "Compte n° 401E Fournisseur E\nBQ 15/01/2024 P4 Paiement Dupont 300,00\n"
                          "Compte n° 411E Client E\nBQ 10/01/2024 P1 Reglement Durand 500,00\n"
                          "CA 03/02/2024 P2 Reglement Martin 1 200,00\n"),
            std::string::npos)
      << pages[0];
  for (const char* t : {"reparti", "debits", "Facture", "general"}) EXPECT_EQ(pages[0].find(t), std::string::npos) << t;

  // The credit sits under "Crédit", the debit cell stays blank.
  const std::string page = test::PagesPDF(pdf).at(0);
  const auto colonne = [&page](const std::string& Ligne, const std::string& Mot) {
    const size_t debut = page.rfind('\n', page.find(Ligne)) + 1;
    return page.find(Mot, page.find(Ligne)) + Mot.size() - debut;
  };
  // The columns end where their titles end (closer to its own than to the other one).
  const double credit = static_cast<double>(colonne("Débit", "Crédit")), debit = static_cast<double>(colonne("Débit", "Débit"));
  const double martin = static_cast<double>(colonne("Martin", "1 200,00"));
  const double dupont = static_cast<double>(colonne("Dupont", "300,00"));
  EXPECT_LT(std::abs(martin - credit), std::abs(martin - debit));
  EXPECT_LT(std::abs(dupont - debit), std::abs(dupont - credit));
  EXPECT_EQ(page.find("0,00 ", page.find("Martin")), std::string::npos);
}

// A settlement line whose day its month does not have (31 February) still prints, with its journal, piece, label
// and amount, its date cell left blank; the other lines keep theirs.
TEST_F(EditionControleEncaissementTVA, JourImpossibleSansDate) {
  Ligne(1, "BQ", 2, 31, "411E", 0, 450, "P9", "Reglement mal date");
  Ligne(2, "BQ", 3, 4, "411E", 0, 75, "P10", "Reglement Petit");
  TFormEditionControleEncaissementTVA f;
  ASSERT_TRUE(f.Selectionner());
  const std::string pdf = Chemin("controle.pdf");
  ExporterQuickRepPDF(f.Rapport(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_NE(pages[0].find("Compte n° 411E Client E\nBQ P9 Reglement mal date 450,00\nBQ 04/03/2024 P10 Reglement Petit 75,00\n"),
            std::string::npos)
      << pages[0];
  // On its line, nothing but the journal before the piece, which sits under the other line's piece.
  const std::string page = test::PagesPDF(pdf).at(0);
  const auto ligne = [&page](const std::string& Mot) {
    const size_t p = page.find(Mot);
    const size_t debut = page.rfind('\n', p) + 1;
    return page.substr(debut, page.find('\n', p) - debut);
  };
  const std::string mal = ligne("mal date"), petit = ligne("Petit");
  EXPECT_EQ(Trim(mal.substr(0, mal.find("P9"))), "BQ") << mal;
  EXPECT_LE(std::abs(static_cast<int>(mal.find("P9")) - static_cast<int>(petit.find("P10"))), 2) << mal << "\n" << petit;
}

TEST_F(EditionControleEncaissementTVA, RienAImprimer) {
  // Every settlement split: the message and no preview; one left: the preview.
  Ligne(1, "BQ", 1, 10, "411E", 0, 500, "P1", "Reglement");
  Sql("INSERT INTO LIGNE_TVA_ENCAISSEMENT (LTE_CODE, LE_CODE, TVA_CODE, LTE_MT, LTE_OP) VALUES (1, 10, \"N\", 500, \"A1\")");
  int apercus = 0;
  test::QuandModal([&apercus](QWidget* w) {
    ++apercus;
    static_cast<QDialog*>(w)->done(0);
  });
  TFormEditionControleEncaissementTVA f;
  Messages.clear();
  f.AfficherFeuille();
  EXPECT_EQ(Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer."});
  EXPECT_EQ(apercus, 0);
  Sql("DELETE FROM LIGNE_TVA_ENCAISSEMENT");
  Messages.clear();
  f.AfficherFeuille();
  EXPECT_TRUE(Messages.empty());
  EXPECT_EQ(apercus, 1);
}

}  // namespace
}  // namespace kel
