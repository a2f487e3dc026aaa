// The VAT control statement's print read back by pdftotext (the box line's total, declared and remaining amounts
// without cents, the account and its lines, the split into the balances before and after), without the detail
// lines, with nothing to show, and the preview's export button with and without an office suite.
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "accounting/U_QRExportCSV.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELChaine.h"
#include "foundation/KELValSQL.h"
#include "reports/qt/BureautiqueLibreOffice.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/qt/UtilsEditeurQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "ui/KELShell.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_EditionEtatControleTVA.h"
#include "vat/common/LignesCerfaTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {
namespace {

class ShellNote : public IShell {
public:
  void Ouvrir(const std::string& Document) override { Ouverts.push_back(Document); }
  std::vector<std::string> Ouverts;
};

class EditionEtatControleTVA : public TDossierOuvertTest {
protected:
  EditionEtatControleTVA() {
    InstallerExecuteurModalQt();
    KELShell::Definir(Shell);
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";  // monthly
    CreerTablesTravailDeclarationTVA();
    std::filesystem::remove(TQRExportCSV::CheminFichier("Edition de l'état de contrôle de TVA"));
  }
  ~EditionEtatControleTVA() override {
    DefinirBureautique(nullptr);
    test::RetirerFenetresQt();
  }
  // A line the generation classified under box A1 of account 706000.
  static void LigneDetail(int Jour, int Mois, const std::string& Piece, double Montant, int Annee = 2024) {
    KELBdd::ExecuterSQL(BaseTempTVA(),
                        Format("INSERT INTO TMP_DETAIL_GEN_TVA (REF_HT, REF_TVA, LE_CODE, DATE_ECR, PIECE, CPT_CODE, LIBELLE, "
                               "MONTANT, DETAIL_TVA, JNL_CODE, COLL_DEDUC, CPT_EDITION) VALUES (\"A1\", \"\", %d, %s, \"%s\", "
                               "\"706000\", \"Vente %s\", %s, 0, \"VT\", \"C\", \"706000\")",
                               Annee * 10000 + Mois * 100 + Jour, DateSQLTVA(EncodeDate(Annee, Mois, Jour)), Piece, Piece,
                               KELValSQL::Monnaie(Currency::DepuisDouble(Montant))));
  }
  // An earlier return of 2024 declaring the base of A1.
  static void Declaration(int Mois, double HT) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, %d, FALSE, FALSE, 0)",
               Mois));
    const std::string ct = LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0);
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (%s, \"A1\", %s, 0)", ct,
               KELValSQL::Monnaie(Currency::DepuisDouble(HT))));
  }
  void Fixture() {
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"706000\", \"Ventes de produits\")");
    LigneDetail(10, 1, "F1", 300.2);
    LigneDetail(10, 2, "F2", 400.7);
    LigneDetail(10, 3, "F3", 549.5);
    Declaration(1, 300.2);
    Declaration(2, 400.7);
  }
  // The print's text; one A4 portrait page.
  std::string Texte(TFormEditionEtatControleTVA& Forme) {
    const std::string pdf = Chemin("controle.pdf");
    ExporterQuickRepPDF(Forme.Rapport(), pdf);
    const test::TInfosPDF infos = test::InfosPDF(pdf);
    EXPECT_EQ(infos.Pages, 1);
    EXPECT_NEAR(infos.Largeur, 595, 2);
    EXPECT_NEAR(infos.Hauteur, 842, 2);
    return test::TextePDF(pdf);
  }
  static std::string LigneAvec(const std::string& Texte, const std::string& Mot) {
    std::istringstream s(Texte);
    for (std::string l; std::getline(s, l);)
      if (l.find(Mot) != std::string::npos) return l;
    return std::string();
  }
  // The words of a line, blanks collapsed.
  static std::string Mots(const std::string& Ligne) {
    std::istringstream s(Ligne);
    std::string r;
    for (std::string m; s >> m;) r += (r.empty() ? "" : " ") + m;
    return r;
  }
  std::shared_ptr<ShellNote> Shell = std::make_shared<ShellNote>();
};

