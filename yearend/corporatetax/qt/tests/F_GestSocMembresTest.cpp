// The group window opened by the booklet screen's "Groupe..." service as the program installs it: the parent in
// green and bold, the entered member shown "SAISI" in yellow after the dossier member, the dossier member's row
// never deleted, the entered member deleted with its statements, an exit in N marked and undone, Cancel to the closing question keeping the window, No closing it with nothing generated; a window
// left without change closes without a question.
#include <QApplication>
#include <QContextMenuEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "booklet/screen/U_LancementsChoixEnch.h"
#include "data/KELBdd.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELFichier.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_MoteurImpression.h"
#include "reports/ui/U_FenetreModification.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/qt/ChoixEnreg.h"
#include "yearend/corporatetax/group/GestSocMembres.h"
#include "yearend/corporatetax/qt/ApercuSaisiesGroupe.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/qt/demarrage/DemarrageFenetresCompta.h"
#include "ui/qt/tests/OutilsQt.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "yearend/corporatetax/qt/EditionsGroupeIS.h"
#include "yearend/corporatetax/qt/F_DetailSocMembre.h"
#include "yearend/corporatetax/qt/F_GestSocMembres.h"

namespace kel {
namespace {

class FenetreGroupeIS : public TDossierOuvertTest {
protected:
  FenetreGroupeIS() {
    InstallerFenetresCompta();
    Sql("UPDATE DOSSIER SET DOS_DEB_EX0 = DATESERIAL(2024, 1, 1), DOS_FIN_EX0 = DATESERIAL(2024, 12, 31) WHERE DOS_CODE = 'D1'",
        "DB_C_COMMUN");
    Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, DOS_RS, DOS_GRP_MERE, DOS_GRP_SORTIE) VALUES ('1', 'M1', 'Fille', 'D1', FALSE)",
        "DB_C_COMMUN");
    Sql("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS) VALUES ('$$$$', 'Z', 'Saisie SA'), ('M1', 'B', 'Fille'), "
        "('D1', 'A', 'Mère')");
    Saisi = std::stoi(Lignes("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = '$$$$'").at(0));
    Sql(Format("INSERT INTO DETAIL_SOC_MEMBRE (LSM_CODE, REG_CODE, DSM_VALEUR) VALUES (%d, 'RESULTAT_FISCAL', 10)", Saisi));
  }
  ~FenetreGroupeIS() override { KelMessageDlg::DefinirDialogue(nullptr); }

  static void Ouvrir(bool SeuleCVAE = false) {
    ASSERT_TRUE(static_cast<bool>(LancementsPlaquette().GestionSocietesMembres));
    LancementsPlaquette().GestionSocietesMembres("D1", 2024, SeuleCVAE, EncodeDate(2024, 12, 31));
  }
  static void Ligne(TFormGestSocMembres& F, int R) { F.DBAdvGridSocietesFilles->setCurrentCell(R, 1); }
  // The row of the member named RS made current.
  static void LigneDe(TFormGestSocMembres& F, const std::string& RS) {
    for (int r = 0; r < F.DBAdvGridSocietesFilles->rowCount(); ++r)
      if (F.DBAdvGridSocietesFilles->item(r, 2)->text().toStdString() == RS) Ligne(F, r);
  }
  int32_t Saisi = 0;
};

