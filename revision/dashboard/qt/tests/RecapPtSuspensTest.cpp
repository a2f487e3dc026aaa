// The points-in-suspense recap and its print on a real SQLite dossier: the rows of the list (computed notes, their
// total, account notes; "#CALCUL" and the formula that calls itself), the filters, the changes stored with their
// stamp (a finished box on a note without status refused, status "-" clearing the finished flag, an unknown
// category created), the window's opening rules and positioning, and the print read back by pdftotext (title,
// totals, ledger lines of the accounts that print them, lettered lines left out, category "-", N and N+1) and its
// registered edition.
#include <QComboBox>
#include <QTest>

#include <gtest/gtest.h>

#include "accounting/qt/EditCompte.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELValSQL.h"
#include "foundation/KELFormater.h"
#include "foundation/KelMessageDlg.h"
#include "reports/qt/U_QuickRepQt.h"
#include "revision/dashboard/EditionPtSuspens.h"
#include "revision/dashboard/RecapPtSuspens.h"
#include "revision/dashboard/qt/F_EditionPtSuspens.h"
#include "revision/dashboard/qt/F_RecapPtSuspens.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class RecapPtSuspens : public TDossierOuvertTest {
protected:
  RecapPtSuspens() : TDossierOuvertTest(true) {
    InstallerExecuteurModalQt();
    KelMessageDlg::DefinirDialogue(Reponses);
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    for (const char* t : {"BALANCE", "COMPTE", "NOTES_COMPTE", "NOTES_CAL_COMPTE"}) Sql(std::string("DELETE FROM ") + t);
    Sql("DELETE FROM CATEGORIE_NOTE", "DB_C_COMPTA");
    Sql("INSERT INTO CATEGORIE_NOTE (CN_CODE, CN_LIB) VALUES (\"REV\", \"Révision\")", "DB_C_COMPTA");
    DataModuleBDDCommun().SetCollaborateur("JD");
  }
  ~RecapPtSuspens() override {
    test::RetirerFenetresQt();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  static void Compte(const std::string& Code, const std::string& Cycle, bool ImpGL = false, bool Let = false) {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_NOTE_IMPGL, CPT_NOTE_LET) VALUES (\"%s\", \"Compte %s\", "
               "\"G\", FALSE, %s, %s)", Code, Code, ImpGL ? "TRUE" : "FALSE", Let ? "TRUE" : "FALSE"));
    Sql(Format("INSERT INTO BALANCE (CPT_CODE, CYC_CODE) VALUES (\"%s\", \"%s\")", Code, Cycle));
  }
  // Status: "-", "S" suspense, "P" permanent; Reg finished.
  static void Calcul(int Code, const std::string& Compte, const std::string& Texte, const std::string& Formule, const char* Statut = "-",
                     bool Reg = false, int Exe = 0, const std::string& Cat = "", const std::string& Col = "") {
    Sql(Format("INSERT INTO NOTES_CAL_COMPTE (NCC_CODE, CPT_CODE, NCC_TXT, NCC_FORMULE, NCC_SUS, NCC_PER, NCC_REG, NCC_EXE, NCC_CAT, "
               "NCC_COL, NCC_JS, NCC_DATE) VALUES (%d, \"%s\", \"%s\", \"%s\", %s, %s, %s, %d, \"%s\", \"%s\", FALSE, DATESERIAL(2024, 3, 1))",
               Code, Compte, Texte, Formule, Statut[0] == 'S' ? "TRUE" : "FALSE", Statut[0] == 'P' ? "TRUE" : "FALSE",
               Reg ? "TRUE" : "FALSE", Exe, Cat, Col));
  }
  static void Note(int Code, const std::string& Compte, const std::string& Texte, const char* Statut = "-", bool Reg = false, int Exe = 0,
                   const std::string& Cat = "", const std::string& Col = "", int Typ = 0) {
    Sql(Format("INSERT INTO NOTES_COMPTE (NC_CODE, CPT_CODE, NC_NOTE, NC_SUS, NC_PER, NC_REG, NC_EXE, NC_CAT, NC_COL, NC_TYP, NC_DATE) "
               "VALUES (%d, \"%s\", \"%s\", %s, %s, %s, %d, \"%s\", \"%s\", %d, DATESERIAL(2024, 3, 1))",
               Code, Compte, Texte, Statut[0] == 'S' ? "TRUE" : "FALSE", Statut[0] == 'P' ? "TRUE" : "FALSE", Reg ? "TRUE" : "FALSE",
               Exe, Cat, Col, Typ));
  }
  // The rows as "cycle|account|note or Total|amount|hidden account|hidden type".
  static std::vector<std::string> Rangees(const std::vector<TNoteRecap>& Notes, const TFiltreRecap& Filtre) {
    std::vector<std::string> r;
    for (const TLigneRecap& l : LignesRecap(Notes, Filtre)) {
      const std::string texte = l.Total ? "Total :" : Notes[static_cast<size_t>(l.Note)].Texte;
      const std::string montant = l.Total ? l.TotalTexte : Notes[static_cast<size_t>(l.Note)].Montant;
      r.push_back(l.Cycle + "|" + l.Compte + "|" + texte + "|" + montant + "|" + l.CompteCache + "|" + l.TypeCache);
    }
    return r;
  }
  static std::vector<int32_t> CodesRetenus(const std::vector<TNoteRecap>& Notes, const TFiltreRecap& Filtre) {
    std::vector<int32_t> c;
    for (const TNoteRecap& n : Notes)
      if (NoteRetenue(n, Filtre)) c.push_back(n.Code);
    return c;
  }
  // Two computed notes and an account note on 401000, an account note alone on 512000, a failing computed note
  // then a good one on 601000, a note of N+1 on 512000.
  static void Jeu() {
    Compte("401000", "D");
    Compte("512000", "B", true, true);
    Compte("601000", "F");
    Calcul(1, "401000", "Factures", "60+40", "S", false, 0, "REV", "AB");
    Calcul(2, "401000", "Avoirs", "50,004", "P");
    Note(10, "401000", "Relancer", "S");
    Note(11, "512000", "Rapprocher", "S", true);
    Note(12, "512000", "Exercice suivant", "P", false, 10);
    Calcul(3, "601000", "Boucle", "N°1+1", "S");
    Calcul(4, "601000", "Loyers", "10");
    Note(13, "601000", "Client", "-", false, 0, "", "", 2);  // a client note is not a review note
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(RecapPtSuspens, LignesTotauxEtCalculs) {
  Jeu();
  EXPECT_THROW(EvaluerFormuleNote("N°2"), std::exception);
  EXPECT_THROW(EvaluerFormuleNote("TOTO"), std::exception);
  EXPECT_DOUBLE_EQ(EvaluerFormuleNote("60+40"), 100);

  const std::vector<TNoteRecap> notes = ChargerNotesRecap(erNEtNP1, "");
  TFiltreRecap tous;
  EXPECT_EQ(Rangees(notes, tous), (std::vector<std::string>{
                                      "D|401000|Factures|100|401000|0",
                                      "||Avoirs|50,004|401000|0",
                                      "||Total :|150,00||",
                                      "||Relancer||401000|2",
                                      "B|512000|Rapprocher||512000|2",
                                      "||Exercice suivant||512000|2",
                                      "F|601000|Boucle|#CALCUL|601000|0",
                                      "||Loyers|10|601000|0",
                                      "||Total :|#CALCUL|601000|0",
                                  }));
  // N alone: the note of N+1 is not loaded; an account typed narrows the loading.
  EXPECT_EQ(CodesRetenus(ChargerNotesRecap(erN, ""), tous), (std::vector<int32_t>{1, 2, 10, 11, 3, 4}));
  EXPECT_EQ(CodesRetenus(ChargerNotesRecap(erNEtNP1, "512\" OR \"1\"=\"1"), tous), std::vector<int32_t>{});
  const std::vector<TNoteRecap> n512 = ChargerNotesRecap(erNEtNP1, "512000");
  ASSERT_EQ(n512.size(), 2u);
  EXPECT_EQ(n512[1].NP1, "NP1");
  EXPECT_EQ(n512[0].Col, "???");
  EXPECT_EQ(n512[0].Cat, "-");
  bool negatif = true;
  EXPECT_EQ(MontantRecap(-12.345, negatif), "-12,35");
  EXPECT_TRUE(negatif);
  EXPECT_EQ(MontantRecap(std::nullopt, negatif), "#CALCUL");
  EXPECT_FALSE(negatif);
  EXPECT_EQ(CompterNotesEnSuspens(), 4);
}

TEST_F(RecapPtSuspens, Filtres) {
  Jeu();
  const std::vector<TNoteRecap> notes = ChargerNotesRecap(erNEtNP1, "");
  struct Cas {
    const char* Nom;
    TFiltreRecap Filtre;
    std::vector<int32_t> Codes;
  };
  auto f = [](auto Modifier) {
    TFiltreRecap r;
    Modifier(r);
    return r;
  };
  const std::vector<Cas> cas = {
      {"N", f([](TFiltreRecap& r) { r.Exercice = erN; }), {1, 2, 10, 11, 3, 4}},
      {"N+1", f([](TFiltreRecap& r) { r.Exercice = erNP1; }), {12}},
      {"suspens", f([](TFiltreRecap& r) { r.Statut = srSuspens; }), {1, 10, 11, 3}},
      {"permanentes", f([](TFiltreRecap& r) { r.Statut = srPermanente; }), {2, 12}},
      {"terminees", f([](TFiltreRecap& r) { r.Terminees = trTerminees; }), {11}},
      {"non terminees", f([](TFiltreRecap& r) { r.Terminees = trNonTerminees; }), {1, 2, 10, 12, 3, 4}},
      {"cycles D et F", f([](TFiltreRecap& r) { r.Cycles = "D;F;"; }), {1, 2, 10, 3, 4}},
      {"categorie -", f([](TFiltreRecap& r) { r.Categories = "-;"; }), {2, 10, 11, 12, 3, 4}},
      {"collaborateur", f([](TFiltreRecap& r) { r.Collaborateurs = "AB;"; }), {1}},
      {"compte", f([](TFiltreRecap& r) { r.Compte = " 601000 "; }), {3, 4}},
      {"debut apres", f([](TFiltreRecap& r) { r.Debut = true, r.DateDebut = EncodeDate(2024, 3, 2); }), {}},
      {"fin apres", f([](TFiltreRecap& r) { r.Fin = true, r.DateFin = EncodeDate(2024, 3, 2); }), {1, 2, 10, 11, 12, 3, 4}},
  };
  for (const Cas& c : cas) EXPECT_EQ(CodesRetenus(notes, c.Filtre), c.Codes) << c.Nom;
  // An account with only account notes has no total row, even alone in the list.
  TFiltreRecap b;
  b.Cycles = "B;";
  EXPECT_EQ(Rangees(notes, b), (std::vector<std::string>{"B|512000|Rapprocher||512000|2", "||Exercice suivant||512000|2"}));
}

TEST_F(RecapPtSuspens, ModificationsTamponnees) {
  Jeu();
  std::vector<TNoteRecap> notes = ChargerNotesRecap(erNEtNP1, "");
  auto note = [&notes](int32_t Code) -> TNoteRecap& {
    return *std::find_if(notes.begin(), notes.end(), [Code](const TNoteRecap& n) { return n.Code == Code; });
  };
  const std::string aujourdhui = DateToStr(static_cast<int>(Now()));
  // A finished box on a note without status: refused, nothing stored.
  EXPECT_FALSE(EnregistrerTermineeRecap(note(4), true));
  EXPECT_EQ(Lignes("SELECT NCC_REG, NCC_COL FROM NOTES_CAL_COMPTE WHERE NCC_CODE = 4"), std::vector<std::string>{"False|"});
  ASSERT_TRUE(EnregistrerTermineeRecap(note(1), true));
  EXPECT_EQ(Lignes("SELECT NCC_REG, NCC_COL FROM NOTES_CAL_COMPTE WHERE NCC_CODE = 1"), std::vector<std::string>{"True|JD"});
  // Status "-" on a finished note clears its flags; the stamp is the collaborator and today.
  EnregistrerStatutRecap(note(11), 0);
  EXPECT_FALSE(note(11).Reg);
  EXPECT_EQ(Lignes("SELECT NC_SUS, NC_PER, NC_REG, NC_COL FROM NOTES_COMPTE WHERE NC_CODE = 11"), std::vector<std::string>{"False|False|False|JD"});
  EXPECT_EQ(Lignes("SELECT NC_DATE FROM NOTES_COMPTE WHERE NC_CODE = 11")[0].substr(0, 10), aujourdhui);
  EnregistrerStatutRecap(note(10), 2);
  EXPECT_EQ(Lignes("SELECT NC_SUS, NC_PER FROM NOTES_COMPTE WHERE NC_CODE = 10"), std::vector<std::string>{"False|True"});
  EnregistrerCategorieRecap(note(10), "REV");
  EnregistrerCategorieRecap(note(2), "-");
  EXPECT_EQ(Lignes("SELECT NC_CAT FROM NOTES_COMPTE WHERE NC_CODE = 10"), std::vector<std::string>{"REV"});
  EXPECT_EQ(Lignes("SELECT NCC_CAT FROM NOTES_CAL_COMPTE WHERE NCC_CODE = 2"), std::vector<std::string>{""});

  // Categories: "NC"/"NCC" take the first entry; an unknown code is created in the commons, once.
  auto categories = CategoriesRecap();
  EXPECT_EQ(categories.front(), (std::pair<std::string, std::string>{"-", "Note de compte/calcul"}));
  EXPECT_EQ(IndexCategorieRecap(categories, "NCC"), 0);
  EXPECT_EQ(IndexCategorieRecap(categories, "REV"), 1);
  EXPECT_EQ(IndexCategorieRecap(categories, "X\"Y"), 2);
  EXPECT_EQ(IndexCategorieRecap(categories, "X\"Y"), 2);
  EXPECT_EQ(Lignes("SELECT CN_CODE, CN_LIB FROM CATEGORIE_NOTE ORDER BY CN_CODE", "DB_C_COMPTA"),
            (std::vector<std::string>{"REV|Révision", "X\"Y|X\"Y"}));
  EXPECT_EQ(CollaborateursRecap(notes).front().first, "???");
}

TEST_F(RecapPtSuspens, FenetreOuvertureGrilleEtPositionnement) {
  TFormRecapPtSuspens& f = FormRecapPtSuspens();
  // Opened for the points in suspense of a dossier that has none: the warning, no window.
  f.OuverturePtSuspens = true;
  f.AfficherFeuille(true);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune note de compte définie comme point en suspens !"});
  EXPECT_FALSE(f.isVisible());

  Jeu();
  Note(14, "512000", "Catégorie inconnue", "S", false, 0, "NEW");
  QWidget appelante;
  std::vector<std::string> rafraichis;
  f.OuverturePtSuspens = false;
  f.Cycle = "*";
  f.AfficherFeuille(true, &appelante, [&rafraichis](const std::string& c) { rafraichis.push_back(c); });
  ASSERT_TRUE(f.isVisible());
  EXPECT_TRUE(f.RadioExercice[erN]->isChecked());
  EXPECT_TRUE(f.EditCycle->text().isEmpty());  // "*" cleared
  EXPECT_TRUE(f.XPBitBtnrafraichir->isVisible());
  EXPECT_FALSE(f.MenuItemPositionnerCpt->isVisible());  // the caller is not the revision window
  EXPECT_EQ(f.windowTitle().toStdString(), "Liste des notes de compte");
  QTableWidget* g = f.AdvColumnGridPtSuspens;
  ASSERT_EQ(g->rowCount(), 9);
  EXPECT_EQ(g->item(2, TFormRecapPtSuspens::colNote)->text().toStdString(), "Total :");
  EXPECT_EQ(g->item(2, TFormRecapPtSuspens::colMontant)->text().toStdString(), "150,00");
  // The unknown category was created and selected.
  auto* cat = qobject_cast<QComboBox*>(g->cellWidget(5, TFormRecapPtSuspens::colCategorie));
  ASSERT_NE(cat, nullptr);
  EXPECT_EQ(cat->currentData().toString().toStdString(), "NEW");
  EXPECT_EQ(Lignes("SELECT CN_CODE FROM CATEGORIE_NOTE WHERE CN_CODE = \"NEW\"", "DB_C_COMPTA").size(), 1u);

  // "Réglé" on the note without status (row 7, "Loyers"): unticked again, nothing stored.
  ASSERT_EQ(g->item(7, TFormRecapPtSuspens::colNote)->text().toStdString(), "Loyers");
  g->item(7, TFormRecapPtSuspens::colRegle)->setCheckState(Qt::Checked);
  EXPECT_EQ(g->item(7, TFormRecapPtSuspens::colRegle)->checkState(), Qt::Unchecked);
  EXPECT_EQ(Lignes("SELECT NCC_REG FROM NOTES_CAL_COMPTE WHERE NCC_CODE = 4"), std::vector<std::string>{"False"});
  // On a note in suspense: stored, the row stamped.
  g->item(3, TFormRecapPtSuspens::colRegle)->setCheckState(Qt::Checked);
  EXPECT_EQ(Lignes("SELECT NC_REG, NC_COL FROM NOTES_COMPTE WHERE NC_CODE = 10"), std::vector<std::string>{"True|JD"});
  EXPECT_EQ(g->item(3, TFormRecapPtSuspens::colCollab)->text().toStdString(), "JD");
  // Status "-" on it: the flag cleared in the dossier and in the grid.
  f.ChangerStatut(3, 0);
  EXPECT_EQ(Lignes("SELECT NC_REG, NC_SUS FROM NOTES_COMPTE WHERE NC_CODE = 10"), std::vector<std::string>{"False|False"});
  EXPECT_EQ(g->item(3, TFormRecapPtSuspens::colRegle)->checkState(), Qt::Unchecked);

  // Positioning: the total row between the notes carries no account; a note row does.
  g->setCurrentCell(2, TFormRecapPtSuspens::colNote);
  f.PositionnerCompte();
  EXPECT_EQ(Reponses->Messages.back(), "Aucun compte sélectionné !");
  g->setCurrentCell(4, TFormRecapPtSuspens::colNote);
  f.PositionnerCompte();
  EXPECT_EQ(f.CptPositionne, "512000");
  EXPECT_TRUE(rafraichis.empty());
  g->setCurrentCell(2, TFormRecapPtSuspens::colNote);
  f.VisualiserNote();
  EXPECT_EQ(Reponses->Messages.back(), "Aucune note n'est sélectionnée !");

  // The account field searches the chart as the user types; Enter keeps the account found and lists its notes.
  {
    auto* compte = qobject_cast<TEditCompte*>(f.EditCompte);
    ASSERT_NE(compte, nullptr);
    // The dossier's automatic account search, on.
    compte->SetRechercheInc(true);
    compte->SetAffListeDeroulante(true);
    compte->setFocus();
    QTest::keyClicks(compte, "51");
    if (compte->TimerRecherche()->isActive()) compte->TimerRechercheTimer();
    ASSERT_TRUE(compte->ListeVisible());
    EXPECT_EQ(compte->Liste()->item(0, 0)->text().toStdString(), "512000");
    EXPECT_EQ(compte->Texte(), "512000");
    QTest::keyClick(compte, Qt::Key_Return);
    EXPECT_EQ(f.EditCompte->text().toStdString(), "512000");
    ASSERT_GT(g->rowCount(), 0);
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->item(r, TFormRecapPtSuspens::colCompte) && !g->item(r, TFormRecapPtSuspens::colCompte)->text().isEmpty())
        EXPECT_EQ(g->item(r, TFormRecapPtSuspens::colCompte)->text().toStdString(), "512000");
    f.EditCompte->clear();
    f.Recharger();
  }

  // The filters reload: "Pt en suspens" and cycle B.
  f.RadioStatut[srSuspens]->setChecked(true);
  EXPECT_EQ(f.windowTitle().toStdString(), "Liste des points en suspens");
  f.EditCycle->setText("B;");
  f.Recharger();
  EXPECT_EQ(g->rowCount(), 2);
  // "&Edition": the list's filters printed, previewed (the recap is no multi-window caller meanwhile).
  int apercus = 0;
  test::QuandModal([&apercus, &f](QWidget* w) {
    ++apercus;
    EXPECT_FALSE(f.MultiFenetrageActif());
    static_cast<QDialog*>(w)->done(0);
  });
  f.XPBitBtnEdition->click();
  EXPECT_EQ(apercus, 1);
  EXPECT_TRUE(f.MultiFenetrageActif());
  // Closing asks the caller to refresh on the account positioned, and clears the cycle.
  f.Cycle = "B";
  f.close();
  EXPECT_EQ(rafraichis, std::vector<std::string>{"512000"});
  EXPECT_TRUE(f.Cycle.empty());
}

