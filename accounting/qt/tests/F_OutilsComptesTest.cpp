// The chart's bulk tools offscreen on a real dossier (Jet files): the labels in capitals, in lower case and
// by replacement (general accounts only or third parties too, the labels that would be empty kept and
// listed, the refusals of a missing choice), and the deletion of deactivated accounts (the list, the choice
// by click, space bar and buttons, the question, an account used by entries kept); each window's picture.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "accounting/OutilsPlanComptable.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "ui/qt/ChoixEnreg.h"
#include "accounting/qt/EditCompte.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "accounting/qt/F_ModifCompte.h"
#include "accounting/qt/F_OutilsComptes.h"
#include "ui/qt/tests/ComparaisonImages.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Fixture shared by all the tests. Each test fills COMPTE by SQL in an open dossier, drives one
// window with simulated clicks and keys, then compares both the messages caught by Operateur and
// the rows left in the tables. Operateur keeps adding to Messages, so a test clears that list
// before a step whose messages it compares as a whole.
class OutilsComptes : public TDossierOuvertTest {
protected:
  OutilsComptes() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    // Operateur is already built here, because its initializer runs before the constructor body.
    // From now on message boxes are answered by it and their text recorded, so no click in a test
    // waits for a user.
    KelMessageDlg::DefinirDialogue(Operateur);
    InstallerExecuteurModalQt();
  }
  ~OutilsComptes() override {
    // The windows go first, then the queued modal answers, then the dialogue. The dialogue is set
    // through a static call, so without this reset it would still be in place for the next test.
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // Inserts one account with only the columns given; mask, grouping code and substitution root are
  // left unset. The values go into the SQL text unescaped, so a double quote in a code or label
  // would break the statement. Actif is "O" for an active account and "N" for a deactivated one.
  static void Compte(const std::string& Code, const std::string& Libelle, const std::string& Categorie = "G",
                     bool Collectif = false, const std::string& Actif = "O") {
    Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL, CPT_ACT) VALUES (\"%s\", \"%s\", \"%s\", %s, \"%s\")",
               Code, Libelle, Categorie, Collectif ? "TRUE" : "FALSE", Actif));
  }
  // Gives one "code|label" string per account, sorted by code, so an expected list covers the
  // whole table and also catches a row that should not have changed.
  static std::vector<std::string> Libelles() { return Lignes("SELECT CPT_CODE, CPT_LIB FROM COMPTE ORDER BY CPT_CODE"); }
  // Clicks 6 pixels from the left edge at mid height, on the box or circle itself. Qt ignores a
  // click on the blank part of a check box or radio button wider than its text, so a click in the
  // centre could do nothing.
  static void Cliquer(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2)); }

  // mrOk is the answer given when Reponses holds nothing. An answer put in Reponses serves for one
  // question, after which mrOk applies again.
  std::shared_ptr<test::TOperateurReponses> Operateur = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(OutilsComptes, IntitulesEnMajusculesPuisMinuscules) {
  // The expected lists describe the whole table, so the accounts already in the dossier have to go
  // first.
  Sql("DELETE FROM COMPTE");
  Compte("411000", "Clients divers", "G", true);
  Compte("606100", "Frais d'électricité");
  // A label that is empty from the start gives an empty result in capitals, which is enough to
  // have the account listed as not treated.
  Compte("627000", "");
  Compte("706000", "Reçus");
  Compte("CDUPONT", "Dupont sarl", "C");
  TFormOutilsComptes f;
  test::FixerApparence(f);
  f.show();
  EXPECT_TRUE(f.RadioButtonMinMaj->isChecked());
  EXPECT_FALSE(f.GroupBoxRemplacement->isEnabled());
  // The picture is compared before any click, while the window is still in its opening state.
  EXPECT_TRUE(test::ConformeALaReference(f, "FormOutilsComptes"));
  // No case chosen: refused, the window stays.
  QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Veuillez effectuer un choix de la modification à apporter !"});
  EXPECT_TRUE(f.isVisible());

  Cliquer(f.RadioMajuscules);
  Operateur->Messages.clear();
  QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  // Accounts that could not be treated do not make the operation fail: they are told in a message
  // and the window still closes with mrOk.
  EXPECT_EQ(f.result(), mrOk);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"ATTENTION ! Certains libellés de compte n'ont pas pu être traités car "
                                                          "le résultat serait un libellé de compte vide : \r\n627000\r\n"});
  // General accounts only, collectives included; the customer is untouched.
  EXPECT_EQ(Libelles(), (std::vector<std::string>{"411000|CLIENTS DIVERS", "606100|FRAIS D'ELECTRICITE", "627000|",
                                                  "706000|REçUS", "CDUPONT|Dupont sarl"}));

  // Shown again: nothing chosen, the box unticked; lower case on the third parties too.
  f.hide();
  // Ticked while the window is hidden, so that finding it unticked after show() proves that
  // showing resets the choices.
  f.CheckBoxTiers->setChecked(true);
  f.show();
  EXPECT_FALSE(f.RadioMajuscules->isChecked());
  EXPECT_FALSE(f.CheckBoxTiers->isChecked());
  Cliquer(f.RadioMinuscules);
  Cliquer(f.CheckBoxTiers);
  QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  // Lower case keeps a capital on the first letter only. It works on the stored label, so the
  // accents lost in the previous step do not come back: "FRAIS D'ELECTRICITE" gives "Frais
  // d'electricite".
  EXPECT_EQ(Libelles(), (std::vector<std::string>{"411000|Clients divers", "606100|Frais d'electricite", "627000|",
                                                  "706000|Reçus", "CDUPONT|Dupont sarl"}));
}

