// The rules of the manual lettering window: the accounts it walks through, the lines of the current account
// (stored lines and those of an entry still being keyed), their running balances and display codes, the sort
// of the grid, the selection of lines with its balance and mode, and the actions that letter, letter partially
// or unletter the selection or a whole group through the lettering engine (or the calling entry form's
// local generator for lines not stored yet). No Qt: the window shows what this holds. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "accounting/Lettrage.h"
#include "ui/Couleurs.h"

namespace kel {

class IGenererEcriture;

enum TTypeLettrage { tlAucun, tlLettrage, tlDelettrage };

// One line of the grid.
struct TLigneLettrageManu {
  int32_t LE_CODE = 0;  // negative for a line of an entry not stored yet
  int32_t ECR_CODE = 0;
  TDateTime LE_DATE = 0;
  std::string JNL_CODE;
  int32_t JNL_NATURE = 0;
  std::string LE_PIECE, LE_FACTURE, LE_LIB, CPT_CODE;
  Currency LE_DEB_PIV, LE_CRE_PIV;
  Currency LE_DEB_ORG, LE_CRE_ORG;  // in the entry's currency
  Currency LE_SOLDE;  // debit minus credit
  std::string LE_LET;
  bool LE_LET_PARTIEL = false;
  bool LE_LETP1 = false;
  bool LE_SELECT = false;
  Currency LE_SOLDE_CUM, LE_SOLDE_CUM_SANS_LET;
  bool AU_MOINS_UNE_LIGNE_NON_LET = false;
  std::string ECR_REF, ECR_MON, CPT_TYPE_TVA, CPT_COMPTE_REF;
  bool CPT_INTRA_COMM = false;
  // The line's document reference followed by the entry's.
  std::string REF_GED;
  Currency MT_PIV() const { return LE_DEB_PIV != Currency() ? LE_DEB_PIV : LE_CRE_PIV; }
  Currency MT_ORG() const { return LE_DEB_ORG != Currency() ? LE_DEB_ORG : LE_CRE_ORG; }
  // "##" when selected, else the code followed by "*" when the group holds an N+1 line.
  std::string LE_LET_TEMP() const;
};

// How one grid cell looks (no pixels): the window paints it.
struct TRenduCelluleLettrage {
  TColor Fond = clDefault;    // clDefault: the grid's own (its selected row)
  TColor Police = clDefault;  // clDefault: the grid's own
  bool PoliceForcee = false;  // the colour holds on the grid's selected row too
  std::string Texte;
  std::string Icone;  // the theme icon's name; empty: none
  bool Montant = false;
  // The boundary of the revision date across the cell: 1 at its top edge, -1 at its bottom edge, 0 none.
  int TraitRevision = 0;
};

// One account of the window's list.
struct TCompteLettrageManu {
  std::string Code, Categ, Libelle, TypeTVA;
};

class TLettrageManuel {
public:
  // ---- Accounts --------------------------------------------------------------------------------------------
  // The letterable accounts ("O"), by category then code; customers and suppliers only without the right
  // "CPCC". False when there is none ("Aucun compte lettrable !" is the window's).
  bool ChargerComptes();
  const std::vector<TCompteLettrageManu>& Comptes() const { return FComptes; }
  // The accounts with something worth lettering (unlettered or partial lines of real entries with a debit and
  // a credit, or a negative amount), every line counted when totally lettered lines are shown.
  void ChargerComptesLettrables();
  const std::set<std::string>& ListeCptEcrLettrable() const { return FLettrables; }
  size_t IndiceCompte() const { return FIndiceCompte; }
  const std::string& CompteCourant() const;
  // Moves to the account (partial-key match; the first account when empty).
  void AllerA(const std::string& Compte);
  // Moves to exactly that account; false (nothing changed) when it is not in the list.
  bool AllerAuCompte(const std::string& Compte);
  // F7 / F8: the prior or next account, past those without letterable lines when Eviter; back to the account
  // it started from when the list's end comes first. True when the account changed.
  bool Precedent(bool Eviter);
  bool Suivant(bool Eviter);

  // ---- Lines -----------------------------------------------------------------------------------------------
  bool AfficherLettreesTotalement = false;
  bool GestionLetPartiel = false;
  IGenererEcriture* GenEcritureLocal = nullptr;
  // Reads the current account's lines (and the local generator's), the running balances, the selection reset.
  void ChargerLignes();
  // Told the number of stored rows read (Position 0) and then each row copied (the wait window's bar).
  std::function<void(int Position, int Maximum)> SurChargementLigne;
  std::vector<TLigneLettrageManu>& Lignes() { return FLignes; }
  const std::vector<TLigneLettrageManu>& Lignes() const { return FLignes; }
  // Sorts the grid on column Colonne (0 date, 1 journal, 2 piece, 3 invoice, 4 label, 5 debit, 6 code, 8 credit,
  // 10 amount); the same column again reverses the order. Columns 7 and 9 do not sort.
  void Trier(int Colonne);
  void RetrierDernier() { TrierSans(FDerColTrier, FOrdreTrieDesc); }
  int DerColTrier() const { return FDerColTrier; }
  bool OrdreTrieDesc() const { return FOrdreTrieDesc; }
  // The grid's column titles, the sorted one bold in the window and marked " >" or " <".
  std::vector<std::string> TitresColonnes() const;
  // The first line read dated after the dossier's revision date (0: none).
  int32_t LeCodeDateRevision() const { return FLeCodeDateRevision; }
  // Row Ligne's cell of column Colonne; SelectionGrille: the row is the grid's current one. Dates after the
  // exercise on a yellow ground, partial codes in red (orange on the current row), other codes in green, a
  // selected row's mark by the mode, the document icon, the revision date's boundary while sorted by date.
  TRenduCelluleLettrage RenduCellule(size_t Ligne, int Colonne, bool SelectionGrille) const;
  // The row of a line (SIZE_MAX when it is not there).
  size_t IndiceLigne(int32_t LeCode) const;

