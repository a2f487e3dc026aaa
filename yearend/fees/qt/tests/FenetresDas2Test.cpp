// The fees return's windows offscreen on a real dossier (exercise 2024, a treasury journal, two supplier cards):
// the assistant window (caption, list, removal, the negative sums' refusals, the settings' period, the addition
// through the chooser), the beneficiary entry form typed with keys (natures, checks, the header, the birth date)
// and the EDI-DAS2 generation window (date, questions, errors, the log row, the support copy).
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <functional>
#include "foundation/Conversions.h"
#include "data/U_KELTable.h"
#include "dossier/DataModuleBDDCompta.h"
#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/U_UtilsGestion.h"
#include "dossier/context/ContexteDossier.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "dossier/tests/InstallationMagasinTest.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "ui/FormIntErreurs.h"
#include "ui/KELShell.h"
#include "entries/windows/qt/F_Tiers.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/fees/Das2.h"
#include "yearend/fees/DeclarationDAS2.h"
#include "yearend/fees/qt/F_AsDas2.h"
#include "yearend/fees/qt/F_AsDas2EDI.h"
#include "yearend/fees/qt/F_AsDas2Param.h"
#include "yearend/fees/qt/F_AsDas2Saisie.h"
#include "yearend/fees/qt/F_CerfaDas2.h"
#include "yearend/fees/qt/F_EditionAsDas2.h"
#include "foundation/KELFormater.h"
#include "reports/U_ChampsValeur.h"
#include "reports/U_ChargerVRE.h"
#include "reports/U_ImpressionVRE.h"
#include "reports/qt/U_QuickRepQt.h"
#include "reports/ui/U_FormPrevisuGen.h"
#include "reports/ui/U_Previsualisation.h"
#include "dossier/U_UtilsGestionParametrage.h"

