// The standard entry form offscreen on a real dossier (Jet files), driven from the keyboard on its widgets: a
// purchase entry in piece mode, a slip in slip mode, the F7 recall, the ways out of an unfinished entry, the
// journal and period refusals, and the stored-entry list's selection keys and search.
#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QContextMenuEvent>

#include <gtest/gtest.h>
#include "dossier/U_UtilsGestionParametrage.h"
#include "ui/KELShell.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "dossier/context/ContexteDossier.h"

#include "accounting/PlanComptable.h"
#include "accounting/PlanComptableListe.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/ConnexionCollaborateur.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/U_ControleBalanceGL.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "ui/KELShell.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/FenetresSaisie.h"
#include "entries/forms/qt/F_CollerEcriture.h"
#include "entries/forms/qt/F_Journal.h"
#include "entries/forms/qt/F_NoteEcriture.h"
#include "entries/forms/qt/F_ModifDteJnl.h"
#include "platformlink/qt/F_ParamZonesOCR.h"
#include "entries/forms/qt/F_RechercheSomme.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/F_SelectionSomme.h"
#include "entries/forms/qt/tests/AccesEntrepriseTest.h"
#include "ui/qt/tests/GrandLivreRevisionDouble.h"
#include "entries/windows/ModesReglement.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELParametre.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/U_FactPaniere.h"
#include "platformlink/U_Roxa.h"
#include "platformlink/U_Paniere.h"
#include "platformlink/tests/FabriqueQuibTest.h"
#include "platformlink/tests/NavigateurPaniereTest.h"
#include "platformlink/tests/RoxaFauxTest.h"
#include "platformlink/qt/TFormVisuPanierePDF.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "ui/PressePapier.h"
#include "ui/U_GestionCouleurs.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/TFormAttente.h"
#include "ui/qt/TFormHintFenetre.h"
#include "vat/qt/F_ChoixDateEcrTVA.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"
#include "yearend/ori/AppelORI.h"
#include "dossier/ModulesAnnexes.h"

namespace kel {
namespace {

class SaisieEcrQt : public TDossierOuvertTest {
protected:
  SaisieEcrQt() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    for (const auto& [code, lib, categ] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"607000", "Achats", "G"}, {"F001", "Fournisseur Un", "F"}, {"512000", "Banque", "G"},
             {"471000", "Attente", "G"}, {"471", "Attente", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", "
                 "\"N\", FALSE)",
                 code, lib, categ));
    Journal("HA", "Achats", 1, "P", "FA000123");
    Journal("BQ", "Banque", 4, "B", "5");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
    Droit("CJNX", true);
    Droit("CCOR", true);
  }
  ~SaisieEcrQt() override {
    DefinirBordereauRemiseChequeSaisie(nullptr);
    DefinirEditionJournalSaisie(nullptr);
    DefinirSaisieSimpleSaisie(nullptr);
    DefinirFicheDossierSaisie(nullptr);
    DataModuleBDDCommun().EnregDossier().DOS_BLOQUE = 0;
    DefinirLettrageSaisie(nullptr);
    DataModuleBDDCommun().SetModeAccesClient(false);
    DefinirFenetresSaisie(nullptr);
    DefinirSaisieChampsLibres(nullptr);
    TModifCompte::DefinirFenetreCompte(nullptr);
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static void Journal(const std::string& Code, const std::string& Lib, int Nature, const std::string& Type,
                      const std::string& DerPiece) {
    Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_DER_PIECE, JNL_RAZ_LIB, "
               "JNL_RAZ_NUM_CPT, JNL_DUP_INT, JNL_NUM_FACT, JNL_ECH, JNL_QTE, JNL_GESTION_TVA) VALUES (\"%s\", \"%s\", "
               "%d, \"%s\", \"%s\", \"N\", \"O\", \"T\", \"N\", \"N\", \"N\", \"N\")",
               Code, Lib, Nature, Type, DerPiece));
  }

  // A function of the commons given to every collaborator, or taken from them.
  static void Droit(const std::string& Code, bool Donne) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = '" + Code + "'", "DB_C_COMMUN");
    if (Donne) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('" + Code + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  // The form shown on the journal choice, its window active.
  std::unique_ptr<TFormSaisieEcr> Ouvrir() {
    auto f = std::make_unique<TFormSaisieEcr>();
    Fenetre = f.get();
    f->PreparerOuverture(-1, -1);
    f->show();
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f.get()));
    f->EditJournal->setFocus();
    return f;
  }
  // The focus of the form last opened (its window's, active or not), else the application's.
  static QWidget* Focus() {
    QWidget* f = Fenetre != nullptr ? Fenetre->focusWidget() : nullptr;
    return f != nullptr ? f : QApplication::focusWidget();
  }
  static inline QPointer<QWidget> Fenetre;
  static void Taper(QWidget* w, const char* Texte) { QTest::keyClicks(w, Texte); }
  static void Entree(QWidget* w) { QTest::keyClick(w, Qt::Key_Return); }
  // Journal, month and year typed, then Enter on the entry button.
  static void ChoisirJournal(TFormSaisieEcr& f, const char* Jnl, const char* Mois, const char* Annee) {
    Taper(f.EditJournal, Jnl);
    Entree(f.EditJournal);
    ASSERT_EQ(Focus(), f.ComboBoxMois) << "après le journal";
    f.ComboBoxMois->lineEdit()->selectAll();
    Taper(f.ComboBoxMois, Mois);
    ASSERT_EQ(Focus(), f.ComboBoxAnnee) << "après le mois";
    f.ComboBoxAnnee->lineEdit()->selectAll();
    Taper(f.ComboBoxAnnee, Annee);
    Entree(Focus());
    ASSERT_EQ(f.Saisie().NumEcr(), -1);
  }
  // One line keyed: account, label as proposed, the amount on its side.
  static void Ligne(TFormSaisieEcr& f, const char* Compte, const char* Debit, const char* Credit) {
    f.EditCompte->setFocus();
    f.EditCompte->selectAll();
    Taper(f.EditCompte, Compte);
    Entree(f.EditCompte);
    ASSERT_EQ(Focus(), f.EditLibelle) << Compte;
    Entree(f.EditLibelle);
    ASSERT_EQ(Focus(), f.EditMonnaieDeb);
    if (*Debit != 0) {
      Taper(f.EditMonnaieDeb, Debit);
      Entree(f.EditMonnaieDeb);
      return;
    }
    Entree(f.EditMonnaieDeb);
    ASSERT_EQ(Focus(), f.EditMonnaieCre);
    Taper(f.EditMonnaieCre, Credit);
    Entree(f.EditMonnaieCre);
  }
  // Three purchases of 10, on the 5th, 6th and 7th, posted through the form.
  static void TroisAchats(TFormSaisieEcr& f) {
    for (const char* jour : {"05", "06", "07"}) {
      f.EditNbJour->setFocus();
      f.EditNbJour->selectAll();
      Taper(f.EditNbJour, jour);
      Ligne(f, "607000", "10", "");
      Ligne(f, "F001", "", "10");
      f.EditMonnaieCre->setFocus();
      QTest::keyClick(f.EditMonnaieCre, Qt::Key_Return, Qt::ShiftModifier);
    }
  }
  // The form on HA for March 2024 with TroisAchats stored: their codes, in order.
  static std::vector<int32_t> TroisAchatsStockes(TFormSaisieEcr& f) {
    ChoisirJournal(f, "HA", "03", "2024");
    TroisAchats(f);
    std::vector<int32_t> codes;
    for (const std::string& c : Lignes("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE")) codes.push_back(std::stoi(c));
    EXPECT_EQ(codes.size(), 3u);
    codes.resize(3, -1);
    return codes;
  }
  // The stored-entry list's shown titles, in order.
  static std::vector<std::string> Titres(TFormSaisieEcr& f) {
    std::vector<std::string> t;
    QAbstractItemModel* m = f.DBGridLIGNE_ECRITURE->model();
    for (int c = 0; c < m->columnCount(); ++c)
      t.push_back(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
    return t;
  }
  static std::string Champ(const std::string& Requete) {
    const std::vector<std::string> l = Lignes(Requete);
    return l.empty() ? std::string("<aucun>") : l.front();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

TEST_F(SaisieEcrQt, AchatEnModePieceDuJournalAuPostage) {
  auto f = Ouvrir();
  // The form hosts the entry tools' windows: opening it installed them.
  EXPECT_TRUE(kel::FenetresSaisie().Disponible(IFenetresSaisie::fsJournal));
  ChoisirJournal(*f, "HA", "03", "2024");
  EXPECT_EQ(f->StaticTextDate->text().toStdString(), "Mars 2024");
  EXPECT_EQ(f->windowTitle().toStdString().rfind("Saisie en mode pièce - ", 0), 0u);
  EXPECT_EQ(f->StringGridLgnEcr->columnCount(), 10);
  // Euros only: neither the rate field nor its column.
  EXPECT_FALSE(f->EditTaux->isVisibleTo(f.get()));
  EXPECT_TRUE(f->StringGridLgnEcr->isColumnHidden(9));
  ASSERT_EQ(Focus(), f->EditNbJour);
  Taper(f->EditNbJour, "12");
  ASSERT_EQ(Focus(), f->EditPiece);
  EXPECT_EQ(f->EditPiece->text().toStdString(), "FA000124");
  Entree(f->EditPiece);
  ASSERT_EQ(Focus(), f->EditCompte);
  Ligne(*f, "F001", "", "120");
  // Piece mode: the account comes back, the piece stays, the label copied from the account.
  EXPECT_EQ(Focus(), f->EditCompte);
  EXPECT_EQ(f->EditPiece->text().toStdString(), "FA000124");
  EXPECT_EQ(f->StringGridLgnEcr->item(0, 5)->text().toStdString(), "Fournisseur Un");
  EXPECT_FALSE(f->BitBtnValider->isEnabled());
  EXPECT_TRUE(f->PanelAfficherJnl->isVisibleTo(f.get()));
  Ligne(*f, "607000", "120", "");
  EXPECT_TRUE(f->BitBtnValider->isEnabled());
  EXPECT_EQ(f->StaticTextSoldeDeb->text().toStdString(), "");
  // "+" typed in the label is part of it; in an amount field of a balanced entry it posts.
  f->EditLibelle->setFocus();
  QTest::keyClick(f->EditLibelle, '+');
  EXPECT_EQ(f->EditLibelle->text().toStdString().back(), '+');
  f->EditMonnaieDeb->setFocus();
  QTest::keyClick(f->EditMonnaieDeb, '+');

  EXPECT_EQ(Lignes("SELECT LE_JOUR, LE_PIECE, CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"12|FA000124|607000|120|0", "12|FA000124|F001|0|120"}));
  EXPECT_EQ(Champ("SELECT JNL_DER_PIECE, JNL_DER_MOIS, JNL_DER_ANNEE FROM JOURNAL WHERE JNL_CODE = \"HA\""),
            "FA000124|3|2024");
  EXPECT_EQ(f->Saisie().NumEcr(), -1);
  EXPECT_EQ(f->EditPiece->text().toStdString(), "FA000125");
  EXPECT_EQ(Focus(), f->EditNbJour);
  EXPECT_EQ(f->EditNbJour->text().toStdString(), "12");
  // The posted lines are listed; the entry started for the next one has no line yet.
  EXPECT_EQ(f->Saisie().QueryLIGNE_ECRITURE().RecordCount(), 2);
  EXPECT_EQ(f->StaticTextJournal->text().toStdString(), "HA - Achats. Der. saisie: 03/2024-FA000124");
}

TEST_F(SaisieEcrQt, BordereauPiecesSuccessivesEtJourIncorrect) {
  // The journal's latest period, May, stays when an April slip is posted.
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 5, JNL_DER_ANNEE = 2024 WHERE JNL_CODE = \"BQ\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "BQ", "04", "2024");
  EXPECT_EQ(f->windowTitle().toStdString().rfind("Saisie en mode bordereau - ", 0), 0u);
  // 31 April is refused at field level; the day keeps the focus.
  Taper(f->EditNbJour, "31");
  Entree(f->EditNbJour);
  EXPECT_EQ(Reponses->Messages.back(), "Jour incorrect !");
  EXPECT_EQ(Focus(), f->EditNbJour);
  const auto ligne = [&](const char* Jour, const char* Compte, const char* Debit, const char* Credit,
                         const char* Piece) {
    f->EditNbJour->setFocus();
    f->EditNbJour->selectAll();
    Taper(f->EditNbJour, Jour);
    EXPECT_EQ(f->EditPiece->text().toStdString(), Piece);
    Ligne(*f, Compte, Debit, Credit);
    // Slip mode: back to the day, the piece one further.
    EXPECT_EQ(Focus(), f->EditNbJour);
  };
  ligne("02", "607000", "100", "", "5");
  ligne("03", "512000", "", "60", "6");
  ligne("04", "512000", "", "40", "7");
  EXPECT_EQ(f->EditPiece->text().toStdString(), "8");
  EXPECT_TRUE(f->LabelBorJourDif->isVisibleTo(f.get()));
  QTest::keyClick(f->EditNbJour, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Lignes("SELECT LE_JOUR, LE_PIECE, CPT_CODE FROM LIGNE_ECRITURE ORDER BY LE_PIECE"),
            (std::vector<std::string>{"2|5|607000", "3|6|512000", "4|7|512000"}));
  EXPECT_EQ(Champ("SELECT JNL_DER_PIECE, JNL_DER_MOIS, JNL_DER_ANNEE FROM JOURNAL WHERE JNL_CODE = \"BQ\""), "8|5|2024");
  EXPECT_EQ(f->EditPiece->text().toStdString(), "8");
}

// The header's named colours: a journal blocked up to a date red, a month after the exercise in the N+1 mark's
// colour, the dossier's currency plain; a slip journal's lines without the document mark column where documents
// cannot be filed.
TEST_F(SaisieEcrQt, CouleursDeLEnTeteEtColonnesDuBordereau) {
  const auto fond = [](QLabel* L) {
    return L->autoFillBackground() ? L->palette().color(QPalette::Window).name().toStdString() : std::string("aucun");
  };
  const auto nommee = [](const char* Nom) {
    return CouleurQt(TGestionCouleur::AdapterCouleurTheme(TGestionCouleur::StringToColorVR(Nom))).name().toStdString();
  };
  const std::string blanc = QColor(Qt::white).name().toStdString();
  Sql("UPDATE JOURNAL SET JNL_DATE_BLOQ = DATESERIAL(2024, 1, 31) WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  auto f = Ouvrir();
  Taper(f->EditJournal, "HA");
  Entree(f->EditJournal);
  EXPECT_NE(f->StaticTextChoixJournal->text().toStdString().find("Bloqué jusqu'au 31/01/2024"), std::string::npos);
  EXPECT_EQ(fond(f->StaticTextChoixJournal), nommee("ROUGE_VR"));
  f.reset();
  f = Ouvrir();
  ChoisirJournal(*f, "BQ", "03", "2024");
  EXPECT_EQ(fond(f->StaticTextChoixJournal), blanc);
  EXPECT_EQ(fond(f->StaticTextDate), blanc);
  EXPECT_EQ(fond(f->StaticTextMonnaie), blanc);
  EXPECT_EQ(f->StringGridLgnEcr->columnCount(), 10);
  f.reset();
  f = Ouvrir();
  const std::string np1 = DateToStr(FinExercice() + 1);
  ChoisirJournal(*f, "BQ", np1.substr(3, 2).c_str(), np1.substr(6, 4).c_str());
  ASSERT_FALSE(f->StaticTextNP1->isHidden()) << f->StaticTextDate->text().toStdString();
  EXPECT_EQ(fond(f->StaticTextDate), fond(f->StaticTextNP1));
  EXPECT_NE(fond(f->StaticTextDate), blanc);
}

// The form's layout on a resize: the lines' label column follows the label field, the several-days warning keeps its
// help marker beside it.
TEST_F(SaisieEcrQt, RedimensionnementSuitLeLibelleEtLAvertissementDesJours) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "BQ", "04", "2024");
  EXPECT_EQ(f->StaticTextLibelle->text().toStdString(), "Libellé (abrégés de 0 à 9)");
  EXPECT_FALSE(f->ContexteBorJourDif->isVisibleTo(f.get()));
  for (const auto& [jour, compte, debit, credit] : std::vector<std::tuple<const char*, const char*, const char*, const char*>>{
           {"02", "607000", "100", ""}, {"03", "512000", "", "100"}}) {
    f->EditNbJour->setFocus();
    f->EditNbJour->selectAll();
    Taper(f->EditNbJour, jour);
    Ligne(*f, compte, debit, credit);
  }
  ASSERT_TRUE(f->LabelBorJourDif->isVisibleTo(f.get()));
  EXPECT_TRUE(f->ContexteBorJourDif->isVisibleTo(f.get()));
  for (const int largeur : {1300, 900}) {
    f->resize(largeur, 700);
    QApplication::processEvents();
    EXPECT_EQ(f->StringGridLgnEcr->columnWidth(5), f->EditLibelle->width() - 2) << largeur;
    EXPECT_EQ(f->StaticTextLibelle->width(), f->PanelLibelle->width()) << largeur;
    const QRect l = f->LabelBorJourDif->geometry();
    EXPECT_EQ(f->ContexteBorJourDif->pos(), QPoint(l.x() + l.width() + 2, l.y())) << largeur;
  }
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(SaisieEcrQt, RappelF7EtSortiesDuneEcritureDesequilibree) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "150", "");
  // F7 in the emptied account field takes the last line's account back and moves on.
  f->EditCompte->setFocus();
  f->EditCompte->clear();
  QTest::keyClick(f->EditCompte, Qt::Key_F7);
  EXPECT_EQ(f->EditCompte->text().toStdString(), "607000");
  ASSERT_EQ(Focus(), f->EditLibelle);
  // F7 in the amount recalls the last line's amounts and validates at once.
  Entree(f->EditLibelle);
  QTest::keyClick(f->EditMonnaieDeb, Qt::Key_F7);
  ASSERT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 2);
  EXPECT_EQ(f->StringGridLgnEcr->item(1, 6)->text().toStdString(), "150,00");

  // Esc on the unbalanced entry, No: the form keeps it, nothing more stored.
  Reponses->Reponses = {mrNo};
  f->EditNbJour->setFocus();
  QTest::keyClick(f->EditNbJour, Qt::Key_Escape);
  EXPECT_EQ(Reponses->Messages.back().rfind("L'écriture doit être équilibrée pour pouvoir quitter la saisie !", 0), 0u);
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 2);
  EXPECT_EQ(Focus(), f->StringGridLgnEcr);
  EXPECT_TRUE(f->isVisible());

  // Yes: the balance goes on 471 with its own line and the entry is posted; the form closes.
  Reponses->Reponses = {mrYes};
  f->EditNbJour->setFocus();
  QTest::keyClick(f->EditNbJour, Qt::Key_Escape);
  EXPECT_EQ(Lignes("SELECT LE_PIECE, CPT_CODE, LE_LIB, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE CPT_CODE LIKE "
                   "\"471*\""),
            std::vector<std::string>{"********|471|Rééquilibrage d'écriture|0|300"});
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM ECRITURE"), "1");
  // The rebalancing piece does not become the journal's last piece.
  EXPECT_EQ(Champ("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = \"HA\""), "FA000123");
  EXPECT_FALSE(f->isVisible());

  // Reopened on one of its lines, the entry loses its rebalancing line first.
  const int32_t ecr = std::stoi(Champ("SELECT ECR_CODE FROM ECRITURE"));
  const int32_t ligne = std::stoi(Champ("SELECT MIN(LE_CODE) FROM LIGNE_ECRITURE"));
  TFormSaisieEcr g;
  g.PreparerOuverture(ecr, ligne);
  EXPECT_EQ(g.Saisie().GenererEcriture().GetNbLignes(), 2);
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = \"471\""), "0");
  EXPECT_FALSE(g.BitBtnValider->isEnabled());
  // Left unbalanced and declined, nothing changes; the form stays on the entry.
  Reponses->Reponses = {mrNo};
  EXPECT_FALSE(g.Saisie().FermetureDemandee());
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "2");
  g.Saisie().AnnulerSaisieEcriture();
}

TEST_F(SaisieEcrQt, ToucheDuMoisEtDeLAnneeEtDernierePeriodeDuJournal) {
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 2, JNL_DER_ANNEE = 2025 WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  auto f = Ouvrir();
  Taper(f->EditJournal, "HA");
  Entree(f->EditJournal);
  // The journal's last period fills the combos, which then run into the next exercise.
  EXPECT_EQ(f->ComboBoxMois->currentText().toStdString(), "02");
  EXPECT_EQ(f->ComboBoxAnnee->currentText().toStdString(), "2025");
  EXPECT_TRUE(f->StaticTextJnlNP1->isVisibleTo(f.get()));
  // One digit keeps the focus; a letter is dropped; two digits move on.
  f->ComboBoxMois->setFocus();
  f->ComboBoxMois->lineEdit()->selectAll();
  Taper(f->ComboBoxMois, "1");
  EXPECT_EQ(Focus(), f->ComboBoxMois);
  Taper(f->ComboBoxMois, "x2");
  EXPECT_EQ(f->ComboBoxMois->currentText().toStdString(), "12");
  EXPECT_EQ(Focus(), f->ComboBoxAnnee);
  f->ComboBoxAnnee->lineEdit()->selectAll();
  Taper(f->ComboBoxAnnee, "202");
  f->ComboBoxAnnee->lineEdit()->setText("2024");
  // The last month of the exercise is not N+1; the same journal again leaves the combos alone.
  f->EditJournal->setFocus();
  Entree(f->EditJournal);
  EXPECT_EQ(f->ComboBoxMois->currentText().toStdString(), "12");
  EXPECT_FALSE(f->Saisie().SaisieNP1());
  // Enter in the year combo starts the entry.
  f->ComboBoxAnnee->setFocus();
  Entree(f->ComboBoxAnnee);
  EXPECT_EQ(f->Saisie().NumEcr(), -1);
  EXPECT_EQ(Focus(), f->EditNbJour);
  // F11 in the piece field proposes the journal's next piece; in an amount field it swaps debit and credit.
  f->EditPiece->setFocus();
  f->EditPiece->setText("ZZ");
  QTest::keyClick(f->EditPiece, Qt::Key_F11);
  EXPECT_EQ(f->EditPiece->text().toStdString(), "FA000124");
  f->EditMonnaieDeb->setFocus();
  Taper(f->EditMonnaieDeb, "25");
  QTest::keyClick(f->EditMonnaieDeb, Qt::Key_F11);
  EXPECT_EQ(f->EditMonnaieCre->Montant(), Currency::DepuisEntier(25));
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency());
  EXPECT_EQ(Focus(), f->EditMonnaieCre);
  // Typing in the debit after a credit puts the credit back to zero.
  f->EditMonnaieDeb->setFocus();
  Taper(f->EditMonnaieDeb, "3");
  EXPECT_EQ(f->EditMonnaieCre->Montant(), Currency());
}

// The amount fields' menu does what their keys do, on the field it opened on; the chart button stays hidden where
// the program offers no chart; a day field that cannot take the focus is only traced.
TEST_F(SaisieEcrQt, MenuDesMontantsBoutonDuPlanEtFocaliseDuJour) {
  auto f = Ouvrir();
  EXPECT_FALSE(f->BitBtnComptes->isVisibleTo(f.get()));
  EXPECT_EQ(f->CheckBoxRechercher->toolTip().toStdString(), "Recherche plein écran");
  EXPECT_EQ(f->RadioButtonSomme->toolTip().toStdString(), "Recherche");
  EXPECT_EQ(f->MenuItemCalculatrice->text().toStdString(), "&Calculatrice");
  EXPECT_EQ(f->MenuItemInverserDebCre->text().toStdString(), "&Inverser débit et crédit");
  ChoisirJournal(*f, "HA", "03", "2024");
  f->EditMonnaieDeb->setFocus();
  Taper(f->EditMonnaieDeb, "25");
  emit f->EditMonnaieDeb->customContextMenuRequested(QPoint(2, 2));
  EXPECT_TRUE(f->PopupMenuEditMonnaie->isVisible());
  f->MenuItemInverserDebCre->trigger();
  f->PopupMenuEditMonnaie->close();
  EXPECT_EQ(f->EditMonnaieCre->Montant(), Currency::DepuisEntier(25));
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency());
  EXPECT_EQ(Focus(), f->EditMonnaieCre);
  emit f->EditMonnaieCre->customContextMenuRequested(QPoint(2, 2));
  f->MenuItemCalculatrice->trigger();
  f->PopupMenuEditMonnaie->close();
  EXPECT_TRUE(f->EditCalculatrice->isVisibleTo(f.get()));
  EXPECT_EQ(Focus(), f->EditCalculatrice);
  QTest::keyClick(f->EditCalculatrice, Qt::Key_Escape);

  const auto trace = [] {
    TStringList lignes;
    KELLog::RetournerFinTracer(lignes, 30);
    int n = 0;
    for (const std::string& l : lignes) n += l.find("Erreur dans la focalisation du composant EditNbJours") != std::string::npos;
    return n;
  };
  const int avant = trace();
  f->Focaliser(zseJour);
  EXPECT_EQ(trace(), avant);
  f->EditNbJour->setEnabled(false);
  f->Focaliser(zseJour);
  EXPECT_EQ(trace(), avant + 1);
  f->EditNbJour->setEnabled(true);
}

TEST_F(SaisieEcrQt, SupprimerLaSeuleLigneRevientAuChoixDuJournal) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "80", "");
  ASSERT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "1");
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(0, 0);
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f->StringGridLgnEcr->rowCount(), 1);
  EXPECT_EQ(f->StringGridLgnEcr->item(0, 3), nullptr);
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "0");
  EXPECT_TRUE(f->PanelSaisirJnl->isVisibleTo(f.get()));
  EXPECT_EQ(Focus(), f->EditJournal);
  // Nothing keyed any more: closing leaves no entry.
  f->close();
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM ECRITURE"), "0");
}

TEST_F(SaisieEcrQt, FournisseurAuDebitBasculeEtFermetureAutomatique) {
  auto f = Ouvrir();
  f->SetFermerAuto(true);
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "05");
  // A supplier on the debit of a purchase journal, not confirmed: the amount goes over to the credit, which takes
  // the focus.
  Reponses->Reponses = {mrNo};
  Ligne(*f, "F001", "50", "");
  EXPECT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 0);
  EXPECT_EQ(f->EditMonnaieCre->Montant(), Currency::DepuisEntier(50));
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency());
  EXPECT_EQ(Focus(), f->EditMonnaieCre);
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_Return);
  ASSERT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1);
  Ligne(*f, "607000", "50", "");
  // Posted with "close after the first posting": the form closes with OK, the flag spent.
  QTest::keyClick(f->EditMonnaieDeb, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "2");
  EXPECT_FALSE(f->isVisible());
  EXPECT_FALSE(f->FermerAuto());
}

