// The chain parameters window offscreen on both booklet bases: a chain added over a delivered code, a chain
// deleted with its own intercalary pages, states added and imported at the end from either base, lines moved,
// the chains browsed and searched, the read-only delivered base.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/screen/qt/U_FormParamEnch.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "foundation/log/EGestion.h"
#include "ui/KELModal.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormAjoutEnreg.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using V = std::vector<std::string>;

class FormParamEnch : public TPlaquetteTest {
protected:
  FormParamEnch() {
    if (!Ouvert()) return;
    // The questions go to the scripted answers, not to the fixture's keeper of messages (which answers for them).
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(FDialogue);
    // The choosers open as windows.
    InstallerExecuteurModalQt();
    Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('A', 'Actif'), ('B', 'Passif'), ('P', 'Standard P'), "
       "('#INTERCAL_9', 'Page'), ('X', 'xRetire')");
    Vr("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('STD', 'Bilan'), ('OLD', 'xAncien')");
    Vr("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (1, 'STD', 'A', 0), "
       "(2, 'STD', 'B', 1), (3, 'STD', 'P', 2)");
    Pers("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('MIEN', 'Le mien'), ('AUTRE', 'Autre')");
    Pers("INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('#INTERCAL1', 'Page 1'), ('#INTERCAL9', 'Page autre'), "
         "('P', 'Cabinet P')");
    Pers("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (1, 'MIEN', '#INTERCAL1', 3), "
         "(2, 'MIEN', 'P', 4), (4, 'AUTRE', '#INTERCAL9', 0)");
    RafraichirPlaquette();
  }
  ~FormParamEnch() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
  }
  static void Pers(const std::string& Sql) { KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), Sql); }
  static void Vr(const std::string& Sql) { KELBdd::ExecuterSQL(DataModuleBDDPlaq().DatabaseC_PLAQVR(), Sql); }
  static V Rangees(const std::string& Sql) {
    V r;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(DataModuleBDDPlaq().DatabaseC_PLAQPERS(), Sql);
    for (; !q->Eof(); q->Next()) r.push_back(q->Fields()[0]->AsString());
    return r;
  }
  // The chain's lines as the grid shows them: code, order, label.
  static V Grille(const TFormParamEnch& F) {
    V l;
    for (int r = 0; r < F.GridLignes->rowCount(); ++r)
      l.push_back(F.GridLignes->item(r, 0)->text().toStdString() + "|" + F.GridLignes->item(r, 1)->text().toStdString() +
                  "|" + F.GridLignes->item(r, 2)->text().toStdString());
    return l;
  }
  // The available states' codes, in the grid's order.
  static V Etats(const TFormParamEnch& F) {
    V l;
    for (int r = 0; r < F.GridEtats->rowCount(); ++r) l.push_back(F.GridEtats->item(r, 0)->text().toStdString());
    return l;
  }
  static V Liste(const QListWidget& L) {
    V l;
    for (int i = 0; i < L.count(); ++i) l.push_back(L.item(i)->data(Qt::UserRole).toString().toStdString());
    return l;
  }
  // The chooser that opens next: its title noted, the chain Code chosen (OK), or Cancel for an empty code;
  // Avant runs first, while the chooser is open.
  void Choisir(const std::string& Code, std::function<void()> Avant = {}) {
    FTitreChoix.clear();
    test::QuandModal([this, Code, Avant](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      FTitreChoix = c->windowTitle().toStdString();
      FProposes.clear();
      TMemTable& t = *c->DataSetGrille();
      for (t.First(); !t.Eof(); t.Next()) FProposes.push_back(t.FieldByName("ENC_CODE").AsString());
      if (Avant) Avant();
      if (Code.empty()) {
        QTest::mouseClick(c->BitBtnAnnuler, Qt::LeftButton);
        return;
      }
      ASSERT_TRUE(t.Locate("ENC_CODE", {Variant(Code)}, 0));
      QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
    });
  }
  // The code typed in the new-chain prompt that opens next.
  static void Saisir(const char* Code) {
    test::QuandModal([Code](QWidget* w) {
      auto* d = qobject_cast<TFormAjoutEnreg*>(w);
      ASSERT_NE(d, nullptr);
      d->MaskEditClePrimaire->setFocus();
      QTest::keyClicks(d->MaskEditClePrimaire, Code);
      QTest::mouseClick(d->BitBtnOK, Qt::LeftButton);
    });
  }
  // A chain's lines in the firm's base, "code|order" in their order.
  static V Ordres(const std::string& Enc) {
    V r;
    std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete(
        DataModuleBDDPlaq().DatabaseC_PLAQPERS(),
        "SELECT ETA_CODE, EE_ORDRE FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = '" + Enc + "' ORDER BY EE_ORDRE");
    for (; !q->Eof(); q->Next()) r.push_back(q->Fields()[0]->AsString() + "|" + q->Fields()[1]->AsString());
    return r;
  }
  std::string FTitreChoix;
  V FProposes;
  std::shared_ptr<test::TDialogueReponses> FDialogue = std::make_shared<test::TDialogueReponses>(mrNo);
};

