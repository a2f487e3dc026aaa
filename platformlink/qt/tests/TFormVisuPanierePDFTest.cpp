// The basket viewer offscreen over a double of the component's deposit service: the list, the pages, zoom and
// page boxes, the keys, the multiple selection, the page deletion, the comment, the type change and the rename;
// the add dialog against the tests' HTTPS platform.
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <map>

#include "foundation/KELRegistre.h"
#include "platformlink/tests/OutilsPlateformeWebTest.h"
#include "platformlink/tests/OutilsQuibTest.h"
#include "ui/KELModal.h"
#include "platformlink/qt/TFormAjouterDocIVarko.h"
#include "platformlink/qt/TFormRenommerDocument.h"
#include "platformlink/qt/TFormVisuPanierePDF.h"
#include "ui/qt/tests/OutilsQt.h"

namespace kel {
namespace {

namespace KQ = KELQuibClientCOM;
namespace fs = std::filesystem;

// Exercises the basket viewer and the add dialog through their real widgets, checking both what
// they show and what they send. For the viewer, small PDF masters are written to disk and a double
// of the deposit service hands out copies of them, applies some changes and logs the calls that
// act on documents. The tests click, type or call the window's methods, then compare widget state
// with that log. Modal steps and dialog answers have to be prepared before the action that opens
// them. The add dialog is checked against a local platform whose recorded requests are examined.
void EcrirePdf(const std::string& Fichier, const std::vector<int>& Largeurs) {
  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper pages(pdf);
  for (int l : Largeurs) {
    // One page per width, all 400 high: {300, 310, 320} gives three pages that can be told apart
    // by size. The dictionary is made an indirect object before it enters the page tree.
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 " + std::to_string(l) + " 400] /Resources << >> >>"));
    page.replaceKey("/Contents", pdf.newStream("0 0 m 100 100 l S"));
    // False appends the page at the end, so the pages keep the order of the widths.
    pages.addPage(page, false);
  }
  QPDFWriter w(pdf, Fichier.c_str());
  w.write();
}

// The basket of the component: documents by id, each a master PDF handed out as a fresh copy.
class TDepotFenetre : public KQ::KELiVarko {
public:
  // Fichier is the path of the master, not of a copy handed out. FactureX defaults to false, so a
  // three-value initialiser describes an ordinary document.
  struct TDoc {
    std::string Nom, Commentaire, Fichier;
    bool FactureX = false;
  };
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override { return true; }
  bool SetCodeDossier(const std::string&) override { return true; }
  bool SetCodeDossierFromSiret(const std::string&) override { return true; }
  std::shared_ptr<KQ::StringArray> getIDTypes() override { return std::make_shared<KQ::StringArray>(KQ::StringArray{"3", "5"}); }
  std::shared_ptr<KQ::KELTypeiVarko> getType(const std::string& Id) override {
    auto t = std::make_shared<KQ::KELTypeiVarko>();
    t->id = Id;
    // Any id other than "3" falls into "Divers" with family 2; getFamille has to keep the same
    // split, or a type and its family would disagree.
    t->libelle = Id == "3" ? "Achats" : "Divers";
    t->famille = Id == "3" ? 1 : 2;
    return t;
  }
  int32_t getFamille(const std::string& Id) override { return Id == "3" ? 1 : 2; }
  // The map orders ids as text, which fixes the order of the list: "10", "11", "12", but a "9"
  // would come after them. Both listing methods return every id and ignore their filter arguments.
  std::shared_ptr<KQ::StringArray> Ids() {
    auto r = std::make_shared<KQ::StringArray>();
    for (const auto& [id, d] : Docs) r->push_back(id);
    return r;
  }
  std::shared_ptr<KQ::StringArray> getIDInfoDocuments(const std::shared_ptr<KQ::KELFiltreDociVarko>&) override { return Ids(); }
  std::shared_ptr<KQ::StringArray> getIDInfoDocumentsAvecFamille(const KQ::Int32Array&, bool, bool) override { return Ids(); }
  // Builds a new object at each call, so a change made by the viewer reaches Docs only through
  // sauvegardeDocument. An id that is gone gives null.
  std::shared_ptr<KQ::KELInfoDociVarko> getInfoDocument(const std::string& Id) override {
    auto it = Docs.find(Id);
    if (it == Docs.end()) return nullptr;
    auto i = std::make_shared<KQ::KELInfoDociVarko>();
    i->id = Id;
    i->nomFichier = it->second.Nom;
    i->commentaire = it->second.Commentaire;
    i->facturX = it->second.FactureX;
    // The type is "3" whatever was saved before: a type change is visible in the call log but not
    // in a later read.
    i->typeNET = getType("3");
    i->etatOCR = 2;
    return i;
  }
  // Logs what it receives, then stores the name and comment, as in "sauvegarde 10 [Facture 12.pdf]
  // [a<RC>b] 3". The type is logged but not stored, and a null type logs as empty text.
  bool sauvegardeDocument(const std::shared_ptr<KQ::KELInfoDociVarko>& Info) override {
    Appels.push_back("sauvegarde " + Info->id + " [" + Info->nomFichier + "] [" + Info->commentaire + "] " +
                     (Info->typeNET ? Info->typeNET->id : ""));
    Docs[Info->id].Nom = Info->nomFichier;
    Docs[Info->id].Commentaire = Info->commentaire;
    return true;
  }
  std::string getDocument(const std::string& Id, const std::string&) override {
    // The counter gives each copy its own name, such as extrait_10_1.pdf then extrait_10_2.pdf.
    // This is needed because copy_file throws when the target already exists.
    const std::string copie = Dossier + "/extrait_" + Id + "_" + std::to_string(++Copies) + ".pdf";
    fs::copy_file(Docs.at(Id).Fichier, copie);
    return copie;
  }
  // Page is logged as received, counted from 1. Overwriting the master makes the next getDocument
  // return the shortened file, so a reload shows the real effect of the deletion.
  bool SupprimerPageDocument(const std::shared_ptr<KQ::KELInfoDociVarko>& Doc, int32_t Page, const std::string& Fichier,
                             const std::string&) override {
    Appels.push_back("supprimer " + Doc->id + " " + std::to_string(Page));
    // The basket's document replaced by the file received.
    fs::copy_file(Fichier, Docs.at(Doc->id).Fichier, fs::copy_options::overwrite_existing);
    return true;
  }
  // Only logs the ids in the order received. No merged document is added to Docs, so a list
  // reloaded afterwards can only have lost documents.
  std::string ConcatenerDocuments(const KQ::Int32Array& Ids, const std::string&) override {
    std::string r = "concatener";
    for (int32_t id : Ids) r += " " + std::to_string(id);
    Appels.push_back(r);
    return "fait";
  }
  // Erasing an id that is not there changes nothing and still returns true.
  bool supprimeDocument(const std::string& Id) override {
    Appels.push_back("supprime " + Id);
    Docs.erase(Id);
    return true;
  }
  // Notes whether the file still exists at the moment of the call, since the viewer could remove
  // it afterwards. Docs is left alone: the document keeps its pages after a split.
  std::string DecouperPdfEn2(const std::shared_ptr<KQ::KELInfoDociVarko>& Doc, int32_t Page, const std::string& Fichier,
                             const std::string&) override {
    Appels.push_back("decouper " + Doc->id + " " + std::to_string(Page) + (fs::exists(Fichier) ? " fichier" : " absent"));
    return "fait";
  }
  int32_t DecouperPdfAvecIA(const std::shared_ptr<KQ::KELInfoDociVarko>& Doc) override {
    Appels.push_back("ia " + Doc->id);
    return 1;
  }
  std::map<std::string, TDoc> Docs;
  // Calls that save, delete, merge or split, in order of arrival. Reads are not logged, so an
  // empty list means that nothing was changed.
  std::vector<std::string> Appels;
  std::string Dossier;
  int Copies = 0;
};

// Gives the same answer to every question and keeps the texts in order. A test that needs No and
// then Yes installs two instances one after the other.
struct TDialogueReponse : IDialogueStandard {
  explicit TDialogueReponse(int R) : Reponse(R) {}
  int Executer(const std::string& m, TMsgDlgType, TMsgDlgButtons, int) override {
    Questions.push_back(m);
    return Reponse;
  }
  int Reponse;
  std::vector<std::string> Questions;
};

class TExecuteurFenetres : public IExecuteurModal {
public:
  int Executer(IFormeModale& Forme) override { return Forme.ExecuterModal(); }
};

// Three documents of three, one and two pages, the last a Factur-X invoice, wait in the double
// before a window is opened. The window is created by Ouvrir, not by the constructor, so a test
// can still choose the mode.
class VisuPaniereFenetre : public test::TLiaisonQuibCommunsTest {
protected:
  VisuPaniereFenetre() {
    test::LigneDeCommandeSession("", "");
    // Copies go to the test folder itself while the masters sit in "maitres", so handing out a
    // document leaves its master untouched.
    Depot->Dossier = Chemin("");
    fs::create_directories(Chemin("maitres"));
    EcrirePdf(Chemin("maitres/10.pdf"), {300, 310, 320});
    EcrirePdf(Chemin("maitres/11.pdf"), {400});
    EcrirePdf(Chemin("maitres/12.pdf"), {500, 510});
    Depot->Docs["10"] = {"trois.pdf", "a<RC>b", Chemin("maitres/10.pdf")};
    Depot->Docs["11"] = {"une.pdf", "", Chemin("maitres/11.pdf")};
    Depot->Docs["12"] = {"deux.pdf", "", Chemin("maitres/12.pdf"), true};
    Quib.Servir(&test::TFabriqueQuibTest::IVarko, std::shared_ptr<KQ::KELiVarko>(Depot));
    KELModal::DefinirExecuteur(std::make_shared<TExecuteurFenetres>());
  }
  ~VisuPaniereFenetre() override {
    // Runs before the members are destroyed, so the double is still held while the window goes.
    // Fenetre is null until Ouvrir is called, and deleting null does nothing.
    delete Fenetre;
    KELModal::DefinirExecuteur(nullptr);
    KelMessageDlg::DefinirDialogue(nullptr);
  }
  // Meant for one call per test, as the destructor deletes only the window Fenetre points to last.
  // The callback counts the closings.
  void Ouvrir(bool ModeKELFact = false) {
    Fenetre = new TFormVisuPanierePDF;
    Fenetre->AfficherFeuille({tAchat}, [this] { ++Fermetures; }, maDefaut, ModeKELFact);
  }
  QTreeWidgetItem* Noeud(int i) { return Fenetre->TreeViewDoc->topLevelItem(i); }
  void Touche(QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(w, k, m); }
  // Return is what submits the text. The keys add to what the field already holds, so callers
  // clear it first.
  void Saisir(QWidget* w, const QString& Texte) {
    QTest::keyClicks(w, Texte);
    QTest::keyClick(w, Qt::Key_Return);
  }

