// The VAT group's members window offscreen, driven by keys, clicks and its menu: the head first on yellow and the
// new members on blue, the first-exercise mark toggled by the space bar and a double click and set on every row,
// the generation refused for a member without NAF code, then stored once agreed (nobody new any more), and the
// group-return mode listing only the members of that year's return.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "reports/U_ChampsValeur.h"
#include "reports/ui/TPreview.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "vat/qt/tests/ApercuTVATest.h"
#include "vat/qt/tests/PageDeclarationTest.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_PerimetreAUTVA.h"

namespace kel {
namespace {

class FenetrePerimetreAUTVA : public TDossierOuvertTest {
protected:
  FenetrePerimetreAUTVA() : FRepertoire(ParametrageCommun().RepEtat) {
    InstallerExecuteurModalQt();
    ParametrageCommun().RepEtat = Chemin("etats");
    Sql("UPDATE DOSSIER SET DOS_NAF = \"6920Z\", DOS_SIREN = \"100000000\", DOS_REG = \"NI\" WHERE DOS_CODE = \"D1\"",
        "DB_C_COMMUN");
    // M02 leaves the group; M03 has no NAF code.
    for (int i = 1; i <= 3; ++i) Membre(i, i == 2, i == 3 ? "" : "4711A");
    Page("3310PAU1", {"ANNEE", "#_SIR01", "#_SIR02", "#_SIR03", "#_CESSESIR01", "#_NM01", "#_NM02", "#_NM03"});
  }
  ~FenetrePerimetreAUTVA() override {
    ParametrageCommun().RepEtat = FRepertoire;
    test::RetirerFenetresQt();
  }
  static void Membre(int I, bool Sortie, const std::string& Naf) {
    Sql(Format("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_AU, DOS_SORTIE_AU, DOS_NAF, DOS_SIREN, DOS_REG) VALUES "
               "(\"1\", \"M%.2d\", \"Membre %d\", \"D1\", %s, \"%s\", \"2000000%.2d\", \"NI\")",
               I, I, Sortie ? "TRUE" : "FALSE", Naf, I),
        "DB_C_COMMUN");
  }
  // A layout of the perimeter pages: its boxes one under the other.
  static void Page(const std::string& Nom, const std::vector<std::string>& Rubriques) {
    TListeBandes bandes;
    TCBande* fond = test::FondDePageTVA(bandes);
    int32_t y = 40;
    for (const std::string& r : Rubriques) {
      auto* b = new TCRubrique;
      b->SetCode("TEXTE;" + r);
      b->TypeChamp = ktcAlphaNum;
      b->SetBounds({60, y, 300, y + 20});
      fond->ComposantsEnfants().Ajoute(b);
      y += 30;
    }
    test::EnregistrerPageTVA(ParametrageCommun().RepEtat + "/2026/" + Nom + ".vre", bandes);
  }
  static std::vector<std::string> Colonne(QTableWidget* G, int C) {
    std::vector<std::string> v;
    for (int l = 0; l < G->rowCount(); ++l) v.push_back(G->item(l, C)->text().toStdString());
    return v;
  }
  static std::string Coches(QTableWidget* G, int C) {
    std::string v;
    for (int l = 0; l < G->rowCount(); ++l) v += G->item(l, C)->checkState() == Qt::Checked ? 'X' : '.';
    return v;
  }
  static QColor Fond(QTableWidget* G, int L) { return G->item(L, 1)->background().color(); }
  std::string FRepertoire;
};

TEST_F(FenetrePerimetreAUTVA, PremierExerciceAuClavierEtALaSouris) {
  TFormPerimetreAUTVA f;
  f.AfficherFeuille(false);
  f.show();
  QTableWidget* g = f.GrilleMembres;
  EXPECT_EQ(Colonne(g, 0), (std::vector<std::string>{"D1", "M01", "M02", "M03"}));
  EXPECT_FALSE(f.LabelNote->isVisible());
  EXPECT_FALSE(g->isColumnHidden(4));
  EXPECT_TRUE(f.BitBtnGeneration->isVisible());
  EXPECT_EQ(Coches(g, 4), "..X.");
  EXPECT_EQ(Coches(g, 5), "XXXX");  // all new: their first exercise in the group
  EXPECT_EQ(Fond(g, 0), CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  EXPECT_EQ(Fond(g, 1), CouleurQt(TGestionCouleur::StringToColorVR("BLEU_VR")));

  g->setFocus();
  g->setCurrentCell(1, 0);
  QTest::keyClick(g, Qt::Key_Space);
  EXPECT_EQ(Coches(g, 5), "X.XX");
  EXPECT_EQ(g->currentRow(), 2);
  QTest::keyClick(g, Qt::Key_Space);
  EXPECT_EQ(Coches(g, 5), "X..X");
  const QRect r = g->visualItemRect(g->item(0, 1));
  QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  QTest::mouseDClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
  EXPECT_EQ(Coches(g, 5), "...X");
  EXPECT_EQ(g->currentRow(), 1);
  f.MenuDeselectTous->trigger();
  EXPECT_EQ(Coches(g, 5), "....");
  f.MenuSelectTous->trigger();
  EXPECT_EQ(Coches(g, 5), "XXXX");
  f.close();
}

TEST_F(FenetrePerimetreAUTVA, GenerationPuisDeclarationDuGroupe) {
  TFormPerimetreAUTVA f;
  f.AfficherFeuille(false);
  f.show();
  // Nothing stored yet: nothing to show or file.
  EXPECT_TRUE(f.BitBtnEDI_TVA->isVisible());
  EXPECT_FALSE(f.BitBtnEDI_TVA->isEnabled());
  EXPECT_TRUE(f.BitBtnApercu->isVisible());
  EXPECT_FALSE(f.BitBtnApercu->isEnabled());
  // M03 without NAF code: refused, nothing stored.
  QTest::mouseClick(f.BitBtnGeneration, Qt::LeftButton);
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("M03 : Membre 3"), std::string::npos) << Messages[0];
  EXPECT_TRUE(Lignes("SELECT RCT_CODE FROM RAU_CERFA_TVA").empty());

  Sql("UPDATE DOSSIER SET DOS_NAF = \"4711A\" WHERE DOS_CODE = \"M03\"", "DB_C_COMMUN");
  f.AfficherFeuille(false);
  // The question answered no, then yes.
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  auto operateur = std::make_shared<test::TOperateurReponses>();
  operateur->Reponses = {mrNo, mrYes};
  KelMessageDlg::DefinirDialogue(operateur);
  QTest::mouseClick(f.BitBtnGeneration, Qt::LeftButton);
  EXPECT_TRUE(Lignes("SELECT RCT_CODE FROM RAU_CERFA_TVA").empty());
  // Stored, the declaration is previewed under its name with its filling window, the first page's repeatable
  // boxes numbered as the rows stored for them.
  const auto Apercu = [](std::vector<std::string>& Vu) {
    test::QuandApercuTVA([&Vu](TFormPrev& p) {
      for (const std::string& n : p.NomEtats) Vu.push_back(n);
      Vu.push_back(p.FenetreFDP != nullptr ? "saisie" : "lecture");
      // The whole page in view.
      Vu.push_back(p.Preview().ZoomState() == zsZoomToFit ? "page entière" : "autre zoom");
      TListeComposants& c = p.ListeImpressionVRE().Elements(0).IVRE->Composants();
      for (int i = 1; i <= c.NbComposants(); ++i)
        if (auto* r = dynamic_cast<TCRubrique*>(c.LComposant(i)); r && r->Code().find("SIR02") != std::string::npos)
          Vu.push_back(r->Code());
    });
  };
  std::vector<std::string> genere;
  Apercu(genere);
  QTest::mouseClick(f.BitBtnGeneration, Qt::LeftButton);
  EXPECT_EQ(genere, (std::vector<std::string>{"3310-P-AU - Déclaration de périmètre (P1)", "saisie", "page entière", "TEXTE;°001_SIR02"}));
  EXPECT_EQ(f.Previsualisation().TitreEtatGED(), "3310-P-AU - Déclaration de périmètre");
  EXPECT_EQ(operateur->Messages,
            std::vector<std::string>(2, "Voulez-vous mettre à jour les sociétés du périmètre (3310-P-AU) ?"));
  EXPECT_EQ(Lignes("SELECT RCT_TEXTE FROM RAU_CERFA_TVA WHERE RCT_CODE = \"°001_SIR02\""),
            std::vector<std::string>{"200000001"});
  // Stored: nobody is new any more; "Aperçu..." shows the stored declaration, nothing to type in.
  EXPECT_NE(Fond(f.GrilleMembres, 1), CouleurQt(TGestionCouleur::StringToColorVR("BLEU_VR")));
  ASSERT_TRUE(f.BitBtnApercu->isEnabled());
  std::vector<std::string> stocke;
  Apercu(stocke);
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(stocke, (std::vector<std::string>{"3310-P-AU - Déclaration de périmètre (P1)", "lecture", "page entière", "TEXTE;°001_SIR02"}));

  // The stored declaration goes to EDI-TVA as the group's perimeter of the declared year, under the group's
  // regime; without the EDI library the button says so.
  EXPECT_TRUE(f.BitBtnEDI_TVA->isEnabled());
  QTest::mouseClick(f.BitBtnEDI_TVA, Qt::LeftButton);
  ASSERT_EQ(operateur->Messages.size(), 3u);
  EXPECT_EQ(operateur->Messages[2], "La télédéclaration EDI-TVA n'est pas disponible dans ce programme.");
  const std::string regimeAU = DataModuleBDDCommun().EnregDossier().DOS_REG_AU;
  DataModuleBDDCommun().EnregDossier().DOS_REG_AU = "RM ";
  std::vector<TDemandeEDITVA> demandes;
  TFormAssistantTVA::AfficherFeuilleEDITVA = [&demandes](const TDemandeEDITVA& d) { demandes.push_back(d); };
  QTest::mouseClick(f.BitBtnEDI_TVA, Qt::LeftButton);
  TFormAssistantTVA::AfficherFeuilleEDITVA = nullptr;
  DataModuleBDDCommun().EnregDossier().DOS_REG_AU = regimeAU;
  ASSERT_EQ(demandes.size(), 1u);
  const TDemandeEDITVA& d = demandes[0];
  EXPECT_EQ(std::make_tuple(d.Annee, d.Mois, d.DaaId, d.Acompte, d.Groupe, d.Regime, d.Assujetti, d.PerimetreAssujettiUnique),
            std::make_tuple(2027, 1, -1, false, false, std::string("RM"), 3, true));
  EXPECT_EQ(d.APayer, Currency());
  f.close();

  // The group's return of 2027: the stored members that stay (M02 leaves), not one attached since.
  Membre(4, false, "4711A");
  TFormPerimetreAUTVA groupe;
  groupe.GenerationDeclarationAssujettiUnique = true;
  groupe.AnneeDeclaration = 2027;
  groupe.AfficherFeuille(false);
  groupe.show();
  EXPECT_EQ(Colonne(groupe.GrilleMembres, 0), (std::vector<std::string>{"D1", "M01", "M03"}));
  EXPECT_TRUE(groupe.LabelNote->isVisible());
  EXPECT_TRUE(groupe.GrilleMembres->isColumnHidden(4));
  EXPECT_TRUE(groupe.GrilleMembres->isColumnHidden(5));
  EXPECT_FALSE(groupe.BitBtnGeneration->isVisible());
  EXPECT_FALSE(groupe.BitBtnEDI_TVA->isVisible());
  EXPECT_FALSE(groupe.BitBtnSelect1erEx->isVisible());
  groupe.close();
}

}  // namespace
}  // namespace kel