namespace kel {
namespace {

// The footer's date and time follow the dossier's print-date setting: shown with "O", left blank with "N"; the
// setting is put back as it was.
void DatePiedSelonReglage(TQuickRep& Rapport, const std::function<std::string(TQuickRep&)>& Texte) {
  TKELTable& p = *DataModuleBDDCompta().TablePARAMETRE();
  const std::string avant = p.FieldByName("PAR_AFF_DATE_EDITION").AsString();
  const auto regler = [&p](const std::string& Valeur) {
    p.Edit();
    p.FieldByName("PAR_AFF_DATE_EDITION").SetAsString(Valeur);
    p.Post();
    DataModuleBDDCompta().MAJParametres();
  };
  for (const char* reglage : {"O", "N"}) {
    regler(reglage);
    const std::string t = Texte(Rapport);
    EXPECT_EQ(t.find(DateToStr(Now())) != std::string::npos, *reglage == 'O') << reglage << "\n" << t;
  }
  regler(avant);
}

using V = std::vector<std::string>;

struct TShellNote : IShell {
  V Documents;
  void Ouvrir(const std::string& Document) override { Documents.push_back(Document); }
};

class FenetresDas2 : public TDossierOuvertMagasinTest {
protected:
  FenetresDas2() : TDossierOuvertMagasinTest({aCompta, aORI}) {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FenetresDas2() override {
    DataModuleBDDCommun().SetModeAccesClient(false);
    TFormIntErreurs::DefinirFenetre({});
    test::RetirerFenetresQt();
  }
  void SetUp() override {
    TDossierOuvertMagasinTest::SetUp();
    if (!Ouvert()) return;
    for (const char* t : {"DAS2", "DAS2_DETAIL", "DAS2_PARAM"}) Rev(std::string("DELETE FROM ") + t);
    KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM EDIDAS2");
    KELBdd::ExecuterSQL("DB_C_COMMUN", "UPDATE DOSSIER SET DOS_NAF = \"6920Z\", DOS_SIREN = \"123456789\", DOS_NIC = \"00012\" WHERE DOS_CODE = \"" +
                                           CodeDossierEnCours() + "\"");
    Compta("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    Compta("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_SIREN, TIER_NIC) VALUES (1, \"F0001\", \"Sarl Treize\", \"987654321\", \"0001\")");
    Compta("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS, TIER_PRENOM, TIER_PAYS) VALUES (2, \"F0002\", \"Martin\", \"Jean\", \"it\")");
    // A payment of 3 000.40 to the company, 500 to the person and a refund of 100 to the person.
    Ecriture(1, 3, "F0001", 3000.40, 0);
    Ecriture(2, 5, "F0002", 500, 0);
    Ecriture(3, 6, "F0002", 0, 100);
  }
  static void Rev(const std::string& R) { KELBdd::ExecuterSQL("DB_D_REVISION", R); }
  static void Compta(const std::string& R) { KELBdd::ExecuterSQL("DB_D_COMPTA", R); }
  static void Ecriture(int Code, int Mois, const char* Compte, double Deb, double Cre) {
    Compta(Format("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (%d, \"BQ\", 2024, %d)", Code, Mois));
    Compta(Format("INSERT INTO LIGNE_ECRITURE (ECR_CODE, LE_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_LIB, LE_DEB_PIV, LE_CRE_PIV) VALUES "
                  "(%d, %d, 1, \"%s\", 10, \"Paiement %d\", %.2f, %.2f)",
                  Code, Code * 10, Compte, Code, Deb, Cre));
  }
  static void Beneficiaire(int Code) {
    Rev(Format("INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_IND_NAT, DAS2_RET_NAT) VALUES (%d, \"\", \"Z\", \"Z\", \"Z\")", Code));
  }
  static V Detail() { return LignesRequete("SELECT TIER_CODE, LE_CODE, DAS2_D_NAT FROM DAS2_DETAIL ORDER BY TIER_CODE, LE_CODE", "DB_D_REVISION"); }
  static std::string Cellule(QTableWidget* G, int L, int C) {
    QTableWidgetItem* i = G->item(L, C);
    return i ? i->text().toStdString() : std::string("-");
  }
  static V Messages(const test::TOperateurReponses& R) { return R.Messages; }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

// The assistant on two beneficiaries: caption, list and totals; removing asks first, No keeps, Yes removes the
// rows and keeps the card; added again through the chooser, its lines come back as fees.
TEST_P(FenetresDas2, ListeSuppressionEtAjout) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(1);
  Beneficiaire(2);
  bool vue = false;
  test::QuandModalDe<TFormAsDas2>([&](TFormAsDas2& f) {
    vue = true;
    EXPECT_EQ(f.windowTitle().toStdString(), "DAS2 pour l'exercice 2024");
    ASSERT_EQ(f.DBGridDas2->rowCount(), 2);
    EXPECT_EQ(Cellule(f.DBGridDas2, 0, 0) + "|" + Cellule(f.DBGridDas2, 0, 1) + "|" + Cellule(f.DBGridDas2, 1, 1), "F0001|Sarl Treize|Martin");
    EXPECT_EQ(Cellule(f.DBGridDas2, 1, 3), "400,00");
    EXPECT_TRUE(f.BitBtnSaisir->isEnabled());
    f.DBGridDas2->selectRow(1);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer les informations DAS2 de ce tiers ?");
    EXPECT_EQ(f.DBGridDas2->rowCount(), 2);
    QTest::mouseClick(f.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(f.DBGridDas2->rowCount(), 1);
    EXPECT_EQ(Detail(), (V{"1|10|H"}));
    EXPECT_EQ(LignesRequete("SELECT TIER_RS FROM TIERS WHERE TIER_CODE = 2"), V{"Martin"});
    // The chooser offers the removed card only; chosen, it is scanned again as fees.
    test::QuandModalDe<TFormChoixEnreg>([](TFormChoixEnreg& c) {
      EXPECT_EQ(c.DataSetGrille()->RecordCount(), 1);
      QTest::mouseClick(c.BitBtnOK, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_EQ(f.DBGridDas2->rowCount(), 2);
    EXPECT_EQ(Detail(), (V{"1|10|H", "2|20|H", "2|30|H"}));
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsDas2().AfficherFeuille();
  EXPECT_TRUE(vue);
}

// The opening's wait window steps once for each stored detail row it checks, up to their number.
TEST_P(FenetresDas2, AttenteDeLOuverture) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  Rev("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT) VALUES (2, \"\", 20, 0, \"H\")");
  Rev("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_MT) VALUES "
      "(2, \"\", 0, 0, \"H\", DATESERIAL(2024, 8, 1), 5)");
  struct TAttentePas : IFormAttente {
    TAttentePas(TAttente& A, V& N) : Attente(A), Notes(N) {}
    void AppliquerTitre(const std::string&) override {}
    void AppliquerTexte(const std::string& T) override { Texte = T; }
    void AppliquerPosition(int P) override { Notes.push_back(std::to_string(P) + "|" + Texte); }
    void AppliquerValeurMax(int M) override { Notes.push_back("max " + std::to_string(M)); }
    void AppliquerBoutonAnnuler(bool) override {}
    void Rafraichir() override {}
    void ExecuterModal() override { Echec = Attente.LancerTraitement(&Attente); }
    bool Annule() const override { return false; }
    bool Erreur() const override { return Echec; }
    TAttente& Attente;
    V& Notes;
    std::string Texte;
    bool Echec = false;
  };
  V notes;
  TAttente::DefinirFabrique([&notes](TAttente& A) { return std::make_unique<TAttentePas>(A, notes); });
  test::QuandModalDe<TFormAsDas2>([&](TFormAsDas2& f) { QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton); });
  TFormAsDas2().AfficherFeuille();
  TAttente::DefinirFabrique(nullptr);
  EXPECT_EQ(notes, (V{"0|Traitement en cours...", "max 2", "1|Vérification des écritures... 20", "2|Vérification des écritures manuelles... "}));
}

// A beneficiary whose saved fees sum to −10 blocks the prints' entries and the generation; the entries come back
// once the sums are right.
TEST_P(FenetresDas2, SommesNegativesBloquentEditionsEtEDI) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  Rev("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_MT) VALUES "
      "(2, \"\", 0, 0, \"H\", DATESERIAL(2024, 8, 1), -10)");
  test::QuandModalDe<TFormAsDas2>([&](TFormAsDas2& f) {
    Reponses->Messages.clear();
    QTest::mouseClick(f.BitBtnGenEDI, Qt::LeftButton);
    EXPECT_EQ(Messages(*Reponses), V{"ATTENTION ! Les  sommes négatives pour un tiers et une nature identique ne seront pas acceptées.  Veuillez "
                                     "effectuer les modifications nécéssaire."});
    f.PopupMenuEditions->aboutToShow();
    EXPECT_FALSE(f.MenuItemRecap->isEnabled());
    EXPECT_EQ(Reponses->Messages.size(), 2u);
    Rev("UPDATE DAS2_DETAIL SET DAS2_D_MT = 10");
    f.PopupMenuEditions->aboutToShow();
    EXPECT_TRUE(f.MenuItemRecap->isEnabled());
    EXPECT_EQ(Reponses->Messages.size(), 2u);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsDas2().AfficherFeuille();
}

// "Sur exercice suivant" declares 2025: the caption follows and the 2024 lines leave the list's total.
TEST_P(FenetresDas2, PeriodeSuivante) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(1);
  test::QuandModalDe<TFormAsDas2>([&](TFormAsDas2& f) {
    EXPECT_EQ(Cellule(f.DBGridDas2, 0, 3), "3 000,40");
    test::QuandModalDe<TFormAsDas2Param>([](TFormAsDas2Param& p) {
      EXPECT_EQ(p.RadioGroupPeriode->checkedId(), 0);
      p.RadioGroupPeriode->button(1)->click();
      p.RadioGroupAdresse->button(1)->click();
      QTest::mouseClick(p.BitBtnFermer, Qt::LeftButton);
    });
    QTest::mouseClick(f.BitBtnParametres, Qt::LeftButton);
    EXPECT_EQ(f.windowTitle().toStdString(), "DAS2 pour l'exercice 2025");
    EXPECT_EQ(f.Das2().AdresseDeposant(), 1);
    EXPECT_EQ(Cellule(f.DBGridDas2, 0, 3), "0,00");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsDas2().AfficherFeuille();
  EXPECT_EQ(LignesRequete("SELECT DAS2_PARAM_TYP, DAS2_PARAM_ADR_DEP FROM DAS2_PARAM", "DB_D_REVISION"), V{"1|1"});
}

// The entry form typed with keys: "h" stored "H"; "X" refused when the line is left and at closing; a linked line
// set to no nature leaves the total and stays; "Voiture" with 0 refused; a manual line dated after the year refused.
TEST_P(FenetresDas2, SaisieAuClavier) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  TDas2 d;
  d.Ouvrir();
  TFormAsDas2Saisie s(d);
  s.DatePerDeb = d.Perdeb();
  s.DatePerFin = d.Perfin();
  s.TierCode = 2;
  test::QuandModal([&](QWidget*) {
    ASSERT_EQ(s.DBGridLignes->rowCount(), 2);
    EXPECT_EQ(s.LabelTotal->text().toStdString(), "400,00");
    EXPECT_EQ(Cellule(s.DBGridLignes, 1, 2), "-100,00");
    const auto taper = [&s](int Ligne, const char* Texte) {
      s.DBGridLignes->setCurrentCell(Ligne, 3);
      QTest::keyClicks(s.DBGridLignes, Texte);
      const QList<QLineEdit*> editeurs = s.DBGridLignes->viewport()->findChildren<QLineEdit*>();
      ASSERT_FALSE(editeurs.isEmpty());
      QTest::keyClick(editeurs.back(), Qt::Key_Return);
      QApplication::processEvents();
    };
    // A linked line: the label column gives the nature.
    s.DBGridLignes->setCurrentCell(0, 1);
    EXPECT_EQ(s.DBGridLignes->currentColumn(), 3);
    taper(0, "h");
    EXPECT_EQ(Cellule(s.DBGridLignes, 0, 3), "H");
    taper(1, "x");
    EXPECT_EQ(Cellule(s.DBGridLignes, 1, 3), "X");
    Reponses->Messages.clear();
    s.DBGridLignes->setCurrentCell(0, 3);
    EXPECT_EQ(Messages(*Reponses), V{"Code nature incorrecte !"});
    EXPECT_EQ(s.DBGridLignes->currentRow(), 1);
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Code nature incorrecte !");
    EXPECT_TRUE(s.isVisible());
    taper(1, " ");
    EXPECT_EQ(s.LabelTotal->text().toStdString(), "500,00");
    EXPECT_NE(s.DBGridLignes->item(1, 0)->background().color(), QColor(Qt::white));
    // The header: a car with no amount.
    s.ComboAvantage->setCurrentIndex(s.ComboAvantage->findData("V"));
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Montant à 0 sur la zone suivante : Avantages en nature");
    s.EditAvantage->setText("100");
    // A manual line on 01/01/2025.
    QTest::mouseClick(s.BitBtnAjouter, Qt::LeftButton);
    ASSERT_EQ(s.DBGridLignes->rowCount(), 3);
    EXPECT_EQ(s.DBGridLignes->currentColumn(), 0);
    s.DBGridLignes->item(2, 0)->setText("01/01/2025");
    s.DBGridLignes->item(2, 1)->setText("Manuelle");
    s.DBGridLignes->item(2, 2)->setText("12,50");
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Date supérieure à la période fin !");
    s.DBGridLignes->item(2, 0)->setText("31/12/2024");
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
  });
  s.ShowModal();
  EXPECT_EQ(LignesRequete("SELECT LE_CODE, DAS2_D_NAT, DAS2_D_LIB, DAS2_D_MT FROM DAS2_DETAIL ORDER BY DAS2_D_DATE, LE_CODE", "DB_D_REVISION"),
            (V{"20|H|Paiement 2|500", "30| |Paiement 3|-100", "0|H|Manuelle|12,5"}));
  EXPECT_EQ(LignesRequete("SELECT DAS2_AN_NAT, DAS2_AN_MT FROM DAS2", "DB_D_REVISION"), V{"V|100"});
}

// The nature column's list: its nine entries; a choice in the list writes the entry's first character at once, and
// "     - Aucune " puts a linked line on red, out of the total, kept with no nature; a letter typed over a nature
// replaces it; a letter that is no nature is refused when the line is left, and a choice in the list mends it; F7
// and "+" in the open editor.
TEST_P(FenetresDas2, NatureParLaListe) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  TDas2 d;
  d.Ouvrir();
  TFormAsDas2Saisie s(d);
  s.DatePerDeb = d.Perdeb();
  s.DatePerFin = d.Perfin();
  s.TierCode = 2;
  test::QuandModal([&](QWidget*) {
    // The open editor (those closed before wait for their deletion, hidden).
    const auto editeur = [&s]() -> QComboBox* {
      for (QComboBox* c : s.DBGridLignes->viewport()->findChildren<QComboBox*>("ComboNature"))
        if (c->isVisible()) return c;
      return nullptr;
    };
    const auto liste = [&s, &editeur](int Ligne) {
      s.DBGridLignes->setCurrentCell(Ligne, 3);
      QTest::keyClick(s.DBGridLignes, Qt::Key_F2);
      return editeur();
    };
    // The list opened by its key, an entry reached with the arrows and taken with Enter.
    const auto choisir = [&liste](int Ligne, int Bas) {
      QComboBox* c = liste(Ligne);
      ASSERT_NE(c, nullptr);
      QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
      ASSERT_TRUE(c->view()->isVisible());
      c->view()->setCurrentIndex(c->model()->index(0, 0));
      for (int i = 0; i < Bas; ++i) QTest::keyClick(c->view(), Qt::Key_Down);
      QTest::keyClick(c->view(), Qt::Key_Return);
      QApplication::processEvents();
    };
    const auto taper = [&s, &editeur](int Ligne, const char* Lettre) {
      s.DBGridLignes->setCurrentCell(Ligne, 3);
      QTest::keyClicks(s.DBGridLignes, Lettre);
      QComboBox* c = editeur();
      ASSERT_NE(c, nullptr);
      QTest::keyClick(c->lineEdit(), Qt::Key_Return);
      QApplication::processEvents();
    };
    QComboBox* c = liste(0);
    ASSERT_NE(c, nullptr);
    V entrees;
    for (int i = 0; i < c->count(); ++i) entrees.push_back(c->itemText(i).toStdString());
    EXPECT_EQ(entrees, (V{"     - Aucune ", "H  - Honoraires", "C  - Commissions", "O  - Courtages", "R  - Ristournes", "J   - Jetons de présence",
                          "D  - Droits d'auteur", "I    - Droits d'inventeur", "A   - Autres rémunérations "}));
    EXPECT_EQ(c->currentText().toStdString(), "H");
    QTest::keyClick(c->lineEdit(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(editeur(), nullptr);

    choisir(0, 2);
    EXPECT_EQ(Cellule(s.DBGridLignes, 0, 3), "C");
    choisir(1, 0);
    EXPECT_EQ(Cellule(s.DBGridLignes, 1, 3), " ");
    EXPECT_EQ(s.LabelTotal->text().toStdString(), "500,00");
    const QColor rouge = s.DBGridLignes->item(1, 0)->background().color();
    EXPECT_TRUE(rouge.red() > rouge.green() && rouge.red() > rouge.blue()) << rouge.name().toStdString();

    taper(0, "o");
    EXPECT_EQ(Cellule(s.DBGridLignes, 0, 3), "O");
    taper(0, "x");
    EXPECT_EQ(Cellule(s.DBGridLignes, 0, 3), "X");
    Reponses->Messages.clear();
    s.DBGridLignes->setCurrentCell(1, 3);
    EXPECT_EQ(Messages(*Reponses), V{"Code nature incorrecte !"});
    EXPECT_EQ(s.DBGridLignes->currentRow(), 0);
    choisir(0, 7);
    EXPECT_EQ(Cellule(s.DBGridLignes, 0, 3), "I");
    Reponses->Messages.clear();
    s.DBGridLignes->setCurrentCell(1, 3);
    EXPECT_TRUE(Reponses->Messages.empty());
    EXPECT_EQ(s.LabelTotal->text().toStdString(), "500,00");

    // In the open editor F7 recalls the last posted nature, "+" writes it and adds a manual line.
    s.DBGridLignes->setCurrentCell(1, 3);
    QTest::keyClicks(s.DBGridLignes, "o");
    QComboBox* ouvert = editeur();
    ASSERT_NE(ouvert, nullptr);
    QTest::keyClick(ouvert->lineEdit(), Qt::Key_F7);
    EXPECT_EQ(ouvert->currentText().toStdString(), "I");
    QTest::keyClick(ouvert->lineEdit(), Qt::Key_Plus);
    QApplication::processEvents();
    EXPECT_EQ(Cellule(s.DBGridLignes, 1, 3), "I");
    ASSERT_EQ(s.DBGridLignes->rowCount(), 3);
    EXPECT_EQ(s.DBGridLignes->currentRow(), 2);
    s.DBGridLignes->item(2, 0)->setText("31/12/2024");
    s.DBGridLignes->item(2, 2)->setText("10");
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
  });
  s.ShowModal();
  EXPECT_EQ(Detail(), (V{"2|0|H", "2|20|I", "2|30|I"}));
}

// From the declared year 2025, a person of another member state with a line of author's rights cannot leave
// without a birth date; in France a typed date is reset. In 2024 the group is hidden.
TEST_P(FenetresDas2, DateDeNaissance) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  Rev("UPDATE DAS2_DETAIL SET DAS2_D_NAT = \"D\"");
  TDas2 d;
  d.Ouvrir();
  const auto ouvrir = [&d](const std::function<void(TFormAsDas2Saisie&)>& Action) {
    TFormAsDas2Saisie s(d);
    s.DatePerDeb = d.Perdeb();
    s.DatePerFin = d.Perfin();
    s.TierCode = 2;
    test::QuandModal([&](QWidget*) { Action(s); });
    s.ShowModal();
  };
  ouvrir([](TFormAsDas2Saisie& s) {
    EXPECT_FALSE(s.GroupBoxDateNaissance->isVisible());
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
  });
  Rev("DELETE FROM DAS2_PARAM");
  Rev("INSERT INTO DAS2_PARAM (DAS2_PARAM_TYP) VALUES (1)");
  Compta("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS) VALUES (9, \"BQ\", 2025, 1)");
  d.Ouvrir();
  Rev("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_MT) VALUES "
      "(2, \"\", 0, 0, \"D\", DATESERIAL(2025, 2, 1), 50)");
  ASSERT_EQ(d.AnneeDeclaree(), 2025);
  ouvrir([this](TFormAsDas2Saisie& s) {
    EXPECT_TRUE(s.GroupBoxDateNaissance->isVisible());
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Attention ! Le champ Date de naissance n'est pas complété, veuillez le renseigner pour fermer.");
    EXPECT_TRUE(s.isVisible());
    s.MaskEditDateNaissance->setText("31/02/1970");
    emit s.MaskEditDateNaissance->editingFinished();
    EXPECT_EQ(Reponses->Messages.back(), "Date incorrecte !");
    s.MaskEditDateNaissance->setText("02/03/1970");
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
  });
  EXPECT_EQ(LignesRequete("SELECT DAS2_DATE_NAI FROM DAS2", "DB_D_REVISION").at(0).substr(0, 10), "02/03/1970");
  Compta("UPDATE TIERS SET TIER_PAYS = \"FR\" WHERE TIER_CODE = 2");
  ouvrir([this](TFormAsDas2Saisie& s) {
    EXPECT_EQ(s.MaskEditDateNaissance->text().toStdString(), "02/03/1970");
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back().rfind("La date de naissance n’est pas requise", 0), 0u);
    EXPECT_FALSE(s.isVisible());
  });
  const std::string nai = LignesRequete("SELECT DAS2_DATE_NAI FROM DAS2", "DB_D_REVISION").at(0);
  EXPECT_EQ(nai.substr(0, 10), "30/12/1899");
}

// The generation window: a date that is not one; errors listed and the row already there kept; the question
// quoting the sending date, No keeping the row; Yes twice leaving one row; the support copy on Ctrl and the
// support key, the log untouched.
TEST_P(FenetresDas2, GenerationEDI) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(1);
  TDas2 d;
  d.Ouvrir();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO EDIDAS2 (CAB_CODE, DOS_CODE, EDIDAS2_VAL, EDIDAS2_GEN, EDIDAS2_MEMO) VALUES ('" +
                                         CodeCabinetEnCours() + "', '" + CodeDossierEnCours() + "', DATESERIAL(2025, 1, 10), DATESERIAL(2025, 1, 15), 'ancien')");
  const auto memo = [] { return LignesRequete("SELECT EDIDAS2_MEMO FROM EDIDAS2", "DB_C_COMPTA"); };
  V erreurs;
  TFormIntErreurs::DefinirFenetre([&erreurs](TFormIntErreurs& f) {
    erreurs.assign(f.Liste().Lignes().begin(), f.Liste().Lignes().end());
    EXPECT_EQ(f.Caption, "Erreurs constatées lors de la génération du fichier ");
    // Printed under the title without its trailing blank.
    EXPECT_EQ(f.TitreImpression, "Erreurs constatées lors de la génération du fichier");
    return static_cast<int>(mrOk);
  });
  DataModuleBDDCommun().EnregDossier().DOS_ASSOCIE = "Jean Dupont";
  DataModuleBDDCommun().EnregCabinet().CAB_TEL = "01.02.03.04.05";
  TFormAsDas2EDI f(d);
  test::QuandModal([&](QWidget*) {
    EXPECT_EQ(f.EditNom->text().toStdString(), "Jean Dupont");
    // The technical sheet's public preview.
    auto shell = std::make_shared<TShellNote>();
    KELShell::Definir(shell);
    const std::string adresse = ParametrageCommun().AdrSrvDonnees;
    ParametrageCommun().AdrSrvDonnees = "https://plateforme.test/comptabilite/";
    emit f.LabelAccesFicheTechnique->linkActivated("fiche");
    ParametrageCommun().AdrSrvDonnees = adresse;
    KELShell::Definir(nullptr);
    EXPECT_EQ(shell->Documents, V{"https://plateforme.test/cnx/api/v1/ged/documents/public/LEDGORA_ENVOI%20EDI%20PART%20DAS2.PDF/apercu"});
    EXPECT_EQ(f.MaskEditTel->text().toStdString(), "0102030405");
    f.MaskEditDatDec->setText("31/02/2025");
    Reponses->Messages.clear();
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(Messages(*Reponses), V{"La date de déclaration est incorrecte !"});
    f.MaskEditDatDec->setText("03/02/2025");
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "La DAS2 a déjà été généré en EDI le 15/01/2025 ! Voulez-vous le remplacer ?");
    EXPECT_TRUE(erreurs.empty());
    // Yes: the company's 13-character SIRET is listed and the old row stays.
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(erreurs, V{"Tiers: Sarl Treize Siret incorrect ou non renseigné ! ligne AF"});
    EXPECT_FALSE(f.DeclEnregistree);
    EXPECT_EQ(memo(), V{"ancien"});
    Compta("UPDATE TIERS SET TIER_NIC = \"00019\" WHERE TIER_CODE = 1");
    erreurs.clear();
    for (int fois = 0; fois < 2; ++fois) {
      QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
      EXPECT_TRUE(f.DeclEnregistree);
      EXPECT_EQ(Reponses->Messages.back(), "Votre déclaration EDI-DAS2 a bien été enregistrée !");
    }
    EXPECT_EQ(Reponses->Messages.at(Reponses->Messages.size() - 2),
              "La validation de la DAS2 a déjà été effectuée ! Voulez-vous la remplacer ?");
    EXPECT_TRUE(erreurs.empty());
    const V enregistre = memo();
    ASSERT_EQ(enregistre.size(), 1u);
    EXPECT_EQ(enregistre[0].substr(0, 24), "123456789000000000000010");
    // The support copy.
    QTest::keyClick(&f, static_cast<Qt::Key>(Qt::Key_F1 + (ToucheSupport() - 112)), Qt::ControlModifier);
    EXPECT_TRUE(f.ActivationGenerationfichier);
    QTest::mouseClick(f.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(memo(), enregistre);
    const std::string chemin = RepDossierCompta() + "/" + RepertoireDossierEnCours() + "-SRN";
    std::ifstream fichier(chemin, std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(fichier)), std::istreambuf_iterator<char>());
    EXPECT_EQ(octets.substr(0, 24), "123456789000000000000010");
    EXPECT_EQ(octets.substr(octets.size() - 4), "\r\n\r\n");
    std::filesystem::remove(chemin);
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  f.ShowModal();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM EDIDAS2");
}

// The PDF pages of a report, each one's text.
V PagesRapport(TQuickRep& Rapport) {
  const std::string pdf = (std::filesystem::temp_directory_path() / ("edas2" + std::to_string(getpid()) + ".pdf")).string();
  ExporterQuickRepPDF(Rapport, pdf);
  V pages = test::PagesPDF(pdf);
  std::filesystem::remove(pdf);
  return pages;
}

// The recaps: every beneficiary with its total on the recap; on the recap by nature only the lines saved with a
// nature, a page per beneficiary, the dossier card and the firm-wide card of one code apart, "T" labelled; the
// integrable edition prepares it without a window.
TEST_P(FenetresDas2, Recapitulations) {
  ASSERT_TRUE(Ouvert());
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM TIERS WHERE TIER_CODE = 1");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (1, \"F0001\", \"Cabinet commun\")");
  Beneficiaire(1);
  Beneficiaire(2);
  Rev("INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_AN_MT, DAS2_IND_NAT, DAS2_RET_NAT) VALUES (1, \"C\", \"T\", 30, \"Z\", \"Z\")");
  const char* const insertion = "INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_LIB, DAS2_D_MT) VALUES ";
  Rev(std::string(insertion) + "(1, \"C\", 0, 0, \"H\", DATESERIAL(2024, 1, 5), \"Conseil commun\", 700)");
  Rev(std::string(insertion) + "(2, \"\", 0, 0, \"C\", DATESERIAL(2024, 2, 5), \"Commission\", 80)");
  Rev(std::string(insertion) + "(2, \"\", 0, 0, \" \", DATESERIAL(2024, 3, 5), \"Sans nature\", 9)");
  TDas2 d;
  d.Ouvrir();
  const std::vector<TBeneficiaireDas2> liste = d.Beneficiaires();
  ASSERT_EQ(liste.size(), 3u);
  TFormEditionAsDas2Recap recap;
  recap.DatePerDeb = d.Perdeb();
  recap.DatePerFin = d.Perfin();
  ASSERT_TRUE(recap.Charger(liste));
  V pages = PagesRapport(recap.Rapport());
  ASSERT_EQ(pages.size(), 1u);
  const auto texte = [](TQuickRep& R) {
    std::string t;
    for (const std::string& p : PagesRapport(R)) t += p;
    return t;
  };
  DatePiedSelonReglage(recap.Rapport(), texte);
  for (const char* t : {"Récapitulation des honoraires (DAS2)", "Pour la période du 01/01/2024 au 31/12/2024", "Sarl Treize", "3 000,40",
                        "Cabinet commun", "730,00", "Martin", "480,00", "Total", "4 210,40"})
    EXPECT_NE(pages[0].find(t), std::string::npos) << t << "\n" << pages[0];

  TFormEditionAsDas2RecapDetail detail;
  detail.DatePerDeb = d.Perdeb();
  detail.DatePerFin = d.Perfin();
  ASSERT_TRUE(detail.Charger(liste));
  ASSERT_EQ(detail.Lignes().size(), 2u);
  pages = PagesRapport(detail.Rapport());
  ASSERT_EQ(pages.size(), 2u);
  DatePiedSelonReglage(detail.Rapport(), texte);
  EXPECT_NE(pages[0].find("Cabinet commun"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Conseil commun"), std::string::npos) << pages[0];
  EXPECT_NE(pages[0].find("Avantage en nature - Outils NTIC"), std::string::npos) << pages[0];
  EXPECT_EQ(pages[0].find("Sarl Treize"), std::string::npos) << pages[0];
  EXPECT_NE(pages[1].find("Commission"), std::string::npos) << pages[1];
  EXPECT_NE(pages[1].find("Commissions"), std::string::npos) << pages[1];
  EXPECT_EQ(pages[1].find("Sans nature"), std::string::npos) << pages[1];
  // One beneficiary: its code and origin only.
  ASSERT_TRUE(detail.Charger(liste, 1, "C"));
  ASSERT_EQ(detail.Lignes().size(), 1u);
  EXPECT_EQ(detail.Lignes()[0].Lib, "Conseil commun");
  EXPECT_FALSE(detail.Charger(liste, 1, ""));

  EnregistrerEditionsDas2();
  std::unique_ptr<TIntegrationQR> e = CreerClasseIntegrationQR("TIQRAsDas2Detail");
  ASSERT_NE(e, nullptr);
  e->Preparer();
  e->Executer();
  EXPECT_EQ(e->NbPagesEdition(), 2);
  e->Liberer();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM TIERS WHERE TIER_CODE = 1");
}

// With every card a beneficiary already, "&Ajouter..." opens the third party card to add one; a card made there on
// account 6226 (not offered in a dossier without receipts-and-expenses books) becomes a beneficiary, its treasury
// line found.
TEST_P(FenetresDas2, AjoutParLaFicheTiers) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(1);
  Beneficiaire(2);
  Compta("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL, CPT_CATEG) VALUES (\"62260000\", \"Honoraires\", FALSE, \"G\")");
  Ecriture(4, 7, "62260000", 50, 0);
  test::QuandModalDe<TFormAsDas2>([&](TFormAsDas2& f) {
    ASSERT_TRUE(f.Das2().Candidats().empty());
    bool fiche = false;
    test::QuandModalDe<TFormTiers>([&](TFormTiers& t) {
      fiche = true;
      Compta("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (3, \"62260000\", \"Expert\")");
      t.ListeDernierAjout.push_back(3);
      t.reject();
    });
    QTest::mouseClick(f.BitBtnAjouter, Qt::LeftButton);
    EXPECT_TRUE(fiche);
    ASSERT_EQ(f.DBGridDas2->rowCount(), 3);
    EXPECT_EQ(Cellule(f.DBGridDas2, 2, 1), "Expert");
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsDas2().AfficherFeuille();
  EXPECT_EQ(Detail(), (V{"1|10|H", "2|20|H", "2|30|H", "3|40|H"}));
}

// A layout page of the form: a page-background band with fields on the given merge keys of DAS2_CERFA's text.
void EcrirePageCerfa(const std::string& Fichier, const std::vector<std::string>& Cles) {
  std::filesystem::create_directories(std::filesystem::path(Fichier).parent_path());
  TListeBandes bandes;
  auto* fond = new TCBande;
  fond->SetTypeBande(tbFDP);
  fond->SetBounds({20, 20, 768, 1098});
  bandes.Ajoute(fond, false);
  int32_t y = 60;
  for (const std::string& c : Cles) {
    auto* r = new TCRubrique;
    r->SetCode("DAS2_TXT;" + c);
    r->TypeChamp = ktcAlphaNum;
    r->SetBounds({60, y, 400, y + 20});
    fond->ComposantsEnfants().Ajoute(r);
    y += 40;
  }
  EnregistrerFeuilleVRE(Fichier, TEnregHeader::Nouveau(), bandes, {});
  bandes.DetruireComposants();
}

// "Cerfa DAS2...": without layouts the message names the next year's folder; with the next year's layouts and four
// beneficiaries above the threshold, the two summary pages and one continuation page, whose "#1" field reads the
// fourth beneficiary's name and whose "#2" field is removed.
TEST_P(FenetresDas2, ApercuDuCerfa) {
  ASSERT_TRUE(Ouvert());
  const std::string ancien = ParametrageCommun().RepEtat;
  const std::string rep = (std::filesystem::temp_directory_path() / ("das2_etats_" + std::to_string(getpid()))).string();
  std::filesystem::remove_all(rep);
  ParametrageCommun().RepEtat = rep;
  for (int c = 1; c <= 4; ++c) {
    if (c > 2) Compta(Format("INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (%d, \"F000%d\", \"Tiers %d\")", c, c, c));
    Beneficiaire(c);
    Rev(Format("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_MT) VALUES "
               "(%d, \"\", 0, 0, \"H\", DATESERIAL(2024, 6, 1), 3000)", c));
  }
  TDas2 d;
  d.Ouvrir();
  {
    TApercuCerfaDAS2 apercu;
    bool montre = false;
    apercu.MontrerApercu = [&montre](TPrevisualisation&) { montre = true; };
    EXPECT_FALSE(apercu.Executer(d));
    EXPECT_FALSE(montre);
    EXPECT_EQ(Reponses->Messages.back(), "Les modèles de CERFA DAS2T_P1.vre et DAS2T_P2 n'existent pas dans le répertoire\r\n" + rep + "/2025/");
  }
  EcrirePageCerfa(rep + "/2025/DAS2T_P1.vre", {"D2_DEP_RS"});
  EcrirePageCerfa(rep + "/2025/DAS2T_P2.vre", {"#1_D2_RS", "#3_D2_RS"});
  EcrirePageCerfa(rep + "/2025/DAS2I_P1.vre", {"#1_D2_RS", "#2_D2_RS"});
  TApercuCerfaDAS2 apercu;
  V noms, cles;
  std::string quatrieme;
  apercu.MontrerApercu = [&](TPrevisualisation& P) {
    noms = P.NomEtats();
    ASSERT_TRUE(P.ChargerLesEtats());
    ASSERT_EQ(P.Moniteur().ListeImpressionVRE().Count(), 3);
    for (int e = 1; e <= 2; ++e) {
      TImpressionVRE& doc = *P.Moniteur().ListeImpressionVRE().Elements(e).IVRE;
      doc.Executer();
      TListeComposants& composants = doc.Composants();
      for (int c = 1; c <= composants.NbComposants(); ++c)
        if (auto* r = dynamic_cast<TCRubrique*>(composants.LComposant(c))) {
          cles.push_back(Format("%d:", e) + r->CleDeFusion());
          if (r->CleDeFusion() == "4_D2_RS") quatrieme = r->EnChaine();
        }
    }
  };
  EXPECT_TRUE(apercu.Executer(d));
  EXPECT_EQ(apercu.NbBeneficiaires(), 4);
  EXPECT_EQ(noms, (V{"DAS 2-T (P1)", "DAS 2-T (P2)", "DAS 2-I (P1)"}));
  EXPECT_EQ(cles, (V{"1:1_D2_RS", "1:3_D2_RS", "2:4_D2_RS"}));
  EXPECT_EQ(quatrieme, "Tiers 4");
  ParametrageCommun().RepEtat = ancien;
  std::filesystem::remove_all(rep);
}

// The "+" key adds a manual line; F7 recalls the last posted line's amount; F12's calculator writes its result
// rounded, Escape leaves the amount; an empty date stops the closing.
TEST_P(FenetresDas2, PlusRappelEtCalculatrice) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  TDas2 d;
  d.Ouvrir();
  TFormAsDas2Saisie s(d);
  s.DatePerDeb = d.Perdeb();
  s.DatePerFin = d.Perfin();
  s.TierCode = 2;
  test::QuandModal([&](QWidget*) {
    QTest::keyClick(s.DBGridLignes, Qt::Key_Plus);
    ASSERT_EQ(s.DBGridLignes->rowCount(), 3);
    EXPECT_EQ(s.DBGridLignes->currentRow(), 2);
    EXPECT_EQ(s.DBGridLignes->currentColumn(), 0);
    s.DBGridLignes->setCurrentCell(2, 2);
    QTest::keyClick(s.DBGridLignes, Qt::Key_F7);
    EXPECT_EQ(Cellule(s.DBGridLignes, 2, 2), "-100,00");
    QTest::keyClick(s.DBGridLignes, Qt::Key_F12);
    ASSERT_TRUE(s.EditCalculatrice->isVisible());
    QTest::keyClicks(s.EditCalculatrice, "100+25,555");
    QTest::keyClick(s.EditCalculatrice, Qt::Key_Return);
    EXPECT_FALSE(s.EditCalculatrice->isVisible());
    EXPECT_EQ(Cellule(s.DBGridLignes, 2, 2), "125,56");
    QTest::keyClick(s.DBGridLignes, Qt::Key_F12);
    QTest::keyClicks(s.EditCalculatrice, "9");
    QTest::keyClick(s.EditCalculatrice, Qt::Key_Escape);
    EXPECT_EQ(Cellule(s.DBGridLignes, 2, 2), "125,56");
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Date inférieure à la période début !");
    EXPECT_EQ(s.DBGridLignes->currentColumn(), 0);
    s.DBGridLignes->item(2, 0)->setText("31/12/2024");
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
  });
  s.ShowModal();
  EXPECT_EQ(LignesRequete("SELECT DAS2_D_MT FROM DAS2_DETAIL WHERE LE_CODE = 0", "DB_D_REVISION"), V{"125,56"});
}

// "+" adds a line from a header field and from the amount being typed (the amount written first); Enter posts the
// line at once, with its checks; No to the removal's question gives up the line just added; F7 in a cell being
// typed recalls the last posted value.
TEST_P(FenetresDas2, PlusEntreeEtAbandon) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  TDas2 d;
  d.Ouvrir();
  TFormAsDas2Saisie s(d);
  s.DatePerDeb = d.Perdeb();
  s.DatePerFin = d.Perfin();
  s.TierCode = 2;
  test::QuandModal([&](QWidget*) {
    QTableWidget* g = s.DBGridLignes;
    ASSERT_TRUE(test::DonnerFocus(s.EditAvantage));
    QTest::keyClick(s.EditAvantage, Qt::Key_Plus);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(s.EditAvantage->text().toStdString(), "");
    EXPECT_EQ(g->currentRow(), 2);
    g->item(2, 0)->setText("15/06/2024");
    ASSERT_TRUE(test::DonnerFocus(g));
    Reponses->Messages.clear();
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(Messages(*Reponses), V{"Montant non renseigné !"});
    g->setCurrentCell(2, 2);
    QTest::keyClick(g, Qt::Key_F2);
    QLineEdit* montant = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) montant = e;
    ASSERT_NE(montant, nullptr);
    QTest::keyClicks(montant, "42");
    QTest::keyClick(montant, Qt::Key_Plus);
    QApplication::processEvents();
    EXPECT_EQ(Cellule(g, 2, 2), "42,00");
    ASSERT_EQ(g->rowCount(), 4);
    EXPECT_EQ(g->currentRow(), 3);
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(s.BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir supprimer ces informations ?");
    EXPECT_EQ(g->rowCount(), 3);
    // F7 in the amount being typed: the amount of the last line posted (42).
    ASSERT_TRUE(test::DonnerFocus(g));
    g->setCurrentCell(2, 2);
    QTest::keyClick(g, Qt::Key_F2);
    QLineEdit* saisi = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
      if (e->isVisible()) saisi = e;
    ASSERT_NE(saisi, nullptr);
    saisi->selectAll();
    QTest::keyClicks(saisi, "7");
    QTest::keyClick(saisi, Qt::Key_F7);
    QTest::keyClick(saisi, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Cellule(g, 2, 2), "42,00");
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
    if (s.isVisible()) s.QDialog::done(mrCancel);
  });
  s.ShowModal();
  EXPECT_EQ(LignesRequete("SELECT DAS2_D_MT FROM DAS2_DETAIL WHERE LE_CODE = 0", "DB_D_REVISION"), V{"42"});
}

// A line is posted after the header's checks too: with "Voiture" and no amount, leaving a changed line is refused,
// the line stays current and the header's amount gets the focus; once the amount is typed the line is left.
TEST_P(FenetresDas2, LignePosteeApresLEntete) {
  ASSERT_TRUE(Ouvert());
  Rev("INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_IND_NAT, DAS2_RET_NAT) VALUES (2, \"\", \"V\", \"Z\", \"Z\")");
  TDas2 d;
  d.Ouvrir();
  TFormAsDas2Saisie s(d);
  s.DatePerDeb = d.Perdeb();
  s.DatePerFin = d.Perfin();
  s.TierCode = 2;
  test::QuandModal([&](QWidget*) {
    QTableWidget* g = s.DBGridLignes;
    ASSERT_EQ(g->rowCount(), 2);
    ASSERT_TRUE(test::DonnerFocus(g));
    g->setCurrentCell(0, 3);
    QTest::keyClicks(g, "c");
    QComboBox* nature = nullptr;
    for (QComboBox* c : g->viewport()->findChildren<QComboBox*>("ComboNature"))
      if (c->isVisible()) nature = c;
    ASSERT_NE(nature, nullptr);
    QTest::keyClick(nature->lineEdit(), Qt::Key_Tab);
    QApplication::processEvents();
    Reponses->Messages.clear();
    g->setCurrentCell(1, 3);
    EXPECT_EQ(Messages(*Reponses), V{"Montant à 0 sur la zone suivante : Avantages en nature"});
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_TRUE(s.EditAvantage->hasFocus());
    s.EditAvantage->setText("100");
    Reponses->Messages.clear();
    g->setCurrentCell(1, 3);
    EXPECT_TRUE(Reponses->Messages.empty());
    EXPECT_EQ(g->currentRow(), 1);
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
    if (s.isVisible()) s.QDialog::done(mrCancel);
  });
  s.ShowModal();
  EXPECT_EQ(Detail(), (V{"2|20|C", "2|30|H"}));
}

// A manual line's amount typed in the grid: "1500,50" and the keypad's "1500.50" both store 1 500,50 and show as
// the amount; a text that is no amount is refused with its message and the line keeps the amount it had.
TEST_P(FenetresDas2, MontantTapeDansLaGrille) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  const struct {
    const char* Tape;
    const char* Stocke;
    bool Refuse;
  } cas[] = {{"1500,50", "1500,5", false}, {"1500.50", "1500,5", false}, {"12a", "12,5", true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Tape);
    Rev("DELETE FROM DAS2_DETAIL");
    Rev("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT, DAS2_D_DATE, DAS2_D_LIB, DAS2_D_MT) VALUES "
        "(2, \"\", 0, 0, \"H\", DATESERIAL(2024, 8, 1), \"Manuelle\", 12.5)");
    TDas2 d;
    d.Ouvrir();
    TFormAsDas2Saisie s(d);
    s.DatePerDeb = d.Perdeb();
    s.DatePerFin = d.Perfin();
    s.TierCode = 2;
    Reponses->Messages.clear();
    test::QuandModal([&](QWidget*) {
      int ligne = -1;
      for (int r = 0; r < s.DBGridLignes->rowCount(); ++r)
        if (Cellule(s.DBGridLignes, r, 1) == "Manuelle") ligne = r;
      ASSERT_GE(ligne, 0);
      s.DBGridLignes->setCurrentCell(ligne, 2);
      QTest::keyClick(s.DBGridLignes, Qt::Key_F2);
      const QList<QLineEdit*> editeurs = s.DBGridLignes->viewport()->findChildren<QLineEdit*>();
      ASSERT_FALSE(editeurs.isEmpty());
      editeurs.back()->selectAll();
      QTest::keyClicks(editeurs.back(), c.Tape);
      QTest::keyClick(editeurs.back(), Qt::Key_Return);
      QApplication::processEvents();
      EXPECT_EQ(Messages(*Reponses), c.Refuse ? V{"Attention: montant incorrect !"} : V{});
      // Shown as an amount once typed.
      EXPECT_EQ(Cellule(s.DBGridLignes, ligne, 2), c.Refuse ? "12,50" : "1 500,50");
      QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
      EXPECT_FALSE(s.isVisible());
      if (s.isVisible()) s.QDialog::done(mrCancel);
    });
    s.ShowModal();
    EXPECT_EQ(LignesRequete("SELECT DAS2_D_MT FROM DAS2_DETAIL WHERE LE_CODE = 0", "DB_D_REVISION"), V{c.Stocke});
  }
}

// The entry form's "Editions" saves the lines first, then previews the recap by nature; "&Tiers..." opens the
// current beneficiary's card in the firm-wide file for a firm-wide card.
TEST_P(FenetresDas2, EditionsEtFicheDuBeneficiaire) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM TIERS WHERE TIER_CODE = 5");
  KELBdd::ExecuterSQL("DB_C_COMPTA", "INSERT INTO TIERS (TIER_CODE, CPT_CODE, TIER_RS) VALUES (5, \"F0005\", \"Commun\")");
  Rev("INSERT INTO DAS2 (TIER_CODE, TIER_COM, DAS2_AN_NAT, DAS2_IND_NAT, DAS2_RET_NAT) VALUES (5, \"C\", \"Z\", \"Z\", \"Z\")");
  TDas2 d;
  d.Ouvrir();
  {
    TFormAsDas2Saisie s(d);
    s.DatePerDeb = d.Perdeb();
    s.DatePerFin = d.Perfin();
    s.TierCode = 2;
    std::string apercu;
    int datees = -1;
    test::QuandModal([&](QWidget*) {
      test::QuandModal([&](QWidget* w) {
        apercu = dynamic_cast<TFormPrevisuGen*>(w) != nullptr ? "aperçu" : w->metaObject()->className();
        datees = KELBdd::CompterNbEnregRequete("DB_D_REVISION", "SELECT TIER_CODE FROM DAS2_DETAIL WHERE DAS2_D_DATE IS NOT NULL");
        w->close();
      });
      QTest::mouseClick(s.BitBtnEditions, Qt::LeftButton);
      QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    });
    s.ShowModal();
    EXPECT_EQ(apercu, "aperçu");
    EXPECT_EQ(datees, 2);
  }
  test::QuandModalDe<TFormAsDas2>([&](TFormAsDas2& f) {
    ASSERT_EQ(f.DBGridDas2->rowCount(), 2);
    f.DBGridDas2->selectRow(1);
    ASSERT_EQ(f.Courant()->TierCom, "C");
    std::string carte;
    test::QuandModalDe<TFormTiers>([&carte](TFormTiers& t) {
      carte = Format("%d %d", t.TableTIERS().FieldByName("TIER_CODE").AsInteger(), static_cast<int>(t.AccesTiers()));
      t.reject();
    });
    QTest::mouseClick(f.BitBtnTiers, Qt::LeftButton);
    EXPECT_EQ(carte, Format("5 %d", static_cast<int>(tatCommun)));
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsDas2().AfficherFeuille();
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM TIERS WHERE TIER_CODE = 5");
}

// A company's own web access: the assistant's "&Gen.EDI..." is disabled; the generation window's correspondent is
// read only and its message says the sending cannot be made here.
TEST_P(FenetresDas2, AccesEntreprise) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(1);
  Compta("UPDATE TIERS SET TIER_NIC = \"00019\" WHERE TIER_CODE = 1");
  DataModuleBDDCommun().SetModeAccesClient(true);
  test::QuandModalDe<TFormAsDas2>([&](TFormAsDas2& f) {
    EXPECT_FALSE(f.BitBtnGenEDI->isEnabled());
    QTest::mouseClick(f.BitBtnFermer, Qt::LeftButton);
  });
  TFormAsDas2().AfficherFeuille();
  TDas2 d;
  d.Ouvrir();
  TFormAsDas2EDI e(d);
  test::QuandModal([&](QWidget*) {
    EXPECT_FALSE(e.GroupBoxCorrespondant->isEnabled());
    QTest::mouseClick(e.BitBtnOK, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back().rfind("Votre déclaration EDI-DAS2 a bien été enregistrée !\nL'envoi en EDI ne peux pas se faire sur ", 0), 0u)
        << Reponses->Messages.back();
    QTest::mouseClick(e.BitBtnFermer, Qt::LeftButton);
  });
  e.ShowModal();
  DataModuleBDDCommun().SetModeAccesClient(false);
  KELBdd::ExecuterSQL("DB_C_COMPTA", "DELETE FROM EDIDAS2");
}

// A line no longer in the ledger shows no date, label nor amount; looking at it checks nothing, and the save keeps
// its row.
TEST_P(FenetresDas2, LigneDisparueGardee) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  TDas2 d;
  d.Ouvrir();
  Rev("INSERT INTO DAS2_DETAIL (TIER_CODE, TIER_COM, LE_CODE, HLE_CODE, DAS2_D_NAT) VALUES (2, \"\", 99, 0, \"H\")");
  TFormAsDas2Saisie s(d);
  s.DatePerDeb = d.Perdeb();
  s.DatePerFin = d.Perfin();
  s.TierCode = 2;
  test::QuandModal([&](QWidget*) {
    ASSERT_EQ(s.DBGridLignes->rowCount(), 3);
    EXPECT_EQ(Cellule(s.DBGridLignes, 0, 0) + "|" + Cellule(s.DBGridLignes, 0, 1) + "|" + Cellule(s.DBGridLignes, 0, 2), "||");
    EXPECT_EQ(s.LabelTotal->text().toStdString(), "400,00");
    Reponses->Messages.clear();
    s.DBGridLignes->setCurrentCell(0, 3);
    s.DBGridLignes->setCurrentCell(2, 3);
    EXPECT_TRUE(Reponses->Messages.empty());
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
  });
  s.ShowModal();
  EXPECT_EQ(Detail(), (V{"2|20|H", "2|30|H", "2|99|H"}));
}

// The entry form's legend names each row colour with its hint; the label column follows the form's width; a manual
// line's date is typed in a dd/mm/yyyy mask, its figures alone giving 31/12/2024 and stored so.
TEST_P(FenetresDas2, LegendeLargeurEtDateMasquee) {
  ASSERT_TRUE(Ouvert());
  Beneficiaire(2);
  TDas2 d;
  d.Ouvrir();
  TFormAsDas2Saisie s(d);
  s.DatePerDeb = d.Perdeb();
  s.DatePerFin = d.Perfin();
  s.TierCode = 2;
  test::QuandModal([&](QWidget*) {
    V legende;
    for (const char* n : {"LabelLegendeN", "LabelLegendeHisto", "LabelLegendeManuelle", "LabelLegendeNonAffecte"}) {
      auto* l = s.findChild<QLabel*>(n);
      ASSERT_NE(l, nullptr) << n;
      legende.push_back(l->text().toStdString() + "|" + l->toolTip().toStdString());
    }
    EXPECT_EQ(legende, (V{"Ecritures N|Les écritures de N apparaissent sur un fond blanc", "N - x|Les écritures de N-1 apparaissent sur un fond bleu",
                          "Manuelle|Les lignes ajoutées manuellement apparaissent sur un fond vert",
                          "Non affect.|Les lignes sans nature apparaissent sur un fond rouge"}));
    s.resize(1200, 500);
    QApplication::processEvents();
    QTableWidget* g = s.DBGridLignes;
    EXPECT_EQ(g->columnWidth(1), std::max(40, g->width() - g->columnWidth(0) - g->columnWidth(2) - g->columnWidth(3) - 96));
    QTest::mouseClick(s.BitBtnAjouter, Qt::LeftButton);
    const int r = g->rowCount() - 1;
    EXPECT_EQ(g->currentRow(), r);
    EXPECT_EQ(g->currentColumn(), 0);
    g->editItem(g->item(r, 0));
    auto* date = g->viewport()->findChild<QLineEdit*>("EditDate");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->inputMask().toStdString(), "99/99/9999;_");
    date->home(false);
    QTest::keyClicks(date, "31122024");
    QTest::keyClick(date, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(Cellule(g, r, 0), "31/12/2024");
    g->item(r, 2)->setText("10");
    QTest::mouseClick(s.BitBtnFermer, Qt::LeftButton);
    EXPECT_FALSE(s.isVisible());
  });
  std::vector<std::string> attentes;
  {
    const test::TTextesAttenteNotes notes(attentes);
    s.ShowModal();
  }
  // The beneficiary's lines were loaded under the wait window.
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez / Traitement en cours..."});
  EXPECT_EQ(LignesRequete("SELECT DAS2_D_DATE, DAS2_D_MT FROM DAS2_DETAIL WHERE LE_CODE = 0", "DB_D_REVISION").size(), 1u);
}

KEL_INSTANCIER_MAGASINS(FenetresDas2);

}  // namespace
}  // namespace kel