// The forms of the entered members: every layout of the 2024 vintage in a folder of its own, each with a data
// field of its own code (and "RESULTAT_FISCAL" on the 2058-ER) and the member's name as a dynamic field.
class FormulairesGroupeIS : public FenetreGroupeIS {
protected:
  FormulairesGroupeIS() {
    Rep = (std::filesystem::temp_directory_path() / ("groupeis_etats" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(Rep + "/2024");
    RepEtat = ParametrageCommun().RepEtat;
    ParametrageCommun().RepEtat = Rep;
    for (const std::string& e : TGestSocMembres::EtatsEditionSaisie()) Ecrire(e, e == "2058ERF-1" ? "RESULTAT_FISCAL" : "X" + e.substr(0, 5));
    Ecrire("2058ESF-1", "BIC_2058ES_FA");
    Pdf = Rep + "/saisis.pdf";
  }
  ~FormulairesGroupeIS() override {
    if (ObtenirImprimantePDF(nullptr) != nullptr)
      ObtenirImprimantePDF(nullptr)->DefinirNomFichier(KELChemin::GetCheminTempUtilisateur() + "/defaut.pdf");
    ParametrageCommun().RepEtat = RepEtat;
    std::filesystem::remove_all(Rep);
  }
  // Layout Etat: a data field "N;Code" and the dynamic field "NOM_DOSSIER".
  void Ecrire(const std::string& Etat, const std::string& Code) const {
    TListeBandes bandes;
    auto* bande = new TCBande;
    bande->SetTypeBande(tbFDP);
    bande->SetBounds({0, 0, 800, 600});
    bandes.Ajoute(bande, true);
    TListeComposants composants;
    auto* r = new TCRubrique;
    r->SetBounds({20, 10, 220, 30});
    r->SetCode("N;" + Code);
    composants.Ajoute(r);
    auto* nom = new TCChampDynamique;
    nom->SetCode("NOM_DOSSIER");
    nom->TypeChamp = 0;
    nom->SetBounds({20, 60, 400, 80});
    composants.Ajoute(nom);
    bandes.TrouverComposantsEnfants(composants);
    TEnregHeader entete = TEnregHeader::Nouveau();
    entete.DefinirNomEtat("CERFA");
    EnregistrerFeuilleVRE(Rep + "/2024/" + Etat + ".vre", entete, bandes, {});
    composants.DetruireComposants();
    for (int i = 1; i <= bandes.NbComposants(); ++i) bandes.LComposant(i)->ComposantsEnfants().ToutEffacer();
    bandes.DetruireComposants();
  }
  // The preview printed into the PDF, its document names kept and its pages read back.
  void Imprimer(TPrevisualisation& P) {
    Noms = P.NomEtats();
    std::filesystem::remove(Pdf);
    IImprimantePDF* imprimante = ObtenirImprimantePDF(nullptr);
    ASSERT_NE(imprimante, nullptr);
    imprimante->DefinirNomFichier(Pdf);
    P.SetAfficherProgression(false);
    ASSERT_EQ(P.ImprimerPDF(false), riDocImprimes);
    Pages = test::PagesMotsPDF(Pdf);
  }
  std::string Rep, RepEtat, Pdf;
  std::vector<std::string> Noms, Pages;
};

TEST_F(FenetreGroupeIS, MembresSuppressionSortieEtFermeture) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  bool vue = false;
  test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
    vue = true;
    QTableWidget& g = *f.DBAdvGridSocietesFilles;
    ASSERT_EQ(g.rowCount(), 3);
    EXPECT_EQ(f.windowTitle().toStdString(), "Liste des sociétés membres");
    EXPECT_EQ(g.item(0, 1)->text().toStdString(), "D1");
    EXPECT_TRUE(g.item(0, 2)->font().bold());
    EXPECT_EQ(g.item(2, 1)->text().toStdString(), "SAISI");
    EXPECT_EQ(g.item(2, 2)->background().color(), QColor(255, 255, 204));
    EXPECT_NE(g.item(1, 2)->background().color(), QColor(255, 255, 204));
    EXPECT_FALSE(g.item(1, 2)->font().bold());

    Ligne(f, 1);
    EXPECT_FALSE(f.BtnSupprimer->isEnabled());
    EXPECT_EQ(f.ActionSortieN->text().toStdString(), "Sortir (N)");
    // Without a refresh in this opening the mark is not checked against the dossier: it is set, then undone.
    f.ActionSortieN->trigger();
    EXPECT_EQ(Lignes("SELECT LSM_CESSEE_MEMBRE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M1'"), (std::vector<std::string>{"True"}));
    EXPECT_EQ(g.item(1, 1)->text().toStdString(), "M1");
    EXPECT_EQ(f.ActionSortieN->text().toStdString(), "Entrer (N)");
    // The mark is an image of the program, the cell empty.
    EXPECT_EQ(g.item(1, 5)->data(TFormGestSocMembres::RoleImage).toInt(), TFormGestSocMembres::ImageSortie);
    EXPECT_TRUE(g.item(1, 5)->text().isEmpty());
    EXPECT_FALSE(g.item(1, 5)->icon().isNull());
    f.ActionSortieN->trigger();
    EXPECT_EQ(Lignes("SELECT LSM_CESSEE_MEMBRE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M1'"), (std::vector<std::string>{"False"}));
    EXPECT_FALSE(g.item(1, 5)->data(TFormGestSocMembres::RoleImage).isValid());
    EXPECT_TRUE(g.item(1, 5)->icon().isNull());
    f.ActionPremierN->trigger();
    EXPECT_EQ(g.item(1, 6)->data(TFormGestSocMembres::RoleImage).toInt(), TFormGestSocMembres::ImagePremierExercice);
    f.ActionPremierN->trigger();
    EXPECT_FALSE(g.item(1, 6)->data(TFormGestSocMembres::RoleImage).isValid());

    Ligne(f, 2);
    ASSERT_TRUE(f.BtnSupprimer->isEnabled());
    dialogue->Reponse = mrOk;
    QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_TRUE(Lignes(Format("SELECT LSM_CODE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d", Saisi)).empty());

    dialogue->Reponse = mrCancel;
    dialogue->Messages.clear();
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(dialogue->Messages,
              (std::vector<std::string>{"Les informations ont été modifiées. Souhaitez-vous mettre à jour les données extra-comptables ?"}));
    dialogue->Reponse = mrNo;
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  Ouvrir();
  EXPECT_TRUE(vue);
  EXPECT_EQ(Lignes("SELECT DOS_CODE FROM LISTE_SOCIETE_MEMBRE ORDER BY LSM_TRI"), (std::vector<std::string>{"D1", "M1"}));
  EXPECT_TRUE(Lignes("SELECT EC_CODE FROM EXTRA_COMPTABLE WHERE EC_CODE LIKE 'S2029B%'").empty());
}

// Yes to the closing question runs the generation in its wait window; a store that refuses a value has it fail:
// the failure is said, the previous statements stay whole and the window stays open.
TEST_F(FenetreGroupeIS, GenerationEnEchecGardeLaFenetre) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  Sql("INSERT INTO EXTRA_COMPTABLE (EC_CODE, EC_MOIS, EC_LIB, EC_V0) VALUES ('S2029B°00101B', 0, 'Ancienne', 0)");
  const std::vector<std::string> avant = Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE, EC_MOIS");
  ExecuterSurFichier(RepDossierCompta() + "/D_COMPTA.MDB",
                     "CREATE TRIGGER REFUS_GROUPE BEFORE INSERT ON EXTRA_COMPTABLE BEGIN SELECT RAISE(ABORT, 'refus'); END");
  bool ouverte = false;
  test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
    Ligne(f, 2);
    dialogue->Reponse = mrOk;
    QTest::mouseClick(f.BtnSupprimer, Qt::LeftButton);
    dialogue->Reponse = mrYes;
    dialogue->Messages.clear();
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
    QApplication::processEvents();
    ouverte = f.isVisible();
    // The question, the notice that the members were not reloaded, then the failure.
    EXPECT_EQ(dialogue->Messages.size(), 3u) << testing::PrintToString(dialogue->Messages);
    EXPECT_NE(dialogue->Messages.back().find("refus"), std::string::npos) << dialogue->Messages.back();
    dialogue->Reponse = mrNo;
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  Ouvrir();
  ExecuterSurFichier(RepDossierCompta() + "/D_COMPTA.MDB", "DROP TRIGGER REFUS_GROUPE");
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(Lignes("SELECT EC_CODE, EC_MOIS, EC_LIB, EC_V0 FROM EXTRA_COMPTABLE ORDER BY EC_CODE, EC_MOIS"), avant);
}

