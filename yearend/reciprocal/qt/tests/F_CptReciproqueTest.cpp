// The reciprocal accounts window on two SQLite dossiers, driven with QTest: opened by the assistant launcher with
// one blank line of lot 1 (deletions disabled), "+" refused while a line is incomplete, an unknown account, the
// ledger tab with its matching and Escape back to "Balance" then the question that closes and writes back, and the
// entry form after which the line of the same parallel pair is current again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "data/KELBdd.h"
#include "entries/forms/FenetresSaisie.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "foundation/KELValSQL.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/KELModal.h"
#include "ui/TAttente.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/ori/AppelORI.h"
#include "yearend/reciprocal/qt/F_CptReciproque.h"
#include "yearend/reciprocal/tests/DossiersParallelesTest.h"

namespace kel {
namespace {

class NoteFormes : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  std::function<void()> Action;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    if (Action) Action();
    return mrCancel;
  }
};

// The chooser and print windows answered in turn: the chooser accepted on the row it opened on, the print options
// noted with their lot and line.
class RepondFormes : public IExecuteurModal {
public:
  std::vector<std::string> Formes;
  std::vector<std::pair<int32_t, int32_t>> Editions;
  int Executer(IFormeModale& Forme) override {
    Formes.push_back(Forme.NomForme());
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* e = qobject_cast<TFormCREditionCptReciproque*>(w); e != nullptr && !e->isVisible()) Editions.emplace_back(e->Lot(), e->Ligne());
    return Forme.NomForme() == "FormCREditionCptReciproque" ? mrCancel : mrOk;
  }
};

// The wait window noted by its title and text, its work run as the real one runs it.
class AttenteNotee : public IFormAttente {
public:
  AttenteNotee(TAttente& Proprietaire, std::vector<std::string>& Notes) : FProprietaire(Proprietaire), FNotes(Notes) {}
  void AppliquerTitre(const std::string& T) override { FTitre = T; }
  void AppliquerTexte(const std::string& T) override { FTexte = T; }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    FNotes.push_back(FTitre + "|" + FTexte);
    FErreur = FProprietaire.LancerTraitement(&FProprietaire);
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FProprietaire;
  std::vector<std::string>& FNotes;
  std::string FTitre, FTexte;
  bool FErreur = false;
};

// The chart of accounts window answering an account, noting the range it was asked for.
class PlanComptable : public TFenetresSaisieAbsentes {
public:
  std::string Reponse, Demande;
  bool ChoisirCompte(const std::string& Debut, const std::string& Fin, std::string& Compte) override {
    Demande = Debut + "-" + Fin + " " + Compte;
    Compte = Reponse;
    return !Reponse.empty();
  }
};

class FenetreCptReciproque : public TDossiersParallelesTest {
protected:
  FenetreCptReciproque() {
    TKELTable& t = *Compta().TablePARAMETRE();
    t.Edit();
    t.FieldByName("PAR_REV_JNL").SetAsString("OD");
    t.Post();
    Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = 'N', JNL_QTE = 'N', JNL_DUP_INT = 'N'");
    Compta().MAJParametres();
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
    Compte("D1", "41100000", "Client D2");
    Compte("D1", "40100000", "Fournisseur D2");
    Compte("D2", "40100000", "Fournisseur D1", "F");
    Compte("D2", "41100000", "Client D1", "C");
  }
  ~FenetreCptReciproque() override {
    KELModal::DefinirExecuteur(nullptr);
    DefinirFenetresSaisie(nullptr);
    TAttente::DefinirFabrique(nullptr);
    RetirerOuvreursORI();
  }
  // The entry of a list button, chosen as the user chooses it (its state as the menu shows it).
  static void Choisir(QPushButton* Liste, const char* Entree) {
    QMenu* m = Liste->menu();
    ASSERT_NE(m, nullptr);
    emit m->aboutToShow();
    for (QAction* a : m->actions())
      if (a->text() == QString::fromUtf8(Entree)) {
        ASSERT_TRUE(a->isEnabled()) << Entree;
        a->trigger();
        return;
      }
    ADD_FAILURE() << "pas d'entrée " << Entree;
  }
  static std::string Texte(QTableWidget* G, int L, int C) { return G->item(L, C) == nullptr ? std::string() : G->item(L, C)->text().toStdString(); }
  // The icon a flag cell shows (its name), empty when none.
  static std::string Marque(QTableWidget* G, int L, int C) {
    QTableWidgetItem* i = G->item(L, C);
    if (i == nullptr || i->icon().isNull()) return {};
    return i->data(Qt::UserRole + 2).toString().toStdString();
  }
  int32_t FPremiereLigne = 0;
};

