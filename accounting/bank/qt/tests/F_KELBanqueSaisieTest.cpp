// The statement entry window offscreen on a real dossier: a cell typed in the grid posted with its balancing
// line, the totals, validation writing the store, cancelling leaving it alone, the header's bank-account
// check, the keys F4 and Ctrl+Delete, and the automatic mode that shows nothing; the label search and replace
// window; the transfer window's proposed file, folder choice and lettering choice.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QTextEdit>
#include <QTest>

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "accounting/bank/D_KELBank.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/context/ContexteEcritures.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/web/NoteEcr.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/qt/RechercheCompteQt.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "platformlink/U_Docora.h"
#include "reports/qt/U_QuickRepQt.h"
#include "ui/TAttente.h"
#include "accounting/bank/qt/E_KELBanqueEditionListeReleve.h"
#include "accounting/qt/F_Compte.h"
#include "accounting/qt/F_ModifCompte.h"
#include "entries/engine/GenererEcriture.h"
#include "vat/qt/F_ParamComptesHT.h"
#include "vat/qt/F_ParamTVA.h"
#include "accounting/bank/qt/F_KELBanque.h"
#include "accounting/bank/qt/F_KELBanqueParam.h"
#include "accounting/bank/qt/F_KELBanqueRemplacer.h"
#include "accounting/bank/qt/F_KELBanqueSaisie.h"
#include "accounting/bank/qt/F_KELBanqueSelectTransf.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/TFormHintFenetre.h"
#include "accounting/qt/EditCompte.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class FenetreSaisieReleve : public TDossierOuvertTest {
protected:
  FenetreSaisieReleve() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    Sql("DELETE FROM KEL_BANQUE", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_PARAM", "DB_C_COMPTA");
    Sql("DELETE FROM KEL_BANQUE_PARAM");
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    TStockRegistre::SupprimerValeur(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\KELBanque", "Afficher_Libelle_Compte");
    if (Lignes("SELECT COUNT(*) FROM PARAMETRE") == std::vector<std::string>{"0"}) Sql("INSERT INTO PARAMETRE (PAR_AUTO_VENTIL) VALUES (\"\")");
    Sql("UPDATE PARAMETRE SET PAR_AUTO_VENTIL = \"\", PAR_APPRENTISSAGE = \"\"");
    auto q = KELBdd::CreerRequete("DB_C_COMPTA",
                                  "INSERT INTO KEL_BANQUE (KEL_CODE, CAB_CODE, DOS_CODE, KEL_BQBAN, KEL_BQGUI, KEL_BQCPT, KEL_JNL, "
                                  "KEL_PERD, KEL_PERF, KEL_SLDD, KEL_SLDF, KEL_CONTENU, KEL_TRANSFERT, KEL_AVANC) VALUES (1, \"1\", "
                                  "\"D1\", \"30003\", \"01234\", \"00012345678\", \"\", :PERD, :PERF, 1000, 1020, :MEMO, 0, -1)",
                                  false);
    q->ParamByName("PERD").SetAsDateTime(EncodeDate(2024, 3, 1));
    q->ParamByName("PERF").SetAsDateTime(EncodeDate(2024, 3, 31));
    q->ParamByName("MEMO").SetAsString("05;050324;050324;FRAIS;;;;100;0;;\r\n05;060324;060324;VENTE;;;;0;120;;\r\n");
    q->ExecSQL();
    DataModuleKELBank().FormIntErreurs().Liste().Vider();
    // The data module outlives each test: the rules and the learned labels of the tests before are dropped.
    DataModuleKELBank().SetVentilationMultiple(false);
    DataModuleKELBank().ChargerParametrageKELBank(true);
    DataModuleKELBank().ConstruireKbmRechRel(0);
  }
  ~FenetreSaisieReleve() override {
    test::RetirerFenetresQt();
    DataModuleKELBank().FormIntErreurs().Liste().Vider();
  }

  // Types a cell through its editor (the text, Enter).
  static void SaisirCellule(TFormKELBanqueSaisie& F, int Ligne, int Colonne, const QString& Texte) {
    QCoreApplication::processEvents();  // the editors closed before are gone
    F.Grille->setCurrentCell(Ligne, Colonne);
    F.Grille->editItem(F.Grille->item(Ligne, Colonne));
    auto* ligne = F.Grille->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(ligne, nullptr);
    ligne->selectAll();
    QTest::keyClicks(ligne, Texte);
    QTest::keyClick(ligne, Qt::Key_Return);
    QCoreApplication::processEvents();  // the grid takes the editor's text once the key is handled
  }
  static QString Cellule(TFormKELBanqueSaisie& F, int Ligne, int Colonne) {
    return F.Grille->item(Ligne, Colonne) ? F.Grille->item(Ligne, Colonne)->text() : QString("?");
  }
  static std::vector<std::string> Stockees() {
    return Lignes("SELECT KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_NATM, KEL_LI_DEBM, KEL_LI_CREM FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 "
                  "ORDER BY KEL_LI_LOT, KEL_LI_ORDRE");
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FenetreSaisieReleve, MontantTapeEquilibreEtValiderEnregistre) {
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  test::QuandModal([&](QWidget*) {
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(f.LabelSoldeFinal->text().toStdString(), CurrToStr(Currency::DepuisEntier(1020)));
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cDepense, "60");
    ASSERT_EQ(f.Grille->rowCount(), 3);
    EXPECT_EQ(Cellule(f, 1, TFormKELBanqueSaisie::cDepense).toStdString(), CurrToStr(Currency::DepuisEntier(40)));
    EXPECT_EQ(f.LabelEcart->text().toStdString(), CurrToStr(Currency()));
    // Ctrl+Delete on the statement's own line is refused on the message line; on the added one it asks and
    // gives the amount back.
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cLibelle);
    QTest::keyClick(f.Grille, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.LabelMessage->text().toStdString(), "Vous ne pouvez pas supprimer une ligne d'origine !");
    f.Grille->setCurrentCell(1, TFormKELBanqueSaisie::cLibelle);
    QTest::keyClick(f.Grille, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cDepense).toStdString(), CurrToStr(Currency::DepuisEntier(100)));
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "627000");
    // F4 from the first line goes to the next one without account.
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cCompte);
    QTest::keyClick(f.Grille, Qt::Key_F4);
    EXPECT_EQ(f.Grille->currentRow(), 1);
    QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"0|0|M|100|0", "1|0|O|0|120"}));
  EXPECT_EQ(Lignes("SELECT KEL_AVANC FROM KEL_BANQUE WHERE KEL_CODE = 1", "DB_C_COMPTA"), std::vector<std::string>{"50"});
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Vous allez supprimer la ligne en cours, \r\nEtes vous sûr de vouloir continuer ?"});
}

TEST_F(FenetreSaisieReleve, AnnulerNEnregistreRienEtCompteDeBanqueControle) {
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  Reponses->Reponses = {mrOk, mrNo, mrYes};
  test::QuandModal([&](QWidget*) {
    f.EditCompteBanque->setFocus();
    f.EditCompteBanque->clear();
    QTest::keyClicks(f.EditCompteBanque, "401000");
    QTest::keyClick(f.EditCompteBanque, Qt::Key_Return);
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cDepense, "60");
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
    EXPECT_TRUE(f.isVisible());  // No: the window stays
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(f.result(), mrAbort);
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Le compte saisi n'est pas un compte de banque !",
                                                          "Vous allez fermer sans enregistrer les modifications, êtes-vous sûr ?",
                                                          "Vous allez fermer sans enregistrer les modifications, êtes-vous sûr ?"}));
  EXPECT_TRUE(Stockees().empty());
}

// Records the basket calls, "R7" for a reservation of document 7, "L7" for its release.
class TPaniereNotee : public IPaniereReleve {
public:
  std::vector<std::string> Appels;
  void ReserverDoc(int64_t DocID) override { Appels.push_back("R" + std::to_string(DocID)); }
  void LibererDoc(int64_t DocID) override { Appels.push_back("L" + std::to_string(DocID)); }
};

// A document reserved while the window is open goes back to the basket when the window closes without saving
// ("A&nnuler", or the close box answered No), and stays reserved when it saves.
TEST_F(FenetreSaisieReleve, LesReservationsDuPanierSontDefaitesSansEnregistrer) {
  struct TCas {
    const char* Nom;
    std::vector<int> Reponses;
    bool BoutonAnnuler;
    std::vector<std::string> Attendus;
  };
  const TCas cas[] = {{"A&nnuler, Oui", {mrYes}, true, {"R7", "L7"}},
                      {"case de fermeture, Non", {mrNo}, false, {"R7", "L7"}},
                      {"case de fermeture, Oui", {mrYes}, false, {"R7"}}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    TPaniereNotee paniere;
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    f.Paniere = &paniere;
    Reponses->Reponses.assign(c.Reponses.begin(), c.Reponses.end());
    test::QuandModal([&](QWidget*) {
      f.Saisie().ReserverDocPaniere(7);
      if (c.BoutonAnnuler) QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
      else f.close();
    });
    f.AfficherFeuille();
    EXPECT_EQ(paniere.Appels, c.Attendus);
    EXPECT_EQ(f.Saisie().Paniere, nullptr);  // the window's hold on the basket ends at close
  }
}

// The close box asks whether to save: Yes stores like "&Valider", No stores nothing. The account-name box
// comes from the registry at show and goes back to it at close; an automatic run leaves the value alone.
TEST_F(FenetreSaisieReleve, CaseDeFermetureDemandeDeValiderEtIntituleAuRegistre) {
  const std::string cle = "Software\\VELTA-ROMIS\\KELBanque";
  auto intitule = [&] {
    TRegistre r;
    r.SetChemin(cle);
    r.Charger();
    return r.Existe("Afficher_Libelle_Compte") ? r.Champ("Afficher_Libelle_Compte", false).AsString() : std::string("absent");
  };
  {
    TRegistre r;
    r.SetChemin(cle);
    r.Charger();
    r.Champ("Afficher_Libelle_Compte", true).SetAsBoolean(true);
    r.Enregistrer();
  }
  {
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    Reponses->Reponses = {mrNo};
    test::QuandModal([&](QWidget*) {
      EXPECT_TRUE(f.CheckBoxIntitule->isChecked());
      EXPECT_FALSE(f.Grille->isColumnHidden(TFormKELBanqueSaisie::cIntitule));
      SaisirCellule(f, 0, TFormKELBanqueSaisie::cDepense, "60");
      f.CheckBoxIntitule->setChecked(false);
      f.close();
    });
    f.AfficherFeuille();
    EXPECT_EQ(f.result(), mrAbort);
    EXPECT_TRUE(Stockees().empty());
  }
  EXPECT_EQ(intitule(), "0");
  {
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    Reponses->Reponses = {mrYes};
    test::QuandModal([&](QWidget*) {
      EXPECT_FALSE(f.CheckBoxIntitule->isChecked());
      EXPECT_TRUE(f.Grille->isColumnHidden(TFormKELBanqueSaisie::cIntitule));
      SaisirCellule(f, 0, TFormKELBanqueSaisie::cDepense, "60");
      f.CheckBoxIntitule->setChecked(true);
      QTest::keyClick(f.Grille, Qt::Key_Escape);
    });
    f.AfficherFeuille();
    EXPECT_EQ(f.result(), mrOk);
    EXPECT_EQ(Stockees(), (std::vector<std::string>{"0|0|M|60|0", "0|1|A|40|0", "1|0|O|0|120"}));
  }
  EXPECT_EQ(intitule(), "1");
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Voulez-vous valider les modifications ?", "Voulez-vous valider les modifications ?"}));
  {
    Sql("DELETE FROM KEL_BANQUE_LIGNE");
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    f.ReleveAuto = true;
    f.AfficherFeuille();
  }
  EXPECT_EQ(intitule(), "1");
}

