// The document-management button and its add-and-link window offscreen, on a real dossier with the store's
// routines doubled: the menu as the owner sees it, deleting and pasting, and the window's uses (adding files,
// linking with an exercise required, the account use, a one-document use, changing action with rows).
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "data/KELBdd.h"
#include "dossier/DataModuleBDDCommun.h"
#include "dossier/context/ComptesDossier.h"
#include "dossier/tests/DialogueReponsesTest.h"
#include "dossier/tests/DossierOuvertTest.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/U_AjoutDocumentGED.h"
#include "ui/KELModal.h"
#include "ui/PressePapier.h"
#include "platformlink/qt/F_AjoutDocumentGED.h"
#include "platformlink/qt/IconeThemeGED.h"
#include "ui/qt/KELFormes.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

// Runs Action on the add-and-link window once it shows; the window is closed afterwards if the action left it
// open (a failed check), so that a failing case does not wait for ever.
void QuandFenetre(std::function<void(TFormAjoutDocumentGED*)> Action) {
  // The call that opens the window blocks until it closes, so the cases register their action here
  // before that call. An ASSERT failing in the action leaves the action alone, not the test; the
  // visibility check after it then closes the window.
  test::QuandModal([Action](QWidget* w) {
    auto* f = qobject_cast<TFormAjoutDocumentGED*>(w);
    if (f == nullptr) {
      ADD_FAILURE() << "fenêtre inattendue";
      w->close();
      return;
    }
    Action(f);
    if (f->isVisible()) f->reject();
  });
}

// Start of the text a copy leaves on the clipboard. The cases append one ACTION element holding
// the document's id, and never close the root tag: the paste item is expected to accept that.
const std::string EnteteCopie = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"yes\"?><ZVXML>";

// Gives each case the store doubled by closures that log their calls in Appels, a scripted
// operator for the questions and a real modal executor, so that the windows open and are driven by
// their own widgets.
class BoutonGED : public TDossierOuvertTest {
protected:
  // Operateur is built by its member initializer, so it exists before this body hands it over. The
  // clipboard is emptied because the paste item depends on what it holds.
  BoutonGED() {
    KelMessageDlg::DefinirRedirectionMessages(nullptr);
    KelMessageDlg::DefinirDialogue(Operateur);
    KELModal::DefinirExecuteur(std::make_shared<TExecuteurModalQt>());
    KELPressePapier::DefinirTexte("");
    Doubler(true);
  }
  // The doubled routines capture this fixture and the dialogue is its member, so both are
  // withdrawn before the fixture dies; left in place, a later call would reach a destroyed object.
  ~BoutonGED() override {
    DefinirServicesDocumentsGED({});
    KelMessageDlg::DefinirDialogue(nullptr);
    KELModal::DefinirExecuteur(nullptr);
    KELPressePapier::DefinirTexte("");
  }

  // Replaces the whole set of routines, so a case may call it again with another right. The right
  // is copied into its closure, while the other answers are read from the members at the moment of
  // the call.
  void Doubler(bool Autorisee) {
    TServicesDocumentsGED s;
    s.Autorisee = [Autorisee] { return Autorisee; };
    s.OuvrirDocument = [this](int32_t Id) { Appels.push_back("ouvrir " + std::to_string(Id)); };
    s.OuvrirDossier = [this](int32_t Id) { Appels.push_back("ged " + std::to_string(Id)); };
    s.SupprimerDocument = [this](int32_t Id) {
      Appels.push_back("supprimer " + std::to_string(Id));
      return !RefuserSuppression;
    };
    // Options and exercise are not logged. Manual and automatic filing draw on the same counter,
    // increased before it is returned: with DernierId at 100, the first document filed gets 101.
    s.Archiver = [this](const std::string& Plan, const std::vector<std::string>& D, TOptionsArchivageGED, TExerciceGED,
                        int32_t Noeud) {
      Appels.push_back("manuel " + Plan + " " + std::to_string(Noeud) + " " + D.at(0));
      return ++DernierId;
    };
    s.ArchiverAuto = [this](int32_t Noeud, const std::string& Chemin, const std::string& D, TExerciceGED) {
      Appels.push_back("auto " + std::to_string(Noeud) + " " + Chemin + " " + D);
      return ++DernierId;
    };
    // An empty Stockes makes the routine return false, as when nothing was picked in the store.
    s.RecupererDocuments = [this](TStringList& Liste, bool) {
      Liste = Stockes;
      return !Liste.empty();
    };
    // Document 5 is the one id with a name and a label; the account case relies on it, and other
    // ids return false with the outputs untouched.
    s.InfosDocument = [](int32_t Id, std::string& Nom, std::string& Libelle, bool) {
      if (Id != 5) return false;
      Nom = "Bail";
      Libelle = "Juridique";
      return true;
    };
    DefinirServicesDocumentsGED(s);
  }

