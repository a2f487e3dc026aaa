// The simple entry's view offscreen on a real dossier (firm "1", dossier "D1"), driven by keys on its widgets:
// the panels and step buttons of each mode; a purchase invoice keyed from the journal to "Valider (+)" on a new
// supplier name, read back from the base; a sales credit note's header and Escape back through the steps; a
// refused posting shown and kept on screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <string>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCompta.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/windows/ModeleSaisieSimpleJET.h"
#include "entries/windows/qt/DbGridSaisie.h"
#include "entries/windows/qt/EditsSaisie.h"
#include "entries/windows/qt/FrameSaisieSimple.h"
#include "entries/windows/qt/OutilsSaisieSimpleQt.h"
#include "entries/windows/qt/F_SaisieSimple.h"
#include "ui/qt/EditListe.h"
#include "vat/qt/F_ParamTVA.h"
#include "foundation/KelMessageDlg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/TKELCreerFiches.h"

#include <QTimer>
#include "foundation/Conversions.h"
#include "ui/qt/EditListe.h"
#include "ui/qt/EditMonnaie.h"

#include <QComboBox>
#include <QImage>
#include <QListWidget>

#include "entries/windows/qt/tests/PixelsTeinte.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

using test::PixelsDeTeinte;

class FrameSaisieSimple : public TDossierOuvertTest {
protected:
  FrameSaisieSimple() {
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE, JNL_GESTION_TVA) VALUES ('AC', "
        "'Achats', 1, 'P', 'FA0099', 'O')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA) VALUES ('VE', 'Ventes', 2, 'P', "
        "'O')");
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_CF0, JNL_CONTR_AUTO) VALUES ('BQ', "
        "'Banque', 3, 'B', '512000', 'G')");
    const char* comptes[][3] = {{"C001", "C", "Client Un"},        {"606100", "G", "Fournitures"},
                                {"F001", "F", "Fournisseur Un"},   {"512000", "G", "Banque"},
                                {"706000", "G", "Ventes"},         {"445660", "G", "TVA déductible"},
                                {"445710", "G", "TVA collectée"}};
    for (const auto& c : comptes)
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_CATEG, CPT_LIB, CPT_COL) VALUES ('%s', '%s', '%s', FALSE)", c[0],
                 c[1], c[2]));
    Sql("UPDATE COMPTE SET TVA_CODE = 'T20' WHERE CPT_CODE IN ('606100', '706000')");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES ('T20', 'TVA 20', "
        "20, '445660', '445710')");
    TDataModuleBDDCompta& compta = DataModuleBDDCompta();
    KELBdd::RafraichirTables({compta.TableCOMPTE(), compta.TableJOURNAL(), compta.TableTVA()});
    TModeleSaisieSimple::DefinirModeleEnCours([] { return std::make_unique<TModeleSaisieSimpleJET>(); });
    Frame = new TFrameSaisieSimpleContent(&Fenetre);
    Fenetre.resize(900, 600);
    Frame->resize(880, 580);
    Fenetre.show();
    Fenetre.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Fenetre));
    Frame->Init(false);
  }
  ~FrameSaisieSimple() override {
    delete Frame;
    TModeleSaisieSimple::DefinirModeleEnCours(nullptr);
  }
  template <class T>
  T* W(const char* Nom) {
    T* w = Frame->findChild<T*>(Nom);
    EXPECT_NE(w, nullptr) << Nom;
    return w;
  }
  static void Entree(QWidget* W) { QTest::keyClick(W, Qt::Key_Return); }
  static void Taper(QWidget* W, const char* Texte) {
    if (auto* e = qobject_cast<QLineEdit*>(W)) e->selectAll();
    QTest::keyClicks(W, QString::fromUtf8(Texte));
  }
  // Journal and header keyed as the user does, up to the lines step.
  void Entete(const char* Journal, const char* Tiers, bool Avoir) {
    Frame->EditListeAVJournal->setFocus();
    Taper(Frame->EditListeAVJournal, Journal);
    Entree(Frame->EditListeAVJournal);
    Entree(QApplication::focusWidget());
    ASSERT_EQ(Frame->ModeSaisie(), msAVTiers) << Frame->LabelErreur->text().toStdString();
    Taper(Frame->EditDateAV, "14032024");
    Entree(Frame->EditDateAV);
    EXPECT_EQ(Frame->EditAVPiece->text().toStdString(), Avoir ? "" : "FA0100");  // the next piece of the journal
    Entree(Frame->EditAVPiece);
    Taper(Frame->EditListeAVCompteTiers, Tiers);
    Entree(Frame->EditListeAVCompteTiers);
    if (Avoir) Frame->RadioButtonAVAvoir->setChecked(true);
    Entree(Frame->EditAVLibelleEcr);
    Entree(QApplication::focusWidget());
  }
  QWidget Fenetre;
  TFrameSaisieSimpleContent* Frame = nullptr;
};

