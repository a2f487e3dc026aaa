// The search of posted entry lines by amount (within a tolerance), accounts, journal, label, dates, piece or invoice
// number and FEC number, over the current exercise and the archived earlier ones; the rules of the criteria and
// results windows (entries/forms/qt/F_SelectionSomme.h, F_RechercheSomme.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"

namespace kel {

struct TCriteresRechercheSomme {
  bool MonnaieOrg = false;  // the amount on the origin-currency columns
  Currency Somme, Tolerance;
  std::string CompteDeb, CompteFin;
  // "Liste": the accounts chosen; an empty list (or one empty code) matches no account.
  bool ParListe = false;
  std::vector<std::string> Comptes;
  std::string CodeJnl;
  std::string Libelle;  // a pattern ("*" for any text), empty: none
  std::string PieceDeb, PieceFin;
  bool NumFacture = false;  // the piece bounds apply to the invoice number
  int32_t NumFEC = -1;      // -1: none
  TDateTime DateDeb = 0, DateFin = 0;  // 0: blank
};

struct TLigneRechercheSomme {
  TDateTime Date = 0;
  std::string Jnl, Piece, Facture, Compte, Libelle, Lettrage;
  Currency DebitPivot, CreditPivot, DebitOrigine, CreditOrigine;
  int32_t EcrCode = 0, LeCode = 0, LeOrdre = 0, EcrEIC = 0;
  bool LetPartiel = false;
  std::string CptJnlCentr;
  bool Histo = false;  // a line of an earlier exercise
};

// The condition (from " WHERE "), every value as a literal; empty when no criterion is given.
std::string ConditionRechercheSomme(const TCriteresRechercheSomme& C, bool Histo);
// The query: the current tables for a range from the exercise's start on, the archived ones for a range ending
// before it, both (UNION ALL) across it or without dates; empty when no criterion is given.
std::string RequeteRechercheSomme(const TCriteresRechercheSomme& C, TDateTime DebutExerciceCourant);
// False (nothing read) with the warning "Aucun paramètre renseigné !" when no criterion is given. Sorted by date.
bool RechercherSomme(const TCriteresRechercheSomme& C, std::vector<TLigneRechercheSomme>& Lignes);

// The results' display filters over the loaded lines.
struct TFiltresRechercheSomme {
  bool Lettrees = false;           // "Affichage des écr. lettrées"
  bool UniquementPartiel = false;  // with it: the partially lettered ones only
  bool Centralisation = false;     // "Affichage centralisation trésorerie"
};
bool LigneRechercheSommeAffichee(const TLigneRechercheSomme& L, const TFiltresRechercheSomme& F);

// The legend's background of a line: -1 an earlier exercise ("N - x"), 0 the current one, 1 after it ("N + 1").
int32_t PeriodeLigneRechercheSomme(TDateTime Date);

// The result columns: "Date", "Jnl.", "Pièce", "Facture", "Compte", "Libellé", "Lettrage", "Débit pivot",
// "Crédit pivot", "Débit origine", "Crédit origine".
extern const char* const TitresRechercheSomme[11];
constexpr int32_t ColonneLettrageSomme = 6;
void TrierLignesRechercheSomme(std::vector<TLigneRechercheSomme>& Lignes, int32_t Colonne, bool Croissant);

// The tolerance proposed, per user ("Tolerance" under "Recherche Somme"; 0.07 by default), and its record.
Currency ToleranceRechercheSomme();
void EnregistrerToleranceRechercheSomme(Currency Tolerance);

// A label or piece bound typed: a double quote, and on a database server a percent sign, is taken out; the
// warning's text is returned (empty when the text was accepted).
std::string RetirerCaracteresInterditsRecherche(std::string& Texte, bool ServeurBDD);

}  // namespace kel
