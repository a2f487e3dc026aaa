// The VAT control prints read back by pdftotext after a real control run on a small ledger: two codes sharing the
// collected account, an opening entry, a return and a justification comment. The consistency print's rows and
// totals, an empty range, more pairs than columns (a warning from the window, silence for the list of editions);
// the recap's one line per account; the six registered editions by class name.
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/MajBalance.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_SelectEditionControleTVA.h"
#include "vat/qt/IQRTVA.h"
#include "vat/controls/ControleTVA.h"
#include "vat/controls/tests/GrandLivreTVATest.h"

namespace kel {
namespace {

struct TControleSansFenetres : IFenetresControleTVA {
  int AfficherErreursParametres(const std::vector<std::string>&) override { return mrOk; }
  void AfficherComptesEnErreur(TControleTVA&) override {}
};

class EditionsControleTVA : public TDossierOuvertMagasinTest {
protected:
  EditionsControleTVA() : TDossierOuvertMagasinTest({aCompta, aORI}) { InstallerExecuteurModalQt(); }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const auto& [code, nature] : {std::pair{"VT", 2}, {"AN", 0}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"%s\", \"%s\", %d)", code, code, nature));
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T1\", 20, \"445660\", \"445710\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T2\", 5.5, \"445660\", \"445710\")");
    for (const auto& [code, tva, type] : {std::tuple{"706000", "T1", "E"}, {"707000", "T2", "E"}, {"445710", "", ""},
                                          {"471000", "", ""}, {"C1", "", "E"}})
      test::EcrireCompteTVA(code, tva, type);
    TDataModuleBDDCompta& d = DataModuleBDDCompta();
    KELBdd::RafraichirTables({d.TableJOURNAL(), d.TableTVA(), d.TableCOMPTE()});
    int j = 0;
    DecodeDate(DateRevision() != 0 ? DateRevision() : FinExercice(), FAnnee, FMois, j);
    Ecriture(1, "VT", {{"C1", 1200, 0, ""}, {"706000", 0, 1000, "T1"}, {"445710", 0, 200, ""}});
    Ecriture(2, "VT", {{"C1", 600, 0, ""}, {"706000", 0, 500, "T1"}, {"445710", 0, 100, ""}});
    Ecriture(3, "VT", {{"C1", 211, 0, ""}, {"707000", 0, 200, "T2"}, {"445710", 0, 11, ""}});
    Ecriture(4, "AN", {{"471000", 30, 0, ""}, {"445710", 0, 30, ""}});
    TMajBalance().CreerBalance();
    // A return declaring 100 of VAT at 20 %.
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (%d, %d, FALSE, FALSE, 0)",
               FAnnee, FMois));
    Sql("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF) VALUES (" + LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").at(0) +
        ", \"A1\")");
    Sql("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_CALC) VALUES (" +
        LignesRequete("SELECT MAX(LCT_CODE) FROM LIGNE_CERFA_TVA").at(0) + ", \"T1\", 20, 500)");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM PARAM_TVA");
    KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO PARAM_TVA (TP_COM_COH_TVA_COL) VALUES (" +
                                             KELValSQLJet::Instance().Texte("{\\rtf1\\ansi Ecart justifi\\'e9\\par}") + ")");
  }
  ~EditionsControleTVA() override { test::RetirerFenetresQt(); }
  using TLigne = test::TLigneEcritureTVA;
  void Ecriture(int Code, const std::string& Journal, const std::vector<TLigne>& Lignes) {
    test::EcrireEcritureTVA(Code, Journal, FAnnee, FMois, Lignes);
  }
  static void Sql(const std::string& Requete) { KELBdd::ExecuterSQL("DB_D_COMPTA", Requete); }
  void Controler() {
    TControleSansFenetres sans;
    TControleTVA controle(sans);
    ASSERT_TRUE(controle.ControlerTVA(false, false));
  }
  std::vector<std::string> Pages(TQuickRep& Rapport) {
    const std::string pdf = Chemin("controle.pdf");
    ExporterQuickRepPDF(Rapport, pdf);
    const test::TInfosPDF infos = test::InfosPDF(pdf);
    EXPECT_GT(infos.Largeur, infos.Hauteur);  // landscape
    return test::PagesMotsPDF(pdf);
  }
  int FAnnee = 0, FMois = 0;
};