  std::shared_ptr<TDepotFenetre> Depot = std::make_shared<TDepotFenetre>();
  TFormVisuPanierePDF* Fenetre = nullptr;
  int Fermetures = 0;
};

TEST_F(VisuPaniereFenetre, ListePagesZoomEtTouches) {
  Ouvrir();
  TFormVisuPanierePDF& f = *Fenetre;
  EXPECT_EQ(f.windowTitle().toStdString(), "Panière Achat - Saisie manuelle (sans reconnaissance ni automatisme)");
  ASSERT_EQ(f.ComboBoxType->count(), 2);
  EXPECT_EQ(f.ComboBoxType->itemText(0), "TOUS");
  // The service offers types 3 and 5; only the purchase type joins "TOUS" when the window is
  // opened for tAchat.
  EXPECT_EQ(f.ComboBoxType->itemText(1), "Achats");
  ASSERT_EQ(f.TreeViewDoc->topLevelItemCount(), 3);
  EXPECT_EQ(f.LabelCompteur->text().toStdString(), "3 document(s) à saisir");
  EXPECT_TRUE(f.BoutonAjouter->isHidden());
  // Component mode: the nodes carry their state image (read by the recognition, a Factur-X invoice).
  EXPECT_EQ(Noeud(0)->data(0, Qt::UserRole + 2).toInt(), 6);
  EXPECT_EQ(Noeud(2)->data(0, Qt::UserRole + 2).toInt(), 1);
  EXPECT_FALSE(Noeud(0)->icon(0).isNull());
  EXPECT_FALSE(Noeud(2)->icon(0).isNull());
  EXPECT_TRUE(f.BoutonValider->isHidden());
  // The first document shown, its comment with its line breaks, at the kept zoom.
  EXPECT_EQ(f.DocIdSelectionne(sdDocEnCours), 10);
  EXPECT_EQ(f.LabelNbPages->text(), "3");
  EXPECT_EQ(f.EditPage->text(), "1");
  EXPECT_EQ(f.MemoCommentaire->toPlainText(), "a\nb");
  EXPECT_EQ(f.ComboZoom->currentText(), "75 %");
  EXPECT_FALSE(f.BoutonPagePrecedente->isEnabled());
  EXPECT_TRUE(f.BoutonPageSuivante->isEnabled() && f.BoutonDecouperApres->isEnabled());
  test::SauverImage(f, "FormVisuPanierePDF");

  // Ctrl + Page down: bottom of the last page; no next page nor split there.
  Touche(f.TreeViewDoc, Qt::Key_PageDown, Qt::ControlModifier);
  // PageCourante counts from 0 while the page box counts from 1: the third page is 2 here and "3"
  // on the next line.
  EXPECT_EQ(f.Vue->PageCourante(), 2);
  EXPECT_EQ(f.EditPage->text(), "3");
  EXPECT_FALSE(f.BoutonPageSuivante->isEnabled() || f.BoutonDecouperApres->isEnabled());
  EXPECT_TRUE(f.BoutonSupprimerPage->isEnabled());
  Touche(f.TreeViewDoc, Qt::Key_PageUp);
  EXPECT_EQ(f.Vue->PageCourante(), 1);

  // The boxes: 900 gives 500 %, 0 gives page 1; letters are not taken.
  f.ComboZoom->lineEdit()->clear();
  Saisir(f.ComboZoom->lineEdit(), "9x00");
  EXPECT_EQ(f.ComboZoom->currentText(), "500 %");
  EXPECT_EQ(f.Vue->Zoom(), 500);
  EXPECT_EQ(f.GarderZoom(), 500);
  // The wheel turned towards the user scrolls down; Ctrl + Up scrolls back by steps and stops at the top.
  QScrollBar* barre = f.Vue->verticalScrollBar();
  // Without a scroll range the wheel and key checks below would prove nothing, so the test stops
  // here.
  ASSERT_GT(barre->maximum(), 0);
  barre->setValue(0);
  // An angle delta of -120 is one wheel notch towards the user. The event goes to the viewport,
  // where a scroll area receives its wheel events.
  QWheelEvent roue(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.Vue->viewport(), &roue);
  const int descendu = barre->value();
  EXPECT_GT(descendu, 0);
  Touche(f.TreeViewDoc, Qt::Key_Up, Qt::ControlModifier);
  // One step is 10 units: from 60 the bar would go to 50, and from 6 it would stop at 0.
  EXPECT_EQ(barre->value(), std::max(0, descendu - 10));
  // Twenty steps cover up to 200 units; those made once the bar is at 0 must leave it there.
  for (int i = 0; i < 20; ++i) f.HautDansDocument();
  EXPECT_EQ(barre->value(), 0);
  f.EditPage->clear();
  Saisir(f.EditPage, "0");
  EXPECT_EQ(f.Vue->PageCourante(), 0);
  EXPECT_EQ(f.EditPage->text(), "1");
  // Zoom in stays at 500; the numeric pad's minus zooms out.
  f.BoutonZoomAvant->click();
  EXPECT_EQ(f.Vue->Zoom(), 500);
  // The keypad modifier is what marks the key as the numeric pad's. One step is 25 points, from
  // 500 to 475.
  Touche(f.TreeViewDoc, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(f.ComboZoom->currentText(), "475 %");
  f.BoutonTailleReelle->click();
  EXPECT_EQ(f.ComboZoom->currentText(), "100 %");
  // Rotation turns the view only.
  const QSize avant = f.Vue->ImagePage().size();
  f.BoutonPivoter->click();
  // A quarter turn swaps width and height. The page is 300 by 400, so the swap can be seen; a
  // square page would pass without turning.
  EXPECT_EQ(f.Vue->ImagePage().size(), avant.transposed());

  // Ctrl + F8 / F7: next and previous documents.
  Touche(f.TreeViewDoc, Qt::Key_F8, Qt::ControlModifier);
  EXPECT_EQ(f.DocIdSelectionne(sdDocEnCours), 11);
  EXPECT_EQ(f.LabelNbPages->text(), "1");
  // With a single page there is nowhere to go and nothing that may be deleted, so both controls
  // are off.
  EXPECT_FALSE(f.EditPage->isEnabled() || f.BoutonSupprimerPage->isEnabled());
  Touche(f.TreeViewDoc, Qt::Key_F7, Qt::ControlModifier);
  EXPECT_EQ(f.DocIdSelectionne(sdDocEnCours), 10);

  // Ctrl with a second and third document: the first stays shown, the page and zoom tools go.
  const std::string montre = f.Vue->Fichier();
  // Adds to the selection made at opening: documents 10 and 12 are now selected. Document 12 is
  // the Factur-X invoice, which accounts for the label and for the merge being unavailable.
  Noeud(2)->setSelected(true);
  EXPECT_EQ(f.Vue->Fichier(), montre);
  EXPECT_EQ(f.LabelSelection->text().toStdString(), "2 documents sélectionnés (dont 1 facture X)");
  EXPECT_FALSE(f.ComboZoom->isEnabled() || f.BoutonZoomAvant->isEnabled() || f.BoutonPageSuivante->isEnabled());
  EXPECT_FALSE(f.ActionConcatener->isEnabled());
  int touche = Qt::Key_PageDown;
  // The key is passed by reference, so two things are checked: the window declines it during a
  // multiple selection, and it leaves the value unchanged for whoever handles it next.
  EXPECT_FALSE(f.GestionTouches(touche, Qt::NoModifier));
  EXPECT_EQ(touche, Qt::Key_PageDown);
  Noeud(2)->setSelected(false);
  Noeud(1)->setSelected(true);
  EXPECT_EQ(f.LabelSelection->text().toStdString(), "2 documents sélectionnés");
  // Documents 10 and 11 are both ordinary PDFs, so the merge becomes available.
  EXPECT_TRUE(f.ActionConcatener->isEnabled());

  // Closing keeps the zoom and calls back.
  EXPECT_TRUE(f.close());
  EXPECT_EQ(Fermetures, 1);
  // 100 is the last zoom set, by the actual-size button, and it is stored as a bare number without
  // the percent sign.
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreVisuPaniere(), "Zoom"), "100");
  // The window object outlives its closing, but it no longer holds the deposit service.
  EXPECT_EQ(f.KELPaniere(), nullptr);
}

