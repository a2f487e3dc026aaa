// The quick account search of the revision window without its widgets: the code part and the label part of the
// typed text, the label search on the balance (its WHERE and ORDER BY, the typed parts searched literally), the
// walk through its results, and whether a balance line answers the text. Main thread, dossier open.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "accounting/SaisieCompte.h"
#include "revision/workspace/TriBalance.h"

namespace kel {

// The label marker's place is PosiCarIntitule's (a leading "*", else the first "+").
// The label part (after the marker), upper-cased, is in the upper-cased label.
bool LibelleCorrespond(const std::string& Texte, const std::string& Libelle);
// The current line answers the text: an empty text; without a marker, a code beginning with it; with the marker
// first, a matching label; with a code part, a code beginning with it or a matching label.
bool LigneRepondTexte(const std::string& Texte, const std::string& Code, const std::string& Libelle);

// The label search's statement: the condition on the code and label parts (each prepared for a double-quoted
// Jet LIKE pattern), after the balance filter without its collective condition when there is one, sorted as
// the balance.
std::string RequeteRechercheLibelle(const std::string& Texte, const std::string& FiltreBalance, const TTriBalance& Tri);

// The results of the label search and the one shown.
class TRechercheCompte {
public:
  std::vector<std::string> LstCptTrouve;        // codes found, in the statement's order
  std::vector<std::string> LstRechercheGlobal;  // "code;label" of every row read
  std::string RechLibEnCours;
  int32_t FIdxRecherche = -2;

  // The search's progress: the number of rows to read, then once per row read (the window's bar); may be empty.
  std::function<void(int32_t Maximum)> SurDebutProgression;
  std::function<void()> SurProgression;

  void Effacer();
  // Runs the label search; nothing is searched when the marker is the last character. True with a result.
  bool Rechercher(const std::string& Texte, const std::string& FiltreBalance, const TTriBalance& Tri);
  // The result of that index (brought into the list; -2: none); its code, empty for none.
  std::string Afficher(int32_t Index);
  bool PrecedentActif() const { return LstCptTrouve.size() > 1 && FIdxRecherche > 0; }
  bool SuivantActif() const {
    return LstCptTrouve.size() > 1 && FIdxRecherche >= 0 && FIdxRecherche < static_cast<int32_t>(LstCptTrouve.size()) - 1;
  }
  // "i/n", empty without a result shown.
  std::string Compteur() const;
};

}  // namespace kel