TEST_P(EditionsControleTVA, CoherenceLueDuPDF) {
  if (!Ouvert()) GTEST_SKIP();
  Controler();
  TFormSelectEditionControleTVA f;
  // Shown for each print: its caption, the detail box for the consistency print only, the whole code range.
  for (const auto& [type, titre, detail] :
       {std::tuple{TTypeEditionCtrlTVA::tectHT, "Edition du tableau récapitulatif des HT", false},
        std::tuple{TTypeEditionCtrlTVA::tectCoherence, "Edition du contrôle de cohérence de TVA", true}}) {
    test::QuandModal([&, titre = titre, detail = detail](QWidget* w) {
      ASSERT_EQ(w, &f);
      EXPECT_EQ(f.windowTitle().toStdString(), titre);
      EXPECT_EQ(f.CheckBoxTypeEdition->isVisible(), detail);
      QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
    });
    f.AfficherFeuille(type);
  }
  EXPECT_EQ(f.EditTVADeb->text().toStdString(), "T1");
  EXPECT_EQ(f.EditTVAFin->text().toStdString(), "T2");
  EXPECT_TRUE(f.BitBtnApercu->isEnabled());
  f.CheckBoxTypeEdition->setChecked(true);
  ASSERT_TRUE(f.LancerEdition(1));
  const std::vector<std::string> pages = Pages(f.Rapport());
  ASSERT_EQ(pages.size(), 1u);
  const std::string& p = pages[0];
  // Columns: the total, then T1 at 20 % and T2 at 5.5 %. The shared VAT account counts once in its total; the
  // differences are theoretical minus (closing + declared - opening).
  for (const char* t : {"Contrôle de cohérence : T.V.A. collectée\n", "Compte Total T1 T2\n", "20,00 % 5,50 %\n",
                        "706000 1 500,00 1 500,00\n", "707000 200,00 200,00\n", "TVA théorique collectée 311,00 300,00 11,00\n",
                        "Total base ventilée par taux de TVA 1 700,00 1 500,00 200,00\n", "SOLDE DE CLOTURE (+)\n",
                        "445710 341,00 341,00 341,00\n", "SOUS TOTAL CLOTURE (+) 341,00 341,00 341,00\n",
                        "TVA déclarée (+) 100,00 100,00 0,00\n", "À NOUVEAU TVA COLLECTEE (-)\n",
                        "SOUS TOTAL À NOUVEAU (-) 30,00 30,00 30,00\n", "Différence TVA\n-411,00 -111,00 -300,00\n",
                        "Clôture + TVA déclarée - à nouveau\n722,00 411,00 311,00\n", "Commentaire Ecart justifié\n"})
    EXPECT_NE(p.find(t), std::string::npos) << t << "\n----\n" << p;
  // The comment keeps its formatting: a word set larger prints larger.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_COM_COH_TVA_COL = " +
                                           KELValSQLJet::Instance().Texte("{\\rtf1\\ansi\\fs16 Ecart {\\b\\fs40 justifi\\'e9} vu\\par}"));
  ASSERT_TRUE(f.LancerEdition(1));
  {
    const std::string pdf = Chemin("commentaire.pdf");
    ExporterQuickRepPDF(f.Rapport(), pdf);
    const std::vector<test::TMotPDF> mots = test::MotsPDF(pdf);
    const auto hauteur = [&mots](const char* Mot) {
      const auto m = std::find_if(mots.begin(), mots.end(), [Mot](const test::TMotPDF& M) { return M.Texte == Mot; });
      return m == mots.end() ? 0.0 : m->Y1 - m->Y0;
    };
    EXPECT_GT(hauteur("vu"), 0.0);
    EXPECT_GT(hauteur("justifié"), 1.8 * hauteur("vu"));
  }
  // Without the detail, no account base rows; the comment is printed only when one is stored.
  f.CheckBoxTypeEdition->setChecked(false);
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE PARAM_TVA SET TP_COM_COH_TVA_COL = NULL");
  ASSERT_TRUE(f.LancerEdition(1));
  const std::string sans = Pages(f.Rapport()).at(0);
  EXPECT_EQ(sans.find("706000"), std::string::npos) << sans;
  EXPECT_EQ(sans.find("Commentaire"), std::string::npos) << sans;

  // A range that begins after its end.
  f.EditTVADeb->setText("Z");
  f.EditTVAFin->setText("A");
  Messages.clear();
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun enregistrement pour ces critères !"});

  // Twelve code and rate pairs: the window warns, the list of editions prints the columns that fit.
  for (int i = 0; i < 10; ++i)
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                        Format("INSERT INTO TMP_HT (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT, TAUX, TVA_THEORIQUE, ERREUR, "
                               "JNL_NATURE, EXCLURE) VALUES ('X%.2d', '708000', 90, 'C', 10, 20, 2, 'N', 2, FALSE)",
                               i));
  f.EditTVADeb->setText("A");
  f.EditTVAFin->setText("Z");
  Messages.clear();
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "L'édition ne peut afficher plus de 11 codes TVA !\r\n\r\nVeuillez redéfinir la plage des codes TVA."});
  Messages.clear();
  EXPECT_TRUE(f.LancerEdition(0));
  EXPECT_TRUE(Messages.empty());
}

