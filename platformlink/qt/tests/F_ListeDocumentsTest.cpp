// The stored documents per account offscreen, on a real dossier (N = 2024, N-1 known) with the store's
// routines doubled: the source that cannot be shown, the exercise filter over the link rows, the permanent
// flag only in N and N+1, the rows the button's paste and link removal write, and company-access mode.
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "data/KELBdd.h"
#include "data/U_KELQuery.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/DroitsCollaborateur.h"
#include "dossier/ModulesAnnexes.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/EGestion.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "platformlink/tests/NavigateurPaniereTest.h"
#include "ui/KELModal.h"
#include "ui/PressePapier.h"
#include "platformlink/qt/F_ListeDocuments.h"
#include "ui/qt/ChoixEnreg.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Runs Action on the window once it shows, then closes it whatever failed in the action.
void QuandListe(std::function<void(TFormListeDocuments*)> Action) {
  test::QuandModal([Action](QWidget* w) {
    auto* f = qobject_cast<TFormListeDocuments*>(w);
    if (f == nullptr) {
      ADD_FAILURE() << "fenêtre inattendue";
      w->close();
      return;
    }
    Action(f);
    if (f->isVisible()) f->close();
  });
}

class ListeDocumentsGED : public TDossierOuvertTest {
protected:
  ListeDocumentsGED() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalQt>());
    TServicesDocumentsGED s;
    s.Autorisee = [] { return true; };
    s.InfosDocument = [](int32_t Id, std::string& Nom, std::string& Libelle, bool) {
      Nom = "Bail " + std::to_string(Id);
      Libelle = Id == 5 ? "Juridique" : "";
      return true;
    };
    s.NomDocumentWeb = [](int32_t Id) { return "Web " + std::to_string(Id); };
    s.OuvrirDocument = [this](int32_t Id) { Ouverts.push_back(Id); };
    s.DocumentsDiffusables = [this](const std::vector<int32_t>& Ids) {
      Demandes.push_back(Ids);
      return Diffusables;
    };
    DefinirServicesDocumentsGED(s);
    Parametre("PAR_DEB_EX1", EncodeDate(2023, 1, 1));
    Parametre("PAR_FIN_EX1", EncodeDate(2023, 12, 31));
    for (const char* c : {"40", "401000", "411000"}) Sql(std::string("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('") + c + "', 'Compte " + c + "', FALSE)");
    Lien("401000", 8, "Contrat", EncodeDate(2024, 6, 30));
    Lien("401000", 9, "Facture janvier", EncodeDate(2024, 1, 1));  // the first day of N
    Lien("401000", 10, "Liasse 2023", EncodeDate(2023, 12, 31));
    Lien("411000", 11, "Autre compte", EncodeDate(2024, 6, 30));
  }
  ~ListeDocumentsGED() override {
    DefinirServicesDocumentsGED({});
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    KELPressePapier::DefinirTexte("");
    DataModuleBDDCommun().SetModeAccesClient(false);
  }
  static void Lien(const char* Compte, int Id, const char* Nom, TDateTime Date) {
    Sql(Format("INSERT INTO DOCUMENT_COMPTE (CPT_CODE, DAA_ID, ARBOGED_CH, DCPT_LIB, DCPT_DATE, DCPT_PERMA) VALUES "
               "('%s', %d, 'Racine\tJuridique', '%s', '%s', FALSE)",
               Compte, Id, Nom, FormatDateTime("yyyy-mm-dd", Date)));
  }
  static std::vector<std::string> Noms(TFormListeDocuments& F) {
    std::vector<std::string> r;
    TKELTable& t = *F.TableListeDocuments();
    for (t.First(); !t.Eof(); t.Next()) r.push_back(t.FieldByName("DCPT_LIB").AsString());
    return r;
  }

  std::shared_ptr<test::TDialogueFileReponses> Operateur = std::make_shared<test::TDialogueFileReponses>();
  std::vector<std::vector<int32_t>> Demandes;
  std::vector<int32_t> Ouverts;
  std::set<int32_t> Diffusables;
};

