// The VAT return assistant offscreen on a real dossier: the returns listed with the amounts of their boxes, the
// ordinary CA3 generated from "&Générer..." at once, the EDI button of a member return, the changes of a filed
// return in the web-client access, and the checks of the EDI filing before its window; the commands kept to
// rights, the stop while another collaborator works in the dossier, the group setting of a dossier that left;
// the legend and the rows' colours and images, the return's document, the web update after a generation.
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dossier/ConnexionUtilisateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "vat/qt/tests/DossierCA12Test.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "ui/PressePapier.h"
#include "ui/U_GestionCouleurs.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "vat/qt/ApercusAcompteTVA.h"
#include "vat/qt/F_AssistantTVA.h"
#include "vat/qt/F_ChoixDateAcompteTVA.h"
#include "vat/qt/F_ChoixDateCerfaTVA.h"
#include "vat/qt/F_EdPrepDeclaTVA.h"
#include "vat/qt/F_EdRecapDecompteTVADecla.h"
#include "vat/qt/F_GenEcrCptTenusTTC.h"
#include "vat/qt/F_TVADetailCalculDecla.h"
#include "vat/qt/F_TVADetailEncais.h"
#include "vat/qt/F_TVAGenerationEcrIC.h"
#include "vat/qt/tests/PageDeclarationTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "reports/U_MoteurImpression.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/qt/TexteRicheQt.h"
#include "reports/ui/TImprimante.h"
#include "reports/ui/U_FormChoixEtats.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/ui/U_Previsualisation.h"
#include "data/KELBdd.h"
#include "entries/assistants/GenererEcritureAssistant.h"
#include "vat/returns/TransfertEcritureTVA.h"
#include "vat/returns/TravailDeclarationTVA.h"

namespace kel {
namespace {

class FenetreAssistantTVA : public TDossierOuvertTest {
protected:
  FenetreAssistantTVA() {
    InstallerExecuteurModalQt();
    Sql("UPDATE DOSSIER SET DOS_REG = \"RM\", DOS_TYPE_AU = \"N\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
    DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
    DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "N";
    int j = 0;
    DecodeDate(DebutExercice(), FAnnee, FMois, j);
  }
  ~FenetreAssistantTVA() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = FTypeAU;
    TFormAssistantTVA::AfficherFeuilleEDITVA = nullptr;
    // The windows the assistant made through the registry belong to this dossier.
    LibererCreerFiches();
    test::RetirerFenetresQt();
  }
  // A stored return and its boxes (box, base, tax); its CT_CODE.
  static int Declaration(int Annee, int Mois, const std::vector<std::pair<std::string, std::pair<double, double>>>& Boites,
                         int Assujetti = 0, bool Transmis = false) {
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_TRANSMIS, CT_DOS_REG) "
               "VALUES (%d, %d, FALSE, FALSE, %d, %s, \"RM\")",
               Annee, Mois, Assujetti, Transmis ? "TRUE" : "FALSE"));
    const int code = std::stoi(Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").front());
    for (const auto& [ref, montants] : Boites)
      Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_HT, LCT_TVA) VALUES (%d, \"%s\", %.2f, %.2f)", code,
                 ref, montants.first, montants.second));
    return code;
  }
  static std::string Cellule(TFormAssistantTVA& f, int Ligne, int Colonne) {
    return f.DBGridCERFA_TVA->item(Ligne, Colonne)->text().toStdString();
  }
  // The name of the image a cell shows, empty when none.
  static std::string Image(TFormAssistantTVA& f, int Ligne, int Colonne) {
    return f.DBGridCERFA_TVA->item(Ligne, Colonne)->data(Qt::UserRole).toString().toStdString();
  }
  static void Selectionner(TFormAssistantTVA& f, int Ligne) {
    f.DBGridCERFA_TVA->setFocus();
    f.DBGridCERFA_TVA->setCurrentCell(0, 0);
    for (int i = 0; i < Ligne; ++i) QTest::keyClick(f.DBGridCERFA_TVA, Qt::Key_Down);
  }
  int FAnnee = 0, FMois = 0;
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
  const std::string FTypeAU = DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU;
};

TEST_F(FenetreAssistantTVA, DeclarationsEtMontants) {
  // The first month of the exercise with lines, the next one with a credit and a refund asked.
  Declaration(FAnnee, FMois, {{"A1", {1000, 0}}, {"08", {1000, 200}}, {"20", {0, 50}}});
  Declaration(FAnnee, FMois + 1 > 12 ? 1 : FMois + 1, {{"08", {100, 20}}, {"20", {0, 320}}, {"26", {0, 100}}});
  TFormAssistantTVA f;
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Déclarations et acomptes de TVA");
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 2);
  EXPECT_EQ(Cellule(f, 0, 0), Format("%.2d", FMois));
  EXPECT_EQ(Cellule(f, 0, 2), "1 000");
  EXPECT_EQ(Cellule(f, 0, 3), "200");
  EXPECT_EQ(Cellule(f, 0, 7), "150");
  EXPECT_EQ(Cellule(f, 1, 7), "0");
  EXPECT_EQ(Cellule(f, 1, 8), "200");
  // The last row is selected.
  EXPECT_EQ(f.DBGridCERFA_TVA->currentRow(), 1);
  f.close();
}

// The window is kept between openings: each one comes back on the last row, whatever row the user left it on.
TEST_F(FenetreAssistantTVA, ChaqueOuvertureSurLaDerniereLigne) {
  // The exercise's first three months.
  for (int i = 0; i < 3; ++i)
    Declaration(FMois + i > 12 ? FAnnee + 1 : FAnnee, (FMois + i - 1) % 12 + 1, {{"08", {100.0 * (i + 1), 20}}});
  TFormAssistantTVA f;
  f.show();
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 3);
  EXPECT_EQ(f.DBGridCERFA_TVA->currentRow(), 2);
  Selectionner(f, 0);
  ASSERT_EQ(f.DBGridCERFA_TVA->currentRow(), 0);
  QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  ASSERT_FALSE(f.isVisible());
  f.show();
  EXPECT_TRUE(f.RadioGroupExercice[0]->isChecked());
  EXPECT_EQ(f.DBGridCERFA_TVA->currentRow(), 2);
  ASSERT_NE(f.LigneCourante(), nullptr);
  EXPECT_EQ(f.LigneCourante()->Declaration.Mois, (FMois + 1) % 12 + 1);
  f.close();
}

// Without any return: each command on a return says so, the document button is off, EDI and the preparation
// prints stay offered; a dossier without regime generates nothing; closing goes through the web copy's wait.
TEST_F(FenetreAssistantTVA, SansDeclaration) {
  std::string& siren = DataModuleBDDCommun().EnregDossier().DOS_SIREN;
  const std::string sirenAvant = siren;
  siren = "100000000";
  std::vector<std::string> attentes;
  const test::TTextesAttenteNotes notees(attentes);
  TFormAssistantTVA f;
  f.show();
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 0);
  EXPECT_FALSE(f.BoutonGED->isEnabled());
  EXPECT_TRUE(f.BitBtnEDI_TVA->isEnabled());
  const std::string aModifier = "Aucune déclaration / Aucun acompte de TVA à modifier !";
  Messages.clear();
  for (QAction* a : {f.MenuItemModifier, f.MenuItemPrevisualiser, f.MenuItemImprimer}) a->trigger();
  QTest::mouseClick(f.BitBtnEDI_TVA, Qt::LeftButton);
  EXPECT_EQ(Messages, (std::vector<std::string>{aModifier, aModifier, aModifier,
                                                "Aucune déclaration / Aucun acompte de TVA à télétransmettre !"}));
  // A SIREN holding letters is refused first.
  siren = "10000000A";
  Messages.clear();
  QTest::mouseClick(f.BitBtnEDI_TVA, Qt::LeftButton);
  siren = sirenAvant;
  EXPECT_EQ(Messages, std::vector<std::string>{"L'identifiant SIREN alphanumérique n'est pas accepté dans cette téléprocédure EDI !"});
  // The preparation prints open all the same, for a period to type.
  std::vector<std::string> ouvertes;
  for (QAction* a : {f.MenuItemPreparationTVA, f.MenuItemDecompteTVAADeclarer, f.MenuItemDetailCalculTVABrute}) {
    test::QuandModal([&ouvertes](QWidget* w) {
      ouvertes.push_back(w->metaObject()->className());
      static_cast<QDialog*>(w)->done(mrCancel);
    });
    a->trigger();
  }
  EXPECT_EQ(ouvertes, (std::vector<std::string>{"kel::TFormSelectEdPrepDeclaTVA", "kel::TFormSelectEdRecapDecompteTVADecla",
                                                "kel::TFormTVADetailCalculDecla"}));
  DataModuleBDDCommun().EnregDossier().DOS_REG = "";
  Messages.clear();
  QTest::mouseClick(f.CBoutonListeGenerer, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"Génération impossible, le régime du dossier n'est pas renseigné !"});
  QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Synchronisation des données sur le web..."});
  EXPECT_EQ(Lignes("SELECT CT_CODE FROM CERFA_TVA"), std::vector<std::string>{});
}

