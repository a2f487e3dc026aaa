// The booklet generation screen offscreen on an open dossier with both booklet bases: the chain tree's keys
// and the list's buttons, the model box's save and load, the opening refused on an unbalanced dossier, and a
// run into the real preview window.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPdfWriter>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QStyle>
#include <QIcon>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <regex>
#include <fstream>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/engine/U_UtilsPlaquette.h"
#include "booklet/screen/U_GenerationChoixEnch.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include "booklet/qt/U_FormControles.h"
#include "booklet/screen/qt/tests/ApercuTest.h"
#include "booklet/screen/qt/tests/EcranChoixEnchTest.h"
#include "booklet/qt/U_FormVisuDetail.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "booklet/engine/U_GenerationED.h"
#include "entries/validation/ControleComptes.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/qt/UtilsEditeurQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "entries/validation/qt/F_ValidationEcritures.h"
#include <QMenuBar>
#include <QLabel>
#include "dossier/DroitsCollaborateur.h"
#include "dossier/DataModuleBDDCompta.h"
#include "accounting/analytic/qt/FrameSelectionSectionAna.h"
#include "accounting/Analytique.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "booklet/screen/qt/U_FormParamEnch.h"
#include "booklet/screen/qt/U_FormDetailChoixEnch.h"
#include "booklet/screen/qt/U_FormGestionModele.h"
#include "booklet/SelectionsModele.h"
#include "booklet/screen/U_ModelesChoixEnch.h"
#include <QLabel>
#include <QInputDialog>
#include <QListWidget>
#include "dossier/tests/DialogueReponsesTest.h"
#include <QMenu>
#include "reports/U_ChargerVRE.h"
#include "reports/U_Composants.h"
#include "reports/U_FormatVRE.h"
#include "reports/ui/U_FormPrev.h"
#include "reports/U_ChampsValeur.h"
#include "reports/ui/U_FenetreModification.h"
#include "ui/KELModal.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/MenuKELQt.h"
#include "ui/qt/menucompta/F_MenuCompta.h"
#include "data/U_KELTable.h"
#include <QApplication>
#include <QTimer>
#include <QWheelEvent>
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "reports/U_Tampons.h"
#include "reports/U_MoteurImpression.h"
#include "reports/qt/ImpressionVREQt.h"
#include "reports/ui/TImprimante.h"
#include "ui/qt/Selection.h"
#include "ui/qt/TFormErreurs.h"
#include "platformlink/U_Docora.h"
#include "platformlink/U_ServicesGED.h"
#include "reports/LiaisonExcel.h"
#include "ui/qt/GrilleTexte.h"
#include "booklet/screen/U_BibliothequeEnchainements.h"
#include "booklet/screen/qt/U_FormChoixEnch.h"
#include "dossier/admin/qt/F_Dossier.h"
#include "dossier/DataModuleBDDCommun.h"
#include "foundation/Conversions.h"
#include "foundation/KELRegistre.h"
#include "booklet/screen/U_ApercuPlaquette.h"
#include "foundation/log/EGestion.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class FormChoixEnch : public TPlaquetteTest {
protected:
  FormChoixEnch() {
    if (!Ouvert()) return;
    TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
    KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                            "('A', 'Actif', '*', '*', '*', '*'), ('B', 'Passif', '*', '*', '*', '*')");
    KELBdd::ExecuterSQL(vr, "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('C2', 'Bilan')");
    KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES "
                            "(1, 1, 'C2', 'A'), (2, 2, 'C2', 'B')");
    RafraichirPlaquette();
  }
  // The list's rows as the grid shows them.
  static V Grille(const TFormChoixEnch& F) { return test::CodesGrille(F); }
  static V Table() { return Lignes("SELECT ETA_CODE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE", "DB_TEMP"); }
  // The list's labels as the grid shows them.
  static V Libelles(const TFormChoixEnch& F) {
    V l;
    for (int r = 0; r < F.GridSelection->rowCount(); ++r) l.push_back(F.GridSelection->item(r, 1)->text().toStdString());
    return l;
  }
  // The first row's label changed in the table itself, as another window bound to it would.
  static void RenommerPremiereLigne(TKELTable& T, const std::string& Libelle) {
    T.First();
    T.Edit();
    T.FieldByName("TES_LIB").SetAsString(Libelle);
    T.Post();
  }
  static void Molette(QWidget* W) {
    const QPointF centre(W->width() / 2.0, W->height() / 2.0);
    QWheelEvent e(centre, W->mapToGlobal(centre), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(W, &e);
  }
  static QTreeWidgetItem* Noeud(TFormChoixEnch& F, const QString& Libelle) {
    const QList<QTreeWidgetItem*> l = F.TreeViewEnch->findItems(Libelle, Qt::MatchExactly | Qt::MatchRecursive);
    return l.isEmpty() ? nullptr : l.front();
  }
  static void Espace(TFormChoixEnch& F, const QString& Libelle) {
    F.TreeViewEnch->setCurrentItem(Noeud(F, Libelle));
    QTest::keyClick(F.TreeViewEnch, Qt::Key_Space);
  }
  ~FormChoixEnch() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // The questions answered with Reponse and kept there, not by the fixture's keeper of messages.
  static std::shared_ptr<test::TDialogueReponses> Repondre(int Reponse) { return test::RepondreAuxQuestions(Reponse); }
  // The waits opened while it lives, each noted as its work ends: "title / text", the bar's last position and
  // maximum, and the list's loading state while the work ran ("Patientez / Traitement en cours... 1/2 0").
  class TAttentesVues {
  public:
    explicit TAttentesVues(TFormChoixEnch& F) : FForm(F) {
      TAttente::DefinirFabrique([this](TAttente& A) { return std::make_unique<TVue>(A, *this); });
    }
    ~TAttentesVues() { TAttente::DefinirFabrique(nullptr); }
    TAttentesVues(const TAttentesVues&) = delete;
    TAttentesVues& operator=(const TAttentesVues&) = delete;
    V Vues;

  private:
    class TVue : public IFormAttente {
    public:
      TVue(TAttente& A, TAttentesVues& Vues) : FAttente(A), FVues(Vues) {}
      void AppliquerTitre(const std::string& T) override { FTitre = T; }
      void AppliquerTexte(const std::string& T) override { FTexte = T; }
      void AppliquerPosition(int P) override { FPosition = P; }
      void AppliquerValeurMax(int M) override { FMax = M; }
      void AppliquerBoutonAnnuler(bool) override {}
      void Rafraichir() override {}
      void ExecuterModal() override {
        const int etat = FVues.FForm.Selection().ChargementEtats;
        FErreur = FAttente.LancerTraitement(&FAttente);
        FVues.Vues.push_back(FTitre + " / " + FTexte + " " + std::to_string(FPosition) + "/" + std::to_string(FMax) +
                             " " + std::to_string(etat));
      }
      bool Annule() const override { return false; }
      bool Erreur() const override { return FErreur; }

    private:
      TAttente& FAttente;
      TAttentesVues& FVues;
      std::string FTitre, FTexte;
      int FPosition = 0, FMax = 0;
      bool FErreur = false;
    };
    TFormChoixEnch& FForm;
  };
  // The preview's modal run: Action acts in it, then the preview closes.
  static void DansLApercu(std::function<void()> Action) { test::DansLApercu(std::move(Action)); }
  // The preview's PDF output into the dossier's folder under Nom, without password.
  static std::string SortiePDF(const std::string& Nom) {
    InstallerImpressionVREQt();
    InitialiserImprimantesUI();
    const std::string pdf = RepDossierCompta() + "/" + Nom;
    ObtenirImprimantePDF(nullptr)->DefinirNomFichier(pdf);
    ObtenirImprimantePDF(nullptr)->DefinirMotDePasseUtilisateur("");
    return pdf;
  }
  // The state "A" printed over a one-band layout of its own.
  static void EtatActifImprimable();
  // The right "QPMC" of the models window's "Paramétrage", granted for the case's life.
  struct TDroitParametrage : test::TDroitsAccordes {
    TDroitParametrage() : test::TDroitsAccordes({"QPMC"}) {}
  };
  // The next models window: Avant acts in it, then "Paramétrage" opens the firm list, whose "&Modifier..." opens
  // the selection detail on its first model, where Detail acts before "&Fermer"; the list closed, Apres acts in
  // the models window, which is then cancelled if still open (a window that does not come fails the case).
  static void ParametrageDesModeles(std::function<void(TFormGestionModele&)> Avant,
                                    std::function<void(TFormDetailChoixEnch&)> Detail,
                                    std::function<void(TFormGestionModele&)> Apres) {
    test::QuandModal([Avant, Detail, Apres](QWidget* w) {
      auto* m = qobject_cast<TFormGestionModele*>(w);
      ASSERT_NE(m, nullptr) << w->metaObject()->className();
      test::QuandModal([Detail](QWidget* l) {
        auto* liste = qobject_cast<TFormListeModeleCabinet*>(l);
        ASSERT_NE(liste, nullptr) << l->metaObject()->className();
        test::QuandModal([Detail](QWidget* d) {
          auto* detail = qobject_cast<TFormDetailChoixEnch*>(d);
          ASSERT_NE(detail, nullptr) << d->metaObject()->className();
          Detail(*detail);
          QTest::mouseClick(detail->BitBtnFermer, Qt::LeftButton);
          if (detail->isVisible()) detail->reject();
        });
        QTest::mouseClick(liste->BtnModifier, Qt::LeftButton);
        QTest::mouseClick(liste->BtnFermer, Qt::LeftButton);
        if (liste->isVisible()) liste->reject();
      });
      Avant(*m);
      QTest::mouseClick(m->BtnParametrage, Qt::LeftButton);
      Apres(*m);
      if (m->isVisible()) m->reject();
    });
  }
  static void ContinuerControles(int Fois = 1) { test::ContinuerControles(Fois); }
};

TEST_P(FormChoixEnch, ArbreEtListeAuClavier) {
  // "Passif" is transmissible.
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE ETAT SET ETA_EDI = TRUE WHERE ETA_CODE = 'B'");
  RafraichirPlaquette();
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  ASSERT_EQ(f.TreeViewEnch->topLevelItemCount(), 1);
  QTreeWidgetItem* bilan = f.TreeViewEnch->topLevelItem(0);
  EXPECT_EQ(bilan->text(0).toStdString(), "Bilan");
  ASSERT_EQ(bilan->childCount(), 2);
  EXPECT_EQ(bilan->child(1)->text(0).toStdString(), "Passif");
  EXPECT_EQ(f.TreeViewEnch->toolTip().toStdString(),
            "Double clic/barre d'espacement pour (dé)sélectionner/Pour sélectionner plusieurs fois le même état utilisez le "
            "clic droit.");

  // Space on a state selects it, again deselects it; the node's image follows, and so does the icon drawn (the
  // style's own without the product's icons: a tick for a selected state, a page for a state, a folder for a chain).
  const auto icone = [](QTreeWidgetItem* N) { return N->icon(0).pixmap(16, 16).toImage(); };
  const auto standard = [&f](QStyle::StandardPixmap P) { return f.style()->standardIcon(P).pixmap(16, 16).toImage(); };
  ASSERT_NE(standard(QStyle::SP_DialogApplyButton), standard(QStyle::SP_FileIcon));
  EXPECT_EQ(icone(bilan), standard(QStyle::SP_DirIcon));
  EXPECT_EQ(icone(Noeud(f, "Actif")), standard(QStyle::SP_FileIcon));
  Espace(f, "Actif");
  EXPECT_EQ(Grille(f), V{"A"});
  EXPECT_EQ(TFormChoixEnch::ImageNoeud(Noeud(f, "Actif")), inSelectionne);
  EXPECT_EQ(icone(Noeud(f, "Actif")), standard(QStyle::SP_DialogApplyButton));
  Espace(f, "Actif");
  EXPECT_EQ(Grille(f), V{});
  EXPECT_NE(TFormChoixEnch::ImageNoeud(Noeud(f, "Actif")), inSelectionne);
  EXPECT_EQ(icone(Noeud(f, "Actif")), standard(QStyle::SP_FileIcon));

  // Space on the chain takes its states; "&Sélection" adds the current state once more. The transmissible
  // state's image: a network page in the tree, a ticked one once selected, and the page beside its row.
  ASSERT_NE(standard(QStyle::SP_DriveNetIcon), standard(QStyle::SP_FileIcon));
  EXPECT_EQ(icone(Noeud(f, "Passif")), standard(QStyle::SP_DriveNetIcon));
  Espace(f, "Bilan");
  EXPECT_EQ(Grille(f), (V{"A", "B"}));
  EXPECT_EQ(icone(Noeud(f, "Passif")), standard(QStyle::SP_DialogYesButton));
  EXPECT_TRUE(f.GridSelection->item(0, 0)->icon().isNull());
  EXPECT_EQ(f.GridSelection->item(1, 0)->icon().pixmap(16, 16).toImage(), standard(QStyle::SP_DriveNetIcon));
  f.TreeViewEnch->setCurrentItem(Noeud(f, "Actif"));
  QTest::mouseClick(f.BitBtnSelection, Qt::LeftButton);
  EXPECT_EQ(Grille(f), (V{"A", "B", "A"}));

  // Up on the last row, then "&Retirer" on the current one; the table follows the grid.
  f.GridSelection->selectRow(2);
  QTest::mouseClick(f.BitBtnMonter, Qt::LeftButton);
  EXPECT_EQ(Table(), (V{"A", "A", "B"}));
  EXPECT_EQ(Grille(f), Table());
  EXPECT_EQ(f.GridSelection->currentRow(), 1);
  f.GridSelection->selectRow(2);
  QTest::mouseClick(f.BitBtnRetirer, Qt::LeftButton);
  EXPECT_EQ(Grille(f), (V{"A", "A"}));
  EXPECT_NE(TFormChoixEnch::ImageNoeud(Noeud(f, "Passif")), inSelectionne);
  QTest::mouseClick(f.BitBtnDescendre, Qt::LeftButton);
  EXPECT_EQ(Table(), (V{"A", "A"}));

  // The list's keys: F5 up, F6 down, Del out; "Retirer tout" empties it.
  Espace(f, "Passif");
  EXPECT_EQ(Grille(f), (V{"A", "A", "B"}));
  f.GridSelection->setFocus();
  f.GridSelection->selectRow(2);
  QTest::keyClick(f.GridSelection, Qt::Key_F5);
  EXPECT_EQ(Table(), (V{"A", "B", "A"}));
  QTest::keyClick(f.GridSelection, Qt::Key_F6);
  EXPECT_EQ(Table(), (V{"A", "A", "B"}));
  QTest::keyClick(f.GridSelection, Qt::Key_Delete);
  EXPECT_EQ(Table(), (V{"A", "A"}));
  Espace(f, "Passif");
  QTest::mouseClick(f.BitBtnRetirerTout, Qt::LeftButton);
  EXPECT_EQ(Table(), V{});
  Espace(f, "Actif");
  f.TreeViewEnch->setCurrentItem(Noeud(f, "Actif"));
  QTest::mouseClick(f.BitBtnSelection, Qt::LeftButton);
  EXPECT_EQ(Grille(f), (V{"A", "A"}));

  // A double click on a selected state takes every row of it out.
  QTreeWidgetItem* actif = Noeud(f, "Actif");
  f.TreeViewEnch->scrollToItem(actif);
  const QPoint centre = f.TreeViewEnch->visualItemRect(actif).center();
  QTest::mouseClick(f.TreeViewEnch->viewport(), Qt::LeftButton, {}, centre);
  QTest::mouseDClick(f.TreeViewEnch->viewport(), Qt::LeftButton, {}, centre);
  EXPECT_EQ(Grille(f), V{});
}

