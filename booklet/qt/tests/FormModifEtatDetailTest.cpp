// The detail statement editor offscreen on an open dossier, driven by keys: a file not editable by hand
// refused unless forced, an empty file left empty giving Cancel, rows typed (a list value upper-cased to its
// choice, the decimal point of an amount made a comma) and saved into the dossier's own file, the totals
// panel (a column marked "-" not totalled, ten totals at most), "+" validating.
#include <QComboBox>
#include <QDialog>
#include <QTest>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "booklet/engine/U_EditeurDetail.h"
#include "booklet/engine/tests/PlaquetteTest.h"
#include "booklet/qt/U_FormModifEtatDetail.h"
#include "foundation/PagesCode.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace fs = std::filesystem;

class FenetreDetail : public TPlaquetteTest {
protected:
  FenetreDetail() {
    if (!Ouvert()) return;
    TEditeurDetail& e = EditeurDetail();
    e.Fermer();
    e.FMillesime = 2024;
    e.FDateFin = 0;
    e.FIndiceEtaCode = 0;
    fs::create_directories(RepDossierCompta());
  }
  std::string Modele(const std::string& Nom, const std::string& Texte) {
    return Ecrire("etats/2024/" + Nom, pagescode::VersANSI(Texte));
  }
  // Types into a cell, then moves to the next one (Tab, which opens the next cell's editor). Without an open
  // editor the first key opens it (F2 for a list).
  static void Saisir(TFormModifEtatDetail& F, const std::string& Texte, bool Liste = false) {
    std::string reste = Texte;
    QWidget* w = QApplication::focusWidget();
    if (!qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w)) {
      if (Liste) {
        QTest::keyClick(F.DBGridTMP_ED, Qt::Key_F2);
      } else {
        QTest::keyClicks(F.DBGridTMP_ED, QString::fromStdString(reste.substr(0, 1)));
        reste.erase(0, 1);
      }
      QApplication::processEvents();
    }
    QTest::keyClicks(QApplication::focusWidget(), QString::fromStdString(reste));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
  }
};

TEST_P(FenetreDetail, NonModifiableSaufForce) {
  TFormModifEtatDetail f;
  f.Charger(Modele("MSG.det", "Rempli depuis la liasse#(Libellé)LIBELLE TEXT (20)\r\n"));
  Messages.clear();
  EXPECT_FALSE(f.AfficherFeuille(false));
  EXPECT_EQ(Messages, std::vector<std::string>{"Rempli depuis la liasse"});
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.windowTitle(), "Modification détaillée");
    QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.AfficherFeuille(true));
}

TEST_P(FenetreDetail, VideEtResteVideDonneAnnuler) {
  TFormModifEtatDetail f;
  f.Charger(Modele("VIDE.det", "(Libellé)LIBELLE TEXT (20);(Montant)MONTANT DOUBLE\r\n"));
  test::QuandModal([&](QWidget*) { QTest::mouseClick(f.BitBtnValider, Qt::LeftButton); });
  EXPECT_FALSE(f.AfficherFeuille(true));
  EXPECT_FALSE(fs::exists(Dossier("VIDE_2024.det")));
}

