// What the preview and its selection dialog decide without windows: the outputs a user can ask for and the
// result of an output, the refusals of the selection dialog's "Générer", the PDF path and document name
// that follow each other, the page numbering of a list of documents, the page and document number edits,
// the zoom steps and the thumbnail grid's geometry; and the hand-offs an output needs from other parts of the
// program (sealing, mail, document store), each a hook whose default refuses with a French message.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace kel {

enum TChoixEnumImpression : uint8_t {
  cuiAucun = 0, cuiImprimer, cuiPDF, cuiEMail, cuiGEDAuto, cuiGEDManuelle, cuiGEDParam, cuiGEDAutreDossier
};

// A set of outputs.
class TChoixUtilImpression {
public:
  TChoixUtilImpression() = default;
  TChoixUtilImpression(std::initializer_list<TChoixEnumImpression> Choix) {
    for (TChoixEnumImpression c : Choix) Ajouter(c);
  }
  bool Contient(TChoixEnumImpression c) const { return (FBits & (1u << c)) != 0; }
  void Ajouter(TChoixEnumImpression c) { FBits = static_cast<uint16_t>(FBits | (1u << c)); }
  void Retirer(TChoixEnumImpression c) { FBits = static_cast<uint16_t>(FBits & ~(1u << c)); }
  bool Vide() const { return FBits == 0; }
  bool operator==(const TChoixUtilImpression&) const = default;

private:
  uint16_t FBits = 0;
};

enum TResultatImpression : uint8_t { riRienAImprimer = 0, riDocImprimes, riImpressionAnnulee };

// ---- Selection dialog --------------------------------------------------------------------------------------

// What the dialog's controls hold when "Générer" is pressed.
struct TEtatChoixEtats {
  bool ListeVisible = false;
  int NbCoches = 0;
  bool Imprimer = false;
  bool Ged = false;
  bool GedAuto = true;
  bool GedManuel = false;
  bool Mail = false;
  bool Pdf = false;
  bool Certifier = false;
  std::string NbCopies = "1";
  std::string CheminPDF;
  bool MacroEnCours = false;
};

// What "Générer" answers: the refusals met (each shown as a warning, the dialog then stays open), whether the
// copies edit goes back to "1" with the focus, and the outputs chosen when nothing was refused.
struct TResultatGenerer {
  std::vector<std::string> Refus;
  bool CopiesRemisesA1 = false;
  bool Abandon = false;  // the "Imprimer" confirmation answered No
  TChoixUtilImpression Choix;
  bool Accepte() const { return Refus.empty() && !Abandon; }
};

// Runs the checks of "Générer" in their order; Confirmer asks the "Imprimer" question and answers Yes.
TResultatGenerer VerifierChoixEtats(const TEtatChoixEtats& Etat, const std::function<bool(const std::string&)>& Confirmer);

// The copies edit as a number: a text that is no whole number (empty, "1.5") counts as 0, which is refused.
int LireNbCopies(const std::string& Texte);

// Path pieces with either separator: the folder with its trailing separator, the file name, the file name
// without its extension.
std::string DossierDuChemin(const std::string& Chemin);
std::string NomDuChemin(const std::string& Chemin);
std::string NomSansExtension(const std::string& Chemin);
// The PDF path after the document name changed: its own folder, the file-name part of the name, ".pdf".
std::string CheminPDFSelonNomDocument(const std::string& CheminPDF, const std::string& NomDocument);
// The PDF path proposed when the dialog opens: the remembered folder (the desktop when empty) without
// trailing separator, "/", the document name, ".pdf".
std::string CheminPDFInitial(const std::string& DossierMemorise, const std::string& Bureau, const std::string& NomDocument);
// The folder both output dialogs remember ("CheminPDF") for a PDF path: the folder of the trimmed path without
// trailing separator (the root stays "/"); empty for a bare file name.
std::string DossierPDFMemorise(const std::string& CheminPDF);
// The PDF path as typed, trimmed, its folder kept and its file name cleaned of forbidden characters.
std::string CheminPDFNettoye(const std::string& CheminPDF);

