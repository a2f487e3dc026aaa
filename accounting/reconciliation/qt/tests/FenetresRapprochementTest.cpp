// The reconciliation windows offscreen on a small dossier: the statement print read back from its PDF, the
// integrated edition, the check before printing (silent when the figures agree, the gap shown otherwise) and
// the amount search driven through its two windows.
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "accounting/reconciliation/qt/E_EditionRappBanque.h"
#include "accounting/reconciliation/qt/F_RechercheSommeRapp.h"
#include "accounting/reconciliation/qt/F_VerifRapp.h"
#include "accounting/reconciliation/tests/DossierRapprochementTest.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/EditMonnaie.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetresRapprochement : public TDossierRapprochement {
protected:
  FenetresRapprochement() {
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
  }
  void TearDown() override {
    // The process's print form goes with the case.
    LibererCreerFiches();
    KelMessageDlg::DefinirRedirectionMessages({});
    KELModal::DefinirExecuteur(nullptr);
    KELModal::ViderReponses();
    TDossierRapprochement::TearDown();
  }
  static std::string Pdf(TQuickRep& Rapport, const char* Nom) {
    const std::string f = (std::filesystem::temp_directory_path() / Nom).string();
    ExporterQuickRepPDF(Rapport, f);
    const std::string texte = test::TextePDF(f);
    std::filesystem::remove(f);
    return texte;
  }
  // The words of the text joined by one blank, for lines laid out in columns.
  static std::string Mots(const std::string& T) {
    std::string r;
    bool blanc = false;
    for (char c : T) {
      if (c == ' ' || c == '\n' || c == '\f') blanc = true;
      else {
        if (blanc && !r.empty()) r += ' ';
        blanc = false;
        r += c;
      }
    }
    return r;
  }
  std::vector<std::string> Messages;
};

TEST_P(FenetresRapprochement, ImpressionDuRapprochement) {
  Ecriture(1, "BQ", Jour(10, 3), {{"401000", 200, 0}, {"512000", 0, 200}});
  Ecriture(2, "BQ", Jour(11, 3), {{"411000", 0, 50}, {"512000", 50, 0}});
  Sql("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 3, 31) WHERE LE_CODE IN (21, 22)");
  // The dossier shows the edition's date and time.
  Parametre("PAR_AFF_DATE_EDITION", Variant(std::string("O")));
  TFormImpressionRappBanque f;
  EXPECT_EQ(f.FctCode, "CRBQ");
  f.FSoldeCompte = E(-150);
  ASSERT_TRUE(f.AfficherFeuille("31/03/2024", E(1000), "BQ", diNeant));
  const std::string t = Mots(Pdf(f.QuickRepRappBanque(), "rapp-banque.pdf"));
  for (const char* attendu :
       {"Rapprochement de banque", "Exprimé en euros", "Au 31/03/2024", "Approche par journal", "Dépenses Recettes",
        "N° Pièce Date Libellé Ecriture N° Compte Libellé Compte Débit Crédit", "BQ Journal BQ Solde de banque 1 000,00",
        "P1 10/03/2024 Ligne 11 401000 Compte 401000 200,00", "Solde banque théorique 800,00", "Solde comptable 150,00",
        "Page - 1"})
    EXPECT_NE(t.find(attendu), std::string::npos) << attendu << "\n" << t;
  EXPECT_EQ(t.find("Ligne 21"), std::string::npos);
  // The foot: the firm, "- " and the time, the date, the page.
  EXPECT_TRUE(std::regex_search(t, std::regex("Cabinet Un - [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{2}/[0-9]{2}/[0-9]{4} Page - 1")))
      << t;

  // The integrated edition: the dossier's bank journal at its latest statement up to the revision date.
  TIQRImpressionRappBanque iqr;
  iqr.Preparer();
  EXPECT_FALSE(iqr.APrepare());
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, JNL_CODE) VALUES (7, '1', 'D1', 'BQ')", "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET BQE_CODE = 7 WHERE DOS_CODE = 'D1'", "DB_C_COMMUN");
  Sql("INSERT INTO RELEVE_BQ (JNL_CPT_CODE, RBQ_DATE, RBQ_SOLDE, RBQ_ENCOURS) VALUES ('BQ', DATESERIAL(2024, 3, 31), 1000, "
      "FALSE)");
  iqr.Preparer();
  ASSERT_TRUE(iqr.APrepare());
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 1);
  EXPECT_EQ(FormImpressionRappBanque().DateReleve(), "31/03/2024");
  EXPECT_EQ(FormImpressionRappBanque().Edition.SoldeCompte, E(-150));
  EXPECT_TRUE(Messages.empty());
}