// A CA3 dossier of a single-taxable-person group whose regime is not "NI" is told so, and its return generated
// all the same; once it has left the group, it is not told.
TEST_F(FenetreAssistantTVA, RegimeNonNIDUnMembreDuGroupe) {
  const std::string information =
      "Le régime TVA doit être \"NI Non imposable\" pour permettre la génération des déclarations \r\n\"Déclaration "
      "membre 3310-M-AU\" et \"Déclaration taxes assimilées 3310-A\", dans le cadre du Groupe TVA assujetti unique.";
  Sql("UPDATE DOSSIER SET DOS_TYPE_AU = \"M\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "M";
  for (const bool sorti : {false, true}) {
    Sql(Format("UPDATE DOSSIER SET DOS_SORTIE_AU = %s WHERE DOS_CODE = \"D1\"", sorti ? "TRUE" : "FALSE"), "DB_C_COMMUN");
    TFormAssistantTVA f;
    f.show();
    bool generation = false;
    test::QuandModal([&generation](QWidget* w) {
      auto* choix = qobject_cast<TFormChoixDateCerfaTVA*>(w);
      generation = choix != nullptr;
      if (choix) QTest::mouseClick(choix->BitBtnAnnuler, Qt::LeftButton);
    });
    Messages.clear();
    QTest::mouseClick(f.CBoutonListeGenerer, Qt::LeftButton);
    EXPECT_EQ(Messages, sorti ? std::vector<std::string>{} : std::vector<std::string>{information}) << sorti;
    EXPECT_TRUE(generation) << sorti;
    f.close();
  }
}

TEST_F(FenetreAssistantTVA, GenererSansMenuPourUnCA3Ordinaire) {
  TFormAssistantTVA f;
  f.show();
  EXPECT_EQ(f.CBoutonListeGenerer->menu(), nullptr);
  EXPECT_TRUE(f.BitBtnEDI_TVA->isEnabled());
  QWidget* ouverte = nullptr;
  test::QuandModal([&ouverte](QWidget* w) {
    ouverte = w;
    if (auto* choix = qobject_cast<TFormChoixDateCerfaTVA*>(w)) QTest::mouseClick(choix->BitBtnAnnuler, Qt::LeftButton);
  });
  std::vector<TDateTime> publications;
  f.PublierDossierWeb = [&publications](TDateTime Fin) { publications.push_back(Fin); };
  QTest::mouseClick(f.CBoutonListeGenerer, Qt::LeftButton);
  ASSERT_NE(ouverte, nullptr);
  EXPECT_NE(qobject_cast<TFormChoixDateCerfaTVA*>(ouverte), nullptr);
  EXPECT_TRUE(f.ListeCERFAModifie.empty());
  EXPECT_TRUE(publications.empty());

  // A nil return of the exercise's second month: kept for the web copy, the dossier updated on the web
  // platform up to that month's last day.
  const int mois = FMois % 12 + 1, annee = FMois == 12 ? FAnnee + 1 : FAnnee;
  test::QuandModal([&](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixDateCerfaTVA*>(w);
    ASSERT_NE(choix, nullptr);
    choix->MaskEditDate->selectAll();
    QTest::keyClicks(choix->MaskEditDate, QString::fromStdString(Format("%.2d%.4d", mois, annee)));
    QTest::keyClick(choix->CheckBoxGenerationDeclaNeant, Qt::Key_Space);
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
    if (choix->isVisible()) QTest::mouseClick(choix->BitBtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(f.CBoutonListeGenerer, Qt::LeftButton);
  ASSERT_EQ(Lignes("SELECT CT_CODE FROM CERFA_TVA").size(), 1u) << testing::PrintToString(Messages);
  EXPECT_EQ(f.ListeCERFAModifie, Lignes("SELECT CT_CODE FROM CERFA_TVA"));
  EXPECT_EQ(publications, std::vector<TDateTime>{EncodeDate(annee, mois, KELDateHeure::NbJoursMois(mois, annee))});
  f.ListeCERFAModifie.clear();
  f.close();
}

TEST_F(FenetreAssistantTVA, DeclarationGenereeAvantLaDerniereVaAuWeb) {
  // A return already stored for the exercise's fourth month: the list ends on it, yet the nil return made for
  // the second month must reach the web copy too.
  const int plusTard = (FMois + 2) % 12 + 1, anneePlusTard = FMois + 3 > 12 ? FAnnee + 1 : FAnnee;
  const int existante = Declaration(anneePlusTard, plusTard, {{"08", {100, 20}}});
  TFormAssistantTVA f;
  f.show();
  f.PublierDossierWeb = [](TDateTime) {};
  const int mois = FMois % 12 + 1, annee = FMois == 12 ? FAnnee + 1 : FAnnee;
  test::QuandModal([&](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixDateCerfaTVA*>(w);
    ASSERT_NE(choix, nullptr);
    choix->MaskEditDate->selectAll();
    QTest::keyClicks(choix->MaskEditDate, QString::fromStdString(Format("%.2d%.4d", mois, annee)));
    QTest::keyClick(choix->CheckBoxGenerationDeclaNeant, Qt::Key_Space);
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
    if (choix->isVisible()) QTest::mouseClick(choix->BitBtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(f.CBoutonListeGenerer, Qt::LeftButton);
  const std::vector<std::string> nouvelle =
      Lignes(Format("SELECT CT_CODE FROM CERFA_TVA WHERE CT_CODE <> %d", existante));
  ASSERT_EQ(nouvelle.size(), 1u) << testing::PrintToString(Messages);
  EXPECT_EQ(f.ListeCERFAModifie, (std::vector<std::string>{nouvelle.front(), std::to_string(existante)}));
  f.ListeCERFAModifie.clear();
  f.close();
}

TEST_F(FenetreAssistantTVA, EDIDUneDeclarationMembre) {
  Declaration(FAnnee, FMois, {{"08", {100, 20}}});
  Declaration(FAnnee, FMois, {{"08", {100, 20}}}, 1);
  TFormAssistantTVA f;
  f.show();
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 2);
  Selectionner(f, 1);
  ASSERT_EQ(f.LigneCourante()->Declaration.Assujetti, 1);
  EXPECT_FALSE(f.BitBtnEDI_TVA->isEnabled());
  Selectionner(f, 0);
  EXPECT_TRUE(f.BitBtnEDI_TVA->isEnabled());
  f.close();
}

TEST_F(FenetreAssistantTVA, DeclarationTransmiseEnAccesClient) {
  Declaration(FAnnee, FMois, {{"08", {100, 20}}}, 0, true);
  Declaration(FAnnee, FMois + 1 > 12 ? 1 : FMois + 1, {{"08", {100, 20}}});
  TFormAssistantTVA f;
  bool client = true, droit = false;
  f.ModeAccesClient = [&client] { return client; };
  f.Autoriser = [&droit](const std::string& Code) { return Code != "RETV" || droit; };
  f.show();
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 2);
  struct {
    bool Client, Droit;
    int Ligne;
    bool Autorise;
  } cas[] = {{true, false, 0, false}, {true, false, 1, true}, {true, true, 0, true}, {false, false, 0, true}};
  for (const auto& c : cas) {
    client = c.Client;
    droit = c.Droit;
    Selectionner(f, c.Ligne);
    f.DBGridCERFA_TVA->customContextMenuRequested(QPoint(5, 5));
    f.PopupMenuDBGrid->hide();
    EXPECT_EQ(f.MenuItemModifier->isEnabled(), c.Autorise) << c.Ligne << c.Client << c.Droit;
    EXPECT_EQ(f.MenuItemSupprimer->isEnabled(), c.Autorise) << c.Ligne << c.Client << c.Droit;
  }
  // The double click still goes through the check.
  client = true;
  droit = false;
  Selectionner(f, 0);
  Messages.clear();
  const QPoint cellule = f.DBGridCERFA_TVA->visualItemRect(f.DBGridCERFA_TVA->item(0, 0)).center();
  QTest::mouseClick(f.DBGridCERFA_TVA->viewport(), Qt::LeftButton, {}, cellule);
  QTest::mouseDClick(f.DBGridCERFA_TVA->viewport(), Qt::LeftButton, {}, cellule);
  EXPECT_EQ(Messages, std::vector<std::string>{"Cette déclaration a déjà été transmise et vous n'êtes pas autorisé à la modifier"});

  // Generating that month again from the return window is refused the same way, before its lock or any
  // question: the window stays open and the filed return keeps its lines.
  Messages.clear();
  bool ouverte = false;
  test::QuandModal([&](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixDateCerfaTVA*>(w);
    ASSERT_NE(choix, nullptr);
    choix->MaskEditDate->selectAll();
    QTest::keyClicks(choix->MaskEditDate, QString::fromStdString(Format("%.2d%.4d", FMois, FAnnee)));
    QTest::keyClick(choix->CheckBoxGenerationDeclaNeant, Qt::Key_Space);
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
    ouverte = choix->isVisible();
    if (choix->isVisible()) QTest::mouseClick(choix->BitBtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(f.CBoutonListeGenerer, Qt::LeftButton);
  EXPECT_TRUE(ouverte);
  EXPECT_EQ(Messages, std::vector<std::string>{"Cette déclaration a déjà été transmise et vous n'êtes pas autorisé à la modifier"});
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM LIGNE_CERFA_TVA l INNER JOIN CERFA_TVA c ON c.CT_CODE = l.CT_CODE WHERE "
                          "c.CT_MOIS = %d AND c.CT_ANNEE = %d",
                          FMois, FAnnee)),
            std::vector<std::string>{"1"});
  EXPECT_EQ(SemaphoreCompta().Compteur(Format("DECL_TVA_%d/%d", FMois, FAnnee)), 0);
  f.close();
}

TEST_F(FenetreAssistantTVA, ControlesAvantEDI) {
  Sql("UPDATE DOSSIER SET DOS_SIREN = \"100000000\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
  const int janvier = Declaration(2023, 1, {{"08", {100, 20}}, {"38", {0, 5}}});
  std::vector<TDemandeEDITVA> demandes;
  TFormAssistantTVA f;
  f.show();
  QTest::keyClick(f.RadioGroupExercice[2], Qt::Key_Space);
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 1);
  Messages.clear();
  QTest::mouseClick(f.BitBtnEDI_TVA, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"ATTENTION : des valeurs sont présentes en 3310A sur des références "
                                               "inexistantes, veuillez regénérer la déclaration !"});
  // Box 42 stays on the form: the filing goes on; without the EDI library the command says so.
  Sql(Format("UPDATE LIGNE_CERFA_TVA SET LCT_REF = \"42\" WHERE CT_CODE = %d AND LCT_REF = \"38\"", janvier));
  Messages.clear();
  QTest::mouseClick(f.BitBtnEDI_TVA, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"La télédéclaration EDI-TVA n'est pas disponible dans ce programme."});
  TFormAssistantTVA::AfficherFeuilleEDITVA = [&demandes](const TDemandeEDITVA& d) { demandes.push_back(d); };
  Messages.clear();
  QTest::mouseClick(f.BitBtnEDI_TVA, Qt::LeftButton);
  EXPECT_TRUE(Messages.empty());
  ASSERT_EQ(demandes.size(), 1u);
  EXPECT_EQ(demandes[0].Annee, 2023);
  EXPECT_EQ(demandes[0].Mois, 1);
  EXPECT_EQ(demandes[0].APayer, Currency::DepuisEntier(20));
  EXPECT_EQ(demandes[0].Regime, "RM");
  f.close();
}

TEST_F(FenetreAssistantTVA, TransfertEcritureTVA) {
  TFormAssistantTVA f;
  f.show();
  // Offered for a return only; a return of the month without the settlement-difference accounts is refused.
  EXPECT_FALSE(f.MenuItemTransfertEcritureTVA->isEnabled());
  Declaration(FAnnee, FMois, {{"15", {0, 10}}});
  f.RafraichirTablesTVA(true);
  ASSERT_TRUE(f.MenuItemTransfertEcritureTVA->isEnabled());
  Messages.clear();
  f.MenuItemTransfertEcritureTVA->trigger();
  EXPECT_EQ(Messages, std::vector<std::string>{"Veuillez renseigner les comptes d'écart de règlement dans l'écran "
                                               "\"Paramètres comptables du dossier\" !"});
  // The entry of an earlier transfer is the one the new one replaces.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Divers\", 0)");
  Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (41, \"OD\", %d, %d, "
             "\"ORI_RTVA_DECL_%.2d/%.4d\")",
             FAnnee, FMois, FMois, FAnnee));
  ASSERT_NE(f.LigneCourante(), nullptr);
  TComptesTransfertTVA comptes{"44551", "44567", "44582", "44583", "447", "", "4458A", "4458I", "658", "758", "OD"};
  TGenererEcritureAssistant generateur;
  EXPECT_EQ(PreparerTransfertEcritureTVA(*f.LigneCourante(), f.Infos(), comptes, generateur), 2);
  EXPECT_EQ(generateur.NumeroEcritureEuro, 41);
  EXPECT_EQ(generateur.FctCode(), "RTVA");
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM " + generateur.NomTableTmp() + " ORDER BY CPT_CODE", "DB_TEMP"),
            (std::vector<std::string>{"44551", "44582"}));
  f.close();
}

TEST_F(FenetreAssistantTVA, TransfertDUnCodeAPlusieursValidites) {
  // One code kept under two validity dates at the same rate: its declared VAT (1 000 at 20 %) is read and
  // booked once.
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_COLLECTEE) VALUES (\"V20\", 20, "
      "DATESERIAL(2013, 12, 31), \"44571\")");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_COLLECTEE) VALUES (\"V20\", 20, "
      "DATESERIAL(2099, 12, 31), \"44571\")");
  const int code = Declaration(FAnnee, FMois, {{"01", {1000, 200}}});
  const std::string ligne = Lignes(Format("SELECT LCT_CODE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d", code)).front();
  Sql("INSERT INTO SAISIE_HT (LCT_CODE, TVA_CODE, SH_TAUX, SH_MT_CALC) VALUES (" + ligne + ", \"V20\", 20, 1000)");
  TFormAssistantTVA f;
  f.show();
  ASSERT_NE(f.LigneCourante(), nullptr);
  TComptesTransfertTVA comptes{"44551", "44567", "44582", "44583", "447", "", "4458A", "4458I", "658", "758", "OD"};
  TGenererEcritureAssistant generateur;
  EXPECT_EQ(PreparerTransfertEcritureTVA(*f.LigneCourante(), f.Infos(), comptes, generateur), 2);
  EXPECT_EQ(Lignes("SELECT CPT_CODE & \" \" & LE_DEB_ORG & \" \" & LE_CRE_ORG FROM " + generateur.NomTableTmp() +
                       " ORDER BY CPT_CODE",
                   "DB_TEMP"),
            (std::vector<std::string>{"44571 200.0 0.0", "758 0.0 200.0"}));
  f.close();
}