TEST_F(FenetreGroupeIS, SansChangementPasDeQuestion) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
    dialogue->Messages.clear();
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  Ouvrir();
  EXPECT_TRUE(dialogue->Messages.empty());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LISTE_SOCIETE_MEMBRE"), (std::vector<std::string>{"3"}));
}

// The grid's popup opened by a context-menu event on a row, in both modes: a dossier member never deleted, its
// detail refused in CVAE mode, the exits hidden there; an exit in N+1 through the popup, its caption then
// "Entrer (N+1)"; an entered member deleted or detailed in both modes.
TEST_F(FenetreGroupeIS, MenuContextuelDeLaGrille) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  Sql(Format("UPDATE LISTE_SOCIETE_MEMBRE SET DOS_SIREN = '111111111', DOS_NIC = '00011' WHERE LSM_CODE = %d", Saisi));
  const auto PopupDetailDe = [](TFormGestSocMembres& F) { F.PopupDetail->trigger(); };
  for (bool cvae : {false, true}) {
    SCOPED_TRACE(cvae ? "CVAE" : "IS");
    bool vue = false;
    test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
      vue = true;
      QTableWidget& g = *f.DBAdvGridSocietesFilles;
      ASSERT_EQ(g.rowCount(), 3);
      const auto popup = [&](int R) {
        f.PopupGrille->hide();
        Ligne(f, R);
        const QPoint pos = g.visualRect(g.model()->index(R, 2)).center();
        QContextMenuEvent e(QContextMenuEvent::Mouse, pos, g.viewport()->mapToGlobal(pos));
        QApplication::sendEvent(g.viewport(), &e);
        EXPECT_TRUE(f.PopupGrille->isVisible());
      };
      // The lists and the print of the typed statements are hidden in CVAE mode.
      EXPECT_EQ(f.BtnEtatsSaisis->isHidden(), cvae);
      EXPECT_EQ(f.BtnSocMembres->isHidden(), cvae);
      popup(1);
      EXPECT_FALSE(f.PopupSupprimer->isEnabled());
      EXPECT_EQ(f.PopupDetail->isEnabled(), !cvae);
      EXPECT_EQ(f.PopupSortieN->isVisible(), !cvae);
      EXPECT_EQ(f.PopupSortieNP1->isVisible(), !cvae);
      EXPECT_EQ(f.PopupSortieNP1->text().toStdString(), "Sortir (N+1)");
      if (!cvae) {
        f.PopupGrille->hide();
        f.PopupSortieNP1->trigger();
        EXPECT_EQ(Lignes("SELECT LSM_CESSEE_MEMBRE_NP1 FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M1'"),
                  (std::vector<std::string>{"True"}));
        popup(1);
        EXPECT_EQ(f.PopupSortieNP1->text().toStdString(), "Entrer (N+1)");
        EXPECT_EQ(f.PopupSortieN->text().toStdString(), "Sortir (N)");
        f.PopupGrille->hide();
        f.PopupSortieNP1->trigger();
        EXPECT_EQ(Lignes("SELECT LSM_CESSEE_MEMBRE_NP1 FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M1'"),
                  (std::vector<std::string>{"False"}));
      }
      popup(2);
      EXPECT_TRUE(f.PopupSupprimer->isEnabled());
      EXPECT_TRUE(f.PopupDetail->isEnabled());
      EXPECT_TRUE(f.PopupAjouter->isEnabled());
      f.PopupGrille->hide();
      if (cvae) {
        // The CVAE detail: the name and the CVAE turnover, no address, status, legal form nor dates.
        bool detail = false;
        test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
          detail = true;
          EXPECT_EQ(d.Onglets->count(), 2);
          EXPECT_GE(d.Onglet("2059 E"), 0);
          for (const char* c : {"LSM_NUM_VOIE", "LSM_POSTAL", "LSM_FORM_JURIDIQUE", "LSM_DEB_EX"}) EXPECT_FALSE(d.Champs.at(c)->isVisibleTo(&d)) << c;
          EXPECT_FALSE(d.EditStatut->isVisibleTo(&d));
          EXPECT_TRUE(d.Champs.at("DOS_RS")->isVisibleTo(&d));
          QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
        });
        PopupDetailDe(f);
        EXPECT_TRUE(detail);
      }
      QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
    });
    Ouvrir(cvae);
    EXPECT_TRUE(vue);
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LISTE_SOCIETE_MEMBRE"), (std::vector<std::string>{"3"}));
}

// The "Informations société " radio groups: the stored value checks its button, the button chosen is stored,
// the group never chosen stored as 0. The exercise dates typed for an entered member (a date that does not
// exist refused, the window kept), hidden for a dossier member.
TEST_F(FenetreGroupeIS, DetailInformationsSocieteEtDatesExercice) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  Sql(Format("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_2029B_INFOS_SOC = 1, DOS_SIREN = '111111111', DOS_NIC = '00011' WHERE LSM_CODE = %d", Saisi));
  bool detail = false;
  test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      detail = true;
      QButtonGroup* b = d.Choix.at("LSM_2029B_INFOS_SOC");
      QButtonGroup* bis = d.Choix.at("LSM_2029BBIS_INFOS_SOC");
      EXPECT_EQ(b->checkedId(), 1);
      EXPECT_EQ(bis->checkedId(), -1);
      EXPECT_EQ(b->button(2)->text().toStdString(), "Entité mère non résidente");
      d.Onglets->setCurrentIndex(d.Onglet("2029 B"));
      b->button(2)->click();
      EXPECT_EQ(b->checkedId(), 2);
      EXPECT_FALSE(d.Champs.at("LSM_DEB_EX")->isHidden());
      QTest::keyClicks(d.Champs.at("LSM_DEB_EX"), "01/03/2024");
      QTest::keyClicks(d.Champs.at("LSM_FIN_EX"), "31/02/2025");
      dialogue->Messages.clear();
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(dialogue->Messages, (std::vector<std::string>{"\"31/02/2025\" n'est pas une date valide."}));
      d.Champs.at("LSM_FIN_EX")->setText("28/02/2025");
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    });
    Ligne(f, 2);
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    bool membre = false;
    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      membre = true;
      EXPECT_TRUE(d.Champs.at("LSM_DEB_EX")->isHidden());
      EXPECT_TRUE(d.Champs.at("LSM_FIN_EX")->isHidden());
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    });
    Ligne(f, 1);
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    EXPECT_TRUE(membre);
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  Ouvrir();
  EXPECT_TRUE(detail);
  // The 2029-B bis information never given stays so (NULL), the one chosen is stored.
  EXPECT_EQ(Lignes(Format("SELECT LSM_2029B_INFOS_SOC, IIF(LSM_2029BBIS_INFOS_SOC IS NULL, 'NULL', 'valeur') FROM LISTE_SOCIETE_MEMBRE "
                          "WHERE LSM_CODE = %d",
                          Saisi)),
            (std::vector<std::string>{"2|NULL"}));
  EXPECT_EQ(Lignes(Format("SELECT DAY(LSM_DEB_EX), MONTH(LSM_DEB_EX), YEAR(LSM_FIN_EX), MONTH(LSM_FIN_EX), DAY(LSM_FIN_EX) FROM "
                          "LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d",
                          Saisi)),
            (std::vector<std::string>{"1|3|2025|2|28"}));
}