TEST_P(EditionsControleTVA, RecapEtEditionsParNomDeClasse) {
  if (!Ouvert()) GTEST_SKIP();
  Controler();
  TFormSelectEditionControleTVA f;
  f.DefinirType(TTypeEditionCtrlTVA::tectHT);
  ASSERT_TRUE(f.LancerEdition(0));
  const std::vector<std::string> pages = Pages(f.Rapport());
  ASSERT_EQ(pages.size(), 1u);
  // One line per account, not per entry; the theoretical VAT per column.
  for (const char* t : {"Bases H.T. : T.V.A. collectée\n", "Compte T1 T2 Total\n", "20,00 5,50\n", "706000 1 500,00 0,00 1 500,00\n",
                        "707000 0,00 200,00 200,00\n", "Total 1 500,00 200,00 1 700,00\n", "TVA théorique 300,00 11,00 311,00\n"})
    EXPECT_NE(pages[0].find(t), std::string::npos) << t << "\n----\n" << pages[0];
  f.RadioDeductible->setChecked(true);
  Messages.clear();
  EXPECT_FALSE(f.LancerEdition(1));
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun enregistrement pour ces critères !"});

  // By class name: the analysis run by the edition itself, the whole range, nothing on the deductible side.
  EnregistrerEditionsTVA();
  const struct {
    const char *Classe, *Titre;
    int Pages;
  } cas[] = {{"TIQRTVA_BaseHT_Coll", "Bases H.T. : T.V.A. collectée", 1},
             {"TIQRTVA_BaseHT_Ded", "Bases H.T. : T.V.A. déductible", 0},
             {"TIQRTVA_Ctrl_Coll", "Contrôle de cohérence : T.V.A. collectée", 1},
             {"TIQRTVA_Ctrl_Ded", "Contrôle de cohérence : T.V.A. déductible", 0},
             {"TIQRTVA_Ctrl_Coll_EviterEcrInv", "Contrôle de cohérence : T.V.A. collectée", 1},
             {"TIQRTVA_Ctrl_Ded_EviterEcrInv", "Contrôle de cohérence : T.V.A. déductible", 0}};
  KELBdd::DetruireTableTemp(DataModuleBDDCommun().DatabaseTEMP(), "TMP_HT");
  Messages.clear();
  for (const auto& c : cas) {
    auto edition = CreerClasseIntegrationQR(c.Classe);
    ASSERT_NE(edition, nullptr) << c.Classe;
    EXPECT_EQ(edition->ClassName(), c.Classe);
    edition->Preparer();
    edition->Executer();
    EXPECT_EQ(edition->NbPagesEdition(), c.Pages) << c.Classe;
    EXPECT_EQ(edition->TitreEdition(), c.Titre) << c.Classe;
    edition->Liberer();
  }
  EXPECT_TRUE(Messages.empty());
}

KEL_INSTANCIER_MAGASINS(EditionsControleTVA);

}  // namespace
}  // namespace kel