  // Finds an item by its object name, not its caption. An unknown name gives a null pointer, which
  // the callers dereference without a check.
  static QAction* Item(TBoutonGED& B, const char* Nom) { return B.PopupMenuGED()->findChild<QAction*>(Nom); }

  // Answers are queued in Reponses before the click that asks. The cases that expect a refusal
  // queue nothing, an empty queue not counting as a Yes.
  std::shared_ptr<test::TDialogueFileReponses> Operateur = std::make_shared<test::TDialogueFileReponses>();
  std::vector<std::string> Appels;
  TStringList Stockes;
  int32_t DernierId = 100;
  bool RefuserSuppression = false;
};

TEST_F(BoutonGED, SansDroitToutEstInactif) {
  Doubler(false);
  TBoutonGED bouton;
  EXPECT_FALSE(bouton.GedAutorisee());
  EXPECT_FALSE(bouton.isEnabled());
  // Enabling by code must not win over the missing right.
  bouton.SetEnabled(true);
  EXPECT_FALSE(bouton.isEnabled());
  // A linked document and a valid copy are both present, so that the missing right alone explains
  // the disabled items below.
  bouton.SetDaaId(4);
  KELPressePapier::DefinirTexte(EnteteCopie + "<ACTION>COPIER<RETOUR>OK</RETOUR><DAA_ID>8</DAA_ID></ACTION>");
  bouton.PopupMenuGEDPopup();
  for (const char* n : {"MenuItemOuvrirDoc", "MenuItemAjouterDoc", "MenuItemLierDoc", "MenuItemSupprimerLien",
                        "MenuItemSupprimerDoc", "MenuItemCollerDoc", "MenuItemOuvrirGED"})
    EXPECT_FALSE(Item(bouton, n)->isEnabled()) << n;
  // Triggered by code as well, the items must not reach the store.
  Item(bouton, "MenuItemOuvrirDoc")->trigger();
  Item(bouton, "MenuItemOuvrirGED")->trigger();
  EXPECT_TRUE(Appels.empty());
}

