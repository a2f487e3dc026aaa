// The booklet generation screen's launches of other modules, offscreen on an open dossier with both booklet
// bases, the modules stood in for by a test double filling their record: the commands shown only for what is
// installed (and the rights), the tax-package filing and its period question, the preview's EDI controls, the
// revision dashboard, the member companies of a tax group and the coherence control.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

#include "booklet/SelectionsModele.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/qt/U_FormControles.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/U_LancementsChoixEnch.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "booklet/screen/qt/U_FormDetailChoixEnch.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractButton>
#include "booklet/screen/qt/tests/ApercuTest.h"
#include "booklet/screen/qt/tests/EcranChoixEnchTest.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/NomsProgrammes.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/Conversions.h"
#include "foundation/log/EGestion.h"
#include "reports/tests/U_ImpressionVREOutils.h"
#include "reports/ui/U_FormPrev.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

// What the modules were asked, as the double saw it.
struct TAppels {
  std::vector<TDepotEDITDFC> Depots;
  V Etat;  // during a filing: the model's save flag and the list's controls
  V Groupes, Controles;
  int Tableaux = 0, TableauxFermes = 0;
};

class LancementsChoixEnch : public TPlaquetteTest {
protected:
  LancementsChoixEnch() {
    if (!Ouvert()) return;
    TDataModuleBDDPlaq& p = DataModuleBDDPlaq();
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE, ETA_EDI, ETA_VRE) "
                                              "VALUES ('A', 'Actif', '*', '*', '*', '*', TRUE, 'actif.vre'), "
                                              "('B', 'Passif', '*', '*', '*', '*', FALSE, 'passif.vre')");
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('C2', 'Bilan')");
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQVR(), "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES "
                                              "(1, 1, 'C2', 'A'), (2, 2, 'C2', 'B')");
    // A firm's own state marked transmissible: never an EDI one.
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQPERS(), "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE, ETA_EDI, ETA_VRE) "
                                                "VALUES ('P', 'Perso', '*', '*', '*', '*', TRUE, 'perso.vre')");
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQPERS(), "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('MIEN', 'Le mien')");
    KELBdd::ExecuterSQL(p.DatabaseC_PLAQPERS(),
                        "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (1, 1, 'MIEN', 'P')");
    RafraichirPlaquette();
    for (const char* n : {"actif", "passif", "perso"})
      test::EcrireEtat(ParametrageCommun().RepEtat + "/" + n + ".vre", {{tbHautDePage, 40, n}});
  }
  ~LancementsChoixEnch() override {
    DefinirLancementsPlaquette({});
    DataModuleBDDCommun().SetModeAccesClient(false);
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // Every launch installed, each call written down in Appels.
  static void Installer(TAppels& Appels, TFormChoixEnch*& Ecran) {
    TServicesLancementsPlaquette s;
    s.AfficherEDITDFC = [&Appels, &Ecran](const TDepotEDITDFC& D) {
      Appels.Depots.push_back(D);
      if (Ecran != nullptr)
        Appels.Etat.push_back(std::string(Ecran->Modeles().SauvegardeDejaEffectue ? "sauvegarde faite" : "sauvegarde permise") +
                              "|" + (Ecran->Selection().Table().ControlsDisabled() ? "contrôles coupés" : "contrôles actifs"));
    };
    s.GestionSocietesMembres = [&Appels](const std::string& Dossier, int32_t Millesime, bool SeuleCVAE, TDateTime Fin) {
      Appels.Groupes.push_back(Dossier + "|" + std::to_string(Millesime) + "|" + (SeuleCVAE ? "CVAE" : "tout") + "|" + DateToStr(Fin));
    };
    s.TableauDeBordRevision = [&Appels] { ++Appels.Tableaux; };
    s.FermerTableauDeBordRevision = [&Appels] { ++Appels.TableauxFermes; };
    s.LancementControle = [&Appels](bool Affichage, bool Cases, TDateTime Date) {
      Appels.Controles.push_back(std::string(Affichage ? "affiché" : "caché") + "|" + (Cases ? "cases" : "sans cases") + "|" +
                                 std::to_string(Date));
    };
    DefinirLancementsPlaquette(std::move(s));
  }
  static void Droits(bool Accorder) { test::Droits({"CEDI", "RCTH"}, Accorder); }
  struct TDroitsAccordes {
    TDroitsAccordes() { Droits(true); }
    ~TDroitsAccordes() { Droits(false); }
  };
  // Two dossier models: "Premier" lists A, "Second" B.
  static void DeuxModeles() {
    Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', TRUE, FALSE), (2, 'Second', FALSE, FALSE)");
    AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 1, "SELECTION=A;Actif;-1;-1;0;;Vrai;;;Vrai");
    AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 2, "SELECTION=B;Passif;-1;-1;0;;Vrai;;;Vrai");
  }
  static V Grille(const TFormChoixEnch& F) { return test::CodesGrille(F); }
  static void Espace(TFormChoixEnch& F, const QString& Libelle) {
    const QList<QTreeWidgetItem*> l = F.TreeViewEnch->findItems(Libelle, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(l.isEmpty()) << Libelle.toStdString();
    F.TreeViewEnch->setCurrentItem(l.front());
    QTest::keyClick(F.TreeViewEnch, Qt::Key_Space);
  }
  static void ContinuerControles() { test::ContinuerControles(); }
  // "&Valider", Action acting in the preview.
  static void DansLApercu(TFormChoixEnch& F, std::function<void(TFormPrev&)> Action) {
    bool vu = false;
    test::DansLApercu([&F, &vu, Action] {
      ASSERT_NE(F.Apercu(), nullptr);
      vu = true;
      Action(*F.Apercu());
    });
    ContinuerControles();
    QTest::mouseClick(F.BitBtnValider, Qt::LeftButton);
    EXPECT_TRUE(vu);
  }
  // The preview's extra buttons 2, 4, 5 and 6 that show ("-" for a hidden one).
  static std::string Boutons(TFormPrev& P) {
    std::string b;
    for (int i : {2, 4, 5, 6}) b += (b.empty() ? "" : "|") + (P.BitBtnAvance(i)->isHidden() ? "-" : P.BitBtnAvance(i)->text().toStdString());
    return b;
  }
  static std::string Depot(const TDepotEDITDFC& D) {
    std::string e;
    for (const std::string& c : D.Etats) e += (e.empty() ? "" : ",") + c;
    return e + "|" + std::to_string(D.Millesime) + "|" + D.CtrlEDI + "|" + D.DepotProvisoire;
  }
};