TEST_P(FormParamEnch, ChaineAjouteeSurUnCodeStandard) {
  TFormParamEnch f;
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  f.show();
  // The delivered base's code asks first: No leaves no chain, Yes keeps it.
  Saisir("std");
  QTest::mouseClick(f.BtnAjouterEnch, Qt::LeftButton);
  ASSERT_EQ(FDialogue->Messages.size(), 1u);
  EXPECT_EQ(FDialogue->Messages[0],
            "ATTENTION : le code \"STD\" est déjà existant dans la base standard !\rSouhaitez-vous continuer ?");
  EXPECT_EQ(Rangees("SELECT ENC_CODE FROM ENCHAINEMENT ORDER BY ENC_CODE"), (V{"AUTRE", "MIEN"}));
  FDialogue->Reponse = mrYes;
  Saisir("std");
  QTest::mouseClick(f.BtnAjouterEnch, Qt::LeftButton);
  EXPECT_EQ(Rangees("SELECT ENC_CODE FROM ENCHAINEMENT ORDER BY ENC_CODE"), (V{"AUTRE", "MIEN", "STD"}));
  EXPECT_EQ(f.EnchainementCourant(), "STD");
  // A code the firm already has is refused; a new one asks nothing.
  FDialogue->Messages.clear();
  Saisir("MIEN");
  QTest::mouseClick(f.BtnAjouterEnch, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, V{"Code déjà existant !"});
  EXPECT_EQ(f.EnchainementCourant(), "STD");
  Saisir("neuf");
  QTest::mouseClick(f.BtnAjouterEnch, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages.size(), 1u);
  EXPECT_EQ(f.EnchainementCourant(), "NEUF");
  // Its label typed is stored as the window moves to another chain, or as it closes.
  EXPECT_TRUE(f.EditCode->isReadOnly());
  EXPECT_EQ(f.EditLibelle->text().toStdString(), "NEUF");
  QTest::keyClicks(f.EditLibelle, "Mon bilan");
  QTest::mouseClick(f.BtnPremier, Qt::LeftButton);
  EXPECT_EQ(Rangees("SELECT ENC_LIB FROM ENCHAINEMENT WHERE ENC_CODE = 'NEUF'"), V{"Mon bilan"});
  EXPECT_EQ(f.EditLibelle->text().toStdString(), "Autre");
  f.EditLibelle->clear();
  QTest::keyClicks(f.EditLibelle, "Autre chose");
  f.close();
  EXPECT_EQ(Rangees("SELECT ENC_LIB FROM ENCHAINEMENT ORDER BY ENC_CODE"), (V{"Autre chose", "Le mien", "Mon bilan", "STD"}));
  f.show();
  ASSERT_TRUE(f.PositionnerEnchPerso("NEUF"));
  // An empty chain's first state takes order 0, the next 1; withdrawn and per-chain states are not offered.
  EXPECT_EQ(Etats(f), (V{"A", "B", "P"}));
  f.GridEtats->setCurrentCell(1, 0);
  QTest::mouseClick(f.BtnAjouterEtat, Qt::LeftButton);
  QTest::keyClick(f.GridEtats, Qt::Key_Space);
  EXPECT_EQ(Grille(f), (V{"B|0|Passif (Standard)", "B|1|Passif (Standard)"}));
  // Read only, neither the key nor the button adds.
  f.SetVeltaRomis(true);
  QTest::keyClick(f.GridEtats, Qt::Key_Space);
  EXPECT_EQ(Grille(f).size(), 3u);
  EXPECT_EQ(Rangees("SELECT COUNT(*) FROM ETAT_ENCHAINEMENT"), V{"5"});
}