TEST_F(BoutonGED, CreationEtMenuSelonLeDocumentLie) {
  TBoutonGED bouton;
  EXPECT_EQ(bouton.text(), "Doc &GED");
  EXPECT_EQ(bouton.toolTip(), "Gestion électronique de documents KEL GED.");
  EXPECT_EQ(bouton.width(), 80);
  EXPECT_EQ(bouton.DaaId(), -1);
  EXPECT_EQ(bouton.ExerciceGED, tegN);
  EXPECT_TRUE(bouton.AjoutUnSeulDoc);
  EXPECT_EQ(bouton.Images().Nombre(), 9);
  // A letter that is not a known journal type is not kept: the type reads back as the null
  // character. 'P' below and 'B' in the filing case are accepted and change the captions.
  bouton.SetJnlType('X');
  EXPECT_EQ(bouton.JnlType(), '\0');
  const QList<QAction*> items = bouton.PopupMenuGED()->actions();
  // The count includes the separators, such as the one at index 2. It is an ASSERT because index
  // 10 is read next.
  ASSERT_EQ(items.size(), 11);
  EXPECT_EQ(items[0]->text(), "Ouvrir le document");
  EXPECT_TRUE(items[2]->isSeparator());
  EXPECT_EQ(items[10]->text(), "Ajout du document lié sur le compte");

  // The owner gives its record's document before the menu opens.
  bouton.SetJnlType('P');
  // Captured by reference: changing it later changes what the owner answers at the next popup,
  // without setting the handler again.
  int32_t idProprietaire = 6;
  bouton.SurAvantPopup = [&](int32_t& Id, int32_t& Noeud, std::string& Chemin) {
    Id = idProprietaire;
    Noeud = 3;
    Chemin = "Racine\tAchats";
  };
  // Called directly, since triggering an item does not open the menu. This is the step that asks
  // the owner and refreshes the document, the captions and the enabled states.
  bouton.PopupMenuGEDPopup();
  EXPECT_EQ(bouton.DaaId(), 6);
  EXPECT_EQ(Item(bouton, "MenuItemLierDoc")->text(), "Lier un document (Pièce)...");
  EXPECT_TRUE(Item(bouton, "MenuItemSupprimerDoc")->isEnabled());
  EXPECT_FALSE(Item(bouton, "MenuItemCollerDoc")->isEnabled());  // nothing copied
  idProprietaire = -1;
  KELPressePapier::DefinirTexte(EnteteCopie + "<ACTION>COPIER<RETOUR>OK</RETOUR><DAA_ID>8</DAA_ID></ACTION>");
  bouton.PopupMenuGEDPopup();
  EXPECT_FALSE(Item(bouton, "MenuItemOuvrirDoc")->isEnabled());
  EXPECT_FALSE(Item(bouton, "MenuItemSupprimerLien")->isEnabled());
  EXPECT_TRUE(Item(bouton, "MenuItemCollerDoc")->isEnabled());

  // Pasting hands the copied document to the owner.
  std::vector<int32_t> colles;
  // The busy state is checked inside the callback, the one moment it can be seen; after the
  // trigger it must be off again.
  bouton.SurCollerDoc = [&](int32_t Id) {
    EXPECT_TRUE(bouton.TraitementEnCours());
    colles.push_back(Id);
  };
  Item(bouton, "MenuItemCollerDoc")->trigger();
  EXPECT_EQ(colles, std::vector<int32_t>{8});
  EXPECT_EQ(bouton.DaaId(), 8);
  EXPECT_FALSE(bouton.TraitementEnCours());
  // The menu is not reopened after the clipboard changes, so the click itself meets ordinary text;
  // nothing more may reach the owner.
  KELPressePapier::DefinirTexte("texte ordinaire");
  Item(bouton, "MenuItemCollerDoc")->trigger();
  EXPECT_EQ(colles.size(), 1u);

  // The popup overwrites the button's document with the owner's. Left at -1, it would drop the
  // pasted 8 and disable the open item.
  idProprietaire = 8;
  bouton.PopupMenuGEDPopup();
  Item(bouton, "MenuItemOuvrirDoc")->trigger();
  Item(bouton, "MenuItemOuvrirGED")->trigger();
  // Opening the store passes -1 here, although the owner's handler gave node 3.
  EXPECT_EQ(Appels, (std::vector<std::string>{"ouvrir 8", "ged -1"}));
}

TEST_F(BoutonGED, SuppressionDuDocumentEtDuLien) {
  TBoutonGED bouton;
  bouton.SetDaaId(9);
  std::vector<std::string> apres;
  // The flag is written as 0 or 1, so a refusal by the store reads "0 9" and a success "1 9". The
  // id reported is the one held before the link was reset to -1.
  bouton.SurApresSupprimerDoc = [&](bool Ok, int32_t Id) { apres.push_back(std::to_string(Ok) + " " + std::to_string(Id)); };
  // No: nothing; refused by the store: the link stays; Yes: the link goes.
  Item(bouton, "MenuItemSupprimerDoc")->trigger();
  EXPECT_TRUE(Appels.empty());
  RefuserSuppression = true;
  Operateur->Reponses = {mrYes};
  Item(bouton, "MenuItemSupprimerDoc")->trigger();
  EXPECT_EQ(bouton.DaaId(), 9);
  RefuserSuppression = false;
  Operateur->Reponses = {mrYes};
  Item(bouton, "MenuItemSupprimerDoc")->trigger();
  EXPECT_EQ(bouton.DaaId(), -1);
  // Two entries for three clicks: the deletion answered No does not call the handler.
  EXPECT_EQ(apres, (std::vector<std::string>{"0 9", "1 9"}));
  EXPECT_EQ(Operateur->Messages.at(0), "Etes-vous sûr de vouloir supprimer ce document de KEL GED ?");

  bouton.SetDaaId(4);
  // The id comes by reference and the button keeps what the handler leaves in it. No Yes is queued
  // for this case: the decision rests with the owner's handler.
  bouton.SurSupprimerLien = [](QObject*, int32_t& Id) { Id = -1; };
  Item(bouton, "MenuItemSupprimerLien")->trigger();
  EXPECT_EQ(bouton.DaaId(), -1);
}