TEST_P(FormChoixEnch, ModeleEnregistreEtRecharge) {
  auto dialogue = Repondre(mrYes);
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', FALSE, FALSE), "
      "(2, 'Second', FALSE, FALSE)");
  {
    TFormChoixEnch f;
    f.Initialiser();
    f.show();
    ASSERT_EQ(f.ComboModele->count(), 2);
    EXPECT_EQ(f.ComboModele->currentText().toStdString(), "Premier");
    EXPECT_TRUE(f.BitBtnEnregistrer->isEnabled());
    Espace(f, "Passif");
    f.CheckBoxSommaire->setChecked(true);
    QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);

    // Another model by the keyboard, then back: the saved list and option come again.
    f.ComboModele->setFocus();
    QTest::keyClick(f.ComboModele, Qt::Key_Down);
    EXPECT_EQ(f.Modeles().ModeleEnCours, 2);
    EXPECT_EQ(Grille(f), V{});
    f.CheckBoxSommaire->setChecked(false);
    QTest::keyClick(f.ComboModele, Qt::Key_Up);
    EXPECT_EQ(f.Modeles().ModeleEnCours, 1);
    EXPECT_EQ(Grille(f), V{"B"});
    EXPECT_TRUE(f.CheckBoxSommaire->isChecked());
    EXPECT_EQ(TFormChoixEnch::ImageNoeud(Noeud(f, "Passif")), inSelectionne);
  }
  // A new screen opens on the same model and list.
  TFormChoixEnch g;
  g.Initialiser();
  EXPECT_EQ(Grille(g), V{"B"});
  EXPECT_TRUE(g.CheckBoxSommaire->isChecked());
  EXPECT_EQ(dialogue->Messages, V{"Enregistrer le modèle intitulé \"Premier\" ?"});

  // A mission the firm no longer lists is the model's still: shown, run and saved again as it was.
  AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 2, "ComboBoxMission=Mission d'avant");
  g.show();
  g.ComboModele->setFocus();
  QTest::keyClick(g.ComboModele, Qt::Key_Down);
  ASSERT_EQ(g.Modeles().ModeleEnCours, 2);
  EXPECT_EQ(g.ComboBoxMission->currentText().toStdString(), "Mission d'avant");
  QTest::mouseClick(g.BitBtnEnregistrer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = 2 AND IM_INFO LIKE 'ComboBoxMission=%'"),
            V{"ComboBoxMission=Mission d'avant"});
  // An empty mission is none, the first entry, and adds no blank one.
  Sql("UPDATE INFOS_MODELE SET IM_INFO = 'ComboBoxMission=' WHERE MOD_CODE = 1 AND IM_INFO LIKE 'ComboBoxMission=%'");
  const int entrees = g.ComboBoxMission->count();
  g.ComboModele->setFocus();
  QTest::keyClick(g.ComboModele, Qt::Key_Up);
  ASSERT_EQ(g.Modeles().ModeleEnCours, 1);
  EXPECT_EQ(g.ComboBoxMission->currentIndex(), 0);
  EXPECT_EQ(g.ComboBoxMission->currentText().toStdString(), "Aucune mission");
  EXPECT_EQ(g.ComboBoxMission->count(), entrees);
}

// A model deleted behind the screen's back, then chosen in the box: its message, the model in use and its list
// kept, and the screen still reacting after, to an option as to the next model chosen.
TEST_P(FormChoixEnch, ModeleDisparuChoisiDansLaListe) {
  auto dialogue = Repondre(mrYes);
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', FALSE, FALSE), "
      "(2, 'Second', FALSE, FALSE)");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 1, "SELECTION=B;Passif;-1;-1;0;;Vrai;;;Vrai");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  ASSERT_EQ(f.ComboModele->count(), 2);
  ASSERT_EQ(f.Modeles().ModeleEnCours, 1);
  ASSERT_EQ(Grille(f), V{"B"});
  ASSERT_FALSE(f.Selection().ModeleModifie);

  Sql("DELETE FROM MODELE WHERE MOD_CODE = 2");
  f.ComboModele->setFocus();
  QTest::keyClick(f.ComboModele, Qt::Key_Down);
  EXPECT_EQ(dialogue->Messages, V{"Modèle non trouvé !"});
  EXPECT_EQ(f.Modeles().ModeleEnCours, 1);
  EXPECT_EQ(Grille(f), V{"B"});
  EXPECT_FALSE(f.Selection().ModeleModifie);

  // An option ticked after marks the model changed; the model chosen again loads and is unchanged.
  f.CheckBoxSommaire->setChecked(!f.CheckBoxSommaire->isChecked());
  EXPECT_TRUE(f.Selection().ModeleModifie);
  QTest::keyClick(f.ComboModele, Qt::Key_Up);
  EXPECT_EQ(f.Modeles().ModeleEnCours, 1);
  EXPECT_EQ(Grille(f), V{"B"});
  EXPECT_FALSE(f.Selection().ModeleModifie);
  EXPECT_EQ(dialogue->Messages, V{"Modèle non trouvé !"});
}

// A new model's label longer than its column holds is given back to be shortened, never stored cut.
TEST_P(FormChoixEnch, LibelleDeModeleTropLong) {
  auto dialogue = Repondre(mrNo);
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  const std::string long129 = std::string(120, 'e') + "éééééééé" + "x", long128 = long129.substr(0, long129.size() - 1);
  V boites;
  test::QuandModal([&](QWidget* w) {
    auto* b = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(b, nullptr) << w->metaObject()->className();
    test::QuandModal([&](QWidget* w2) {
      auto* b2 = qobject_cast<QInputDialog*>(w2);
      ASSERT_NE(b2, nullptr);
      boites.push_back(b2->textValue().toStdString());
      b2->setTextValue(QString::fromStdString(long128));
      b2->accept();
    });
    b->setTextValue(QString::fromStdString(long129));
    b->accept();
  });
  QTest::mouseClick(f.BitBtnNouveau, Qt::LeftButton);
  EXPECT_EQ(boites, V{long129});
  EXPECT_EQ(dialogue->Messages, V{"Le libellé du modèle ne peut dépasser 128 caractères (129 saisis) : veuillez le raccourcir."});
  EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE"), V{long128});
  EXPECT_EQ(f.ComboModele->currentText().toStdString(), long128);
}

// "&Nouveau..." and "&Enregistre..." with their questions: the save with no model says to make one; an empty
// list asks first; a blank label is refused and asked again; a save asks and No writes nothing. A firm model
// gives its label to the new one, which is the dossier's.
TEST_P(FormChoixEnch, NouveauEtEnregistre) {
  auto dialogue = Repondre(mrNo);
  const auto selections = [] {
    return Lignes("SELECT COUNT(*) FROM INFOS_MODELE WHERE IM_INFO LIKE 'SELECTION=%'");
  };
  {
    TFormChoixEnch f;
    f.Initialiser();
    f.show();
    EXPECT_EQ(f.ComboModele->count(), 0);
    QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
    EXPECT_EQ(dialogue->Messages,
              V{"Veuillez créer un nouveau modèle avant de l'enregistrer (Bouton \"Nouveau\")."});
    {
      test::TVeilleModale veille;
      QTest::mouseClick(f.BitBtnNouveau, Qt::LeftButton);
      EXPECT_FALSE(veille.Vue());
    }
    EXPECT_EQ(dialogue->Messages.back(), "Aucun état n'est sélectionné. Etes-vous sûr de vouloir continuer ?");
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE"), V{"0"});

    Espace(f, "Actif");
    dialogue->Messages.clear();
    V boites;
    test::QuandModal([&](QWidget* w) {
      auto* b = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(b, nullptr) << w->metaObject()->className();
      boites.push_back((b->windowTitle() + "|" + b->labelText() + "|" + b->textValue()).toStdString());
      test::QuandModal([&](QWidget* w2) {
        auto* b2 = qobject_cast<QInputDialog*>(w2);
        ASSERT_NE(b2, nullptr);
        boites.push_back(b2->textValue().toStdString());
        b2->setTextValue("Mon modèle");
        b2->accept();
      });
      b->setTextValue("   ");
      b->accept();
    });
    QTest::mouseClick(f.BitBtnNouveau, Qt::LeftButton);
    EXPECT_EQ(boites, (V{"Ajout de modèle|Libellé du nouveau modèle|", ""}));
    EXPECT_EQ(dialogue->Messages,
              V{"ATTENTION ! Vous devez saisir un libellé, dans le cas contraire veuillez faire \"Annuler\" !"});
    EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE"), V{"Mon modèle"});
    EXPECT_EQ(f.ComboModele->currentText().toStdString(), "Mon modèle");
    EXPECT_EQ(selections(), V{"1"});

    Espace(f, "Passif");
    dialogue->Messages.clear();
    QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
    EXPECT_EQ(dialogue->Messages, V{"Enregistrer le modèle intitulé \"Mon modèle\" ?"});
    EXPECT_EQ(selections(), V{"1"});
    dialogue->Reponse = mrYes;
    QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
    EXPECT_EQ(selections(), V{"2"});
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM MODELE"), V{"1"});
  }

  // The dossier on a firm model: its list is fixed; "&Nouveau..." proposes its label and makes a dossier model.
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_NAF, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_DEFAUT, MOD_DER) "
      "VALUES (7, 'Cabinet', '*', '*', 'T', 'T', 'T', 'T', FALSE, FALSE)",
      "DB_C_COMPTA");
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_MOD_CAB) VALUES ('7')");
  TFormChoixEnch g;
  g.Initialiser();
  g.show();
  ASSERT_FALSE(g.Modeles().ModeleDossier());
  EXPECT_FALSE(g.BitBtnRetirer->isEnabled());
  std::string propose;
  test::QuandModal([&](QWidget* w) {
    auto* b = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(b, nullptr);
    propose = b->textValue().toStdString();
    b->setTextValue("Copie du cabinet");
    b->accept();
  });
  QTest::mouseClick(g.BitBtnNouveau, Qt::LeftButton);
  EXPECT_EQ(propose, "Cabinet");
  EXPECT_TRUE(g.Modeles().ModeleDossier());
  EXPECT_TRUE(g.BitBtnRetirer->isEnabled());
  EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE ORDER BY MOD_CODE"), (V{"Mon modèle", "Copie du cabinet"}));
  EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE", "DB_C_COMPTA"), V{"Cabinet"});
}

// The tree's context menu: nothing but "&Sélection" without the rights; with them, the descriptions follow
// the node, and a firm's chain (only) opens its parameters, after which the tree shows the chain's new state
// and the list is kept.
TEST_P(FormChoixEnch, MenuDeLArbreEtParametrageDUnEnchainement) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('MIEN', 'Le mien')");
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(),
                      "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (1, 0, 'MIEN', 'B')");
  RafraichirPlaquette();
  struct TDroits {
    explicit TDroits(bool Accorder) { test::Droits({"QPPE", "TPED"}, Accorder); }
  };
  const auto visibles = [](TFormChoixEnch& F) {
    F.PreparerMenuArbre();
    V l;
    for (QAction* a : F.MenuArbre->actions())
      if (a->isVisible()) l.push_back(a->text().toStdString() + (a->isEnabled() ? "" : " (grisé)"));
    return l;
  };
  {
    TFormChoixEnch f;
    f.Initialiser();
    f.TreeViewEnch->setCurrentItem(Noeud(f, "Le mien"));
    EXPECT_EQ(visibles(f), V{"&Sélection"});
  }
  TDroits accordes(true);
  struct TRetrait {
    ~TRetrait() { TDroits(false); }
  } retrait;
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  ASSERT_EQ(f.TreeViewEnch->topLevelItemCount(), 2);
  EXPECT_EQ(f.TreeViewEnch->topLevelItem(0)->text(0).toStdString(), "Le mien");
  f.TreeViewEnch->setCurrentItem(Noeud(f, "Bilan"));
  EXPECT_EQ(visibles(f), (V{"&Sélection", "Editeur... (grisé)", "Description de l'enchainement...",
                            "Liste des états de l'enchainement..."}));
  f.TreeViewEnch->setCurrentItem(f.TreeViewEnch->topLevelItem(1)->child(0));
  EXPECT_EQ(visibles(f), (V{"&Sélection", "Editeur...", "Description de l'état...", "Liste des états de l'enchainement... (grisé)"}));
  // "Editeur..." on a state without layout, from the tree and from the list's menu.
  f.ActionEditeur->trigger();
  Espace(f, "Actif");
  EXPECT_TRUE(f.ActionEditeurListe->isVisible());
  EXPECT_EQ(f.ActionEditeurListe->text().toStdString(), "Actif [A]...");
  f.ActionEditeurListe->trigger();
  EXPECT_EQ(Messages, (V{"Etat non paramétré !", "Etat non paramétré !"}));
  Messages.clear();
  f.TreeViewEnch->setCurrentItem(Noeud(f, "Le mien"));
  EXPECT_EQ(visibles(f), (V{"&Sélection", "Editeur... (grisé)", "Description de l'enchainement...",
                            "Liste des états de l'enchainement...", "Paramétrage de l'enchaînement..."}));
  // In the parameters window: the delivered "A" added to the firm's chain.
  std::string ouvert;
  test::QuandModal([&](QWidget* w) {
    auto* p = qobject_cast<TFormParamEnch*>(w);
    ASSERT_NE(p, nullptr) << w->metaObject()->className();
    ouvert = p->EnchainementCourant();
    for (int i = 0; i < p->GridEtats->rowCount(); ++i)
      if (p->GridEtats->item(i, 0)->text() == "A") p->GridEtats->setCurrentCell(i, 0);
    QTest::mouseClick(p->BtnAjouterEtat, Qt::LeftButton);
    p->close();
  });
  f.ActionParamEnch->trigger();
  EXPECT_EQ(ouvert, "MIEN");
  QTreeWidgetItem* mien = Noeud(f, "Le mien");
  ASSERT_NE(mien, nullptr);
  ASSERT_EQ(mien->childCount(), 2);
  EXPECT_EQ(mien->child(1)->text(0).toStdString(), "Actif");
  // The list kept, and the new node shown selected as the state is.
  EXPECT_EQ(Grille(f), V{"A"});
  EXPECT_EQ(TFormChoixEnch::ImageNoeud(mien->child(1)), inSelectionne);
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// The options panel: the periods cascade, a bad date and an unknown grouping are refused on leaving, the
// options go into the model under their controls' names, and a firm model's lines are applied without its
// dates.
TEST_P(FormChoixEnch, PanneauDesOptions) {
  auto dialogue = Repondre(mrYes);
  std::filesystem::create_directories(ParametrageCommun().RepEtat + "/Sommaire");
  for (const char* n : {"Garde.vre", "Table.vre"}) std::ofstream(ParametrageCommun().RepEtat + "/Sommaire/" + n) << "x";
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', FALSE, FALSE)");
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES ('CA', 'Chiffre')");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.EditMillesime->text().toStdString(), MillesimeParDefaut(Now()));
  EXPECT_EQ(f.MaskEditPerDeb[1]->text().toStdString(), DateToStr(DebutExercice()));
  // No previous year kept: "Période 2" alone shows, unticked, and no period's dates but the first.
  EXPECT_TRUE(f.CheckBoxPeriode[2]->isVisible());
  EXPECT_FALSE(f.CheckBoxPeriode[2]->isChecked());
  for (int n = 2; n <= 5; ++n) {
    EXPECT_FALSE(f.MaskEditPerDeb[n]->isVisible()) << n;
    EXPECT_FALSE(f.MaskEditPerFin[n]->isVisible()) << n;
    if (n > 2) EXPECT_FALSE(f.CheckBoxPeriode[n]->isVisible()) << n;
  }
  EXPECT_TRUE(f.CheckBoxCentrGen->isChecked());
  // The cover page ticked on the first layout, the summary not.
  EXPECT_TRUE(f.CheckBoxSommaire->isChecked());
  EXPECT_EQ(f.ComboBoxSommaire->currentText().toStdString(), "Garde");
  EXPECT_FALSE(f.CheckBoxSommaire2->isChecked());
  EXPECT_FALSE(f.ComboBoxSommaire2->isEnabled());

  // Period 2 ticked takes the year before; unticking it takes period 3 too.
  f.CheckBoxPeriode[2]->setChecked(false);
  QTest::mouseClick(f.CheckBoxPeriode[2], Qt::LeftButton, {}, QPoint(6, f.CheckBoxPeriode[2]->height() / 2));
  ASSERT_TRUE(f.CheckBoxPeriode[2]->isChecked());
  EXPECT_EQ(f.MaskEditPerDeb[2]->text().toStdString(), DateToStr(IncMonth(DebutExercice(), -12)));
  EXPECT_TRUE(f.CheckBoxPeriode[3]->isVisible());
  f.CheckBoxPeriode[3]->setChecked(true);
  EXPECT_EQ(f.OptionsGeneration().NbPeriodes, 3);
  f.CheckBoxPeriode[2]->setChecked(false);
  EXPECT_FALSE(f.CheckBoxPeriode[3]->isChecked());
  EXPECT_FALSE(f.CheckBoxPeriode[3]->isVisible());
  EXPECT_TRUE(f.MaskEditPerDeb[2]->text().isEmpty());
  EXPECT_EQ(f.OptionsGeneration().NbPeriodes, 1);
  f.CheckBoxPeriode[2]->setChecked(true);

  // Leaving a bad date or an unknown grouping: said, and the focus stays.
  dialogue->Messages.clear();
  f.MaskEditPerFin[2]->setFocus();
  f.MaskEditPerFin[2]->selectAll();
  QTest::keyClicks(f.MaskEditPerFin[2], "31/13/2024");
  f.EditRegroup->setFocus();
  EXPECT_EQ(dialogue->Messages, V{"Date incorrecte !"});
  // The focus taken back to a bad date from another bad date: said once, the focus stays on the first.
  const QString debut2 = f.MaskEditPerDeb[2]->text();
  f.MaskEditPerDeb[2]->setText("31/02/2024");
  dialogue->Messages.clear();
  f.MaskEditPerDeb[2]->setFocus();
  EXPECT_EQ(dialogue->Messages, V{"Date incorrecte !"});
  EXPECT_TRUE(f.MaskEditPerFin[2]->hasFocus());
  f.MaskEditPerDeb[2]->setText(debut2);
  f.MaskEditPerFin[2]->setText(QString::fromStdString(DateToStr(IncMonth(FinExercice(), -12))));
  f.EditRegroup->setFocus();
  QTest::keyClicks(f.EditRegroup, "zz");
  f.TreeViewEnch->setFocus();
  ASSERT_EQ(dialogue->Messages.size(), 2u);
  EXPECT_EQ(dialogue->Messages.back(), "Le regroupement saisi n'existe pas !");
  f.EditRegroup->clear();
  QTest::keyClicks(f.EditRegroup, "ca");
  EXPECT_EQ(f.EditRegroup->text().toStdString(), "CA");
  f.TreeViewEnch->setFocus();
  EXPECT_EQ(dialogue->Messages.size(), 2u);

  // Saved under the controls' names, checks as TRUE / FALSE, layouts with their extension.
  QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
  const V lignes = Lignes("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = 1 ORDER BY IM_CODE");
  const auto contient = [&](const std::string& L) { return std::find(lignes.begin(), lignes.end(), L) != lignes.end(); };
  for (const std::string& l : {std::string("CheckBoxPeriode2=TRUE"), std::string("CheckBoxPeriode3=FALSE"),
                               "MaskEditPerDeb1=" + DateToStr(DebutExercice()), std::string("CheckBoxCentrGen=TRUE"),
                               std::string("CheckBoxSommaire=TRUE"), std::string("ComboBoxSommaire=Garde.vre"),
                               std::string("CheckBoxSommaire2=FALSE"), std::string("EditRegroup=CA"),
                               std::string("EditNbMois=12"), std::string("ComboBoxMission=Aucune mission")})
    EXPECT_TRUE(contient(l)) << l;
  ASSERT_FALSE(lignes.empty());
  EXPECT_EQ(lignes.front(), "MaskEditPerDeb1=" + DateToStr(DebutExercice()));

  // A firm model's lines: the summary on "TABLE.VRE" and no centralisation, its dates left aside.
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_NAF, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_DEFAUT, MOD_DER) "
      "VALUES (7, 'Cabinet', '*', '*', 'T', 'T', 'T', 'T', FALSE, FALSE)",
      "DB_C_COMPTA");
  for (const char* l : {"MaskEditPerDeb1=01/01/2000", "CheckBoxCentrGen=FALSE", "CheckBoxSommaire2=1", "ComboBoxSommaire2=TABLE.VRE"})
    AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 7, l);
  test::QuandModal([](QWidget* w) {
    auto* m = qobject_cast<TFormGestionModele*>(w);
    ASSERT_NE(m, nullptr);
    QTest::mouseClick(m->BtnSelectionner, Qt::LeftButton);
  });
  f.ActionModeleCabinet->trigger();
  ASSERT_EQ(f.Modeles().ModeleEnCours, 7);
  EXPECT_FALSE(f.CheckBoxCentrGen->isChecked());
  EXPECT_TRUE(f.CheckBoxSommaire2->isChecked());
  EXPECT_EQ(f.ComboBoxSommaire2->currentText().toStdString(), "Table");
  EXPECT_EQ(f.MaskEditPerDeb[1]->text().toStdString(), DateToStr(DebutExercice()));
}