TEST_P(FenetreDetail, LignesSaisiesEtEnregistrees) {
  TFormModifEtatDetail f;
  f.Charger(Modele("SAISIE.det", "(Libellé)LIBELLE TEXT (20);(Nature)NATURE TEXT (3)!ABC:Libellé A!DEF;"
                                 "(Montant)-MONTANT DOUBLE;(Base)BASE DOUBLE\r\n"));
  test::QuandModal([&](QWidget*) {
    // "-MONTANT" has no total: the first total is "Base".
    EXPECT_TRUE(f.ZoneTotaux->isVisibleTo(&f));
    EXPECT_EQ(f.Label[0]->text(), "Base");
    EXPECT_FALSE(f.Label[1]->isVisibleTo(&f));
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    Saisir(f, "Loyer");
    // A list column takes no typed key until its list is opened; then "abc" is read as the choice ABC.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    QTest::keyClicks(f.DBGridTMP_ED, "x");
    EXPECT_FALSE(qobject_cast<QComboBox*>(QApplication::focusWidget()));
    Saisir(f, "abc", true);
    Saisir(f, "12.5");
    Saisir(f, "100");
    QTest::keyClick(f.DBGridTMP_ED, Qt::Key_Return);
    EXPECT_EQ(f.LabelMonnaie[0]->text(), "100,00");
    EXPECT_EQ(f.Total(1), Currency::DepuisEntier(100));
    test::SauverImage(f, "FormModifEtatDetail");
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille(true));
  EXPECT_EQ(Octets(Dossier("SAISIE_2024.det")),
            pagescode::VersANSI("(Libellé)LIBELLE TEXT (20);(Nature)NATURE TEXT (3)!ABC:Libellé A!DEF;"
                                "(Montant)-MONTANT DOUBLE;(Base)BASE DOUBLE\r\nLoyer;ABC;12,50;100,00\r\n"));

  // Reopened from the dossier: a value of no choice is refused, the row not posted; "+" validates.
  f.Charger(Dossier("SAISIE_2024.det"));
  test::QuandModal([&](QWidget*) {
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    Saisir(f, "Eau");
    Saisir(f, "zzz", true);
    Messages.clear();
    QTest::keyClick(f.DBGridTMP_ED, Qt::Key_Return);
    EXPECT_EQ(Messages, std::vector<std::string>{"Attention ! La valeur que vous avez saisie pour une des colonnes ne "
                                                 "correspond pas à la liste préétablie !"});
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    QTest::keyClicks(f.DBGridTMP_ED, "+");
  });
  EXPECT_TRUE(f.AfficherFeuille(true));
  EXPECT_EQ(Octets(Dossier("SAISIE_2024.det")),
            pagescode::VersANSI("(Libellé)LIBELLE TEXT (20);(Nature)NATURE TEXT (3)!ABC:Libellé A!DEF;"
                                "(Montant)-MONTANT DOUBLE;(Base)BASE DOUBLE\r\nLoyer;ABC;12,50;100,00\r\n"));
}

// Enter in the amount still being typed: the amount goes into the row, which is posted and totalled.
TEST_P(FenetreDetail, EntreeDansLaCelluleOuverte) {
  TFormModifEtatDetail f;
  f.Charger(Modele("ENTREE.det", "(Libellé)LIBELLE TEXT (20);(Montant)MONTANT DOUBLE\r\n"));
  test::QuandModal([&](QWidget*) {
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    Saisir(f, "Eau");
    auto* montant = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(montant, nullptr);
    QTest::keyClicks(montant, "5.25");
    QTest::keyClick(montant, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f.LabelMonnaie[0]->text(), "5,25");
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille(true));
  EXPECT_EQ(Octets(Dossier("ENTREE_2024.det")),
            pagescode::VersANSI("(Libellé)LIBELLE TEXT (20);(Montant)MONTANT DOUBLE\r\nEau;5,25\r\n"));
}

// Past ten totalled columns the others are saved, not totalled.
TEST_P(FenetreDetail, DixTotauxAuPlus) {
  std::string structure = "(Libellé)LIBELLE TEXT (20)";
  for (int i = 1; i <= 12; ++i) structure += Format(";(C%d)C%d DOUBLE", i, i);
  TFormModifEtatDetail f;
  f.Charger(Modele("LARGE.det", structure + "\r\nL;1;2;3;4;5;6;7;8;9;10;11;12\r\n"));
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.Label[9]->text(), "C10");
    EXPECT_EQ(f.LabelMonnaie[9]->text(), "10,00");
    EXPECT_EQ(f.DBGridTMP_ED->model()->columnCount(), 13);
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille(false));
  EXPECT_EQ(Octets(Dossier("LARGE_2024.det")),
            pagescode::VersANSI(structure + "\r\nL;1,00;2,00;3,00;4,00;5,00;6,00;7,00;8,00;9,00;10,00;11,00;12,00\r\n"));
}