// An account typed in the grid goes through the entry account check: an account closed to entry or a collective
// one is refused with its message and the line keeps its account; an accepted one is completed to the dossier's
// length.
TEST_F(FenetreSaisieReleve, CompteTapeControleCommeEnSaisie) {
  Parametre("PAR_LONG_CPT", 8);
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"62790000\", \"41190000\", \"60690000\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_INTERDIT_SAISIE) VALUES (\"62790000\", \"Fermé\", \"G\", FALSE, TRUE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_INTERDIT_SAISIE) VALUES (\"41190000\", \"Clients\", \"G\", TRUE, FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_INTERDIT_SAISIE) VALUES (\"60690000\", \"Achats\", \"G\", FALSE, FALSE)");
  Rafraichir(Compta().TableCOMPTE());
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  Reponses->Reponses = {mrOk, mrOk, mrOk};
  test::QuandModal([&](QWidget*) {
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "62790000");
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cCompte), "");
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "41190000");
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cCompte), "");
    TLigneTravail l;
    ASSERT_TRUE(f.Saisie().LireLigne(0, 0, l));
    EXPECT_EQ(l.Cpt, "");
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "6069");
    ASSERT_TRUE(f.Saisie().LireLigne(0, 0, l));
    EXPECT_EQ(l.Cpt, "60690000");
    // A date after the statement's end: refused, the cell shows the line's date again.
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cDate, "15/04/2024");
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cDate), "05/03/2024");
    QCoreApplication::processEvents();
    QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"La saisie sur ce compte est interdite !", "Impossible de saisir un collectif !",
                                                          "Date supérieure à la date de fin du relevé !"}));
  EXPECT_EQ(Lignes("SELECT KEL_LI_CPT FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 AND KEL_LI_LOT = 0 AND KEL_LI_ORDRE = 0"),
            std::vector<std::string>{"60690000"});
}

// The header as the user types in it: the journal takes the characters of a code only, the bank account's "..."
// offers the accounts from 51 to 529999999999 alone; the legend of the nature marks under the grid.
TEST_F(FenetreSaisieReleve, EnteteEtLegendeDesMarques) {
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"51290000\", \"52190000\", \"40190000\")");
  for (const char* c : {"51290000", "52190000", "40190000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte %s\", \"G\", FALSE)", c, c));
  Rafraichir(Compta().TableCOMPTE());
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  Reponses->Reponses = {mrYes};
  test::QuandModal([&](QWidget*) {
    std::vector<std::string> legende;
    for (QLabel* l : f.LegendeNatures) legende.push_back(l->text().toStdString() + "|" + l->toolTip().toStdString());
    EXPECT_EQ(legende, (std::vector<std::string>{"Origines|Lignes d'origines", "Modifiées|Lignes modifiées",
                                                 "Saisies|Lignes ajoutées manuellement ", "Auto.|Lignes ajoutées par compensation",
                                                 "Ignorées|Lignes non totalisées",
                                                 "Apprentissage|Lignes affectées par apprentissage des relevés précédents"}));
    f.EditJournal->setFocus();
    f.EditJournal->clear();
    QTest::keyClicks(f.EditJournal, "b%q");
    EXPECT_EQ(f.EditJournal->text(), "BQ");
    f.EditJournal->clear();
    std::vector<std::string> offerts;
    test::QuandModal([&](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      TMemTable* t = c->DataSetGrille();
      for (t->First(); !t->Eof(); t->Next()) {
        const std::string code = t->FieldByName("CPT_CODE").AsString();
        if (code == "51290000" || code == "52190000" || code == "40190000") offerts.push_back(code);
      }
      for (t->First(); !t->Eof() && t->FieldByName("CPT_CODE").AsString() != "52190000"; t->Next()) {
      }
      c->CliquerOK();
    });
    QTest::mouseClick(f.BoutonCompteBanque, Qt::LeftButton);
    EXPECT_EQ(offerts, (std::vector<std::string>{"51290000", "52190000"}));
    EXPECT_EQ(f.EditCompteBanque->text(), "52190000");
    EXPECT_EQ(f.LabelLibCompte->text(), "Compte 52190000");
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
}

// The header's journal: "..." chooses among the treasury journals and brings the journal's bank account; a
// cash journal (counterpart 53) is not one the header knows.
TEST_F(FenetreSaisieReleve, ChoixDuJournalEtJournalInconnu) {
  Sql("DELETE FROM JOURNAL WHERE JNL_NATURE = 3");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BQ\", \"Banque\", 3, \"512000\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"BQ2\", \"Banque deux\", 3, \"512100\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0) VALUES (\"CA\", \"Caisse\", 3, \"530000\")");
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  Reponses->Reponses = {mrOk, mrYes};
  test::QuandModal([&](QWidget*) {
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->windowTitle(), "Sélection d'un journal");
      c->EditIdent->selectAll();
      QTest::keyClicks(c->EditIdent, "BQ2");
      c->CliquerOK();
    });
    QTest::mouseClick(f.BoutonJournal, Qt::LeftButton);
    EXPECT_EQ(f.EditJournal->text(), "BQ2");
    EXPECT_EQ(f.LabelLibJournal->text(), "Banque deux");
    EXPECT_EQ(f.LabelDevise->text(), "");  // one currency in the dossier
    EXPECT_EQ(f.EditCompteBanque->text(), "512100");
    f.EditJournal->setFocus();
    f.EditJournal->clear();
    QTest::keyClicks(f.EditJournal, "CA");
    QTest::keyClick(f.EditJournal, Qt::Key_Return);
    EXPECT_EQ(f.EditCompteBanque->text(), "512100");
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(f.result(), mrAbort);
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.front(), "Le code journal n'existe pas");
}

// A dossier with several currencies shows the journal's currency by its ISO code, for the journal stored and for
// one typed; a dossier with one currency shows none.
TEST_F(FenetreSaisieReleve, DeviseDuJournal) {
  Sql("DELETE FROM JOURNAL WHERE JNL_NATURE = 3");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0, JNL_MON) VALUES (\"BQ\", \"Banque\", 3, \"512000\", \"Q\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_CF0, JNL_MON) VALUES (\"BQD\", \"Dollars\", 3, \"512200\", \"D\")");
  Sql("UPDATE KEL_BANQUE SET KEL_JNL = \"BQ\" WHERE KEL_CODE = 1", "DB_C_COMPTA");
  Sql("DELETE FROM PARITES WHERE PARITES_CODE IN (\"D\", \"Q\")", "DB_C_COMMUN");
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB, PARITES_ISO) VALUES (\"D\", \"Dollar\", \"USD\")", "DB_C_COMMUN");
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB, PARITES_ISO) VALUES (\"Q\", \"Franc\", \"CHF\")", "DB_C_COMMUN");
  Parametre("PAR_MULTI_DEVISE", true);
  EXPECT_EQ(TSaisieReleve::DeviseJournal("ZZ"), "");
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  Reponses->Reponses = {mrYes, mrYes};
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.LabelDevise->text(), "Devise: CHF");
    f.EditJournal->setFocus();
    f.EditJournal->clear();
    QTest::keyClicks(f.EditJournal, "BQD");
    QTest::keyClick(f.EditJournal, Qt::Key_Return);
    EXPECT_EQ(f.LabelDevise->text(), "Devise: USD");
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
  Parametre("PAR_MULTI_DEVISE", false);
  EXPECT_EQ(TSaisieReleve::DeviseJournal("BQD"), "");
  Sql("DELETE FROM PARITES WHERE PARITES_CODE IN (\"D\", \"Q\")", "DB_C_COMMUN");
}

// "Demande d'info. client ..." waits for lines in the store, sends only when a statement line lacks its account
// and closes the window once the request is sent; "Bqes. Dossiers..." follows the right "TDBQ" and opens the
// dossier bank matching the statement, or warns when there is none.
TEST_F(FenetreSaisieReleve, DemandeDInfoEtBanquesDuDossier) {
  auto droitTDBQ = [](bool Accorde) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TDBQ'", "DB_C_COMMUN");
    if (Accorde) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TDBQ')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  };
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  droitTDBQ(false);
  {
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    test::QuandModal([&](QWidget*) {
      EXPECT_FALSE(f.BoutonDemandeInfo->isVisible());  // first opening: nothing stored yet
      EXPECT_FALSE(f.BoutonBanquesDossier->isVisible());
      QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
    });
    f.AfficherFeuille();
  }
  std::vector<std::string> notes;
  DefinirFenetreNoteEcr([&](TNoteEcr& N) {
    notes.push_back(N.Caption + "|" + std::to_string(N.CodeKelBanque));
    return static_cast<int>(mrOk);
  });
  std::vector<std::string> banques;
  const bool gestionAvant = GestionBanqueDossierInstallee();
  DefinirGestionBanqueDossier([&](const std::string& Cab, const std::string& Dos, int32_t Bqe) {
    banques.push_back(Cab + "|" + Dos + "|" + std::to_string(Bqe));
    return true;
  });
  droitTDBQ(true);
  {
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    Reponses->Messages.clear();
    test::QuandModal([&](QWidget*) {
      ASSERT_TRUE(f.BoutonDemandeInfo->isVisible());
      ASSERT_TRUE(f.BoutonBanquesDossier->isVisible());
      QTest::mouseClick(f.BoutonBanquesDossier, Qt::LeftButton);
      EXPECT_TRUE(banques.empty());
      Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_ETAB, BQE_GUICHET, BQE_CPT) VALUES (5, \"1\", \"D1\", "
          "\"B\", \"30003\", \"01234\", \"00012345678\")",
          "DB_C_COMMUN");
      QTest::mouseClick(f.BoutonBanquesDossier, Qt::LeftButton);
      EXPECT_EQ(banques, std::vector<std::string>{"1|D1|5"});
      SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "627000");
      QTest::mouseClick(f.BoutonDemandeInfo, Qt::LeftButton);
    });
    f.AfficherFeuille();
    EXPECT_EQ(f.result(), mrOk);
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Il n'existe aucune banque sur ce dossier correspondant à ce relevé !"});
    EXPECT_EQ(notes, std::vector<std::string>{"Demande d'information complémentaire|1"});
    // The request saved the statement first: the account typed is in the store.
    EXPECT_EQ(Lignes("SELECT KEL_LI_CPT FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 ORDER BY KEL_LI_LOT"),
              (std::vector<std::string>{"627000", ""}));
  }
  Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_CPT = \"706000\" WHERE KEL_CODE = 1 AND KEL_LI_CPT = \"\"");
  notes.clear();
  {
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    Reponses->Messages.clear();
    test::QuandModal([&](QWidget*) {
      QTest::mouseClick(f.BoutonDemandeInfo, Qt::LeftButton);
      EXPECT_TRUE(f.isVisible());  // nothing to ask: the window stays
      QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
    });
    f.AfficherFeuille();
  }
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(Reponses->Messages.front(), "Aucun compte à renseigner !");
  DefinirFenetreNoteEcr(nullptr);
  if (!gestionAvant) DefinirGestionBanqueDossier(nullptr);
  Sql("DELETE FROM BANQUE", "DB_C_COMMUN");
  droitTDBQ(false);
}

