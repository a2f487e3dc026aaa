// The allowance statements' choice window offscreen on a real dossier (Jet files and the SQLite engine), driven
// through its widgets, and the statements read back from their PDF: the enabling rules, the asset card's bounds,
// a detailed, a centralised, a landscape and a list statement with their totals, the disposals block, an empty
// selection, the disposals statement and its dialog with the detail file it writes, the disposals list and its
// dialog, and the report classes prepared silently and printed twice in one process.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <unistd.h>

#include "assets/database/DataModuleBDDImmo.h"
#include "assets/editions/DetailCessions.h"
#include "assets/editions/EtatCessions.h"
#include "assets/editions/qt/F_ChoixRuptureCession.h"
#include "assets/editions/qt/F_LimitEtatCessions.h"
#include "assets/editions/qt/F_TypeDotation.h"
#include "assets/editions/qt/IQREditionDotations.h"
#include "assets/engine/tests/OutilsImmoTest.h"
#include "data/KELBdd.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELException.h"
#include "foundation/log/EGestion.h"
#include "reports/U_QuickRep.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "accounting/qt/EditCompte.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/editeur/BarreMiseEnPage.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using namespace test_immo;

std::string TexteRapport(TQuickRep& Rapport, const std::string& Nom) {
  const std::string pdf = (std::filesystem::temp_directory_path() / (Nom + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  std::string texte;
  for (char c : test::TextePDF(pdf))
    if (!(c == ' ' && !texte.empty() && texte.back() == ' ')) texte += c;
  std::filesystem::remove(pdf);
  return texte;
}

// The lines of each page of a statement, top to bottom, each its words left to right as pdftotext -bbox places
// them.
std::vector<std::vector<std::string>> LignesPages(TQuickRep& Rapport, const std::string& Nom) {
  const std::string pdf = (std::filesystem::temp_directory_path() / (Nom + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  std::string xml;
  std::unique_ptr<FILE, int (*)(FILE*)> f(popen(("pdftotext -bbox '" + pdf + "' - 2>/dev/null").c_str(), "r"), pclose);
  char t[4096];
  for (size_t n; f && (n = fread(t, 1, sizeof t, f.get())) > 0;) xml.append(t, n);
  f.reset();
  std::filesystem::remove(pdf);
  std::vector<std::vector<std::string>> pages;
  const std::regex element(R"re(<page |<word xMin="([-0-9.]+)" yMin="([-0-9.]+)"[^>]*>([^<]*)</word>)re");
  std::vector<std::map<std::pair<long, long>, std::string>> mots;
  for (std::sregex_iterator i(xml.begin(), xml.end(), element), fin; i != fin; ++i) {
    if ((*i)[1].length() == 0) {
      mots.emplace_back();
      continue;
    }
    if (mots.empty()) continue;
    // Words of one line share their top to a point.
    mots.back()[{std::lround(std::stod((*i)[2])), std::lround(std::stod((*i)[1]) * 100)}] = (*i)[3];
  }
  for (const auto& page : mots) {
    std::vector<std::string> lignes;
    long haut = -100;
    for (const auto& [position, mot] : page) {
      if (position.first > haut + 1 || lignes.empty()) {
        lignes.emplace_back(mot);
        haut = position.first;
      } else {
        lignes.back() += " " + mot;
      }
    }
    pages.push_back(lignes);
  }
  return pages;
}

class TTypeDotationTest : public TDossierOuvertMagasinTest {
protected:
  TTypeDotationTest() : TDossierOuvertMagasinTest({aCompta, aImmo, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
    if (!Ouvert()) return;
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    p.FieldByName("PAR_LONG_CPT").SetAsInteger(8);
    p.Post();
  }
  ~TTypeDotationTest() override {
    CreerFiches().DetruireFiches();
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  // The window as showing it leaves it, its preview keeping the statement it was given.
  TFormTypeDotation& Fenetre() {
    TFormTypeDotation& f = FormTypeDotation();
    f.Previsualiser = [this](TFormEditionDotations& Etat) { Previsualise = &Etat; };
    f.Initialiser();
    return f;
  }
  static void Cession(const std::string& Numero, TDateTime Date, double Quantite) {
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", Numero}, {"CE_CODE", "Q"}, {"CE_CESSION", 100.0}, {"CE_DEJ_CED", Quantite},
            {"CE_TYPE_CESSION", "V"}, {"CE_CODE_AMORT", true}, {"CE_DATE", VarDate{Date}}});
  }
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
  TFormEditionDotations* Previsualise = nullptr;
};

TEST_P(TTypeDotationTest, ReglesDActivation) {
  Actif("A1");
  // The bounds as the dossier's opening reads them.
  DataModuleBDDImmo().ChargementMasque();
  TFormTypeDotation& f = FormTypeDotation();
  f.FImmoDeb = f.FImmoFin = "A1";
  f.Initialiser();
  // The asset card's bounds.
  EXPECT_FALSE(f.CheckBoxToutesImmos->isChecked());
  EXPECT_EQ(f.EditImmoDeb->text(), "A1");
  EXPECT_EQ(f.EditImmoFin->text(), "A1");
  EXPECT_TRUE(f.EditImmoDeb->isEnabled());
  EXPECT_EQ(f.MaskEditDateArrete->text(), "31/12/2024");
  EXPECT_EQ(f.RadioGroupTypeEtat->ItemIndex(), 1);
  // The account edits search the chart's fixed-asset accounts as the dossier sets it.
  for (const char* c : {"21540000", "21830000", "40110000"})
    Poster(*DataModuleBDDCompta().TableCOMPTE(),
           {{"CPT_CODE", c}, {"CPT_LIB", std::string("Compte ") + c}, {"CPT_CATEG", "G"}, {"CPT_COL", false}, {"CPT_INTERDIT_SAISIE", false}});
  auto* compte = dynamic_cast<TEditCompte*>(f.EditCompteDeb);
  ASSERT_NE(compte, nullptr);
  EXPECT_FALSE(compte->RechercheInc());
  EXPECT_TRUE(compte->CptExistant());
  // The automatic search is a setting of the dossier's first settings table.
  if (LignesRequete("SELECT COUNT(*) FROM PARAMETRE", "DB_D_COMPTA") == std::vector<std::string>{"0"})
    KELBdd::ExecuterSQL("DB_D_COMPTA", "INSERT INTO PARAMETRE (PAR_RECH_CPT) VALUES (TRUE)");
  else
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE PARAMETRE SET PAR_RECH_CPT = TRUE");
  f.Initialiser();
  EXPECT_TRUE(compte->RechercheInc());
  // Its list, as the edit searches the chart while the user types: class 2 only.
  std::vector<std::string> trouves;
  for (const char* texte : {"21", "4"})
    for (const TCompteListe& c :
         ListeComptes(texte, compte->CategorieComptes(), compte->WhereQueryCompte, false, compte->OnFilterRecordQueryCompte))
      trouves.push_back(c.Code);
  EXPECT_EQ(trouves, (std::vector<std::string>{"21540000", "21830000"}));
  // Unticking a range fills the module's bounds; ticking it again empties and disables.
  f.CheckBoxTousComptes->click();
  EXPECT_EQ(f.EditCompteDeb->text(), "21540000");
  EXPECT_TRUE(f.BoutonCompteFin->isEnabled());
  f.CheckBoxTousComptes->click();
  EXPECT_EQ(f.EditCompteDeb->text(), "");
  EXPECT_FALSE(f.EditCompteDeb->isEnabled());
  // A sub-total on the break's field falls back; the structure disables the group.
  f.RadioGroupSousTotal->SetItemIndex(stdCompte);
  f.ActiverSousTotaux();
  EXPECT_EQ(f.RadioGroupSousTotal->ItemIndex(), stdAucun);
  EXPECT_FALSE(f.RadioGroupSousTotal->Bouton(stdCompte)->isEnabled());
  f.RadioGroupSousTotal->SetItemIndex(stdSection);
  f.RadioGroupChoixRupture->Bouton(rdStructure)->click();
  EXPECT_EQ(f.RadioGroupSousTotal->ItemIndex(), stdAucun);
  EXPECT_FALSE(f.RadioGroupSousTotal->isEnabled());
  // The list forces portrait and the fiscal statement.
  f.RadioGroupOrientation->SetItemIndex(1);
  f.RadioGroupTypeEdition->Bouton(2)->click();
  EXPECT_EQ(f.RadioGroupOrientation->ItemIndex(), 0);
  EXPECT_EQ(f.RadioGroupTypeEtat->ItemIndex(), 0);
  EXPECT_FALSE(f.RadioGroupOrientation->isEnabled());
  EXPECT_FALSE(f.RadioGroupTypeEtat->isEnabled());
  // Only wholly depreciated ones means with the disposals.
  f.CheckBoxSorties->setChecked(false);
  f.CheckBoxTotalementAmortie->click();
  EXPECT_TRUE(f.CheckBoxSorties->isChecked());
  // A stop date before the exercise disables printing; a text that is not a date changes nothing.
  f.MaskEditDateArrete->setText("31/12/2023");
  EXPECT_FALSE(f.BoutonImprimer->isEnabled());
  f.MaskEditDateArrete->setText("31/13/2024");
  EXPECT_FALSE(f.BoutonImprimer->isEnabled());
  f.MaskEditDateArrete->setText("01/01/2024");
  EXPECT_TRUE(f.BoutonImprimer->isEnabled());
  // The checks of the launch.
  f.MaskEditDateArrete->setText("31/12/2023");
  EXPECT_FALSE(f.LancerEdition(diPrevu));
  f.MaskEditDateArrete->clear();
  EXPECT_FALSE(f.LancerEdition(diPrevu));
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{
                "Opération impossible. La date d'arrêté doit être postérieure à la date de début d'exercice",
                "Vous devez saisir une date d'arrêté !"}));
  // A stop date that is no date stops the preview with the conversion error.
  Operateur->Messages.clear();
  f.MaskEditDateArrete->setText("31/13/2024");
  QTest::mouseClick(f.BitBtnApercu, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"'31/13/2024' n'est pas une date correcte"});
  // Shown again after a list, the window is back on "Détaillée" with its orientation and statement type free.
  f.Initialiser();
  EXPECT_EQ(f.RadioGroupTypeEdition->ItemIndex(), 0);
  EXPECT_TRUE(f.RadioGroupOrientation->isEnabled());
  EXPECT_TRUE(f.RadioGroupTypeEtat->isEnabled());
  EXPECT_EQ(f.RadioGroupTypeEtat->ItemIndex(), 1);
}

TEST_P(TTypeDotationTest, EtatsDetailleCentraliseEtListe) {
  Actif("A1", {{"IM_LIB", "Presse"}});
  Actif("A2", {{"IM_LIB", "Tour"}, {"IM_NPCI", "21830000"}, {"IM_DATE", VarDate{EncodeDate(2023, 1, 1)}},
               {"IM_FIS_DATE", VarDate{EncodeDate(2023, 1, 1)}}, {"IM_ECO_DATE", VarDate{EncodeDate(2023, 1, 1)}},
               {"IM_FIS_AMPRA", 2000.0}, {"IM_ECO_AMPRA", 2000.0}});
  Actif("A3", {{"IM_LIB", "Chariot"}, {"IM_FIS_MODE", "D"}, {"IM_FIS_TAUX", 35.0}});
  TFormTypeDotation& f = Fenetre();
  // The document's codes on the statement the launch chooses: the stop date, the register's bounds.
  DataModuleBDDImmo().ChargementMasque();
  f.PreparerNomDocument();
  const std::vector<std::string> codes = FormEditionDotationFisEco().MasqueDocument().ListeCodeValeur();
  for (const char* c : {"[DATE_DEB]=01/01/2024", "[DATE_ARRETE]=31/12/2024", "[IMMO_DEB]=A1", "[IMMO_FIN]=A3"})
    EXPECT_NE(std::find(codes.begin(), codes.end(), c), codes.end()) << c;
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  ASSERT_EQ(Previsualise, &FormEditionDotationFisEco());
  const std::string detail = TexteRapport(Previsualise->Rapport(), "detail");
  EXPECT_NE(detail.find("Edition des dotations"), std::string::npos) << detail;
  EXPECT_NE(detail.find("Du 01/01/2024 au 31/12/2024"), std::string::npos) << detail;
  EXPECT_NE(detail.find("Presse"), std::string::npos) << detail;
  EXPECT_NE(detail.find("Chariot"), std::string::npos) << detail;
  EXPECT_NE(detail.find("(Acq.)"), std::string::npos) << detail;
  // The first account has a straight-line and a declining asset: both lines and their total.
  EXPECT_NE(detail.find("FL"), std::string::npos) << detail;
  EXPECT_NE(detail.find("FD"), std::string::npos) << detail;
  EXPECT_NE(detail.find("FT"), std::string::npos) << detail;
  EXPECT_NE(detail.find("Total "), std::string::npos) << detail;
  EXPECT_NE(detail.find("30 000,00"), std::string::npos) << detail;
  // The second account: one mode, no "FT" in its footer; opening 2 000, closing 4 000.
  const size_t compte2 = detail.find("21830000");
  ASSERT_NE(compte2, std::string::npos) << detail;
  EXPECT_NE(detail.find("4 000,00", compte2), std::string::npos) << detail;
  const TCumul& total = Previsualise->Etat().Cumuls().TotImmo;
  EXPECT_EQ(total[0], C(30000));
  EXPECT_EQ(total[11], C(4000));
  EXPECT_EQ(total[14], total[11] + total[12]);

  // Printed again in the same process: the same figures.
  const std::string encore = TexteRapport(Previsualise->Rapport(), "detail2");
  EXPECT_EQ(Previsualise->Etat().Cumuls().TotImmo, total);
  EXPECT_EQ(encore.size(), detail.size());

  // Centralised: the totals without any asset line.
  f.RadioGroupTypeEdition->Bouton(1)->click();
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  const std::string centralise = TexteRapport(Previsualise->Rapport(), "centralise");
  EXPECT_EQ(centralise.find("Presse"), std::string::npos) << centralise;
  EXPECT_NE(centralise.find("Total "), std::string::npos) << centralise;
  EXPECT_EQ(Previsualise->Etat().Cumuls().TotImmo, total);
  // The list keeps the centralised flag of the run before and prints its own totals.
  f.RadioGroupTypeEdition->Bouton(2)->click();
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  EXPECT_TRUE(f.Centralise);
  ASSERT_EQ(Previsualise, &FormEditionDotationsListe());
  const std::string liste = TexteRapport(Previsualise->Rapport(), "liste");
  EXPECT_NE(liste.find("Presse"), std::string::npos) << liste;
  EXPECT_NE(liste.find("Total du compte 21540000"), std::string::npos) << liste;
  EXPECT_NE(liste.find("Total des dotations 30 000,00"), std::string::npos) << liste;

  // Nothing selected: the warning, the window closes.
  f.CheckBoxCreditBail->setChecked(true);
  Previsualise = nullptr;
  EXPECT_FALSE(f.LancerEdition(diPrevu));
  EXPECT_EQ(Previsualise, nullptr);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'existe aucun enregistrement correspondant à ces critères !"}));
}

// The period printed: from the next exercise's start only when both the revision date and the stop date lie
// after the exercise's end.
TEST_P(TTypeDotationTest, PeriodeDeLEtat) {
  Actif("A1");
  struct TCas {
    TDateTime Revision;
    const char* Arrete;
    const char* Periode;
  };
  for (const TCas& c : {TCas{EncodeDate(2025, 3, 31), "31/03/2025", "Du 01/01/2025 au 31/03/2025"},
                        TCas{EncodeDate(2025, 3, 31), "31/12/2024", "Du 01/01/2024 au 31/12/2024"},
                        TCas{EncodeDate(2024, 12, 31), "31/03/2025", "Du 01/01/2024 au 31/03/2025"},
                        TCas{EncodeDate(2024, 9, 30), "30/09/2024", "Du 01/01/2024 au 30/09/2024"}}) {
    TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
    p.Edit();
    p.FieldByName("PAR_REV_DATE").SetAsDateTime(c.Revision);
    p.Post();
    TFormTypeDotation& f = Fenetre();
    f.MaskEditDateArrete->setText(c.Arrete);
    ASSERT_TRUE(f.LancerEdition(diPrevu)) << c.Arrete;
    const std::string texte = TexteRapport(Previsualise->Rapport(), "periode");
    EXPECT_NE(texte.find(c.Periode), std::string::npos) << c.Periode << "\n" << texte;
  }
  EXPECT_TRUE(Operateur->Messages.empty());
}

TEST_P(TTypeDotationTest, SortiesDansLesTotaux) {
  Actif("A1", {{"IM_QTE", 10.0}});
  Actif("A2");
  Cession("A1", EncodeDate(2024, 6, 30), 3);
  TFormTypeDotation& f = Fenetre();
  f.RadioGroupTypeEtat->SetItemIndex(0);
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  ASSERT_EQ(Previsualise, &FormEditionDotationsFis());
  const std::string texte = TexteRapport(Previsualise->Rapport(), "sorties");
  EXPECT_NE(texte.find("Sous-total Sorties"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Total Hors Sorties"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Except. (Sortie part.)"), std::string::npos) << texte;
  EXPECT_EQ(Previsualise->Etat().Cumuls().TotSortie[0], C(3000));
  // Without the detail of the disposals' allowances, one "FT" line in their block.
  f.CheckBoxDetailSorties->setChecked(false);
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  const std::string sansDetail = TexteRapport(Previsualise->Rapport(), "sorties2");
  const size_t bloc = sansDetail.find("Sous-total Sorties");
  ASSERT_NE(bloc, std::string::npos) << sansDetail;
  EXPECT_NE(sansDetail.find("FT", bloc), std::string::npos) << sansDetail;
}

TEST_P(TTypeDotationTest, PaysageEtCadres) {
  // A2 came from 21540000 to 21830000; A3 was acquired within the exercise, A1 and A2 before it.
  const TChamps ancien = {{"IM_DATE", VarDate{EncodeDate(2023, 1, 1)}}, {"IM_FIS_DATE", VarDate{EncodeDate(2023, 1, 1)}},
                          {"IM_ECO_DATE", VarDate{EncodeDate(2023, 1, 1)}}, {"IM_FIS_AMPRA", 2000.0},
                          {"IM_ECO_AMPRA", 2000.0}};
  Actif("A1", ancien);
  TChamps vire = ancien;
  vire["IM_NPCI"] = "21830000", vire["IM_CPT_VIR"] = "21540000", vire["IM_VAL"] = 5000.0;
  vire["IM_FIS_BASE"] = 5000.0, vire["IM_ECO_BASE"] = 5000.0, vire["IM_FIS_AMPRA"] = 1000.0;
  vire["IM_ECO_AMPRA"] = 1000.0;
  Actif("A2", vire);
  Actif("A3", {{"IM_LIB", "Neuve"}});
  TFormTypeDotation& f = Fenetre();
  f.RadioGroupOrientation->SetItemIndex(1);
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  ASSERT_EQ(Previsualise, &FormEditionDotationsFisEcoPaysage());
  EXPECT_EQ(Previsualise->Rapport().Page.Orientation, TQROrientation::poLandscape);
  const std::string texte = TexteRapport(Previsualise->Rapport(), "paysage");
  for (const char* mot : {"SOUS TOTAL Compte n° 21540000", "TOTAL GENERAL", "IMMOBILISATIONS", "Amortissement ECONOMIQUE",
                          "Amortissement DEROGATOIRE", "(Acquisition)", "Eco"})
    EXPECT_NE(texte.find(mot), std::string::npos) << mot << "\n" << texte;
  // The general frame is the sum of the break frames: the giver's opening takes its transfer out back, the
  // receiver's leaves it to the increase, the new asset is an acquisition.
  const TCumul& total = Previsualise->Etat().TotAffichage();
  EXPECT_EQ(total[0], C(10000) + C(5000) + C(5000) - C(5000));
  EXPECT_EQ(total[3], C(10000));
  EXPECT_EQ(total[4], C(5000));
  EXPECT_EQ(total[7], C(5000));
  EXPECT_EQ(total[11], C(1000));
  EXPECT_EQ(total[17], C(1000));
  // The last frame is the receiver's.
  EXPECT_EQ(Previsualise->Etat().SsTotAffichage()[0], C(0));
  EXPECT_EQ(Previsualise->Etat().SsTotAffichage()[4], C(5000));

  // The fiscal plan alone: no economic block, no economic row.
  f.RadioGroupTypeEtat->SetItemIndex(0);
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  const std::string fiscal = TexteRapport(Previsualise->Rapport(), "paysage2");
  EXPECT_EQ(fiscal.find("Amortissement ECONOMIQUE"), std::string::npos) << fiscal;
  EXPECT_NE(fiscal.find("Amortissement FISCAL"), std::string::npos) << fiscal;
  EXPECT_EQ(Previsualise->Etat().TotAffichage(), total);
}

TEST_P(TTypeDotationTest, EtatDesSorties) {
  const TChamps ancien = {{"IM_DATE", VarDate{EncodeDate(2021, 1, 1)}}, {"IM_FIS_DATE", VarDate{EncodeDate(2021, 1, 1)}},
                          {"IM_ECO_DATE", VarDate{EncodeDate(2021, 1, 1)}}};
  TChamps g1 = ancien, g2 = ancien;
  g1["IM_REG"] = "G1", g2["IM_REG"] = "G2";
  Actif("A1", g1);
  Actif("A2", g2);
  Actif("A3", ancien);
  const auto vente = [](const std::string& Numero, TDateTime Date, double Prix) {
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", Numero}, {"CE_CODE", "Q"}, {"CE_DEJ_CED", 1.0}, {"CE_VAL_VENT", Prix}, {"CE_TYPE_CESSION", "V"},
            {"CE_MON_CESSION", "E"}, {"CE_CODE_AMORT", true}, {"CE_DATE", VarDate{Date}}});
  };
  vente("A1", EncodeDate(2024, 6, 30), 6000);
  // On the stop date: selected; the day after: not.
  vente("A2", EncodeDate(2024, 9, 30), 1000);
  vente("A3", EncodeDate(2024, 10, 1), 1000);
  TSelectionCessions s;
  s.DateArrete = EncodeDate(2024, 9, 30);
  TEtatCessions etat(s);
  ASSERT_EQ(etat.Charger(), 2);
  const std::string texte = TexteRapport(etat.QuickRep(), "sorties");
  EXPECT_NE(texte.find("Etat des sorties"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Du 01/01/2024 au 30/09/2024"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Vente"), std::string::npos) << texte;
  EXPECT_EQ(texte.find("A3"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Reg. Sec. Date sortie"), std::string::npos) << texte;
  EXPECT_NE(texte.find("Numéro PCI. 21540000"), std::string::npos) << texte;
  const TTotauxCession& t = etat.Totaux(2, 0);
  EXPECT_EQ(t.Entree, C(20000));
  EXPECT_EQ(t.Base, C(20000));
  EXPECT_EQ(t.Sortie, C(7000));
  EXPECT_EQ(t.Qte, 2);
  EXPECT_EQ(t.CT + t.LT, t.Sortie - t.VNC);
  EXPECT_EQ(t.VNC, t.Entree - t.Ampra);
  EXPECT_EQ(etat.Totaux(2, 1).Entree, Currency());
  // Both plans: the fiscal totals too, and printed twice the same.
  s.Fiscal = true;
  etat.Charger();
  const std::string deux = TexteRapport(etat.QuickRep(), "sorties2");
  EXPECT_NE(deux.find("Etat des sorties (économiques et fiscales)"), std::string::npos) << deux;
  EXPECT_NE(deux.find("Total fiscal"), std::string::npos) << deux;
  EXPECT_EQ(etat.Totaux(2, 1).Entree, C(20000));
  EXPECT_EQ(etat.Totaux(2, 0).Entree, C(20000));
  // By section with a grouping sub-total: neither heading is repeated over the codes column.
  s.Rupture = rdSection, s.SousTotal = stdRegroupement;
  etat.Charger();
  const std::string section = TexteRapport(etat.QuickRep(), "sorties3");
  EXPECT_NE(section.find("Désignation Date sortie"), std::string::npos) << section;
  EXPECT_NE(section.find("Numéro Sec."), std::string::npos) << section;
  EXPECT_NE(section.find("Numéro regroupement"), std::string::npos) << section;
  // By account with a grouping sub-total, chosen after the statement's first prints: one per grouping.
  s.Rupture = rdCompte;
  etat.Charger();
  const std::string parRegroupement = TexteRapport(etat.QuickRep(), "sorties4");
  size_t sousTotaux = 0;
  for (size_t p = parRegroupement.find("Sous-total reg. éco."); p != std::string::npos;
       p = parRegroupement.find("Sous-total reg. éco.", p + 1))
    ++sousTotaux;
  EXPECT_EQ(sousTotaux, 2u) << parRegroupement;
  EXPECT_NE(parRegroupement.find("Numéro regroupement G2"), std::string::npos) << parRegroupement;
  s.Rupture = rdCompte, s.SousTotal = stdAucun;
  // The asset range.
  s.ToutesImmos = false, s.ImmoDeb = s.ImmoFin = "A2";
  EXPECT_EQ(etat.Charger(), 1);
  s.ImmoDeb = s.ImmoFin = "";
  EXPECT_EQ(etat.Charger(), 0);
}

// A partial disposal: its line shows the quantity the asset holds beside the quantity taken out; the economic
// total is ruled underneath in the economic edition only.
TEST_P(TTypeDotationTest, QuantiteDetenueEtTraitDesTotaux) {
  Actif("Q1", {{"IM_QTE", 4.0}, {"IM_DATE", VarDate{EncodeDate(2021, 1, 1)}}, {"IM_ECO_DATE", VarDate{EncodeDate(2021, 1, 1)}},
               {"IM_FIS_DATE", VarDate{EncodeDate(2021, 1, 1)}}});
  Poster(*DataModuleBDDImmo().TableCESSIONS(),
         {{"IM_NUM", "Q1"}, {"CE_CODE", "Q"}, {"CE_DEJ_CED", 1.0}, {"CE_VAL_VENT", 3000.0}, {"CE_TYPE_CESSION", "V"},
          {"CE_MON_CESSION", "E"}, {"CE_DATE", VarDate{EncodeDate(2024, 6, 30)}}});
  TSelectionCessions s;
  s.DateArrete = EncodeDate(2024, 12, 31);
  TEtatCessions etat(s);
  ASSERT_EQ(etat.Charger(), 1);
  const auto pages = LignesPages(etat.QuickRep(), "quantite");
  ASSERT_EQ(pages.size(), 1u);
  const auto ligne = std::find_if(pages[0].begin(), pages[0].end(), [](const std::string& L) { return L.rfind("Q1 ", 0) == 0; });
  ASSERT_NE(ligne, pages[0].end());
  EXPECT_EQ(ligne->rfind("Q1 Machine 4,00 ", 0), 0u) << *ligne;
  EXPECT_NE(ligne->find("Vente E 1,00"), std::string::npos) << *ligne;
  const auto trait = [&etat](const std::string& Bande, const std::string& Nom) {
    for (const auto& b : etat.QuickRep().Bandes())
      if (b->Name == Bande)
        for (const auto& e : b->Elements())
          if (e->Name == Nom) return e->Enabled;
    ADD_FAILURE() << Bande << " " << Nom;
    return false;
  };
  EXPECT_TRUE(trait("QRBandTotalEco", "QRShapeTotal2Eco"));
  EXPECT_TRUE(trait("QRBandRuptureEco", "QRShapeTotal1Eco"));
  s.Fiscal = true;
  etat.Charger();
  LignesPages(etat.QuickRep(), "quantite2");
  EXPECT_FALSE(trait("QRBandTotalEco", "QRShapeTotal2Eco"));
  EXPECT_FALSE(trait("QRBandSsTotEco", "QRShapeTotal0Eco"));
}

// A break longer than a page: its header again with "(Suite)" at the top of the next page, under the column
// headings, its sums whole; a group that opens its page prints its header once.
TEST_P(TTypeDotationTest, EnTeteDeRuptureRepris) {
  // 50 assets on a first account, 5 on a second, all of one section; each sold on 30/06/2024.
  for (int i = 1; i <= 55; ++i) {
    const std::string num = Format("A%03d", i);
    Actif(num, {{"IM_NPCI", i <= 50 ? "21540000" : "21830000"}, {"IM_SEC", "S1"}});
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", num}, {"CE_CODE", "Q"}, {"CE_DEJ_CED", 1.0}, {"CE_VAL_VENT", 500.0}, {"CE_TYPE_CESSION", "V"},
            {"CE_DATE", VarDate{EncodeDate(2024, 6, 30)}}});
  }
  // The body of a page: the lines under the column headings (the last of them starting with Titres), footer
  // left out.
  const auto corps = [](const std::vector<std::string>& Page, const std::string& Titres = "Numéro ") {
    auto l = std::find_if(Page.begin(), Page.end(), [&](const std::string& L) { return L.rfind(Titres, 0) == 0; });
    return l == Page.end() ? std::vector<std::string>() : std::vector<std::string>(l + 1, Page.end() - 1);
  };
  const auto avec = [](const std::vector<std::vector<std::string>>& Pages, const std::string& Mot) {
    int n = 0;
    for (const auto& p : Pages) n += static_cast<int>(std::count_if(p.begin(), p.end(), [&](const std::string& L) {
      return L.find(Mot) != std::string::npos;
    }));
    return n;
  };

  TSelectionCessions s;
  s.DateArrete = EncodeDate(2024, 12, 31);
  TEtatCessions etat(s);
  ASSERT_EQ(etat.Charger(), 55);
  auto pages = LignesPages(etat.QuickRep(), "suite");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(corps(pages[0]).front(), "Numéro PCI. 21540000");
  ASSERT_GE(corps(pages[1]).size(), 2u);
  EXPECT_EQ(corps(pages[1])[0], "Numéro PCI. 21540000 (Suite)");
  EXPECT_EQ(corps(pages[1])[1].rfind("A046 ", 0), 0u) << corps(pages[1])[1];
  // The second account starts within the page: as itself; the first account's sums are whole.
  EXPECT_EQ(avec(pages, "(Suite)"), 1);
  EXPECT_EQ(avec(pages, "Numéro PCI. 21830000"), 1);
  EXPECT_EQ(avec(pages, "Sous-total 50,00 500 000,00"), 1);
  // 43 disposals of the first account fill the first page with their sub-total: the second account opens the
  // next page, once, without "(Suite)".
  s.ToutesImmos = false, s.ImmoDeb = "A008", s.ImmoFin = "A055";
  ASSERT_EQ(etat.Charger(), 48);
  pages = LignesPages(etat.QuickRep(), "suite2");
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(corps(pages[0]).back().rfind("Sous-total 43,00", 0), 0u) << corps(pages[0]).back();
  EXPECT_EQ(corps(pages[1]).front(), "Numéro PCI. 21830000");
  EXPECT_EQ(avec(pages, "(Suite)"), 0);
  EXPECT_EQ(avec(pages, "Numéro PCI."), 2);

  // The allowance statement by account with a section sub-total: both headers again on the next page.
  TFormTypeDotation& f = Fenetre();
  f.RadioGroupTypeEtat->SetItemIndex(0);
  f.RadioGroupSousTotal->SetItemIndex(stdSection);
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  pages = LignesPages(Previsualise->Rapport(), "dotations");
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_EQ(corps(pages[0], "Fournisseur ").front(), "Compte 21540000");
  const std::vector<std::string> suite = corps(pages[1], "Fournisseur ");
  ASSERT_GE(suite.size(), 3u);
  EXPECT_EQ(suite[0], "Compte 21540000 (Suite)");
  EXPECT_EQ(suite[1], "Code section S1 Section S1 (Suite)");
  EXPECT_EQ(suite[2].rfind("A035 ", 0), 0u) << suite[2];
  EXPECT_EQ(avec(pages, "(Suite)"), 2);
  EXPECT_EQ(avec(pages, "Compte 21830000"), 1);
  // The sums of the first account and of its section over both pages.
  EXPECT_EQ(avec(pages, "Sous-total Sec 500 000,00"), 1);
  EXPECT_EQ(avec(pages, "Sous-total 500 000,00"), 1);
  EXPECT_EQ(Previsualise->Etat().Cumuls().TotImmo[0], C(550000));
}