// Nothing installed: no launch shows, whatever the rights; installed, the screen's two commands show with their
// rights only, the preview's EDI controls unless in company-access mode, "Révision" always, "Groupe..." only for
// the parent of an integrated tax group.
TEST_P(LancementsChoixEnch, CommandesMontreesSelonCeQuiEstInstalle) {
  struct Cas {
    const char* Nom;
    bool Installe, Droits, Mere;
    const char* Ecran;
    const char* Apercu;
    bool AccesClient = false;
  };
  for (const Cas& c : {Cas{"rien d'installé", false, true, true, "-|-", "-|-|-|-"},
                       Cas{"installé, sans droits", true, false, false, "-|-", "-|Ctrl. EDI modèle|Ctrl. EDI état|Révision"},
                       Cas{"installé, droits, société mère", true, true, true, "EDI-TDFC...|Ctrl cohérence...",
                           "Groupe...|Ctrl. EDI modèle|Ctrl. EDI état|Révision"},
                       Cas{"installé, accès client", true, false, true, "-|-", "Groupe...|-|-|Révision", true}}) {
    SCOPED_TRACE(c.Nom);
    TAppels appels;
    TFormChoixEnch* ecran = nullptr;
    DefinirLancementsPlaquette({});
    if (c.Installe) Installer(appels, ecran);
    if (c.Droits) Droits(true);
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = c.Mere ? 'M' : ' ';
    DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
    DataModuleBDDCommun().SetModeAccesClient(c.AccesClient);
    {
      TFormChoixEnch f;
      ecran = &f;
      f.Initialiser();
      f.show();
      const auto montre = [](QPushButton* B) { return B->isHidden() ? std::string("-") : B->text().toStdString(); };
      EXPECT_EQ(montre(f.BitBtnEDITDFC) + "|" + montre(f.BitBtnCtrlCoherence), c.Ecran);
      Espace(f, "Actif");
      std::string apercu;
      DansLApercu(f, [&](TFormPrev& P) { apercu = Boutons(P); });
      EXPECT_EQ(apercu, c.Apercu);
    }
    if (c.Droits) Droits(false);
    DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' ';
    DataModuleBDDCommun().SetModeAccesClient(false);
  }
  DefinirLancementsPlaquette({});
}

