// The document-basket viewer's rules and operations without windows.
#include "platformlink/U_VisuPaniere.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <filesystem>

#include "data/KELDALOutils.h"
#include "dossier/U_UtilsGestionParametrage.h"
#include "dossier/context/ContexteDossier.h"
#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/KELRegistre.h"
#include "foundation/KelMessageDlg.h"
#include "foundation/log/U_KELLog.h"
#include "platformlink/U_DialogueQuibClient.h"
#include "platformlink/U_ServicesGED.h"

namespace kel {

namespace fs = std::filesystem;

namespace {

void MessageVisu(const std::string& Message, TMsgDlgType Type) { KelMessageDlg::Afficher(Message, Type, mbOKSeul); }

// The texts of one operation: Etiquette opens the log entry, ErreurConnexion is shown to the user
// when the link cannot be opened.
struct TDescriptionOperation {
  const char* Attente;
  const char* Etiquette;
  const char* ErreurConnexion;
};

TDescriptionOperation DescriptionOperation(TOperationPagePaniere Operation) {
  switch (Operation) {
    case oppSupprimerPage:
      return {"Suppression de la page...", "SupprimerPageEnCours : ",
              "Une erreur est survenue lors de la connexion à Praxova !"};
    case oppDecouperApresPage:
      return {"Découpage du document...", "DecouperApresPageEnCours : ",
              "Une erreur est survenue lors de la connexion à Praxova !"};
    case oppDecouperFactures:
      return {"Découpage des factures...", "DecouperApresPageEnCours : ",
              "Une erreur est survenue lors de la connexion à QuibClient."};
    case oppDecouperIA:
      break;
  }
  // Serves oppDecouperIA, and also gives the function a result for a value outside the
  // enumeration.
  return {"Découpage des factures...", "DecouperParIA : ", "Une erreur est survenue lors de la connexion à QuibClient."};
}

}  // namespace

// Deletes the local files the listed documents point to. The error code swallows failures, so a
// file that is locked or already gone does not stop the loop. CheminFic is left as it was, so a
// later reader must check that the file exists, as ClasserDocumentDansGED does.
void TCacheListeDocumentPaniere::SupprimerDocumentTemp() {
  TListeDocument& liste = ListeDocument();
  for (int i = 0; i < liste.Count(); ++i) {
    const std::string& chemin = liste.Items(i)->CheminFic();
    std::error_code ec;
    if (!chemin.empty()) fs::remove(chemin, ec);
  }
}

// ---- Icons, tools, texts -------------------------------------------------------------------------------------

int DeterminerImageListeDocument(int32_t EtatOCR, int32_t StatutNivo, bool EstFactureX, bool DossierEstNIVO) {
  // The result is an image index, -1 for no image. For a facture X the OCR state plays no part:
  // outside NIVO the image is 1, otherwise StatutNivo alone decides.
  if (EstFactureX) {
    if (!DossierEstNIVO) return 1;
    switch (StatutNivo) {
      case 0: return 2;
      case 1: return 1;
      case 2: return 3;
      case 3:
      case 4: return 4;
      default: return -1;
    }
  }
  // Status 1 is handled as if the dossier were not NIVO: only the OCR state counts, 1 giving 5 and
  // 2 giving 6.
  if (!DossierEstNIVO || StatutNivo == 1) return EtatOCR == 1 ? 5 : EtatOCR == 2 ? 6 : -1;
  // In a NIVO dossier a finer image exists only for OCR state 2: with StatutNivo 0 the result is
  // 9, with 3 or 4 it is 7.
  if (EtatOCR == 2) {
    switch (StatutNivo) {
      case 0: return 9;
      case 2: return 8;
      case 3:
      case 4: return 7;
      default: return -1;
    }
  }
  return EtatOCR == 1 ? 5 : -1;
}

// PageCourante counts from 0. On the last of 3 pages (2), PagesAvant and SupprimerPage are on, but
// PagesApres and Decouper are off, since a cut after the last page would leave nothing for the
// second part. With a single page or several documents selected, the page tools are all off.
TEtatOutilsVisu EtatOutilsVisu(bool UnSeul, int NbPages, int PageCourante, bool FactureX) {
  TEtatOutilsVisu e;
  e.Zoom = UnSeul;
  const bool plusieurs = UnSeul && NbPages > 1;
  e.PagesAvant = plusieurs && PageCourante != 0;
  e.PagesApres = plusieurs && PageCourante != NbPages - 1;
  e.BoitePage = plusieurs;
  e.SupprimerPage = plusieurs && !FactureX;
  e.Decouper = plusieurs && !FactureX && PageCourante != NbPages - 1;
  return e;
}

// For 3 documents of which 1 is a facture X, the text is "3 documents sélectionnés (dont 1 facture
// X)" and Concatener is false: a single facture X rules out joining. Libelle stays empty below two
// documents.
TEtatSelectionVisu EtatSelectionVisu(int NbSelectionnes, int NbFacturesX) {
  TEtatSelectionVisu e;
  if (NbSelectionnes <= 0) e.Texte = "Aucun document sélectionné";
  else if (NbSelectionnes == 1) e.Texte = "1 document sélectionné";
  else e.Texte = Format("%d documents sélectionnés", NbSelectionnes);
  if (NbFacturesX == 1) e.Texte += " (dont 1 facture X)";
  else if (NbFacturesX > 1) e.Texte = Format("%s (dont %d factures X)", e.Texte, NbFacturesX);
  if (NbSelectionnes >= 2) e.Libelle = e.Texte;
  e.Concatener = NbSelectionnes > 1 && NbFacturesX == 0;
  return e;
}

std::string CompteurDocumentsVisu(int NbNoeuds) {
  return NbNoeuds == 0 ? std::string("0 document à saisir") : Format("%d document(s) à saisir", NbNoeuds);
}

// The title names a kind only when exactly one is given; none, several or tTous leave the plain
// "Panière".
std::string TitreVisuPaniere(const TArrayTypePaniere& Types, bool ModeKELFact) {
  std::string titre = "Panière";
  if (Types.size() == 1) {
    switch (Types[0]) {
      case tAchat: titre = "Panière Achat"; break;
      case tVente: titre = "Panière Vente"; break;
      case tOperationDiverse: titre = "Panière Opérations Diverses"; break;
      case tTous: break;
    }
  }
  if (!ModeKELFact) titre += std::string(" - ") + "Saisie manuelle (sans reconnaissance ni automatisme)";
  return titre;
}

// A stored comment may carry its line breaks as the marker "<RC>"; other line breaks pass through
// unchanged.
std::string CommentaireAffiche(const std::string& Commentaire) { return StringReplace(Commentaire, "<RC>", "\n", rfReplaceAll); }

namespace {
// The pair "\r\n" must be replaced before the lone "\r", otherwise one Windows line break would
// become two line feeds.
std::string LignesLF(const std::string& Texte) {
  return StringReplace(StringReplace(Texte, "\r\n", "\n", rfReplaceAll), "\r", "\n", rfReplaceAll);
}
}  // namespace

// Both sides are brought to line feeds first, so a different way of writing line breaks does not
// count as an edit: "a\r\nb" in the memo equals "a<RC>b" in store.
bool CommentaireDifferent(const std::string& Memo, const std::string& Stocke) {
  return LignesLF(Memo) != LignesLF(CommentaireAffiche(Stocke));
}

// Going through LignesLF first keeps an existing "\r\n" from becoming "\r\r\n". The result holds
// real line breaks, not "<RC>"; CommentaireAffiche and CommentaireDifferent accept both forms.
std::string CommentaireAStocker(const std::string& Memo) { return StringReplace(LignesLF(Memo), "\n", "\r\n", rfReplaceAll); }

// ---- Zoom and page boxes ------------------------------------------------------------------------------------

const std::vector<std::string>& ValeursZoomVisu() {
  static const std::vector<std::string> valeurs = {"25 %",  "50 %",  "75 %",  "100 %", "125 %", "150 %", "175 %",
                                                   "200 %", "225 %", "250 %", "300 %", "450 %", "500 %"};
  return valeurs;
}

std::string TexteZoomVisu(int Zoom) { return std::to_string(Zoom) + " %"; }

// Reads what was typed or picked in the zoom box: spaces and percent signs are dropped wherever
// they stand, so "150 %" and "150" both give 150. Other characters give no value, and a large
// number is brought down to ZoomMaxVisu.
std::optional<int> ZoomSaisi(const std::string& Texte) {
  if (Texte.empty() || Texte == "%") return std::nullopt;
  std::string chiffres;
  for (char c : Texte)
    if (c != ' ' && c != '%') chiffres += c;
  // At most nine digits reach std::stoi: 999999999 still fits a 32-bit int, so the conversion
  // cannot throw for overflow.
  if (chiffres.empty() || chiffres.size() > 9 || !std::all_of(chiffres.begin(), chiffres.end(), ::isdigit))
    return std::nullopt;
  return std::min(std::stoi(chiffres), ZoomMaxVisu);
}

// The page number typed counts from 1, and 0 is raised to 1. No upper limit is applied, as the
// number of pages is not known here. Unlike in ZoomSaisi, a space between digits is refused: "1 2"
// gives no value.
std::optional<int> PageSaisie(const std::string& Texte) {
  const std::string t = Trim(Texte);
  if (t.empty()) return std::nullopt;
  if (t.size() > 9 || !std::all_of(t.begin(), t.end(), ::isdigit)) return std::nullopt;
  return std::max(std::stoi(t), 1);
}

// Codes 8 and 13 are Backspace and Enter; without them a typed value could be neither corrected
// nor confirmed.
bool ToucheAccepteeBoiteVisu(int CodeCaractere) {
  return (CodeCaractere >= '0' && CodeCaractere <= '9') || CodeCaractere == 8 || CodeCaractere == 13;
}

// ---- Stored values ------------------------------------------------------------------------------------------

std::string CleRegistreFenetresVisu() { return "Software\\VELTA-ROMIS\\Global\\Fenetres"; }
// LireZoomVisu and EcrireEtatVisu both take the key from here, so a change moves reading and
// writing together.
std::string CleRegistreVisuPaniere() { return CleRegistreFenetresVisu() + "\\FormVisuPanierePDF\\"; }

int LireZoomVisu() {
  const std::string v = Trim(KELRegistre::Lire(HKEY_CURRENT_USER, CleRegistreVisuPaniere(), "Zoom"));
  // The test for a lone "-" is needed because all_of is true on an empty range, and std::stoi
  // would then throw. The test for an empty text comes first because v[0] is read after it.
  const bool entier = !v.empty() && v.size() <= 9 &&
                      std::all_of(v.begin() + (v[0] == '-' ? 1 : 0), v.end(), ::isdigit) && v != "-";
  // A missing or unreadable value gives 75.
  return entier ? std::stoi(v) : 75;
}

void EcrireEtatVisu(int Zoom, bool Maximise, int MoniteurGauche, int MoniteurHaut) {
  const std::string cle = CleRegistreVisuPaniere();
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "Zoom", std::to_string(Zoom));
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "EtatFenetre", Maximise ? "1" : "0");
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "MonitorLeft", std::to_string(MoniteurGauche));
  KELRegistre::Ecrire(HKEY_CURRENT_USER, cle, "MonitorTop", std::to_string(MoniteurHaut));
}