TEST_F(RecapPtSuspens, EditionDepuisLesFiltres) {
  Jeu();
  Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 6, 30)}));
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
  const int32_t ecr = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EXT) VALUES (2024, 5, \"E\", \"BQ\", FALSE)", true);
  for (const char* l : {"\"Non lettrée\", 100, NULL, FALSE", "\"Partielle\", 200, \"AA\", TRUE", "\"Lettrée\", 300, \"AB\", FALSE"})
    Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, LE_ORDRE, CPT_CODE, LE_LIB, LE_DEB_PIV, LE_LET, LE_LET_PARTIEL, "
               "LE_PIECE) VALUES (%d, 12, 0, \"512000\", %s, \"P1\")", ecr, l));
  TFormEditionPtSuspens e;
  TFiltreRecap tous;
  e.Selection = SelectionEditionPtSuspens(tous);
  ASSERT_TRUE(e.PreparerEdition(diNeant));
  ASSERT_EQ(e.Comptes().size(), 3u);
  EXPECT_EQ(e.Comptes()[0].Total, "150,00");
  EXPECT_EQ(e.Comptes()[2].Total, "#CALCUL");
  EXPECT_EQ(e.Comptes()[2].Calculs[0].Montant, " #CALCUL");
  EXPECT_EQ(e.Comptes()[0].Calculs[0].Texte, "Factures\nAB Le 01/03/2024");
  EXPECT_EQ(e.Comptes()[0].Calculs[0].Categorie, "Révision");
  EXPECT_EQ(e.Comptes()[1].Notes.size(), 2u);  // N and N+1
  ASSERT_EQ(e.Comptes()[1].GrandLivre.size(), 2u);  // the fully lettered line left out
  EXPECT_TRUE(e.Comptes()[0].GrandLivre.empty());

  const std::string pdf = Chemin("suspens.pdf");
  ExporterQuickRepPDF(e.QuickRep(), pdf);
  const std::vector<std::string> pages = test::PagesMotsPDF(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::string& p = pages[0];
  EXPECT_NE(p.find("Liste des notes de compte au 30/06/2024\n"), std::string::npos) << p;
  EXPECT_NE(p.find("D 401000\nNote de calcul (N)\nFactures 100,00 Révision Point en suspens\nAB Le 01/03/2024\n"
                   "Avoirs 50,00 - Permanente\nTotal : 150,00\nNotes de comptes (N)\nRelancer - Point en suspens\n"),
            std::string::npos)
      << p;
  EXPECT_NE(p.find("Grand Livre\nGRAND LIVRE 12/05/2024 Non lettrée 100,00 P1 BQ\n12/05/2024 Partielle 200,00 P1 BQ\n"),
            std::string::npos)
      << p;
  EXPECT_EQ(p.find("Lettrée 300"), std::string::npos);
  EXPECT_EQ(p.find("Grand Livre"), p.rfind("Grand Livre"));  // only 512000 prints its ledger
  EXPECT_NE(p.find("Boucle #CALCUL"), std::string::npos) << p;
  EXPECT_NE(p.find("Total : #CALCUL"), std::string::npos) << p;

  // "Permanente", category "-" only, N: the permanent notes without category; the title says so.
  TFiltreRecap perm;
  perm.Statut = srPermanente;
  perm.Categories = "-;";
  perm.Exercice = erN;
  e.Selection = SelectionEditionPtSuspens(perm);
  ASSERT_TRUE(e.PreparerEdition(diNeant));
  ASSERT_EQ(e.Comptes().size(), 1u);
  EXPECT_EQ(e.Comptes()[0].Compte, "401000");
  EXPECT_TRUE(e.Comptes()[0].Notes.empty());
  EXPECT_EQ(TitreEditionPtSuspens(e.Selection.NoteStatut), "Liste des notes permanentes au 30/06/2024");
  // A revision date before the exercise: no date in the title.
  Parametre("PAR_REV_DATE", Variant(VarDate{DebutExercice() - 1}));
  EXPECT_EQ(TitreEditionPtSuspens('S'), "Liste des points en suspens");

  // Nothing selected: the information, no preview.
  TFiltreRecap rien;
  rien.Compte = "999999";
  e.Selection = SelectionEditionPtSuspens(rien);
  Reponses->Messages.clear();
  EXPECT_FALSE(e.PreparerEdition(diPrevu));
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'y a aucune note de compte définie comme point en suspens !"});
}