TEST_P(FormParamEnch, ImportSuppressionEtLectureSeule) {
  TFormParamEnch f;
  EXPECT_FALSE(f.PositionnerEnchPerso("ABSENT"));
  EXPECT_EQ(FDialogue->Messages, V{"Enchaînement non trouvé !"});
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  f.show();
  // After order 4 the delivered chain's three states take 5, 6, 7; the firm's P hides the delivered one.
  Choisir("STD");
  QTest::mouseClick(f.BtnImport, Qt::LeftButton);
  EXPECT_EQ(FTitreChoix, "Sélection d'un enchainement à copier");
  EXPECT_EQ(FProposes, (V{"OLD", "STD"}));
  EXPECT_EQ(f.ModeImport(), miStandard);
  EXPECT_EQ(Grille(f), (V{"#INTERCAL1|3|Page 1 (Personnel)", "P|4|Cabinet P (Personnel)", "A|5|Actif (Standard)",
                          "B|6|Passif (Standard)", "P|7|Cabinet P (Personnel)"}));
  // An erased line asks first; No keeps it.
  FDialogue->Messages.clear();
  f.GridLignes->setCurrentCell(2, 0);
  QTest::mouseClick(f.BtnEffacerLigne, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, V{"Êtes-vous sûr de vouloir effacer l'enregistrement ?"});
  EXPECT_EQ(f.GridLignes->rowCount(), 5);
  FDialogue->Reponse = mrYes;
  QTest::mouseClick(f.BtnEffacerLigne, Qt::LeftButton);
  EXPECT_EQ(f.GridLignes->rowCount(), 4);

  // The delivered base read only: its withdrawn chains hidden, a state shared by both shown as delivered.
  f.SetVeltaRomis(true);
  EXPECT_EQ(Liste(*f.ListeEnch), V{"STD"});
  EXPECT_FALSE(f.BtnSupprEnch->isEnabled());
  EXPECT_FALSE(f.BtnAjouterEtat->isEnabled());
  EXPECT_EQ(Grille(f), (V{"A|0|Actif (Standard)", "B|1|Passif (Standard)", "P|2|Standard P (Standard)"}));
  QTest::mouseClick(f.BtnSupprEnch, Qt::LeftButton);
  EXPECT_EQ(Rangees("SELECT ENC_CODE FROM ENCHAINEMENT ORDER BY ENC_CODE"), (V{"AUTRE", "MIEN"}));

  // A deleted chain takes its own intercalary pages only; the last chain gone closes the window.
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  FDialogue->Messages.clear();
  QTest::mouseClick(f.BtnSupprEnch, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, V{"ATTENTION : Vous allez supprimer l'enchaînement \"MIEN\"\rSouhaitez-vous continuer ?"});
  EXPECT_EQ(Rangees("SELECT ETA_CODE FROM ETAT ORDER BY ETA_CODE"), (V{"#INTERCAL9", "P"}));
  EXPECT_EQ(Rangees("SELECT COUNT(*) FROM ETAT_ENCHAINEMENT WHERE ENC_CODE = 'MIEN'"), V{"0"});
  EXPECT_EQ(Liste(*f.ListeEnch), V{"AUTRE"});
  EXPECT_TRUE(f.isVisible());
  QTest::mouseClick(f.BtnSupprEnch, Qt::LeftButton);
  EXPECT_EQ(Rangees("SELECT ENC_CODE FROM ENCHAINEMENT"), V{});
  EXPECT_FALSE(f.isVisible());
}