TEST_F(EditionEtatControleTVA, BoiteCompteEtCoupure) {
  Fixture();
  TFormEditionEtatControleTVA f;
  ASSERT_EQ(f.Preparer(3, 2024), 6u);
  const std::string texte = Texte(f);
  EXPECT_NE(texte.find("Etat de contrôle de TVA"), std::string::npos) << texte;
  EXPECT_NE(texte.find("03/2024"), std::string::npos) << texte;
  EXPECT_NE(texte.find(Format("%s - %s", RepertoireDossierEnCours(), Trim(NomDossier()))), std::string::npos) << texte;
  // The page footer: the firm and the page after "Page - " (the dossier's settings here print no edition date).
  EXPECT_NE(Mots(LigneAvec(texte, "Page - 1")).find(Trim(RaisonSocialeCabinet())), std::string::npos) << texte;
  EXPECT_EQ(Mots(LigneAvec(texte, "Montant des opérations réalisées")),
            "Montant des opérations réalisées Total à déclarer (arrondi) Déjà déclaré");
  // 1250.40 shown without cents, less 300 and 401 (each month rounded), leaves 549 of the rounded total.
  const std::string boite = Mots(LigneAvec(texte, LibelleLigneCerfa(1, "A1")));
  EXPECT_NE(boite.find("1 250 - 701 = 549"), std::string::npos) << boite;
  EXPECT_EQ(Mots(LigneAvec(texte, "Ventes de produits")), "706000 Ventes de produits 1 250,40");
  EXPECT_EQ(Mots(LigneAvec(texte, "F1")), "VT 10/01/2024 F1 Vente F1 300,20");
  // The first line of the declared month splits the account: the balance before above, the one after beside.
  EXPECT_EQ(Mots(LigneAvec(texte, "Solde avant")), "Solde avant 700,90");
  EXPECT_EQ(Mots(LigneAvec(texte, "F3")), "VT 10/03/2024 F3 Vente F3 Solde après 549,50 549,50");
  EXPECT_LT(texte.find("Solde avant"), texte.find("F3"));
  EXPECT_GT(texte.find("Solde avant"), texte.find("F2"));
}

// The split comes at the first line of the declared period: the month itself when monthly, two months before when
// quarterly (across the year), never on an annual return.
TEST_F(EditionEtatControleTVA, CoupureSelonLaPeriodicite) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB) VALUES (\"706000\", \"Ventes de produits\")");
  const struct {
    const char* Regime;
    int Mois, Annee;
    const char* Coupee;  // the piece split, empty for none
  } cas[] = {{"RM", 6, 2024, "P202406"}, {"RT", 6, 2024, "P202404"}, {"RT", 2, 2024, "P202312"}, {"ST", 12, 2024, ""}};
  for (const auto& c : cas) {
    SCOPED_TRACE(std::string(c.Regime) + " " + std::to_string(c.Mois));
    DataModuleBDDCommun().EnregDossier().DOS_REG = c.Regime;
    KELBdd::ExecuterSQL(BaseTempTVA(), "DELETE FROM TMP_DETAIL_GEN_TVA");
    for (const auto& [a, m] : {std::pair{2023, 11}, {2023, 12}, {2024, 3}, {2024, 4}, {2024, 5}, {2024, 6}})
      LigneDetail(10, m, Format("P%d%.2d", a, m), 100, a);
    TFormEditionEtatControleTVA f;
    f.Preparer(c.Mois, c.Annee);
    const std::string texte = Texte(f);
    if (*c.Coupee == 0) {
      EXPECT_EQ(texte.find("Solde"), std::string::npos) << texte;
      continue;
    }
    EXPECT_NE(LigneAvec(texte, c.Coupee).find("Solde après"), std::string::npos) << texte;
    EXPECT_EQ(texte.find("Solde après"), texte.rfind("Solde après")) << texte;  // once per account
  }
}