TEST_F(OutilsComptes, RemplacementDUnTexte) {
  Sql("DELETE FROM COMPTE");
  // The label is exactly the text to be removed, so the replacement would leave it empty; this is
  // the account expected in the message.
  Compte("401000", "SARL");
  Compte("401100", "Durand SARL");
  Compte("FMARTIN", "Martin SARL", "F");
  TFormOutilsComptes f;
  test::FixerApparence(f);
  f.show();
  // The two modes exclude each other: choosing the replacement enables its group and disables the
  // choice of case.
  Cliquer(f.RadioButtonRemplacement);
  EXPECT_TRUE(f.GroupBoxRemplacement->isEnabled());
  EXPECT_FALSE(f.RadioGroupIntitules->isEnabled());
  QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Veuillez saisir les caractères à remplacer !"});
  QTest::keyClicks(f.EditRechercher, "SARL");
  // Types nothing: an empty replacement is accepted and means that the searched text is removed.
  QTest::keyClicks(f.EditRemplacerPar, "");
  Operateur->Messages.clear();
  QTest::mouseClick(f.BitBtnOk, Qt::LeftButton);
  EXPECT_EQ(f.result(), mrOk);
  ASSERT_EQ(Operateur->Messages.size(), 1u);
  // The code is searched with its line breaks on both sides, so it must stand alone on its line
  // and not as part of a longer text.
  EXPECT_NE(Operateur->Messages[0].find("\r\n401000\r\n"), std::string::npos);
  // "Durand SARL" without "SARL" leaves a trailing space, which is trimmed to "Durand". 401000
  // keeps its label rather than become empty, and FMARTIN is untouched because the third parties
  // box is not ticked.
  EXPECT_EQ(Libelles(), (std::vector<std::string>{"401000|SARL", "401100|Durand", "FMARTIN|Martin SARL"}));
}