// The operation-code filter offers the codes the lines carry that the bank's code table knows, shows only the
// lines of the code chosen, keeps its choice through a reload and starts again on "00 - Tous" at the next
// opening; the legend of lines allocated after a request follows their note.
TEST_F(FenetreSaisieReleve, FiltreCodeOperationEtLegende) {
  {
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    test::QuandModal([&](QWidget*) { QTest::mouseClick(f.BoutonValider, Qt::LeftButton); });
    f.AfficherFeuille();
  }
  // The code table as the CFONB import and the rules' chooser read it: the operation code in KEL_BQ_CODE.
  Sql("DELETE FROM KEL_BANQUE_LIB WHERE KEL_BQ_CODE IN (\"05\", \"99\")", "DB_C_COMPTA");
  Sql("INSERT INTO KEL_BANQUE_LIB (KEL_BQ_CODE, KEL_BQ_LIB) VALUES (\"05\", \"Virement reçu\")", "DB_C_COMPTA");
  Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_OPE = \"05\", KEL_LI_NOTE = \"Ligne ventilée\" WHERE KEL_CODE = 1 AND KEL_LI_LOT = 0");
  Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_OPE = \"99\" WHERE KEL_CODE = 1 AND KEL_LI_LOT = 1");
  auto libelles = [](TFormKELBanqueSaisie& F) {
    std::vector<std::string> v;
    for (int r = 0; r < F.Grille->rowCount(); ++r) v.push_back(Cellule(F, r, TFormKELBanqueSaisie::cLibelle).toStdString());
    return v;
  };
  for (int passe = 0; passe < 2; ++passe) {
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    test::QuandModal([&](QWidget*) {
      ASSERT_EQ(f.ComboBoxOpe->count(), 2);
      EXPECT_EQ(f.ComboBoxOpe->currentText(), "00 - Tous");
      EXPECT_EQ(f.ComboBoxOpe->itemText(1), "05 - Virement reçu");
      EXPECT_EQ(f.LabelLegendeVentilee->isVisible(), passe == 0);
      EXPECT_EQ(libelles(f), (std::vector<std::string>{"FRAIS", "VENTE"}));
      f.ComboBoxOpe->setCurrentIndex(1);
      EXPECT_EQ(libelles(f), std::vector<std::string>{"FRAIS"});
      f.CheckBoxIgnorees->setChecked(false);  // a reload keeps the code chosen
      EXPECT_EQ(f.ComboBoxOpe->currentText(), "05 - Virement reçu");
      EXPECT_EQ(libelles(f), std::vector<std::string>{"FRAIS"});
      QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
    });
    f.AfficherFeuille();
    // The request's mark is never stored: the second opening has no legend.
    EXPECT_EQ(Lignes("SELECT KEL_LI_NOTE FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 AND KEL_LI_LOT = 0"), std::vector<std::string>{""});
  }
  Sql("DELETE FROM KEL_BANQUE_LIB WHERE KEL_BQ_CODE = \"05\"", "DB_C_COMPTA");
}

// The window keeps its place and size under the windows' common key when it closes (the offscreen screen is
// smaller than the window's minimum size, so its size is fitted back to the screen at the next opening).
TEST_F(FenetreSaisieReleve, GardeSaPlace) {
  const std::string cle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormKELBanqueSaisie";
  TStockRegistre::SupprimerValeur(HKEY_CURRENT_USER, cle, "Height");
  QRect place;
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  test::QuandModal([&](QWidget*) {
    f.resize(1030, 590);
    place = f.geometry();
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
  std::vector<TValeurRegistre> valeurs;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, cle, valeurs));
  std::map<std::string, int32_t> lues;
  for (const TValeurRegistre& v : valeurs) lues[v.Nom] = v.Valeur;
  EXPECT_EQ(lues["Width"], place.width());
  EXPECT_EQ(lues["Height"], place.height());
  EXPECT_EQ(lues["WindowState"], 0);
}

TEST_F(FenetreSaisieReleve, ModeAutomatiqueStockeSansRienMontrer) {
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  f.ReleveAuto = true;
  f.AfficherFeuille();
  EXPECT_FALSE(f.isVisible());
  // Line groups follow the dossier's highest one (none here: from 1).
  EXPECT_EQ(Stockees(), (std::vector<std::string>{"1|0|O|100|0", "2|0|O|0|120"}));
  EXPECT_EQ(f.CalculerAvancement(), 0);
}

// The grid's load and the save each run in their wait window; the automatic mode shows none.
TEST_F(FenetreSaisieReleve, AttentesDuChargementEtDeLEnregistrement) {
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
  {
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    size_t ouverture = 0;
    test::QuandModal([&](QWidget*) {
      // The allocation of the load shows its own steps inside the load's wait.
      ASSERT_FALSE(attentes.empty());
      EXPECT_EQ(attentes.front(), "Patientez / Chargement de la grille...");
      ouverture = attentes.size();
      EXPECT_EQ(f.Grille->rowCount(), 2);
      QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
    });
    f.AfficherFeuille();
    EXPECT_EQ(f.result(), mrOk);
    EXPECT_EQ(std::vector<std::string>(attentes.begin() + ouverture, attentes.end()),
              std::vector<std::string>{"Patientez / Enregistrement du relevé en cours..."});
  }
  // A save that fails is reported and keeps the window open on the statement: never closed as saved.
  {
    const std::vector<std::string> stockees = Stockees();
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    bool ouverte = false;
    test::QuandModal([&](QWidget*) {
      Sql("DROP TABLE TMP_KEL", "DB_TEMP");
      QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
      ouverte = f.isVisible();
      f.done(mrAbort);
    });
    f.AfficherFeuille();
    EXPECT_TRUE(ouverte);
    EXPECT_EQ(f.result(), mrAbort);
    EXPECT_EQ(Stockees(), stockees);
  }
  attentes.clear();
  TFormKELBanqueSaisie a;
  a.ReleveEnCours = 1;
  a.ReleveAuto = true;
  a.AfficherFeuille();
  TAttente::DefinirFabrique(nullptr);
  for (const std::string& t : attentes) {
    EXPECT_NE(t, "Patientez / Chargement de la grille...");
    EXPECT_NE(t, "Patientez / Enregistrement du relevé en cours...");
  }
}

// A title click sorts the grid: the first one keeps the date order, then a column sorts ascending, again
// descending, and only the sortable columns answer. The store keeps the statement's order whatever the display.
TEST_F(FenetreSaisieReleve, TriParClicSurLeTitre) {
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  auto cliquer = [&](int Colonne) {
    QHeaderView* h = f.Grille->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(Colonne) + 5, h->height() / 2));
  };
  auto titre = [&](int Colonne) { return f.Grille->horizontalHeaderItem(Colonne)->text().toStdString(); };
  auto libelles = [&] {
    std::vector<std::string> l;
    for (int r = 0; r < f.Grille->rowCount(); ++r) l.push_back(Cellule(f, r, TFormKELBanqueSaisie::cLibelle).toStdString());
    return l;
  };
  const std::vector<std::string> parDate{"FRAIS", "VENTE"}, parDepense{"VENTE", "FRAIS"};
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(titre(TFormKELBanqueSaisie::cDate), "Date >");
    EXPECT_TRUE(f.Grille->horizontalHeaderItem(TFormKELBanqueSaisie::cDate)->font().bold());
    cliquer(TFormKELBanqueSaisie::cDepense);
    EXPECT_EQ(f.IndexTri(), "TMP_CLE");
    EXPECT_EQ(titre(TFormKELBanqueSaisie::cDepense), "Dépense");
    EXPECT_EQ(libelles(), parDate);
    cliquer(TFormKELBanqueSaisie::cDepense);
    EXPECT_EQ(f.IndexTri(), "TMP_DEBM");
    EXPECT_EQ(titre(TFormKELBanqueSaisie::cDepense), "Dépense >");
    EXPECT_EQ(titre(TFormKELBanqueSaisie::cDate), "Date");
    EXPECT_FALSE(f.Grille->horizontalHeaderItem(TFormKELBanqueSaisie::cDate)->font().bold());
    EXPECT_TRUE(f.Grille->horizontalHeaderItem(TFormKELBanqueSaisie::cDepense)->font().bold());
    EXPECT_EQ(libelles(), parDepense);
    cliquer(TFormKELBanqueSaisie::cDepense);
    EXPECT_EQ(f.IndexTri(), "TMP_DEBM_DESC");
    EXPECT_EQ(titre(TFormKELBanqueSaisie::cDepense), "Dépense <");
    EXPECT_EQ(libelles(), parDate);
    // "Relevé" does not sort.
    cliquer(TFormKELBanqueSaisie::cReleve);
    EXPECT_EQ(f.IndexTri(), "TMP_DEBM_DESC");
    EXPECT_EQ(titre(TFormKELBanqueSaisie::cReleve), "Relevé");
    cliquer(TFormKELBanqueSaisie::cDate);
    EXPECT_EQ(titre(TFormKELBanqueSaisie::cDate), "Date >");
    cliquer(TFormKELBanqueSaisie::cDate);
    EXPECT_EQ(f.IndexTri(), "TMP_CLE_DESC");
    EXPECT_EQ(libelles(), parDepense);
    // An allocation typed in the sorted grid reaches its own line.
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "627000");
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cLibelle).toStdString(), "VENTE");
    QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(Lignes("SELECT KEL_LI_LOT, KEL_LI_LIB, KEL_LI_CPT FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 ORDER BY KEL_LI_LOT"),
            (std::vector<std::string>{"0|FRAIS|", "1|VENTE|627000"}));
  // A new showing starts again on the date.
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.IndexTri(), "TMP_CLE");
    EXPECT_EQ(titre(TFormKELBanqueSaisie::cDate), "Date >");
    EXPECT_EQ(titre(TFormKELBanqueSaisie::cDepense), "Dépense");
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
}

