// The amount search's two windows offscreen on a real dossier (Jet files), driven by keys and clicks on their
// widgets: the criteria checked, the results listed over the current and the archived exercise, the line chosen by
// Enter in selection mode, Escape, the sort by a title, the refusals of the transfer.
#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/forms/RechercheSomme.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Format.h"
#include "foundation/KELDateHeure.h"
#include "foundation/KELFormater.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "ui/U_GestionCouleurs.h"
#include "entries/forms/qt/RechercheCompteQt.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Runs Action on the modal window of type T once it is the active one (test::QuandModalDe).
template <class T>
void QuandActive(std::function<void(T&)> Action) {
  test::QuandModalDe<T>(std::move(Action));
}

class RechercheSommeQt : public TDossierOuvertTest {
protected:
  RechercheSommeQt() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    KELRegistre::Ecrire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\ZozIvedid\\Recherche Somme", "Tolerance", "");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('HA', 'Achats', 1, 'P')");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('607000', 'Achats', FALSE)");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('401000', 'Fournisseurs', FALSE)");
    Ligne(false, 1, 2024, 3, "607000", 100.05, 0, "");
    Ligne(false, 2, 2024, 3, "401000", 0, 100.05, "AB");
    Ligne(false, 3, 2025, 2, "607000", 100, 0, "");
    Ligne(true, 4, 2023, 9, "401000", 0, 99.95, "");
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableCOMPTE()});
    ChargerSecuritesEnMemoire();
  }
  ~RechercheSommeQt() override {
    KelMessageDlg::DefinirDialogue(nullptr);
    test::RetirerFenetresQt();
  }
  // One line per entry, each its own entry (code Code, line Code * 10).
  static void Ligne(bool Histo, int Code, int Annee, int Mois, const char* Compte, double D, double C, const char* Let) {
    if (Histo) {
      Sql(Format("INSERT INTO HISTO_ECRITURE (HE_CODE, HE_ANNEE, HE_MOIS, JNL_CODE) VALUES (%d, %d, %d, 'HA')", Code,
                 Annee, Mois));
      Sql(Format("INSERT INTO HISTO_LIGNE_ECRITURE (HLE_CODE, HE_CODE, HLE_ORDRE, HLE_JOUR, CPT_CODE, HLE_LIB, "
                 "HLE_DEB_PIV, HLE_CRE_PIV, HLE_LET) VALUES (%d, %d, 0, 10, '%s', 'Ancien', %.2f, %.2f, '%s')",
                 Code * 10, Code, Compte, D, C, Let));
      return;
    }
    Sql(Format("INSERT INTO ECRITURE (ECR_CODE, ECR_ANNEE, ECR_MOIS, ECR_MON, JNL_CODE, ECR_EIC) VALUES (%d, %d, %d, "
               "'E', 'HA', 0)",
               Code, Annee, Mois));
    Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, LE_JOUR, CPT_CODE, LE_LIB, LE_DEB_PIV, "
               "LE_CRE_PIV, LE_LET) VALUES (%d, %d, 0, 10, '%s', 'Facture', %.2f, %.2f, '%s')",
               Code * 10, Code, Compte, D, C, Let));
  }
  static std::vector<std::string> Colonne(TFormRechercheSomme& r, int C) {
    std::vector<std::string> v;
    for (int i = 0; i < r.GrilleResultat->rowCount(); ++i) v.push_back(r.GrilleResultat->item(i, C)->text().toStdString());
    return v;
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrOk);
};