TEST_F(FrameSaisieSimple, PanneauxEtBoutonsDeChaqueMode) {
  const char* panneaux[] = {"PanelAVJournal", "PanelAVTiers", "PanelAVGrille", "PanelAVEtatGrille", "PanelValidation",
                            "PanelTresoJournal", "PanelTresoLigneEcr", "PanelTresoGrille", "PanelTresoEtatGrille"};
  struct TCas {
    TModeSaisie Mode;
    std::vector<std::string> Actifs;
    const char* Visible;
    const char* Cache;
  };
  const TCas cas[] = {
      {msAVJournal, {"PanelAVJournal"}, "XpBitBtnAVValiderJnl", "XPBitBtnAVValiderTiers"},
      {msAVTiers, {"PanelAVTiers"}, "XPBitBtnAVAnnulerTiers", "XpBitBtnAVValiderJnl"},
      {msAVGrille, {"PanelAVGrille", "PanelAVEtatGrille", "PanelValidation"}, "XPBitBtnAVAnnulerSaisie",
       "XPBitBtnAVAnnulerTiers"},
      {msTresoJournal, {"PanelTresoJournal"}, "XPBitBtnTresoValiderJournal", "XPBitBtnAVAjouterLigne"},
      {msTresoModif, {"PanelTresoLigneEcr", "PanelTresoGrille", "PanelTresoEtatGrille", "PanelValidation"},
       "LabelEcrTresoActive", "XPBitBtnTresoValiderJournal"}};
  for (const auto& c : cas) {
    Frame->SetModeSaisie(c.Mode);
    for (const char* p : panneaux)
      EXPECT_EQ(W<QWidget>(p)->isEnabled(), std::find(c.Actifs.begin(), c.Actifs.end(), p) != c.Actifs.end())
          << c.Mode << " " << p;
    EXPECT_FALSE(W<QWidget>(c.Visible)->isHidden()) << c.Mode;
    EXPECT_TRUE(W<QWidget>(c.Cache)->isHidden()) << c.Mode;
    // The open step's panels painted light blue, the others in the button face.
    for (const char* p : {"PanelAVJournal", "PanelAVTiers"}) {
      QWidget* panneau = W<QWidget>(p);
      if (!panneau->isVisible()) continue;
      const QColor coin = panneau->grab().toImage().pixelColor(1, 1);
      EXPECT_EQ(coin, CouleurActivation(panneau->isEnabled())) << c.Mode << " " << p;
    }
  }
  EXPECT_EQ(CouleurActivation(true), QColor(216, 228, 248));
}

// The line grid's titles in bold, the bank/cash grid's in regular style, both in the frame's font family.
TEST_F(FrameSaisieSimple, TitresDeLaGrilleDesLignesEnGras) {
  const QFont lignes = Frame->DBGridSaisieAV->horizontalHeader()->font();
  const QFont treso = Frame->DBGridTreso->horizontalHeader()->font();
  EXPECT_TRUE(lignes.bold());
  EXPECT_FALSE(treso.bold());
  EXPECT_EQ(lignes.family(), QApplication::font().family());
  EXPECT_EQ(treso.family(), QApplication::font().family());
  EXPECT_FALSE(Frame->DBGridSaisieAV->font().bold());  // the cells stay regular
}

