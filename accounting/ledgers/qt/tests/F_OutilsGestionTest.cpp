// The management tools' window offscreen on an open "BIC" dossier with the booklet bases: the tool's caption
// and controls, the period of the exercise list and at the revision date, the dates refused; then the balance
// sheet with its detail printed to a PDF over small layouts of its own (the statements' groupings computed from
// the entries, the detail statement from its grouping list, each page stamped "PROJET", the statement's label as
// title).
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "accounting/ledgers/qt/F_OutilsGestion.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/KELFichier.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_Composants.h"
#include "reports/U_FeuilleVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/tests/OutilsEditionsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using V = std::vector<std::string>;

class FenetreOutilsGestion : public TPlaquetteTest {
protected:
  FenetreOutilsGestion() {
    if (!Ouvert()) return;
    InstallerRessourcesQt();
    InstallerImpressionVREQt();
    InitialiserImprimantesUI();
    KelMessageDlg::DefinirRedirectionMessages([this](const std::string& m, TMsgDlgType) { Messages.push_back(m); });
    FPlan = DataModuleBDDCommun().EnregDossier().PR_CODE;
    DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  }
  ~FenetreOutilsGestion() override {
    if (!Ouvert()) return;
    DataModuleBDDCommun().EnregDossier().PR_CODE = FPlan;
    KelMessageDlg::DefinirRedirectionMessages({});
    FinaliserImprimantesUI();
  }
  std::string FPlan;
  V Messages;
};

KEL_INSTANCIER_MAGASINS(FenetreOutilsGestion);

TEST_P(FenetreOutilsGestion, OutilPeriodeEtDatesRefusees) {
  TFormOutilsGestion f;
  f.Preparer(OGChiffreCle);
  EXPECT_EQ(f.windowTitle().toStdString(), "Outils de gestion - Chiffres clés");
  f.show();
  EXPECT_FALSE(f.PanelCocheDetail->isVisible());
  EXPECT_FALSE(f.PanelProrata->isVisible());
  f.Preparer(OGTsig);
  EXPECT_TRUE(f.PanelCocheDetail->isVisible());
  EXPECT_TRUE(f.PanelProrata->isVisible());
  EXPECT_FALSE(f.UpDownNbMois->isEnabled());
  QTest::keyClick(f.CheckBoxProratiser, Qt::Key_Space);
  EXPECT_TRUE(f.UpDownNbMois->isEnabled());
  EXPECT_EQ(f.UpDownNbMois->value(), 12);
  // The exercise N chosen; N+1 from the list.
  ASSERT_GE(f.ComboBoxAnnee->count(), 3);
  EXPECT_EQ(f.ComboBoxAnnee->itemText(0).toStdString(), "(Date de révision)");
  EXPECT_EQ(f.ComboBoxAnnee->itemText(1).toStdString(), DateToStr(FinExerciceNPlus(1)) + " (N+1)");
  EXPECT_EQ(f.ComboBoxAnnee->itemText(2).toStdString(), "31/12/2024 (N)");
  EXPECT_EQ(f.ComboBoxAnnee->currentIndex(), 2);
  EXPECT_EQ(f.MaskEditDebut->text().toStdString() + " " + f.MaskEditFin->text().toStdString(), "01/01/2024 31/12/2024");
  EXPECT_EQ(f.CheckBoxExerciceEntier->text().toStdString(), "Arrêter les années antérieures au 31/12");
  f.ComboBoxAnnee->setCurrentIndex(1);
  f.ComboBoxAnneeChange();
  EXPECT_EQ(f.MaskEditDebut->text().toStdString(), DateToStr(DebutExerciceNPlus(1)));
  // An end before the start, and a date edit left with no date.
  f.MaskEditDebut->setText("01/06/2024"), f.MaskEditFin->setText("31/05/2024");
  EXPECT_FALSE(f.BitBtnOkClick());
  f.MaskEditFin->setText("31/13/2024");
  EXPECT_FALSE(f.MaskEditDebutExit(f.MaskEditFin));
  EXPECT_EQ(Messages, (V{"Dates incorrectes !", "Date incorrecte !"}));
}

