// The basket viewer's rules: icons and tool tables, texts, boxes, stored values, the list and its selection;
// the kept pages written by libqpdf; the page operations through a double of the component's deposit service;
// filing, save-as and rename on real files.
#include "platformlink/U_VisuPaniere.h"

#include <gtest/gtest.h>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <filesystem>
#include <fstream>

#include "dossier/U_UtilsGestionParametrage.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "platformlink/tests/OutilsQuibTest.h"

namespace kel {
namespace {

namespace KQ = KELQuibClientCOM;
namespace fs = std::filesystem;

// A PDF whose page n is Largeurs[n - 1] points wide: the width tells which page landed where.
void EcrirePdfTest(const std::string& Fichier, const std::vector<int>& Largeurs) {
  // emptyPDF must come first: the pages and streams below are created inside this document.
  QPDF pdf;
  pdf.emptyPDF();
  QPDFPageDocumentHelper pages(pdf);
  for (int l : Largeurs) {
    QPDFObjectHandle page = pdf.makeIndirectObject(
        QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 " + std::to_string(l) + " 842] /Resources << >> >>"));
    page.replaceKey("/Contents", pdf.newStream("0 0 m 10 10 l S"));
    // False appends the page at the end, which keeps the file's order the same as that of
    // Largeurs.
    pages.addPage(page, false);
  }
  QPDFWriter w(pdf, Fichier.c_str());
  // Nothing is produced until write() is called, so it must follow the last page added.
  w.write();
}

// Reads back what EcrirePdfTest wrote: item 2 of the MediaBox [0 0 l 842] is the width. libqpdf
// throws on a file that is not a PDF, which fails the calling test.
std::vector<int> LargeursPdf(const std::string& Fichier) {
  QPDF pdf;
  pdf.processFile(Fichier.c_str());
  std::vector<int> r;
  for (QPDFPageObjectHelper& p : QPDFPageDocumentHelper(pdf).getAllPages())
    r.push_back(p.getObjectHandle().getKey("/MediaBox").getArrayItem(2).getIntValueAsInt());
  return r;
}

// For a Factur-X document under the service the second number decides: 0 gives 2, 1 gives 1, 2
// gives 3, 3 and 4 give 4. For the others the OCR state comes first: 1 gives 5 at each level
// tried, while 2 looks at the level, so (2, 0) gives 9 and (2, 2) gives 8. A level outside those
// known, such as 7 or 9, gives -1, no image.
TEST(VisuPaniereRegles, ImagesDesDocuments) {
  // (EtatOCR, StatutNivo, Factur-X, dossier under the service) -> index.
  const struct {
    int Ocr, Nivo;
    bool X, Nivos;
    int Image;
  } cas[] = {{0, 0, true, false, 1},  {0, 0, true, true, 2},   {0, 1, true, true, 1},  {0, 2, true, true, 3},
             {0, 3, true, true, 4},   {0, 4, true, true, 4},   {0, 7, true, true, -1}, {1, 0, false, false, 5},
             {2, 0, false, false, 6}, {0, 0, false, false, -1}, {2, 1, false, true, 6}, {1, 1, false, true, 5},
             {2, 0, false, true, 9},  {2, 2, false, true, 8},  {2, 3, false, true, 7}, {2, 4, false, true, 7},
             {2, 9, false, true, -1}, {1, 0, false, true, 5},  {1, 3, false, true, 5}, {0, 0, false, true, -1}};
  // The four inputs go into the failure text, since every row shares this one assertion.
  for (const auto& c : cas)
    EXPECT_EQ(DeterminerImageListeDocument(c.Ocr, c.Nivo, c.X, c.Nivos), c.Image)
        << c.Ocr << " " << c.Nivo << " " << c.X << " " << c.Nivos;
}

// The arguments are: a single document selected, the page count, the shown page counted from 0,
// and Factur-X. Page 2 of 3 is therefore the last one.
TEST(VisuPaniereRegles, EtatDesOutils) {
  // Several documents selected: nothing at all.
  const TEtatOutilsVisu aucun = EtatOutilsVisu(false, 5, 2, false);
  // Five pages at page 2 would open every tool for a single document; the first argument alone
  // closes them all.
  EXPECT_FALSE(aucun.Zoom || aucun.PagesAvant || aucun.PagesApres || aucun.BoitePage || aucun.SupprimerPage || aucun.Decouper);
  // One page: zoom only.
  const TEtatOutilsVisu une = EtatOutilsVisu(true, 1, 0, false);
  EXPECT_TRUE(une.Zoom);
  // The only page can be neither removed nor split, and there is nowhere to go.
  EXPECT_FALSE(une.PagesAvant || une.PagesApres || une.BoitePage || une.SupprimerPage || une.Decouper);
  // First page of three.
  const TEtatOutilsVisu premiere = EtatOutilsVisu(true, 3, 0, false);
  EXPECT_FALSE(premiere.PagesAvant);
  EXPECT_TRUE(premiere.PagesApres && premiere.BoitePage && premiere.SupprimerPage && premiere.Decouper);
  // Last page: no next, last nor the three splits.
  const TEtatOutilsVisu derniere = EtatOutilsVisu(true, 3, 2, false);
  // Deleting stays possible on the last page, unlike splitting, which needs a page after the shown
  // one.
  EXPECT_TRUE(derniere.PagesAvant && derniere.SupprimerPage);
  EXPECT_FALSE(derniere.PagesApres || derniere.Decouper);
  // A Factur-X invoice keeps its pages.
  const TEtatOutilsVisu x = EtatOutilsVisu(true, 3, 1, true);
  // The middle page is chosen on purpose: an ordinary document would have every tool here, so the
  // two refusals come from Factur-X alone.
  EXPECT_TRUE(x.PagesAvant && x.PagesApres);
  EXPECT_FALSE(x.SupprimerPage || x.Decouper);
}

// EtatSelectionVisu takes the number selected, then how many of them are Factur-X. Joining needs
// at least two documents and no Factur-X: (2, 0) allows it, (1, 1) and (3, 2) do not.
TEST(VisuPaniereRegles, TextesDeSelectionEtCompteurs) {
  EXPECT_EQ(EtatSelectionVisu(0, 0).Texte, "Aucun document sélectionné");
  const TEtatSelectionVisu un = EtatSelectionVisu(1, 1);
  EXPECT_EQ(un.Texte, "1 document sélectionné (dont 1 facture X)");
  // The label stays empty for one document and repeats the text from several on.
  EXPECT_EQ(un.Libelle, "");
  EXPECT_FALSE(un.Concatener);
  const TEtatSelectionVisu trois = EtatSelectionVisu(3, 2);
  EXPECT_EQ(trois.Texte, "3 documents sélectionnés (dont 2 factures X)");
  EXPECT_EQ(trois.Libelle, trois.Texte);
  EXPECT_FALSE(trois.Concatener);
  EXPECT_TRUE(EtatSelectionVisu(2, 0).Concatener);
  EXPECT_EQ(EtatSelectionVisu(2, 1).Texte, "2 documents sélectionnés (dont 1 facture X)");

  // The two counters word the plural differently: the basket one writes "document(s)" from 1 on,
  // the other agrees with the number.
  EXPECT_EQ(CompteurDocumentsVisu(0), "0 document à saisir");
  EXPECT_EQ(CompteurDocumentsVisu(1), "1 document(s) à saisir");
  EXPECT_EQ(CompteurDocumentsAjout(0), "0 document");
  EXPECT_EQ(CompteurDocumentsAjout(1), "1 document");
  EXPECT_EQ(CompteurDocumentsAjout(3), "3 documents");

  EXPECT_EQ(TitreVisuPaniere({tAchat}, true), "Panière Achat");
  EXPECT_EQ(TitreVisuPaniere({tOperationDiverse}, true), "Panière Opérations Diverses");
  EXPECT_EQ(TitreVisuPaniere({tTous}, true), "Panière");
  // With false as second argument the title is the manual entry one, and the types given do not
  // appear in it.
  EXPECT_EQ(TitreVisuPaniere({tAchat, tVente}, false),
            "Panière - Saisie manuelle (sans reconnaissance ni automatisme)");
  // Stored comments mark a line break with <RC>; the last one is kept too, as a final line feed.
  EXPECT_EQ(CommentaireAffiche("a<RC>b<RC>"), "a\nb\n");
  // A comment with line breaks, unchanged in the memo, is not saved again.
  EXPECT_FALSE(CommentaireDifferent("a\nb", "a<RC>b"));
  // Both sides are brought to the same line breaks before they are compared. A trailing blank, as
  // in the next case, does count as a change.
  EXPECT_FALSE(CommentaireDifferent("a\r\nb", "a\r\nb"));
  EXPECT_TRUE(CommentaireDifferent("a\nb ", "a<RC>b"));
  // A lone line feed becomes CR LF, and a CR LF already there is not doubled.
  EXPECT_EQ(CommentaireAStocker("a\nb\r\nc"), "a\r\nb\r\nc");
}

// Blanks and the percent sign are dropped before reading, so " 1 25 %" gives 125. A number above
// 500 is brought down to it, but one too long for an integer gives no value at all instead of the
// maximum.
TEST(VisuPaniereRegles, BoitesZoomEtPage) {
  EXPECT_EQ(ZoomSaisi("900"), 500);
  EXPECT_EQ(ZoomSaisi(" 1 25 %"), 125);
  EXPECT_EQ(ZoomSaisi("%"), std::nullopt);
  EXPECT_EQ(ZoomSaisi(""), std::nullopt);
  EXPECT_EQ(ZoomSaisi("99999999999999"), std::nullopt);
  EXPECT_EQ(TexteZoomVisu(500), "500 %");
  // Pages typed by the user count from 1, so 0 is raised to 1.
  EXPECT_EQ(PageSaisie("0"), 1);
  EXPECT_EQ(PageSaisie("7"), 7);
  EXPECT_EQ(PageSaisie(""), std::nullopt);
  // 8 is Backspace and 13 is Enter: besides digits, the box must let the user correct and confirm.
  EXPECT_TRUE(ToucheAccepteeBoiteVisu('5') && ToucheAccepteeBoiteVisu(8) && ToucheAccepteeBoiteVisu(13));
  // The percent sign cannot be typed, yet ZoomSaisi must accept it, because the listed values such
  // as "500 %" contain it.
  EXPECT_FALSE(ToucheAccepteeBoiteVisu('a') || ToucheAccepteeBoiteVisu('%') || ToucheAccepteeBoiteVisu('-'));
  EXPECT_EQ(ValeursZoomVisu().size(), 13u);
  EXPECT_EQ(ValeursZoomVisu().back(), "500 %");
}

// For the tests that touch the registry or files; the rules worked out in memory use a plain TEST.
class VisuPaniereEspace : public TEspaceTest {};

TEST_F(VisuPaniereEspace, ZoomEtEtatDeLaFenetreRetenus) {
  // Nothing is stored yet: 75 is the default zoom.
  EXPECT_EQ(LireZoomVisu(), 75);
  // A stored value that is not a number falls back to the same default instead of failing.
  KELRegistre::Ecrire(HKEY_CURRENT_USER, CleRegistreVisuPaniere(), "Zoom", "grand");
  EXPECT_EQ(LireZoomVisu(), 75);
  EcrireEtatVisu(150, true, 1920, 0);
  EXPECT_EQ(LireZoomVisu(), 150);
  // The key is written out in full, not taken from CleRegistreVisuPaniere(), so a change of the
  // stored path shows up here.
  const std::string cle = "Software\\VELTA-ROMIS\\Global\\Fenetres\\FormVisuPanierePDF\\";
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "EtatFenetre"), "1");
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "MonitorLeft"), "1920");
  // Writing again replaces "1" by "0": a window closed in its normal state must not reopen with
  // the earlier one.
  EcrireEtatVisu(50, false, 0, 0);
  EXPECT_EQ(KELRegistre::Lire(HKEY_CURRENT_USER, cle, "EtatFenetre"), "0");
}