TEST_F(RechercheSommeQt, CriteresPuisLigneChoisieParEntreeEnModeSelection) {
  TFormSelectionSomme s;
  EXPECT_EQ(s.ContexteSomme->toolTip().toStdString(),
            "Mettre la somme et la tolérance à zéro pour ne pas rechercher un montant en particulier");
  s.ModeSelect = true;
  s.SetSomme(Currency::DepuisEntier(100));
  std::vector<std::string> comptes, fondHisto;
  bool vu = false;
  QuandActive<TFormSelectionSomme>([&](TFormSelectionSomme& f) {
    EXPECT_EQ(f.EditTolerance->Montant(), Currency::DepuisBrut(700));
    EXPECT_EQ(f.EditDateDeb->text().toStdString(), "01/01/2024");
    EXPECT_EQ(f.EditDateFin->text().toStdString(), "31/12/2025");
    EXPECT_TRUE(f.RadioButtonPiece->isChecked());
    // The whole span of the archive: the range reads both tables.
    f.EditDateDeb->setText("01/01/2023");
    QuandActive<TFormRechercheSomme>([&](TFormRechercheSomme& r) {
      vu = true;
      EXPECT_TRUE(r.BitBtnSelection->isVisible());
      comptes = Colonne(r, 4);
      // The archived line first (by date), on the legend's blue; the lettered one hidden.
      const QColor bleu = CouleurQt(TGestionCouleur::StringToColorVR("BLEU_VR"));
      EXPECT_EQ(r.GrilleResultat->item(0, 0)->background().color(), bleu);
      EXPECT_FALSE(r.BitBtnTrf->isEnabled());  // an archived line is not moved
      r.CheckBoxLettrage->click();
      EXPECT_EQ(r.GrilleResultat->rowCount(), 4);
      r.CheckBoxLettrage->click();
      r.GrilleResultat->setFocus();
      QTest::keyClick(r.GrilleResultat, Qt::Key_Down);
      QTest::keyClick(r.GrilleResultat, Qt::Key_Return);
    });
    f.BtnOK->click();
  });
  EXPECT_EQ(s.AfficherFeuille(), QDialog::Accepted);
  ASSERT_TRUE(vu);
  EXPECT_EQ(comptes, (std::vector<std::string>{"401000", "607000", "607000"}));
  EXPECT_EQ(s.CodeCompteRech, "607000");
  EXPECT_EQ(s.LeCodeRech, 10);
  EXPECT_EQ(s.Resultats().FSolde, Currency::DepuisBrut(1000500));
  EXPECT_FALSE(s.ModeSelect);
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, "Software\\VELTA-ROMIS\\ZozIvedid\\Recherche Somme", "Tolerance"),
            "0.07");
}

// The "..." of the account bounds and of the journal fill their edit from the record chooser; a cancel leaves it.
TEST_F(RechercheSommeQt, ChoixDuCompteEtDuJournalParLeursBoutons) {
  TFormSelectionSomme s;
  s.EditCompteFin->setText("40");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Source->DataSet()->FieldByName("CPT_CODE").AsString(), "401000");
    c->CliquerOK();
  });
  QTest::mouseClick(s.BoutonCompteFin, Qt::LeftButton);
  EXPECT_EQ(s.EditCompteFin->text().toStdString(), "401000");
  EXPECT_TRUE(s.EditCompteDeb->text().isEmpty());
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    auto& j = *c->Source->DataSet();
    for (j.First(); !j.Eof() && j.FieldByName("JNL_CODE").AsString() != "HA"; j.Next()) {
    }
    c->CliquerOK();
  });
  QTest::mouseClick(s.BitBtnJournal, Qt::LeftButton);
  EXPECT_EQ(s.EditJournal->text().toStdString(), "HA");
  s.EditJournal->setText("XX");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixEnreg*>(w);
    ASSERT_NE(c, nullptr);
    c->CliquerAnnuler();
  });
  QTest::mouseClick(s.BitBtnJournal, Qt::LeftButton);
  EXPECT_EQ(s.EditJournal->text().toStdString(), "XX");
}

TEST_F(RechercheSommeQt, RefusDesCriteresEtEchap) {
  struct TCas {
    const char* Nom;
    std::function<void(TFormSelectionSomme&)> Regler;
    const char* Message;
  };
  const std::vector<TCas> cas = {
      {"journal", [](auto& f) { f.EditJournal->setText("ZZ"); }, "Le code de journal n'existe pas !"},
      {"date", [](auto& f) { f.EditDateDeb->setText("31/02/2024"); }, "La date saisie est incorrecte !"},
      {"FEC", [](auto& f) { f.EditNumFEC->setText("12a"); }, "Le numéro de FEC est uniquement numérique !"},
      {"début vide", [](auto& f) { f.EditDateDeb->clear(); }, "La date début est incorrecte !"},
      {"fin avant", [](auto& f) { f.EditDateFin->setText("01/01/2023"); },
       "La date de fin est antérieure à la date de début !"},
  };
  for (const TCas& k : cas) {
    TFormSelectionSomme s;
    bool resteOuverte = false;
    QuandActive<TFormSelectionSomme>([&](TFormSelectionSomme& f) {
      k.Regler(f);
      f.BtnOK->click();
      resteOuverte = f.isVisible();
      QTest::keyClick(&f, Qt::Key_Escape);
    });
    EXPECT_EQ(s.AfficherFeuille(), mrCancel) << k.Nom;
    EXPECT_TRUE(resteOuverte) << k.Nom;
    EXPECT_EQ(Reponses->Messages.back(), k.Message) << k.Nom;
  }
  // A label typed with a double quote loses it; a label search does not filter amounts.
  TFormSelectionSomme s;
  QuandActive<TFormSelectionSomme>([&](TFormSelectionSomme& f) {
    QTest::keyClicks(f.EditLibelle, "Fact\"ure");
    EXPECT_EQ(f.EditLibelle->text().toStdString(), "Facture");
    EXPECT_EQ(f.EditTolerance->Montant(), Currency());
    QuandActive<TFormRechercheSomme>([&](TFormRechercheSomme& r) {
      EXPECT_EQ(Colonne(r, 5), (std::vector<std::string>{"Facture", "Facture"}));
      QTest::keyClick(r.GrilleResultat, Qt::Key_Escape);
    });
    f.BtnOK->click();
  });
  EXPECT_EQ(s.AfficherFeuille(), mrCancel);
  EXPECT_EQ(Reponses->Messages.back(), "Le libellé ne doit pas contenir de guillemets !");
}