// A new entered member: its name, SIREN and NIC required before its detail closes, its amounts never typed
// stored as 0, then listed as "SAISI" after the dossier member. An N+1 entrant's detail shows only its identity
// and its 2029-B bis, a dossier member's identity read-only; its principal establishment may not repeat its
// integration address, and a SIREN its dossier lacks is said while its typed figures are kept.
TEST_F(FenetreGroupeIS, DetailAjoutEtOnglets) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  Sql("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_PREM_EX_NP1 = TRUE WHERE DOS_CODE = 'M1'");
  bool ajout = false, detail = false;
  test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      ajout = true;
      EXPECT_EQ(d.windowTitle().toStdString(), "Ajout d'une société");
      EXPECT_GE(d.Onglet("2059 E"), 0);
      EXPECT_FALSE(d.Champs.at("DOS_RS")->isReadOnly());
      dialogue->Messages.clear();
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(dialogue->Messages, (std::vector<std::string>{"Vous devez renseigner une raison sociale."}));
      QTest::keyClicks(d.Champs.at("DOS_RS"), "Nouvelle SAS");
      QTest::keyClicks(d.Champs.at("DOS_SIREN"), "444444444");
      QTest::keyClicks(d.Champs.at("DOS_NIC"), "00044");
      QTest::keyClicks(d.Champs.at("LSM_CA_2059E"), "1234.5");
      // "." types the decimal separator in an amount, not in a name.
      EXPECT_EQ(d.Champs.at("LSM_CA_2059E")->text().toStdString(), "1234,5");
      QTest::keyClicks(d.Champs.at("LSM_NAT_VOIE"), "bd. Haussmann");
      EXPECT_EQ(d.Champs.at("LSM_NAT_VOIE")->text().toStdString(), "bd. Haussmann");
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnAjouter, Qt::LeftButton);
    QTableWidget& g = *f.DBAdvGridSocietesFilles;
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.item(3, 1)->text().toStdString(), "SAISI");
    EXPECT_EQ(g.item(3, 2)->text().toStdString(), "Nouvelle SAS");

    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      detail = true;
      EXPECT_EQ(d.windowTitle().toStdString(), "Modification de la société \"Fille\"");
      EXPECT_GE(d.Onglet("2029 BBis"), 0);
      for (const char* o : {"2029 B", "2058 CG", "2058 SG", "2058 TS", "2058 RG", "2059 E"}) EXPECT_EQ(d.Onglet(o), -1) << o;
      EXPECT_TRUE(d.Champs.at("DOS_RS")->isReadOnly());
      // Its principal establishment may not repeat its address; its dossier gave no SIREN, which is said
      // while its figures are kept.
      d.Champs.at("LSM_BUREAU")->setText("Lyon");
      d.Champs.at("LSM_BUREAU_SIEGE")->setText("Lyon");
      d.Champs.at("LSM_CA_2058RG")->setText("321");
      dialogue->Messages.clear();
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_TRUE(d.isVisible());
      ASSERT_EQ(dialogue->Messages.size(), 1u);
      EXPECT_EQ(dialogue->Messages[0].rfind("Dossier \"M1\" : L'adresse de l'établissement principal", 0), 0u);
      dialogue->Messages.clear();
      d.Champs.at("LSM_BUREAU_SIEGE")->setText("Bron");
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    });
    Ligne(f, 1);
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    EXPECT_EQ(dialogue->Messages, (std::vector<std::string>{"Dossier \"M1\" : Le N° SIREN doit être renseigné"}));
    EXPECT_EQ(Lignes("SELECT LSM_CA_2058RG, LSM_BUREAU_SIEGE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M1'"),
              (std::vector<std::string>{"321|Bron"}));
    dialogue->Reponse = mrNo;
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  Ouvrir();
  EXPECT_TRUE(ajout);
  EXPECT_TRUE(detail);
  EXPECT_EQ(Lignes("SELECT DOS_RS, DOS_SIREN, DOS_NIC, LSM_CA_2059E, LSM_BENEFICE_2058TS FROM LISTE_SOCIETE_MEMBRE WHERE DOS_RS = 'Nouvelle SAS'"),
            (std::vector<std::string>{"Nouvelle SAS|444444444|00044|1234,5|0"}));
}