TEST_F(FenetreAssistantTVA, ModifierRouvreLaDeclarationStockee) {
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  const int code = Declaration(FAnnee, FMois, {{"08", {1000, 200}}, {"20", {0, 50}}});
  // The boxes holding an amount (the reopened return also stores the other boxes of its pages, at 0).
  const std::string requeteBoites =
      Format("SELECT LCT_REF & \" \" & LCT_HT & \" \" & LCT_TVA FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d AND (LCT_HT <> 0 OR "
             "LCT_TVA <> 0) ORDER BY LCT_REF",
             code);
  const std::vector<std::string> boites = Lignes(requeteBoites);
  TFormAssistantTVA f;
  f.show();
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 1);
  // Any window the reopening shows modally is noted and closed; the watch ends with the case.
  auto modales = std::make_shared<std::vector<std::string>>();
  auto veille = std::make_shared<bool>(true);
  test::QuandModal([modales, veille](QWidget* w) {
    if (!*veille) return;
    modales->push_back(dynamic_cast<TFormPrev*>(w) != nullptr ? std::string("pages") : w->metaObject()->className());
    w->close();
  });
  Selectionner(f, 0);
  f.MenuItemModifier->trigger();
  *veille = false;
  // Reopened as stored: no regeneration question, no credit computed again, the same boxes stored once more.
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{Format("Etes-vous sûr de vouloir modifier la déclaration de "
                                                                "%.2d/%d ?   ",
                                                                FMois, FAnnee)});
  // Its pages shown (no layout installed: on their plain layouts), then closed.
  EXPECT_EQ(*modales, std::vector<std::string>{"pages"});
  EXPECT_EQ(Lignes("SELECT CT_CODE FROM CERFA_TVA"), std::vector<std::string>{std::to_string(code)});
  EXPECT_EQ(Lignes(requeteBoites), boites);
  EXPECT_EQ(boites, (std::vector<std::string>{"08 1000.0 200.0", "20 0.0 50.0"}));
  EXPECT_EQ(f.ListeCERFAModifie, std::vector<std::string>{std::to_string(code)});
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 1);
  EXPECT_EQ(Cellule(f, 0, 3), "200");
  f.close();
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The question before modifying names the refund asked with the return; once answered Yes, a return imported
// from the portal whose split by VAT code failed is warned about before it is reopened.
TEST_F(FenetreAssistantTVA, ModifierUneDeclarationImporteeAvecRemboursement) {
  ParametreCabinet("CAB_LOG_SCRAP", "CABINET1");
  const int code = Declaration(FAnnee, FMois, {{"08", {1000, 200}}});
  Sql(Format("UPDATE CERFA_TVA SET CT_REMB = \"O\", CT_SCRAPING_TVA = TRUE WHERE CT_CODE = %d", code));
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  reponses->Reponses = {mrNo};
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  TFormAssistantTVA f;
  f.Autoriser = f.AutoriserCabinet = [](const std::string&) { return true; };
  f.show();
  ASSERT_TRUE(f.ScrapingTVAActif());
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 1);
  const std::string question = Format("Etes-vous sûr de vouloir modifier la déclaration de %.2d/%d ? \r\nAttention : "
                                      "\r\n- une demande de remboursement de TVA est associée à la déclaration ",
                                      FMois, FAnnee);
  f.MenuItemModifier->trigger();
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{question});
  EXPECT_TRUE(f.ListeCERFAModifie.empty());
  reponses->Messages.clear();
  auto veille = std::make_shared<bool>(true);
  test::QuandModal([veille](QWidget* w) {
    if (*veille) w->close();
  });
  f.MenuItemModifier->trigger();
  *veille = false;
  ASSERT_GE(reponses->Messages.size(), 2u);
  EXPECT_EQ(reponses->Messages[1], "Attention ! La répartition des montants par taux/code de TVA sur les lignes 01 à 3B n'a "
                                   "pas pu se ventiler automatiquement");
  EXPECT_EQ(f.ListeCERFAModifie, std::vector<std::string>{std::to_string(code)});
  f.ListeCERFAModifie.clear();
  f.close();
  KelMessageDlg::DefinirDialogue(nullptr);
}

