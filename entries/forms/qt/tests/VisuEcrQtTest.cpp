// The stored-entry viewer offscreen on a real dossier (Jet files): the lines shown and their order, the position
// asked, management mode by the caller's wish, the right and the dossier's lock, the correction in the entry form of
// the dossier's mode, the deletion and its questions, Ctrl+C, the search, and the one-window rule.
#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/U_AjoutDocumentGED.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "entries/engine/GenererEcriture.h"
#include "entries/forms/VisuEcr.h"
#include "entries/forms/qt/F_SaisieEcr.h"
#include "entries/forms/qt/F_GestionBordereau.h"
#include "entries/forms/qt/F_VisuEcr.h"
#include "foundation/Format.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "ui/KELModal.h"
#include "ui/PressePapier.h"
#include "ui/qt/ControlesDonnees.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/TKELCreerFiches.h"
#include "ui/qt/tests/OutilsEditionsQt.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

class VisuEcrQt : public TDossierOuvertTest {
protected:
  VisuEcrQt() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Reponses);
    InstallerExecuteurModalQt();
    for (const auto& [code, categ] : std::vector<std::pair<const char*, const char*>>{
             {"607000", "G"}, {"445660", "G"}, {"F001", "F"}, {"512000", "G"}, {"411000", "G"}})
      Sql(Format("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"%s\", \"Compte %s\", "
                 "\"%s\", \"N\", FALSE)",
                 code, code, categ));
    for (const auto& [code, nature, type] :
         std::vector<std::tuple<const char*, int, const char*>>{{"HA", 1, "P"}, {"BQ", 4, "B"}})
      Sql(Format("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA) VALUES (\"%s\", "
                 "\"Journal %s\", %d, \"%s\", \"N\")",
                 code, code, nature, type));
    KELBdd::RafraichirTables({Compta().TableCOMPTE(), Compta().TableJOURNAL()});
    Droit("CCOR", true);
  }
  ~VisuEcrQt() override {
    DefinirCorrectionSaisieGrille(nullptr);
    test::RetirerFenetresQt();
    KELModal::ViderReponses();
  }
  static void Droit(const std::string& Code, bool Donne) {
    Sql("DELETE FROM FONCTION WHERE FONC_CODE = '" + Code + "'", "DB_C_COMMUN");
    if (Donne) Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('" + Code + "')", "DB_C_COMMUN");
    ChargerSecuritesEnMemoire();
  }
  // An entry of March 2024 posted by the engine: its lines (day, account, debit, credit) in this order.
  static int32_t Ecriture(const char* Journal, const std::vector<std::tuple<int, const char*, double, double>>& Lignes) {
    TGenererEcriture g;
    EXPECT_EQ(g.InitEcriture(2024, 3, 'E', Journal, false, "", "", TStatutEcriture::tseImport, 0, 0), eeOk);
    for (const auto& [jour, compte, debit, credit] : Lignes)
      EXPECT_EQ(g._AjouterLigne(jour, "P1", "", std::string("Ligne ") + compte, Currency::DepuisDouble(debit),
                                Currency::DepuisDouble(credit), compte, "", 1.0, 0, 'R', Currency(), "", "", "", false,
                                Currency(), "", ""),
                eeOk);
    const int32_t code = g.GetEcriture().ECR_CODE;
    EXPECT_EQ(g.Valider(true), eeOk);
    return code;
  }
  // The dossier's entry mode: "S" standard, "G" grid.
  static void ModeSaisie(const char* Mode) {
    if (Lignes("SELECT PAR_CODE FROM PARAMETRE").empty()) Sql("INSERT INTO PARAMETRE (PAR_RAZ_LIB) VALUES (NULL)");
    Sql(Format("UPDATE PARAMETRE SET PAR_SAISIE = \"%s\"", Mode));
  }
  static int32_t Achat() { return Ecriture("HA", {{5, "607000", 100, 0}, {5, "445660", 20, 0}, {5, "F001", 0, 120}}); }
  // The viewer shown modeless on the entry, in management mode or not.
  static std::unique_ptr<TFormVisuEcr> Voir(int32_t EcrCode, bool Gestion, int32_t LeCode = 0,
                                            const std::string& Compte = "") {
    auto f = std::make_unique<TFormVisuEcr>();
    f->SetGestion(Gestion);
    f->SetAfficherEnFenetreLibre(true);
    f->AfficherEcriture(EcrCode, LeCode, Compte);
    return f;
  }
  // Column Colonne of each row, as shown.
  static std::vector<std::string> Colonne(TFormVisuEcr& f, int Colonne) {
    std::vector<std::string> v;
    QAbstractItemModel* m = f.DBGridLIGNE_ECRITURE->model();
    for (int r = 0; r < m->rowCount(); ++r) v.push_back(m->index(r, Colonne).data().toString().toStdString());
    return v;
  }
  static std::string Courant(TFormVisuEcr& f, const char* Champ) {
    return f.QueryLIGNE_ECRITURE.IsEmpty() ? std::string() : f.QueryLIGNE_ECRITURE.FieldByName(Champ).AsString();
  }
  std::shared_ptr<test::TOperateurReponses> Reponses = std::make_shared<test::TOperateurReponses>(mrYes);
};

