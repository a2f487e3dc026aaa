// The data of the print "Edition des notes de révision": one block per row of its main query over
// TMP_NOTE_BALANCE (ListeNotes.h) with the account's balances and review marks, attached documents, client note,
// inventory lines, computed notes and their total, points in suspense, notes, permanent notes and ledger lines,
// and in by-cycle mode each cycle's note. Main thread, dossier and commons open.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "revision/dashboard/EditionPtSuspens.h"
#include "revision/dashboard/ListeNotes.h"

namespace kel {

// What the chooser sets on the print, and what the print reads of the chooser while it prints.
struct TOptionsListeNotes {
  TTypeCompteNotes TypeCompte = tcoAvecNotes;
  bool AffichageNoteCycle = true;
  bool SansDetailCompte = false;  // no inventory entries and no ledger lines
  bool ImprimerNomsDoc = false, NoteClientFinal = false;
  std::string ChoixCategorie, ChoixStatut;
  bool UniquementSuspens = false;
  bool AffichageDateNotes = true, AffichageColabNotes = true;
  bool EditionCompte = true;
  // Read of the chooser.
  bool ModeCompte = false;  // its "Comptes" button ticked
  int PeriodeExercice = 0;
  TDateTime Date = 0;
  bool SeparationBilanGestion = false, AffichageTotal = true;
};

struct TNoteListeNotes {
  std::string Texte;  // with the collaborator and date line, and the recipient marker
  std::string Montant;  // computed notes: the amount, or " #CALCUL"
  std::string Categorie, Statut;
  bool Reg = false, Sus = false, Per = false;
};
struct TInventaireListeNotes {
  std::string Libelle, Piece, Montant;
};

struct TBlocListeNotes {
  std::string Cycle, Categorie, Compte, Libelle;
  // A cycle-note row: no account line and no section of its own.
  bool LigneCycle = false;
  // The cycle's note as plain text, on the first row of a cycle in by-cycle mode (empty: no cycle band).
  std::string NoteCycle;
  // The first row of a new cycle after another one in by-cycle mode, or the management break: a new page.
  bool NouvellePage = false;
  // The account line prints (with "Avec notes" only when one note section has a row).
  bool LigneCompte = true;
  std::string SoldeN, SoldeN1, Ecart;
  bool Revise = false, Supervise = false;
  std::string Documents, NoteClient;
  std::vector<TInventaireListeNotes> Inventaire;
  std::string SoldeApresN, SoldeApresN1, EcartApres;
  std::vector<TNoteListeNotes> Calculs, Suspens, Notes, Permanentes;
  bool AfficherTotal = false;
  std::string Total;  // "#CALCUL" when a formula failed
  std::vector<TLigneGLPtSuspens> GrandLivre;
};

// The blocks of the main query's rows; Filtrer applies the record filter (with "Avec notes" the accounts of
// ListeCompte, with "Sans notes" and no detail those not in it; cycle-note rows always pass).
std::vector<TBlocListeNotes> LireListeNotes(const std::string& Requete, const TOptionsListeNotes& Options,
                                            const std::set<std::string>& ListeCompte, bool Filtrer);
std::string TitreListeNotes(const TOptionsListeNotes& Options);
std::string PeriodeListeNotes(const TOptionsListeNotes& Options);
// "Exprimé en Euros" / "Exprimé en Francs"; empty for a dossier not expressed in euros.
std::string MonnaieListeNotes();
// "Cycle (X) : <label>", empty when the cycle is not found.
std::string LigneCycleListeNotes(const std::string& Cycle);
// (N × 100 / N-1) − 100 as a percentage, "0,00" when either is 0.
std::string EcartListeNotes(double N, double N1);

}  // namespace kel