// Runs action on the modal window of kind T once the event loop shows one above the others.
template <class T>
void QuandModalDe(std::function<void(T*)> Action) {
  test::QuandModalDe<T>([Action](T& w) { Action(&w); });
}

TEST_F(FenetreSaisieReleve, OutilsDAffectationEtDeLibelles) {
  // A third line, the same as the first: a duplicate.
  Sql("UPDATE KEL_BANQUE SET KEL_CONTENU = \"05;050324;050324;FRAIS;;;;100;0;;\r\n05;060324;060324;VENTE;;;;0;120;;\r\n"
      "05;050324;050324;FRAIS;;;;100;0;;\r\n\", KEL_JNL = \"\" WHERE KEL_CODE = 1",
      "DB_C_COMPTA");
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  Reponses->Reponses = {mrYes, mrOk, mrNo};
  test::QuandModal([&](QWidget*) {
    ASSERT_EQ(f.Grille->rowCount(), 3);
    QTest::mouseClick(f.BoutonDoublons, Qt::LeftButton);
    EXPECT_EQ(Cellule(f, 1, TFormKELBanqueSaisie::cCompte).toStdString(), "");
    // The duplicate of the second line group is ignored (read-only now).
    EXPECT_FALSE(f.Grille->item(1, TFormKELBanqueSaisie::cLibelle)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(f.Grille->item(0, TFormKELBanqueSaisie::cLibelle)->flags() & Qt::ItemIsEditable);
    QTest::mouseClick(f.BoutonDoublons, Qt::LeftButton);  // nothing left: the warning

    // Copying without journal asks; the clipboard holds the lines shown.
    QGuiApplication::clipboard()->clear();
    f.CheckBoxIgnorees->setChecked(false);
    f.ActionCopier->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "");  // No
    f.ActionCopier->trigger();
    const std::string copie = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_EQ(copie.substr(copie.find("\r\n")), "\r\n;;05/03/2024;;;FRAIS;100;;-100;\r\n;;06/03/2024;;;VENTE;;120;120;");

    // Teaching a line without account is refused; with one, the rule is stored and the settings window opened.
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cLibelle);
    f.ActionAjouterParametres->trigger();
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "627000");
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cLibelle);
    bool parametres = false;
    QuandModalDe<TFormKELBanqueParam>([&](TFormKELBanqueParam* p) {
      parametres = true;
      p->FermerAvecResultat(mrCancel);
    });
    f.ActionAjouterParametres->trigger();
    EXPECT_TRUE(parametres);

    // A search only: the labels found are counted; the labels are left alone.
    QuandModalDe<TFormKELBanqueRemplacer>([&](TFormKELBanqueRemplacer* r) {
      QTest::keyClicks(r->EditRechercher, "vente");
      QTest::mouseClick(r->XPBitBtnRemplacer, Qt::LeftButton);
    });
    f.ActionRechercherRemplacer->trigger();
    EXPECT_EQ(Cellule(f, 1, TFormKELBanqueSaisie::cLibelle).toStdString(), "VENTE");

    // Not transferred: the whole re-allocation is offered; asked, it allocates the statement again (the rule just
    // taught included) and the duplicate is no longer ignored.
    f.MenuAffectation->popup(QPoint());
    EXPECT_TRUE(f.ActionReaffectationComplete->isEnabled());
    f.MenuAffectation->hide();
    f.CheckBoxIgnorees->setChecked(true);
    f.ActionReaffectationComplete->trigger();
    ASSERT_EQ(f.Grille->rowCount(), 3);
    EXPECT_EQ(Cellule(f, 1, TFormKELBanqueSaisie::cCompte).toStdString(), "627000");
    EXPECT_TRUE(f.Grille->item(1, TFormKELBanqueSaisie::cLibelle)->flags() & Qt::ItemIsEditable);
    QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Le programme a détecté 1 lignes en doublons !\r\nVoulez-vous les ignorer ?", "Aucun doublon détecté !",
                                      "Le code journal ou le compte bancaire n'est pas renseigné !\r\nVoulez-vous continuer ?",
                                      "Le code journal ou le compte bancaire n'est pas renseigné !\r\nVoulez-vous continuer ?",
                                      "Le relevé est copié dans le presse papier !",
                                      "Ajout impossible! Numéro de compte non renseigné !", " 1 libellé(s) trouvé(s)!",
                                      "Etes-vous sûr de vouloir réinitialiser le relevé, et perdre la saisie en cours ?"}));
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_LIB, KEL_PARAM_CPT FROM KEL_BANQUE_PARAM"), std::vector<std::string>{"*FRAIS*|627000"});

  // Transferred: the whole re-allocation is greyed.
  Sql("UPDATE KEL_BANQUE SET KEL_TRANSFERT = DATESERIAL(2024, 4, 1) WHERE KEL_CODE = 1", "DB_C_COMPTA");
  f.MenuAffectation->popup(QPoint());
  EXPECT_FALSE(f.ActionReaffectationComplete->isEnabled());
  f.MenuAffectation->hide();
}

// A long label taught: its first 48 characters between two "*", whole, so that the complete re-allocation
// gives the rule's account back to the line it came from.
TEST_F(FenetreSaisieReleve, LongLibelleAppris) {
  const std::string libelle = "PRELEVEMENT SEPA ECHEANCE PRET IMMOBILIER NUMÉRO 1234";
  Sql("UPDATE KEL_BANQUE SET KEL_CONTENU = \"05;050324;050324;" + libelle +
          ";;;;100;0;;\r\n05;060324;060324;VENTE;;;;0;120;;\r\n\" WHERE KEL_CODE = 1",
      "DB_C_COMPTA");
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  test::QuandModal([&](QWidget*) {
    ASSERT_EQ(f.Grille->rowCount(), 2);
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "627000");
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cLibelle);
    QuandModalDe<TFormKELBanqueParam>([&](TFormKELBanqueParam* p) { p->FermerAvecResultat(mrCancel); });
    f.ActionAjouterParametres->trigger();
    f.ActionReaffectationComplete->trigger();
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cCompte).toStdString(), "627000");
    EXPECT_EQ(Cellule(f, 1, TFormKELBanqueSaisie::cCompte).toStdString(), "");
    QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(Lignes("SELECT KEL_PARAM_LIB, KEL_PARAM_CPT FROM KEL_BANQUE_PARAM"),
            std::vector<std::string>{"*PRELEVEMENT SEPA ECHEANCE PRET IMMOBILIER NUMÉRO*|627000"});
}

TEST_F(FenetreSaisieReleve, RechercherRemplacer) {
  TFormKELBanqueRemplacer f;
  f.show();
  EXPECT_EQ(f.PageControl->currentWidget(), f.TabSheetRechercher);
  EXPECT_FALSE(f.XPBitBtnRemplacer->isEnabled());
  QTest::keyClicks(f.EditRechercher, "   ");
  EXPECT_FALSE(f.XPBitBtnRemplacer->isEnabled());  // blanks only
  QTest::keyClicks(f.EditRechercher, "vir");
  EXPECT_TRUE(f.XPBitBtnRemplacer->isEnabled());
  EXPECT_EQ(f.XPBitBtnRemplacer->text(), "Rechercher");
  f.PageControl->setCurrentWidget(f.TabSheetRemplacer);
  EXPECT_EQ(f.XPBitBtnRemplacer->text(), "Remplacer");
  EXPECT_FALSE(f.XPBitBtnRemplacer->isEnabled());
  QTest::keyClicks(f.EditRechercherRemplacer, "PRLV");
  f.CheckBoxCasseRemplacer->setChecked(true);
  // An empty replacement asks once; No keeps the window and what was typed.
  Reponses->Reponses = {mrNo, mrYes};
  QTest::mouseClick(f.XPBitBtnRemplacer, Qt::LeftButton);
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Le mot \"PRLV\" va être effacé. Êtes-vous sur ?"});
  EXPECT_TRUE(f.ActionRemplacer());
  EXPECT_EQ(f.TextARechercher(), "PRLV");
  EXPECT_TRUE(f.AvecCasse());
  QTest::mouseClick(f.XPBitBtnRemplacer, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_EQ(f.result(), mrOk);
  // Back on the first tab, the properties follow it and its text was kept.
  f.PageControl->setCurrentWidget(f.TabSheetRechercher);
  EXPECT_FALSE(f.ActionRemplacer());
  EXPECT_EQ(f.TextARechercher(), "   vir");
  EXPECT_FALSE(f.AvecCasse());
}

// A dossier whose parameter table has no row yet keeps the lettering choice all the same: the row is made.
TEST_F(FenetreSaisieReleve, LettrageRetenuSansLigneDeParametres) {
  Sql("DELETE FROM PARAMETRE");
  TFormKELBanqueSelectTransf f;
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(f.CheckBoxLettrage->isChecked());
    QTest::mouseClick(f.CheckBoxLettrage, Qt::LeftButton, {}, QPoint(6, f.CheckBoxLettrage->height() / 2));
    QTest::mouseClick(f.XPBitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(feEcriture, {1}), mrCancel);
  EXPECT_EQ(Lignes("SELECT PAR_KEL_BANQUE_LET FROM PARAMETRE"), std::vector<std::string>{"True"});
  // Shown again: the box reads the stored choice.
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(f.CheckBoxLettrage->isChecked());
    QTest::mouseClick(f.XPBitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(feEcriture, {1}), mrCancel);
}