TEST_F(ListeDocumentsGED, SourceIntrouvable) {
  for (const char* code : {"40", "999"}) {
    TFormListeDocuments fenetre;
    try {
      fenetre.AfficherFeuille(code, tdCompte);
      ADD_FAILURE() << code;
    } catch (const EGestion& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Compte \"") + code + "\" introuvable !");
    }
  }
}

TEST_F(ListeDocumentsGED, FiltreParExerciceEtDocumentPermanent) {
  TFormListeDocuments fenetre;
  QuandListe([&](TFormListeDocuments* f) {
    EXPECT_EQ(f->windowTitle(), "Documents GED par compte");
    EXPECT_EQ(f->EditCode->text(), "401000");
    EXPECT_EQ(f->ComboBoxExercice->currentIndex(), 2);
    ASSERT_EQ(f->ComboBoxExercice->count(), 4);
    EXPECT_EQ(Noms(*f), std::vector<std::string>{"Contrat"});
    EXPECT_EQ(f->BoutonGED->ExerciceGED, tegN);
    // The permanent flag changes in N.
    f->DBGridDocumentsCellClick(2);
    EXPECT_TRUE(f->TableListeDocuments()->FieldByName("DCPT_PERMA").AsBoolean());
    f->ComboBoxExercice->setCurrentIndex(0);
    f->ComboBoxExerciceChange();
    EXPECT_EQ(Noms(*f).size(), 3u);
    f->ComboBoxExercice->setCurrentIndex(3);
    f->ComboBoxExerciceChange();
    EXPECT_EQ(Noms(*f), std::vector<std::string>{"Liasse 2023"});
    f->DBGridDocumentsCellClick(2);
    EXPECT_FALSE(f->TableListeDocuments()->FieldByName("DCPT_PERMA").AsBoolean());
    test::SauverImage(*f, "FormListeDocuments");
    // Another account: its own rows.
    f->SourceSuivante(false);
    EXPECT_EQ(f->EditCode->text(), "411000");
    EXPECT_TRUE(f->TableListeDocuments()->IsEmpty());
    EXPECT_FALSE(f->CheckBoxVisualisation->isEnabled());
    f->SourceSuivante(true);
  });
  fenetre.SetExerciceAffiche(0);
  fenetre.AfficherFeuille("401000", tdCompte);
  EXPECT_EQ(fenetre.Code(), "401000");
  EXPECT_TRUE(fenetre.ExisteDoc());
  EXPECT_EQ(Lignes("SELECT DCPT_LIB FROM DOCUMENT_COMPTE WHERE DCPT_PERMA = TRUE"), std::vector<std::string>{"Contrat"});
}

TEST_F(ListeDocumentsGED, CollageEtSuppressionDuLien) {
  KELPressePapier::DefinirTexte("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML><ACTION>COPIER"
                                "<RETOUR>OK</RETOUR><DAA_ID>31</DAA_ID><ARBOGED_CH>Fiscal</ARBOGED_CH>"
                                "<DOC_NOM>Liasse &amp;amp; annexes</DOC_NOM></ACTION></ZVXML>");
  TFormListeDocuments fenetre;
  QuandListe([&](TFormListeDocuments* f) {
    f->PopupMenuDocumentsPopup();
    ASSERT_TRUE(f->MenuItemCollerDoc->isEnabled());
    f->MenuItemCollerDoc->trigger();
    EXPECT_EQ(Noms(*f), (std::vector<std::string>{"Contrat", "Liasse &amp; annexes"}));
    EXPECT_EQ(f->BoutonGED->DaaId(), 31);
    // Removing the link asks first; No keeps the row.
    f->MenuItemSupprimerLien->trigger();
    EXPECT_EQ(Noms(*f).size(), 2u);
    Operateur->Reponses = {mrYes};
    f->MenuItemSupprimerLien->trigger();
    EXPECT_EQ(Noms(*f), std::vector<std::string>{"Contrat"});
  });
  fenetre.AfficherFeuille("401000", tdCompte);
  EXPECT_EQ(Lignes("SELECT DAA_ID FROM DOCUMENT_COMPTE WHERE CPT_CODE = '401000' ORDER BY DAA_ID"),
            (std::vector<std::string>{"8", "9", "10"}));
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>(2, "Etes-vous sûr de vouloir supprimer le lien avec ce document ?"));
}