// "&Aperçu..." and "Imprimer..." reopen the stored return only to show it: the preview without its filling
// window, then the print, whose PDF shows the boxes, and the "E" mark; the return is not stored again and not
// listed as changed.
TEST_F(FenetreAssistantTVA, ApercuEtImpressionSansStocker) {
  InstallerRessourcesQt();
  InstallerImpressionVREQt();
  InitialiserImprimantesUI();
  const std::string repEtat = ParametrageCommun().RepEtat;
  struct TRep {
    std::string R;
    ~TRep() { ParametrageCommun().RepEtat = R; }
  } rep{repEtat};
  ParametrageCommun().RepEtat = Chemin("etats");
  test::EcrirePageCA3(Chemin(Format("etats/%d/3310CA31.vre", FAnnee)));
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  const int code = Declaration(FAnnee, FMois, {{"A1", {4321, 0}}, {"08", {0, 865}}});
  const std::string lignes = "SELECT LCT_CODE, LCT_REF, LCT_HT, LCT_TVA FROM LIGNE_CERFA_TVA ORDER BY LCT_REF";
  const std::vector<std::string> stockees = Lignes(lignes);
  TFormAssistantTVA f;
  f.show();
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 1);
  Selectionner(f, 0);
  std::vector<std::string> vus;
  test::QuandModal([&vus](QWidget* w) {
    auto* apercu = dynamic_cast<TFormPrev*>(w);
    ASSERT_NE(apercu, nullptr) << w->metaObject()->className();
    vus.push_back(apercu->NomEtats.at(0) + (apercu->FenetreFDP ? "|remplissage" : "|lecture"));
    apercu->close();
  });
  f.MenuItemPrevisualiser->trigger();
  EXPECT_EQ(vus, std::vector<std::string>{Format("Déclaration de CA3 (1) de %.2d/%.4d - 3310CA31|lecture", FMois, FAnnee)});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA WHERE CT_EDITE = TRUE"), std::vector<std::string>{"0"});

  const std::string pdf = Chemin("declaration.pdf");
  ObtenirImprimantePDF(nullptr)->DefinirNomFichier(pdf);
  ObtenirImprimantePDF(nullptr)->DefinirMotDePasseUtilisateur("");
  FormChoixDateCerfaTVA->Previsualisation().ChoixAutoImpression() = TChoixUtilImpression{cuiPDF};
  Selectionner(f, 0);
  f.MenuItemImprimer->trigger();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string texte = test::TextePDF(pdf);
  EXPECT_NE(texte.find("4321"), std::string::npos) << texte;
  EXPECT_NE(texte.find("865"), std::string::npos) << texte;
  EXPECT_EQ(Lignes("SELECT CT_CODE, CT_EDITE FROM CERFA_TVA"), std::vector<std::string>{std::to_string(code) + "|True"});
  EXPECT_EQ(Lignes(lignes), stockees);
  EXPECT_TRUE(f.ListeCERFAModifie.empty());
  EXPECT_TRUE(reponses->Messages.empty()) << reponses->Messages.front();
  f.close();
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The assistant on a CA12 dossier with the firm's VAT settings open, on SQLite.
class AssistantAcompteStocke : public test::TDossierCA12Test {
protected:
  ~AssistantAcompteStocke() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    LibererCreerFiches();
  }
};

// "&Modifier" on a stored instalment: reopened as stored, its pages shown (on their plain layouts, none being
// installed), so what was typed on them (the amount, the credit, the payment date, its due day, the refund asked)
// is stored again unchanged, not computed anew from the last annual return; the pages' other boxes stay empty.
TEST_P(AssistantAcompteStocke, ModifierGardeCeQuiEtaitSaisi) {
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DOS_REG) VALUES (%d, 12, "
             "FALSE, FALSE, 0, \"ST\")",
             FAnnee - 1));
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"57\", 12345.67)",
             LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").front()));
  Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DOS_REG) VALUES (%d, 6, TRUE, "
             "FALSE, 0, \"ST\")",
             FAnnee));
  const int code = std::stoi(LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").front());
  for (const std::string& l : {std::string("\"3514_MONTANT\", 2400, \"\""), std::string("\"CREDIT\", 400, \"\""),
                               Format("\"DATE_SIGNATURE\", 0, \"15/07/%d\"", FAnnee), std::string("\"16\", 300, \"\""),
                               std::string("\"JOUR\", 0, \"21\"")})
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA, LCT_TEXTE) VALUES (%d, %s)", code, l));
  const std::string lignes = Format("SELECT LCT_REF, LCT_TVA, LCT_TEXTE FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d AND (LCT_TVA <> 0 "
                                    "OR LCT_HT <> 0 OR LCT_TEXTE <> \"\") ORDER BY LCT_REF",
                                    code);
  const std::vector<std::string> stockees = LignesRequete(lignes);
  ASSERT_EQ(stockees.size(), 5u);
  TFormAssistantTVA f;
  f.show();
  int ligne = -1;
  for (size_t i = 0; i < f.Lignes().size(); ++i)
    if (f.Lignes()[i].CtCode == code) ligne = static_cast<int>(i);
  ASSERT_GE(ligne, 0);
  f.DBGridCERFA_TVA->setFocus();
  f.DBGridCERFA_TVA->setCurrentCell(0, 0);
  for (int i = 0; i < ligne; ++i) QTest::keyClick(f.DBGridCERFA_TVA, Qt::Key_Down);
  std::vector<std::string> pages;
  test::QuandModal([&pages](QWidget* w) {
    auto* apercu = dynamic_cast<TFormPrev*>(w);
    ASSERT_NE(apercu, nullptr) << w->metaObject()->className();
    pages = apercu->NomEtats;
    apercu->close();
  });
  f.MenuItemModifier->trigger();
  EXPECT_EQ(pages, (std::vector<std::string>{Format("Avis d'acompte 3514 (1) de 06/%d", FAnnee), Format("Avis d'acompte 3514 (2) de 06/%d", FAnnee)}));
  EXPECT_EQ(reponses->Messages,
            std::vector<std::string>{Format("Etes-vous sûr de vouloir modifier l'acompte de %.2d/%d ?   ", 6, FAnnee)});
  EXPECT_EQ(LignesRequete(lignes), stockees);
  EXPECT_EQ(LignesRequete(Format("SELECT COUNT(*) FROM LIGNE_CERFA_TVA WHERE CT_CODE = %d AND LCT_REF = \"3519_DDRBST\"", code)),
            std::vector<std::string>{"1"});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE"), std::vector<std::string>{"1"});
  EXPECT_EQ(f.ListeCERFAModifie, std::vector<std::string>{std::to_string(code)});
  EXPECT_EQ(SemaphoreCompta().Compteur(Format("DECL_ACOMPTE_6/%d", FAnnee)), 0);
  f.close();
}