TEST_F(FenetreCptReciproque, OuvertureLignesEtClavier) {
  auto formes = std::make_shared<NoteFormes>();
  std::string titre, supprimer;
  int lignes = -1;
  formes->Action = [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TFormCptReciproque*>(w)) {
        titre = f->windowTitle().toStdString();
        lignes = f->Grille->rowCount();
        supprimer = f->BtnSupprimer->isEnabled() || f->BtnToutSupprimer->isEnabled() ? "actifs" : "inactifs";
      }
  };
  KELModal::DefinirExecuteur(formes);
  EnregistrerOuvreurCompteReciproque();
  LancerAssistantORI(coCompteReciproque, '*', "", false);
  EXPECT_EQ(formes->Formes, std::vector<std::string>{"FormCptReciproque"});
  EXPECT_EQ(titre, "Réciprocité des comptes au 31/12/2024");
  EXPECT_EQ(lignes, 1);
  EXPECT_EQ(supprimer, "inactifs");
  KELModal::DefinirExecuteur(nullptr);

  // The loading and the writing back at the close run in their wait windows.
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&](TAttente& P) { return std::make_unique<AttenteNotee>(P, attentes); });
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez|Chargement des données..."});
  f.show();
  ASSERT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(Texte(f.Grille, 0, TFormCptReciproque::colDos), "D1");
  // An unknown account: its message, no label.
  f.Grille->item(0, TFormCptReciproque::colCpt)->setText("49999999");
  EXPECT_EQ(Dialogue->Messages.back(), "Le compte 49999999 n'existe pas dans le plan comptable");
  EXPECT_EQ(Texte(f.Grille, 0, TFormCptReciproque::colLib), "");
  f.Grille->item(0, TFormCptReciproque::colCpt)->setText("41100000");
  EXPECT_EQ(Texte(f.Grille, 0, TFormCptReciproque::colLib), "Client D2");
  // The computed columns are passed over to the next one; the others are entered.
  for (auto [entree, arrivee] : {std::pair{TFormCptReciproque::colLib, TFormCptReciproque::colNote}, {TFormCptReciproque::colSolde, TFormCptReciproque::colCab},
                                 {TFormCptReciproque::colLibPara, TFormCptReciproque::colNotePara},
                                 {TFormCptReciproque::colSoldePara, TFormCptReciproque::colComm}, {TFormCptReciproque::colCab, TFormCptReciproque::colCab}}) {
    f.Grille->setCurrentCell(0, entree);
    EXPECT_EQ(f.Grille->currentColumn(), arrivee) << entree;
  }
  f.Grille->setCurrentCell(0, TFormCptReciproque::colCpt);
  EXPECT_TRUE(f.BtnSupprimer->isEnabled());
  // "+" of the keypad while the line lacks its parallel side: the message, nothing added.
  QTest::keyClick(f.Grille, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(Dialogue->Messages.back(), "Une ligne est déjà en cours d'édition !");
  EXPECT_EQ(f.Grille->rowCount(), 1);
  QTest::keyClick(f.Grille, Qt::Key_Plus, Qt::KeypadModifier | Qt::ControlModifier);
  EXPECT_EQ(Dialogue->Messages.back(), "Impossible de créer un lot, une ligne est en cours d'édition !");
  // The list buttons "&Ajouter" and "Notes de compte" and their entries; the copy follows the lines' state.
  const auto entrees = [](QPushButton* B) {
    std::vector<std::string> r;
    for (QAction* a : B->menu()->actions()) r.push_back(a->text().toStdString());
    return r;
  };
  EXPECT_EQ(f.BtnAjouter->text().toStdString(), "&Ajouter");
  EXPECT_EQ(entrees(f.BtnAjouter), (std::vector<std::string>{"Ligne de comparaison", "Copier des lignes de comparaison...", "Nouveau lot"}));
  EXPECT_EQ(f.BtnNotesCompte->text().toStdString(), "Notes de compte");
  EXPECT_EQ(entrees(f.BtnNotesCompte), (std::vector<std::string>{"Notes du compte...", "Notes du compte parallèle..."}));
  Choisir(f.BtnAjouter, "Nouveau lot");
  EXPECT_EQ(Dialogue->Messages.back(), "Impossible de créer un lot, une ligne est en cours d'édition !");
  EXPECT_EQ(f.Grille->rowCount(), 1);
  // Typing in the parallel columns does nothing; they change through their choosers.
  f.Grille->setCurrentCell(0, TFormCptReciproque::colDosPara);
  QTest::keyClicks(f.Grille, "D2");
  EXPECT_EQ(Texte(f.Grille, 0, TFormCptReciproque::colDosPara), "");
  // The ledger tab is refused without the parallel dossier.
  f.Onglets->setCurrentIndex(1);
  EXPECT_EQ(f.Onglets->currentIndex(), 0);
  EXPECT_EQ(Dialogue->Messages.back(),
            "Attention ! Aucun dossier parallèle n’a été renseigné, merci de renseigner celui-ci pour passer en mode Grand-livre.");
  f.Comparaison().Lignes.clear();
  Dialogue->Reponse = mrNo;
  f.Fermer();
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez|Chargement des données...", "Patientez|Enregistrement des modifications..."}));
}

