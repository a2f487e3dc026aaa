// The change of date and journal of stored entries, and their copy, offscreen on a real dossier (Jet files): the
// due dates brought after the new date, the days of a move and of a copy, the date refusals by mode, the locks a
// move checks and a copy does not, the journal's last piece, and a copy that fails leaving nothing behind.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include "ui/qt/ChoixEnreg.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/ModifDteJnl.h"
#include "entries/forms/qt/F_ModifDteJnl.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/KELModal.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Day, month, year of a date as the user reads it.
TDateTime D(int Jour, int Mois, int Annee = 2024) { return EncodeDate(Annee, Mois, Jour); }

TEST(ModifDteJnlRegles, EcheancesDecaleesEtJoursDeCopie) {
  struct TCas {
    TDateTime Echeance, Nouvelle, Ancienne, Attendue;
    const char* Quoi;
  };
  for (const TCas& c : {
           TCas{D(31, 3), D(15, 2), D(15, 1), D(30, 4), "fin de mois reste fin de mois"},
           TCas{D(20, 3), D(15, 2), D(15, 1), D(20, 4), "un mois plus tard"},
           TCas{D(31, 5), D(15, 3), D(15, 4), D(30, 4), "un mois plus tôt, fin de mois"},
           TCas{D(10, 3), D(15, 2), D(15, 3), D(15, 2), "jamais avant la nouvelle date"},
           TCas{D(10, 3), D(20, 3), D(10, 3), D(20, 3), "le jour de l'écriture suit le nouveau"},
           TCas{D(15, 3), D(20, 3), D(10, 3), D(20, 3), "un jour avant le nouveau le prend"},
           TCas{D(25, 3), D(20, 3), D(10, 3), D(25, 3), "un jour après reste"},
       }) {
    EXPECT_EQ(DateToStr(DecalerDateEcheance(c.Echeance, c.Nouvelle, c.Ancienne)), DateToStr(c.Attendue)) << c.Quoi;
  }
  // Copy: a day missing in the target month, or the source month's last day, becomes the target's last day.
  for (const auto& [jour, aS, mS, aC, mC, attendu] : std::vector<std::tuple<int, int, int, int, int, int>>{
           {31, 2024, 1, 2024, 2, 29}, {30, 2024, 1, 2024, 2, 29}, {30, 2024, 4, 2024, 5, 31},
           {15, 2024, 4, 2024, 5, 15}, {29, 2024, 2, 2025, 2, 28}, {28, 2025, 2, 2024, 3, 31}})
    EXPECT_EQ(JourLigneCopie(jour, aS, mS, aC, mC), attendu) << jour << "/" << mS << " vers " << mC;
}