TEST_F(OutilsComptes, SuppressionDesComptesInactifs) {
  Sql("DELETE FROM COMPTE");
  // Deactivated but collective: it must not be offered for deletion. 603000 is left out for the
  // other reason, being still active.
  Compte("401000", "Fournisseurs", "G", true, "N");
  Compte("601000", "Achats", "G", false, "N");
  Compte("602000", "Fournitures", "G", false, "N");
  Compte("603000", "Variation", "G", false, "O");
  Compte("CDUPONT", "Dupont", "C", false, "N");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"OD\", \"OD\", 4)");
  // The insert returns the number of the new entry, which the line below needs as its ECR_CODE.
  const int32_t ecr = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA", "INSERT INTO ECRITURE (ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_REF, ECR_EXT) VALUES (2024, 3, \"E\", \"OD\", \"R\", FALSE)", true);
  // This line is what makes 602000 an account in use, and so one that the deletion must keep.
  Sql(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV) VALUES (%d, 1, \"602000\", 10, 0)", ecr));

  TFormSupCompteInact f;
  test::FixerApparence(f);
  f.show();
  std::vector<std::string> listes;
  // Column 1 holds the account code; column 0 holds the check box.
  for (int i = 0; i < f.DBGridSupp->rowCount(); ++i) listes.push_back(f.DBGridSupp->item(i, 1)->text().toStdString());
  // The customer comes before the general accounts, so the rows are not in plain code order. The
  // row numbers used below rely on this: row 0 is CDUPONT and row 1 is 601000.
  EXPECT_EQ(listes, (std::vector<std::string>{"CDUPONT", "601000", "602000"}));
  // Space toggles the current row and moves on; a click in the check column toggles.
  f.DBGridSupp->setCurrentCell(0, 1);
  QTest::keyClick(f.DBGridSupp, Qt::Key_Space);
  EXPECT_EQ(f.DBGridSupp->currentRow(), 1);
  QTest::keyClick(f.DBGridSupp, Qt::Key_Space);
  // A std::set sorts by character, digits before letters, hence 601000 ahead of CDUPONT here
  // although the grid shows them the other way round.
  EXPECT_EQ(f.ListeComptesSelectionnes(), (std::set<std::string>{"601000", "CDUPONT"}));
  EXPECT_EQ(f.DBGridSupp->item(1, 0)->data(Qt::CheckStateRole).toInt(), Qt::Checked);
  // visualItemRect gives viewport coordinates, so the click is sent to the viewport and not to the
  // table widget itself.
  const QRect coche = f.DBGridSupp->visualItemRect(f.DBGridSupp->item(0, 0));
  QTest::mouseClick(f.DBGridSupp->viewport(), Qt::LeftButton, {}, coche.center());
  // Row 0 was ticked by the space bar, so the click unticks it and only 601000 remains.
  EXPECT_EQ(f.ListeComptesSelectionnes(), std::set<std::string>{"601000"});
  EXPECT_TRUE(test::ConformeALaReference(f, "FormSupCompteInact"));
  QTest::mouseClick(f.XPBitBtnDeselectionTous, Qt::LeftButton);
  EXPECT_TRUE(f.ListeComptesSelectionnes().empty());
  QTest::mouseClick(f.XPBitBtnSelectionTous, Qt::LeftButton);
  EXPECT_EQ(f.ListeComptesSelectionnes().size(), 3u);

  // Cancelled: nothing deleted, the window closes.
  Operateur->Reponses = {mrCancel};
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Etes-vous sûr de vouloir supprimer le(s) compte(s) sélectionné(s) ?"});
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE"), std::vector<std::string>{"5"});

  // Shown again, the choice is empty: a warning, the window closes.
  f.show();
  // All three accounts were ticked when the window closed, so an empty set shows that the choice
  // does not survive a new display.
  EXPECT_TRUE(f.ListeComptesSelectionnes().empty());
  Operateur->Messages.clear();
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Il n'y a pas de comptes sélectionnés !"});
  EXPECT_FALSE(f.isVisible());

  // Confirmed: the account used by an entry stays, with its line, and is listed.
  f.show();
  QTest::mouseClick(f.XPBitBtnSelectionTous, Qt::LeftButton);
  Operateur->Messages.clear();
  QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
  // Two messages are expected in this order: the question, answered by the default mrOk, then the
  // list of accounts kept. The size is asserted because the next line reads index 1.
  ASSERT_EQ(Operateur->Messages.size(), 2u);
  EXPECT_EQ(Operateur->Messages[1], "Les comptes suivants n'ont pas été supprimés car ils sont utilisés dans des écritures : \r\n602000\r\n");
  EXPECT_EQ(f.result(), mrOk);
  // Of the three ticked accounts, CDUPONT and 601000 are gone and 602000 stays. 401000 and 603000
  // were never in the list.
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE ORDER BY CPT_CODE"), (std::vector<std::string>{"401000", "602000", "603000"}));
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM LIGNE_ECRITURE"), std::vector<std::string>{"602000"});
}

// ---- Substitution root and grouping codes ---------------------------------------------------------------------

