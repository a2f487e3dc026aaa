// The invoice selection window of a settlement offscreen: a receipt of 1 200,00 of a customer with two sales
// invoices (1 200,00 and 600,00). The invoice of the settlement's amount comes preselected; the space bar ticks
// the other and moves on; "Valider et lettrer" letters the settlement with the ticked invoice and transfers its
// VAT; "Délettrer" unletters the group after its question; entry mode gives the selection's amount and piece;
// an account without invoices says so. From the distribution window, "&Ecriture..." opens it with the rows'
// invoices ticked and the distribution takes the new rows.
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/engine/GenererEcritureLocale.h"
#include "foundation/Format.h"
#include "foundation/KELRegistre.h"
#include "foundation/FormatSettings.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/AttentesNotees.h"
#include "ui/qt/tests/OutilsQt.h"
#include "vat/qt/F_ParamTVA.h"
#include "vat/qt/F_TVAEcritureEncais.h"
#include "vat/qt/F_TVARepartEncais.h"
#include "vat/receipts/RepartitionTVAEncais.h"

namespace kel {
namespace {

class FenetreEcritureEncais : public TDossierOuvertTest {
protected:
  FenetreEcritureEncais() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    FSeparateur = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = ',';
    Sql("DELETE FROM TVA");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 20, \"445710\", \"08\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_COL) VALUES (\"706000\", "
        "\"Ventes\", \"G\", \"E\", \"TN\", \"A1\", FALSE)");
    for (const char* c : {"445710", "512000"})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"%s\", \"Compte\", \"G\", FALSE)", c));
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_COL, CPT_LETTRABLE) VALUES "
        "(\"C001\", \"Client Dupont\", \"C\", \"706000\", \"E\", FALSE, \"O\")");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"VT\", \"Ventes\", 2)");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"BQ\", \"Banque\", 3)");
    Rafraichir(Compta().TableCOMPTE());
    Rafraichir(Compta().TableTVA());
    Rafraichir(Compta().TableJOURNAL());
    CreerTableTVARepart();
    F1200 = Ecriture("VT", 5, "F1", {{"C001", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
    F600 = Ecriture("VT", 8, "F2", {{"C001", 600, 0}, {"706000", 0, 500}, {"445710", 0, 100}});
    Reglement = Ecriture("BQ", 20, "R1", {{"512000", 1200, 0}, {"C001", 0, 1200}});
  }
  ~FenetreEcritureEncais() override {
    FormatSettings().DecimalSeparator = FSeparateur;
    TFormTVAEcritureEncais::VoirEcriture = nullptr;
    TFormTVAEcritureEncais::SaisirContrepartie = nullptr;
    test::RetirerFenetresQt();
    LibererCreerFiches();
  }
  struct TLigne {
    const char* Compte;
    double Debit, Credit;
  };
  static int32_t Ecriture(const char* Journal, int Jour, const char* Piece, const std::vector<TLigne>& Lignes) {
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(2024, 2, 'E', Journal, false, Piece, "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
    for (const TLigne& l : Lignes)
      EXPECT_EQ(g._AjouterLigne(Jour, Piece, "", std::string("Facture ") + Piece, Currency::DepuisDouble(l.Debit),
                                Currency::DepuisDouble(l.Credit), l.Compte, std::string(l.Compte) == "706000" ? "TN" : "", 1.0,
                                0, 'R', Currency(), "", "", "", false, Currency(), "", ""),
                eeOk);
    EXPECT_EQ(g.Valider(false), eeOk);
    for (size_t i = 0; i < Lignes.size(); ++i)
      if (Lignes[i].Compte[0] == 'C' || Lignes[i].Compte[0] == 'F') return g.LLignes(static_cast<int32_t>(i)).LE_CODE;
    return -1;
  }
  static std::string Cellule(QTableWidget* Grille, int Ligne, int Colonne) {
    return Grille->item(Ligne, Colonne)->text().toStdString();
  }
  static std::string Lettre(int32_t LeCode) {
    const std::vector<std::string> l = Lignes(Format("SELECT LE_LET FROM LIGNE_ECRITURE WHERE LE_CODE = %d", LeCode));
    return l.empty() ? "?" : Trim(l[0]);
  }
  static std::vector<std::string> Rangs() {
    std::vector<std::string> r;
    for (const TLigneTVARepart& l : LireTableTVARepart()) r.push_back(l.CodeTVA + "|" + Format("%.2f", l.MtTTC.EnDouble()));
    return r;
  }
  bool Ouvrir(TFormTVAEcritureEncais& F, int32_t LeCode) {
    return F.AfficherFeuille(LeCode, EncodeDate(2024, 2, 20), 'E', "C001", Currency::DepuisEntier(-1200),
                             TTypeTVAEncaissDecaiss::tedEncaissement);
  }

  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
  int32_t F1200 = -1, F600 = -1, Reglement = -1;
  char FSeparateur = ',';
};

TEST_F(FenetreEcritureEncais, CocheLettrageEtDelettrage) {
  TFormTVAEcritureEncais f;
  test::QuandModal([](QWidget* w) {
    auto* e = qobject_cast<TFormTVAEcritureEncais*>(w);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->LabelReste->text().toStdString(), "TTC restant à ventiler");
    QTableWidget* g = e->DBGridGL;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(Cellule(g, 0, 2), "F2");
    EXPECT_EQ(Cellule(g, 1, 5), "X");
    EXPECT_EQ(e->LabelMontantReste->text(), "0,00");
    EXPECT_TRUE(e->BitBtnValiderLettrer->isEnabled());
    // The space bar ticks the other invoice and moves on; the remainder goes below 0 and lettering is refused.
    g->setFocus();
    g->setCurrentCell(0, 0);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_EQ(Cellule(g, 0, 5), "X");
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(e->LabelMontantReste->text(), "-600,00");
    EXPECT_FALSE(e->BitBtnValiderLettrer->isEnabled());
    g->setCurrentCell(0, 0);
    QTest::mouseClick(e->BitBtnSelectionner, Qt::LeftButton);
    EXPECT_EQ(Cellule(g, 0, 5), "");
    // A click on the piece title sorts it ascending (bold, " >"), the cursor staying on its line; the tick column
    // does not sort.
    const auto titre = [g](int Colonne) { return g->horizontalHeaderItem(Colonne)->text().toStdString(); };
    EXPECT_EQ(titre(0), "Date <");
    g->setCurrentCell(0, 0);
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    EXPECT_EQ(titre(2), "Pièce >");
    EXPECT_TRUE(g->horizontalHeaderItem(2)->font().bold());
    EXPECT_EQ(titre(0), "Date");
    EXPECT_EQ(Cellule(g, 0, 2), "F1");
    EXPECT_EQ(Cellule(g, g->currentRow(), 2), "F2");
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g->horizontalHeader()->sectionViewportPosition(5) + 2, 5));
    EXPECT_EQ(titre(2), "Pièce >");
    QTest::mouseClick(e->BitBtnValiderLettrer, Qt::LeftButton);
  });
  // The transfer runs in its wait window, which names each ticked line handled.
  std::vector<std::string> attentes;
  TAttente::DefinirFabrique(test::NoterTextesAttente(attentes));
  struct TSansFabrique {
    ~TSansFabrique() { TAttente::DefinirFabrique(nullptr); }
  } sansFabrique;
  ASSERT_TRUE(Ouvrir(f, Reglement));
  EXPECT_EQ(attentes, (std::vector<std::string>{"Patientez / Transfert en cours...",
                                                Format("Patientez / Transfert en cours. %d", F1200)}));
  EXPECT_TRUE(f.FaireLettrage);
  ASSERT_FALSE(f.DerLettrage.empty());
  EXPECT_EQ(Lettre(Reglement), f.DerLettrage);
  EXPECT_EQ(Lettre(F1200), f.DerLettrage);
  EXPECT_EQ(Lettre(F600), "");
  EXPECT_EQ(Rangs(), std::vector<std::string>{"TN|1200.00"});

  // Opened again with the lettered lines shown: the lettered invoice cannot be ticked; "Délettrer" asks, No keeps
  // the group, Yes unletters it.
  const std::string code = f.DerLettrage;
  test::QuandModal([this, code](QWidget* w) {
    auto* e = qobject_cast<TFormTVAEcritureEncais*>(w);
    ASSERT_NE(e, nullptr);
    e->CheckBoxLettrees->setChecked(true);
    QTableWidget* g = e->DBGridGL;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(Cellule(g, 1, 6), code);
    g->setCurrentCell(1, 0);
    EXPECT_FALSE(e->BitBtnSelectionner->isEnabled());
    ASSERT_TRUE(e->BitBtnDelettrer->isEnabled());
    Reponses->Reponses = {mrNo};
    QTest::mouseClick(e->BitBtnDelettrer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sûr de vouloir délettrer le groupe " + code + " ?");
    EXPECT_EQ(Lettre(F1200), code);
    // The grid's pop-up menu offers the same command on the lettered line, and no unlettering elsewhere.
    ASSERT_EQ(g->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList menu;
    for (QAction* a : g->actions()) menu << a->text();
    EXPECT_EQ(menu, (QStringList{QString::fromUtf8("Délettrer"), QString::fromUtf8("Visu écriture...")}));
    ASSERT_TRUE(e->MenuDelettrer->isEnabled());
    e->MenuDelettrer->trigger();
    EXPECT_EQ(Cellule(g, 1, 6), "");
    g->setCurrentCell(1, 0);
    EXPECT_FALSE(e->MenuDelettrer->isEnabled());
    QTest::mouseClick(e->BitBtnAnnuler, Qt::LeftButton);
  });
  f.Selection().DefinirCochees({}, {});
  EXPECT_FALSE(Ouvrir(f, Reglement));
  EXPECT_EQ(Lettre(Reglement), "");
  EXPECT_EQ(Lettre(F1200), "");
}

// "Visu Ecriture..." shows the current line's entry; "Contre&partie..." is open only while something remains,
// posts the remainder on the account at the settlement date, and ticks the new entry's line, the cursor on it.
TEST_F(FenetreEcritureEncais, VisuEtContrepartie) {
  std::vector<std::string> vues, contreparties;
  int32_t nouvelle = -1;
  TFormTVAEcritureEncais::VoirEcriture = [&vues](int32_t EcrCode, int32_t LeCode, bool Archive) {
    vues.push_back(Format("%d|%d|%d", EcrCode, LeCode, Archive ? 1 : 0));
  };
  TFormTVAEcritureEncais::SaisirContrepartie = [&](const std::string& CptCode, Currency Montant, TDateTime Date) {
    contreparties.push_back(Format("%s|%.2f|%s", CptCode, Montant.EnDouble(), FormatDateTime("dd/mm/yyyy", Date)));
    nouvelle = Ecriture("VT", 9, "F3", {{"C001", 1200, 0}, {"706000", 0, 1000}, {"445710", 0, 200}});
    return StrToInt(Lignes(Format("SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", nouvelle)).at(0));
  };
  TFormTVAEcritureEncais f;
  test::QuandModal([&](QWidget* w) {
    auto* e = qobject_cast<TFormTVAEcritureEncais*>(w);
    ASSERT_NE(e, nullptr);
    QTableWidget* g = e->DBGridGL;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_FALSE(e->BitBtnContrepartie->isEnabled());  // nothing remains
    g->setCurrentCell(1, 0);
    QTest::mouseClick(e->BitBtnVisuEcriture, Qt::LeftButton);
    ASSERT_TRUE(e->MenuVisuEcriture->isEnabled());
    e->MenuVisuEcriture->trigger();
    QTest::mouseClick(e->BitBtnSelectionner, Qt::LeftButton);
    EXPECT_EQ(e->LabelMontantReste->text(), "1 200,00");
    ASSERT_TRUE(e->BitBtnContrepartie->isEnabled());
    QTest::mouseClick(e->BitBtnContrepartie, Qt::LeftButton);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(Cellule(g, g->currentRow(), 2), "F3");
    EXPECT_EQ(Cellule(g, g->currentRow(), 5), "X");
    EXPECT_EQ(e->LabelMontantReste->text(), "0,00");
    QTest::mouseClick(e->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(Ouvrir(f, Reglement));
  const std::string ecrF1200 = Lignes(Format("SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", F1200)).at(0);
  EXPECT_EQ(vues, std::vector<std::string>(2, ecrF1200 + "|" + std::to_string(F1200) + "|0"));
  EXPECT_EQ(contreparties, std::vector<std::string>{"C001|1200.00|20/02/2024"});
}

TEST_F(FenetreEcritureEncais, ModeSaisieEtRien) {
  TFormTVAEcritureEncais f;
  test::QuandModal([](QWidget* w) {
    auto* e = qobject_cast<TFormTVAEcritureEncais*>(w);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->LabelReste->text().toStdString(), "Total sélectionné");
    EXPECT_EQ(e->LabelMontantReste->text(), "1 200,00");
    QTest::mouseClick(e->BitBtnValiderSansLettrer, Qt::LeftButton);
  });
  // The settlement being typed: its amount and piece come from the selection, nothing is lettered.
  ASSERT_TRUE(Ouvrir(f, -1));
  EXPECT_FALSE(f.FaireLettrage);
  EXPECT_EQ(f.SoldeLigneSel, Currency::DepuisEntier(1200));
  EXPECT_EQ(f.NumPieceLigne, "F1");
  EXPECT_EQ(Lettre(F1200), "");
  EXPECT_EQ(Rangs(), std::vector<std::string>{"TN|1200.00"});
  // An account without invoices: said, and no window.
  test::TVeilleModale surveillance;
  EXPECT_FALSE(f.AfficherFeuille(Reglement, EncodeDate(2024, 2, 20), 'E', "512000", Currency::DepuisEntier(-1200),
                                 TTypeTVAEncaissDecaiss::tedEncaissement));
  EXPECT_EQ(Reponses->Messages.back(), "Il n'y a aucune écriture à afficher");
  EXPECT_FALSE(surveillance.Vue());
}

// The prior exercise's lines come from the archive, which has no date limit: its box is greyed there, open again in
// N, and the grid takes the archive's grey. The window's place and size are kept for the next opening.
TEST_F(FenetreEcritureEncais, PeriodeN1SansLimiteDeDate) {
  const char* const cle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormTVAEcritureEncais";
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);
  TFormTVAEcritureEncais f;
  test::QuandModal([](QWidget* w) {
    auto* e = qobject_cast<TFormTVAEcritureEncais*>(w);
    ASSERT_NE(e, nullptr);
    e->resize(1100, 600);
    EXPECT_TRUE(e->CheckBoxArreter->isEnabled());
    EXPECT_EQ(e->DBGridGL->item(0, 0)->background().color(), QColor(Qt::white));
    e->ComboBoxPeriode->setCurrentIndex(1);
    EXPECT_FALSE(e->CheckBoxArreter->isEnabled());
    e->ComboBoxPeriode->setCurrentIndex(0);
    EXPECT_TRUE(e->CheckBoxArreter->isEnabled());
    QTest::mouseClick(e->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(Ouvrir(f, Reglement));
  std::vector<TValeurRegistre> place;
  ASSERT_TRUE(TStockRegistre::LireCle(HKEY_CURRENT_USER, cle, place));
  const auto largeur = std::find_if(place.begin(), place.end(), [](const TValeurRegistre& v) { return v.Nom == "Width"; });
  ASSERT_NE(largeur, place.end());
  EXPECT_EQ(largeur->Valeur, 1100);
  TStockRegistre::SupprimerCle(HKEY_CURRENT_USER, cle);
}

// In entry mode with the generator of the entry being typed, "Valider et lettrer" queues the lettering of the ticked
// invoice in the generator, dated as the grid's current line; nothing is lettered in the books.
TEST_F(FenetreEcritureEncais, ModeSaisieLettrageParLeGenerateur) {
  struct TGenerateurNote : TGenererEcritureLocale {
    std::string AjouterLettrage(const std::string& Compte, const TDictionnaireLeCodeDateLet& ListeLeCode, const std::string& CodeLettrage,
                                bool LettragePartiel) override {
      Vus.push_back(Compte + "|" + CodeLettrage + "|" + (LettragePartiel ? "P" : "T"));
      Lignes = ListeLeCode;
      return "AB";
    }
    std::vector<std::string> Vus;
    TDictionnaireLeCodeDateLet Lignes;
  } g;
  ASSERT_EQ(g.InitEcriture(2024, 2, 'E', "BQ", false, "R2", "", TStatutEcriture::tseSaisie, 0, 0), eeOk);
  for (const auto& [compte, debit, credit] : {std::tuple{"512000", 1200, 0}, {"C001", 0, 1200}})
    ASSERT_EQ(g._AjouterLigne(20, "R2", "", "Règlement", Currency::DepuisEntier(debit), Currency::DepuisEntier(credit), compte, "", 1.0, 0,
                              'R', Currency(), "", "", "", false, Currency(), "", ""),
              eeOk);
  TFormTVAEcritureEncais f;
  test::QuandModal([](QWidget* w) {
    auto* e = qobject_cast<TFormTVAEcritureEncais*>(w);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->DBGridGL->rowCount(), 2);
    // Both invoices ticked, the cursor on F2 of 08/02/2024.
    e->DBGridGL->setFocus();
    for (int ligne : {0, 1}) {
      e->DBGridGL->setCurrentCell(ligne, 0);
      if (Cellule(e->DBGridGL, ligne, 5) != "X") QTest::mouseClick(e->BitBtnSelectionner, Qt::LeftButton);
    }
    e->DBGridGL->setCurrentCell(Cellule(e->DBGridGL, 0, 2) == "F2" ? 0 : 1, 0);
    ASSERT_TRUE(e->BitBtnValiderLettrer->isEnabled());
    QTest::mouseClick(e->BitBtnValiderLettrer, Qt::LeftButton);
  });
  ASSERT_TRUE(f.AfficherFeuille(g, 1, TTypeTVAEncaissDecaiss::tedEncaissement));
  EXPECT_TRUE(f.FaireLettrage);
  EXPECT_EQ(g.Vus, std::vector<std::string>{"C001||T"});
  EXPECT_EQ(g.Lignes, (TDictionnaireLeCodeDateLet{{F1200, EncodeDate(2024, 2, 8)}, {F600, EncodeDate(2024, 2, 8)}}));
  EXPECT_EQ(f.DerLettrage, "AB");
  EXPECT_EQ(Lettre(F1200), "");

  // A stored settlement line of a generator: the lettering goes through the generator too, the settlement dated as
  // itself and the invoice as its line; the books are not lettered behind it.
  TGenerateurNote stockee;
  stockee.ChargerEcriture(StrToInt(Lignes(Format("SELECT ECR_CODE FROM LIGNE_ECRITURE WHERE LE_CODE = %d", Reglement)).at(0)),
                          false);
  const int indice = stockee.LLignes(0).LE_CODE == Reglement ? 0 : 1;
  ASSERT_EQ(stockee.LLignes(indice).LE_CODE, Reglement);
  f.Selection().DefinirCochees({}, {});
  test::QuandModal([](QWidget* w) {
    auto* e = qobject_cast<TFormTVAEcritureEncais*>(w);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->BitBtnValiderLettrer->isEnabled());  // the invoice of 1 200,00 preselected
    QTest::mouseClick(e->BitBtnValiderLettrer, Qt::LeftButton);
  });
  ASSERT_TRUE(f.AfficherFeuille(stockee, indice, TTypeTVAEncaissDecaiss::tedEncaissement));
  EXPECT_EQ(stockee.Vus, std::vector<std::string>{"C001||T"});
  EXPECT_EQ(stockee.Lignes, (TDictionnaireLeCodeDateLet{{Reglement, EncodeDate(2024, 2, 20)}, {F1200, EncodeDate(2024, 2, 5)}}));
  EXPECT_EQ(f.DerLettrage, "AB");
  EXPECT_EQ(Lettre(Reglement), "");
  EXPECT_EQ(Lettre(F1200), "");
}

// A supplier payment whose invoice's VAT code has no CA3 deductible line: the warning's Yes opens the VAT settings,
// then the transfer is abandoned, from the selection window as from the distribution window's loading.
TEST_F(FenetreEcritureEncais, CodeSansLigneDeductibleOuvreLeParametrage) {
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE) VALUES (\"TD\", 20, \"445660\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_COL) VALUES (\"607000\", "
      "\"Achats\", \"G\", \"E\", \"TD\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COL) VALUES (\"445660\", \"TVA\", \"G\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_COL, CPT_LETTRABLE) VALUES "
      "(\"F001\", \"Fournisseur\", \"F\", \"607000\", \"E\", FALSE, \"O\")");
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE) VALUES (\"HA\", \"Achats\", 1)");
  Rafraichir(Compta().TableCOMPTE());
  Rafraichir(Compta().TableTVA());
  Rafraichir(Compta().TableJOURNAL());
  Ecriture("HA", 6, "A1", {{"F001", 0, 1200}, {"607000", 1000, 0}, {"445660", 200, 0}});
  const int32_t paiement = Ecriture("BQ", 21, "P1", {{"F001", 1200, 0}, {"512000", 0, 1200}});
  const std::string avertissement =
      "Le code de TVA : \"TD\" ne contient pas de ligne de cerfa pour la déclaration CA3 ou CA12 *.\r\nVoulez-vous "
      "accéder au paramétrage de TVA ?";
  int parametrages = 0;
  const auto fermerParametrage = [&parametrages] {
    test::QuandModalDe<TFormParamTVA>([&parametrages](TFormParamTVA& p) {
      ++parametrages;
      p.close();
    });
  };
  TFormTVAEcritureEncais f;
  test::QuandModal([&](QWidget* w) {
    auto* e = qobject_cast<TFormTVAEcritureEncais*>(w);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->DBGridGL->rowCount(), 1);
    EXPECT_EQ(Cellule(e->DBGridGL, 0, 5), "X");
    fermerParametrage();
    QTest::mouseClick(e->BitBtnValiderSansLettrer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.back(), avertissement);
    EXPECT_EQ(parametrages, 1);
    EXPECT_TRUE(e->isVisible());  // abandoned: the selection stays on screen
    QTest::mouseClick(e->BitBtnAnnuler, Qt::LeftButton);
  });
  EXPECT_FALSE(f.AfficherFeuille(paiement, EncodeDate(2024, 2, 21), 'E', "F001", Currency::DepuisEntier(-1200),
                                 TTypeTVAEncaissDecaiss::tedDecaissement));
  EXPECT_TRUE(Rangs().empty());
  // The distribution window's loading preselects the invoice and transfers it at once.
  fermerParametrage();
  test::QuandModal([](QWidget* w) {
    if (auto* d = qobject_cast<TFormTVARepartEncais*>(w)) QTest::mouseClick(d->BitBtnAnnuler, Qt::LeftButton);
  });
  TFormTVARepartEncais r;
  r.AfficherFeuille(paiement, true, false, TTypeTVAEncaissDecaiss::tedDecaissement, false);
  EXPECT_EQ(parametrages, 2);
}

