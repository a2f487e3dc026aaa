// The statement lists on a real dossier, exported to PDF and read back by pdftotext: the simple list's progress,
// transfer date and "aucun droit" for a dossier the collaborator may not open; the detailed list of 250
// statements with each line once and one "Aucune ventilation pour ce relevé" per statement without lines; one
// statement alone, then the criteria again; the choice window's checks and its dossier range by form.
#include <QApplication>
#include <QTest>

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include <string>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/TKELCreerFiches.h"
#include "accounting/bank/qt/E_KELBanqueEditionListeReleve.h"
#include "accounting/bank/qt/F_KELBanqueSelectEditionListeReleve.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/ChoixEnreg.h"

namespace kel {
namespace {

class ListeReleves : public TDossierOuvertTest {
protected:
  ListeReleves() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    Droit(true);
  }
  ~ListeReleves() override {
    LibererCreerFiches();
    Droit(false);
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Droit(bool Accorde) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TOUV'", "DB_C_COMMUN");
    if (Accorde) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TOUV')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  // The heights of the runs of consecutive pixel rows holding the tint ($FEFCFA: red FA, green FC, blue FE) on
  // the detailed list's first page, rasterised by pdftoppm.
  std::vector<int> BandesTeintees(TFormKELBanqueEditionListRelDetail& E, const std::string& Nom) {
    const std::string pdf = Chemin(Nom + ".pdf"), prefixe = Chemin(Nom);
    ExporterQuickRepPDF(E.Rapport(), pdf);
    EXPECT_EQ(std::system(("pdftoppm -r 72 -png -f 1 -l 1 '" + pdf + "' '" + prefixe + "'").c_str()), 0);
    QImage page(QString::fromStdString(prefixe + "-1.png"));
    if (page.isNull()) page.load(QString::fromStdString(prefixe + "-01.png"));
    EXPECT_FALSE(page.isNull());
    std::vector<int> hauteurs;
    bool avant = false;
    for (int y = 0; y < page.height(); ++y) {
      bool teinte = false;
      for (int x = 0; x < page.width() && !teinte; ++x) {
        const QColor c = page.pixelColor(x, y);
        teinte = std::abs(c.red() - 0xFA) <= 1 && std::abs(c.green() - 0xFC) <= 1 && std::abs(c.blue() - 0xFE) <= 1;
      }
      if (teinte && !avant) hauteurs.push_back(0);
      if (teinte) ++hauteurs.back();
      avant = teinte;
    }
    return hauteurs;
  }
  static void Releve(int Code, const std::string& Dos, const std::string& Avanc, bool Transfere) {
    Sql(Format("INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_PERD, KEL_PERF, KEL_SLDD, "
               "KEL_SLDF, KEL_AVANC, KEL_TRANSFERT) VALUES (%d, \"1\", \"%s\", \"30003\", \"01234\", \"00012345678\", DATESERIAL(2024, 3, "
               "1), DATESERIAL(2024, 3, 31), 1234, 5678, %s, %s)",
               Code, Dos, Avanc, Transfere ? "DATESERIAL(2024, 4, 2)" : "0"),
        "DB_C_COMPTA");
  }
  std::string Texte(TEditionListeReleves& E) {
    const std::string pdf = Chemin("liste.pdf");
    ExporterQuickRepPDF(E.Rapport(), pdf);
    return test::TextePDF(pdf);
  }
  static size_t Compter(const std::string& T, const std::string& Mot) {
    size_t n = 0;
    for (size_t p = T.find(Mot); p != std::string::npos; p = T.find(Mot, p + 1)) ++n;
    return n;
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(ListeReleves, ListeSimple) {
  Releve(1, "D1", "75", false);
  Releve(2, "D1", "NULL", false);
  Releve(3, "D1", "-1", true);
  TFormKELBanqueEditionListeReleve e;
  e.EnCours = true;
  ASSERT_TRUE(e.ChargementEdition());
  std::string t = Texte(e);
  for (const char* mot : {"Liste des relevés bancaires", "En cours d'affectation", "Edition Simplifiée", "Code Dos.", "30003 01234 00012345678",
                          "01/03/2024", "31/03/2024"})
    EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  EXPECT_EQ(Compter(t, "75"), 1u) << t;
  EXPECT_EQ(Compter(t, "1 234,00"), 2u) << t;
  // Without the right to open the dossier, its balances are not shown.
  Droit(false);
  ASSERT_TRUE(e.ChargementEdition());
  t = Texte(e);
  EXPECT_EQ(Compter(t, "aucun droit"), 4u) << t;
  EXPECT_EQ(t.find("1 234,00"), std::string::npos);
  Droit(true);
  e.EnCours = false;
  ASSERT_TRUE(e.ChargementEdition());
  t = Texte(e);
  EXPECT_NE(t.find("Transférés"), std::string::npos);
  EXPECT_NE(t.find("02/04/2024"), std::string::npos);
  e.DossDeb = "E";
  e.DossFin = "Z";
  EXPECT_FALSE(e.ChargementEdition());
}

// Both lists build their rows behind the wait window titled "Chargement des relevés...".
TEST_F(ListeReleves, ChargementSousSaFenetreDAttente) {
  Releve(1, "D1", "75", false);
  std::vector<std::string> titres;
  TAttente::DefinirFabrique(test::NoterTitresAttente(titres));
  struct TFin {
    ~TFin() { TAttente::DefinirFabrique(nullptr); }
  } fin;
  TFormKELBanqueEditionListeReleve simple;
  EXPECT_TRUE(simple.ChargementEdition());
  EXPECT_EQ(titres, std::vector<std::string>{"Chargement des relevés..."});
  titres.clear();
  TFormKELBanqueEditionListRelDetail detail;
  EXPECT_TRUE(detail.ChargementEdition());
  EXPECT_EQ(titres, std::vector<std::string>{"Chargement des relevés..."});
}

// 250 statements, lines for the even ones: every line once, one "Aucune ventilation" row per odd one.
TEST_F(ListeReleves, ListeDetailleeDeDeuxCentCinquanteReleves) {
  for (int c = 1; c <= 250; ++c) {
    Releve(c, "D1", "50", false);
    if (c % 2 == 0)
      Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIBM, KEL_LI_NATM, KEL_LI_DEBM, "
                 "KEL_LI_CREM) VALUES (%d, %d, 1, 0, \"LIGNE%03d\", \"I\", 3, 0)",
                 c, c, c));
  }
  TFormKELBanqueEditionListRelDetail e;
  ASSERT_TRUE(e.ChargementEdition());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_REL_BQ WHERE LIB_ECR = \"Aucune ventilation pour ce relevé\"", "DB_TEMP"),
            std::vector<std::string>{"125"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_REL_BQ", "DB_TEMP"), std::vector<std::string>{"250"});
  e.CodeRel = 4;
  ASSERT_TRUE(e.ChargementEdition());
  const std::string t = Texte(e);
  for (const char* mot : {"Edition Détaillée", "LIGNE004", "Ignorée", "Achèvement 50 %", "Relevé du 01/03/2024 au 31/03/2024"})
    EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  EXPECT_EQ(t.find("LIGNE006"), std::string::npos);
  // From the choice window, the criteria again rather than the one statement.
  TFormKELBanqueSelectEditionListeReleve c;
  c.show();
  c.RadioDetaillee->click();
  c.RadioEnCours->setChecked(true);
  TEditionListeReleves* d = c.PreparerEdition();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_REL_BQ", "DB_TEMP"), std::vector<std::string>{"250"});
  c.close();
}

// The "..." pickers: the start lists the firm's accounting dossiers, the end the firm's dossiers from the start
// code on whatever their applications; the chosen code fills its edit.
TEST_F(ListeReleves, ChoixDesCodesDossier) {
  Sql("DELETE FROM DOSSIER WHERE DOS_CODE IN (\"A1\", \"D2\", \"E5\")", "DB_C_COMMUN");
  for (const char* d : {"A1|C", "D2|C", "E5|P"})
    Sql(Format("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_APPLI) VALUES (\"1\", \"%s\", \"RS %s\", \"%s\")",
               std::string(d, 2), std::string(d, 2), std::string(d + 3)),
        "DB_C_COMMUN");
  InstallerExecuteurModalQt();
  TFormKELBanqueSelectEditionListeReleve c;
  c.show();
  EXPECT_FALSE(c.XPBitBtnDossDeb->isEnabled());
  c.CheckBoxDossiers->setChecked(true);
  ASSERT_TRUE(c.XPBitBtnDossDeb->isEnabled());
  const auto choisir = [](QPushButton* Bouton, const char* Code) {
    std::set<std::string> codes;
    std::string titre;
    test::QuandModal([&](QWidget* w) {
      auto* f = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(f, nullptr);
      titre = f->windowTitle().toStdString();
      TMemTable& t = *f->DataSetGrille();
      for (t.First(); !t.Eof(); t.Next()) codes.insert(t.FieldByName("DOS_CODE").AsString());
      ASSERT_TRUE(t.Locate("DOS_CODE", {Variant(std::string(Code))}, 0));
      QTest::mouseClick(f->BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(Bouton, Qt::LeftButton, {}, QPoint(Bouton->width() / 2, Bouton->height() / 2));
    EXPECT_EQ(titre, "Choix d'un code Dossier");
    return codes;
  };
  const std::set<std::string> debut = choisir(c.XPBitBtnDossDeb, "D2");
  EXPECT_TRUE(debut.count("A1") && debut.count("D2"));
  EXPECT_FALSE(debut.count("E5"));
  EXPECT_EQ(c.EditDossDeb->text(), "D2");
  const std::set<std::string> fin = choisir(c.XPBitBtnDossFin, "E5");
  EXPECT_TRUE(fin.count("D2") && fin.count("E5"));
  EXPECT_FALSE(fin.count("A1"));
  EXPECT_EQ(c.EditDossFin->text(), "E5");
  c.close();
  Sql("DELETE FROM DOSSIER WHERE DOS_CODE IN (\"A1\", \"D2\", \"E5\")", "DB_C_COMMUN");
}

// The detail band is tinted every other line group: groups 1 and 3 on the light tint, group 2 on white, and the
// two lines of group 1 one tinted stretch. Read back from the page rasterised by pdftoppm.
TEST_F(ListeReleves, TeinteAlterneeDesGroupesDeLignes) {
  Releve(4, "D1", "100", false);
  int code = 0;
  for (int lot : {1, 1, 2, 3})
    Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIBM, KEL_LI_NATM, KEL_LI_DEBM, "
               "KEL_LI_CREM) VALUES (%d, 4, %d, %d, \"LIGNE%d\", \"O\", 3, 0)",
               ++code, lot, code, code));
  TFormKELBanqueEditionListRelDetail e;
  e.CodeRel = 4;
  ASSERT_TRUE(e.ChargementEdition());
  const std::vector<int> hauteurs = BandesTeintees(e, "teinte");
  ASSERT_EQ(hauteurs.size(), 2u);
  EXPECT_NEAR(hauteurs[0], 2 * hauteurs[1], 2);
}

// Each print, and each statement, starts its lines on white with line group 0: a statement whose groups are 0, 0,
// 1 and 2 has one tinted stretch, its third line; printed a second time, the same.
TEST_F(ListeReleves, TeinteRepartDuBlancAuGroupeZero) {
  Releve(5, "D1", "100", false);
  int code = 0;
  for (int lot : {0, 0, 1, 2})
    Sql(Format("INSERT INTO KEL_BANQUE_LIGNE (KEL_LI_CODE, KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_LIBM, KEL_LI_NATM, KEL_LI_DEBM, "
               "KEL_LI_CREM) VALUES (%d, 5, %d, %d, \"LIGNE%d\", \"O\", 3, 0)",
               ++code, lot, code, code));
  TFormKELBanqueEditionListRelDetail e;
  e.CodeRel = 5;
  ASSERT_TRUE(e.ChargementEdition());
  const std::vector<int> premiere = BandesTeintees(e, "zero1");
  ASSERT_EQ(premiere.size(), 1u);
  EXPECT_EQ(BandesTeintees(e, "zero2"), premiere);
}

TEST_F(ListeReleves, FenetreDeChoix) {
  Releve(1, "D1", "10", true);
  TFormKELBanqueSelectEditionListeReleve c;
  c.show();
  EXPECT_TRUE(c.RadioSimplifiee->isChecked());
  EXPECT_TRUE(c.RadioTransferes->isChecked());
  EXPECT_EQ(c.EditDossFin->text(), "ZZZZZZZZZZ");
  QTest::mouseClick(c.RadioDetaillee, Qt::LeftButton, {}, QPoint(6, c.RadioDetaillee->height() / 2));
  EXPECT_EQ(c.EditDossDeb->text(), "D1");
  EXPECT_FALSE(c.CheckBoxDossiers->isEnabled());
  QTest::mouseClick(c.RadioSimplifiee, Qt::LeftButton, {}, QPoint(6, c.RadioSimplifiee->height() / 2));
  EXPECT_EQ(c.EditDossDeb->text(), "");
  EXPECT_EQ(c.EditDossFin->text(), "ZZZZZZZZZZ");
  EXPECT_TRUE(c.CheckBoxDossiers->isEnabled());
  c.CheckBoxDossiers->setChecked(true);
  c.EditDossDeb->setText("Z");
  c.EditDossFin->setText("A");
  EXPECT_EQ(c.PreparerEdition(), nullptr);
  EXPECT_EQ(Operateur->Messages.back(), "Le code dossier de début est suppérieur au code dossier de fin !");
  c.CheckBoxDossiers->setChecked(false);
  c.CheckBoxPeriode->setChecked(true);
  c.MaskEditDeb->setText("31/12/2024");
  c.MaskEditFin->setText("01/01/2024");
  EXPECT_EQ(c.PreparerEdition(), nullptr);
  EXPECT_EQ(Operateur->Messages.back(), "La date de début est supérieure à la date de fin !");
  c.MaskEditDeb->setText("01/01/2024");
  c.MaskEditFin->setText("31/12/2024");
  EXPECT_NE(c.PreparerEdition(), nullptr);
  c.RadioEnCours->setChecked(true);
  EXPECT_EQ(c.PreparerEdition(), nullptr);
  EXPECT_EQ(Operateur->Messages.back(), "Aucun relevé à éditer !");
  c.close();
}

}  // namespace
}  // namespace kel