// ---- Types and list -----------------------------------------------------------------------------------------

std::vector<TTypeFiltreVisu> TypesDuFiltreVisu(const TListeTypeDocument& Types, const TArrayTypePaniere& Kinds) {
  // The "TOUS" entry is always first, even when no document type passes the filter below.
  std::vector<TTypeFiltreVisu> r{{"TOUS", IdTypeTous}};
  const bool achat = TKELPaniere::ContientType(tAchat, Kinds), vente = TKELPaniere::ContientType(tVente, Kinds),
             tous = TKELPaniere::ContientType(tTous, Kinds);
  for (int i = 0; i < Types.Count(); ++i) {
    const TTypeDocument& t = *Types.Items(i);
    // A type that belongs to neither invoice family gets in only through tTous.
    if ((t.Famille() == tfiFactureAchat && achat) || (t.Famille() == tfiFactureVente && vente) || tous)
      r.push_back({t.Libelle(), t.IdId()});
  }
  return r;
}

// Sorts by name without regard to case; the stable sort keeps the incoming order for equal names.
// For other orders nothing is done, because ConstruireListeVisu has already walked the documents
// in the wanted direction.
void TrierNoeudsVisu(std::vector<TNoeudVisu>& Noeuds, TOrdreTri Ordre) {
  if (Ordre != otAZ && Ordre != otZA) return;
  std::stable_sort(Noeuds.begin(), Noeuds.end(), [Ordre](const TNoeudVisu& a, const TNoeudVisu& b) {
    const std::string x = AnsiUpperCase(a.Nom), y = AnsiUpperCase(b.Nom);
    // The descending order swaps the operands instead of negating the test: a negated "<" would be
    // true for equal names, which std::stable_sort does not allow.
    return Ordre == otAZ ? x < y : y < x;
  });
}