// "Import ench..." from the delivered base into a chain deleted while the source is chosen: said, the window
// still open, the lines appended kept.
// The firm's base failing under the window (its lines' table gone): each editing command says so in an error box
// and the window stays open, nothing thrown past it.
TEST_P(FormParamEnch, BasePersonnelleEnEchec) {
  TFormParamEnch f;
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  f.show();
  FDialogue->Reponse = mrYes;
  Pers("DROP TABLE ETAT_ENCHAINEMENT");
  const std::pair<const char*, QAbstractButton*> commandes[] = {{"Ajouter état", f.BtnAjouterEtat},
                                                                {"Effacer ligne", f.BtnEffacerLigne},
                                                                {"Monter", f.BtnMonter},
                                                                {"Suppr ench", f.BtnSupprEnch}};
  for (const auto& [nom, bouton] : commandes) {
    SCOPED_TRACE(nom);
    FDialogue->Messages.clear();
    EXPECT_NO_THROW(QTest::mouseClick(bouton, Qt::LeftButton));
    // The failure shown last, after any question asked before.
    ASSERT_FALSE(FDialogue->Messages.empty());
    EXPECT_EQ(FDialogue->Messages.back().find(" ?"), std::string::npos) << FDialogue->Messages.back();
    EXPECT_TRUE(f.isVisible());
  }
  // The chain's deletion ran in one transaction: the chain stays.
  EXPECT_EQ(Rangees("SELECT ENC_CODE FROM ENCHAINEMENT ORDER BY ENC_CODE"), (V{"AUTRE", "MIEN"}));
}

TEST_P(FormParamEnch, ImportStandardDansUneChaineSupprimee) {
  TFormParamEnch f;
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  f.show();
  Choisir("STD", [] { Pers("DELETE FROM ENCHAINEMENT WHERE ENC_CODE = 'MIEN'"); });
  QTest::mouseClick(f.BtnImport, Qt::LeftButton);
  EXPECT_EQ(FDialogue->Messages, V{"Enchainement \"MIEN\" non trouvé !"});
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Ordres("MIEN"), (V{"#INTERCAL1|3", "P|4", "A|5", "B|6", "P|7"}));
}

