// What the booklet preview asks the generation screen, without the preview itself: the page numbers of the
// documents from their selection rows, a stamp chosen on a document, and the values of the booklet's own
// dynamic fields (summary page numbers, controls, proration, analytic sections, form year, detail columns).
//
// A document at position i from the first paginated one is the selection row whose TES_ORDRE is i (the
// run renumbers them 0, 1, 2 ... first).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/KELListes.h"
#include "foundation/KELTypes.h"

namespace kel {

class TKELTable;

// The installation's booklet settings ("Software\VELTA-ROMIS\Plaquette" of the machine's settings): the
// publisher name written in place of "#EDITEUR" ("NomEditeur", "Praxova" when unset).
inline constexpr const char* CleReglagesPlaquette = "Software\\VELTA-ROMIS\\Plaquette";
std::string NomEditeurPlaquette();

// The opening macro of the link add-in for a spreadsheet of the booklet: "Ouvrir;" then the firm, the dossier,
// the collaborator, the password and the temporary database, separated by ";" (an empty one as two double
// quotes). The password is never written into the text, which the preview keeps and hands to the office suite
// through a file: its place holds two double quotes.
std::string MacroOuvrirClasseurPlaquette(const std::string& Cabinet, const std::string& Dossier,
                                         const std::string& Collaborateur, const std::string& BaseTemp);

// The repeat index of a state (ETA_INDICE), 0 for none or a state no base knows.
int32_t IndiceEtat(const std::string& EtaCode);

// ---- Detail statements -----------------------------------------------------------------------------------------
class TGenerationED;
// A detail statement (ETA_DETAIL) of the state's base; false for another state or one no base knows.
bool EtatDetail(const std::string& EtaCode);
// A detail statement typed by hand: its base's table of groupings (the 2025 chart's when Npc and it holds the
// state) gives it no level-0 grouping.
bool EtatDetailSaisi(const std::string& EtaCode, bool Npc);
// The detail file of a detail statement typed by hand, for the form year Millesime: the dossier's, the personal
// one or the delivered template (its layout's name, its ETA_MIL, the repeat index after the "°" of its code).
std::string FichierEtatDetailSaisi(const std::string& EtaCode, int32_t Millesime);
// The rows of a computed detail statement written anew into the generation's table: its groupings from its own
// base in their order, accounts reached twice listed twice, ETA_AN years, the euro, the language Langue.
void CalculerEtatDetail(TGenerationED& ED, const std::string& EtaCode, bool Npc, uint8_t Langue);

// ---- Pagination --------------------------------------------------------------------------------------------
struct TPageSelection {
  int32_t Page = -1, NbPages = -1;  // TES_PAGE, TES_NB_PAGES
  bool Imprime = true;              // the document is printed
  int32_t PagesReelles = 0;         // the document's real page count
};
struct TPaginationDocument {
  int32_t PagesAvant = 0, Pages = 0;
};
// The pages before each document and its pages: -1 continues the numbering, 0 prints without number and
// restarts the count after it (pages before -10000), n starts at n; -1 pages takes the real count. A document
// not printed while only printed documents are paginated counts nothing.
std::vector<TPaginationDocument> CalculerPagination(const std::vector<TPageSelection>& Documents, bool SeulsImprimes);
// The row of TMP_ETATS_SEL of a state document, found by its TES_ORDRE: its print and summary ticks, its stamp,
// its pages. EGestion "Etat d'ordre n°%d non trouvé !" when no row has that order.
struct TLigneApercuPlaquette {
  bool Imprime = true, Sommaire = true;
  std::string Tampon;
  int32_t Page = -1, NbPages = -1;  // TES_PAGE, TES_NB_PAGES
};
TLigneApercuPlaquette LigneSelectionApercu(int32_t Ordre);
// The rows of the state documents (by their TES_ORDRE, in the documents' order) as the pagination reads them,
// their real counts 0.
std::vector<TPageSelection> PagesSelection(const std::vector<int32_t>& Ordres);

// A stamp chosen in the preview on the document of position Indice: "#NA" / "#NS" take it out of the print
// and the summary with no page, an empty stamp puts it back; Imprime receives the print flag then.
// EGestion "Etat d'ordre n°%d non trouvé !" when no row has that position. True when the pagination is to be
// computed again.
bool AppliquerTamponApercu(TKELTable& Selection, int32_t Indice, const std::string& Tampon, bool& Imprime);

// ---- Documents personalised for the dossier --------------------------------------------------------------------
// Two folders are the same one, case and a closing separator aside.
bool MemeRepertoire(const std::string& A, const std::string& B);
// The folder of a document's comment file: Rep when given, else the dossier's folder when the file is there,
// else the personal booklet folder when it is there, else the folder of the document's source.
std::string RepertoireCommentaire(const std::string& Rep, const std::string& Fichier, const std::string& Source);
// "Original..." offered: a spreadsheet or text document kept in the dossier's folder whose delivered file of the
// same name is in the statements folder or the personal booklet folder.
bool DocumentPersonnaliseDossier(const std::string& Source);
// "Original...": EGestion "Fichier "%s" non présent dans le répertoire du dossier !" for a document kept
// elsewhere; else the delivered file (the form year's folder looked at too), the dossier's copy deleted.
std::string ReprendreDocumentOrigine(const std::string& Source, const std::string& Millesime);
// "Original": the comment file of the dossier's folder taken back to its delivered one (the folder of the
// document's source looked at too), the copy deleted; the folder the comment is read from afterwards.
std::string ReprendreCommentaireOrigine(const std::string& Rep, const std::string& Fichier, const std::string& Source);

// A spreadsheet or text document about to be typed into from the preview: one delivered with the statements
// (the statements folder or the personal booklet folder) is copied into the dossier's folder (a copy already
// there is typed, never replaced) and Document becomes the copy; Copie tells whether the copy was made now and
// Date is the file date of the dossier's copy (none for a document already kept in the dossier's folder). Returns the information to show: "Si vous enregistrez le
// document, il sera personnalisé pour le dossier en cours." for a delivered document, "Modification du document
// "%s"." for one kept elsewhere, nothing in the dossier's folder. EGestion when the copy cannot be made.
std::string PreparerInteractionDocument(std::string& Document, bool& Copie, std::filesystem::file_time_type& Date);
// After the typing: a copy whose file date changed stays (true: "Original..." is offered); one made for the
// typing and left unchanged goes, and Document becomes the delivered one again (the form year's folder looked
// at too). A copy that was there before is kept.
bool TerminerInteractionDocument(std::string& Document, bool Copie, std::filesystem::file_time_type Date,
                                 const std::string& Millesime);

// A comment about to be edited from the preview: one delivered in the statements folder, its "Sommaire" or
// form-year folder or the personal booklet folder is copied into the dossier's folder, which becomes Rep, and
// Copie tells whether the copy was made (a copy already there is edited, never replaced). Returns the
// information to show: "Si vous enregistrez le document, il sera personnalisé pour le dossier en cours." for a
// delivered comment, "Modification du document "%s"." for one kept elsewhere, nothing in the dossier's folder.
std::string PreparerModifCommentaire(std::string& Rep, const std::string& Fichier, const std::string& Millesime,
                                     bool& Copie);
// The edit of a comment copied for it left without saving: the copy deleted, Rep the delivered comment's folder
// (the form year's folder and the folder of the document's source looked at too).
void AbandonnerCopieCommentaire(std::string& Rep, const std::string& Fichier, const std::string& Source,
                                const std::string& Millesime);

// "Ctrl. état" offered on the document Numero of the preview: a state (from the first paginated document) that
// the latest controls run lists; Code receives it.
bool EtatAvecControleApercu(const TStringList& EtatsAvecControle, const TStringList& EtaCodeSel, int32_t Numero,
                            int32_t PremierPagine, std::string& Code);

// ---- Dynamic fields --------------------------------------------------------------------------------------------
// One document of the preview as the summary fields read it.
struct TDocumentApercu {
  std::string Libelle;
  bool EstEtat = false, Sommaire = true, Imprime = true;
  std::string Tampon;
  int32_t PremierePage = -1, NbPages = -1, PagesAvant = -1;  // -1: not known
};

struct TContexteChampsPlaquette {
  std::string TitreCourant;
  bool ForcerPassage = false, ControleBloquant = false;
  bool Proratiser = false;
  std::string NbMois;
  std::vector<TDocumentApercu> Documents;
  bool SeulsImprimes = false;
  TCleValeur Tampons;  // stamp code -> label
  // The periods of the balance and how many it has.
  std::vector<std::pair<TDateTime, TDateTime>> Periodes;
  bool Analytique = false;
  std::string Sections[3], LibellesSections[3];
  int32_t NiveauxAna = 0;
  bool RaisonSocialeCabinet = false;
  std::string NomCabinet;
  std::string Mission;  // empty for "Aucune mission"
  std::string Regroupement, Indice, Millesime;
  std::string StructureDetail;
};

// The value of a booklet dynamic field; false for a code that is not the booklet's (the dossier's fields).
bool ValeurChampPlaquette(const std::string& Code, const TContexteChampsPlaquette& C, std::string& Valeur);

}  // namespace kel