TEST_F(BoutonGED, MenuDuProprietaire) {
  TBoutonGED bouton;
  QMenu menu;
  QAction* ouvrir = menu.addAction("Ouvrir");
  QAction* lier = menu.addAction("Lier");
  QAction* lien = menu.addAction("Supprimer le lien");
  QAction* ged = menu.addAction("GED");
  QAction* da = menu.addAction("DA");
  // Zero counts as no document, just as -1 does elsewhere.
  bouton.SetDaaId(0);
  bouton.DefinirVisibiliteMenus(&menu, ouvrir, lier, lien, ged, da);
  EXPECT_FALSE(ouvrir->isEnabled());
  EXPECT_TRUE(lier->isEnabled());
  EXPECT_FALSE(lien->isEnabled());
  EXPECT_FALSE(ged->isEnabled());  // follows the open item
  EXPECT_EQ(da->text(), "Ajouter au dossier annuel");
  bouton.SetDaaId(3);
  bouton.DocInclusDa = true;
  // Items the owner does not have are passed as null and skipped.
  bouton.DefinirVisibiliteMenus(&menu, ouvrir, lier, lien, nullptr, da);
  EXPECT_FALSE(lier->isEnabled());
  EXPECT_TRUE(lien->isEnabled() && da->isEnabled());
  EXPECT_EQ(da->text(), "Retirer du dossier annuel");
  // The store item was disabled by the first call and not passed to the second, so being enabled
  // now comes from this call: with no open item to follow, it goes by the linked document.
  bouton.DefinirVisibiliteMenus(&menu, nullptr, nullptr, nullptr, ged, nullptr);
  EXPECT_TRUE(ged->isEnabled());
}