// The move buttons, F5/F6 and the context menu swap a line's order with its neighbour's in its own chain: at
// the chain's first or last line nothing changes (the other chain's lines, before and after it in the base's
// order, are never reached); the navigator and "&Chercher..." move over the chains.
TEST_P(FormParamEnch, DeplacementsNavigationEtRecherche) {
  Pers("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('ZED', 'Dernier')");
  Pers("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (5, 'MIEN', 'A', 5), "
       "(6, 'ZED', 'B', 6)");
  TFormParamEnch f;
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  const auto codes = [&f] {
    V l;
    for (int r = 0; r < f.GridLignes->rowCount(); ++r)
      l.push_back(f.GridLignes->item(r, 0)->text().toStdString() + "|" + f.GridLignes->item(r, 1)->text().toStdString());
    return l;
  };
  EXPECT_EQ(codes(), (V{"#INTERCAL1|3", "P|4", "A|5"}));
  f.GridLignes->setCurrentCell(2, 0);
  QTest::mouseClick(f.BtnMonter, Qt::LeftButton);
  EXPECT_EQ(Ordres("MIEN"), (V{"#INTERCAL1|3", "A|4", "P|5"}));
  EXPECT_EQ(codes(), Ordres("MIEN"));
  EXPECT_EQ(f.GridLignes->currentRow(), 1);
  f.GridLignes->setFocus();
  QTest::keyClick(f.GridLignes, Qt::Key_F5);
  EXPECT_EQ(codes(), (V{"A|3", "#INTERCAL1|4", "P|5"}));
  EXPECT_EQ(f.GridLignes->currentRow(), 0);
  // First line up, last line down: nothing moves, in this chain or the others.
  QTest::keyClick(f.GridLignes, Qt::Key_F5);
  f.ActionMonter->trigger();
  f.GridLignes->setCurrentCell(2, 0);
  QTest::mouseClick(f.BtnDescendre, Qt::LeftButton);
  QTest::keyClick(f.GridLignes, Qt::Key_F6);
  EXPECT_EQ(Ordres("MIEN"), (V{"A|3", "#INTERCAL1|4", "P|5"}));
  EXPECT_EQ(Ordres("AUTRE"), V{"#INTERCAL9|0"});
  EXPECT_EQ(Ordres("ZED"), V{"B|6"});
  // The context menu's entries run the moves.
  f.GridLignes->setCurrentCell(0, 0);
  f.ActionDescendre->trigger();
  EXPECT_EQ(codes(), (V{"#INTERCAL1|3", "A|4", "P|5"}));
  EXPECT_EQ(f.ActionMonter->text().toStdString(), "Décaler vers le haut");
  EXPECT_EQ(f.ActionMonter->shortcut(), QKeySequence(Qt::Key_F5));
  EXPECT_EQ(f.ActionDescendre->shortcut(), QKeySequence(Qt::Key_F6));

  // The navigator: the chains in code order, its ends disabled.
  EXPECT_EQ(Liste(*f.ListeEnch), (V{"AUTRE", "MIEN", "ZED"}));
  QTest::mouseClick(f.BtnDernier, Qt::LeftButton);
  EXPECT_EQ(f.EnchainementCourant(), "ZED");
  EXPECT_FALSE(f.BtnSuivant->isEnabled());
  EXPECT_EQ(codes(), V{"B|6"});
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(f.EnchainementCourant(), "MIEN");
  QTest::mouseClick(f.BtnPremier, Qt::LeftButton);
  EXPECT_EQ(f.EnchainementCourant(), "AUTRE");
  EXPECT_FALSE(f.BtnPrecedent->isEnabled());
  EXPECT_TRUE(f.BtnSuivant->isEnabled());
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  EXPECT_EQ(f.EnchainementCourant(), "MIEN");

  // "&Chercher..." puts the list on the chain chosen; Cancel leaves it where it was.
  Choisir("ZED");
  QTest::mouseClick(f.BtnChercher, Qt::LeftButton);
  EXPECT_EQ(FTitreChoix, "Sélection");
  EXPECT_EQ(FProposes, (V{"AUTRE", "MIEN", "ZED"}));
  EXPECT_EQ(f.EnchainementCourant(), "ZED");
  EXPECT_EQ(codes(), V{"B|6"});
  Choisir("");
  QTest::mouseClick(f.BtnChercher, Qt::LeftButton);
  EXPECT_EQ(FTitreChoix, "Sélection");
  EXPECT_EQ(f.EnchainementCourant(), "ZED");
  // Read only, the delivered chains are searched, their withdrawn ones not offered.
  f.SetVeltaRomis(true);
  EXPECT_TRUE(f.BtnChercher->isEnabled());
  Choisir("STD");
  QTest::mouseClick(f.BtnChercher, Qt::LeftButton);
  EXPECT_EQ(FProposes, V{"STD"});
  EXPECT_EQ(f.EnchainementCourant(), "STD");
}