TEST_F(SaisieEcrQt, EchapDansLeJournalFerme) {
  // A dossier opened out of balance: leaving the form starts the balance's check against the entries.
  Compta().DesequilibreBalanceOuverture = true;
  auto f = Ouvrir();
  QTest::keyClick(f->EditJournal, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(KELControleBalanceGL::ControleEnCours());
  KELControleBalanceGL::AttendreControle();
  Compta().DesequilibreBalanceOuverture = false;
  EXPECT_TRUE(Reponses->Messages.empty());
}

// Every way out of an entry leaves the whole entry or nothing, and no entry held by the session.
TEST_F(SaisieEcrQt, ChaqueSortieLaisseTouteLEcritureOuRien) {
  struct TCas {
    const char* Nom;
    bool Equilibree;
    int Reponse;
    void (*Sortie)(TFormSaisieEcr&);
    const char* Ecritures;  // entries stored, each "number of lines"
  };
  const auto echap = [](TFormSaisieEcr& f) {
    f.EditNbJour->setFocus();
    QTest::keyClick(f.EditNbJour, Qt::Key_Escape);
  };
  const auto fermer = [](TFormSaisieEcr& f) { f.close(); };
  const auto poster = [](TFormSaisieEcr& f) { QTest::mouseClick(f.BitBtnValider, Qt::LeftButton); };
  const auto journal = [](TFormSaisieEcr& f) { f.Saisie().EntrerPanneauJournal(); };
  const std::vector<TCas> cas = {
      {"post", true, mrYes, poster, "2"},
      {"471 from Esc", false, mrYes, echap, "2"},
      {"close balanced", true, mrYes, fermer, "2"},
      {"close unbalanced, 471", false, mrYes, fermer, "2"},
      {"close with no line", false, mrYes, fermer, ""},
      {"back to the journal with no line", false, mrYes, journal, ""},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    if (std::string(c.Nom).find("no line") == std::string::npos) {
      Taper(f->EditNbJour, "05");
      Ligne(*f, "607000", "80", "");
      if (c.Equilibree) Ligne(*f, "F001", "", "80");
    }
    Reponses->Reponses = {c.Reponse};
    c.Sortie(*f);
    const std::vector<std::string> n =
        Lignes("SELECT COUNT(LE_CODE) FROM ECRITURE LEFT JOIN LIGNE_ECRITURE ON ECRITURE.ECR_CODE = "
               "LIGNE_ECRITURE.ECR_CODE GROUP BY ECRITURE.ECR_CODE");
    std::string vu;
    for (const std::string& x : n) vu += x;
    EXPECT_EQ(vu, c.Ecritures);
    EXPECT_EQ(Champ("SELECT COUNT(*) FROM ECRITURE WHERE ECR_ENCOURS <> \"\""), "0");
  }
}

TEST_F(SaisieEcrQt, CorrectionDuneEcritureStockeeReserveeEtLiberee) {
  int32_t ecr = 0;
  {
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    Taper(f->EditNbJour, "05");
    Ligne(*f, "607000", "80", "");
    Ligne(*f, "F001", "", "80");
    QTest::mouseClick(f->BitBtnValider, Qt::LeftButton);
    ecr = f->Saisie().DerEcrCodeValide();
    f->close();
  }
  ASSERT_GT(ecr, 0);
  TFormSaisieEcr f;
  f.PreparerOuverture(ecr, -1);
  EXPECT_EQ(f.Saisie().NumEcr(), ecr);
  EXPECT_NE(Champ(Format("SELECT ECR_ENCOURS FROM ECRITURE WHERE ECR_CODE = %d", ecr)), "");
  EXPECT_EQ(f.StringGridLgnEcr->item(1, 3)->text().toStdString(), "F001");
  EXPECT_TRUE(f.PanelAfficherJnl->isVisibleTo(&f));
  // A reconciled and lettered line asks both warnings in that order; declining the first skips the second.
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_RAPP = DATESERIAL(2024, 4, 1), LE_LET = \"AA\" WHERE ECR_CODE = %d AND "
             "CPT_CODE = \"F001\"",
             ecr));
  KELBdd::RafraichirTables({Compta().TableLIGNE_ECRITURE()});
  f.Saisie().GenererEcriture().ChargerEcriture(ecr, false);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.StringGridLgnEcr->setFocus();
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  f.StringGridLgnEcr->setCurrentCell(1, 0);
  QTest::keyClick(f.StringGridLgnEcr, Qt::Key_Space);
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0].rfind("ATTENTION : Cette écriture contient des lignes rapprochées !", 0), 0u);
  EXPECT_EQ(f.Saisie().NumLgnCourant(), -1);
  Reponses->Reponses = {mrYes, mrYes};
  QTest::keyClick(f.StringGridLgnEcr, Qt::Key_Return);
  ASSERT_EQ(Reponses->Messages.size(), 3u);
  EXPECT_EQ(Reponses->Messages[2].rfind("ATTENTION : Cette ligne est lettrée ! La modification", 0), 0u);
  // The line in the fields, out of the totals: posting waits until it is stored again.
  EXPECT_EQ(f.Saisie().NumLgnCourant(), 1);
  EXPECT_EQ(f.EditCompte->text().toStdString(), "F001");
  EXPECT_FALSE(f.BitBtnValider->isEnabled());
  f.EditMonnaieCre->setFocus();
  QTest::keyClick(f.EditMonnaieCre, Qt::Key_Return);
  EXPECT_EQ(f.Saisie().NumLgnCourant(), -1);
  EXPECT_TRUE(f.BitBtnValider->isEnabled());

  // A corrected entry does not move the journal's last piece; closing re-posts it and frees it.
  Sql("UPDATE JOURNAL SET JNL_DER_PIECE = \"X9\" WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  EXPECT_TRUE(f.Saisie().FermetureDemandee());
  f.Saisie().Fermer();
  EXPECT_EQ(Champ(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", ecr)), "2");
  EXPECT_EQ(Champ(Format("SELECT ECR_ENCOURS FROM ECRITURE WHERE ECR_CODE = %d", ecr)), "");
  EXPECT_EQ(Champ("SELECT JNL_DER_PIECE FROM JOURNAL WHERE JNL_CODE = \"HA\""), "X9");
}

// The entry's commands follow it: none on the journal choice, and the line fields emptied when going back to it.
// The third parties' button follows the right "CTIM".
TEST_F(SaisieEcrQt, CommandesSuiventLaSaisieEtDroitDesTiers) {
  for (const bool droit : {false, true}) {
    Droit("CTIM", droit);
    auto f = Ouvrir();
    EXPECT_EQ(f->CBoutonListeTiers->isEnabled(), droit);
    if (droit) break;
    for (QPushButton* b : {f->BitBtnContr, f->BitBtnLettrage, f->BitBtnEcrType, f->BitBtnGrandLivre})
      EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    ChoisirJournal(*f, "HA", "03", "2024");
    for (QPushButton* b : {f->BitBtnContr, f->BitBtnLettrage, f->BitBtnGrandLivre})
      EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
    f->EditCompte->setFocus();
    Taper(f->EditCompte, "607");
    f->EditMonnaieDeb->SetMontant(Currency::DepuisDouble(12.5));
    QTest::keyClick(f->EditMonnaieDeb, Qt::Key_Escape);
    ASSERT_EQ(Focus(), f->EditJournal);
    EXPECT_FALSE(f->BitBtnContr->isEnabled());
    EXPECT_EQ(f->EditCompte->text().toStdString(), "");
    EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency());
    EXPECT_EQ(f->EditListeRegl->text().toStdString(), "R");
  }
}

// In piece mode a day changed on one line goes to the others; a line's due dates left before its new date are
// shifted when the collaborator says so, and stay otherwise.
TEST_F(SaisieEcrQt, JourReporteDecaleLesEcheancesSurAccord) {
  Sql("UPDATE JOURNAL SET JNL_ECH = \"D\" WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  Parametre("PAR_ECH", std::string("O"));
  const std::string question = "Suite à la modification de la date d'écriture certaines dates de l'échéancier sont "
                               "maintenant situées avant la date de l'écriture. \r\nVoulez-vous décaler "
                               "automatiquement l'échéancier ?";
  for (const int reponse : {mrNo, mrYes}) {
    Sql("DELETE FROM ECHEANCE");
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    f->EditNbJour->setFocus();
    Taper(f->EditNbJour, "05");
    Ligne(*f, "607000", "10", "");
    Ligne(*f, "F001", "", "10");
    TGenererEcriture& g = f->Saisie().GenererEcriture();
    ASSERT_EQ(g.GetNbLignes(), 2);
    g.AjouterEcheance(1, EncodeDate(2024, 3, 10), Currency::DepuisDouble(10), 0, 0, 0, 'C', false);
    ASSERT_TRUE(f->Saisie().ChargerLigneSaisie(0));
    f->EditNbJour->setText("20");
    Reponses->Messages.clear();
    Reponses->Reponses = {reponse};
    f->EditMonnaieDeb->setFocus();
    Entree(f->EditMonnaieDeb);
    EXPECT_EQ(g.LLignes(1).LE_JOUR, 20);
    EXPECT_NE(std::find(Reponses->Messages.begin(), Reponses->Messages.end(), question), Reponses->Messages.end());
    EXPECT_EQ(Lignes("SELECT FORMAT(ECH_DATE, 'dd/mm/yyyy') FROM ECHEANCE"),
              std::vector<std::string>{reponse == mrYes ? "20/03/2024" : "10/03/2024"});
    f->Saisie().AnnulerSaisieEcriture();
  }
  Parametre("PAR_ECH", std::string("N"));
}

// The refusals of the journal and period choice and the field each leaves focused.
TEST_F(SaisieEcrQt, RefusDuJournalEtDeLaPeriode) {
  auto f = Ouvrir();
  // An unknown journal: the chooser is offered; left without a choice, the field is emptied and focused.
  test::QuandModal([](QWidget* w) { w->close(); });
  Taper(f->EditJournal, "ZZ");
  Entree(f->EditJournal);
  EXPECT_EQ(Reponses->Messages.back(), "Journal non existant !\nVeuillez choisir un journal dans la liste suivante.");
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  EXPECT_EQ(f->EditJournal->text().toStdString(), "");
  EXPECT_EQ(Focus(), f->EditJournal);
  EXPECT_EQ(f->Saisie().NumEcr(), -2);

  // A slip journal refused for the document basket: emptied and focused.
  f->EditJournal->setText("BQ");
  EXPECT_FALSE(f->Saisie().JournalPieceRequisPaniere());
  EXPECT_EQ(Reponses->Messages.back(), "Le journal sélectionné doit être de type \"Pièce\" pour exécuter la Panière !");
  EXPECT_EQ(f->EditJournal->text().toStdString(), "");
  EXPECT_EQ(Focus(), f->EditJournal);
  f->EditJournal->setText("HA");
  EXPECT_TRUE(f->Saisie().JournalPieceRequisPaniere());

  // A journal closed to the company: refused, and the chooser shows the company's journals only.
  Sql("UPDATE JOURNAL SET JNL_IVOLTA = TRUE WHERE JNL_CODE = \"BQ\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  auto entreprise = std::make_unique<test::TAccesEntreprise>();
  std::vector<std::string> codes, libelles;
  TSaisieEcrStandard::ListeJournaux(codes, libelles);
  EXPECT_EQ(codes, std::vector<std::string>{"BQ"});
  int visibles = -1;
  test::QuandModal([&visibles](QWidget* w) {
    visibles = Compta().TableJOURNAL()->RecordCount();
    w->close();
  });
  f->EditJournal->setFocus();
  f->EditJournal->setText("HA");
  Entree(f->EditJournal);
  EXPECT_EQ(Reponses->Messages.back(),
            "Ce journal n'est pas accessible sur i-Volta !\nVeuillez choisir un journal dans la liste suivante.");
  EXPECT_EQ(visibles, 1);
  EXPECT_EQ(Compta().TableJOURNAL()->RecordCount(), 2);
  // The firm's lock below still applies in company-access mode, the company's functions put away.
  entreprise.reset();
  DataModuleBDDCommun().SetModeAccesClient(true);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));

  // The firm's company lock: the period before it is refused with its date, the month focused.
  DataModuleBDDCommun().SetModeAccesClient(true);
  Parametre("PAR_DATE_BLOC_ENT", Variant(VarDate{EncodeDate(2024, 4, 30)}));
  f->EditJournal->setFocus();
  f->EditJournal->setText("HA");
  Entree(f->EditJournal);
  f->ComboBoxMois->setEditText("03");
  f->ComboBoxAnnee->setEditText("2024");
  EXPECT_FALSE(f->Saisie().ControlerPeriodeSaisie());
  EXPECT_NE(Reponses->Messages.back().find("30/04/2024"), std::string::npos) << Reponses->Messages.back();
  EXPECT_EQ(Focus(), f->ComboBoxMois);
  EXPECT_EQ(f->Saisie().NumEcr(), -2);
}

TEST_F(SaisieEcrQt, ListeSelectionAuClavierEtRecherche) {
  // Three entries of March, stored through the form.
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  TroisAchats(*f);
  TKELQuery& q = f->Saisie().QueryLIGNE_ECRITURE();
  ASSERT_EQ(q.RecordCount(), 6);
  const std::vector<std::string> codes = Lignes("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE");
  ASSERT_EQ(codes.size(), 3u);
  // A plain move selects the row's entry alone; Shift+Down adds what it passes; Ctrl+A takes them all.
  f->DBGridLIGNE_ECRITURE->setFocus();
  q.First();
  EXPECT_EQ(f->Saisie().LstEcrCodeSelect, std::vector<int32_t>{std::stoi(codes[0])});
  QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(f->Saisie().LstEcrCodeSelect, (std::vector<int32_t>{std::stoi(codes[0]), std::stoi(codes[1])}));
  QTest::keyRelease(f->DBGridLIGNE_ECRITURE, Qt::Key_Shift);
  q.First();
  QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(f->Saisie().LstEcrCodeSelect.size(), 3u);

  // Ctrl+F from the account field searches that account; Ctrl+Down steps through the lines found.
  f->EditCompte->setFocus();
  f->EditCompte->setText("F001");
  QTest::keyClick(f->EditCompte, Qt::Key_F, Qt::ControlModifier);
  EXPECT_TRUE(f->RadioButtonCompte->isChecked());
  EXPECT_EQ(Focus(), f->EditRecherche);
  ASSERT_EQ(f->Saisie().LstRecherche.size(), 3u);
  EXPECT_EQ(q.FieldByName("CPT_CODE").AsString(), "F001");
  EXPECT_TRUE(f->BitBtnRechercherSuivant->isEnabled());
  QTest::keyClick(f->EditRecherche, Qt::Key_Down, Qt::ControlModifier);
  QTest::keyClick(f->EditRecherche, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(q.FieldByName("LE_CODE").AsInteger(), f->Saisie().LstRecherche[2]);
  QTest::keyClick(f->EditRecherche, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(Reponses->Messages.back(), "Recherche terminée.");
  EXPECT_EQ(q.FieldByName("LE_CODE").AsInteger(), f->Saisie().LstRecherche[2]);

  // One line found: both buttons stay disabled, and Enter takes the list.
  f->RadioButtonLibelle->setChecked(true);
  f->EditRecherche->clear();
  Taper(f->EditRecherche, "Achat");
  EXPECT_EQ(f->Saisie().LstRecherche.size(), 3u);
  f->Saisie().Rechercher(treSomme, "999");
  EXPECT_TRUE(f->Saisie().LstRecherche.empty());
  f->RadioButtonDate->setChecked(true);
  f->EditRecherche->clear();
  Taper(f->EditRecherche, "06/03/2024");
  ASSERT_EQ(f->Saisie().LstRecherche.size(), 2u);
  f->RadioButtonPiece->setChecked(true);
  f->EditRecherche->clear();
  Taper(f->EditRecherche, "FA000124");
  ASSERT_EQ(f->Saisie().LstRecherche.size(), 2u);
  const std::string derniere = Champ("SELECT MAX(LE_CODE) FROM LIGNE_ECRITURE");
  Sql("UPDATE LIGNE_ECRITURE SET LE_PIECE = \"UNIQUE\" WHERE LE_CODE = " + derniere);
  f->Saisie().ChargerListeDefaut();
  f->EditRecherche->clear();
  Taper(f->EditRecherche, "UNI");
  ASSERT_EQ(f->Saisie().LstRecherche.size(), 1u);
  EXPECT_FALSE(f->BitBtnRechercherSuivant->isEnabled());
  EXPECT_FALSE(f->BitBtnRechercherPrecedent->isEnabled());
  Entree(f->EditRecherche);
  EXPECT_EQ(Focus(), f->DBGridLIGNE_ECRITURE);
  EXPECT_EQ(q.FieldByName("LE_CODE").AsString(), derniere);
  // Nothing found: Enter is not the search box's, it goes on to the window.
  f->EditRecherche->setFocus();
  f->EditRecherche->clear();
  Taper(f->EditRecherche, "ZZZ");
  ASSERT_TRUE(f->Saisie().LstRecherche.empty());
  QKeyEvent entree(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
  QApplication::sendEvent(f->EditRecherche, &entree);
  EXPECT_FALSE(entree.isAccepted());
  EXPECT_EQ(Focus(), f->EditRecherche);

  // A title click sorts; a second one turns the order over.
  QTest::mouseClick(f->DBGridLIGNE_ECRITURE->horizontalHeader()->viewport(), Qt::LeftButton, {},
                    QPoint(f->DBGridLIGNE_ECRITURE->horizontalHeader()->sectionPosition(0) + 5, 5));
  EXPECT_EQ(f->Saisie().SensTriVisuEcr(), "<");
  EXPECT_EQ(f->DBGridLIGNE_ECRITURE->Columns()[0].Titre, "Date<");
  // Painting the list never moves its cursor.
  const int32_t avant = q.FieldByName("LE_CODE").AsInteger();
  f->DBGridLIGNE_ECRITURE->grab();
  EXPECT_EQ(q.FieldByName("LE_CODE").AsInteger(), avant);
  // An entry the list lacks.
  EXPECT_THROW(
      {
        try {
          f->Saisie().PositionnerSurEcriture(99999);
        } catch (const EGestion& e) {
          EXPECT_STREQ(e.what(), "Ecriture 99999 non trouvé !");
          throw;
        }
      },
      EGestion);
  EXPECT_EQ(q.FieldByName("LE_CODE").AsInteger(), avant);
}

TEST_F(SaisieEcrQt, GestionDesJournauxParLaFenetreInstallee) {
  auto f = Ouvrir();
  bool vu = false;
  test::QuandModal([&vu](QWidget* w) {
    vu = qobject_cast<TFormJournal*>(w) != nullptr;
    w->close();
  });
  f->EditJournal->setText("HA");
  QTest::mouseClick(f->BitBtnJournaux, Qt::LeftButton);
  EXPECT_TRUE(vu);
  // The account window that creates a missing account comes with the form too.
  EXPECT_TRUE(TModifCompte().OperateurPresent());
}

TEST_F(SaisieEcrQt, DroitsDesJournauxEtDuMenuDeLaListe) {
  Sql("INSERT INTO ECRITURE (ECR_CODE, JNL_CODE, ECR_ANNEE, ECR_MOIS, ECR_REF) VALUES (1, \"HA\", 2024, 3, \"\")");
  Sql("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_DEB_PIV, LE_CRE_PIV) VALUES "
      "(1, 1, 0, \"607000\", 5, 10, 0)");
  // Whether a right-click on the list's first row opens its pop-up.
  const auto menuOuvert = [](TFormSaisieEcr& f) {
    TDBGrid* g = f.DBGridLIGNE_ECRITURE;
    EXPECT_EQ(g->model()->rowCount(), 1);
    bool menu = false;
    QTimer::singleShot(0, [&] {
      menu = f.PopupMenuListeEcriture->isVisible();
      f.PopupMenuListeEcriture->close();
    });
    const QPoint p = g->visualRect(g->model()->index(0, 1)).center();
    QContextMenuEvent clic(QContextMenuEvent::Mouse, p, g->viewport()->mapToGlobal(p));
    QApplication::sendEvent(g->viewport(), &clic);
    QTest::qWait(20);
    menu = menu || f.PopupMenuListeEcriture->isVisible();
    f.PopupMenuListeEcriture->close();
    return menu;
  };
  // Each right governs its own control alone: one given and the other withheld, both ways round.
  struct TCas {
    bool Jnx, Cor;
  };
  std::unique_ptr<TFormSaisieEcr> f;
  for (const TCas c : {TCas{false, false}, TCas{true, false}, TCas{false, true}, TCas{true, true}}) {
    SCOPED_TRACE(Format("CJNX %d, CCOR %d", c.Jnx ? 1 : 0, c.Cor ? 1 : 0));
    Droit("CJNX", c.Jnx);
    Droit("CCOR", c.Cor);
    f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    EXPECT_EQ(f->BitBtnJournaux->isEnabled(), c.Jnx);
    EXPECT_EQ(menuOuvert(*f), c.Cor) << "menu de la liste";
    if (!c.Cor) {
      // Nor does Enter correct the row's entry.
      f->DBGridLIGNE_ECRITURE->setFocus();
      Entree(f->DBGridLIGNE_ECRITURE);
      EXPECT_EQ(f->Saisie().NumEcr(), -1);
    }
    f->Saisie().AnnulerSaisieEcriture();
  }
  // The same form opened again after both rights are taken back follows the rights of that opening (the list
  // still holds the journal's entry).
  Droit("CJNX", false);
  Droit("CCOR", false);
  f->PreparerOuverture(-1, -1);
  EXPECT_FALSE(f->BitBtnJournaux->isEnabled());
  EXPECT_FALSE(menuOuvert(*f)) << "menu de la liste, seconde ouverture";
}

// The list's pop-up on the stored entries: what it offers by the row and the selection, Enter refused while lines
// are keyed (the lines kept), then Enter correcting the entry (reserved, its rebalancing line taken off).
TEST_F(SaisieEcrQt, ListeCorrectionParEntreeEtMenuDesEcritures) {
  auto f = Ouvrir();
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  const int32_t e2 = codes[1], e3 = codes[2];
  // The second entry with a rebalancing line left at its end, the third one validated.
  Sql(Format("INSERT INTO LIGNE_ECRITURE (LE_CODE, ECR_CODE, LE_ORDRE, CPT_CODE, LE_JOUR, LE_PIECE, LE_LIB, LE_DEB_PIV, "
             "LE_CRE_PIV) VALUES (900, %d, 2, \"471\", 6, \"********\", \"Rééquilibrage d'écriture\", 0, 0)",
             e2));
  Sql(Format("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 4, 1) WHERE ECR_CODE = %d", e3));
  KELBdd::RafraichirTables({Compta().TableLIGNE_ECRITURE(), Compta().TableECRITURE()});
  const auto etat = [&] {
    f->PreparerMenuListe();
    return std::tuple<bool, bool, bool>{f->MenuItemModifier->isEnabled(), f->MenuItemSupprimer->isEnabled(),
                                        f->MenuItemCopierEcriture->isEnabled()};
  };
  f->Saisie().RechargerListeSur(e2);
  EXPECT_EQ(etat(), std::make_tuple(true, true, true)) << "une écriture";
  f->Saisie().LstEcrCodeSelect.push_back(e3);
  EXPECT_EQ(etat(), std::make_tuple(false, true, true)) << "deux écritures";
  f->Saisie().RechargerListeSur(e3);
  EXPECT_EQ(etat(), std::make_tuple(true, false, true)) << "écriture validée";
  // A line keyed: nothing that would load or delete an entry.
  f->Saisie().RechargerListeSur(e2);
  Taper(f->EditNbJour, "08");
  Ligne(*f, "607000", "5", "");
  ASSERT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1);
  EXPECT_EQ(etat(), std::make_tuple(false, false, true)) << "ligne en cours";
  f->DBGridLIGNE_ECRITURE->setFocus();
  Reponses->Messages.clear();
  Entree(f->DBGridLIGNE_ECRITURE);
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0], "Vous devez valider l'écriture en cours avant d'en corriger une autre !");
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1);
  EXPECT_EQ(f->Saisie().NumEcr(), -1);
  f->Saisie().SupprimerLigne(0);
  f->EditJournal->clear();
  ChoisirJournal(*f, "HA", "03", "2024");

  // Enter on the second entry's row: loaded for correction, reserved, the 471 line gone; the pop-up then offers
  // nothing on that entry's own rows.
  f->Saisie().RechargerListeSur(e2);
  f->DBGridLIGNE_ECRITURE->setFocus();
  Reponses->Messages.clear();
  Entree(f->DBGridLIGNE_ECRITURE);
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(f->Saisie().NumEcr(), e2);
  EXPECT_NE(Champ(Format("SELECT ECR_ENCOURS FROM ECRITURE WHERE ECR_CODE = %d", e2)), "");
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 2);
  EXPECT_EQ(f->StringGridLgnEcr->item(1, 3)->text().toStdString(), "F001");
  ASSERT_TRUE(f->Saisie().PositionnerSurEcriture(e2));
  EXPECT_EQ(etat(), std::make_tuple(false, false, false)) << "écriture en correction";
  f->Saisie().Fermer();
  EXPECT_EQ(Champ(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"471\"", e2)), "0");
}

// The correction refused: an entry generated by an assistant answered No, a row on or before the definitive
// editions (the form stays on its new entry).
TEST_F(SaisieEcrQt, CorrectionRefuseeParLAssistantOuLEditionDefinitive) {
  auto f = Ouvrir();
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  const int32_t e1 = codes[0], e3 = codes[2];
  Sql(Format("UPDATE ECRITURE SET ECR_REF = \"DAZ-EMP\" WHERE ECR_CODE = %d", e3));
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_ED_DEF = DATESERIAL(2024, 3, 5)");
  Compta().MAJParametres();
  f->Saisie().ChargerListeDefaut();
  struct TCas {
    int32_t Ecr;
    int Reponse;
    const char* Message;
  };
  for (const TCas c : {TCas{e3, mrNo, "Cette écriture a été générée par un outil de révision intégré, êtes-vous sûr ?"},
                       TCas{e1, mrYes, "La date de l'écriture ne peut être inférieure à la date d'édition définitive !"}}) {
    SCOPED_TRACE(c.Message);
    f->Saisie().RechargerListeSur(c.Ecr);
    f->DBGridLIGNE_ECRITURE->setFocus();
    Reponses->Messages.clear();
    Reponses->Reponses = {c.Reponse};
    Entree(f->DBGridLIGNE_ECRITURE);
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.back(), c.Message);
    EXPECT_EQ(f->Saisie().NumEcr(), -1);
    EXPECT_EQ(Champ(Format("SELECT ECR_ENCOURS FROM ECRITURE WHERE ECR_CODE = %d", c.Ecr)), "");
  }
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_ED_DEF = NULL");
  Compta().MAJParametres();
}

// Ctrl+Del on the list: the confirmations by the selection, the refusal at the definitive editions, the entry left
// when the engine's reversal question is declined, and the cursor back on the entry above the deleted rows.
TEST_F(SaisieEcrQt, SuppressionDesEcrituresSelectionnees) {
  auto f = Ouvrir();
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  const int32_t e1 = codes[0], e2 = codes[1], e3 = codes[2];
  TKELQuery& q = f->Saisie().QueryLIGNE_ECRITURE();
  const auto nbEcritures = [] { return Champ("SELECT COUNT(*) FROM ECRITURE"); };
  const auto supprimer = [&](std::deque<int> Reponses_) {
    f->DBGridLIGNE_ECRITURE->setFocus();
    Reponses->Messages.clear();
    Reponses->Reponses = std::move(Reponses_);
    QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_Delete, Qt::ControlModifier);
  };
  // One entry whose supplier line, under the cursor, is lettered: the third confirmation; declined, nothing goes.
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AA\" WHERE ECR_CODE = %d AND CPT_CODE = \"F001\"", e2));
  f->Saisie().RechargerListeSur(e2);
  q.Next();
  ASSERT_EQ(q.FieldByName("CPT_CODE").AsString(), "F001");
  supprimer({mrYes, mrOk, mrCancel});
  EXPECT_EQ(Reponses->Messages,
            (std::vector<std::string>{"Etes-vous sûr de vouloir supprimer cette écriture ?",
                                      "ATTENTION ! Cette opération va supprimer l'ensemble du bordereau ou de la pièce !",
                                      "ATTENTION : Cette ligne est rapprochée et/ou lettrée ! Voulez-vous continuer ?"}));
  EXPECT_EQ(nbEcritures(), "3");
  // Accepted: gone, the cursor and the selection on the entry just above.
  supprimer({mrYes, mrOk, mrOk});
  EXPECT_EQ(nbEcritures(), "2");
  EXPECT_EQ(q.FieldByName("ECR_CODE").AsInteger(), e1);
  EXPECT_EQ(f->Saisie().LstEcrCodeSelect, std::vector<int32_t>{e1});

  // On or before the definitive editions: the message alone.
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_ED_DEF = DATESERIAL(2024, 3, 5)");
  Compta().MAJParametres();
  supprimer({});
  EXPECT_EQ(Reponses->Messages,
            std::vector<std::string>{"La date de l'écriture ne peut être inférieure à la date d'édition définitive !"});
  EXPECT_EQ(nbEcritures(), "2");
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_ED_DEF = NULL");
  Compta().MAJParametres();

  // Two entries, the second validated: the plural confirmations, the lettering question not asked, the reversal
  // declined for the validated one alone; the first row's entry deleted, the cursor on the list's first row.
  Sql(Format("UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 4, 1) WHERE ECR_CODE = %d", e3));
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AB\" WHERE ECR_CODE = %d", e1));
  f->Saisie().RechargerListeSur(e1);
  f->Saisie().LstEcrCodeSelect = {e1, e3};
  supprimer({mrYes, mrOk, mrNo});
  ASSERT_EQ(Reponses->Messages.size(), 3u);
  EXPECT_EQ(Reponses->Messages[0], "Etes-vous sûr de vouloir supprimer ces écritures ?");
  EXPECT_EQ(Reponses->Messages[1],
            "ATTENTION ! Cette opération va supprimer l'ensemble des bordereaux ou/et des pièces !");
  EXPECT_EQ(Reponses->Messages[2], "Cette écriture a été validée, souhaitez-vous l'extourner ?");
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE"), std::vector<std::string>{std::to_string(e3)});
  EXPECT_EQ(q.RecordCount(), 2);
  EXPECT_EQ(q.FieldByName("ECR_CODE").AsInteger(), e3);
  EXPECT_EQ(f->Saisie().LstEcrCodeSelect, std::vector<int32_t>{e3});
}

// "Réglement facture..." on a supplier's line: offered while the line is not lettered, opened on that line, the list
// then reloaded whole by date when a payment was generated; never on another account's line nor without the window.
TEST_F(SaisieEcrQt, ReglementDeFactureDepuisLaListe) {
  auto f = Ouvrir();
  const int32_t e1 = TroisAchatsStockes(*f)[0];
  TKELQuery& q = f->Saisie().QueryLIGNE_ECRITURE();
  f->Saisie().RechargerListeSur(e1);
  f->PreparerMenuListe();
  EXPECT_FALSE(f->MenuItemReglementFacture->isVisible()) << "607000";
  q.Next();
  ASSERT_EQ(q.FieldByName("CPT_CODE").AsString(), "F001");
  f->PreparerMenuListe();
  EXPECT_FALSE(f->MenuItemReglementFacture->isVisible()) << "fenêtre absente";
  std::vector<int32_t> lignes;
  bool genere = false;
  DefinirReglementFactureSaisie([&](int32_t LeCode) {
    lignes.push_back(LeCode);
    return genere;
  });
  const int32_t leCode = q.FieldByName("LE_CODE").AsInteger();
  f->PreparerMenuListe();
  EXPECT_TRUE(f->MenuItemReglementFacture->isVisible());
  ASSERT_TRUE(f->MenuItemReglementFacture->isEnabled());
  // Nothing generated: the list stays as it was filtered.
  f->Saisie().FiltrerVerification(tfeNonVerifier);
  ASSERT_TRUE(f->Saisie().PositionnerSurEcriture(e1));
  q.Next();
  f->PreparerMenuListe();
  f->MenuItemReglementFacture->trigger();
  EXPECT_EQ(f->Saisie().FiltreEcritureEnCours(), tfeNonVerifier);
  genere = true;
  f->MenuItemReglementFacture->trigger();
  EXPECT_EQ(lignes, (std::vector<int32_t>{leCode, leCode}));
  EXPECT_EQ(f->Saisie().FiltreEcritureEnCours(), tfeToutes);
  EXPECT_EQ(f->Saisie().OrdreTriVisuEcr(), 1);
  // A lettered line: shown, not enabled.
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AA\" WHERE LE_CODE = %d", leCode));
  f->Saisie().RechargerListeSur(e1);
  q.Next();
  f->PreparerMenuListe();
  EXPECT_TRUE(f->MenuItemReglementFacture->isVisible());
  EXPECT_FALSE(f->MenuItemReglementFacture->isEnabled());
  DefinirReglementFactureSaisie(nullptr);
}

// The dossier's header at opening: its code, its exercise and the revision date.
// The two help documents open on the platform's public preview, their names encoded once in the address.
TEST_F(SaisieEcrQt, DocumentsDAideSurLaPlateforme) {
  struct TShell : IShell {
    void Ouvrir(const std::string& Document) override { Documents.push_back(Document); }
    std::vector<std::string> Documents;
  };
  auto shell = std::make_shared<TShell>();
  KELShell::Definir(shell);
  const std::string avant = ParametrageCommun().AdrSrvDonnees;
  ParametrageCommun().AdrSrvDonnees = "https://plateforme.test/comptabilite/";
  {
    auto f = Ouvrir();
    f->ImageHelp->click();
    f->ImageHelpPaniere->click();
  }
  ParametrageCommun().AdrSrvDonnees = avant;
  KELShell::Definir(nullptr);
  const std::string racine = "https://plateforme.test/cnx/api/v1/ged/documents/public/";
  EXPECT_EQ(shell->Documents,
            (std::vector<std::string>{
                racine + "LEDGORA_RACCOURCIS%20CLAVIER%20EN%20SAISIE%20D%27%C3%89CRITURES.PDF/apercu",
                racine + "LEDGORA_KELFACT%20-%20AIDE%20SUR%20L%27UTILISATION%20DES%20BOUTONS%20DE%20LA%20PANIERE.PDF/apercu"}));
}

TEST_F(SaisieEcrQt, EnTeteDuDossier) {
  Sql("UPDATE PARAMETRE_COMPTA SET PAR_REV_DATE = DATESERIAL(2024, 6, 30)");
  Compta().MAJParametres();
  {
    // A dossier not expressed in euros: no "E - Euros" beside the journal.
    Parametre("PAR_PASEXPRIM_EURO", true);
    auto f = Ouvrir();
    EXPECT_FALSE(f->LabelEuros->isVisible());
    Parametre("PAR_PASEXPRIM_EURO", false);
  }
  auto f = Ouvrir();
  EXPECT_TRUE(f->LabelEuros->isVisible());
  // The label's hint tells the recalls it takes.
  EXPECT_EQ(f->EditLibelle->toolTip().toStdString().rfind("* en début ou fin de libellé rappelle l'intitulé du compte.\r\n@I "
                                                          "rappelle aussi", 0),
            0u);
  EXPECT_NE(f->EditLibelle->toolTip().toStdString().find("(sous la forme Mars 2018)."), std::string::npos);
  EXPECT_EQ(f->LabelCodeDossier->text().toStdString(), "D1");
  EXPECT_EQ(f->LabelDateDossier->text().toStdString(), "01/01/2024 - 31/12/2024");
  EXPECT_EQ(f->LabelDateRevision->text().toStdString(), "(Révision au 30/06/2024)");
  const std::string rs = f->LabelRS->text().toStdString();
  EXPECT_TRUE(rs.empty() || rs.rfind(" - ", 0) == 0) << rs;
}

// Ctrl+C in the list puts the selected entries on the clipboard, one text line per entry line.
TEST_F(SaisieEcrQt, CopieDesEcrituresSelectionneesParCtrlC) {
  auto f = Ouvrir();
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  f->Saisie().RechargerListeSur(codes[0]);
  f->Saisie().LstEcrCodeSelect.push_back(codes[2]);
  KELPressePapier::DefinirTexte("avant");
  f->DBGridLIGNE_ECRITURE->setFocus();
  QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_C, Qt::ControlModifier);
  const std::string texte = KELPressePapier::Texte();
  std::vector<std::string> lignes;
  std::istringstream flux(texte);
  for (std::string l; std::getline(flux, l);) lignes.push_back(l);
  ASSERT_EQ(lignes.size(), 4u) << texte;
  EXPECT_EQ(lignes[0].rfind("05/03/2024\t", 0), 0u) << lignes[0];
  EXPECT_EQ(lignes[2].rfind("07/03/2024\t", 0), 0u) << lignes[2];
}

// "&Modifier/Copier écriture..." hands the selected entries to the modify/copy window; moved to April they leave the
// March list, which is reloaded on the entry left.
TEST_F(SaisieEcrQt, ModificationDateJournalDesEcrituresSelectionnees) {
  auto f = Ouvrir();
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  f->Saisie().RechargerListeSur(codes[0]);
  f->Saisie().LstEcrCodeSelect.push_back(codes[2]);
  f->PreparerMenuListe();
  ASSERT_TRUE(f->MenuItemModifierDteJnl->isEnabled());
  std::string date;
  QTimer::singleShot(0, f.get(), [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TFormModifDteJnl*>(w); m != nullptr && m->isVisible()) {
        date = m->MaskEditDate->text().toStdString();
        m->MaskEditDate->setText("04/2024");
        QTest::mouseClick(m->BitBtnOK, Qt::LeftButton);
      }
  });
  f->MenuItemModifierDteJnl->trigger();
  EXPECT_EQ(date, "03/2024");
  EXPECT_EQ(Lignes("SELECT ECR_CODE, ECR_MOIS FROM ECRITURE ORDER BY ECR_CODE"),
            (std::vector<std::string>{Format("%d|4", codes[0]), Format("%d|3", codes[1]), Format("%d|4", codes[2])}));
  EXPECT_EQ(f->Saisie().LstEcrCodeSelect, std::vector<int32_t>{codes[1]});
}

// Ctrl+C then Ctrl+V in the list: the paste window comes up on the form's journal with the copied entry's lines.
TEST_F(SaisieEcrQt, CopierPuisCollerDansLaListe) {
  Droit("CSAI", true);
  auto f = Ouvrir();
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  f->Saisie().RechargerListeSur(codes[1]);
  f->DBGridLIGNE_ECRITURE->setFocus();
  QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_C, Qt::ControlModifier);
  int lignes = -1;
  std::string titre;
  QTimer::singleShot(0, f.get(), [&] {
    TFormCollerEcriture& c = FormCollerEcriture();
    lignes = c.Donnees().Table().RecordCount();
    titre = c.windowTitle().toStdString();
    c.close();
  });
  QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(lignes, 2);
  EXPECT_EQ(titre, "Coller écriture (Mode pièce)");
  EXPECT_TRUE(FormCollerEcriture().Donnees().Table().IsEmpty()) << "vidée à la fermeture sur Oui";
  LibererCreerFiches();
}

// Ctrl+N in the list opens the piece note of the row's entry; typed, then Escape, it is stored.
TEST_F(SaisieEcrQt, NoteDeLaPieceParCtrlN) {
  auto f = Ouvrir();
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  f->Saisie().RechargerListeSur(codes[2]);
  f->DBGridLIGNE_ECRITURE->setFocus();
  std::string titre;
  QTimer::singleShot(0, f.get(), [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* n = qobject_cast<TFormNoteEcriture*>(w); n != nullptr && n->isVisible()) {
        titre = n->windowTitle().toStdString();
        QTest::keyClicks(n->DBMemoNOTE_ECRITURE, "A voir");
        QTest::keyClick(n->DBMemoNOTE_ECRITURE, Qt::Key_Escape);
      }
  });
  QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(titre.rfind("Note de la pièce", 0), 0u) << titre;
  EXPECT_EQ(Champ(Format("SELECT ECR_NOTE FROM ECRITURE WHERE ECR_CODE = %d", codes[2])), "A voir");
  LibererCreerFiches();
}

// "&Param." follows the window installed and either right (TDOS, CPAR); once the window closes the account field
// searches as the dossier's PAR_RECH_CPT now says.
TEST_F(SaisieEcrQt, BoutonParametresDuDossier) {
  struct TCas {
    bool Installe, Dos, Par, Actif;
  };
  int appels = 0;
  std::unique_ptr<TFormSaisieEcr> f;
  for (const TCas c : {TCas{true, false, false, false}, TCas{true, true, false, true}, TCas{true, false, true, true},
                       TCas{false, true, true, false}}) {
    SCOPED_TRACE(Format("installé %d, TDOS %d, CPAR %d", c.Installe ? 1 : 0, c.Dos ? 1 : 0, c.Par ? 1 : 0));
    DefinirParametresDossierSaisie(c.Installe ? std::function<void()>([&appels] { ++appels; }) : nullptr);
    Droit("TDOS", c.Dos);
    Droit("CPAR", c.Par);
    f = Ouvrir();
    EXPECT_EQ(f->BitBtnParametre->isEnabled(), c.Actif);
  }
  EXPECT_EQ(appels, 0);
  for (const bool rech : {true, false}) {
    DefinirParametresDossierSaisie([&appels, rech] {
      ++appels;
      if (Lignes("SELECT PAR_CODE FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_RAZ_LIB) VALUES (NULL)");
      Sql(Format("UPDATE PARAMETRE SET PAR_RECH_CPT = %s", rech ? "TRUE" : "FALSE"));
      KELBdd::RafraichirTables({Compta().TablePARAMETRE()});
    });
    f->PreparerOuverture(-1, -1);
    ASSERT_TRUE(f->BitBtnParametre->isEnabled());
    QTest::mouseClick(f->BitBtnParametre, Qt::LeftButton);
    EXPECT_EQ(f->EditCompte->RechercheInc(), rech);
    EXPECT_EQ(f->EditCompte->AffListeDeroulante(), rech);
  }
  EXPECT_EQ(appels, 2);
  DefinirParametresDossierSaisie(nullptr);
}

// The user's full-screen and current-month boxes, read back from where the form keeps them.
struct TCochesSaisie {
  TCochesSaisie() { Ecrire(false, false); }
  ~TCochesSaisie() { Ecrire(false, false); }
  static void Ecrire(bool PleinEcran, bool Mois) {
    TRegistre r;
    r.SetChemin(TSaisieEcrStandard::CheminRegistreCoches());
    r.Charger();
    r.Champ("PleinEcran", false).SetAsBoolean(PleinEcran);
    r.Champ("Mois", false).SetAsBoolean(Mois);
    r.Enregistrer();
  }
  static std::string Lire() {
    TRegistre r;
    r.SetChemin(TSaisieEcrStandard::CheminRegistreCoches());
    r.Charger();
    return Format("%d%d", r.Champ("PleinEcran", true).AsBoolean() ? 1 : 0, r.Champ("Mois", true).AsBoolean() ? 1 : 0);
  }
};

TEST_F(SaisieEcrQt, CasesPleinEcranEtMoisGardeesDUneOuvertureALAutre) {
  TCochesSaisie coches;
  TCochesSaisie::Ecrire(true, true);
  auto f = Ouvrir();
  EXPECT_TRUE(f->CheckBoxRechercher->isChecked());
  EXPECT_TRUE(f->CheckBoxMois->isChecked());
  EXPECT_FALSE(f->PanelSaisirEcr->isVisibleTo(f.get()));
  // Starting an entry leaves the full screen; posting gives it back.
  ChoisirJournal(*f, "HA", "03", "2024");
  EXPECT_FALSE(f->CheckBoxRechercher->isChecked());
  EXPECT_TRUE(f->PanelSaisirEcr->isVisibleTo(f.get()));
  Taper(f->EditNbJour, "05");
  Ligne(*f, "F001", "", "70");
  Ligne(*f, "607000", "70", "");
  QTest::keyClick(f->EditMonnaieDeb, '+');
  ASSERT_EQ(Champ("SELECT COUNT(*) FROM ECRITURE"), "1");
  EXPECT_TRUE(f->CheckBoxRechercher->isChecked());
  // The month box unticked, then the form left by Esc on the journal: both boxes as they stood are recorded.
  f->CheckBoxMois->setChecked(false);
  f->CheckBoxRechercher->setChecked(true);
  f->EditNbJour->setFocus();
  QTest::keyClick(f->EditNbJour, Qt::Key_Escape);
  ASSERT_EQ(Focus(), f->EditJournal);
  EXPECT_EQ(TCochesSaisie::Lire(), "10");
  EXPECT_FALSE(f->CheckBoxRechercher->isChecked());
  f->CheckBoxMois->setChecked(true);
  QTest::keyClick(f->EditJournal, Qt::Key_Escape);
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(TCochesSaisie::Lire(), "01");
  // A form opened on a stored entry does not take the boxes back, and leaving it records nothing.
  TCochesSaisie::Ecrire(true, false);
  TFormSaisieEcr g;
  g.PreparerOuverture(std::stoi(Champ("SELECT ECR_CODE FROM ECRITURE")), -1);
  g.show();
  EXPECT_FALSE(g.CheckBoxRechercher->isChecked());
  g.CheckBoxMois->setChecked(true);
  EXPECT_TRUE(g.Saisie().FermetureDemandee());
  EXPECT_EQ(TCochesSaisie::Lire(), "10");
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "2");
}

// The abbreviations window comes back as the user left it, except in the basket program; closing the form records it
// and hides it.
TEST_F(SaisieEcrQt, FenetreDesAbregesRouverteCommeLaissee) {
  struct TAbregesDouble : IAbregesSaisie {
    bool FVisible = false;
    QWidget* Sur = nullptr;
    bool Visible() const override { return FVisible; }
    void Afficher(QWidget* Form) override {
      FVisible = true;
      Sur = Form;
    }
    void Masquer() override { FVisible = false; }
  };
  auto abreges = std::make_shared<TAbregesDouble>();
  DefinirAbregesSaisie(abreges);
  // The program's parameter line, given back as it was after the basket case.
  const std::string ligne = KELParametre::ObtenirChaineComplete();
  const auto retablir = [&ligne] {
    KELParametre::ToutSupprimer();
    std::istringstream arguments(ligne);
    for (std::string a; arguments >> a;) KELParametre::Ajouter(a, true);
  };
  const auto ecrire = [](bool Visible) {
    TRegistre r;
    r.SetChemin(TSaisieEcrStandard::CheminRegistreCoches());
    r.Charger();
    r.Champ("Abreviation", false).SetAsBoolean(Visible);
    r.Enregistrer();
  };
  const auto lire = [] {
    TRegistre r;
    r.SetChemin(TSaisieEcrStandard::CheminRegistreCoches());
    r.Charger();
    return r.Champ("Abreviation", true).AsBoolean();
  };
  struct {
    bool Registre, Paniere, Ouverte, BasculeeParF5;
  } const cas[] = {{true, false, true, false}, {true, false, true, true}, {false, false, false, true},
                   {true, true, false, false}};
  for (const auto& c : cas) {
    ecrire(c.Registre);
    if (c.Paniere) KELParametre::Ajouter("/SAISIEPANIERE");
    abreges->FVisible = false;
    abreges->Sur = nullptr;
    auto f = Ouvrir();
    retablir();
    EXPECT_EQ(abreges->FVisible, c.Ouverte) << c.Registre << c.Paniere;
    EXPECT_EQ(abreges->Sur, c.Ouverte ? f.get() : nullptr);
    if (c.BasculeeParF5) QTest::keyClick(f->EditJournal, Qt::Key_F5);
    const bool laissee = abreges->FVisible;
    EXPECT_EQ(laissee, c.Ouverte != c.BasculeeParF5);
    QTest::keyClick(f->EditJournal, Qt::Key_Escape);
    ASSERT_FALSE(f->isVisible());
    EXPECT_FALSE(abreges->FVisible);
    EXPECT_EQ(lire(), laissee) << c.Registre << c.Paniere << c.BasculeeParF5;
  }
  ecrire(false);
  DefinirAbregesSaisie(nullptr);
}

TEST_F(SaisieEcrQt, ChiffreEnTeteDuLibelleAppelleLAbregeDuCabinet) {
  ParametreCabinet("CAB_LA3", Variant(std::string("Achat ")));
  ParametreCabinet("CAB_LA4", Variant(std::string("   ")));
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  struct TCas {
    const char* Avant;  // the label before, the caret at its start
    const char* Tape;
    const char* Attendu;
  };
  for (const TCas& c : {TCas{"", "3", "Achat "}, TCas{"", "3mars", "Achat mars"}, TCas{"vente", "3", "Achat vente"},
                        TCas{"", "x3", "x3"}, TCas{"", "13", "13"}, TCas{"", "4", "4"}, TCas{"", "5", "5"}}) {
    f->EditLibelle->setFocus();
    f->EditLibelle->setText(c.Avant);
    f->EditLibelle->setCursorPosition(0);
    Taper(f->EditLibelle, c.Tape);
    EXPECT_EQ(f->EditLibelle->text().toStdString(), c.Attendu) << c.Avant << "+" << c.Tape;
  }
}