TEST_F(OutilsComptes, RadicalDeSubstitution) {
  Sql("DELETE FROM COMPTE");
  for (const char* c : {"401000", "401100", "4011", "606000"}) Compte(c, "C");
  // A code with an underscore, which is a wildcard in some SQL patterns; the last checks of this
  // test use it to prove that a root is matched literally.
  Compte("4_1000", "Motif");
  Sql("DELETE * FROM RACINE_REFERENCE", "DB_C_COMMUN");
  for (const auto& [code, racine] : std::vector<std::pair<const char*, const char*>>{{"R1", "401"}, {"R2", "601"}, {"R3", "606"}})
    Sql(Format("INSERT INTO RACINE_REFERENCE (RR_CODE, PR_CODE, RR_RAC) VALUES (\"%s\", \"BIC\", \"%s\")", code, racine),
        "DB_C_COMMUN");
  // The dossier gets the same plan code as the roots just inserted, and the memory table is loaded
  // afterwards: the roots were written straight by SQL, so a table loaded earlier would not hold
  // them.
  DataModuleBDDCommun().EnregDossier().PR_CODE = "BIC";
  DataModuleBDDCommun().ChargerKbmMemTableRACINE_REFERENCE();
  TFormGestionRadicalSubsitution f;
  test::FixerApparence(f);
  f.show();
  EXPECT_TRUE(test::ConformeALaReference(f, "FormGestionRadicalSubsitution"));
  // Digits only.
  f.EditRdclSub->setFocus();
  QTest::keyClicks(f.EditRdclSub, "6a0");
  EXPECT_EQ(f.EditRdclSub->text().toStdString(), "60");
  // Outside the reference chart: refused on leaving the edit.
  f.EditRdclSub->setText("9");
  // setText moves no focus, so the event is sent by hand to trigger the check made on leaving the
  // edit. "9" matches none of the roots 401, 601 and 606.
  QFocusEvent sortie(QEvent::FocusOut);
  QApplication::sendEvent(f.EditRdclSub, &sortie);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Le radical assimilé ne fait pas parti du plan de référence !"});
  // Typed, then "&Appliquer" clicked: the focus leaves the edit for the button, the refusal is told once and the
  // focus comes back to the root.
  f.activateWindow();
  // hasFocus() is true only in the active window, so both waits are needed before the click can
  // cause a real change of focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.EditRdclSub->setFocus();
  ASSERT_TRUE(QTest::qWaitFor([&] { return f.EditRdclSub->hasFocus(); }));
  f.EditRdclSub->clear();
  QTest::keyClicks(f.EditRdclSub, "9");
  // The account to substitute is filled in, so the root is the only thing left to refuse.
  f.EditCptASub->setText("401");
  Operateur->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
  // Comparing the whole list proves that the refusal is told once, although the same click both
  // takes the focus away and asks to apply.
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Le radical assimilé ne fait pas parti du plan de référence !"});
  EXPECT_TRUE(f.EditRdclSub->hasFocus());
  EXPECT_TRUE(f.isVisible());

  // Both edits are empty in the first case and only the root is reported, so it is checked first.
  // The second case gives a valid root to reach the check on the account.
  const std::vector<std::pair<std::string, std::string>> refus = {
      {"", "La saisie d'un radical de substitution est obligatoire !"},
      {"606", "La saisie d'un compte ou d'une racine à substituer est oblibatoire !"}};
  for (const auto& [radical, message] : refus) {
    f.EditRdclSub->setText(QString::fromStdString(radical));
    f.EditCptASub->clear();
    Operateur->Messages.clear();
    QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
    EXPECT_EQ(Operateur->Messages, std::vector<std::string>{message});
    EXPECT_TRUE(f.isVisible());
  }
  // A balance-sheet root given a management root: the question, No empties the root to substitute.
  f.EditRdclSub->setText("606");
  f.EditCptASub->setText("401");
  // 606 belongs to class 6 and 401 to class 4, so the question is asked. The answer No must leave
  // the window open and write nothing, which the count of zero confirms.
  Operateur->Reponses = {mrNo};
  Operateur->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages,
            std::vector<std::string>{"ATTENTION ! Un compte de bilan vers un compte de gestion est incompatible ! \r\nEtes vous sûr ?"});
  EXPECT_TRUE(f.EditCptASub->text().isEmpty());
  EXPECT_TRUE(f.isVisible());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE CPT_ASSIMILE <> \"\""), std::vector<std::string>{"0"});
  EXPECT_EQ(IncompatibiliteRadical("606", "401"), irGestionVersBilan);
  // Both roots are in class 6, so there is nothing to ask.
  EXPECT_EQ(IncompatibiliteRadical("606", "601"), irAucune);
  // Applied on the accounts under the root (the root taken as it stands), then closed with OK.
  f.EditRdclSub->setText("401");
  // Both are in class 4, so no question comes up and the only message is the confirmation.
  f.EditCptASub->setText("4011");
  Operateur->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages,
            std::vector<std::string>{"Le radical de substitution \"401\" a été appliqué sur la racine ou le compte \"4011\""});
  EXPECT_EQ(f.result(), mrOk);
  // The root is matched as a prefix: 4011 and 401100 begin with "4011" and receive 401, while
  // 401000 does not and stays empty.
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_ASSIMILE FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"401000|", "4011|401", "401100|401", "4_1000|", "606000|"}));
  // "_" and "%" stand for themselves: "4_" finds 4_1000 but not 401000, and "4%" finds nothing
  // although four codes begin with 4.
  EXPECT_EQ(ComptesSousRacine("4_"), std::vector<std::string>{"4_1000"});
  EXPECT_EQ(ComptesSousRacine("4%"), std::vector<std::string>{});
}