// The member lists read back from their PDF: the N list without the N+1 entrant nor the leaving member, the N+1
// list with the entrant, the rates as percentages, the postcode and city on the line below the street when the
// locality and complement are empty; an empty list, a missing parent.
TEST_F(FenetreGroupeIS, ListesDesMembres) {
  Sql("UPDATE LISTE_SOCIETE_MEMBRE SET LSM_NUM_VOIE = '5', LSM_NAT_VOIE = 'rue Basse', LSM_POSTAL = '69001', LSM_BUREAU = 'Lyon', "
      "LSM_TX_DET_DIR_2029B = 40.5, DOS_SIREN = '555555555', STA_CODE = 'ZSAS', LSM_STA_LIB = 'ancien' WHERE DOS_CODE = 'M1'");
  Sql("INSERT INTO STATUT (STA_CODE, STA_LIB, STA_ABRG) VALUES ('ZSAS', 'Société par actions simplifiée', 'SAS')", "DB_C_COMMUN");
  Sql("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS, LSM_PREM_EX_NP1) VALUES ('NP', 'B', 'Entrante', TRUE)");
  Sql("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS, LSM_CESSEE_MEMBRE) VALUES ('L1', 'B', 'Partie', TRUE)");
  const std::string pdf = (std::filesystem::temp_directory_path() / ("groupeis" + std::to_string(getpid()) + ".pdf")).string();
  const auto texte = [&pdf](TEdSocMembre Type) {
    TFormEditionSocMembres edition;
    EXPECT_TRUE(edition.Charger(Type, "D1", false));
    ExporterQuickRepPDF(edition.Rapport(), pdf);
    const std::string t = test::TextePDF(pdf);
    std::filesystem::remove(pdf);
    return t;
  };
  const std::string n = texte(tNonSorties);
  EXPECT_NE(n.find("Liste des sociétés membres du groupe au titre de l'exercice déclaré"), std::string::npos);
  EXPECT_NE(n.find("Fille"), std::string::npos);
  EXPECT_NE(n.find("40,50 %"), std::string::npos);
  // The legal form is the label of the member's status.
  EXPECT_NE(n.find("Société par actions simplifiée"), std::string::npos);
  EXPECT_EQ(n.find("ancien"), std::string::npos);
  EXPECT_NE(n.find("Taux de détention"), std::string::npos);
  EXPECT_EQ(n.find("Entrante"), std::string::npos);
  EXPECT_EQ(n.find("Partie"), std::string::npos);
  const size_t rue = n.find("5 rue Basse");
  ASSERT_NE(rue, std::string::npos);
  const size_t ligne = n.find('\n', rue);
  ASSERT_NE(ligne, std::string::npos);
  EXPECT_EQ(n.find("69001 Lyon"), n.find_first_not_of(" \n", ligne)) << n;

  const std::string np1 = texte(tNonSortiesNp1);
  EXPECT_NE(np1.find("au titre de l'exercice N+1"), std::string::npos);
  EXPECT_NE(np1.find("Entrante"), std::string::npos);
  EXPECT_EQ(np1.find("Partie"), std::string::npos);
  const std::string sorties = texte(tSorties);
  EXPECT_NE(sorties.find("Partie"), std::string::npos);
  EXPECT_EQ(sorties.find("Taux de détention"), std::string::npos);

  TFormEditionSocMembres edition;
  EXPECT_FALSE(edition.Charger(tSortiesNp1, "D1", false));
  try {
    edition.Charger(tNonSorties, "ZZ", false);
    ADD_FAILURE();
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Société mère non trouvée !");
  }
}

// "Etats saisis     " of the group window prints every entered member's forms, read back from the PDF: the 2257
// pages 1 and 2 of each member, typed or not, the 2058-ER of the member who typed its result, each page named
// after its member; the detail's "Etats saisis   " prints its member only; without entered member nothing
// shows. A layout missing from the vintage's folder is said.
TEST_F(FormulairesGroupeIS, EtatsSaisisImprimes) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  Sql("UPDATE LISTE_SOCIETE_MEMBRE SET DOS_SIREN = '111111111', DOS_NIC = '00011' WHERE DOS_CODE = '$$$$'");
  Sql("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS, DOS_SIREN, DOS_NIC) VALUES ('$$$$', 'Z', 'Autre SAS', '222222222', '00022')");
  bool vue = false;
  test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
    vue = true;
    ASSERT_NE(f.ApercuSaisies(), nullptr);
    f.ApercuSaisies()->MontrerApercu = [this](TPrevisualisation& P) { Imprimer(P); };
    EXPECT_TRUE(f.BtnEtatsSaisis->isVisible());
    QTest::mouseClick(f.BtnEtatsSaisis, Qt::LeftButton);
    EXPECT_EQ(Noms, (std::vector<std::string>{"2058ERF-1 (Saisie SA)", "22571-1 (Saisie SA)", "22572-1 (Saisie SA)", "22571-1 (Autre SAS)",
                                              "22572-1 (Autre SAS)"}));
    ASSERT_EQ(Pages.size(), 5u) << testing::PrintToString(dialogue->Messages);
    EXPECT_NE(Pages[0].find("10"), std::string::npos) << Pages[0];
    EXPECT_NE(Pages[0].find("Saisie SA"), std::string::npos) << Pages[0];
    EXPECT_NE(Pages[2].find("Saisie SA"), std::string::npos) << Pages[2];
    EXPECT_NE(Pages[3].find("Autre SAS"), std::string::npos) << Pages[3];
    EXPECT_EQ(Pages[3].find("Saisie SA"), std::string::npos) << Pages[3];
    // Every field of a printed form has its row, the typed one its value.
    EXPECT_EQ(Lignes(Format("SELECT REG_CODE, N, TEXTE FROM TMP_ED_SOC_SAISIE_%d ORDER BY REG_CODE", Saisi), "DB_TEMP"),
              (std::vector<std::string>{"RESULTAT_FISCAL|10|", "X22571|0| ", "X22572|0| "}));

    // The detail prints its own member only.
    Noms.clear();
    LigneDe(f, "Saisie SA");
    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      d.Onglets->setCurrentIndex(d.Onglet("CERFA à saisir"));
      QTest::mouseClick(d.BtnEtatsSaisis, Qt::LeftButton);
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    EXPECT_EQ(Noms, (std::vector<std::string>{"2058ERF-1", "22571-1", "22572-1"}));

    // A form missing from the folder is said, the others printed.
    std::filesystem::remove(Rep + "/2024/22572-1.vre");
    dialogue->Messages.clear();
    QTest::mouseClick(f.BtnEtatsSaisis, Qt::LeftButton);
    EXPECT_EQ(dialogue->Messages, (std::vector<std::string>{"Cerfa 22572-1 non trouvé !"}));
    EXPECT_EQ(Noms, (std::vector<std::string>{"2058ERF-1 (Saisie SA)", "22571-1 (Saisie SA)", "22571-1 (Autre SAS)"}));

    Sql("DELETE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = '$$$$'");
    Noms.clear();
    dialogue->Messages.clear();
    QTest::mouseClick(f.BtnEtatsSaisis, Qt::LeftButton);
    EXPECT_EQ(dialogue->Messages, (std::vector<std::string>{"Cerfa 22572-1 non trouvé !", "Aucun état à afficher."}));
    EXPECT_TRUE(Noms.empty());
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  Ouvrir();
  EXPECT_TRUE(vue);
}