TEST_F(SaisieEcrQt, InversionDeLEcritureEtAnalytiqueDeLaLigneModifiee) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "05");
  Ligne(*f, "F001", "", "100");
  Ligne(*f, "607000", "100", "");
  const auto lignes = [] {
    return Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY CPT_CODE");
  };
  // Ctrl+I on the line grid: the whole entry, stored lines and grid, changes sides; it stays balanced.
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(0, 0);
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(lignes(), (std::vector<std::string>{"607000|0|100", "F001|100|0"}));
  EXPECT_EQ(f->StringGridLgnEcr->item(0, 6)->text().toStdString(), "100,00");
  EXPECT_EQ(f->StringGridLgnEcr->item(1, 7)->text().toStdString(), "100,00");
  EXPECT_TRUE(f->BitBtnValider->isEnabled());

  // The charge line made analytic, with two stored rows.
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  Sql("UPDATE COMPTE SET CPT_ANA = \"O\" WHERE CPT_CODE = \"607000\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  const std::string charge = Champ("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = \"607000\"");
  Sql("INSERT INTO ANALYTIQUE (LE_CODE, ANA_N1, ANA_DEB, ANA_CRE, ANA_DEB_ORG, ANA_CRE_ORG, ANA_DEB_PIV, ANA_CRE_PIV) "
      "VALUES (" + charge + ", \"A\", 0, 100, 0, 100, 0, 100)");
  const auto analytique = [&charge] {
    return Champ("SELECT ANA_DEB_ORG, ANA_CRE_ORG FROM ANALYTIQUE WHERE LE_CODE = " + charge);
  };
  // F11 on a new line leaves the stored rows of the grid's current line alone.
  f->StringGridLgnEcr->setCurrentCell(1, 0);
  f->EditMonnaieDeb->setFocus();
  Taper(f->EditMonnaieDeb, "5");
  QTest::keyClick(f->EditMonnaieDeb, Qt::Key_F11);
  EXPECT_EQ(analytique(), "0|100");
  // The charge line taken back, F11, then another line taken back instead: the modification given up leaves them.
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(1, 0);
  Entree(f->StringGridLgnEcr);
  ASSERT_EQ(f->Saisie().NumLgnCourant(), 1);
  // The row under modification is green; the payment letter shows on the supplier's row only.
  EXPECT_EQ(f->StringGridLgnEcr->item(1, 3)->background().color(),
            CouleurQt(TGestionCouleur::StringToColorVR("VERT_VR")));
  EXPECT_EQ(f->StringGridLgnEcr->item(0, 3)->background().style(), Qt::NoBrush);
  EXPECT_EQ(f->StringGridLgnEcr->item(0, 8)->text().toStdString(), "R");
  EXPECT_EQ(f->StringGridLgnEcr->item(1, 8)->text().toStdString(), "");
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_F11);
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency::DepuisEntier(100));
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(0, 0);
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_M, Qt::ControlModifier);
  ASSERT_EQ(f->Saisie().NumLgnCourant(), 0);
  EXPECT_EQ(f->StringGridLgnEcr->item(1, 3)->background().style(), Qt::NoBrush);
  EXPECT_EQ(analytique(), "0|100");
  // Taken back again, F11 and stored: the rows follow the line.
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(1, 0);
  Entree(f->StringGridLgnEcr);
  ASSERT_EQ(f->Saisie().NumLgnCourant(), 1);
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_F11);
  Entree(f->EditMonnaieDeb);
  EXPECT_EQ(f->Saisie().NumLgnCourant(), -1);
  EXPECT_EQ(Champ("SELECT LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE WHERE CPT_CODE = \"607000\""), "100|0");
  EXPECT_EQ(analytique(), "100|0");
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(SaisieEcrQt, CompteEnCoursEtSoldeDeTresorerie) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"531000\", \"Caisse\", \"G\", \"N\", "
      "FALSE)");
  Journal("CA", "Caisse", 3, "P", "C0");
  Sql("UPDATE JOURNAL SET JNL_CF0 = \"531000\" WHERE JNL_CODE = \"CA\"");
  Sql("INSERT INTO BALANCE (CPT_CODE, BAL_DEB_N, BAL_CRE_N, BAL_DEB_NP1, BAL_CRE_NP1) VALUES (\"531000\", 50, 0, 0, 0)");
  Sql("INSERT INTO NOTES_COMPTE (CPT_CODE, NC_TYP, NC_EXE) VALUES (\"607000\", 0, 0)");
  Sql("INSERT INTO NOTES_COMPTE (CPT_CODE, NC_TYP, NC_EXE) VALUES (\"607000\", 0, 10)");
  Sql("INSERT INTO NOTES_CAL_COMPTE (CPT_CODE, NCC_EXE) VALUES (\"607000\", 0)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "CA", "03", "2024");
  const auto tresorerie = [&f] {
    return f->StaticTextSoldeCaisseDeb->text().toStdString() + "/" + f->StaticTextSoldeCaisseCre->text().toStdString() +
           (f->LabelCaisseCreditrice->isVisibleTo(f.get()) ? " créditrice" : "");
  };
  ASSERT_TRUE(f->PanelTresorerie->isVisibleTo(f.get()));
  EXPECT_EQ(tresorerie(), "50,00/");
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "80", "");
  // The account left: its label, its notes of the exercise, its balance with the line just stored.
  EXPECT_EQ(f->StaticTextCptLib->text().toStdString(), "Achats");
  EXPECT_EQ(f->LabelNbNoteCompte->text().toStdString(), "2");
  EXPECT_TRUE(f->LabelNbNoteCompte->isVisibleTo(f.get()));
  EXPECT_EQ(f->StaticTextSoldeCompte->text().toStdString(), "80,00");
  // The cash goes into credit as the charge is paid.
  EXPECT_EQ(tresorerie(), "/30,00 créditrice");
  Ligne(*f, "531000", "", "80");
  EXPECT_EQ(f->StaticTextCptLib->text().toStdString(), "Caisse");
  EXPECT_FALSE(f->LabelNbNoteCompte->isVisibleTo(f.get()));
  EXPECT_EQ(tresorerie(), "/30,00 créditrice");
  // A line taken back leaves the panel without it; the cash line itself is the panel's own.
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(0, 0);
  Entree(f->StringGridLgnEcr);
  EXPECT_EQ(tresorerie(), "50,00/");
  EXPECT_EQ(f->StaticTextCptLib->text().toStdString(), "Achats");
  Entree(f->EditMonnaieDeb);
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(1, 0);
  Entree(f->StringGridLgnEcr);
  EXPECT_EQ(tresorerie(), "/30,00 créditrice");
  Entree(f->EditMonnaieCre);
  // Posted: the next entry starts from the balance that now holds it, counted once.
  QTest::keyClick(f->EditNbJour, Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_EQ(Champ("SELECT COUNT(*) FROM ECRITURE"), "1");
  EXPECT_EQ(tresorerie(), "/30,00 créditrice");
  EXPECT_EQ(f->StaticTextCptLib->text().toStdString(), "");
  // Reopened for correction, the stored entry is not counted twice.
  TFormSaisieEcr g;
  g.PreparerOuverture(std::stoi(Champ("SELECT ECR_CODE FROM ECRITURE")), -1);
  EXPECT_EQ(g.StaticTextSoldeCaisseCre->text().toStdString(), "30,00");
  EXPECT_EQ(g.Saisie().SoldeCaisse(), Currency::DepuisEntier(50));
  g.Saisie().AnnulerSaisieEcriture();
}

TEST_F(SaisieEcrQt, EntreeDansLeLibelleVersLeSensHabituelDuCompte) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  struct TCas {
    const char* Option;  // PAR_POS_DEB_CRE
    const char* Compte;
    const char* Credit;  // typed before
    TEditMonnaie* TFormSaisieEcr::*Attendu;
  };
  for (const TCas& c : {TCas{"O", "F001", "", &TFormSaisieEcr::EditMonnaieCre},
                        TCas{"O", "607000", "", &TFormSaisieEcr::EditMonnaieDeb},
                        TCas{"N", "F001", "", &TFormSaisieEcr::EditMonnaieDeb},
                        TCas{"N", "607000", "12", &TFormSaisieEcr::EditMonnaieCre}}) {
    Parametre("PAR_POS_DEB_CRE", Variant(std::string(c.Option)));
    f->EditCompte->setText(c.Compte);
    f->EditMonnaieDeb->SetMontant(Currency());
    f->EditMonnaieCre->SetMontant(*c.Credit != 0 ? Currency::DepuisEntier(std::stoi(c.Credit)) : Currency());
    f->EditLibelle->setFocus();
    Entree(f->EditLibelle);
    EXPECT_EQ(Focus(), (*f).*c.Attendu) << c.Option << " " << c.Compte;
  }
}

// The chart of accounts seen from the entry tools: the journal master present, the chart answering one account.
class TFenetresPlanTest : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre Fenetre) const override { return Fenetre == fsJournal || Fenetre == fsChoixCompte; }
  bool ChoisirCompte(const std::string&, const std::string&, std::string& Compte) override {
    Depart = Compte;
    Compte = Reponse;
    return !Reponse.empty();
  }
  std::string Depart, Reponse = "607000";
};

TEST_F(SaisieEcrQt, PlanComptableParF6EtCodeTVAParF9) {
  auto plan = std::make_shared<TFenetresPlanTest>();
  DefinirFenetresSaisie(plan);
  Journal("HT", "Achats TVA", 1, "P", "T0");
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = \"O\" WHERE JNL_CODE = \"HT\"");
  Sql("UPDATE JOURNAL SET JNL_RECH_CPT = \"O\" WHERE JNL_CODE = \"HA\"");
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_DATE_VALIDITE, TVA_LIB) VALUES (\"TN\", 20, DATESERIAL(2030, 12, 31), "
      "\"Normal\")");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  auto f = Ouvrir();
  Taper(f->EditJournal, "HA");
  Entree(f->EditJournal);
  EXPECT_TRUE(f->EditCompte->RechercheInc());
  EXPECT_TRUE(f->EditCompte->AffListeDeroulante());
  f->EditJournal->setFocus();
  f->EditJournal->clear();
  // No entry yet: F6 offers nothing.
  QTest::keyClick(f->EditJournal, Qt::Key_F6);
  EXPECT_EQ(plan->Depart, "");
  EXPECT_EQ(f->EditCompte->text().toStdString(), "");
  ChoisirJournal(*f, "HT", "03", "2024");
  // The journal does not search accounts as they are typed.
  EXPECT_FALSE(f->EditCompte->RechercheInc());
  Taper(f->EditNbJour, "05");
  f->EditCompte->setFocus();
  Taper(f->EditCompte, "60");
  // F6 from the typed text: the account chosen is checked and taken, its label copied; the label has the focus.
  QTest::keyClick(f->EditCompte, Qt::Key_F6);
  EXPECT_EQ(plan->Depart, "60");
  EXPECT_EQ(f->EditCompte->text().toStdString(), "607000");
  EXPECT_EQ(f->EditLibelle->text().toStdString(), "Achats");
  EXPECT_EQ(Focus(), f->EditLibelle);
  ASSERT_TRUE(f->EditTVACode->isEnabled());
  // F9: the VAT chooser, cancelled, then a code chosen; the stored line keeps its date.
  test::QuandModal([](QWidget* w) { w->close(); });
  QTest::keyClick(f->EditLibelle, Qt::Key_F9);
  EXPECT_FALSE(f->Saisie().CodeTVAF9());
  EXPECT_EQ(f->EditTVACode->text().toStdString(), "");
  test::QuandModal([](QWidget* w) {
    auto* c = qobject_cast<TFormChoixDateEcrTVA*>(w);
    ASSERT_NE(c, nullptr);
    QTest::mouseClick(c->BitBtnOK, Qt::LeftButton);
  });
  QTest::keyClick(f->EditLibelle, Qt::Key_F9);
  EXPECT_TRUE(f->Saisie().CodeTVAF9());
  EXPECT_EQ(f->EditTVACode->text().toStdString(), "TN");
  EXPECT_EQ(Focus(), f->EditTVACode);
  EXPECT_EQ(f->EditTVACode->selectedText().toStdString(), "TN");
  f->EditMonnaieDeb->setFocus();
  f->EditMonnaieDeb->selectAll();
  Taper(f->EditMonnaieDeb, "100");
  Entree(f->EditMonnaieDeb);
  EXPECT_EQ(Champ("SELECT CPT_CODE, TVA_CODE FROM LIGNE_ECRITURE"), "607000|TN");
  EXPECT_EQ(f->Saisie().GenererEcriture().LLignes(0).LE_DATE_TVA, EncodeDate(2030, 12, 31));
  // The next line starts without a VAT date.
  EXPECT_EQ(f->Saisie().LeDateTva(), 0.0);
  // A chart that gives nothing leaves the account field as it was.
  plan->Reponse.clear();
  f->EditCompte->setFocus();
  f->EditCompte->setText("F0");
  QTest::keyClick(f->EditCompte, Qt::Key_F6);
  EXPECT_EQ(f->EditCompte->text().toStdString(), "F0");
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(SaisieEcrQt, MarqueDeVerificationSelonLAccesEntreprise) {
  const auto offerte = [] {
    TFormSaisieEcr f;
    const std::vector<std::string> titres = Titres(f);
    EXPECT_EQ(f.MenuItemVerif->isVisible(), std::find(titres.begin(), titres.end(), "V.") != titres.end());
    return f.MenuItemVerif->isVisible();
  };
  EXPECT_TRUE(offerte());
  test::TAccesEntreprise entreprise;
  // The company's own user keeps it; a collaborator of the firm working within the company's access does not.
  EXPECT_TRUE(offerte());
  ConnexionCollaborateur().SetAccesCollabComptaEntWeb(true);
  const bool collaborateur = offerte();
  ConnexionCollaborateur().SetAccesCollabComptaEntWeb(false);
  EXPECT_FALSE(collaborateur);
}

TEST_F(SaisieEcrQt, ListeClicsAvecCtrlEtNoteEnBulle) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  TroisAchats(*f);
  std::vector<int32_t> codes;
  for (const std::string& c : Lignes("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE")) codes.push_back(std::stoi(c));
  ASSERT_EQ(codes.size(), 3u);
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_NOTE = \"A revoir\" WHERE ECR_CODE = %d AND CPT_CODE = \"F001\"", codes[1]));
  Sql(Format("UPDATE ECRITURE SET ECR_NOTE = \"Pièce manquante\" WHERE ECR_CODE = %d", codes[2]));
  f->Saisie().ChargerListeDefaut();
  TDBGrid* g = f->DBGridLIGNE_ECRITURE;
  // Rows in date order, two per entry.
  const auto cliquer = [g](int Rangee, Qt::KeyboardModifiers Touches) {
    const QRect r = g->visualRect(g->model()->index(Rangee, 1));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Touches, r.center());
  };
  const auto selection = [&f] { return f->Saisie().LstEcrCodeSelect; };
  cliquer(0, {});
  EXPECT_EQ(selection(), std::vector<int32_t>{codes[0]});
  cliquer(2, Qt::ControlModifier);
  EXPECT_EQ(selection(), (std::vector<int32_t>{codes[0], codes[1]}));
  cliquer(1, Qt::ControlModifier);
  EXPECT_EQ(selection(), std::vector<int32_t>{codes[1]});
  // The last entry selected stays so under Ctrl+click.
  cliquer(3, Qt::ControlModifier);
  EXPECT_EQ(selection(), std::vector<int32_t>{codes[1]});
  cliquer(4, {});
  EXPECT_EQ(selection(), std::vector<int32_t>{codes[2]});
  // The hint: the line's note, else the entry's, else what the list shows.
  TKELQuery& q = f->Saisie().QueryLIGNE_ECRITURE();
  const auto bulle = [&](int32_t Code, const char* Compte) {
    for (q.First(); !q.Eof(); q.Next())
      if (q.FieldByName("ECR_CODE").AsInteger() == Code && q.FieldByName("CPT_CODE").AsString() == Compte) break;
    return g->toolTip().toStdString();
  };
  EXPECT_EQ(bulle(codes[1], "F001"), "Note de l'écriture : A revoir");
  EXPECT_EQ(bulle(codes[2], "607000"), "Note de l'écriture : Pièce manquante");
  EXPECT_EQ(bulle(codes[0], "607000"),
            "Affichage du journal jusqu'à la date de l'écriture en cours (date inférieure ou égale)");
}

// The currency columns shown in a multi-currency dossier only; the document mark drawn in the last column, "G.",
// whatever columns are hidden before it.
TEST_F(SaisieEcrQt, ColonnesDevisesEtMarqueDuDocument) {
  {
    // Without document store, no document column.
    auto f = Ouvrir();
    const std::vector<std::string> titres = Titres(*f);
    EXPECT_EQ(std::find(titres.begin(), titres.end(), "G."), titres.end());
  }
  TServicesDocumentsGED ged;
  ged.Autorisee = [] { return true; };
  DefinirServicesDocumentsGED(ged);
  struct TSansGED {
    ~TSansGED() { DefinirServicesDocumentsGED({}); }
  } sansGED;
  {
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    TroisAchats(*f);
    const std::vector<std::string> codes = Lignes("SELECT ECR_CODE FROM ECRITURE ORDER BY ECR_CODE");
    ASSERT_EQ(codes.size(), 3u);
    Sql("UPDATE ECRITURE SET ECR_GED = \"GED;5\" WHERE ECR_CODE = " + codes[0]);
    f->Saisie().ChargerListeDefaut();
    const std::vector<std::string> titres = Titres(*f);
    ASSERT_FALSE(titres.empty());
    EXPECT_EQ(titres.back(), "G.");
    for (const char* devise : {"D.", "Taux"})
      EXPECT_EQ(std::find(titres.begin(), titres.end(), devise), titres.end()) << devise;
    f->resize(1800, 900);
    TDBGrid* g = f->DBGridLIGNE_ECRITURE;
    QApplication::processEvents();
    const QImage image = g->viewport()->grab().toImage();
    // Inside the cell, away from the frame and separator lines: one colour unless a mark is drawn.
    const auto marque = [&](int Rangee) {
      const QRect c = g->visualRect(g->model()->index(Rangee, static_cast<int>(titres.size()) - 1)).adjusted(2, 2, -2, -2);
      const QColor fond = image.pixelColor(c.topLeft());
      for (int x = c.left(); x <= c.right(); ++x)
        for (int y = c.top(); y <= c.bottom(); ++y)
          if (image.pixelColor(x, y) != fond) return true;
      return false;
    };
    // Both lines of the linked entry, none of the next.
    EXPECT_TRUE(marque(0));
    EXPECT_TRUE(marque(1));
    EXPECT_FALSE(marque(2));
    // Neither "V." nor "G." sorts.
    const int32_t tri = f->Saisie().OrdreTriVisuEcr();
    QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(g->horizontalHeader()->sectionViewportPosition(static_cast<int>(titres.size()) - 1) + 5, 5));
    EXPECT_EQ(f->Saisie().OrdreTriVisuEcr(), tri);
    f.reset();
  }
  Parametre("PAR_MULTI_DEVISE", true);
  auto f = Ouvrir();
  const std::vector<std::string> titres = Titres(*f);
  EXPECT_EQ(std::vector<std::string>(titres.end() - 5, titres.end()),
            (std::vector<std::string>{"V.", "Taux", "Débit", "Crédit", "G."}));
  EXPECT_NE(std::find(titres.begin(), titres.end(), "D."), titres.end());
  EXPECT_NE(std::find(titres.begin(), titres.end(), "Débit Euros"), titres.end());
}

TEST_F(SaisieEcrQt, CadreDuCurseurEtSeparateursDeLaListe) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  TroisAchats(*f);
  f->Saisie().ChargerListeDefaut();
  // Wide enough for every column to show.
  f->resize(1800, 900);
  TDBGrid* g = f->DBGridLIGNE_ECRITURE;
  ASSERT_EQ(g->model()->rowCount(), 6);
  const int derniere = g->model()->columnCount() - 1;
  const auto cellule = [g](int Rangee, int Colonne) { return g->visualRect(g->model()->index(Rangee, Colonne)); };
  // Row 3, the second line of the second entry, under the cursor.
  QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellule(3, 1).center());
  ASSERT_EQ(f->LgnVisuLeCode(), f->Saisie().QueryLIGNE_ECRITURE().FieldByName("LE_CODE").AsInteger());
  const auto pixels = [g] {
    QApplication::processEvents();
    return g->viewport()->grab().toImage();
  };
  const auto couleur = [](const QImage& Image, QPoint Point) { return Image.pixelColor(Point); };
  QImage image = pixels();
  ASSERT_TRUE(g->viewport()->rect().contains(cellule(3, g->model()->columnCount() - 1)));
  const QColor blanc(Qt::white), noir(Qt::black);
  // The frame: white along the row's top and bottom, down its first cell's left and its last cell's right.
  const QRect premiere = cellule(3, 0), milieu = cellule(3, 5), fin = cellule(3, derniere);
  EXPECT_EQ(couleur(image, {milieu.center().x(), milieu.top()}), blanc);
  EXPECT_EQ(couleur(image, {milieu.center().x(), milieu.bottom()}), blanc);
  EXPECT_EQ(couleur(image, {premiere.left(), premiere.center().y()}), blanc);
  EXPECT_EQ(couleur(image, {fin.right(), fin.center().y()}), blanc);
  EXPECT_NE(couleur(image, {milieu.left(), milieu.center().y()}), blanc);
  // The entry's other line is highlighted too, unframed.
  EXPECT_NE(couleur(image, {milieu.center().x(), cellule(2, 5).bottom()}), blanc);
  // Sorted by date in a piece journal: a black line above each entry's first line, none inside an entry.
  for (int rangee = 0; rangee < 6; ++rangee) {
    const QRect c = cellule(rangee, 5);
    EXPECT_EQ(couleur(image, {c.center().x(), c.top()}) == noir, rangee % 2 == 0) << "rangée " << rangee;
  }
  // Sorted by account the entries' lines part: no separator.
  f->Saisie().ClicTitre(4);
  ASSERT_EQ(f->Saisie().OrdreTriVisuEcr(), 4);
  image = pixels();
  for (int rangee = 0; rangee < 6; ++rangee) {
    const QRect c = cellule(rangee, 5);
    EXPECT_NE(couleur(image, {c.center().x(), c.top()}), noir) << "tri par compte, rangée " << rangee;
  }
}

TEST_F(SaisieEcrQt, ListeDeroulanteDesJournaux) {
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 3, JNL_DER_ANNEE = 2024 WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  auto f = Ouvrir();
  QListWidget* liste = f->EditJournal->ListBox();
  const auto items = [liste] {
    std::vector<std::string> r;
    for (int i = 0; i < liste->count(); ++i) r.push_back(liste->item(i)->text().toStdString());
    return r;
  };
  // Down opens the list of every journal with its label and last period; the arrows walk it; Enter takes one.
  QTest::keyClick(f->EditJournal, Qt::Key_Down);
  ASSERT_TRUE(liste->isVisible());
  const std::vector<std::string> lignes = items();
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_NE(lignes[0].find("BQ"), std::string::npos);
  EXPECT_NE(lignes[1].find("Achats (03/2024)"), std::string::npos);
  while (f->EditJournal->text() != "HA" && liste->currentRow() + 1 < liste->count())
    QTest::keyClick(f->EditJournal, Qt::Key_Down);
  ASSERT_EQ(f->EditJournal->text().toStdString(), "HA");
  Entree(f->EditJournal);
  EXPECT_FALSE(liste->isVisible());
  EXPECT_EQ(Focus(), f->ComboBoxMois);
  EXPECT_EQ(f->ComboBoxMois->currentText().toStdString(), "03");
  EXPECT_EQ(f->StaticTextChoixJournal->text().toStdString(), "HA - Achats. Der. saisie: 03/2024-FA000123");
}

// The split window of a settlement line, counted.
class TFenetresRepartitionTest : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre Fenetre) const override {
    return Fenetre == fsJournal || Fenetre == fsRepartitionTVAEncaissement || Fenetre == fsAnalytique;
  }
  bool SaisirAnalytique(IGenererEcriture&, int32_t IndexLgn, bool) override {
    Appels.push_back(Format("ana:%d", IndexLgn));
    return false;
  }
  bool RepartirTVAReglement(IGenererEcriture*, int32_t NumLgn, int32_t, TTypeTVAEncaissDecaiss Type, bool,
                            bool) override {
    Appels.push_back(Format("%d:%d", NumLgn, Type == TTypeTVAEncaissDecaiss::tedEncaissement ? 1 : 0));
    return true;
  }
  std::vector<std::string> Appels;
};

TEST_F(SaisieEcrQt, ReglementClientSurEncaissementsReparti) {
  auto fenetres = std::make_shared<TFenetresRepartitionTest>();
  DefinirFenetresSaisie(fenetres);
  Sql("DELETE FROM TVA");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_COLLECTEE, TVA_CA3_COL) VALUES (\"TN\", 20, \"445710\", \"08\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_TYPE_TVA, TVA_CODE, CPT_CA3, CPT_ANA, CPT_COL) VALUES "
      "(\"706000\", \"Ventes\", \"G\", \"E\", \"TN\", \"A1\", \"N\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_COMPTE_REF, CPT_TYPE_TVA, CPT_ANA, CPT_COL) VALUES "
      "(\"C001\", \"Client Un\", \"C\", \"706000\", \"E\", \"N\", FALSE)");
  Journal("BK", "Banque", 3, "P", "B0");
  Parametre("PAR_SAISIE_ENC_CLIENT", true);
  Parametre("PAR_REP_AUTO", false);
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL(), Compta().TableTVA()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "BK", "03", "2024");
  Taper(f->EditNbJour, "15");
  // A receipt: the split window on its line; the bank line needs none.
  Ligne(*f, "C001", "", "1200");
  Ligne(*f, "512000", "1200", "");
  EXPECT_EQ(fenetres->Appels, std::vector<std::string>{"0:1"});
  // The dossier splitting by itself: the reference account's code gives the receipt's row at once.
  Parametre("PAR_REP_AUTO", true);
  Ligne(*f, "C001", "", "600");
  EXPECT_EQ(fenetres->Appels.size(), 1u);
  const std::string ligne = Champ("SELECT MAX(LE_CODE) FROM LIGNE_ECRITURE WHERE CPT_CODE = \"C001\"");
  EXPECT_EQ(Lignes("SELECT LTE_OP, TVA_CODE, LTE_MT, LE_CODE FROM LIGNE_TVA_ENCAISSEMENT"),
            std::vector<std::string>{"A1|TN|600|" + ligne});
  // Given up, the entry takes its split rows with it.
  f->Saisie().AnnulerSaisieEcriture();
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_ECRITURE"), "0");
  EXPECT_EQ(Champ("SELECT COUNT(*) FROM LIGNE_TVA_ENCAISSEMENT"), "0");
}

TEST_F(SaisieEcrQt, AnalytiqueSaisieOuParCleApresUneLigne) {
  auto fenetres = std::make_shared<TFenetresRepartitionTest>();
  DefinirFenetresSaisie(fenetres);
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  Sql("INSERT INTO CLE_REPARTITION (CR_CODE, CR_LIB, CR_AUTO) VALUES (\"K1\", \"Clé\", TRUE)");
  Sql("INSERT INTO LIGNE_REPARTITION (CR_CODE, LR_N1, LR_ORDRE, LR_REPARTITION) VALUES (\"K1\", \"S1\", 1, 100)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL, CR_CODE) VALUES (\"606000\", \"Fournitures\", "
      "\"G\", \"O\", FALSE, \"K1\")");
  Sql("UPDATE COMPTE SET CPT_ANA = \"O\" WHERE CPT_CODE = \"607000\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "05");
  // A split typed by hand: its window on the line; a key's split: none, the rows made from the key.
  Ligne(*f, "607000", "100", "");
  EXPECT_EQ(fenetres->Appels, std::vector<std::string>{"ana:0"});
  Ligne(*f, "606000", "50", "");
  EXPECT_EQ(fenetres->Appels.size(), 1u);
  const std::string ligne = Champ("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = \"606000\"");
  const auto analytique = [&ligne] {
    return Lignes("SELECT ANA_N1, ANA_DEB_ORG, ANA_CRE_ORG FROM ANALYTIQUE WHERE LE_CODE = " + ligne);
  };
  EXPECT_EQ(analytique(), std::vector<std::string>{"S1|50|"});
  // The key's line turned over: its split is made again from the new side, once.
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(1, 0);
  Entree(f->StringGridLgnEcr);
  ASSERT_EQ(f->Saisie().NumLgnCourant(), 1);
  QTest::keyClick(f->EditMonnaieDeb, Qt::Key_F11);
  Entree(f->EditMonnaieCre);
  EXPECT_EQ(analytique(), std::vector<std::string>{"S1||50"});
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(SaisieEcrQt, CompteursDesComptesHTDuTiers) {
  Parametre("PAR_GESTION_MULTI_HT", true);
  Journal("HT", "Achats TVA", 1, "P", "T0");
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = \"O\" WHERE JNL_CODE = \"HT\"");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"606000\", \"Fournitures\", \"G\", "
      "\"N\", FALSE)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "HT", "03", "2024");
  const auto compteurs = [] {
    return Lignes("SELECT CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE FROM AUTRE_COMPTE_HT ORDER BY ACH_CPT_CODE");
  };
  const auto achat = [&](const char* Charge) {
    f->EditNbJour->setFocus();
    f->EditNbJour->selectAll();
    Taper(f->EditNbJour, "05");
    Ligne(*f, "F001", "", "120");
    EXPECT_EQ(f->Saisie().CompteurHTTiers(), "F001");
    // A base account of a journal managing VAT goes through the VAT code.
    f->EditCompte->setFocus();
    f->EditCompte->selectAll();
    Taper(f->EditCompte, Charge);
    Entree(f->EditCompte);
    ASSERT_EQ(Focus(), f->EditTVACode);
    Entree(f->EditTVACode);
    Entree(f->EditLibelle);
    Taper(f->EditMonnaieDeb, "120");
    Entree(f->EditMonnaieDeb);
    ASSERT_TRUE(f->BitBtnValider->isEnabled());
  };
  // Nothing written while the entry is keyed; its posting counts the supplier's base account.
  achat("607000");
  EXPECT_TRUE(compteurs().empty());
  QTest::keyClick(f->EditMonnaieDeb, '+');
  EXPECT_EQ(compteurs(), std::vector<std::string>{"F001|607000|1"});
  EXPECT_EQ(f->Saisie().CompteurHTTiers(), "");
  // An entry given up counts nothing, even once another one is posted.
  achat("606000");
  f->Saisie().AnnulerSaisieEcriture();
  f->Saisie().OuvrirSaisieJournal(false);
  achat("607000");
  QTest::keyClick(f->EditMonnaieDeb, '+');
  EXPECT_EQ(compteurs(), std::vector<std::string>{"F001|607000|2"});
}

TEST_F(SaisieEcrQt, ToucheBarreDuCompteHTSuivant) {
  Parametre("PAR_GESTION_MULTI_HT", true);
  Journal("HT", "Achats TVA", 1, "P", "T0");
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = \"O\" WHERE JNL_CODE = \"HT\"");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"606000\", \"Fournitures\", \"G\", "
      "\"N\", FALSE)");
  for (const auto& [id, compte, frequence] : std::vector<std::tuple<int, const char*, int>>{{1, "607000", 5}, {2, "606000", 2}})
    Sql(Format("INSERT INTO AUTRE_COMPTE_HT (ACH_ID, CPT_CODE, ACH_CPT_CODE, ACH_FREQUENCE, ACH_ORDRE) VALUES (%d, "
               "\"F001\", \"%s\", %d, %d)",
               id, compte, frequence, id));
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "HT", "03", "2024");
  // No line yet: nothing proposed.
  f->EditCompte->setFocus();
  QTest::keyClick(f->EditCompte, '/');
  EXPECT_EQ(f->EditCompte->text().toStdString().find("60"), std::string::npos);
  f->EditCompte->clear();
  f->EditNbJour->setFocus();
  Taper(f->EditNbJour, "05");
  Ligne(*f, "F001", "", "120");
  ASSERT_EQ(f->Saisie().CompteurHTTiers(), "F001");
  // The most used one is proposed after the supplier's line; each "/" then gives the next, both amounts emptied,
  // back to the first after the last.
  EXPECT_EQ(f->EditCompte->text().toStdString(), "607000");
  f->EditCompte->setFocus();
  std::vector<std::string> proposes;
  for (int i = 0; i < 3; ++i) {
    f->EditMonnaieDeb->SetMontant(Currency::DepuisEntier(7));
    QTest::keyClick(f->EditCompte, '/');
    proposes.push_back(f->EditCompte->text().toStdString());
    EXPECT_EQ(f->EditCompte->selectedText(), f->EditCompte->text());
    EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency());
  }
  EXPECT_EQ(proposes, (std::vector<std::string>{"606000", "607000", "606000"}));
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(SaisieEcrQt, DossierMultiDevisesMonnaieEtTaux) {
  Parametre("PAR_MULTI_DEVISE", true);
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB) VALUES (\"D\", \"Dollar US\")", "DB_C_COMMUN");
  Sql("INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, PARITES_JOUR_TAUX_DIV) VALUES "
      "(\"D\", DATESERIAL(2024, 3, 1), 1.08, 0.925)",
      "DB_C_COMMUN");
  Sql("INSERT INTO PARITES_JOUR (PARITES_CODE, PARITES_JOUR_DATE, PARITES_JOUR_TAUX, PARITES_JOUR_TAUX_DIV) VALUES "
      "(\"D\", DATESERIAL(2024, 3, 10), 1.1, 0.909)",
      "DB_C_COMMUN");
  KELBdd::RafraichirTables({DataModuleBDDCommun().TablePARITES_JOUR()});
  auto f = Ouvrir();
  ASSERT_TRUE(f->ComboBoxDevise->isVisibleTo(f.get()));
  EXPECT_TRUE(f->EditTaux->isVisibleTo(f.get()));
  ASSERT_EQ(f->ComboBoxDevise->count(), 2);
  EXPECT_EQ(f->ComboBoxDevise->itemText(1).toStdString(), "D - Dollar US");
  EXPECT_EQ(f->DBGridLIGNE_ECRITURE->Columns()[9].Titre, "Débit Euros");
  Taper(f->EditJournal, "HA");
  Entree(f->EditJournal);
  ASSERT_EQ(Focus(), f->ComboBoxDevise);
  // The currency chooser in bold while it has the focus.
  EXPECT_TRUE(f->ComboBoxDevise->font().bold());
  f->ComboBoxMois->setFocus();
  EXPECT_FALSE(f->ComboBoxDevise->font().bold());
  // No currency: refused.
  f->ComboBoxMois->setCurrentIndex(2);
  f->ComboBoxAnnee->setEditText("2024");
  f->Saisie().OuvrirSaisieJournal(true);
  EXPECT_EQ(Reponses->Messages.back(), "Monnaie non renseignée !");
  EXPECT_EQ(f->Saisie().NumEcr(), -2);
  f->ComboBoxDevise->setCurrentIndex(1);
  f->Saisie().OuvrirSaisieJournal(true);
  ASSERT_EQ(f->Saisie().NumEcr(), -1);
  EXPECT_EQ(f->Saisie().Monnaie(), 'D');
  EXPECT_EQ(f->StaticTextMonnaie->text().toStdString(), "Dollar US");
  EXPECT_TRUE(f->EditTaux->isEnabled());
  // The first line takes the nearest earlier rate; a later line the day's own, else the last line's.
  f->EditNbJour->setFocus();
  Taper(f->EditNbJour, "05");
  EXPECT_EQ(f->EditTaux->text().toStdString(), "1,08000");
  Ligne(*f, "607000", "100", "");
  EXPECT_DOUBLE_EQ(f->Saisie().GenererEcriture().LLignes(0).LE_TAUX, 1.08);
  f->EditNbJour->setFocus();
  f->EditNbJour->selectAll();
  Taper(f->EditNbJour, "10");
  EXPECT_EQ(f->EditTaux->text().toStdString(), "1,10000");
  f->EditTaux->setText("1,2");
  f->EditNbJour->setFocus();
  f->EditNbJour->selectAll();
  Taper(f->EditNbJour, "12");
  EXPECT_EQ(f->EditTaux->text().toStdString(), "1,08000");
  EXPECT_FALSE(f->StringGridLgnEcr->isColumnHidden(9));
  EXPECT_EQ(f->StringGridLgnEcr->columnWidth(9), f->EditTaux->width() - 2);
  // A rate that is no number is refused on Enter: no line is validated with a guessed rate.
  f->EditCompte->setText("607000");
  f->EditMonnaieCre->SetMontant(Currency::DepuisDouble(100));
  f->EditTaux->setText("1,2x");
  f->EditTaux->setFocus();
  Entree(f->EditTaux);
  EXPECT_EQ(Reponses->Messages.back(), "Attention: Taux incorrect !");
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1);
  f->EditMonnaieCre->SetMontant(Currency());
  // In a piece the rate of the line just validated is given to every line, in the grid too.
  f->EditTaux->setText("1,25");
  Ligne(*f, "607000", "", "100");
  ASSERT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 2);
  for (int32_t i = 0; i < 2; ++i) {
    EXPECT_DOUBLE_EQ(f->Saisie().GenererEcriture().LLignes(i).LE_TAUX, 1.25) << i;
    EXPECT_EQ(f->StringGridLgnEcr->item(i, 9)->text().toStdString(), "1,25000") << i;
  }
  f->Saisie().AnnulerSaisieEcriture();
}


// ---- Keying helps: the VAT code field, the piece check, the counterpart ------------------------------------------

class AidesSaisieQt : public SaisieEcrQt {
protected:
  AidesSaisieQt() {
    Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"T20\", "
        "\"Taux normal\", 20, \"445660\", \"445710\")");
    Sql("INSERT INTO TVA (TVA_CODE, TVA_LIB, TVA_TAUX, TVA_DATE_VALIDITE, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES "
        "(\"OLD\", \"Ancien\", 19.6, DATESERIAL(2013, 12, 31), \"445660\", \"445710\")");
    for (const auto& [code, lib, categ] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"445660", "TVA déductible", "G"}, {"706000", "Ventes", "G"}, {"C001", "Client Un", "C"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"%s\", \"%s\", "
                 "\"N\", FALSE)",
                 code, lib, categ));
    Sql("UPDATE COMPTE SET TVA_CODE = \"T20\" WHERE CPT_CODE = \"607000\"");
    Journal("AT", "Achats TVA", 1, "P", "A0");
    Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = \"O\", JNL_RAZ_NUM_CPT = \"N\" WHERE JNL_CODE = \"AT\"");
    Journal("VT", "Ventes", 2, "P", "V0");
    Journal("VU", "Ventes bis", 2, "P", "V0");
    Journal("TR", "Trésorerie", 3, "B", "1");
    Sql("UPDATE JOURNAL SET JNL_CF0 = \"512000\", JNL_CONTR_AUTO = \"M\" WHERE JNL_CODE = \"TR\"");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL(), Compta().TableTVA()});
  }
  static Currency E(double v) { return Currency::DepuisDouble(v); }
  static void Jour(TFormSaisieEcr& f, const char* Jour) {
    f.EditNbJour->setFocus();
    f.EditNbJour->selectAll();
    Taper(f.EditNbJour, Jour);
  }
  static bool Rouge(QLineEdit* e) {
    return e->palette().color(QPalette::Base) == CouleurQt(TGestionCouleur::StringToColorVR("ROUGE_VR"));
  }
};