TEST_F(BoutonGED, AjoutDeFichiersDansLeNoeudDuProprietaire) {
  // The third file has no extension, to check that its name is still taken whole.
  const std::string a = Ecrire("docs/a.pdf", "%PDF"), b = Ecrire("docs/b.txt", "b"), c = Ecrire("docs/c", "c");
  TBoutonGED bouton;
  bouton.SetJnlType('B');
  // Needed for three files at once; by default the button takes one document.
  bouton.AjoutUnSeulDoc = false;
  bouton.FctCode = "CSAI";
  bouton.Criteres = "Origine=Saisie";
  bouton.SurAvantPopup = [](int32_t&, int32_t& Noeud, std::string& Chemin) {
    Noeud = 3;
    Chemin = "Racine\tAchats";
  };
  // Without this call the button would not yet hold the owner's node and path, and the window
  // would not file by itself into node 3.
  bouton.PopupMenuGEDPopup();
  // Runs when the window exists but is not yet shown, which is the moment to replace its file
  // dialog; a real one would wait for a user.
  bouton.SurAvantShow = [&] {
    bouton.FenetreEnCours()->ChoisirFichiers = [&](QWidget*) {
      return QStringList{QString::fromStdString(a), QString::fromStdString(b), QString::fromStdString(c)};
    };
  };
  TStringList ajoutes;
  bouton.SurApresAjouterDoc = [&](const TStringList& L) { ajoutes = L; };
  int fermetures = 0;
  bouton.SurApresClose = [&] { ++fermetures; };
  QuandFenetre([&](TFormAjoutDocumentGED* f) {
    EXPECT_EQ(f->windowTitle(), "Ajout d'un document dans KEL GED (Niveau ligne bordereau)");
    // The owner's node: filed there at once, as the filing button's picture tells.
    EXPECT_EQ(f->BitBtnGED->Glyph().toImage(), IconeThemeGED("Importer").pixmap(16, 16).toImage());
    EXPECT_TRUE(f->RadioButtonScannerDoc->isChecked());
    EXPECT_TRUE(f->ArchivageAutomatique());
    // The path separates its levels with tabs; the tooltip shows each as an arrow.
    EXPECT_EQ(f->BitBtnGED->toolTip(), "Racine->Achats");
    f->RadioButtonAjouterDoc->click();
    EXPECT_TRUE(f->BitBtnGED->isVisible());
    EXPECT_FALSE(f->XPBitBtnLier->isVisible());
    f->XPBitBtnSelection->click();
    TKELTable& t = f->Selection().Table();
    ASSERT_EQ(t.RecordCount(), 3);
    std::vector<std::string> noms;
    for (t.First(); !t.Eof(); t.Next()) noms.push_back(t.FieldByName("SD_DOCUMENT").AsString());
    EXPECT_EQ(noms, (std::vector<std::string>{"a.pdf", "b.txt", "c"}));
    // The loop above left the table past its last row. The data-change handler is called by hand
    // to bring the buttons up to date before the click.
    f->DataSourceSELECTION_DOCDataChange();
    EXPECT_TRUE(f->BitBtnGED->isEnabled());
    test::SauverImage(*f, "FormAjoutDocumentGED");
    f->BitBtnGED->click();
  });
  Item(bouton, "MenuItemAjouterDoc")->trigger();
  // One automatic filing per file, in the order chosen. The description reads path, name,
  // annual-file flag, then the button's criteria.
  EXPECT_EQ(Appels, (std::vector<std::string>{"auto 3 Racine\tAchats " + a + ";a.pdf;0;Origine=Saisie",
                                              "auto 3 Racine\tAchats " + b + ";b.txt;0;Origine=Saisie",
                                              "auto 3 Racine\tAchats " + c + ";c;0;Origine=Saisie"}));
  // Ids follow the counter from 101, each with its annual-file flag. The button keeps the last
  // one, 103, as its document.
  EXPECT_EQ(ajoutes, (TStringList{"101;0", "102;0", "103;0"}));
  EXPECT_EQ(bouton.DaaId(), 103);
  EXPECT_EQ(fermetures, 1);
  EXPECT_FALSE(bouton.TraitementEnCours());
}

TEST_F(BoutonGED, ChangementDActionAvecDesLignes) {
  TFormAjoutDocumentGED fenetre;
  // Stored documents come as id, name and path. The second has an empty path, which must survive
  // as an empty field in the result.
  Stockes = {"12;Contrat;Racine\tJuridique", "13;Statuts;"};
  fenetre.FAjouterUnSeulDoc = false;
  QuandFenetre([&](TFormAjoutDocumentGED* f) {
    // No node and no plan: the store's own choice.
    EXPECT_EQ(f->BitBtnGED->Glyph().toImage(), IconeThemeGED("GED").pixmap(16, 16).toImage());
    // Guards the check above: if both pictures were the same, the glyph would prove nothing about
    // the filing mode.
    EXPECT_NE(IconeThemeGED("GED").pixmap(16, 16).toImage(), IconeThemeGED("Importer").pixmap(16, 16).toImage());
    f->RadioButtonDocDansGed->click();
    f->XPBitBtnSelection->click();
    ASSERT_EQ(f->Selection().NbLignes(), 2);
    EXPECT_FALSE(f->BitBtnGED->isVisible());
    EXPECT_TRUE(f->XPBitBtnLier->isVisible());
    // No: the rows and the action stay.
    f->RadioButtonAjouterDoc->click();
    EXPECT_TRUE(f->RadioButtonDocDansGed->isChecked());
    EXPECT_EQ(f->Selection().NbLignes(), 2);
    // Yes: the rows go with the former action.
    Operateur->Reponses = {mrYes};
    f->RadioButtonModele->click();
    EXPECT_TRUE(f->RadioButtonModele->isChecked());
    EXPECT_EQ(f->Selection().NbLignes(), 0);
    EXPECT_TRUE(f->RadioGroupModele->isEnabled());
    // The rows are gone, so this change asks nothing; that is why two questions in all are
    // expected at the end.
    f->RadioButtonDocDansGed->click();
    f->XPBitBtnSelection->click();
    f->XPBitBtnLier->click();
  });
  ASSERT_TRUE(fenetre.AfficherFeuille("", "", -1));
  ASSERT_EQ(Operateur->Messages.size(), 2u);
  // A search from the end limited to position 0 is a test that the message starts with this text.
  EXPECT_EQ(Operateur->Messages[0].rfind("Attention des documents sont déjà sélectionnés pour le traitement en cours.", 0), 0u);
  // The result repeats each stored line with the annual-file flag added, so an empty path gives
  // two semicolons in a row. FDaaId takes the last document, 13.
  EXPECT_EQ(fenetre.FListeSelectionDoc, (TStringList{"12;Contrat;Racine\tJuridique;0", "13;Statuts;;0"}));
  EXPECT_EQ(fenetre.FDaaId, 13);
}