// "(Date de révision)": chosen on opening while the revision date lies inside N; past the end of N, the period
// runs from the start of N+1 to the revision date, shown in bold, and the box caption follows its day and month.
TEST_P(FenetreOutilsGestion, PeriodeALaDateDeRevision) {
  const auto revision = [](TDateTime Date) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetValue(Variant(VarDate{Date}));
    t.Post();
  };
  revision(EncodeDate(2024, 6, 30));
  TFormOutilsGestion f;
  f.show();
  EXPECT_EQ(f.ComboBoxAnnee->currentIndex(), 0);
  EXPECT_EQ(f.MaskEditDebut->text().toStdString() + " " + f.MaskEditFin->text().toStdString(), "01/01/2024 30/06/2024");
  EXPECT_TRUE(f.MaskEditFin->font().bold());
  revision(EncodeDate(2025, 3, 31));
  f.ComboBoxAnneeChange();
  EXPECT_EQ(f.MaskEditDebut->text().toStdString() + " " + f.MaskEditFin->text().toStdString(),
            DateToStr(DebutExerciceNPlus(1)) + " 31/03/2025");
  EXPECT_TRUE(f.MaskEditFin->font().bold());
  EXPECT_EQ(f.CheckBoxExerciceEntier->text().toStdString(), "Arrêter les années antérieures au 31/03");
  f.ComboBoxAnnee->setCurrentIndex(2);
  f.ComboBoxAnneeChange();
  EXPECT_FALSE(f.MaskEditFin->font().bold());
}

TEST_P(FenetreOutilsGestion, BilanAvecDetailEnPDF) {
  const std::string rep = ParametrageCommun().RepEtat;
  fs::create_directories(rep);
  EcrireFond(rep + "/BIC_Actif.vre", {}, {"TITRE"}, {"N;CA"});
  EcrireFond(rep + "/BIC_Passif.vre", {}, {"TITRE"}, {"N;RES"});
  EcrireDetail(rep + "/Detail_2ans_Francs.vre");
  for (const auto& [code, lib] : {std::pair{"BIC_ACT", "Actif du bilan"}, {"BIC_PAS", "Passif du bilan"}, {"BIC_ACTIF_DETAIL_F", "Détail de l'actif"}})
    KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                        Format("INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_VRE) VALUES (%s, %s, %s)", L(code), L(lib), L(std::string(code) + ".vre")));
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU, ER_BASE, ER_ORDRE) VALUES ('BIC_ACTIF_DETAIL_F', 'CA', 2, '', 1)");
  Regroupement("CA", "-F[70...]");
  Regroupement("RES", "-F[7...]-F[6...]");
  Compte("706000", "Honoraires encaissés");
  Compte("601000", "Achats");

  TFormOutilsGestion f;
  f.GenEs().SetAfficherProgression(false);
  // Fees 500 and purchases 450 in N, the balance given by hand.
  f.GenEs().FCalculBalance = false;
  Solde(f.GenEs(), "706000", 0, 0, 500);
  Solde(f.GenEs(), "601000", 0, 450, 0);
  f.Preparer(OGActifPassif);
  f.show();
  QTest::mouseClick(f.RadioDetail[1], Qt::LeftButton, {}, QPoint(6, f.RadioDetail[1]->height() / 2));
  ASSERT_TRUE(f.RadioDetail[1]->isChecked());
  const std::string pdf = Dossier("Bilan.pdf");
  IImprimantePDF* imprimante = ObtenirImprimantePDF(nullptr);
  ASSERT_NE(imprimante, nullptr);
  imprimante->DefinirNomFichier(pdf);
  bool imprime = false;
  f.Sortir = [&imprime](TPrevisualisation& P) {
    P.ChoixAutoImpression() = {cuiPDF};
    imprime = P.Imprimer() == riDocImprimes;
  };
  ASSERT_TRUE(f.BitBtnOkClick());
  imprimante->DefinirNomFichier(KELChemin::GetCheminTempUtilisateur() + "/defaut.pdf");
  EXPECT_TRUE(imprime);
  EXPECT_EQ(f.ListeConstEtats, (V{"", "", "BIC_ACTIF_DETAIL_F", "BIC_PASSIF_DETAIL_FR"}));
  EXPECT_EQ(f.Previsualisation().TitreEtatGED(), "Bilan du 01/01/2024 au 31/12/2024");
  EXPECT_EQ(f.Per[0].Deb, EncodeDate(2024, 1, 1));
  // The layouts' fields without their period, then the detail statements' groupings not listed yet.
  EXPECT_EQ(f.GenEs().FListeRegroup, (TStringList{"CA", "RES"}));
  // Page by page in reading order, blanks left out (the stamp's turned letters come one a line).
  const auto page = [&pdf](int n) {
    std::string texte;
    std::unique_ptr<FILE, int (*)(FILE*)> f(popen(Format("pdftotext -raw -f %d -l %d '%s' - 2>/dev/null", n, n, pdf).c_str(), "r"), pclose);
    char tampon[4096];
    for (size_t lu; f && (lu = fread(tampon, 1, sizeof tampon, f.get())) > 0;) texte.append(tampon, lu);
    std::string serre;
    for (char c : texte)
      if (c != ' ' && c != '\n' && c != '\f') serre += c;
    return serre;
  };
  ASSERT_EQ(test::InfosPDF(pdf).Pages, 4);
  EXPECT_EQ(page(1), "Actifdubilan500,00PROJET");
  EXPECT_EQ(page(2), "Passifdubilan50,00PROJET");
  // The assets' detail: the turnover's account; the liabilities' detail statement has no grouping.
  EXPECT_NE(page(3).find("Honorairesencaissés-500,00"), std::string::npos) << page(3);
  EXPECT_NE(page(3).find("PROJET"), std::string::npos);
  EXPECT_EQ(page(4).find("Honoraires"), std::string::npos) << page(4);
}