// A 2058-ES typed from "CERFA à saisir": every field of the form given 0 and " " before, the member's identity
// in the dynamic fields, its fiscal result open to entry, a detail button refused; a non-zero line saved makes
// the member a leaving one (its tabs follow), all lines cleared make it stay again. Without the form's layout
// nothing opens.
TEST_F(FormulairesGroupeIS, CerfaSaisisDepuisLeDetail) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  Sql(Format("UPDATE LISTE_SOCIETE_MEMBRE SET DOS_SIREN = '111111111', DOS_NIC = '00011', LSM_POSTAL = '69001', LSM_BUREAU = 'Lyon' "
             "WHERE LSM_CODE = %d",
             Saisi));
  Sql(Format("INSERT INTO DETAIL_SOC_MEMBRE (LSM_CODE, REG_CODE, DSM_VALEUR, DSM_LIBELLE) VALUES (%d, 'XAUTRE', 5, 'gardé')", Saisi));
  bool vue = false;
  test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
    TApercuSaisiesGroupe& apercu = *f.ApercuSaisies();
    double valeur = 250;
    apercu.MontrerApercu = [&](TPrevisualisation& P) {
      vue = true;
      EXPECT_EQ(P.NomEtats(), std::vector<std::string>{"2058ES"});
      EXPECT_TRUE(P.Moniteur().ModeInteraction);
      // The line typed before comes back, a line never typed is there with 0 and " ".
      EXPECT_EQ(Lignes("SELECT REG_CODE, N, TEXTE FROM TMP_REGROUP_GROUPES ORDER BY REG_CODE", "DB_TEMP"),
                (std::vector<std::string>{valeur == 0 ? "BIC_2058ES_FA|250| " : "BIC_2058ES_FA|0| ", "RESULTAT_FISCAL|10|", "XAUTRE|5|gardé"}));
      TCChampDynamique champ;
      for (const auto& [code, attendu] : std::vector<std::pair<std::string, std::string>>{
               {"NOM_DOSSIER", "Saisie SA"}, {"SIRET", "11111111100011"}, {"ADRESSE_4", "69001 Lyon"}, {"CODE_POSTAL", "69001"},
               {"MILLESIME", "2024"}, {"DATE_DEB_N", ""}, {"TVA_INTRA", " "}}) {
        champ.SetCode(code);
        P.Moniteur().SurEvaluerDynas(P.Moniteur(), champ);
        EXPECT_EQ(champ.EnChaine(), attendu) << code;
      }
      TFormModificationFDP& fdp = apercu.ModificationFDP().Feuille();
      TCRubrique resultat;
      resultat.SetCode("N;RESULTAT_FISCAL");
      fdp.SurAffilierRubrique(fdp, resultat);
      EXPECT_EQ(resultat.NiveauTab, ntModif);
      EXPECT_EQ(resultat.Color(), 12571565);
      dialogue->Messages.clear();
      TCBouton bouton;
      bouton.Instructions = "@detail(BIC_2058ES_FA)";
      fdp.SurClickBoutons(bouton);
      EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Opération impossible sur un dossier saisi !"});
      // What the page-filling window stores as the user types.
      KELBdd::ExecuterSQL("DB_TEMP", Format("UPDATE TMP_REGROUP_GROUPES SET N = %g WHERE REG_CODE = 'BIC_2058ES_FA'", valeur));
    };
    Ligne(f, 2);
    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      ASSERT_GE(d.Onglet("CERFA à saisir"), 0);
      ASSERT_EQ(d.BoutonsCerfa.size(), 8u);
      EXPECT_EQ(d.BoutonsCerfa[6]->toolTip().toStdString(), "22571-1;22572-1;22573-1;22574-1");
      QPushButton* es = d.BoutonsCerfa[1];
      EXPECT_EQ(es->text().toStdString(), "2058 ES");
      d.Onglets->setCurrentIndex(d.Onglet("CERFA à saisir"));
      EXPECT_GE(d.Onglet("2058 CG"), 0);
      QTest::mouseClick(es, Qt::LeftButton);
      EXPECT_TRUE(vue);
      EXPECT_EQ(Lignes(Format("SELECT LSM_CESSEE_MEMBRE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", Saisi)), std::vector<std::string>{"True"});
      EXPECT_EQ(Lignes(Format("SELECT REG_CODE, DSM_VALEUR, DSM_LIBELLE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = %d ORDER BY REG_CODE", Saisi)),
                (std::vector<std::string>{"BIC_2058ES_FA|250| ", "RESULTAT_FISCAL|10|", "XAUTRE|5|gardé"}));
      // A leaving member has neither 2029-B bis nor 2058-CG; the tab in use stays.
      EXPECT_EQ(d.Onglet("2029 BBis"), -1);
      EXPECT_EQ(d.Onglet("2058 CG"), -1);
      EXPECT_EQ(d.Onglets->currentIndex(), d.Onglet("CERFA à saisir"));
      valeur = 0;
      vue = false;
      QTest::mouseClick(es, Qt::LeftButton);
      EXPECT_TRUE(vue);
      EXPECT_EQ(Lignes(Format("SELECT LSM_CESSEE_MEMBRE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", Saisi)), std::vector<std::string>{"False"});
      EXPECT_GE(d.Onglet("2058 CG"), 0);
      // Without its layout the form does not open.
      std::filesystem::remove(Rep + "/2024/2058PAPF-1.vre");
      vue = false;
      dialogue->Messages.clear();
      QTest::mouseClick(d.BoutonsCerfa[2], Qt::LeftButton);
      EXPECT_FALSE(vue);
      EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Cerfa 2058PAPF-1 non trouvé !"});
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    dialogue->Reponse = mrNo;
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  Ouvrir();
}