// "EDI-TDFC...": a period 1 that is not exactly the exercise asks first (No stops); the filing gets "BALANC" and
// every state of the dossier's models, the form year, while the model is saved once only and the list's controls
// are off; afterwards both come back and the model's own list is loaded again. An empty list gives no state.
TEST_P(LancementsChoixEnch, DepotEDITDFC) {
  const std::string question =
      "ATTENTION ! Les montants ne sont pas calculés pour l'exercice complet.\r\n\r\nLes dates de période ne "
      "correspondent pas aux dates d'exercice.\r\n\r\nVoulez-vous continuer ?";
  struct Cas {
    const char* Nom;
    bool Modeles;
    int DecalageDebut, DecalageFin, Reponse;
    V Questions;
    V Depots;
    V Grille;
  };
  TDroitsAccordes droits;
  for (const Cas& c : {Cas{"l'exercice", true, 0, 0, mrNo, {}, {"BALANC,A,B|%||"}, {"A"}},
                       Cas{"un jour plus tôt, non", true, 0, -1, mrNo, {question}, {}, {"A"}},
                       Cas{"un jour plus tard au début, oui", true, 1, 0, mrYes, {question}, {"BALANC,A,B|%||"}, {"A"}},
                       Cas{"liste vide", false, 0, 0, mrNo, {}, {"|%||"}, {}}}) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM INFOS_MODELE");
    Sql("DELETE FROM MODELE");
    if (c.Modeles) DeuxModeles();
    TAppels appels;
    TFormChoixEnch f;
    TFormChoixEnch* ecran = &f;
    Installer(appels, ecran);
    auto dialogue = test::RepondreAuxQuestions(c.Reponse);
    f.Initialiser();
    f.show();
    EXPECT_EQ(Grille(f), c.Grille);
    if (c.DecalageDebut != 0) f.MaskEditPerDeb[1]->setText(QString::fromStdString(DateToStr(DebutExercice() + c.DecalageDebut)));
    if (c.DecalageFin != 0) f.MaskEditPerFin[1]->setText(QString::fromStdString(DateToStr(FinExercice() + c.DecalageFin)));
    QTest::mouseClick(f.BitBtnEDITDFC, Qt::LeftButton);
    EXPECT_EQ(dialogue->Messages, c.Questions);
    V depots;
    for (const TDepotEDITDFC& d : appels.Depots) depots.push_back(Depot(d));
    V attendus = c.Depots;
    for (std::string& a : attendus) a.replace(a.find('%'), 1, f.EditMillesime->text().toStdString());
    EXPECT_EQ(depots, attendus);
    EXPECT_EQ(appels.Etat, V(attendus.size(), "sauvegarde faite|contrôles coupés"));
    EXPECT_FALSE(f.Modeles().SauvegardeDejaEffectue);
    EXPECT_FALSE(f.Selection().Table().ControlsDisabled());
    // The model's own list again; the empty dossier got its automatic model.
    EXPECT_EQ(Grille(f), c.Grille);
    EXPECT_EQ(Lignes("SELECT ETA_CODE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE", "DB_TEMP"), c.Grille);
    if (!c.Modeles) EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE"), V{"MODELE CREE AUTOMATIQUEMENT"});
  }

  // A filing that fails is said; the flags come back all the same.
  TFormChoixEnch f;
  TServicesLancementsPlaquette s;
  s.AfficherEDITDFC = [](const TDepotEDITDFC&) { throw EGestion("Dépôt refusé"); };
  DefinirLancementsPlaquette(std::move(s));
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  f.Initialiser();
  f.show();
  QTest::mouseClick(f.BitBtnEDITDFC, Qt::LeftButton);
  EXPECT_EQ(dialogue->Messages, V{"Dépôt refusé"});
  EXPECT_FALSE(f.Modeles().SauvegardeDejaEffectue);
  EXPECT_FALSE(f.Selection().Table().ControlsDisabled());
  DefinirLancementsPlaquette({});
}

