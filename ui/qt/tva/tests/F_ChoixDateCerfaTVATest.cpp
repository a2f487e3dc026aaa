// The VAT return window offscreen, driven by keys and clicks: what it shows for the dossier and how its boxes
// follow one another, the period refused before anything is written, and a nil return generated, stored and
// its lock released, then the same month again answered by the regeneration warning.
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dossier/DataModuleBDDCommun.h"
#include "dossier/SemaphoreCompta.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "data/memtable/MemTable.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TFormErreurs.h"
#include "ui/qt/tests/OutilsQt.h"
#include "ui/qt/tva/F_AvertGenTVA.h"
#include "ui/qt/tva/F_ChoixDateCerfaTVA.h"

namespace kel {
namespace {

// Drives one VAT return window per test and checks it from three sides: the widgets, the messages
// gathered in Messages, and the CERFA_TVA rows read back through SQL. The regime comes from the
// shared dossier record, which the fixture sets to "AM" and the tests change as they need. A test
// that generates queues its clicks with QuandModal first and calls GenererCerfa after, since the
// clicks have to happen while that call is running. Refusals are checked for what they leave
// behind too: no new row and a DECL_TVA counter at zero.
class FenetreChoixDateCerfaTVA : public TDossierOuvertTest {
protected:
  FenetreChoixDateCerfaTVA() {
    InstallerExecuteurModalQt();
    // A monthly CA3 dossier that may declare the paid-leave advance.
    Sql("UPDATE DOSSIER SET DOS_REG = \"AM\" WHERE DOS_CODE = \"D1\"", "DB_C_COMMUN");
    // The update above changes the table only; the record already in memory is set as well so that
    // both hold the same regime.
    DataModuleBDDCommun().EnregDossier().DOS_REG = "AM";
  }
  // The record outlives the test, so the two regimes are put back here whatever the test body set.
  // Any other field a test changes must be reset by that test.
  ~FenetreChoixDateCerfaTVA() override {
    DataModuleBDDCommun().EnregDossier().DOS_REG = FRegime;
    DataModuleBDDCommun().EnregDossier().DOS_REG_AU = FRegimeAU;
    test::RetirerFenetresQt();
  }
  // Member initialisers run before the constructor body, so these two copies hold the values from
  // before "AM" is written. Assigned in the body after that line, FRegime would save the test's
  // own value.
  const std::string FRegime = DataModuleBDDCommun().EnregDossier().DOS_REG;
  const std::string FRegimeAU = DataModuleBDDCommun().EnregDossier().DOS_REG_AU;
  // One nil return of March through the window; true when it closed with OK.
  static bool GenererNeant(TFormChoixDateCerfaTVA& f, TMemTable* Table = nullptr) {
    // Queued before GenererCerfa is called, because the call returns only once the window is
    // closed. The box is toggled by Space, not set, so the outcome depends on the state in which
    // the window opened.
    test::QuandModal([&f](QWidget*) {
      f.MaskEditDate->selectAll();
      QTest::keyClicks(f.MaskEditDate, "032024");
      QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      // A refused OK leaves the window open. Cancelling it lets GenererCerfa return false, where
      // the test would otherwise wait on the modal window.
      if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    return f.GenererCerfa(Table);
  }
  // A stored regular return of 2024.
  static void Declaration(int Mois) {
    // January is stored with CT_ASSUJETTI 1 and the other months with 0. Declaration(1) thus
    // serves the member case and Declaration(2) an ordinary return, and the kind has to match when
    // a test looks the row up.
    Sql(Format("INSERT INTO CERFA_TVA (CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_GROUPE, CT_ASSUJETTI) VALUES (2024, %d, FALSE, "
               "FALSE, %d)",
               Mois, Mois == 1 ? 1 : 0));
  }
  static std::string PremierMois() {
    int a = 0, m = 0, j = 0;
    DecodeDate(DebutExercice(), a, m, j);
    // Month on two digits and year on four, as the date box shows them: an exercise starting in
    // January 2024 gives "01/2024".
    return Format("%.2d/%.4d", m, a);
  }
};

TEST_F(FenetreChoixDateCerfaTVA, OuvertureEtCasesLiees) {
  TFormChoixDateCerfaTVA f;
  f.show();
  EXPECT_EQ(f.windowTitle().toStdString(), "Génération d'une déclaration");
  // This title follows from the "AM" regime set by the fixture.
  EXPECT_EQ(f.LabelCerfa->text().toStdString(), "Génération CA3 (Mensuelle)");
  // No return yet: the first month of the exercise.
  EXPECT_EQ(f.MaskEditDate->text().toStdString(), PremierMois());
  EXPECT_TRUE(f.CheckBoxEditerEtatControle->isVisible());
  EXPECT_TRUE(f.CheckBoxEditerEtatControle->isChecked());
  EXPECT_TRUE(f.CheckBoxDetailEcr->isEnabled());
  EXPECT_FALSE(f.CheckBoxDetailEcr->isChecked());
  EXPECT_TRUE(f.CheckBoxGenerationDeclaNeant->isVisible());
  EXPECT_TRUE(f.CheckBoxGenAcompteCP->isVisible());

  // Without the statement, no entry detail.
  QTest::keyClick(f.CheckBoxDetailEcr, Qt::Key_Space);
  EXPECT_TRUE(f.CheckBoxDetailEcr->isChecked());
  // Unticking the statement both clears and disables the detail box. Ticking it again is only
  // expected to enable the box, not to bring its tick back.
  QTest::keyClick(f.CheckBoxEditerEtatControle, Qt::Key_Space);
  EXPECT_FALSE(f.CheckBoxDetailEcr->isChecked());
  EXPECT_FALSE(f.CheckBoxDetailEcr->isEnabled());
  QTest::keyClick(f.CheckBoxEditerEtatControle, Qt::Key_Space);
  EXPECT_TRUE(f.CheckBoxDetailEcr->isEnabled());

  // The paid-leave advance only in June and July, and never beside a nil return.
  f.MaskEditDate->selectAll();
  QTest::keyClicks(f.MaskEditDate, "052024");
  EXPECT_FALSE(f.CheckBoxGenAcompteCP->isEnabled());
  f.MaskEditDate->selectAll();
  QTest::keyClicks(f.MaskEditDate, "062024");
  // Only the six digits are typed; the mask supplies the slash.
  EXPECT_EQ(f.MaskEditDate->text().toStdString(), "06/2024");
  // Fatal on purpose: the steps below toggle this box with Space, which a disabled box would not
  // take.
  ASSERT_TRUE(f.CheckBoxGenAcompteCP->isEnabled());
  QTest::keyClick(f.CheckBoxGenAcompteCP, Qt::Key_Space);
  // The exclusion is checked both ways: each box disables the other while ticked and frees it once
  // unticked. June is kept throughout, so the month cannot be the cause.
  EXPECT_FALSE(f.CheckBoxGenerationDeclaNeant->isEnabled());
  QTest::keyClick(f.CheckBoxGenAcompteCP, Qt::Key_Space);
  EXPECT_TRUE(f.CheckBoxGenerationDeclaNeant->isEnabled());
  QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
  EXPECT_FALSE(f.CheckBoxGenAcompteCP->isEnabled());
  QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
  EXPECT_TRUE(f.CheckBoxGenAcompteCP->isEnabled());
  f.close();
}

TEST_F(FenetreChoixDateCerfaTVA, PeriodeRefusee) {
  TFormChoixDateCerfaTVA f;
  f.show();
  // The cases are a month 13, an empty box, a year 1899, and a date that is valid in itself but
  // too early for a group return.
  struct {
    const char* Saisie;
    bool Groupe;
    const char* Message;
  } cas[] = {{"132024", false, "La date indiquée est incorrecte !"},
             {"", false, "La date indiquée est incorrecte !"},
             {"011899", false, "La date indiquée est incorrecte !"},
             {"032011", true, "Attention, les déclarations de groupe sont disponibles à partir de 2012 !"}};
  for (const auto& c : cas) {
    Messages.clear();
    f.DeclGroupe = c.Groupe;
    f.MaskEditDate->selectAll();
    // The empty case types nothing, so this Delete is what blanks the box. Without it the previous
    // case's "13/2024" would still be there and would raise the very same message.
    QTest::keyClick(f.MaskEditDate, Qt::Key_Delete);
    QTest::keyClicks(f.MaskEditDate, c.Saisie);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    // Comparing the whole list also proves that a single message was shown. The list is cleared at
    // each turn because it gathers messages over the whole test.
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message}) << c.Saisie;
    EXPECT_TRUE(f.isVisible()) << c.Saisie;
  }
  // The single taxable person needs the group's perimeter first.
  Messages.clear();
  f.DeclGroupe = false;
  f.TypeAssujetti = TTypeTVAAssujetti::ttaUnique;
  f.MaskEditDate->setText("03/2024");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"La génération de la déclaration assujetti unique nécessite au préalable de "
                                               "générer le formulaire du \"Périmètre AU\" !"});
  // A member whose previous member return is missing.
  Messages.clear();
  DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "M";
  f.TypeAssujetti = TTypeTVAAssujetti::ttaMembre;
  // With January stored and March still in the date box, February is the gap that the message
  // reports.
  Declaration(1);
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"Veuillez générer au préalable les déclarations précédentes !"});
  // Reset by hand, since the destructor restores only DOS_REG and DOS_REG_AU. The checks above are
  // EXPECT, not ASSERT, so a failed one does not skip this line.
  DataModuleBDDCommun().EnregDossier().DOS_TYPE_AU = "";
  // Only the January row inserted by the test is left, so none of the refusals wrote a return.
  EXPECT_EQ(Lignes("SELECT CT_MOIS FROM CERFA_TVA"), std::vector<std::string>{"1"});
  f.close();
}

