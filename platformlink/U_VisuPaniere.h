// The document-basket viewer's rules without its pixels: the icons of the list, the tool-state table, the
// selection and counter texts, the zoom and page boxes, the window's stored values, the list the tree shows
// and which node it selects, the kept pages of a document (written by libqpdf), and the operations on basket
// documents: page deletion and splits through the component's deposit link, filing into the document store,
// the save-as copy and the rename rule. The window (platformlink/qt) only wires these to its controls.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "platformlink/U_DonneesIVarko.h"
#include "platformlink/U_KELPaniere.h"

namespace kel {

enum TModeAffichage { maDefaut, maAjouterLien, maVisualiserDoc };
enum TSelectionDocument { sdDocEnCours, sdDocSuivant, sdDocPrecedent };
enum TOrdreTri { otRecent, otAncien, otAZ, otZA };

// The record of a node of the document tree.
struct TObjetDocument {
  int64_t IdDocument = -1;
  std::string HintDocument;
  bool EstFactureX = false;
};

// The single-document view's cache: it owns its documents; their temporary files go on request.
class TCacheListeDocumentPaniere : public TCacheListeDocument {
public:
  void SupprimerDocumentTemp();
};

// ---- Icons, tools, texts -------------------------------------------------------------------------------------

// The index of a document node's icon in the viewer's image list, -1 for none.
int DeterminerImageListeDocument(int32_t EtatOCR, int32_t StatutNivo, bool EstFactureX, bool DossierEstNIVO);

// Which viewer tools are enabled.
struct TEtatOutilsVisu {
  bool Zoom = false;            // zoom out, zoom in, 100 %, zoom box, rotate
  bool PagesAvant = false;      // first page, previous page
  bool PagesApres = false;      // next page, last page
  bool BoitePage = false;
  bool SupprimerPage = false;
  bool Decouper = false;        // split after the page, by invoice, by AI
};
// UnSeul: exactly one document selected; PageCourante counted from 0.
TEtatOutilsVisu EtatOutilsVisu(bool UnSeul, int NbPages, int PageCourante, bool FactureX);

struct TEtatSelectionVisu {
  std::string Texte;        // the selection's text
  std::string Libelle;      // what the selection label shows (the text from two documents on)
  bool Concatener = false;  // "Concaténer/fusionner les élements selectionnés" enabled
};
TEtatSelectionVisu EtatSelectionVisu(int NbSelectionnes, int NbFacturesX);

// "0 document à saisir", else "%d document(s) à saisir".
std::string CompteurDocumentsVisu(int NbNoeuds);
// The window's caption for the basket kinds shown.
std::string TitreVisuPaniere(const TArrayTypePaniere& Types, bool ModeKELFact);
// A stored comment as the memo shows it: every "<RC>" a line break.
std::string CommentaireAffiche(const std::string& Commentaire);

// Whether the memo's text differs from the stored comment, line breaks compared as line breaks whatever their
// form ("<RC>", CR LF or LF).
bool CommentaireDifferent(const std::string& Memo, const std::string& Stocke);
// The memo's text as the model stores it (its line breaks CR LF).
std::string CommentaireAStocker(const std::string& Memo);

// ---- Zoom and page boxes ------------------------------------------------------------------------------------

constexpr int ZoomMaxVisu = 500;
const std::vector<std::string>& ValeursZoomVisu();
// "75 %".
std::string TexteZoomVisu(int Zoom);
// The zoom typed in the box (blanks and "%" removed, capped at 500); none for an empty box or "%", or for
// what is no number.
std::optional<int> ZoomSaisi(const std::string& Texte);
// The page typed in the box (0 or less gives 1); none for an empty box.
std::optional<int> PageSaisie(const std::string& Texte);
// The keys the zoom and page boxes take: digits, Backspace and Enter.
bool ToucheAccepteeBoiteVisu(int CodeCaractere);

// ---- Stored values ------------------------------------------------------------------------------------------

std::string CleRegistreFenetresVisu();  // "Software\VELTA-ROMIS\Global\Fenetres"
std::string CleRegistreVisuPaniere();   // its "FormVisuPanierePDF\" subkey
// "Zoom", 75 when it is no integer.
int LireZoomVisu();
void EcrireEtatVisu(int Zoom, bool Maximise, int MoniteurGauche, int MoniteurHaut);

// ---- Types and list -----------------------------------------------------------------------------------------

struct TTypeFiltreVisu {
  std::string Libelle;
  int32_t Id = 0;
};
constexpr int32_t IdTypeTous = 99;
// "TOUS" (99), then the types the basket kinds take.
std::vector<TTypeFiltreVisu> TypesDuFiltreVisu(const TListeTypeDocument& Types, const TArrayTypePaniere& Kinds);

struct TNoeudVisu {
  std::string Nom;
  TObjetDocument Objet;
  int Image = -1;
};

struct TParametresListeVisu {
  TOrdreTri Ordre = otRecent;
  bool AfficherPrisParAutre = false;
  std::string CodeCollaborateur;
  bool AvecImages = true;  // component mode
  bool DossierEstNIVO = false;
  // Noted before the refill: the document to show, the selected one and its neighbours (-1: none).
  int64_t DocIDAVisu = -1, Selection = -1, Suivant = -1, Precedent = -1;
};

struct TListeVisu {
  std::vector<TNoeudVisu> Noeuds;
  int64_t ASelectionner = -1;  // the document whose node is selected alone (-1: the first node)
};
// The tree's nodes from the model's list (in its order, reversed for otAncien, by name for otAZ and otZA).
TListeVisu ConstruireListeVisu(const TListeDocument& Documents, const TParametresListeVisu& Parametres);
// By name without regard to case, reversed for otZA; other orders leave the nodes as they are.
void TrierNoeudsVisu(std::vector<TNoeudVisu>& Noeuds, TOrdreTri Ordre);
// After a reload: the noted document, else its next, else its previous, else the first node (-1).
int64_t DocumentAReselectionner(const std::vector<TNoeudVisu>& Noeuds, int64_t Selection, int64_t Suivant,
                                int64_t Precedent);

// ---- Pages ---------------------------------------------------------------------------------------------------

// The pages of a PDF file, -1 when it cannot be read.
int NombrePagesPDF(const std::string& Fichier);
// Writes the pages given (numbered from 1, in that order) of Source into Cible; the number of pages written,
// -1 when the source cannot be read or the target written.
int EcrirePagesPDF(const std::string& Source, const std::vector<int>& Pages, const std::string& Cible);
// The page (from 0) shown after page p of N was deleted.
int PageApresSuppression(int NbPages, int PageCourante);
// The working folder of a page deletion: the temporary folder, the document's name without extension, "_"
// and the time; empty when the basket's name is no usable file name.
std::string RepertoireTravailSuppression(const std::string& RepTemp, const std::string& NomDocument, TDateTime Quand);

// ---- Operations through the deposit link ---------------------------------------------------------------------

enum TOperationPagePaniere { oppSupprimerPage, oppDecouperApresPage, oppDecouperFactures, oppDecouperIA };
// Connects a fresh deposit link to the open dossier and runs the operation (IdDoc, the 1-based page, the file);
// true when the component did it. A failed connection shows the operation's error and writes its report line.
bool ExecuterOperationPagePaniere(TOperationPagePaniere Operation, int64_t IdDoc, int32_t NumeroPage,
                                  const std::string& Fichier);
// The document to select after the operation succeeded (the document itself, or -1 after the invoice splits).
int64_t DocIDAVisuApres(TOperationPagePaniere Operation, int64_t IdDoc);
// The message shown when a page operation cannot work on a single-page document.
std::string MessageDocumentUnePage(TOperationPagePaniere Operation);

// The page deletion of the document shown: Pages are the pages of its shown copy (source pages from 1),
// PageCourante counted from 0. The kept pages are written into a working folder; in component mode the basket
// document is replaced by that file. The pages left and the page to show afterwards; Fait is false when
// nothing changed (single page, failure).
struct TResultatSuppressionPage {
  bool Fait = false;
  bool ComposantModifie = false;  // the component replaced the document: the list is reloaded
  std::vector<int> Pages;
  int PageAAfficher = 0;
};
TResultatSuppressionPage SupprimerPageVisu(TKELPaniere& Paniere, const TDocument& Document, const std::string& Fichier,
                                           const std::vector<int>& Pages, int PageCourante);

// ---- Other operations ----------------------------------------------------------------------------------------

// Filing the selected document into the document store, Choisir giving the node (false: cancelled). The id
// the store gave, or 0 or less when nothing was filed.
using TChoixPlanClassement = std::function<bool(std::string& ArbogedCh, int32_t& ArbogedID)>;
int32_t ClasserDocumentDansGED(TKELPaniere& Paniere, TDocument& Document, int IndexNoeud,
                               const TChoixPlanClassement& Choisir);

// Copies Source to Cible; Remplacer answers whether an existing target is replaced. Messages shown.
bool EnregistrerCopieDocument(const std::string& Source, const std::string& Cible,
                              const std::function<bool(const std::string& Question)>& Remplacer);

// The name a rename stores, ".pdf" put in place of another extension; empty for a blank text.
std::string NomRenommeVisu(const std::string& Saisie);

// The rename of a basket document from what was typed: empty (message shown), unchanged, renamed, or refused by
// the model or failed (message shown, report line).
enum TResultatRenommage { rnVide, rnInchange, rnRenomme, rnEchec };
TResultatRenommage RenommerDocumentPaniere(TKELPaniere& Paniere, const TDocument& Document, const std::string& Saisie);

// A type change: whether the document must leave the list shown.
bool RetirerApresChangementType(bool FiltreTous, int32_t TypeFiltre, int32_t NouveauType, bool ModeKELFact,
                                TTypeFamilleIVarko Famille);

// "0 document", "1 document", "2 documents".
std::string CompteurDocumentsAjout(int Nombre);

}  // namespace kel