TEST_F(AidesSaisieQt, FournisseurPuisCodeTVALaisseLeHTProposeEtLaLigneDeTVA) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "AT", "03", "2024");
  EXPECT_TRUE(f->EditTVACode->isVisibleTo(f.get()));
  Jour(*f, "12");
  Entree(f->EditPiece);
  Ligne(*f, "F001", "", "120");
  f->EditCompte->setFocus();
  f->EditCompte->selectAll();
  Taper(f->EditCompte, "607000");
  Entree(f->EditCompte);
  ASSERT_EQ(Focus(), f->EditTVACode);
  EXPECT_EQ(f->EditTVACode->text().toStdString(), "T20");
  // The expired code is not offered.
  EXPECT_EQ(f->Saisie().ListeCodeTVA(), std::vector<std::string>{"T20"});
  Entree(f->EditTVACode);
  ASSERT_EQ(Focus(), f->EditLibelle);
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), E(100));
  EXPECT_EQ(f->EditMonnaieCre->Montant(), Currency());
  Entree(f->EditLibelle);
  ASSERT_EQ(Focus(), f->EditMonnaieDeb);
  Entree(f->EditMonnaieDeb);
  // The VAT line proposed: the code's deductible account, the amount that balances the entry.
  EXPECT_EQ(f->EditCompte->text().toStdString(), "445660");
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), E(20));
  ASSERT_EQ(Focus(), f->EditCompte);
  Entree(f->EditCompte);
  ASSERT_EQ(Focus(), f->EditLibelle);
  Entree(f->EditLibelle);
  Entree(f->EditMonnaieDeb);
  ASSERT_TRUE(f->BitBtnValider->isEnabled());
  QTest::keyClick(f->EditCompte, '+');
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG, TVA_CODE FROM LIGNE_ECRITURE ORDER BY CPT_CODE"),
            (std::vector<std::string>{"445660|20|0|", "607000|100|0|T20", "F001|0|120|"}));
  // The next entry has no line: nothing to post, and "+" posts nothing again.
  EXPECT_FALSE(f->BitBtnValider->isEnabled());
  QTest::keyClick(f->EditCompte, '+');
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"3"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
}

TEST_F(AidesSaisieQt, CodeTVARefusesEtJourManquant) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "AT", "03", "2024");
  Jour(*f, "12");
  f->EditCompte->setFocus();
  f->EditCompte->selectAll();
  Taper(f->EditCompte, "607000");
  Entree(f->EditCompte);
  ASSERT_EQ(Focus(), f->EditTVACode);
  struct {
    const char* Code;
    std::string Message;
  } const refus[] = {
      {"ZZZ", "ATTENTION !\r\nLe code de TVA que vous voulez saisir ne fait pas partie des codes de TVA existants.\r\n"
              "Merci de saisir un nouveau code parmi la liste proposée."},
      // Known, but its only row expired before the line's date.
      {"OLD", "Le code TVA \"OLD\" n'existe pas !"}};
  for (const auto& r : refus) {
    f->EditTVACode->setText(r.Code);
    Entree(f->EditTVACode);
    EXPECT_EQ(Reponses->Messages.back(), r.Message);
    EXPECT_EQ(f->EditTVACode->text().toStdString(), "") << r.Code;
    EXPECT_EQ(Focus(), f->EditTVACode) << r.Code;
    EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency()) << r.Code;
  }
  // No day: no list when entered, the warning when left, and the entry goes on (piece mode).
  f->EditNbJour->clear();
  f->EditLibelle->setFocus();
  f->EditTVACode->setFocus();
  EXPECT_TRUE(f->Saisie().ListeCodeTVA().empty());
  f->EditTVACode->setText("T20");
  Entree(f->EditTVACode);
  EXPECT_EQ(Reponses->Messages.back(), "Le jour n'est pas renseigné !");
  EXPECT_EQ(Focus(), f->EditLibelle);
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency());
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(AidesSaisieQt, PieceDejaUtiliseeEnVenteColoreLeChamp) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "VT", "03", "2024");
  Jour(*f, "12");
  ASSERT_EQ(f->EditPiece->text().toStdString(), "V1");
  Entree(f->EditPiece);
  Ligne(*f, "C001", "120", "");
  Ligne(*f, "706000", "", "120");
  // The entry's own stored lines are not duplicates.
  EXPECT_FALSE(Rouge(f->EditPiece));
  EXPECT_TRUE(f->Saisie().PieceOk());
  QTest::keyClick(f->EditCompte, '+');
  ASSERT_EQ(f->EditPiece->text().toStdString(), "V2");
  // The same number typed again, a double quote in it: taken out, then found in this journal.
  f->EditPiece->setFocus();
  f->DefinirTexte(zsePiece, "V\"1");
  Entree(f->EditPiece);
  EXPECT_EQ(f->EditPiece->text().toStdString(), "V1");
  EXPECT_TRUE(Rouge(f->EditPiece));
  EXPECT_FALSE(f->Saisie().PieceOk());
  EXPECT_EQ(f->EditPiece->toolTip().toStdString(),
            "Cette pièce est déjà présente dans le journal \"VT\" !\r\nAppuyez sur la touche F11 pour calculer la pièce "
            "suivante");
  ASSERT_NE(f->HintPiece(), nullptr);
  EXPECT_TRUE(f->HintPiece()->isVisible());
  EXPECT_EQ(f->HintPiece()->text().toStdString(), "Cette pièce est déjà présente dans le journal \"VT\" !");
  // Another number: the field back to normal. A duplicate never blocks the entry.
  f->EditPiece->setFocus();
  f->DefinirTexte(zsePiece, "V9");
  Entree(f->EditPiece);
  EXPECT_FALSE(Rouge(f->EditPiece));
  EXPECT_EQ(Focus(), f->EditCompte);
  f->Saisie().AnnulerSaisieEcriture();
  f.reset();

  // Another sales journal does not know V1; the company's access checks nothing.
  for (const bool accesClient : {false, true}) {
    DataModuleBDDCommun().SetModeAccesClient(accesClient);
    auto g = Ouvrir();
    ChoisirJournal(*g, accesClient ? "VT" : "VU", "03", "2024");
    Jour(*g, "12");
    g->EditPiece->setFocus();
    g->DefinirTexte(zsePiece, "V1");
    Entree(g->EditPiece);
    EXPECT_FALSE(Rouge(g->EditPiece)) << accesClient;
    EXPECT_EQ(g->HintPiece(), nullptr) << accesClient;
    g->Saisie().AnnulerSaisieEcriture();
  }
}

TEST_F(AidesSaisieQt, ContrepartieF8RefuseeOuBruteEnTresorerie) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "AT", "03", "2024");
  Jour(*f, "12");
  Entree(f->EditPiece);
  Ligne(*f, "F001", "", "120");
  const std::pair<const char*, const char*> refus[] = {{"N", "Contrepartie non activée sur ce journal !"},
                                                       {"O", "Contrepartie manuelle non activée sur ce journal !"},
                                                       {"C", "Contrepartie manuelle non activée sur ce journal !"}};
  for (const auto& [regle, message] : refus) {
    Sql(Format("UPDATE JOURNAL SET JNL_CONTR_AUTO = \"%s\" WHERE JNL_CODE = \"AT\"", regle));
    KELBdd::RafraichirTables({Compta().TableJOURNAL()});
    QTest::keyClick(Focus(), Qt::Key_F8);
    EXPECT_EQ(Reponses->Messages.back(), message) << regle;
    EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1) << regle;
  }
  f->Saisie().AnnulerSaisieEcriture();
  f.reset();

  // Treasury, rule "M": 100 debit and 40 credit on other accounts; F8 adds 40 debit and 100 credit on the bank.
  auto t = Ouvrir();
  ChoisirJournal(*t, "TR", "03", "2024");
  Jour(*t, "05");
  Ligne(*t, "607000", "100", "");
  Jour(*t, "05");
  Ligne(*t, "F001", "", "40");
  Reponses->Messages.clear();
  t->BitBtnContr->click();
  EXPECT_TRUE(Reponses->Messages.empty()) << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
  TGenererEcriture& g = t->Saisie().GenererEcriture();
  ASSERT_EQ(g.GetNbLignes(), 4);
  EXPECT_EQ(Trim(g.LLignes(2).CPT_CODE), "512000");
  EXPECT_EQ(g.LLignes(2).LE_DEB_ORG, E(40));
  EXPECT_EQ(Trim(g.LLignes(3).CPT_CODE), "512000");
  EXPECT_EQ(g.LLignes(3).LE_CRE_ORG, E(100));
  EXPECT_TRUE(t->BitBtnValider->isEnabled());
  // F8 right after the posting: the posted entry's lines are not the next entry's, so nothing to counter.
  QTest::keyClick(t->EditCompte, '+');
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  QTest::keyClick(Focus(), Qt::Key_F8);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"4"});
  EXPECT_FALSE(t->BitBtnValider->isEnabled());
  QTest::keyClick(Focus(), '+');
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"4"});
}

// An entry reopened for correction in a treasury journal: under rule "G" its gross counterpart lines are taken off,
// and the posting that follows generates them again once; under another rule the bank lines are the user's own.
TEST_F(AidesSaisieQt, ContrepartieBruteRetireeALaReouverture) {
  const struct {
    const char* Regle;
    int32_t LignesRouvertes;
  } cas[] = {{"M", 4}, {"G", 2}};
  for (const auto& c : cas) {
    Sql("DELETE FROM LIGNE_ECRITURE");
    Sql("DELETE FROM ECRITURE");
    Sql(Format("UPDATE JOURNAL SET JNL_CONTR_AUTO = \"%s\" WHERE JNL_CODE = \"TR\"", c.Regle));
    KELBdd::RafraichirTables({Compta().TableJOURNAL(), Compta().TableLIGNE_ECRITURE(), Compta().TableECRITURE()});
    auto f = Ouvrir();
    ChoisirJournal(*f, "TR", "03", "2024");
    Jour(*f, "05");
    Ligne(*f, "607000", "100", "");
    Jour(*f, "05");
    Ligne(*f, "F001", "", "40");
    QTest::keyClick(Focus(), Qt::Key_F8);
    if (f->Saisie().GenererEcriture().GetNbLignes() > 0) QTest::keyClick(f->EditCompte, '+');
    ASSERT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = \"512000\""),
              std::vector<std::string>{"2"}) << c.Regle;
    const int32_t code = std::stoi(Lignes("SELECT ECR_CODE FROM ECRITURE").front());
    f->Saisie().RechargerListeSur(code);
    f->DBGridLIGNE_ECRITURE->setFocus();
    Entree(f->DBGridLIGNE_ECRITURE);
    ASSERT_EQ(f->Saisie().NumEcr(), code) << c.Regle << " " << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
    TGenererEcriture& g = f->Saisie().GenererEcriture();
    ASSERT_EQ(g.GetNbLignes(), c.LignesRouvertes) << c.Regle;
    EXPECT_EQ(Trim(g.LLignes(1).CPT_CODE), "F001") << c.Regle;
    if (std::string(c.Regle) == "G") {
      QTest::keyClick(Focus(), Qt::Key_F8);
      EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE CPT_CODE = \"512000\""),
                std::vector<std::string>{"2"});
      EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"4"});
    }
    f->Saisie().AnnulerSaisieEcriture();
  }
}

// The free-fields dialog after a line whose account and journal take a free field, and only then; what it writes
// into the line is stored with the entry.
TEST_F(SaisieEcrQt, ChampsLibresApresLaLigne) {
  if (Lignes("SELECT PS_CODE FROM PARAMETRE_SAISIE").empty()) Sql("INSERT INTO PARAMETRE_SAISIE (PS_CHAMP_LIBRE) VALUES (\"\")");
  Sql("UPDATE PARAMETRE_SAISIE SET PS_CHAMP_LIBRE1_GESTION = \"O\", PS_CHAMP_LIBRE1_NOM = \"Chantier\", "
      "PS_CHAMP_LIBRE1_TYPE_CPT = \"C\", PS_CHAMP_LIBRE1_NAT_JNX = \"A\", PS_CHAMP_LIBRE2_GESTION = \"N\"");
  Sql("UPDATE COMPTE SET CPT_CH_LIBRE1 = TRUE WHERE CPT_CODE IN (\"607000\", \"F001\")");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TablePARAMETRE_SAISIE()});
  std::vector<int32_t> ouvertures;
  DefinirSaisieChampsLibres([&](IGenererEcriture& GenEcr, int32_t NumLgn) {
    ouvertures.push_back(NumLgn);
    TLigneEcriture l = GenEcr.LLignes(NumLgn);
    l.LE_CHAMP_LIBRE1 = "Lot A";
    return GenEcr.ModifierEnregLigne(NumLgn, l) == eeOk;
  });
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "12");
  Entree(f->EditPiece);
  // A supplier has no account class: no free field on its line.
  Ligne(*f, "F001", "", "120");
  Ligne(*f, "607000", "120", "");
  EXPECT_EQ(ouvertures, std::vector<int32_t>{1});
  QTest::keyClick(f->EditCompte, '+');
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_CHAMP_LIBRE1 FROM LIGNE_ECRITURE ORDER BY LE_ORDRE"),
            (std::vector<std::string>{"F001|", "607000|Lot A"}));
}

TEST_F(AidesSaisieQt, EcritureTypeF3ParSommeDeComptesEtMontantDeLigne) {
  Sql("INSERT INTO ECRITURE_TYPE (ET_CODE, ET_LIB, ET_MASQUE_SAISIE) VALUES ('ET1', 'Achat type', FALSE)");
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_LIB, LT_CPT, LT_COL, LT_MONTANT) VALUES "
      "('ET1', 0, 'Achat @D', '607000', 'D', 'F[6...] / 2')");
  Sql("INSERT INTO LIGNE_TYPE (ET_CODE, LT_ORDRE, LT_LIB, LT_CPT, LT_COL, LT_MONTANT) VALUES "
      "('ET1', 1, '', 'F001', 'A', 'N°1')");
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Jour(*f, "05");
  Entree(f->EditPiece);
  Ligne(*f, "607000", "100", "");
  Ligne(*f, "F001", "", "100");
  QTest::keyClick(f->EditCompte, '+');
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2"});
  // F3, the only standard entry chosen: its first line prefilled from the stored 6 accounts (100 / 2).
  Jour(*f, "06");
  Entree(f->EditPiece);
  KELModal::AjouterReponse(mrOk);
  QTest::keyClick(Focus(), Qt::Key_F3);
  ASSERT_EQ(f->Saisie().EcrType(), "ET1");
  EXPECT_NE(f->windowTitle().toStdString().find("(Saisie assistée)"), std::string::npos);
  EXPECT_FALSE(f->BitBtnEcrType->isEnabled());
  EXPECT_EQ(f->EditCompte->text().toStdString(), "607000");
  EXPECT_EQ(f->EditLibelle->text().toStdString(), "Achat 03/2024");
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), E(50));
  EXPECT_FALSE(f->EditMonnaieCre->isEnabled());
  ASSERT_EQ(Focus(), f->EditMonnaieDeb);
  // The account field passed through keeps the model's label (the journal copies the account's name otherwise).
  f->EditCompte->setFocus();
  f->EditMonnaieDeb->setFocus();
  EXPECT_EQ(f->EditLibelle->text().toStdString(), "Achat 03/2024");
  Entree(f->EditMonnaieDeb);
  // "N°1": the first line of the standard entry; "A" on a debit balance: the credit.
  EXPECT_EQ(f->EditCompte->text().toStdString(), "F001");
  EXPECT_EQ(f->EditMonnaieCre->Montant(), E(50));
  EXPECT_TRUE(f->EditMonnaieDeb->isEnabled());
  ASSERT_EQ(Focus(), f->EditMonnaieCre);
  Entree(f->EditMonnaieCre);
  EXPECT_EQ(f->Saisie().EcrType(), "");
  EXPECT_EQ(f->windowTitle().toStdString().find("(Saisie assistée)"), std::string::npos);
  EXPECT_TRUE(f->BitBtnEcrType->isEnabled());
  EXPECT_TRUE(f->BitBtnValider->isEnabled());
  QTest::keyClick(f->EditCompte, '+');

  // An unknown element stops the model, the account emptied.
  Sql("UPDATE LIGNE_TYPE SET LT_MONTANT = 'SOLDE + XYZ' WHERE LT_ORDRE = 0");
  Jour(*f, "07");
  Entree(f->EditPiece);
  KELModal::AjouterReponse(mrOk);
  QTest::keyClick(Focus(), Qt::Key_F3);
  // The evaluator adds the formula after the element's own message.
  EXPECT_EQ(Reponses->Messages.back().rfind("Elément incorrect dans une formule de l'écriture type (XYZ) !", 0), 0u);
  EXPECT_EQ(f->Saisie().EcrType(), "");
  EXPECT_EQ(f->EditCompte->text().toStdString(), "");
  EXPECT_TRUE(f->EditMonnaieCre->isEnabled());
  // The elements on their own: sums by account range, the entry's balance.
  EXPECT_DOUBLE_EQ(f->Saisie().ValeurElementEcrType("F[6...]"), 150);
  EXPECT_DOUBLE_EQ(f->Saisie().ValeurElementEcrType("f[F001:F999]"), -150);
  EXPECT_DOUBLE_EQ(f->Saisie().ValeurElementEcrType("F[607000]"), 150);
  EXPECT_DOUBLE_EQ(f->Saisie().ValeurElementEcrType("F[\"' OR 1=1]"), 0);
  EXPECT_DOUBLE_EQ(f->Saisie().ValeurElementEcrType("solde"), 0);
  EXPECT_THROW(f->Saisie().ValeurElementEcrType("N°1"), EGestion);
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(AidesSaisieQt, CalculatriceF12EtToucheEtoileDuCompte) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Jour(*f, "05");
  Entree(f->EditPiece);
  // "*" first is dropped; after an account, its name becomes the label and the focus moves on.
  f->EditCompte->setFocus();
  f->EditCompte->clear();
  QTest::keyClick(f->EditCompte, '*');
  EXPECT_EQ(f->EditCompte->text().toStdString(), "");
  EXPECT_EQ(Focus(), f->EditCompte);
  f->EditLibelle->setText("autre");
  f->EditCompte->setFocus();
  Taper(f->EditCompte, "F001*");
  EXPECT_EQ(f->EditCompte->text().toStdString(), "F001");
  EXPECT_EQ(f->EditLibelle->text().toStdString(), "Fournisseur Un");
  EXPECT_EQ(Focus(), f->EditLibelle);
  Entree(f->EditLibelle);
  ASSERT_EQ(Focus(), f->EditMonnaieDeb);
  Entree(f->EditMonnaieDeb);
  ASSERT_EQ(Focus(), f->EditMonnaieCre);
  Taper(f->EditMonnaieCre, "10");
  // F12 in the credit field: the calculator starts from 10,00; 10*3 gives 30,00 in credit, 0 in debit.
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_F12);
  ASSERT_EQ(Focus(), f->EditCalculatrice);
  EXPECT_TRUE(f->EditCalculatrice->isVisible());
  EXPECT_EQ(f->EditCalculatrice->text().toStdString(), "10,00");
  f->EditCalculatrice->selectAll();
  Taper(f->EditCalculatrice, "10*3");
  Entree(f->EditCalculatrice);
  EXPECT_EQ(f->EditMonnaieCre->Montant(), E(30));
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency());
  EXPECT_EQ(Focus(), f->EditMonnaieCre);
  EXPECT_FALSE(f->EditCalculatrice->isVisible());
  // A formula that cannot be evaluated: the message, both amounts 0, the calculator still there.
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_F12);
  f->EditCalculatrice->selectAll();
  Taper(f->EditCalculatrice, "10*(");
  Entree(f->EditCalculatrice);
  EXPECT_EQ(Reponses->Messages.back(), "Erreur de syntaxe dans la formule de calcul !");
  EXPECT_EQ(f->EditMonnaieCre->Montant(), Currency());
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency());
  EXPECT_EQ(Focus(), f->EditCalculatrice);
  // Empty: 0, whatever was computed before; Esc goes back to the working field without leaving the entry.
  f->EditCalculatrice->clear();
  Entree(f->EditCalculatrice);
  EXPECT_EQ(f->EditMonnaieCre->Montant(), Currency());
  EXPECT_EQ(Focus(), f->EditMonnaieCre);
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_F12);
  QTest::keyClick(f->EditCalculatrice, Qt::Key_Escape);
  EXPECT_EQ(Focus(), f->EditMonnaieCre);
  EXPECT_EQ(f->Saisie().NumEcr(), -1);
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(AidesSaisieQt, RecalculDeLaTVAApresModificationDuTiers) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"401000\", \"Fournisseurs\", \"G\", "
      "\"N\", FALSE)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  // 401 credit 120 / 607 debit 100 with its code / 44566 debit 20; the 401 line changed to 240.
  for (const int reponse : {mrYes, mrNo}) {
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    Jour(*f, "12");
    Entree(f->EditPiece);
    Ligne(*f, "F001", "", "120");
    TGenererEcriture& g = f->Saisie().GenererEcriture();
    TLigneEcriture base = g.LLignes(0);
    base.CPT_CODE = "607000";
    base.TVA_CODE = "T20";
    base.LE_DEB_ORG = E(100);
    base.LE_CRE_ORG = Currency();
    ASSERT_EQ(g._AjouterLigne(12, base.LE_PIECE, "", "Achat", E(100), Currency(), "607000", "T20", 1.0, 0, 'R',
                              Currency(), " ", "", "", false, Currency(), "", ""),
              eeOk);
    ASSERT_EQ(g._AjouterLigne(12, base.LE_PIECE, "", "TVA", E(20), Currency(), "445660", "", 1.0, 0, 'R', Currency(),
                              " ", "", "", false, Currency(), "", ""),
              eeOk);
    ASSERT_TRUE(f->Saisie().ChargerLigneSaisie(0));
    f->EditMonnaieCre->setFocus();
    f->EditMonnaieCre->selectAll();
    Taper(f->EditMonnaieCre, "240");
    Reponses->Reponses = {reponse};
    Reponses->Messages.clear();
    Entree(f->EditMonnaieCre);
    ASSERT_FALSE(Reponses->Messages.empty());
    EXPECT_EQ(Reponses->Messages.front(), "Voulez-vous recalculer automatiquement le montant de la TVA ? ");
    ASSERT_EQ(g.GetNbLignes(), 3);
    EXPECT_EQ(g.LLignes(0).LE_CRE_ORG, E(240));
    EXPECT_EQ(g.LLignes(1).LE_DEB_ORG, reponse == mrYes ? E(200) : E(100));
    EXPECT_EQ(g.LLignes(2).LE_DEB_ORG, reponse == mrYes ? E(40) : E(20));
    EXPECT_EQ(f->BitBtnValider->isEnabled(), reponse == mrYes);
    // The stored lines follow.
    EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY CPT_CODE"),
              (reponse == mrYes ? std::vector<std::string>{"445660|40|0", "607000|200|0", "F001|0|240"}
                                : std::vector<std::string>{"445660|20|0", "607000|100|0", "F001|0|240"}));
    f->Saisie().AnnulerSaisieEcriture();
  }
}

TEST_F(AidesSaisieQt, ModeDeReglementIncorrect) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Jour(*f, "12");
  Entree(f->EditPiece);
  f->EditCompte->setFocus();
  f->EditCompte->selectAll();
  Taper(f->EditCompte, "F001");
  Entree(f->EditCompte);
  // A supplier without bank: "R".
  EXPECT_EQ(f->EditListeRegl->text().toStdString(), "R");
  for (const char* mode : {"Z", " "}) {
    f->EditListeRegl->setFocus();
    f->EditListeRegl->setText(mode);
    Entree(f->EditListeRegl);
    EXPECT_EQ(Reponses->Messages.back(), "Mode de réglement incorrect !") << mode;
    EXPECT_EQ(Focus(), f->EditListeRegl) << mode;
  }
  f->EditListeRegl->setText("C");
  f->EditMonnaieCre->SetMontant(E(50));
  Reponses->Messages.clear();
  Entree(f->EditListeRegl);
  EXPECT_TRUE(Reponses->Messages.empty());
  ASSERT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1);
  EXPECT_EQ(f->Saisie().GenererEcriture().LLignes(0).LE_REGL, 'C');
  f->Saisie().AnnulerSaisieEcriture();
}

// The third-party menu's images follow the current account: its dossier third party, a supplier's common one.
TEST_F(AidesSaisieQt, ImagesDuMenuDesTiersSelonLeCompte) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"F002\", \"Fournisseur Deux\", "
      "\"F\", \"N\", FALSE)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (\"C001\", \"Client Un\")");
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (\"F002\", \"Fournisseur Deux\")");
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (\"F001\", \"Fournisseur commun\")", "DB_C_COMPTA");
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Jour(*f, "12");
  Entree(f->EditPiece);
  struct {
    const char* Compte;
    int32_t Dossier, Commun;
  } const cas[] = {{"C001", ImageTiersExistant, -1},
                   {"F001", ImageAjouterTiers, ImageTiersExistant},
                   {"F002", ImageTiersExistant, ImageAjouterTiers},
                   {"607000", -1, -1}};
  for (const auto& c : cas) {
    f->EditCompte->setFocus();
    f->EditCompte->selectAll();
    Taper(f->EditCompte, c.Compte);
    Entree(f->EditCompte);
    ASSERT_EQ(f->Saisie().CompteCourant(), c.Compte);
    for (const auto& [item, image] : {std::pair<QAction*, int32_t>{f->MenuItemTiersDossier, c.Dossier},
                                      {f->MenuItemTiersCommun, c.Commun}}) {
      EXPECT_EQ(item->property("ImageIndex").toInt(), image) << c.Compte << item->text().toStdString();
      EXPECT_EQ(item->icon().isNull(), image == -1) << c.Compte << item->text().toStdString();
    }
  }
  f->Saisie().AnnulerSaisieEcriture();
}

// "T&iers" drops the third-party menu down; each item opens the card of the account keyed at its level (made after
// the question when missing), and the item's image follows what the card left.
TEST_F(AidesSaisieQt, BoutonDesTiersOuvreLaFicheDuCompte) {
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (\"F001\", \"Fournisseur commun\")", "DB_C_COMPTA");
  const std::vector<std::string> commun = Lignes("SELECT TIER_CODE FROM TIERS WHERE CPT_CODE = \"F001\"", "DB_C_COMPTA");
  ASSERT_EQ(commun.size(), 1u);
  std::vector<std::string> appels;
  TFicheTiersCompte fiche;
  fiche.SurNumero = [&](int32_t NumTiers, bool Dossier) {
    appels.push_back(Format("%s %d", Dossier ? "dossier" : "commun", NumTiers));
  };
  fiche.EnCreation = [&](const std::string& Compte, const std::string& Libelle, bool Dossier) {
    appels.push_back(Format("création %s %s %s", Dossier ? "dossier" : "commun", Compte, Libelle));
    Sql(Format("INSERT INTO TIERS (CPT_CODE, TIER_RS) VALUES (\"%s\", \"%s\")", Compte, Libelle));
  };
  DefinirFicheTiersCompte(fiche);
  auto f = Ouvrir();
  EXPECT_EQ(f->CBoutonListeTiers->menu(), f->PopupMenuTiers);
  ChoisirJournal(*f, "HA", "03", "2024");
  Jour(*f, "12");
  Entree(f->EditPiece);
  f->EditCompte->setFocus();
  Taper(f->EditCompte, "F001");
  Entree(f->EditCompte);
  ASSERT_EQ(f->EditLibelle->text().toStdString(), "Fournisseur Un");
  EXPECT_EQ(f->MenuItemTiersDossier->property("ImageIndex").toInt(), ImageAjouterTiers);
  Reponses->Messages.clear();
  f->MenuItemTiersDossier->trigger();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Voulez-vous créer un tiers pour le compte \"F001\" ?"});
  const std::string dossier = Champ("SELECT TIER_CODE FROM TIERS WHERE CPT_CODE = \"F001\"");
  EXPECT_EQ(f->MenuItemTiersDossier->property("ImageIndex").toInt(), ImageTiersExistant);
  EXPECT_EQ(f->MenuItemTiersCommun->property("ImageIndex").toInt(), ImageTiersExistant);
  f->MenuItemTiersDossier->trigger();
  f->MenuItemTiersCommun->trigger();
  EXPECT_EQ(appels, (std::vector<std::string>{"création dossier F001 Fournisseur Un", "dossier " + dossier,
                                               "commun " + commun[0]}));
  DefinirFicheTiersCompte(TFicheTiersCompte{});
  f->Saisie().AnnulerSaisieEcriture();
}

// The payment modes' list: dropped down whole as a new line reaches the field, its mode chosen; Ctrl+F2 closes and
// opens it, a resize closes it; a line taken back does not drop it.
TEST_F(AidesSaisieQt, ListeDesModesDeReglement) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Jour(*f, "12");
  Entree(f->EditPiece);
  f->EditCompte->setFocus();
  Taper(f->EditCompte, "F001");
  Entree(f->EditCompte);
  QListWidget* liste = f->EditListeRegl->ListBox();
  f->EditListeRegl->setFocus(Qt::TabFocusReason);
  ASSERT_TRUE(liste->isVisible());
  EXPECT_EQ(liste->count(), static_cast<int>(CodesReglements().size()));
  ASSERT_NE(liste->currentItem(), nullptr);
  EXPECT_EQ(liste->currentItem()->text().left(1).toStdString(), "R");
  QTest::keyClick(f->EditListeRegl, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_FALSE(liste->isVisible());
  QTest::keyClick(f->EditListeRegl, Qt::Key_F2, Qt::ControlModifier);
  EXPECT_TRUE(liste->isVisible());
  f->resize(f->width() + 40, f->height());
  QApplication::processEvents();
  EXPECT_FALSE(liste->isVisible());
  // The line validated from the field, then taken back: the field no longer drops the list.
  f->EditMonnaieCre->SetMontant(E(50));
  f->EditListeRegl->setText("C");
  Entree(f->EditListeRegl);
  ASSERT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1);
  ASSERT_TRUE(f->Saisie().ChargerLigneSaisie(0));
  f->EditListeRegl->setFocus(Qt::TabFocusReason);
  EXPECT_FALSE(liste->isVisible());
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(AidesSaisieQt, PieceDAchatParFournisseurEtAutresNaturesJamais) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"F002\", \"Fournisseur Deux\", "
      "\"F\", \"N\", FALSE)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  {
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    Jour(*f, "05");
    f->EditPiece->selectAll();
    Taper(f->EditPiece, "P1");
    Entree(f->EditPiece);
    Ligne(*f, "F001", "", "100");
    Ligne(*f, "607000", "100", "");
    QTest::keyClick(f->EditCompte, '+');
    ASSERT_EQ(Lignes("SELECT DISTINCT LE_PIECE FROM LIGNE_ECRITURE"), std::vector<std::string>{"P1"});
  }
  // Another purchase journal: nothing while no supplier is known, then the supplier's own piece is found.
  struct {
    const char* Fournisseur;
    bool Trouve;
  } const cas[] = {{"F001", true}, {"F002", false}};
  for (const auto& c : cas) {
    auto f = Ouvrir();
    ChoisirJournal(*f, "AT", "03", "2024");
    Jour(*f, "06");
    f->EditPiece->selectAll();
    Taper(f->EditPiece, "P1");
    Entree(f->EditPiece);
    EXPECT_FALSE(Rouge(f->EditPiece)) << c.Fournisseur;
    Ligne(*f, c.Fournisseur, "", "50");
    EXPECT_EQ(Rouge(f->EditPiece), c.Trouve) << c.Fournisseur;
    if (c.Trouve)
      EXPECT_EQ(f->EditPiece->toolTip().toStdString().rfind(
                    "Cette pièce est déjà présente dans un journal d'achat pour le tiers \"F001\" !\r\n", 0),
                0u);
    f->Saisie().AnnulerSaisieEcriture();
  }
  // A miscellaneous journal never checks.
  auto f = Ouvrir();
  ChoisirJournal(*f, "BQ", "03", "2024");
  Jour(*f, "06");
  f->EditPiece->setFocus();
  f->DefinirTexte(zsePiece, "P1");
  Entree(f->EditPiece);
  Ligne(*f, "F001", "", "50");
  EXPECT_FALSE(Rouge(f->EditPiece));
  EXPECT_EQ(f->HintPiece(), nullptr);
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(AidesSaisieQt, ContrepartieAutomatiqueSurLeCompteFrequentOuDemandee) {
  Sql("UPDATE JOURNAL SET JNL_CONTR_AUTO = \"O\", JNL_CF0 = \"471000\", JNL_LIB_CONTR = \"Contrepartie [JOUR]/[MOIS]\" "
      "WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Jour(*f, "03");
  Entree(f->EditPiece);
  Ligne(*f, "F001", "", "1200");
  TGenererEcriture& g = f->Saisie().GenererEcriture();
  ASSERT_EQ(g.GetNbLignes(), 2);
  EXPECT_EQ(Trim(g.LLignes(1).CPT_CODE), "471000");
  EXPECT_EQ(g.LLignes(1).LE_DEB_ORG, E(1200));
  EXPECT_EQ(g.LLignes(1).LE_LIB, "Contrepartie 03/03");
  EXPECT_TRUE(f->BitBtnValider->isEnabled());
  QTest::keyClick(f->EditCompte, '+');
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"2"});

  // Rule "C": the account is asked; the chooser given up leaves the entry as it was.
  Sql("UPDATE JOURNAL SET JNL_CONTR_AUTO = \"C\" WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  struct TChoix : TFenetresSaisieAbsentes {
    bool Donner = false;
    bool Disponible(TFenetre F) const override { return F == fsSaisieCompte; }
    bool SaisirCompte(std::string& Compte) override {
      if (Donner) Compte = "512000";
      return Donner;
    }
  };
  auto choix = std::make_shared<TChoix>();
  DefinirFenetresSaisie(choix);
  for (const bool donner : {true, false}) {
    choix->Donner = donner;
    Jour(*f, "04");
    Entree(f->EditPiece);
    Ligne(*f, "F001", "", "30");
    ASSERT_EQ(g.GetNbLignes(), donner ? 2 : 1) << donner;
    if (donner) {
      EXPECT_EQ(Trim(g.LLignes(1).CPT_CODE), "512000");
      QTest::keyClick(f->EditCompte, '+');
    }
  }
  // Given up: no line generated, the fields as the line left them.
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"5"});
  f->Saisie().AnnulerSaisieEcriture();
}

// The invoice selection of a settlement (its window belongs to the cash-basis VAT), answering as told.
class TFenetresFacturesReglement : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre Fenetre) const override { return Fenetre == fsJournal || Fenetre == fsTVAEncaissement; }
  bool SelectionnerFacturesReglement(IGenererEcriture* GenEcr, int32_t NumLgn, const TLigneReglementTVAEncais& Ligne,
                                     TTypeTVAEncaissDecaiss Type, TReglementTVAEncais& Resultat) override {
    EXPECT_EQ(GenEcr, nullptr);
    EXPECT_EQ(NumLgn, -1);
    Lignes.push_back(Ligne);
    Types.push_back(Type);
    Resultat = Reponse;
    return true;
  }
  void LettrerReglement(int32_t LeCode, const std::string& LettrePartiel) override {
    Lettrages.push_back(std::to_string(LeCode) + LettrePartiel);
  }
  std::vector<TLigneReglementTVAEncais> Lignes;
  std::vector<TTypeTVAEncaissDecaiss> Types;
  std::vector<std::string> Lettrages;
  TReglementTVAEncais Reponse;
};

TEST_F(AidesSaisieQt, FacturesDuReglementParCtrlF3) {
  auto fenetres = std::make_shared<TFenetresFacturesReglement>();
  DefinirFenetresSaisie(fenetres);
  constexpr auto enc = TTypeTVAEncaissDecaiss::tedEncaissement, dec = TTypeTVAEncaissDecaiss::tedDecaissement;
  const struct {
    const char* Compte;
    const char* Debit;
    TTypeTVAEncaissDecaiss Type;
    double Passe, Total, Deb, Cre;
  } cas[] = {// A customer: debit less credit passed; a positive total goes to credit.
             {"C001", "", enc, 0, 150, 0, 150},
             // A supplier: credit less debit; a negative total goes to debit.
             {"F001", "40", dec, -40, -30, 30, 0},
             // A general account keeps the side of the amount passed, whatever the total's sign.
             {"471000", "80", dec, 80, -50, 50, 0}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Compte);
    auto f = Ouvrir();
    ChoisirJournal(*f, "TR", "03", "2024");
    Jour(*f, "12");
    f->EditCompte->setFocus();
    Taper(f->EditCompte, c.Compte);
    Entree(f->EditCompte);
    Entree(f->EditLibelle);
    ASSERT_EQ(Focus(), f->EditMonnaieDeb);
    if (*c.Debit != 0) {
      Taper(f->EditMonnaieDeb, c.Debit);
      f->EditMonnaieDeb->Valider();
    }
    fenetres->Lignes.clear();
    fenetres->Types.clear();
    fenetres->Lettrages.clear();
    // The customer's invoices are to be lettered with the settlement once it is a line.
    const bool lettrer = c.Type == enc;
    fenetres->Reponse = TReglementTVAEncais{false, E(c.Total), lettrer, "FAC12", "Règlement FAC12", "", {}};
    QTest::keyClick(Focus(), Qt::Key_F3, Qt::ControlModifier);
    ASSERT_EQ(fenetres->Lignes.size(), 1u);
    EXPECT_EQ(fenetres->Lignes[0].CptCode, c.Compte);
    EXPECT_EQ(fenetres->Lignes[0].Solde, E(c.Passe));
    EXPECT_EQ(fenetres->Lignes[0].DateEcr, EncodeDate(2024, 3, 12));
    EXPECT_EQ(fenetres->Types[0], c.Type);
    TGenererEcriture& g = f->Saisie().GenererEcriture();
    ASSERT_GE(g.GetNbLignes(), 1);
    const TLigneEcriture l = g.LLignes(0);
    EXPECT_EQ(Trim(l.CPT_CODE), c.Compte);
    EXPECT_EQ(l.LE_PIECE, "FAC12");
    EXPECT_EQ(l.LE_LIB, "Règlement FAC12");
    EXPECT_EQ(l.LE_DEB_ORG, E(c.Deb));
    EXPECT_EQ(l.LE_CRE_ORG, E(c.Cre));
    EXPECT_EQ(fenetres->Lettrages, lettrer ? std::vector<std::string>{std::to_string(l.LE_CODE)} : std::vector<std::string>{});
    f->Saisie().AnnulerSaisieEcriture();
  }

  // 29 February of a common year: the day is refused before any window, and kept for correction.
  auto f = Ouvrir();
  ChoisirJournal(*f, "TR", "02", "2025");
  Jour(*f, "29");
  f->EditCompte->setFocus();
  Taper(f->EditCompte, "C001");
  fenetres->Lignes.clear();
  Reponses->Messages.clear();
  QTest::keyClick(f->EditCompte, Qt::Key_F3, Qt::ControlModifier);
  EXPECT_TRUE(fenetres->Lignes.empty());
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), "Jour incorrect !");
  EXPECT_EQ(Focus(), f->EditNbJour);
  EXPECT_LE(f->Saisie().GenererEcriture().GetNbLignes(), 0);
}

