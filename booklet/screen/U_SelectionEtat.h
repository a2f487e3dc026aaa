// The rules of the state selection window ("Sélection état") without its widgets: the states of a booklet
// base its grid offers for the filters chosen, the entries of the model's list a choice adds, and the list the
// selection detail hands over and rebuilds from.
//
// Guarantees: the filters run on the rows read (no filter text or SQL is built from a dossier type or a typed
// text); TMP_ETATS_SEL is rebuilt whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/KELListes.h"

namespace kel {

class TKELTable;
class TMemTable;

// The filters: item indexes of "Imposition" (Tous, Société, Revenu), "Régime fiscal" (Tous, RN, RS/SS),
// "Intégration fiscale" (Tous, Mère, Fille); "Nb années" 0 for "Tous", else 1 to 5; the present-states box;
// the dossier types ("*": all); the "Filtre" text.
struct TFiltreSelectionEtat {
  bool BasePerso = false;
  int32_t Imposition = 0, Regime = 0, Integration = 0, NbAnnees = 0;
  bool Presents = false;
  std::string TypesDossier = "*";
  std::string Texte;
};

struct TEtatSelectionnable {
  std::string Code, Libelle, Commentaire;
  // In the chains: transmissible (a delivered state's flag; a state of the firm's base alone always is).
  bool Edi = false;
};

// The states of the chosen base the grid lists, in the table's order. Hidden: a delivered state whose label
// begins with "x" or that a personal state of the same code replaces; one whose label does not contain the
// "Filtre" text (case aside); one the filters exclude ("*" in a state's column fits every choice). The
// present-states box keeps the states of TMP_ETATS_SEL (none when it is empty); above 30 of them, Avertissement
// is "Trop d'états ont été séléctionnés pour être affichés par cette coche" and the box filters nothing.
std::vector<TEtatSelectionnable> EtatsSelectionnables(TMemTable& Standard, TMemTable& Perso, const TFiltreSelectionEtat& Filtre,
                                                      std::string& Avertissement);

// The chains of the chosen base that hold states the filters keep (the present-states box aside), in code
// order, their states in chain order; a state's label and comment those of the delivered base when it has
// it, else the firm's. Hidden for the delivered base: the chains and states whose label begins with "x" and
// the states without a transmission flag.
struct TEnchainementSelection {
  std::string Code, Libelle;
  std::vector<TEtatSelectionnable> Etats;
};
std::vector<TEnchainementSelection> EnchainementsSelectionnables(TMemTable& Standard, TMemTable& Perso,
                                                                 const TFiltreSelectionEtat& Filtre);

// The single choice's plain list: the states of the chosen base the record filter keeps (a delivered state
// whose label begins with "x" or that a firm's state replaces hidden, the "Filtre" text in the label, case
// aside), sorted on the code, or on the label (ParLibelle).
std::vector<TEtatSelectionnable> EtatsChoixUnique(TMemTable& Standard, TMemTable& Perso, bool BasePerso,
                                                  const std::string& Texte, bool ParLibelle);
// "Recherche" in that list: the first state whose sort field begins with the text (case aside); 0 for an
// empty text (or list), -1 when none does.
int32_t ChercherEtatChoixUnique(const std::vector<TEtatSelectionnable>& Etats, const std::string& Texte, bool ParLibelle);

// An entry "holds" a state when its first two fields (";") are the state's code and label.
bool EntreeContientEtat(const TStringList& Entrees, const std::string& Code, const std::string& Libelle);
// Ticked: "<code>;<label>" added when no entry holds the state; unticked: the entries that hold it removed.
void CocherEtatSelection(TStringList& Entrees, const std::string& Code, const std::string& Libelle, bool Coche);

// The list of TMP_ETATS_SEL in order, one entry a row: code, label, comment, summary and print flags ("-1" or
// "0"), joined with ";".
TStringList ListeEtatsSelection(TKELTable& Selection);
// TMP_ETATS_SEL emptied and made again from the entries: orders from 0, pagination automatic, no stamp; the
// flags true when empty or read as true.
void ReconstruireSelection(TKELTable& Selection, const TStringList& Entrees);

}  // namespace kel