TEST_F(EditionEtatControleTVA, SansDetailNiLignes) {
  Fixture();
  TFormEditionEtatControleTVA f;
  f.FDetail = false;
  ASSERT_EQ(f.Preparer(3, 2024), 3u);
  const std::string texte = Texte(f);
  EXPECT_NE(texte.find("706000"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("VT "), std::string::npos) << texte;
  EXPECT_EQ(texte.find("Solde"), std::string::npos) << texte;

  // An empty generation detail shows nothing.
  KELBdd::ExecuterSQL(BaseTempTVA(), "DELETE FROM TMP_DETAIL_GEN_TVA");
  test::TVeilleModale veille;
  f.AfficherPrevisualisation(3, 2024);
  QTest::qWait(300);
  EXPECT_FALSE(veille.Vue());
}

// The preview's button: no office suite, nothing written and the user told; with one, the file written and opened.
TEST_F(EditionEtatControleTVA, ExportDepuisLApercu) {
  Fixture();
  const std::string fichier = TQRExportCSV::CheminFichier("Edition de l'état de contrôle de TVA");
  for (const bool suite : {false, true}) {
    SCOPED_TRACE(suite);
    if (suite) DefinirBureautique(std::make_shared<TBureautiqueLibreOffice>("/chemin/absent/soffice"));
    Messages.clear();
    std::vector<std::string> attentes;
    const test::TTextesAttenteNotes notes(attentes);
    TFormEditionEtatControleTVA f;
    bool clique = false;
    test::QuandModal([&](QWidget* w) {
      auto* p = dynamic_cast<TFormPrevisuGen*>(w);
      if (p) {
        QToolButton* b = p->BoutonUtilisateur(1);
        clique = b && b->isVisible();
        if (clique) QTest::mouseClick(b, Qt::LeftButton);
      }
      w->close();
    });
    f.AfficherPrevisualisation(3, 2024);
    EXPECT_TRUE(clique);
    EXPECT_EQ(f.Etat(), nullptr);  // the statement goes with its preview
    if (!suite) {
      EXPECT_FALSE(std::filesystem::exists(fichier));
      EXPECT_EQ(Messages, std::vector<std::string>{"Aucune suite bureautique n'est disponible !"});
      EXPECT_TRUE(Shell->Ouverts.empty());
      // The preview prepares the statement in its wait; nothing else waits.
      EXPECT_EQ(attentes, std::vector<std::string>{"Patientez... / Préparation de l'édition..."});
    } else {
      EXPECT_TRUE(std::filesystem::exists(fichier));
      EXPECT_EQ(Shell->Ouverts, std::vector<std::string>{fichier});
      EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez... / Préparation de l'édition...",
                                                    "Patientez / Ouverture des documents Excel"}));
    }
  }
}

}  // namespace
}  // namespace kel

namespace kel {
namespace {

// The export's wait window: its progress runs to the number of detail rows, one step per row, with and without
// the detail lines.
TEST_F(EditionEtatControleTVA, ExportProgressionParLigne) {
  Fixture();
  DefinirBureautique(std::make_shared<TBureautiqueLibreOffice>("/chemin/absent/soffice"));
  for (const bool detail : {true, false}) {
    SCOPED_TRACE(detail);
    int max = 0;
    std::vector<int> positions;
    TAttente::DefinirFabrique(
        [&](TAttente& A) { return std::make_unique<test::TAttenteProgression>(A, max, positions); });
    TFormEditionEtatControleTVA f;
    f.FDetail = detail;
    test::QuandModal([&](QWidget* w) {
      if (auto* p = dynamic_cast<TFormPrevisuGen*>(w))
        if (QToolButton* b = p->BoutonUtilisateur(1)) QTest::mouseClick(b, Qt::LeftButton);
      w->close();
    });
    f.AfficherPrevisualisation(3, 2024);
    TAttente::DefinirFabrique(nullptr);
    EXPECT_EQ(max, 3);
    positions.erase(std::remove(positions.begin(), positions.end(), 0), positions.end());
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(std::filesystem::exists(TQRExportCSV::CheminFichier("Edition de l'état de contrôle de TVA")));
  }
}

}  // namespace
}  // namespace kel