// The screen's keys: Enter in the form-year box moves to the tree, elsewhere it runs "&Valider"; Ctrl+F8 asks
// the password (a wrong one is said and asked again, none unlocks without the installation's digest); Esc
// closes.
TEST_P(FormChoixEnch, ToucheEtModificationTotale) {
  auto dialogue = Repondre(mrOk);
  struct TRetour {
    ~TRetour() { TStockRegistre::SupprimerValeur(HKEY_LOCAL_MACHINE, CleReglagesPlaquette, "EmpreinteModificationTotale"); }
  } retour;
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  EXPECT_EQ(f.windowTitle().toStdString(), "Choix enchaînement");
  EXPECT_EQ(f.findChild<QLabel*>("LabelBibliotheque")->text().toStdString(), "Bibliothèque des enchaînements disponibles");
  f.EditMillesime->setFocus();
  QTest::keyClick(f.EditMillesime, Qt::Key_Return);
  EXPECT_TRUE(f.TreeViewEnch->hasFocus());
  EXPECT_TRUE(dialogue->Messages.empty());
  QTest::keyClick(f.TreeViewEnch, Qt::Key_Return);
  EXPECT_EQ(dialogue->Messages, V{"Aucun état sélectionné !"});
  // The screen takes Enter before its controls: on a focused button it runs "&Valider", not that button (which
  // would add or remove states unasked).
  for (QPushButton* b : {f.BitBtnSelection, f.BitBtnRetirerTout, f.BitBtnFermer}) {
    dialogue->Messages.clear();
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    EXPECT_EQ(dialogue->Messages, V{"Aucun état sélectionné !"}) << b->text().toStdString();
    EXPECT_EQ(f.GridSelection->rowCount(), 0) << b->text().toStdString();
    EXPECT_TRUE(f.isVisible()) << b->text().toStdString();
  }

  // The password box: what it asks, then a wrong password and a cancel.
  const auto repondre = [](const QString& MotDePasse, std::string& Vu) {
    test::QuandModal([MotDePasse, &Vu](QWidget* w) {
      auto* b = qobject_cast<QInputDialog*>(w);
      ASSERT_NE(b, nullptr) << w->metaObject()->className();
      Vu = (b->windowTitle() + "|" + b->labelText() + "|" + (b->textEchoMode() == QLineEdit::Password ? "masqué" : "clair"))
               .toStdString();
      if (MotDePasse.isEmpty()) {
        b->reject();
        return;
      }
      b->setTextValue(MotDePasse);
      b->accept();
    });
  };
  dialogue->Messages.clear();
  std::string vu, encore;
  test::QuandModal([&](QWidget* w) {
    auto* b = qobject_cast<QInputDialog*>(w);
    ASSERT_NE(b, nullptr) << w->metaObject()->className();
    vu = (b->windowTitle() + "|" + b->labelText() + "|" + (b->textEchoMode() == QLineEdit::Password ? "masqué" : "clair"))
             .toStdString();
    // Asked again after the warning: cancelled.
    repondre("", encore);
    b->setTextValue("Sécret");
    b->accept();
  });
  QTest::keyClick(f.TreeViewEnch, Qt::Key_F8, Qt::ControlModifier);
  EXPECT_EQ(vu, "Autorisation modification totale|Mot de passe :|masqué");
  EXPECT_EQ(encore, vu);
  EXPECT_EQ(dialogue->Messages, V{"Le mot de passe n'est pas correct"});
  EXPECT_EQ(f.windowTitle().toStdString(), "Choix enchaînement");

  // With the installation's digest: the right password turns the mode on, a second time off.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleReglagesPlaquette, "EmpreinteModificationTotale",
                      TModeModificationTotale::Empreinte("Sécret"));
  for (const char* titre : {"Choix enchaînement (*** MODIFICATION TOTALE AUTORISEE ***)", "Choix enchaînement"}) {
    repondre("Sécret", vu);
    QTest::keyClick(f.TreeViewEnch, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(f.windowTitle().toStdString(), titre);
  }
  EXPECT_FALSE(f.ModeModificationTotale().Actif());
  QTest::keyClick(f.TreeViewEnch, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
}

// "Liste": a firm model fitting the dossier by its type is taken in the models window and fixes the list; a
// cancelled choice brings the kind and model back, and a firm model that no longer fits gives way to the
// first dossier model, with the message.
TEST_P(FormChoixEnch, ListeDesModelesParType) {
  // The dossier's type for this case, given back after it.
  struct TType {
    std::string Avant = DataModuleBDDCommun().EnregDossier().PR_CODE;
    TType() { DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC"; }
    ~TType() { DataModuleBDDCommun().EnregDossier().PR_CODE = Avant; }
  } type;
  const std::string plan = "BIC";
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', FALSE, FALSE)");
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_NAF, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_DEFAUT, MOD_DER) "
      "VALUES (7, 'Cabinet', '*', " + L(plan + ";") + ", 'T', 'T', 'T', 'T', FALSE, FALSE)",
      "DB_C_COMPTA");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 7, "SELECTION=B;Passif;-1;-1;0;;Vrai;;;Vrai");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  ASSERT_EQ(f.Modeles().ModeleEnCours, 1);
  EXPECT_FALSE(f.LabelCabinet->isVisible());
  const auto choisir = [](bool Annuler, std::string& Titre, V& Liste) {
    test::QuandModal([Annuler, &Titre, &Liste](QWidget* w) {
      auto* m = qobject_cast<TFormGestionModele*>(w);
      ASSERT_NE(m, nullptr) << w->metaObject()->className();
      Titre = m->windowTitle().toStdString();
      Liste.clear();
      for (int r = 0; r < m->GridModeles->rowCount(); ++r) Liste.push_back(m->GridModeles->item(r, 0)->text().toStdString());
      QTest::mouseClick(Annuler ? m->BtnAnnuler : m->BtnSelectionner, Qt::LeftButton);
    });
  };
  std::string titre;
  V liste;
  choisir(false, titre, liste);
  f.ActionModeleCabinet->trigger();
  EXPECT_EQ(titre, "Modèles cabinet");
  EXPECT_EQ(liste, V{"Cabinet"});
  EXPECT_FALSE(f.Modeles().ModeleDossier());
  EXPECT_EQ(f.Modeles().ModeleEnCours, 7);
  EXPECT_EQ(Grille(f), V{"B"});
  EXPECT_TRUE(f.LabelCabinet->isVisible());
  EXPECT_FALSE(f.BitBtnRetirer->isEnabled());
  for (QWidget* w : std::initializer_list<QWidget*>{f.CheckBoxSommaire, f.ComboBoxSommaire, f.CheckBoxSommaire2, f.ComboBoxSommaire2})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

  // Cancelled: the firm model again.
  choisir(true, titre, liste);
  f.ActionModeleDossier->trigger();
  EXPECT_EQ(titre, "Modèles dossier");
  EXPECT_EQ(liste, V{"Premier"});
  EXPECT_FALSE(f.Modeles().ModeleDossier());
  EXPECT_EQ(f.Modeles().ModeleEnCours, 7);

  // The firm model no longer fits the dossier: the first dossier model, said.
  Sql("UPDATE MODELE SET PR_CODE = 'ZZZ;' WHERE MOD_CODE = 7", "DB_C_COMPTA");
  choisir(true, titre, liste);
  f.ActionModeleDossier->trigger();
  EXPECT_TRUE(f.Modeles().ModeleDossier());
  EXPECT_EQ(f.Modeles().ModeleEnCours, 1);
  EXPECT_EQ(Grille(f), V{});
  EXPECT_FALSE(f.LabelCabinet->isVisible());
  EXPECT_TRUE(f.CheckBoxSommaire->isEnabled());
  EXPECT_TRUE(f.CheckBoxSommaire2->isEnabled());
  EXPECT_EQ(f.ComboBoxSommaire2->isEnabled(), f.CheckBoxSommaire2->isChecked());
  EXPECT_EQ(Messages, V{"Le modèle cabinet \"Cabinet\" n'est plus compatible avec ce dossier. Le modèle affiché sera le "
                        "modèle dossier  \"Premier\""});
}

// A firm model kept up from the models window ("Paramétrage", then "&Modifier...") on a dossier none of the
// firm's models fits: "&Sélectionner" on the empty list takes no model, and the screen keeps its own list and
// options, not the lines of the firm model edited in between.
TEST_P(FormChoixEnch, ModeleCabinetEditeDepuisUneListeVide) {
  const TDroitParametrage droit;
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', FALSE, FALSE)");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 1, "SELECTION=A;Actif;4;-1;0;;Vrai;;;Faux");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 1, "RadioGroupLangue=1");
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_NAF, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_DEFAUT, MOD_DER) "
      "VALUES (7, 'Ailleurs', '*', 'ZZZ;', 'T', 'T', 'T', 'T', FALSE, FALSE)",
      "DB_C_COMPTA");
  for (const char* l : {"SELECTION=B;Passif;-1;-1;0;;Vrai;;;Vrai", "RadioGroupLangue=2", "CheckBoxRSCabinet=TRUE"})
    AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 7, l);
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  ASSERT_EQ(f.Modeles().ModeleEnCours, 1);
  ASSERT_EQ(Grille(f), V{"A"});
  const bool raisonSociale = f.FormDetailChoixEnch->RaisonSocialeCabinet();

  V vus;
  ParametrageDesModeles(
      [&](TFormGestionModele& m) {
        vus.push_back(std::to_string(m.GridModeles->rowCount()));
        vus.push_back(std::to_string(m.BtnParametrage->isVisible()) + std::to_string(m.BtnSelectionner->isEnabled()));
      },
      [&](TFormDetailChoixEnch& d) {
        vus.push_back(std::to_string(d.Grille->rowCount()) + (d.Grille->rowCount() > 0 ? d.Grille->item(0, 2)->text().toStdString() : ""));
      },
      [](TFormGestionModele& m) {
        // The space bar on the grid: the button is disabled on an empty list.
        m.GridModeles->setFocus();
        QTest::keyClick(m.GridModeles, Qt::Key_Space);
      });
  f.ActionModeleCabinet->trigger();
  EXPECT_EQ(vus, (V{"0", "10", "1Passif"}));
  EXPECT_EQ(Messages, V{"Aucun modèle n'a été créé !"});
  EXPECT_EQ(Grille(f), V{"A"});
  EXPECT_EQ(Lignes("SELECT ETA_CODE, TES_PAGE, TES_SOMMAIRE FROM TMP_ETATS_SEL", "DB_TEMP"), V{"A|4|False"});
  EXPECT_EQ(f.FormDetailChoixEnch->LangueChoisie(), 1);
  EXPECT_EQ(f.FormDetailChoixEnch->RaisonSocialeCabinet(), raisonSociale);
}