TEST_F(ListeDocumentsGED, AccesEntrepriseSeulementLesDocumentsDiffuses) {
  DataModuleBDDCommun().SetModeAccesClient(true);
  Diffusables = {10};
  TFormListeDocuments fenetre;
  fenetre.SetExerciceAffiche(-2);  // "Tous"
  QuandListe([&](TFormListeDocuments* f) {
    EXPECT_EQ(f->ComboBoxExercice->currentIndex(), 0);
    EXPECT_EQ(Noms(*f), std::vector<std::string>{"Liasse 2023"});
    EXPECT_FALSE(f->CheckBoxVisualisation->isVisible());
    f->SourceSuivante(false);  // its only document is not published
    EXPECT_TRUE(f->TableListeDocuments()->IsEmpty());
  });
  fenetre.AfficherFeuille("401000", tdCompte);
  ASSERT_FALSE(Demandes.empty());
  EXPECT_EQ(Demandes[0], (std::vector<int32_t>{8, 9, 10}));
  EXPECT_EQ(fenetre.ExerciceAffiche(), 0);
}

// What the button reports is written as link rows of the account shown: filed documents ("id;flag") with the
// store's name and path, else the plan's; picked ones ("id;name;path;flag") as they come; the web platform's
// picks with their name there.
TEST_F(ListeDocumentsGED, DocumentsAjoutesParLeBouton) {
  Sql("INSERT INTO PLAN_CLASSEMENT (FONC_CODE, ARBOGED_CH, ARBOGED_ID, PC_MODE_AUTO) VALUES ('CREV', 'Revision', 4, FALSE)",
      "DB_C_COMMUN");
  TFormListeDocuments fenetre;
  fenetre.BoutonGED->FctCode = "CREV";
  QuandListe([&](TFormListeDocuments* f) {
    f->BoutonGED->SurApresAjouterDoc({"5;-1", "6;0", "12;Contrat signé;Racine\tX;0"});
    EXPECT_EQ(f->BoutonGED->DaaId(), 6);
    f->BoutonGEDDocumentSurApresLiesListeDoc({"44;ignoré"});
    EXPECT_EQ(f->BoutonGED->DaaId(), 44);
  });
  fenetre.AfficherFeuille("401000", tdCompte);
  EXPECT_EQ(Lignes("SELECT DAA_ID, DCPT_LIB, ARBOGED_CH, DOC_INCLUS_DA FROM DOCUMENT_COMPTE WHERE DAA_ID > 11 OR DAA_ID < 8 "
                   "ORDER BY DCPT_CODE"),
            (std::vector<std::string>{"12|Contrat signé|Racine\tX|False", "5|Bail 5|Racine\tJuridique|True",
                                      "6|Bail 6|Racine\tRevision|False", "44|Web 44|Racine\tRevision|False"}));
  std::unique_ptr<TKELQuery> q = KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DCPT_DATE FROM DOCUMENT_COMPTE WHERE DAA_ID = 5");
  EXPECT_EQ(q->FieldByName("DCPT_DATE").AsDateTime(), EncodeDate(2024, 12, 31));
}

// The rows come by document name, letter case aside, whatever order they were linked in; a row added takes its
// place among them and stays the current one.
TEST_F(ListeDocumentsGED, LignesParNomDeDocument) {
  Lien("401000", 12, "avenant", EncodeDate(2024, 5, 31));
  Lien("401000", 13, "Contrat", EncodeDate(2024, 3, 31));
  TFormListeDocuments fenetre;
  QuandListe([&](TFormListeDocuments* f) {
    EXPECT_EQ(Noms(*f), (std::vector<std::string>{"avenant", "Contrat", "Contrat"}));
    f->TableListeDocuments()->First();
    f->TableListeDocuments()->Next();
    EXPECT_EQ(f->TableListeDocuments()->FieldByName("DAA_ID").AsInteger(), 8);
    f->BoutonGED->SurApresAjouterDoc({"5;0"});
    EXPECT_EQ(f->TableListeDocuments()->FieldByName("DAA_ID").AsInteger(), 5);
    EXPECT_EQ(f->BoutonGED->DaaId(), 5);
    EXPECT_EQ(Noms(*f), (std::vector<std::string>{"avenant", "Bail 5", "Contrat", "Contrat"}));
  });
  fenetre.AfficherFeuille("401000", tdCompte);
}