TEST_P(TTypeDotationTest, DialogueDeLEtatDesSorties) {
  TFormLimitEtatCessions& f = FormLimitEtatCessions();
  TFormEtatDesCessions* vu = nullptr;
  f.Previsualiser = [&vu](TFormEtatDesCessions& E) { vu = &E; };
  // Nothing recorded: the message, nothing previewed.
  f.Initialiser();
  EXPECT_FALSE(f.LancerEdition(diPrevu));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Aucune sortie n'est enregistrée !\r\nImpossible d'éditer."}));
  Actif("A1");
  Actif("A2");
  DataModuleBDDImmo().ChargementMasque();
  for (const char* n : {"A1", "A2"})
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", n}, {"CE_CODE", "Q"}, {"CE_DEJ_CED", 1.0}, {"CE_VAL_VENT", 500.0}, {"CE_TYPE_CESSION", "M"},
            {"CE_DATE", VarDate{EncodeDate(2024, 5, 31)}}});
  // From the asset card: its disposals only.
  f.FImmoDeb = f.FImmoFin = "A2";
  f.Initialiser();
  EXPECT_FALSE(f.CheckBoxToutesImmos->isChecked());
  EXPECT_EQ(f.MaskEditDateArrete->text(), "31/12/2024");
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  ASSERT_EQ(vu, &FormEtatDesCessions());
  EXPECT_EQ(vu->Etat().Table().RecordCount(), 1);
  const std::string texte = TexteRapport(vu->Etat().QuickRep(), "dialogue");
  EXPECT_NE(texte.find("Mise au rebut"), std::string::npos) << texte;
  // The document's codes: the stop date, the card's asset, the register's bounds for the empty edits.
  f.NommerDocument();
  const std::vector<std::string> codes = FormEtatDesCessions().MasqueDocument().ListeCodeValeur();
  for (const char* c : {"[DATE_DEB]=01/01/2024", "[DATE_FIN]=31/12/2024", "[IMMO_DEB]=A2", "[IMMO_FIN]=A2"})
    EXPECT_NE(std::find(codes.begin(), codes.end(), c), codes.end()) << c;
  // The print button takes the statement once the selection holds a disposal.
  f.BoutonImprimer->OnClick(*f.BoutonImprimer);
  EXPECT_EQ(f.BoutonImprimer->QuickReport, &FormEtatDesCessions().Etat().QuickRep());
  bool imprimer = false;
  f.BoutonImprimer->AvantImpression(*f.BoutonImprimer, imprimer);
  EXPECT_TRUE(imprimer);
  // The box unticked then ticked: all; unticked, the register's bounds; both emptied: nothing.
  f.CheckBoxToutesImmos->click();
  EXPECT_EQ(f.EditImmoDeb->text(), "");
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  EXPECT_EQ(vu->Etat().Table().RecordCount(), 2);
  f.CheckBoxToutesImmos->click();
  EXPECT_EQ(f.EditImmoDeb->text(), "A1");
  EXPECT_EQ(f.EditImmoFin->text(), "A2");
  // The chooser over the assets with their account: the chosen number into the edit.
  f.EditImmoFin->clear();
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), "Immobilisation fin");
    EXPECT_EQ(c->DataSetGrille()->FieldByName("IM_NPCI").DisplayLabel(), "Compte");
    c->EditIdent->selectAll();
    QTest::keyClicks(c->EditIdent, "A2");
    c->CliquerOK();
  });
  f.BoutonImmoFin->click();
  EXPECT_EQ(f.EditImmoFin->text(), "A2");
  f.EditImmoDeb->clear(), f.EditImmoFin->clear();
  Operateur->Messages.clear();
  EXPECT_FALSE(f.LancerEdition(diPrevu));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'existe aucun enregistrement correspondant à ces "
                                                          "critères,\r\nveuillez modifier votre sélection !"}));
  f.BoutonImprimer->OnClick(*f.BoutonImprimer);
  EXPECT_EQ(f.BoutonImprimer->QuickReport, nullptr);
  f.BoutonImprimer->AvantImpression(*f.BoutonImprimer, imprimer);
  EXPECT_FALSE(imprimer);
  // The entry points: the card's on its asset, the menu's on every asset (the dialog closed at once).
  for (const std::string immo : {"A2", ""}) {
    bool vue = false;
    test::QuandModal([&vue, immo](QWidget* w) {
      auto* d = dynamic_cast<TFormLimitEtatCessions*>(w);
      ASSERT_NE(d, nullptr);
      vue = true;
      EXPECT_EQ(d->CheckBoxToutesImmos->isChecked(), immo.empty());
      EXPECT_EQ(d->EditImmoDeb->text().toStdString(), immo);
      d->BitBtnFermer->click();
    });
    AfficherEtatSorties(immo);
    EXPECT_TRUE(vue) << immo;
  }
  f.Previsualiser = [&vu](TFormEtatDesCessions& E) { vu = &E; };
  // The structure break greys the sub-totals.
  f.RadioGroupSousTotal->SetItemIndex(stdSection);
  f.RadioGroupRupture->Bouton(rdStructure)->click();
  EXPECT_EQ(f.RadioGroupSousTotal->ItemIndex(), stdAucun);
  EXPECT_FALSE(f.RadioGroupSousTotal->isEnabled());
  // The registered edition, created by its class name as a print names it: silent, to the exercise end.
  Operateur->Messages.clear();
  TImpressionVRE moteur;
  moteur.SetFichierSource("*TIQREtatSorties");
  moteur.Charger();
  EXPECT_GE(moteur.QRPageListVRE()->PageCount(), 1);
  EXPECT_EQ(FormEtatDesCessions().Selection.DateArrete, EncodeDate(2024, 12, 31));
  EXPECT_TRUE(Operateur->Messages.empty());
  // After the card opened the dialog on its asset, the registered edition still takes every disposal.
  test::QuandModal([](QWidget* w) { static_cast<TFormLimitEtatCessions*>(w)->BitBtnFermer->click(); });
  AfficherEtatSorties("A2");
  TImpressionVRE apresFiche;
  apresFiche.SetFichierSource("*TIQREtatSorties");
  apresFiche.Charger();
  EXPECT_EQ(FormEtatDesCessions().Etat().Table().RecordCount(), 2);
}