// A firm model kept up from the models window while the screen shows the firm kind (whose own list is fixed):
// in its selection detail a row is removed and an intercalary sheet moved up, and the model saved with them;
// the screen's list, its kind and its unchanged mark come back as they were.
TEST_P(FormChoixEnch, ModeleCabinetModifiableDepuisLesModeles) {
  const TDroitParametrage droit;
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', FALSE, FALSE)");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 1, "SELECTION=A;Actif;-1;-1;0;;Vrai;;;Vrai");
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_NAF, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_DEFAUT, MOD_DER) "
      "VALUES (7, 'Ailleurs', '*', 'ZZZ;', 'T', 'T', 'T', 'T', FALSE, FALSE)",
      "DB_C_COMPTA");
  for (const char* l : {"SELECTION=B;Passif;-1;-1;0;;Vrai;;;Vrai", "SELECTION=A;Actif;-1;-1;1;;Vrai;;;Vrai"})
    AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 7, l);
  auto dialogue = Repondre(mrYes);
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  ASSERT_EQ(f.Modeles().ModeleEnCours, 1);

  V vus;
  bool fige = true;
  int millesime = 0;
  ParametrageDesModeles([&](TFormGestionModele&) { fige = !f.Selection().ModeleDossier; },
                        [&](TFormDetailChoixEnch& d) {
                          millesime = d.Millesime;
                          QTest::mouseClick(d.BitBtnRetirer, Qt::LeftButton);
                          QTest::mouseClick(d.BitBtnIntercalaire, Qt::LeftButton);
                          QTest::mouseClick(d.BitBtnMonter, Qt::LeftButton);
                          for (int r = 0; r < d.Grille->rowCount(); ++r) vus.push_back(d.Grille->item(r, 2)->text().toStdString());
                        },
                        [](TFormGestionModele& m) { QTest::mouseClick(m.BtnAnnuler, Qt::LeftButton); });
  f.ActionModeleCabinet->trigger();
  EXPECT_TRUE(fige);
  EXPECT_EQ(millesime, f.EditMillesime->text().toInt());
  EXPECT_EQ(vus, (V{"Annexes", "Actif"}));
  EXPECT_EQ(dialogue->Messages, V{"Le modèle en cours a été modifié. Désirez-vous sauvegarder ces modifications ?"});
  EXPECT_EQ(Lignes("SELECT IM_INFO FROM INFOS_MODELE WHERE MOD_CODE = 7 ORDER BY IM_CODE", "DB_C_COMPTA"),
            (V{"SELECTION=#INTERCAL;Annexes;-1;0;1;;Vrai;;;Vrai", "SELECTION=A;Actif;-1;-1;2;;Vrai;;;Vrai"}));
  EXPECT_EQ(Grille(f), V{"A"});
  EXPECT_EQ(Table(), V{"A"});
  EXPECT_TRUE(f.Selection().ModeleDossier);
  EXPECT_FALSE(f.Selection().ModeleModifie);
}

// Another user in the dossier and a balance that does not match: the screen does not open.
TEST_P(FormChoixEnch, OuvertureRefuseeSurBalanceDesequilibree) {
  Sql("INSERT INTO UTILISATEUR (UTI_CODE, UTI_DATE_HEURE, UTI_MODULE) VALUES ('AUTRE@poste1', " +
      L(FormatDateTime("yyyy-mm-dd hh:nn:ss", Now())) + ", 0)");
  Sql("INSERT INTO BALANCE (CPT_CODE, CPT_CATEG, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1, BAL_DEB_N_REV, "
      "BAL_CRE_N_REV, BAL_DEB_NP1_REV, BAL_CRE_NP1_REV) VALUES ('601000', 'G', 100, 90, 0, 0, 0, 0, 0, 0)");
  TFormChoixEnch f;
  EXPECT_FALSE(f.AfficherFeuille());
  EXPECT_FALSE(f.isVisible());
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("n'est pas équilibrée"), std::string::npos) << Messages[0];
}

// Docked in the accounting menu's host area: no modal showing and no minimum size, the list's controls turned
// off and back on (by the call and by the mouse wheel over the list), the closing steps when the host lets it
// go; then a window of its own again, shown modally with its minimum size.
TEST_P(FormChoixEnch, AncreeDansLeMenuComptable) {
  TFormMenuCompta menu;
  menu.show();
  TFormChoixEnch f;
  {
    // Docked: filled and shown by the host, never modally. A child widget's modal loop is no modal window
    // the watch could see: it is ended here, so that the case fails rather than waits.
    test::TVeilleModale veille;
    bool boucleModale = false;
    QTimer garde;
    QObject::connect(&garde, &QTimer::timeout, [&] {
      if (!f.testAttribute(Qt::WA_ShowModal)) return;
      boucleModale = true;
      f.reject();
    });
    garde.start(10);
    int appels = 0;
    ASSERT_TRUE(AfficherFicheAncree(&f, nullptr, [&] {
      ++appels;
      return f.AfficherFeuille();
    }));
    QTest::qWait(50);
    EXPECT_EQ(appels, 1);
    EXPECT_FALSE(veille.Vue());
    EXPECT_FALSE(boucleModale);
  }
  EXPECT_TRUE(f.FenetreAncree());
  EXPECT_EQ(f.parentWidget(), menu.PanelHote);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(f.minimumSize(), QSize(0, 0));
  EXPECT_TRUE(f.KELMenuModulePlaq->isVisible());
  EXPECT_EQ(f.KELMenuModulePlaq->TitreModule().toStdString(), "Génération de la plaquette");
  Espace(f, "Actif");
  Espace(f, "Passif");
  ASSERT_EQ(Libelles(f), (V{"Actif", "Passif"}));

  // Controls off: what is bound to the table hears nothing of a change, and the list does not follow it.
  TKELTable& t = f.Selection().Table();
  TDataSource source;
  int changements = 0;
  source.OnDataChange = [&](TDataSource&) { ++changements; };
  source.SetDataSet(&t);
  f.QuitteChoixEnchAncree();
  EXPECT_TRUE(t.ControlsDisabled());
  RenommerPremiereLigne(t, "Actif du bilan");
  EXPECT_EQ(changements, 0);
  EXPECT_EQ(Libelles(f), (V{"Actif", "Passif"}));
  // Back on: the change is told, and it shows.
  f.EntrerFChoixEnchAncree();
  EXPECT_FALSE(t.ControlsDisabled());
  EXPECT_GT(changements, 0);
  EXPECT_EQ(Libelles(f), (V{"Actif du bilan", "Passif"}));
  // Already on, nothing is turned on twice: the table's own count of turnings-off is kept.
  t.DisableControls();
  t.DisableControls();
  f.EntrerFChoixEnchAncree();
  EXPECT_TRUE(t.ControlsDisabled());
  t.EnableControls();
  EXPECT_FALSE(t.ControlsDisabled());

  // The mouse wheel over the list turns them back on too.
  f.QuitteChoixEnchAncree();
  RenommerPremiereLigne(t, "Actif net");
  Molette(f.GridSelection->viewport());
  EXPECT_FALSE(t.ControlsDisabled());
  EXPECT_EQ(Libelles(f), (V{"Actif net", "Passif"}));

  // A selection table closed meanwhile is opened again.
  t.Close();
  f.EntrerFChoixEnchAncree();
  EXPECT_TRUE(t.Active());

  // The host lets the screen go: its closing steps run once (a dossier without models keeps the list as a new
  // one), and it is a window of its own again, shown modally with its minimum size.
  EXPECT_TRUE(Lignes("SELECT MOD_LIB FROM MODELE").empty());
  // Taken out as a window of its own and put back, it has not closed.
  DetacherFicheAncree();
  QTest::qWait(20);
  EXPECT_FALSE(f.isHidden());
  AncrerFiche();
  QTest::qWait(20);
  EXPECT_FALSE(f.isHidden());
  EXPECT_EQ(f.parentWidget(), menu.PanelHote);
  EXPECT_TRUE(Lignes("SELECT MOD_LIB FROM MODELE").empty());
  ASSERT_TRUE(FermerFicheAncree());
  QTest::qWait(20);
  EXPECT_FALSE(f.FenetreAncree());
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE"), V{"MODELE CREE AUTOMATIQUEMENT"});
  QSize taille;
  test::QuandModal([&](QWidget* w) {
    taille = w->minimumSize();
    w->close();
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_EQ(taille, QSize(950, 778));
  EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE"), V{"MODELE CREE AUTOMATIQUEMENT"});
}

// Let go by its host and destroyed before the event loop runs again, the docked screen still does its closing
// steps.
TEST_P(FormChoixEnch, AncreeFermeeEtDetruiteAussitot) {
  TFormMenuCompta menu;
  menu.show();
  {
    TFormChoixEnch f;
    ASSERT_TRUE(AfficherFicheAncree(&f, nullptr, [&] { return f.AfficherFeuille(); }));
    ASSERT_TRUE(FermerFicheAncree());
    EXPECT_TRUE(Lignes("SELECT MOD_LIB FROM MODELE").empty());
  }
  EXPECT_EQ(Lignes("SELECT MOD_LIB FROM MODELE"), V{"MODELE CREE AUTOMATIQUEMENT"});
}

// Not docked, the screen shows modally and cannot be made smaller than 950 by 778; the end of its filling
// leaves the list's controls on.
TEST_P(FormChoixEnch, FenetreIndependanteModale) {
  TFormChoixEnch f;
  QSize taille;
  bool controlesCoupes = true;
  bool bandeModule = true;
  test::QuandModal([&](QWidget* w) {
    taille = w->minimumSize();
    bandeModule = f.KELMenuModulePlaq->isVisible();
    controlesCoupes = f.Selection().Table().ControlsDisabled();
    w->resize(400, 300);
    EXPECT_GE(w->width(), 950);
    EXPECT_GE(w->height(), 778);
    w->close();
  });
  f.Selection().Table().DisableControls();
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_FALSE(f.FenetreAncree());
  EXPECT_EQ(taille, QSize(950, 778));
  EXPECT_FALSE(bandeModule);
  EXPECT_FALSE(controlesCoupes);
}

// The layouts' pictures are read again from their files when the screen opens and when it closes.
TEST_P(FormChoixEnch, ImagesDesEtatsRelues) {
  const std::string logo = ParametrageCommun().RepEtat + "/logo_ouverture.png";
  const auto peindre = [&](Qt::GlobalColor Couleur) {
    QImage i(2, 2, QImage::Format_RGB32);
    i.fill(Couleur);
    ASSERT_TRUE(i.save(QString::fromStdString(logo), "PNG"));
  };
  const auto couleur = [&] { return ListeImagesGlobale().LImages(logo).pixelColor(0, 0); };
  peindre(Qt::red);
  EXPECT_EQ(couleur(), QColor(Qt::red));
  peindre(Qt::blue);
  TFormChoixEnch f;
  QColor pendant;
  test::QuandModal([&](QWidget* w) {
    pendant = couleur();
    peindre(Qt::green);
    w->close();
  });
  EXPECT_TRUE(f.AfficherFeuille());
  EXPECT_EQ(pendant, QColor(Qt::blue));
  EXPECT_EQ(couleur(), QColor(Qt::green));
  ListeImagesGlobale().ToutSupprimer();
  std::filesystem::remove(logo);
}

// A one-band layout with its title; Pagine: also a turned label naming the publisher, the document-wide page
// number and a field marked for a repeated form.
void EcrireEtat(const std::string& Fichier, const std::string& Titre, bool Pagine = false) {
  TListeBandes bandes;
  auto* b = new TCBande;
  b->SetTypeBande(tbHautDePage);
  b->SetBounds({20, 20, 768, 60});
  bandes.Ajoute(b, true);
  TCLabel label;
  label.Caption = Titre;
  label.AutoSize = false;
  label.SetBounds({40, 20, Pagine ? 300 : 400, 40});
  b->ComposantsEnfants().Ajoute(&label);
  TCXLabel editeur;
  editeur.Caption = "Par #EDITEUR";
  editeur.AutoSize = false;
  editeur.SetBounds({320, 20, 500, 40});
  TCSysteme page;
  page.SetCode("PAGE(G)");
  page.TypeChamp = 0;
  page.SetBounds({600, 20, 700, 40});
  TCRubrique repete;
  repete.SetCode("CA#");
  repete.TypeChamp = 0;
  repete.SetBounds({40, 40, 100, 55});
  if (Pagine)
    for (TCComposant* c : std::initializer_list<TCComposant*>{&editeur, &page, &repete}) b->ComposantsEnfants().Ajoute(c);
  TEnregHeader h = TEnregHeader::Nouveau();
  h.DefinirTypeAcces(taNormal);
  h.DefinirOrientation(poPortrait);
  EnregistrerFeuilleVRE(Fichier, h, bandes, {});
  b->ComposantsEnfants().ToutEffacer();
  bandes.DetruireComposants();
}

void FormChoixEnch::EtatActifImprimable() {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE ETAT SET ETA_VRE = 'actif.vre' WHERE ETA_CODE = 'A'");
  RafraichirPlaquette();
  EcrireEtat(ParametrageCommun().RepEtat + "/actif.vre", "Bilan actif");
}

// "&Valider" runs the booklet into the real preview window, whose stamp event takes the document out of the
// print and puts it back; the page shown last is remembered.
TEST_P(FormChoixEnch, ValiderOuvreLApercu) {
  EtatActifImprimable();
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Bilan annuel', TRUE, FALSE)");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  V noms;
  std::vector<V> lignes;
  bool ouvert = false;
  const auto apercu = [&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    ouvert = true;
    noms = p->NomEtats;
    // Maximised, under the model's label.
    noms.push_back((p->windowState() & Qt::WindowMaximized) ? "maximisé" : "normal");
    noms.push_back(p->TitreEtat);
    const auto ligne = [] {
      return Lignes("SELECT TES_SELECT, TES_SOMMAIRE, TES_NB_PAGES, TAM_CODE FROM TMP_ETATS_SEL", "DB_TEMP");
    };
    p->ChoisirFiligrane("#NS");
    lignes.push_back(ligne());
    p->RetirerFiligranes();
    lignes.push_back(ligne());
  };
  DansLApercu(apercu);
  // The controls window comes first: "&Continuer".
  bool controles = false;
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormControles*>(w);
    ASSERT_NE(c, nullptr) << w->metaObject()->className();
    controles = true;
    QTest::mouseClick(c->BitBtnContinuer, Qt::LeftButton);
  });
  V attentes;
  {
    test::TTextesAttenteNotes notes(attentes);
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  }
  ASSERT_FALSE(attentes.empty());
  EXPECT_EQ(attentes.back(), "Patientez / Fermeture de la prévisualisation...");
  EXPECT_TRUE(controles);
  EXPECT_TRUE(ouvert);
  EXPECT_EQ(noms, (V{"Actif", "maximisé", "Bilan annuel"}));
  ASSERT_EQ(lignes.size(), 2u);
  // "#NS": out of the print and the summary with no page; no stamp: back, its pages counted again.
  EXPECT_EQ(lignes[0], V{"False|False|0|#NS"});
  EXPECT_EQ(lignes[1], V{"True|True|-1|"});
  EXPECT_EQ(f.Apercu(), nullptr);
  EXPECT_EQ(Lignes("SELECT PAR_DER_ETAT_PLAQ FROM PARAMETRE"), V{"Actif"});
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// A state whose comment the dossier has personalised: the preview reads it from the dossier's folder and offers
// "Original" on it alone ("Original..." and "Ctrl. état" hidden); refused, nothing changes; agreed, the
// dossier's copy goes, the comment is read from the statements folder again and the button hides.
TEST_P(FormChoixEnch, OriginalDuCommentaireDansLApercu) {
  EtatActifImprimable();
  const std::string dossier = RepDossierCompta(), etats = ParametrageCommun().RepEtat;
  for (const std::string& r : {dossier, etats}) std::ofstream(r + "/note.cmt") << r;
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  SqlTemp("UPDATE TMP_ETATS_SEL SET TES_CMT = 'note.cmt' WHERE ETA_CODE = 'A'");
  auto dialogue = Repondre(mrNo);
  V vus;
  DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    const auto etat = [&] {
      TImpressionVRE& e = *p->ListeImpressionVRE().Elements(0).IVRE;
      std::string b;
      for (int i : {1, 3, 8}) b += p->BitBtnAvance(i)->isHidden() ? "-" : p->BitBtnAvance(i)->text().toStdString();
      return b + "|" + (MemeRepertoire(e.Header().CheminCom(), dossier) ? "dossier" : e.Header().CheminCom()) + "|" +
             e.Header().FichierCom() + "|" + std::to_string(std::filesystem::exists(dossier + "/note.cmt"));
    };
    vus.push_back(etat());
    vus.push_back(p->BitBtnAvance(1)->toolTip().toStdString());
    QTest::mouseClick(p->BitBtnAvance(1), Qt::LeftButton);
    vus.push_back(etat());
    dialogue->Reponse = mrYes;
    QTest::mouseClick(p->BitBtnAvance(1), Qt::LeftButton);
    vus.push_back(etat());
  });
  ContinuerControles();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(vus, (V{"Original--|dossier|note.cmt|1", "Reprend le document d'origine en supprimant celui saisi au niveau dossier",
                    "Original--|dossier|note.cmt|1", "---|" + etats + "|note.cmt|0"}));
  EXPECT_EQ(dialogue->Messages,
            V(2, "Etes-vous sûr de vouloir reprendre le document d'origine en supprimant celui modifié au niveau dossier ?"));
  EXPECT_TRUE(std::filesystem::exists(etats + "/note.cmt"));
}