// The side windows of a line, recording the line each one was opened on.
class TFenetresLigneTest : public TFenetresSaisieAbsentes {
public:
  bool Disponible(TFenetre Fenetre) const override {
    return Fenetre == fsJournal || Fenetre == fsEcheances || Fenetre == fsQuantites || Fenetre == fsAnalytique;
  }
  bool SaisirEcheances(IGenererEcriture&, int32_t NumLgn, bool, TDateTime) override { return Noter("E", NumLgn); }
  bool SaisirQuantites(IGenererEcriture&, int32_t NumLgn) override { return Noter("Q", NumLgn); }
  bool SaisirAnalytique(IGenererEcriture&, int32_t NumLgn, bool) override { return Noter("A", NumLgn); }
  std::vector<std::string> Ouvertures;

private:
  bool Noter(const char* Fenetre, int32_t NumLgn) {
    Ouvertures.push_back(Fenetre + std::to_string(NumLgn));
    return true;
  }
};

TEST_F(AidesSaisieQt, FenetresDeLaLigneParLeMenuDeLaGrille) {
  auto fenetres = std::make_shared<TFenetresLigneTest>();
  DefinirFenetresSaisie(fenetres);
  Parametre("PAR_ECH", "O");
  Parametre("PAR_NIV_ANA", 1);
  Parametre("PAR_ANA6", true);
  Sql("UPDATE COMPTE SET CPT_QTE = \"O\", CPT_ANA = \"O\" WHERE CPT_CODE = \"607000\"");
  Sql("UPDATE JOURNAL SET JNL_QTE = \"O\" WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  // No line yet: nothing offered.
  f->PreparerMenuEcriture();
  for (QAction* a : {f->MenuItemModifierLigne, f->MenuItemEcheancier, f->MenuItemQuantite, f->MenuItemAnalytique})
    EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
  Jour(*f, "12");
  Entree(f->EditPiece);
  Ligne(*f, "F001", "", "120");
  Ligne(*f, "607000", "120", "");
  fenetres->Ouvertures.clear();
  // The supplier's line: its due dates only; the purchase's: its quantities and its analytic split.
  const struct {
    int Rang;
    bool E, Q, A;
  } cas[] = {{0, true, false, false}, {1, false, true, true}};
  for (const auto& c : cas) {
    f->StringGridLgnEcr->setFocus();
    f->StringGridLgnEcr->setCurrentCell(c.Rang, 0);
    f->PreparerMenuEcriture();
    EXPECT_EQ(f->MenuItemEcheancier->isEnabled(), c.E) << c.Rang;
    EXPECT_EQ(f->MenuItemQuantite->isEnabled(), c.Q) << c.Rang;
    EXPECT_EQ(f->MenuItemAnalytique->isEnabled(), c.A) << c.Rang;
    for (const Qt::Key k : {Qt::Key_E, Qt::Key_Q, Qt::Key_A}) QTest::keyClick(f->StringGridLgnEcr, k, Qt::ControlModifier);
  }
  EXPECT_EQ(fenetres->Ouvertures, (std::vector<std::string>{"E0", "Q1", "A1"}));
  // A line taken back for modification can be neither removed nor have the entry inverted meanwhile.
  ASSERT_TRUE(f->Saisie().ChargerLigneSaisie(1));
  f->PreparerMenuEcriture();
  EXPECT_TRUE(f->MenuItemModifierLigne->isEnabled());
  EXPECT_FALSE(f->MenuItemSupprimerLigne->isEnabled());
  EXPECT_FALSE(f->MenuItemInverserDebitCredit->isEnabled());
  f->Saisie().AnnulerSaisieEcriture();
}

TEST_F(SaisieEcrQt, ListeChargeeEnArrierePlanEnAccesEntreprise) {
  // Local mode: the list loads on the main thread, no worker.
  {
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    TroisAchats(*f);
    EXPECT_EQ(f->ThreadVisuEcr(), nullptr);
    EXPECT_TRUE(f->DBGridLIGNE_ECRITURE->isVisibleTo(f.get()));
  }
  Sql("UPDATE JOURNAL SET JNL_IVOLTA = TRUE WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  const test::TAccesEntreprise entreprise;
  auto f = Ouvrir();
  f->DelaiIndicateurChargement = 300;
  ChoisirJournal(*f, "HA", "03", "2024");
  f->EditNbJour->setFocus();
  Taper(f->EditNbJour, "08");
  Ligne(*f, "607000", "10", "");
  Ligne(*f, "471000", "", "10");
  ASSERT_TRUE(f->BitBtnValider->isEnabled());
  QTest::keyClick(f->EditCompte, '+');
  // After the posting the list loads on a worker: list hidden, its search disabled, the indicator and its label
  // shown; keying goes on meanwhile.
  ASSERT_NE(f->ThreadVisuEcr(), nullptr);
  EXPECT_FALSE(f->DBGridLIGNE_ECRITURE->isVisibleTo(f.get()));
  EXPECT_FALSE(f->PanelRechercher->isEnabled());
  EXPECT_TRUE(f->AdvWiiProgressBarChgmtGrille->isVisibleTo(f.get()));
  EXPECT_TRUE(f->LabelChgmtThreadGrille->isVisibleTo(f.get()));
  EXPECT_TRUE(f->EditNbJour->isEnabled());
  // The buttons whose commands read the list wait for its end: none can be pressed meanwhile.
  const std::vector<QPushButton*> boutons = {f->BitBtnValider, f->BitBtnComptes, f->BitBtnGrandLivre, f->BitBtnNotes,
                                             f->BitBtnParametre, f->BitBtnAbrev, f->BitBtnEcrType, f->BitBtnContr,
                                             f->BitBtnLettrage, f->BitBtnRechSomme, f->XPBitBtnEditionJnl,
                                             f->XPBitBtnSaisieSimple, f->CBoutonListeTiers};
  for (QPushButton* b : boutons) EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
  // The keys go on: "+" stores the next entry, whose list load waits for the one running.
  f->EditNbJour->setFocus();
  Taper(f->EditNbJour, "09");
  Ligne(*f, "607000", "20", "");
  Ligne(*f, "471000", "", "20");
  QTest::keyClick(f->EditCompte, '+');
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"5"});
  QTRY_VERIFY_WITH_TIMEOUT(f->DBGridLIGNE_ECRITURE->isVisibleTo(f.get()), 10000);
  EXPECT_TRUE(f->PanelRechercher->isEnabled());
  // Each gets its own state back.
  for (QPushButton* b : {f->BitBtnContr, f->BitBtnLettrage, f->BitBtnRechSomme, f->XPBitBtnSaisieSimple})
    EXPECT_TRUE(b->isEnabled()) << b->text().toStdString();
  EXPECT_FALSE(f->BitBtnValider->isEnabled());
  EXPECT_FALSE(f->AdvWiiProgressBarChgmtGrille->isVisibleTo(f.get()));
  EXPECT_TRUE(f->Saisie().QueryLIGNE_ECRITURE().Active());
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"5"});

  // An open that fails on the worker: the list, its panels and the indicator put back, the failure told.
  Reponses->Messages.clear();
  Sql("DROP TABLE LIGNE_ECRITURE");
  f->Saisie().ChargerListeEcritures(1, ">", false, tfeToutes, toeToutes, true);
  ASSERT_NE(f->ThreadVisuEcr(), nullptr);
  EXPECT_FALSE(f->BitBtnLettrage->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(f->ThreadVisuEcr()->Traite, 10000);
  EXPECT_TRUE(f->DBGridLIGNE_ECRITURE->isVisibleTo(f.get()));
  EXPECT_TRUE(f->PanelRechercher->isEnabled());
  EXPECT_TRUE(f->BitBtnLettrage->isEnabled());
  EXPECT_FALSE(f->AdvWiiProgressBarChgmtGrille->isVisibleTo(f.get()));
  EXPECT_FALSE(f->Saisie().QueryLIGNE_ECRITURE().Active());
  EXPECT_FALSE(Reponses->Messages.empty());

  // The form closed right after a load starts: it waits for the worker before the query goes (the worker may
  // have ended already, its table being gone: either way nothing runs on a destroyed form).
  f->DelaiIndicateurChargement = 500;
  f->Saisie().ChargerListeEcritures(1, ">", false, tfeToutes, toeToutes, true);
  ASSERT_NE(f->ThreadVisuEcr(), nullptr);
  f.reset();
}

// The year-end assistants offered, with a double of the assistants that records what the form opens.
class TAppelORIDouble : public TAppelORI {
public:
  std::vector<std::string> Appels;
  void LancerAssistant(TCodeORI Code) override { Appels.push_back("code " + std::to_string(Code)); }
  void Immobilisations(IGenererEcriture&, int32_t Ligne) override { Noter("Immobilisations", Ligne); }
  void Emprunt(IGenererEcriture&, int32_t Ligne) override { Noter("Emprunt", Ligne); }
  void Subvention(IGenererEcriture&, int32_t Ligne) override { Noter("Subvention", Ligne); }
  void VMP(IGenererEcriture&, int32_t Ligne) override { Noter("VMP", Ligne); }
  void NonParv(const std::string& Nature, IGenererEcriture&, int32_t Ligne) override { Noter(Nature, Ligne); }
  void Periodique(IGenererEcriture&, int32_t Ligne, bool MontantNonModifiable) override {
    Noter(MontantNonModifiable ? "Periodique fixe" : "Periodique", Ligne);
  }

private:
  void Noter(const std::string& Quoi, int32_t Ligne) { Appels.push_back(Quoi + " " + std::to_string(Ligne)); }
};

class OffresDAZQt : public AidesSaisieQt {
protected:
  OffresDAZQt() {
    DefinirAppelORI(Appel);
    for (const auto& [code, lib] : std::vector<std::pair<const char*, const char*>>{
             {"218300", "Matériel de bureau"}, {"215400", "Matériel industriel"}, {"606100", "Fournitures"},
             {"164000", "Emprunts"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"%s\", \"G\", "
                 "\"N\", FALSE)",
                 code, lib));
    Journal("OD", "Opérations diverses", 4, "P", "1");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
    for (const TLigneTableORI& l : TableOffresORI()) Droit(l.Droit, true);
  }
  ~OffresDAZQt() override {
    DefinirAppelORI(nullptr);
    if (FRevision) DataModuleBDDGuideRev().FermerDossier();
  }
  // The assistants installed and the revision base opened, as the dossier opens it with them.
  void RevisionInstallee() {
    Droit("RGUI", true);
    DataModuleBDDGuideRev().OuvrirDossier(false);
    FRevision = true;
  }
  bool FRevision = false;
  static QAction* Item(TFormSaisieEcr& f, int32_t Rang) { return f.MenuItemsORI[static_cast<size_t>(Rang)]; }
  static std::vector<std::string> Visibles(TFormSaisieEcr& f) {
    std::vector<std::string> v;
    for (QAction* a : f.PopupMenuORI->actions())
      if (a->isVisible()) v.push_back(a->objectName().toStdString());
    return v;
  }
  std::shared_ptr<TAppelORIDouble> Appel = std::make_shared<TAppelORIDouble>();
};

TEST_F(OffresDAZQt, ImmobilisationsParLigneEtListeApresValidation) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "OD", "03", "2024");
  // The entry panel prepared: list mode, every assistant the collaborator has the right to, in the menu's order.
  EXPECT_EQ(f->CBoutonListeORI->text().toStdString(), "Liste des DAZ");
  EXPECT_TRUE(f->CBoutonListeORI->isEnabled());
  ASSERT_EQ(Visibles(*f).size(), 16u);
  EXPECT_EQ(Visibles(*f).front(), "MenuItemImmobilisations");
  EXPECT_EQ(Visibles(*f)[1], "MenuitemRepartChargesProduits");
  EXPECT_EQ(Visibles(*f).back(), "MenuItemSubventionEquipement");
  Jour(*f, "12");
  Entree(f->EditPiece);
  Ligne(*f, "218300", "10", "");
  Ligne(*f, "218300", "20", "");
  Ligne(*f, "215400", "5", "");
  EXPECT_EQ(f->CBoutonListeORI->text().toStdString(), "&DAZ");
  QAction* immo = Item(*f, oriImmobilisations);
  EXPECT_TRUE(immo->isVisible());
  // An operations journal offers neither the purchases' nor the treasury's assistants.
  EXPECT_FALSE(Item(*f, oriFNP)->isVisible());
  EXPECT_FALSE(Item(*f, oriEmprunt)->isVisible());
  ASSERT_NE(immo->menu(), nullptr);
  std::vector<std::string> sous;
  for (QAction* a : immo->menu()->actions())
    sous.push_back(a->text().toStdString() + "/" + std::to_string(a->data().toInt()));
  EXPECT_EQ(sous, (std::vector<std::string>{"218300/1", "218300/2", "215400/1"}));
  // The second 2183 is the entry's second line.
  immo->menu()->actions()[1]->trigger();
  EXPECT_EQ(Appel->Appels, std::vector<std::string>{"Immobilisations 1"});
  EXPECT_FALSE(f->Saisie().AjouterORI(oriImmobilisations));
  Ligne(*f, "471000", "", "35");
  ASSERT_TRUE(f->BitBtnValider->isEnabled());
  QTest::keyClick(f->EditCompte, '+');
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"1"});
  // Posted: back to list mode, every assistant proposable again; an item opens the assistant's own window.
  EXPECT_EQ(f->CBoutonListeORI->text().toStdString(), "Liste des DAZ");
  EXPECT_TRUE(f->Saisie().AjouterORI(oriImmobilisations));
  EXPECT_EQ(Item(*f, oriImmobilisations)->menu(), nullptr);
  Appel->Appels.clear();
  Item(*f, oriFNP)->trigger();
  EXPECT_EQ(Appel->Appels, std::vector<std::string>{"code " + std::to_string(coFactureARecevoir)});
}

// A new line on marketable securities validated in a treasury journal opens their assistant on that line, unless the
// assistants follow the keying; another account does not.
TEST_F(OffresDAZQt, ValeursMobilieresOuvertesALaLigne) {
  RevisionInstallee();
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"503000\", \"VMP\", \"G\", \"N\", "
      "FALSE)");
  Journal("TV", "Trésorerie", 3, "P", "1");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  if (Lignes("SELECT PAR_CODE FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_RAZ_LIB) VALUES (NULL)");
  for (const bool liaison : {true, false}) {
    Sql(std::string("UPDATE PARAMETRE SET PAR_LIAISON_ORI = ") + (liaison ? "TRUE" : "FALSE"));
    Appel->Appels.clear();
    auto f = Ouvrir();
    ChoisirJournal(*f, "TV", "03", "2024");
    Jour(*f, "12");
    Entree(f->EditPiece);
    Ligne(*f, "607000", "5", "");
    Ligne(*f, "503000", "10", "");
    EXPECT_EQ(Appel->Appels, liaison ? std::vector<std::string>{} : std::vector<std::string>{"VMP 1"});
    f->Saisie().AnnulerSaisieEcriture();
  }
  Sql("UPDATE PARAMETRE SET PAR_LIAISON_ORI = FALSE");
}

TEST_F(OffresDAZQt, AchatsTresorerieEtBordereau) {
  RevisionInstallee();
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2024, 2, 29)});
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Jour(*f, "12");
  Entree(f->EditPiece);
  // The account accepted is enough: the invoices to receive (the dossier not revised yet) and the periodic charges.
  f->EditCompte->setFocus();
  Taper(f->EditCompte, "606100");
  Entree(f->EditCompte);
  ASSERT_EQ(Focus(), f->EditLibelle);
  for (const int32_t rang : {oriFNP, oriANP, oriChargesPeriodiques, oriChargesMixtes}) {
    EXPECT_TRUE(Item(*f, rang)->isVisible()) << rang;
    EXPECT_EQ(Item(*f, rang)->toolTip().toStdString(), "606100") << rang;
  }
  EXPECT_FALSE(Item(*f, oriImmobilisations)->isVisible());
  EXPECT_FALSE(Item(*f, oriFAE)->isVisible());
  // Not after the revision date: nothing to receive.
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2024, 3, 31)});
  f->Saisie().AfficherORI(true);
  EXPECT_FALSE(Item(*f, oriFNP)->isVisible());
  EXPECT_TRUE(Item(*f, oriChargesPeriodiques)->isVisible());
  Parametre("PAR_REV_DATE", VarDate{EncodeDate(2024, 2, 29)});
  f->Saisie().AfficherORI(true);
  // Only keyed, the account has no line to open the assistant on.
  Item(*f, oriFNP)->trigger();
  EXPECT_TRUE(Appel->Appels.empty());
  // Followed from now on: no longer offered, at once.
  Reponses->Messages.clear();
  Reponses->Reponses = {mrYes};
  Item(*f, oriChargesPeriodiques)->trigger();
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(), "Voulez-vous ajouter le compte \"606100\" à l'DAZ \"Charges périodiques\" ?");
  EXPECT_EQ(Lignes("SELECT CPT_CODE FROM CHARGE_LISTE", "DB_D_REVISION"), std::vector<std::string>{"606100"});
  EXPECT_FALSE(Item(*f, oriChargesPeriodiques)->isVisible());
  // A right refused hides its rows, never shown disabled.
  Droit("RFAR", false);
  f->Saisie().AfficherORI(true);
  EXPECT_FALSE(Item(*f, oriFNP)->isVisible());
  EXPECT_FALSE(Item(*f, oriANP)->isVisible());
  EXPECT_TRUE(Item(*f, oriChargesMixtes)->isVisible());
  Droit("RFAR", true);
  Entree(f->EditLibelle);
  Taper(f->EditMonnaieDeb, "10");
  Entree(f->EditMonnaieDeb);
  Item(*f, oriANP)->trigger();
  // The line on the account now followed opened the periodic charges assistant as it was validated.
  EXPECT_EQ(Appel->Appels, (std::vector<std::string>{"Periodique 0", "AAR 0"}));
  f->Saisie().AnnulerSaisieEcriture();
  // The current account gone from the chart meanwhile.
  f->EditCompte->setFocus();
  Taper(f->EditCompte, "606100");
  Entree(f->EditCompte);
  ASSERT_EQ(f->Saisie().CompteCourant(), "606100");
  Sql("DELETE FROM COMPTE WHERE CPT_CODE = \"606100\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  try {
    f->Saisie().AfficherORI(true);
    ADD_FAILURE() << "pas d'erreur";
  } catch (const EGestion& e) {
    EXPECT_STREQ(e.what(), "AfficherORI : compte \"606100\" non trouvé !");
  }

  // A loan is offered for a credit on 164 only.
  for (const bool credit : {false, true}) {
    auto t = Ouvrir();
    ChoisirJournal(*t, "TR", "03", "2024");
    Jour(*t, "12");
    Entree(t->EditPiece);
    Ligne(*t, "164000", credit ? "" : "100", credit ? "100" : "");
    EXPECT_EQ(Item(*t, oriEmprunt)->isVisible(), credit);
    t->Saisie().AnnulerSaisieEcriture();
  }
  // A slip journal never offers fixed assets.
  auto b = Ouvrir();
  ChoisirJournal(*b, "BQ", "03", "2024");
  Jour(*b, "12");
  Ligne(*b, "218300", "10", "");
  EXPECT_FALSE(Item(*b, oriImmobilisations)->isVisible());
  b->Saisie().AnnulerSaisieEcriture();
}

// Posting a new entry opens, for the whole entry, the assistants its lines offered and nobody opened, in the order
// fixed assets, loans, subsidies; none when the dossier links them to keying.
TEST_F(OffresDAZQt, ProposeesApresValidationSaufOuvertesOuLiees) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"131000\", \"Subventions\", "
      "\"G\", \"N\", FALSE)");
  Journal("TP", "Trésorerie pièces", 3, "P", "P0");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  const std::vector<std::string> tous{"Immobilisations -1", "Emprunt -1", "Subvention -1"};
  struct {
    bool Liaison, ImmoOuverte;
    std::vector<std::string> Attendus;
  } const cas[] = {{false, false, tous}, {false, true, {"Emprunt -1", "Subvention -1"}}, {true, false, {}}};
  if (Lignes("SELECT PAR_CODE FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_RAZ_LIB) VALUES (NULL)");
  int32_t postees = 0;
  for (const auto& c : cas) {
    Sql(std::string("UPDATE PARAMETRE SET PAR_LIAISON_ORI = ") + (c.Liaison ? "TRUE" : "FALSE"));
    auto f = Ouvrir();
    ChoisirJournal(*f, "TP", "03", "2024");
    Jour(*f, "12");
    Entree(f->EditPiece);
    Ligne(*f, "218300", "100", "");
    Ligne(*f, "164000", "", "60");
    Ligne(*f, "131000", "", "40");
    for (const int32_t rang : {oriImmobilisations, oriEmprunt, oriSubvention})
      EXPECT_TRUE(Item(*f, rang)->isVisible()) << rang;
    if (c.ImmoOuverte) Item(*f, oriImmobilisations)->trigger();
    Appel->Appels.clear();
    ASSERT_TRUE(f->BitBtnValider->isEnabled());
    QTest::keyClick(f->EditCompte, '+');
    ASSERT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{std::to_string(++postees)});
    EXPECT_EQ(Appel->Appels, c.Attendus) << c.Liaison << c.ImmoOuverte;
    // Proposable again for the next entry.
    EXPECT_TRUE(f->Saisie().AjouterORI(oriImmobilisations));
  }
}

// A line validated on an account the periodic charges or products assistant follows opens it on that line, its
// amount open to change: a charge in purchases, a charge and a product in operations; not an account it
// does not follow, not a product in purchases, not with the dossier's link off, nothing while the revision base is
// closed.
TEST_F(OffresDAZQt, ChargesPeriodiquesALaLigne) {
  if (Lignes("SELECT PAR_CODE FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_RAZ_LIB) VALUES (NULL)");
  const auto saisir = [&](const char* Journal, const std::vector<std::pair<const char*, bool>>& Lignes_) {
    Appel->Appels.clear();
    auto f = Ouvrir();
    ChoisirJournal(*f, Journal, "03", "2024");
    Jour(*f, "12");
    Entree(f->EditPiece);
    for (const auto& [compte, debit] : Lignes_) Ligne(*f, compte, debit ? "10" : "", debit ? "" : "10");
    f->Saisie().AnnulerSaisieEcriture();
    return Appel->Appels;
  };
  const std::vector<std::pair<const char*, bool>> achat{{"607000", true}, {"606100", true}, {"706000", false}};
  EXPECT_EQ(saisir("HA", achat), std::vector<std::string>{});
  RevisionInstallee();
  for (const char* c : {"606100", "706000"})
    Sql(Format("INSERT INTO CHARGE_LISTE (CPT_CODE) VALUES (\"%s\")", c), "DB_D_REVISION");
  EXPECT_EQ(saisir("HA", achat), std::vector<std::string>{"Periodique 1"});
  EXPECT_EQ(saisir("OD", {{"606100", true}, {"706000", false}}), (std::vector<std::string>{"Periodique 0", "Periodique 1"}));
  Sql("UPDATE PARAMETRE SET PAR_LIAISON_ORI = TRUE");
  EXPECT_EQ(saisir("HA", achat), std::vector<std::string>{});
  Sql("UPDATE PARAMETRE SET PAR_LIAISON_ORI = FALSE");
}

TEST_F(OffresDAZQt, AucuneOffreEnAccesEntreprise) {
  DataModuleBDDCommun().SetModeAccesClient(true);
  TFormSaisieEcr f;
  f.PreparerOuverture(-1, -1);
  EXPECT_FALSE(f.CBoutonListeORI->isVisibleTo(&f));
}

// "Rec&h. écr...": the supplier's line found by its amount gives its account and, on the supplier's usual side in a
// purchase journal, its amount.
TEST_F(SaisieEcrQt, RechercheParSommeDonneCompteEtMontant) {
  auto f = Ouvrir();
  TroisAchatsStockes(*f);
  bool vu = false;
  test::QuandModalDe<TFormSelectionSomme>([&](TFormSelectionSomme& s) {
    EXPECT_TRUE(s.ModeSelect);
    test::QuandModalDe<TFormRechercheSomme>([&](TFormRechercheSomme& r) {
      vu = true;
      r.ClicTitre(4);
      r.ClicTitre(4);  // by account, descending: the supplier's lines first
      r.GrilleResultat->setCurrentCell(0, 0);
      r.GrilleResultat->setFocus();
      QTest::keyClick(r.GrilleResultat, Qt::Key_Return);
    });
    s.EditSomme->setFocus();
    s.EditSomme->selectAll();
    QTest::keyClicks(s.EditSomme, "10");
    s.BtnOK->click();
  });
  f->BitBtnRechSomme->click();
  ASSERT_TRUE(vu);
  EXPECT_EQ(f->EditCompte->text().toStdString(), "F001");
  EXPECT_EQ(f->EditMonnaieCre->Montant(), Currency::DepuisEntier(10));
  EXPECT_EQ(f->EditMonnaieDeb->Montant(), Currency());
  EXPECT_TRUE(f->BitBtnRechSomme->isEnabled());
}

// The journal predicates, and the deposit slip of a treasury entry through the installed generator.
TEST_F(SaisieEcrQt, PredicatsDuJournalEtBordereauDeRemise) {
  Sql("UPDATE JOURNAL SET JNL_RUPT_JOUR = TRUE WHERE JNL_CODE = \"BQ\"");
  Sql("UPDATE JOURNAL SET JNL_NATURE = 3 WHERE JNL_CODE = \"BQ\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  std::vector<int32_t> bordereaux;
  DefinirBordereauRemiseChequeSaisie([&](int32_t Ecr) { bordereaux.push_back(Ecr); });
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  EXPECT_TRUE(f->Saisie().EstJournalPiece());
  EXPECT_FALSE(f->Saisie().EstBordereauRuptureJour());
  EXPECT_TRUE(f->Saisie().LignesMemeJourEtPiece());  // no line yet
  Ligne(*f, "607000", "10", "");
  Ligne(*f, "F001", "", "10");
  EXPECT_TRUE(f->Saisie().LignesMemeJourEtPiece());
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_Return, Qt::ShiftModifier);
  f->PreparerMenuListe();
  EXPECT_FALSE(f->MenuItemBdRemiseChq->isVisible());  // a purchase journal
  f.reset();
  f = Ouvrir();
  ChoisirJournal(*f, "BQ", "04", "2024");
  EXPECT_FALSE(f->Saisie().EstJournalPiece());
  EXPECT_TRUE(f->Saisie().EstBordereauRuptureJour());
  for (const char* jour : {"02", "03"}) {
    f->EditNbJour->setFocus();
    f->EditNbJour->selectAll();
    Taper(f->EditNbJour, jour);
    Ligne(*f, "512000", "", "5");
  }
  EXPECT_FALSE(f->Saisie().LignesMemeJourEtPiece());
  f->Saisie().ChargerListeEcritures(1, ">", false, tfeToutes, toeToutes);
  ASSERT_FALSE(f->Saisie().QueryLIGNE_ECRITURE().IsEmpty());
  f->PreparerMenuListe();
  ASSERT_TRUE(f->MenuItemBdRemiseChq->isVisible());
  f->MenuItemBdRemiseChq->trigger();
  EXPECT_EQ(bordereaux, (std::vector<int32_t>{f->Saisie().QueryLIGNE_ECRITURE().FieldByName("ECR_CODE").AsInteger()}));
}

// "L&ettrage" on the account keyed: its refusals, then the lettering window on the line under the grid's cursor, and
// the new lettering of the stored entry's lines back in the generator.
TEST_F(SaisieEcrQt, EditionDuJournalSurLeMoisOuDepuisLExercice) {
  std::vector<TEditionJournalSaisie> appels;
  DefinirEditionJournalSaisie([&](const TEditionJournalSaisie& e) { appels.push_back(e); });
  auto f = Ouvrir();
  ASSERT_TRUE(f->XPBitBtnEditionJnl->isVisibleTo(f.get()));
  EXPECT_FALSE(f->XPBitBtnEditionJnl->isEnabled());
  ChoisirJournal(*f, "HA", "03", "2024");
  ASSERT_TRUE(f->XPBitBtnEditionJnl->isEnabled());
  for (const bool mois : {false, true}) {
    f->CheckBoxMois->setChecked(mois);
    f->XPBitBtnEditionJnl->click();
  }
  ASSERT_EQ(appels.size(), 2u);
  EXPECT_EQ(appels[0].DateDeb, DebutExercice());
  EXPECT_EQ(appels[1].DateDeb, EncodeDate(2024, 3, 1));
  for (const TEditionJournalSaisie& e : appels) {
    EXPECT_EQ(e.ExerciceEnCours, 2);
    EXPECT_EQ(e.DateFin, EncodeDate(2024, 3, 31));
    EXPECT_EQ(e.Journal, "HA");
  }
  // Without the print installed the button is not offered.
  DefinirEditionJournalSaisie(nullptr);
  auto g = Ouvrir();
  EXPECT_FALSE(g->XPBitBtnEditionJnl->isVisibleTo(g.get()));
}

// The simple entry gets the header of a purchase being keyed, nothing from another journal, and is not offered on
// the journal choice or on a stored entry; when it last worked in the form's journal, the entry keyed restarts.
TEST_F(SaisieEcrQt, SaisieSimpleDepuisLEcritureEnCours) {
  std::vector<TSaisieEcrStandard::TEnteteSaisieSimple> appels;
  std::string dernier = "VT";
  DefinirSaisieSimpleSaisie([&](const TSaisieEcrStandard::TEnteteSaisieSimple& e) {
    appels.push_back(e);
    return dernier;
  });
  auto f = Ouvrir();
  ASSERT_TRUE(f->XPBitBtnSaisieSimple->isVisibleTo(f.get()));
  EXPECT_FALSE(f->XPBitBtnSaisieSimple->isEnabled()) << "sans écriture";
  f->XPBitBtnSaisieSimple->click();
  EXPECT_TRUE(appels.empty()) << "sans écriture";
  ChoisirJournal(*f, "HA", "03", "2024");
  EXPECT_TRUE(f->XPBitBtnSaisieSimple->isEnabled());
  f->EditNbJour->setText("12");
  Ligne(*f, "607000", "10", "");
  f->EditCompte->setText("F001");
  f->EditPiece->setText("FA9");
  f->EditLibelle->setText("Achat simple");
  f->XPBitBtnSaisieSimple->click();
  ASSERT_EQ(appels.size(), 1u);
  EXPECT_EQ(appels[0].Nature, 1);
  EXPECT_EQ(appels[0].Date, EncodeDate(2024, 3, 12));
  EXPECT_EQ(appels[0].Journal, "HA");
  EXPECT_EQ(appels[0].Tiers, "F001");
  EXPECT_EQ(appels[0].Piece, "FA9");
  EXPECT_EQ(appels[0].Libelle, "Achat simple");
  // Another journal last used: the line keyed stays and the account field has the focus.
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1);
  EXPECT_EQ(Focus(), f->EditCompte);
  f->EditCompte->setText("607000");
  dernier = "HA";
  f->XPBitBtnSaisieSimple->click();
  ASSERT_EQ(appels.size(), 2u);
  EXPECT_EQ(appels[1].Tiers, "") << "compte général";
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 0);
  EXPECT_EQ(f->Saisie().NumEcr(), -1);
  EXPECT_EQ(f->Saisie().Journal(), "HA");
  // A journal that is neither purchases nor sales: nature -1 and an empty header.
  auto b = Ouvrir();
  ChoisirJournal(*b, "BQ", "03", "2024");
  b->EditNbJour->setText("12");
  b->EditLibelle->setText("Virement");
  b->XPBitBtnSaisieSimple->click();
  ASSERT_EQ(appels.size(), 3u);
  EXPECT_EQ(appels[2].Nature, -1);
  EXPECT_EQ(appels[2].Date, 0);
  EXPECT_EQ(appels[2].Journal, "");
  EXPECT_EQ(appels[2].Libelle, "");
  // A stored entry under correction.
  auto c = Ouvrir();
  const std::vector<int32_t> codes = TroisAchatsStockes(*c);
  c->Saisie().PositionnerSurEcriture(codes[1]);
  c->Saisie().LstEcrCodeSelect = {codes[1]};
  c->Saisie().CorrigerEcritureListe();
  ASSERT_EQ(c->Saisie().NumEcr(), codes[1]);
  EXPECT_FALSE(c->XPBitBtnSaisieSimple->isEnabled()) << "écriture en correction";
  c->XPBitBtnSaisieSimple->click();
  EXPECT_EQ(appels.size(), 3u) << "écriture en correction";
  DefinirSaisieSimpleSaisie(nullptr);
  auto g = Ouvrir();
  EXPECT_FALSE(g->XPBitBtnSaisieSimple->isVisibleTo(g.get()));
}

// A click on the dossier's code opens its record, then the header is shown again; a partly locked dossier refuses.
TEST_F(SaisieEcrQt, FicheDuDossierDepuisLEntete) {
  std::vector<std::string> appels;
  auto f = Ouvrir();
  DefinirFicheDossierSaisie([&](const std::string& DosCode) {
    appels.push_back(DosCode);
    f->LabelCodeDossier->setText("?");
  });
  f->AfficherEnteteDossier();
  const QString code = f->LabelCodeDossier->text();
  ASSERT_FALSE(code.isEmpty());
  QTest::mouseClick(f->LabelCodeDossier, Qt::LeftButton);
  EXPECT_EQ(appels, (std::vector<std::string>{CodeDossierEnCours()}));
  EXPECT_EQ(f->LabelCodeDossier->text(), code) << "en-tête réaffiché";
  DataModuleBDDCommun().EnregDossier().DOS_BLOQUE = 1;
  QTest::mouseClick(f->LabelRS, Qt::LeftButton);
  EXPECT_EQ(appels.size(), 1u);
  EXPECT_EQ(Reponses->Messages.back(), "Fonction ne pouvant être utilisée dans le cadre d'un blocage partiel du dossier !");
}

TEST_F(SaisieEcrQt, NoteDeLEcritureEnCoursDeSaisie) {
  auto f = Ouvrir();
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  f->Saisie().PositionnerSurEcriture(codes[1]);
  f->Saisie().LstEcrCodeSelect = {codes[1]};
  f->Saisie().CorrigerEcritureListe();
  ASSERT_EQ(f->Saisie().NumEcr(), codes[1]);
  f->PreparerMenuEcriture();
  ASSERT_TRUE(f->MenuItemNoteEcr->isEnabled());
  EXPECT_EQ(f->MenuItemNoteEcr->text().toStdString(), "Note de la pièce...");
  bool vu = false;
  test::QuandModal([&](QWidget* w) {
    auto* n = qobject_cast<TFormNoteEcriture*>(w);
    ASSERT_NE(n, nullptr);
    vu = true;
    n->DBMemoNOTE_ECRITURE->setFocus();
    QTest::keyClicks(n->DBMemoNOTE_ECRITURE, "Voir la facture");
    QTest::keyClick(n->DBMemoNOTE_ECRITURE, Qt::Key_Escape);
  });
  // Ctrl+N on the line grid, as the pop-up offers it.
  f->StringGridLgnEcr->setFocus();
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_N, Qt::ControlModifier);
  ASSERT_TRUE(vu);
  // A piece journal: the note is the entry's, and the list shows it.
  EXPECT_EQ(Champ(Format("SELECT ECR_NOTE FROM ECRITURE WHERE ECR_CODE = %d", codes[1])), "Voir la facture");
  EXPECT_EQ(f->Saisie().QueryLIGNE_ECRITURE().FieldByName("ECR_CODE").AsInteger(), codes[1]);
  f->Saisie().AnnulerSaisieEcriture();
  // No line in the grid: nothing to note.
  auto g = Ouvrir();
  g->PreparerMenuEcriture();
  EXPECT_FALSE(g->MenuItemNoteEcr->isEnabled());
  // A slip notes its lines.
  ChoisirJournal(*g, "BQ", "03", "2024");
  g->PreparerMenuEcriture();
  EXPECT_EQ(g->MenuItemNoteEcr->text().toStdString(), "Note de la ligne d'écriture...");
}

TEST_F(SaisieEcrQt, LettrageDuCompteEnCours) {
  std::vector<std::pair<std::string, int32_t>> appels;
  std::function<void()> lettrer;
  DefinirLettrageSaisie([&](const std::string& Compte, int32_t LeCode, IGenererEcriture*) {
    appels.emplace_back(Compte, LeCode);
    if (lettrer) lettrer();
  });
  auto f = Ouvrir();
  EXPECT_TRUE(f->BitBtnLettrage->isVisibleTo(f.get()));
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  // No account keyed.
  f->Saisie().AffecterCompteCourant("");
  f->BitBtnLettrage->click();
  EXPECT_EQ(Reponses->Messages.back(), "Aucun compte sélectionné !");
  Sql("UPDATE COMPTE SET CPT_LETTRABLE = \"N\" WHERE CPT_CODE = \"607000\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  f->Saisie().AffecterCompteCourant("607000");
  f->BitBtnLettrage->click();
  EXPECT_EQ(Reponses->Messages.back(), "Le compte en cours n'est pas lettrable !");
  f->Saisie().AffecterCompteCourant("999999");
  f->BitBtnLettrage->click();
  EXPECT_EQ(Reponses->Messages.back(), "Lettrage : compte \"999999\" non trouvé !");
  EXPECT_TRUE(appels.empty());
  // The first stored entry opened for correction, its supplier line under the cursor, lettered meanwhile.
  f->Saisie().PositionnerSurEcriture(codes[0]);
  f->Saisie().LstEcrCodeSelect = {codes[0]};
  f->Saisie().CorrigerEcritureListe();
  ASSERT_EQ(f->Saisie().NumEcr(), codes[0]);
  f->StringGridLgnEcr->setCurrentCell(1, 0);
  const int32_t le = f->Saisie().GenererEcriture().LLignes(1).LE_CODE;
  f->Saisie().AffecterCompteCourant("F001");
  lettrer = [&] { Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AA\" WHERE LE_CODE = %d", le)); };
  f->BitBtnLettrage->click();
  ASSERT_EQ(appels.size(), 1u);
  EXPECT_EQ(appels[0], std::make_pair(std::string("F001"), le));
  EXPECT_EQ(f->Saisie().GenererEcriture().LLignes(1).LE_LET, "AA");
  EXPECT_EQ(f->Saisie().GenererEcriture().LLignes(0).LE_LET, "");
}

// The document store's links of the entry being keyed: the piece's in a piece journal, the clicked line's in a slip.
class LiensGEDSaisieQt : public SaisieEcrQt {
protected:
  LiensGEDSaisieQt() {
    TServicesDocumentsGED s;
    s.Autorisee = [] { return true; };
    s.OuvrirDocument = [this](int32_t Id) { Ouverts.push_back(Id); };
    DefinirServicesDocumentsGED(s);
  }
  ~LiensGEDSaisieQt() override { DefinirServicesDocumentsGED({}); }
  static void Cliquer(TFormSaisieEcr& f, int Rangee) {
    QTableWidget* g = f.StringGridLgnEcr;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(Rangee, 3)).center());
  }
  // The basket viewer the mode opens: an empty window.
  static void VisuPaniereVide(TFormSaisieEcr& f) {
    f.CreerVisuPaniere = [](std::function<void()>) {
      auto* visu = new QWidget;
      visu->setAttribute(Qt::WA_DeleteOnClose);
      return visu;
    };
  }
  std::vector<int32_t> Ouverts;
};