class ModifDteJnlQt : public TDossierOuvertTest {
protected:
  ModifDteJnlQt() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    for (const auto& [code, categ] : std::vector<std::pair<const char*, const char*>>{
             {"607000", "G"}, {"F001", "F"}, {"512000", "G"}, {"622600", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"Compte %s\", "
                 "\"%s\", \"N\", FALSE)",
                 code, code, categ));
    for (const auto& [code, nature, type] : std::vector<std::tuple<const char*, int, const char*>>{
             {"HA", 1, "P"}, {"HB", 1, "P"}, {"BQ", 4, "B"}, {"OD", 5, "B"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA, JNL_DER_PIECE) VALUES "
                 "(\"%s\", \"Journal %s\", %d, \"%s\", \"N\", \"P9\")",
                 code, code, nature, type));
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  }
  ~ModifDteJnlQt() override {
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  // An entry of Mois 2024 posted by the engine, its lines (day, account, debit, credit) in this order.
  static int32_t Ecriture(const char* Journal, int Mois,
                          const std::vector<std::tuple<int, const char*, double, double>>& Lignes) {
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(2024, static_cast<uint8_t>(Mois), 'E', Journal, false, "", "", TStatutEcriture::tseImport,
                             0, 0),
              eeOk);
    for (const auto& [jour, compte, debit, credit] : Lignes)
      EXPECT_EQ(g._AjouterLigne(static_cast<uint8_t>(jour), "P1", "", std::string("Ligne ") + compte,
                                Currency::DepuisDouble(debit), Currency::DepuisDouble(credit), compte, "", 1.0, 0, 'R',
                                Currency(), "", "", "", false, Currency(), "", ""),
                eeOk);
    const int32_t code = g.GetEcriture().ECR_CODE;
    EXPECT_EQ(g.Valider(true), eeOk);
    return code;
  }
  // Period, journal and each line's day and sides of an entry: "2024/2 BQ: 29 512000 10 0 | ...".
  static std::string Etat(int32_t Code) {
    std::string s;
    for (const std::string& e :
         Lignes(Format("SELECT ECR_ANNEE, ECR_MOIS, JNL_CODE FROM ECRITURE WHERE ECR_CODE = %d", Code)))
      s = e + ":";
    for (const std::string& l : Lignes(Format("SELECT LE_JOUR, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE "
                                              "WHERE ECR_CODE = %d ORDER BY LE_ORDRE",
                                              Code)))
      s += " " + l;
    return s;
  }
  static std::vector<int32_t> CodesEcritures() {
    std::vector<int32_t> v;
    for (const std::string& c : Lignes("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE")) v.push_back(std::stoi(c));
    return v;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

// A slip entry moved to February: its days of 30 and 31 January become the 29th, the 15th stays; the same entry's
// twin copied to May from April keeps a 30 April line on the 31st while a move keeps it on the 30th.
TEST_F(ModifDteJnlQt, JoursDUnDeplacementEtDUneCopie) {
  const int32_t janvier = Ecriture("BQ", 1, {{30, "512000", 10, 0}, {31, "622600", 0, 5}, {15, "622600", 0, 5}});
  TFormModifDteJnl f;
  f.SetEcrCode(janvier);
  ASSERT_TRUE(f.Preparer());
  EXPECT_FALSE(f.ModeJour());
  EXPECT_EQ(f.MaskEditDate->text().toStdString(), "01/2024");
  EXPECT_FALSE(f.CheckBoxModifPiece->isEnabled());
  f.MaskEditDate->setText("02/2024");
  ASSERT_TRUE(f.Valider()) << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
  EXPECT_EQ(Etat(janvier), "2024|2|BQ: 15|622600|0|5 29|512000|10|0 29|622600|0|5");

  const int32_t avril = Ecriture("BQ", 4, {{30, "512000", 10, 0}, {30, "622600", 0, 10}});
  const std::vector<int32_t> avant = CodesEcritures();
  f.SetEcrCode(avril);
  ASSERT_TRUE(f.Preparer());
  f.MaskEditDate->setText("05/2024");
  f.CheckBoxCopie->setChecked(true);
  f.CheckBoxInversion->setChecked(true);
  ASSERT_TRUE(f.Valider()) << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
  const std::vector<int32_t> apres = CodesEcritures();
  ASSERT_EQ(apres.size(), avant.size() + 1);
  EXPECT_EQ(Etat(apres.back()), "2024|5|BQ: 31|512000|0|10 31|622600|10|0") << "copie inversée";
  EXPECT_EQ(Etat(avril), "2024|4|BQ: 30|512000|10|0 30|622600|0|10") << "la source reste";
  f.SetEcrCode(avril);
  ASSERT_TRUE(f.Preparer());
  f.MaskEditDate->setText("05/2024");
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Etat(avril), "2024|5|BQ: 30|512000|10|0 30|622600|0|10");
}

// A piece entry moved from 15/01 to 15/02 in another journal: its due date of 31/03 goes to 30/04 once the question
// is answered Yes; the journal's last period follows; a list moved by month with no piece keeps the last piece.
TEST_F(ModifDteJnlQt, DeplacementEnModeJourEtEcheances) {
  Parametre("PAR_ECH", Variant(std::string("O")));
  const int32_t code = Ecriture("HA", 1, {{15, "607000", 100, 0}, {15, "F001", 0, 100}});
  const std::string ligne =
      Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"F001\"", code)).front();
  Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (%s, DATESERIAL(2024, 1, 20), 60)",
             ligne.c_str()));
  Sql(Format("INSERT INTO ECHEANCE (LE_CODE, ECH_DATE, ECH_MONTANT) VALUES (%s, DATESERIAL(2024, 3, 31), 40)",
             ligne.c_str()));
  TFormModifDteJnl f;
  f.SetEcrCode(code);
  f.SetLibelleEcriture("Libellé de l'écriture");
  ASSERT_TRUE(f.Preparer());
  EXPECT_TRUE(f.ModeJour());
  EXPECT_EQ(f.MaskEditDate->text().toStdString(), "15/01/2024");
  EXPECT_EQ(f.EditPiece->text().toStdString(), "P1");
  EXPECT_EQ(f.EditLibelle->text().toStdString(), "Libellé de l'écriture");
  f.EditJournal->setText("HB");
  ASSERT_TRUE(f.ControlerJournal());
  EXPECT_EQ(f.StaticTextJournal->text().toStdString(), "Journal HB");
  f.MaskEditDate->setText("15/02/2024");
  Reponses->Messages.clear();
  ASSERT_TRUE(f.Valider());
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back().rfind("Suite à la modification de la date d'écriture", 0), 0u);
  EXPECT_EQ(Etat(code), "2024|2|HB: 15|607000|100|0 15|F001|0|100");
  // Each due date moves by the month the line moved: 20/01 to 20/02, 31/03 (a month's end) to 30/04.
  EXPECT_EQ(Lignes(Format("SELECT ECH_DATE FROM ECHEANCE WHERE LE_CODE = %s ORDER BY ECH_MONTANT DESC", ligne.c_str())),
            (std::vector<std::string>{"20/02/2024", "30/04/2024"}));
  EXPECT_EQ(Lignes("SELECT JNL_DER_ANNEE, JNL_DER_MOIS, JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = \"HB\""),
            std::vector<std::string>{"2024|2|P9"});

  // Two entries, by month, the date left as it is: each keeps its period, only the journal changes.
  const int32_t autre = Ecriture("HA", 3, {{9, "607000", 5, 0}, {9, "F001", 0, 5}});
  f.SetLstEcrCode({code, autre});
  ASSERT_TRUE(f.Preparer());
  EXPECT_FALSE(f.ModeJour());
  EXPECT_TRUE(f.CheckBoxModifDate->isVisibleTo(&f));
  f.EditJournal->setText("HA");
  f.CheckBoxModifDate->setChecked(false);
  ASSERT_TRUE(f.Valider());
  // The bar went one step per entry and is hidden once the work is done.
  EXPECT_EQ(f.ProgressBar->maximum(), 2);
  EXPECT_EQ(f.ProgressBar->value(), 2);
  EXPECT_TRUE(f.ProgressBar->isHidden());
  EXPECT_EQ(Etat(code), "2024|2|HA: 15|607000|100|0 15|F001|0|100");
  EXPECT_EQ(Etat(autre), "2024|3|HA: 9|607000|5|0 9|F001|0|5");
  EXPECT_EQ(Lignes("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = \"HA\""), std::vector<std::string>{"P9"});
}