// Basket documents as the component gives them.
TListeDocument ListeTest() {
  // Identifiers run from 1 while the array below is indexed from 0: l[3] is document 4.
  auto doc = [](const char* Id, const char* Nom) {
    TypeInfoDociVarko i;
    i.ID = Id;
    i.NomFichier = Nom;
    return i;
  };
  TArrayOfInfoDociVarko l{doc("1", "b.pdf"), doc("2", "reserve.pdf"), doc("3", "image.png"), doc("4", "autre.pdf"),
                          doc("5", "A.pdf"),  doc("6", "moi.pdf"),     doc("7", "c.PDF")};
  // Each flag serves one rule of the list: document 2 is reserved, 4 is held by another
  // collaborator, 6 by the tests' own "MOI". Document 3 is left out by its extension, and 7 checks
  // that ".PDF" in capitals is accepted.
  l[0].EtatOCR = 2;
  l[1].Reserve = true;
  l[3].PrisEnCompte = true, l[3].PrisEnComptePar = "ZZ";
  l[4].FacturX = true, l[4].ErreurNivoLib = "erreur 12";
  l[5].PrisEnCompte = true, l[5].PrisEnComptePar = "MOI";
  TListeDocument r;
  // The records go through the model's own loading, so the tests also cover the passage from the
  // component's fields to TDocument.
  r.ChargerParRecordDLLCom(l);
  return r;
}