// The form with the viewer's classification and filing of its own.
class TFormSaisieEcrPaniere : public TFormSaisieEcr {
public:
  int32_t Plan = -1;
  std::vector<std::string> Classements;
  int32_t PlanClassementPaniere() const override { return Plan; }
  int32_t ArchiverDocumentPaniere(const std::string& Journal, TDateTime Date, const std::string& Nom) override {
    Classements.push_back(Journal + " " + DateToStr(Date) + " " + Nom);
    return 501;
  }
  // The viewer's current document (none by default).
  int64_t DocPaniere = -1;
  int64_t DocumentPaniereEnCours() const override { return DocPaniere; }
};

// Outside company access an entry posted beside the basket with "Lier le document" files the viewer's document under
// the classification chosen there and links the entry; none chosen, the posting is refused with the warning.
TEST_F(LiensGEDSaisieQt, DocumentDeLaPaniereClasseALaValidation) {
  auto f = std::make_unique<TFormSaisieEcrPaniere>();
  Fenetre = f.get();
  f->PreparerOuverture(-1, -1);
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->PaniereVisible());
  ASSERT_TRUE(f->LierDocumentPaniere());
  f->activateWindow();
  f->EditJournal->setFocus();
  ChoisirJournal(*f, "HA", "03", "2024");
  f->EditNbJour->setFocus();
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "10", "");
  Ligne(*f, "F001", "", "10");
  ASSERT_TRUE(f->BitBtnValider->isEnabled());
  Reponses->Messages.clear();
  // Shift+Enter posts as the button does, with its checks.
  f->EditMonnaieCre->setFocus();
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Pour permettre d'envoyer le document dans la GED, veuillez "
                                                         "sélectionner un plan de classement !"});
  EXPECT_TRUE(f->Classements.empty());
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 2);
  // Leaving beside the basket with the entry balanced asks before giving it up; No keeps it.
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  f->close();
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Une écriture équilibrée est prête pour la validation, en "
                                                         "quittant celle-ci sera annulée, êtes-vous sûr de vouloir "
                                                         "quitter ?"});
  EXPECT_TRUE(f->isVisible());
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 2);
  f->Plan = 40;
  Reponses->Messages.clear();
  f->BitBtnValider->click();
  ASSERT_EQ(f->Classements.size(), 1u) << ::testing::PrintToString(Reponses->Messages);
  EXPECT_EQ(f->Classements[0].substr(0, 14), "HA 05/03/2024 ");
  EXPECT_EQ(Lignes("SELECT ECR_GED FROM ECRITURE"), std::vector<std::string>{"GED;501"});
  EXPECT_EQ(f->Saisie().NumEcr(), -1);
  f->Fermer(false);
}

// The deposit basket of the client component: document 8 came from the e-invoicing platform, the others did not.
class TDepotPlateformeFaux : public KELQuibClientCOM::KELiVarko {
public:
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string&) override { return true; }
  std::shared_ptr<KELQuibClientCOM::KELInfoDociVarko> getInfoDocument(const std::string& Id) override {
    auto i = std::make_shared<KELQuibClientCOM::KELInfoDociVarko>();
    i->id = Id;
    if (Id == "8") i->picId = "pic-8";
    i->statutErreurPIC = 205;
    i->dateMiseADisposition = EncodeDate(2024, 3, 2);
    return i;
  }
  bool SupprimerDocumentPanierePDP(const std::string& Pic,
                                   const std::shared_ptr<KELQuibClientCOM::KELInfoDociVarko>& Doc) override {
    Retires.push_back(Pic + " " + (Doc ? Doc->id : std::string()));
    return true;
  }
  std::vector<std::string> Retires;
};

// An invoice of the e-invoicing platform posted from the basket with its document filed gets its status row, naming
// the entry and the filed document, so that its payment can be reported; the invoice leaves the platform's basket.
TEST_F(LiensGEDSaisieQt, FactureDeLaPlateformeSuivieALaValidation) {
  test::TComposantQuibTest quib;
  auto depot = std::make_shared<TDepotPlateformeFaux>();
  quib.Servir(&test::TFabriqueQuibTest::IVarko, std::shared_ptr<KELQuibClientCOM::KELiVarko>(depot));
  auto f = std::make_unique<TFormSaisieEcrPaniere>();
  Fenetre = f.get();
  f->Plan = 40;
  f->PreparerOuverture(-1, -1);
  f->show();
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->LierDocumentPaniere());
  f->activateWindow();
  f->DocPaniere = 8;
  f->EditJournal->setFocus();
  ChoisirJournal(*f, "HA", "03", "2024");
  f->EditNbJour->setFocus();
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "10", "");
  Ligne(*f, "F001", "", "10");
  ASSERT_TRUE(f->BitBtnValider->isEnabled());
  f->BitBtnValider->click();
  ASSERT_EQ(f->Saisie().NumEcr(), -1) << ::testing::PrintToString(Reponses->Messages);
  const std::vector<std::string> ecritures = Lignes("SELECT ECR_CODE FROM ECRITURE");
  ASSERT_EQ(ecritures.size(), 1u);
  EXPECT_EQ(Lignes("SELECT SP_DOC_PIC, SP_DAA_ID, SP_STATUT, ECR_CODE FROM STATUT_PA"),
            std::vector<std::string>{"pic-8|501|205|" + ecritures[0]});
  EXPECT_EQ(depot->Retires, std::vector<std::string>{"pic-8 8"});
  // The next entries of the same window: a basket document not from the platform, then none.
  for (const auto& [doc, jour] : {std::pair<int64_t, const char*>{9, "06"}, {-1, "07"}}) {
    SCOPED_TRACE(doc);
    Reponses->Messages.clear();
    f->DocPaniere = doc;
    f->EditNbJour->setFocus();
    f->EditNbJour->selectAll();
    Taper(f->EditNbJour, jour);
    Ligne(*f, "607000", "20", "");
    Ligne(*f, "F001", "", "20");
    ASSERT_TRUE(f->BitBtnValider->isEnabled()) << ::testing::PrintToString(Reponses->Messages);
    f->BitBtnValider->click();
    ASSERT_EQ(f->Saisie().NumEcr(), -1) << ::testing::PrintToString(Reponses->Messages);
  }
  EXPECT_EQ(Lignes("SELECT COUNT(*), SUM(LE_DEB_ORG) FROM LIGNE_ECRITURE"), std::vector<std::string>{"6|50"});
  EXPECT_EQ(Lignes("SELECT SP_DOC_PIC, ECR_CODE FROM STATUT_PA"), std::vector<std::string>{"pic-8|" + ecritures[0]});
  EXPECT_EQ(depot->Retires, std::vector<std::string>{"pic-8 8"});
  f->Fermer(false);
}

// Where documents may be filed a slip journal's lines get the document mark column.
TEST_F(LiensGEDSaisieQt, ColonneDuDocumentEnBordereau) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "BQ", "03", "2024");
  EXPECT_EQ(f->StringGridLgnEcr->columnCount(), 11);
}

// "Voir factures": the navigator started in its viewer mode on the list row's document (0 without one) follows the
// list; unchecked it is asked to close; the journal choice entered unchecks it; a navigator that cannot start leaves
// the box unchecked with its error said. Not offered in company access.
TEST_F(LiensGEDSaisieQt, VoirFacturesSuitLaListe) {
  TNavigateurPaniereTest navigateur;
  auto f = Ouvrir();
  ASSERT_TRUE(f->CheckBoxVoirFactures->isVisible());
  ChoisirJournal(*f, "HA", "03", "2024");
  for (int i = 0; i < 2; ++i) {
    Ligne(*f, "607000", "10", "");
    Ligne(*f, "F001", "", "10");
    f->EditMonnaieCre->setFocus();
    QTest::keyClick(f->EditMonnaieCre, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_FALSE(f->Saisie().LignesEnCours());
  }
  const int32_t avecDocument = std::stoi(Lignes("SELECT MIN(ECR_CODE) FROM ECRITURE").front());
  Sql(Format("UPDATE ECRITURE SET ECR_GED = 'GED;7' WHERE ECR_CODE = %d", avecDocument));
  f->Saisie().ChargerListeDefaut();
  TKELQuery& q = f->Saisie().QueryLIGNE_ECRITURE();
  const auto vus = [&] {
    std::vector<int32_t> r;
    for (const auto& m : navigateur.Messages)
      if (m.Message == WM_PANIERE_COMMANDE && m.WParam == cpModeVisualisateur) r.push_back(m.LParam);
    return r;
  };
  const auto fermetures = [&] {
    const std::vector<uint32_t> c = navigateur.Codes();
    return std::count(c.begin(), c.end(), static_cast<uint32_t>(cpFermer));
  };
  const auto attendu = [&] { return q.FieldByName("ECR_CODE").AsInteger() == avecDocument ? 7 : 0; };
  q.First();
  f->CheckBoxVoirFactures->click();
  ASSERT_TRUE(f->VoirFacturesOuvert());
  const int32_t premier = attendu();
  EXPECT_EQ(vus(), std::vector<int32_t>{premier});
  q.Last();
  const int32_t dernier = attendu();
  ASSERT_NE(premier, dernier);
  EXPECT_EQ(vus(), (std::vector<int32_t>{premier, dernier}));
  f->CheckBoxVoirFactures->click();
  EXPECT_FALSE(f->VoirFacturesOuvert());
  EXPECT_EQ(fermetures(), 1);
  q.First();
  EXPECT_EQ(vus().size(), 2u);

  // Started again, then the journal choice entered: unchecked, closed.
  navigateur.Handle = "4343";
  f->CheckBoxVoirFactures->click();
  ASSERT_TRUE(f->VoirFacturesOuvert());
  f->EditJournal->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(f->CheckBoxVoirFactures->isChecked());
  EXPECT_FALSE(f->VoirFacturesOuvert());
  EXPECT_EQ(fermetures(), 2);

  // A navigator that cannot start: the box stays unchecked, the error said.
  navigateur.Demarre = false;
  Reponses->Messages.clear();
  f->CheckBoxVoirFactures->click();
  EXPECT_FALSE(f->CheckBoxVoirFactures->isChecked());
  EXPECT_FALSE(f->VoirFacturesOuvert());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Impossible de dialoguer avec la panière !"});
  f->Fermer(false);

  const test::TAccesEntreprise entreprise;
  auto g = Ouvrir();
  EXPECT_FALSE(g->CheckBoxVoirFactures->isVisible());
  g->Fermer(false);
}

// A recognised document as the basket gives it: read, meant for the invoice keying, its reading set by the test and
// found again each time the document is initialised (as the module's result stays on the disk).
class TDocumentReconnuTest : public TElementFacture {
public:
  bool LADDocument() override { return true; }
  struct TLecture {
    std::string Compte, Date, Piece;
    double TTC = 0;
    std::vector<std::pair<double, double>> Bases;
    bool Avoir = false;
  };
  void Lire(const std::string& Compte, const std::string& Date, const std::string& Piece, double TTC,
            std::vector<std::pair<double, double>> Bases, bool Avoir = false) {
    FLecture = {Compte, Date, Piece, TTC, std::move(Bases), Avoir};
    Initialisation();
  }
  void Initialisation() override {
    TElementFacture::Initialisation();
    FModeKELFact = true;
    FEcrEquilibre = true;
    FNomCompte.Text = FLecture.Compte;
    FDate.Text = FLecture.Date.empty() ? "0" : FLecture.Date;
    FPiece.Text = FLecture.Piece;
    FMontantTTC.Montant = Currency::DepuisDouble(FLecture.TTC);
    FAvoir = FLecture.Avoir;
    FNbHorsTaxe = static_cast<int32_t>(FLecture.Bases.size());
    for (size_t i = 0; i < FLecture.Bases.size(); ++i) {
      FMontantHT[i].Montant = Currency::DepuisDouble(FLecture.Bases[i].first);
      FMontantHT[i].Taux = Currency::DepuisDouble(FLecture.Bases[i].second);
      FMontantTVA[i].Montant = Currency::DepuisDouble(FLecture.Bases[i].first * FLecture.Bases[i].second / 100);
    }
  }

private:
  TLecture FLecture;
};

// A line of the entry as the prefill tests read it.
struct TVueLigneReconnue {
  std::string Compte;
  double Debit, Credit;
  bool operator==(const TVueLigneReconnue&) const = default;
  friend void PrintTo(const TVueLigneReconnue& v, std::ostream* o) { *o << v.Compte << " " << v.Debit << "/" << v.Credit; }
};

// The standard panel keyed from the basket's document: the journal of its type, its date and piece, the supplier
// line, then a base and a VAT line per rate with the accounts proposed (the rate's account of the class, the VAT
// account of the code), each validated; two rates key five lines; a credit note swaps the sides; a total not read
// prepares the supplier line only; a sales document on the purchase journal asks first, and No clears the entry and
// proposes the sales journal; the date and piece not read are said, the journal's period taken.
TEST_F(LiensGEDSaisieQt, DocumentPreRempli) {
  namespace fs = std::filesystem;
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445660\", \"445710\")");
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"R\", 5.5, \"445660\", \"445710\")");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"445660\", \"TVA\", \"G\", \"N\", FALSE)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL, TVA_CODE) VALUES (\"606100\", \"Fournitures\", \"G\", \"N\", FALSE, \"R\")");
  Sql("UPDATE COMPTE SET TVA_CODE = \"N\" WHERE CPT_CODE = \"607000\"");
  Sql("UPDATE COMPTE SET CPT_INTERDIT_SAISIE = FALSE");
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = \"O\", JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 3 WHERE JNL_CODE = \"HA\"");
  Journal("VT", "Ventes", 2, "P", "V1");
  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 2 WHERE JNL_CODE = \"VT\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL(), Compta().TableTVA()});
  fs::create_directories(RepertoireROXA());
  struct TRetirer {
    ~TRetirer() { fs::remove_all(RepertoireROXA()); }
  } retirer;
  const auto info = [](const char* Type) {
    std::ofstream(RepertoireROXA() + "/INFO.INI", std::ios::binary) << "COMMENTAIRE=Loyer\r\nTYPE_DOC=" << Type << "\r\n";
  };
  auto f = Ouvrir();
  VisuPaniereVide(*f);
  TDocumentReconnuTest* doc = nullptr;
  f->CreerFactureReconnue = [&doc] {
    auto d = std::make_unique<TDocumentReconnuTest>();
    doc = d.get();
    return d;
  };
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(f->XPBitBtnReAnalyse->isVisible());
  EXPECT_FALSE(f->XPBitBtnOCR->isVisible());  // no navigator to show it
  using TVue = TVueLigneReconnue;
  const auto vues = [&f] {
    std::vector<TVue> v;
    TGenererEcriture& g = f->Saisie().GenererEcriture();
    for (int32_t i = 0; i < g.GetNbLignes(); ++i)
      v.push_back({g.LLignes(i).CPT_CODE, g.LLignes(i).LE_DEB_ORG.EnDouble(), g.LLignes(i).LE_CRE_ORG.EnDouble()});
    return v;
  };
  const auto analyser = [&](const char* Type) {
    info(Type);
    f->EditJournal->clear();
    f->XPBitBtnReAnalyse->click();
  };

  doc->Lire("F001", "15/03/2024", "F-77", 120, {{100, 20}});
  analyser("HA");
  EXPECT_EQ(f->EditJournal->text().toStdString(), "HA");
  EXPECT_EQ(vues(), (std::vector<TVue>{{"F001", 0, 120}, {"607000", 100, 0}, {"445660", 20, 0}}));
  TGenererEcriture& g = f->Saisie().GenererEcriture();
  EXPECT_EQ(g.GetEcriture().ECR_MOIS, 3);
  EXPECT_EQ(g.LLignes(0).LE_JOUR, 15);
  EXPECT_EQ(g.LLignes(2).LE_PIECE, "F-77");
  EXPECT_EQ(f->StringGridLgnEcr->item(1, 3)->text().toStdString(), "607000");
  EXPECT_FALSE(f->LabelRoxaErr->isVisible());
  EXPECT_FALSE(f->LabelRoxaMtAjuste->isVisible());

  // Another document: the entry keyed and not posted is abandoned; two rates key five lines in order.
  doc->Lire("F001", "16/03/2024", "F-78", 131.1, {{100, 20}, {10, 5.5}});
  analyser("HA");
  EXPECT_EQ(vues(), (std::vector<TVue>{{"F001", 0, 131.1}, {"607000", 100, 0}, {"445660", 20, 0},
                                       {"606100", 10, 0}, {"445660", 0.55, 0}}));
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE WHERE JNL_CODE = 'HA'"), std::vector<std::string>{"1"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"5"});

  // A credit note of the supplier: the supplier in debit, the base and VAT in credit.
  doc->Lire("F001", "16/03/2024", "AV-1", 120, {{100, 20}}, true);
  analyser("HA");
  EXPECT_EQ(vues(), (std::vector<TVue>{{"F001", 120, 0}, {"607000", 0, 100}, {"445660", 0, 20}}));

  // The total not read: the supplier line prepared in the fields, nothing validated; date and piece not read are
  // said, the journal's last period taken.
  doc->Lire("F001", "0", "", 0, {});
  analyser("HA");
  EXPECT_TRUE(vues().empty());
  EXPECT_EQ(f->EditCompte->text().toStdString(), "F001");
  EXPECT_TRUE(f->LabelRoxaErr->isVisible());
  EXPECT_EQ(f->LabelRoxaErr->text().toStdString(), "Date et Pièce non reconnues");
  EXPECT_EQ(f->ComboBoxMois->currentText().toStdString(), "03");
  EXPECT_EQ(f->EditNbJour->text().toStdString(), "01");
  // The month typed by the collaborator: the document not dated goes to that month.
  f->ComboBoxMois->setFocus();
  f->ComboBoxMois->lineEdit()->selectAll();
  QTest::keyClicks(f->ComboBoxMois->lineEdit(), "05");
  analyser("HA");
  EXPECT_EQ(f->Saisie().Reconnaissance().DateFact, "01/05/2024");
  EXPECT_EQ(f->ComboBoxMois->currentText().toStdString(), "05");

  // No third party read: the installed "Ajouter Tiers" gives the account (a purchase, the first base proposed) and
  // the lines follow; no account from it: the panel says so, nothing keyed.
  std::vector<std::string> ajouts;
  DefinirAjoutTiersDocumentSaisie([&ajouts](TElementFacture&, bool Achat, double Montant, const std::string&) {
    ajouts.push_back(std::to_string(Achat) + " " + std::to_string(static_cast<int>(Montant)));
    return std::string(ajouts.size() == 1 ? "F001" : "");
  });
  struct TRetirerAjout {
    ~TRetirerAjout() { DefinirAjoutTiersDocumentSaisie(nullptr); }
  } retirerAjout;
  Droit("CTIM", true);
  doc->Lire("", "15/03/2024", "F-79", 120, {{100, 20}});
  analyser("HA");
  EXPECT_EQ(ajouts, std::vector<std::string>{"1 100"});
  EXPECT_EQ(vues(), (std::vector<TVue>{{"F001", 0, 120}, {"607000", 100, 0}, {"445660", 20, 0}}));
  analyser("HA");
  EXPECT_EQ(ajouts.size(), 2u);
  EXPECT_TRUE(vues().empty());
  EXPECT_EQ(f->StaticTextCptLib->text().toStdString(), "Compte Tiers non trouvé !");
  Droit("CTIM", false);
  analyser("HA");
  EXPECT_EQ(ajouts.size(), 2u);  // without the right no window

  // A sales invoice on the purchase journal: the question; No clears and proposes the sales journal.
  doc->Lire("C001", "15/03/2024", "V-9", 120, {{100, 20}});
  info("VE");
  f->EditJournal->setText("HA");
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  f->XPBitBtnReAnalyse->click();
  ASSERT_EQ(Reponses->Messages.size(), 1u);
  EXPECT_EQ(Reponses->Messages[0],
            "ATTENTION : Vous allez saisir une \"facture de vente\" sur un journal de type \"Achat\"\r\n"
            "Etes-vous sûr de vouloir continuer ?");
  EXPECT_TRUE(vues().empty());
  EXPECT_EQ(f->Saisie().NumEcr(), -2);
  EXPECT_EQ(f->EditJournal->text().toStdString(), "VT");
  f->XPSpeedButtonPaniere->click();
}

// The purchase journal HA managing VAT, 607000 under code N (20 %), a basket document read on it: the mode entered
// with "Libellé" and "TVA " in the states given, the document F001 120 / base 100 at 20 % keyed as three lines.
class PaniereReconnueQt : public LiensGEDSaisieQt {
protected:
  std::unique_ptr<TFormSaisieEcr> OuvrirDocument(bool Libelle, bool TVA) {
    namespace fs = std::filesystem;
    Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX, TVA_CPT_DEDUCTIBLE, TVA_CPT_COLLECTEE) VALUES (\"N\", 20, \"445660\", \"445710\")");
    Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"445660\", \"TVA\", \"G\", \"N\", FALSE)");
    Sql("UPDATE COMPTE SET TVA_CODE = \"N\" WHERE CPT_CODE = \"607000\"");
    Sql("UPDATE COMPTE SET CPT_INTERDIT_SAISIE = FALSE");
    Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = \"O\", JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 3 WHERE JNL_CODE = \"HA\"");
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL(), Compta().TableTVA()});
    {
      TRegistre r;
      r.SetChemin("Software\\VELTA-ROMIS\\Global\\Fenetres\\SaisiePaniere");
      r.Charger();
      r.Champ("EtatBtnLibelle", false).SetAsBoolean(Libelle);
      r.Champ("EtatBtnTVA", false).SetAsBoolean(TVA);
      r.Enregistrer();
    }
    fs::create_directories(RepertoireROXA());
    std::ofstream(RepertoireROXA() + "/INFO.INI", std::ios::binary) << "TYPE_DOC=HA\r\n";
    auto f = Ouvrir();
    VisuPaniereVide(*f);
    f->CreerFactureReconnue = [this] {
      auto d = std::make_unique<TDocumentReconnuTest>();
      Document = d.get();
      return d;
    };
    f->XPSpeedButtonPaniere->click();
    EXPECT_TRUE(f->ModePaniere());
    Document->Lire("F001", "15/03/2024", "F-77", 120, {{100, 20}});
    f->EditJournal->clear();
    f->XPBitBtnReAnalyse->click();
    EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 3);
    return f;
  }
  ~PaniereReconnueQt() override { std::filesystem::remove_all(RepertoireROXA()); }
  // Row Rang taken back by Enter on the grid, its label and amount typed when given, Enter on the amount's field.
  static void Modifier(TFormSaisieEcr& f, int Rang, const char* Libelle, const char* Montant) {
    f.StringGridLgnEcr->setFocus();
    f.StringGridLgnEcr->setCurrentCell(Rang, 3);
    QTest::keyClick(f.StringGridLgnEcr, Qt::Key_Return);
    ASSERT_EQ(f.Saisie().NumLgnCourant(), Rang);
    if (Libelle) {
      f.EditLibelle->setFocus();
      f.EditLibelle->selectAll();
      Taper(f.EditLibelle, Libelle);
    }
    TEditMonnaie* champ = f.EditMonnaieDeb->Montant().Brut() != 0 ? f.EditMonnaieDeb : f.EditMonnaieCre;
    champ->setFocus();
    if (Montant) {
      champ->selectAll();
      Taper(champ, Montant);
    }
    Entree(champ);
    ASSERT_EQ(f.Saisie().NumLgnCourant(), -1);
  }
  static std::vector<std::string> Libelles(TFormSaisieEcr& f) {
    std::vector<std::string> l;
    TGenererEcriture& g = f.Saisie().GenererEcriture();
    for (int32_t i = 0; i < g.GetNbLignes(); ++i) {
      l.push_back(g.LLignes(i).LE_LIB);
      EXPECT_EQ(f.StringGridLgnEcr->item(i, 5)->text().toStdString(), g.LLignes(i).LE_LIB) << i;
    }
    return l;
  }
  static std::vector<TVueLigneReconnue> Vues(TFormSaisieEcr& f) {
    std::vector<TVueLigneReconnue> v;
    TGenererEcriture& g = f.Saisie().GenererEcriture();
    for (int32_t i = 0; i < g.GetNbLignes(); ++i)
      v.push_back({g.LLignes(i).CPT_CODE, g.LLignes(i).LE_DEB_ORG.EnDouble(), g.LLignes(i).LE_CRE_ORG.EnDouble()});
    return v;
  }
  TDocumentReconnuTest* Document = nullptr;
};

// "Libellé" ("Dupliquer le libellé") down: the label of a line validated goes to the document's other lines, in the
// generator and the grid; up, a label stays on its line. Its state is kept when the mode ends, hidden outside it.
TEST_F(PaniereReconnueQt, LibelleDupliqueSurLesLignesDuDocument) {
  auto f = OuvrirDocument(true, false);
  ASSERT_TRUE(f->XPSpeedButtonDupLib->isVisible());
  EXPECT_EQ(f->XPSpeedButtonDupLib->text().toStdString(), "Libellé");
  EXPECT_EQ(f->XPSpeedButtonDupLib->toolTip().toStdString(), "Dupliquer le libellé");
  EXPECT_TRUE(f->XPSpeedButtonDupLib->isChecked());
  EXPECT_FALSE(f->XPSpeedButtonTVA->isChecked());
  Modifier(*f, 1, "Loyer mars", nullptr);
  EXPECT_EQ(Libelles(*f), (std::vector<std::string>{"Loyer mars", "Loyer mars", "Loyer mars"}));
  EXPECT_EQ(Vues(*f), (std::vector<TVueLigneReconnue>{{"F001", 0, 120}, {"607000", 100, 0}, {"445660", 20, 0}}));

  f->XPSpeedButtonDupLib->click();
  ASSERT_FALSE(f->XPSpeedButtonDupLib->isChecked());
  Modifier(*f, 2, "TVA mars", nullptr);
  EXPECT_EQ(Libelles(*f), (std::vector<std::string>{"Loyer mars", "Loyer mars", "TVA mars"}));

  // Posted, the document left in the basket ("Lier le document" unticked, the viewer having no classification
  // chosen): each line with its own label.
  f->CheckBoxArchiverGed->click();
  ASSERT_FALSE(f->LierDocumentPaniere());
  f->EditMonnaieDeb->setFocus();
  QTest::keyClick(f->EditMonnaieDeb, Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_NE(f->Saisie().DerEcrCodeValide(), -1) << ::testing::PrintToString(Reponses->Messages);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_LIB FROM LIGNE_ECRITURE ORDER BY LE_CODE"),
            (std::vector<std::string>{"F001|Loyer mars", "607000|Loyer mars", "445660|TVA mars"}));

  // The stored entry corrected with the button down: the stored rows take the label at once, before it is posted
  // again; when one of them has another day, the days stay as stored.
  f->XPSpeedButtonDupLib->click();
  const int32_t stockee = f->Saisie().DerEcrCodeValide();
  const auto corriger = [&](const char* Libelle, const std::vector<std::string>& Stockees) {
    f->Saisie().PositionnerSurEcriture(stockee);
    f->Saisie().LstEcrCodeSelect = {stockee};
    f->MenuItemModifier->trigger();
    ASSERT_EQ(f->Saisie().NumEcr(), stockee);
    Modifier(*f, 0, Libelle, nullptr);
    EXPECT_EQ(Libelles(*f), (std::vector<std::string>(3, Libelle)));
    EXPECT_EQ(Lignes("SELECT LE_JOUR, LE_PIECE, LE_LIB FROM LIGNE_ECRITURE ORDER BY LE_CODE"), Stockees);
    f->EditMonnaieDeb->setFocus();
    QTest::keyClick(f->EditMonnaieDeb, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_NE(f->Saisie().NumEcr(), stockee);
    EXPECT_EQ(Lignes("SELECT LE_JOUR, LE_PIECE, LE_LIB FROM LIGNE_ECRITURE ORDER BY LE_CODE"), Stockees);
  };
  corriger("Loyer avril", std::vector<std::string>(3, "15|F-77|Loyer avril"));
  Sql("UPDATE LIGNE_ECRITURE SET LE_JOUR = 16 WHERE CPT_CODE = \"445660\"");
  KELBdd::RafraichirTables({Compta().TableLIGNE_ECRITURE()});
  corriger("Loyer mai", {"15|F-77|Loyer mai", "15|F-77|Loyer mai", "16|F-77|Loyer mai"});
  f->XPSpeedButtonDupLib->click();
  f->XPSpeedButtonPaniere->click();
  EXPECT_FALSE(f->XPSpeedButtonDupLib->isVisible());
  EXPECT_FALSE(f->XPSpeedButtonTVA->isVisible());
  {
    TRegistre r;
    r.SetChemin("Software\\VELTA-ROMIS\\Global\\Fenetres\\SaisiePaniere");
    r.Charger();
    EXPECT_FALSE(r.Champ("EtatBtnLibelle", true).AsBoolean());
    EXPECT_TRUE(r.Champ("EtatBtnTVA", false).AsBoolean() == f->XPSpeedButtonTVA->isChecked());
  }
  f->XPSpeedButtonPaniere->click();
  EXPECT_FALSE(f->XPSpeedButtonDupLib->isChecked());
}

// A recognised document: "TVA " down, a base changed with its VAT code recomputes its VAT without question, up
// nothing; a supplier line changed to another total asks and recomputes from it; changed back to the document's
// total it asks, and Yes keys the entry again from the document.
TEST_F(PaniereReconnueQt, RecalculDeLaTVASelonLeDocument) {
  auto f = OuvrirDocument(false, true);
  EXPECT_TRUE(f->XPSpeedButtonTVA->isChecked());
  EXPECT_EQ(f->XPSpeedButtonTVA->text().toStdString(), "TVA ");
  using TVue = TVueLigneReconnue;
  // The recomputation's questions asked (the warning over a line generated with a VAT code comes first, answered Yes).
  const std::string q = "Voulez-vous recalculer automatiquement le montant de la TVA ? ";
  const auto questions = [&] {
    std::vector<std::string> v;
    for (const std::string& m : Reponses->Messages)
      if (m.rfind("ATTENTION : Cette ligne a été générée", 0) != 0) v.push_back(m);
    Reponses->Messages.clear();
    return v;
  };
  Reponses->Messages.clear();
  Modifier(*f, 1, nullptr, "200");
  EXPECT_TRUE(questions().empty());
  EXPECT_EQ(Vues(*f), (std::vector<TVue>{{"F001", 0, 120}, {"607000", 200, 0}, {"445660", 40, 0}}));

  f->XPSpeedButtonTVA->click();
  Modifier(*f, 1, "Remise", "90");
  EXPECT_TRUE(questions().empty());
  EXPECT_EQ(Vues(*f), (std::vector<TVue>{{"F001", 0, 120}, {"607000", 90, 0}, {"445660", 40, 0}}));

  // Another total than the document's: the question, Yes recomputes base and VAT from it.
  Modifier(*f, 0, nullptr, "240");
  EXPECT_EQ(questions(), std::vector<std::string>{q});
  EXPECT_EQ(Vues(*f), (std::vector<TVue>{{"F001", 0, 240}, {"607000", 200, 0}, {"445660", 40, 0}}));

  // The document's total again: No recomputes from the total, asked again.
  Reponses->Reponses = {mrNo, mrNo};
  Modifier(*f, 0, nullptr, "120");
  EXPECT_EQ(questions(), (std::vector<std::string>{q, q}));
  EXPECT_EQ(Vues(*f), (std::vector<TVue>{{"F001", 0, 120}, {"607000", 200, 0}, {"445660", 40, 0}}));
  Modifier(*f, 0, nullptr, "240");
  // Yes: the document analysed again keys its lines afresh (the label typed on the base is the document's again),
  // the entry balanced.
  questions();
  Modifier(*f, 0, nullptr, "120");
  EXPECT_EQ(questions(), std::vector<std::string>{q});
  QApplication::processEvents();
  EXPECT_EQ(Vues(*f), (std::vector<TVue>{{"F001", 0, 120}, {"607000", 100, 0}, {"445660", 20, 0}}));
  EXPECT_NE(f->Saisie().GenererEcriture().LLignes(1).LE_LIB, "Remise");
  EXPECT_TRUE(f->BitBtnValider->isEnabled());
  f->XPSpeedButtonPaniere->click();
}

// A frame that notes what the form asks of it.
class TCadreNoteur : public ICadreSaisieKELFact {
public:
  explicit TCadreNoteur(QWidget& Parent) : FWidget(new QWidget(&Parent)) {}
  QWidget& Widget() override { return *FWidget; }
  void MajAffichageEcriture() override {}
  bool ValiderEcriture(bool ArchiverDocument) override {
    Appels.push_back(ArchiverDocument ? "valider lier" : "valider");
    return false;
  }
  bool GestionClavier(int, Qt::KeyboardModifiers) override { return false; }
  void DefinirFermetureEnCours(bool) override {}
  void DefinirDocument(TElementFacture* D, TGestionCompteurHTJet*, TFormVisuPanierePDF*) override { Document = D; }
  void SupprimerLigneSaufTiers() override {}
  bool AnalyserDocument() override {
    Appels.push_back("analyser");
    if (Pendant) Pendant();
    return true;
  }
  bool CompleterAnalyseFacture() override {
    Appels.push_back("completer");
    return true;
  }
  void ModifierAnalytique() override {}
  void ModifierEcheancier() override {}
  std::string CompteEnCours() const override { return Compte; }
  bool EcritureEnSaisie() const override { return EnSaisie; }
  bool AbandonnerEcriture() override {
    Appels.push_back("abandonner");
    return false;
  }
  void AfficherEcritureChargee() override {}
  std::vector<std::string> Appels;
  std::string Compte;  // the frame's current account
  TElementFacture* Document = nullptr;
  std::function<void()> Pendant;  // run while the frame analyses
  bool EnSaisie = false;          // an invoice of the frame's own is being keyed

private:
  QWidget* FWidget;  // owned by its parent panel
};

// The noting frame installed for the case (Cree: each frame made), the journal HA in piece mode; taken back after.
class TCadreNoteurInstalle {
public:
  explicit TCadreNoteurInstalle(std::function<void(TCadreNoteur&)> Cree) {
    DefinirCadreSaisieKELFact([Cree](QWidget& Parent, TGenererEcriture&) {
      auto c = std::make_unique<TCadreNoteur>(Parent);
      Cree(*c);
      return c;
    });
    KELBdd::ExecuterSQL("DB_D_COMPTA", "UPDATE JOURNAL SET JNL_TYPE = \"P\" WHERE JNL_CODE = \"HA\"");
    KELBdd::RafraichirTables({DataModuleBDDCompta().TableJOURNAL()});
  }
  ~TCadreNoteurInstalle() { DefinirCadreSaisieKELFact(nullptr); }
  TCadreNoteurInstalle(const TCadreNoteurInstalle&) = delete;
  TCadreNoteurInstalle& operator=(const TCadreNoteurInstalle&) = delete;
};

// The frame's period combos: Enter in the month goes to the year, in the year on to the next field.
TEST_F(LiensGEDSaisieQt, EntreeDansLaPeriodeDuCadre) {
  const TCadreNoteurInstalle installe([](TCadreNoteur&) {});
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  ASSERT_TRUE(f->AfficherSaisieKELFact());
  ASSERT_TRUE(f->ComboBoxMoisFact->isVisible());
  f->ComboBoxMoisFact->setFocus();
  Entree(f->ComboBoxMoisFact);
  EXPECT_EQ(Focus(), f->ComboBoxAnneeFact);
  Entree(f->ComboBoxAnneeFact);
  EXPECT_NE(Focus(), f->ComboBoxAnneeFact);
  f->XPSpeedButtonPaniere->click();
}

// In frame mode the basket's commands go to the frame: opened on a structured invoice it analyses it, "Relancer
// l'analyse du document" analyses again, Ctrl+O completes, "Valider" posts with "Lier le document"; a stored entry
// under correction is never analysed again (the frame would cancel it).
TEST_F(LiensGEDSaisieQt, CommandesDuPanierVersLeCadre) {
  TCadreNoteur* cadre = nullptr;
  const TCadreNoteurInstalle installe([&cadre](TCadreNoteur& c) { cadre = &c; });
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Ligne(*f, "607000", "10", "");
  Ligne(*f, "F001", "", "10");
  f->EditMonnaieCre->setFocus();
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_Return, Qt::ShiftModifier);
  const int32_t stockee = f->Saisie().DerEcrCodeValide();
  ASSERT_GT(stockee, 0);
  VisuPaniereVide(*f);
  f->CreerFactureReconnue = [] {
    auto d = std::make_unique<TDocumentReconnuTest>();
    d->Lire("F001", "15/03/2024", "F-1", 120, {{100, 20}});
    d->SetFacturX(true);
    return d;
  };
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  ASSERT_TRUE(f->AfficherSaisieKELFact());
  ASSERT_NE(cadre, nullptr);
  EXPECT_EQ(cadre->Document, f->FactureReconnue());
  EXPECT_EQ(cadre->Appels, std::vector<std::string>{"analyser"});
  f->XPBitBtnReAnalyse->click();
  QTest::keyClick(f->EditJournal, Qt::Key_O, Qt::ControlModifier);
  f->BitBtnValider->click();
  f->CheckBoxArchiverGed->setChecked(false);
  f->BitBtnValider->click();
  EXPECT_EQ(cadre->Appels, (std::vector<std::string>{"analyser", "analyser", "completer", "valider lier", "valider"}));
  // A stored entry under correction: the commands leave it alone.
  cadre->Appels.clear();
  f->Saisie().SetNumEcr(stockee);
  f->XPBitBtnReAnalyse->click();
  QTest::keyClick(f->EditJournal, Qt::Key_O, Qt::ControlModifier);
  f->AfficherSaisieKELFact();
  EXPECT_TRUE(cadre->Appels.empty());
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", stockee)),
            std::vector<std::string>{"2"});
  f->Saisie().SetNumEcr(-2);
  f->XPSpeedButtonPaniere->click();
}