TEST_F(FenetreChoixDateCerfaTVA, CreditReporteDuRetourPrecedent) {
  Declaration(2);
  // Stands for the assistant's list: year, month and kind identify a return, and A_REPORTER is the
  // credit it carries forward.
  TMemTable table;
  for (const char* c : {"CT_ANNEE", "CT_MOIS", "CT_ASSUJETTI"}) table.FieldDefs().Add(c, ftInteger);
  table.FieldDefs().Add("A_REPORTER", ftCurrency);
  table.Open();
  TFormChoixDateCerfaTVA f;
  auto Generer = [&f, &table] { return GenererNeant(f, &table); };
  // February is not in the assistant's list: refused, nothing made.
  EXPECT_FALSE(Generer());
  EXPECT_EQ(Messages, std::vector<std::string>{"Déclaration 02/2024 non trouvée !"});
  EXPECT_EQ(Lignes("SELECT CT_MOIS FROM CERFA_TVA"), std::vector<std::string>{"2"});
  // The counter is named after the month without a leading zero, then the year. It must be back to
  // zero after a refusal too, not just after a success.
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);

  table.Append();
  table.FieldByName("CT_ANNEE").SetAsInteger(2024);
  table.FieldByName("CT_MOIS").SetAsInteger(2);
  // Year, month and kind repeat what Declaration(2) stored: 2024, 2 and 0. The row counts as part
  // of the list once posted.
  table.FieldByName("CT_ASSUJETTI").SetAsInteger(0);
  table.FieldByName("A_REPORTER").SetAsCurrency(Currency::DepuisDouble(150));
  table.Post();
  Messages.clear();
  EXPECT_TRUE(Generer());
  EXPECT_TRUE(Messages.empty());
  // The 150 of the February row is picked up as the credit brought into March.
  EXPECT_EQ(f.Report, Currency::DepuisDouble(150));
  EXPECT_EQ(Lignes("SELECT CT_MOIS FROM CERFA_TVA ORDER BY CT_MOIS"), (std::vector<std::string>{"2", "3"}));
}