// Keeps the identifiers in node order, so one comparison checks both the filter and the sort.
std::vector<int64_t> IdsNoeuds(const TListeVisu& l) {
  std::vector<int64_t> r;
  for (const TNoeudVisu& n : l.Noeuds) r.push_back(n.Objet.IdDocument);
  return r;
}

TEST(VisuPaniereListe, DocumentsMontresEtOrdre) {
  const TListeDocument docs = ListeTest();
  // Checks first that loading kept the flags; otherwise a document missing from the list below
  // would prove nothing about the filter.
  ASSERT_TRUE(docs.Items(1)->Reserve());
  ASSERT_TRUE(docs.Items(3)->PrisEnCompte());
  TParametresListeVisu p;
  p.CodeCollaborateur = "MOI";
  TListeVisu l = ConstruireListeVisu(docs, p);
  // Reserved, not a PDF, taken by another collaborator: never listed.
  EXPECT_EQ(IdsNoeuds(l), (std::vector<int64_t>{1, 5, 6, 7}));
  // Node 1 is document 5 in this order. Its hint is the text given in ErreurNivoLib.
  EXPECT_EQ(l.Noeuds[1].Objet.HintDocument, "erreur 12");
  EXPECT_TRUE(l.Noeuds[1].Objet.EstFactureX);
  // Same rule as in ImagesDesDocuments outside the service: Factur-X gives 1, and document 1, with
  // OCR state 2, gives 6.
  EXPECT_EQ(l.Noeuds[1].Image, 1);
  EXPECT_EQ(l.Noeuds[0].Image, 6);
  p.AfficherPrisParAutre = true;
  // The option brings back document 4 and nothing else: 2 and 3 stay out, since being reserved or
  // not a PDF does not depend on it.
  EXPECT_EQ(IdsNoeuds(ConstruireListeVisu(docs, p)), (std::vector<int64_t>{1, 4, 5, 6, 7}));
  p.AfficherPrisParAutre = false;
  p.Ordre = otAncien;
  // This order is the reverse of the one received, 1, 5, 6, 7.
  EXPECT_EQ(IdsNoeuds(ConstruireListeVisu(docs, p)), (std::vector<int64_t>{7, 6, 5, 1}));
  p.Ordre = otAZ;
  // By file name: A.pdf, b.pdf, c.PDF, moi.pdf.
  EXPECT_EQ(IdsNoeuds(ConstruireListeVisu(docs, p)), (std::vector<int64_t>{5, 1, 7, 6}));
  p.Ordre = otZA;
  p.AvecImages = false;
  l = ConstruireListeVisu(docs, p);
  EXPECT_EQ(IdsNoeuds(l), (std::vector<int64_t>{6, 7, 1, 5}));
  // Node 3 is now document 5, the Factur-X one that had image 1 above.
  EXPECT_EQ(l.Noeuds[3].Image, -1);  // web platform: no images
}

