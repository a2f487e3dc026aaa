// The pollution-tax assistant window on a real dossier: the years from 2021 to the revision's, the declaration of
// 2024 generated from small pages of a given folder (its caption then showing the filing date), a second generation
// asked first, the provision line's prorated amount kept on closing, the advance locked by an activity started in
// the year; the pages previewed with their "#" replaced and their computed cells written back; the company's own
// access never reaching the payment EDI; the entry run inside the wait window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "edi/qt/F_EDIPAYE.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_FormatVRE.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/TFormHintFenetre.h"
#include "yearend/payrolltax/qt/TGAPAssistant.h"
#include "yearend/payrolltax/qt/tests/AttentesNoteesTaxes.h"
#include "yearend/payrolltax/tgap/CellulesTGAP.h"

namespace kel {
namespace {

// A form page with one data field per code and one computed cell per (code, rule).
void EcrirePage(const std::filesystem::path& Fichier, const std::vector<std::string>& Codes,
                const std::vector<std::pair<std::string, std::string>>& Calculs) {
  TListeBandes bandes;
  auto* b = new TCBande;
  b->SetTypeBande(tbDetail);
  b->Nom = "Page";
  b->SetBounds({20, 20, 768, 400});
  bandes.Ajoute(b, true);
  int32_t y = 40;
  for (const std::string& c : Codes) {
    auto* r = new TCRubrique;
    r->SetCode("TGAP_CERFA;" + c);
    r->SetBounds({40, y, 200, y + 16});
    b->ComposantsEnfants().Ajoute(r);
    y += 20;
  }
  for (const auto& [code, regle] : Calculs) {
    auto* k = new TCCalcul;
    k->SetCode(code);
    k->SetRegle(regle);
    k->SetBounds({40, y, 200, y + 16});
    b->ComposantsEnfants().Ajoute(k);
    y += 20;
  }
  EnregistrerFeuilleVRE(Fichier.string(), TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();
}

// The pages loaded as the preview loads them, each computed cell computed; the merge keys of their data fields.
std::vector<std::string> CalculerPages(TPrevisualisation& P) {
  std::vector<std::string> cles;
  EXPECT_TRUE(P.ChargerLesEtats());
  for (int d = 0; d < P.Moniteur().ListeImpressionVRE().Count(); ++d) {
    TListeComposants& composants = P.Moniteur().ListeImpressionVRE().Elements(d).IVRE->Composants();
    for (int c = 1; c <= composants.NbComposants(); ++c) {
      if (auto* k = dynamic_cast<TCCalcul*>(composants.LComposant(c))) k->Calculer(true);
      else if (auto* r = dynamic_cast<TCRubrique*>(composants.LComposant(c))) cles.push_back(r->CleDeFusion());
    }
  }
  return cles;
}

class AssistantTGAP : public TDossierOuvertMagasinTest {
protected:
  AssistantTGAP() : TDossierOuvertMagasinTest({aCompta, aORI}) {}
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    Messages = test::RepondreAuxQuestions(mrNo);
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TGAP_CERFA");
    KELBdd::ExecuterSQL("DB_D_REVISION", "DELETE FROM TGAP_PROVISION");
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM PARAM_TARIF_TGAP_AUTRE");
    KELBdd::ExecuterSQL("DB_C_REVISION", "DELETE FROM PARAM_TARIF_TGAP_DND");
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_DATE").SetAsDateTime(EncodeDate(2024, 12, 31));
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    DataModuleBDDCompta().MAJParametres();
    Pages = std::filesystem::temp_directory_path() / ("pages_as_tgap_" + std::to_string(getpid()));
    std::filesystem::create_directories(Pages);
    for (int p = 1; p <= 13; ++p) {
      std::ofstream f(Pages / Format("2020TGAP%d.idx", p), std::ios::binary);
      f << Format("TCRUBRIQUE=TGAP_VALEUR;#_P%.2d\r\n", p) << "TCRUBRIQUE=TGAP_VALEUR;#_LPA_QTE01\r\n";
    }
  }
  void TearDown() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    std::filesystem::remove_all(Pages);
    TDossierOuvertMagasinTest::TearDown();
  }
  std::filesystem::path Pages;
  std::shared_ptr<test::TDialogueReponses> Messages;
};

TEST_P(AssistantTGAP, GenerationEtProvision) {
  ASSERT_TRUE(Ouvert());
  TFormAsTgap f;
  f.DossierPages = Pages.string();
  std::vector<std::vector<std::string>> apercus;
  f.MontrerApercu = [&](TPrevisualisation& P) { apercus.push_back(P.NomEtats()); };
  f.Preparer();
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Taxe générale sur les activités polluantes (TGAP) au 31/12/2024");
  ASSERT_EQ(f.ComboBoxAnnee->count(), 4);
  EXPECT_EQ(f.ComboBoxAnnee->itemText(0).toStdString(), "2021");
  EXPECT_EQ(f.AnneeChoisie(), 2024);
  EXPECT_EQ(f.RadioDeclaration->text().toStdString(), "Déclaration 2024 - Génération faite au --/--/----");
  EXPECT_FALSE(f.BitBtnGeneration->isEnabled());
  EXPECT_FALSE(f.CBoutonEcriture->isEnabled());

  f.RadioDeclaration->click();
  f.BitBtnGeneration->click();
  EXPECT_TRUE(TCellulesTGAP::CelluleExiste("2024D_P13"));
  const std::string depot = TCellulesTGAP::TexteCellule("2024D_DATE_GENERATION");
  EXPECT_EQ(f.RadioDeclaration->text().toStdString(), "Déclaration 2024 - Génération faite au " + depot);
  EXPECT_TRUE(f.CBoutonEcriture->isEnabled());
  // Pages 1 to 13 prepared, the 2024 pages previewed.
  ASSERT_EQ(apercus.size(), 1u);
  EXPECT_EQ(apercus[0], (std::vector<std::string>{"2020TGAP1", "2020TGAP2", "2020TGAP3", "2020TGAP4", "2020TGAP5", "2020TGAP6", "2020TGAP7",
                                                  "2020TGAP8"}));
  EXPECT_EQ(f.Previsualisation().ListeEtats().at(2), (Pages / "2020TGAP8.VRE").string() + ";DB_D_REVISION;TGAP_CERFA");
  EXPECT_EQ(f.Previsualisation().ListeEtats().at(3), (Pages / "2020TGAP3.VRE").string() + ";DB_D_REVISION;TGAP_CERFA");
  // The generated declaration of 2024 goes to the payment EDI with its year of form and amount payable.
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TGAP_CERFA (TGAP_CODE, TGAP_VALEUR) VALUES ('2024D_TGAP_APAYER', 860)");
  f.RadioDeclaration->click();
  ASSERT_TRUE(f.XPBitBtnGenerationEDI->isEnabled());
  std::string edi;
  f.SurEDI = [&edi](TFormEDIPAYE& E) {
    edi = E.TypGen + " " + std::to_string(E.MilEtat) + " " + E.DateDeb + " " + E.DateFin + " " + std::to_string(E.APayer.EnDouble()).substr(0, 6) +
          " " + E.DateGen;
  };
  f.XPBitBtnGenerationEDI->click();
  EXPECT_EQ(edi, "TGAPD 2025 01/01/2024 31/12/2024 860.00 " + depot);
  // In the company's own access of the web platform the button stays off, the declaration generated or not.
  {
    DataModuleBDDCommun().SetModeAccesClient(true);
    struct TRetour {
      ~TRetour() { DataModuleBDDCommun().SetModeAccesClient(false); }
    } retour;
    TFormAsTgap g;
    EXPECT_FALSE(g.XPBitBtnGenerationEDI->isEnabled());
    f.ActualiserChoixDeclaration();
    f.RadioDeclaration->click();
    EXPECT_TRUE(f.XPBitBtnApercu->isEnabled());
    EXPECT_FALSE(f.XPBitBtnGenerationEDI->isEnabled());
  }
  // A second generation is asked first: "No" keeps the cells.
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TGAP_CERFA SET TGAP_VALEUR = 5 WHERE TGAP_CODE = '2024D_P01'");
  Messages->Messages.clear();
  f.RadioDeclaration->click();
  f.BitBtnGeneration->click();
  EXPECT_EQ(Messages->Messages,
            std::vector<std::string>{"Attention il existe déjà une déclaration/acompte au titre de l'année 2024.\r\nEtes-vous sûr de vouloir regénérer ?"});

  // The provision line of 2024: 7 months of 1 000,00.
  ASSERT_FALSE(f.Lignes[0].Cadre->isHidden());
  EXPECT_TRUE(f.Lignes[1].Cadre->isHidden());
  EXPECT_EQ(f.Lignes[0].Titre->text().toStdString(), "Provision 2024");
  // One line shown: the window is 48 pixels shorter than with three; the months take digits and "." only.
  EXPECT_EQ(f.height(), 302);
  // The controls still fit.
  EXPECT_LE(f.minimumSizeHint().height(), 302);
  f.Lignes[0].NbMois->clear();
  QTest::keyClicks(f.Lignes[0].NbMois, "1a.");
  EXPECT_EQ(f.Lignes[0].NbMois->text().toStdString(), "1.");
  f.Lignes[0].Total->setText("1000");
  f.Lignes[0].NbMois->setText("7");
  Q_EMIT f.Lignes[0].NbMois->editingFinished();
  EXPECT_EQ(f.Lignes[0].Prorata->text().toStdString(), "583,00");
  // The arrows follow the typed months, step them within 0 to 12 and recompute the line.
  QSpinBox* fleches = f.Lignes[0].UpDownNbMois;
  EXPECT_EQ(fleches->value(), 7);
  QTest::keyClick(fleches, Qt::Key_Up);
  EXPECT_EQ(f.Lignes[0].NbMois->text().toStdString(), "8");
  EXPECT_EQ(f.Lignes[0].Prorata->text().toStdString(), "667,00");
  f.Lignes[0].NbMois->setText("12");
  QTest::keyClick(fleches, Qt::Key_Up);
  EXPECT_EQ(f.Lignes[0].NbMois->text().toStdString(), "12");
  f.Lignes[0].NbMois->setText("8");
  QTest::keyClick(fleches, Qt::Key_Down);
  EXPECT_EQ(f.Lignes[0].NbMois->text().toStdString(), "7");
  EXPECT_EQ(f.Lignes[0].Prorata->text().toStdString(), "583,00");
  EXPECT_LE(f.minimumSizeHint().width(), f.width());
  // The entry run goes inside the wait window, the lines saved before it.
  {
    test::TAttentesNoteesTaxes attentes;
    Messages->Messages.clear();
    f.Creation->trigger();
    EXPECT_EQ(attentes.Noms, std::vector<std::string>{"AttenteEcriture|Patientez|Traitement en cours..."});
    ASSERT_FALSE(Messages->Messages.empty());
    EXPECT_EQ(Messages->Messages.front(), "Le compte de charge n'est pas renseigné !");
    EXPECT_EQ(LignesRequete("SELECT TGAP_PROV_PRORAT FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = 2024", "DB_D_REVISION"),
              std::vector<std::string>{"583"});
  }
  EXPECT_TRUE(f.close());
  EXPECT_EQ(LignesRequete("SELECT TGAP_PROV_TOTAL, TGAP_PROV_NB_MOIS, TGAP_PROV_PRORAT FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = 2024",
                          "DB_D_REVISION"),
            std::vector<std::string>{"1000|7|583"});
}

// "Aperçu" of the generated 2024 declaration on real pages: the "#" of the keys is the declaration's prefix, a
// "REPORT=" cell stores its whole value, a "REPORNA=" cell its cents, the amount payable becomes the provision
// total of 2024 (its prorated amount recomputed) even without generating again; a preview of the advance lists its
// single page and binds the advance's prefix; the 2025 declaration previews pages 1, 2, 8 to 13.
TEST_P(AssistantTGAP, ApercuEtReports) {
  ASSERT_TRUE(Ouvert());
  TFormAsTgap f;
  f.DossierPages = Pages.string();
  std::vector<std::string> cles;
  f.MontrerApercu = [&](TPrevisualisation& P) { cles = CalculerPages(P); };
  f.Preparer();
  EXPECT_FALSE(f.XPBitBtnApercu->isEnabled());
  f.RadioDeclaration->click();
  EXPECT_FALSE(f.XPBitBtnApercu->isEnabled()) << "nothing generated yet";
  TCellulesTGAP::Generer(2024, false, Pages.string());
  for (int p = 2; p <= 8; ++p) EcrirePage(Pages / Format("2020TGAP%d.VRE", p), {Format("#_P%.2d", p)}, {});
  EcrirePage(Pages / "2020TGAP1.VRE", {"#_P01"},
             {{"REPORT=#_TGAP_APAYER;TGAP_VALEUR", "8604/10"}, {"REPORNA=#_TGAP_TAUX;TGAP_VALEUR", "12346/1000"}});
  f.ActualiserChoixDeclaration();
  f.RadioDeclaration->click();
  ASSERT_TRUE(f.XPBitBtnApercu->isEnabled());
  f.XPBitBtnApercu->click();
  EXPECT_TRUE(Messages->Messages.empty()) << Messages->Messages.front();
  ASSERT_EQ(cles.size(), 8u);
  EXPECT_EQ(cles[0], "2024D_P01");
  EXPECT_EQ(cles[2], "2024D_P08");
  EXPECT_EQ(TCellulesTGAP::ValeurCellule("2024D_TGAP_APAYER").EnDouble(), 860.0);
  EXPECT_NEAR(TCellulesTGAP::ValeurCellule("2024D_TGAP_TAUX").EnDouble(), 12.35, 1e-9);
  EXPECT_EQ(f.Lignes[0].Total->text().toStdString(), "860,00");
  EXPECT_EQ(f.Lignes[0].Prorata->text().toStdString(), "860,00");
  EXPECT_TRUE(f.RadioDeclaration->isChecked()) << "a preview keeps the choice";
  EXPECT_EQ(LignesRequete("SELECT TGAP_PROV_TOTAL FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = 2024", "DB_D_REVISION"),
            std::vector<std::string>{"860"});

  // The advance of 2024: one page, the advance's prefix.
  TCellulesTGAP::MarquerGeneration(2024, true);
  EcrirePage(Pages / "2020TGAPAC1.VRE", {"#_ACPT"}, {{"REPORT=TGAP_VALEUR;#_ACPT_APAYER", "120"}});
  f.ActualiserChoixDeclaration();
  f.RadioAcompte->click();
  ASSERT_TRUE(f.XPBitBtnApercu->isEnabled());
  f.XPBitBtnApercu->click();
  EXPECT_EQ(f.Previsualisation().NomEtats(), std::vector<std::string>{"2020TGAPAC1"});
  EXPECT_EQ(cles, std::vector<std::string>{"2024A_ACPT"});
  EXPECT_EQ(TCellulesTGAP::ValeurCellule("2024A_ACPT_APAYER").EnDouble(), 120.0);
  EXPECT_EQ(f.Lignes[0].Total->text().toStdString(), "860,00") << "an advance leaves the provision alone";

  // The 2025 declaration lists pages 1, 2, 8 and 9 to 13 under the names 2020TGAP1 to 2020TGAP8.
  f.MontrerApercu = [](TPrevisualisation&) {};
  TCellulesTGAP::MarquerGeneration(2025, false);
  f.ComboBoxAnnee->addItem("2025");
  f.ComboBoxAnnee->setCurrentIndex(f.ComboBoxAnnee->count() - 1);
  f.RadioDeclaration->click();
  f.XPBitBtnApercu->click();
  std::vector<std::string> fichiers;
  for (const std::string& e : f.Previsualisation().ListeEtats()) fichiers.push_back(std::filesystem::path(e.substr(0, e.find(';'))).filename().string());
  EXPECT_EQ(fichiers, (std::vector<std::string>{"2020TGAP1.VRE", "2020TGAP2.VRE", "2020TGAP8.VRE", "2020TGAP9.VRE", "2020TGAP10.VRE",
                                                "2020TGAP11.VRE", "2020TGAP12.VRE", "2020TGAP13.VRE"}));
  EXPECT_EQ(f.Previsualisation().NomEtats().back(), "2020TGAP8");
}

// Every way out of the window saves the provision lines, the line being typed in computed as leaving it would:
// Escape and "&Fermer" as the title bar. Opened again untouched and left, it writes nothing.
TEST_P(AssistantTGAP, ChaqueSortieEnregistreLesProvisions) {
  ASSERT_TRUE(Ouvert());
  const std::vector<std::pair<const char*, std::function<void(TFormAsTgap&)>>> sorties = {
      {"Echap", [](TFormAsTgap& F) { QTest::keyClick(F.Lignes[0].Total, Qt::Key_Escape); }},
      {"&Fermer", [](TFormAsTgap& F) { QTest::mouseClick(F.BitBtnFermer, Qt::LeftButton); }},
      {"barre de titre", [](TFormAsTgap& F) { F.close(); }},
  };
  int total = 1000;
  for (const auto& [nom, sortir] : sorties) {
    SCOPED_TRACE(nom);
    total += 200;
    {
      TFormAsTgap f;
      f.DossierPages = Pages.string();
      f.Preparer();
      f.show();
      f.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
      ASSERT_FALSE(f.Lignes[0].Cadre->isHidden());
      f.Lignes[0].Total->setFocus();
      f.Lignes[0].Total->selectAll();
      QTest::keyClicks(f.Lignes[0].Total, QString::number(total));
      sortir(f);
      EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(LignesRequete("SELECT TGAP_PROV_TOTAL, TGAP_PROV_NB_MOIS, TGAP_PROV_PRORAT FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = 2024",
                            "DB_D_REVISION"),
              std::vector<std::string>{Format("%d|12|%d", total, total)});
  }
  KELBdd::ExecuterSQL("DB_D_REVISION", "UPDATE TGAP_PROVISION SET TGAP_PROV_TOTAL = 1000.4567, TGAP_PROV_PRORAT = 583.3333");
  TFormAsTgap f;
  f.Preparer();
  f.show();
  QTest::keyClick(f.Lignes[0].Total, Qt::Key_Escape);
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT TGAP_PROV_TOTAL, TGAP_PROV_PRORAT FROM TGAP_PROVISION WHERE TGAP_PROV_CODE = 2024");
  EXPECT_EQ(q->FieldByName("TGAP_PROV_TOTAL").AsCurrency(), Currency::DepuisBrut(10004567));
  EXPECT_EQ(q->FieldByName("TGAP_PROV_PRORAT").AsCurrency(), Currency::DepuisBrut(5833333));
}

// An activity started in 2024: no advance for 2024, the declaration still open.
TEST_P(AssistantTGAP, DateDActivite) {
  ASSERT_TRUE(Ouvert());
  TFormAsTgap f;
  f.DossierPages = Pages.string();
  f.Preparer();
  f.EditDateActivite->setText("15/03/2024");
  Q_EMIT f.EditDateActivite->editingFinished();
  EXPECT_EQ(f.LabelAccesFicheTechnique->text().toStdString(), "Acompte de l'année 2024 non attendu par la DGFIP");
  EXPECT_FALSE(f.RadioAcompte->isEnabled());
  EXPECT_TRUE(f.RadioDeclaration->isEnabled());
  f.ComboBoxAnnee->setCurrentIndex(2);
  EXPECT_FALSE(f.RadioDeclaration->isEnabled());
  f.EditDateActivite->setText("pas une date");
  Q_EMIT f.EditDateActivite->editingFinished();
  EXPECT_TRUE(f.EditDateActivite->text().isEmpty());
  EXPECT_TRUE(f.RadioAcompte->isEnabled());
}

// The help markers of the provision lines and of the activity date: a click on each shows its text.
TEST_P(AssistantTGAP, MarqueursDAide) {
  ASSERT_TRUE(Ouvert());
  TFormAsTgap f;
  f.DossierPages = Pages.string();
  f.Preparer();
  const auto aide = [&f](const char* Nom) {
    auto* marqueur = f.findChild<QWidget*>(Nom);
    if (!marqueur) return std::string("-");
    QTest::mouseClick(marqueur, Qt::LeftButton);
    std::string texte;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* h = qobject_cast<TFormHintFenetre*>(w); h && h->isVisible()) {
        texte = h->MemoHint->toPlainText().toStdString();
        h->close();
      }
    return texte;
  };
  EXPECT_EQ(aide("AideProvision").substr(0, 40), std::string("Dans le cas où aucune provision n’est à comptabiliser").substr(0, 40));
  EXPECT_EQ(aide("AideDateActivite").substr(0, 40), std::string("La date est à renseigner uniquement si l’activité").substr(0, 40));
}

// The payment window the declaration opens shows the TGAP refund frame only for a stopped activity with an
// excess to refund; there "Transfert du remboursement de TGAP :" frees the account box, which frees the bank.
TEST_P(AssistantTGAP, RemboursementDansLEDIPaiement) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_D_REVISION", "INSERT INTO TGAP_CERFA (TGAP_CODE, TGAP_VALEUR) VALUES ('2024D_TGAP_EXCDT', 120)");
  TFormAsTgap f;
  f.DossierPages = Pages.string();
  f.Preparer();
  for (const int arret : {0, 1}) {
    SCOPED_TRACE(arret);
    KELBdd::ExecuterSQL("DB_C_COMMUN", Format("UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = %d WHERE DOS_CODE = ", arret) +
                                           QuotedStr(CodeDossierEnCours()));
    f.RadioDeclaration->setChecked(true);
    bool ouverte = false;
    f.SurEDI = [&](TFormEDIPAYE& E) {
      ouverte = true;
      E.InitialiserFenetre();
      EXPECT_EQ(E.TypGen, "TGAPD");
      EXPECT_EQ(E.GroupBoxRbtTGAP->isVisibleTo(&E), arret == 1);
      EXPECT_FALSE(E.CheckBoxRbtTGAP->isEnabled());
      E.CheckBoxRembTGAP->click();
      ASSERT_TRUE(E.CheckBoxRbtTGAP->isEnabled());
      EXPECT_FALSE(E.BitBtnChoixBqeRbtTGAP->isEnabled());
      E.CheckBoxRbtTGAP->click();
      EXPECT_TRUE(E.BitBtnChoixBqeRbtTGAP->isEnabled());
      // Unticking the transfer unticks the account.
      E.CheckBoxRembTGAP->click();
      EXPECT_FALSE(E.CheckBoxRbtTGAP->isChecked());
      EXPECT_FALSE(E.BitBtnChoixBqeRbtTGAP->isEnabled());
    };
    f.GenererEDI();
    EXPECT_TRUE(ouverte);
  }
  KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_ARRET_ACTIVITE = 0 WHERE DOS_CODE = " + QuotedStr(CodeDossierEnCours()));
}

KEL_INSTANCIER_MAGASINS(AssistantTGAP);

}  // namespace
}  // namespace kel
