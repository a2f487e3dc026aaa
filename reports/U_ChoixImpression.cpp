/*
 * Turns the state of the output dialog and preview into decisions: which outputs are accepted or
 * refused, which PDF path to use, which page number a document starts at and how the thumbnail
 * panel is sized. These functions keep no state; they take plain values and return results,
 * raising an exception only for a document number outside the list. The path helpers build on each
 * other, all splitting at the last separator of either kind. The rest holds the output hooks,
 * static std::function members filled during static initialisation and replaceable afterwards.
 */
#include "reports/U_ChoixImpression.h"

#include <algorithm>

#include "foundation/Conversions.h"
#include "foundation/Format.h"
#include "foundation/KELFichier.h"
#include "foundation/log/EGestion.h"
#include "foundation/startup/U_UtilsDivers.h"
#include "platformlink/U_Docora.h"
#include "reports/U_KELMail.h"
#include "reports/U_MoteurImpression.h"
#include "reports/U_ServicesSortie.h"
#include "reports/U_Signova.h"

namespace kel {

namespace {

size_t DernierSeparateurChoix(const std::string& Chemin) { return Chemin.find_last_of("/\\"); }

}  // namespace

// ---- Selection dialog ------------------------------------------------------------------------------------

int LireNbCopies(const std::string& Texte) {
  // A negative number comes back as it is, so callers must test for <= 0 and not only for 0.
  int32_t n = 0;
  return TryStrToInt(Trim(Texte), n) ? n : 0;
}

std::string DossierDuChemin(const std::string& Chemin) {
  const size_t p = DernierSeparateurChoix(Chemin);
  return p == std::string::npos ? std::string() : Chemin.substr(0, p + 1);
}

std::string NomDuChemin(const std::string& Chemin) {
  const size_t p = DernierSeparateurChoix(Chemin);
  return p == std::string::npos ? Chemin : Chemin.substr(p + 1);
}

std::string NomSansExtension(const std::string& Chemin) {
  const std::string nom = NomDuChemin(Chemin);
  // The dot is searched in the file name alone, so one in a folder name is ignored; "a.b.pdf"
  // gives "a.b".
  const size_t point = nom.rfind('.');
  return point == std::string::npos ? nom : nom.substr(0, point);
}

std::string CheminPDFSelonNomDocument(const std::string& CheminPDF, const std::string& NomDocument) {
  // A separator inside the document name cuts it: "C:\Docs\old.pdf" with the name "A/B" gives
  // "C:\Docs\B.pdf".
  return DossierDuChemin(CheminPDF) + NomDuChemin(NomDocument) + ".pdf";
}

std::string CheminPDFInitial(const std::string& DossierMemorise, const std::string& Bureau, const std::string& NomDocument) {
  std::string dossier = DossierMemorise.empty() ? Bureau : DossierMemorise;
  while (dossier.size() > 1 && (dossier.back() == '/' || dossier.back() == '\\')) dossier.pop_back();
  return dossier + "/" + NomDocument + ".pdf";
}

std::string DossierPDFMemorise(const std::string& CheminPDF) {
  std::string dossier = DossierDuChemin(Trim(CheminPDF));
  while (dossier.size() > 1 && (dossier.back() == '/' || dossier.back() == '\\')) dossier.pop_back();
  return dossier;
}

std::string CheminPDFNettoye(const std::string& CheminPDF) {
  const std::string chemin = Trim(CheminPDF);
  // Only the part after the last separator is cleaned, since cleaning the whole path could also
  // strip its separators.
  return DossierDuChemin(chemin) + KELFichier::SupprimerCaracteresInterdit(NomDuChemin(chemin));
}

// The first checks return at once, each giving a single refusal or an abandon. From the copies
// check on, refusals accumulate: "0" copies together with an empty PDF path reports both. Choix
// may therefore be partly filled beside refusals, and it counts only when Accepte() is true.
TResultatGenerer VerifierChoixEtats(const TEtatChoixEtats& E, const std::function<bool(const std::string&)>& Confirmer) {
  TResultatGenerer r;
  if (E.ListeVisible && E.NbCoches == 0) {
    r.Refus.push_back("Vous n'avez sélectionné aucun état !");
    return r;
  }
  if (!E.Imprimer && !E.Ged && !E.Mail && !E.Pdf) {
    r.Refus.push_back("Vous devez au moins sélectionner un choix !");
    return r;
  }
  const bool autres = E.Ged || E.Mail || E.Pdf;
  // Sealing needs an output other than paper: print plus seal is refused here, while print, seal
  // and mail together go on to the next check.
  if (E.Imprimer && !autres && E.Certifier) {
    r.Refus.push_back(
        "L'option \"Certifier/Signer\" est compatible avec les sélections \"Classer dans la GED - Envoyer par e-mail - "
        "Enregister au format PDF\" !");
    return r;
  }
  // Confirmer is called only when printing is combined with another output, and must then hold a
  // callable. A No leaves Refus empty and is reported through Abandon alone.
  if (E.Imprimer && autres &&
      !Confirmer("Attention ! Votre sélection inclut l'option \"Imprimer\", êtes-vous sûr de vouloir continuer ?")) {
    r.Abandon = true;
    return r;
  }
  if (E.Imprimer) {
    if (LireNbCopies(E.NbCopies) <= 0) {
      r.Refus.push_back("Vous devez au moins indiquer une copie !");
      r.CopiesRemisesA1 = true;
    } else {
      r.Choix.Ajouter(cuiImprimer);
    }
  }
  if (E.Ged) {
    if (E.GedAuto) r.Choix.Ajouter(cuiGEDAuto);
    if (E.GedManuel) r.Choix.Ajouter(cuiGEDManuelle);
  }
  if (E.Mail) r.Choix.Ajouter(cuiEMail);
  if (E.Pdf) {
    // While a macro runs, the path typed in the dialog is not examined at all.
    if (E.MacroEnCours) {
      r.Choix.Ajouter(cuiPDF);
    } else {
      const std::string chemin = Trim(E.CheminPDF);
      std::string dossier = DossierDuChemin(chemin);
      // The name is cleaned before the tests below, so the emptiness and access checks apply to
      // the cleaned name. The cleaned path is not returned; CheminPDFNettoye applies the same
      // cleaning for a caller that needs it.
      const std::string nom = KELFichier::SupprimerCaracteresInterdit(NomDuChemin(chemin));
      if (dossier.empty()) {
        r.Refus.push_back("Vous devez renseigner le chemin d'enregistrement du fichier PDF !");
      } else if (!RepertoireValide(dossier)) {
        r.Refus.push_back("Le chemin d'enregistrement du fichier PDF n'existe pas !");
      } else if (nom.empty()) {
        r.Refus.push_back("Vous devez renseigner le nom du fichier PDF !");
      } else if (const std::string fichier = dossier + nom; !KELChemin::CheminEstAccessible(fichier, true)) {
        r.Refus.push_back(Format("Impossible d'enregistrer le fichier \"%s\" !", fichier));
      } else {
        r.Choix.Ajouter(cuiPDF);
      }
    }
  }
  return r;
}

// ---- Preview ----------------------------------------------------------------------------------------------

int NbPagesEtat(const std::vector<TPaginationEtat>& Etats, int NumeroDoc, int NumPremierEtatPagine) {
  if (NumeroDoc < 0 || NumeroDoc >= static_cast<int>(Etats.size()))
    throw EMoteurImpression(ceNumEtatIncorrect, std::to_string(NumeroDoc));
  // Documents before the first paginated one count for no pages, matching what NumeroPageEtat adds
  // for them.
  return NumeroDoc < NumPremierEtatPagine ? 0 : Etats[static_cast<size_t>(NumeroDoc)].NbPages;
}

// With 2, 3 and 4 pages, automatic numbering and NumPremierEtatPagine 1, document 2 starts at 1 +
// 0 + 3 = 4. If document 1 is not printed and PaginerSelection is set, it is skipped and document
// 2 starts at 1. A result of 0 means the document has no page number.
int NumeroPageEtat(const std::vector<TPaginationEtat>& Etats, int NumeroDoc, int NumPremierEtatPagine,
                   bool PaginerSelection) {
  if (NumeroDoc < 0 || NumeroDoc >= static_cast<int>(Etats.size()))
    throw EMoteurImpression(ceNumEtatIncorrect, std::to_string(NumeroDoc));
  const TPaginationEtat& e = Etats[static_cast<size_t>(NumeroDoc)];
  if (e.NbPages == 0) return 0;
  // Without automatic numbering the start comes from the document's own NbPagesAvant, whatever its
  // position or print flag.
  if (!e.GestionAutoPagination) return e.NbPagesAvant + 1;
  if (!e.ImprimerEtat || NumeroDoc < NumPremierEtatPagine) return 0;
  int n = 1;
  for (int i = 0; i < NumeroDoc; ++i) {
    const TPaginationEtat& a = Etats[static_cast<size_t>(i)];
    if (PaginerSelection && !a.ImprimerEtat) continue;
    n += i < NumPremierEtatPagine ? 0 : a.NbPages;
  }
  return n;
}

TSaisiePage LireSaisiePage(const std::string& Texte, int NbPagesReel) {
  TSaisiePage s;
  int32_t n = 0;
  if (!TryStrToInt(Trim(Texte), n)) {
    s.Erreur = true;
    return s;
  }
  // The upper bound is applied before the lower one, so a document with no pages still gives page
  // 1.
  if (n > NbPagesReel) n = NbPagesReel;
  if (n <= 0) n = 1;
  s.Page = n;
  s.Texte = std::to_string(n);
  return s;
}

// Users count from 1 and the index from 0: "3" among 5 documents gives 2. An empty edit is
// refilled with the current number; an invalid or out-of-range text is left as typed. Both return
// no index.
std::optional<int> LireSaisieDocument(std::string& Texte, int NumeroEtat, int NbEtats) {
  const std::string t = Trim(Texte);
  if (t.empty()) {
    Texte = std::to_string(NumeroEtat + 1);
    return std::nullopt;
  }
  int32_t n = 0;
  if (!TryStrToInt(t, n) || n < 1 || n > NbEtats) return std::nullopt;
  return n - 1;
}

// A zoom already at or above the maximum is returned unchanged, not pulled back to it.
int ZoomAvant(int Zoom) { return Zoom >= ZoomMaximum ? Zoom : Zoom + 5; }
// Never below 5: a page of no size cannot be shown.
int ZoomArriere(int Zoom) { return std::max(5, Zoom - 5); }

TGrilleVignettes GeometrieVignettes(int LargeurGrille, int NbEtats) {
  TGrilleVignettes g;
  g.Colonnes = std::max(1, LargeurGrille / LargeurVignette);
  // Division rounded up: a width of 340 gives 3 columns, and 7 documents then need (7 + 2) / 3 = 3
  // rows. Colonnes is at least 1, which keeps the division valid on a very narrow grid.
  g.Lignes = (std::max(0, NbEtats) + g.Colonnes - 1) / g.Colonnes;
  return g;
}

// Successive clicks cycle through the widths. A collapsed panel (31) opens at 170; then 1, 2 or 3
// columns give 281, 392 or 503, and 4 columns collapse it again.
int LargeurPanneauApresClic(int Largeur, int Colonnes) {
  if (Largeur <= MinPanneauVignettes) return LargeurPanneauVignettes;
  if (Colonnes < 4) return LargeurPanneauVignettes + LargeurVignette * Colonnes;
  return MinPanneauVignettes;
}

// A result of 0 does not prove a match, and it is also returned for an empty list, so check the
// list before indexing with it.
int IndexEtatParDefaut(const std::vector<std::string>& Libelles, const std::string& Nom) {
  if (Nom.empty()) return 0;
  const std::string cle = AnsiUpperCase(Nom);
  for (size_t i = 0; i < Libelles.size(); ++i)
    if (AnsiUpperCase(Libelles[i]) == cle) return static_cast<int>(i);
  return 0;
}

// ---- Hand-offs ----------------------------------------------------------------------------------------------

std::function<bool()> TServicesSortieEtats::SignovaInstalle;
std::function<bool(const std::string&, const std::string&, const std::string&)> TServicesSortieEtats::CertifierDocument;
std::function<bool(const std::string&, const std::string&, const std::string&, const std::vector<std::string>&)>
    TServicesSortieEtats::EnvoyerMAPI;
std::function<int()> TServicesSortieEtats::TypeProgrammeGED;
std::function<int(const std::string&, const std::vector<std::string>&, int, const TChoixUtilImpression&, double, bool)>
    TServicesSortieEtats::ArchiverDocumentGED;

void TServicesSortieEtats::Reinitialiser() {
  // The kel:: qualifier is needed: inside this member function the bare name means the hook
  // itself, which would then call itself without end. The same holds for the other hooks that
  // share their routine's name.
  SignovaInstalle = [] { return kel::SignovaInstalle(); };
  CertifierDocument = [](const std::string& Fichier, const std::string& Proprietaire, const std::string& Utilisateur) {
    return kel::CertifierDocument(Fichier, Proprietaire, Utilisateur);
  };
  EnvoyerMAPI = [](const std::string& Adresse, const std::string& Sujet, const std::string& Corps,
                   const std::vector<std::string>& Fichiers) {
    return TKELMail::EnvoyerMAPI(Adresse, Sujet, Corps, &Fichiers);
  };
  TypeProgrammeGED = [] { return static_cast<int>(kel::TypeProgrammeGED(false)); };
  ArchiverDocumentGED = [](const std::string& FctCode, const std::vector<std::string>& Documents, int Option,
                           const TChoixUtilImpression& Choix, double DateGed, bool AfficherMessage) {
    return ArchiverDocumentSortieGED(FctCode, Documents, Option, Choix, DateGed, AfficherMessage);
  };
}

namespace {
// Must stay below the hook definitions. Objects of one source file are initialised in order of
// definition, so placed higher this would assign to hooks not yet constructed.
const bool ServicesSortieInstalles = (TServicesSortieEtats::Reinitialiser(), true);
}  // namespace

}  // namespace kel