// "Actualiser" closes the preview and runs the booklet again, the new preview placed on the page shown last.
TEST_P(FormChoixEnch, ActualiserRelanceLaGeneration) {
  EtatActifImprimable();
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  V apercus;
  DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    QPushButton* b = p->BitBtnAvance(7);
    apercus.push_back(b->text().toStdString() + "|" + (b->isHidden() ? "caché" : "montré") + "|" +
                      (p->PositionnementAutomatique ? "placé" : "libre") + "|" + p->NomEtatParDefaut);
    if (apercus.size() == 1) QTest::mouseClick(b, Qt::LeftButton);
  });
  // Each of the two runs' controls window.
  ContinuerControles(2);
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(apercus, (V{"Actualiser|montré|libre|", "Actualiser|montré|placé|Actif"}));
  EXPECT_FALSE(f.Lancement().GenerationEnCours());
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// The preview's filling window after a run: a typed field of a grouping tied to an extra-accounting code is kept
// as the dossier's forced value when the window saves, an unchanged one is not, a grouping the run did not
// compute is said; in the total-modification mode the interactive fields open for typing as they are laid out.
TEST_P(FormChoixEnch, ValeursForceesDeLaFenetreDeSaisie) {
  Regroupement("CA", "-F[70...]", "EC_CA");
  EtatActifImprimable();
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  TFormModificationFDP& w = f.ModificationFDP().Feuille();
  TCRubrique tape, autre, absent;
  tape.SetCode("N;CA");
  tape.SetModifie(true);
  tape.NiveauTab = ntModif;
  autre.SetCode("N-1;CA");
  autre.NiveauTab = ntInter;
  absent.SetCode("N;ZZ");
  TCRubrique mauvais;
  mauvais.SetCode("N-x;CA");
  mauvais.SetModifie(true);
  for (TCRubrique* r : {&tape, &autre}) w.ListeRubriques().Ajoute(r);
  struct TVide {
    TFormModificationFDP& W;
    ~TVide() { W.ListeRubriques().ToutEffacer(); }
  } vide{w};
  V extra;
  DansLApercu([&] {
    ASSERT_NE(f.Apercu(), nullptr);
    EXPECT_EQ(f.Apercu()->FenetreFDP, &f.ModificationFDP());
    // What the window saved into the run's results, then its events.
    SqlTemp("INSERT INTO TMP_REGROUP (REG_CODE, EXTRA_COMPTABLE, N, [N-1]) VALUES ('CA', 'EC_CA', 999, 5)");
    w.SurFormShow();
    EXPECT_EQ(autre.NiveauTab, ntInter);
    w.SurRafraichissement(w);
    extra = Lignes("SELECT EC_CODE, EC_MOIS, EC_V0, EC_V1 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC_CA'");
    absent.SetModifie(true);
    w.ListeRubriques().Ajoute(&absent);
    w.SurRafraichissement(w);
    // A merge column "N-" without a digit: said as a bad number, the window goes on.
    w.ListeRubriques().ToutEffacer();
    w.ListeRubriques().Ajoute(&mauvais);
    w.SurRafraichissement(w);
  });
  ContinuerControles();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(extra, V{"EC_CA|0|999|"});
  EXPECT_EQ(Messages, (V{"Regroupement \"ZZ\" non calculé !", "'x' n'est pas une valeur entière correcte"}));

  // The total-modification mode opens the interactive fields when the window shows.
  KELRegistre::Ecrire(HKEY_LOCAL_MACHINE, CleReglagesPlaquette, "EmpreinteModificationTotale", TModeModificationTotale::Empreinte("s"));
  struct TEmpreinte {
    ~TEmpreinte() { TStockRegistre::SupprimerValeur(HKEY_LOCAL_MACHINE, CleReglagesPlaquette, "EmpreinteModificationTotale"); }
  } empreinte;
  test::QuandModal([](QWidget* w2) {
    auto* b = qobject_cast<QInputDialog*>(w2);
    ASSERT_NE(b, nullptr);
    b->setTextValue("s");
    b->accept();
  });
  f.ModificationTotale();
  ASSERT_TRUE(f.ModeModificationTotale().Actif());
  w.SurAffilierRubrique(w, autre);
  EXPECT_EQ(autre.NiveauTab, ntModif);
}

// The opening: the page the dossier remembers is offered again and, on Yes, the run's preview opens on it;
// the automatic launch runs the firm's last used model without the screen, or says there is none.
TEST_P(FormChoixEnch, DernierePageEtLancementAutomatique) {
  EtatActifImprimable();
  auto dialogue = Repondre(mrYes);
  V apercus;
  TFormChoixEnch* ecran = nullptr;
  DansLApercu([&] {
    TFormPrev* p = ecran->Apercu();
    ASSERT_NE(p, nullptr);
    apercus.push_back(std::string(p->PositionnementAutomatique ? "placé|" : "libre|") + p->NomEtatParDefaut);
  });
  {
    TFormChoixEnch f;
    ecran = &f;
    EXPECT_FALSE(f.AfficherFeuille(true));
    EXPECT_EQ(dialogue->Messages, V{"Il n'y a aucun modèle de plaquette en cours !"});
  }

  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_DER_ETAT_PLAQ) VALUES ('ACTIF')");
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', FALSE, FALSE)");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 1, "SELECTION=A;Actif;-1;-1;0;;Vrai;;;Vrai");
  {
    TFormChoixEnch f;
    ecran = &f;
    f.Initialiser();
    f.show();
    dialogue->Messages.clear();
    ContinuerControles();
    f.ProposerDernierePage();
    EXPECT_EQ(dialogue->Messages, V{"Voulez-vous revenir à la page :\r\n\r\nActif"});
    EXPECT_EQ(apercus, V{"placé|ACTIF"});
    EXPECT_FALSE(f.Lancement().PositionnementAutomatique);
    // A page the list does not hold is not offered.
    Sql("UPDATE PARAMETRE SET PAR_DER_ETAT_PLAQ = 'Passif'");
    dialogue->Messages.clear();
    f.ProposerDernierePage();
    EXPECT_TRUE(dialogue->Messages.empty());
  }

  // The firm's last used model, run at once.
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_NAF, PR_CODE, MOD_IMP, MOD_REG_FISC, MOD_GRP_TYPE, MOD_OGA, MOD_DEFAUT, MOD_DER) "
      "VALUES (7, 'Cabinet', '*', '*', 'T', 'T', 'T', 'T', FALSE, TRUE)",
      "DB_C_COMPTA");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_C_COMPTA"), 7, "SELECTION=A;Actif cabinet;-1;-1;0;;Vrai;;;Vrai");
  apercus.clear();
  dialogue->Messages.clear();
  TFormChoixEnch g;
  ecran = &g;
  ContinuerControles();
  EXPECT_TRUE(g.AfficherFeuille(true));
  EXPECT_FALSE(g.isVisible());
  EXPECT_EQ(g.Modeles().ModeleEnCours, 7);
  EXPECT_EQ(apercus, V{"libre|Passif"});
  EXPECT_EQ(Lignes("SELECT PAR_DER_ETAT_PLAQ FROM PARAMETRE"), V{"Actif cabinet"});
}

// The header, and the regime filter: a state of no integration kind shows only with "Afficher tous les
// régimes", which its right offers; the list is emptied and the model loaded again.
TEST_P(FormChoixEnch, EnTeteEtTousLesRegimes) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) "
                                                              "VALUES ('C', 'Annexe', '*', '*', '', '*')");
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (3, 3, 'C2', 'C')");
  RafraichirPlaquette();
  const test::TDroitsAccordes droits({"QGTR"});
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  EXPECT_EQ(f.LabelDossier->text().toStdString(), CodeDossierEnCours());
  EXPECT_EQ(f.LabelExercice->text().toStdString().substr(0, 13), DateToStr(DebutExercice()) + " - ");
  EXPECT_TRUE(f.CheckBoxTousRegimes->isVisible());
  EXPECT_FALSE(f.CheckBoxEtatsPerso->isVisible());
  ASSERT_EQ(f.TreeViewEnch->topLevelItem(0)->childCount(), 2);
  Espace(f, "Actif");
  f.CheckBoxTousRegimes->setChecked(true);
  ASSERT_EQ(f.TreeViewEnch->topLevelItem(0)->childCount(), 3);
  EXPECT_EQ(f.TreeViewEnch->topLevelItem(0)->child(2)->text(0).toStdString(), "Annexe");
  EXPECT_EQ(Grille(f), V{});
}

// "Afficher tous les régimes" and "Uniquement les états perso." (their rights) read the states again before the
// tree is rebuilt, so that states changed since the opening show as they are now; the list is emptied and the
// current model loaded again.
TEST_P(FormChoixEnch, OptionsDeLaBibliothequeRelisentLesEtats) {
  const test::TDroitsAccordes droits({"QGTR", "QGEP"});
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', TRUE, FALSE)");
  AjouterLigneModele(KELBdd::ObtenirBase("DB_D_COMPTA"), 1, "SELECTION=A;Actif;-1;-1;0;;Vrai;;;Vrai");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  EXPECT_TRUE(f.CheckBoxTousRegimes->isVisible());
  EXPECT_TRUE(f.CheckBoxEtatsPerso->isVisible());
  EXPECT_EQ(Grille(f), V{"A"});
  Espace(f, "Passif");
  ASSERT_EQ(Grille(f), (V{"A", "B"}));
  // Changed in the delivered base and a firm chain added since the opening, as the other windows do.
  TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  TKELDataBase& pers = DataModuleBDDPlaq().DatabaseC_PLAQPERS();
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_LIB = 'Actif revu' WHERE ETA_CODE = 'A'");
  KELBdd::ExecuterSQL(pers, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                            "('P', 'Perso', '*', '*', '*', '*')");
  KELBdd::ExecuterSQL(pers, "INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('MIEN', 'Le mien')");
  KELBdd::ExecuterSQL(pers, "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (1, 0, 'MIEN', 'P')");
  RafraichirPlaquette();
  f.CheckBoxTousRegimes->setChecked(true);
  EXPECT_NE(Noeud(f, "Actif revu"), nullptr);
  EXPECT_EQ(Noeud(f, "Actif"), nullptr);
  EXPECT_NE(Noeud(f, "Perso"), nullptr);
  EXPECT_EQ(Grille(f), V{"A"});
  Espace(f, "Passif");
  KELBdd::ExecuterSQL(pers, "UPDATE ETAT SET ETA_LIB = 'Perso revu' WHERE ETA_CODE = 'P'");
  RafraichirPlaquette();
  f.CheckBoxEtatsPerso->setChecked(true);
  ASSERT_EQ(f.TreeViewEnch->topLevelItemCount(), 1);
  EXPECT_EQ(f.TreeViewEnch->topLevelItem(0)->text(0).toStdString(), "Le mien");
  ASSERT_EQ(f.TreeViewEnch->topLevelItem(0)->childCount(), 1);
  EXPECT_EQ(f.TreeViewEnch->topLevelItem(0)->child(0)->text(0).toStdString(), "Perso revu");
  // The model's delivered state comes back with it: the option narrows the tree, not the model.
  EXPECT_EQ(Grille(f), V{"A"});
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// The list's loading state is "initial" for the whole opening, past the library's load (a message of the model's
// choice sees it), and back to none at its end, also when the opening fails.
TEST_P(FormChoixEnch, ChargementInitialPendantLOuverture) {
  struct TDialogueEtat : IDialogueStandard {
    TFormChoixEnch* F = nullptr;
    V Vus;
    int Executer(const std::string& Message, TMsgDlgType, TMsgDlgButtons, int) override {
      Vus.push_back(Message + "|" + std::to_string(F->Selection().ChargementEtats));
      return mrOk;
    }
  };
  // The dossier names a firm model the firm does not have: said while the model is chosen.
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (PAR_MOD_CAB) VALUES ('99')");
  auto dialogue = std::make_shared<TDialogueEtat>();
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(dialogue);
  {
    TFormChoixEnch f;
    dialogue->F = &f;
    f.Initialiser();
    EXPECT_EQ(dialogue->Vus, V{"Le modèle cabinet de la plaquette n'a pas été trouvé.|" + std::to_string(ceInit)});
    EXPECT_EQ(f.Selection().ChargementEtats, ceAucun);
  }
  // The firm's models unreadable: the opening fails past the library's load.
  KELBdd::ExecuterSQL(KELBdd::ObtenirBase("DB_C_COMPTA"), "ALTER TABLE MODELE RENAME TO MODELE_X");
  struct TRetour {
    ~TRetour() { KELBdd::ExecuterSQL(KELBdd::ObtenirBase("DB_C_COMPTA"), "ALTER TABLE MODELE_X RENAME TO MODELE"); }
  } retour;
  TFormChoixEnch f;
  dialogue->F = &f;
  EXPECT_ANY_THROW(f.Initialiser());
  EXPECT_FALSE(f.Bibliotheque().ListeEtaCode().empty());
  EXPECT_EQ(f.Selection().ChargementEtats, ceAucun);
}

// A click on the dossier's code or name opens its card on the dossier, then the header is read again; a dossier
// locked for accounting says so and opens nothing.
TEST_P(FormChoixEnch, FicheDuDossierDepuisLEnTete) {
  TEnregDossier& d = DataModuleBDDCommun().EnregDossier();
  struct TRetour {
    TEnregDossier& D;
    TEnregDossier Avant = D;
    ~TRetour() { D = Avant; }
  } retour{d};
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  const std::string code = CodeDossierEnCours();
  std::string ouverte;
  test::QuandModal([&](QWidget* w) {
    auto* fiche = qobject_cast<TFormDossier*>(w);
    ASSERT_NE(fiche, nullptr) << w->metaObject()->className();
    ouverte = fiche->DosCode;
    // Renamed meanwhile: the card reads the open dossier again as it closes.
    Sql("UPDATE DOSSIER SET DOS_RS = 'Nouveau nom' WHERE DOS_CODE = " + L(code), "DB_C_COMMUN");
    static_cast<QDialog*>(fiche)->reject();
  });
  QTest::mouseClick(f.LabelNomDossier->text().isEmpty() ? f.LabelDossier : f.LabelNomDossier, Qt::LeftButton);
  EXPECT_EQ(ouverte, code);
  EXPECT_EQ(f.LabelNomDossier->text().toStdString(), " - " + NomDossier());
  EXPECT_NE(f.LabelNomDossier->text().toStdString().find("Nouveau nom"), std::string::npos);

  d.DOS_BLOQUE = 1;
  test::TVeilleModale veille;
  QTest::mouseClick(f.LabelDossier, Qt::LeftButton);
  EXPECT_FALSE(veille.Vue());
  EXPECT_EQ(Messages, V{"Fonction ne pouvant être utilisée dans le cadre d'un blocage partiel du dossier !"});
}

// A master state's "Etats supplémentaires" node shows its extra states beside the tree; the space bar there
// selects one and, after the last, goes back to the chain tree. A state's comment shows under the tree.
TEST_P(FormChoixEnch, EtatsSupplementairesEtCommentaire) {
  TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_COMMENTAIRE = 'Le bilan actif' WHERE ETA_CODE = 'A'");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) VALUES "
                          "('M', 'Mère', '*', '*', '*', '*')");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE, ETA_MAITRE, ETA_INDICE) VALUES "
                          "('S1', 'Supplément', '*', '*', '*', '*', 'M', 1)");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, EE_ORDRE, ENC_CODE, ETA_CODE) VALUES (3, 3, 'C2', 'M')");
  RafraichirPlaquette();
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.TreeViewEnch->setCurrentItem(Noeud(f, "Actif"));
  EXPECT_EQ(f.MemoCommentaire->toPlainText().toStdString(), "Le bilan actif");
  EXPECT_FALSE(f.TreeViewSupp->isVisible());
  QTreeWidgetItem* supp = Noeud(f, "Etats supplémentaires");
  ASSERT_NE(supp, nullptr);
  f.TreeViewEnch->setFocus();
  f.TreeViewEnch->setCurrentItem(supp);
  EXPECT_TRUE(f.MemoCommentaire->toPlainText().isEmpty());
  ASSERT_TRUE(f.TreeViewSupp->isVisible()) << f.TreeViewSupp->topLevelItemCount() << " " << (Messages.empty() ? "" : Messages.front());
  ASSERT_EQ(f.TreeViewSupp->topLevelItemCount(), 1);
  EXPECT_EQ(f.TreeViewSupp->topLevelItem(0)->text(0).toStdString(), "Supplément");
  QTest::keyClick(f.TreeViewEnch, Qt::Key_Right);
  ASSERT_TRUE(f.TreeViewSupp->hasFocus());
  QTest::keyClick(f.TreeViewSupp, Qt::Key_Space);
  EXPECT_EQ(Grille(f), V{"S1"});
  EXPECT_EQ(TFormChoixEnch::ImageNoeud(f.TreeViewSupp->topLevelItem(0)), inSelectionne);
  EXPECT_TRUE(f.TreeViewEnch->hasFocus());
  f.TreeViewSupp->setFocus();
  QTest::keyClick(f.TreeViewSupp, Qt::Key_Left);
  EXPECT_TRUE(f.TreeViewEnch->hasFocus());
}