// "&Aperçu..." and "Imprimer..." on a stored instalment: its page shown as stored without its filling window,
// then printed (its boxes read back from the PDF) and marked printed; neither stores the instalment again nor
// counts it as changed.
TEST_P(AssistantAcompteStocke, ApercuEtImpressionSansStocker) {
  InstallerRessourcesQt();
  InstallerImpressionVREQt();
  InitialiserImprimantesUI();
  struct TRep {
    std::string R = ParametrageCommun().RepEtat;
    ~TRep() { ParametrageCommun().RepEtat = R; }
  } rep;
  ParametrageCommun().RepEtat = Chemin("etats");
  test::EcrirePage3514(Chemin(Format("etats/%d/3514A1.vre", FAnnee)));
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DOS_REG, CT_REMB) VALUES (%d, "
             "6, TRUE, FALSE, 0, \"ST\", \"O\")",
             FAnnee));
  const int code = std::stoi(LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").front());
  for (const std::string& l : {std::string("\"3514_MONTANT\", 2400, \"\""), std::string("\"CREDIT\", 400, \"\""),
                               Format("\"DATE_SIGNATURE\", 0, \"15/07/%d\"", FAnnee)})
    Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA, LCT_TEXTE) VALUES (%d, %s)", code, l));
  const std::string lignes = "SELECT LCT_CODE, LCT_REF, LCT_TVA, LCT_TEXTE FROM LIGNE_CERFA_TVA ORDER BY LCT_REF";
  const std::vector<std::string> stockees = LignesRequete(lignes);
  TFormAssistantTVA f;
  f.show();
  ASSERT_EQ(f.Lignes().size(), 1u);
  f.DBGridCERFA_TVA->setFocus();
  f.DBGridCERFA_TVA->setCurrentCell(0, 0);
  std::vector<std::string> vus;
  test::QuandModal([&vus](QWidget* w) {
    auto* apercu = dynamic_cast<TFormPrev*>(w);
    ASSERT_NE(apercu, nullptr) << w->metaObject()->className();
    vus.push_back(apercu->NomEtats.at(0) + (apercu->FenetreFDP ? "|remplissage" : "|lecture") + "|" +
                  CurrToStr(TRegroupTVA::TVA("3514_MONTANT")));
    apercu->close();
  });
  f.MenuItemPrevisualiser->trigger();
  EXPECT_EQ(vus, std::vector<std::string>{Format("Avis d'acompte 3514 (1) de 06/%d|lecture|2400", FAnnee)});
  EXPECT_EQ(LignesRequete("SELECT COUNT(*) FROM CERFA_TVA WHERE CT_EDITE = TRUE"), std::vector<std::string>{"0"});

  const std::string pdf = Chemin("acompte.pdf");
  ObtenirImprimantePDF(nullptr)->DefinirNomFichier(pdf);
  ObtenirImprimantePDF(nullptr)->DefinirMotDePasseUtilisateur("");
  f.ApercusAcompte().Previsualisation().ChoixAutoImpression() = TChoixUtilImpression{cuiPDF};
  f.DBGridCERFA_TVA->setCurrentCell(0, 0);
  f.MenuItemImprimer->trigger();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string texte = test::TextePDF(pdf);
  EXPECT_NE(texte.find("2400"), std::string::npos) << texte;
  EXPECT_NE(texte.find(Format("15/07/%d", FAnnee)), std::string::npos) << texte;
  // Marked printed; its refund mark, which a stored run sets again, left as it was.
  EXPECT_EQ(LignesRequete("SELECT CT_EDITE, CT_REMB FROM CERFA_TVA"), std::vector<std::string>{"True|O"});
  // Without outputs fixed beforehand, the document chooser asks, listing the pages; cancelled, nothing is printed.
  std::filesystem::remove(pdf);
  f.ApercusAcompte().Previsualisation().ChoixAutoImpression() = TChoixUtilImpression{};
  int documents = -1;
  test::QuandModal([&documents](QWidget* w) {
    auto* choix = dynamic_cast<TFormChoixEtats*>(w);
    ASSERT_NE(choix, nullptr) << w->metaObject()->className();
    documents = choix->CheckListBoxEtats->count();
    choix->Annuler();
  });
  f.DBGridCERFA_TVA->setCurrentCell(0, 0);
  f.MenuItemImprimer->trigger();
  EXPECT_EQ(documents, 2);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_EQ(LignesRequete(lignes), stockees);
  EXPECT_TRUE(f.ListeCERFAModifie.empty());
  EXPECT_TRUE(reponses->Messages.empty()) << reponses->Messages.front();
  EXPECT_EQ(SemaphoreCompta().Compteur(Format("DECL_ACOMPTE_6/%d", FAnnee)), 0);
  f.close();
}

// "Générer l'acompte..." from the menu of an annual dossier: the instalment window opens on every return ("Tout"),
// the June instalment typed and stored (its pages shown, then closed); the list back to "N et N+1" on its last
// row, the new instalment kept for the web copy.
TEST_P(AssistantAcompteStocke, GenererLAcompteDuMenu) {
  auto reponses = std::make_shared<test::TOperateurReponses>(mrNo);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DOS_REG) VALUES (%d, 12, "
             "FALSE, FALSE, 0, \"ST\")",
             FAnnee - 1));
  Sql(Format("INSERT INTO LIGNE_CERFA_TVA (CT_CODE, LCT_REF, LCT_TVA) VALUES (%s, \"57\", 12345.67)",
             LignesRequete("SELECT MAX(CT_CODE) FROM CERFA_TVA").front()));
  TFormAssistantTVA f;
  f.Autoriser = [](const std::string&) { return true; };
  f.show();
  ASSERT_NE(f.CBoutonListeGenerer->menu(), nullptr);
  ASSERT_TRUE(f.MenuItemGenererAcompte->isVisible());
  bool tout = false;
  std::vector<std::string> pages;
  auto veille = std::make_shared<bool>(true);
  test::QuandModal([&, veille](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixDateAcompteTVA*>(w);
    ASSERT_NE(choix, nullptr) << w->metaObject()->className();
    tout = f.RadioGroupExercice[2]->isChecked();
    choix->MaskEditDate->selectAll();
    QTest::keyClicks(choix->MaskEditDate, QString::fromStdString(Format("06%d", FAnnee)));
    // The pages shown, and any later window, closed.
    test::QuandModal([&pages, veille](QWidget* a) {
      if (auto* apercu = dynamic_cast<TFormPrev*>(a)) pages = apercu->NomEtats;
      if (*veille) a->close();
    });
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
    if (choix->isVisible()) QTest::mouseClick(choix->BitBtnAnnuler, Qt::LeftButton);
  });
  f.MenuItemGenererAcompte->trigger();
  *veille = false;
  EXPECT_TRUE(tout);
  EXPECT_EQ(pages.size(), 2u) << testing::PrintToString(reponses->Messages);
  const std::vector<std::string> acompte = LignesRequete("SELECT CT_CODE FROM CERFA_TVA WHERE CT_ACOMPTE = TRUE");
  ASSERT_EQ(acompte.size(), 1u) << testing::PrintToString(reponses->Messages);
  EXPECT_TRUE(f.RadioGroupExercice[0]->isChecked());
  ASSERT_GT(f.DBGridCERFA_TVA->rowCount(), 0);
  EXPECT_EQ(f.DBGridCERFA_TVA->currentRow(), f.DBGridCERFA_TVA->rowCount() - 1);
  EXPECT_EQ(f.LigneCourante()->CtCode, std::stoi(acompte.front()));
  EXPECT_EQ(f.ListeCERFAModifie, acompte);
  f.ListeCERFAModifie.clear();
  f.close();
}

INSTANTIATE_TEST_SUITE_P(SQLite, AssistantAcompteStocke, ::testing::Values(TMagasin::SQLite), NomMagasin);

TEST_F(FenetreAssistantTVA, SuppressionAvecSonEcriture) {
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  const int mois2 = FMois + 1 > 12 ? 1 : FMois + 1;
  const int annee2 = FMois + 1 > 12 ? FAnnee + 1 : FAnnee;
  const int declaration = Declaration(FAnnee, FMois, {{"08", {100, 20}}});
  Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DAA_ID) VALUES (%d, %d, "
             "TRUE, FALSE, 0, -1)",
             annee2, mois2));
  const std::string acompte = Lignes("SELECT MAX(CT_CODE) FROM CERFA_TVA").front();
  Sql(Format("INSERT INTO ENC_TVA (CT_CODE) VALUES (%d)", declaration));
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Divers\", 0)");
  Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (41, \"OD\", %d, %d, "
             "\"ORI_RTVA_DECL_%.2d/%.4d\")",
             FAnnee, FMois, FMois, FAnnee));
  Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (42, \"OD\", %d, %d, "
             "\"ORI_RTVA_ACOMPTE_%.2d/%.4d\")",
             annee2, mois2, mois2, annee2));
  TFormAssistantTVA f;
  f.show();
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 2);
  // The instalment, its entry kept.
  Selectionner(f, 1);
  reponses->Reponses = {mrYes, mrNo};
  f.MenuItemSupprimer->trigger();
  EXPECT_EQ(reponses->Messages, (std::vector<std::string>{Format("Etes-vous sûr de vouloir supprimer l'acompte de "
                                                                 "%.2d/%.4d ?",
                                                                 mois2, annee2),
                                                          "Voulez-vous supprimer l'écriture correspondante ?"}));
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE"), (std::vector<std::string>{"41", "42"}));
  // The return, its boxes, its receipts and its entry; no document linked, no question about it.
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 1);
  Selectionner(f, 0);
  reponses->Messages.clear();
  f.MenuItemSupprimer->trigger();
  EXPECT_EQ(reponses->Messages.size(), 2u);
  EXPECT_EQ(Lignes("SELECT CT_CODE FROM CERFA_TVA"), std::vector<std::string>{});
  EXPECT_EQ(Lignes("SELECT LCT_CODE FROM LIGNE_CERFA_TVA"), std::vector<std::string>{});
  EXPECT_EQ(Lignes("SELECT CT_CODE FROM ENC_TVA"), std::vector<std::string>{});
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE"), std::vector<std::string>{"42"});
  EXPECT_EQ(f.ListeCERFAModifie, (std::vector<std::string>{acompte, std::to_string(declaration)}));
  EXPECT_EQ(f.DBGridCERFA_TVA->rowCount(), 0);
  // Nothing left to delete.
  reponses->Messages.clear();
  f.MenuItemSupprimer->trigger();
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{"Aucune déclaration / Aucun acompte à supprimer !"});
  f.close();
  KelMessageDlg::DefinirDialogue(nullptr);
}