TEST_F(OutilsComptes, CodesDeRegroupement) {
  Sql("DELETE FROM COMPTE");
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"A\", \"Achats\")");
  Sql("INSERT INTO REGROUPEMENT (REG_CODE, REG_LIBELLE) VALUES (\"B\", \"Biens\")");
  for (const char* c : {"601000", "606000", "706000", "401000"}) Compte(c, "C");
  // A is given to accounts of two classes, 6 and 7, so that the tests can tell an action limited
  // to a root from a transfer that covers every class.
  Sql("UPDATE COMPTE SET CPT_REGROUP_EC = \"A\" WHERE CPT_CODE IN (\"601000\", \"706000\")");
  TFormGestionCodeRegroupement f;
  test::FixerApparence(f);
  f.show();
  EXPECT_TRUE(f.RadioButtonRacine->isChecked());
  EXPECT_FALSE(f.GroupBoxRegTrf->isEnabled());
  EXPECT_TRUE(test::ConformeALaReference(f, "FormGestionCodeRegroupement"));
  // The label of the typed code; unknown codes (a quote included) show nothing and are refused.
  QTest::keyClicks(f.EditRegroup, "B");
  EXPECT_EQ(f.LabelRgmtLib->text().toStdString(), "Biens");
  // The double quote also delimits strings in the SQL used here, so this code checks that the
  // search for the label copes with one.
  f.EditRegroup->setText("Z\"");
  EXPECT_TRUE(f.LabelRgmtLib->text().isEmpty());
  // A root is given, so the refusal can only come from the unknown code.
  f.EditCptAReg->setText("6");
  QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Le code regroupement saisi n'existe pas !"});
  // No root.
  f.EditRegroup->setText("B");
  f.EditCptAReg->clear();
  Operateur->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"La saisie d'un compte ou d'une racine à regrouper est nécessaire !"});
  // The refusal also empties the grouping code, so the "B" found after the chooser below can only
  // come from the chooser.
  EXPECT_TRUE(f.EditRegroup->text().isEmpty());
  // A code chosen through the chooser, applied on a root; then blanks remove the grouping of class 6.
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->DataSetGrille()->Locate("REG_CODE", {Variant(std::string("B"))}, 0));
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  QTest::mouseClick(f.ButtonRegroup, Qt::LeftButton);
  EXPECT_EQ(f.EditRegroup->text().toStdString(), "B");
  f.EditCptAReg->setText("606");
  Operateur->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages,
            std::vector<std::string>{"Le code de regroupement \"B\" a été défini sur la racine ou le compte \"606\""});
  // Unlike the substitution window, this one stays open after applying, so several roots can be
  // treated in a row.
  EXPECT_TRUE(f.isVisible());
  // Only 606000 begins with "606"; 601000 and 706000 keep A.
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_REGROUP_EC FROM COMPTE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"401000|", "601000|A", "606000|B", "706000|A"}));
  // Blanks count as no code and are not refused as unknown. Under root 6 this clears 601000 and
  // 606000, while 706000 keeps its A.
  f.EditRegroup->setText("  ");
  f.EditCptAReg->setText("6");
  QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_REGROUP_EC <> \"\" ORDER BY CPT_CODE"), std::vector<std::string>{"706000"});

  // Transfer: the edits of the other group emptied; unknown codes refused; A moved to B whatever the class.
  Sql("UPDATE COMPTE SET CPT_REGROUP_EC = \"A\" WHERE CPT_CODE = \"601000\"");
  // Filled in only so that the change of mode has something to empty.
  f.EditRegroup->setText("A");
  Cliquer(f.RadioButtonTrf);
  EXPECT_TRUE(f.EditRegroup->text().isEmpty());
  EXPECT_FALSE(f.GroupBoxRegroup->isEnabled());
  f.EditRegTrf->setText("A");
  f.EditRegDest->setText("C");
  Operateur->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Le code regroupement de destination n'existe pas !"});
  // The destination is still the unknown "C", yet only the source is reported: the source is
  // checked first.
  f.EditRegTrf->setText("");
  Operateur->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Le code regroupement à transférer n'existe pas !"});
  // The spaces around the code are dropped, as the "A" in the confirmation shows.
  f.EditRegTrf->setText(" A ");
  f.EditRegDest->setText("B");
  Operateur->Messages.clear();
  QTest::mouseClick(f.XPBitBtnAppliquer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages,
            std::vector<std::string>{"Le code regroupement \"A\" a été transféré sur le code regroupement \"B\""});
  EXPECT_EQ(Lignes("SELECT CPT_CODE, CPT_REGROUP_EC FROM COMPTE WHERE CPT_REGROUP_EC <> \"\" ORDER BY CPT_CODE"),
            (std::vector<std::string>{"601000|B", "706000|B"}));
}