// The library loads under its wait window, the list's loading state "initial" at the opening and "reload" for
// a new form year and for "Afficher tous les régimes", back to none after; a load that fails is said by the
// wait window, the state back to none, and the next year loads again.
TEST_P(FormChoixEnch, ChargementSousAttente) {
  TFormChoixEnch f;
  TAttentesVues attentes(f);
  f.Initialiser();
  f.show();
  EXPECT_EQ(attentes.Vues, V{"Patientez... / Chargement en cours... 0/0 1"});
  EXPECT_EQ(f.Selection().ChargementEtats, ceAucun);
  const int annee = f.EditMillesime->text().toInt();
  const auto millesime = [&](int Annee) {
    f.EditMillesime->setText(QString::number(Annee));
    emit f.EditMillesime->editingFinished();
  };
  attentes.Vues.clear();
  millesime(annee - 1);
  f.CheckBoxTousRegimes->setChecked(true);
  EXPECT_EQ(attentes.Vues, (V{"Patientez... / Chargement en cours... 0/0 2", "Patientez... / Chargement en cours... 0/0 2"}));
  EXPECT_EQ(f.Selection().ChargementEtats, ceAucun);
  ASSERT_NE(Noeud(f, "Actif"), nullptr);
  EXPECT_TRUE(Messages.empty()) << Messages.front();

  // The firm's chains unreadable: said once, the tree empty.
  TKELDataBase& pers = DataModuleBDDPlaq().DatabaseC_PLAQPERS();
  KELBdd::ExecuterSQL(pers, "ALTER TABLE ENCHAINEMENT RENAME TO ENCHAINEMENT_X");
  attentes.Vues.clear();
  millesime(annee - 2);
  KELBdd::ExecuterSQL(pers, "ALTER TABLE ENCHAINEMENT_X RENAME TO ENCHAINEMENT");
  EXPECT_EQ(attentes.Vues, V{"Patientez... / Chargement en cours... 0/0 2"});
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages.front().find("no such table: ENCHAINEMENT"), std::string::npos) << Messages.front();
  EXPECT_EQ(f.Selection().ChargementEtats, ceAucun);
  EXPECT_EQ(f.TreeViewEnch->topLevelItemCount(), 0);
  Messages.clear();
  millesime(annee);
  EXPECT_NE(Noeud(f, "Actif"), nullptr);
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// "Rechercher..." (its right): the delivered states of every chart or of the dossier's are offered, the ticked
// ones added at the end except those listed already; an empty firm base says so.
TEST_P(FormChoixEnch, RechercheDansLesBases) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "INSERT INTO ETAT (ETA_CODE, ETA_LIB, ETA_IMP, ETA_RF, ETA_IF, PR_CODE) "
                                                              "VALUES ('Z', 'Autre plan', '*', '*', '*', 'ZZZ;')");
  RafraichirPlaquette();
  const test::TDroitsAccordes droits({"QGRE"});
  auto dialogue = Repondre(mrOk);
  // The choice list runs as a real modal window (the fixture takes the runner back).
  InstallerExecuteurModalQt();
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  EXPECT_TRUE(f.BitBtnRechercher->isVisible());
  Espace(f, "Actif");
  V offerts;
  test::QuandModal([&](QWidget* w) {
    auto* m = qobject_cast<TFormSelectionMultiEnreg*>(w);
    ASSERT_NE(m, nullptr) << w->metaObject()->className();
    const TCellulesGrille& g = m->KELStringGrid->Cellules;
    for (int r = 1; r < g.RowCount(); ++r) offerts.push_back(g.Cells(1, r));
    QTest::mouseClick(m->XPBitBtnSelect, Qt::LeftButton);
    QTest::mouseClick(m->XPBitBtnOk, Qt::LeftButton);
  });
  TAttentesVues attentes(f);
  f.ActionRechercheStandard->trigger();
  EXPECT_EQ(offerts, (V{"A", "B"}));
  EXPECT_EQ(Grille(f), (V{"A", "B"}));
  // Both ticked, the one listed already skipped: the bar counts to 1 of 2.
  EXPECT_EQ(attentes.Vues, V{"Patientez / Traitement en cours... 1/2 0"});
  EXPECT_EQ(TFormChoixEnch::ImageNoeud(Noeud(f, "Passif")), inSelectionne);
  EXPECT_TRUE(dialogue->Messages.empty());
  f.ActionRecherchePerso->trigger();
  EXPECT_EQ(dialogue->Messages, V{"Aucun état disponible dans la base ! "});
}

// "Comptabilité analytique ": hidden for a dossier without analytic levels; with them, ticking it empties and
// disables the grouping box, and the choice goes into the model.
TEST_P(FormChoixEnch, ComptabiliteAnalytique) {
  {
    TFormChoixEnch f;
    f.Initialiser();
    f.show();
    EXPECT_FALSE(f.CheckBoxAnalytique->isVisible());
  }
  // Two analytic levels in the dossier's parameters, taken back after the case.
  const auto niveaux = [](int32_t N) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_NIV_ANA").SetValue(Variant(N));
    t.Post();
  };
  niveaux(2);
  struct TRetour {
    std::function<void(int32_t)> Niveaux;
    ~TRetour() { Niveaux(0); }
  } retour{niveaux};
  ASSERT_TRUE(GestionAnalytiqueActive());
  Sql("INSERT INTO MODELE (MOD_CODE, MOD_LIB, MOD_DEFAUT, MOD_DER) VALUES (1, 'Premier', FALSE, FALSE)");
  auto dialogue = Repondre(mrYes);
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  ASSERT_TRUE(f.CheckBoxAnalytique->isVisible());
  EXPECT_FALSE(f.FrameSelectionSectionAna->isEnabled());
  QTest::keyClicks(f.EditRegroup, "CA");
  f.CheckBoxAnalytique->setChecked(true);
  EXPECT_TRUE(f.EditRegroup->text().isEmpty());
  EXPECT_FALSE(f.EditRegroup->isEnabled());
  EXPECT_TRUE(f.FrameSelectionSectionAna->isEnabled());
  EXPECT_TRUE(f.OptionsGeneration().Analytique);
  QTest::mouseClick(f.BitBtnEnregistrer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM INFOS_MODELE WHERE IM_INFO = 'CheckBoxAnalytique=TRUE'"), V{"1"});
  f.CheckBoxAnalytique->setChecked(false);
  EXPECT_TRUE(f.EditRegroup->isEnabled());
  EXPECT_FALSE(f.OptionsGeneration().Analytique);
}

// A run on analytic sections: the documents' section fields give each chosen section's label (level 2 under its
// level 1), its code when it has none, "(*) TOUS" for a level left empty, nothing for a level the dossier lacks.
TEST_P(FormChoixEnch, LibellesDesSectionsDansLesChamps) {
  const auto niveaux = [](int32_t N) {
    TKELTable& t = *DataModuleBDDCompta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_NIV_ANA").SetValue(Variant(N));
    t.Post();
  };
  niveaux(2);
  struct TRetour {
    std::function<void(int32_t)> Niveaux;
    ~TRetour() { Niveaux(0); }
  } retour{niveaux};
  Sql("INSERT INTO SECTION_ANA (SEC_N1, SEC_N2, SEC_N3, SEC_LIB) VALUES ('ATE', '', '', 'Atelier'), "
      "('ATE', 'MON', '', 'Montage'), ('BUR', '', '', '')");
  EtatActifImprimable();
  V vus;
  for (const char* n2 : {"MON", ""}) {
    for (const char* n1 : {"ATE", "BUR"}) {
      if (std::string(n1) == "BUR" && std::string(n2) == "MON") continue;
      TFormChoixEnch f;
      f.Initialiser();
      f.show();
      Espace(f, "Actif");
      f.CheckBoxAnalytique->setChecked(true);
      f.FrameSelectionSectionAna->Listes[0]->setText(n1);
      f.FrameSelectionSectionAna->Listes[1]->setText(n2);
      DansLApercu([&] {
        TFormPrev* p = f.Apercu();
        ASSERT_NE(p, nullptr);
        std::string r;
        for (const char* code : {"ANA_N1", "ANA_LIB1", "ANA_LIB2", "ANA_LIB3"}) {
          TCRubrique c;
          c.SetCode(code);
          p->SurEvaluerDynas(*p, c);
          r += c.EnChaine() + "|";
        }
        vus.push_back(r);
      });
      ContinuerControles();
      QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
    }
  }
  EXPECT_EQ(vus, (V{"ATE|Atelier|Montage||", "ATE|Atelier|(*) TOUS||", "BUR|BUR|(*) TOUS||"}));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// The filling window's right button on a field during a run: the menu offers the cancelling on a typed field
// only; a cancel confirmed resets the field and, once the window saved, deletes the code's forced value, unless
// a value was typed again; the detail of the calculation opens from the menu, F9 and a double click, on the
// preview's current state; the field's hint is its grouping's label; the window's menu names its keys; a button
// of the form runs its action.
TEST_P(FormChoixEnch, MenuDuClicDroitDeLaFenetreDeSaisie) {
  Regroupement("CA", "-F[70...]", "EC_CA");
  ExtraComptable("EC_CA", 0, "", "999");
  EtatActifImprimable();
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE ETAT SET ETA_AN = 1 WHERE ETA_CODE = 'A'");
  RafraichirPlaquette();
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  TFormModificationFDP& w = f.ModificationFDP().Feuille();
  TCRubrique tape, autre;
  tape.SetCode("N;CA");
  tape.NiveauTab = ntModif;
  tape.SetEnChaine("999");
  autre.SetCode("N-1;CA");
  autre.NiveauTab = ntInter;
  for (TCRubrique* r : {&tape, &autre}) w.ListeRubriques().Ajoute(r);
  struct TVide {
    TFormModificationFDP& W;
    ~TVide() { W.ListeRubriques().ToutEffacer(); }
  } vide{w};
  const auto extra = [] { return Lignes("SELECT EC_V0 FROM EXTRA_COMPTABLE WHERE EC_CODE = 'EC_CA'"); };
  V menus, details, aide;
  std::vector<V> restes;
  DansLApercu([&] {
    ASSERT_NE(f.Apercu(), nullptr);
    // The window's menu, its "?" first (the fixture keeps the message).
    ASSERT_NE(f.MainMenuModifFDP, nullptr);
    for (QAction* a : f.MainMenuModifFDP->actions()) {
      menus.push_back(a->text().toStdString());
      if (a->menu() != nullptr)
        for (QAction* b : a->menu()->actions()) menus.push_back(" " + b->text().toStdString());
      if (a->text() == "?") a->trigger();
    }
    // A button of the form runs its action.
    TCBouton bouton;
    bouton.Instructions = "@AFFICHER(Lisez la notice)";
    w.SurClickBoutons(bouton);
    aide = Messages;
    EXPECT_EQ(w.Indication(&tape), "Libellé CA");
    const auto clic = [&](TCRubrique& R, Qt::MouseButton Bouton) {
      f.PopupMenuClickDroitRubrique->hide();
      w.SurCaseMouseDown(R, Bouton, QPoint());
      return std::string(f.PopupMenuClickDroitRubrique->isVisible() ? "menu" : "rien") + "|" +
             (f.ActionAnnulerSaisie->isEnabled() ? "annuler" : "-") + "|" + (f.ActionDetailCalcul->isEnabled() ? "détail" : "-");
    };
    menus.push_back(clic(autre, Qt::RightButton));
    menus.push_back(clic(tape, Qt::LeftButton));
    menus.push_back(clic(tape, Qt::RightButton));
    // "No" keeps the value; "Yes" resets it; typed again, the key is no longer cancelled.
    w.SurFormShow();
    auto dialogue = Repondre(mrNo);
    f.ActionAnnulerSaisie->trigger();
    EXPECT_EQ(tape.EnChaine(), "999");
    dialogue->Reponse = mrYes;
    f.ActionAnnulerSaisie->trigger();
    EXPECT_EQ(tape.EnChaine(), "0");
    w.SurCaseValider(tape, "0");
    w.Enregistre = true;
    w.SurFormClose(w);
    restes.push_back(extra());
    w.SurFormShow();
    f.ActionAnnulerSaisie->trigger();
    w.SurFormClose(w);
    restes.push_back(extra());
    EXPECT_EQ(dialogue->Messages.size(), 3u);
    // The detail: from the menu, F9 (taken), a double click.
    for (int i = 0; i < 3; ++i)
      test::QuandModal([&](QWidget* m) {
        auto* visu = dynamic_cast<TFormVisuDetail*>(m);
        ASSERT_NE(visu, nullptr) << m->metaObject()->className();
        details.push_back(visu->windowTitle().toStdString() + "|" + visu->LabelValeurAffichee->text().toStdString() + "|" +
                          visu->ExerciceMtInteraction + "|" + visu->GenerationED->FListeRegroup.front() + "|" +
                          std::to_string(visu->GenerationED->FNbAnnees));
        visu->BitBtnFermer->click();
      });
    f.ActionDetailCalcul->trigger();
    int touche = Qt::Key_F9;
    w.SurCaseKeyDown(tape, touche, Qt::NoModifier);
    EXPECT_EQ(touche, 0);
    w.SurCaseDblClick(tape);
    w.Enregistre = false;
  });
  ContinuerControles();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(menus, (V{"&Commandes", " &Précédent à modifier F7", " &Suivant à modifier F8", " &Détail du calcul... F9",
                      " &Quitter", "?", "menu|-|détail", "rien|-|détail", "menu|annuler|détail"}));
  EXPECT_EQ(aide, (V{"F2 : Modifier\r\nF3 : Zoom(-)\r\nF4 : Zoom(+)\r\nF7 : Précédent\r\nF8 : Suivant\r\nF12 : Calculatrice",
                     "Lisez la notice"}));
  EXPECT_EQ(restes, (std::vector<V>{V{"999"}, V{}}));
  const std::string detail = "Visualisation du détail du calcul|0|N|2;;CA|1";
  EXPECT_EQ(details, (V{detail, detail, detail}));
}

// The run checks the dossier's accounts before the engine: the report of the accounts outside the reference
// chart is previewed, and the run goes on to the controls and the booklet's preview.
TEST_P(FormChoixEnch, ControleDesComptesAvantLeMoteur) {
  EtatActifImprimable();
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_ACT, CPT_COL, CPT_CATEG) VALUES ('999000', 'Hors plan', 'O', FALSE, 'G')");
  const std::string plan = DataModuleBDDCommun().EnregDossier().PR_CODE;
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES ('R1', " + L(plan) +
                                         ", '401'), ('R2', " + L(plan) + ", '706')");
  struct TRacines {
    ~TRacines() {
      KELBdd::ExecuterSQL("DB_C_COMMUN", "DELETE FROM RACINE_REFERENCE WHERE RR_CODE IN ('R1', 'R2')");
      DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
    }
  } racines;
  DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
  ASSERT_TRUE(TControleComptes::Actif());
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  V vus;
  test::QuandModal([&](QWidget* w) {
    auto* p = dynamic_cast<TFormPrevisuGen*>(w);
    ASSERT_NE(p, nullptr) << w->metaObject()->className();
    auto* controle = dynamic_cast<TFormEditionCtlCpte*>(p->parentWidget());
    ASSERT_NE(controle, nullptr);
    for (const TLigneControleCompte& l : controle->Controle.Lignes()) vus.push_back(l.Code);
    ContinuerControles();
    p->close();
  });
  bool apercu = false;
  DansLApercu([&] { apercu = f.Apercu() != nullptr; });
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(vus, V{"999000"});
  EXPECT_TRUE(apercu);
}