// The piece's start left by the mouse is the end too, and the user lands on the end, as when it is left by the keys.
TEST_F(RechercheSommeQt, DebutDePieceQuitteALaSouris) {
  TFormSelectionSomme s;
  QuandActive<TFormSelectionSomme>([&](TFormSelectionSomme& f) {
    f.EditPieceFin->setText("Z9");
    f.EditPieceDeb->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(f.EditPieceDeb->hasFocus(), 5000);
    QTest::keyClicks(f.EditPieceDeb, "F1");
    QTest::mouseClick(f.EditLibelle, Qt::LeftButton);
    EXPECT_TRUE(test::AttendreFocus(f.EditPieceFin));
    EXPECT_EQ(f.EditPieceFin->text().toStdString(), "F1");
    QTest::keyClick(&f, Qt::Key_Escape);
  });
  EXPECT_EQ(s.AfficherFeuille(), mrCancel);
}

// "Uniquement partiel" ticked from an earlier visit filters the next search before the window shows again.
TEST_F(RechercheSommeQt, UniquementPartielAvantAffichage) {
  Parametre("PAR_LET_PARTIEL", Variant(std::string("O")));
  Ligne(false, 5, 2024, 4, "401000", 0, 100, "CD");
  Sql("UPDATE LIGNE_ECRITURE SET LE_LET_PARTIEL = TRUE WHERE LE_CODE = 50");
  TFormRechercheSomme r;
  r.Criteres.DateDeb = EncodeDate(2024, 1, 1);
  r.Criteres.DateFin = EncodeDate(2025, 12, 31);
  r.Criteres.Somme = Currency::DepuisEntier(100);
  r.Criteres.Tolerance = Currency::DepuisBrut(700);
  r.SetLettrage(true);
  r.CheckBoxPartiel->setChecked(true);
  r.GestionAnteriorite();
  EXPECT_EQ(Colonne(r, 6), (std::vector<std::string>{"", "CD", ""}));
  Parametre("PAR_LET_PARTIEL", Variant(std::string("N")));
}

// Space on a line shows its entry in the viewer, on that line, with the management the caller asked; the search
// runs again afterwards and the cursor comes back to the line.
TEST_F(RechercheSommeQt, EspaceVoitLEcriture) {
  TFormRechercheSomme r;
  r.Criteres.DateDeb = EncodeDate(2024, 1, 1);
  r.Criteres.DateFin = EncodeDate(2025, 12, 31);
  r.Criteres.Somme = Currency::DepuisEntier(100);
  r.Criteres.Tolerance = Currency::DepuisBrut(700);
  r.Revision = true;
  r.GestionAnteriorite();
  ASSERT_EQ(r.GrilleResultat->rowCount(), 2);
  r.PositionnerSur(30);
  int32_t ligne = 0, ecriture = 0;
  QuandActive<TFormVisuEcr>([&](TFormVisuEcr& v) {
    ligne = v.LeCode();
    ecriture = v.NumEcr();
    v.close();
  });
  r.GrilleResultat->setFocus();
  QTest::keyClick(r.GrilleResultat, Qt::Key_Space);
  EXPECT_EQ(ecriture, 3);
  EXPECT_EQ(ligne, 30);
  ASSERT_NE(r.LigneCourante(), nullptr);
  EXPECT_EQ(r.LigneCourante()->LeCode, 30);
  LibererCreerFiches();
}