TEST_P(TTypeDotationTest, FichierDetailDeLEtatDesSorties) {
  // A dossier of the 2035 suite under income tax, its templates in a folder of the test.
  struct TGarde {
    TEnregDossier Dossier = DataModuleBDDCommun().EnregDossier();
    std::string RepEtat = ParametrageCommun().RepEtat;
    ~TGarde() { DataModuleBDDCommun().EnregDossier() = Dossier, ParametrageCommun().RepEtat = RepEtat; }
  } garde;
  DataModuleBDDCommun().EnregDossier().PR_CODE = "XYZ";
  DataModuleBDDCommun().EnregDossier().DOS_IMP = 'R';
  ParametrageCommun().RepEtat = Chemin("etats");
  Ecrire("etats/2025/2035SUITE2_DET1-1.det", "ENTETE\r\n(ancienne)\r\n");
  const std::string fichier = RepDossierCompta() + "/2035SUITE2_DET1-1_2025.det";
  const TChamps ancien = {{"IM_DATE", VarDate{EncodeDate(2021, 1, 1)}}, {"IM_FIS_DATE", VarDate{EncodeDate(2021, 1, 1)}},
                          {"IM_ECO_DATE", VarDate{EncodeDate(2021, 1, 1)}}, {"IM_ECO_AMPRA", 6000.0},
                          {"IM_FIS_AMPRA", 6000.0}};
  TChamps presse = ancien, tour = ancien;
  presse["IM_LIB"] = "Presse", tour["IM_LIB"] = "Tour";
  Actif("A1", presse);
  Actif("A2", tour);
  DataModuleBDDImmo().ChargementMasque();
  for (const auto& [n, prix] : {std::pair{"A1", 6000.0}, std::pair{"A2", 1000.0}})
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", n}, {"CE_CODE", "Q"}, {"CE_DEJ_CED", 1.0}, {"CE_VAL_VENT", prix}, {"CE_TYPE_CESSION", "V"},
            {"CE_CODE_AMORT", true}, {"CE_DATE", VarDate{EncodeDate(2024, 6, 30)}}});
  TFormLimitEtatCessions& f = FormLimitEtatCessions();
  TFormEtatDesCessions* vu = nullptr;
  f.Previsualiser = [&vu](TFormEtatDesCessions& E) { vu = &E; };
  f.Initialiser();
  // The vintage shows with the detail box, the year after an exercise ending on 31 December; the hidden
  // transfer box follows it, and ticking it ticks the detail box.
  EXPECT_FALSE(f.EditMillesime->isVisibleTo(&f));
  f.CheckBoxGenererEDI->click();
  EXPECT_TRUE(f.EditMillesime->isVisibleTo(&f));
  EXPECT_EQ(f.EditMillesime->text(), "2025");
  EXPECT_TRUE(f.CheckBoxTrfTot->isChecked());
  EXPECT_FALSE(f.CheckBoxTrfTot->isVisibleTo(&f));
  f.CheckBoxGenererEDI->click();
  EXPECT_FALSE(f.CheckBoxTrfTot->isChecked());
  f.CheckBoxTrfTot->setChecked(true);
  EXPECT_TRUE(f.CheckBoxGenererEDI->isChecked());
  // Printed: one line per disposal, then the totals on the 2035 suite's codes.
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  ASSERT_NE(vu, nullptr);
  TexteRapport(vu->Etat().QuickRep(), "edi");
  const std::string lignes = "ENTETE\r\nPresse;01/01/2021;30/06/2024;10000,00;7000,00;6000,00;3000,00;0,00\r\n"
                             "Tour;01/01/2021;30/06/2024;10000,00;7000,00;1000,00;-2000,00;0,00\r\n";
  EXPECT_EQ(Lire(fichier), lignes);
  TKELTable& extra = *DataModuleBDDCompta().TableEXTRA_COMPTABLE();
  const auto valeur = [&extra](const char* Code) {
    return extra.FindKey({Variant(std::string(Code)), Variant(0)}) ? extra.FieldByName("EC_V0").AsCurrency() : C(-1);
  };
  EXPECT_EQ(valeur("S35PV36"), C(20000));
  EXPECT_EQ(valeur("S35PV37"), C(14000));
  EXPECT_EQ(valeur("S35PV33"), C(7000));
  EXPECT_EQ(valeur("S35PV34"), C(1000));
  // The recovery step afterwards, the dialog narrowed to A2: every disposal still.
  f.FImmoDeb = f.FImmoFin = "A2";
  f.Initialiser();
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  EXPECT_EQ(vu->Etat().Table().RecordCount(), 1);
  std::filesystem::remove(fichier);
  EnregistrerEtapesDetailImmo();
  std::unique_ptr<TExecuter> etape = TExecuter::Creer("TRecupCessionsDetail");
  etape->Param = "2025;31/12/2024";
  etape->Executer();
  EXPECT_EQ(Lire(fichier), lignes);
  // A print without the detail file takes away the one the print before wrote.
  TexteRapport(vu->Etat().QuickRep(), "sansedi");
  EXPECT_FALSE(std::filesystem::exists(fichier));
  EXPECT_TRUE(Operateur->Messages.empty());
  // The detail file asked for: a missing template, or an SCM dossier outside the normal regime, stops the print
  // at its start.
  const std::string pdf = Chemin("refus.pdf");
  f.CheckBoxGenererEDI->setChecked(true);
  f.EditMillesime->setText("2031");
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  EXPECT_THROW(ExporterQuickRepPDF(vu->Etat().QuickRep(), pdf), EGestion);
  // From the preview button the error is said and the dialog stays.
  f.Previsualiser = [&pdf](TFormEtatDesCessions& E) { ExporterQuickRepPDF(E.Etat().QuickRep(), pdf); };
  f.BitBtnApercu->click();
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Le fichier " + Chemin("etats") + "/2031/2035SUITE2_DET1-1.det n'existe pas !"}));
  Operateur->Messages.clear();
  DataModuleBDDCommun().EnregDossier().PR_CODE = "SCM";
  DataModuleBDDCommun().EnregDossier().DOS_REG_FISC = "RS";
  EXPECT_THROW(ExporterQuickRepPDF(vu->Etat().QuickRep(), pdf), EAbort);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{
                                     "Dans le cadre d'un dossier en SCM en RS, il n'y pas de récupération possible !"}));
}