// Filters the documents, builds their nodes and settles which one to select, all in one pass. The
// selection is an identifier and not a position, so the sort at the end does not disturb it.
TListeVisu ConstruireListeVisu(const TListeDocument& Documents, const TParametresListeVisu& Parametres) {
  TListeVisu r;
  bool trouveVisu = false, trouveSelection = false;
  int64_t voisin = -1;
  const int n = Documents.Count();
  for (int k = 0; k < n; ++k) {
    // For otAncien the list is walked backwards: with 3 documents, k = 0 reads index 2.
    const TDocument& d = *Documents.Items(Parametres.Ordre == otAncien ? n - 1 - k : k);
    if (d.Reserve() || d.Extension() != "PDF") continue;
    // A document taken by another collaborator is hidden unless the parameters ask for it; one
    // taken by the user stays visible.
    if (d.PrisEnCompte() && d.PrisEnComptePar() != Parametres.CodeCollaborateur && !Parametres.AfficherPrisParAutre)
      continue;
    TNoeudVisu noeud;
    noeud.Nom = d.Nom();
    noeud.Objet = {d.ID(), d.NivoErreurLib(), d.FacturX()};
    if (Parametres.AvecImages)
      noeud.Image = DeterminerImageListeDocument(d.EtatOCR(), d.StatutNivo(), d.FacturX(), Parametres.DossierEstNIVO);
    // These tests come after the filters, so a hidden document is never selected. -1 means that
    // nothing is asked for and must not match a document.
    if (d.ID() == Parametres.DocIDAVisu && Parametres.DocIDAVisu != -1) trouveVisu = true;
    if (d.ID() == Parametres.Selection && Parametres.Selection != -1) trouveSelection = true;
    // When both neighbours are in the list, the one met last in this walk is kept.
    if ((d.ID() == Parametres.Suivant && Parametres.Suivant != -1) ||
        (d.ID() == Parametres.Precedent && Parametres.Precedent != -1))
      voisin = d.ID();
    r.Noeuds.push_back(std::move(noeud));
  }
  // The document asked for wins over the former selection, and that over a neighbour; -1 if none
  // was found.
  r.ASelectionner = trouveVisu ? Parametres.DocIDAVisu : trouveSelection ? Parametres.Selection : voisin;
  TrierNoeudsVisu(r.Noeuds, Parametres.Ordre);
  return r;
}