// The grid's annual-file column: the icon on a row that goes into the annual file, nothing on the others (no
// "True" / "False" text), the double click toggling it.
TEST_F(BoutonGED, ColonneDuDossierAnnuelEnIcone) {
  TFormAjoutDocumentGED fenetre;
  Stockes = {"12;Contrat;Racine\tJuridique"};
  // Set before the window opens, so that the annual-file column is handled.
  fenetre.FGestionAjoutDocDA = true;
  // The cell as the grid draws it: the number of pixels that are not the background.
  const auto encre = [](TFormAjoutDocumentGED* f) {
    QAbstractItemModel* modele = f->DBGridSelectionDoc->model();
    const QModelIndex cellule = modele->index(0, 2);
    QStyleOptionViewItem option;
    option.initFrom(f->DBGridSelectionDoc);
    option.rect = QRect(0, 0, 60, 22);
    // A selected or focused cell would be painted with a highlight or a frame, and those pixels
    // would be counted as the icon.
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QImage image(60, 22, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      // The inner block ends the painter before the image is read.
      QPainter peintre(&image);
      f->DBGridSelectionDoc->itemDelegateForIndex(cellule)->paint(&peintre, option, cellule);
    }
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != QColor(Qt::white).rgb();
    return n;
  };
  QuandFenetre([&](TFormAjoutDocumentGED* f) {
    f->RadioButtonDocDansGed->click();
    f->XPBitBtnSelection->click();
    ASSERT_EQ(f->Selection().NbLignes(), 1);
    TKELTable& t = f->Selection().Table();
    ASSERT_FALSE(t.FieldByName("SD_INCLUS_DA").AsBoolean());
    EXPECT_EQ(encre(f), 0);
    // Takes the column index, the same 2 that the drawing helper reads.
    f->DBGridSelectionDocDblClick(2);
    ASSERT_TRUE(t.FieldByName("SD_INCLUS_DA").AsBoolean());
    EXPECT_GT(encre(f), 0);
    f->reject();
  });
  fenetre.AfficherFeuille("", "", -1);
}