// The view helpers on bare widgets: the Enter move, the lists and the combo box filled, one font family set
// through the children.
TEST(OutilsSaisieSimpleQt, EntreeListesComboEtPolice) {
  QWidget fenetre;
  auto* conteneur = new QWidget(&fenetre);
  auto* edit = new QLineEdit("ABC", conteneur);
  auto* liste = new TEditListe(&fenetre);
  auto* combo = new QComboBox(&fenetre);
  fenetre.show();
  fenetre.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
  combo->setFocus();
  int touche = Qt::Key_Tab;
  EXPECT_FALSE(FocusSurEntree(edit, touche));
  EXPECT_EQ(touche, Qt::Key_Tab);
  EXPECT_FALSE(edit->hasFocus());
  touche = Qt::Key_Enter;
  EXPECT_TRUE(FocusSurEntree(edit, touche));
  EXPECT_EQ(touche, 0);
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->selectedText(), "ABC");
  ViderEditListe(nullptr);
  AjouterElementEditListe(*liste, "AC", "Achats");
  AjouterElementEditListe(*liste, "VE", "Ventes");
  EXPECT_EQ(liste->ListeCode(), (std::vector<std::string>{"AC", "VE"}));
  EXPECT_EQ(liste->ListeLibelle(), (std::vector<std::string>{"Achats", "Ventes"}));
  liste->SetTexte("VE");
  ViderEditListe(liste);
  EXPECT_TRUE(liste->ListeCode().empty());
  EXPECT_TRUE(liste->ListeLibelle().empty());
  EXPECT_EQ(liste->Texte(), "");
  combo->addItem("ancien");
  RemplirComboBox(*combo, {"Janvier", "Février"});
  EXPECT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentText().toStdString(), "Janvier");
  RemplirComboBox(*combo, {});
  EXPECT_EQ(combo->currentIndex(), -1);
  DefinirPoliceControles(fenetre, "Courier");
  EXPECT_EQ(edit->font().family(), "Courier");  // a grandchild
  EXPECT_EQ(combo->font().family(), "Courier");
  DefinirVisibilite({combo, nullptr}, false);
  EXPECT_TRUE(combo->isHidden());
}

// A click opens a list edit's list, except when another form pilots the window; Enter on a journal text longer
// than a code keeps the focus on the journal.
TEST_F(FrameSaisieSimple, ListesAuClicSaufPiloteeEtJournalTropLong) {
  TEditListe* jnl = Frame->EditListeAVJournal;
  const auto clic = [&](TEditListe* E, bool Pilotee) {
    Frame->Init(Pilotee);
    E->SetTexte("AC");
    E->FermerListe();
    QTest::mouseClick(E, Qt::LeftButton);
    const bool ouverte = E->ListBox()->isVisible();
    E->FermerListe();
    return ouverte;
  };
  EXPECT_TRUE(clic(jnl, false));
  EXPECT_FALSE(clic(jnl, true));
  Frame->Init(false);
  jnl->setFocus();
  Taper(jnl, "ACHA");
  jnl->FermerListe();
  Entree(jnl);
  EXPECT_EQ(QApplication::focusWidget(), jnl);
  EXPECT_EQ(Frame->ModeSaisie(), msAVJournal);
  Taper(jnl, "AC");
  jnl->FermerListe();
  Entree(jnl);
  EXPECT_EQ(QApplication::focusWidget(), Frame->XpBitBtnAVValiderJnl);
}

TEST_F(FrameSaisieSimple, FactureAchatDUnNouveauFournisseurJusquAValider) {
  ASSERT_EQ(Frame->ModeSaisie(), msAVJournal);
  Entete("AC", "Dupont SA", false);
  ASSERT_EQ(Frame->ModeSaisie(), msAVGrille) << Frame->LabelErreur->text().toStdString();
  EXPECT_EQ(Lignes("SELECT CPT_LIB FROM COMPTE WHERE CPT_CODE = 'FDUPONT_SA'"), std::vector<std::string>{"Dupont SA"});
  // The lines step opens on one empty line: its account, then its HT amount, the VAT following.
  TDbGridSaisie* g = Frame->DBGridSaisieAV;
  ASSERT_EQ(Frame->TableLignesAchatVente.RecordCount(), 1);
  g->setFocus();
  g->setCurrentIndex(g->Modele()->index(0, 0));
  QTest::keyClick(g, Qt::Key_6);
  ASSERT_TRUE(g->EditionEnCours());
  QLineEdit* editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editeur, nullptr);
  QTest::keyClicks(editeur, "06100");
  QTest::keyClick(editeur, Qt::Key_Tab);
  EXPECT_EQ(Frame->TableLignesAchatVente.FieldByName("li_cpt_lib").AsString(), "Fournitures");
  EXPECT_EQ(Frame->TableLignesAchatVente.FieldByName("li_tva_code").AsString(), "T20");
  g->setCurrentIndex(g->Modele()->index(0, 2));
  QTest::keyClick(g, Qt::Key_1);
  editeur = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editeur, nullptr);
  QTest::keyClicks(editeur, "00");
  QTest::keyClick(editeur, Qt::Key_Tab);
  EXPECT_EQ(Frame->LabelMonnaieAVTotalHT->text().toStdString(), "100,00");
  EXPECT_EQ(Frame->LabelMonnaieAVTotalTVA->text().toStdString(), "20,00");
  EXPECT_EQ(Frame->LabelMonnaieAVTotalTTCSolde->text().toStdString(), "120,00");
  int validations = 0;
  Frame->SurValidation = [&] { ++validations; };
  QTest::mouseClick(Frame->XPBitBtnValiderEcr, Qt::LeftButton);
  EXPECT_EQ(validations, 1) << Frame->LabelErreur->text().toStdString();
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_DEB_ORG, L.LE_CRE_ORG FROM LIGNE_ECRITURE L, ECRITURE E WHERE L.ECR_CODE = "
                   "E.ECR_CODE AND E.JNL_CODE = 'AC' ORDER BY L.LE_ORDRE"),
            (std::vector<std::string>{"FDUPONT_SA|0|120", "606100|100|0", "445660|20|0"}));
  // Back on the header for the next entry of the journal, the grid empty.
  EXPECT_EQ(Frame->ModeSaisie(), msAVTiers);
  EXPECT_TRUE(Frame->TableLignesAchatVente.IsEmpty());
}