// Where documents may be filed the "G." column marks the lines whose entry or line is linked to a stored document
// (not in a modeless window's panel); in management a document linked from the window goes to the entry on a piece
// journal, the removal of the link, confirmed, clears it. Without the store the column is hidden.
TEST_F(VisuEcrQt, DocumentsDeLEcriture) {
  const int32_t piece = Ecriture("HA", {{5, "607000", 10, 0}, {5, "F001", 0, 10}});
  Sql(Format("UPDATE ECRITURE SET ECR_GED = \"GED;5\" WHERE ECR_CODE = %d", piece));
  {
    auto f = Voir(piece, false);
    EXPECT_TRUE(f->DBGridLIGNE_ECRITURE->isColumnHidden(TFormVisuEcr::ColonneGED));
  }
  TServicesDocumentsGED services;
  services.Autorisee = [] { return true; };
  DefinirServicesDocumentsGED(services);
  struct TRetirer {
    ~TRetirer() { DefinirServicesDocumentsGED({}); }
  } retirer;
  auto f = Voir(piece, true);
  EXPECT_FALSE(f->DBGridLIGNE_ECRITURE->isColumnHidden(TFormVisuEcr::ColonneGED));
  EXPECT_EQ(f->DBGridLIGNE_ECRITURE->model()->headerData(TFormVisuEcr::ColonneGED, Qt::Horizontal).toString().toStdString(),
            "G.");
  const std::vector<std::string> marques = Colonne(*f, TFormVisuEcr::ColonneGED);
  ASSERT_EQ(marques.size(), 2u);
  EXPECT_FALSE(marques[0].empty());
  EXPECT_EQ(marques[0], marques[1]);
  EXPECT_EQ(Colonne(*f, TFormVisuEcr::ColonneGED + 1), (std::vector<std::string>{"", ""}));  // "Ext."
  EXPECT_FALSE(f->PanelGED->isVisibleTo(f.get()));
  // A link stored is a change the caller must reload for; the lines are read again from the first.
  f->QueryLIGNE_ECRITURE.Last();
  EXPECT_FALSE(f->ModificationPossible());
  f->BoutonGED->SurApresLierDoc(9);
  EXPECT_EQ(Lignes(Format("SELECT ECR_GED FROM ECRITURE WHERE ECR_CODE = %d", piece)), std::vector<std::string>{"GED;9"});
  EXPECT_TRUE(f->ModificationPossible());
  EXPECT_EQ(Courant(*f, "CPT_CODE"), "607000");
  // The line menu offers the document commands; removing the link from it asks first.
  f->PreparerMenuGEDLigne();
  for (QAction* a : {f->MenuItemOuvrirDocument, f->MenuItemLierDocument, f->MenuItemSupprimerLienDocument,
                     f->MenuItemSupprimerDocument, f->MenuItemCollerDocument})
    EXPECT_TRUE(a->isVisible()) << a->text().toStdString();
  Reponses->Reponses = {mrNo};
  Reponses->Messages.clear();
  f->MenuItemSupprimerLienDocument->trigger();
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back().rfind("Etes-vous sûr de vouloir supprimer le lien entre l'écriture et le document ?", 0),
            0u);
  EXPECT_EQ(Lignes(Format("SELECT ECR_GED FROM ECRITURE WHERE ECR_CODE = %d", piece)), std::vector<std::string>{"GED;9"});
  int32_t daa = 9;
  Reponses->Reponses = {mrYes};
  f->BoutonGED->SurSupprimerLien(nullptr, daa);
  EXPECT_EQ(daa, -1);
  EXPECT_EQ(Lignes(Format("SELECT ECR_GED FROM ECRITURE WHERE ECR_CODE = %d", piece)), std::vector<std::string>{""});
  EXPECT_EQ(Colonne(*f, TFormVisuEcr::ColonneGED), (std::vector<std::string>{"", ""}));
  // The removal alone, in a new display, tells the caller too.
  Sql(Format("UPDATE ECRITURE SET ECR_GED = \"GED;5\" WHERE ECR_CODE = %d", piece));
  auto g = Voir(piece, true);
  daa = 5;
  g->BoutonGED->SurSupprimerLien(nullptr, daa);
  EXPECT_TRUE(g->ModificationPossible());
}