// The order of the three candidates is their priority. With nodes 5 and 7, Selection 6 and Suivant
// 7, the result is 7; -1 when none is left in the list.
int64_t DocumentAReselectionner(const std::vector<TNoeudVisu>& Noeuds, int64_t Selection, int64_t Suivant,
                                int64_t Precedent) {
  for (int64_t id : {Selection, Suivant, Precedent}) {
    if (id == -1) continue;
    for (const TNoeudVisu& n : Noeuds)
      if (n.Objet.IdDocument == id) return id;
  }
  return -1;
}

// ---- Pages ---------------------------------------------------------------------------------------------------

int NombrePagesPDF(const std::string& Fichier) {
  try {
    QPDF pdf;
    pdf.setSuppressWarnings(true);
    pdf.processFile(Fichier.c_str());
    return static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
  } catch (const std::exception& e) {
    // An unreadable file is only logged. The -1 returned can never equal a real page count, which
    // SupprimerPageVisu relies on when it checks its result.
    KELLog::Ecrire("NombrePagesPDF", Fichier + " : " + e.what());
    return -1;
  }
}

// Writes the listed pages, numbered from 1, in the order given, and returns how many, or -1 for a
// failure. Both documents must live until write() ends, since the data of the copied pages may
// still be read from the source then.
int EcrirePagesPDF(const std::string& Source, const std::vector<int>& Pages, const std::string& Cible) {
  try {
    QPDF source;
    source.setSuppressWarnings(true);
    source.processFile(Source.c_str());
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(source).getAllPages();
    QPDF cible;
    cible.emptyPDF();
    QPDFPageDocumentHelper ajout(cible);
    for (int n : Pages) {
      // A number out of range leaves before the writer exists, so Cible is not touched.
      if (n < 1 || n > static_cast<int>(pages.size())) return -1;
      // The false appends the page at the end; true would put each one first and reverse the
      // order.
      ajout.addPage(pages[static_cast<size_t>(n - 1)], false);
    }
    QPDFWriter ecrivain(cible, Cible.c_str());
    ecrivain.write();
    return static_cast<int>(Pages.size());
  } catch (const std::exception& e) {
    KELLog::Ecrire("EcrirePagesPDF", Source + " : " + e.what());
    return -1;
  }
}