// Whether the account shown last has documents, as its callers show it, does not hang on the exercise the
// window showed at closing.
TEST_F(ListeDocumentsGED, ExisteDocQuelQueSoitLExerciceAffiche) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('512000', 'Banque', FALSE)");
  const struct {
    const char* Compte;
    int Exercice;
    bool Existe;
  } cas[] = {{"411000", 1, true}, {"401000", -1, true}, {"512000", -2, false}};
  for (const auto& c : cas) {
    TFormListeDocuments fenetre;
    fenetre.SetExerciceAffiche(c.Exercice);
    QuandListe([&](TFormListeDocuments* f) { EXPECT_TRUE(f->TableListeDocuments()->IsEmpty()) << c.Compte; });
    fenetre.AfficherFeuille(c.Compte, tdCompte);
    EXPECT_EQ(fenetre.ExisteDoc(), c.Existe) << c.Compte;
  }
}

// With every exercise shown, a document the button files, links or the web platform picks is dated the end of
// N, or of N+1 once the revision date is after the end of N: it shows under that exercise too.
TEST_F(ListeDocumentsGED, DocumentsAjoutesSousTousDatesDeLExerciceEnCours) {
  const struct {
    TDateTime Revision;
    int Filtre;
    TDateTime Fin;
  } cas[] = {{EncodeDate(2024, 12, 31), 2, EncodeDate(2024, 12, 31)}, {EncodeDate(2025, 3, 31), 1, EncodeDate(2025, 12, 31)}};
  for (const auto& c : cas) {
    Parametre("PAR_REV_DATE", c.Revision);
    TFormListeDocuments fenetre;
    fenetre.SetExerciceAffiche(-2);
    QuandListe([&](TFormListeDocuments* f) {
      f->BoutonGED->SurApresAjouterDoc({"5;0", "12;Contrat signé;Racine\tX;0"});
      f->BoutonGEDDocumentSurApresLiesListeDoc({"44"});
      f->ComboBoxExercice->setCurrentIndex(c.Filtre);
      f->ComboBoxExerciceChange();
      const std::vector<std::string> noms = Noms(*f);
      for (const char* nom : {"Bail 5", "Contrat signé", "Web 44"})
        EXPECT_NE(std::find(noms.begin(), noms.end(), nom), noms.end()) << nom << " " << c.Filtre;
    });
    fenetre.AfficherFeuille("401000", tdCompte);
    std::unique_ptr<TKELQuery> q =
        KELBdd::CreerRequete("DB_D_COMPTA", "SELECT DAA_ID, DCPT_DATE FROM DOCUMENT_COMPTE WHERE DAA_ID IN (5, 12, 44)");
    int n = 0;
    for (; !q->Eof(); q->Next(), ++n)
      EXPECT_EQ(q->FieldByName("DCPT_DATE").AsDateTime(), c.Fin) << q->FieldByName("DAA_ID").AsInteger();
    EXPECT_EQ(n, 3);
    q.reset();
    Sql("DELETE FROM DOCUMENT_COMPTE WHERE DAA_ID IN (5, 12, 44)");
  }
}