TEST_P(TTypeDotationTest, ListeDesSorties) {
  TFormChoixRuptureCession& f = FormChoixRuptureCession();
  TFormListeCession* vu = nullptr;
  f.Previsualiser = [&vu](TFormListeCession& L) { vu = &L; };
  f.Initialiser();
  EXPECT_FALSE(f.LancerEdition(diPrevu));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Aucune sortie n'est enregistrée !\r\nImpossible d'éditer."}));
  // A1: 3 of its 10 units; A2, a component of A1, by percentage; A3 negative, by value; A4 before the exercise.
  Actif("A1", {{"IM_LIB", "Presse"}, {"IM_QTE", 10.0}});
  Actif("A2", {{"IM_LIB", "Moteur"}, {"IM_STRUCT", "A1"}});
  Actif("A3", {{"IM_LIB", "Avoir"}, {"IM_NEG", true}});
  Actif("A4", {{"IM_LIB", "Tour"}, {"IM_QTE", 2.0}});
  DataModuleBDDImmo().ChargementMasque();
  const auto sortie = [](const char* N, const char* Code, double Montant, double Qte, double Prix, TDateTime D) {
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", N}, {"CE_CODE", Code}, {"CE_CESSION", Montant}, {"CE_DEJ_CED", Qte}, {"CE_VAL_VENT", Prix},
            {"CE_MON_VAL_VENT", "E"}, {"CE_TYPE_CESSION", "V"}, {"CE_CODE_AMORT", true}, {"CE_DATE", VarDate{D}}});
  };
  sortie("A1", "Q", 3, 3, 0, EncodeDate(2024, 6, 30));
  sortie("A2", "P", 50, 0.5, 0, EncodeDate(2024, 7, 31));
  sortie("A3", "V", 1000, 1, 1000, EncodeDate(2024, 8, 31));
  sortie("A4", "Q", 1, 1, 0, EncodeDate(2023, 6, 30));
  // By asset: the asset's own quantities.
  f.RadioGroupRupture->Bouton(1)->click();
  EXPECT_FALSE(f.RadioGroupSousTotal->isEnabled());
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  ASSERT_EQ(vu, &FormListeCession());
  const std::string parImmo = TexteRapport(vu->Liste().QuickRep(), "liste");
  for (const char* mot : {"Liste des sorties", "Entre le 01/01/2024 et le 31/12/2024", "Immmobilisation A1 Presse",
                          "Quant. 3,00", "Pourc. 50,00", "Valeur 1 000,00", "-1 000,00", "Oui",
                          "Total quantités sorties 3,00 Quantités restantes 7,00"})
    EXPECT_NE(parImmo.find(mot), std::string::npos) << mot << "\n" << parImmo;
  EXPECT_EQ(parImmo.find("Tour"), std::string::npos) << parImmo;
  // By account: the account's other disposals count, outside the period too.
  f.RadioGroupRupture->Bouton(0)->click();
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  const std::string parCompte = TexteRapport(vu->Liste().QuickRep(), "liste2");
  EXPECT_NE(parCompte.find("Total quantités compte 14,00 Total quantités sorties 5,50 Quantités restantes 8,50"),
            std::string::npos)
      << parCompte;
  // By structure: the head's label.
  f.RadioGroupRupture->Bouton(2)->click();
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  const std::string parStructure = TexteRapport(vu->Liste().QuickRep(), "liste3");
  EXPECT_NE(parStructure.find("Structure n° A1 Presse"), std::string::npos) << parStructure;
  // One asset edit left empty: the whole range still.
  f.RadioGroupRupture->Bouton(0)->click();
  f.CheckBoxToutesImmos->click();
  EXPECT_EQ(f.EditImmoDeb->text(), "A1");
  EXPECT_EQ(f.EditImmoFin->text(), "A4");
  f.EditImmoFin->clear();
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  EXPECT_EQ(vu->Liste().Table().RecordCount(), 3);
  f.EditImmoDeb->setText("A2"), f.EditImmoFin->setText("A2");
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  EXPECT_EQ(vu->Liste().Table().RecordCount(), 1);
  f.EditImmoDeb->setText("B1"), f.EditImmoFin->setText("B9");
  Operateur->Messages.clear();
  EXPECT_FALSE(f.LancerEdition(diPrevu));
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'existe aucun enregistrement correspondant à ces critères !"}));
  // The menu's entry: every asset, the dialog closed at once.
  bool vue = false;
  test::QuandModal([&vue](QWidget* w) {
    auto* d = dynamic_cast<TFormChoixRuptureCession*>(w);
    ASSERT_NE(d, nullptr);
    vue = true;
    EXPECT_TRUE(d->CheckBoxToutesImmos->isChecked());
    d->BitBtnFermer->click();
  });
  AfficherListeSorties();
  EXPECT_TRUE(vue);
  // As a print names it: by asset over the exercise, whatever the dialog holds.
  Operateur->Messages.clear();
  TImpressionVRE moteur;
  moteur.SetFichierSource("*TIQREditionListeSorties");
  moteur.Charger();
  EXPECT_GE(moteur.QRPageListVRE()->PageCount(), 1);
  EXPECT_EQ(FormListeCession().Selection.Rupture, 1);
  EXPECT_EQ(FormListeCession().Liste().Table().RecordCount(), 3);
  EXPECT_TRUE(Operateur->Messages.empty());
}