// The OK's refusals leave the entry where it was: a blank date by mode, an unknown journal, a validated entry moved
// (its copy goes through), a date before the definitive editions.
TEST_F(ModifDteJnlQt, RefusDeLOK) {
  const int32_t piece = Ecriture("HA", 1, {{15, "607000", 100, 0}, {15, "F001", 0, 100}});
  const int32_t bordereau = Ecriture("BQ", 1, {{15, "512000", 10, 0}, {15, "622600", 0, 10}});
  const std::string pieceAvant = Etat(piece), bordereauAvant = Etat(bordereau);
  struct TCas {
    int32_t Code;
    const char *Journal, *Date;
    const char* Message;
  };
  for (const TCas& c : {TCas{bordereau, "BQ", "", "Date non renseignée !"},
                        TCas{piece, "HA", "", "Date incorrecte !"}, TCas{piece, "HA", "31/02/2024", "Date incorrecte !"},
                        TCas{piece, "ZZ", "15/02/2024", "Journal inexistant !"},
                        TCas{piece, "", "15/02/2024", "Journal non renseigné !"}}) {
    TFormModifDteJnl f;
    f.SetEcrCode(c.Code);
    ASSERT_TRUE(f.Preparer());
    f.EditJournal->setText(c.Journal);
    f.MaskEditDate->setText(c.Date);
    Reponses->Messages.clear();
    EXPECT_FALSE(f.Valider()) << c.Message;
    ASSERT_FALSE(Reponses->Messages.empty()) << c.Message;
    EXPECT_EQ(Reponses->Messages.back(), c.Message);
  }
  EXPECT_EQ(Etat(piece), pieceAvant);
  EXPECT_EQ(Etat(bordereau), bordereauAvant);
  // Validated: the move refused, the copy made.
  Sql(Format("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 2, 1) WHERE ECR_CODE = %d", piece));
  TFormModifDteJnl f;
  f.SetEcrCode(piece);
  ASSERT_TRUE(f.Preparer());
  f.MaskEditDate->setText("20/02/2024");
  Reponses->Messages.clear();
  EXPECT_FALSE(f.Valider());
  EXPECT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Etat(piece), pieceAvant);
  f.CheckBoxCopie->setChecked(true);
  ASSERT_TRUE(f.Valider());
  EXPECT_EQ(Etat(CodesEcritures().back()), "2024|2|HA: 20|607000|100|0 20|F001|0|100");
  // At or before the definitive editions the window does not open.
  Parametre("PAR_ED_DEF", EncodeDate(2024, 1, 31));
  Reponses->Messages.clear();
  EXPECT_FALSE(f.Preparer());
  EXPECT_EQ(Reponses->Messages.back(), "La date de l'écriture ne peut être inférieure à la date d'édition définitive !");
  Parametre("PAR_ED_DEF", Variant());
}