// In company access the frame's analysis (as the frame opens on the document) runs in the wait window, the
// viewer's document commands held meanwhile and given back after; the viewer's change of document comes back to the
// form.
TEST_F(LiensGEDSaisieQt, AnalyseWebDansLAttente) {
  TFormVisuPanierePDF* visu = nullptr;
  std::vector<bool> actifs;
  const TCadreNoteurInstalle installe([&](TCadreNoteur& c) {
    c.Pendant = [&] { actifs.push_back(visu && visu->PanelListe->isEnabled()); };
  });
  const test::TAccesEntreprise entreprise;
  auto f = Ouvrir();
  f->CreerVisuPaniere = [&visu](std::function<void()>) {
    visu = new TFormVisuPanierePDF;
    visu->setAttribute(Qt::WA_DeleteOnClose);
    return visu;
  };
  f->CreerFactureReconnue = [] { return std::make_unique<TDocumentReconnuTest>(); };
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  ASSERT_NE(visu, nullptr);
  ASSERT_TRUE(visu->PanelListe->isEnabled());
  f->FactureReconnue()->ENumDoc(5);
  ASSERT_TRUE(f->AfficherSaisieKELFact());
  EXPECT_EQ(actifs, std::vector<bool>{false});
  EXPECT_TRUE(visu->PanelListe->isEnabled());
  EXPECT_EQ(f->FactureReconnue()->NumDoc(), -1);  // the viewer shows none

  // The viewer left without a document chosen: the document has none, its first page, the frame shown again (and
  // its document analysed again).
  TElementFacture* d = f->FactureReconnue();
  d->ENumDoc(5);
  d->SetNumPageEnCours(3);
  ASSERT_TRUE(visu->CallBackChangementDocument);
  visu->CallBackChangementDocument();
  EXPECT_EQ(d->NumDoc(), -1);
  EXPECT_EQ(d->NumPageEnCours(), 1);
  EXPECT_EQ(actifs, (std::vector<bool>{false, false}));
  f->XPSpeedButtonPaniere->click();
}

// In company access, leaving refused while the frame keys an invoice keeps the form and its invoice, and brings the
// basket viewer back.
TEST_F(LiensGEDSaisieQt, SortieRefuseeDuCadreRameneLeVisualiseur) {
  TCadreNoteur* cadre = nullptr;
  const TCadreNoteurInstalle installe([&cadre](TCadreNoteur& c) {
    cadre = &c;
    c.EnSaisie = true;
  });
  const test::TAccesEntreprise entreprise;
  auto f = Ouvrir();
  TFormVisuPanierePDF* visu = nullptr;
  f->CreerVisuPaniere = [&visu](std::function<void()>) {
    visu = new TFormVisuPanierePDF;
    visu->setAttribute(Qt::WA_DeleteOnClose);
    return visu;
  };
  f->CreerFactureReconnue = [] { return std::make_unique<TDocumentReconnuTest>(); };
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  ASSERT_NE(visu, nullptr);
  ASSERT_TRUE(f->AfficherSaisieKELFact());
  cadre->Appels.clear();
  visu->hide();
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  EXPECT_FALSE(f->Saisie().FermetureDemandee());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Une écriture est en cours de saisie, en quittant celle-ci "
                                                         "sera annulée, êtes-vous sûr de vouloir quitter ?"});
  EXPECT_TRUE(visu->isVisible());
  EXPECT_TRUE(cadre->Appels.empty());
  f->XPSpeedButtonPaniere->click();
}

// Beside the basket viewer, its keys typed in the journal or period fields move the viewer (Ctrl+Home: first
// document), and go no further.
TEST_F(LiensGEDSaisieQt, ToucheDuVisualiseurDepuisLeChoixDuJournal) {
  TFormVisuPanierePDF* visu = nullptr;
  auto f = Ouvrir();
  f->CreerVisuPaniere = [&visu](std::function<void()>) {
    visu = new TFormVisuPanierePDF;
    visu->setAttribute(Qt::WA_DeleteOnClose);
    return visu;
  };
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  ASSERT_NE(visu, nullptr);
  // Two rows of no document of the basket: the viewer shows none of them.
  for (const char* nom : {"a.pdf", "b.pdf"}) {
    auto* noeud = new QTreeWidgetItem({QString(nom)});
    noeud->setData(0, Qt::UserRole, -1);
    visu->TreeViewDoc->addTopLevelItem(noeud);
  }
  Taper(f->EditJournal, "HA");
  for (QWidget* champ : std::initializer_list<QWidget*>{f->EditJournal, f->ComboBoxMois->lineEdit()}) {
    visu->TreeViewDoc->clearSelection();
    visu->TreeViewDoc->topLevelItem(1)->setSelected(true);
    champ->setFocus();
    QTest::keyClick(champ, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(visu->TreeViewDoc->topLevelItem(0)->isSelected()) << champ->objectName().toStdString();
    EXPECT_FALSE(visu->TreeViewDoc->topLevelItem(1)->isSelected());
  }
  EXPECT_EQ(f->EditJournal->text().toStdString(), "HA");
  f->XPSpeedButtonPaniere->click();
}

// The basket viewer takes the classification node of the journal chosen when the dossier's plan holds it (-1
// otherwise), again when the journal changes; company access gives it none.
TEST_F(LiensGEDSaisieQt, PlanClassementDuVisualiseur) {
  Journal("VT", "Ventes", 2, "P", "V1");
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 12, ARBOGED_CH = \"Achats fournisseurs\" WHERE JNL_CODE = \"HA\"");
  Sql("UPDATE JOURNAL SET ARBOGED_ID = 99, ARBOGED_CH = \"Ailleurs\" WHERE JNL_CODE = \"VT\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  const auto ouvrir = [this](TFormVisuPanierePDF*& Visu) {
    auto f = Ouvrir();
    f->NoeudsClassement = [] { return std::vector<int32_t>{14, 12}; };
    f->CreerFactureReconnue = [] { return std::make_unique<TDocumentReconnuTest>(); };
    f->CreerVisuPaniere = [&Visu](std::function<void()>) {
      Visu = new TFormVisuPanierePDF;
      Visu->setAttribute(Qt::WA_DeleteOnClose);
      return Visu;
    };
    f->XPSpeedButtonPaniere->click();
    EXPECT_TRUE(f->ModePaniere());
    return f;
  };
  TFormVisuPanierePDF* visu = nullptr;
  auto f = ouvrir(visu);
  ASSERT_NE(visu, nullptr);
  EXPECT_EQ(f->LstArbogedIDAutorises(), (std::vector<int32_t>{14, 12}));
  f->EditJournal->setText("HA");
  ASSERT_TRUE(f->Saisie().ValiderJournalSaisi());
  EXPECT_EQ(visu->IdPlanClassement(), 12);
  EXPECT_NE(visu->LabelClassement->text().toStdString().find("Achats fournisseurs"), std::string::npos);
  f->EditJournal->setText("VT");
  ASSERT_TRUE(f->Saisie().ValiderJournalSaisi());
  EXPECT_EQ(visu->IdPlanClassement(), -1);
  EXPECT_EQ(visu->LabelClassement->text().toStdString(), "Aucun plan de classement sélectionné");
  f->XPSpeedButtonPaniere->click();
  f->Fermer(false);

  const test::TAccesEntreprise entreprise;
  TFormVisuPanierePDF* web = nullptr;
  auto g = ouvrir(web);
  ASSERT_NE(web, nullptr);
  EXPECT_TRUE(g->LstArbogedIDAutorises().empty());
  const int avant = web->IdPlanClassement();
  g->EditJournal->setText("HA");
  g->AppliquerPlanClassementVisualiseur(true);
  EXPECT_EQ(web->IdPlanClassement(), avant);
  g->XPSpeedButtonPaniere->click();
  g->Fermer(false);
}

// Each line keyed beside the basket teaches the recognition module: the supplier as the total, a base with its
// code's rate, a VAT line with the rate of the line before it, the piece typed when it is not the one read; a VAT
// line keyed first gives it nothing for VAT. Without the module's result nothing is sent.
TEST_F(LiensGEDSaisieQt, SaisieApprendAuModule) {
  namespace fs = std::filesystem;
  test::TComposantQuibTest quib;
  auto roxa = std::make_shared<test::TRoxaFaux>();
  quib.Servir(&test::TFabriqueQuibTest::Roxa, std::shared_ptr<KELQuibClientCOM::KELRoxa>(roxa));
  quib.Fabrique->Tiers = [] { return std::make_shared<KELQuibClientCOM::Tiers>(); };
  Sql("INSERT INTO TVA (TVA_CODE, TVA_TAUX) VALUES (\"N\", 20)");
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"445660\", \"TVA\", \"G\", \"N\", FALSE)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableTVA()});
  fs::create_directories(RepertoireROXA());
  struct TRetirer {
    ~TRetirer() { fs::remove_all(RepertoireROXA()); }
  } retirer;
  auto f = Ouvrir();
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  ASSERT_NE(dynamic_cast<TFactPaniere*>(f->FactureReconnue()), nullptr);
  const auto appels = [&roxa] {
    std::vector<std::string> r;
    for (const std::string& a : roxa->Appels)
      if (a.rfind("TTC=", 0) == 0 || a.rfind("HT=", 0) == 0 || a.rfind("TVA=", 0) == 0 || a.rfind("PIECE=", 0) == 0)
        r.push_back(a);
    return r;
  };
  ChoisirJournal(*f, "HA", "03", "2024");
  // The module's result of the document shown (after the journal: with it the journal's choice keys the document).
  std::ofstream(RepertoireROXA() + "/ROXA.MIR") << "resultat";
  roxa->Appels.clear();
  f->EditPiece->setText("P7");
  Ligne(*f, "445660", "5", "");
  Ligne(*f, "F001", "", "125");
  Ligne(*f, "607000", "100", "");
  Ligne(*f, "445660", "20", "");
  // The journal keeps no VAT code: rate 0.
  EXPECT_EQ(appels(), (std::vector<std::string>{"PIECE= P7", "TTC= 12500", "PIECE= P7", "HT= 0 10000", "PIECE= P7",
                                                "TVA= 0 2000", "PIECE= P7"}));
  // The VAT line takes the code of the base before it.
  TGenererEcriture& g = f->Saisie().GenererEcriture();
  ASSERT_EQ(g.GetNbLignes(), 4);
  TLigneEcriture base = g.LLignes(2);
  base.TVA_CODE = "N";
  ASSERT_EQ(g.ModifierEnregLigne(2, base), eeOk);
  roxa->Appels.clear();
  f->MajDonneesReconnaissance(3);
  EXPECT_EQ(appels(), (std::vector<std::string>{"TVA= 2000 2000", "PIECE= P7"}));
  fs::remove(RepertoireROXA() + "/ROXA.MIR");
  roxa->Appels.clear();
  Ligne(*f, "607000", "1", "");
  EXPECT_TRUE(appels().empty());
  f->XPBitBtnSupprEcr->click();
  f->XPSpeedButtonPaniere->click();
}

// "Inverser débit crédit" beside the basket: the recognition module learns each line's new side, as from a line keyed.
TEST_F(LiensGEDSaisieQt, InversionApprendAuModule) {
  namespace fs = std::filesystem;
  test::TComposantQuibTest quib;
  auto roxa = std::make_shared<test::TRoxaFaux>();
  quib.Servir(&test::TFabriqueQuibTest::Roxa, std::shared_ptr<KELQuibClientCOM::KELRoxa>(roxa));
  quib.Fabrique->Tiers = [] { return std::make_shared<KELQuibClientCOM::Tiers>(); };
  fs::create_directories(RepertoireROXA());
  struct TRetirer {
    ~TRetirer() { fs::remove_all(RepertoireROXA()); }
  } retirer;
  auto f = Ouvrir();
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  ChoisirJournal(*f, "HA", "03", "2024");
  std::ofstream(RepertoireROXA() + "/ROXA.MIR") << "resultat";
  f->EditPiece->setText("P7");
  Ligne(*f, "F001", "", "125");
  Ligne(*f, "607000", "125", "");
  roxa->Appels.clear();
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(0, 0);
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_I, Qt::ControlModifier);
  TGenererEcriture& g = f->Saisie().GenererEcriture();
  ASSERT_EQ(g.LLignes(0).LE_DEB_ORG, Currency::DepuisDouble(125));
  std::vector<std::string> appels;
  for (const std::string& a : roxa->Appels)
    if (a.rfind("TTC=", 0) == 0 || a.rfind("HT=", 0) == 0) appels.push_back(a);
  EXPECT_EQ(appels, (std::vector<std::string>{"TTC= 12500", "HT= 0 12500"}));
  fs::remove(RepertoireROXA() + "/ROXA.MIR");
  f->XPBitBtnSupprEcr->click();
  f->XPSpeedButtonPaniere->click();
}

// The basket mode: refused while lines are keyed (the other windows untouched); otherwise the program's other
// windows hidden and shown again, "Voir le journal" hiding and showing the list, the list's state and the window's
// place remembered for the next time.
TEST_F(LiensGEDSaisieQt, ModePaniere) {
  const char* const cle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\SaisiePaniere";
  const auto registre = [cle] {
    TRegistre r;
    r.SetChemin(cle);
    r.Charger();
    return r;
  };
  {
    TRegistre r = registre();
    r.Champ("Height", int32_t(0)).SetAsInteger(0);
    r.Champ("VoirJournal", false).SetAsBoolean(false);
    r.Enregistrer();
  }
  auto f = Ouvrir();
  int visus = 0;
  f->CreerVisuPaniere = [&visus](std::function<void()>) {
    ++visus;
    auto* visu = new QWidget;
    visu->setAttribute(Qt::WA_DeleteOnClose);
    return visu;
  };
  ASSERT_TRUE(f->XPSpeedButtonPaniere->isVisibleTo(f.get()));
  QWidget autre;
  autre.show();

  ChoisirJournal(*f, "HA", "03", "2024");
  Ligne(*f, "607000", "10", "");
  Reponses->Messages.clear();
  f->XPSpeedButtonPaniere->click();
  EXPECT_FALSE(f->ModePaniere());
  EXPECT_FALSE(f->XPSpeedButtonPaniere->isChecked());
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Terminez la saisie en cours avant de lancer la Panière !"});
  EXPECT_TRUE(autre.isVisible());
  EXPECT_EQ(visus, 0);
  Ligne(*f, "F001", "", "10");
  f->EditMonnaieCre->setFocus();
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_FALSE(f->Saisie().LignesEnCours());

  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  EXPECT_FALSE(autre.isVisible());
  EXPECT_TRUE(f->PaniereVisible());
  EXPECT_TRUE(f->CheckBoxArchiverGed->isVisible());
  EXPECT_EQ(f->TypeAncrage, "G");  // no place saved yet: docked on the left
  EXPECT_TRUE(f->XPSpeedButtonVoirJournal->isVisible());
  EXPECT_FALSE(f->PanelListeEcr->isVisible());  // "VoirJournal" false
  f->XPSpeedButtonVoirJournal->click();
  EXPECT_TRUE(f->PanelListeEcr->isVisible());
  EXPECT_EQ(f->XPSpeedButtonVoirJournal->toolTip().toStdString(), "Cacher le journal");
  f->XPSpeedButtonVoirJournal->click();
  EXPECT_FALSE(f->PanelListeEcr->isVisible());
  EXPECT_FALSE(f->PanelRechercher->isVisible());
  f->setGeometry(40, 30, 960, 600);
  const QRect place = f->geometry();
  // The zone-moving buttons switch the user's setting, which the next opening reads.
  const std::string cleForme = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormSaisieEcr";
  ASSERT_EQ(f->XPBitBtnDeplacerNON->isVisible(), !f->DeplacementSurZones());
  if (f->DeplacementSurZones()) f->XPBitBtnDeplacerOUI->click();
  f->XPBitBtnDeplacerNON->click();
  EXPECT_TRUE(f->XPBitBtnDeplacerOUI->isVisible());
  EXPECT_FALSE(f->XPBitBtnDeplacerNON->isVisible());
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cleForme, "DeplacementSurZones"), "True");
  {
    TFormSaisieEcr g;
    g.PreparerOuverture(-1, -1);
    EXPECT_TRUE(g.DeplacementSurZones());
    g.Fermer(false);
  }
  f->XPBitBtnDeplacerOUI->click();
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cleForme, "DeplacementSurZones"), "False");
  EXPECT_TRUE(f->XPBitBtnDeplacerNON->isVisible());
  // "Ancrage droit" records the side only: the window stays where it is.
  ASSERT_TRUE(f->CBoutonListeVerrouiller->isVisible());
  f->MenuItemAncrageD->trigger();
  EXPECT_EQ(f->TypeAncrage, "D");
  EXPECT_EQ(f->geometry(), place);

  // Left with the list hidden: stored so, the list back outside the mode, the other windows back.
  f->XPSpeedButtonPaniere->click();
  EXPECT_FALSE(f->ModePaniere());
  EXPECT_TRUE(autre.isVisible());
  EXPECT_FALSE(f->PaniereVisible());
  EXPECT_FALSE(f->CheckBoxArchiverGed->isVisible());
  EXPECT_TRUE(f->PanelListeEcr->isVisible());
  EXPECT_FALSE(f->XPSpeedButtonVoirJournal->isVisible());
  {
    TRegistre r = registre();
    EXPECT_FALSE(r.Champ("VoirJournal", true).AsBoolean());
    EXPECT_EQ(r.Champ("Left", int32_t(0)).AsInteger(), place.x());
    EXPECT_EQ(r.Champ("Width", int32_t(0)).AsInteger(), place.width());
    EXPECT_EQ(r.Champ("TypeAncrage", "").AsString(), "D");
  }
  EXPECT_FALSE(f->CBoutonListeVerrouiller->isVisible());
  // The next time: the list hidden, the place kept.
  f->XPSpeedButtonPaniere->click();
  EXPECT_FALSE(f->PanelListeEcr->isVisible());
  EXPECT_EQ(f->geometry().x(), place.x());
  EXPECT_EQ(f->geometry().width(), place.width());
  EXPECT_EQ(f->geometry().y(), place.y());
  EXPECT_EQ(f->TypeAncrage, "D");
  EXPECT_EQ(visus, 2);
  // Closing the form ends the mode: the other windows come back.
  f->Fermer(false);
  EXPECT_TRUE(autre.isVisible());
  EXPECT_FALSE(f->ModePaniere());
}

// The basket's help button opens the platform's public preview of its help document, its name encoded once.
TEST_F(LiensGEDSaisieQt, AideDeLaPaniere) {
  struct TShellNote : IShell {
    std::vector<std::string> Documents;
    void Ouvrir(const std::string& Document) override { Documents.push_back(Document); }
  };
  auto shell = std::make_shared<TShellNote>();
  KELShell::Definir(shell);
  const std::string avant = ParametrageCommun().AdrSrvDonnees;
  ParametrageCommun().AdrSrvDonnees = "https://plateforme.test/comptabilite/";
  auto f = Ouvrir();
  f->ImageHelpPaniere->click();
  ParametrageCommun().AdrSrvDonnees = avant;
  KELShell::Definir(nullptr);
  EXPECT_EQ(shell->Documents,
            std::vector<std::string>{"https://plateforme.test/cnx/api/v1/ged/documents/public/LEDGORA_KELFACT%20-%20AIDE%20SUR%20"
                                     "L%27UTILISATION%20DES%20BOUTONS%20DE%20LA%20PANIERE.PDF/apercu"});
}

// Entering the mode with the recognition module's description of a sales invoice: the sales journal last used in
// piece mode is proposed.
TEST_F(LiensGEDSaisieQt, ModePaniereProposeLeJournalDuDocument) {
  namespace fs = std::filesystem;
  Journal("VT", "Ventes", 2, "P", "V1");
  Sql("UPDATE JOURNAL SET JNL_DER_ANNEE = 2024, JNL_DER_MOIS = 2 WHERE JNL_CODE = \"VT\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  fs::create_directories(RepertoireROXA());
  struct TRetirer {
    ~TRetirer() { fs::remove_all(RepertoireROXA()); }
  } retirer;
  std::ofstream(RepertoireROXA() + "/INFO.INI", std::ios::binary) << "COMMENTAIRE=Loyer\r\nTYPE_DOC=VE\r\n";
  auto f = Ouvrir();
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  EXPECT_EQ(f->EditJournal->text().toStdString(), "VT");
  EXPECT_EQ(f->Saisie().InfosDocument().Commentaire, "Loyer");
  f->XPSpeedButtonPaniere->click();
}

// Run for the basket ("/SAISIEPANIERE"): the form opens in the mode and the program's other windows stay shown.
TEST_F(LiensGEDSaisieQt, ModePaniereAuLancement) {
  KELParametre::Ajouter("/SAISIEPANIERE");
  struct TRetirer {
    ~TRetirer() { KELParametre::Supprimer("/SAISIEPANIERE"); }
  } retirer;
  QWidget autre;
  autre.show();
  auto f = std::make_unique<TFormSaisieEcr>();
  Fenetre = f.get();
  VisuPaniereVide(*f);
  f->PreparerOuverture(-1, -1);
  f->show();
  EXPECT_TRUE(f->ModePaniere());
  EXPECT_TRUE(f->XPSpeedButtonPaniere->isChecked());
  EXPECT_TRUE(f->PaniereVisible());
  EXPECT_TRUE(autre.isVisible());
  f->XPSpeedButtonPaniere->click();
  EXPECT_FALSE(f->ModePaniere());
  EXPECT_TRUE(autre.isVisible());
}

// In the basket mode "Annuler l'écriture en cours" cancels the new entry being keyed (nothing stored is left), and
// is disabled, doing nothing, while a stored entry is under correction.
TEST_F(LiensGEDSaisieQt, AnnulerLEcritureEnCoursDeLaPaniere) {
  auto f = Ouvrir();
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  ASSERT_NE(f->FactureReconnue(), nullptr);
  EXPECT_TRUE(f->XPBitBtnSupprEcr->isVisible());
  // The entries posted without their document: the viewer here has no classification to file it under.
  f->CheckBoxArchiverGed->setChecked(false);
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  Ligne(*f, "607000", "25", "");
  ASSERT_TRUE(f->Saisie().LignesEnCours());
  EXPECT_TRUE(f->XPBitBtnSupprEcr->isEnabled());
  f->XPBitBtnSupprEcr->click();
  EXPECT_FALSE(f->Saisie().LignesEnCours());
  EXPECT_EQ(f->Saisie().NumEcr(), -2);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"3"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"6"});

  f->Saisie().PositionnerSurEcriture(codes[1]);
  f->Saisie().LstEcrCodeSelect = {codes[1]};
  f->Saisie().CorrigerEcritureListe();
  ASSERT_EQ(f->Saisie().NumEcr(), codes[1]);
  EXPECT_FALSE(f->XPBitBtnSupprEcr->isEnabled());
  f->XPBitBtnSupprEcrClick();
  EXPECT_EQ(f->Saisie().NumEcr(), codes[1]);
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM LIGNE_ECRITURE"), std::vector<std::string>{"6"});
  // Leaving the mode forgets the recognised document.
  f->XPSpeedButtonPaniere->click();
  EXPECT_EQ(f->FactureReconnue(), nullptr);
  EXPECT_FALSE(f->XPBitBtnSupprEcr->isVisible());
}

// "Modifier l'écriture (CTRL + M)" of the basket mode: refused while the entry does not balance, nothing posted;
// balanced, the entry is posted as by "+", then moved in the modify/copy window, its first line's label shown; the
// list shows it moved; "Paramétrage" opens the zone words.
TEST_F(LiensGEDSaisieQt, ModifierLEcritureDeLaPaniere) {
  auto f = Ouvrir();
  VisuPaniereVide(*f);
  EXPECT_FALSE(f->XPBitBtnModifDateRoxa->isVisible());
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  EXPECT_TRUE(f->XPBitBtnModifDateRoxa->isVisible());
  ChoisirJournal(*f, "HA", "03", "2024");
  f->EditNbJour->setFocus();
  f->EditNbJour->selectAll();
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "10", "");
  Reponses->Messages.clear();
  f->EditLibelle->setFocus();
  QTest::keyClick(f->EditLibelle, Qt::Key_M, Qt::ControlModifier);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"L'écriture doit être équilibrée avant de pouvoir la modifier !"});
  EXPECT_TRUE(f->Saisie().LignesEnCours());
  EXPECT_LE(f->Saisie().GenererEcriture().DerNumEcrValidee(), 0);
  Ligne(*f, "F001", "", "10");
  std::string libelle;
  bool vue = false;
  test::QuandModal([&](QWidget* w) {
    auto* m = qobject_cast<TFormModifDteJnl*>(w);
    if (m == nullptr) return w->close(), void();
    vue = true;
    libelle = m->EditLibelle->text().toStdString();
    m->MaskEditDate->setText("20/03/2024");
    QTest::mouseClick(m->BitBtnOK, Qt::LeftButton);
  });
  f->EditNbJour->setFocus();
  QTest::keyClick(f->EditNbJour, Qt::Key_M, Qt::ControlModifier);
  ASSERT_TRUE(vue);
  const int32_t code = f->Saisie().GenererEcriture().DerNumEcrValidee();
  EXPECT_EQ(libelle, Champ(Format("SELECT LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = \"607000\"", code)));
  EXPECT_EQ(Lignes(Format("SELECT LE_JOUR FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", code)),
            (std::vector<std::string>{"20", "20"}));
  EXPECT_FALSE(f->Saisie().LignesEnCours());
  EXPECT_EQ(f->Saisie().QueryLIGNE_ECRITURE().FieldByName("ECR_CODE").AsInteger(), code);
  // "Paramétrage" opens the recognition's zone words, only with the right "COCR".
  ASSERT_TRUE(f->XPBitBtnParamPaniere->isVisible());
  EXPECT_FALSE(f->XPBitBtnParamPaniere->isEnabled());
  f->XPSpeedButtonPaniere->click();
  EXPECT_FALSE(f->XPBitBtnModifDateRoxa->isVisible());
  EXPECT_FALSE(f->XPBitBtnParamPaniere->isVisible());
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'COCR'", "DB_C_COMMUN");
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('COCR')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->XPBitBtnParamPaniere->isEnabled());
  bool parametres = false;
  test::QuandModal([&parametres](QWidget* w) {
    parametres = qobject_cast<TFormParamZonesOCR*>(w) != nullptr;
    w->close();
  });
  f->XPBitBtnParamPaniere->click();
  EXPECT_TRUE(parametres);
  f->XPSpeedButtonPaniere->click();
  Sql("DELETE FROM FONCTION WHERE FONC_CODE = 'COCR'", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
}

TEST_F(LiensGEDSaisieQt, BordereauLieLaLigneCliqueeSeulementEtLaListeOuvreSonDocument) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "BQ", "04", "2024");
  EXPECT_EQ(f->BoutonGED->JnlType(), 'B');
  for (const auto& [compte, debit, credit] : std::vector<std::tuple<const char*, const char*, const char*>>{
           {"607000", "100", ""}, {"512000", "", "60"}, {"512000", "", "40"}}) {
    f->EditNbJour->setFocus();
    f->EditNbJour->selectAll();
    Taper(f->EditNbJour, "02");
    Ligne(*f, compte, debit, credit);
  }
  ASSERT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 3);
  Cliquer(*f, 1);
  const TMenuGEDSaisie m = f->Saisie().PreparerMenuGED(1, true);
  EXPECT_TRUE(m.LierActif);
  EXPECT_EQ(m.FctCode, "CSAI");  // a bank journal without its own node
  EXPECT_FALSE(m.ExerciceNP1);
  f->BoutonGEDSurApresLierDoc(12);
  TGenererEcriture& g = f->Saisie().GenererEcriture();
  EXPECT_EQ(g.LLignes(0).LE_GED, "");
  EXPECT_EQ(g.LLignes(1).LE_GED, "GED;12");
  EXPECT_EQ(g.LLignes(2).LE_GED, "");
  // The document column shows the document's image (a statement reference the statement's), its link kept.
  ASSERT_NE(f->StringGridLgnEcr->item(1, 10), nullptr);
  EXPECT_EQ(f->StringGridLgnEcr->item(1, 10)->data(Qt::UserRole).toString().toStdString(), "GED;12");
  EXPECT_TRUE(f->StringGridLgnEcr->item(1, 10)->text().isEmpty());
  EXPECT_FALSE(f->StringGridLgnEcr->item(1, 10)->icon().isNull());
  EXPECT_TRUE(f->StringGridLgnEcr->item(0, 10)->icon().isNull());
  TLigneEcriture releve = g.LLignes(2);
  releve.LE_GED = "RUZ-SFT-7";
  f->AfficherLigne(2, releve, false);
  EXPECT_FALSE(f->StringGridLgnEcr->item(2, 10)->icon().isNull());
  EXPECT_EQ(f->StringGridLgnEcr->item(2, 10)->toolTip().toStdString(), "RUZ-SFT-7");
  f->AfficherLigne(2, g.LLignes(2), false);
  EXPECT_EQ(f->BoutonGED->DaaId(), 12);
  // A slip has no piece image; clicking another line shows its own (no) document.
  EXPECT_FALSE(f->BitBtnImgEcrGEd->isVisibleTo(f.get()));
  Cliquer(*f, 0);
  EXPECT_EQ(f->BoutonGED->DaaId(), -1);
  Cliquer(*f, 1);
  EXPECT_EQ(f->BoutonGED->DaaId(), 12);
  // The arrows move the current line as the mouse does.
  f->StringGridLgnEcr->setFocus();
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_Down);
  EXPECT_EQ(f->BoutonGED->DaaId(), -1);
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_Up);
  EXPECT_EQ(f->BoutonGED->DaaId(), 12);
  // The line grid's copies follow the button's items.
  f->PreparerMenuEcriture();
  EXPECT_TRUE(f->MenuItemStringGridOuvrirDocument->isEnabled());
  EXPECT_EQ(f->MenuItemStringGridLierDocument->text(), f->BoutonGED->MenuItemLierDoc->text());
  QTest::keyClick(f->EditNbJour, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Lignes("SELECT CPT_CODE, LE_GED FROM LIGNE_ECRITURE ORDER BY LE_ORDRE"),
            (std::vector<std::string>{"607000|", "512000|GED;12", "512000|"}));
  EXPECT_EQ(Champ("SELECT ECR_GED FROM ECRITURE"), "");
  // The stored line opens its own document, its entry carrying none.
  f->Saisie().ChargerListeDefaut();
  TKELQuery& q = f->Saisie().QueryLIGNE_ECRITURE();
  for (q.First(); !q.Eof() && q.FieldByName("LE_GED").AsString().empty(); q.Next()) {
  }
  ASSERT_FALSE(q.Eof());
  f->PreparerMenuListe();
  ASSERT_TRUE(f->MenuItemOuvrirDocument->isEnabled());
  f->MenuItemOuvrirDocument->trigger();
  EXPECT_EQ(Ouverts, (std::vector<int32_t>{12}));
  q.First();
  f->PreparerMenuListe();
  EXPECT_FALSE(f->MenuItemOuvrirDocument->isEnabled());
}

TEST_F(LiensGEDSaisieQt, PieceImageDuDocumentEtSuppressionDuLienConfirmee) {
  auto f = Ouvrir();
  // January of the next exercise: the document goes to N+1.
  ChoisirJournal(*f, "HA", "01", "2025");
  EXPECT_EQ(f->BoutonGED->JnlType(), 'P');
  Ligne(*f, "607000", "10", "");
  f->BoutonGED->PopupMenuGEDPopup();
  EXPECT_EQ(f->BoutonGED->ExerciceGED, tegNP1);
  EXPECT_TRUE(f->BoutonGED->MenuItemLierDoc->isEnabled());
  EXPECT_EQ(f->BoutonGED->Criteres.rfind("Appli=Comptabilité;Origine=Ecriture;Valeur=", 0), 0u);
  f->BoutonGEDSurApresLierDoc(7);
  EXPECT_EQ(f->Saisie().GenererEcriture().GetEcriture().ECR_GED, "GED;7");
  EXPECT_TRUE(f->BitBtnImgEcrGEd->isVisibleTo(f.get()));
  f->BitBtnImgEcrGEd->click();
  EXPECT_EQ(Ouverts, (std::vector<int32_t>{7}));
  // A text that is no store link changes nothing but the image button.
  EXPECT_FALSE(f->Saisie().AffecterLienGEDEcriture("http://exemple.fr/facture.pdf", 0, true).Affecte);
  EXPECT_EQ(f->Saisie().GenererEcriture().GetEcriture().ECR_GED, "GED;7");
  // No keeps the link; Yes takes it off and hides the image.
  int32_t id = 7;
  Reponses->Reponses = {mrNo};
  f->BoutonGEDSurSupprimerLien(f->BoutonGED, id);
  EXPECT_EQ(id, 7);
  EXPECT_EQ(f->Saisie().GenererEcriture().GetEcriture().ECR_GED, "GED;7");
  Reponses->Reponses = {mrYes};
  f->BoutonGEDSurSupprimerLien(f->BoutonGED, id);
  EXPECT_EQ(Reponses->Messages.back(), "Etes-vous sur de vouloir supprimer ce lien ?");
  EXPECT_EQ(id, -1);
  EXPECT_EQ(f->Saisie().GenererEcriture().GetEcriture().ECR_GED, "");
  EXPECT_FALSE(f->BitBtnImgEcrGEd->isVisibleTo(f.get()));
  EXPECT_EQ(f->BoutonGED->DaaId(), -1);
  // Linked again, it is posted with the entry.
  f->BoutonGEDSurApresLierDoc(8);
  Ligne(*f, "F001", "", "10");
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Champ("SELECT ECR_GED FROM ECRITURE"), "GED;8");
  EXPECT_FALSE(f->BitBtnImgEcrGEd->isVisibleTo(f.get())) << "the next entry has no document";
  // Opened again for correction, the piece shows its document's image and the button holds it.
  f->Saisie().SetNumEcr(f->Saisie().DerEcrCodeValide());
  EXPECT_TRUE(f->BitBtnImgEcrGEd->isVisibleTo(f.get()));
  EXPECT_EQ(f->BoutonGED->DaaId(), 8);
  f->Saisie().SetNumEcr(-2);
  EXPECT_FALSE(f->BitBtnImgEcrGEd->isVisibleTo(f.get()));
}

// "&Notes" and F4: disabled without the notes window; with it, the current account's notes of N, or of N+1 for an
// entry of the next exercise; "Aucun compte en cours !" before any account.
TEST_F(SaisieEcrQt, F4OuvreLesNotesDuCompteEnCours) {
  std::vector<std::string> notes;
  for (const bool installee : {false, true}) {
    SCOPED_TRACE(installee ? "notes installées" : "sans notes");
    if (installee) DefinirNotesCompteSaisie([&](const std::string& Compte, int Exercice) {
        notes.push_back(Compte + "|" + std::to_string(Exercice));
      });
    for (const char* annee : {"2024", "2025"}) {
      auto f = Ouvrir();
      // On the journal choice there is no entry, nor any current account.
      EXPECT_FALSE(f->BitBtnNotes->isEnabled());
      ChoisirJournal(*f, "HA", annee[3] == '4' ? "03" : "02", annee);
      EXPECT_EQ(f->BitBtnNotes->isEnabled(), installee);
      Taper(f->EditNbJour, "05");
      Entree(f->EditNbJour);
      Reponses->Messages.clear();
      QTest::keyClick(Focus(), Qt::Key_F4);
      EXPECT_EQ(Reponses->Messages, installee ? std::vector<std::string>{"Aucun compte en cours !"} : std::vector<std::string>{});
      f->EditCompte->setFocus();
      Taper(f->EditCompte, "607000");
      Entree(f->EditCompte);
      ASSERT_EQ(f->Saisie().CompteCourant(), "607000");
      QTest::keyClick(Focus(), Qt::Key_F4);
      f->close();
    }
  }
  DefinirNotesCompteSaisie(nullptr);
  EXPECT_EQ(notes, (std::vector<std::string>{"607000|0", "607000|10"}));
}

// "&Grd livre" and Ctrl+F6: not offered without the revision ledger; with it, refused while a ledger window is
// shown, without account and for an account the balance lacks even read again; an account whose balance row came
// after the table was read is found once it is read again. The ledger is shown under the wait window on the
// account with the default options, and the entry being keyed is then read again: what the ledger changed on its
// line is in the line grid and stays when the entry is posted.
TEST_F(SaisieEcrQt, GrandLivreDuCompteEnCours) {
  {
    auto f = Ouvrir();
    EXPECT_FALSE(f->BitBtnGrandLivre->isVisibleTo(f.get()));
    Reponses->Messages.clear();
    QTest::keyClick(f->EditJournal, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_TRUE(Reponses->Messages.empty());
    f->close();
  }
  test::TGrandLivreRevisionDouble grandLivre;
  InstallerFormAttenteQt();
  std::vector<std::string> attentes;
  int32_t code = 0;
  grandLivre.Pendant = [&] {
    if (auto* a = qobject_cast<TFormAttente*>(QApplication::activeModalWidget()))
      attentes.push_back(a->windowTitle().toStdString() + "|" + a->LabelAttente->text().toStdString());
    if (code > 0)
      Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AB\", LE_LIB = \"Revu au grand-livre\" WHERE ECR_CODE = %d", code));
  };
  auto f = Ouvrir();
  EXPECT_TRUE(f->BitBtnGrandLivre->isVisibleTo(f.get()));
  ChoisirJournal(*f, "HA", "03", "2024");
  const auto refus = [&](const std::string& Compte, const std::string& Message) {
    SCOPED_TRACE(Compte);
    f->Saisie().AffecterCompteCourant(Compte);
    Reponses->Messages.clear();
    f->BitBtnGrandLivre->click();
    EXPECT_EQ(Reponses->Messages, std::vector<std::string>{Message});
  };
  refus("", "Aucun compte en cours !");
  refus("999999", "Aucun mouvement pour le compte \"999999\" !");
  // A balance row stored after the table was read: found once it is read again.
  Sql("INSERT INTO BALANCE (CPT_CODE) VALUES (\"512000\")");
  ASSERT_FALSE(Compta().TableBALANCE()->FindKey({Variant(std::string("512000"))}));
  grandLivre.Ouvert = true;
  refus("512000", "Une fenêtre de grand-livre est déjà ouverte, impossible d'en ouvrir une autre !");
  EXPECT_TRUE(grandLivre.Comptes.empty());
  grandLivre.Ouvert = false;
  Reponses->Messages.clear();
  f->BitBtnGrandLivre->click();
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  ASSERT_EQ(grandLivre.Comptes, std::vector<std::string>{"512000"});
  const TOptionsGrandLivreRevision& o = grandLivre.Options[0];
  EXPECT_FALSE(o.SelectionLigne || o.FermerEchap || o.TableauBord || o.AccesZoneSaisie);
  EXPECT_EQ(attentes, std::vector<std::string>{"Patientez|Chargement du Grand livre..."});

  // A line keyed, then Ctrl+F6 from the account field: the ledger on its account, the entry read again. The form
  // active again once the wait window has gone.
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  f->EditNbJour->setFocus();
  f->EditNbJour->selectAll();
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "10", "");
  TGenererEcriture& g = f->Saisie().GenererEcriture();
  ASSERT_EQ(g.GetNbLignes(), 1);
  code = g.GetEcriture().ECR_CODE;
  ASSERT_GT(code, 0);
  f->EditCompte->setFocus();
  f->Saisie().AffecterCompteCourant("607000");
  QTest::keyClick(f->EditCompte, Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(grandLivre.Comptes, (std::vector<std::string>{"512000", "607000"}));
  EXPECT_EQ(g.LLignes(0).LE_LET, "AB");
  ASSERT_NE(f->StringGridLgnEcr->item(0, 5), nullptr);
  EXPECT_EQ(f->StringGridLgnEcr->item(0, 5)->text().toStdString(), "Revu au grand-livre");
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  Ligne(*f, "F001", "", "10");
  f->EditMonnaieCre->setFocus();
  QTest::keyClick(f->EditMonnaieCre, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE, LE_LET, LE_LIB FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", code)),
            (std::vector<std::string>{"607000|AB|Revu au grand-livre", "F001||Fournisseur Un"}));
  EXPECT_EQ(Champ(Format("SELECT ECR_ENCOURS FROM ECRITURE WHERE ECR_CODE = %d", code)), "");
}