// Delete in the firm cell empties it and the parallel side with it (dossier, account, label, balance); in the
// parallel dossier's cell Delete does nothing.
TEST_F(FenetreCptReciproque, CabinetVideParSuppr) {
  Ligne("D2", "OD", 2024, 5, 2, "40100000", 0, 100, "F1");
  Stockee(1, 1, "41100000", "D2", "40100000");
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  f.show();
  ASSERT_EQ(f.Grille->rowCount(), 1);
  EXPECT_EQ(Texte(f.Grille, 0, TFormCptReciproque::colSoldePara), "-100,00");
  f.Grille->setFocus();
  f.Grille->setCurrentCell(0, TFormCptReciproque::colDosPara);
  QTest::keyClick(f.Grille, Qt::Key_Delete);
  EXPECT_EQ(Texte(f.Grille, 0, TFormCptReciproque::colDosPara), "D2");
  f.Grille->setCurrentCell(0, TFormCptReciproque::colCab);
  QTest::keyClick(f.Grille, Qt::Key_Delete);
  std::vector<std::string> cellules;
  for (int c : {TFormCptReciproque::colCab, TFormCptReciproque::colDosPara, TFormCptReciproque::colCptPara, TFormCptReciproque::colLibPara,
                TFormCptReciproque::colEcart})
    cellules.push_back(Texte(f.Grille, 0, c));
  EXPECT_EQ(cellules, (std::vector<std::string>{"", "", "", "", Texte(f.Grille, 0, TFormCptReciproque::colSolde)}));
  EXPECT_EQ(f.Comparaison().Lignes[0].SoldeCptPara, Currency());
  f.Comparaison().Lignes.clear();
  f.Fermer();
}

TEST_F(FenetreCptReciproque, GrandLivreEchapEtSaisie) {
  FPremiereLigne = Ligne("D1", "OD", 2024, 5, 1, "41100000", 100, 0, "F1");
  Ligne("D2", "OD", 2024, 5, 2, "40100000", 0, 100, "F1");
  // D2's exercise ends on 30/09/2024: its line of October is after it.
  Sql("UPDATE DOSSIER SET DOS_FIN_EX0 = " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 9, 30)) + " WHERE DOS_CODE = \"D2\"", "DB_C_COMMUN");
  Ligne("D2", "OD", 2024, 10, 15, "40100000", 0, 7, "F9");
  Stockee(1, 1, "41100000", "D2", "40100000");
  Stockee(2, 1, "40100000", "D2", "41100000");
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  f.show();
  ASSERT_EQ(f.Grille->rowCount(), 2);
  f.Grille->setCurrentCell(1, TFormCptReciproque::colCpt);
  const std::string paire = f.Comparaison().Lignes[1].DosPara + "/" + f.Comparaison().Lignes[1].CptPara;
  // The entry form opens on the revision journal; after it the line of the same parallel pair is current.
  auto formes = std::make_shared<NoteFormes>();
  KELModal::DefinirExecuteur(formes);
  QTest::mouseClick(f.BtnSaisie, Qt::LeftButton);
  ASSERT_EQ(formes->Formes.size(), 1u);
  ASSERT_EQ(f.LigneCourante(), 1);
  EXPECT_EQ(f.Comparaison().Lignes[1].DosPara + "/" + f.Comparaison().Lignes[1].CptPara, paire);
  KELModal::DefinirExecuteur(nullptr);

  // The ledger tab on the line of 41100000, matched by piece; Escape goes back to "Balance" and asks to record.
  ASSERT_EQ(f.Comparaison().Lignes[1].Cpt, "41100000");
  f.Onglets->setCurrentIndex(1);
  ASSERT_EQ(f.Onglets->currentIndex(), 1);
  // F10 in a ledger list opens the entry form too; the lists come back on the same line.
  KELModal::DefinirExecuteur(formes);
  QTest::keyClick(f.GrilleCourant, Qt::Key_F10);
  EXPECT_EQ(formes->Formes.size(), 2u);
  EXPECT_EQ(f.LigneCourante(), 1);
  KELModal::DefinirExecuteur(nullptr);
  ASSERT_EQ(f.GrilleCourant->rowCount(), 1);
  // The parallel line after D2's exercise end takes the "Ecritures N+1" colour, the other none.
  ASSERT_EQ(f.GrilleParallele->rowCount(), 2);
  const auto fond = [&](int L) { return f.GrilleParallele->item(L, 3)->background().color().name().toStdString(); };
  const int np1 = Texte(f.GrilleParallele, 0, 2) == "F9" ? 0 : 1;
  EXPECT_EQ(fond(np1), "#ffff80");
  EXPECT_NE(fond(1 - np1), "#ffff80");
  // "Afficher le solde cumulé des écritures": one "Solde cumulé" column in both lists, hidden again when unticked.
  ASSERT_EQ(f.GrilleParallele->columnCount(), 8);
  EXPECT_EQ(f.GrilleParallele->horizontalHeaderItem(7)->text().toStdString(), "Solde cumulé");
  EXPECT_TRUE(f.GrilleCourant->isColumnHidden(7));
  f.CaseSoldeCumule->setChecked(true);
  EXPECT_FALSE(f.GrilleCourant->isColumnHidden(7));
  EXPECT_FALSE(f.GrilleParallele->isColumnHidden(7));
  EXPECT_EQ(f.GrilleParallele->columnWidth(7), 80);
  EXPECT_EQ(Texte(f.GrilleCourant, 0, 7), "100,00");
  EXPECT_EQ(Texte(f.GrilleParallele, 1 - np1, 7), "-100,00");
  EXPECT_EQ(Texte(f.GrilleParallele, np1, 7), "-107,00");
  f.CaseSoldeCumule->setChecked(false);
  EXPECT_TRUE(f.GrilleParallele->isColumnHidden(7));
  QTest::mouseClick(f.BtnPointageOk, Qt::LeftButton);
  EXPECT_EQ(Dialogue->Messages.back(), "Pointage automatique impossible ! \r\nMerci de choisir un type de pointage.");
  f.ComboTypePointage->setCurrentIndex(0);
  QTest::mouseClick(f.BtnPointageOk, Qt::LeftButton);
  EXPECT_EQ(Marque(f.GrilleCourant, 0, 6) + "|" + Marque(f.GrilleParallele, 1 - np1, 6) + "|" + Marque(f.GrilleParallele, np1, 6), "Pointe|Pointe|");
  // Ctrl+C: the list within its filter, with its header, to the clipboard; a title click sorts and marks it.
  QTest::keyClick(f.GrilleCourant, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(),
            "Date\tJournal\tPièce\tLibellé d'écriture\tDébit\tCrédit\tPointée\r\n01/05/2024\tOD\tF1\tL" +
                std::to_string(FPremiereLigne) + "\t" + CurrToStr(Currency::DepuisEntier(100)) + "\t" + CurrToStr(Currency()) + "\tOui");
  f.TrierEcritures(false, 4);
  EXPECT_EQ(f.GrilleCourant->horizontalHeaderItem(4)->text().toStdString(), "Débit >");
  EXPECT_EQ(f.GrilleCourant->horizontalHeaderItem(0)->text().toStdString(), "Date");
  Dialogue->Reponse = mrYes;
  QTest::keyClick(f.GrilleCourant, Qt::Key_Escape);
  EXPECT_EQ(f.Onglets->currentIndex(), 0);
  EXPECT_EQ(Dialogue->Messages.back(), "Voulez-vous enregistrer les modifications apportées au pointage des écritures ?");
  EXPECT_FALSE(f.Comparaison().Lignes[1].LePoint.empty());
  // A second Escape asks to close; No keeps the window, Yes closes it and writes the ticks back.
  Dialogue->Reponse = mrNo;
  QTest::keyClick(f.Grille, Qt::Key_Escape);
  EXPECT_EQ(Dialogue->Messages.back(), "Êtes-vous sûr de vouloir fermer la réciprocité des comptes ?");
  EXPECT_TRUE(f.isVisible());
  Dialogue->Reponse = mrYes;
  QTest::keyClick(f.Grille, Qt::Key_Escape);
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM DETAIL_CR_POINTAGE"), std::vector<std::string>{"2"});
}