// An entered member not yet named types its forms and prints them all the same, the name it is being given on
// their pages; its name, SIREN and NIC are asked for when its detail closes.
TEST_F(FormulairesGroupeIS, CerfaSaisisAvantLIdentite) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  Sql(Format("UPDATE LISTE_SOCIETE_MEMBRE SET DOS_RS = NULL WHERE LSM_CODE = %d", Saisi));
  std::vector<std::string> vus;
  test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
    f.ApercuSaisies()->MontrerApercu = [&](TPrevisualisation& P) {
      TCChampDynamique champ;
      champ.SetCode("NOM_DOSSIER");
      P.Moniteur().SurEvaluerDynas(P.Moniteur(), champ);
      vus.push_back(P.NomEtats().front() + "|" + champ.EnChaine());
    };
    LigneDe(f, "");
    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      d.Onglets->setCurrentIndex(d.Onglet("CERFA à saisir"));
      dialogue->Messages.clear();
      QTest::mouseClick(d.BoutonsCerfa[0], Qt::LeftButton);
      d.Champs.at("DOS_RS")->setText("Nouvelle SA");
      QTest::mouseClick(d.BoutonsCerfa[0], Qt::LeftButton);
      QTest::mouseClick(d.BtnEtatsSaisis, Qt::LeftButton);
      EXPECT_EQ(dialogue->Messages, std::vector<std::string>{});
      EXPECT_EQ(d.Onglets->currentIndex(), d.Onglet("CERFA à saisir"));
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_TRUE(d.isVisible());
      EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Vous devez renseigner un code SIREN."});
      d.Champs.at("DOS_SIREN")->setText("333333333");
      d.Champs.at("DOS_NIC")->setText("00033");
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    dialogue->Reponse = mrNo;
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  Ouvrir();
  EXPECT_EQ(vus, (std::vector<std::string>{"2058ER|", "2058ER|Nouvelle SA", "2058ERF-1|Nouvelle SA"}));
}

// The choosers of the detail: the statuses with a short form, the countries, the legal forms; the labels shown,
// a country cleared by Backspace for an entered member; the 2029-B bis foreign tax hidden under "Non
// concernée"; the 2257 box applied to every entered member on request. A dossier member has no status or
// integration-country chooser, only its principal establishment's.
TEST_F(FenetreGroupeIS, DetailChoixEtLibelles) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  Sql("DELETE FROM STATUT", "DB_C_COMMUN");
  Sql("INSERT INTO STATUT (STA_CODE, STA_LIB, STA_ABRG) VALUES ('SAS', 'Société par actions simplifiée', 'SAS'), ('XX', 'Sans abrégé', '')",
      "DB_C_COMMUN");
  Sql("DELETE FROM EDI_PAYS", "DB_C_COMMUN");
  Sql("INSERT INTO EDI_PAYS (EDI_CODE, EDI_LIB) VALUES ('BE', 'Belgique')", "DB_C_COMMUN");
  const std::string base = GenererBaseLivree((RepertoireStructuresSources() / "DB_C_PLAQVR.STRUCT").string(), Chemin("plaq"));
  std::unique_ptr<TKELDataBase> plaq = KELBdd::CreerConnexion(base, "DB_C_PLAQVR", true, "", Chemin("plaq"), "DB_C_PLAQVR.STRUCT");
  Sql("INSERT INTO EDI_TFJ (STA_CODE, EDI_CODE, EDI_LIB) VALUES ('SAS', '5', 'SAS')", "DB_C_PLAQVR");
  Sql(Format("UPDATE LISTE_SOCIETE_MEMBRE SET DOS_SIREN = '111111111', DOS_NIC = '00011' WHERE LSM_CODE = %d", Saisi));
  Sql("INSERT INTO LISTE_SOCIETE_MEMBRE (DOS_CODE, LSM_TRI, DOS_RS, DOS_SIREN, DOS_NIC) VALUES ('$$$$', 'Z', 'Autre SAS', '222222222', '00022')");
  bool vue = false;
  test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      vue = true;
      EXPECT_TRUE(!d.BtnStatut->isHidden());
      EXPECT_TRUE(d.EditPays->isReadOnly());
      test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
        EXPECT_EQ(c.windowTitle().toStdString(), "Sélection");
        EXPECT_EQ(c.DataSetGrille()->RecordCount(), 1);
        QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
      });
      QTest::mouseClick(d.BtnStatut, Qt::LeftButton);
      EXPECT_EQ(d.EditStatut->text().toStdString(), "Société par actions simplifiée");
      EXPECT_EQ(Lignes(Format("SELECT STA_CODE FROM LISTE_SOCIETE_MEMBRE WHERE LSM_CODE = %d", Saisi)), std::vector<std::string>{"SAS"});
      for (QPushButton* b : {d.BtnPays, d.BtnPaysSiege}) {
        test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) { QTest::mouseClick(c.BitBtnOK, Qt::LeftButton); });
        QTest::mouseClick(b, Qt::LeftButton);
      }
      EXPECT_EQ(d.EditPays->text().toStdString(), "Belgique");
      EXPECT_EQ(d.EditPaysSiege->text().toStdString(), "Belgique");
      // The legal form takes the label chosen.
      test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
        EXPECT_EQ(c.DataSetGrille()->RecordCount(), 1);
        QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
      });
      QTest::mouseClick(d.BtnFormeJuridique, Qt::LeftButton);
      EXPECT_EQ(d.Champs.at("LSM_FORM_JURIDIQUE")->text().toStdString(), "SAS");
      QTest::keyClicks(d.EditPays, "x");
      EXPECT_EQ(d.EditPays->text().toStdString(), "Belgique");
      QTest::keyClick(d.EditPaysSiege, Qt::Key_Backspace);
      EXPECT_TRUE(d.EditPaysSiege->text().isEmpty());

      // The 2058-SG of earlier exercises is gone from the forms after 2020.
      EXPECT_TRUE(d.Champs.at("LSM_IMMO_ALLOUEES_ANT_2058SG")->isHidden());
      EXPECT_FALSE(d.Champs.at("LSM_IMMO_ALLOUEES_2058SG")->isHidden());
      d.Onglets->setCurrentIndex(d.Onglet("2029 BBis"));
      QButtonGroup* bis = d.Choix.at("LSM_2029BBIS_INFOS_SOC");
      bis->button(0)->click();
      EXPECT_FALSE(d.ImpotEtrangerVisible());
      bis->button(3)->click();
      EXPECT_TRUE(d.ImpotEtrangerVisible());

      d.Onglets->setCurrentIndex(d.Onglet("CERFA à saisir"));
      dialogue->Messages.clear();
      dialogue->Reponse = mrYes;
      d.CheckBoxRaz2257->click();
      ASSERT_EQ(dialogue->Messages.size(), 1u);
      EXPECT_EQ(dialogue->Messages[0].rfind("Attention !!! Désirez-vous appliquer la modification de la coche", 0), 0u);
      EXPECT_EQ(Lignes("SELECT LSM_RAZ_2257 FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = '$$$$'"), (std::vector<std::string>{"True", "True"}));
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    });
    LigneDe(f, "Saisie SA");
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      EXPECT_FALSE(!d.BtnStatut->isHidden());
      EXPECT_FALSE(!d.BtnPays->isHidden());
      EXPECT_TRUE(!d.BtnPaysSiege->isHidden());
      EXPECT_EQ(d.Onglet("CERFA à saisir"), -1);
      EXPECT_TRUE(d.TauxDetention2029BVisible());
      // Its dossier gives no legal form: it is chosen here too.
      ASSERT_FALSE(d.BtnFormeJuridique->isHidden());
      test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) { QTest::mouseClick(c.BitBtnOK, Qt::LeftButton); });
      QTest::mouseClick(d.BtnFormeJuridique, Qt::LeftButton);
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    });
    Ligne(f, 1);
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    dialogue->Reponse = mrNo;
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  Ouvrir();
  EXPECT_TRUE(vue);
  plaq->Close();
  EXPECT_EQ(Lignes(Format("SELECT LSM_PAYS, LSM_PAYS_SIEGE, LSM_2029BBIS_INFOS_SOC, LSM_RAZ_2257, LSM_FORM_JURIDIQUE FROM LISTE_SOCIETE_MEMBRE "
                          "WHERE LSM_CODE = %d",
                          Saisi)),
            (std::vector<std::string>{"BE||3|True|SAS"}));
  EXPECT_EQ(Lignes("SELECT LSM_FORM_JURIDIQUE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M1'"), std::vector<std::string>{"SAS"});
}