// "...": the journal picked in the record chooser "Sélection" goes into the box, checked and shown with its label;
// the chooser given up changes nothing.
TEST_F(ModifDteJnlQt, JournalChoisiParLeBoutonDeSelection) {
  const int32_t piece = Ecriture("HA", 1, {{15, "607000", 100, 0}, {15, "F001", 0, 100}});
  TFormModifDteJnl f;
  f.SetEcrCode(piece);
  ASSERT_TRUE(f.Preparer());
  EXPECT_EQ(f.BitBtnChoixJournal->toolTip().toStdString(), "Selectionner un journal");
  for (const bool ok : {true, false}) {
    std::string titre;
    test::QuandModal([&](QWidget* w) {
      auto* choix = qobject_cast<TFormChoixEnreg*>(w);
      if (choix == nullptr) return w->close(), void();
      titre = choix->windowTitle().toStdString();
      ASSERT_TRUE(choix->DataSetGrille()->Locate("JNL_CODE", {Variant("HB")}, 0));
      QTest::mouseClick(ok ? choix->BitBtnOK : choix->BitBtnAnnuler, Qt::LeftButton);
    });
    f.EditJournal->setText(ok ? "" : "HA");
    QTest::mouseClick(f.BitBtnChoixJournal, Qt::LeftButton);
    EXPECT_EQ(titre, "Sélection");
    EXPECT_EQ(f.EditJournal->text().toStdString(), ok ? "HB" : "HA");
    if (ok) EXPECT_EQ(f.StaticTextJournal->text().toStdString(), "Journal HB");
  }
}

// A copy whose line is refused by the engine (its account gone from the chart) is cancelled whole: no header and no
// line of it stays, and the failure is said.
TEST_F(ModifDteJnlQt, CopieRefuseeNeLaissePasDeDemiEcriture) {
  const int32_t code = Ecriture("BQ", 1, {{15, "512000", 10, 0}, {15, "622600", 0, 10}});
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = \"622600\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  const std::string ecritures = Lignes("SELECT COUNT(*) FROM ECRITURE").front();
  const std::string lignes = Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE").front();
  TModifDteJnl d;
  d.Codes = {code};
  d.Journal = "BQ";
  d.Copie = true;
  d.Mois = 3;
  d.Annee = 2024;
  try {
    CopierEcritureDateJnl(code, d, 2024, 3);
    ADD_FAILURE() << "copie faite";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "Compte \"622600\" non trouvé !");
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE").front(), ecritures);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE").front(), lignes);
}

// The viewer's "Modif/Copie écr." opens the window on the entry; its OK reloads the viewer with the entry moved.
TEST_F(ModifDteJnlQt, DepuisLaVisualisation) {
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'CCOR'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CCOR')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  const int32_t code = Ecriture("BQ", 1, {{15, "512000", 10, 0}, {15, "622600", 0, 10}});
  TFormVisuEcr v;
  v.SetGestion(true);
  v.SetAfficherEnFenetreLibre(true);
  v.AfficherEcriture(code);
  ASSERT_TRUE(v.Gestion());
  std::string libelle;
  QTimer::singleShot(0, &v, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TFormModifDteJnl*>(w); m != nullptr && m->isVisible()) {
        libelle = m->EditLibelle->text().toStdString();
        m->MaskEditDate->setText("03/2024");
        QTest::mouseClick(m->BitBtnOK, Qt::LeftButton);
      }
  });
  QTest::mouseClick(v.BitBtnModifDteJnl, Qt::LeftButton);
  EXPECT_EQ(libelle, "Ligne 512000");
  EXPECT_TRUE(v.ModificationPossible());
  EXPECT_EQ(Etat(code), "2024|3|BQ: 15|512000|10|0 15|622600|0|10");
  EXPECT_EQ(v.QueryLIGNE_ECRITURE.FieldByName("ECR_MOIS").AsInteger(), 3);
}

}  // namespace
}  // namespace kel