// ---- Entry masks ----------------------------------------------------------------------------------------------

TEST_F(OutilsComptes, MasquesDeSaisie) {
  Sql("DELETE FROM COMPTE");
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES (\"M1\", \"Masque achats\", TRUE)");
  // An ordinary standard entry, not a mask: the chooser must leave it out.
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES (\"T1\", \"Type simple\", FALSE)");
  Compte("401000", "Fournisseurs");
  Compte("CDUPONT", "Dupont", "C");
  Compte("FMARTIN", "Martin", "F");
  Compte("FDURAND", "Durand", "F");
  Sql("UPDATE COMPTE SET CPT_ECR_TYPE = \"M1\" WHERE CPT_CODE = \"FDURAND\"");
  TFormGestionMasquesSaisie f;
  test::FixerApparence(f);
  f.show();
  // Reads the grid afresh at each call, as "code|mask label" for each row, from columns 1 and 3.
  // It is called again after each action to see what the window then shows.
  const auto codes = [&f] {
    std::vector<std::string> r;
    for (int i = 0; i < f.AdvColumnGridCompte->rowCount(); ++i)
      r.push_back(f.AdvColumnGridCompte->item(i, 1)->text().toStdString() + "|" + f.AdvColumnGridCompte->item(i, 3)->text().toStdString());
    return r;
  };
  // Never a general account; the accounts with a mask hidden, then appended with its label.
  EXPECT_TRUE(f.CheckBoxMasquesAffectes->isChecked());
  EXPECT_EQ(codes(), (std::vector<std::string>{"CDUPONT|", "FMARTIN|"}));
  EXPECT_TRUE(test::ConformeALaReference(f, "FormGestionMasquesSaisie"));
  Cliquer(f.CheckBoxMasquesAffectes);
  // FDURAND comes after FMARTIN because accounts with a mask are added at the end and not sorted
  // in by code.
  EXPECT_EQ(codes(), (std::vector<std::string>{"CDUPONT|", "FMARTIN|", "FDURAND|Masque achats"}));
  // The filter ignores case: "mart" keeps only FMARTIN. The edit is cleared afterwards to bring
  // the other rows back.
  QTest::keyClicks(f.EditCompte, "mart");
  EXPECT_EQ(codes(), std::vector<std::string>{"FMARTIN|"});
  f.EditCompte->clear();
  // Nothing ticked.
  QTest::mouseClick(f.XPBitBtnReferencer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun compte n'est sélectionné !"});
  // A mask given to the ticked accounts through the chooser (masks only), after the question.
  f.AdvColumnGridCompte->item(0, 0)->setCheckState(Qt::Checked);
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    // T1 must not be found, which proves that the chooser offers masks only; M1 is then located
    // and becomes the current record taken by OK.
    EXPECT_FALSE(c->DataSetGrille()->Locate("ET_CODE", {Variant(std::string("T1"))}, 0));
    ASSERT_TRUE(c->DataSetGrille()->Locate("ET_CODE", {Variant(std::string("M1"))}, 0));
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  Operateur->Reponses = {mrYes};
  Operateur->Messages.clear();
  QTest::mouseClick(f.XPBitBtnReferencer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Le masque choisi sera appliqué aux comptes sélectionnés. Continuer ?"});
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_ECR_TYPE = \"M1\" ORDER BY CPT_CODE"),
            (std::vector<std::string>{"CDUPONT", "FDURAND"}));
  // Removed from every account, after the question.
  QTest::mouseClick(f.XPBitBtnSelectionTous, Qt::LeftButton);
  Operateur->Reponses = {mrYes};
  QTest::mouseClick(f.XPBitBtnDereferencer, Qt::LeftButton);
  // Messages was not cleared since the previous question, so only the last one is read.
  EXPECT_EQ(Operateur->Messages.back(), "Les comptes sélectionnés n'auront plus de masque de saisie. Continuer ?");
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM COMPTE WHERE CPT_ECR_TYPE <> \"\""), std::vector<std::string>{"0"});
  // With no mask left, the three accounts form a single list sorted by code, and FDURAND returns
  // to its place before FMARTIN.
  EXPECT_EQ(codes(), (std::vector<std::string>{"CDUPONT|", "FDURAND|", "FMARTIN|"}));
}