// The return's entry lies in the closed period: asked to go with its return, it stays, and the user is told why.
TEST_F(FenetreAssistantTVA, SuppressionDontLEcritureEstRefuseeLeDit) {
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  Declaration(FAnnee, FMois, {{"08", {100, 20}}});
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"Divers\", 4)");
  Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (41, \"OD\", %d, %d, "
             "\"ORI_RTVA_DECL_%.2d/%.4d\")",
             FAnnee, FMois, FMois, FAnnee));
  Sql("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG, LE_DEB_PIV, LE_CRE_PIV) "
      "VALUES (41, 1, \"445510\", \"TVA\", 0, 20, 0, 20)");
  Parametre("PAR_ED_DEF", Variant(EncodeDate(FAnnee, FMois, 28)));
  TFormAssistantTVA f;
  f.show();
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 1);
  Selectionner(f, 0);
  reponses->Messages.clear();
  reponses->Reponses = {mrYes, mrYes};
  f.MenuItemSupprimer->trigger();
  ASSERT_FALSE(reponses->Messages.empty());
  EXPECT_EQ(reponses->Messages.back(), "La date de l'écriture ne peut être inférieure à la date d'édition définitive !");
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE"), std::vector<std::string>{"41"});
  f.close();
  Parametre("PAR_ED_DEF", Variant(TDateTime(0)));
  KelMessageDlg::DefinirDialogue(nullptr);
}

TEST_F(FenetreAssistantTVA, RecuperationDesDeclarationsDuPortail) {
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA3_COL) VALUES (\"N\", 20, \"08\")");
  Rafraichir(Compta().TableTVA());
  {
    // Offered only to a firm with a service login.
    TFormAssistantTVA f;
    f.Autoriser = [](const std::string&) { return true; };
    f.show();
    EXPECT_TRUE(f.XPBitBtnRecuperation->isHidden());
    EXPECT_TRUE(f.DBGridCERFA_TVA->isColumnHidden(16));
    f.close();
  }
  ParametreCabinet("CAB_LOG_SCRAP", "CABINET1");
  TFormAssistantTVA f;
  f.AutoriserCabinet = [](const std::string& Code) { return Code != "CSTV"; };
  f.show();
  EXPECT_TRUE(f.XPBitBtnRecuperation->isHidden());
  f.close();
  f.Autoriser = f.AutoriserCabinet = [](const std::string&) { return true; };
  // Two months after the exercise's first one.
  const int mois1 = FMois % 12 + 1, annee1 = FMois == 12 ? FAnnee + 1 : FAnnee;
  const int mois2 = mois1 % 12 + 1, annee2 = mois1 == 12 ? annee1 + 1 : annee1;
  f.ObtenirJSONTva = [&] {
    return Format(R"([{"Type": "3310CA3", "DateDebut": "%.4d%.2d01", "Zones": {"01": "1000", "08": "1000\t200"}},)"
                  R"({"Type": "3310CA3", "DateDebut": "%.4d%.2d01", "Zones": {"01": "1000", "08": "900\t180"}}])",
                  annee1, mois1, annee2, mois2);
  };
  std::vector<std::string> resultat;
  f.AfficherResultatScraping = [&](const std::vector<std::string>& Lignes) { resultat = Lignes; };
  f.show();
  ASSERT_FALSE(f.XPBitBtnRecuperation->isHidden());
  EXPECT_FALSE(f.DBGridCERFA_TVA->isColumnHidden(16));
  QTest::mouseClick(f.XPBitBtnRecuperation, Qt::LeftButton);
  EXPECT_EQ(resultat.size(), 3u) << testing::PrintToString(resultat);
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 2);
  // The imported return split by code is checked; the one whose split failed carries the error mark.
  EXPECT_EQ(Image(f, 0, 16), "coche");
  EXPECT_EQ(Image(f, 1, 16), "erreur");
  EXPECT_FALSE(f.DBGridCERFA_TVA->item(1, 16)->icon().isNull());
  EXPECT_EQ(f.ListeCERFAModifie.size(), 2u);
  f.ListeCERFAModifie.clear();
  f.close();
}

// The portal import is a firm's service: offered on the collaborator's rights at firm level, whatever the
// dossier's own profile.
TEST_F(FenetreAssistantTVA, RecuperationSurLesDroitsDuCabinet) {
  ParametreCabinet("CAB_LOG_SCRAP", "CABINET1");
  Sql("INSERT INTO COLLABORATEUR (COL_CODE) VALUES ('ZOE')", "DB_C_COMMUN");
  if (Lignes("SELECT FONC_CODE FROM FONCTION WHERE FONC_CODE = 'CSTV'", "DB_C_COMMUN").empty())
    Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CSTV')", "DB_C_COMMUN");
  for (const auto& [dossier, profil] : {std::pair<std::string, std::string>{"", "ADMI"}, {CodeDossierEnCours(), "RIEN"}})
    Sql(Format("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) "
               "VALUES ('ZOE', '%s', '%s', '%s')",
               CodeCabinetEnCours(), dossier, profil),
        "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TDataModuleBDDCommun& commun = DataModuleBDDCommun();
  struct TRetour {
    TDataModuleBDDCommun& Commun;
    std::string Col = CodeCollaborateur();
    int32_t Nb = Commun.NbCollaborateurs();
    ~TRetour() {
      Commun.SetCollaborateur(Col);
      Commun.SetNbCollaborateurs(Nb);
    }
  } retour{commun};
  commun.SetCollaborateur("ZOE");
  commun.SetNbCollaborateurs(1);
  ASSERT_TRUE(AutoriserFonctionSansDossier("CSTV"));
  ASSERT_FALSE(AutoriserFonction("CSTV"));
  TFormAssistantTVA f;
  f.show();
  EXPECT_FALSE(f.XPBitBtnRecuperation->isHidden());
  EXPECT_FALSE(f.DBGridCERFA_TVA->isColumnHidden(16));
  f.close();
}

// A generation works on every return, then the list comes back to "N et N+1" on its last row, the same after
// a cancelled generation.
TEST_F(FenetreAssistantTVA, GenerationRevientAuFiltreNEtNPlus1) {
  // The month before the exercise: listed under "Tout" only.
  Declaration(FMois == 1 ? FAnnee - 1 : FAnnee, FMois == 1 ? 12 : FMois - 1, {{"08", {100, 20}}});
  const int mois = FMois % 12 + 1, annee = FMois == 12 ? FAnnee + 1 : FAnnee;
  const int plusTard = (FMois + 2) % 12 + 1, anneePlusTard = FMois + 3 > 12 ? FAnnee + 1 : FAnnee;
  Declaration(anneePlusTard, plusTard, {{"08", {300, 60}}});
  TFormAssistantTVA f;
  f.show();
  f.PublierDossierWeb = [](TDateTime) {};
  QTest::keyClick(f.RadioGroupExercice[2], Qt::Key_Space);
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 2);
  Selectionner(f, 0);
  bool toutPendant = false;
  test::QuandModal([&](QWidget* w) {
    toutPendant = f.RadioGroupExercice[2]->isChecked();
    QTest::mouseClick(qobject_cast<TFormChoixDateCerfaTVA*>(w)->BitBtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(f.CBoutonListeGenerer, Qt::LeftButton);
  EXPECT_TRUE(toutPendant);
  EXPECT_TRUE(f.RadioGroupExercice[0]->isChecked());
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 1);
  EXPECT_EQ(f.DBGridCERFA_TVA->currentRow(), 0);

  QTest::keyClick(f.RadioGroupExercice[2], Qt::Key_Space);
  Selectionner(f, 0);
  test::QuandModal([&](QWidget* w) {
    auto* choix = qobject_cast<TFormChoixDateCerfaTVA*>(w);
    ASSERT_NE(choix, nullptr);
    choix->MaskEditDate->selectAll();
    QTest::keyClicks(choix->MaskEditDate, QString::fromStdString(Format("%.2d%.4d", mois, annee)));
    QTest::keyClick(choix->CheckBoxGenerationDeclaNeant, Qt::Key_Space);
    QTest::mouseClick(choix->BitBtnOK, Qt::LeftButton);
    if (choix->isVisible()) QTest::mouseClick(choix->BitBtnAnnuler, Qt::LeftButton);
  });
  QTest::mouseClick(f.CBoutonListeGenerer, Qt::LeftButton);
  EXPECT_TRUE(f.RadioGroupExercice[0]->isChecked());
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 2) << testing::PrintToString(Messages);
  EXPECT_EQ(f.DBGridCERFA_TVA->currentRow(), 1);
  EXPECT_EQ(Cellule(f, 1, 0), Format("%.2d", plusTard));
  f.ListeCERFAModifie.clear();
  f.close();
}

TEST_F(FenetreAssistantTVA, EditionsDuMenuEdition) {
  const int mois = FMois % 12 + 1, annee = FMois == 12 ? FAnnee + 1 : FAnnee;
  Declaration(annee, mois, {{"08", {100, 20}}});
  TFormAssistantTVA f;
  f.show();
  ASSERT_NE(f.LigneCourante(), nullptr);
  // Each print's selection window ends at the selected return's month.
  std::vector<std::string> fins;
  const auto fermer = [&fins](QWidget* w) {
    if (auto* d = qobject_cast<TFormSelectEdRecapDecompteTVADecla*>(w)) fins.push_back(d->MaskEditFin->text().toStdString());
    if (auto* p = qobject_cast<TFormSelectEdPrepDeclaTVA*>(w)) fins.push_back(p->MaskEditFin->text().toStdString());
    if (auto* b = qobject_cast<TFormTVADetailCalculDecla*>(w)) fins.push_back(b->MaskEditMoisAnneeFin->text().toStdString());
    static_cast<QDialog*>(w)->done(mrCancel);
  };
  test::QuandModal(fermer);
  f.MenuItemDecompteTVAADeclarer->trigger();
  test::QuandModal(fermer);
  f.MenuItemPreparationTVA->trigger();
  test::QuandModal(fermer);
  f.MenuItemDetailCalculTVABrute->trigger();
  const std::string fin = Format("%.2d/%.4d", mois, annee);
  EXPECT_EQ(fins, (std::vector<std::string>{fin, fin, fin}));
  // The detail of the receipts: the return's month, the side left to the user.
  bool detail = false;
  test::QuandModal([&](QWidget* w) {
    auto* d = qobject_cast<TFormTVADetailEncais*>(w);
    ASSERT_NE(d, nullptr);
    detail = true;
    EXPECT_EQ(d->MaskEditMoisAnneeDeb->text().toStdString(), fin);
    EXPECT_EQ(d->MaskEditMoisAnneeFin->text().toStdString(), fin);
    EXPECT_TRUE(d->RadioDeductible->isEnabled());
    EXPECT_TRUE(d->RadioCollectee->isChecked());
    d->done(mrCancel);
  });
  f.MenuItemDetailEncaissements->trigger();
  EXPECT_TRUE(detail);
  // The control of the settlements without split: nothing to print here.
  Messages.clear();
  f.MenuItemEncaisSansVentilation->trigger();
  EXPECT_EQ(Messages, std::vector<std::string>{"Il n'y a aucune donnée à imprimer."});
  // The returns' recap of the list: in the preview; refused without a return to print.
  bool apercu = false;
  test::QuandModal([&apercu](QWidget* w) {
    apercu = true;
    static_cast<QDialog*>(w)->done(mrCancel);
  });
  // Printed from the first of two rows, the list comes back on its last row.
  Declaration(FAnnee, FMois, {{"08", {50, 10}}});
  f.RafraichirTablesTVA(true);
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 2);
  Selectionner(f, 0);
  f.MenuItemRecapDeclaration->trigger();
  EXPECT_TRUE(apercu);
  EXPECT_EQ(f.DBGridCERFA_TVA->currentRow(), 1);
  Sql("UPDATE CERFA_TVA SET CT_ACOMPTE = TRUE");
  f.RafraichirTablesTVA(true);
  Messages.clear();
  f.MenuItemRecapDeclaration->trigger();
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucune déclaration à éditer !"});
  f.close();
}