TEST_F(FenetreChoixDateCerfaTVA, ListeDErreursRefuseeRetireLaDeclaration) {
  // An entry of March not validated: a line of the list.
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (1, \"VT\", 2024, 3)");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_DEB_PIV, LE_CRE_PIV, LE_LIB) "
      "VALUES (1, 1, 1, 10, \"411000\", 100, 0, \"L\")");
  TFormChoixDateCerfaTVA f;
  // Cancel comes first because it must leave the table empty. Taken the other way round, the
  // second pass would find March already stored and meet the regeneration warning.
  for (int bouton : {mrCancel, mrOk}) {
    test::QuandModal([&f, bouton](QWidget*) {
      f.MaskEditDate->selectAll();
      QTest::keyClicks(f.MaskEditDate, "032024");
      QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
      // Queued before OK is clicked, because the error list opens inside that click and the click
      // does not return until the list is closed.
      test::QuandModal([bouton](QWidget* l) {
        auto* liste = qobject_cast<TFormErreursGen*>(l);
        ASSERT_NE(liste, nullptr);
        ASSERT_EQ(liste->ListBoxErreurs->count(), 1);
        EXPECT_EQ(liste->ListBoxErreurs->item(0)->text().toStdString(),
                  "ATTENTION ! Il existe des écritures non validées pour la période demandée !");
        QTest::mouseClick(bouton == mrOk ? liste->BitBtnContinuer : liste->BitBtnAnnuler, Qt::LeftButton);
      });
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      if (f.isVisible()) QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    });
    EXPECT_EQ(f.GenererCerfa(nullptr), bouton == mrOk);
    // Giving up at the list leaves no row, while continuing past it stores one.
    EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA"), std::vector<std::string>{bouton == mrOk ? "1" : "0"});
    EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
  }
}