// The name columns drawn in the inactive colour where the action makes them read-only, in the window's colour
// where the user may type.
TEST_F(BoutonGED, ColonnesEnLectureSeuleGrisees) {
  TFormAjoutDocumentGED fenetre;
  Stockes = {"12;Contrat;Racine"};
  const std::string fichier = Ecrire("docs/facture.pdf", "%PDF");
  fenetre.ChoisirFichiers = [&](QWidget*) { return QStringList{QString::fromStdString(fichier)}; };
  fenetre.FAjouterUnSeulDoc = false;
  const auto fond = [](TFormAjoutDocumentGED* f, int Colonne) {
    QAbstractItemModel* modele = f->DBGridSelectionDoc->model();
    const QModelIndex cellule = modele->index(0, Colonne);
    QStyleOptionViewItem option;
    option.initFrom(f->DBGridSelectionDoc);
    option.rect = QRect(0, 0, 200, 22);
    option.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    QImage image(200, 22, QImage::Format_ARGB32);
    // A colour that is neither of the two expected, so that a background the delegate leaves
    // unpainted fails the comparison instead of passing by chance.
    image.fill(Qt::magenta);
    {
      QPainter peintre(&image);
      f->DBGridSelectionDoc->itemDelegateForIndex(cellule)->paint(&peintre, option, cellule);
    }
    // Sampled 5 pixels from the right edge at mid-height, clear of the short names drawn from the
    // left, so the pixel is background and not text.
    return QColor(image.pixel(195, 11));
  };
  const QColor inactif = CouleurQt(ColorToRGB(clInactiveBorder)), fenetreCouleur = CouleurQt(ColorToRGB(clWindow));
  // If the theme gave both colours the same value, the checks below could not tell read-only from
  // editable.
  ASSERT_NE(inactif, fenetreCouleur);
  QuandFenetre([&](TFormAjoutDocumentGED* f) {
    // Used by the change to adding files further down, when a row is present; the first click
    // meets an empty list and asks nothing.
    Operateur->Reponses = {mrYes};
    f->RadioButtonDocDansGed->click();
    f->XPBitBtnSelection->click();
    ASSERT_EQ(f->Selection().NbLignes(), 1);
    EXPECT_EQ(fond(f, 0), inactif);
    EXPECT_EQ(fond(f, 1), inactif);
    f->RadioButtonAjouterDoc->click();
    f->XPBitBtnSelection->click();
    ASSERT_EQ(f->Selection().NbLignes(), 1);
    EXPECT_EQ(fond(f, 0), fenetreCouleur);
    EXPECT_EQ(fond(f, 1), fenetreCouleur);
    Operateur->Reponses = {mrYes};
    f->RadioButtonScannerDoc->click();
    // The row is added directly because no scanner runs here. Under scanning the first column is
    // read-only and the second can be typed in, the one mixed case of the three actions.
    f->Selection().AjouterLigne(fichier, "facture", -1, "");
    EXPECT_EQ(fond(f, 0), inactif);
    EXPECT_EQ(fond(f, 1), fenetreCouleur);
    f->reject();
  });
  fenetre.AfficherFeuille("", "", -1);
}

TEST_F(BoutonGED, LienAvecExerciceExigeEtUnSeulDocument) {
  TBoutonGED bouton;
  bouton.VerifExercice = true;
  bouton.ExerciceGED = tegNonAffecte;
  Stockes = {"21;Facture;Racine", "22;Avoir;Racine"};
  std::vector<int32_t> lies;
  bouton.SurApresLierDoc = [&](int32_t Id) { lies.push_back(Id); };
  QuandFenetre([&](TFormAjoutDocumentGED* f) {
    EXPECT_EQ(f->windowTitle(), "Lier un document");
    EXPECT_EQ(f->ExerciceGED(), tegNonAffecte);
    f->RadioButtonDocDansGed->click();
    f->XPBitBtnSelection->click();
    // Both rules are broken at this click, two rows and no exercise, yet one message is expected:
    // the number of documents is checked first.
    f->XPBitBtnLier->click();  // two documents for one link
    ASSERT_TRUE(f->isVisible());
    // The removal acts on the current row, so moving to the last one drops 22 and leaves 21 to be
    // linked.
    f->Selection().Table().Last();
    f->MenuItemSupprimerLigneClick();
    f->XPBitBtnLier->click();  // no exercise
    ASSERT_TRUE(f->isVisible());
    f->SetExerciceGED(tegN);
    f->XPBitBtnLier->click();
  });
  Item(bouton, "MenuItemLierDoc")->trigger();
  EXPECT_EQ(Operateur->Messages,
            (std::vector<std::string>{"Dans cette fonctionnalité vous ne pouvez sélectionner qu'un seul document !",
                                      "Vous n'avez pas sélectionné l'exercice de rattachement !"}));
  EXPECT_EQ(lies, std::vector<int32_t>{21});
  EXPECT_EQ(bouton.DaaId(), 21);
  // The exercise chosen in the window comes back to the button, replacing the unassigned one it
  // started with.
  EXPECT_EQ(bouton.ExerciceGED, tegN);
}