TEST_F(FenetreEcritureEncais, DepuisLaRepartition) {
  TFormTVARepartEncais r;
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TFormTVARepartEncais*>(w);
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->DBGridRepart->rowCount(), 1);  // recovered from the preselected invoice
    ASSERT_TRUE(d->BitBtnEcriture->isEnabled());
    test::QuandModal([](QWidget* w2) {
      auto* e = qobject_cast<TFormTVAEcritureEncais*>(w2);
      ASSERT_NE(e, nullptr);
      // The rows' invoice comes ticked; the other is added.
      EXPECT_EQ(Cellule(e->DBGridGL, 1, 5), "X");
      e->DBGridGL->setFocus();
      e->DBGridGL->setCurrentCell(0, 0);
      QTest::keyClick(e->DBGridGL, Qt::Key_Space);
      QTest::mouseClick(e->BitBtnValiderSansLettrer, Qt::LeftButton);
    });
    QTest::mouseClick(d->BitBtnEcriture, Qt::LeftButton);
    EXPECT_EQ(d->DBGridRepart->rowCount(), 2);
    EXPECT_EQ(d->LabelSolde->text(), "-600,00");
    QTest::mouseClick(d->BitBtnAnnuler, Qt::LeftButton);
  });
  Reponses->Reponses = {mrYes};
  EXPECT_FALSE(r.AfficherFeuille(Reglement, true, false, TTypeTVAEncaissDecaiss::tedEncaissement, false));
}

}  // namespace
}  // namespace kel