// Viewing: the navigator starts hidden when the box is ticked, shows each row's document as the row changes,
// and closes when the box is unticked; a navigator that cannot start leaves the box unticked.
TEST_F(ListeDocumentsGED, VisualisationDuDocumentCourant) {
  TNavigateurPaniereTest navigateur;
  TFormListeDocuments fenetre;
  fenetre.SetExerciceAffiche(-2);
  QuandListe([&](TFormListeDocuments* f) {
    f->CheckBoxVisualisation->click();
    ASSERT_TRUE(f->Visualisation());
    f->TableListeDocuments()->Next();
    f->CheckBoxVisualisation->click();
    EXPECT_FALSE(f->Visualisation());
    navigateur.Demarre = false;
    f->CheckBoxVisualisation->click();
    EXPECT_FALSE(f->Visualisation());
    EXPECT_FALSE(f->CheckBoxVisualisation->isChecked());
  });
  fenetre.AfficherFeuille("401000", tdCompte);
  std::vector<int32_t> vus;
  for (const auto& m : navigateur.Messages)
    if (m.Message == WM_PANIERE_COMMANDE && m.WParam == cpModeVisualisateur) vus.push_back(m.LParam);
  EXPECT_EQ(vus, (std::vector<int32_t>{8, 9}));
  EXPECT_EQ(navigateur.Lancements, 2);
  EXPECT_EQ(Operateur->Messages, std::vector<std::string>{"Impossible de dialoguer avec la panière !"});
}

// The annual-file flag of a row changes only in N and N+1, for a collaborator holding "REDA".
TEST_F(ListeDocumentsGED, InclusionAuDossierAnnuel) {
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('REDA')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TFormListeDocuments fenetre;
  ASSERT_TRUE(fenetre.MenuItemInclureDA->isVisible());
  QuandListe([&](TFormListeDocuments* f) {
    f->PopupMenuDocumentsPopup();
    ASSERT_TRUE(f->MenuItemInclureDA->isEnabled());
    EXPECT_EQ(f->MenuItemInclureDA->text(), "Inclure au dossier annuel");
    // Each caption with its picture.
    const auto image = [](const QIcon& I) { return I.pixmap(16, 16).toImage(); };
    ASSERT_FALSE(f->MenuItemInclureDA->icon().isNull());
    const QImage inclure = image(f->MenuItemInclureDA->icon());
    f->MenuItemInclureDA->trigger();
    f->PopupMenuDocumentsPopup();
    EXPECT_EQ(f->MenuItemInclureDA->text(), "Retirer du dossier annuel");
    ASSERT_FALSE(f->MenuItemInclureDA->icon().isNull());
    EXPECT_NE(image(f->MenuItemInclureDA->icon()), inclure);
    f->ComboBoxExercice->setCurrentIndex(3);
    f->ComboBoxExerciceChange();
    f->PopupMenuDocumentsPopup();
    EXPECT_FALSE(f->MenuItemInclureDA->isEnabled());
  });
  fenetre.AfficherFeuille("401000", tdCompte);
  EXPECT_EQ(Lignes("SELECT DCPT_LIB FROM DOCUMENT_COMPTE WHERE DOC_INCLUS_DA = TRUE"), std::vector<std::string>{"Contrat"});
}