TEST_F(BoutonGED, DocumentDeLEcritureAjouteAuCompte) {
  Sql("INSERT INTO COMPTE (CPT_CODE, CPT_LIB, CPT_COL) VALUES ('6064000', 'Fournitures', FALSE)");
  // The account table is already open, so a row inserted by SQL must be reloaded before the
  // account can be found.
  Rafraichir(Compta().TableCOMPTE());
  ASSERT_TRUE(CompteExiste("6064000"));
  TBoutonGED bouton;
  bouton.Compte = "6064000";
  bouton.DocumentExistant = true;
  bouton.FctCode = "CREV";
  // Document 5 is the one the doubled store can name, and its name and label end up in the row
  // written.
  bouton.SurAvantPopup = [](int32_t& Id, int32_t&, std::string&) { Id = 5; };
  bouton.PopupMenuGEDPopup();
  QAction* compte = Item(bouton, "MenuItemLierDocEcrCpt");
  ASSERT_TRUE(compte->isEnabled());
  EXPECT_EQ(compte->text(), "Ajout du document lié sur le compte : 6064000");
  // The document is already known, so the action is fixed, the selection button is closed and the
  // single row is there from the start; linking is all that is left to do.
  QuandFenetre([&](TFormAjoutDocumentGED* f) {
    EXPECT_EQ(f->windowTitle(), "Ajout d'un document au compte");
    for (QRadioButton* r : {f->RadioButtonScannerDoc, f->RadioButtonAjouterDoc, f->RadioButtonModele})
      EXPECT_FALSE(r->isEnabled());
    EXPECT_TRUE(f->RadioButtonDocDansGed->isChecked());
    EXPECT_FALSE(f->XPBitBtnSelection->isEnabled());
    EXPECT_FALSE(f->BitBtnGED->isVisible());
    EXPECT_TRUE(f->XPBitBtnLier->isVisible() && f->XPBitBtnLier->isEnabled());
    EXPECT_EQ(f->Selection().NbLignes(), 1);
    f->XPBitBtnLier->click();
  });
  compte->trigger();
  // The path written is the store's label under the root level: "Juridique" becomes "Racine", a
  // tab, then "Juridique". The button's own list below keeps the bare label.
  EXPECT_EQ(Lignes("SELECT CPT_CODE, DAA_ID, ARBOGED_CH, DCPT_LIB FROM DOCUMENT_COMPTE"),
            std::vector<std::string>{"6064000|5|Racine\tJuridique|Bail"});
  EXPECT_EQ(bouton.ListeSelectDoc(), TStringList{"5;Bail;Juridique;0"});
}

// A company's web dossier: only existing files can be added, and the button offers no adding of its own.
TEST_F(BoutonGED, AccesEntreprise) {
  DataModuleBDDCommun().SetModeAccesClient(true);
  // The access mode is shared by the whole program. Restoring it in a destructor also covers a
  // failed ASSERT, and being declared before the button and the window, it runs after they are
  // destroyed.
  struct TRetablir {
    ~TRetablir() { DataModuleBDDCommun().SetModeAccesClient(false); }
  } retablir;
  TBoutonGED bouton;
  bouton.SetDaaId(3);
  bouton.PopupMenuGEDPopup();
  EXPECT_FALSE(Item(bouton, "MenuItemAjouterDoc")->isVisible());
  EXPECT_TRUE(Item(bouton, "MenuItemSupprimerLien")->isVisible());
  EXPECT_FALSE(Item(bouton, "MenuItemOuvrirGED")->isVisible());
  TFormAjoutDocumentGED fenetre;
  // The action leaves the window open, so the helper rejects it; that is why the call below
  // returns false.
  QuandFenetre([&](TFormAjoutDocumentGED* f) {
    EXPECT_TRUE(f->RadioButtonAjouterDoc->isChecked());
    EXPECT_TRUE(f->RadioButtonAjouterDoc->isEnabled());
    for (QRadioButton* r : {f->RadioButtonScannerDoc, f->RadioButtonModele, f->RadioButtonDocDansGed})
      EXPECT_FALSE(r->isEnabled());
    EXPECT_TRUE(f->BitBtnGED->isVisible());
  });
  EXPECT_FALSE(fenetre.AfficherFeuille("", "", -1));
}

}  // namespace
}  // namespace kel