// "N-1": the notes of N-1 and the archived ledger lines of N-1, a fully lettered one left out.
TEST_F(RecapPtSuspens, EditionDeNMoins1) {
  Compte("512000", "B", true, true);
  Note(20, "512000", "Ancienne note", "S", false, 1);
  Note(21, "512000", "Note de N", "S", false, 0);
  Parametre("PAR_DEB_EX1", Variant(VarDate{EncodeDate(2023, 1, 1)}));
  Parametre("PAR_FIN_EX1", Variant(VarDate{EncodeDate(2023, 12, 31)}));
  DataModuleBDDCompta().MAJParametres();
  Sql("INSERT INTO HISTO_ECRITURE (HE_CODE, JNL_CODE, HE_ANNEE, HE_MOIS) VALUES (1, \"BQ\", 2023, 11)");
  for (const char* l : {"1, \"Archivée\", 40, NULL, FALSE", "2, \"Archivée lettrée\", 60, \"AA\", FALSE", "3, \"Archivée partielle\", 70, \"AB\", TRUE"})
    Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, CPT_CODE, HLE_JOUR, HLE_LIB, HLE_DEB_PIV, HLE_LET, "
               "HLE_LET_PARTIEL) VALUES (%s)", std::string(l).replace(std::string(l).find(','), 1, ", 1, 1, \"512000\", 5,")));
  TFiltreRecap nm1;
  nm1.Exercice = erNM1;
  const TSelectionEditionPtSuspens s = SelectionEditionPtSuspens(nm1);
  EXPECT_EQ(s.Periode, 3);
  const auto comptes = LireEditionPtSuspens(s);
  ASSERT_EQ(comptes.size(), 1u);
  ASSERT_EQ(comptes[0].Notes.size(), 1u);
  EXPECT_EQ(comptes[0].Notes[0].Texte, "Ancienne note");
  std::vector<std::string> lignes;
  for (const auto& l : comptes[0].GrandLivre) lignes.push_back(DateToStr(l.Date) + " " + l.Libelle);
  EXPECT_EQ(lignes, (std::vector<std::string>{"05/11/2023 Archivée", "05/11/2023 Archivée partielle"}));
}