// By the keyboard and the mouse, as a user does: the viewer follows the row the arrow keys make current, Space
// changes the annual-file flag of an N or N+1 row only, the exercise list moves by its keys, a click in the
// permanent column changes the flag in N only, a double click opens the row's document, "..." changes the
// account, and the path column takes the room the other columns leave.
TEST_F(ListeDocumentsGED, ClavierEtSourisSurLaGrille) {
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('REDA')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  TNavigateurPaniereTest navigateur;
  TFormListeDocuments fenetre;
  fenetre.SetExerciceAffiche(-2);  // "Tous"
  QuandListe([&](TFormListeDocuments* f) {
    TDBGrid* grille = f->DBGridDocuments;
    ASSERT_EQ(Noms(*f), (std::vector<std::string>{"Contrat", "Facture janvier", "Liasse 2023"}));
    f->TableListeDocuments()->First();
    QHeaderView* entete = grille->horizontalHeader();
    EXPECT_EQ(entete->sectionSize(1), grille->width() - 259 - 60 - 30 - 45 - 38);
    QTest::mouseClick(f->CheckBoxVisualisation, Qt::LeftButton);
    ASSERT_TRUE(f->Visualisation());
    ASSERT_TRUE(test::DonnerFocus(grille));
    grille->setCurrentIndex(grille->model()->index(0, 0));
    QTest::keyClick(grille, Qt::Key_Down);
    EXPECT_EQ(f->TableListeDocuments()->FieldByName("DCPT_LIB").AsString(), "Facture janvier");
    QTest::keyClick(grille, Qt::Key_Space);  // an N row
    QTest::keyClick(grille, Qt::Key_Down);
    QTest::keyClick(grille, Qt::Key_Space);  // an N-1 row: unchanged
    QTest::mouseClick(f->CheckBoxVisualisation, Qt::LeftButton);
    EXPECT_FALSE(f->Visualisation());
    // "Tous": the permanent column does not change.
    const auto cliquer = [&](int Ligne, int Colonne) {
      QTest::mouseClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(grille->model()->index(Ligne, Colonne)).center());
    };
    cliquer(0, 2);
    ASSERT_TRUE(test::DonnerFocus(f->ComboBoxExercice));
    QTest::keyClick(f->ComboBoxExercice, Qt::Key_Down);
    QTest::keyClick(f->ComboBoxExercice, Qt::Key_Down);
    ASSERT_EQ(f->ComboBoxExercice->currentIndex(), 2);
    EXPECT_EQ(Noms(*f), std::vector<std::string>{"Contrat"});
    EXPECT_EQ(entete->sectionSize(1), grille->width() - 259 - 60 - 30 - 38);
    cliquer(0, 2);
    // A double click (its first press, then the second) opens the document of the row.
    cliquer(0, 0);
    QTest::mouseDClick(grille->viewport(), Qt::LeftButton, {}, grille->visualRect(grille->model()->index(0, 0)).center());
    EXPECT_EQ(Ouverts, std::vector<int32_t>{8});
    // "...": the account chosen becomes the source, its code, label and rows shown.
    test::QuandModal([](QWidget* w) {
      auto* c = qobject_cast<TFormChoixEnreg*>(w);
      ASSERT_NE(c, nullptr);
      c->DataSetGrille()->Locate("CPT_CODE", {Variant(std::string("411000"))}, TLocateOptions());
      c->BitBtnOK->click();
    });
    QTest::mouseClick(f->BoutonChoix, Qt::LeftButton);
    EXPECT_EQ(f->EditCode->text(), "411000");
    EXPECT_EQ(f->EditLibelle->text(), "Compte 411000");
    EXPECT_EQ(Noms(*f), std::vector<std::string>{"Autre compte"});
  });
  fenetre.AfficherFeuille("401000", tdCompte);
  EXPECT_EQ(fenetre.Code(), "411000");
  std::vector<int32_t> vus;
  for (const auto& m : navigateur.Messages)
    if (m.Message == WM_PANIERE_COMMANDE && m.WParam == cpModeVisualisateur) vus.push_back(m.LParam);
  EXPECT_EQ(vus, (std::vector<int32_t>{8, 9, 10}));
  EXPECT_EQ(Lignes("SELECT DAA_ID, DOC_INCLUS_DA, DCPT_PERMA FROM DOCUMENT_COMPTE WHERE CPT_CODE = '401000' ORDER BY DAA_ID"),
            (std::vector<std::string>{"8||True", "9|True|False", "10||False"}));
}

// The marks of the grid: a permanent document and one in the annual file show their picture, even where the
// theme has none of that name; a document in neither shows the empty circle of the permanent column and nothing
// in the annual-file one.
TEST_F(ListeDocumentsGED, MarquesPermanentEtDossierAnnuelDessinees) {
  Sql("INSERT INTO FONCTION (FONC_CODE) VALUES ('REDA')", "DB_C_COMMUN");
  ChargerSecuritesEnMemoire();
  Sql("UPDATE DOCUMENT_COMPTE SET DCPT_PERMA = TRUE, DOC_INCLUS_DA = TRUE WHERE DAA_ID = 8");
  Lien("401000", 12, "Statuts", EncodeDate(2024, 7, 31));
  TFormListeDocuments fenetre;
  QuandListe([&](TFormListeDocuments* f) {
    QAbstractItemModel* modele = f->DBGridDocuments->model();
    // The number of pixels the delegate draws in a cell.
    const auto encre = [&](int Ligne, int Colonne) {
      const QModelIndex cellule = modele->index(Ligne, Colonne);
      QStyleOptionViewItem option;
      option.initFrom(f->DBGridDocuments);
      option.rect = QRect(0, 0, 40, 22);
      option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
      QImage image(40, 22, QImage::Format_ARGB32);
      image.fill(Qt::white);
      {
        QPainter peintre(&image);
        f->DBGridDocuments->itemDelegateForIndex(cellule)->paint(&peintre, option, cellule);
      }
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != QColor(Qt::white).rgb();
      return n;
    };
    ASSERT_EQ(Noms(*f), (std::vector<std::string>{"Contrat", "Statuts"}));
    EXPECT_GT(encre(0, 2), 0);
    EXPECT_GT(encre(0, 3), 0);
    EXPECT_GT(encre(1, 2), 0);
    EXPECT_EQ(encre(1, 3), 0);
  });
  fenetre.AfficherFeuille("401000", tdCompte);
}