TEST_F(FrameSaisieSimple, AvoirClientRefusEtRetourParEchap) {
  Frame->RadioButtonAVJnlVente->click();
  Entete("VE", "C001", true);
  ASSERT_EQ(Frame->ModeSaisie(), msAVGrille) << Frame->LabelErreur->text().toStdString();
  const TEcritureAchatVente* e = TModeleSaisieSimple::ModeleEnCours().EcritureAV();
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->EstFacture);
  EXPECT_EQ(e->CptCodeTiers, "C001");
  // No amount yet: the posting is refused and the entry stays on screen.
  QTest::mouseClick(Frame->XPBitBtnValiderEcr, Qt::LeftButton);
  EXPECT_EQ(Frame->LabelErreur->text().toStdString(), "Erreur de validation : L'écriture a un solde nul!");
  EXPECT_EQ(Frame->ModeSaisie(), msAVGrille);
  EXPECT_TRUE(Lignes("SELECT ECR_CODE FROM ECRITURE").empty());
  // "Annuler saisie" goes back to the header, Escape there back to the journal.
  QTest::mouseClick(Frame->XPBitBtnAVAnnulerSaisie, Qt::LeftButton);
  EXPECT_EQ(Frame->ModeSaisie(), msAVTiers);
  EXPECT_EQ(TModeleSaisieSimple::ModeleEnCours().Ecriture(), nullptr);
  Frame->EditAVPiece->setFocus();
  QTest::keyClick(Frame->EditAVPiece, Qt::Key_Escape);
  EXPECT_EQ(Frame->ModeSaisie(), msAVJournal);
  // An unknown journal is refused where it was typed.
  Taper(Frame->EditListeAVJournal, "ZZ");
  Frame->XpBitBtnAVValiderJnlClick();
  EXPECT_EQ(Frame->LabelErreur->text().toStdString(), "Journal invalide !");
  EXPECT_EQ(Frame->ModeSaisie(), msAVJournal);
}