// With the standard entries' mask chooser installed, "&Attribuer..." chooses there: no mask chosen is said, a mask
// chosen goes to the ticked accounts.
TEST_F(OutilsComptes, MasquesParLeChoixDesEcrituresTypes) {
  Sql("DELETE FROM COMPTE");
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES (\"M1\", \"Masque achats\", TRUE)");
  Compte("CDUPONT", "Dupont", "C");
  Compte("FMARTIN", "Martin", "F");
  // Starts with a value that the window would not pass, so that finding it empty later proves that
  // the function was called with an empty code.
  std::string propose = "?";
  QWidget* parent = nullptr;
  std::string choisi;
  // The function captures local variables by reference and is installed outside the window, so it
  // has to be removed before the test ends.
  DefinirChoixMasqueSaisie([&](QWidget* Parent, std::string& Code) {
    parent = Parent;
    propose = Code;
    Code = choisi;
    // Returns true even while choisi is empty, which is the case of a choice confirmed without any
    // mask: the window must then say so and change nothing.
    return true;
  });
  TFormGestionMasquesSaisie f;
  f.show();
  // Row 1 is FMARTIN. The tick outlives the first attempt, which gives no mask, so the second
  // click applies to the same account without ticking it again.
  f.AdvColumnGridCompte->item(1, 0)->setCheckState(Qt::Checked);
  QTest::mouseClick(f.XPBitBtnReferencer, Qt::LeftButton);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Aucun masque n'a été sélectionné!"});
  EXPECT_EQ(parent, &f);
  EXPECT_EQ(propose, "");
  choisi = "M1";
  Operateur->Reponses = {mrYes};
  QTest::mouseClick(f.XPBitBtnReferencer, Qt::LeftButton);
  // CDUPONT, which was not ticked, gets no mask.
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_ECR_TYPE = \"M1\""), std::vector<std::string>{"FMARTIN"});
  DefinirChoixMasqueSaisie(nullptr);
}

}  // namespace
}  // namespace kel
