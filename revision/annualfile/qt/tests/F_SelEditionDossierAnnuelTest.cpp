// The annual file's selection window offscreen on a real dossier, its load the real one: the first showing (grids,
// tabs, title, the semaphore held while shown and released after), the coherence control's options, a dossier
// without cycle content, separators (numbering after a gap, a duplicate title refused, deletion, a model that
// allows none), a grid of one row, rows moved, and what closing writes back.
#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/KELFichier.h"
#include "foundation/KelMessageDlg.h"
#include "revision/annualfile/qt/F_SelEditionDossierAnnuel.h"
#include "reports/U_Composants.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/ImpressionVREQt.h"
#include "booklet/ModeleDossierAnnuel.h"
#include "reports/ui/U_Previsualisation.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_RapprochementTVA.h"
#include "vat/qt/IQRTVA.h"
#include "yearend/financialcharges/EditionFraisFi.h"

namespace kel {
namespace {

namespace fs = std::filesystem;
using TFenetre = TFormSelEditionDossierAnnuel;

class SelectionDossierAnnuel : public TDossierOuvertTest {
protected:
  SelectionDossierAnnuel() {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    for (const char* t : {"PARAM_EDITION_DA", "COMPTE_RECIPROQUE", "BALANCE", "DOCUMENT_CYCLE", "DOCUMENT_COMPTE", "NOTES_CYCLE"})
      Sql(std::string("DELETE FROM ") + t);
    for (const char* t : {"DESTINATAIRE_NOTE", "CYCLE", "MISSION"}) Sql(std::string("DELETE FROM ") + t, "DB_C_COMPTA");
    for (const char* t : {"PARAM_EDITION_ORI_DA", "MODELE_DA"}) Sql(std::string("DELETE FROM ") + t, "DB_C_REVISION");
    for (const char* t : {"GUIDE_REVISION", "GENERATION"}) Sql(std::string("DELETE FROM ") + t, "DB_D_REVISION");
    DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
    for (const char* c : {"A", "B", "C"})
      Sql(std::string("INSERT INTO CYCLE (CYC_CODE, CYC_LIB, CYC_AUTRES) VALUES ('") + c + "', 'Cycle " + c + "', FALSE)", "DB_C_COMPTA");
  }
  ~SelectionDossierAnnuel() override {
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  // Cycle A with an account, cycle C with a cycle note, B with nothing.
  static void Contenu() {
    Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE) VALUES ('401000', 'A')");
    Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES ('C', 'A revoir')");
  }
  // The firm's model allows separators.
  static void ModeleAvecIntercalaires() {
    for (const char* l : {"CheckBoxIntercalDocGED=VRAI", "EditIntercalDocGED=IntercalaireGED.vre"})
      Sql(std::string("INSERT INTO MODELE_DA (MDA_INFO) VALUES ('") + l + "')", "DB_C_REVISION");
  }
  // The window shown by its entry point; Action runs on it, then it is closed by "&Fermer".
  void Montrer(const std::function<void(TFenetre&)>& Action, const std::string& Cycle = std::string()) {
    TFenetre f;
    f.FCycleEdition = Cycle;
    bool vue = false;
    test::QuandModalDe<TFenetre>([&](TFenetre& w) {
      vue = true;
      EXPECT_EQ(SemaphoreCompta().Compteur("PARAMETRAGE_EDITION_DA"), 1);
      // The messages of the showing kept apart from those of the action.
      MessagesAffichage = Reponses->Messages;
      Reponses->Messages.clear();
      Action(w);
      w.BitBtnFermer->click();
    });
    f.AfficherFeuille();
    EXPECT_TRUE(vue);
    EXPECT_EQ(SemaphoreCompta().Compteur("PARAMETRAGE_EDITION_DA"), 0);
  }
  static std::vector<std::string> Libelles(QTableWidget* G) {
    std::vector<std::string> l;
    for (int i = 0; i < G->rowCount(); ++i) l.push_back((G->item(i, 0)->checkState() == Qt::Checked ? "[x] " : "[ ] ") + G->item(i, 1)->text().toStdString());
    return l;
  }
  static int Ligne(QTableWidget* G, const std::string& Libelle) {
    for (int i = 0; i < G->rowCount(); ++i)
      if (G->item(i, 1)->text().toStdString() == Libelle) return i;
    return -1;
  }
  static std::vector<std::string> Section(const std::string& Cycle) {
    return Lignes("SELECT PED_NOM, PED_OPTIONS, PED_ORDRE, PED_INCLUS FROM PARAM_EDITION_DA WHERE CYC_CODE = '" + Cycle + "' ORDER BY PED_ORDRE");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
  std::vector<std::string> MessagesAffichage;
};

// The default bank checked at each showing: one line per problem; the window stays usable.
TEST_F(SelectionDossierAnnuel, BanqueParDefaut) {
  const std::string tete = "Veuillez résoudre le problème suivant avant d'éditer le Dossier Annuel :\r\n";
  Sql("DELETE FROM BANQUE WHERE BQE_CODE IN (901, 902)", "DB_C_COMMUN");
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, JNL_CODE) VALUES (901, '1', 'D1', NULL), (902, '1', 'D1', 'BQZ')", "DB_C_COMMUN");
  Sql("DELETE FROM JOURNAL WHERE JNL_CODE = 'BQZ'");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES ('BQZ', 'Banque', 3, '')");
  const struct {
    int32_t Banque;
    std::string Message;
  } cas[] = {
      {0, tete + "- Il n'y a pas de banque par défaut définie dans ce dossier !\r\n"},
      {901, tete + "- La banque par défaut de ce dossier n'a pas de journal de trésorerie !\r\n"},
      {902, tete + "- Attention, le journal de trésorie de la banque par défaut\r\nn'a pas de compte fréquent zéro renseigné !\r\n"},
  };
  for (const auto& c : cas) {
    DataModuleBDDCommun().EnregDossier().BQE_CODE = c.Banque;
    Montrer([](TFenetre& w) { EXPECT_TRUE(w.BitBtnFermer->isEnabled()); });
    EXPECT_EQ(MessagesAffichage, std::vector<std::string>{c.Message}) << c.Banque;
  }
  Sql("UPDATE JOURNAL SET JNL_CF0 = '512000' WHERE JNL_CODE = 'BQZ'");
  Montrer([](TFenetre&) {});
  EXPECT_TRUE(MessagesAffichage.empty());
}

TEST_F(SelectionDossierAnnuel, PremierAffichageEtControleDeCoherence) {
  Contenu();
  Sql("INSERT INTO MISSION (MIS_CODE, MIS_LIB) VALUES ('M1', 'Présentation'), ('M2', 'Examen')", "DB_C_COMPTA");
  Sql("DELETE FROM PARAMETRE");
  Sql("INSERT INTO PARAMETRE (MIS_CODE, PAR_DA_ANTIBL) VALUES ('M2', FALSE)");
  Montrer(
      [&](TFenetre& w) {
        EXPECT_EQ(w.windowTitle().toStdString(), "Dossier annuel au " + DateToStr(DateRevision()) + " - Sélection des éditions");
        EXPECT_EQ(Libelles(w.AdvColumnGridNotes),
                  (std::vector<std::string>{"[x] Synthèse des notes de cycles", "[x] Points en suspens", "[x] Contrôle de cohérence"}));
        ASSERT_EQ(w.TabControlCycles->count(), 2);
        EXPECT_EQ(w.TabControlCycles->tabText(0).toStdString() + w.TabControlCycles->tabText(1).toStdString(), "AC");
        EXPECT_EQ(w.CycleEnCours(), "C");  // the caller's cycle
        EXPECT_EQ(w.LabelCycle->text().toStdString(), "Cycle C");
        EXPECT_EQ(Libelles(w.AdvColumnGridCycle), std::vector<std::string>{"[x] Notes de comptes"});
        w.TabControlCycles->setCurrentIndex(0);
        EXPECT_EQ(Libelles(w.AdvColumnGridCycle), (std::vector<std::string>{"[x] Feuilles maîtresses", "[x] Notes de comptes"}));
        EXPECT_EQ(w.ComboBoxMission->currentText().toStdString(), "Examen");
        EXPECT_EQ(w.ComboBoxMission->itemText(0).toStdString(), "Aucune mission");
        EXPECT_FALSE(w.BitBtnIntercalaireNotes->isVisibleTo(&w));  // the model allows no separator
        // No options: no group; the coherence control: its two choices.
        EXPECT_TRUE(w.GroupBoxParamNotes->isHidden());
        w.AdvColumnGridNotes->setCurrentCell(2, 1);
        ASSERT_FALSE(w.GroupBoxParamNotes->isHidden());
        EXPECT_EQ(w.RadioButtonParamNotes[0]->text().toStdString(), "Détaillé");
        EXPECT_TRUE(w.RadioButtonParamNotes[0]->isChecked());
        EXPECT_EQ(w.RadioButtonParamNotes[1]->text().toStdString(), "Normal");
        EXPECT_EQ(w.RadioButtonParamNotes[1]->y() - w.RadioButtonParamNotes[0]->y(), 16);
        EXPECT_TRUE(w.RadioButtonParamNotes[2]->isHidden());
        w.RadioButtonParamNotes[1]->click();
        // The first item unticked; its row left for another.
        w.AdvColumnGridNotes->item(0, 0)->setCheckState(Qt::Unchecked);
        w.AdvColumnGridNotes->setCurrentCell(1, 1);
        w.CheckBoxParametres[4]->setChecked(true);
      },
      "C");
  EXPECT_EQ(Section("#"), (std::vector<std::string>{"Synthèse des notes de cycles||0|False", "Points en suspens||1|True",
                                                    "Contrôle de cohérence|CC_DET=0#CC_NORM=1#|2|True"}));
  EXPECT_EQ(Lignes("SELECT MIS_CODE FROM PARAMETRE"), std::vector<std::string>{"M2"});  // the row kept whole
  // Shown again: the choice as saved.
  Montrer([&](TFenetre& w) {
    EXPECT_EQ(w.CycleEnCours(), "A");
    EXPECT_EQ(Libelles(w.AdvColumnGridNotes).front(), "[ ] Synthèse des notes de cycles");
    w.AdvColumnGridNotes->setCurrentCell(2, 1);
    EXPECT_TRUE(w.RadioButtonParamNotes[1]->isChecked());
    EXPECT_TRUE(w.CheckBoxParametres[4]->isChecked());
  });
}

TEST_F(SelectionDossierAnnuel, SansContenuEtGrilleDUneLigne) {
  Sql("DELETE FROM PARAMETRE");
  Montrer([&](TFenetre& w) {
    for (QCheckBox* c : w.CheckBoxParametres) EXPECT_FALSE(c->isChecked());
    w.CheckBoxParametres[0]->setChecked(true);
    EXPECT_EQ(w.TabControlCycles->count(), 0);
    EXPECT_EQ(w.CycleEnCours(), "B");
    EXPECT_EQ(w.AdvColumnGridCycle->rowCount(), 0);
    EXPECT_EQ(w.EditCycleDeb->text().toStdString() + w.EditCycleFin->text().toStdString(), "AC");
    EXPECT_EQ(w.LabelCycleFin->text().toStdString(), "Cycle C");
    // The chooser: the second cycle chosen for "Fin"; cancelled for "Début", nothing changes.
    test::QuandModal([](QWidget* c) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(c);
      ASSERT_NE(choix, nullptr);
      choix->DataSetGrille()->First();
      choix->DataSetGrille()->Next();
      choix->BitBtnOK->click();
    });
    w.XPBitBtnChoixCycleFin->click();
    EXPECT_EQ(w.EditCycleFin->text().toStdString() + "|" + w.LabelCycleFin->text().toStdString(), "B|Cycle B");
    test::QuandModal([](QWidget* c) { qobject_cast<TFormChoixEnreg*>(c)->BitBtnAnnuler->click(); });
    w.XPBitBtnChoixCycleDeb->click();
    EXPECT_EQ(w.EditCycleDeb->text().toStdString(), "A");
  });
  // The settings of a dossier without its settings row are kept in a new one.
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAMETRE"), std::vector<std::string>{"1"});
  // A cycle of one row: neither unticked all nor given a separator.
  Sql("INSERT INTO NOTES_CYCLE (CYC_CODE, NOTE_CYCLE_N) VALUES ('C', 'A revoir')");
  ModeleAvecIntercalaires();
  Montrer([&](TFenetre& w) {
    EXPECT_TRUE(w.CheckBoxParametres[0]->isChecked());
    EXPECT_FALSE(w.CheckBoxParametres[1]->isChecked());
    ASSERT_EQ(w.AdvColumnGridCycle->rowCount(), 1);
    w.BitBtnDeselectToutCycles->click();
    w.BitBtnIntercalaireCycles->click();
    EXPECT_EQ(Libelles(w.AdvColumnGridCycle), std::vector<std::string>{"[x] Notes de comptes"});
    // The synthesis grid, of three rows, is unticked whole.
    w.BitBtnDeselectToutNotes->click();
    for (const std::string& l : Libelles(w.AdvColumnGridNotes)) EXPECT_EQ(l.substr(0, 3), "[ ]") << l;
  });
  EXPECT_EQ(Section("C"), std::vector<std::string>{"#NC||0|True"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAM_EDITION_DA WHERE CYC_CODE = '#' AND PED_INCLUS = TRUE"), std::vector<std::string>{"0"});
}

TEST_F(SelectionDossierAnnuel, Intercalaires) {
  Contenu();
  ModeleAvecIntercalaires();
  Sql("INSERT INTO PARAM_EDITION_DA (CYC_CODE, PED_NOM, PED_OPTIONS, PED_ORDRE, PED_INCLUS) VALUES "
      "('A', '#FM', '', 0, TRUE), ('A', '#INTERCALAIRE/Intercalaire N°1 (cycle A)', 'INTERC=Intercalaire N°1 (cycle A)#', 1, TRUE), "
      "('A', '#NC', '', 2, TRUE), ('A', '#INTERCALAIRE/Intercalaire N°3 (cycle A)', 'INTERC=Intercalaire N°3 (cycle A)#', 3, TRUE)");
  Montrer([&](TFenetre& w) {
    QTableWidget* g = w.AdvColumnGridCycle;
    g->setCurrentCell(0, 1);
    w.BitBtnIntercalaireCycles->click();
    // Two separators: the search starts at 3, taken; the new one below the current row, selected.
    EXPECT_EQ(Libelles(g), (std::vector<std::string>{"[x] Feuilles maîtresses", "[x] Intercalaire N°4 (cycle A)", "[x] Intercalaire N°1 (cycle A)",
                                                     "[x] Notes de comptes", "[x] Intercalaire N°3 (cycle A)"}));
    EXPECT_EQ(g->currentRow(), 1);
    ASSERT_FALSE(w.EditParamCycles[0]->isHidden());
    EXPECT_EQ(w.EditParamCycles[0]->text().toStdString(), "Intercalaire N°4 (cycle A)");
    EXPECT_EQ(w.EditParamCycles[0]->x(), 6);
    // The title typed shows in the grid; a title another saved separator has is refused and the former one kept.
    QTest::keyClicks(w.EditParamCycles[0], "!");
    EXPECT_EQ(g->item(1, 1)->text().toStdString(), "Intercalaire N°4 (cycle A)!");
    w.EditParamCycles[0]->setText("Intercalaire N°3 (cycle A)");
    Q_EMIT w.EditParamCycles[0]->editingFinished();
    EXPECT_EQ(Reponses->Messages,
              std::vector<std::string>{"Le nom d'intercalaire \"#INTERCALAIRE/Intercalaire N°3 (cycle A)\" existe déjà, vous devez le modifier"});
    EXPECT_EQ(g->item(1, 1)->text().toStdString(), "Intercalaire N°4 (cycle A)");
    EXPECT_EQ(w.EditParamCycles[0]->text().toStdString(), "Intercalaire N°4 (cycle A)");
    // Another title is taken.
    w.EditParamCycles[0]->setText("Stocks");
    Q_EMIT w.EditParamCycles[0]->editingFinished();
    EXPECT_EQ(g->item(1, 1)->text().toStdString(), "Stocks");
    // The first separator, renamed then deleted, goes from the saved choice too.
    g->setCurrentCell(2, 1);
    w.EditParamCycles[0]->setText("Renommé");
    Q_EMIT w.EditParamCycles[0]->editingFinished();
    Reponses->Messages.clear();
    Reponses->Reponses = {mrYes};
    QMenu* menu = w.PreparerMenuSelection(false);
    EXPECT_TRUE(w.MenuItemSupprimerIntercalaire->isVisible());
    EXPECT_EQ(w.MenuItemSupprimerIntercalaire->text().toStdString(), "Supprimer \"Renommé\"");
    EXPECT_EQ(menu, w.PopupMenuSelection);
    w.MenuItemSupprimerIntercalaire->trigger();
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Supprimer \"Renommé\""});
    EXPECT_EQ(Libelles(g), (std::vector<std::string>{"[x] Feuilles maîtresses", "[x] Stocks", "[x] Notes de comptes", "[x] Intercalaire N°3 (cycle A)"}));
    // Not on a separator: no deletion offered. A synthesis separator from the menu.
    w.AdvColumnGridNotes->setCurrentCell(0, 1);
    w.PreparerMenuSelection(true);
    EXPECT_FALSE(w.MenuItemSupprimerIntercalaire->isVisible());
    w.MenuItemAjouterIntercalaire->trigger();
    EXPECT_EQ(w.AdvColumnGridNotes->item(1, 1)->text().toStdString(), "Intercalaire N°1");
    // Saved before a preview, then again at closing: each new separator once.
    w.EnregistrerSelectionDA();
    EXPECT_EQ(w.AdvColumnGridNotes->currentRow(), 1);
  });
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM PARAM_EDITION_DA WHERE PED_NOM LIKE '#INTERCALAIRE%'"), std::vector<std::string>{"3"});
  EXPECT_EQ(Section("A"), (std::vector<std::string>{"#FM||0|True", "#INTERCALAIRE/Stocks|INTERC=Stocks#|1|True", "#NC||2|True",
                                                    "#INTERCALAIRE/Intercalaire N°3 (cycle A)|INTERC=Intercalaire N°3 (cycle A)#|3|True"}));
  EXPECT_EQ(Section("#").at(1), "#INTERCALAIRE/Intercalaire N°1|INTERC=Intercalaire N°1#|1|True");
}

TEST_F(SelectionDossierAnnuel, IntercalaireRefuseEtDeplacements) {
  Contenu();
  Montrer([&](TFenetre& w) {
    w.AjouterIntercalaire(true);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le paramétrage global du dossier annuel ne permet pas l'ajout d'intercalaire."});
    QTableWidget* g = w.AdvColumnGridNotes;
    EXPECT_EQ(g->rowCount(), 3);
    // The first row up, the last down: nothing moves.
    g->setCurrentCell(0, 1);
    w.BitBtnMonterNote->click();
    g->setCurrentCell(2, 1);
    w.BitBtnDescendreNote->click();
    EXPECT_EQ(Libelles(g), (std::vector<std::string>{"[x] Synthèse des notes de cycles", "[x] Points en suspens", "[x] Contrôle de cohérence"}));
    w.BitBtnMonterNote->click();
    w.BitBtnMonterNote->click();
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(Libelles(g), (std::vector<std::string>{"[x] Contrôle de cohérence", "[x] Synthèse des notes de cycles", "[x] Points en suspens"}));
    EXPECT_FALSE(w.GroupBoxParamNotes->isHidden());  // the row moved keeps its options shown
    // The space key: the row unticked and the next one current; on the last row, unticked and kept.
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(g->currentRow(), 1);
    g->setCurrentCell(2, 1);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(g->currentRow(), 2);
    EXPECT_EQ(Libelles(g), (std::vector<std::string>{"[ ] Contrôle de cohérence", "[x] Synthèse des notes de cycles", "[ ] Points en suspens"}));
    QTest::keyClick(g, Qt::Key_Space);
  });
  EXPECT_EQ(Section("#"), (std::vector<std::string>{"Contrôle de cohérence|CC_DET=1#CC_NORM=0#|0|False", "Synthèse des notes de cycles||1|True",
                                                    "Points en suspens||2|True"}));
}

// "&Aperçu" with the real preparation and the real coherence controls: confirmed, an inverted range refused, the
// store's documents fetched through its session (a file of a format the annual file cannot hold listed as an error),
// the preview given the documents in order, its dynamic fields answered; the store unreachable stops the run.
TEST_F(SelectionDossierAnnuel, Apercu) {
  Contenu();
  Sql("INSERT INTO DOCUMENT_CYCLE (CYC_CODE, DOC_CHEMIN, DAA_ID, ARBOGED_CH, DOC_INCLUS_DA) VALUES "
      "('A', 'releve.pdf', 5, 'GED:Banque', TRUE), ('A', 'notes.txt', 6, 'GED:Banque', TRUE)");
  Sql("INSERT INTO MISSION (MIS_CODE, MIS_LIB) VALUES ('M1', 'Examen')", "DB_C_COMPTA");
  struct TGedTest : IDocumentsGEDDA {
    bool Connecte = true;
    bool Connecter() override { return Connecte; }
    std::string TrouverDocument(int32_t Id) override { return Id == 5 ? std::string("/ged/releve.pdf") : Id == 6 ? std::string("/ged/notes.txt") : ""; }
  };
  bool connecte = true;
  int sorties = 0;
  std::vector<std::string> etats, noms, erreurs, champs;
  Montrer([&](TFenetre& w) {
    w.GEDAutorise = [] { return true; };
    w.CreerDocumentsGED = [&] {
      auto g = std::make_unique<TGedTest>();
      g->Connecte = connecte;
      return g;
    };
    w.AfficherErreurs = [&](TFormIntErreurs& e) {
      EXPECT_EQ(e.Caption, "Liste des erreurs constatées");
      erreurs.assign(e.Liste().Lignes().begin(), e.Liste().Lignes().end());
    };
    w.SortirDocuments = [&](TPrevisualisation& P) {
      ++sorties;
      etats = P.ListeEtats(), noms = P.NomEtats();
      // Master sheets printed: without "Utiliser l'archivage si trouvé" no archived balance, no archiving asked.
      EXPECT_TRUE(DataModuleBDDCompta().NePasUtiliserBalanceArchiveeN);
      EXPECT_FALSE(DataModuleBDDCompta().DemanderArchivage);
      TCChampDynamique champ;
      for (const char* code : {"CYC_CODE", "CYC_LIB", "N°E1", "MISSION", "N°E9"}) {
        champ.SetCode(code);
        w.PrevisualisationSurEvaluerDynas(P.Moniteur(), champ);
        champs.push_back(champ.EnChaine());
      }
    };
    // Refused at the confirmation: nothing runs.
    Reponses->Reponses = {mrNo};
    w.XPBitBtnValider->click();
    EXPECT_EQ(sorties, 0);
    w.EditCycleDeb->setText("C");
    w.EditCycleFin->setText("A");
    Reponses->Messages.clear();
    Reponses->Reponses = {mrYes};
    w.XPBitBtnValider->click();
    EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Vous allez lancer l'édition du dossier annuel.\r\nEtes-vous sûr ?",
                                                           "Les cycles sont inversés !"}));
    EXPECT_EQ(sorties, 0);
    w.EditCycleDeb->setText("A");
    w.EditCycleFin->setText("C");
    w.ComboBoxMission->setCurrentIndex(1);
    w.AdvColumnGridNotes->setCurrentCell(2, 1);
    w.RadioButtonParamNotes[1]->click();  // "Normal"
    Reponses->Reponses = {mrYes};
    w.XPBitBtnValider->click();
    EXPECT_EQ(sorties, 1);
    // The store unreachable: nothing prepared.
    connecte = false;
    Reponses->Reponses = {mrYes};
    w.XPBitBtnValider->click();
    EXPECT_EQ(sorties, 1);
  });
  EXPECT_FALSE(DataModuleBDDCompta().NePasUtiliserBalanceArchiveeN);  // back to "on request"
  EXPECT_TRUE(DataModuleBDDCompta().DemanderArchivage);
  EXPECT_EQ(noms, (std::vector<std::string>{"Notes de cycle", "Points en suspens", "Contrôle de cohérence", "A - Feuille maîtresse",
                                           "A - Notes des comptes", "A - releve.pdf", "C - Notes des comptes"}));
  EXPECT_EQ(etats, (std::vector<std::string>{"*TIQRNoteCycle", "*TIQRAsEditionPtSuspens", "*TIQRAsEditionControlCoherenceNorm",
                                            "*TIQREditionBalanceFeuilleMaitresse|A|A|FALSE|TRUE|FALSE|FALSE", "*TIQRListeNoteCycle|A|A|TRUE|TRUE",
                                            "/ged/releve.pdf", "*TIQRListeNoteCycle|C|C|TRUE|TRUE"}));
  EXPECT_EQ(erreurs, std::vector<std::string>{
                         "Inclusion du fichier \"notes.txt\" impossible, les fichiers au format \".TXT\" ne peuvent être inclus au dossier annuel"});
  // On the first document: its label read as a cycle's.
  EXPECT_EQ(champs, (std::vector<std::string>{"N", "s de cycle", "Points en suspens", "Examen", ""}));
}