// The entries of the accounts kept inclusive of tax run from the exercise start to the next period to declare;
// the self-assessed VAT entries up to that period.
TEST_F(FenetreAssistantTVA, EcrituresJusquALaProchainePeriode) {
  Declaration(FAnnee, FMois, {{"08", {100, 20}}});
  const std::string prochaine = Format("%.2d/%.4d", FMois % 12 + 1, FMois == 12 ? FAnnee + 1 : FAnnee);
  TFormAssistantTVA f;
  f.show();
  std::vector<std::string> periodes;
  test::QuandModal([&periodes](QWidget* w) {
    auto* ttc = qobject_cast<TFormGenEcrCptTenusTTC*>(w);
    ASSERT_NE(ttc, nullptr);
    periodes = {ttc->MaskEditDateDeb->text().toStdString(), ttc->MaskEditDateFin->text().toStdString()};
    ttc->done(mrCancel);
  });
  f.MenuItemComptesTenusEnTTC->trigger();
  EXPECT_EQ(periodes, (std::vector<std::string>{Format("%.2d/%.4d", FMois, FAnnee), prochaine}));
  test::QuandModal([&periodes](QWidget* w) {
    auto* ic = qobject_cast<TFormTVAGenerationEcrIC*>(w);
    ASSERT_NE(ic, nullptr);
    periodes = {ic->MaskEditMoisAnneeFin->text().toStdString()};
    ic->done(mrCancel);
  });
  f.MenuItemEcritureIntraComm->trigger();
  EXPECT_EQ(periodes, std::vector<std::string>{prochaine});
  f.close();
}

// "&Paramètres..." and "Périmètre AU" open their windows modally, over the assistant.
TEST_F(FenetreAssistantTVA, ParametresEtPerimetre) {
  DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "A";
  TFormAssistantTVA f;
  f.ModeAccesClient = [] { return false; };
  f.show();
  std::vector<std::string> ouvertes;
  for (QPushButton* b : {f.BitBtnParametre, f.BitBtnPerimetreAU}) {
    ASSERT_FALSE(b->isHidden());
    test::QuandModal([&ouvertes](QWidget* w) {
      ouvertes.push_back(w->metaObject()->className());
      w->close();
    });
    QTest::mouseClick(b, Qt::LeftButton);
  }
  EXPECT_EQ(ouvertes, (std::vector<std::string>{"kel::TFormParamCompteTVA", "kel::TFormPerimetreAUTVA"}));
  f.close();
}

TEST_F(FenetreAssistantTVA, PerimetreAUDUnGroupeAssujettiUnique) {
  // Offered to the head of a single-taxable-person group, outside the web-client access.
  const struct {
    const char* TypeAU;
    bool AccesClient, Visible;
  } cas[] = {{"A", false, true}, {"A", true, false}, {"N", false, false}};
  for (const auto& c : cas) {
    DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = c.TypeAU;
    TFormAssistantTVA f;
    f.ModeAccesClient = [&c] { return c.AccesClient; };
    f.show();
    EXPECT_EQ(!f.BitBtnPerimetreAU->isHidden(), c.Visible) << c.TypeAU << c.AccesClient;
    f.close();
  }
}

// "Validation ecr..." with "CVAL" (and a validation window in the program), the extra-accounting item with "QGEN";
// both the instalment and the validation stop while another collaborator works in the dossier.
TEST_F(FenetreAssistantTVA, DroitsEtCollaborateursConnectes) {
  std::vector<TDateTime> validations;
  TFormAssistantTVA::AfficherValidationEcritures = [&validations](TDateTime Fin) { validations.push_back(Fin); };
  const struct {
    const char* Refuse;
    bool Validation, ExtraComptable;
  } cas[] = {{"", true, true}, {"CVAL", false, true}, {"QGEN", true, false}};
  for (const auto& c : cas) {
    TFormAssistantTVA f;
    f.Autoriser = [&c](const std::string& Code) { return Code != c.Refuse; };
    f.show();
    EXPECT_EQ(!f.XPBitBtnValEcr->isHidden(), c.Validation) << c.Refuse;
    EXPECT_EQ(f.MenuItemCreerExtraComptable->isEnabled(), c.ExtraComptable) << c.Refuse;
    f.close();
  }

  Sql(Format("INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE, UTI_MODULE, UTI_SOUS_MODULE) VALUES (\"PC2@paul¤1\", "
             "\"%s\", 0, \"\")",
             FormatDateTime("yyyy-mm-dd hh:nn:ss", Now())));
  DataModuleBDDCommun().EnregDossier().DOS_REG = "";
  TFormAssistantTVA f;
  f.Autoriser = [](const std::string&) { return true; };
  f.show();
  const std::string connectes = "Un ou plusieurs collaborateurs sont actuellement connectés sur ce dossier :\r\nPC2@paul¤1";
  Messages.clear();
  f.MenuItemGenererAcompteClick();
  f.XPBitBtnValEcrClick();
  EXPECT_EQ(Messages, (std::vector<std::string>{connectes, connectes}));
  EXPECT_TRUE(validations.empty());
  // Alone again: the instalment goes on to its own checks, the validation opens up to the next period's end.
  Sql("DELETE FROM UTILISATEUR WHERE UTI_CODE = \"PC2@paul¤1\"");
  Messages.clear();
  f.MenuItemGenererAcompteClick();
  EXPECT_EQ(Messages, std::vector<std::string>{"Impossible de générer, le régime du dossier n'est pas renseigné !"});
  QTest::mouseClick(f.XPBitBtnValEcr, Qt::LeftButton);
  ASSERT_EQ(validations.size(), 1u);
  int a = 0, m = 0, j = 0;
  DecodeDate(validations[0], a, m, j);
  EXPECT_EQ(j, static_cast<int>(KELDateHeure::NbJoursMois(m, a)));
  f.close();
  TFormAssistantTVA::AfficherValidationEcritures = nullptr;
}

// A dossier that has left its VAT group no longer files as a member: the group setting is cleared on showing.
TEST_F(FenetreAssistantTVA, GroupeQuitteRemisAZero) {
  const char type = DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE;
  for (const char c : {'R', 'M'}) {
    Sql("UPDATE PARAMETRE_COMPTA SET PAR_GROUPE_TVA = TRUE");
    Rafraichir(DataModuleBDDCompta().TablePARAMETRE());
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = c;
    TFormAssistantTVA f;
    f.show();
    EXPECT_EQ(Lignes("SELECT PAR_GROUPE_TVA FROM PARAMETRE_COMPTA"), std::vector<std::string>{c == 'R' ? "False" : "True"}) << c;
    f.close();
  }
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = type;
}