TEST_F(FrameSaisieSimple, CompteRefuseDansLaGrilleTauxEtLigneVierge) {
  // The journal choice being keyed stands out.
  Frame->RadioButtonAVJnlAchat->setFocus();
  EXPECT_TRUE(Frame->RadioButtonAVJnlAchat->font().bold());
  Frame->EditListeAVJournal->setFocus();
  EXPECT_FALSE(Frame->RadioButtonAVJnlAchat->font().bold());
  Entete("AC", "F001", false);
  ASSERT_EQ(Frame->ModeSaisie(), msAVGrille) << Frame->LabelErreur->text().toStdString();
  TDbGridSaisie* g = Frame->DBGridSaisieAV;
  TMemTable& t = Frame->TableLignesAchatVente;
  ASSERT_EQ(t.RecordCount(), 1);
  const auto taper = [&](int Colonne, const char* Texte) {
    g->setFocus();
    g->setCurrentIndex(g->Modele()->index(t.RecNo() - 1, Colonne));
    QTest::keyClicks(g, QString::fromUtf8(Texte).left(1));
    auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(e, nullptr);
    if (e) QTest::keyClicks(e, QString::fromUtf8(Texte).mid(1));
    return e;
  };
  // An unknown account is told and stays in its editor to be corrected; the line keeps no account.
  QLineEdit* e = taper(0, "999999");
  ASSERT_NE(e, nullptr);
  QTest::keyClick(e, Qt::Key_Tab);
  EXPECT_EQ(Frame->LabelErreur->text().toStdString(), "Compte \"999999\" non trouvé !");
  EXPECT_TRUE(g->EditionEnCours());
  EXPECT_EQ(e->text().toStdString(), "999999");
  EXPECT_EQ(t.FieldByName("li_cpt_lib").AsString(), "");
  e->selectAll();
  QTest::keyClicks(e, "606100");
  QTest::keyClick(e, Qt::Key_Tab);
  EXPECT_FALSE(g->EditionEnCours());
  EXPECT_EQ(t.FieldByName("li_cpt_lib").AsString(), "Fournitures");
  // A full stop typed after a rate, the keypad's included, becomes a comma.
  e = taper(1, "12");
  ASSERT_NE(e, nullptr);
  QTest::keyClick(e, Qt::Key_Period, Qt::KeypadModifier);
  EXPECT_EQ(e->text().toStdString(), "12,");
  // A rate typed that no VAT code bears is refused where it was typed; one that a code bears takes that code.
  QTest::keyClick(e, Qt::Key_Tab);
  EXPECT_EQ(Frame->LabelErreur->text().toStdString(), "Le code TVA \"12,\" est invalide !");
  EXPECT_TRUE(g->EditionEnCours());
  QTest::keyClick(e, Qt::Key_Escape);
  TLigneEcritureAchatVente& ligne = TModeleSaisieSimple::ModeleEnCours().EcritureAV()->RecupererLigne(
      t.FieldByName("li_index").AsInteger());
  Frame->Controleur()->DefinirCodeTVA(ligne.NumLigne, "");
  ASSERT_EQ(ligne.CodeTVA, "");
  e = taper(1, "20");
  ASSERT_NE(e, nullptr);
  QTest::keyClick(e, Qt::Key_Tab);
  EXPECT_FALSE(g->EditionEnCours());
  EXPECT_EQ(ligne.CodeTVA, "T20");
  EXPECT_EQ(t.FieldByName("li_tva_taux").AsFloat(), 20.0);
  // A line added and left blank goes on Escape; a line with its account stays.
  QTest::mouseClick(Frame->XPBitBtnAVAjouterLigne, Qt::LeftButton);
  ASSERT_EQ(t.RecordCount(), 2);
  t.Last();
  g->setFocus();
  QTest::keyClick(g, Qt::Key_Escape);
  EXPECT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(TModeleSaisieSimple::ModeleEnCours().EcritureAV()->Lignes().size(), 1u);
  QTest::keyClick(g, Qt::Key_Escape);
  EXPECT_EQ(t.RecordCount(), 1);
  EXPECT_EQ(Frame->ModeSaisie(), msAVGrille);
  // Removing the last line abandons the entry: back on the header.
  QTest::mouseClick(Frame->XPBitBtnAVSupprimerLigne, Qt::LeftButton);
  EXPECT_EQ(Frame->ModeSaisie(), msAVTiers);
  EXPECT_EQ(TModeleSaisieSimple::ModeleEnCours().Ecriture(), nullptr);
}