// A piece journal sorts its lines by day, a slip journal keeps their order; the caption names the journal; a line
// code wins over an account, an account finds its first line; lettering of the next exercise ends with "*"; a day
// that does not exist shows an empty date; a code of 0 shows nothing and says nothing.
TEST_F(VisuEcrQt, LignesOrdreEtPosition) {
  const int32_t piece = Ecriture("HA", {{5, "607000", 10, 0}, {5, "F001", 0, 10}});
  const int32_t bordereau = Ecriture("BQ", {{5, "512000", 10, 0}, {5, "411000", 0, 5}, {5, "411000", 0, 5}});
  // The first line of each entry moved after the others in days.
  Sql("UPDATE LIGNE_ECRITURE SET LE_JOUR = 20 WHERE LE_ORDRE = 0");
  {
    auto f = Voir(piece, false);
    EXPECT_EQ(Colonne(*f, 3), (std::vector<std::string>{"F001", "607000"}));
    EXPECT_EQ(f->windowTitle().toStdString(), "Visualisation des écritures - HA");
    EXPECT_EQ(f->Journal(), "HA");
    EXPECT_EQ(f->NumEcr(), piece);
  }
  const std::vector<std::string> codes =
      Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d ORDER BY LE_ORDRE", bordereau));
  ASSERT_EQ(codes.size(), 3u);
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AB\", LE_LETP1 = TRUE WHERE LE_CODE = %s", codes[2].c_str()));
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_JOUR = 32 WHERE LE_CODE = %s", codes[0].c_str()));
  struct TCas {
    int32_t LeCode;
    const char* Compte;
    std::string Attendu;
  };
  for (const TCas& c : {TCas{std::stoi(codes[2]), "512000", codes[2]}, TCas{0, "411000", codes[1]},
                        TCas{0, "", codes[0]}}) {
    auto f = Voir(bordereau, false, c.LeCode, c.Compte);
    EXPECT_EQ(Colonne(*f, 3), (std::vector<std::string>{"512000", "411000", "411000"}));
    EXPECT_EQ(std::to_string(f->LeCode()), c.Attendu) << c.Compte;
    EXPECT_EQ(Courant(*f, "LE_CODE"), c.Attendu);
    EXPECT_EQ(Colonne(*f, 6)[2], "AB*");
    EXPECT_EQ(Colonne(*f, 0)[0], "");
    EXPECT_EQ(Colonne(*f, 0)[1], "05/03/2024");
  }
  auto f = Voir(0, true);
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(Reponses->Messages.empty()) << Reponses->Messages.front();
  EXPECT_THROW(Voir(999999, false), EGestion);
  EXPECT_THROW(f->AfficherMultiEcriture(TListeEntier()), EGestion);
}