// The preview numbers its pages from the selection rows and takes their print and summary ticks and their
// stamps as it loads; a tick or a stamp changed in it numbers the pages again (read back from the PDF it
// writes). The publisher replaces "#EDITEUR", and a repeated state's fields take its index.
TEST_P(FormChoixEnch, PaginationEtCochesDesLignes) {
  TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_VRE = 'actif.vre' WHERE ETA_CODE = 'A'");
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_VRE = 'passif.vre', ETA_INDICE = '2' WHERE ETA_CODE = 'B'");
  // A stamp without a font prints in the default one.
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO TAMPON (TAM_CODE, TAM_LIB, TAM_ANGLE, TAM_FONTE, TAM_COULEUR, TAM_STYLE, TAM_TAILLE, TAM_MILIEU) "
                                     "VALUES ('BR', 'Brouillon', 0, NULL, 255, 'B', 30, TRUE), "
                                     "('#NS', 'Non significatif', 0, 'Liberation Sans', 255, 'B', 30, TRUE)");
  // The repeated grouping of the field.
  Regroupement("CA#", "-F[70...]");
  EcrireEtat(ParametrageCommun().RepEtat + "/actif.vre", "Bilan actif", true);
  EcrireEtat(ParametrageCommun().RepEtat + "/passif.vre", "Bilan passif", true);
  const std::string pdf = SortiePDF("plaquette.pdf");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  Espace(f, "Passif");
  SqlTemp("UPDATE TMP_ETATS_SEL SET TES_PAGE = 5 WHERE ETA_CODE = 'A'");
  SqlTemp("UPDATE TMP_ETATS_SEL SET TES_SELECT = FALSE, TES_SOMMAIRE = FALSE, TAM_CODE = 'BR' WHERE ETA_CODE = 'B'");
  V etats, pages;
  const auto imprimer = [&](TFormPrev& P) {
    std::filesystem::remove(pdf);
    P.ImprimerLesEtats(diPDF, false);
    V mots;
    for (const std::string& t : test::PagesPDF(pdf)) {
      std::string l;
      for (const char* m : {"Bilan actif", "Bilan passif", "Par Praxova", "#EDITEUR"})
        if (t.find(m) != std::string::npos) l += std::string(m) + ",";
      std::smatch n;
      if (std::regex_search(t, n, std::regex("\\b([0-9]+)\\b"))) l += n[1].str();
      mots.push_back(l);
    }
    return mots;
  };
  DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->ListeImpressionVRE().Count(), 2);
    const auto etat = [&](int i) {
      TImpressionVRE& e = *p->ListeImpressionVRE().Elements(i).IVRE;
      int tampons = 0;
      std::string codes;
      for (int c = 1; c <= e.Composants().NbComposants(); ++c) {
        tampons += dynamic_cast<TCTampon*>(e.Composants().LComposant(c)) ? 1 : 0;
        if (auto* r = dynamic_cast<TCRubrique*>(e.Composants().LComposant(c))) codes += r->Code();
      }
      return std::to_string(p->ListeImpressionVRE().ImprimerEtat(i)) + std::to_string(p->ListeImpressionVRE().SurSommaire(i)) +
             "|" + std::to_string(tampons) + "|" + codes + "|" + std::to_string(e.NbPagesAvant);
    };
    etats = {etat(0), etat(1)};
    // Only the first is printed, from page 5.
    for (const std::string& l : imprimer(*p)) pages.push_back(l);
    // The second ticked: it follows the first's page.
    ASSERT_TRUE(p->SelectionnerEtat(1, true));
    EXPECT_FALSE(p->CheckBoxConserver->isChecked());
    p->CheckBoxConserver->click();
    for (const std::string& l : imprimer(*p)) pages.push_back(l);
    // "#NS" on the first: out of the print, its pages no longer counted, the second starts where it did.
    ASSERT_TRUE(p->SelectionnerEtat(0, true));
    p->ChoisirFiligrane("#NS");
    etats.push_back(etat(0));
    etats.push_back(etat(1));
    for (const std::string& l : imprimer(*p)) pages.push_back(l);
  });
  ContinuerControles();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  // Before any pagination the documents count no pages: the second, not printed, would follow from page 5.
  EXPECT_EQ(etats, (V{"11|0|CA#|4", "00|1|CA°002|4", "00|1|CA#|4", "10|1|CA°002|4"}));
  EXPECT_EQ(pages, (V{"Bilan actif,Par Praxova,5", "Bilan actif,Par Praxova,5", "Bilan passif,Par Praxova,6",
                      "Bilan passif,Par Praxova,5"}));
  EXPECT_EQ(Lignes("SELECT ETA_CODE, TES_SELECT, TAM_CODE FROM TMP_ETATS_SEL ORDER BY TES_ORDRE", "DB_TEMP"),
            (V{"A|False|#NS", "B|False|BR"}));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// The summary's fields on the preview's documents: a state stamped "#NA" shows the stamp's label in place of
// its page; the stamp taken off, once paginated, its first page; the repeat index of the state shown.
TEST_P(FormChoixEnch, SommaireDesDocuments) {
  TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_VRE = 'actif.vre' WHERE ETA_CODE IN ('A', 'B')");
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_INDICE = '3' WHERE ETA_CODE = 'B'");
  KELBdd::ExecuterSQL("DB_C_COMMUN", "INSERT INTO TAMPON (TAM_CODE, TAM_LIB, TAM_ANGLE, TAM_FONTE, TAM_COULEUR, TAM_STYLE, "
                                     "TAM_TAILLE, TAM_MILIEU) VALUES ('#NA', 'Non applicable', 0, 'Liberation Sans', 255, 'B', 30, TRUE)");
  RafraichirPlaquette();
  EcrireEtat(ParametrageCommun().RepEtat + "/actif.vre", "Bilan");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  Espace(f, "Passif");
  SqlTemp("UPDATE TMP_ETATS_SEL SET TAM_CODE = '#NA' WHERE ETA_CODE = 'B'");
  V vus;
  DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    const auto champs = [&] {
      std::string r;
      for (const char* code : {"N°P1", "N°E1", "N°P2", "#"}) {
        TCRubrique c;
        c.SetCode(code);
        p->SurEvaluerDynas(*p, c);
        r += c.EnChaine() + "|";
      }
      return r;
    };
    ASSERT_TRUE(p->SelectionnerEtat(1, true));
    vus.push_back(champs());
    p->RetirerFiligranes();
    p->Paginer(false);
    ASSERT_TRUE(p->SelectionnerEtat(0, true));
    vus.push_back(champs());
  });
  ContinuerControles();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(vus, (V{"Non applicable|Passif||3|", "2|Passif||0|"}));
}

// A detail statement computed from its groupings has its rows written before it shows: the entry lines of its
// grouping's accounts read back from the PDF of the preview, not those of other accounts. Written again for a
// second print, the rows are not doubled.
TEST_P(FormChoixEnch, EtatDetailCalculeAvantAffichage) {
  TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_VRE = 'detail.vre', ETA_DETAIL = TRUE, ETA_AN = 1 WHERE ETA_CODE = 'A'");
  KELBdd::ExecuterSQL(vr, "INSERT INTO ETAT_REGROUPEMENT (ETA_CODE, REG_CODE, ER_NIVEAU, ER_BASE, ER_ORDRE) VALUES "
                          "('A', 'CA', 0, '', 1), ('A', 'CA', 3, '', 2)");
  Regroupement("CA", "-F[70...]", "", "Chiffre d'affaires");
  EcrireDetail(ParametrageCommun().RepEtat + "/detail.vre");
  Compte("706000", "Honoraires encaissés");
  Compte("512000", "Banque");
  Ligne("706000", 3, 10, "0", "500", "Honoraires de mars");
  Ligne("512000", 3, 10, "500", "0", "Banque");
  const std::string pdf = SortiePDF("detail.pdf");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  V textes, lignes;
  DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 2; ++i) {
      std::filesystem::remove(pdf);
      p->ImprimerLesEtats(diPDF, false);
      textes.push_back(test::TextePDF(pdf));
    }
    lignes = Lignes("SELECT VRE_TYPE, INTITULE, N FROM TMP_ED ORDER BY VRE_NUM", "DB_TEMP");
  });
  ContinuerControles();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  ASSERT_EQ(textes.size(), 2u);
  for (const std::string& t : textes) {
    EXPECT_NE(t.find("Honoraires de mars"), std::string::npos) << t;
    EXPECT_NE(t.find("500,00"), std::string::npos) << t;
    EXPECT_EQ(t.find("Banque"), std::string::npos) << t;
  }
  ASSERT_FALSE(lignes.empty());
  EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(), [](const std::string& l) { return l.find("Honoraires") != std::string::npos; }), 1)
      << lignes.size();
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// A detail statement without a level-0 grouping is typed by hand: the preview reads its detail file (the
// delivered template here) and offers its typing; the columns' labels come from the file's structure.
TEST_P(FormChoixEnch, EtatDetailSaisiLuDansSonFichier) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(),
                      "UPDATE ETAT SET ETA_VRE = 'detail.vre', ETA_DETAIL = TRUE, ETA_AN = 1 WHERE ETA_CODE = 'A'");
  RafraichirPlaquette();
  EcrireDetail(ParametrageCommun().RepEtat + "/detail.vre");
  // Written in the single-byte encoding of the delivered files.
  std::ofstream(ParametrageCommun().RepEtat + "/detail.det", std::ios::binary)
      << "(Libell\xe9)INTITULE TEXT (50);(Montant)N DOUBLE\r\nLoyer du si\xe8ge;1200\r\n";
  const std::string pdf = SortiePDF("detail.pdf");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  std::string texte;
  V vus;
  DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    vus.push_back(std::to_string(p->ToolButtonInteraction->isEnabled()));
    for (const char* code : {"LIB_COL_1", "LIB_COL_ 2", "LIB_COL_AB"}) {
      TCRubrique c;
      c.SetCode(code);
      p->SurEvaluerDynas(*p, c);
      vus.push_back(c.EnChaine());
    }
    p->ImprimerLesEtats(diPDF, false);
    texte = test::TextePDF(pdf);
  });
  ContinuerControles();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(vus, (V{"1", "Libellé", "Montant", "#REF"}));
  EXPECT_NE(texte.find("Loyer du siège"), std::string::npos) << texte;
  EXPECT_NE(texte.find("1 200,00"), std::string::npos) << texte;
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// A comment delivered with the statements is copied into the dossier's folder before it is edited from the
// preview: left without saving, the copy goes and the delivered one is shown again; saved, the copy stays
// with the new text and "Original" is offered.
TEST_P(FormChoixEnch, CommentaireLivreCopieAvantModification) {
  EtatActifImprimable();
  const std::string dossier = RepDossierCompta(), etats = ParametrageCommun().RepEtat;
  std::ofstream(etats + "/note.cmt") << "livré";
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  SqlTemp("UPDATE TMP_ETATS_SEL SET TES_CMT = 'note.cmt' WHERE ETA_CODE = 'A'");
  auto dialogue = Repondre(mrOk);
  const auto origine = TFormPrev::EditerCommentaire;
  struct TRetour {
    decltype(TFormPrev::EditerCommentaire) Editeur;
    ~TRetour() { TFormPrev::EditerCommentaire = Editeur; }
  } retour{origine};
  bool enregistrer = false;
  V edites, vus;
  TFormPrev::EditerCommentaire = [&](const std::string& Fichier, const TPoliceCanevas*) {
    edites.push_back((MemeRepertoire(std::filesystem::path(Fichier).parent_path().string(), dossier) ? "dossier/" : "ailleurs/") +
                     std::filesystem::path(Fichier).filename().string() + "|" + std::to_string(std::filesystem::exists(Fichier)));
    if (enregistrer) std::ofstream(Fichier) << "du dossier";
    return enregistrer;
  };
  DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    const auto etat = [&] {
      TImpressionVRE& e = *p->ListeImpressionVRE().Elements(0).IVRE;
      return (MemeRepertoire(e.Header().CheminCom(), dossier) ? std::string("dossier") : e.Header().CheminCom()) + "|" +
             std::to_string(std::filesystem::exists(dossier + "/note.cmt")) + "|" + (p->BitBtnAvance(1)->isHidden() ? "-" : "Original");
    };
    vus.push_back(etat());
    p->ModifierCommentaire();
    vus.push_back(etat());
    enregistrer = true;
    p->ModifierCommentaire();
    vus.push_back(etat());
  });
  ContinuerControles();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(edites, (V{"dossier/note.cmt|1", "dossier/note.cmt|1"}));
  EXPECT_EQ(vus, (V{etats + "|0|-", etats + "|0|-", "dossier|1|Original"}));
  EXPECT_EQ(dialogue->Messages, V(2, "Si vous enregistrez le document, il sera personnalisé pour le dossier en cours."));
  std::ifstream copie(dossier + "/note.cmt"), livre(etats + "/note.cmt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copie), {}), "du dossier");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(livre), {}), "livré");
}