// A dossier member without name, SIREN or NIC: Escape writes its row without the closing question; "&Fermer"
// asks, No keeps the window on its first tab, Yes deletes the member and its typed statements.
TEST_F(FenetreGroupeIS, DetailMembreSansIdentiteFermeture) {
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  Sql("UPDATE LISTE_SOCIETE_MEMBRE SET DOS_RS = NULL WHERE DOS_CODE = 'M1'");
  const std::string m1 = Lignes("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M1'").at(0);
  Sql("INSERT INTO DETAIL_SOC_MEMBRE (LSM_CODE, REG_CODE, DSM_VALEUR) VALUES (" + m1 + ", 'BIC_2058ES_FA', 5)");
  int vues = 0;
  test::QuandModalDe<TFormGestSocMembres>([&](TFormGestSocMembres& f) {
    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      ++vues;
      d.Onglets->setCurrentIndex(d.Onglet("2058 RG"));
      d.Champs.at("LSM_CA_2058RG")->setText("77");
      dialogue->Messages.clear();
      QTest::keyClick(&d, Qt::Key_Escape);
      QApplication::processEvents();
      EXPECT_FALSE(d.isVisible());
      // No question: the missing name is said, the figures kept.
      EXPECT_EQ(dialogue->Messages, std::vector<std::string>{"Dossier \"M1\" : La raison sociale doit être renseignée"});
    });
    LigneDe(f, "");
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    EXPECT_EQ(Lignes("SELECT LSM_CA_2058RG FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M1'"), std::vector<std::string>{"77"});

    test::QuandModalDe<TFormDetailSocMembre>([&](TFormDetailSocMembre& d) {
      ++vues;
      d.Onglets->setCurrentIndex(d.Onglet("2058 RG"));
      dialogue->Messages.clear();
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
      QApplication::processEvents();
      EXPECT_TRUE(d.isVisible());
      ASSERT_EQ(dialogue->Messages.size(), 1u);
      EXPECT_EQ(dialogue->Messages[0].rfind("Attention, certaines informations obligatoires de l'onglet signalétique sont absentes.", 0), 0u);
      EXPECT_EQ(d.Onglets->currentIndex(), 0);
      dialogue->Reponse = mrYes;
      QTest::mouseClick(d.BtnFermer, Qt::LeftButton);
    });
    LigneDe(f, "");
    QTest::mouseClick(f.BtnModifier, Qt::LeftButton);
    dialogue->Reponse = mrNo;
    QTest::mouseClick(f.BtnFermer, Qt::LeftButton);
  });
  Ouvrir();
  EXPECT_EQ(vues, 2);
  EXPECT_TRUE(Lignes("SELECT LSM_CODE FROM LISTE_SOCIETE_MEMBRE WHERE DOS_CODE = 'M1'").empty());
  EXPECT_TRUE(Lignes("SELECT LSM_CODE FROM DETAIL_SOC_MEMBRE WHERE LSM_CODE = " + m1).empty());
}

}  // namespace
}  // namespace kel