// The follow-up computations of a preview: a VAT print runs the theoretical VAT control first (its tables made anew),
// a financial-charges print the add-back's computation (its working rows rebuilt); without them, neither runs.
TEST_F(SelectionDossierAnnuel, CalculsAvantLApercu) {
  Contenu();
  Sql("INSERT INTO PARAM_EDITION_ORI_DA (CYC_CODE, PEOD_NOM_CLASSE, PEOD_ORDRE) VALUES ('A', 'TIQRTVAControle', 1), "
      "('A', 'TIQRAsFraisFiRecap', 2)",
      "DB_C_REVISION");
  const auto tableHT = [] {
    try {
      KELBdd::CreerRequete("DB_TEMP", "SELECT COUNT(*) FROM TMP_HT");
      return true;
    } catch (const std::exception&) {
      return false;
    }
  };
  const auto preparer = [&] {
    KELBdd::DetruireTableTemp("DB_TEMP", "TMP_HT");
    TableTravailFraisFi().Lignes.assign(1, TLigneFraisFi{});
    TableTravailFraisFi().Lignes.front().Typ = 'Z';
    Montrer([&](TFenetre& w) {
      w.SortirDocuments = [](TPrevisualisation&) {};
      Reponses->Reponses = {mrYes};
      w.XPBitBtnValider->click();
    });
  };
  preparer();
  EXPECT_TRUE(Section("A").size() >= 2u);
  EXPECT_TRUE(tableHT());
  EXPECT_TRUE(TableTravailFraisFi().Lignes.empty() || TableTravailFraisFi().Lignes.front().Typ != 'Z');
  // The prints gone from the cycle's list: their items go at the next load, and so do the computations.
  Sql("DELETE FROM PARAM_EDITION_ORI_DA", "DB_C_REVISION");
  preparer();
  for (const std::string& l : Section("A")) EXPECT_EQ(l.find("TIQR"), std::string::npos) << l;
  EXPECT_FALSE(tableHT());
  EXPECT_EQ(TableTravailFraisFi().Lignes.size(), 1u);
}