// A text document delivered with the statements, typed into from the preview: the copy made in the dossier's
// folder is the one opened, the delivered one never changes; left unchanged, the copy goes and the delivered one
// is shown again; changed, the copy stays and is shown, and "Original..." takes the delivered one back.
TEST_P(FormChoixEnch, DocumentLivreTapeDansUneCopieDuDossier) {
  namespace fs = std::filesystem;
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE ETAT SET ETA_VRE = 'lettre.docx' WHERE ETA_CODE = 'A'");
  RafraichirPlaquette();
  const std::string dossier = RepDossierCompta(), etats = ParametrageCommun().RepEtat;
  std::ofstream(etats + "/lettre.docx") << "livre";
  const auto lire = [](const std::string& Fichier) {
    std::ifstream f(Fichier);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  SortiePDF("lettre.pdf");
  const auto conversion = TServicesImpressionVRE::ConvertirEnPdf;
  const auto edition = TServicesImpressionVRE::EditerDocument;
  struct TRetour {
    decltype(conversion) C;
    decltype(edition) E;
    ~TRetour() {
      TServicesImpressionVRE::ConvertirEnPdf = C;
      TServicesImpressionVRE::EditerDocument = E;
    }
  } retour{conversion, edition};
  // The document's text as its PDF.
  TServicesImpressionVRE::ConvertirEnPdf = [&lire](const std::string& Source, const std::string& Cible, bool) {
    bool ok = false;
    {
      QPdfWriter w(QString::fromStdString(Cible));
      QPainter p(&w);
      p.drawText(200, 400, QString::fromStdString("Texte " + lire(Source)));
      ok = p.end();
    }
    return ok && fs::exists(Cible);
  };
  bool changer = false;
  V edites, vus;
  std::string texte;
  TServicesImpressionVRE::EditerDocument = [&](const std::string& Fichier, bool) {
    edites.push_back((MemeRepertoire(fs::path(Fichier).parent_path().string(), dossier) ? "dossier/" : "ailleurs/") +
                     fs::path(Fichier).filename().string());
    if (changer) {
      const fs::file_time_type avant = fs::last_write_time(Fichier);
      std::ofstream(Fichier) << "personnel";
      fs::last_write_time(Fichier, avant + std::chrono::seconds(2));
    }
    return true;
  };
  auto dialogue = Repondre(mrYes);
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->SelectionnerEtat(0, true));
    const auto etat = [&] {
      TImpressionVRE& e = *p->ListeImpressionVRE().Elements(0).IVRE;
      const std::string document = e.FichierSourceOrigine().empty() ? e.FichierSource() : e.FichierSourceOrigine();
      return (MemeRepertoire(fs::path(document).parent_path().string(), dossier) ? std::string("dossier") : std::string("livré")) +
             "|" + std::to_string(fs::exists(dossier + "/lettre.docx")) + "|" + (p->BitBtnAvance(3)->isHidden() ? "-" : "Original...");
    };
    ASSERT_TRUE(p->ToolButtonInteraction->isEnabled());
    p->Interaction();
    vus.push_back(etat());
    changer = true;
    p->Interaction();
    vus.push_back(etat());
    texte = test::TextePDF(p->ListeImpressionVRE().Elements(0).IVRE->FichierWordEnPdf);
    ASSERT_TRUE(p->SelectionnerEtat(0, true));
    vus.push_back(etat());
    QTest::mouseClick(p->BitBtnAvance(3), Qt::LeftButton);
    vus.push_back(etat());
  });
  ContinuerControles();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(edites, (V{"dossier/lettre.docx", "dossier/lettre.docx"}));
  EXPECT_EQ(vus, (V{"livré|0|-", "dossier|1|Original...", "dossier|1|Original...", "livré|0|-"}));
  EXPECT_EQ(lire(etats + "/lettre.docx"), "livre");
  EXPECT_NE(texte.find("Texte personnel"), std::string::npos) << texte;
  const std::string personnalise = "Si vous enregistrez le document, il sera personnalisé pour le dossier en cours.",
                    rafraichir = "Cliquez sur OK pour rafraichir l'aperçu.";
  EXPECT_EQ(dialogue->Messages, (V{personnalise, rafraichir, personnalise, rafraichir,
                                   "Etes-vous sûr de vouloir reprendre le document d'origine en supprimant celui modifié au "
                                   "niveau dossier ?"}));
}

// The next generation errors window: its caption, its lines and whether it can be continued into Vus, then
// "A&nnuler".
void AnnulerErreursGeneration(V& Vus) {
  test::QuandModal([&Vus](QWidget* w) {
    auto* e = qobject_cast<TFormErreursGen*>(w);
    ASSERT_NE(e, nullptr) << w->metaObject()->className();
    Vus.push_back(e->windowTitle().toStdString());
    for (int i = 0; i < e->ListBoxErreurs->count(); ++i) Vus.push_back(e->ListBoxErreurs->item(i)->text().toStdString());
    Vus.push_back(e->BitBtnContinuer->isEnabled() ? "continuable" : "bloqué");
    QTest::mouseClick(e->BitBtnAnnuler, Qt::LeftButton);
  });
}

// A state whose layout is nowhere: the generation's errors window lists it and cannot be continued past; the
// preview does not open and the run ends.
TEST_P(FormChoixEnch, DocumentIntrouvableArreteLaGeneration) {
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE ETAT SET ETA_VRE = 'absent.vre' WHERE ETA_CODE = 'A'");
  RafraichirPlaquette();
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  V vus;
  AnnulerErreursGeneration(vus);
  bool apercu = false;
  DansLApercu([&] { apercu = true; });
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(vus, (V{"Erreurs/Avertissements survenues lors de la génération",
                    "* Etat \"" + ParametrageCommun().RepEtat + "/absent.vre\" non trouvé !", "bloqué"}));
  EXPECT_FALSE(apercu);
  EXPECT_FALSE(f.Lancement().GenerationEnCours());
}

// A document of the store while the store is in use: the platform's client cannot be had here, which is said
// once, and the document is then not found, like a missing file. The run over, the grid is back on its first row.
TEST_P(FormChoixEnch, DocumentDuMagasinSansConnexion) {
  struct TRetrait {
    uint8_t Type = TypeProgrammeGED(false);
    ~TRetrait() {
      DefinirTypeProgrammeGED(Type);
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TGED'", "DB_C_COMMUN");
      ChargerSecuritesEnMemoire();
    }
  } retrait;
  DefinirTypeProgrammeGED(2);
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TGED'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TGED')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  ASSERT_TRUE(GEDAutorisee());
  EtatActifImprimable();
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  Espace(f, "Passif");
  SqlTemp("UPDATE TMP_ETATS_SEL SET TES_CMT = 'GED:42' WHERE ETA_CODE = 'A'");
  SqlTemp("UPDATE TMP_ETATS_SEL SET TES_CMT = 'GED:43' WHERE ETA_CODE = 'B'");
  f.GridSelection->selectRow(1);
  V erreurs;
  AnnulerErreursGeneration(erreurs);
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  // The grid back on its first row; the detail editor on the form year and the end of period 1.
  EXPECT_EQ(f.GridSelection->currentRow(), 0);
  EXPECT_EQ(std::to_string(FormModifEtatDetail().Editeur().FMillesime), f.Bibliotheque().Criteres().Millesime);
  EXPECT_EQ(FormModifEtatDetail().Editeur().FDateFin, FinExercice());
  EXPECT_EQ(Messages, V{"Génération de plaquette: impossible de se connecter à Praxova !"});
  EXPECT_EQ(erreurs, (V{"Erreurs/Avertissements survenues lors de la génération", "* Etat \"GED:42\" non trouvé !",
                        "* Etat \"GED:43\" non trouvé !", "bloqué"}));
  EXPECT_TRUE(f.Lancement().Ged == nullptr);
}

// The form year left changed: red when the balance sheet's form of that year is not the newest the statements
// folder holds, green when it is.
TEST_P(FormChoixEnch, MillesimeEnCouleur) {
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  const int recent = MillesimeEtats("2050-1");
  V couleurs;
  for (const int annee : {recent - 1, recent}) {
    f.EditMillesime->setFocus();
    f.EditMillesime->selectAll();
    QTest::keyClicks(f.EditMillesime, QString::number(annee));
    QTest::keyClick(f.EditMillesime, Qt::Key_Return);
    couleurs.push_back(f.Bibliotheque().Criteres().Millesime + "|" +
                       f.EditMillesime->palette().color(QPalette::Text).name().toStdString());
  }
  EXPECT_EQ(couleurs, (V{std::to_string(recent - 1) + "|" + QColor(Qt::red).name().toStdString(),
                         std::to_string(recent) + "|" + QColor(Qt::darkGreen).name().toStdString()}));
}

// A failing blocking control: the controls window after the generation gives its counts and its line, and,
// continued, the preview opens with the blocking mark on the documents. At print the controls run again:
// refused, nothing is printed; continued, the PDF carries "CONTROLE BLOQUANT !" (and the dossier's own fields).
TEST_P(FormChoixEnch, ControlesBloquantsAvantApercuEtImpression) {
  Controle("BLOQ", "1", "Toujours en échec", true);
  KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), "UPDATE ETAT SET ETA_VRE = 'marque.vre' WHERE ETA_CODE = 'A'");
  RafraichirPlaquette();
  {
    TListeBandes bandes;
    auto* b = new TCBande;
    b->SetTypeBande(tbHautDePage);
    b->SetBounds({20, 20, 768, 60});
    bandes.Ajoute(b, true);
    TCLabel titre;
    titre.Caption = "Bilan actif";
    titre.AutoSize = false;
    titre.SetBounds({40, 20, 300, 40});
    TCDyna marque, dossier, fin;
    marque.SetCode("CONTROLE_FAUX_1");
    marque.SetBounds({320, 20, 500, 40});
    // Two of the dossier's own fields: its code, the end of period 1.
    dossier.SetCode("CODE_DOSSIER");
    dossier.SetBounds({520, 20, 600, 40});
    fin.SetCode("DATE_FIN_N");
    fin.SetBounds({620, 20, 740, 40});
    b->ComposantsEnfants().Ajoute(&titre);
    for (TCDyna* d : {&marque, &dossier, &fin}) {
      d->TypeChamp = 0;
      d->AutoSize = false;
      b->ComposantsEnfants().Ajoute(d);
    }
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirTypeAcces(taNormal);
    h.DefinirOrientation(poPortrait);
    EnregistrerFeuilleVRE(ParametrageCommun().RepEtat + "/marque.vre", h, bandes, {});
    b->ComposantsEnfants().ToutEffacer();
    bandes.DetruireComposants();
  }
  const std::string pdf = SortiePDF("controles.pdf");
  std::filesystem::remove(pdf);
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  V fenetre, imprime;
  test::QuandModal([&](QWidget* w) {
    auto* c = qobject_cast<TFormControles*>(w);
    ASSERT_NE(c, nullptr) << w->metaObject()->className();
    fenetre.push_back(c->LabelResume->text().toStdString());
    for (int r = 0; r < c->GrilleControles->rowCount(); ++r) fenetre.push_back(c->GrilleControles->item(r, 0)->text().toStdString());
    QTest::mouseClick(c->BitBtnContinuer, Qt::LeftButton);
  });
  DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    p->ChoixAutoImpression = {cuiPDF};
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormControles*>(w);
      ASSERT_NE(c, nullptr) << w->metaObject()->className();
      QTest::mouseClick(c->BitBtnAnnuler, Qt::LeftButton);
    });
    p->ClicImprimer();
    imprime.push_back(std::filesystem::exists(pdf) ? "imprimé" : "rien");
    ContinuerControles();
    p->ClicImprimer();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    for (const std::string& t : test::PagesPDF(pdf))
      for (const std::string& m : {std::string("Bilan actif"), std::string("CONTROLE BLOQUANT !"), CodeDossierEnCours(),
                                   DateToStr(FinExercice())})
        imprime.push_back(t.find(m) != std::string::npos ? m : "sans " + m);
  });
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  ASSERT_EQ(fenetre.size(), 2u);
  EXPECT_EQ(fenetre[0], "Nombre de contrôles effectués : 1, anomalies : 0, bloquants : 1");
  EXPECT_NE(fenetre[1].find("Toujours en échec"), std::string::npos) << fenetre[1];
  EXPECT_EQ(imprime, (V{"rien", "Bilan actif", "CONTROLE BLOQUANT !", CodeDossierEnCours(), DateToStr(FinExercice())}));
  EXPECT_TRUE(f.Lancement().ControleBloquant());
}

// "Ctrl. état" in the preview: shown on a state whose layout holds a grouping a failed control reads, it prints that
// state's controls over period 1 ("Edition des contrôles", read back from the PDF); hidden on a state no such control
// reads.
TEST_P(FormChoixEnch, ControlesDeLEtatDepuisLApercu) {
  Regroupement("CA", "-F[70...]", "", "Chiffre d'affaires");
  Controle("NUL", "(R[CA] = 0)", "Chiffre d'affaires nul", true);
  TKELDataBase& vr = DataModuleBDDPlaq().DatabaseC_PLAQVR();
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_VRE = 'ca.vre' WHERE ETA_CODE = 'A'");
  KELBdd::ExecuterSQL(vr, "UPDATE ETAT SET ETA_VRE = 'actif.vre' WHERE ETA_CODE = 'B'");
  RafraichirPlaquette();
  EcrireEtat(ParametrageCommun().RepEtat + "/actif.vre", "Bilan passif");
  {
    TListeBandes bandes;
    auto* b = new TCBande;
    b->SetTypeBande(tbHautDePage);
    b->SetBounds({20, 20, 768, 60});
    bandes.Ajoute(b, true);
    TCRubrique ca;
    ca.SetCode("N;CA");
    ca.TypeChamp = 0;
    ca.SetBounds({40, 20, 200, 40});
    b->ComposantsEnfants().Ajoute(&ca);
    TEnregHeader h = TEnregHeader::Nouveau();
    h.DefinirTypeAcces(taNormal);
    h.DefinirOrientation(poPortrait);
    EnregistrerFeuilleVRE(ParametrageCommun().RepEtat + "/ca.vre", h, bandes, {});
    b->ComposantsEnfants().ToutEffacer();
    bandes.DetruireComposants();
  }
  const std::string pdf = SortiePDF("controles-etat.pdf");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  Espace(f, "Passif");
  V vus;
  std::string texte;
  DansLApercu([&] {
    TFormPrev* p = f.Apercu();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(p->SelectionnerEtat(1, true));
    vus.push_back(p->BitBtnAvance(8)->isHidden() ? "-" : "Ctrl. état");
    ASSERT_TRUE(p->SelectionnerEtat(0, true));
    vus.push_back(p->BitBtnAvance(8)->isHidden() ? "-" : "Ctrl. état");
    test::QuandModal([&](QWidget* w) {
      auto* g = dynamic_cast<TFormPrevisuGen*>(w);
      ASSERT_NE(g, nullptr) << w->metaObject()->className();
      ASSERT_NE(g->QuickRepActif(), nullptr);
      ExporterQuickRepPDF(*g->QuickRepActif(), pdf);
      texte = test::TextePDF(pdf);
      g->reject();
    });
    QTest::mouseClick(p->BitBtnAvance(8), Qt::LeftButton);
  });
  ContinuerControles();
  QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  EXPECT_EQ(vus, (V{"-", "Ctrl. état"}));
  for (const std::string& attendu : {std::string("Edition des contrôles"), "Du " + DateToStr(DebutExercice()) + " au " + DateToStr(FinExercice()),
                                     std::string("*** BLOQUANT *** NUL"), std::string("Chiffre d'affaires nul")})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  EXPECT_TRUE(Messages.empty()) << Messages.front();
}

// "Afficher tous les contrôles": the controls window lists the controls that passed too; unticked, only those
// that failed. An unvalidated entry up to the end of period 1 counts as one more control and anomaly.
TEST_P(FormChoixEnch, TousLesControlesAffiches) {
  EtatActifImprimable();
  Controle("BLOQ", "1", "Toujours en échec", true);
  Controle("BON", "0", "Toujours juste");
  TFormChoixEnch f;
  f.Initialiser();
  f.show();
  Espace(f, "Actif");
  std::vector<V> fenetres;
  const auto lancer = [&] {
    test::QuandModal([&](QWidget* w) {
      auto* c = qobject_cast<TFormControles*>(w);
      ASSERT_NE(c, nullptr) << w->metaObject()->className();
      V l{c->LabelResume->text().toStdString()};
      for (int r = 0; r < c->GrilleControles->rowCount(); ++r) l.push_back(c->GrilleControles->item(r, 0)->text().toStdString());
      fenetres.push_back(l);
      QTest::mouseClick(c->BitBtnAnnuler, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  };
  lancer();
  f.CheckBoxDetailCtrls->setChecked(true);
  lancer();
  Ligne("601000", 12, 31, "10", "0");
  lancer();
  ASSERT_EQ(fenetres.size(), 3u);
  EXPECT_EQ(fenetres[0], (V{"Nombre de contrôles effectués : 2, anomalies : 0, bloquants : 1", "*** BLOQUANT *** Toujours en échec"}));
  EXPECT_EQ(fenetres[1], (V{"Nombre de contrôles effectués : 2, anomalies : 0, bloquants : 1", "*** BLOQUANT *** Toujours en échec",
                            "*** OK *** Toujours juste"}));
  ASSERT_GE(fenetres[2].size(), 1u);
  EXPECT_EQ(fenetres[2][0], "Nombre de contrôles effectués : 3, anomalies : 1, bloquants : 1");
  EXPECT_EQ(fenetres[2].size(), 4u);
}

KEL_INSTANCIER_MAGASINS(FormChoixEnch);

}  // namespace
}  // namespace kel