// The parameters are changed step by step on the same p, so each case relies on the values left by
// the previous ones.
TEST(VisuPaniereListe, NoeudASelectionner) {
  const TListeDocument docs = ListeTest();
  TParametresListeVisu p;
  p.CodeCollaborateur = "MOI";
  // The document to show first, then the noted one, then the last met of its neighbours, else none.
  p.DocIDAVisu = 6, p.Selection = 1, p.Suivant = 5, p.Precedent = 7;
  EXPECT_EQ(ConstruireListeVisu(docs, p).ASelectionner, 6);
  p.DocIDAVisu = 4;  // hidden by the filters
  EXPECT_EQ(ConstruireListeVisu(docs, p).ASelectionner, 1);
  // Document 2 is reserved and so absent: the two neighbours are left. Walking 1, 5, 6, 7 meets 5,
  // then 7, and the last met is kept.
  p.Selection = 2;
  EXPECT_EQ(ConstruireListeVisu(docs, p).ASelectionner, 7);
  // The same neighbours in the reverse order, 7, 6, 5, 1: document 5 is now met last. The sort
  // decides, not the roles of Suivant and Precedent.
  p.Ordre = otAncien;
  EXPECT_EQ(ConstruireListeVisu(docs, p).ASelectionner, 5);
  // Document 3 is not a PDF, so no candidate is in the list and the result is -1.
  p.Suivant = p.Precedent = 3;
  EXPECT_EQ(ConstruireListeVisu(docs, p).ASelectionner, -1);

  const std::vector<TNoeudVisu> noeuds = ConstruireListeVisu(docs, TParametresListeVisu{.CodeCollaborateur = "MOI"}).Noeuds;
  // Here the order of the arguments decides, unlike for the neighbours above: the first identifier
  // found among the nodes wins, whatever its place in the list.
  EXPECT_EQ(DocumentAReselectionner(noeuds, 5, 6, 1), 5);
  EXPECT_EQ(DocumentAReselectionner(noeuds, 2, 6, 1), 6);
  EXPECT_EQ(DocumentAReselectionner(noeuds, 2, 3, 1), 1);
  // 2, 3 and 4 are all filtered out of the nodes, which gives the same -1 as having no candidate.
  EXPECT_EQ(DocumentAReselectionner(noeuds, 2, 3, 4), -1);
  EXPECT_EQ(DocumentAReselectionner(noeuds, -1, -1, -1), -1);
}

TEST(VisuPaniereListe, TypesDuFiltre) {
  TListeTypeDocument types;
  types.LoadFromJSon(R"([{"Id":3,"Libelle":"Achats","Famille":"_TYPE_FACTURES_ACHAT"},
    {"Id":4,"Libelle":"Ventes","Famille":"_TYPE_FACTURES_VENTE"},
    {"Id":5,"Libelle":"Divers","Famille":"_TYPE_DIVERS"}])");
  // Joins label and identifier, so a failure shows both, as in "Achats:3".
  auto libelles = [&](const TArrayTypePaniere& k) {
    std::vector<std::string> r;
    for (const TTypeFiltreVisu& t : TypesDuFiltreVisu(types, k)) r.push_back(t.Libelle + ":" + std::to_string(t.Id));
    return r;
  };
  // The entry "TOUS" with identifier 99 comes first whatever the types asked for, and is not part
  // of the JSON list.
  EXPECT_EQ(libelles({tAchat}), (std::vector<std::string>{"TOUS:99", "Achats:3"}));
  // tOperationDiverse brings no entry here: the family _TYPE_DIVERS is not tied to it, and
  // "Divers" appears with tTous alone.
  EXPECT_EQ(libelles({tVente, tOperationDiverse}), (std::vector<std::string>{"TOUS:99", "Ventes:4"}));
  EXPECT_EQ(libelles({tTous}), (std::vector<std::string>{"TOUS:99", "Achats:3", "Ventes:4", "Divers:5"}));
  EXPECT_EQ(libelles({}), (std::vector<std::string>{"TOUS:99"}));
}

TEST(VisuPaniereRegles, NomsEtTypes) {
  // The name is trimmed, then given the .pdf extension. An extension already .pdf in any case is
  // kept as typed, another one is replaced, and a blank name gives an empty string that the caller
  // must refuse.
  EXPECT_EQ(NomRenommeVisu("  Facture 12 "), "Facture 12.pdf");
  EXPECT_EQ(NomRenommeVisu("scan.PDF"), "scan.PDF");
  EXPECT_EQ(NomRenommeVisu("note.txt"), "note.pdf");
  EXPECT_EQ(NomRenommeVisu("   "), "");
  // Takes the page count before the deletion and the index removed, from 0. Removing the last of
  // three moves back to index 1; removing the first stays on 0, where the next page has come.
  EXPECT_EQ(PageApresSuppression(3, 2), 1);
  EXPECT_EQ(PageApresSuppression(3, 0), 0);
  // Half a day added to the date is noon, hence 120000. Only the last extension goes, so "scan.v2"
  // keeps its dot.
  EXPECT_EQ(RepertoireTravailSuppression("/t", "scan.v2.pdf", EncodeDate(2026, 12, 18) + 0.5), "/t/scan.v2_20261218_120000");
  // A name that climbs out of the folder keeps its last component only; a name with none gives nothing.
  EXPECT_EQ(RepertoireTravailSuppression("/t", "../../x.pdf", EncodeDate(2026, 1, 2)), "/t/x_20260102_000000");
  // The empty result tells the caller that there is no folder to work in; a path built from ".."
  // would lead out of /t.
  EXPECT_EQ(RepertoireTravailSuppression("/t", "..", EncodeDate(2026, 1, 2)), "");

  // The filter on another type, or a miscellaneous family in invoice mode: the document leaves the list.
  EXPECT_TRUE(RetirerApresChangementType(false, 3, 5, false, tfiFactureAchat));
  EXPECT_FALSE(RetirerApresChangementType(false, 5, 5, false, tfiDivers));
  EXPECT_FALSE(RetirerApresChangementType(true, 99, 5, false, tfiDivers));
  // Without a filter on type, only invoice mode can remove the document, and the family decides:
  // tfiDonnee leaves, tfiFactureVente stays.
  EXPECT_TRUE(RetirerApresChangementType(true, 99, 5, true, tfiDonnee));
  EXPECT_FALSE(RetirerApresChangementType(true, 99, 5, true, tfiFactureVente));
}