// The reconciliation as the file's first VAT print reads the VAT control the file ran before the preview: a row the
// test adds to the control's pre-tax table after it is printed (a control run again would have dropped it). Once
// the run is over, the same print prepared alone runs its own control again.
TEST_F(SelectionDossierAnnuel, RapprochementTVASansSecondControle) {
  Sql("INSERT INTO BALANCE (CPT_CODE, CYC_CODE) VALUES ('401000', 'A')");
  Sql("INSERT INTO PARAM_EDITION_ORI_DA (CYC_CODE, PEOD_NOM_CLASSE, PEOD_ORDRE) VALUES ('A', 'TIQRRapprochementTVADebit', 1)",
      "DB_C_REVISION");
  Sql("DELETE FROM TVA WHERE TVA_CODE = 'Q'");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE) VALUES ('Q', 20, '445710')");
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = '706QT'");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_TYPE_TVA, CPT_COL, CPT_INTRA_COMM) VALUES ('706QT', 'Ventes QT', 'Q', 'D', "
      "FALSE, FALSE)");
  EnregistrerEditionsTVA();
  const auto ajouterVente = [] {
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(),
                        "INSERT INTO TMP_HT (TVA_CODE, CPT_CODE, ECR_CODE, COL_DED, MT, TAUX, TVA_THEORIQUE, ERREUR, JNL_NATURE, "
                        "EXCLURE) VALUES ('Q', '706QT', 0, 'C', 333, 20, 66.6, '', 2, FALSE)");
  };
  std::vector<std::string> noms;
  std::string texte;
  Montrer([&](TFenetre& w) {
    // The reconciliation alone in the file.
    w.BitBtnDeselectToutNotes->click();
    w.EditCycleDeb->setText("A");
    w.EditCycleFin->setText("A");
    w.TabControlCycles->setCurrentIndex(0);
    ASSERT_EQ(w.CycleEnCours(), "A");
    for (const char* l : {"Feuilles maîtresses", "Notes de comptes"}) {
      const int i = Ligne(w.AdvColumnGridCycle, l);
      ASSERT_GE(i, 0) << l;
      w.AdvColumnGridCycle->item(i, 0)->setCheckState(Qt::Unchecked);
    }
    w.SortirDocuments = [&](TPrevisualisation& P) {
      ajouterVente();
      ASSERT_TRUE(P.ChargerLesEtats());
      noms = P.NomEtats();
      // The print's recorded pages played into a PDF.
      const std::string pdf = Chemin("rapprochement.pdf");
      {
        QPdfWriter ecrivain(QString::fromStdString(pdf));
        ecrivain.setPageOrientation(QPageLayout::Landscape);
        QPainter peintre(&ecrivain);
        for (const auto& page : P.Moniteur().ListeImpressionVRE().Elements(0).IVRE->QRPageListVRE()->Pages)
          if (const auto* image = dynamic_cast<const TPageQPicture*>(page.get())) peintre.drawPicture(0, 0, image->Page());
      }
      texte = test::TextePDF(pdf);
    };
    Reponses->Reponses = {mrYes};
    w.XPBitBtnValider->click();
    // A run whose preview prepares nothing: the reconciliation's share of the control is not left for a later print.
    w.SortirDocuments = [](TPrevisualisation&) {};
    Reponses->Reponses = {mrYes};
    w.XPBitBtnValider->click();
  });
  EXPECT_EQ(noms, std::vector<std::string>{"A - TVA - collectée sur les débits"});
  for (const char* attendu : {"TVA collectée sur les débits", "706QT - Ventes QT", "333,00"})
    EXPECT_NE(texte.find(attendu), std::string::npos) << attendu << "\n" << texte;
  ajouterVente();
  TIQRRapprochementTVADebit seule;
  seule.Preparer();
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM TMP_HT WHERE CPT_CODE = '706QT'", "DB_TEMP"), std::vector<std::string>{"0"});
  seule.Liberer();
}