TEST_F(FenetreSaisieReleve, FenetreTransfertFichierEtLettrage) {
  const char* cle = "Software\\VELTA-ROMIS\\Export\\Export KELBanque";
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Fichier", "");
  const std::string dossier = std::filesystem::path(RepertoireDossierEnCours()).filename().string();
  TFormKELBanqueSelectTransf f;
  // IN without remembered folder: the desktop, the dossier's folder name and "IN" without a dot.
  f.Preparer(feIN, {1});
  EXPECT_FALSE(f.PanelFichierExport->isHidden());
  EXPECT_EQ(f.EditFichierInterface->text().toStdString(), KELChemin::CheminBureau() + "/" + dossier + "IN");
  EXPECT_EQ(f.Export().ListeRB, std::vector<int32_t>{1});
  // CSV: another folder picked keeps the name and the suffix.
  f.Preparer(feCSV, {1});
  const std::string autre = std::filesystem::temp_directory_path().string();
  f.ChoisirDossier = [&](const std::string&) { return autre + "/"; };
  f.show();
  QTest::mouseClick(f.XPBitBtnChoixFichier, Qt::LeftButton);
  f.hide();
  EXPECT_EQ(f.EditFichierInterface->text().toStdString(), autre + "/" + dossier + ".CSV");
  // Entries: no file panel.
  f.Preparer(feEcriture, {1});
  EXPECT_TRUE(f.PanelFichierExport->isHidden());
  EXPECT_EQ(f.EditFichierInterface->text().toStdString(), "");
  // The lettering box changed then cancelled: stored in the dossier all the same.
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(f.CheckBoxLettrage->isChecked());
    QTest::mouseClick(f.CheckBoxLettrage, Qt::LeftButton, {}, QPoint(6, f.CheckBoxLettrage->height() / 2));
    EXPECT_TRUE(f.CheckBoxLettrage->isChecked());
    QTest::mouseClick(f.XPBitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_EQ(f.AfficherFeuille(feEcriture, {1}), mrCancel);
  EXPECT_EQ(Lignes("SELECT PAR_KEL_BANQUE_LET FROM PARAMETRE"), std::vector<std::string>{"True"});
  // OK: the trimmed waiting account reaches the transfer; the statement has no journal, so the list refuses it.
  Reponses->Reponses = {mrOk};
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(f.CheckBoxLettrage->isChecked());
    f.EditCompte->setText("  471000 ");
    QTest::mouseClick(f.XPBitBtnOK, Qt::LeftButton);
  });
  f.AfficherFeuille(feEcriture, {1});
  EXPECT_EQ(f.Export().CptAtt, "471000");
  EXPECT_TRUE(f.Export().AppliquerLettrage);
  EXPECT_EQ(f.Export().ListeRBAnnul(), std::vector<int32_t>{1});
}

// OK on a statement into entries: a line on an account missing from the chart creates it (its label the
// line's, confirmed in the account window) and an analytic account's line opens the analytic entry window.
TEST_F(FenetreSaisieReleve, FenetreTransfertCreeLesComptesEtOuvreLAnalytique) {
  Sql("DELETE FROM JOURNAL WHERE JNL_CODE = \"BQ\"");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_TYPE, JNL_NATURE, JNL_CF0, JNL_MON, JNL_LIB_CONTR) VALUES (\"BQ\", "
      "\"Banque\", \"P\", 3, \"512000\", \"E\", \"\")");
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"627000\", \"627999\", \"512000\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_LETTRABLE, CPT_ANA) VALUES (\"512000\", \"Banque\", 0, \"N\", \"N\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_LETTRABLE, CPT_ANA) VALUES (\"627000\", \"Frais\", 0, \"N\", \"O\")");
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  Sql("UPDATE KEL_BANQUE SET KEL_JNL = \"BQ\", KEL_CPT = \"512000\", KEL_AVANC = 100 WHERE KEL_CODE = 1", "DB_C_COMPTA");
  const char* lignes[] = {"(1, 0, 0, DATESERIAL(2024, 3, 5), \"627999\", \"Frais divers\", 10)",
                          "(1, 1, 0, DATESERIAL(2024, 3, 6), \"627000\", \"Commission\", 5)"};
  for (const char* l : lignes)
    Sql(std::string("INSERT INTO KEL_BANQUE_LIGNE (KEL_CODE, KEL_LI_LOT, KEL_LI_ORDRE, KEL_LI_DATM, KEL_LI_CPT, KEL_LI_LIBM, "
                    "KEL_LI_DEBM) VALUES ") + l);
  Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_PIEM = \"\", KEL_LI_NATM = \"O\", KEL_LI_CREM = 0, KEL_LI_REGL = \"V\", "
      "KEL_LI_NOTE = \"\", LE_CODE = 0, KEL_LI_GED = \"\" WHERE KEL_CODE = 1");
  InstallerFenetreCompteQt();
  std::vector<std::string> analytiques;
  TGenererEcriture::DefinirFenetreSaisieAna([&](IGenererEcriture& G, int32_t Index, int32_t) {
    analytiques.push_back(G.LLignes(Index).CPT_CODE);
  });
  struct TRetrait {
    ~TRetrait() {
      TModifCompte::DefinirFenetreCompte(nullptr);
      TGenererEcriture::DefinirFenetreSaisieAna({});
    }
  } retrait;
  std::string compteMontre;
  Reponses->Reponses = {mrOk, mrOk};  // the list's continue, "Transfert terminé !"
  TFormKELBanqueSelectTransf f;
  test::QuandModal([&](QWidget*) {
    test::QuandModalDe<TFormModifCompte>([&](TFormModifCompte& m) {
      compteMontre = Compta().TableCOMPTE()->FieldByName("CPT_CODE").AsString();
      m.CliquerOK();
    });
    QTest::mouseClick(f.XPBitBtnOK, Qt::LeftButton);
  });
  f.AfficherFeuille(feEcriture, {1});
  EXPECT_EQ(compteMontre, "627999");
  EXPECT_EQ(Lignes("SELECT CPT_LIB, CPT_CATEG FROM COMPTE WHERE CPT_CODE = \"627999\""), std::vector<std::string>{"Frais divers|G"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_ORG FROM LIGNE_ECRITURE WHERE CPT_CODE LIKE \"627*\" ORDER BY CPT_CODE"),
            (std::vector<std::string>{"627000|5", "627999|10"}));
  EXPECT_EQ(analytiques, std::vector<std::string>{"627000"});
}

// A wait form that notes its name (first) and the texts it shows, and runs the work.
class TAttenteVue : public IFormAttente {
public:
  TAttenteVue(TAttente& A, std::vector<std::string>& Noms) : FAttente(A), FNoms(Noms) {}
  void AppliquerTitre(const std::string&) override {}
  void AppliquerTexte(const std::string& Texte) override { FNoms.push_back(Texte); }
  void AppliquerPosition(int) override {}
  void AppliquerValeurMax(int) override {}
  void AppliquerBoutonAnnuler(bool) override {}
  void Rafraichir() override {}
  void ExecuterModal() override {
    FNoms.insert(FNoms.begin(), FAttente.Name());
    FErreur = FAttente.LancerTraitement(&FAttente);
  }
  bool Annule() const override { return false; }
  bool Erreur() const override { return FErreur; }

private:
  TAttente& FAttente;
  std::vector<std::string>& FNoms;
  bool FErreur = false;
};

// The waiting account's search button puts the chosen account into the edit (the chooser opens on the typed
// beginning; a cancel leaves the edit as it was); the edit never searches by label; OK runs the transfer in a
// wait window.
TEST_F(FenetreSaisieReleve, FenetreTransfertCompteDAttenteEtAttente) {
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"471100\", \"471800\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"471100\", \"Attente\", 0)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"471800\", \"Attente bis\", 0)");
  TFormKELBanqueSelectTransf f;
  f.Preparer(feEcriture, {1});
  EXPECT_EQ(f.BoutonRechercheCompte1->toolTip().toStdString(), "Recherche d'un Compte...");
  EXPECT_EQ(f.BoutonRechercheCompte1->EditCptCode, f.EditCompte);
  EXPECT_FALSE(f.EditCompte->RechercheParLib());
  f.EditCompte->setText("4718");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Source->DataSet()->FieldByName("CPT_CODE").AsString(), "471800");
    c->CliquerOK();
  });
  QTest::mouseClick(f.BoutonRechercheCompte1, Qt::LeftButton);
  EXPECT_EQ(f.EditCompte->text().toStdString(), "471800");
  f.EditCompte->setText("471100");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    c->CliquerAnnuler();
  });
  QTest::mouseClick(f.BoutonRechercheCompte1, Qt::LeftButton);
  EXPECT_EQ(f.EditCompte->text().toStdString(), "471100");
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique([&](TAttente& A) { return std::make_unique<TAttenteVue>(A, attentes); });
  Reponses->Reponses = {mrOk};
  test::QuandModal([&](QWidget*) { QTest::mouseClick(f.XPBitBtnOK, Qt::LeftButton); });
  f.AfficherFeuille(feEcriture, {1});
  TAttente::DefinirFabrique(nullptr);
  // The statement has no journal: the check is the only step shown.
  ASSERT_FALSE(attentes.empty());
  EXPECT_EQ(attentes.front(), "AttenteTransfert");
  EXPECT_NE(std::find(attentes.begin(), attentes.end(), "Vérification en cours..."), attentes.end());
  EXPECT_EQ(std::find(attentes.begin(), attentes.end(), "Transfert en cours..."), attentes.end());
  EXPECT_EQ(f.Export().CptAtt, CompleterZerosCompte("471"));
  EXPECT_EQ(f.Export().ListeRBAnnul(), std::vector<int32_t>{1});
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"471100\", \"471800\")");
}

TEST_F(FenetreSaisieReleve, RechercheDEcritureEtImpression) {
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  std::vector<Currency> montants;
  f.RechercheEcriture = [&](Currency Montant, std::string& Compte, int32_t& LeCode) {
    montants.push_back(Montant);
    if (montants.size() > 1) return false;  // the second search is cancelled
    Compte = "627000";
    LeCode = 7;
    return true;
  };
  std::string imprime;
  int32_t codeImprime = -1;
  f.ApercuListe = [&](TEditionListeReleves& E) {
    codeImprime = static_cast<TFormKELBanqueEditionListRelDetail&>(E).CodeRel;
    const std::string pdf = Chemin("detail.pdf");
    ExporterQuickRepPDF(E.Rapport(), pdf);
    imprime = test::TextePDF(pdf);
  };
  Reponses->Reponses = {mrNo, mrYes};
  test::QuandModal([&](QWidget*) {
    // The expense line searches its debit and takes the chosen entry's account, name and line code.
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cLibelle);
    QTest::mouseClick(f.BoutonRechEcr, Qt::LeftButton);
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cCompte).toStdString(), "627000");
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cIntitule).toStdString(), LibelleCompte("627000"));
    TLigneTravail l;
    ASSERT_TRUE(f.Saisie().LireLigne(0, 0, l));
    EXPECT_EQ(l.LeCode, 7);
    // The receipt searches its credit; a cancelled search changes nothing.
    f.Grille->setCurrentCell(f.Grille->rowCount() - 1, TFormKELBanqueSaisie::cLibelle);
    TLigneTravail avant;
    ASSERT_TRUE(f.Saisie().LireLigne(1, 0, avant));
    QTest::mouseClick(f.BoutonRechEcr, Qt::LeftButton);
    ASSERT_TRUE(f.Saisie().LireLigne(1, 0, l));
    EXPECT_EQ(l.Cpt, avant.Cpt);
    // Without a double, the amount search window opens in selection mode on the amount.
    f.RechercheEcriture = nullptr;
    Currency somme;
    bool selection = false;
    QuandModalDe<TFormSelectionSomme>([&](TFormSelectionSomme* w) {
      somme = w->EditSomme->Montant();
      selection = w->ModeSelect;
      w->done(mrCancel);
    });
    QTest::mouseClick(f.BoutonRechEcr, Qt::LeftButton);
    EXPECT_EQ(somme, Currency::DepuisEntier(120));
    EXPECT_TRUE(selection);
    // Printing: No leaves the store alone; Yes saves first, then prints this statement alone, window kept.
    QTest::mouseClick(f.BoutonImpression, Qt::LeftButton);
    EXPECT_EQ(codeImprime, -1);
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1"), std::vector<std::string>{"0"});
    QTest::mouseClick(f.BoutonImpression, Qt::LeftButton);
    EXPECT_EQ(codeImprime, 1);
    EXPECT_NE(imprime.find("627000"), std::string::npos) << imprime;
    EXPECT_EQ(Lignes("SELECT KEL_LI_CPT FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 AND KEL_LI_LOT = 0"), std::vector<std::string>{"627000"});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.Grille->rowCount(), 2);
    QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(montants, (std::vector<Currency>{Currency::DepuisEntier(100), Currency::DepuisEntier(120)}));
  EXPECT_EQ(Reponses->Messages.front(), "Toutes les modifications effectuées sur le relevé en cours vont être validées, êtes-vous sûr ?");
}