// "Import depuis la base personnalisée": the current chain receives, the source is chosen in the chain chooser,
// the new lines numbered on from the receiving chain's greatest order, the list back on it. A receiving chain
// gone meanwhile is said, and the lines appended stay.
TEST_P(FormParamEnch, ImportDepuisLaBasePersonnalisee) {
  Pers("INSERT INTO ENCHAINEMENT (ENC_CODE, ENC_LIB) VALUES ('SRC', 'Source')");
  Pers("INSERT INTO ETAT_ENCHAINEMENT (EE_CODE, ENC_CODE, ETA_CODE, EE_ORDRE) VALUES (7, 'SRC', 'B', 2), "
       "(8, 'SRC', 'A', 0), (9, 'SRC', 'P', 1)");
  std::vector<std::string> attentes;
  test::TTextesAttenteNotes notes(attentes);
  TFormParamEnch f;
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  f.show();
  // The drop-down offers both imports; the add-state button beside it is 80 pixels wide.
  ASSERT_NE(f.BtnMenuAjouterEtat->menu(), nullptr);
  V entrees;
  for (QAction* a : f.BtnMenuAjouterEtat->menu()->actions()) entrees.push_back(a->text().toStdString());
  EXPECT_EQ(entrees, (V{"Import depuis la base standard", "Import depuis la base personnalisée"}));
  EXPECT_EQ(f.BtnAjouterEtat->width(), 80);
  // Cancelling the chooser imports nothing and stays on the receiving chain.
  Choisir("");
  f.ActionImportPerso->trigger();
  EXPECT_EQ(Ordres("MIEN"), (V{"#INTERCAL1|3", "P|4"}));
  EXPECT_EQ(f.EnchainementCourant(), "MIEN");
  Choisir("SRC");
  f.ActionImportPerso->trigger();
  EXPECT_EQ(FTitreChoix, "Sélection");
  EXPECT_EQ(f.ModeImport(), miPerso);
  EXPECT_EQ(f.CodeEnchainementImport, "MIEN");
  EXPECT_EQ(f.EnchainementCourant(), "MIEN");
  EXPECT_EQ(Ordres("MIEN"), (V{"#INTERCAL1|3", "P|4", "A|5", "P|6", "B|7"}));
  EXPECT_EQ(Grille(f), (V{"#INTERCAL1|3|Page 1 (Personnel)", "P|4|Cabinet P (Personnel)", "A|5|Actif (Standard)",
                          "P|6|Cabinet P (Personnel)", "B|7|Passif (Standard)"}));
  EXPECT_EQ(Ordres("SRC"), (V{"A|0", "P|1", "B|2"}));
  EXPECT_EQ(attentes, V{"Patientez... / Import en cours..."});

  // The receiving chain deleted while the source is chosen: its three new lines stay, the error is said.
  FDialogue->Messages.clear();
  Choisir("SRC", [] { Pers("DELETE FROM ENCHAINEMENT WHERE ENC_CODE = 'MIEN'"); });
  f.ActionImportPerso->trigger();
  EXPECT_EQ(FDialogue->Messages, V{"Enchainement \"MIEN\" non trouvé !"});
  EXPECT_EQ(Ordres("MIEN").size(), 8u);
  EXPECT_EQ(Ordres("MIEN").back(), "B|10");
}