// The cash-basis VAT detail's item: the month-end totals of the payments, printed for real, reach the preview as the
// cycle's outside document, read back from the copy.
TEST_F(SelectionDossierAnnuel, TotauxDesEncaissementsDeTVA) {
  Contenu();
  Sql("INSERT INTO PARAM_EDITION_ORI_DA (CYC_CODE, PEOD_NOM_CLASSE, PEOD_ORDRE) VALUES ('A', 'TIQREditionDetailEncaisTVA', 1)",
      "DB_C_REVISION");
  Sql("DELETE FROM JOURNAL WHERE JNL_CODE = 'QB'");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES ('QB', 'Banque Q', 3)");
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = '401QE'");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_TYPE_TVA, CPT_LIB, CPT_COL, CPT_INTRA_COMM) VALUES ('401QE', 'F', 'E', "
      "'Fournisseur E', FALSE, FALSE)");
  Sql("DELETE FROM TVA WHERE TVA_CODE = 'Q'");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES ('Q', 20)");
  const TDateTime fin = FinExercice();
  int a = 0, m = 0, j = 0;
  DecodeDate(fin, a, m, j);
  Sql(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON) VALUES (8801, 'QB', %d, %d, 'E')", a, m));
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_PIECE, LE_LIB) VALUES "
      "(88010, 8801, 1, 1, '401QE', 120, 0, 'P1', 'Paiement')");
  Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_CODE, LE_CODE, TVA_CODE, LTD_MT, LTD_OP) VALUES (8801, 88010, 'Q', 120, '20')");
  std::vector<std::string> etats, noms;
  std::string texte;  // the copy's text, read while the window keeps it
  Montrer([&](TFenetre& w) {
    w.SortirDocuments = [&](TPrevisualisation& P) {
      etats = P.ListeEtats(), noms = P.NomEtats();
      for (const std::string& e : etats)
        if (e.find("Total des encaissements") != std::string::npos && fs::exists(e)) texte = test::PagesMotsPDF(e).at(0);
    };
    Reponses->Reponses = {mrYes};
    w.XPBitBtnValider->click();
  });
  const auto i = std::find(noms.begin(), noms.end(), "A - Total des encaissements de la déclaration de TVA.pdf");
  ASSERT_NE(i, noms.end()) << ::testing::PrintToString(noms);
  // Right after the detail itself.
  EXPECT_EQ(etats.at(static_cast<size_t>(i - noms.begin()) - 1), "*TIQREditionDetailEncaisTVA|A|A");
  EXPECT_FALSE(fs::exists(KELChemin::GetCheminTempUtilisateur() + "/Total des encaissements de la déclaration de TVA.pdf"));
  EXPECT_NE(texte.find("QB - Banque Q - "), std::string::npos) << texte;
  EXPECT_NE(texte.find("\nQ 20,00 120,00 20,00\nTotal Mois 120,00 20,00\n"), std::string::npos) << texte;
}