TEST_F(FenetreSaisieReleve, FenetresDesParametres) {
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  std::vector<std::string> ouvertes;
  const auto fermer = [&](QDialog* w) {
    ouvertes.push_back(w->windowTitle().toStdString());
    w->done(mrCancel);
  };
  test::QuandModal([&](QWidget*) {
    QuandModalDe<TFormCompte>([&](TFormCompte* w) { fermer(w); });
    f.ActionPlanComptable->trigger();
    QuandModalDe<TFormParamTVA>([&](TFormParamTVA* w) { fermer(w); });
    f.ActionTauxTVA->trigger();
    QuandModalDe<TFormParamComptesHT>([&](TFormParamComptesHT* w) { fermer(w); });
    f.ActionCompteHT->trigger();
    // The integration settings open from an allocated line; the grid is kept.
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "627000");
    QuandModalDe<TFormKELBanqueParam>([&](TFormKELBanqueParam* w) { fermer(w); });
    f.ActionIntegration->trigger();
    EXPECT_EQ(f.Grille->rowCount(), 2);
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
  ASSERT_EQ(ouvertes.size(), 4u);
  EXPECT_NE(ouvertes[1].find("Paramétrage de la TVA"), std::string::npos) << ouvertes[1];
  EXPECT_NE(ouvertes[2].find("Paramétrage des comptes de tiers et des comptes HT"), std::string::npos) << ouvertes[2];
}

// The keys of the grid: Enter moves on (next editable column; from "Libellé" to the next line's account), F7
// takes the field of the line above, "*" puts the account's name as label, and without the allocated lines an
// allocated line steps back and the last one offers the validation. Line groups are set apart only by date.
TEST_F(FenetreSaisieReleve, ClavierDeLaGrilleEtSeparateursDesLots) {
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  const auto argent = [&](int Ligne) {
    const QImage image = f.Grille->viewport()->grab().toImage();
    return image.pixelColor(f.Grille->columnViewportPosition(TFormKELBanqueSaisie::cLibelle) + 5, f.Grille->rowViewportPosition(Ligne)) ==
           QColor(0xC0, 0xC0, 0xC0);
  };
  Reponses->Reponses = {mrYes};
  test::QuandModal([&](QWidget*) {
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cPiece, "P1");
    EXPECT_EQ(f.Grille->currentColumn(), TFormKELBanqueSaisie::cCompte);  // the hidden name column is skipped
    // F7 on the second line copies the piece; on the first line it does nothing.
    f.Grille->setCurrentCell(1, TFormKELBanqueSaisie::cPiece);
    QTest::keyClick(f.Grille, Qt::Key_F7);
    TLigneTravail l;
    ASSERT_TRUE(f.Saisie().LireLigne(1, 0, l));
    EXPECT_EQ(l.PieM, "P1");
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cPiece);
    QTest::keyClick(f.Grille, Qt::Key_F7);
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cPiece).toStdString(), "P1");
    // "*" in the label column of a line with account; elsewhere the key changes nothing.
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "627000");
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cPiece);
    QTest::keyClick(f.Grille, Qt::Key_Asterisk);
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cPiece).toStdString(), "P1");
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cLibelle);
    QTest::keyClick(f.Grille, Qt::Key_Asterisk);
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cLibelle).toStdString(), LibelleCompte("627000"));
    EXPECT_EQ(f.Grille->currentColumn(), TFormKELBanqueSaisie::cDepense);
    // Enter in the label goes to the next line's account.
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cLibelle, "LOYER");
    EXPECT_EQ(f.Grille->currentRow(), 1);
    EXPECT_EQ(f.Grille->currentColumn(), TFormKELBanqueSaisie::cCompte);
    // A split line: a separator above the second group's first row only, and none once sorted on another column.
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cDepense, "60");
    ASSERT_EQ(f.Grille->rowCount(), 3);
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cDate);
    EXPECT_FALSE(argent(1));
    EXPECT_TRUE(argent(2));
    f.TrierSelonColonne(TFormKELBanqueSaisie::cPiece);
    EXPECT_TRUE(argent(2));  // the first click keeps the date order
    f.TrierSelonColonne(TFormKELBanqueSaisie::cPiece);
    for (int r = 1; r < f.Grille->rowCount(); ++r) EXPECT_FALSE(argent(r)) << r;
    f.TrierSelonColonne(TFormKELBanqueSaisie::cDate);
    // Without the allocated lines (the split group still has a line without account): allocating that line
    // leaves one row and steps back onto it, allocating the last one asks to validate.
    f.CheckBoxAffectees->setChecked(false);
    ASSERT_EQ(f.Grille->rowCount(), 3);
    SaisirCellule(f, 1, TFormKELBanqueSaisie::cCompte, "627000");
    ASSERT_EQ(f.Grille->rowCount(), 1);
    EXPECT_EQ(f.Grille->currentRow(), 0);
    EXPECT_EQ(f.Grille->currentColumn(), TFormKELBanqueSaisie::cCompte);
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cCompte, "627000");
  });
  f.AfficherFeuille();
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Toutes vos lignes sont affectées, voulez vous valider le relevé ?"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 AND KEL_LI_CPT = \"627000\""), std::vector<std::string>{"3"});
}

// An account typed in a line's cell splits its VAT out only when its editor is validated with Enter: the receipt
// of 120.00 given a sales account at 20 % with Enter becomes 100.00 with a line of 20.00 on the collected VAT
// account in its line group; the expense of 100.00 given a purchase account at 20 % and left with Tab stays whole;
// a line added by the user splits at the post that takes its amount.
TEST_F(FenetreSaisieReleve, CompteValideParEntreeSeulVentileLaTVA) {
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T20\", 20, \"445660\", \"445710\")");
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"706000\", \"606000\")");
  for (const char* code : {"706000", "606000"})
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, TVA_CODE, CPT_COL, CPT_INTRA_COMM, CPT_INTERDIT_SAISIE) VALUES "
               "(\"%s\", \"Compte %s\", \"T20\", FALSE, FALSE, FALSE)", code, code));
  KELBdd::RafraichirTables({Compta().TableTVA(), Compta().TableCOMPTE()});
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  test::QuandModal([&](QWidget*) {
    SaisirCellule(f, 1, TFormKELBanqueSaisie::cCompte, "706000");
    TLigneTravail l;
    ASSERT_TRUE(f.Saisie().LireLigne(1, 0, l));
    EXPECT_EQ(l.CreM, Currency::DepuisEntier(100));
    EXPECT_EQ(l.NatM, NatureLigne::Modifiee);
    ASSERT_TRUE(f.Saisie().LireLigne(1, 1, l));
    EXPECT_EQ(Trim(l.Cpt), "445710");
    EXPECT_EQ(l.CreM, Currency::DepuisEntier(20));
    EXPECT_EQ(l.NatM, NatureLigne::Auto);
    // A line typed by the user: its account validated with Enter before its amount (the post refused meanwhile)
    // keeps 100.00 and gets its VAT line of 20.00 once the amount is typed.
    QTest::mouseClick(f.BoutonAjouter, Qt::LeftButton);
    const int nouvelle = f.Grille->rowCount() - 1;
    SaisirCellule(f, nouvelle, TFormKELBanqueSaisie::cLibelle, "ACHAT");
    SaisirCellule(f, nouvelle, TFormKELBanqueSaisie::cCompte, "606000");
    EXPECT_EQ(f.LabelMessage->text().toStdString(), "Montant non renseigné !");
    SaisirCellule(f, nouvelle, TFormKELBanqueSaisie::cDepense, "100");
    ASSERT_TRUE(f.Saisie().LireLigne(2, 0, l));
    EXPECT_EQ(l.NatM, NatureLigne::Saisie);
    EXPECT_EQ(l.DebM, Currency::DepuisEntier(100));
    ASSERT_TRUE(f.Saisie().LireLigne(2, 1, l));
    EXPECT_EQ(Trim(l.Cpt), "445660");
    EXPECT_EQ(l.DebM, Currency::DepuisEntier(20));
    QCoreApplication::processEvents();
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cCompte);
    f.Grille->editItem(f.Grille->item(0, TFormKELBanqueSaisie::cCompte));
    auto* ligne = f.Grille->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(ligne, nullptr);
    QTest::keyClicks(ligne, "606000");
    QTest::keyClick(ligne, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Saisie().LireLigne(0, 0, l));
    EXPECT_EQ(Trim(l.Cpt), "606000");
    EXPECT_EQ(l.DebM, Currency::DepuisEntier(100));
    EXPECT_FALSE(f.Saisie().LireLigne(0, 1, l));
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
}