TEST_F(VisuPaniereEspace, PagesConservees) {
  const std::string source = Chemin("source.pdf"), cible = Chemin("cible.pdf");
  EcrirePdfTest(source, {100, 200, 300});
  EXPECT_EQ(NombrePagesPDF(source), 3);
  // Pages are numbered from 1 and written in the order asked for, not that of the source: {3, 1}
  // gives widths 300 then 100. The result is the number of pages written.
  EXPECT_EQ(EcrirePagesPDF(source, {3, 1}, cible), 2);
  EXPECT_EQ(LargeursPdf(cible), (std::vector<int>{300, 100}));
  // A page beyond the last makes the whole call fail with -1, and no partial file may remain.
  EXPECT_EQ(EcrirePagesPDF(source, {4}, Chemin("rien.pdf")), -1);
  EXPECT_FALSE(fs::exists(Chemin("rien.pdf")));
  // The stream is a temporary closed at the end of the statement, so its content is on disk before
  // the next line reads it.
  std::ofstream(Chemin("faux.pdf")) << "pas un pdf";
  EXPECT_EQ(NombrePagesPDF(Chemin("faux.pdf")), -1);
  // The target already exists from the case above: an unreadable source must be found out before
  // the target is opened for writing.
  EXPECT_EQ(EcrirePagesPDF(Chemin("faux.pdf"), {1}, cible), -1);
  EXPECT_EQ(LargeursPdf(cible), (std::vector<int>{300, 100}));  // left as it was
}

// ---- Through the deposit service ----------------------------------------------------------------------------

TypeInfoDociVarko InfoTest(const std::string& Nom) {
  TypeInfoDociVarko i;
  // The identifier expected later in the calls noted, as in "supprimer 42 3 []".
  i.ID = "42";
  i.NomFichier = Nom;
  return i;
}
TDocument DocumentTest(const std::string& Nom) { return TDocument(InfoTest(Nom)); }

// Notes the page operations and the dossier selections in one list, Appels, so a test sees their
// order as well as their arguments. Connexion and Accepter let it play a refused connection or a
// refused deletion.
class TDepotVisu : public KQ::KELiVarko {
public:
  // A connection attempt is not noted: after a refusal, an empty Appels means that nothing was
  // asked beyond it.
  bool Connect(const std::string&, const std::string&, const std::string&, const std::string&) override {
    return Connexion;
  }
  std::string errmsg() override { return "pas de service"; }
  std::string errmsgcomplet() override { return "service arrêté"; }
  bool SetCodeDossier(const std::string& Code) override {
    Appels.push_back("dossier " + Code);
    return true;
  }
  // No dossier open here: the link names it by its empty SIRET.
  bool SetCodeDossierFromSiret(const std::string& Siret) override {
    // Noted with the same prefix as SetCodeDossier, so the tests can recognise a link whichever
    // way the dossier was named.
    Appels.push_back("dossier " + Siret);
    return true;
  }
  std::shared_ptr<KQ::KELInfoDociVarko> getInfoDocument(const std::string& Id) override {
    // The record is made up from the identifier alone, so an operation started with 12 can be
    // followed by that number.
    auto i = std::make_shared<KQ::KELInfoDociVarko>();
    i->id = Id;
    i->nomFichier = "doc" + Id + ".pdf";
    return i;
  }
  bool SupprimerPageDocument(const std::shared_ptr<KQ::KELInfoDociVarko>& Doc, int32_t Page, const std::string& Fichier,
                             const std::string& Rep) override {
    Appels.push_back("supprimer " + Doc->id + " " + std::to_string(Page) + " [" + Rep + "]");
    FichierRecu = Fichier;
    // The file must be read during the call: the caller deletes its working folder afterwards, and
    // FichierRecu then names a file that no longer exists.
    if (fs::exists(Fichier)) LargeursRecues = LargeursPdf(Fichier);
    return Accepter;
  }
  std::string DecouperPdfEn2(const std::shared_ptr<KQ::KELInfoDociVarko>& Doc, int32_t Page, const std::string& Fichier,
                             const std::string& Mdp) override {
    Appels.push_back("decouper " + Doc->id + " " + std::to_string(Page) + " " + Fichier + " [" + Mdp + "]");
    return "ok";
  }
  std::string DecouperEtRemplacerDocumentAvecROXA(const std::shared_ptr<KQ::KELInfoDociVarko>& Doc) override {
    Appels.push_back("roxa " + Doc->id);
    return "ok";
  }
  int32_t DecouperPdfAvecIA(const std::shared_ptr<KQ::KELInfoDociVarko>& Doc) override {
    Appels.push_back("ia " + Doc->id);
    return 1;
  }
  // The component holds no copy of the document.
  std::string getDocument(const std::string&, const std::string&) override { return std::string(); }
  bool Connexion = true, Accepter = true;
  std::vector<std::string> Appels;
  std::string FichierRecu;
  std::vector<int> LargeursRecues;
};