// Amounts show as money, thousands apart; a zero side shows nothing.
TEST_F(RechercheSommeQt, MontantsEnMonnaie) {
  Ligne(false, 6, 2024, 5, "607000", 1234.5, 0, "");
  TFormRechercheSomme r;
  r.Criteres.DateDeb = EncodeDate(2024, 1, 1);
  r.Criteres.DateFin = EncodeDate(2025, 12, 31);
  r.Criteres.Somme = Currency::DepuisBrut(12345000);
  r.GestionAnteriorite();
  ASSERT_EQ(r.GrilleResultat->rowCount(), 1);
  EXPECT_EQ(r.GrilleResultat->item(0, 7)->text().toStdString(), KELFormater::Nombre(Currency::DepuisBrut(12345000), ktcMonnetaire));
  EXPECT_NE(r.GrilleResultat->item(0, 7)->text().toStdString(), "1234,50");
  EXPECT_EQ(r.GrilleResultat->item(0, 8)->text().toStdString(), "");
}

// In selection mode only "&Sélection" gives the entry form a line: "&Fermer" gives it nothing.
TEST_F(RechercheSommeQt, FermerNeChoisitRien) {
  QPushButton bouton;
  std::string compte = "avant";
  Currency montant = Currency::DepuisEntier(1);
  QuandActive<TFormSelectionSomme>([&](TFormSelectionSomme& f) {
    f.EditSomme->SetMontant(Currency::DepuisEntier(100));
    QuandActive<TFormRechercheSomme>([&](TFormRechercheSomme& r) {
      ASSERT_GT(r.GrilleResultat->rowCount(), 0);
      r.BitBtnFermer->click();
    });
    f.BtnOK->click();
  });
  EXPECT_FALSE(ChoisirSommeSaisie(nullptr, &bouton, compte, montant));
  EXPECT_EQ(compte, "avant");
  EXPECT_EQ(montant, Currency::DepuisEntier(1));
  EXPECT_TRUE(bouton.isEnabled());
}

TEST_F(RechercheSommeQt, TriParTitreEtRefusDuTransfert) {
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('CCOR')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TFormRechercheSomme r;
  r.Criteres.DateDeb = EncodeDate(2024, 1, 1);
  r.Criteres.DateFin = EncodeDate(2025, 12, 31);
  r.Criteres.Somme = Currency::DepuisEntier(100);
  r.Criteres.Tolerance = Currency::DepuisBrut(700);
  r.SetLettrage(true);
  r.GestionAnteriorite();
  ASSERT_EQ(r.GrilleResultat->rowCount(), 3);
  // The current year after the exercise is on the legend's yellow.
  EXPECT_EQ(r.GrilleResultat->item(2, 0)->background().color(), CouleurQt(TGestionCouleur::StringToColorVR("JAUNE_VR")));
  QHeaderView* h = r.GrilleResultat->horizontalHeader();
  r.ClicTitre(4);
  EXPECT_EQ(Colonne(r, 4), (std::vector<std::string>{"401000", "607000", "607000"}));
  EXPECT_EQ(r.GrilleResultat->horizontalHeaderItem(4)->text().toStdString(), "Compte >");
  EXPECT_TRUE(r.GrilleResultat->horizontalHeaderItem(4)->font().bold());
  r.ClicTitre(4);
  EXPECT_EQ(r.GrilleResultat->horizontalHeaderItem(4)->text().toStdString(), "Compte <");
  EXPECT_EQ(Colonne(r, 4).front(), "607000");
  // "Lettrage" does not sort.
  r.ClicTitre(ColonneLettrageSomme);
  EXPECT_EQ(r.ColonneTri, 4);
  // A search run again sorts on the date, in the direction chosen.
  r.GestionAnteriorite();
  EXPECT_EQ(r.ColonneTri, 0);
  EXPECT_EQ(r.GrilleResultat->horizontalHeaderItem(0)->text().toStdString(), "Date <");
  EXPECT_EQ(r.GrilleResultat->horizontalHeaderItem(4)->text().toStdString(), "Compte");
  EXPECT_EQ(Colonne(r, 0).front(), "10/02/2025");
  (void)h;
  r.PositionnerSur(20);
  r.TransfererImputation();
  EXPECT_EQ(Reponses->Messages.back(), "Impossible de transférer une écriture lettrée !");
  r.Criteres.CodeJnl = "XX";
  r.GestionAnteriorite();
  r.TransfererImputation();
  EXPECT_EQ(Reponses->Messages.back(), "Aucun compte à transférer !");
}

}  // namespace
}  // namespace kel