// The legend shows the kinds of rows the dossier can have, with the colour of their month and year cells;
// the flag columns show their images.
TEST_F(FenetreAssistantTVA, LegendeEtImagesDesColonnes) {
  const struct {
    const char* Regime;
    const char* TypeAU;
    bool Declaration, Acompte, Groupe, Unique;
    const char* TexteDeclaration;
    const char* TexteGroupe;
  } cas[] = {
      {"RM", "N", true, false, false, false, "Déclaration CA3, CA12...", "Déclaration CA3G"},
      {"ST", "N", true, true, false, false, "Déclaration CA3, CA12...", "Déclaration CA3G"},
      {"NI", "M", true, false, true, false, "Déclaration CA3 (3310-CA3 ou 3310-M-AU)", "Déclaration 3310-A (Taxes assimilées)"},
      {"NI", "A", true, false, true, true, "Déclaration CA3 (3310-CA3 ou 3310-M-AU)", "Déclaration 3310-A (Taxes assimilées)"},
  };
  for (const auto& c : cas) {
    DataModuleBDDCommun().EnregDossier().DOS_REG = c.Regime;
    DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = c.TypeAU;
    TFormAssistantTVA f;
    f.show();
    const std::string quoi = std::string(c.Regime) + c.TypeAU;
    EXPECT_EQ(!f.LabelDeclaration->isHidden(), c.Declaration) << quoi;
    EXPECT_EQ(!f.ShapeAcompte->isHidden(), c.Acompte) << quoi;
    EXPECT_EQ(!f.LabelAcompte->isHidden(), c.Acompte) << quoi;
    EXPECT_EQ(!f.LabelGroupe->isHidden(), c.Groupe) << quoi;
    EXPECT_EQ(!f.ShapeAssujettiUnique->isHidden(), c.Unique) << quoi;
    EXPECT_EQ(f.LabelDeclaration->text().toStdString(), c.TexteDeclaration) << quoi;
    EXPECT_EQ(f.LabelGroupe->text().toStdString(), c.TexteGroupe) << quoi;
    EXPECT_TRUE(f.LabelScraping->isHidden()) << quoi;
    f.close();
  }
  DataModuleBDDCommun().EnregDossier().DOS_REG = "RM";
  DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "N";

  // One row of each kind, listed by (instalment, kind); the first an edited, booked, filed return with a refund and a
  // document.
  Declaration(FAnnee, FMois, {{"08", {100, 20}}});
  Sql("UPDATE CERFA_TVA SET CT_EDITE = TRUE, CT_COMPTA = TRUE, CT_TRANSMIS = TRUE, CT_REMB = \"O\", CT_DAA_ID = 7");
  Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI, CT_DAA_ID) VALUES "
             "(%d, %d, TRUE, FALSE, 0, -1)",
             FAnnee, FMois));
  Declaration(FAnnee, FMois, {{"08", {100, 20}}}, 2);
  Declaration(FAnnee, FMois, {{"08", {100, 20}}}, 3);
  TFormAssistantTVA f;
  f.show();
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 4);
  const char* couleurs[] = {"JAUNE_VR", "ORANGE_VR", "BLEU_VR", "VERT_VR"};
  for (int r = 0; r < 4; ++r)
    for (int col : {0, 1})
      EXPECT_EQ(f.DBGridCERFA_TVA->item(r, col)->background().color(),
                CouleurQt(TGestionCouleur::StringToColorVR(couleurs[r])))
          << r << " " << col;
  for (int col : {9, 10, 11, 12}) {
    EXPECT_EQ(Image(f, 0, col), "coche") << col;
    EXPECT_EQ(Image(f, 1, col), "") << col;
  }
  EXPECT_EQ(Image(f, 0, 14), "document");
  EXPECT_EQ(Image(f, 1, 14), "");
  // The legend's squares carry the colours of the rows.
  for (const auto& [forme, nom] : std::vector<std::pair<QWidget*, const char*>>{{f.ShapeDeclaration, "JAUNE_VR"},
                                                                             {f.ShapeAcompte, "VERT_VR"},
                                                                             {f.ShapeGroupe, "ORANGE_VR"},
                                                                             {f.ShapeAssujettiUnique, "BLEU_VR"}})
    EXPECT_EQ(forme->property("couleur").toLongLong(), static_cast<qlonglong>(TGestionCouleur::StringToColorVR(nom)))
        << nom;
  f.close();
}

// The return's document: the button and the grid's items follow the store's availability and the selected
// row; a linked or pasted document is stored in CT_DAA_ID, the link removed after its question; each change
// reaches the web copy at closing.
TEST_F(FenetreAssistantTVA, DocumentDeLaDeclaration) {
  {
    TFormAssistantTVA f;
    f.show();
    EXPECT_FALSE(f.MenuItemGEDLierDocument->isVisible());
    EXPECT_FALSE(f.BoutonGED->isEnabled());
    f.close();
  }
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  DefinirServicesDocumentsGED(ged);
  struct TRetour {
    ~TRetour() {
      DefinirServicesDocumentsGED({});
      KELPressePapier::DefinirTexte("");
    }
  } retour;
  auto reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(reponses);
  {
    // Nothing to link to yet.
    TFormAssistantTVA f;
    f.show();
    EXPECT_FALSE(f.BoutonGED->isEnabled());
    f.close();
  }
  const int premiere = Declaration(FAnnee, FMois, {{"08", {100, 20}}});
  const int seconde = Declaration(FAnnee, FMois % 12 + 1, {{"08", {100, 20}}});
  TFormAssistantTVA f;
  f.show();
  ASSERT_EQ(f.DBGridCERFA_TVA->rowCount(), 2);
  EXPECT_TRUE(f.BoutonGED->isEnabled());
  Selectionner(f, 0);
  // Linking: the button asked for the row's criteria, then the new id stored on that row only.
  f.BoutonGED->PopupMenuGEDPopup();
  EXPECT_EQ(f.BoutonGED->Criteres, FormaterCriteresGED("DéclarationTVA", std::to_string(premiere)));
  f.BoutonGED->SurApresLierDoc(12);
  // (A return made without a document has none stored.)
  EXPECT_EQ(Lignes("SELECT CT_DAA_ID FROM CERFA_TVA ORDER BY CT_CODE"), (std::vector<std::string>{"12", ""}));
  EXPECT_EQ(Image(f, 0, 14), "document");
  EXPECT_EQ(f.BoutonGED->DaaId(), 12);
  // The grid's items as the button has them: open and unlink only for a linked row; another document may be
  // linked in its place.
  auto etats = [&f] {
    QMetaObject::invokeMethod(f.DBGridCERFA_TVA, "customContextMenuRequested", Q_ARG(QPoint, QPoint(1, 1)));
    f.PopupMenuDBGrid->hide();
    return std::vector<bool>{f.MenuItemGEDOuvrirDocument->isEnabled(), f.MenuItemGEDLierDocument->isEnabled(),
                             f.MenuItemGEDSupprimerLien->isEnabled(), f.MenuItemGEDCollerDocument->isEnabled()};
  };
  EXPECT_EQ(etats(), (std::vector<bool>{true, true, true, false}));
  Selectionner(f, 1);
  EXPECT_EQ(f.BoutonGED->DaaId(), -1);
  EXPECT_EQ(etats(), (std::vector<bool>{false, true, false, false}));
  // A document copied in the store, pasted on the second row.
  KELPressePapier::DefinirTexte("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML><ACTION>COPIER"
                                "<RETOUR>OK</RETOUR><DAA_ID>8</DAA_ID></ACTION>");
  EXPECT_EQ(etats(), (std::vector<bool>{false, true, false, true}));
  f.MenuItemGEDCollerDocument->trigger();
  EXPECT_EQ(Lignes("SELECT CT_DAA_ID FROM CERFA_TVA ORDER BY CT_CODE"), (std::vector<std::string>{"12", "8"}));
  // Removing the link: kept on No, cleared on Yes.
  EXPECT_EQ(etats(), (std::vector<bool>{true, true, true, true}));
  reponses->Reponses = {mrNo};
  f.MenuItemGEDSupprimerLien->trigger();
  EXPECT_EQ(reponses->Messages, std::vector<std::string>{"Etes-vous sûr de vouloir supprimer ce lien ?"});
  EXPECT_EQ(Lignes("SELECT CT_DAA_ID FROM CERFA_TVA ORDER BY CT_CODE"), (std::vector<std::string>{"12", "8"}));
  reponses->Reponses = {mrYes};
  f.MenuItemGEDSupprimerLien->trigger();
  EXPECT_EQ(Lignes("SELECT CT_DAA_ID FROM CERFA_TVA ORDER BY CT_CODE"), (std::vector<std::string>{"12", "-1"}));
  EXPECT_EQ(f.BoutonGED->DaaId(), -1);
  EXPECT_EQ(f.ListeCERFAModifie, (std::vector<std::string>{std::to_string(premiere), std::to_string(seconde),
                                                           std::to_string(seconde)}));
  f.ListeCERFAModifie.clear();
  f.close();
  KelMessageDlg::DefinirDialogue(nullptr);
}

}  // namespace
}  // namespace kel