// Read only, every editing command is disabled, the imports hidden (the add-state button then 100 pixels wide)
// and the lines' context menu gone; back on the firm's base they come back.
TEST_P(FormParamEnch, LectureSeuleDesBoutons) {
  TFormParamEnch f;
  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  f.show();
  f.SetVeltaRomis(true);
  for (QWidget* w : std::initializer_list<QWidget*>{f.BtnAjouterEnch, f.BtnSupprEnch, f.BtnMonter, f.BtnDescendre,
                                                    f.BtnEffacerLigne, f.BtnAjouterEtat, f.BtnMenuAjouterEtat})
    EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
  EXPECT_FALSE(f.BtnImport->isVisible());
  EXPECT_FALSE(f.BtnMenuAjouterEtat->isVisible());
  EXPECT_EQ(f.BtnAjouterEtat->width(), 100);
  EXPECT_EQ(f.GridLignes->contextMenuPolicy(), Qt::NoContextMenu);
  EXPECT_TRUE(f.EditLibelle->isReadOnly());
  for (QAction* a : {f.ActionEffacerLigne, f.ActionMonter, f.ActionDescendre, f.ActionImportStandard, f.ActionImportPerso})
    EXPECT_FALSE(a->isEnabled());
  EXPECT_TRUE(f.BtnPremier->isEnabled() || f.BtnSuivant->isEnabled() || f.ListeEnch->count() < 2);
  // Neither the keys nor the menu's entries touch the delivered chain.
  f.GridLignes->setFocus();
  f.GridLignes->setCurrentCell(0, 0);
  QTest::keyClick(f.GridLignes, Qt::Key_F6);
  f.ActionDescendre->trigger();
  f.ActionImportPerso->trigger();
  QTest::keyClick(f.GridLignes, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Grille(f), (V{"A|0|Actif (Standard)", "B|1|Passif (Standard)", "P|2|Standard P (Standard)"}));
  EXPECT_EQ(FDialogue->Messages, V{});

  ASSERT_TRUE(f.PositionnerEnchPerso("MIEN"));
  EXPECT_TRUE(f.BtnMonter->isEnabled());
  EXPECT_TRUE(f.BtnImport->isVisible());
  EXPECT_TRUE(f.BtnMenuAjouterEtat->isVisible());
  EXPECT_EQ(f.BtnAjouterEtat->width(), 80);
  EXPECT_EQ(f.GridLignes->contextMenuPolicy(), Qt::ActionsContextMenu);
  // Ctrl+Del erases the current line after the question.
  FDialogue->Reponse = mrYes;
  f.GridLignes->setFocus();
  f.GridLignes->setCurrentCell(1, 0);
  QTest::keyClick(f.GridLignes, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(FDialogue->Messages, V{"Êtes-vous sûr de vouloir effacer l'enregistrement ?"});
  EXPECT_EQ(Ordres("MIEN"), V{"#INTERCAL1|3"});
}

// The available states: sorted on the label (letter case ignored) or, by the column titles, on the code, the
// same state kept; the quick search goes to the nearest entry of the sort; the origin chooses the base (the
// firm's withdrawn-looking labels shown, no chain's own page); a double click on the titles adds nothing.
TEST_P(FormParamEnch, EtatsDisponibles) {
  Vr("INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('C', 'actif net')");
  Pers("INSERT INTO ETAT (ETA_CODE, ETA_LIB) VALUES ('Q', 'xPerso'), ('#INTERCAL_3', 'Page 3')");
  RafraichirPlaquette();
  TFormParamEnch f;
  ASSERT_TRUE(f.PositionnerEnchPerso("AUTRE"));
  f.show();
  QHeaderView* titres = f.GridEtats->horizontalHeader();
  const auto titre = [&f](int c) { return f.GridEtats->horizontalHeaderItem(c)->text().toStdString(); };
  const auto courant = [&f] { return f.GridEtats->item(f.GridEtats->currentRow(), 0)->text().toStdString(); };
  const auto cliquerTitre = [titres](int c, bool Double) {
    const QPoint p(titres->sectionViewportPosition(c) + 5, titres->height() / 2);
    // A user's double click: a click, then the double click.
    QTest::mouseClick(titres->viewport(), Qt::LeftButton, {}, p);
    if (Double) QTest::mouseDClick(titres->viewport(), Qt::LeftButton, {}, p);
  };
  EXPECT_EQ(Etats(f), (V{"A", "C", "B", "P"}));
  EXPECT_EQ(titre(0) + "|" + titre(1), "Code état|Libellé >");
  EXPECT_EQ(titres->sortIndicatorSection(), 1);
  f.GridEtats->setCurrentCell(2, 0);
  cliquerTitre(0, false);
  EXPECT_EQ(Etats(f), (V{"A", "B", "C", "P"}));
  EXPECT_EQ(titre(0) + "|" + titre(1), "Code état >|Libellé");
  EXPECT_EQ(titres->sortIndicatorSection(), 0);
  EXPECT_EQ(courant(), "B");
  QTest::keyClicks(f.EditRecherche, "c");
  EXPECT_EQ(f.EditRecherche->text().toStdString(), "C");
  EXPECT_EQ(courant(), "C");
  cliquerTitre(1, false);
  EXPECT_EQ(Etats(f), (V{"A", "C", "B", "P"}));
  EXPECT_EQ(courant(), "C");
  f.EditRecherche->clear();
  QTest::keyClicks(f.EditRecherche, "pa");
  EXPECT_EQ(courant(), "B");
  QTest::keyClicks(f.EditRecherche, "zz");
  EXPECT_EQ(courant(), "P");

  // A double click on a state adds that state; on the titles, nothing.
  f.GridEtats->setCurrentCell(0, 0);
  const QRect cellule = f.GridEtats->visualItemRect(f.GridEtats->item(1, 1));
  QTest::mouseClick(f.GridEtats->viewport(), Qt::LeftButton, {}, cellule.center());
  QTest::mouseDClick(f.GridEtats->viewport(), Qt::LeftButton, {}, cellule.center());
  EXPECT_EQ(Ordres("AUTRE"), (V{"#INTERCAL9|0", "C|1"}));
  cliquerTitre(1, true);
  EXPECT_EQ(Ordres("AUTRE"), (V{"#INTERCAL9|0", "C|1"}));
  EXPECT_EQ(Etats(f), (V{"A", "C", "B", "P"}));

  // The firm's base: its states all offered but the chains' own pages; the one added shows as the firm's.
  f.RadioBasePerso->click();
  cliquerTitre(1, false);
  EXPECT_EQ(Etats(f), (V{"P", "#INTERCAL1", "#INTERCAL9", "Q"}));
  f.GridEtats->setCurrentCell(3, 0);
  QTest::keyClick(f.GridEtats, Qt::Key_Space);
  EXPECT_EQ(Grille(f).back(), "Q|2|xPerso (Personnel)");
  // Shown again, the window sorts on the label.
  cliquerTitre(0, false);
  EXPECT_EQ(titres->sortIndicatorSection(), 0);
  f.hide();
  f.show();
  EXPECT_EQ(titres->sortIndicatorSection(), 1);
  EXPECT_EQ(titre(0) + "|" + titre(1), "Code état|Libellé >");
  // Read only, the delivered base's states, the origin not to be changed.
  f.SetVeltaRomis(true);
  EXPECT_EQ(Etats(f), (V{"A", "C", "B", "P"}));
  EXPECT_FALSE(f.RadioBaseStandard->isEnabled());
  EXPECT_FALSE(f.RadioBasePerso->isEnabled());
}

// The firm's base without a chain: opening asks the first one at once; cancelling closes the window, a code
// gives the chain.
TEST_P(FormParamEnch, PremiereChaineDemandeeALOuverture) {
  Pers("DELETE FROM ENCHAINEMENT");
  {
    TFormParamEnch f;
    f.SetVeltaRomis(false);
    test::QuandModal([](QWidget* w) {
      auto* d = qobject_cast<TFormAjoutEnreg*>(w);
      ASSERT_NE(d, nullptr);
      QTest::mouseClick(d->BitBtnCancel, Qt::LeftButton);
    });
    f.show();
    EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, 10000));
  }
  TFormParamEnch f;
  f.SetVeltaRomis(false);
  Saisir("prem");
  f.show();
  EXPECT_TRUE(QTest::qWaitFor([&f] { return f.EnchainementCourant() == "PREM"; }, 10000));
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Rangees("SELECT ENC_CODE FROM ENCHAINEMENT"), V{"PREM"});
  // The delivered base read only asks nothing.
  TFormParamEnch g;
  g.SetVeltaRomis(true);
  Pers("DELETE FROM ENCHAINEMENT");
  test::TVeilleModale veille;
  g.show();
  QTest::qWait(100);
  EXPECT_FALSE(veille.Vue());
  EXPECT_TRUE(g.isVisible());
}

KEL_INSTANCIER_MAGASINS(FormParamEnch);

}  // namespace
}  // namespace kel