// The lines of several entries, each in the order of the first one's journal, in one modal display.
TEST_F(VisuEcrQt, PlusieursEcritures) {
  const int32_t a = Ecriture("HA", {{9, "607000", 10, 0}, {9, "F001", 0, 10}});
  const int32_t b = Ecriture("HA", {{3, "607000", 7, 0}, {3, "F001", 0, 7}});
  const int32_t c = Achat();
  TListeEntier liste;
  for (const int32_t code : {a, b}) liste.Ajouter(code);
  TFormVisuEcr f;
  std::vector<std::string> comptes;
  QTimer::singleShot(0, &f, [&] {
    comptes = Colonne(f, 3);
    f.close();
  });
  f.AfficherMultiEcriture(liste);
  EXPECT_EQ(comptes, (std::vector<std::string>{"607000", "F001", "607000", "F001"}));
  EXPECT_EQ(Colonne(f, 5), std::vector<std::string>{}) << "lignes vidées à la fermeture";
  EXPECT_EQ(f.NumEcr(), b) << "le 3 avant le 9";
  (void)c;
}

// A black line runs along the top of each entry's first line; the selected row is framed in white.
TEST_F(VisuEcrQt, TraitEntreEcrituresEtCadreDeLaSelection) {
  TListeEntier liste;
  for (const int32_t code : {Ecriture("HA", {{3, "607000", 7, 0}, {3, "F001", 0, 7}}),
                             Ecriture("HA", {{9, "607000", 10, 0}, {9, "F001", 0, 10}})})
    liste.Ajouter(code);
  TFormVisuEcr f;
  QImage image;
  std::vector<QRect> cellules;
  QTimer::singleShot(0, &f, [&] {
    for (int r = 0; r < 4; ++r)
      cellules.push_back(f.DBGridLIGNE_ECRITURE->visualRect(f.DBGridLIGNE_ECRITURE->model()->index(r, 5)));
    image = f.DBGridLIGNE_ECRITURE->viewport()->grab().toImage();
    f.close();
  });
  f.AfficherMultiEcriture(liste);
  ASSERT_EQ(cellules.size(), 4u);
  const auto pixel = [&](int Ligne, bool Haut) {
    const QRect& r = cellules[Ligne];
    return image.pixelColor(r.center().x() * image.width() / f.DBGridLIGNE_ECRITURE->viewport()->width(),
                            (Haut ? r.top() : r.bottom()) * image.height() / f.DBGridLIGNE_ECRITURE->viewport()->height());
  };
  EXPECT_EQ(pixel(2, true), QColor(Qt::black)) << "première ligne de la seconde écriture";
  EXPECT_NE(pixel(3, true), QColor(Qt::black));
  EXPECT_EQ(pixel(0, false), QColor(Qt::white)) << "bas de la ligne sélectionnée";
  EXPECT_NE(pixel(1, false), QColor(Qt::white)) << "ligne de la même écriture, non sélectionnée";
}