// Positions count from 0. Of 5 pages, removing the last (4) shows 3; removing 1 keeps 1, where the
// following page now stands.
int PageApresSuppression(int NbPages, int PageCourante) {
  return PageCourante >= NbPages - 1 ? NbPages - 2 : PageCourante;
}

// The time, to the second, sets apart successive removals on the same document. The result is
// empty when NomFichierSur gives no usable name, and the caller must then stop.
std::string RepertoireTravailSuppression(const std::string& RepTemp, const std::string& NomDocument, TDateTime Quand) {
  const std::string nom = NomFichierSur(NomDocument);
  if (nom.empty()) return std::string();
  return dal::Joindre(RepTemp, KELFichier::ExtraireNomSansExtension(nom) + "_" + FormatDateTime("yyyymmdd_hhnnss", Quand));
}

// ---- Operations through the deposit link ---------------------------------------------------------------------

bool ExecuterOperationPagePaniere(TOperationPagePaniere Operation, int64_t IdDoc, int32_t NumeroPage,
                                  const std::string& Fichier) {
  const TDescriptionOperation desc = DescriptionOperation(Operation);
  std::unique_ptr<TIVarkoQuib> lien = CreerDialogueQuibClient<TIVarkoQuib>(false);
  if (!lien || !lien->Connecter()) {
    MessageVisu(desc.ErreurConnexion, mtError);
    // The link may be null here as well as merely unconnected, hence the test before each of its
    // messages is read.
    KELLog::Signaler(desc.Etiquette + std::string("\r\n") + (lien ? lien->MessageErreur() : std::string()) + "\r\n" +
                     (lien ? lien->MessageErreurComplet() : std::string()));
    return false;
  }
  // The dossier must be set on the link before any operation; a refusal ends the call without a
  // message.
  if (!lien->DefinirCodeDossier(IdentifiantDossierGED(), "")) return false;
  // Only the page removal has its result checked. For the three splits, true means that the call
  // was made, not that it succeeded. NumeroPage and Fichier are used by the first two operations
  // only.
  switch (Operation) {
    case oppSupprimerPage:
      if (!lien->SupprimerPageDocument(IdDoc, NumeroPage, Fichier, "")) {
        MessageVisu("Une erreur est survenue lors de suppression d'une page", mtError);
        KELLog::Signaler("SupprimerPageEnCours :" + lien->MessageErreurComplet());
        return false;
      }
      return true;
    case oppDecouperApresPage: lien->DecouperPdfEn2(IdDoc, NumeroPage, Fichier, ""); return true;
    case oppDecouperFactures: lien->DecouperEtRemplacerDocumentAvecROXA(IdDoc); return true;
    case oppDecouperIA: lien->DecouperPdfAvecIA(IdDoc); return true;
  }
  return false;
}

// Gives the document to show again once the list is rebuilt; ConstruireListeVisu reads -1 as no
// particular document.
int64_t DocIDAVisuApres(TOperationPagePaniere Operation, int64_t IdDoc) {
  return Operation == oppSupprimerPage || Operation == oppDecouperApresPage ? IdDoc : -1;
}

std::string MessageDocumentUnePage(TOperationPagePaniere Operation) {
  return Operation == oppSupprimerPage
             ? "Impossible de supprimer une page d'un document qui n'en comporte qu'une.\r\nOpération abandonnée"
             : "Impossible de découper un document qui ne comporte qu'une page.\r\nOpération abandonnée";
}