  // ---- Selection -------------------------------------------------------------------------------------------
  TTypeLettrage TypeLettrage() const { return FTypeLettrage; }
  Currency Ecart() const { return FEcart; }
  int NbLigneSelect() const { return FNbLigneSelect; }
  int CompteurLetPartiel() const { return FCompteurLetPartiel; }
  const std::string& CodeLettragePartiel() const { return FCodeLettragePartiel; }
  const std::string& CodeDelettrage() const { return FCodeDelettrage; }
  // Toggles row Index as the modes allow; false when the row could not toggle.
  bool Basculer(size_t Index);
  void SelectionnerTout();
  void DeselectionnerTout();
  // From the first row to Index, every unlettered row.
  void SelectionnerJusqua(size_t Index);
  // Every row of the group of row Index.
  void SelectionnerGroupe(size_t Index);
  bool SelectionnerGroupePossible(size_t Index) const;
  // "A&nnuler": every row unselected, the mode reset.
  void Annuler();
  void ReinitialiserSelection();

  // ---- The lettering button ----------------------------------------------------------------------------------
  struct TEtatBouton {
    std::string Libelle;
    bool Actif = false;
  };
  // The button for the selection; in tlAucun the current row's ("&Delettrer (code)" on a lettered row).
  TEtatBouton Bouton(size_t Courante) const;
  // "Lettrer jusqu'à la ligne en cours" is offered on row Index.
  bool LettrerJusquaPossible(size_t Index) const;
  // The selected rows, by line code with their dates.
  TDictionnaireLeCodeDateLet Selection() const;

  // ---- The counterpart -------------------------------------------------------------------------------------
  // Offered for an unbalanced lettering selection, or with nothing selected on a partially lettered row (the
  // counterpart of that partial group).
  bool ContrepartiePossible(size_t Courante) const;
  // With nothing selected on a partially lettered row: every row of its group selected (mode tlLettrage), so
  // that "Ecart" is the group's balance.
  void SelectionnerPartielPourContrepartie(size_t Index);
  // The lines a counterpart lettered through the local generator (not stored so yet): with a partial code they
  // show it, else they leave the grid. Taken into account at the next ChargerLignes.
  void SuivreLettrageLocal(const TDictionnaireLeCodeDateLet& Lignes, const std::string& CodePartiel);
  // The button's action on row Courante: with nothing selected on a lettered row, the whole group unlettered
  // after the question (Confirmer answers it) with the settlements' marks cleared first; otherwise the
  // selection lettered, partially lettered or unlettered. The lines are read again afterwards.
  void Lettrer(size_t Courante, const std::function<bool(const std::string& Question)>& Confirmer);
  // Selects the unlettered rows down to Index and letters them.
  void LettrerJusqua(size_t Index);
  // "Affectation de la TVA sur les encaissements selon le lettrage": the lettering fills the engine's side
  // table, handed to SurGenerationTVA (the automatic window's generation) once the lettering is written.
  bool AffecterTVAEncDec = false;
  std::function<void(TTableTVAEncDec& Table)> SurGenerationTVA;

private:
  void LettrerSelection();
  void DelettrerGroupeConfirme(const std::string& Code, const std::function<bool(const std::string&)>& Confirmer);
  void Selectionner(TLigneLettrageManu& L);
  void Deselectionner(TLigneLettrageManu& L);
  void DefinirTypeLettrage(TTypeLettrage Type, const std::string& Code = "");
  void CalculerSoldes();
  void TrierSans(int Colonne, bool Desc);

  // Lines lettered through the local generator, not stored so yet: those of a full lettering leave the grid,
  // those of a partial one show its code.
  std::set<int32_t> FLocauxTotal;
  std::map<int32_t, std::string> FLocauxPartiel;
  std::vector<TCompteLettrageManu> FComptes;
  std::set<std::string> FLettrables;
  size_t FIndiceCompte = 0;
  std::vector<TLigneLettrageManu> FLignes;
  TTypeLettrage FTypeLettrage = tlAucun;
  Currency FEcart;
  int FNbLigneSelect = 0;
  int FCompteurLetPartiel = 0;
  std::string FCodeLettragePartiel, FCodeDelettrage;
  int FDerColTrier = 0;
  bool FOrdreTrieDesc = false;
  int32_t FLeCodeDateRevision = 0;
  TDateTime FFinExercice = 0;
};

}  // namespace kel