// Ctrl+Delete on the line being added asks as on any typed line: No keeps it with what was typed, Yes drops it
// and the cursor stands in column "Date".
TEST_F(FenetreSaisieReleve, SuppressionDeLaLigneAjouteeDemandeConfirmation) {
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  test::QuandModal([&](QWidget*) {
    QTest::mouseClick(f.BoutonAjouter, Qt::LeftButton);
    ASSERT_EQ(f.Grille->rowCount(), 3);
    f.Grille->item(2, TFormKELBanqueSaisie::cPiece)->setText("P9");
    f.Grille->setCurrentCell(2, TFormKELBanqueSaisie::cLibelle);
    Reponses->Reponses = {mrNo};
    QTest::keyClick(f.Grille, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f.Grille->rowCount(), 3);
    EXPECT_EQ(Cellule(f, 2, TFormKELBanqueSaisie::cPiece).toStdString(), "P9");
    Reponses->Reponses = {mrYes};
    QTest::keyClick(f.Grille, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(f.Grille->currentColumn(), TFormKELBanqueSaisie::cDate);
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
  const std::string question = "Vous allez supprimer la ligne en cours, \r\nEtes vous sûr de vouloir continuer ?";
  ASSERT_GE(Reponses->Messages.size(), 2u);
  EXPECT_EQ(Reponses->Messages[0], question);
  EXPECT_EQ(Reponses->Messages[1], question);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1"), std::vector<std::string>{"0"});
}

// Tab in the payment-mode column ends the line as Enter in the label does, editor open or not: the cursor goes
// to the next line's account; Tab elsewhere keeps moving cell by cell.
TEST_F(FenetreSaisieReleve, TabDansLeReglementPasseALaLigneSuivante) {
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  test::QuandModal([&](QWidget*) {
    f.Grille->setFocus();
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cRegl);
    QTest::keyClick(f.Grille, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Grille->currentRow(), 1);
    EXPECT_EQ(f.Grille->currentColumn(), TFormKELBanqueSaisie::cCompte);
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cPiece);
    QTest::keyClick(f.Grille, Qt::Key_Tab);
    EXPECT_EQ(f.Grille->currentRow(), 0);
    EXPECT_EQ(f.Grille->currentColumn(), TFormKELBanqueSaisie::cCompte);
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
}

// F6 in the account column opens the dossier's chart in selection mode on a chart that has accounts: the account
// chosen goes on the line through the normal post and the cursor moves to the label; a cancelled choice and F6 in
// another column change nothing.
TEST_F(FenetreSaisieReleve, F6ChoisitLeCompteDansLePlan) {
  Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"627100\", \"627200\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"627100\", \"Frais bancaires\", 0)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES (\"627200\", \"Commissions\", 0)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  // The chart answers only a user with its right, and lists more than third parties only with the second one.
  Sql("DELETE FROM FONCTION WHERE FONC_CODE IN ('CPLC', 'CPCC')", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CPLC')", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CPCC')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  struct TRetrait {
    ~TRetrait() {
      Sql("DELETE FROM FONCTION WHERE FONC_CODE IN ('CPLC', 'CPCC')", "DB_C_COMMUN");
      Sql("DELETE FROM COMPTE WHERE CPT_CODE IN (\"627100\", \"627200\")");
      ChargerSecuritesEnMemoire();
    }
  } retrait;
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  int lignesDuPlan = -1;
  test::QuandModal([&](QWidget*) {
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cCompte);
    test::QuandModal([&](QWidget* w) {
      auto* c = qobject_cast<TFormCompte*>(w);
      ASSERT_NE(c, nullptr);
      lignesDuPlan = c->NbLignes();
      c->AllerA("627200");
      QTest::mouseClick(c->BitBtnFermer, Qt::LeftButton);
    });
    QTest::keyClick(f.Grille, Qt::Key_F6);
    QCoreApplication::processEvents();
    EXPECT_GE(lignesDuPlan, 2);
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cCompte).toStdString(), "627200");
    EXPECT_EQ(f.Grille->currentColumn(), TFormKELBanqueSaisie::cLibelle);
    TLigneTravail l;
    ASSERT_TRUE(f.Saisie().LireLigne(0, 0, l));
    EXPECT_EQ(Trim(l.Cpt), "627200");
    // Cancelled: the line keeps its account.
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cCompte);
    test::QuandModal([&](QWidget* w) {
      auto* c = qobject_cast<TFormCompte*>(w);
      ASSERT_NE(c, nullptr);
      c->reject();
    });
    QTest::keyClick(f.Grille, Qt::Key_F6);
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Saisie().LireLigne(0, 0, l));
    EXPECT_EQ(Trim(l.Cpt), "627200");
    // Another column: no chart at all.
    lignesDuPlan = -1;
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cPiece);
    QTest::keyClick(f.Grille, Qt::Key_F6);
    EXPECT_EQ(lignesDuPlan, -1);
    Reponses->Reponses = {mrYes};
    QTest::mouseClick(f.BoutonAnnuler, Qt::LeftButton);
  });
  f.AfficherFeuille();
}