// Removes the shown page, first from a working copy, then in the basket. Pages lists which pages
// of Fichier are still shown, so several removals can follow one another on the same file. In the
// result, Fait says that the displayed pages changed, ComposantModifie that the basket's document
// did too; the first can be true without the second.
TResultatSuppressionPage SupprimerPageVisu(TKELPaniere& Paniere, const TDocument& Document, const std::string& Fichier,
                                           const std::vector<int>& Pages, int PageCourante) {
  TResultatSuppressionPage r;
  r.Pages = Pages;
  const int n = static_cast<int>(Pages.size());
  // The inner max keeps the upper bound at 0 for an empty list, since std::clamp is undefined when
  // its bounds are reversed.
  r.PageAAfficher = std::clamp(PageCourante, 0, std::max(n - 1, 0));
  if (n <= 1) {
    MessageVisu(MessageDocumentUnePage(oppSupprimerPage), mtWarning);
    return r;
  }
  if (PageCourante < 0 || PageCourante >= n) return r;
  std::vector<int> restantes = Pages;
  // PageCourante is a position in Pages, not a page number of the file: from {1, 3, 4}, position 1
  // removes page 3 and leaves {1, 4}.
  restantes.erase(restantes.begin() + PageCourante);
  const std::string repertoire = RepertoireTravailSuppression(ParametrageCommun().RepTemporaire, Document.Nom(), Now());
  if (repertoire.empty()) {
    MessageVisu("Une erreur est survenue lors de la suppression d'une page.", mtError);
    KELLog::Signaler("SupprimerPageEnCours : " + Format("nom de document refusé \"%s\"", Document.Nom()));
    return r;
  }
  // The kept pages reach the basket only once written whole; the shown copy loses its page in every mode.
  r.Fait = true;
  r.Pages = restantes;
  r.PageAAfficher = PageApresSuppression(n, PageCourante);
  try {
    fs::create_directories(repertoire);
    const std::string cible = dal::Joindre(repertoire, NomFichierSur(Document.Nom()));
    // The file is sent only if both the pages written and the pages read back number n - 1, so a
    // truncated file never replaces the document. In modes other than apCOM nothing is sent.
    if (EcrirePagesPDF(Fichier, restantes, cible) == n - 1 && NombrePagesPDF(cible) == n - 1 &&
        Paniere.ModeAcces() == apCOM) {
      // The number sent is the position plus 1, counted in the document as it now stands: in the
      // example {1, 3, 4} it is 2, not 3.
      if (ExecuterOperationPagePaniere(oppSupprimerPage, Document.ID(), PageCourante + 1, cible))
        r.ComposantModifie = true;
    }
  } catch (const std::exception& e) {
    MessageVisu("Une erreur est survenue lors de la suppression d'une page.", mtError);
    KELLog::Signaler(std::string("SupprimerPageEnCours : ") + e.what());
  }
  std::error_code ec;
  // Placed after the try block so that the working folder also goes after an exception; the error
  // code keeps the cleanup itself from throwing.
  fs::remove_all(repertoire, ec);
  return r;
}

// ---- Other operations ----------------------------------------------------------------------------------------

int32_t ClasserDocumentDansGED(TKELPaniere& Paniere, TDocument& Document, int IndexNoeud,
                               const TChoixPlanClassement& Choisir) {
  // 0 stands for a cancelled or refused filing; past the checks, the result is that of
  // ArchiverDocumentsAutoGED, -1 for its failure.
  if (Document.ID() < 0) return 0;
  std::string chemin;
  int32_t arbogedId = -1;
  if (!Choisir || !Choisir(chemin, arbogedId)) return 0;
  // The trimmed copy serves only the comparison, so that "Racine\" is refused like "Racine"; the
  // filing receives the path as chosen.
  std::string racine = Trim(chemin);
  while (!racine.empty() && (racine.back() == '\\' || racine.back() == '/')) racine.pop_back();
  if (racine == "Racine") {
    MessageVisu("Impossible de sauvegarder un fichier dans la racine de KEL GED !\r\n"
                "Merci de choisir un des dossiers dans l'arborescence.",
                mtWarning);
    return 0;
  }
  std::error_code ec;
  std::string local = Document.CheminFic();
  // A file already on disk is used again; otherwise it is fetched and its path kept in Document,
  // which spares the next call the fetch.
  if (local.empty() || !fs::is_regular_file(local, ec)) {
    local = Paniere.RecupererDocumentParID(Document.ID(), IndexNoeud);
    Document.SetCheminFic(local);
  }
  if (local.empty() || !fs::is_regular_file(local, ec)) {
    MessageVisu("Impossible de récupérer le fichier local à archiver.", mtWarning);
    return 0;
  }
  const std::string nom = NomFichierSur(local);
  // The user's own temporary folder: a copy under a fixed name in a shared folder could be redirected.
  const std::string copie = nom.empty() ? std::string() : dal::Joindre(KELChemin::GetCheminTempUtilisateur(), nom);
  // If the file already lies in that folder the copy is skipped, because copying a file onto
  // itself is an error.
  if (!copie.empty() && fs::path(copie) != fs::path(local))
    fs::copy_file(local, copie, fs::copy_options::overwrite_existing);
  if (copie.empty() || !fs::is_regular_file(copie, ec)) {
    MessageVisu("Impossible de créer une copie archivable du document.", mtWarning);
    return 0;
  }
  int32_t r = 0;
  try {
    r = ArchiverDocumentsAutoGED(arbogedId, chemin, copie, tegN, true);
  } catch (...) {
    // The copy is deleted on failure as on success, but never when it is the local file itself,
    // which Document still points to.
    if (copie != local) fs::remove(copie, ec);
    throw;
  }
  if (r <= 0) MessageVisu("L'archivage dans KEL GED a échoué.", mtWarning);
  if (copie != local) fs::remove(copie, ec);
  return r;
}