// The window's keys work from its other controls too: the type filter does not take Page down or Ctrl + End for
// itself; in the comment the editing keys stay the comment's.
TEST_F(VisuPaniereFenetre, TouchesDepuisLesAutresControles) {
  Ouvrir();
  TFormVisuPanierePDF& f = *Fenetre;
  ASSERT_EQ(f.DocIdSelectionne(sdDocEnCours), 10);
  ASSERT_EQ(f.ComboBoxType->currentIndex(), 0);
  Touche(f.ComboBoxType, Qt::Key_PageDown);
  EXPECT_EQ(f.Vue->PageCourante(), 1);
  // A combo box normally moves its own selection on Page down. An unchanged index shows that the
  // window took the key first.
  EXPECT_EQ(f.ComboBoxType->currentIndex(), 0);
  Touche(f.ComboBoxType, Qt::Key_End, Qt::ControlModifier);
  // Ctrl + End goes to the last document of the list, not to the last page of the current one.
  EXPECT_EQ(f.DocIdSelectionne(sdDocEnCours), 12);
  EXPECT_EQ(f.ComboBoxType->currentIndex(), 0);
  Touche(f.BoutonRafraichir, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(f.DocIdSelectionne(sdDocEnCours), 10);
  // Ctrl + Delete in the comment edits the comment; the document keeps its three pages.
  f.MemoCommentaire->setFocus();
  Touche(f.MemoCommentaire, Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(f.Vue->NbPages(), 3);
  EXPECT_TRUE(Depot->Appels.empty());
  // The zoom box as the user types in it: the keys reach the box, not only its line.
  f.ComboZoom->setFocus();
  f.ComboZoom->lineEdit()->clear();
  Saisir(f.ComboZoom, "9x00");
  EXPECT_EQ(f.ComboZoom->currentText(), "500 %");
  EXPECT_EQ(f.Vue->Zoom(), 500);
}

TEST_F(VisuPaniereFenetre, TriEtDocumentsCaches) {
  Ouvrir();
  TFormVisuPanierePDF& f = *Fenetre;
  // Reads the names from the tree in displayed order, so it checks what the user sees and not the
  // model.
  auto noms = [&] {
    std::vector<std::string> r;
    for (int i = 0; i < f.TreeViewDoc->topLevelItemCount(); ++i) r.push_back(Noeud(i)->text(0).toStdString());
    return r;
  };
  EXPECT_EQ(noms(), (std::vector<std::string>{"trois.pdf", "une.pdf", "deux.pdf"}));
  f.ActionAnciens->trigger();
  EXPECT_EQ(noms(), (std::vector<std::string>{"deux.pdf", "une.pdf", "trois.pdf"}));
  EXPECT_TRUE(f.ActionAnciens->isChecked() && !f.ActionRecents->isChecked());
  f.ActionAZ->trigger();
  EXPECT_EQ(noms(), (std::vector<std::string>{"deux.pdf", "trois.pdf", "une.pdf"}));
  // The nodes already listed sorted by name without regard to case, the selection kept.
  Depot->Docs["14"] = {"Etre.pdf", "", Chemin("maitres/11.pdf")};
  f.ActionRecents->trigger();
  f.TreeViewDoc->clearSelection();
  // In the reloaded order 10, 11, 12, 14, row 1 is document 11, "une.pdf".
  Noeud(1)->setSelected(true);
  f.ActionAZ->trigger();
  // "Etre.pdf" is the telling name: compared by character code, its capital E would put it before
  // "deux.pdf"; without regard to case it falls between "deux" and "trois".
  EXPECT_EQ(noms(), (std::vector<std::string>{"deux.pdf", "Etre.pdf", "trois.pdf", "une.pdf"}));
  // Document 11 has moved from row 1 to row 3, so the selection follows the document and not the
  // row.
  EXPECT_EQ(f.DocIdSelectionne(sdDocEnCours), 11);
  f.ActionZA->trigger();
  EXPECT_EQ(noms(), (std::vector<std::string>{"une.pdf", "trois.pdf", "Etre.pdf", "deux.pdf"}));
  EXPECT_TRUE(f.ActionZA->isChecked() && !f.ActionAZ->isChecked());
  // The list on screen still shows 14 until the next reload; only the double has lost it.
  Depot->Docs.erase("14");
  // Back to the most recent first: reloaded from the model.
  Depot->Docs["13"] = {"nouveau.pdf", "", Chemin("maitres/11.pdf")};
  f.ActionRecents->trigger();
  // 14 is gone and 13 has appeared, which a mere reordering of the existing nodes could not give.
  // 13 comes last because the double lists by id.
  EXPECT_EQ(noms(), (std::vector<std::string>{"trois.pdf", "une.pdf", "deux.pdf", "nouveau.pdf"}));
  // The selected document gone: its next neighbour is selected.
  SCOPED_TRACE("reprise");
  f.TreeViewDoc->clearSelection();
  Noeud(1)->setSelected(true);
  Depot->Docs.erase("11");
  f.BoutonRafraichir->click();
  EXPECT_EQ(f.DocIdSelectionne(sdDocEnCours), 12);
  EXPECT_EQ(f.TreeViewDoc->selectedItems().size(), 1);
  // Nothing left.
  Depot->Docs.clear();
  f.BoutonRafraichir->click();
  EXPECT_EQ(f.LabelCompteur->text().toStdString(), "0 document à saisir");
  EXPECT_EQ(f.EditPage->text(), "0");
  EXPECT_EQ(f.LabelNbPages->text(), "0");
  EXPECT_FALSE(f.Vue->PageAffichee());
}

TEST_F(VisuPaniereFenetre, SuppressionDeLaDernierePage) {
  Ouvrir();
  TFormVisuPanierePDF& f = *Fenetre;
  f.DernierePage();
  ASSERT_EQ(f.Vue->PageCourante(), 2);
  Touche(f.TreeViewDoc, Qt::Key_Delete, Qt::ControlModifier);
  // The page index 2 is sent as page number 3.
  EXPECT_EQ(Depot->Appels, std::vector<std::string>{"supprimer 10 3"});
  // Reloaded from the basket: page 2 of the two left.
  EXPECT_EQ(f.DocIdSelectionne(sdDocEnCours), 10);
  // The count comes from the file the viewer sent, which the double put in place of the master; it
  // therefore proves that the page was really removed. Index 2 no longer exists, so the view falls
  // back to 1.
  EXPECT_EQ(f.LabelNbPages->text(), "2");
  EXPECT_EQ(f.Vue->PageCourante(), 1);
  EXPECT_EQ(f.EditPage->text(), "2");
  EXPECT_TRUE(Messages.empty());

  // A single page: refused.
  f.DocumentSuivant();
  ASSERT_EQ(f.DocIdSelectionne(sdDocEnCours), 11);
  f.SupprimerPageEnCours();
  f.DecouperParIA();
  EXPECT_EQ(Messages,
            (std::vector<std::string>{
                "Impossible de supprimer une page d'un document qui n'en comporte qu'une.\r\nOpération abandonnée",
                "Impossible de découper un document qui ne comporte qu'une page.\r\nOpération abandonnée"}));
  // Both refusals happen before the service is called: the log still holds only the first
  // deletion.
  EXPECT_EQ(Depot->Appels.size(), 1u);
}

TEST_F(VisuPaniereFenetre, Decoupages) {
  Ouvrir();
  TFormVisuPanierePDF& f = *Fenetre;
  f.PageSuivante();
  f.BoutonDecouperApres->click();
  f.BoutonDecouperIA->click();
  // The split is asked for on the page shown, page 2 counted from 1, and "fichier" confirms that
  // the viewer's copy was on disk during the call.
  EXPECT_EQ(Depot->Appels, (std::vector<std::string>{"decouper 10 2 fichier", "ia 10"}));
  EXPECT_EQ(f.DocIDAVisu(), -1);
  EXPECT_EQ(f.DocIdSelectionne(sdDocEnCours), 10);  // the list reloaded on the same document
  EXPECT_EQ(f.Vue->PageCourante(), 0);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(VisuPaniereFenetre, CommentaireEtType) {
  Ouvrir(true);
  TFormVisuPanierePDF& f = *Fenetre;
  // Another document with the comment untouched: nothing saved.
  f.DocumentSuivant();
  EXPECT_TRUE(Depot->Appels.empty());
  EXPECT_EQ(f.MemoCommentaire->toPlainText(), "");
  // Changed, then another document chosen: saved without a question.
  f.MemoCommentaire->setPlainText("vu\nok");
  f.DocumentPrecedent();
  ASSERT_EQ(Depot->Appels.size(), 1u);
  // Saved under 11, the document being left, not under 10, the one just chosen. The line break
  // typed as \n goes out as \r\n, and the name and type are sent unchanged.
  EXPECT_EQ(Depot->Appels[0], "sauvegarde 11 [une.pdf] [vu\r\nok] 3");
  EXPECT_EQ(f.DocIdSelectionne(sdDocEnCours), 10);

  // Invoice mode: moving it to a miscellaneous type asks first; No changes nothing.
  auto non = std::make_shared<TDialogueReponse>(mrNo);
  // The redirection is lifted first so that questions reach the dialog double installed on the
  // next line.
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(non);
  f.ChangerTypeDocument(5);
  ASSERT_EQ(non->Questions.size(), 1u);
  EXPECT_EQ(non->Questions[0], "Le document ne sera plus disponible dans KEL Fact. Vous pourrez le retrouver dans "
                               "iVarko.\r\nSouhaitez-vous continuer ?");
  EXPECT_EQ(Depot->Appels.size(), 1u);
  EXPECT_EQ(f.TreeViewDoc->topLevelItemCount(), 3);
  auto oui = std::make_shared<TDialogueReponse>(mrYes);
  KelMessageDlg::DefinirDialogue(oui);
  f.ChangerTypeDocument(5);
  EXPECT_EQ(Depot->Appels.back(), "sauvegarde 10 [trois.pdf] [a<RC>b] 5");
  // The double would still list three documents, and would still give this one type 3. The count
  // of 2 therefore comes from the viewer removing the node itself, not from a reload.
  EXPECT_EQ(f.TreeViewDoc->topLevelItemCount(), 2);  // it left the list

  // Closing with a changed comment asks; Yes saves it.
  f.MemoCommentaire->setPlainText("fin");
  const size_t avant = Depot->Appels.size();
  f.close();
  // The count is cumulative: the first question was the one about the type change.
  ASSERT_EQ(oui->Questions.size(), 2u);
  EXPECT_EQ(oui->Questions[1], "Le commentaire iVarko a été modifié. Souhaitez-vous l'enregistrer ?");
  ASSERT_EQ(Depot->Appels.size(), avant + 1);
  EXPECT_NE(Depot->Appels.back().find("[fin]"), std::string::npos);
}

TEST_F(VisuPaniereFenetre, Renommage) {
  Ouvrir();
  TFormVisuPanierePDF& f = *Fenetre;
  auto dialogue = std::make_shared<TDialogueReponse>(mrOk);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(dialogue);
  test::QuandModal([dialogue](QWidget* w) {
    auto* d = qobject_cast<TFormRenommerDocument*>(w);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "Renommer le document");
    // The extension is kept out of the box: "trois.pdf" is offered as "trois", and the viewer puts
    // ".pdf" back when it saves "Facture 12".
    EXPECT_EQ(d->EditNom->text(), "trois");
    // Enter on a blank name: refused once, the dialog stays.
    d->EditNom->setText("  ");
    QTest::keyClick(d->EditNom, Qt::Key_Return);
    EXPECT_EQ(dialogue->Questions, std::vector<std::string>{"Le nouveau nom ne peut pas être vide"});
    EXPECT_TRUE(d->isVisible());
    d->EditNom->setText("Facture 12");
    QTest::keyClick(d->EditNom, Qt::Key_Return);
    EXPECT_EQ(d->result(), mrOk);
  });
  f.RenommerDocumentEnCours();
  // Still the single refusal of the blank name: the valid name raised no further message.
  EXPECT_EQ(dialogue->Questions.size(), 1u);
  ASSERT_EQ(Depot->Appels.size(), 1u);
  EXPECT_EQ(Depot->Appels[0], "sauvegarde 10 [Facture 12.pdf] [a<RC>b] 3");
  EXPECT_EQ(Noeud(0)->text(0), "Facture 12.pdf");  // reloaded
  // The same name: closed with Cancel, nothing stored.
  test::QuandModal([](QWidget* w) {
    auto* d = qobject_cast<TFormRenommerDocument*>(w);
    ASSERT_NE(d, nullptr);
    // Validates without touching the name. The log size checked below stays at 1, so an unchanged
    // name is not saved again.
    d->BoutonValider->click();
  });
  f.RenommerDocumentEnCours();
  EXPECT_EQ(Depot->Appels.size(), 1u);
}

TEST_F(VisuPaniereFenetre, PlanDeClassementEtListeMasquee) {
  Ouvrir();
  TFormVisuPanierePDF& f = *Fenetre;
  int ordres = 0;
  f.CallBackAfficherOrdreFenetres = [&] { ++ordres; };
  bool choisir = false;
  // Fills both outputs even when it returns false, so the first click proves that the return value
  // decides: the id stays at -1 although 7 was written. The flag is captured by reference and can
  // be switched between clicks.
  f.ChoisirPlanClassement = [&](std::string& Ch, int32_t& Id) {
    Ch = "Racine\\Achats &amp; ventes";
    Id = 7;
    return choisir;
  };
  QTest::mouseClick(f.LabelClassement, Qt::LeftButton);
  EXPECT_EQ(f.IdPlanClassement(), -1);
  EXPECT_EQ(ordres, 1);  // called back whatever the choice
  choisir = true;
  QTest::mouseClick(f.LabelClassement, Qt::LeftButton);
  EXPECT_EQ(f.IdPlanClassement(), 7);
  // For display, the backslash between levels becomes "->" and "&amp;" becomes a plain "&".
  EXPECT_EQ(f.LabelClassement->text().toStdString(), "Racine->Achats & ventes");
  EXPECT_EQ(ordres, 2);
  f.AffecterPlanClassement(-1, "");
  EXPECT_EQ(f.LabelClassement->text().toStdString(), "Aucun plan de classement sélectionné");

  f.BoutonMasquerListe->click();
  EXPECT_TRUE(f.PanelListe->isHidden());
  EXPECT_FALSE(f.PanelAfficherListe->isHidden());
  f.BoutonAfficherListe->click();
  EXPECT_FALSE(f.PanelListe->isHidden());
  EXPECT_TRUE(f.PanelAfficherListe->isHidden());
}

TEST_F(VisuPaniereFenetre, ConcatenationPuisSuppressionDesOriginaux) {
  Ouvrir();
  TFormVisuPanierePDF& f = *Fenetre;
  // Document 10 is already selected from the opening, so this makes a pair.
  Noeud(1)->setSelected(true);
  ASSERT_TRUE(f.ActionConcatener->isEnabled());
  auto oui = std::make_shared<TDialogueReponse>(mrYes);
  KelMessageDlg::DefinirRedirectionMessages(nullptr);
  KelMessageDlg::DefinirDialogue(oui);
  f.ActionConcatener->trigger();
  ASSERT_EQ(oui->Questions.size(), 2u);
  // rfind with position 0 tests for a prefix: only the start of the question is fixed here.
  EXPECT_EQ(oui->Questions[0].rfind("Documents sélectionnés pour la concaténation :\r\n", 0), 0u);
  EXPECT_EQ(oui->Questions[1], "Voulez-vous supprimer de la panière les 2 documents originaux ?");
  // The merge has to come before the deletions, otherwise the originals would be gone before they
  // were joined.
  EXPECT_EQ(Depot->Appels, (std::vector<std::string>{"concatener 10 11", "supprime 10", "supprime 11"}));
  // Three documents less the two originals; the double adds no merged one.
  EXPECT_EQ(f.TreeViewDoc->topLevelItemCount(), 1);
  EXPECT_TRUE(f.isEnabled() && f.TreeViewDoc->isEnabled());
}

TEST_F(VisuPaniereFenetre, ReouvertureEtDocumentSeul) {
  Ouvrir();
  Fenetre->SetBloquerFermeture(true);
  // close() returns false when the window refuses, and the close button is hidden for as long as
  // the block lasts.
  EXPECT_FALSE(Fenetre->close());
  EXPECT_TRUE(Fenetre->BoutonFermer->isHidden());
  Fenetre->SetBloquerFermeture(false);
  EXPECT_TRUE(Fenetre->close());
  // The same window opened again shows the basket as it now is.
  Depot->Docs.erase("10");
  // Reopens with no callback, replacing the one given by Ouvrir. That is why Fermetures is still 1
  // after the second closing.
  Fenetre->AfficherFeuille({tTous}, nullptr, maDefaut, true);
  EXPECT_EQ(Fenetre->windowTitle().toStdString(), "Panière");
  EXPECT_EQ(Fenetre->TreeViewDoc->topLevelItemCount(), 2);
  EXPECT_EQ(Fenetre->DocIdSelectionne(sdDocEnCours), 11);
  EXPECT_TRUE(Fenetre->close());
  EXPECT_EQ(Fermetures, 1);

  // One given document, modal: one node named after its file, no list.
  TFormVisuPanierePDF seul;
  // The id has to be set before the window is shown, as AfficherFeuille does not return until the
  // modal run ends.
  seul.SetDocIDAVisu(12);
  bool vu = false;
  test::QuandModal([&](QWidget* w) {
    ASSERT_EQ(w, &seul);
    vu = true;
    EXPECT_TRUE(seul.PanelListe->isHidden());
    ASSERT_EQ(seul.TreeViewDoc->topLevelItemCount(), 1);
    // The copy's name ends with a counter that depends on how many copies came before, so only the
    // ten characters of "extrait_12" are compared.
    EXPECT_EQ(seul.TreeViewDoc->topLevelItem(0)->text(0).left(10), "extrait_12");
    EXPECT_EQ(seul.Vue->NbPages(), 2);
    seul.BoutonFermer->click();
  });
  int fermetures = 0;
  seul.AfficherFeuille({tAchat}, [&] { ++fermetures; }, maVisualiserDoc, true);
  // Checks inside the prepared step would be skipped silently if it never ran; the flag rules that
  // out.
  EXPECT_TRUE(vu);
  // The modal run ended by its button closes as the window does.
  EXPECT_EQ(fermetures, 1);
  EXPECT_EQ(seul.KELPaniere(), nullptr);
}

// ---- Adding through the web platform ---------------------------------------------------------------------------

class AjoutIVarko : public test::TLiaisonQuibTest {
protected:
  AjoutIVarko() {
    // The second value, "jeton", reappears as the first segment of the request path checked below.
    test::LigneDeCommandeSession("s", "jeton");
    KELModal::DefinirExecuteur(std::make_shared<TExecuteurFenetres>());
  }
  ~AjoutIVarko() override { KELModal::DefinirExecuteur(nullptr); }
  test::TPlateformeWebTest Plateforme;
};

TEST_F(AjoutIVarko, DepotDesFichiers) {
  int statutDepot = 200;
  // A GET receives the type list and any other method counts as a deposit. The status is captured
  // by reference, so the same handler can later refuse. The second type has no "Famille" and must
  // still be listed.
  Plateforme.Repondre = [&](const test::TRequetePlateforme& q, httplib::Response& r) {
    if (q.Methode == "GET")
      r.set_content(R"([{"Id":3,"Libelle":"Achats","Famille":"_TYPE_FACTURES_ACHAT"},{"Id":8,"Libelle":"Banque"}])",
                    "application/json");
    else {
      r.status = statutDepot;
      r.set_content("{\"Id\":77}", "application/json");
    }
  };
  // Each temporary stream closes at the end of its statement, so the content is on disk before the
  // dialog reads it.
  std::ofstream(Chemin("a.pdf")) << "%PDF-a";
  std::ofstream(Chemin("b.pdf")) << "%PDF-b";
  TFormAjouterDocIVarko d(nullptr, Plateforme.Adresse());
  d.show();
  ASSERT_EQ(d.ComboType->count(), 2);
  EXPECT_EQ(d.ComboType->currentText(), "Achats");
  EXPECT_EQ(d.LabelCompteur->text(), "0 document");
  // No file: a message, the dialog stays.
  d.BoutonValider->click();
  EXPECT_EQ(Messages, std::vector<std::string>{"Aucun document à déposer"});
  EXPECT_TRUE(d.isVisible());

  // Stands in for the file picker, which would otherwise wait for a user.
  d.ChoisirFichiers = [&] { return QStringList{QString::fromStdString(Chemin("a.pdf")), QString::fromStdString(Chemin("b.pdf"))}; };
  d.BoutonParcourir->click();
  EXPECT_EQ(d.LabelCompteur->text(), "2 documents");
  d.ComboType->setCurrentIndex(1);
  d.MemoCommentaire->setPlainText("relevé");
  // Forgets the earlier request for the types, so that only the deposits are counted.
  Plateforme.Oublier();
  d.BoutonValider->click();
  auto requetes = Plateforme.Requetes();
  ASSERT_EQ(requetes.size(), 2u);
  EXPECT_EQ(requetes[0].Chemin, "/jeton/api/v1/panieres/documents");
  ASSERT_EQ(requetes[1].Fichiers.count("type"), 1u);
  // The field carries the Id of the chosen type, 8, and not its position in the combo, 1.
  EXPECT_EQ(requetes[1].Fichiers.find("type")->second.content, "8");
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.LabelCompteur->text(), "0 document");

  // A refusal stops the sending.
  d.show();
  d.DefinirFichiers({QString::fromStdString(Chemin("a.pdf")), QString::fromStdString(Chemin("b.pdf"))});
  statutDepot = 500;
  Messages.clear();
  Plateforme.Oublier();
  d.BoutonValider->click();
  // Two files were given but one request was made: the first failure ends the loop.
  EXPECT_EQ(Plateforme.Requetes().size(), 1u);
  EXPECT_EQ(Messages, std::vector<std::string>{"Erreur lors de l'envoi des documents dans iVarko !"});
}

TEST_F(AjoutIVarko, AucunTypeRecu) {
  Plateforme.RepondreToujours(200, "[]");
  TFormAjouterDocIVarko d(nullptr, Plateforme.Adresse());
  d.show();
  EXPECT_EQ(d.ComboType->count(), 0);
  // The request itself succeeded, hence "200 OK" in the text; it is the empty list that is treated
  // as an error.
  EXPECT_EQ(Messages, std::vector<std::string>{"Erreur lors de la récupération des types iVarko ! 200 OK"});
}

}  // namespace
}  // namespace kel