TEST_P(FenetresRapprochement, VerificationAvantImpression) {
  Parametre("PAR_RAPP_BQ", std::string("C"));
  Ecriture(1, "AN", Jour(1, 1), {{"512000", 800, 0}, {"411000", 0, 800}});
  Ecriture(2, "BQ", Jour(10, 3), {{"411000", 0, 200}, {"512000", 200, 0}});
  Sql("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 1, 31) WHERE LE_CODE = 11");
  TFormVerifRapp v;
  v.FJnlCptCode = "512000";
  v.FDateReleve = "31/03/2024";
  v.FSoldeReleve = E(800);
  KELModal::AjouterReponse(QDialog::Rejected);  // not asked: the figures agree
  EXPECT_TRUE(v.AfficherFeuille());
  EXPECT_EQ(v.FSoldeCpt, E(1000));
  KELModal::ViderReponses();
  v.FSoldeReleve = E(700);
  KELModal::AjouterReponse(QDialog::Rejected);
  EXPECT_FALSE(v.AfficherFeuille());
  EXPECT_EQ(v.StringGridVerifRapp->item(3, 0)->text().toStdString(), "Ecart");
  EXPECT_EQ(v.StringGridVerifRapp->item(3, 1)->text().toStdString(), "-100,00");
  EXPECT_EQ(v.StringGridVerifRapp->item(0, 1)->text().toStdString(), "1 000,00");
  KELModal::AjouterReponse(QDialog::Accepted);
  EXPECT_TRUE(v.AfficherFeuille());
}

TEST_P(FenetresRapprochement, RechercheDUneSomme) {
  Ecriture(1, "VT", Jour(1, 3), {{"512000", 99.95, 0}, {"706000", 0, 99.95}});
  Ecriture(2, "VT", Jour(2, 3), {{"512000", 100.5, 0}, {"706000", 0, 100.5}});
  TRapprochementBancaire r(TApprocheRapp::Compte, "512000", Jour(31, 3), E(0), true);
  r.ChargerLignes();
  KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalQt>());
  TFormRechercheSommeRapp f;
  f.FSomRef = E(100);
  f.FDictionaryEcrCoche = &r.Cochees();
  int lignes = -1;
  std::string tolerance;
  test::QuandModal([&](QWidget* w) {
    auto* s = dynamic_cast<TFormSelectionSommeRapp*>(w);
    if (!s) return;
    tolerance = s->EditMonnaieTolerance->text().toStdString();
    test::QuandModal([&](QWidget* w2) {
      if (w2 != &f) return;
      lignes = f.DBGridResultat->rowCount();
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    });
    // Enter moves on from the amount, and presses OK from the tolerance.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    s->EditMonnaieSomme->setFocus();
    QTest::keyClick(s->EditMonnaieSomme, Qt::Key_Return);
    EXPECT_TRUE(s->EditMonnaieTolerance->hasFocus());
    QTest::keyClick(s->EditMonnaieTolerance, Qt::Key_Return);
  });
  f.AfficherFeuille();
  EXPECT_EQ(tolerance, "0,07");
  EXPECT_EQ(lignes, 1);
  EXPECT_EQ(f.FLeCode, 11);
  EXPECT_EQ(f.FEcrDate, Jour(1, 3));
  EXPECT_EQ(f.FSomRef, E(99.95));

  // A cancelled amount window returns no line, even after a search that chose one.
  test::QuandModal([&](QWidget* w) {
    if (auto* s = dynamic_cast<TFormSelectionSommeRapp*>(w)) QTest::mouseClick(s->BitBtnAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(f.FLeCode, 0);
  EXPECT_EQ(f.FEcrCode, 0);

  // Nothing left within the tolerance once the line is ticked.
  r.Cocher("E11");
  test::QuandModal([&](QWidget* w) {
    if (auto* s = dynamic_cast<TFormSelectionSommeRapp*>(w)) QTest::mouseClick(s->BitBtnOK, Qt::LeftButton);
  });
  f.FSomRef = E(100);
  f.AfficherFeuille();
  EXPECT_EQ(f.FLeCode, 0);
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucune somme trouvée !"});
}

KEL_INSTANCIER_MAGASINS(FenetresRapprochement);

}  // namespace
}  // namespace kel