// A row whose key is 0 is drawn empty: its label takes no room where a real row's does.
TEST_F(ListeDocumentsGED, LigneDeCleNulleDessineeVide) {
  Sql("INSERT INTO DOCUMENT_COMPTE (DCPT_CODE, CPT_CODE, DAA_ID, DCPT_LIB, DCPT_DATE, DCPT_PERMA) VALUES "
      "(0, '401000', 3, 'Un nom de document bien plus long que les autres', '2024-06-30', TRUE)");
  TFormListeDocuments fenetre;
  QuandListe([&](TFormListeDocuments* f) {
    ASSERT_EQ(Noms(*f), (std::vector<std::string>{"Contrat", "Un nom de document bien plus long que les autres"}));
    QAbstractItemModel* modele = f->DBGridDocuments->model();
    QStyleOptionViewItem option;
    option.initFrom(f->DBGridDocuments);
    const auto largeur = [&](int Ligne, int Colonne) {
      return f->DBGridDocuments->itemDelegate()->sizeHint(option, modele->index(Ligne, Colonne)).width();
    };
    EXPECT_LT(largeur(1, 0), largeur(0, 0));
  });
  fenetre.AfficherFeuille("401000", tdCompte);
}

// The documents of the revision guide's questions: the dossier's guide rows are the sources, their links rows
// of DOCUMENT_QUESTION in the revision base; the title comes from the firm's own guide, else the standard one.
class ListeDocumentsQuestion : public ListeDocumentsGED {
protected:
  ListeDocumentsQuestion() {
    DataModuleBDDGuideRev().OuvrirCommun();
    DataModuleBDDGuideRev().OuvrirDossier(false);
    Sql("INSERT INTO GUIDE_REVISION (GEN_CODE, CHA_CODE, QUE_CODE) VALUES (1, 'A', 'A10')", "DB_D_REVISION");
    Sql("INSERT INTO GUIDE_REVISION (GEN_CODE, CHA_CODE, QUE_CODE) VALUES (1, 'B', 'B20')", "DB_D_REVISION");
    Sql("INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_TITRE) VALUES ('A', 'A10', '{\\rtf1\\ansi  Titre du cabinet \\par}')",
        "DB_C_GRPERS");
    for (const char* q : {"A10", "B20"})
      Sql(std::string("INSERT INTO QUESTION (CHA_CODE, QUE_CODE, QUE_TITRE) VALUES ('") + (q[0] == 'A' ? "A" : "B") +
              "', '" + q + "', '{\\rtf1\\ansi Titre standard " + q + "\\par}')",
          "DB_C_GRVR");
    Lien(1, 8, "Lettre de mission", EncodeDate(2024, 6, 30));
    Lien(2, 9, "Autre question", EncodeDate(2024, 6, 30));
  }
  ~ListeDocumentsQuestion() override {
    DataModuleBDDGuideRev().FermerDossier();
    DataModuleBDDGuideRev().FermerCommun();
  }
  static void Lien(int GrCode, int Id, const char* Nom, TDateTime Date) {
    Sql(Format("INSERT INTO DOCUMENT_QUESTION (GR_CODE, DAA_ID, ARBOGED_CH, DQUE_LIB, DQUE_DATE, DOC_INCLUS_DA) VALUES "
               "(%d, %d, 'Racine\tJuridique', '%s', '%s', FALSE)",
               GrCode, Id, Nom, FormatDateTime("yyyy-mm-dd", Date)),
        "DB_D_REVISION");
  }
  static std::vector<std::string> NomsQuestion(TFormListeDocuments& F) {
    std::vector<std::string> r;
    TKELTable& t = *F.TableListeDocuments();
    for (t.First(); !t.Eof(); t.Next()) r.push_back(t.FieldByName("DQUE_LIB").AsString());
    return r;
  }
};