// The preview's EDI controls: the model's delivered EDI states in the preview's order, the current state only when
// it is one (a firm's own state never is); the provisional end only when period 1 ends before the exercise.
// "Révision" tells the preview it runs within the revision and opens the dashboard; "Groupe..." hands over the
// dossier, the form year and the end of period 1, and is refused in company-access mode.
TEST_P(LancementsChoixEnch, BoutonsDeLApercu) {
  TAppels appels;
  TFormChoixEnch f;
  TFormChoixEnch* ecran = &f;
  Installer(appels, ecran);
  DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = 'M';
  DataModuleBDDCommun().EnregDossier().DOS_GRP_NON_INTEGRE_FISC = false;
  struct TRetour {
    ~TRetour() { DataModuleBDDCommun().EnregDossier().DOS_GRP_TYPE = ' '; }
  } retour;
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  f.Initialiser();
  f.show();
  for (const char* e : {"Passif", "Perso", "Actif"}) Espace(f, e);
  const std::string annee = f.EditMillesime->text().toStdString();
  const std::string veille = DateToStr(FinExercice() - 1);
  V vus;
  bool revision = false;
  std::string nomClient;
  DansLApercu(f, [&](TFormPrev& P) {
    vus.push_back(P.NomEtats[0] + "," + P.NomEtats[1] + "," + P.NomEtats[2]);
    QTest::mouseClick(P.BitBtnAvance(4), Qt::LeftButton);
    f.MaskEditPerFin[1]->setText(QString::fromStdString(veille));
    QTest::mouseClick(P.BitBtnAvance(4), Qt::LeftButton);
    for (int i : {1, 0, 2}) {
      P.SelectionnerEtat(i, true);
      QTest::mouseClick(P.BitBtnAvance(5), Qt::LeftButton);
    }
    EXPECT_FALSE(P.EstEnRevision);
    QTest::mouseClick(P.BitBtnAvance(6), Qt::LeftButton);
    revision = P.EstEnRevision;
    QTest::mouseClick(P.BitBtnAvance(2), Qt::LeftButton);
    DataModuleBDDCommun().SetModeAccesClient(true);
    nomClient = NomApplication();
    QTest::mouseClick(P.BitBtnAvance(2), Qt::LeftButton);
    DataModuleBDDCommun().SetModeAccesClient(false);
  });
  EXPECT_EQ(vus, V{"Passif,Perso,Actif"});
  V depots;
  for (const TDepotEDITDFC& d : appels.Depots) depots.push_back(Depot(d));
  EXPECT_EQ(depots, (V{"A|" + annee + "|M|", "A|" + annee + "|M|" + veille, "A|" + annee + "|E|" + veille}));
  // "Perso" and "Passif" are no EDI states.
  EXPECT_EQ(dialogue->Messages, (V{"Cet état n'est pas un état EDI !\r\nCe contrôle ne peut être effectué !",
                                   "Cet état n'est pas un état EDI !\r\nCe contrôle ne peut être effectué !",
                                   "Impossible d'utiliser la gestion des sociétés membres sur " + nomClient + "."}));
  EXPECT_TRUE(revision);
  EXPECT_EQ(appels.Tableaux, 1);
  // The preview closed ends the run: the dashboard goes with it.
  EXPECT_EQ(appels.TableauxFermes, 1);
  EXPECT_EQ(appels.Groupes, V{CodeDossierEnCours() + "|" + annee + "|tout|" + veille});
}

// A model with no EDI state: the model's control says so and opens nothing.
TEST_P(LancementsChoixEnch, ControleEDIDUnModeleSansEtatEDI) {
  TAppels appels;
  TFormChoixEnch f;
  TFormChoixEnch* ecran = &f;
  Installer(appels, ecran);
  auto dialogue = test::RepondreAuxQuestions(mrYes);
  f.Initialiser();
  f.show();
  Espace(f, "Perso");
  DansLApercu(f, [&](TFormPrev& P) { QTest::mouseClick(P.BitBtnAvance(4), Qt::LeftButton); });
  EXPECT_TRUE(appels.Depots.empty());
  EXPECT_EQ(dialogue->Messages, V{"Aucun état n'est transmissible en EDI !\r\nCe contrôle ne peut être effectué !"});
}

// "Ctrl cohérence...": an empty MODELE is saved as "MODELE CREE AUTOMATIQUEMENT" first; a changed model is
// rewritten when agreed; the control runs shown, without its boxes initialised and without cut-off date; the
// model is loaded again after it (a change not saved is gone).
TEST_P(LancementsChoixEnch, ControleDeCoherence) {
  TDroitsAccordes droits;
  TAppels appels;
  TFormChoixEnch* ecran = nullptr;
  Installer(appels, ecran);
  auto dialogue = test::RepondreAuxQuestions(mrNo);
  {
    TFormChoixEnch f;
    f.Initialiser();
    f.show();
    Espace(f, "Actif");
    QTest::mouseClick(f.BitBtnCtrlCoherence, Qt::LeftButton);
    EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE"), V{"MODELE CREE AUTOMATIQUEMENT"});
    EXPECT_EQ(Grille(f), V{"A"});
  }
  EXPECT_EQ(appels.Controles, V{"affiché|sans cases|0.000000"});
  EXPECT_TRUE(dialogue->Messages.empty());

  const std::string question = "Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?";
  for (int reponse : {mrNo, mrYes}) {
    SCOPED_TRACE(reponse);
    dialogue->Reponse = reponse;
    dialogue->Messages.clear();
    TFormChoixEnch f;
    f.Initialiser();
    f.show();
    ASSERT_EQ(Grille(f), V{"A"});
    Espace(f, "Passif");
    QTest::mouseClick(f.BitBtnCtrlCoherence, Qt::LeftButton);
    EXPECT_EQ(dialogue->Messages, V{question});
    EXPECT_EQ(Grille(f), reponse == mrYes ? (V{"A", "B"}) : V{"A"});
  }
  EXPECT_EQ(appels.Controles.size(), 3u);
}