// ---- Preview ----------------------------------------------------------------------------------------------

// One loaded document as the page numbering sees it.
struct TPaginationEtat {
  int NbPages = 0;
  int NbPagesAvant = 0;
  bool GestionAutoPagination = true;
  bool ImprimerEtat = true;
};
// The first page number of document NumeroDoc (from 0); a number beyond the list raises EMoteurImpression
// ceNumEtatIncorrect.
int NumeroPageEtat(const std::vector<TPaginationEtat>& Etats, int NumeroDoc, int NumPremierEtatPagine,
                   bool PaginerSelection);
int NbPagesEtat(const std::vector<TPaginationEtat>& Etats, int NumeroDoc, int NumPremierEtatPagine);

// The page edit on leaving: the page to show and the text to put back; Erreur when the text was no whole
// number ("Entier incorrect !").
struct TSaisiePage {
  int Page = 1;
  std::string Texte = "1";
  bool Erreur = false;
};
TSaisiePage LireSaisiePage(const std::string& Texte, int NbPagesReel);
// The document edit on leaving: the index to select, or none (the text is refilled or ignored); Texte is
// what the edit shows afterwards.
std::optional<int> LireSaisieDocument(std::string& Texte, int NumeroEtat, int NbEtats);

constexpr int ZoomMinimum = 150;
constexpr int ZoomMaximum = 200;
int ZoomAvant(int Zoom);
int ZoomArriere(int Zoom);

// The thumbnail grid: cells 111 by 168.
constexpr int LargeurVignette = 111;
constexpr int HauteurVignette = 168;
constexpr int LargeurPanneauVignettes = 170;
constexpr int MinPanneauVignettes = 31;
struct TGrilleVignettes {
  int Colonnes = 1;
  int Lignes = 0;
};
TGrilleVignettes GeometrieVignettes(int LargeurGrille, int NbEtats);
// The left panel's width after a click on the active documents tab.
int LargeurPanneauApresClic(int Largeur, int Colonnes);
// The first label equal to Nom, case ignored; 0 when none or Nom empty.
int IndexEtatParDefaut(const std::vector<std::string>& Libelles, const std::string& Nom);

// ---- Hand-offs of an output --------------------------------------------------------------------------------
// Each starts on the program's own routine (U_ServicesSortie.h); tests put their doubles in its place.
struct TServicesSortieEtats {
  // The signing tool is installed (the "Sceller les documents" box is enabled).
  static std::function<bool()> SignovaInstalle;
  // Seals the PDF Fichier through the signing tool; true when sealed, EGestionKELSignova when it failed.
  static std::function<bool(const std::string& Fichier, const std::string& MotDePasseProprietaire,
                            const std::string& MotDePasseUtilisateur)>
      CertifierDocument;
  // The desktop mail client: a message to Adresse with the files attached; true when handed over.
  static std::function<bool(const std::string& Adresse, const std::string& Sujet, const std::string& Corps,
                            const std::vector<std::string>& Fichiers)>
      EnvoyerMAPI;
  // The kind of document-management program configured; 0 for none.
  static std::function<int()> TypeProgrammeGED;
  // Files Documents ("file;name;1|0" lines) in the document store; the filing's identifier, -1 when none.
  static std::function<int(const std::string& FctCode, const std::vector<std::string>& Documents, int IdDossier,
                           const TChoixUtilImpression& Choix, double DateGed, bool AfficherMessage)>
      ArchiverDocumentGED;
  // Back to the program's own routines.
  static void Reinitialiser();
};

// What the output-choice dialog hands back besides the set, for the outputs of a report edition.
struct TChoixSorties {
  TChoixUtilImpression Choix{cuiAucun};
  bool Certifier = false;
  std::string MotDePasse;
  std::string CheminNomDuPDF;
  bool OuvrirPDF = false;
  std::string NomDocument;
};

}  // namespace kel