TEST_F(ListeDocumentsQuestion, LiensListesAjoutesCollesEtSupprimes) {
  TFormListeDocuments absente;
  try {
    absente.AfficherFeuille("99", tdQuestion);
    ADD_FAILURE() << "99";
  } catch (const EGestion& e) {
    EXPECT_EQ(std::string(e.what()), "Chapitre / Question \"99\" introuvable !");
  }

  KELPressePapier::DefinirTexte("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML><ACTION>COPIER"
                                "<RETOUR>OK</RETOUR><DAA_ID>31</DAA_ID><ARBOGED_CH>Fiscal</ARBOGED_CH>"
                                "<DOC_NOM>Liasse</DOC_NOM></ACTION></ZVXML>");
  TFormListeDocuments fenetre;
  QuandListe([&](TFormListeDocuments* f) {
    EXPECT_EQ(f->windowTitle(), "Documents GED par question");
    EXPECT_EQ(f->EditCode->text(), "A - A10");
    EXPECT_EQ(f->EditLibelle->text(), "Titre du cabinet");
    EXPECT_EQ(NomsQuestion(*f), std::vector<std::string>{"Lettre de mission"});
    EXPECT_TRUE(f->CheckBoxVisualisation->isEnabled());
    // A filed document, then a pasted one.
    f->BoutonGED->SurApresAjouterDoc({"5;-1"});
    EXPECT_EQ(f->BoutonGED->DaaId(), 5);
    f->PopupMenuDocumentsPopup();
    ASSERT_TRUE(f->MenuItemCollerDoc->isEnabled());
    f->MenuItemCollerDoc->trigger();
    EXPECT_EQ(NomsQuestion(*f), (std::vector<std::string>{"Bail 5", "Lettre de mission", "Liasse"}));
    // The pasted link removed again.
    Operateur->Reponses = {mrYes};
    f->MenuItemSupprimerLien->trigger();
    EXPECT_EQ(NomsQuestion(*f), (std::vector<std::string>{"Bail 5", "Lettre de mission"}));
    // The next question: only in the standard guide, its own link.
    f->SourceSuivante(false);
    EXPECT_EQ(f->EditCode->text(), "B - B20");
    EXPECT_EQ(f->EditLibelle->text(), "Titre standard B20");
    EXPECT_EQ(NomsQuestion(*f), std::vector<std::string>{"Autre question"});
    f->SourceSuivante(true);
  });
  fenetre.AfficherFeuille("1", tdQuestion);
  EXPECT_EQ(fenetre.Code(), "1");
  EXPECT_TRUE(fenetre.ExisteDoc());
  EXPECT_EQ(Lignes("SELECT DQUE_CODE, GR_CODE, DAA_ID, DQUE_LIB, ARBOGED_CH, DOC_INCLUS_DA FROM DOCUMENT_QUESTION "
                   "ORDER BY DQUE_CODE",
                   "DB_D_REVISION"),
            (std::vector<std::string>{"1|1|8|Lettre de mission|Racine\tJuridique|False",
                                      "2|2|9|Autre question|Racine\tJuridique|False", "3|1|5|Bail 5|Racine\tJuridique|True"}));
  std::unique_ptr<TKELQuery> q =
      KELBdd::CreerRequete("DB_D_REVISION", "SELECT DQUE_DATE FROM DOCUMENT_QUESTION WHERE DAA_ID = 5");
  EXPECT_EQ(q->FieldByName("DQUE_DATE").AsDateTime(), EncodeDate(2024, 12, 31));
}

}  // namespace
}  // namespace kel