// In frame mode the ledger is the frame's current account's, from the button or Ctrl+F6 in the frame; beside the
// revision window it opens in the multi-window ledger.
TEST_F(SaisieEcrQt, GrandLivreDuCompteDuCadre) {
  test::TGrandLivreRevisionDouble grandLivre;
  TCadreNoteur* cadre = nullptr;
  const TCadreNoteurInstalle installe([&cadre](TCadreNoteur& c) { cadre = &c; });
  Sql("INSERT INTO BALANCE (CPT_CODE) VALUES (\"F001\")");
  auto f = Ouvrir();
  ASSERT_TRUE(f->AfficherSaisieKELFact());
  ASSERT_NE(cadre, nullptr);
  cadre->Compte = "F001";
  f->Saisie().AffecterCompteCourant("607000");
  f->BitBtnGrandLivre->click();
  // Ctrl+F6 in the frame reaches the form.
  cadre->Widget().setFocus();
  QTest::keyClick(&cadre->Widget(), Qt::Key_F6, Qt::ControlModifier);
  EXPECT_EQ(grandLivre.Comptes, (std::vector<std::string>{"F001", "F001"}));
  // Beside the revision window the multi-window ledger takes the account, the modal ledger is not shown.
  TServicesGrandLivreRevision services = ServicesGrandLivreRevision();
  std::vector<std::string> independantes;
  services.AfficherMultiFenetrage = [&](const std::string& Compte) {
    independantes.push_back(Compte);
    return true;
  };
  DefinirGrandLivreRevision(services);
  f->BitBtnGrandLivre->click();
  EXPECT_EQ(independantes, std::vector<std::string>{"F001"});
  EXPECT_EQ(grandLivre.Comptes.size(), 2u);
  f->QuitterSaisieKELFact();
}

// ---- Line fields: exceptions of a key, field rules ---------------------------------------------------------------

// 29 passes the day field in any February; the engine refuses 29/02/2025 when the line is validated: its message is
// shown, the line is not taken, and the fields' exit rules work on (a "*" label still becomes the account's name).
TEST_F(SaisieEcrQt, DateRefuseeALaValidationAfficheeEtLaSaisieContinue) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "02", "2025");
  ASSERT_TRUE(f->Saisie().SaisieNP1());
  Taper(f->EditNbJour, "29");
  ASSERT_EQ(Focus(), f->EditPiece);
  Entree(f->EditPiece);
  Ligne(*f, "607000", "10", "");
  EXPECT_EQ(Reponses->Messages.back(), "Date incorrecte (29/02/2025) !");
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 0);
  EXPECT_TRUE(f->isVisible());
  f->EditLibelle->setFocus();
  f->EditLibelle->selectAll();
  Taper(f->EditLibelle, "*");
  f->EditNbJour->setFocus();
  EXPECT_EQ(f->EditLibelle->text().toStdString(), "Achats");
  // The day corrected, the line goes in.
  f->EditNbJour->selectAll();
  Taper(f->EditNbJour, "28");
  Entree(f->EditPiece);
  Ligne(*f, "607000", "10", "");
  EXPECT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1);
  f->Saisie().AnnulerSaisieEcriture();
}

// A stored supplier line with VAT-on-payments rows keeps a supplier account: another kind is refused on leaving the
// account, which keeps the focus, and the line cannot be stored with it; another supplier is taken.
TEST_F(SaisieEcrQt, CompteDUneLigneAvecTVASurDecaissementsGardeSonCote) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"F002\", \"Fournisseur Deux\", "
      "\"F\", \"N\", FALSE)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  int32_t ecr = 0;
  {
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    Taper(f->EditNbJour, "05");
    Ligne(*f, "607000", "80", "");
    Ligne(*f, "F001", "", "80");
    QTest::mouseClick(f->BitBtnValider, Qt::LeftButton);
    ecr = f->Saisie().DerEcrCodeValide();
    f->close();
  }
  ASSERT_GT(ecr, 0);
  const std::string fournisseur = Champ("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE CPT_CODE = \"F001\"");
  Sql("INSERT INTO LIGNE_TVA_DECAISSEMENT (LTD_OP, TVA_CODE, LTD_MT, LE_CODE) VALUES (\"+\", \"T20\", 80, " +
      fournisseur + ")");
  TFormSaisieEcr f;
  Fenetre = &f;
  f.PreparerOuverture(ecr, -1);
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.StringGridLgnEcr->setFocus();
  f.StringGridLgnEcr->setCurrentCell(1, 0);
  QTest::keyClick(f.StringGridLgnEcr, Qt::Key_Return);
  ASSERT_EQ(f.Saisie().NumLgnCourant(), 1);
  ASSERT_EQ(f.EditCompte->text().toStdString(), "F001");
  Reponses->Messages.clear();
  f.EditCompte->setFocus();
  f.EditCompte->selectAll();
  Taper(f.EditCompte, "607000");
  Entree(f.EditCompte);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{"Impossible de modifier sans supprimer la TVA sur encaissement !"});
  EXPECT_EQ(Focus(), f.EditCompte);
  // Enter on the amount does not store the line on that account either.
  f.EditMonnaieCre->setFocus();
  QTest::keyClick(f.EditMonnaieCre, Qt::Key_Return);
  EXPECT_EQ(f.Saisie().NumLgnCourant(), 1);
  EXPECT_EQ(Focus(), f.EditCompte);
  EXPECT_EQ(Reponses->Messages.back(), "Impossible de modifier sans supprimer la TVA sur encaissement !");
  // Another supplier passes.
  Reponses->Messages.clear();
  f.EditCompte->selectAll();
  Taper(f.EditCompte, "F002");
  Entree(f.EditCompte);
  EXPECT_EQ(Focus(), f.EditLibelle);
  f.EditMonnaieCre->setFocus();
  QTest::keyClick(f.EditMonnaieCre, Qt::Key_Return);
  EXPECT_EQ(f.Saisie().NumLgnCourant(), -1);
  EXPECT_TRUE(Reponses->Messages.empty());
  EXPECT_TRUE(f.Saisie().FermetureDemandee());
  f.Saisie().Fermer();
  EXPECT_EQ(Lignes(Format("SELECT CPT_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY CPT_CODE", ecr)),
            (std::vector<std::string>{"607000", "F002"}));
  EXPECT_EQ(Champ("SELECT LE_CODE FROM LIGNE_TVA_DECAISSEMENT"), fournisseur);
}

// The payment letter of a new line: a supplier's bank mode, the dossier bank's when that bank says "R"; a customer's
// from the firm's client dossiers under PAR_REL_DOSSIER, else its own; a general account leaves the field empty and
// closed.
TEST_F(AidesSaisieQt, ModeDeReglementProposeParLeCompte) {
  Sql("INSERT INTO BANQUE (BQE_CODE, CAB_CODE, DOS_CODE, BQE_LIB, BQE_REGL) VALUES (7, \"1\", \"D1\", \"Dossier\", \"C\")",
      "DB_C_COMMUN");
  Sql("UPDATE DOSSIER SET BQE_CODE = 7 WHERE CAB_CODE = \"1\" AND DOS_CODE = \"D1\"", "DB_C_COMMUN");
  Compta().ChargerModeReglBqDossier();
  const int32_t fournisseur = KELBdd::ExecuterSQLInsert(
      "DB_D_COMPTA", "INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_REGL) VALUES (\"F001\", \"Fournisseur Un\", \"\")", true);
  Sql(Format("INSERT INTO BANQUE (TIER_CODE, BQE_LIB, BQE_REGL) VALUES (%d, \"Sa banque\", \"R\")", fournisseur));
  Sql("INSERT INTO TIERS (CPT_CODE, TIER_RS, TIER_REGL) VALUES (\"C001\", \"Client Un\", \"V\")");
  Sql("INSERT INTO DOSSIER (CAB_CODE, DOS_CODE, CPT_CODE, TIER_REGL) VALUES (\"1\", \"D2\", \"C001\", \"P\")",
      "DB_C_COMMUN");
  Parametre("PAR_REL_DOSSIER", true);
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Jour(*f, "12");
  Entree(f->EditPiece);
  const auto compte = [&](const char* Compte) {
    f->EditCompte->setFocus();
    f->EditCompte->selectAll();
    Taper(f->EditCompte, Compte);
    Entree(f->EditCompte);
    return std::make_pair(f->EditListeRegl->text().toStdString(), f->EditListeRegl->isEnabled());
  };
  EXPECT_EQ(compte("F001"), std::make_pair(std::string("C"), true));
  EXPECT_EQ(compte("C001"), std::make_pair(std::string("P"), true));
  EXPECT_EQ(compte("607000"), std::make_pair(std::string(), false));
  Parametre("PAR_REL_DOSSIER", false);
  EXPECT_EQ(compte("C001"), std::make_pair(std::string("V"), true));
  f->Saisie().AnnulerSaisieEcriture();
}

// The small rules of the line fields: a full piece or label moves on, F7 in the day recalls the piece and moves on,
// a blank in the VAT code is "_", Ctrl or Tab in the debit leaves a typed credit, and a customer or supplier with an
// entry mask says so beside the simple entry's button.
TEST_F(AidesSaisieQt, ChampsPleinsRappelDuJourBlancDuCodeTVAEtMasqueDuCompte) {
  DefinirSaisieSimpleSaisie([](const TSaisieEcrStandard::TEnteteSaisieSimple&) { return std::string(); });
  Sql("UPDATE COMPTE SET CPT_ECR_TYPE = \"#00001\" WHERE CPT_CODE = \"F001\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "AT", "03", "2024");
  Jour(*f, "12");
  ASSERT_EQ(Focus(), f->EditPiece);
  f->EditPiece->selectAll();
  Taper(f->EditPiece, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(Focus(), f->EditCompte);
  f->EditCompte->setFocus();
  Taper(f->EditCompte, "F001");
  Entree(f->EditCompte);
  EXPECT_TRUE(f->LabelMasque->isVisibleTo(f.get()));
  EXPECT_EQ(f->LabelMasque->text().toStdString(),
            "Le compte \"F001\" possède un masque de saisie, vous pouvez appeler la saisie simplifiée.");
  ASSERT_EQ(Focus(), f->EditLibelle);
  f->EditLibelle->selectAll();
  Taper(f->EditLibelle, std::string(49, 'x').c_str());
  EXPECT_EQ(Focus(), f->EditLibelle);
  Taper(f->EditLibelle, "y");
  EXPECT_EQ(Focus(), f->EditMonnaieDeb);
  // A credit typed, then Ctrl+C and Tab in the debit: the credit stays.
  f->EditMonnaieCre->setFocus();
  Taper(f->EditMonnaieCre, "120");
  f->EditMonnaieDeb->setFocus();
  QTest::keyClick(f->EditMonnaieDeb, Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(f->EditMonnaieDeb, Qt::Key_Tab);
  EXPECT_EQ(f->EditMonnaieCre->Montant(), E(120));
  Entree(f->EditMonnaieCre);
  ASSERT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1);
  // A general account: no mask hint.
  f->EditCompte->setFocus();
  f->EditCompte->selectAll();
  Taper(f->EditCompte, "607000");
  Entree(f->EditCompte);
  EXPECT_FALSE(f->LabelMasque->isVisibleTo(f.get()));
  ASSERT_EQ(Focus(), f->EditTVACode);
  f->EditTVACode->selectAll();
  Taper(f->EditTVACode, "T 2");
  EXPECT_EQ(f->EditTVACode->text().toStdString(), "T_2");
  // F7 in the day: the last line's piece back, the focus on to the piece.
  f->EditPiece->setText("AUTRE");
  f->EditNbJour->setFocus();
  QTest::keyClick(f->EditNbJour, Qt::Key_F7);
  EXPECT_EQ(f->EditPiece->text().toStdString(), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(Focus(), f->EditPiece);
  f->Saisie().AnnulerSaisieEcriture();
}

// A refused journal takes the mode out of the caption; the "..." chooser of the company's user lists the journals
// open to the company only.
TEST_F(SaisieEcrQt, JournalRefuseTitreEtChoixDeLUtilisateurDeLEntreprise) {
  auto f = Ouvrir();
  Taper(f->EditJournal, "HA");
  Entree(f->EditJournal);
  ASSERT_EQ(f->windowTitle().toStdString().rfind("Saisie en mode pièce - ", 0), 0u);
  test::QuandModal([](QWidget* w) { w->close(); });
  f->EditJournal->setFocus();
  f->EditJournal->setText("ZZ");
  Entree(f->EditJournal);
  f->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
  EXPECT_EQ(f->windowTitle().toStdString(), RepertoireDossierEnCours() + " " + NomDossier() + " - Exercice du " +
                                                DateToStr(DebutExercice()) + " au " + DateToStr(FinExercice()) +
                                                " (dossier exprimé en euros)");
  Sql("UPDATE JOURNAL SET JNL_IVOLTA = TRUE WHERE JNL_CODE = \"BQ\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  test::TAccesEntreprise entreprise;
  int visibles = -1;
  test::QuandModal([&visibles](QWidget* w) {
    visibles = Compta().TableJOURNAL()->RecordCount();
    w->close();
  });
  f->XPBitBtnChoixJnl->click();
  EXPECT_EQ(visibles, 1);
  EXPECT_EQ(Compta().TableJOURNAL()->RecordCount(), 2);
}

// With the basket viewer open, a period of the next exercise is keyed without the question.
TEST_F(LiensGEDSaisieQt, PeriodeN1SansQuestionAvecLaPaniere) {
  auto f = Ouvrir();
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->PaniereVisible());
  Reponses->Messages.clear();
  Reponses->Reponses = {mrNo};
  f->EditJournal->setFocus();
  f->EditJournal->setText("HA");
  ASSERT_TRUE(f->Saisie().ValiderJournalSaisi());
  f->ComboBoxMois->setEditText("02");
  f->ComboBoxAnnee->setEditText("2025");
  f->BitBtnValiderJnl->click();
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(f->Saisie().NumEcr(), -1);
  EXPECT_TRUE(f->Saisie().SaisieNP1());
  // An entry keyed beside the basket is of the basket's origin.
  Reponses->Reponses = {mrYes};
  f->EditNbJour->setFocus();
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "10", "");
  EXPECT_EQ(Lignes("SELECT ECR_STATUT FROM ECRITURE"), std::vector<std::string>{"6"});
  f->Saisie().AnnulerSaisieEcriture();
  f->Fermer(false);
}

// While a line is taken back for modification the grid's Ctrl+Del and Ctrl+I do nothing, as their items in the
// pop-up: the line stored again is the one taken back, every other line as it was.
TEST_F(SaisieEcrQt, LigneEnModificationNiSupprimeeNiInverseeParLesRaccourcis) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "80", "");
  Ligne(*f, "471000", "20", "");
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(1, 0);
  Entree(f->StringGridLgnEcr);
  ASSERT_EQ(f->Saisie().NumLgnCourant(), 1);
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(0, 0);
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_Delete, Qt::ControlModifier);
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(f->StringGridLgnEcr->rowCount(), 2);
  const auto lignes = [] {
    return Lignes("SELECT CPT_CODE, LE_DEB_ORG, LE_CRE_ORG FROM LIGNE_ECRITURE ORDER BY CPT_CODE");
  };
  EXPECT_EQ(lignes(), (std::vector<std::string>{"471000|20|0", "607000|80|0"}));
  f->EditMonnaieDeb->setFocus();
  f->EditMonnaieDeb->selectAll();
  Taper(f->EditMonnaieDeb, "30");
  Entree(f->EditMonnaieDeb);
  EXPECT_EQ(f->Saisie().NumLgnCourant(), -1);
  EXPECT_EQ(lignes(), (std::vector<std::string>{"471000|30|0", "607000|80|0"}));
  // Nothing under modification, the shortcut deletes the row under the cursor.
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(0, 0);
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(lignes(), (std::vector<std::string>{"471000|30|0"}));
  f->Saisie().AnnulerSaisieEcriture();
}

// A stored piece opened on one of its lines: that row is the grid's current one, the day field shows the piece's
// first line's day and its piece, and the account field has the focus.
TEST_F(SaisieEcrQt, PieceStockeeOuverteSurSaLigne) {
  int32_t ecr = 0;
  {
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    Taper(f->EditNbJour, "05");
    Ligne(*f, "607000", "80", "");
    Ligne(*f, "F001", "", "80");
    QTest::mouseClick(f->BitBtnValider, Qt::LeftButton);
    ecr = f->Saisie().DerEcrCodeValide();
    f->close();
  }
  ASSERT_GT(ecr, 0);
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_JOUR = 9 WHERE ECR_CODE = %d AND CPT_CODE = \"F001\"", ecr));
  KELBdd::RafraichirTables({Compta().TableLIGNE_ECRITURE()});
  const int32_t le = std::stoi(Champ(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = "
                                            "\"F001\"",
                                            ecr)));
  TFormSaisieEcr f;
  Fenetre = &f;
  f.show();
  f.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
  f.PreparerOuverture(ecr, le);
  ASSERT_EQ(f.Saisie().NumEcr(), ecr);
  EXPECT_EQ(f.StringGridLgnEcr->currentRow(), 1);
  EXPECT_EQ(f.EditNbJour->text().toStdString(), "05");
  EXPECT_EQ(f.EditPiece->text().toStdString(), Champ(Format("SELECT MIN(LE_PIECE) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", ecr)));
  EXPECT_EQ(Focus(), f.EditCompte);
  f.Saisie().AnnulerSaisieEcriture();
  f.Fermer(false);
}

// Beside the basket, deleting the entry's only line keeps the entry panel: the document is keyed again from the day.
TEST_F(LiensGEDSaisieQt, SupprimerLaSeuleLigneAvecLaPaniereRevientAuJour) {
  auto f = Ouvrir();
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->PaniereVisible());
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "80", "");
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(0, 0);
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f->StringGridLgnEcr->item(0, 3), nullptr);
  EXPECT_FALSE(f->PanelSaisirJnl->isVisibleTo(f.get()));
  EXPECT_EQ(Focus(), f->EditNbJour);
  f->Saisie().AnnulerSaisieEcriture();
  f->Fermer(false);
}

// Leaving the journal field checks and loads the journal: its last period comes into the combos. A journal emptied
// and left clears the currency, the month and the year.
TEST_F(SaisieEcrQt, JournalQuitteChargeOuVideLaPeriodeEtLaMonnaie) {
  Parametre("PAR_MULTI_DEVISE", true);
  Sql("INSERT INTO PARITES (PARITES_CODE, PARITES_LIB) VALUES (\"D\", \"Dollar US\")", "DB_C_COMMUN");
  Sql("UPDATE JOURNAL SET JNL_DER_MOIS = 2, JNL_DER_ANNEE = 2025 WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  auto f = Ouvrir();
  ASSERT_TRUE(f->ComboBoxDevise->isVisibleTo(f.get()));
  Taper(f->EditJournal, "HA");
  QTest::keyClick(f->EditJournal, Qt::Key_Tab);
  ASSERT_NE(Focus(), f->EditJournal);
  EXPECT_EQ(f->ComboBoxMois->currentText().toStdString(), "02");
  EXPECT_EQ(f->ComboBoxAnnee->currentText().toStdString(), "2025");
  EXPECT_NE(f->StaticTextChoixJournal->text().toStdString(), "");
  f->ComboBoxDevise->setCurrentIndex(1);
  f->EditJournal->setFocus();
  f->EditJournal->clear();
  QTest::keyClick(f->EditJournal, Qt::Key_Tab);
  EXPECT_EQ(f->ComboBoxDevise->currentIndex(), -1);
  EXPECT_EQ(f->ComboBoxMois->currentText().toStdString(), "");
  EXPECT_EQ(f->ComboBoxAnnee->currentText().toStdString(), "");
  EXPECT_EQ(f->StaticTextChoixJournal->text().toStdString(), "");
}

// The floating warning of a piece already used shows for five seconds, the field staying red; the entry posted with
// that piece, the next entry's piece field starts in its normal colour.
TEST_F(AidesSaisieQt, AvertissementDePieceLimiteEtEffaceALaValidation) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "VT", "03", "2024");
  Jour(*f, "12");
  Entree(f->EditPiece);
  Ligne(*f, "C001", "120", "");
  Ligne(*f, "706000", "", "120");
  QTest::keyClick(f->EditCompte, '+');
  ASSERT_EQ(f->EditPiece->text().toStdString(), "V2");
  f->EditPiece->setFocus();
  f->DefinirTexte(zsePiece, "V1");
  Entree(f->EditPiece);
  ASSERT_TRUE(Rouge(f->EditPiece));
  ASSERT_NE(f->HintPiece(), nullptr);
  EXPECT_TRUE(f->HintPiece()->isVisible());
  auto* minuterie = f->findChild<QTimer*>("TimerHintPiece");
  ASSERT_NE(minuterie, nullptr);
  EXPECT_TRUE(minuterie->isActive());
  EXPECT_EQ(minuterie->interval(), 5000);
  QMetaObject::invokeMethod(minuterie, "timeout");
  EXPECT_FALSE(f->HintPiece()->isVisible());
  EXPECT_TRUE(Rouge(f->EditPiece));
  Ligne(*f, "C001", "60", "");
  Ligne(*f, "706000", "", "60");
  QTest::keyClick(f->EditCompte, '+');
  ASSERT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"2"});
  EXPECT_FALSE(Rouge(f->EditPiece));
  EXPECT_TRUE(f->Saisie().PieceOk());
  f->Saisie().AnnulerSaisieEcriture();
}

// F2 in basket mode with the journal not shown goes to the line grid, the stored-entry list being out of sight.
TEST_F(LiensGEDSaisieQt, F2EnModePaniereSansLeJournalVaALaGrilleDesLignes) {
  auto f = Ouvrir();
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  if (f->XPSpeedButtonVoirJournal->isChecked()) f->XPSpeedButtonVoirJournal->click();
  ASSERT_FALSE(f->XPSpeedButtonVoirJournal->isChecked());
  ChoisirJournal(*f, "HA", "03", "2024");
  f->EditNbJour->setFocus();
  QTest::keyClick(f->EditNbJour, Qt::Key_F2);
  EXPECT_EQ(Focus(), f->StringGridLgnEcr);
  f->Saisie().AnnulerSaisieEcriture();
  f->Fermer(false);
}

// "Plein écran" gives the whole form to the list: the line fields, the grid, the totals, the current account and the
// treasury go, and come back as they were when the box is unchecked.
TEST_F(SaisieEcrQt, PleinEcranMasqueLesInformationsDeLEcriture) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"531000\", \"Caisse\", \"G\", \"N\", "
      "FALSE)");
  Journal("CA", "Caisse", 3, "P", "C0");
  Sql("UPDATE JOURNAL SET JNL_CF0 = \"531000\" WHERE JNL_CODE = \"CA\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "CA", "03", "2024");
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "80", "");
  ASSERT_TRUE(f->LabelCaisseCreditrice->isVisibleTo(f.get()));
  const std::vector<QWidget*> infos = {f->StaticTextSommeDeb, f->StaticTextSoldeDeb, f->GroupBoxCpt,
                                       f->PanelTresorerie, f->LabelCaisseCreditrice, f->StringGridLgnEcr,
                                       f->PanelSaisirEcr};
  f->CheckBoxRechercher->click();
  for (QWidget* w : infos) EXPECT_FALSE(w->isVisibleTo(f.get())) << w->metaObject()->className();
  EXPECT_TRUE(f->DBGridLIGNE_ECRITURE->isVisibleTo(f.get()));
  f->CheckBoxRechercher->click();
  for (QWidget* w : infos) EXPECT_TRUE(w->isVisibleTo(f.get())) << w->metaObject()->className();
  f->Saisie().AnnulerSaisieEcriture();
}

// The VAT code follows the journal: with its VAT, the code field (emptied) and the list's "Code TVA"; without, neither.
TEST_F(SaisieEcrQt, CodeTVADeLaListeSuitLeJournal) {
  Sql("UPDATE JOURNAL SET JNL_GESTION_TVA = \"O\" WHERE JNL_CODE = \"HA\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  auto f = Ouvrir();
  const auto colonneTVA = [&f] {
    const std::vector<std::string> t = Titres(*f);
    return std::find(t.begin(), t.end(), "Code TVA") != t.end();
  };
  f->EditTVACode->setText("X");
  ChoisirJournal(*f, "HA", "03", "2024");
  EXPECT_TRUE(f->EditTVACode->isVisibleTo(f.get()));
  EXPECT_EQ(f->EditTVACode->text().toStdString(), "");
  EXPECT_TRUE(colonneTVA());
  f->Saisie().AnnulerSaisieEcriture();
  f->EditJournal->setFocus();
  f->EditJournal->setText("BQ");
  ASSERT_TRUE(f->Saisie().ValiderJournalSaisi());
  EXPECT_FALSE(f->EditTVACode->isVisibleTo(f.get()));
  EXPECT_FALSE(colonneTVA());
}

// Coming back into the journal choice before any line gives the entry up: the line fields are disabled until the
// journal and period are validated again.
TEST_F(SaisieEcrQt, RetourAuChoixDuJournalAbandonneLEcritureSansLigne) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  ASSERT_TRUE(f->PanelSaisirEcr->isEnabled());
  ASSERT_EQ(Focus(), f->EditNbJour);
  QTest::mouseClick(f->ComboBoxMois->lineEdit(), Qt::LeftButton);
  ASSERT_TRUE(f->ComboBoxMois->hasFocus());
  EXPECT_EQ(f->Saisie().NumEcr(), -2);
  EXPECT_FALSE(f->PanelSaisirEcr->isEnabled());
  f->ComboBoxAnnee->setFocus();
  Entree(f->ComboBoxAnnee);
  EXPECT_EQ(f->Saisie().NumEcr(), -1);
  EXPECT_TRUE(f->PanelSaisirEcr->isEnabled());
  EXPECT_EQ(Focus(), f->EditNbJour);
}

// The month left for the year, journal and year already valid: the list follows the period at once.
TEST_F(SaisieEcrQt, MoisQuittePourLAnneeRechargeLaListe) {
  auto f = Ouvrir();
  Taper(f->EditJournal, "HA");
  Entree(f->EditJournal);
  ASSERT_EQ(Focus(), f->ComboBoxMois);
  f->ComboBoxAnnee->setEditText("2024");
  f->ComboBoxMois->lineEdit()->selectAll();
  Taper(f->ComboBoxMois, "03");
  ASSERT_TRUE(f->ComboBoxAnnee->hasFocus());
  EXPECT_TRUE(f->Saisie().QueryLIGNE_ECRITURE().Active());
  EXPECT_EQ(f->Saisie().Mois(), 3);
}

// An account label of 31 characters or more makes the current account's label, balance and group taller.
TEST_F(SaisieEcrQt, LibelleLongDuCompteEnCoursAgranditLeGroupe) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"606100\", "
      "\"Fournitures non stockables énergie\", \"G\", \"N\", FALSE)");
  KELBdd::RafraichirTables({Compta().TableCOMPTE()});
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "05");
  const auto hauteurs = [&f] {
    return std::vector<int>{f->StaticTextCptLib->minimumHeight(), f->StaticTextSoldeCompte->minimumHeight(),
                            f->GroupBoxCpt->minimumHeight()};
  };
  Ligne(*f, "606100", "10", "");
  EXPECT_EQ(hauteurs(), (std::vector<int>{30, 30, 52}));
  Ligne(*f, "607000", "10", "");
  EXPECT_EQ(hauteurs(), (std::vector<int>{19, 19, 41}));
  f->Saisie().AnnulerSaisieEcriture();
}

// Every close query forgets what the recognition retained, even when the collaborator stays in the form.
TEST_F(SaisieEcrQt, DemandeDeFermetureOublieLaReconnaissance) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "05");
  Ligne(*f, "607000", "10", "");
  f->AfficherReconnaissance(true, "Date non reconnue");
  ASSERT_TRUE(f->LabelRoxaErr->isVisibleTo(f.get()));
  Reponses->Reponses = {mrNo};
  EXPECT_FALSE(f->Saisie().FermetureDemandee());
  EXPECT_FALSE(f->LabelRoxaErr->isVisibleTo(f.get()));
  EXPECT_FALSE(f->LabelRoxaMtAjuste->isVisibleTo(f.get()));
  f->Saisie().AnnulerSaisieEcriture();
}

// Opened beside the revision window, a line whose warning is answered No closes the form; without that window the
// form stays.
TEST_F(SaisieEcrQt, AvertissementRefuseFermeLaSaisieOuverteDepuisLaRevision) {
  int32_t ecr = 0;
  {
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    Taper(f->EditNbJour, "05");
    Ligne(*f, "607000", "80", "");
    Ligne(*f, "F001", "", "80");
    QTest::mouseClick(f->BitBtnValider, Qt::LeftButton);
    ecr = f->Saisie().DerEcrCodeValide();
    f->close();
  }
  ASSERT_GT(ecr, 0);
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AA\" WHERE ECR_CODE = %d AND CPT_CODE = \"F001\"", ecr));
  KELBdd::RafraichirTables({Compta().TableLIGNE_ECRITURE()});
  for (const bool revision : {false, true}) {
    QWidget balance;
    balance.setObjectName("FormBalance");
    if (revision) balance.show();
    TFormSaisieEcr f;
    Fenetre = &f;
    f.PreparerOuverture(ecr, -1);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    Reponses->Reponses = {mrNo};
    f.StringGridLgnEcr->setFocus();
    f.StringGridLgnEcr->setCurrentCell(1, 0);
    QTest::keyClick(f.StringGridLgnEcr, Qt::Key_Return);
    EXPECT_EQ(f.Saisie().NumLgnCourant(), -1);
    if (revision) {
      EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, 5000));
    } else {
      QCoreApplication::processEvents();
      EXPECT_TRUE(f.isVisible());
      EXPECT_TRUE(f.Saisie().FermetureDemandee());
      f.Saisie().Fermer();
    }
  }
  // Closed, the stored entry is still whole.
  EXPECT_EQ(Champ(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", ecr)), "2");
}

// Beside the basket, leaving a stored entry under correction posts it: the question that gives a new entry up would
// delete the stored one.
TEST_F(LiensGEDSaisieQt, QuitterUneCorrectionDeLaPaniereGardeLEcriture) {
  auto f = Ouvrir();
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  f->CheckBoxArchiverGed->setChecked(false);
  const std::vector<int32_t> codes = TroisAchatsStockes(*f);
  f->Saisie().PositionnerSurEcriture(codes[1]);
  f->Saisie().LstEcrCodeSelect = {codes[1]};
  ASSERT_TRUE(f->Saisie().CorrigerEcritureListe());
  ASSERT_EQ(f->Saisie().NumEcr(), codes[1]);
  Reponses->Messages.clear();
  Reponses->Reponses = {mrYes};
  EXPECT_TRUE(f->Saisie().FermetureDemandee());
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_EQ(Lignes(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", codes[1])),
            std::vector<std::string>{"2"});
  EXPECT_EQ(Lignes("SELECT COUNT(*) FROM ECRITURE"), std::vector<std::string>{"3"});
}

// A line deleted takes its assistant's offer with it.
TEST_F(OffresDAZQt, LigneSupprimeeRetireSonOffre) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "OD", "03", "2024");
  Jour(*f, "12");
  Entree(f->EditPiece);
  Ligne(*f, "218300", "10", "");
  Ligne(*f, "471000", "10", "");
  ASSERT_TRUE(Item(*f, oriImmobilisations)->isVisible());
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(0, 0);
  QTest::keyClick(f->StringGridLgnEcr, Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(f->Saisie().GenererEcriture().GetNbLignes(), 1);
  EXPECT_FALSE(Item(*f, oriImmobilisations)->isVisible());
  f->Saisie().AnnulerSaisieEcriture();
}

// Opened on a line of a stored entry (as from a ledger), the form shows with that line taken back for modification;
// opened on the entry alone, the line grid has the focus.
TEST_F(SaisieEcrQt, OuvertureSurUneLigneLaReprendEnModification) {
  int32_t ecr = 0;
  {
    auto f = Ouvrir();
    ChoisirJournal(*f, "HA", "03", "2024");
    Taper(f->EditNbJour, "05");
    Ligne(*f, "607000", "80", "");
    Ligne(*f, "F001", "", "80");
    QTest::mouseClick(f->BitBtnValider, Qt::LeftButton);
    ecr = f->Saisie().DerEcrCodeValide();
    f->close();
  }
  ASSERT_GT(ecr, 0);
  const int32_t le = std::stoi(Champ(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = "
                                            "\"F001\"",
                                            ecr)));
  for (const int32_t ligne : {le, -1}) {
    TFormSaisieEcr f;
    Fenetre = &f;
    f.PreparerOuverture(ecr, ligne);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    if (ligne > 0) {
      EXPECT_EQ(f.Saisie().NumLgnCourant(), 1);
      EXPECT_EQ(f.EditCompte->text().toStdString(), "F001");
      EXPECT_EQ(Focus(), f.EditCompte);
    } else {
      EXPECT_EQ(f.Saisie().NumLgnCourant(), -1);
      EXPECT_EQ(Focus(), f.StringGridLgnEcr);
    }
    EXPECT_TRUE(f.Saisie().FermetureDemandee() || ligne > 0);
    f.Saisie().Fermer();
    f.hide();
  }
  EXPECT_EQ(Champ(Format("SELECT COUNT(*) FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", ecr)), "2");
}

// The basket's layout: the entry's balance titled "Solde" and no treasury panel, both back outside the mode, the
// missing third party's notice cleared.
TEST_F(LiensGEDSaisieQt, DispositionDuModePaniere) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"531000\", \"Caisse\", \"G\", \"N\", "
      "FALSE)");
  Journal("CA", "Caisse", 3, "P", "C0");
  Sql("UPDATE JOURNAL SET JNL_CF0 = \"531000\" WHERE JNL_CODE = \"CA\"");
  KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
  auto f = Ouvrir();
  EXPECT_EQ(f->LabelSoldeEcr->text().toStdString(), "Solde écriture");
  VisuPaniereVide(*f);
  f->XPSpeedButtonPaniere->click();
  ASSERT_TRUE(f->ModePaniere());
  EXPECT_EQ(f->LabelSoldeEcr->text().toStdString(), "Solde");
  ChoisirJournal(*f, "CA", "03", "2024");
  EXPECT_FALSE(f->PanelTresorerie->isVisibleTo(f.get()));
  f->AfficherCompteCourant("Compte Tiers non trouvé !", 0);
  f->XPSpeedButtonPaniere->click();
  ASSERT_FALSE(f->ModePaniere());
  EXPECT_EQ(f->LabelSoldeEcr->text().toStdString(), "Solde écriture");
  EXPECT_TRUE(f->PanelTresorerie->isVisibleTo(f.get()));
  EXPECT_EQ(f->StaticTextCptLib->text().toStdString(), "");
  f->Saisie().AnnulerSaisieEcriture();
}

// A line taken back enables its payment letter and VAT code as its own account wants, whatever the account typed
// before.
TEST_F(SaisieEcrQt, LigneRepriseActiveSesZonesSelonSonCompte) {
  auto f = Ouvrir();
  ChoisirJournal(*f, "HA", "03", "2024");
  Taper(f->EditNbJour, "05");
  Ligne(*f, "F001", "", "80");
  Ligne(*f, "607000", "80", "");
  f->EditCompte->setFocus();
  f->EditCompte->selectAll();
  Taper(f->EditCompte, "607000");
  Entree(f->EditCompte);
  ASSERT_FALSE(f->EditListeRegl->isEnabled());
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(0, 0);
  Entree(f->StringGridLgnEcr);
  ASSERT_EQ(f->Saisie().NumLgnCourant(), 0);
  EXPECT_TRUE(f->EditListeRegl->isEnabled());
  EXPECT_EQ(f->EditListeRegl->text().toStdString(), "R");
  EXPECT_FALSE(f->EditTVACode->isEnabled());
  f->StringGridLgnEcr->setFocus();
  f->StringGridLgnEcr->setCurrentCell(1, 0);
  Entree(f->StringGridLgnEcr);
  ASSERT_EQ(f->Saisie().NumLgnCourant(), 1);
  EXPECT_FALSE(f->EditListeRegl->isEnabled());
  EXPECT_EQ(f->EditListeRegl->text().toStdString(), "");
  EXPECT_TRUE(f->EditTVACode->isEnabled());
  // Stored again, the next line's payment field is free with its "R".
  f->EditMonnaieDeb->setFocus();
  Entree(f->EditMonnaieDeb);
  ASSERT_EQ(f->Saisie().NumLgnCourant(), -1);
  EXPECT_TRUE(f->EditListeRegl->isEnabled());
  EXPECT_EQ(f->EditListeRegl->text().toStdString(), "R");
  f->Saisie().AnnulerSaisieEcriture();
}

// The lines' invoice column shows only for a journal numbering its invoices (the dossier's numbering on).
TEST_F(SaisieEcrQt, ColonneFactureSelonLeJournal) {
  Parametre("PAR_NUM_FACT", std::string("O"));
  Journal("VF", "Ventes", 2, "P", "V0");
  Sql("UPDATE JOURNAL SET JNL_NUM_FACT = \"D\" WHERE JNL_CODE = \"VF\"");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  for (const auto& [journal, cachee] : std::vector<std::pair<const char*, bool>>{{"VF", false}, {"HA", true}}) {
    auto f = Ouvrir();
    ChoisirJournal(*f, journal, "03", "2024");
    EXPECT_EQ(f->PanelNumFacture->isVisibleTo(f.get()), !cachee) << journal;
    EXPECT_EQ(f->StringGridLgnEcr->isColumnHidden(2), cachee) << journal;
    f->Saisie().AnnulerSaisieEcriture();
  }
  Parametre("PAR_NUM_FACT", std::string("N"));
}

// An unknown journal left in the field when the form closes shows nothing: the form goes.
TEST_F(SaisieEcrQt, JournalInconnuALaFermetureSansMessage) {
  auto f = Ouvrir();
  Taper(f->EditJournal, "ZZ");
  Reponses->Messages.clear();
  f->close();
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
}

}  // namespace
}  // namespace kel