// A chooser column: its cell's editor bears the chooser's ellipsis button, which lists the field of the table
// named by the column and puts the chosen value into the cell; a letter typed in the cell opens the chooser from
// that letter; other keys type nothing.
TEST_P(FenetreDetail, ColonneAChoixParSonBouton) {
  // The chooser lists the accounts: the last one is chosen, or the one preselected from the letter typed.
  const auto choisir = [](std::vector<std::string>& Vus, bool Dernier) {
    test::QuandModal([&Vus, Dernier](QWidget* d) {
      auto* liste = d->findChild<QListWidget*>();
      auto* ok = d->findChild<QDialogButtonBox*>();
      if (liste == nullptr || ok == nullptr || liste->count() == 0) {
        ADD_FAILURE() << "no list in the chooser";
        d->close();
        return;
      }
      Vus.push_back(d->windowTitle().toStdString());
      if (Dernier) liste->setCurrentRow(liste->count() - 1);
      Vus.push_back(liste->currentItem() ? liste->currentItem()->text().toStdString() : std::string());
      QTest::mouseClick(ok->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
  };
  for (const char* c : {"401000", "411000", "601000"}) Compte(c);
  TFormModifEtatDetail f;
  const std::string structure = "(Libellé)LIBELLE TEXT (20);(Compte)COMPTE TEXT (10)!@db_d_compta$compte$cpt_code";
  f.Charger(Modele("CHOIX.det", structure + "\r\n"));
  std::vector<std::string> vus;
  test::QuandModal([&](QWidget*) {
    ASSERT_TRUE(test::AttendreFenetreActive(&f));
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    Saisir(f, "Loyer");
    QPointer<QLineEdit> cellule = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QToolButton* bouton = cellule == nullptr ? nullptr : cellule->findChild<QToolButton*>("BoutonChoix");
    if (bouton == nullptr) {
      ADD_FAILURE() << "no chooser button in the cell";
      QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
      return;
    }
    // The chooser takes the focus: the cell's editor may be closed meanwhile, the value then in the row; the value
    // awaited (bounded), as the event loop brings it.
    const auto lire = [&] {
      return cellule ? cellule->text().toStdString() : f.TableTMP_ED->FieldByName("COMPTE").AsString();
    };
    const auto valeur = [&](const std::string& Attendue) {
      (void)QTest::qWaitFor([&] { return lire() == Attendue; }, 20000);
      return lire();
    };
    const auto taper = [&](const char* Texte) {
      QTest::keyClicks(cellule ? static_cast<QWidget*>(cellule.data()) : f.DBGridTMP_ED, Texte);
    };
    choisir(vus, true);
    QTest::mouseClick(bouton, Qt::LeftButton);
    EXPECT_EQ(valeur("601000"), "601000");
    taper(",");
    EXPECT_EQ(valeur("601000"), "601000");
    choisir(vus, false);
    taper("4");
    EXPECT_EQ(valeur("401000"), "401000");
    QTest::keyClick(cellule ? static_cast<QWidget*>(cellule.data()) : f.DBGridTMP_ED, Qt::Key_Return);
    QApplication::processEvents();
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille(true));
  EXPECT_EQ(vus, (std::vector<std::string>{"Sélection", "601000", "Sélection", "401000"}));
  EXPECT_EQ(Octets(Dossier("CHOIX_2024.det")), pagescode::VersANSI(structure + "\r\nLoyer;401000\r\n"));
}

// A command button runs its class with «year;end date» and the rows it wrote are read again (Cancel then
// disabled); a row moved up takes its label and amount along, the numbers staying; a template of a repeated
// statement is saved as the dossier's own file of that repeat and year.
TEST_P(FenetreDetail, BoutonDeCommandeDecalageEtRepetition) {
  struct TRemplir : TExecuter {
    void Executer() override {
      Recus().push_back(Param);
      std::ofstream(RepDossierCompta() + "/AN°002_2024.det", std::ios::binary)
          << pagescode::VersANSI("(Libellé)LIBELLE TEXT (20);(Montant)MONTANT DOUBLE|(Remplir)TRemplirDetailEssai\r\n"
                                 "Loyer;10,00\r\nEau;5,00\r\n");
    }
    static std::vector<std::string>& Recus() {
      static std::vector<std::string> r;
      return r;
    }
  };
  if (!TExecuter::EstEnregistree("TRemplirDetailEssai")) TExecuter::Enregistrer<TRemplir>("TRemplirDetailEssai");
  TRemplir::Recus().clear();
  TEditeurDetail& e = EditeurDetail();
  e.FIndiceEtaCode = 2;
  e.FDateFin = EncodeDate(2024, 12, 31);
  TFormModifEtatDetail f;
  f.Charger(Modele("AN#.det", "(Libellé)LIBELLE TEXT (20);(Montant)MONTANT DOUBLE|(Remplir)TRemplirDetailEssai\r\n"));
  test::QuandModal([&](QWidget*) {
    EXPECT_TRUE(f.BitBtn[0]->isVisibleTo(&f));
    EXPECT_EQ(f.BitBtn[0]->text(), "Remplir");
    EXPECT_FALSE(f.BitBtn[1]->isVisibleTo(&f));
    QTest::mouseClick(f.BitBtn[0], Qt::LeftButton);
    EXPECT_EQ(TRemplir::Recus(), std::vector<std::string>{"2024;31/12/2024"});
    EXPECT_FALSE(f.BitBtnAnnuler->isEnabled());
    EXPECT_EQ(f.LabelMonnaie[0]->text(), "15,00");
    f.DBGridTMP_ED->setCurrentIndex(f.DBGridTMP_ED->model()->index(1, 0));
    QTest::mouseClick(f.BitBtnDecalerHaut, Qt::LeftButton);
    EXPECT_EQ(f.DBGridTMP_ED->currentIndex().row(), 0);
    // At the first row nothing moves.
    QTest::mouseClick(f.BitBtnDecalerHaut, Qt::LeftButton);
    QTest::mouseClick(f.BitBtnValider, Qt::LeftButton);
  });
  EXPECT_TRUE(f.AfficherFeuille(true));
  EXPECT_EQ(Octets(Dossier("AN°002_2024.det")),
            pagescode::VersANSI("(Libellé)LIBELLE TEXT (20);(Montant)MONTANT DOUBLE|(Remplir)TRemplirDetailEssai\r\n"
                                "Eau;5,00\r\nLoyer;10,00\r\n"));
  EXPECT_FALSE(fs::exists(Dossier("AN#_2024.det")));
}

// In a list column the typed characters are ignored, not the keys that move or close: Tab goes to the next cell,
// Escape closes the window.
TEST_P(FenetreDetail, TabEtEchapDansUneColonneListe) {
  TFormModifEtatDetail f;
  f.Charger(Modele("LISTE.det", "(Nature)NATURE TEXT (3)!ABC!DEF;(Libellé)LIBELLE TEXT (20)\r\nABC;Loyer\r\n"));
  test::QuandModal([&](QWidget*) {
    f.DBGridTMP_ED->setFocus();
    f.DBGridTMP_ED->setCurrentIndex(f.DBGridTMP_ED->model()->index(0, 0));
    QTest::keyClick(f.DBGridTMP_ED, Qt::Key_Tab);
    EXPECT_EQ(f.DBGridTMP_ED->currentIndex().column(), 1);
    f.DBGridTMP_ED->setCurrentIndex(f.DBGridTMP_ED->model()->index(0, 0));
    QTest::keyClick(f.DBGridTMP_ED, Qt::Key_Escape);
    QApplication::processEvents();
    if (f.isVisible()) {
      ADD_FAILURE() << "Escape left the window open";
      QTest::mouseClick(f.BitBtnAnnuler, Qt::LeftButton);
    }
  });
  EXPECT_FALSE(f.AfficherFeuille(true));
  EXPECT_FALSE(fs::exists(Dossier("LISTE_2024.det")));
}

INSTANTIATE_TEST_SUITE_P(Magasins, FenetreDetail, ::testing::Values(TMagasin::SQLite), NomMagasin);

}  // namespace
}  // namespace kel