// A line's document from the grid's popup: the commands follow the document store's right and the basket's
// access, and the line's reference; linking reserves the chosen document, unlinking releases it, opening goes to
// the store or the basket by the reference; the last link is what is stored.
TEST_F(FenetreSaisieReleve, DocumentDUneLigneLieOuvertEtDelie) {
  struct TRetrait {
    uint8_t Type = TypeProgrammeGED(false);
    std::string Serveur = ParametrageCommun().QuibClientSQLServeur;
    char QuibClient = DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT;
    ~TRetrait() {
      DefinirTypeProgrammeGED(Type);
      ParametrageCommun().QuibClientSQLServeur = Serveur;
      DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = QuibClient;
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TGED'", "DB_C_COMMUN");
      ChargerSecuritesEnMemoire();
    }
  } retrait;
  DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'N';
  DefinirTypeProgrammeGED(0);
  TPaniereNotee paniere;
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  f.Paniere = &paniere;
  std::vector<int64_t> choix;  // the viewer's answers, -1 for a cancel
  f.ChoisirDocumentPaniere = [&](int64_t& Doc) {
    Doc = choix.empty() ? -1 : choix.front();
    if (!choix.empty()) choix.erase(choix.begin());
    return Doc > 0;
  };
  std::vector<std::string> ouverts;
  f.OuvrirDocumentStocke = [&](int32_t Id) { ouverts.push_back("GED " + std::to_string(Id)); };
  f.OuvrirDocumentPaniere = [&](int64_t Id) { ouverts.push_back("PANIERE " + std::to_string(Id)); };
  // Visible commands (separator, open, link, unlink) and enabled ones (open, link, unlink; a hidden one is
  // disabled too) on a row.
  const auto commandes = [&](int Ligne) {
    f.Grille->setCurrentCell(Ligne, TFormKELBanqueSaisie::cLibelle);
    f.MenuGrille->popup(QPoint());
    std::string r;
    for (QAction* a : {f.SeparateurDocuments, f.ActionOuvrirDocument, f.ActionLierDocument, f.ActionSupprimerLienDocument})
      r += a->isVisible() ? "V" : "-";
    r += " ";
    for (QAction* a : {f.ActionOuvrirDocument, f.ActionLierDocument, f.ActionSupprimerLienDocument}) r += a->isEnabled() ? "E" : "-";
    f.MenuGrille->hide();
    return r;
  };
  // A command of the popup as the user picks it: the menu opened on the row, then the command.
  const auto lancer = [&](int Ligne, QAction* Commande) {
    f.Grille->setCurrentCell(Ligne, TFormKELBanqueSaisie::cLibelle);
    f.MenuGrille->popup(QPoint());
    Commande->trigger();
    f.MenuGrille->hide();
  };
  const auto ged = [&](int32_t Lot) {
    TLigneTravail l;
    return f.Saisie().LireLigne(Lot, 0, l) ? l.Ged : std::string("?");
  };
  test::QuandModal([&](QWidget*) {
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_EQ(commandes(0), "---- ---");  // neither the store nor the basket
    DefinirTypeProgrammeGED(2);
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TGED'", "DB_C_COMMUN");
    Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TGED')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
    EXPECT_EQ(commandes(0), "VV-V ---");  // the store, no basket to link from
    // A firm working with the client component links from its basket.
    ParametrageCommun().QuibClientSQLServeur = "quib.local";
    DataModuleBDDCommun().EnregCabinet().CAB_QUIB_CLIENT = 'O';
    EXPECT_EQ(commandes(0), "VVVV -E-");
    // A cancelled choice changes nothing; a chosen document is linked and reserved.
    choix = {-1, 7};
    lancer(0, f.ActionLierDocument);
    EXPECT_EQ(ged(0), "");
    lancer(0, f.ActionLierDocument);
    EXPECT_EQ(ged(0), "PANIERE;7");
    EXPECT_EQ(commandes(0), "VVVV E-E");
    lancer(0, f.ActionOuvrirDocument);
    // A stored document opens from the store.
    KELBdd::ExecuterSQL(DataModuleBDDCommun().DatabaseTEMP(), "UPDATE TMP_KEL SET TMP_GED = \"GED;9\" WHERE TMP_LOT = 1");
    f.ChargerGrille();
    lancer(1, f.ActionOuvrirDocument);
    EXPECT_EQ(ouverts, (std::vector<std::string>{"PANIERE 7", "GED 9"}));
    // Unlinking a basket document releases it; a stored one is only unlinked.
    lancer(1, f.ActionSupprimerLienDocument);
    EXPECT_EQ(ged(1), "");
    lancer(0, f.ActionSupprimerLienDocument);
    EXPECT_EQ(ged(0), "");
    choix = {8};
    lancer(0, f.ActionLierDocument);
    // An ignored line has no document command.
    f.Grille->setCurrentCell(1, TFormKELBanqueSaisie::cLibelle);
    QTest::mouseClick(f.BoutonIgnorer, Qt::LeftButton);
    EXPECT_EQ(commandes(1), "---- ---");
    QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(paniere.Appels, (std::vector<std::string>{"R7", "L7", "R8"}));
  EXPECT_EQ(Lignes("SELECT KEL_LI_LOT, KEL_LI_GED FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 ORDER BY KEL_LI_LOT"),
            (std::vector<std::string>{"0|PANIERE;8", "1|"}));
}

// The picture columns show each line's nature mark, its note and its document; "Note" appears once a line has a
// note. A click on a note or a complementary label shows it in the information window, a double click on "G"
// opens the document; "R" is edited in the list of payment modes, a code typed completing to its mode.
TEST_F(FenetreSaisieReleve, ColonnesImagesListeDesReglementsEtInformation) {
  struct TRetrait {
    uint8_t Type = TypeProgrammeGED(false);
    ~TRetrait() {
      DefinirTypeProgrammeGED(Type);
      Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TGED'", "DB_C_COMMUN");
      ChargerSecuritesEnMemoire();
    }
  } retrait;
  {
    TFormKELBanqueSaisie f;
    f.ReleveEnCours = 1;
    test::QuandModal([&](QWidget*) {
      EXPECT_TRUE(f.Grille->isColumnHidden(TFormKELBanqueSaisie::cNote));
      QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
    });
    f.AfficherFeuille();
  }
  Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_NOTE = \"Appeler le client\", KEL_LI_GED = \"GED;9\", KEL_LI_LIBCPLT = \"REF 123\" WHERE "
      "KEL_CODE = 1 AND KEL_LI_LOT = 0");
  Sql("UPDATE KEL_BANQUE_LIGNE SET KEL_LI_GED = \"PANIERE;4\", KEL_LI_NATM = \"M\" WHERE KEL_CODE = 1 AND KEL_LI_LOT = 1");
  DefinirTypeProgrammeGED(2);
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'TGED'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('TGED')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  std::vector<std::string> ouverts;
  f.OuvrirDocumentStocke = [&](int32_t Id) { ouverts.push_back("GED " + std::to_string(Id)); };
  f.OuvrirDocumentPaniere = [&](int64_t Id) { ouverts.push_back("PANIERE " + std::to_string(Id)); };
  const auto image = [&](int Ligne, int Colonne) {
    return f.Grille->item(Ligne, Colonne)->data(TFormKELBanqueSaisie::RoleImage).toString().toStdString();
  };
  const auto point = [&](int Ligne, int Colonne) {
    f.Grille->scrollToItem(f.Grille->item(Ligne, Colonne));
    return f.Grille->visualItemRect(f.Grille->item(Ligne, Colonne)).center();
  };
  const auto information = [&](int Ligne, int Colonne) {
    f.FenetreInformation = nullptr;
    QTest::mouseClick(f.Grille->viewport(), Qt::LeftButton, {}, point(Ligne, Colonne));
    auto* fenetre = qobject_cast<TFormHintFenetre*>(f.FenetreInformation.data());
    const std::string texte = fenetre ? fenetre->MemoHint->toPlainText().toStdString() : "-";
    if (fenetre) fenetre->close();
    return texte;
  };
  test::QuandModal([&](QWidget*) {
    ASSERT_EQ(f.Grille->rowCount(), 2);
    EXPECT_FALSE(f.Grille->isColumnHidden(TFormKELBanqueSaisie::cNote));
    EXPECT_EQ(f.Grille->horizontalHeaderItem(TFormKELBanqueSaisie::cNote)->text().toStdString(), "Note");
    EXPECT_EQ(f.Grille->horizontalHeaderItem(TFormKELBanqueSaisie::cGed)->text().toStdString(), "G");
    EXPECT_EQ(image(0, TFormKELBanqueSaisie::cNature), "Lignes_origines");
    EXPECT_EQ(image(1, TFormKELBanqueSaisie::cNature), "Lignes_modifiees");
    EXPECT_EQ(image(0, TFormKELBanqueSaisie::cNote), "Note");
    EXPECT_EQ(image(1, TFormKELBanqueSaisie::cNote), "");
    EXPECT_EQ(image(0, TFormKELBanqueSaisie::cGed), "GED");
    EXPECT_EQ(image(1, TFormKELBanqueSaisie::cGed), "Etats_details");
    for (int c : {TFormKELBanqueSaisie::cNature, TFormKELBanqueSaisie::cNote, TFormKELBanqueSaisie::cGed})
      EXPECT_FALSE(f.Grille->item(0, c)->flags() & Qt::ItemIsEditable);
    // A double click on "G" opens the line's document; elsewhere nothing.
    for (int c : {TFormKELBanqueSaisie::cGed, TFormKELBanqueSaisie::cReleve})
      for (int r : {1, 0}) {
        // A user's double click: a press and a release, then the double click.
        QTest::mouseClick(f.Grille->viewport(), Qt::LeftButton, {}, point(r, c));
        QTest::mouseDClick(f.Grille->viewport(), Qt::LeftButton, {}, point(r, c));
      }
    EXPECT_EQ(ouverts, (std::vector<std::string>{"PANIERE 4", "GED 9"}));
    // The information window: the note, the complementary label; nothing on an empty one.
    EXPECT_EQ(information(0, TFormKELBanqueSaisie::cNote), "Appeler le client");
    EXPECT_EQ(information(1, TFormKELBanqueSaisie::cNote), "-");
    EXPECT_EQ(information(0, TFormKELBanqueSaisie::cLibCplt), "REF 123");
    EXPECT_EQ(information(1, TFormKELBanqueSaisie::cLibCplt), "-");
    QCoreApplication::processEvents();
    // "R": the payment modes' list, on the line's mode; "c" completes to the cheque's code, an unknown code is
    // refused.
    const auto regl = [&](int Ligne, const QString& Texte) {
      QCoreApplication::processEvents();
      f.Grille->setCurrentCell(Ligne, TFormKELBanqueSaisie::cRegl);
      f.Grille->editItem(f.Grille->item(Ligne, TFormKELBanqueSaisie::cRegl));
      auto* liste = f.Grille->viewport()->findChild<QComboBox*>("ListeModesReglement");
      if (liste == nullptr) return std::string("?");
      const std::string avant = liste->currentText().toStdString() + " / " + std::to_string(liste->count());
      liste->lineEdit()->selectAll();
      QTest::keyClicks(liste->lineEdit(), Texte);
      QTest::keyClick(liste->lineEdit(), Qt::Key_Return);
      QCoreApplication::processEvents();
      return avant;
    };
    EXPECT_EQ(regl(0, "c"), "V - Virement / 11");
    EXPECT_EQ(Cellule(f, 0, TFormKELBanqueSaisie::cRegl).toStdString(), "C");
    regl(1, "Z");
    EXPECT_EQ(f.LabelMessage->text().toStdString(), "Mode de règlement inconnu !");
    EXPECT_EQ(Cellule(f, 1, TFormKELBanqueSaisie::cRegl).toStdString(), "V");  // the line's mode, not what was refused
    regl(1, "p");
    EXPECT_EQ(Cellule(f, 1, TFormKELBanqueSaisie::cRegl).toStdString(), "P");
    // The rows of the current line group go together; a printable key clears the message line.
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cDepense, "60");
    ASSERT_EQ(f.Grille->rowCount(), 3);
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cLibelle);
    EXPECT_EQ(std::vector<bool>({f.LigneDuLotCourant(0), f.LigneDuLotCourant(1), f.LigneDuLotCourant(2)}),
              std::vector<bool>({true, true, false}));
    f.Grille->setCurrentCell(2, TFormKELBanqueSaisie::cLibelle);
    EXPECT_EQ(std::vector<bool>({f.LigneDuLotCourant(0), f.LigneDuLotCourant(1), f.LigneDuLotCourant(2)}),
              std::vector<bool>({false, false, true}));
    f.Grille->setCurrentCell(0, TFormKELBanqueSaisie::cReleve);
    QTest::keyClick(f.Grille, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f.LabelMessage->text().toStdString(), "Vous ne pouvez pas supprimer une ligne d'origine !");
    QTest::keyClick(f.Grille, Qt::Key_Shift);  // no text: the message stays
    EXPECT_NE(f.LabelMessage->text().toStdString(), "");
    QTest::keyClick(f.Grille, Qt::Key_X);
    EXPECT_EQ(f.LabelMessage->text().toStdString(), "");
    QCoreApplication::processEvents();
    QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(Lignes("SELECT KEL_LI_LOT, KEL_LI_REGL FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 ORDER BY KEL_LI_LOT"),
            (std::vector<std::string>{"0|C", "0|C", "1|P"}));
}

// "Libellé complémentaire accessible" opens the complementary label to typing: Enter there goes to the next row's
// date, and the label typed is stored. Column "Libellé" takes the width the other columns leave, 200 at least.
TEST_F(FenetreSaisieReleve, LibelleComplementaireAccessibleEtLargeurDuLibelle) {
  TFormKELBanqueSaisie f;
  f.ReleveEnCours = 1;
  const auto largeurAttendue = [&] {
    int autres = 0;
    for (int c = 0; c < TFormKELBanqueSaisie::cNombre; ++c)
      if (c != TFormKELBanqueSaisie::cLibelle && !f.Grille->isColumnHidden(c)) autres += f.Grille->columnWidth(c);
    return std::max(200, f.Grille->width() - autres - 45);
  };
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(f.Grille->item(0, TFormKELBanqueSaisie::cLibCplt)->flags() & Qt::ItemIsEditable);
    f.CheckBoxLibCplt->setChecked(true);
    EXPECT_TRUE(f.Grille->item(0, TFormKELBanqueSaisie::cLibCplt)->flags() & Qt::ItemIsEditable);
    SaisirCellule(f, 0, TFormKELBanqueSaisie::cLibCplt, "REF 77");
    EXPECT_EQ(f.Grille->currentRow(), 1);
    EXPECT_EQ(f.Grille->currentColumn(), TFormKELBanqueSaisie::cDate);
    TLigneTravail l;
    ASSERT_TRUE(f.Saisie().LireLigne(0, 0, l));
    EXPECT_EQ(l.LibCplt, "REF 77");
    f.CheckBoxLibCplt->setChecked(false);
    EXPECT_FALSE(f.Grille->item(0, TFormKELBanqueSaisie::cLibCplt)->flags() & Qt::ItemIsEditable);
    // Up on a line added that its checks refuse keeps the cursor there with the check's message.
    QTest::mouseClick(f.BoutonAjouter, Qt::LeftButton);
    ASSERT_EQ(f.Grille->rowCount(), 3);
    SaisirCellule(f, 2, TFormKELBanqueSaisie::cLibelle, "DIVERS");
    f.Grille->setCurrentCell(2, TFormKELBanqueSaisie::cLibelle);
    f.Grille->setFocus();
    QTest::keyClick(f.Grille, Qt::Key_Up);
    EXPECT_EQ(f.Grille->currentRow(), 2);
    EXPECT_EQ(f.LabelMessage->text().toStdString(), "Montant non renseigné !");
    SaisirCellule(f, 2, TFormKELBanqueSaisie::cDepense, "15");
    ASSERT_EQ(f.Grille->rowCount(), 3);
    for (int largeur : {2400, 900}) {
      f.Grille->resize(largeur, f.Grille->height());
      QCoreApplication::processEvents();
      EXPECT_EQ(f.Grille->columnWidth(TFormKELBanqueSaisie::cLibelle), largeurAttendue()) << largeur;
    }
    EXPECT_EQ(f.Grille->columnWidth(TFormKELBanqueSaisie::cLibelle), 200);  // narrow: never below 200
    QTest::mouseClick(f.BoutonValider, Qt::LeftButton);
  });
  f.AfficherFeuille();
  EXPECT_EQ(Lignes("SELECT KEL_LI_LOT, KEL_LI_LIBCPLT FROM KEL_BANQUE_LIGNE WHERE KEL_CODE = 1 ORDER BY KEL_LI_LOT"),
            (std::vector<std::string>{"0|REF 77", "1|", "2|"}));
}

}  // namespace
}  // namespace kel
