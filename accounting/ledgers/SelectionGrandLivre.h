// What the general ledger's selection window decides without its widgets: the choices it holds (as values),
// their checks before a run with the user's messages, their copy into the edition, the dates of its exercise
// list, the last-column list, and the documents run's rules (how many accounts, which files). The window
// (qt/F_SelectionGrandLivre.h) reads its widgets into TChoixSelectionGL and calls these. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "accounting/ledgers/GrandLivre.h"
#include "foundation/KELTypes.h"

namespace kel {

class IApplicationExcel;
class TImpressionVRE;

struct TCategorieSelectionGL {
  bool Cochee = true;
  bool Liste = false;
  std::string Deb, Fin;
  // List mode: the SQL list and the ";"-list shown in the memo.
  std::string SqlIn, Memo;
};

// The lettering option callers set on the window (the item of the same meaning is chosen).
enum TTypeAffichageLettrage : uint8_t { talNonSaufSupPeriode, talNonSaufPartiel, talOui, talNon };

// The lettering items in their order in the window.
extern const char* const ItemsLettrageGL[4];  // "Non sauf > à la période", "Oui", "Non", "Non sauf lettrage partiel"

struct TChoixSelectionGL {
  TCategorieSelectionGL Clients, Fournisseurs, Generaux;
  int32_t Tri = 0;  // 0 "Comptes", 1 "Cycles", 2 "Libellé (C/F)"
  std::string CycleDeb = "1", CycleFin = "Z";
  int32_t ColTiers = -1;  // -1 no item, 0 "Avec", 1 "Sans"
  bool Recap = false, ExclureODS = false;
  int32_t TVA = 0;  // "Tous", "Débit", "Encaissement"
  bool DocAnnuel = false, DocPerma = false, DocGedLies = false;
  bool SousTotalMensuel = false, Solde = true, Revisions = true, Supervisions = true;
  std::string Lettrage = "Oui";
  std::string DateDeb, DateFin;
  int32_t Exercice = 2;  // item of the exercise list
  bool ModePage = false, Centralise = false;
  std::string DernCol = "Aucune";
  bool AvecRegroupement = false;
  std::string Regroupement;
  bool Notes = false, NotesPieceBdx = false;
  std::string CatNote, StatNote;
  uint8_t Langue = 0;
  bool CollabVisible = false;
  int32_t NiveauCollab = 0;
  std::string NomCollab;  // "code - name"
};

// The items of the last-column list: the optional ones only for a multi-currency dossier, with the document
// store, with quantities.
std::vector<std::string> ItemsDernColGL(bool MultiDevise, bool GED, bool Quantites);
// The last column of an item's trimmed text; dsRien for any other.
TChoixDernCol DernColGL(const std::string& Texte);

// The start and end of the exercise list's item (0 revision date, 1 end of N+1, 2 end of N, 3.. N-1 ..).
void DatesExerciceGL(int32_t Item, TDateTime& Deb, TDateTime& Fin);

// The checks before a run, in order, each failed one told to the user (OK button); false when the run must
// not go. Without the right "CPCC" general accounts and the sort by cycles are refused and Choix is set back to
// the sort by accounts without general accounts. RegroupementExiste answers for a grouping code.
bool VerifierSelectionGL(TChoixSelectionGL& Choix, bool DroitCPCC,
                         const std::function<bool(const std::string&)>& RegroupementExiste);

// Copies the choices into the edition (the dossier held on a database server turns a customer or supplier
// range ending at the default end into the category letter followed by eleven "_").
void CopierSelectionGL(const TChoixSelectionGL& Choix, TEditionGrandLivre& Edition, bool DossierSurServeur);

// Documents run: the accounts collected may go (a single class, at most 30, a question from 6 on).
bool VerifierComptesDocumentsGL(const TDocumentsComptesGL& Comptes);
// The error line of a document file that cannot join the ledger (no extension, or one other than PDF, DOC,
// DOCX, XLS, XLSX in any case); empty when it can.
std::string ErreurFichierDocumentGL(const std::string& Fichier);

// The spreadsheet documents' opening macro: its text holds the firm, dossier, collaborator, the temporary
// base and the access values, never the password, which goes as the macro's argument to the application.
struct TMacroOuvrirGL {
  std::string Texte;
  std::vector<Variant> Arguments;
};
TMacroOuvrirGL MacroOuvrirGL(const std::string& Cabinet, const std::string& Dossier, const std::string& Collaborateur,
                             const std::string& MotDePasse, const std::string& BaseTemp, const std::string& UUID,
                             const std::string& CNX, const std::string& ServeurCommuns, const std::string& BaseCommuns);
// Runs it in the application.
void LancerMacroOuvrirGL(IApplicationExcel& Excel, const TMacroOuvrirGL& Macro);
// A spreadsheet print of the open dossier gets the add-in's file and that macro, for the collaborator connected,
// run when it prints; other prints are left as they are.
void PreparerMacroOuvrirGL(TImpressionVRE& Etat);

}  // namespace kel