bool EnregistrerCopieDocument(const std::string& Source, const std::string& Cible,
                              const std::function<bool(const std::string& Question)>& Remplacer) {
  std::error_code ec;
  if (fs::exists(Cible, ec)) {
    const std::string question = NomFichierSur(Cible) + " existe déjà. " + "\r\n" + "Voulez-vous le remplacer ?";
    // A missing callback counts as a refusal, so an existing file is not replaced without a yes.
    // No message follows, unlike after a failed copy.
    if (!Remplacer || !Remplacer(question)) return false;
    // The old file has to go first: with copy_options::none the copy fails if the target exists.
    fs::remove(Cible, ec);
  }
  // Drops what the calls above left in ec, so the test below reads the copy's own error.
  ec.clear();
  const bool copie = !Source.empty() && fs::copy_file(Source, Cible, fs::copy_options::none, ec) && !ec;
  if (copie) MessageVisu("Fichier enregistré avec succès !", mtInformation);
  else MessageVisu("Erreur lors de l'enregistrement du fichier !", mtError);
  return copie;
}

// Gives the name a PDF extension, taking the last dot as the start of the old one: "facture"
// becomes "facture.pdf", "scan.tif" becomes "scan.pdf", and "facture.PDF" stays as typed. A blank
// entry gives an empty name, which RenommerDocumentPaniere refuses.
std::string NomRenommeVisu(const std::string& Saisie) {
  std::string nom = Trim(Saisie);
  if (nom.empty()) return nom;
  const size_t point = nom.rfind('.');
  const std::string extension = point == std::string::npos ? std::string() : nom.substr(point);
  if (AnsiUpperCase(extension) == ".PDF") return nom;
  return (point == std::string::npos ? nom : nom.substr(0, point)) + ".pdf";
}

TResultatRenommage RenommerDocumentPaniere(TKELPaniere& Paniere, const TDocument& Document, const std::string& Saisie) {
  const std::string nom = NomRenommeVisu(Saisie);
  if (nom.empty()) {
    MessageVisu("Le nouveau nom ne peut pas être vide", mtWarning);
    return rnVide;
  }
  // Compared after the extension is settled: typing "facture" for "facture.pdf" counts as
  // unchanged and the basket is not called.
  if (nom == Document.Nom()) return rnInchange;
  try {
    // A plain refusal gives rnEchec without a message; only an exception is shown and logged.
    return Paniere.ModifierNomDoc(Document.ID(), nom) ? rnRenomme : rnEchec;
  } catch (const std::exception& e) {
    MessageVisu("Une erreur est survenue lors du renommage du document", mtError);
    KELLog::Signaler(std::string("RenommerDocument : ") + e.what());
    return rnEchec;
  }
}

// Tells whether the document must leave the displayed list. Under a filter on type 3, a change to
// type 5 removes it. Under "all types" it stays, except in KELFact mode for the families tfiDivers
// and tfiDonnee.
bool RetirerApresChangementType(bool FiltreTous, int32_t TypeFiltre, int32_t NouveauType, bool ModeKELFact,
                                TTypeFamilleIVarko Famille) {
  if (!FiltreTous && TypeFiltre != NouveauType) return true;
  return ModeKELFact && (Famille == tfiDivers || Famille == tfiDonnee);
}

// The plural starts at 2, as French requires: "0 document", "1 document", "2 documents".
std::string CompteurDocumentsAjout(int Nombre) {
  return std::to_string(Nombre) + " document" + (Nombre > 1 ? "s" : "");
}

}  // namespace kel