// Management mode is given only when asked, with the right "CCOR", on a dossier without partial lock: without it no
// panel, no pop-up and a double click does nothing; Ctrl+C copies the entry in every mode.
TEST_F(VisuEcrQt, GestionSelonDroitEtCopie) {
  const int32_t code = Achat();
  struct TCas {
    bool Demandee, Droit, Attendue;
  };
  for (const TCas c : {TCas{true, true, true}, TCas{true, false, false}, TCas{false, true, false}}) {
    SCOPED_TRACE(Format("demandée %d, CCOR %d", c.Demandee ? 1 : 0, c.Droit ? 1 : 0));
    Droit("CCOR", c.Droit);
    auto f = Voir(code, c.Demandee);
    EXPECT_EQ(f->Gestion(), c.Attendue);
    EXPECT_EQ(f->PanelGestion->isVisible(), c.Attendue);
    EXPECT_EQ(f->DBGridLIGNE_ECRITURE->contextMenuPolicy() == Qt::CustomContextMenu, c.Attendue);
    const TMenus tous{lmOuvrirDoc, lmLierDoc, lmSupprimerLien, lmSupprimerDoc, lmCollerDoc}, ouvrir{lmOuvrirDoc};
    EXPECT_EQ(f->BoutonGED->Menus, c.Attendue ? tous : ouvrir);
    int appels = 0;
    DefinirCorrectionSaisieGrille([&appels](int32_t, int32_t, bool) { return ++appels > 0; });
    const QPoint p = f->DBGridLIGNE_ECRITURE->visualRect(f->DBGridLIGNE_ECRITURE->model()->index(0, 3)).center();
    QTest::mouseClick(f->DBGridLIGNE_ECRITURE->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(f->DBGridLIGNE_ECRITURE->viewport(), Qt::LeftButton, {}, p);
    EXPECT_EQ(appels, c.Attendue ? 1 : 0) << (Reponses->Messages.empty() ? "" : Reponses->Messages.back());
    KELPressePapier::DefinirTexte("avant");
    f->DBGridLIGNE_ECRITURE->setFocus();
    QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(KELPressePapier::Texte().rfind("05/03/2024\t", 0), 0u) << KELPressePapier::Texte();
  }
  // The program's one window, made once by the registry: a second display while it is open is refused.
  TFormVisuEcr& visu = FormVisuEcr();
  EXPECT_EQ(&FormVisuEcr(), &visu);
  visu.SetAfficherEnFenetreLibre(true);
  visu.AfficherEcriture(code);
  ASSERT_TRUE(visu.isVisible());
  Reponses->Messages.clear();
  FormVisuEcr().AfficherEcriture(code);
  EXPECT_EQ(Reponses->Messages, std::vector<std::string>{
                                    "Une fenêtre de visualisation d'écriture est déjà ouverte, impossible d'en ouvrir "
                                    "une autre !"});
  LibererCreerFiches();
}

// "Bd. remise de chq." only on a treasury entry and with a generator installed; refused while the slip
// management window shows; otherwise the generator gets the entry.
TEST_F(VisuEcrQt, BordereauDeRemise) {
  Sql("INSERT INTO JOURNAL (JNL_CODE, JNL_LIB, JNL_NATURE, JNL_TYPE, JNL_GESTION_TVA) VALUES (\"TR\", \"Tresorerie\", 3, \"B\", \"N\")");
  KELBdd::RafraichirTables({Compta().TableJOURNAL()});
  const int32_t achat = Achat(), remise = Ecriture("TR", {{5, "512000", 100, 0}, {5, "411000", 0, 100}});
  std::vector<int32_t> generees;
  for (const auto& [ecr, installe, actif] : std::vector<std::tuple<int32_t, bool, bool>>{{achat, true, false}, {remise, false, false}, {remise, true, true}}) {
    DefinirBordereauRemiseChequeSaisie(installe ? std::function<void(int32_t)>([&generees](int32_t e) { generees.push_back(e); }) : nullptr);
    auto f = Voir(ecr, true);
    EXPECT_EQ(f->BitBtnBdxRemiseCheque->isEnabled(), actif) << ecr << installe;
    // Its help marker beside it says where the paying banks come from.
    EXPECT_TRUE(f->ContexteBdRemiseChq->isVisibleTo(f.get()));
    EXPECT_EQ(f->ContexteBdRemiseChq->toolTip().toStdString().rfind(
                  "Ce bouton permet de générer une remise de chèques à partir d'une écriture.\r\nLe logiciel recherche", 0),
              0u);
    if (!actif) continue;
    {
      TFormGestionBordereau g;
      g.show();
      QTest::mouseClick(f->BitBtnBdxRemiseCheque, Qt::LeftButton);
      EXPECT_EQ(Reponses->Messages.back(), "Une fenêtre de remise de chèque est déjà ouverte, impossible d'en ouvrir une autre !");
      EXPECT_TRUE(generees.empty());
    }
    QTest::mouseClick(f->BitBtnBdxRemiseCheque, Qt::LeftButton);
    EXPECT_EQ(generees, std::vector<int32_t>{remise});
  }
  DefinirBordereauRemiseChequeSaisie(nullptr);
}

// The correction opens the form of the dossier's entry mode on the entry and line under the cursor, refuses while
// another entry form is open, and leaves ModificationPossible set.
TEST_F(VisuEcrQt, CorrectionDansLaSaisieDuDossier) {
  const int32_t code = Achat();
  const std::string ligne = Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d AND CPT_CODE = "
                                          "\"F001\"",
                                          code))
                                .front();
  std::vector<std::tuple<int32_t, int32_t, bool>> grille;
  DefinirCorrectionSaisieGrille([&grille](int32_t E, int32_t L, bool Let) {
    grille.emplace_back(E, L, Let);
    return true;
  });
  ModeSaisie("G");
  {
    auto f = Voir(code, true, 0, "F001");
    EXPECT_FALSE(f->ModificationPossible());
    f->SetAutoriserLettrage(false);
    QTest::mouseClick(f->BitBtnModifier, Qt::LeftButton);
    ASSERT_EQ(grille.size(), 1u);
    EXPECT_EQ(grille[0], std::make_tuple(code, std::stoi(ligne), false));
    EXPECT_TRUE(f->ModificationPossible());
    EXPECT_EQ(Courant(*f, "ECR_CODE"), std::to_string(code));
    // Enter in the grid: the default button, the correction.
    ASSERT_TRUE(test::DonnerFocus(f->DBGridLIGNE_ECRITURE));
    QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_Return);
    EXPECT_EQ(grille.size(), 2u);
  }
  // In standard mode the entry form comes up on that entry, with its lettering only where the caller allows it;
  // the lettering is back for the other forms afterwards.
  ModeSaisie("S");
  DefinirLettrageSaisie([](const std::string&, int32_t, IGenererEcriture*) {});
  struct TRetirer {
    ~TRetirer() { DefinirLettrageSaisie(nullptr); }
  } retirer;
  auto f = Voir(code, true, 0, "F001");
  for (const bool lettrage : {false, true}) {
    SCOPED_TRACE(lettrage ? "lettrage permis" : "lettrage refusé");
    f->SetAutoriserLettrage(lettrage);
    int32_t ouverte = -2;
    bool bouton = !lettrage;
    QTimer::singleShot(0, f.get(), [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TFormSaisieEcr*>(w); s != nullptr && s->isVisible()) {
          ouverte = s->Saisie().NumEcr();
          bouton = s->BitBtnLettrage->isVisibleTo(s);
          s->done(QDialog::Rejected);
        }
    });
    f->Corriger();
    EXPECT_EQ(ouverte, code);
    EXPECT_EQ(bouton, lettrage);
    EXPECT_TRUE(LettrageSaisieInstalle());
  }
  EXPECT_EQ(grille.size(), 2u);
  // Another entry form open: refused.
  TFormSaisieEcr autre;
  autre.show();
  Reponses->Messages.clear();
  f->Corriger();
  ASSERT_FALSE(Reponses->Messages.empty());
  EXPECT_EQ(Reponses->Messages.back(),
            "Une fenêtre de saisie d'écriture est déjà ouverte, impossible d'en ouvrir une autre !");
}