TEST_F(RecapPtSuspens, EditionDuCatalogue) {
  Jeu();
  Parametre("PAR_REV_DATE", Variant(VarDate{EncodeDate(2024, 6, 30)}));
  TIQRAsEditionPtSuspens iqr;
  iqr.Preparer();
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 1);
  EXPECT_EQ(iqr.TitreEdition(), "Liste des points en suspens");
  // The open points in suspense of N only: 11 is finished, 12 of N+1, 2 and 4 not in suspense.
  const TSelectionEditionPtSuspens s = SelectionCataloguePtSuspens();
  std::vector<std::string> comptes;
  for (const auto& c : LireEditionPtSuspens(s)) comptes.push_back(c.Compte + ":" + std::to_string(c.Calculs.size()) + "/" +
                                                                  std::to_string(c.Notes.size()));
  EXPECT_EQ(comptes, (std::vector<std::string>{"401000:1/1", "601000:1/0"}));
  iqr.Liberer();
  // No open point in suspense: no page.
  Sql("UPDATE NOTES_COMPTE SET NC_SUS = FALSE");
  Sql("UPDATE NOTES_CAL_COMPTE SET NCC_SUS = FALSE");
  iqr.Preparer();
  iqr.Executer();
  EXPECT_EQ(iqr.NbPagesEdition(), 0);
}

}  // namespace
}  // namespace kel