class VisuPaniereComposant : public test::TLiaisonQuibCommunsTest {
protected:
  VisuPaniereComposant() {
    // Depot is initialised where it is declared, so it exists before this body runs. The fixture
    // and the served component share the same object, which lets a test change its answers later.
    Quib.Servir(&test::TFabriqueQuibTest::IVarko, std::shared_ptr<KQ::KELiVarko>(Depot));
    test::LigneDeCommandeSession("", "");
  }
  std::string Rapport() { return KELFichier::LireFichier(Chemin("tmp/rapport.rpt")); }
  std::shared_ptr<TDepotVisu> Depot = std::make_shared<TDepotVisu>();
};

TEST_F(VisuPaniereComposant, DecoupagesParLeComposant) {
  EXPECT_TRUE(ExecuterOperationPagePaniere(oppDecouperApresPage, 12, 3, "/x/doc.pdf"));
  EXPECT_TRUE(ExecuterOperationPagePaniere(oppDecouperFactures, 12, 3, ""));
  EXPECT_TRUE(ExecuterOperationPagePaniere(oppDecouperIA, 13, 0, ""));
  // Each operation opens its own link: three operations make six calls, with the dossier at even
  // positions and the operation at odd ones.
  ASSERT_EQ(Depot->Appels.size(), 6u);
  EXPECT_EQ(Depot->Appels[0].rfind("dossier ", 0), 0u);
  EXPECT_EQ(Depot->Appels[1], "decouper 12 3 /x/doc.pdf []");
  // The page number 3 given above does not appear: splitting by invoices works on the whole
  // document.
  EXPECT_EQ(Depot->Appels[3], "roxa 12");
  EXPECT_EQ(Depot->Appels[5], "ia 13");
  EXPECT_EQ(DocIDAVisuApres(oppDecouperApresPage, 12), 12);
  EXPECT_EQ(DocIDAVisuApres(oppSupprimerPage, 12), 12);
  // After these two splits no document is to be shown first: -1. The page operations come back to
  // the document they worked on.
  EXPECT_EQ(DocIDAVisuApres(oppDecouperFactures, 12), -1);
  EXPECT_EQ(DocIDAVisuApres(oppDecouperIA, 12), -1);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(VisuPaniereComposant, ConnexionRefusee) {
  Depot->Connexion = false;
  const struct {
    TOperationPagePaniere Op;
    // The connection message and the report's label vary separately: splitting by invoices has the
    // label of the split after a page, but the message of the AI split.
    const char *Message, *Etiquette;
  } cas[] = {{oppSupprimerPage, "Une erreur est survenue lors de la connexion à Praxova !", "SupprimerPageEnCours : "},
             {oppDecouperApresPage, "Une erreur est survenue lors de la connexion à Praxova !", "DecouperApresPageEnCours : "},
             {oppDecouperFactures, "Une erreur est survenue lors de la connexion à QuibClient.", "DecouperApresPageEnCours : "},
             {oppDecouperIA, "Une erreur est survenue lors de la connexion à QuibClient.", "DecouperParIA : "}};
  for (const auto& c : cas) {
    // Messages accumulate over the test, so they are emptied before each row is compared with its
    // single message.
    Messages.clear();
    EXPECT_FALSE(ExecuterOperationPagePaniere(c.Op, 12, 1, ""));
    EXPECT_EQ(Messages, std::vector<std::string>{c.Message});
    // The report puts its line breaks as blanks.
    EXPECT_NE(Rapport().find(std::string(c.Etiquette) + " pas de service service arrêté"), std::string::npos)
        << Rapport();
  }
  // For all four operations the refusal comes before the dossier is even selected.
  EXPECT_TRUE(Depot->Appels.empty());
}

TEST_F(VisuPaniereComposant, SuppressionDeLaDernierePage) {
  EcrirePdfTest(Chemin("doc.pdf"), {100, 200, 300});
  TKELPaniere paniere(msManuelle, apCOM);
  TDocument doc = DocumentTest("facture.pdf");
  // The page to remove is an index from 0 in the list {1, 2, 3}: 2 is the third page, which the
  // component receives as number 3.
  const TResultatSuppressionPage r = SupprimerPageVisu(paniere, doc, Chemin("doc.pdf"), {1, 2, 3}, 2);
  EXPECT_TRUE(r.Fait);
  EXPECT_TRUE(r.ComposantModifie);
  EXPECT_EQ(r.Pages, (std::vector<int>{1, 2}));
  EXPECT_EQ(r.PageAAfficher, 1);  // page 2 of the two left
  ASSERT_EQ(Depot->Appels.size(), 3u);  // the model's link, then the operation's own
  EXPECT_EQ(Depot->Appels[2], "supprimer 42 3 []");
  // The file sent has already lost its page: the component gets the result of the deletion, not
  // the original with a page to cut.
  EXPECT_EQ(Depot->LargeursRecues, (std::vector<int>{100, 200}));
  const fs::path recu(Depot->FichierRecu);
  // The file sent bears the basket document's name, not that of the local copy, doc.pdf.
  EXPECT_EQ(recu.filename(), "facture.pdf");
  // Two levels up is the temporary folder: the file sits in a working folder of its own, named
  // after the document.
  EXPECT_EQ(recu.parent_path().parent_path(), fs::path(ParametrageCommun().RepTemporaire));
  EXPECT_EQ(recu.parent_path().filename().string().rfind("facture_", 0), 0u);
  EXPECT_FALSE(fs::exists(recu.parent_path()));  // the working folder goes in every case
  EXPECT_EQ(LargeursPdf(Chemin("doc.pdf")), (std::vector<int>{100, 200, 300}));  // the local copy untouched
}

TEST_F(VisuPaniereComposant, SuppressionRefuseeOuImpossible) {
  EcrirePdfTest(Chemin("doc.pdf"), {100, 200});
  TKELPaniere paniere(msManuelle, apCOM);
  TDocument doc = DocumentTest("facture.pdf");
  Depot->Accepter = false;
  TResultatSuppressionPage r = SupprimerPageVisu(paniere, doc, Chemin("doc.pdf"), {1, 2}, 0);
  // Fait tells that the shown pages changed, ComposantModifie that the basket did. A refusal by
  // the component leaves the first true and the second false.
  EXPECT_TRUE(r.Fait);
  EXPECT_FALSE(r.ComposantModifie);
  EXPECT_EQ(Messages, std::vector<std::string>{"Une erreur est survenue lors de suppression d'une page"});
  EXPECT_NE(Rapport().find("SupprimerPageEnCours :service arrêté"), std::string::npos);

  Messages.clear();
  // Emptied here so that the check at the end covers both the refused single page and the
  // unreadable file.
  Depot->Appels.clear();
  // The list shown counts, not the file: doc.pdf has two pages, but only one is still displayed,
  // so the deletion is refused and the list comes back unchanged.
  r = SupprimerPageVisu(paniere, doc, Chemin("doc.pdf"), {2}, 0);
  EXPECT_FALSE(r.Fait);
  EXPECT_EQ(r.Pages, std::vector<int>{2});
  EXPECT_EQ(Messages, std::vector<std::string>{
                          "Impossible de supprimer une page d'un document qui n'en comporte qu'une.\r\nOpération abandonnée"});
  // A file that cannot be read: the shown copy loses its page, the basket is not asked.
  Messages.clear();
  std::ofstream(Chemin("faux.pdf")) << "x";
  r = SupprimerPageVisu(paniere, doc, Chemin("faux.pdf"), {1, 2}, 1);
  EXPECT_TRUE(r.Fait);
  EXPECT_FALSE(r.ComposantModifie);
  EXPECT_TRUE(Depot->Appels.empty());
}

TEST_F(VisuPaniereComposant, SuppressionEnAccesWebSansComposant) {
  EcrirePdfTest(Chemin("doc.pdf"), {100, 200});
  // Web access instead of the component: the double is still served, and Appels must show that it
  // was not used.
  TKELPaniere paniere(msManuelle, apAPI, "https://localhost:1/");
  TDocument doc = DocumentTest("facture.pdf");
  const TResultatSuppressionPage r = SupprimerPageVisu(paniere, doc, Chemin("doc.pdf"), {1, 2}, 0);
  EXPECT_TRUE(r.Fait);
  EXPECT_FALSE(r.ComposantModifie);
  // Pages holds numbers in the source file while PageAAfficher is an index in that list: after
  // page 1 goes, page 2 is shown at index 0.
  EXPECT_EQ(r.Pages, std::vector<int>{2});
  EXPECT_EQ(r.PageAAfficher, 0);
  EXPECT_TRUE(Depot->Appels.empty());
}

TEST_F(VisuPaniereComposant, ClassementRefuseALaRacine) {
  TKELPaniere paniere(msManuelle, apCOM);
  TDocument doc = DocumentTest("facture.pdf");
  doc.SetCheminFic(Chemin("facture.pdf"));
  std::ofstream(Chemin("facture.pdf")) << "%PDF";
  const fs::path copie = fs::path(KELChemin::GetCheminTempUtilisateur()) / "facture.pdf";
  // Removes what an earlier run may have left, without which the check on the copy below could
  // fail for no reason of its own.
  fs::remove(copie);
  // The function passed stands for the choice of a folder: it fills in the path and the
  // identifier, and returns false when the user gives up.
  EXPECT_EQ(ClasserDocumentDansGED(paniere, doc, 0,
                                   [](std::string& ch, int32_t& id) {
                                     ch = "Racine";
                                     id = 1;
                                     return true;
                                   }),
            0);
  EXPECT_EQ(Messages, std::vector<std::string>{"Impossible de sauvegarder un fichier dans la racine de KEL GED !\r\n"
                                               "Merci de choisir un des dossiers dans l'arborescence."});
  EXPECT_FALSE(fs::exists(copie));  // refused before any copy
  Messages.clear();
  // Giving up also returns 0, but without a message: the user knows why nothing was filed.
  EXPECT_EQ(ClasserDocumentDansGED(paniere, doc, 0, [](std::string&, int32_t&) { return false; }), 0);
  EXPECT_TRUE(Messages.empty());
}

TEST_F(VisuPaniereComposant, ClassementSansFichierLocal) {
  TKELPaniere paniere(msManuelle, apCOM);
  TDocument doc = DocumentTest("facture.pdf");
  // This path is never written, and the double's getDocument gives an empty string: neither source
  // provides a file.
  doc.SetCheminFic(Chemin("absent.pdf"));
  EXPECT_EQ(ClasserDocumentDansGED(paniere, doc, 0,
                                   [](std::string& ch, int32_t& id) {
                                     // A folder below the root, so that the refusal of the
                                     // previous test does not hide the one checked here.
                                     ch = "Racine\\Achats";
                                     id = 7;
                                     return true;
                                   }),
            0);
  EXPECT_EQ(Messages, std::vector<std::string>{"Impossible de récupérer le fichier local à archiver."});
}

TEST_F(VisuPaniereComposant, ClassementEchoueSansGED) {
  // No document management here: the filing fails, its copy goes, the local file stays.
  TKELPaniere paniere(msManuelle, apCOM);
  TDocument doc = DocumentTest("facture.pdf");
  doc.SetCheminFic(Chemin("facture.pdf"));
  std::ofstream(Chemin("facture.pdf")) << "%PDF";
  // Any result of 0 or less counts as a failure, so the test does not tie itself to one value.
  EXPECT_LE(ClasserDocumentDansGED(paniere, doc, 0,
                                   [](std::string& ch, int32_t& id) {
                                     ch = "Racine\\Achats";
                                     id = 7;
                                     return true;
                                   }),
            0);
  EXPECT_EQ(Messages, std::vector<std::string>{"L'archivage dans KEL GED a échoué."});
  EXPECT_FALSE(fs::exists(fs::path(KELChemin::GetCheminTempUtilisateur()) / "facture.pdf"));
  EXPECT_TRUE(fs::exists(Chemin("facture.pdf")));
}

TEST_F(VisuPaniereComposant, EnregistrerSous) {
  std::ofstream(Chemin("a.pdf")) << "AAA";
  std::ofstream(Chemin("b.pdf")) << "BBB";
  std::vector<std::string> questions;
  bool reponse = false;
  // Captures reponse by reference: changing it further down changes the answer without a new
  // function. The questions are kept to check their wording.
  auto remplacer = [&](const std::string& q) {
    questions.push_back(q);
    return reponse;
  };
  // A refusal leaves the target as it was and shows no message, since the user has just answered.
  EXPECT_FALSE(EnregistrerCopieDocument(Chemin("a.pdf"), Chemin("b.pdf"), remplacer));
  EXPECT_EQ(questions, std::vector<std::string>{"b.pdf existe déjà. \r\nVoulez-vous le remplacer ?"});
  EXPECT_EQ(KELFichier::LireFichier(Chemin("b.pdf")), "BBB");
  EXPECT_TRUE(Messages.empty());
  reponse = true;
  EXPECT_TRUE(EnregistrerCopieDocument(Chemin("a.pdf"), Chemin("b.pdf"), remplacer));
  EXPECT_EQ(KELFichier::LireFichier(Chemin("b.pdf")), "AAA");
  EXPECT_EQ(Messages, std::vector<std::string>{"Fichier enregistré avec succès !"});
  Messages.clear();
  // c.pdf does not exist, so the failure comes from the missing source and has its own message.
  EXPECT_FALSE(EnregistrerCopieDocument(Chemin("absent.pdf"), Chemin("c.pdf"), remplacer));
  EXPECT_EQ(Messages, std::vector<std::string>{"Erreur lors de l'enregistrement du fichier !"});
}

// Adds the saving of a document's record to the deposit double and keeps each name received, in
// order.
class TDepotRenommage : public TDepotVisu {
public:
  bool sauvegardeDocument(const std::shared_ptr<KQ::KELInfoDociVarko>& Info) override {
    Noms.push_back(Info->nomFichier);
    return true;
  }
  std::vector<std::string> Noms;
};

TEST_F(VisuPaniereComposant, Renommage) {
  auto depot = std::make_shared<TDepotRenommage>();
  // Takes the place of the fixture's Depot and must come before the basket is used; the calls are
  // then read in the local depot.
  Quib.Servir(&test::TFabriqueQuibTest::IVarko, std::shared_ptr<KQ::KELiVarko>(depot));
  TKELPaniere paniere(msManuelle, apCOM);
  TDocument doc = DocumentTest("Facture 12.pdf");
  // Once trimmed and given its extension, the name typed is the current one: nothing is sent.
  EXPECT_EQ(RenommerDocumentPaniere(paniere, doc, " Facture 12 "), rnInchange);
  EXPECT_EQ(RenommerDocumentPaniere(paniere, doc, ""), rnVide);
  EXPECT_EQ(Messages, std::vector<std::string>{"Le nouveau nom ne peut pas être vide"});
  // Checked before the real renaming: neither the unchanged name nor the empty one may reach the
  // component.
  EXPECT_TRUE(depot->Noms.empty());
  EXPECT_EQ(RenommerDocumentPaniere(paniere, doc, "Facture 13"), rnRenomme);
  // A single save, with the extension added to the name typed.
  EXPECT_EQ(depot->Noms, std::vector<std::string>{"Facture 13.pdf"});
}

}  // namespace
}  // namespace kel