TEST_F(FrameSaisieSimple, BanqueUnMoisLigneParLignepuisLeSuivant) {
  Frame->PageControlTypeSaisie->setCurrentIndex(1);
  ASSERT_EQ(Frame->ModeSaisie(), msTresoJournal);
  Frame->EditListeTresoJournal->setFocus();
  Taper(Frame->EditListeTresoJournal, "BQ");
  Entree(Frame->EditListeTresoJournal);
  ASSERT_EQ(QApplication::focusWidget(), Frame->ComboBoxJournalMoisTreso);
  Frame->ComboBoxJournalMoisTreso->setCurrentIndex(Frame->ComboBoxJournalMoisTreso->findText("Mars"));
  Entree(Frame->ComboBoxJournalMoisTreso);
  Entree(Frame->ComboBoxJournalAnneeTreso);
  Entree(QApplication::focusWidget());
  ASSERT_EQ(Frame->ModeSaisie(), msTresoAjout) << Frame->LabelErreur->text().toStdString();
  EXPECT_EQ(Frame->ComboBoxLigneTresoJour->count(), 31);
  const auto ligne = [&](const char* Jour, const char* Piece, const char* Compte, const char* Montant) {
    QLineEdit* jour = Frame->ComboBoxLigneTresoJour->lineEdit();
    jour->setFocus();
    Taper(jour, Jour);
    Entree(jour);
    ASSERT_EQ(QApplication::focusWidget(), Frame->EditTresoPiece);
    Taper(Frame->EditTresoPiece, Piece);
    Entree(Frame->EditTresoPiece);
    Taper(Frame->EditListeTresoCompteTiers, Compte);
    Entree(Frame->EditListeTresoCompteTiers);
    ASSERT_EQ(QApplication::focusWidget(), Frame->EditMonnaieTresoMontant);
    Taper(Frame->EditMonnaieTresoMontant, Montant);
    Entree(Frame->EditMonnaieTresoMontant);
  };
  // -50,00 on a supplier is a credit of 50,00; each line is stored at once. A "+" typed in the day is not kept.
  ligne("5+", "P5", "F001", "-50");
  EXPECT_EQ(Frame->LabelErreur->text().toStdString(), "");
  ligne("9", "P9", "C001", "80");
  const std::string bq = "SELECT L.CPT_CODE, L.LE_JOUR, L.LE_DEB_ORG, L.LE_CRE_ORG FROM LIGNE_ECRITURE L, ECRITURE E "
                         "WHERE L.ECR_CODE = E.ECR_CODE AND E.JNL_CODE = 'BQ' AND E.ECR_MOIS = ";
  EXPECT_EQ(Lignes(bq + "3 ORDER BY L.LE_ORDRE"),
            (std::vector<std::string>{"F001|5|0|50", "C001|9|0|80", "512000|9|130|0"}));
  EXPECT_EQ(Frame->TableLignesTresorerie.RecordCount(), 2);
  EXPECT_EQ(Frame->LabelMonnaieTresoCredit->text().toStdString(), "130,00");
  EXPECT_EQ(Frame->ModeSaisie(), msTresoAjout);
  // Accounts are painted by type, in the grid and in the drop-down: the supplier green, the customer blue, a
  // general account neither.
  TDBGrid* g = Frame->DBGridTreso;
  const auto cellule = [&](int Ligne, int Colonne) {
    return g->Modele()->data(g->Modele()->index(Ligne, Colonne), Qt::DisplayRole).toString().toStdString();
  };
  EXPECT_EQ(cellule(0, 3) + "|" + cellule(0, 4), "|50,00");
  const QImage grille = g->viewport()->grab().toImage();
  EXPECT_GT(PixelsDeTeinte(grille, g->visualRect(g->Modele()->index(0, 2)), 'V'), 0);
  EXPECT_EQ(PixelsDeTeinte(grille, g->visualRect(g->Modele()->index(0, 2)), 'B'), 0);
  EXPECT_GT(PixelsDeTeinte(grille, g->visualRect(g->Modele()->index(1, 2)), 'B'), 0);
  EXPECT_EQ(PixelsDeTeinte(grille, g->visualRect(g->Modele()->index(1, 1)), 'B'), 0);
  TEditListe* comptes = Frame->EditListeTresoCompteTiers;
  comptes->setFocus();
  comptes->AfficherListe();
  QListWidget* liste = comptes->ListBox();
  ASSERT_TRUE(liste->isVisible());
  liste->setCurrentRow(liste->count() - 1);  // the selection's own colours aside
  const QImage items = liste->viewport()->grab().toImage();
  const auto teinte = [&](const char* Libelle, char Teinte) {
    const auto trouves = liste->findItems(QString::fromUtf8(Libelle), Qt::MatchContains);
    EXPECT_EQ(trouves.size(), 1) << Libelle;
    return trouves.empty() ? -1 : PixelsDeTeinte(items, liste->visualItemRect(trouves.front()), Teinte);
  };
  EXPECT_GT(teinte("Fournisseur Un", 'V'), 0);
  EXPECT_GT(teinte("Client Un", 'B'), 0);
  EXPECT_EQ(teinte("Fournitures", 'B') + teinte("Fournitures", 'V'), 0);
  comptes->FermerListe();
  // A stored line brought back for a change shows its signed amount; its inputs and its row turn green.
  const QColor vert = CouleurQt(TGestionCouleur::StringToColorVR("VERT_VR"));
  Frame->TableLignesTresorerie.First();
  Frame->XPBitBtnTresoEditerLigneClick();
  EXPECT_EQ(Frame->ModeSaisie(), msTresoModif);
  EXPECT_EQ(Frame->EditMonnaieTresoMontant->Montant(), Currency::DepuisEntier(-50));
  EXPECT_EQ(Frame->EditTresoPiece->palette().color(QPalette::Base), vert);
  EXPECT_EQ(Frame->ComboBoxLigneTresoJour->palette().color(QPalette::Base), vert);
  const QRect jour0 = g->visualRect(g->Modele()->index(0, 0)), jour1 = g->visualRect(g->Modele()->index(1, 0));
  const QImage modif = g->viewport()->grab().toImage();
  EXPECT_EQ(QColor(modif.pixel(jour0.right() - 3, jour0.top() + 2)), vert);
  EXPECT_NE(QColor(modif.pixel(jour1.right() - 3, jour1.top() + 2)), vert);
  QTest::keyClick(Frame->EditTresoPiece, Qt::Key_Escape);
  EXPECT_EQ(Frame->ModeSaisie(), msTresoAjout);
  EXPECT_EQ(Frame->EditTresoPiece->palette().color(QPalette::Base), QColor(Qt::white));
  // An empty day is refused where it was typed.
  Frame->ComboBoxLigneTresoJour->setCurrentText("");
  Frame->XPBitBtnTresoAjouterLigneClick();
  EXPECT_EQ(Frame->LabelErreur->text().toStdString(), "Date invalide !");
  // "Valider (+)" opens the next month's slip, empty.
  QTest::mouseClick(Frame->XPBitBtnValiderEcr, Qt::LeftButton);
  EXPECT_EQ(Frame->ComboBoxJournalMoisTreso->currentText().toStdString(), "Avril");
  EXPECT_EQ(Frame->ModeSaisie(), msTresoAjout);
  EXPECT_EQ(Frame->TableLignesTresorerie.RecordCount(), 0);
  ligne("2", "P10", "F001", "10");
  EXPECT_EQ(Lignes(bq + "4 ORDER BY L.LE_ORDRE"), (std::vector<std::string>{"F001|2|10|0", "512000|2|0|10"}));
  // After a year's last month, the next year's first.
  Frame->ComboBoxJournalMoisTreso->setCurrentIndex(Frame->ComboBoxJournalMoisTreso->findText(QString::fromUtf8("Décembre")));
  Frame->PasserMoisSuivant();
  EXPECT_EQ(Frame->ComboBoxJournalAnneeTreso->currentText().toStdString(), "2025");
  EXPECT_EQ(Frame->ComboBoxJournalMoisTreso->currentText().toStdString(), "Janvier");
}