TEST_F(FenetreChoixDateCerfaTVA, DeclarationANeantStockeePuisRegeneree) {
  TFormChoixDateCerfaTVA f;
  test::QuandModal([&f](QWidget* w) {
    ASSERT_EQ(w, &f);
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, "032024");
    QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(f.GenererCerfa(nullptr));
  // The streamed front() is evaluated only when the check fails, that is when the list has at
  // least one message.
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(Lignes("SELECT CT_ANNEE, CT_MOIS, CT_ACOMPTE, CT_ASSUJETTI, CT_REMB, CT_DOS_REG FROM CERFA_TVA"),
            std::vector<std::string>{"2024|3|False|0|N|AM"});
  // The window keeps the key of the row it has just stored; at(0) throws if there is none.
  EXPECT_EQ(f.CtCodeEnCours, StrToInt(Lignes("SELECT CT_CODE FROM CERFA_TVA").at(0)));
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);

  // The same month again: the warning answered "Modifier" keeps the one return.
  test::QuandModal([&f](QWidget* w) {
    ASSERT_EQ(w, &f);
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, "032024");
    // The warning opens within the OK click below, so its answer has to be queued from inside the
    // first callback.
    test::QuandModal([](QWidget* a) {
      auto* avert = qobject_cast<TFormAvertGenTVA*>(a);
      ASSERT_NE(avert, nullptr);
      QTest::mouseClick(avert->BitBtnModifier, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(f.GenererCerfa(nullptr));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM CERFA_TVA"), std::vector<std::string>{"1"});
  EXPECT_EQ(SemaphoreCompta().Compteur("DECL_TVA_3/2024"), 0);
}

TEST_F(FenetreChoixDateCerfaTVA, AssujettiUniqueSousLeRegimeDuGroupe) {
  // This 2024 row for D1 is the perimeter whose absence is refused in PeriodeRefusee.
  Sql("INSERT INTO RAU_CERFA_TVA (DOS_CODE, RCT_CODE, RCT_MILLESIME, RCT_TEXTE) VALUES (\"D1\", \"P1\", \"2024\", \"\")");
  // The spaces are deliberate: the stored regime is expected trimmed, as "RM".
  DataModuleBDDCommun().EnregDossier().DOS_REG_AU = " RM ";
  TFormChoixDateCerfaTVA f;
  f.TypeAssujetti = TTypeTVAAssujetti::ttaUnique;
  ASSERT_TRUE(GenererNeant(f));
  EXPECT_TRUE(Messages.empty()) << Messages.front();
  EXPECT_EQ(Lignes("SELECT CT_ASSUJETTI, CT_DOS_REG FROM CERFA_TVA"), std::vector<std::string>{"3|RM"});
  // Every other kind keeps the dossier's own regime.
  f.TypeAssujetti = TTypeTVAAssujetti::ttaNonConcerne;
  test::QuandModal([&f](QWidget*) {
    f.MaskEditDate->selectAll();
    // April, so that the March return stored above does not bring up the regeneration warning.
    QTest::keyClicks(f.MaskEditDate, "042024");
    QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  });
  ASSERT_TRUE(f.GenererCerfa(nullptr));
  EXPECT_EQ(Lignes("SELECT CT_MOIS, CT_ASSUJETTI, CT_DOS_REG FROM CERFA_TVA ORDER BY CT_MOIS"),
            (std::vector<std::string>{"3|3|RM", "4|0|AM"}));
}

TEST_F(FenetreChoixDateCerfaTVA, AnnexeOffertePuisRetenue) {
  TFormChoixDateCerfaTVA f;
  // Cochee and Active are read only where Visible is true. For tta3310A the annex is ticked and
  // locked, while an ordinary return offers it unticked and free.
  struct {
    TTypeTVAAssujetti Genre;
    bool Groupe, Visible, Cochee, Active;
  } cas[] = {{TTypeTVAAssujetti::ttaNonConcerne, false, true, false, true},
             {TTypeTVAAssujetti::tta3310A, false, true, true, false},
             {TTypeTVAAssujetti::ttaNonConcerne, true, false, false, true},
             {TTypeTVAAssujetti::ttaMembre, false, false, false, true},
             {TTypeTVAAssujetti::ttaUnique, false, false, false, true}};
  for (const auto& c : cas) {
    f.TypeAssujetti = c.Genre;
    f.DeclGroupe = c.Groupe;
    // The kind and the group flag are set before show(), and the window is hidden after each case
    // so that the next show() works the box out afresh.
    f.show();
    EXPECT_EQ(f.CheckBoxAnnexe3310->isVisible(), c.Visible) << static_cast<int>(c.Genre) << c.Groupe;
    if (c.Visible) {
      EXPECT_EQ(f.CheckBoxAnnexe3310->isChecked(), c.Cochee) << static_cast<int>(c.Genre);
      EXPECT_EQ(f.CheckBoxAnnexe3310->isEnabled(), c.Active) << static_cast<int>(c.Genre);
    }
    f.hide();
  }
  // Ticked and OK: the option is kept even when the period is then refused, and offered ticked next time.
  f.TypeAssujetti = TTypeTVAAssujetti::ttaNonConcerne;
  f.DeclGroupe = false;
  f.show();
  QTest::keyClick(f.CheckBoxAnnexe3310, Qt::Key_Space);
  // Month 13 makes OK fail on the date, which separates storing the option from generating a
  // return.
  f.MaskEditDate->setText("13/2024");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Messages, std::vector<std::string>{"La date indiquée est incorrecte !"});
  EXPECT_EQ(Lignes("SELECT PAR_ANNEXE_TVA FROM PARAMETRE_COMPTA"), std::vector<std::string>{"True"});
  f.hide();
  f.show();
  EXPECT_TRUE(f.CheckBoxAnnexe3310->isChecked());
  // Unticked, it is stored off again; a CA12 dossier is not offered the annex and leaves the option alone.
  QTest::keyClick(f.CheckBoxAnnexe3310, Qt::Key_Space);
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  EXPECT_EQ(Lignes("SELECT PAR_ANNEXE_TVA FROM PARAMETRE_COMPTA"), std::vector<std::string>{"False"});
  f.hide();
  DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
  f.show();
  EXPECT_FALSE(f.CheckBoxAnnexe3310->isVisible());
  f.close();
}

TEST_F(FenetreChoixDateCerfaTVA, AnciensCodesLignesDuCA12) {
  // An annual CA12 dossier: one code on the current line, three on former ones.
  DataModuleBDDCommun().EnregDossier().DOS_REG = "ST";
  Sql("DELETE FROM TVA");
  for (const char* v : {"(\"A1\", 20, \"10\")", "(\"B2\", 5.5, \"05\")", "(\"C3\", 10, \"5B\")", "(\"D4\", 2.1, \"6B\")"})
    Sql(std::string("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CA12_COL) VALUES ") + v);
  TFormChoixDateCerfaTVA f;
  f.show();
  // For 2020 the codes B2, C3 and D4 are reported; for 2024 C3 drops out, and its rate 10 leaves
  // the list of rates with it. Rates are written with a decimal comma, in the order of the codes.
  struct {
    const char* Periode;
    std::string Message;
  } cas[] = {{"122020",
              "Veuillez ajuster le paramétrage des codes TVA.\r\nVous générez une déclaration avec d'anciens codes lignes pour "
              "les taux suivants : 5,5 10 2,1 \r\nEtes-vous sûr de vouloir continuer ?\r\n\r\n"
              "Code TVA : B2                   Code Ligne : 05     Nouveau code ligne : 10\r\n"
              "Code TVA : C3                   Code Ligne : 5B     Nouveau code ligne : 10\r\n"
              "Code TVA : D4                   Code Ligne : 6B     Nouveau code ligne : 10\r\n"},
             // "5B" is a current line of the later forms.
             {"122024",
              "Veuillez ajuster le paramétrage des codes TVA.\r\nVous générez une déclaration avec d'anciens codes lignes pour "
              "les taux suivants : 5,5 2,1 \r\nEtes-vous sûr de vouloir continuer ?\r\n\r\n"
              "Code TVA : B2                   Code Ligne : 05     Nouveau code ligne : 10\r\n"
              "Code TVA : D4                   Code Ligne : 6B     Nouveau code ligne : 10\r\n"}};
  for (const auto& c : cas) {
    Messages.clear();
    f.MaskEditDate->selectAll();
    QTest::keyClicks(f.MaskEditDate, c.Periode);
    QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
    // Not answered Yes: nothing made, the window stays open.
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message}) << c.Periode;
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(Lignes("SELECT CT_CODE FROM CERFA_TVA").empty());
    // Unticks the nil box again, as the window stays open and the next turn's Space would
    // otherwise clear it.
    QTest::keyClick(f.CheckBoxGenerationDeclaNeant, Qt::Key_Space);
  }
  // The CA12A form names its own new line.
  DataModuleBDDCommun().EnregDossier().DOS_REG = "AST";
  Sql("DELETE FROM TVA WHERE TVA_CODE <> \"D4\"");
  Messages.clear();
  f.MaskEditDate->selectAll();
  QTest::keyClicks(f.MaskEditDate, "122024");
  QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
  // Fatal, because Messages[0] is read just below.
  ASSERT_EQ(Messages.size(), 1u);
  EXPECT_NE(Messages[0].find("Code TVA : D4                   Code Ligne : 6B     Nouveau code ligne : 08\r\n"),
            std::string::npos)
      << Messages[0];
  f.close();
}

}  // namespace
}  // namespace kel