// The inner sub-total the break leaves open, and its quantities by break and sub-total pair.
TEST_P(TTypeDotationTest, ListeDesSortiesSousTotaux) {
  Actif("A1", {{"IM_LIB", "Presse"}, {"IM_QTE", 10.0}, {"IM_SEC", "S1"}});
  Actif("A2", {{"IM_LIB", "Tour"}, {"IM_QTE", 4.0}, {"IM_SEC", "S2"}});
  Poster(*DataModuleBDDImmo().TableSECTION(), {{"CODE_SEC", "S1"}, {"LIB_SEC", "Atelier"}});
  DataModuleBDDImmo().ChargementMasque();
  for (const auto& [num, qte] : {std::pair{"A1", 3.0}, {"A2", 1.0}})
    Poster(*DataModuleBDDImmo().TableCESSIONS(),
           {{"IM_NUM", num}, {"CE_CODE", "Q"}, {"CE_CESSION", qte}, {"CE_DEJ_CED", qte}, {"CE_VAL_VENT", 0.0},
            {"CE_TYPE_CESSION", "V"}, {"CE_CODE_AMORT", false}, {"CE_DATE", VarDate{EncodeDate(2024, 6, 30)}}});
  TFormChoixRuptureCession& f = FormChoixRuptureCession();
  TFormListeCession* vu = nullptr;
  f.Previsualiser = [&vu](TFormListeCession& L) { vu = &L; };
  f.Initialiser();
  // An item chosen under one break, then another break: the item it disables (-1: the whole group), a chosen one
  // falling back on "Aucune".
  const struct {
    int Depart, Choisi, Rupture, Desactive, Attendu;
  } cas[] = {{3, 3, 0, 3, 0}, {0, 1, 3, 2, 1}, {0, 2, 3, 2, 0}, {0, 1, 4, 1, 0},
             {3, 3, 4, 1, 3}, {0, 2, 1, -1, 0}, {0, 1, 2, -1, 0}, {3, 3, 5, -1, 0}};
  for (const auto& c : cas) {
    f.RadioGroupRupture->Bouton(c.Depart)->click();
    f.RadioGroupSousTotal->Bouton(c.Choisi)->click();
    ASSERT_EQ(f.RadioGroupSousTotal->ItemIndex(), c.Choisi);
    f.RadioGroupRupture->Bouton(c.Rupture)->click();
    EXPECT_EQ(f.RadioGroupSousTotal->ItemIndex(), c.Attendu) << c.Rupture << " " << c.Choisi;
    EXPECT_EQ(f.RadioGroupSousTotal->isEnabled(), c.Desactive >= 0) << c.Rupture;
    for (int i = 0; c.Desactive >= 0 && i < 4; ++i)
      EXPECT_EQ(f.RadioGroupSousTotal->Bouton(i)->isEnabled(), i != c.Desactive) << c.Rupture << " " << i;
  }
  f.RadioGroupRupture->Bouton(0)->click();
  f.RadioGroupSousTotal->Bouton(1)->click();
  ASSERT_TRUE(f.LancerEdition(diPrevu));
  ASSERT_EQ(vu, &FormListeCession());
  const std::string t = TexteRapport(vu->Liste().QuickRep(), "sstot");
  for (const char* mot : {"Section n° S1 Atelier",
                          "Sous-total quantités section 10,00 Total quantités sorties 3,00 Quantités restantes 7,00",
                          "Sous-total quantités section 4,00 Total quantités sorties 1,00 Quantités restantes 3,00",
                          "Total quantités compte 14,00 Total quantités sorties 4,00 Quantités restantes 10,00"})
    EXPECT_NE(t.find(mot), std::string::npos) << mot << "\n" << t;
  EXPECT_LT(t.find("Section n° S1"), t.find("Section n° S2"));
  // "&Imprimer...": the document named from the exercise and the disposal date typed, the list taken with its rows;
  // a period without disposal prints nothing.
  f.CheckBoxToutesDates->click();
  f.MaskEditDateDeb->setText("01/06/2024"), f.MaskEditDateFin->clear();
  f.BoutonImprimer->OnClick(*f.BoutonImprimer);
  EXPECT_EQ(f.BoutonImprimer->QuickReport, &FormListeCession().Liste().QuickRep());
  bool imprimer = false;
  f.BoutonImprimer->AvantImpression(*f.BoutonImprimer, imprimer);
  EXPECT_TRUE(imprimer);
  const std::vector<std::string> codes = FormListeCession().MasqueDocument().ListeCodeValeur();
  for (const char* c : {"[DATE_DEB]=01/01/2024", "[DATE_FIN]=31/12/2024", "[ACQUI_DEB]=01/06/2024"})
    EXPECT_NE(std::find(codes.begin(), codes.end(), c), codes.end()) << c;
  f.MaskEditDateDeb->setText("01/07/2024"), f.MaskEditDateFin->setText("31/07/2024");
  Operateur->Messages.clear();
  f.BoutonImprimer->OnClick(*f.BoutonImprimer);
  EXPECT_EQ(f.BoutonImprimer->QuickReport, nullptr);
  f.BoutonImprimer->AvantImpression(*f.BoutonImprimer, imprimer);
  EXPECT_FALSE(imprimer);
  EXPECT_EQ(Operateur->Messages, (std::vector<std::string>{"Il n'existe aucun enregistrement correspondant à ces critères !"}));
}