// The window on the same dossier, shown modally; Action runs once it is the modal window.
class FormSaisieSimple : public FrameSaisieSimple {
protected:
  FormSaisieSimple() {
    delete Frame;
    Frame = nullptr;
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
  }
  ~FormSaisieSimple() override { KelMessageDlg::DefinirDialogue(nullptr); }
  template <class F>
  static void Quand(F Action) {
    test::QuandModalDe<TFormSaisieSimple>([Action](TFormSaisieSimple& f) { Action(f); },
                                          [] { ADD_FAILURE() << "fenêtre attendue absente"; });
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(FormSaisieSimple, OuverturePiloteeSurUneVenteQuiSeFermeALaValidation) {
  TFormSaisieSimple form;
  TEcritureAchatVente e;
  e.CodeJournal = "VE";
  e.DateEcriture = EncodeDate(2024, 3, 14);
  e.CodePiece = "V1";
  e.CptCodeTiers = "C001";
  bool vu = false;
  Quand([&](TFormSaisieSimple& f) {
    vu = true;
    TFrameSaisieSimpleContent& fr = *f.FrameSaisieSimple;
    EXPECT_TRUE(fr.RadioButtonAVJnlVente->isChecked());
    EXPECT_EQ(fr.ModeSaisie(), msAVTiers);
    EXPECT_EQ(fr.EditListeAVCompteTiers->Texte(), "Client Un");
    EXPECT_FALSE(fr.EditListeAVCompteTiers->isEnabled());
    EXPECT_FALSE(fr.EditAVPiece->isEnabled());
    EXPECT_TRUE(f.PanelParam->isHidden());
    EXPECT_FALSE(fr.PageControlTypeSaisie->isTabVisible(1));
    fr.XPBitBtnAVValiderTiersClick();
    ASSERT_EQ(fr.ModeSaisie(), msAVGrille) << fr.LabelErreur->text().toStdString();
    fr.Controleur()->DefinirCptCode(0, "706000");
    fr.Controleur()->DefinirMontantHT(0, Currency::DepuisEntier(100));
    fr.XPBitBtnValiderEcrClick();
  });
  EXPECT_TRUE(form.AfficherFeuille(e, 2));
  EXPECT_TRUE(vu);
  EXPECT_EQ(Lignes("SELECT L.CPT_CODE, L.LE_DEB_ORG, L.LE_CRE_ORG FROM LIGNE_ECRITURE L, ECRITURE E WHERE L.ECR_CODE = "
                   "E.ECR_CODE AND E.JNL_CODE = 'VE' ORDER BY L.LE_ORDRE"),
            (std::vector<std::string>{"C001|120|0", "706000|0|100", "445710|0|20"}));
  EXPECT_EQ(form.DernierJnlAV(), "VE");
  // Back to its free form.
  EXPECT_FALSE(form.PanelParam->isHidden());
  EXPECT_TRUE(form.FrameSaisieSimple->PageControlTypeSaisie->isTabVisible(1));
  EXPECT_TRUE(form.FrameSaisieSimple->EditAVPiece->isEnabledTo(form.FrameSaisieSimple->EditAVPiece->parentWidget()));
}

// A settings window opened from the menu: the model's tables are read again afterwards.
TEST_F(FormSaisieSimple, ParametrageTVAPuisTablesRelues) {
  TFormSaisieSimple form;
  bool tva = false;
  Quand([&](TFormSaisieSimple& f) {
    EXPECT_TRUE(f.MenuItemCptHT->isVisible());
    Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE) VALUES ('HA', 'Achats 2', 1, 'P')");
    test::QuandModalDe<TFormParamTVA>([&](TFormParamTVA& p) {
      tva = true;
      p.done(mrCancel);
    });
    f.MenuItemParamTVA->trigger();
    EXPECT_TRUE(TModeleSaisieSimple::ModeleEnCours().TableJournal()->Locate("jnl_code", {Variant("HA")}, 0));
    EXPECT_EQ(f.FrameSaisieSimple->ModeSaisie(), msAVJournal);
    f.XPBitBtnFermerClick();
  });
  form.AfficherFeuille();
  EXPECT_TRUE(tva);
  CreerFiches().DetruireFiches();
}

TEST_F(FormSaisieSimple, EchapAuJournalFermeSansQuestion) {
  TFormSaisieSimple form;
  bool vu = false;
  Quand([&](TFormSaisieSimple& f) {
    vu = true;
    EXPECT_EQ(f.FrameSaisieSimple->ModeSaisie(), msAVJournal);
    // Pressed where the user is: in the journal edit, its list of the dossier's journals dropped down as the
    // focus came in. The window closes all the same.
    TEditListe* journal = f.FrameSaisieSimple->EditListeAVJournal;
    f.activateWindow();
    (void)QTest::qWaitForWindowActive(&f);
    EXPECT_EQ(QApplication::focusWidget(), journal);
    EXPECT_TRUE(journal->ListBox()->isVisible());
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &f, Qt::Key_Escape);
    if (f.isVisible()) {
      ADD_FAILURE() << "Echap au journal : fenêtre restée ouverte";
      f.done(mrCancel);
    }
  });
  form.AfficherFeuille();
  EXPECT_TRUE(vu);
  EXPECT_TRUE(Reponses->Messages.empty());
  // An entry being keyed asks first; No keeps the window.
  Quand([&](TFormSaisieSimple& f) {
    TFrameSaisieSimpleContent& fr = *f.FrameSaisieSimple;
    fr.EditListeAVJournal->SetTexte("AC");
    fr.XpBitBtnAVValiderJnlClick();
    fr.EditListeAVCompteTiers->SetTexte("C001");
    fr.XPBitBtnAVValiderTiersClick();
    ASSERT_NE(TModeleSaisieSimple::ModeleEnCours().Ecriture(), nullptr);
    Reponses->Reponses = {mrNo, mrYes};
    f.XPBitBtnFermerClick();
    QApplication::processEvents();
    EXPECT_TRUE(f.isVisible());
    f.XPBitBtnFermerClick();
  });
  form.AfficherFeuille();
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Annuler la saisie en cours ?", "Annuler la saisie en cours ?"}));
}