TEST_F(FenetreCptReciproque, CopieEtNotesDuCompteParallele) {
  AjouterDossier("D3", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  Fichier("D3", "INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES ('40100000', 'Fournisseur chez D3', 'F', 0)");
  Stockee(1, 1, "41100000", "D2", "40100000");
  Sql("DELETE FROM DOCUMENT_COMPTE");
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  f.show();
  // The copy: its checks, then one new lot in D3.
  TFormCRCopieCompar c(f.Comparaison(), f.Comparaison().ProchainNumeroLot());
  EXPECT_EQ(c.ComboCabinet->currentText().toStdString(), "1");
  QTest::mouseClick(c.BtnOk, Qt::LeftButton);
  EXPECT_EQ(Dialogue->Messages.back(), "Vous devez sélectionner un dossier source !");
  c.ComboSource->setCurrentIndex(0);
  QTest::mouseClick(c.BtnOk, Qt::LeftButton);
  EXPECT_EQ(Dialogue->Messages.back(), "Vous devez sélectionner un dossier de destination !");
  c.EditDestination->setText("D3");
  QTest::mouseClick(c.BtnOk, Qt::LeftButton);
  EXPECT_TRUE(c.Copie);
  ASSERT_EQ(f.Comparaison().Lignes.size(), 2u);
  EXPECT_EQ(f.Comparaison().Lignes[1].Lot, 2);
  EXPECT_EQ(f.Comparaison().Lignes[1].LibCptPara, "Fournisseur chez D3");

  // A note on the parallel account of the first line, typed in its window: written, and its flag shows.
  f.Grille->setCurrentCell(0, TFormCptReciproque::colCpt);
  auto formes = std::make_shared<NoteFormes>();
  formes->Action = [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<TFormCRNoteCptPara*>(w); n != nullptr && n->isVisible() == false) {
        EXPECT_EQ(n->windowTitle().toStdString(), "Note du compte 40100000 du dossier D2");
        n->Memo->setPlainText("Vu\nle 3");
        n->Valider();
      }
  };
  KELModal::DefinirExecuteur(formes);
  Choisir(f.BtnNotesCompte, "Notes du compte parallèle...");
  EXPECT_EQ(formes->Formes, std::vector<std::string>{"FormCRNoteCptPara"});
  KELModal::DefinirExecuteur(nullptr);
  EXPECT_EQ(Dialogue->Messages.back(), "Voulez vous ajouter une note sur ce compte ?");
  const int l = f.LigneCourante();
  ASSERT_GE(l, 0);
  EXPECT_EQ(f.Comparaison().Lignes[static_cast<size_t>(l)].DosPara, "D2");
  EXPECT_EQ(Marque(f.Grille, l, TFormCptReciproque::colNotePara) + "|" + Marque(f.Grille, l, TFormCptReciproque::colNote), "Note|");
  // The open dossier's account notes: an unknown account is refused before the notes window.
  f.Grille->item(l, TFormCptReciproque::colCpt)->setText("49999999");
  Choisir(f.BtnNotesCompte, "Notes du compte...");
  EXPECT_EQ(Dialogue->Messages.back(), "Le compte sélectionné n'existe pas. Veuillez sélectionner un compte existant.");
  // A document added from the window goes to the current line's account.
  f.Grille->setCurrentCell(1, TFormCptReciproque::colCpt);
  ASSERT_TRUE(f.BoutonGED->SurApresAjouterDoc);
  f.BoutonGED->SurApresAjouterDoc({"42;Relevé;C:/doc.pdf;0"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, DAA_ID, ARBOGED_CH, DOC_INCLUS_DA FROM DOCUMENT_COMPTE"),
            std::vector<std::string>{f.Comparaison().Lignes[1].Cpt + "|42|Racine|False"});
  f.Comparaison().Lignes.clear();
  f.Fermer();
}

TEST_F(FenetreCptReciproque, DossierParalleleInaccessibleALActualisation) {
  Stockee(1, 1, "41100000", "D2", "40100000");
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  f.show();
  Sql("UPDATE DOSSIER SET DOS_MDP = \"#1B3E\" WHERE DOS_CODE = \"D2\"", "DB_C_COMMUN");
  QTest::mouseClick(f.BtnActualiser, Qt::LeftButton);
  EXPECT_EQ(Dialogue->Messages.back(), Format("Erreur de connexion à la base %s !", EmplacementDossierParallele("1", "D2").c_str()));
  EXPECT_EQ(f.Grille->rowCount(), 1);
  f.Fermer();
  EXPECT_EQ(Lignes("SELECT CR_CPT, CR_CPT_PARA FROM COMPTE_RECIPROQUE"), std::vector<std::string>{"41100000|40100000"});
}

TEST_F(FenetreCptReciproque, ChoixDuDossierParallele) {
  AjouterDossier("D3", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  Sql("UPDATE DOSSIER SET DOS_RS = \"Martin\", DOS_TITRE = \"SARL\" WHERE DOS_CODE = \"D3\"", "DB_C_COMMUN");
  AjouterDossier("D4", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false);  // no accounting database
  AjouterDossier("X5", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  Sql("UPDATE DOSSIER SET DOS_DAT_SORTIE = " + KELValSQLJet::Instance().LaDate(EncodeDate(2024, 3, 31)) + " WHERE DOS_CODE = \"X5\"", "DB_C_COMMUN");
  TFormCRChoixDossierPara c;
  ASSERT_TRUE(c.Preparer("1", "d4"));
  ASSERT_EQ(c.Grille->rowCount(), 3);  // D2, D3, D4: X5 left before the revision date, D1 is the open dossier
  EXPECT_EQ(c.Grille->item(c.Grille->currentRow(), 0)->text().toStdString(), "D4");
  // The removed base cannot be accepted: the message, the window stays.
  EXPECT_FALSE(c.Accepter());
  EXPECT_EQ(Dialogue->Messages.back(), "Le dossier sélectionné n'est pas ou plus présent !");
  c.CaseTous->setChecked(true);
  EXPECT_EQ(c.Grille->rowCount(), 4);
  c.CaseContient->setChecked(true);
  c.EditRecherche->setText("sarl mar");
  ASSERT_EQ(c.Grille->rowCount(), 1);
  EXPECT_EQ(c.Grille->item(0, 1)->text().toStdString(), "SARL Martin");
  EXPECT_TRUE(c.Accepter());
  EXPECT_EQ(c.Resultat, "D3");
}

// The chooser opens with the focus in its grid: Enter there accepts the current dossier; Enter in the search box
// on a dossier without accounting base refuses it once and the chooser stays open.
TEST_F(FenetreCptReciproque, ChoixDuDossierParalleleAuClavier) {
  AjouterDossier("D3", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  AjouterDossier("D4", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31), false);
  InstallerExecuteurModalQt();
  bool resteOuvert = false;
  test::QuandModalDe<TFormCRChoixDossierPara>([&](TFormCRChoixDossierPara& c) {
    ASSERT_TRUE(test::AttendreFocus(c.Grille));
    EXPECT_EQ(c.Grille->item(c.Grille->currentRow(), 0)->text().toStdString(), "D3");
    QTest::keyClick(c.Grille, Qt::Key_Return);
    resteOuvert = c.isVisible();
    if (resteOuvert) QTest::mouseClick(c.BtnAnnuler, Qt::LeftButton);
  });
  TFormCRChoixDossierPara c;
  EXPECT_EQ(c.AfficherFeuille(0, "", "d3", "1"), "D3");
  EXPECT_FALSE(resteOuvert);

  Dialogue->Messages.clear();
  test::QuandModalDe<TFormCRChoixDossierPara>([&](TFormCRChoixDossierPara& c) {
    c.EditRecherche->setFocus();
    ASSERT_TRUE(test::AttendreFocus(c.EditRecherche));
    QTest::keyClick(c.EditRecherche, Qt::Key_Return);
    resteOuvert = c.isVisible();
    QTest::mouseClick(c.BtnAnnuler, Qt::LeftButton);
  });
  TFormCRChoixDossierPara d;
  EXPECT_EQ(d.AfficherFeuille(0, "", "d4", "1"), "");
  EXPECT_TRUE(resteOuvert);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Le dossier sélectionné n'est pas ou plus présent !"});
}

// The parallel account's chooser tests the right to open before the missing dossier: a collaborator without it
// on the firm hears of his rights, not of the empty dossier.
TEST_F(FenetreCptReciproque, CompteParalleleDroitAvantDossierManquant) {
  Stockee(1, 1, "41100000", "", "");
  Sql("INSERT INTO COLLABORATEUR (COL_CODE) VALUES (\"PAUL\")", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"1\", \"\", \"RIEN\")", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"1\", \"D1\", \"ADMI\")", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  DataModuleBDDCommun().SetNbCollaborateurs(1);
  const std::string avant = DataModuleBDDCommun().Collaborateur();
  DataModuleBDDCommun().SetCollaborateur("PAUL");
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  f.show();
  Dialogue->Messages.clear();
  f.ChoisirCompteParallele();
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Vous n'avez pas les droits pour accéder à ce dossier !"});
  DataModuleBDDCommun().SetCollaborateur(avant);
  DataModuleBDDCommun().SetNbCollaborateurs(0);
  f.Fermer();
}

TEST_F(FenetreCptReciproque, DroitRefuseSurLeDossierParallele) {
  Stockee(1, 1, "41100000", "D2", "40100000");
  Sql("INSERT INTO COLLABORATEUR (COL_CODE) VALUES (\"PAUL\")", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"1\", \"\", \"ADMI\")", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"1\", \"D2\", \"RIEN\")", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  DataModuleBDDCommun().SetNbCollaborateurs(1);
  const std::string avant = DataModuleBDDCommun().Collaborateur();
  DataModuleBDDCommun().SetCollaborateur("PAUL");
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  f.show();
  // Neither the ledger tab, nor the parallel account's chooser, nor its notes open.
  auto formes = std::make_shared<NoteFormes>();
  KELModal::DefinirExecuteur(formes);
  f.Onglets->setCurrentIndex(1);
  EXPECT_EQ(f.Onglets->currentIndex(), 0);
  EXPECT_EQ(Dialogue->Messages.back(), "Vous n'avez pas les droits pour accéder à ce dossier !");
  Dialogue->Messages.clear();
  f.ChoisirCompteParallele();
  f.NotesComptePara();
  EXPECT_EQ(Dialogue->Messages, (std::vector<std::string>{"Vous n'avez pas les droits pour accéder à ce dossier !",
                                                           "Vous n'avez pas les droits pour accéder à ce dossier !"}));
  EXPECT_TRUE(formes->Formes.empty());
  KELModal::DefinirExecuteur(nullptr);
  DataModuleBDDCommun().SetCollaborateur(avant);
  DataModuleBDDCommun().SetNbCollaborateurs(0);
  f.Fermer();
}

TEST_F(FenetreCptReciproque, CompteParalleleDejaPresentMenuEtF6) {
  Stockee(1, 1, "41100000", "D2", "40100000");
  Stockee(2, 2, "40100000", "D2", "41100000");
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  f.show();
  ASSERT_EQ(f.Grille->rowCount(), 2);
  const std::vector<std::string> menu = [&] {
    std::vector<std::string> t;
    for (QAction* a : f.MenuGrille->actions()) t.push_back(a->text().toStdString());
    return t;
  }();
  EXPECT_EQ(menu, (std::vector<std::string>{"Pointage grand-livre", "Saisie des écritures...", "Ajouter une ligne de comparaison",
                                            "Copier des lignes de comparaison...", "Ajouter un lot", "Supprimer la ligne de comparaison",
                                            "Tout supprimer", "Edition de la ligne de comparaison...", "Edition du lot en cours..."}));
  EXPECT_TRUE(f.ActionSupprimer->isEnabled());
  // A black rule under the last line of each lot, none under a line followed by one of its lot.
  f.ActionAjouterLigne->trigger();  // into lot 1, the current line's
  ASSERT_EQ(f.Comparaison().Lignes.size(), 3u);
  ASSERT_EQ(f.LigneCourante(), 1);
  const auto regle = [&](int L) {
    QApplication::processEvents();
    const QImage image = f.Grille->viewport()->grab().toImage();
    const int x = f.Grille->columnViewportPosition(TFormCptReciproque::colNote) + f.Grille->columnWidth(TFormCptReciproque::colNote) / 2;
    const int bas = f.Grille->rowViewportPosition(L) + f.Grille->rowHeight(L);
    for (int y = bas - 3; y <= bas && y < image.height(); ++y)
      if (image.pixelColor(x, y) == QColor(Qt::black)) return true;
    return false;
  };
  EXPECT_FALSE(regle(0));
  EXPECT_TRUE(regle(1));
  EXPECT_TRUE(regle(2));
  Dialogue->Reponse = mrYes;
  f.SupprimerLigne();
  ASSERT_EQ(f.Comparaison().Lignes.size(), 2u);
  EXPECT_TRUE(regle(0));

  // The prints of the menu: the current line's lot, then the current line alone.
  auto formes = std::make_shared<RepondFormes>();
  KELModal::DefinirExecuteur(formes);
  f.Grille->setCurrentCell(1, TFormCptReciproque::colCpt);
  f.ActionEditionLot->trigger();
  f.ActionEditionLigne->trigger();
  const int32_t code = f.Comparaison().Lignes[1].Code;
  EXPECT_EQ(formes->Editions, (std::vector<std::pair<int32_t, int32_t>>{{2, -1}, {-1, code}}));

  // A line of lot 2 added from the menu, its account by F6 from the chart window.
  f.ActionAjouterLigne->trigger();
  ASSERT_EQ(f.Comparaison().Lignes.size(), 3u);
  ASSERT_EQ(f.LigneCourante(), 2);
  EXPECT_EQ(f.Comparaison().Lignes[2].Lot, 2);
  auto plan = std::make_shared<PlanComptable>();
  DefinirFenetresSaisie(plan);
  f.Grille->setCurrentCell(2, TFormCptReciproque::colCpt);
  QTest::keyClick(f.Grille, Qt::Key_F6);  // cancelled: nothing changes
  EXPECT_EQ(plan->Demande, "0-ZZZZZZZZZZZZ ");
  EXPECT_EQ(f.Comparaison().Lignes[2].Cpt, "");
  plan->Reponse = "41100000";
  QTest::keyClick(f.Grille, Qt::Key_F6);
  EXPECT_EQ(Texte(f.Grille, 2, TFormCptReciproque::colCpt) + "|" + Texte(f.Grille, 2, TFormCptReciproque::colLib), "41100000|Client D2");
  // F6 elsewhere than the account column opens nothing.
  plan->Demande.clear();
  f.Grille->setCurrentCell(2, TFormCptReciproque::colCab);
  QTest::keyClick(f.Grille, Qt::Key_F6);
  EXPECT_EQ(plan->Demande, "");
  DefinirFenetresSaisie(nullptr);

  // The parallel account already paired with D2 on another line (lot 1's) is refused and cleared.
  f.Comparaison().Lignes[2].CabPara = "1";
  f.Comparaison().Lignes[2].DosPara = "D2";
  f.Comparaison().Lignes[2].CptPara = "401";  // the chooser opens on the first code beginning with it
  f.Grille->setCurrentCell(2, TFormCptReciproque::colCptPara);
  Dialogue->Messages.clear();
  f.ChoisirCompteParallele();
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Le compte sélectionné du dossier parallèle est déjà présent dans une ligne de comparaison."});
  EXPECT_EQ(f.Comparaison().Lignes[2].CptPara + "|" + f.Comparaison().Lignes[2].LibCptPara, "|");
  EXPECT_EQ(Texte(f.Grille, 2, TFormCptReciproque::colCptPara), "");
  // The same account in another dossier does not count.
  f.Comparaison().Lignes[0].DosPara = "D3";
  f.Comparaison().Lignes[2].CptPara = "401";
  Dialogue->Messages.clear();
  f.ChoisirCompteParallele();
  EXPECT_TRUE(Dialogue->Messages.empty());
  EXPECT_EQ(f.Comparaison().Lignes[2].CptPara + "|" + f.Comparaison().Lignes[2].LibCptPara, "40100000|Fournisseur D1");
  KELModal::DefinirExecuteur(nullptr);
  f.Comparaison().Lignes.clear();
  f.Fermer();
}

TEST_F(FenetreCptReciproque, NavigateurDuGrandLivre) {
  AjouterDossier("D3", "1", EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
  Compte("D3", "40100000", "Fournisseur chez D3", "F");
  Ligne("D1", "OD", 2024, 5, 1, "41100000", 100, 0, "F1");
  Ligne("D1", "OD", 2024, 5, 3, "40100000", 0, 30, "F2");
  Ligne("D1", "OD", 2024, 5, 4, "40100000", 0, 20, "F3");
  Ligne("D2", "OD", 2024, 5, 2, "40100000", 0, 100, "F1");
  Stockee(1, 1, "41100000", "D2", "40100000");
  Stockee(2, 1, "40100000", "D2", "41100000");
  Stockee(3, 2, "40100000", "D3", "40100000");
  Sql("INSERT INTO COLLABORATEUR (COL_CODE) VALUES (\"PAUL\")", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"1\", \"\", \"ADMI\")", "DB_C_COMMUN");
  Sql("INSERT INTO DOSSIER_COLLABORATEUR_SECURITE (COL_CODE, CAB_CODE, DOS_CODE, SECU_CODE) VALUES (\"PAUL\", \"1\", \"D3\", \"RIEN\")", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  DataModuleBDDCommun().SetNbCollaborateurs(1);
  const std::string avant = DataModuleBDDCommun().Collaborateur();
  DataModuleBDDCommun().SetCollaborateur("PAUL");
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  f.show();
  ASSERT_EQ(f.Grille->rowCount(), 3);
  EXPECT_EQ(f.BtnPremier->toolTip().toStdString() + f.BtnPrecedent->toolTip().toStdString() + f.BtnSuivant->toolTip().toStdString() +
                f.BtnDernier->toolTip().toStdString(),
            "PremierPrécédentSuivantDernier");
  ASSERT_EQ(f.Comparaison().Lignes[0].Cpt + " " + f.Comparaison().Lignes[1].Cpt + " " + f.Comparaison().Lignes[2].DosPara, "40100000 41100000 D3");
  f.Grille->setCurrentCell(1, TFormCptReciproque::colCpt);
  f.Onglets->setCurrentIndex(1);
  ASSERT_EQ(f.Onglets->currentIndex(), 1);
  ASSERT_EQ(f.GrilleCourant->rowCount(), 1);
  // A tick pending on 41100000: offered for recording when the navigator moves, then the other line's lists.
  f.GrilleCourant->setCurrentCell(0, 0);
  QTest::keyClick(f.GrilleCourant, Qt::Key_Space);
  Dialogue->Reponse = mrYes;
  Dialogue->Messages.clear();
  QTest::mouseClick(f.BtnPrecedent, Qt::LeftButton);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Voulez-vous enregistrer les modifications apportées au pointage des écritures ?"});
  EXPECT_FALSE(f.Comparaison().Lignes[1].LePoint.empty());
  EXPECT_EQ(f.LigneCourante(), 0);
  EXPECT_EQ(f.GrilleCourant->rowCount(), 2);
  EXPECT_EQ(f.GrilleParallele->rowCount(), 0);
  QTest::mouseClick(f.BtnPremier, Qt::LeftButton);  // already the first: nothing
  EXPECT_EQ(f.GrilleCourant->rowCount(), 2);
  // Forward again: nothing pending, no question.
  Dialogue->Messages.clear();
  QTest::mouseClick(f.BtnSuivant, Qt::LeftButton);
  EXPECT_TRUE(Dialogue->Messages.empty());
  EXPECT_EQ(f.LigneCourante(), 1);
  EXPECT_EQ(f.GrilleParallele->rowCount(), 1);
  // The last line's dossier is refused to the collaborator: the message, and "Balance" comes back.
  QTest::mouseClick(f.BtnDernier, Qt::LeftButton);
  EXPECT_EQ(Dialogue->Messages, std::vector<std::string>{"Vous n'avez pas les droits pour accéder à ce dossier !"});
  EXPECT_EQ(f.Onglets->currentIndex(), 0);
  EXPECT_EQ(f.LigneCourante(), 2);
  DataModuleBDDCommun().SetCollaborateur(avant);
  DataModuleBDDCommun().SetNbCollaborateurs(0);
  f.Fermer();
}

TEST_F(FenetreCptReciproque, LargeursDesLibelles) {
  TFormCptReciproque f;
  ASSERT_TRUE(f.Preparer(false));
  f.show();
  // The two labels of the comparison grid share what the other columns leave, less 35 pixels.
  f.Grille->resize(2400, 300);
  int autres = 0;
  for (int c = 0; c < f.Grille->columnCount(); ++c)
    if (c != TFormCptReciproque::colLib && c != TFormCptReciproque::colLibPara) autres += f.Grille->columnWidth(c);
  EXPECT_EQ(f.Grille->columnWidth(TFormCptReciproque::colLib), (2400 - autres - 35) / 2);
  EXPECT_EQ(f.Grille->columnWidth(TFormCptReciproque::colLibPara), f.Grille->columnWidth(TFormCptReciproque::colLib));
  // A ledger list's label: what the others leave less 55, at least 50.
  f.Onglets->widget(1)->show();
  for (int largeur : {1600, 200}) {
    f.GrilleParallele->resize(largeur, 200);
    int reste = largeur - 55;
    for (int c = 0; c < f.GrilleParallele->columnCount(); ++c)
      if (c != 3) reste -= f.GrilleParallele->columnWidth(c);
    EXPECT_EQ(f.GrilleParallele->columnWidth(3), std::max(50, reste)) << largeur;
  }
  EXPECT_EQ(f.GrilleParallele->columnWidth(3), 50);
  f.Comparaison().Lignes.clear();
  f.Fermer();
}

}  // namespace
}  // namespace kel
