// The comparison of reciprocal accounts: the lines that pair an account of the open dossier with an account of a
// parallel dossier, grouped in lots, their period balances (from the start of the open dossier's exercise to the
// closing date) and differences, the loading of the stored lines (COMPTE_RECIPROQUE and their ticks in
// DETAIL_CR_POINTAGE), their writing back, and the clean-up run at every opening. The working lines are kept in
// memory in lot order while the assistant is open. Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELTypes.h"
#include "yearend/reciprocal/DossierParallele.h"

namespace kel {

// One working line. The tick lists hold codes joined by ";".
struct TLigneComparaison {
  int32_t Code = 0;  // identity while the assistant is open
  int32_t Lot = 1;
  std::string Dos, Cpt, LibCpt;
  Currency SoldeCpt;
  bool NoteCpt = false;
  std::string CabPara, DosPara, CptPara, LibCptPara;
  Currency SoldeCptPara;
  bool NoteCptPara = false;
  Currency Ecart;
  std::string Commentaire;
  std::string LePoint, HleParaPoint, LeParaPoint;
};

// The closing date of the comparison: the revision date in an intermediate situation, else the exercise end.
TDateTime DateFinComparaison();

// The label of an account in the open dossier (Alias "DB_D_COMPTA") or in the parallel dossier (any other
// alias): CPT_LIB, "Compte n° " and the code for an empty label, empty when the account is unknown or collective.
std::string IntituleCompte(const std::string& Alias, const std::string& Compte);
// true when the dossier's NOTES_COMPTE holds a row of the account.
bool CompteAvecNote(const std::string& Alias, const std::string& Compte);
// The documents added from the comparison window ("id;..." entries), attached to Compte: one DOCUMENT_COMPTE row
// each, with the document's label and classification path (the function's plan when it has none), dated on the
// closing date, in one write block. Returns the rows written.
int32_t EnregistrerDocumentsCompte(const std::vector<std::string>& Entrees, const std::string& Compte, const std::string& FctCode,
                                   TDateTime DateFin);
// A balance-sheet, customer or supplier account with a carry-forward line dated on or after Date.
bool ExisteReportANouveau(const std::string& Alias, const std::string& Compte, TDateTime Date);

class TComparaisonComptes {
public:
  // The period: the open dossier's exercise start to the closing date.
  TComparaisonComptes();
  TComparaisonComptes(TDateTime Debut, TDateTime Fin);

  TDateTime Debut() const { return FDebut; }
  TDateTime Fin() const { return FFin; }
  TDossierParallele& Parallele() { return FParallele; }

  // The period balance of an account of the open dossier, or of the parallel dossier now open (by where its
  // exercise starts: archive only, current lines only, or both unless carry-forward lines hold the archive).
  Currency SoldePeriodeCompte(const std::string& Alias, const std::string& Compte);

  // Opens the line's parallel dossier when another one is bound.
  void OuvrirDossierLigne(const TLigneComparaison& Ligne);
  // The posting rule: labels, balances, note flags and difference.
  void Poster(TLigneComparaison& Ligne);
  // The parallel account chosen for line Index, posted. Refused (false; the parallel account, its label and balance
  // cleared) when another line already pairs the same parallel dossier and account.
  bool AffecterCompteParallele(size_t Index, const std::string& Compte);
  // Adds a line (given its lot and codes), posted; returns its index in lot order.
  size_t Ajouter(TLigneComparaison Ligne);

  // The clean-up of the stored lines run at every opening, then (on the first display) the check of the
  // parallel dossiers: absent ones are asked about, Yes deletes their lines, No answers false (nothing opens).
  // Then the loading.
  bool Ouvrir(bool PremierAffichage);
  // Ouvrir without the loading.
  bool Verifier(bool PremierAffichage);
  // The stored lines as working lines (one blank line of lot 1 when none); a failure leaves the working lines as
  // they were.
  void ChargerComparaisons();
  // Replaces the stored lines and ticks by the working lines whose two labels are set, in one write block: a
  // failure shows "Erreur !\r\n" and the error and leaves the stored lines as they were. false on failure.
  bool EnregistrerComparaisons();
  // The stored duplicates (same lot and four codes) reduced to one.
  static void SupprimerDoublonsComparaison();
  // Fills the empty parallel firms of the stored lines from the commons.
  static void RenseignerCabinetsParalleles();
  // The parallel dossiers of the stored lines that are missing (commons row or accounting database).
  static std::vector<std::string> DossiersParallelesAbsents();
  // Labels: CPT_LIB and balances recomputed too; Purge: lines with an unknown account deleted.
  void RecalculerLignesComparaison(bool Libelles, bool Purge);

  // The copy of the lines of a parallel dossier for another one, all in lot Lot with the firm given; comments and
  // ticks are not copied. Refused as a whole (the message shown, false) when a line of the destination already has
  // one of the source's parallel accounts. The copied lines are computed in the destination dossier and those
  // whose account does not exist there are deleted.
  bool CopierLignesComparaison(const std::string& Source, const std::string& CabinetDest, const std::string& DossierDest, int32_t Lot);
  // The checks before a note on the line's parallel account: the right, the dossier's notes table, the question
  // (Yes and No). true when the note entry may open.
  bool DemanderNoteCompteParallele(const TLigneComparaison& Ligne);
  // Writes the note into the parallel dossier now open ("La note provient du dossier : ", the open dossier's code,
  // two CR LF and the trimmed text), signed with the collaborator and dated today; false for a blank text.
  static bool EcrireNoteCompteParallele(const std::string& Compte, const std::string& Texte);

  int32_t ProchainNumeroLot() const;
  // The account difference of a line: its account's balance once plus every parallel balance of the same lot
  // and account; the caption "code label" (empty without account).
  Currency EcartCompte(size_t Index, std::string* Libelle = nullptr) const;
  Currency EcartTotal() const;

  std::vector<TLigneComparaison> Lignes;

private:
  TDateTime FDebut = 0, FFin = 0;
  TDossierParallele FParallele;
  int32_t FDernierCode = 0;
  Currency SommesPeriode(const std::string& Alias, const std::string& Compte, bool Archive, TDateTime Debut);
  void Trier();
};

}  // namespace kel