// A dossier that follows the 2025 chart since N: the layouts of the 2025 chart for a period of N, the former ones
// for a period of N-1, which the former chart still governs.
TEST_P(FenetreOutilsGestion, MisesEnPageDuPlanDeLaPeriode) {
  const std::string rep = ParametrageCommun().RepEtat;
  fs::create_directories(rep);
  for (const char* l : {"BIC_Actif", "BIC_Passif", "BICX_Actif", "BICX_Passif"}) EcrireFond(rep + "/" + l + ".vre", {}, {"TITRE"}, {"N;CA"});
  Regroupement("CA", "-F[70...]");
  TKELTable& parametres = *DataModuleBDDCompta().TablePARAMETRE();
  parametres.Edit();
  parametres.FieldByName("PAR_UTIL_NPC").SetValue(Variant(std::string("1")));
  parametres.FieldByName("PAR_DEB_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 1, 1)}));
  parametres.FieldByName("PAR_FIN_EX1").SetValue(Variant(VarDate{EncodeDate(2023, 12, 31)}));
  parametres.Post();
  TFormOutilsGestion f;
  f.GenEs().SetAfficherProgression(false);
  f.GenEs().FCalculBalance = false;
  f.Preparer(OGActifPassif);
  f.show();
  f.Sortir = [](TPrevisualisation&) {};
  for (const auto& [debut, fin, actif] : {std::tuple{"01/01/2024", "31/12/2024", "BICX_Actif.vre"}, {"01/01/2023", "31/12/2023", "BIC_Actif.vre"}}) {
    f.MaskEditDebut->setText(debut), f.MaskEditFin->setText(fin);
    ASSERT_TRUE(f.BitBtnOkClick()) << debut;
    ASSERT_FALSE(f.Previsualisation().ListeEtats().empty());
    const std::string premier = f.Previsualisation().ListeEtats().front();
    EXPECT_EQ(fs::path(premier.substr(0, premier.find(';'))).filename().string(), actif) << debut;
  }
}

}  // namespace
}  // namespace kel