// The window's close box does what "&Fermer" does: an entry being keyed asks first, No keeps the window; with
// nothing keyed it closes without a word.
TEST_F(FormSaisieSimple, CaseDeFermetureCommeFermer) {
  TFormSaisieSimple form;
  bool vu = false;
  Quand([&](TFormSaisieSimple& f) {
    vu = true;
    TFrameSaisieSimpleContent& fr = *f.FrameSaisieSimple;
    fr.EditListeAVJournal->SetTexte("AC");
    fr.XpBitBtnAVValiderJnlClick();
    fr.EditListeAVCompteTiers->SetTexte("C001");
    fr.XPBitBtnAVValiderTiersClick();
    ASSERT_NE(TModeleSaisieSimple::ModeleEnCours().Ecriture(), nullptr);
    Reponses->Reponses = {mrNo, mrYes};
    f.close();
    EXPECT_TRUE(f.isVisible());
    f.close();
  });
  form.AfficherFeuille();
  EXPECT_TRUE(vu);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Reponses->Messages, (std::vector<std::string>{"Annuler la saisie en cours ?", "Annuler la saisie en cours ?"}));
  Reponses->Messages.clear();
  Quand([](TFormSaisieSimple& f) { f.close(); });
  form.AfficherFeuille();
  EXPECT_TRUE(Reponses->Messages.empty());
}

}  // namespace
}  // namespace kel