// Each opening of the same screen: the cover page's and the summary's stamps emptied until a model gives some;
// the extra states' panel's width kept between 150 and 350 pixels, given back when the panel shows, and followed
// as the splitter moves.
TEST_P(LancementsChoixEnch, OuverturesDuMemeEcranEtPanneauDesEtatsSupplementaires) {
  DeuxModeles();
  TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES ('M', 'Mère', '*', '*', '*', '*')");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE, ETA_MAITRE, ETA_INDICE) VALUES "
                          "('S1', 'Supplément', '*', '*', '*', '*', 'M', 1)");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (3, 3, 'C2', 'M')");
  RafraichirPlaquette();
  TFormChoixEnch f;
  std::vector<int> largeurs;
  for (int l : {120, 400, 200}) {
    f.TreeViewSupp->resize(l, 100);
    f.Modeles().ListeTamponSommaire = {"#NA", "#NS"};
    f.Initialiser();
    largeurs.push_back(f.SauvTailleEtatDetail());
    EXPECT_EQ(f.Modeles().ListeTamponSommaire, (V{"", ""}));
  }
  EXPECT_EQ(largeurs, (std::vector<int>{150, 350, 200}));
  f.show();
  QApplication::processEvents();
  const QList<QTreeWidgetItem*> supp = f.TreeViewEnch->findItems("Etats supplémentaires", Qt::MatchExactly | Qt::MatchRecursive);
  ASSERT_FALSE(supp.isEmpty());
  f.TreeViewEnch->setCurrentItem(supp.front());
  ASSERT_TRUE(f.TreeViewSupp->isVisible());
  EXPECT_EQ(f.SplitterEtatDetail->sizes().at(1), 200);
  const auto deplacer = [&](int Largeur) {
    const int total = f.SplitterEtatDetail->sizes().at(0) + f.SplitterEtatDetail->sizes().at(1);
    f.SplitterEtatDetail->setSizes({total - Largeur, Largeur});
    emit f.SplitterEtatDetail->splitterMoved(total - Largeur, 1);
    return f.SauvTailleEtatDetail();
  };
  EXPECT_EQ(deplacer(260), 260);
  EXPECT_EQ(deplacer(400), 350);
}

// The options of an opening: the advanced window's firm name as the firm's setting (a model's line still wins)
// and its money display on its first choice; the dossier's mission over the model's.
TEST_P(LancementsChoixEnch, OptionsDeLOuverture) {
  Sql("INSERT INTO MISSION (MIS_CODE, MIS_LIB) VALUES ('M1', 'Présentation'), ('M2', 'Examen')", "DB_C_COMPTA");
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (MIS_CODE) VALUES ('M2')");
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM CABINET_PARAMETRE WHERE CAB_CODE = " + L(CodeCabinetEnCours()), "DB_C_COMPTA"), V{"1"});
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', TRUE, FALSE)");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 1, "ComboBoxMission=Aucune mission");
  TFormChoixEnch f;
  V vus;
  for (const char* reglage : {"'True'", "NULL", "'Vrai'"}) {
    Sql(std::string("UPDATE CABINET_PARAMETRE SET CAB_AFF_RS = ") + reglage, "DB_C_COMPTA");
    if (std::string(reglage) == "'Vrai'") AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 1, "CheckBoxRSCabinet=FALSE");
    f.FormDetailChoixEnch->RadioGroupCts->button(1)->setChecked(true);
    f.Initialiser();
    vus.push_back(std::string(f.FormDetailChoixEnch->CheckBoxRSCabinet->isChecked() ? "raison sociale" : "sans") + "|" +
                  std::to_string(f.FormDetailChoixEnch->RadioGroupCts->checkedId()) + "|" +
                  f.ComboBoxMission->currentText().toStdString());
  }
  EXPECT_EQ(vus, (V{"raison sociale|0|Examen", "sans|0|Examen", "sans|0|Examen"}));
  // Opened again: no comment, the focus on the chain tree.
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.EditMillesime->setFocus();
  f.MemoCommentaire->setPlainText("Ancien");
  f.Initialiser();
  EXPECT_TRUE(f.TreeViewEnch->hasFocus());
  EXPECT_TRUE(f.MemoCommentaire->toPlainText().isEmpty());
}

KEL_INSTANCIER_MAGASINS(LancementsChoixEnch);

}  // namespace
}  // namespace kel