TEST_P(TTypeDotationTest, ClassesDEdition) {
  Actif("A1", {{"IM_LIB", "Presse"}});
  for (const char* classe : {"TIQREditionDotationsFisSeul", "TIQREditionDotationsFisEco", "TIQREditionDotationsListe",
                             "TIQREditionDotationsFisSeulPaysage", "TIQREditionDotationsFisEcoPaysage"}) {
    auto iqr = [classe]() -> std::unique_ptr<TIntegrationQR> {
      const std::string c = classe;
      if (c == "TIQREditionDotationsFisSeul") return std::make_unique<TIQREditionDotationsFisSeul>();
      if (c == "TIQREditionDotationsFisEco") return std::make_unique<TIQREditionDotationsFisEco>();
      if (c == "TIQREditionDotationsFisSeulPaysage") return std::make_unique<TIQREditionDotationsFisSeulPaysage>();
      if (c == "TIQREditionDotationsFisEcoPaysage") return std::make_unique<TIQREditionDotationsFisEcoPaysage>();
      return std::make_unique<TIQREditionDotationsListe>();
    }();
    EXPECT_EQ(iqr->ClassName(), classe);
    iqr->Preparer();
    // Prepared silently: no window shown, no message, the revision date as stop date.
    EXPECT_EQ(FormTypeDotation().kbmMemTableDotations.RecordCount(), 1) << classe;
    EXPECT_EQ(OptionsEtatDotations().DateArrete, EncodeDate(2024, 12, 31));
    iqr->Executer();
    const int pages = iqr->NbPagesEdition();
    EXPECT_GE(pages, 1) << classe;
    iqr->Executer();
    EXPECT_EQ(iqr->NbPagesEdition(), pages) << classe;
    iqr->Liberer();
    // As a print names it, by its class name.
    TImpressionVRE moteur;
    moteur.SetFichierSource(std::string("*") + classe);
    moteur.Charger();
    EXPECT_EQ(moteur.QRPageListVRE()->PageCount(), pages) << classe;
  }
  EXPECT_TRUE(Operateur->Messages.empty());
}

KEL_INSTANCIER_MAGASINS(TTypeDotationTest);

}  // namespace
}  // namespace kel