// The preview's loads: the style follows "Appliquer un style" (none when unchecked, even after a styled preview), the
// recalculation macro always; the beneficiary page takes the next number of the list at each load, no further.
TEST_F(SelectionDossierAnnuel, ChargementDesDocumentsDeLApercu) {
  struct TEtats {
    std::string Avant = ParametrageCommun().RepEtat;
    ~TEtats() { ParametrageCommun().RepEtat = Avant; }
  } etats;
  ParametrageCommun().RepEtat = Chemin("etats");
  const std::filesystem::path style = std::filesystem::path(RepertoireEtatsDA()) / "Style";
  std::filesystem::create_directories(style);
  std::ofstream(style / "Bleu.vre") << "vre";
  Montrer([&](TFenetre& w) {
    TPrevisualisation p;
    auto* etat = new TImpressionVRE;
    etat->SetFichierSource((std::filesystem::path(RepertoireEtatsDA()) / "LCB_BEN#.vre").string());
    p.Moniteur().ListeImpressionVRE().Ajouter(etat, true, false);
    ASSERT_TRUE(w.CheckBoxStyle->isEnabled());
    EXPECT_FALSE(w.CheckBoxStyle->isChecked());
    w.CheckBoxStyle->setChecked(true);
    w.PrevisualisationSurAvantChargementEtat(p.Moniteur());
    EXPECT_EQ(etat->FichierStyle, (style / "Bleu.vre").string());
    EXPECT_EQ(etat->MacroForcerCalculExcel, "CalcFull");
    w.CheckBoxStyle->setChecked(false);
    w.PrevisualisationSurAvantChargementEtat(p.Moniteur());
    EXPECT_EQ(etat->FichierStyle, "");
    EXPECT_EQ(etat->Macro, "");  // a layout, no spreadsheet: no opening macro
    // A spreadsheet: the link's opening macro, its text without the collaborator's password.
    auto* classeur = new TImpressionVRE;
    classeur->SetFichierSource(Chemin("Tableau.xlsx"));
    TPrevisualisation q;
    q.Moniteur().ListeImpressionVRE().Ajouter(classeur, true, false);
    w.PrevisualisationSurAvantChargementEtat(q.Moniteur());
    EXPECT_EQ(classeur->Macro.rfind("Ouvrir;" + CodeCabinetEnCours() + ";" + CodeDossierEnCours() + ";", 0), 0u) << classeur->Macro;
    if (!MotDePasseCollaborateur().empty()) EXPECT_EQ(classeur->Macro.find(MotDePasseCollaborateur()), std::string::npos);
    EXPECT_EQ(classeur->ExecutionMacro, emImpression);
    EXPECT_EQ(classeur->MacroForcerCalculExcel, "CalcFull");
    q.Moniteur().ListeImpressionVRE().ToutSupprimer(true);
    // The comments found in the dossier's folder, else beside the layout.
    etat->ModifierFichierCommentaire("commentaires.rtf");
    w.PrevisualisationSurApresChargementEtat(p.Moniteur());
    EXPECT_EQ(etat->Header().CheminCom(), RepertoireEtatsDA());
    std::ofstream(RepDossierCompta() + "/commentaires.rtf") << "{\\rtf1}";
    w.PrevisualisationSurApresChargementEtat(p.Moniteur());
    EXPECT_EQ(etat->Header().CheminCom(), RepDossierCompta());
    w.ListeBeneficiaire = {2, 5};
    w.IndiceBeneficiaire = 0;
    for (int i = 0; i < 3; ++i) w.PrevisualisationSurApresChargementEtat(p.Moniteur());
    EXPECT_EQ(w.IndiceBeneficiaire, 2);  // two pages numbered, a third load of the layout left as it is
    p.Moniteur().ListeImpressionVRE().ToutSupprimer(true);
  });
}

}  // namespace
}  // namespace kel