// The deletion asks twice, then about a lettered or reconciled line, and its No keeps the entry; a Yes to all
// removes it through the engine and, the last entry gone, closes the window with ModificationPossible set.
TEST_F(VisuEcrQt, SuppressionEtSesQuestions) {
  const int32_t code = Achat();
  Sql(Format("UPDATE LIGNE_ECRITURE SET LE_LET = \"AA\", LE_LET_PARTIEL = TRUE WHERE ECR_CODE = %d AND CPT_CODE = "
             "\"F001\"",
             code));
  auto f = Voir(code, true, 0, "F001");
  struct TCas {
    std::deque<int> Reponses;
    size_t Questions;
  };
  for (const TCas& c : {TCas{{mrNo}, 1}, TCas{{mrYes, mrCancel}, 2}, TCas{{mrYes, mrOk, mrCancel}, 3}}) {
    Reponses->Messages.clear();
    Reponses->Reponses = c.Reponses;
    QTest::mouseClick(f->BitBtnSupprimer, Qt::LeftButton);
    EXPECT_EQ(Reponses->Messages.size(), c.Questions);
    EXPECT_EQ(Lignes(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", code)).size(), 1u);
    EXPECT_TRUE(f->isVisible());
  }
  EXPECT_EQ(Reponses->Messages.back(), "ATTENTION : Cette ligne est lettrée partiellement ! Voulez vous continuer ?");
  Reponses->Reponses = {mrYes, mrOk, mrOk};
  QTest::mouseClick(f->BitBtnSupprimer, Qt::LeftButton);
  EXPECT_TRUE(Lignes(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", code)).empty());
  EXPECT_TRUE(Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)).empty());
  EXPECT_FALSE(f->isVisible());
  EXPECT_TRUE(f->ModificationPossible());
}

// What the deletion could not do is told once and keeps the window on the entry: lines the engine could not delete
// get the disk message; a reversal the user declines gets nothing more.
TEST_F(VisuEcrQt, SuppressionEchoueeOuExtourne) {
  struct TCas {
    const char* Quoi;
    const char* Preparer;
    std::deque<int> Reponses;
    std::vector<std::string> Messages;
  };
  const std::string confirmer[] = {"Etes-vous sûr de vouloir supprimer cette écriture ?",
                                   "ATTENTION ! Cette opération va supprimer le bordereau ou la pièce !"};
  const TCas cas[] = {
      // The supplier left the chart: the balance of the line cannot be taken back, so no line goes.
      {"ligne sur un compte absent du plan", "DELETE * FROM COMPTE WHERE CPT_CODE = \"F001\"", {mrYes, mrOk, mrOk},
       {confirmer[0], confirmer[1], "Erreur lors de l'écriture sur disque !"}},
      {"extourne refusée", "UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 4, 2)", {mrYes, mrOk, mrNo},
       {confirmer[0], confirmer[1], "Cette écriture a été validée, souhaitez-vous l'extourner ?"}},
      // The reversal debits the supplier in a purchase journal: the entry check asks about it.
      {"extourne faite", "UPDATE ECRITURE SET ECR_DATE_VAL = DATESERIAL(2024, 4, 2)", {mrYes, mrOk, mrYes, mrYes},
       {confirmer[0], confirmer[1], "Cette écriture a été validée, souhaitez-vous l'extourner ?",
        "Journal d'achat avec crédit du compte fournisseur à 0 ! Etes-vous sûr ?"}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    const int32_t code = Achat();
    Sql(c.Preparer);
    auto f = Voir(code, true);
    Reponses->Messages.clear();
    Reponses->Reponses = c.Reponses;
    QTest::mouseClick(f->BitBtnSupprimer, Qt::LeftButton);
    if (Lignes("SELECT CPT_CODE FROM COMPTE WHERE CPT_CODE = \"F001\"").empty())
      Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_CATEG, CPT_ANA, CPT_COL) VALUES (\"F001\", \"Compte F001\", "
          "\"F\", \"N\", FALSE)");
    EXPECT_EQ(Reponses->Messages, c.Messages);
    EXPECT_EQ(Lignes(Format("SELECT LE_CODE FROM LIGNE_ECRITURE WHERE ECR_CODE = %d", code)).size(), 3u);
    EXPECT_TRUE(f->isVisible());
    // Once the questions are answered the caller reloads, whatever the engine did.
    EXPECT_TRUE(f->ModificationPossible());
  }
  // The entry reversed and its reversal.
  EXPECT_EQ(Lignes("SELECT ECR_CODE FROM ECRITURE WHERE ECR_REF = \"EXT-\"").size(), 2u);
}

// Correction and deletion stop at the company's lock, the definitive editions and the assistant's question, the
// entry left as it was and no entry form opened.
TEST_F(VisuEcrQt, RefusDesCommandes) {
  const int32_t code = Achat();
  int appels = 0;
  DefinirCorrectionSaisieGrille([&appels](int32_t, int32_t, bool) { return ++appels > 0; });
  struct TCas {
    const char* Quoi;
    std::function<void()> Avant, Apres;
    const char* Message;
  };
  const TCas cas[] = {
      {"verrou de l'entreprise",
       [] {
         Parametre("PAR_DATE_BLOC_ENT", EncodeDate(2024, 3, 5));
         DataModuleBDDCommun().SetModeAccesClient(true);
       },
       [] {
         DataModuleBDDCommun().SetModeAccesClient(false);
         Parametre("PAR_DATE_BLOC_ENT", Variant());
       },
       "Attention ! Le cabinet d'expertise comptable a bloqué l'accès aux écritures antérieures au 05/03/2024"},
      {"édition définitive", [] { Parametre("PAR_ED_DEF", EncodeDate(2024, 3, 1)); },
       [] { Parametre("PAR_ED_DEF", Variant()); },
       "La date de l'écriture ne peut être inférieure à la date d'édition définitive !"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    auto f = Voir(code, true);
    c.Avant();
    for (QPushButton* b : {f->BitBtnModifier, f->BitBtnSupprimer}) {
      Reponses->Messages.clear();
      QTest::mouseClick(b, Qt::LeftButton);
      ASSERT_FALSE(Reponses->Messages.empty()) << b->text().toStdString();
      EXPECT_EQ(Reponses->Messages.back(), c.Message) << b->text().toStdString();
    }
    c.Apres();
    EXPECT_FALSE(f->ModificationPossible());
  }
  // An entry of a year-end assistant: its question's No stops the correction.
  Sql(Format("UPDATE ECRITURE SET ECR_REF = \"DAZ-EMP\" WHERE ECR_CODE = %d", code));
  auto f = Voir(code, true);
  Reponses->Reponses = {mrNo};
  f->Corriger();
  EXPECT_EQ(Reponses->Messages.back(), "Cette écriture a été générée par un outil de révision intégré, êtes-vous sûr ?");
  EXPECT_EQ(appels, 0);
  EXPECT_EQ(Lignes(Format("SELECT ECR_CODE FROM ECRITURE WHERE ECR_CODE = %d", code)).size(), 1u);
}

// The search positions on the first row beginning with the text (case counts), a date on its day.
TEST_F(VisuEcrQt, Recherche) {
  const int32_t code = Ecriture("BQ", {{2, "411000", 0, 5}, {4, "411000", 0, 5}, {9, "512000", 10, 0}});
  auto f = Voir(code, false);
  struct TCas {
    QRadioButton* Radio;
    const char* Texte;
    const char* Compte;
    int Jour;
  };
  // Not found ("ligne 5"): the cursor stays on the first row.
  for (const TCas& c : {TCas{f->RadioCompte, "51", "512000", 9}, TCas{f->RadioDate, "04/03/2024", "411000", 4},
                        TCas{f->RadioLibelle, "Ligne 5", "512000", 9}, TCas{f->RadioLibelle, "ligne 5", "411000", 2}}) {
    f->QueryLIGNE_ECRITURE.First();
    c.Radio->click();
    EXPECT_EQ(f->EditRecherche->text(), "");
    QTest::keyClicks(f->EditRecherche, c.Texte);
    EXPECT_EQ(Courant(*f, "CPT_CODE"), c.Compte) << c.Texte;
    EXPECT_EQ(Courant(*f, "LE_JOUR"), std::to_string(c.Jour)) << c.Texte;
  }
  // Another criterion chosen by the arrow keys empties the text and puts the user in it.
  f->EditRecherche->setText("x");
  f->RadioDate->setChecked(true);
  ASSERT_TRUE(test::DonnerFocus(f->RadioDate));
  QTest::keyClick(f->RadioDate, Qt::Key_Right);
  EXPECT_TRUE(f->RadioPiece->isChecked());
  EXPECT_EQ(f->EditRecherche->text(), "");
  EXPECT_TRUE(test::AttendreFocus(f->EditRecherche));
  // Ctrl+F from the grid brings the user back to the search text.
  f->DBGridLIGNE_ECRITURE->setFocus();
  QTest::keyClick(f->DBGridLIGNE_ECRITURE, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(f->focusWidget(), f->EditRecherche);
}

// The lettering column's title is bold like the account's; the currency letter is green but on the entry under
// the cursor.
TEST_F(VisuEcrQt, TitresEtCouleurs) {
  const int32_t a = Ecriture("HA", {{3, "607000", 7, 0}, {3, "F001", 0, 7}});
  const int32_t b = Ecriture("HA", {{9, "607000", 10, 0}, {9, "F001", 0, 10}});
  auto f = Voir(a, false);
  for (const int c : {3, 6})
    EXPECT_TRUE(f->DBGridLIGNE_ECRITURE->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold()) << c;
  TFormVisuEcr m;
  TListeEntier liste;
  liste.Ajouter(a);
  liste.Ajouter(b);
  std::vector<TColor> textes;
  QTimer::singleShot(0, &m, [&] {
    for (int r : {1, 2}) {
      TColor fond = clWhite, texte = clBlack;
      m.DBGridLIGNE_ECRITURE->SurCouleursCellule(r, 11, false, fond, texte);
      textes.push_back(texte);
    }
    m.close();
  });
  m.AfficherMultiEcriture(liste);
  EXPECT_EQ(textes, (std::vector<TColor>{clWhite, clGreen}));
}

}  // namespace
}  // namespace kel
